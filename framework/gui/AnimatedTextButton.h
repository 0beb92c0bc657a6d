#pragma once

#include "framework/gui/AnimatedComponent.h"

namespace brevin
{

/** A text button with a mouse animator (the preset bar's name button derives from it). */
class AnimatedTextButton : public AnimatedComponent<juce::TextButton>
{
public:
    using AnimatedComponent<juce::TextButton>::AnimatedComponent;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AnimatedTextButton)
};

} // namespace brevin
