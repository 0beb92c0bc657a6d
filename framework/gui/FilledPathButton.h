#pragma once

#include "framework/gui/FilledPathButtonLookAndFeelMethods.h"

namespace brevin
{

/** A button drawn from a path by its look-and-feel: a background from drawButtonBackground,
    then the path of its state. Under a look-and-feel that is not a BrevinLookAndFeel it stays
    blank.
*/
class FilledPathButton : public juce::Button
{
public:
    using BrevinLookAndFeelMethods = FilledPathButtonLookAndFeelMethods;

    /** The path becomes the normal, down and over shape alike. */
    FilledPathButton (const juce::String& name, const juce::Path& path);

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    /** Drawn when idle, when pressed or toggled on, and when under the mouse. */
    juce::Path normalPath, downPath, overPath;

    /** Space between the button's edges and the path. */
    juce::BorderSize<int> pathBorder { 0 };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilledPathButton)
};

} // namespace brevin
