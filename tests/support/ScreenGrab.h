#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vantor::test
{

/** The pixels the X server shows in a screen rectangle, windows of other toolkits included (a
    hosted plug-in draws into a native window of its own, which a component snapshot cannot
    see). A null image when there is no display.
*/
juce::Image grabScreen (juce::Rectangle<int> area);

} // namespace vantor::test
