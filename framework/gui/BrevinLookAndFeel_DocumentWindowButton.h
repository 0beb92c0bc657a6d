#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

/** A title-bar button of the framework's document windows: a disc in a shade of the window's
    background (indian red under the mouse) with its symbol in the middle.
*/
class BrevinLookAndFeel_DocumentWindowButton : public juce::Button
{
public:
    BrevinLookAndFeel_DocumentWindowButton (const juce::String& name, juce::Colour colour,
                                            const juce::Path& normalShape, const juce::Path& toggledShape);

    /** A new close (4), minimise (1) or maximise (2) button, or null for any other type. */
    static juce::Button* create (int buttonType);

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    juce::Colour getColour() const noexcept { return colour; }
    const juce::Path& getNormalShape() const noexcept { return normalShape; }
    const juce::Path& getToggledShape() const noexcept { return toggledShape; }

private:
    juce::Colour colour;
    juce::Path normalShape, toggledShape;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrevinLookAndFeel_DocumentWindowButton)
};

} // namespace brevin
