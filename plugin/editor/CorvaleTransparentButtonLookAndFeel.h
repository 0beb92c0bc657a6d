#pragma once

#include "plugin/editor/CorvaleLookAndFeel.h"

/** The look of the note menus' buttons: a plain fill in the colour the button passes (none
    when it is transparent) and monospaced text that almost fills the button's height.
*/
class CorvaleTransparentButtonLookAndFeel : public CorvaleLookAndFeel
{
public:
    CorvaleTransparentButtonLookAndFeel();
    ~CorvaleTransparentButtonLookAndFeel() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    /** Where a button's text goes, from its size and the edges it is connected on. */
    juce::Rectangle<int> getTextArea (const juce::Button& button) const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorvaleTransparentButtonLookAndFeel)
};
