#pragma once

#include "framework/gui/BrevinLookAndFeel.h"

/** The look of the filter-type menu's main button: a rounded fill with a thin outline, and the
    filter type's name followed by a small downward arrow. It is on the framework's base
    look-and-feel with its default colours until the editor applies a theme to it.
*/
class ArrowTextButtonLookAndFeel : public brevin::BrevinLookAndFeel
{
public:
    ArrowTextButtonLookAndFeel();
    ~ArrowTextButtonLookAndFeel() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    /** The font of a button's text: plain, 0.88 of the button's height. */
    static juce::Font getArrowButtonFont (int buttonHeight);

    /** The arrow of a button of that size whose text is that wide in that font. */
    static juce::Path getArrow (int width, int height, float textWidth, float fontHeight);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArrowTextButtonLookAndFeel)
};
