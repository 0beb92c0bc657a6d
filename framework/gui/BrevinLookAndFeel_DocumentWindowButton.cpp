/*
 * Makes the title-bar buttons of a document window and paints them. For a JUCE button type, create
 * picks a name, a colour and one or two symbol paths; paintButton then draws a disc and fits into
 * it the path that the toggle state selects. Because the path is scaled at each paint, its own
 * units do not matter: some symbols here are drawn about 1 unit wide, another over 100.
 */
#include "framework/gui/BrevinLookAndFeel_DocumentWindowButton.h"

namespace brevin
{

namespace
{
const juce::Colour defaultBackground { 0xff808080 };
const juce::Colour discOverColour { 0xffcd5c5c }; // indian red
const juce::Colour symbolColour { 0xff3c3c3c };   // dark grey, darker by 0.4
constexpr float symbolThickness = 0.2f;
} // namespace

BrevinLookAndFeel_DocumentWindowButton::BrevinLookAndFeel_DocumentWindowButton (const juce::String& name,
                                                                                juce::Colour c,
                                                                                const juce::Path& normal,
                                                                                const juce::Path& toggled)
    : juce::Button (name), colour (c), normalShape (normal), toggledShape (toggled)
{
}

// The caller owns the returned button. Close and minimise pass one shape twice, so their toggle
// state changes nothing on screen; maximise has a second shape.
juce::Button* BrevinLookAndFeel_DocumentWindowButton::create (int buttonType)
{
    juce::Path shape;

    switch (buttonType)
    {
        case juce::DocumentWindow::closeButton:
            shape.addLineSegment ({ 0.0f, 0.0f, 1.0f, 1.0f }, symbolThickness);
            shape.addLineSegment ({ 1.0f, 0.0f, 0.0f, 1.0f }, symbolThickness);
            return new BrevinLookAndFeel_DocumentWindowButton ("close", juce::Colour (0xffdd11ee), shape, shape);

        case juce::DocumentWindow::minimiseButton:
            shape.addLineSegment ({ 0.0f, 0.5f, 1.0f, 0.5f }, symbolThickness);
            return new BrevinLookAndFeel_DocumentWindowButton ("minimise", juce::Colour (0xffaa8811), shape, shape);

        case juce::DocumentWindow::maximiseButton:
        {
            shape.addLineSegment ({ 0.5f, 0.0f, 0.5f, 1.0f }, symbolThickness);
            shape.addLineSegment ({ 0.0f, 0.5f, 1.0f, 0.5f }, symbolThickness);

            // While the window is maximised: an open square behind a full one.
            juce::Path square;
            square.startNewSubPath (45.0f, 100.0f);
            square.lineTo (0.0f, 100.0f);
            square.lineTo (0.0f, 0.0f);
            square.lineTo (100.0f, 0.0f);
            square.lineTo (100.0f, 45.0f);
            square.addRectangle (45.0f, 45.0f, 100.0f, 100.0f);
            // Replaces the outline by its own 30-unit stroke, because fillPath would otherwise
            // fill the squares solid. JUCE allows the source and the destination to be the same
            // path here.
            juce::PathStrokeType (30.0f).createStrokedPath (square, square);

            return new BrevinLookAndFeel_DocumentWindowButton ("maximise", juce::Colour (0xff119911), shape, square);
        }

        default:
            return nullptr;
    }
}

void BrevinLookAndFeel_DocumentWindowButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                                                          bool shouldDrawButtonAsDown)
{
    auto background = defaultBackground;

    if (auto* window = findParentComponentOfClass<juce::ResizableWindow>())
        background = window->getBackgroundColour();

    const auto cx = (float) getWidth() * 0.5f;
    const auto cy = (float) getHeight() * 0.5f;
    // Rounding the radius makes the diameter an even whole number: for a button of 30 by 24, cy is
    // 12, 0.65 * 12 = 7.8 rounds to 8, and d is 16.
    const auto d = (float) (2 * juce::roundToInt (0.65f * juce::jmin (cx, cy)));

    auto disc = background.brighter (0.2f);

    if (shouldDrawButtonAsHighlighted)
        disc = shouldDrawButtonAsDown ? discOverColour.darker (0.2f) : discOverColour;

    g.setColour (disc);
    g.fillEllipse (cx - d * 0.5f, cy - d * 0.5f, d, d);

    auto symbol = shouldDrawButtonAsHighlighted ? juce::Colours::white : symbolColour;

    // Hover wins over the disabled look: only a button that is not highlighted fades, to alpha
    // 0x99, which is 60 percent.
    if (! shouldDrawButtonAsHighlighted && ! isEnabled())
        symbol = symbol.withAlpha ((juce::uint8) 0x99);

    g.setColour (symbol);

    const auto& shape = getToggleState() ? toggledShape : normalShape;
    const auto bounds = shape.getBounds();

    // A path without width or height, such as an empty one, would make the scaling below divide by
    // zero.
    if (bounds.getWidth() <= 0.0f || bounds.getHeight() <= 0.0f)
    {
        g.fillPath (shape);
        return;
    }

    // Keeping the proportions leaves the minimise bar thin: with d = 16 the side is 8.8, and the 1
    // by 0.2 bar becomes 8.8 by 1.76.
    const auto side = 0.55f * d;
    g.fillPath (shape, shape.getTransformToScaleToFit ({ cx - side * 0.5f, cy - side * 0.5f, side, side }, true));
}

} // namespace brevin
