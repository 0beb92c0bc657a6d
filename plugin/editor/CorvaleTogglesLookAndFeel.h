#pragma once

#include "plugin/editor/CorvaleLookAndFeel.h"

/** The look of the controls panel's small two-state controls: icon toggles, the free/sync
    tabs and the tap-tempo buttons. A rounded background whose corners are squared where the
    button joins a neighbour, the button text and the filled-path icon; everything else is the
    product look-and-feel's.

    Two variants, chosen at construction and never re-themed: the dark one and the light one
    (the editor hands the panel's controls the one of the current theme).
*/
class CorvaleTogglesLookAndFeel : public CorvaleLookAndFeel
{
public:
    /** The product look-and-feel, then the variant's theme, then the variant's own colours. */
    explicit CorvaleTogglesLookAndFeel (bool dark);
    ~CorvaleTogglesLookAndFeel() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
    void drawFilledPathButtonPath (juce::Graphics&, brevin::FilledPathButton&, bool isHighlighted, bool isDown,
                                   juce::BorderSize<int> border) override;

    /** The background's corner size for a button of this size. */
    static float getCornerSize (int width, int height);

    /** Where a button's text goes, from its size and connected edges. */
    static juce::Rectangle<int> getTextArea (const juce::Button& button);

    /** Where a filled-path button's icon goes, from its size and border. */
    static juce::Rectangle<int> getIconArea (int width, int height, juce::BorderSize<int> border);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorvaleTogglesLookAndFeel)
};
