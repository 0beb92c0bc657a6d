/*
 * Paints a flat rectangular fill and, over it, text sized from the button's height. The fill uses
 * the colour handed in, while the text picks its colour by state: on or pressed first, then hover,
 * then idle.
 */
#include "plugin/editor/CorvaleTransparentButtonLookAndFeel.h"

#include "framework/gui/BrevinColourIds.h"

CorvaleTransparentButtonLookAndFeel::CorvaleTransparentButtonLookAndFeel() = default;
CorvaleTransparentButtonLookAndFeel::~CorvaleTransparentButtonLookAndFeel() = default;

void CorvaleTransparentButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button&,
                                                                const juce::Colour& backgroundColour, bool, bool)
{
    if (backgroundColour.getAlpha() == 0)
        return;

    // Covers the whole button, with square corners even where no neighbour joins it.
    g.fillAll (backgroundColour);
}

juce::Rectangle<int> CorvaleTransparentButtonLookAndFeel::getTextArea (const juce::Button& button) const
{
    const auto width = button.getWidth();
    const auto height = button.getHeight();
    const auto fontHeight = 0.9f * (float) height;

    // For an unconnected 100 x 20 button the indent is min (4, 6) = 4, the corner 5 and both side
    // indents min (11, 2 + 2) = 4, which gives x 4, y 5, width 92, height 12. A connected edge
    // uses a quarter of the corner instead of half, so its indent drops to 3.
    const auto yIndent = juce::jmin (4, juce::roundToInt (0.3 * height));
    const auto corner = juce::jmin (width, height) / 4;
    const auto fh = juce::roundToInt (0.6f * fontHeight);
    const auto leftIndent = juce::jmin (fh, 2 + corner / (button.isConnectedOnLeft() ? 4 : 2));
    const auto rightIndent = juce::jmin (fh, 2 + corner / (button.isConnectedOnRight() ? 4 : 2));

    return { leftIndent, yIndent + 1, width - leftIndent - rightIndent, height - 2 * yIndent };
}

void CorvaleTransparentButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button,
                                                          bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto id = button.getToggleState() || shouldDrawButtonAsDown ? (int) juce::TextButton::textColourOnId
                    : shouldDrawButtonAsHighlighted                   ? (int) brevin::filledPathButtonPathOverColourId
                                                                      : (int) juce::TextButton::textColourOffId;

    g.setFont (monospacedFont.withHeight (0.9f * (float) button.getHeight()));
    // Looks no further than the button and its look-and-feel for the colour; disabled text is
    // drawn at half alpha.
    g.setColour (withAlphaTimes (button.findColour (id, false), button.isEnabled() ? 1.0f : 0.5f));
    g.drawFittedText (button.getButtonText(), getTextArea (button), juce::Justification::centred, 2);
}
