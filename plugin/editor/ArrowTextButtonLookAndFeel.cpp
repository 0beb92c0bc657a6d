/*
 * Paints a text button in two passes: a rounded fill with an outline, then centred text followed
 * by a small downward triangle. The text pass derives the font from the button's height and
 * measures the text in it, then hands that width to the arrow geometry, so text and arrow scale
 * together. Colours are looked up on the button itself; the background colour passed in is
 * ignored.
 */
#include "plugin/editor/ArrowTextButtonLookAndFeel.h"

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinFlatLookAndFeel.h"

#include <cmath>

namespace
{
juce::Colour withAlphaTimes (juce::Colour colour, float factor)
{
    // Clamping before the cast keeps a factor above 1 from wrapping round in 8 bits. Opaque 255 at
    // 0.5 gives 128.
    const auto alpha = juce::jlimit (0, 255, juce::roundToInt ((double) factor * (double) colour.getAlpha()));
    return colour.withAlpha ((juce::uint8) alpha);
}
} // namespace

ArrowTextButtonLookAndFeel::ArrowTextButtonLookAndFeel() = default;
ArrowTextButtonLookAndFeel::~ArrowTextButtonLookAndFeel() = default;

void ArrowTextButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                       bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto c = button.findColour (juce::TextButton::buttonColourId, true);
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();

    g.setColour (c);
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 4.0f);

    if (shouldDrawButtonAsDown || ! button.isEnabled())
        return;

    // The stroke is centred on its path, so an inset of half the line width keeps the whole
    // outline inside the button.
    const auto i = hiResDisplay ? 0.25f : 0.5f;
    const auto lineWidth = hiResDisplay ? 0.5f : 1.0f;

    g.setColour (c.brighter (shouldDrawButtonAsHighlighted ? 0.2f : 0.4f));
    g.drawRoundedRectangle (i, i, juce::jmax (0.0f, w - 2.0f * i), juce::jmax (0.0f, h - 2.0f * i), 4.0f, lineWidth);
}

juce::Font ArrowTextButtonLookAndFeel::getArrowButtonFont (int buttonHeight)
{
    return juce::Font (juce::jlimit (0.1f, 10000.0f, 0.88f * (float) buttonHeight), juce::Font::plain);
}

juce::Path ArrowTextButtonLookAndFeel::getArrow (int width, int height, float textWidth, float fontHeight)
{
    // For a 100 x 20 button with text 50 wide and font height 17.6, a is 10.56 and the arrow
    // starts at x 75. drawButtonText shifts the text left by 5, so it ends near 70 and leaves a
    // gap.
    const auto a = 0.6f * fontHeight;
    const auto xm = ((float) width + textWidth) / 2.0f;
    const auto ay = (float) height / 2.0f - 0.15f * a;

    juce::Path arrow;
    arrow.addTriangle (xm, ay, xm + a, ay, xm + a / 2.0f, ay + a / 2.0f);
    return arrow;
}

void ArrowTextButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button,
                                                 bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto id = button.getToggleState() || shouldDrawButtonAsDown ? (int) juce::TextButton::textColourOnId
                    : shouldDrawButtonAsHighlighted                   ? (int) brevin::textButtonTextOverColourId
                                                                      : (int) juce::TextButton::textColourOffId;
    const auto enabled = button.isEnabled();
    auto colour = button.findColour (id, true);

    if (brevin::BrevinFlatLookAndFeel::isFrozen (button))
    {
        // A frozen button that is also disabled is halved here and again below: alpha 255 becomes
        // 128, then 64.
        colour = colour.withRotatedHue (0.5f);

        if (! enabled)
            colour = withAlphaTimes (colour, 0.5f);
    }

    if (! enabled)
        colour = withAlphaTimes (colour, 0.5f);

    const auto font = getArrowButtonFont (button.getHeight());
    const auto a = 0.6f * font.getHeight();
    const auto textWidth = font.getStringWidthFloat (button.getButtonText());

    g.setColour (colour);
    g.fillPath (getArrow (button.getWidth(), button.getHeight(), textWidth, font.getHeight()));

    g.setFont (font);
    g.drawFittedText (button.getButtonText(), -(int) std::trunc (a / 2.0f), 0, button.getWidth(), button.getHeight(),
                      juce::Justification::centred, 1);
}
