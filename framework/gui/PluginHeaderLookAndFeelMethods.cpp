/*
 * Builds the header's arrow buttons from two paths drawn in a unit square, one chevron and one
 * curved arrow. The opposite direction of each is made by a transform that maps the square onto
 * itself, so both buttons of a pair keep the same size and weight. Each factory reads its colour
 * from the header at the moment the button is created.
 */
#include "framework/gui/PluginHeaderLookAndFeelMethods.h"

#include "framework/gui/BrevinColourIds.h"

namespace brevin
{

namespace
{
// The icons, in a unit square; the buttons scale them to fit.
juce::Path strokedOutline (const juce::Path& centreLine, float thickness)
{
    // The result is a closed shape to be filled, not a line, so the thickness is in unit-square
    // terms and scales with the icon.
    juce::Path outline;
    juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath (outline, centreLine);
    return outline;
}

juce::Path nextPresetIcon()
{
    juce::Path chevron;
    chevron.startNewSubPath (0.32f, 0.12f);
    chevron.lineTo (0.70f, 0.5f);
    chevron.lineTo (0.32f, 0.88f);

    auto icon = strokedOutline (chevron, 0.16f);
    icon.setUsingNonZeroWinding (true);
    return icon;
}

juce::Path undoIcon()
{
    // An arc from its top clockwise round to the lower right, with the head at the top
    // pointing back to the left.
    juce::Path arc;
    arc.addCentredArc (0.56f, 0.56f, 0.30f, 0.30f, 0.0f, 0.0f, juce::MathConstants<float>::pi * 0.85f, true);

    auto icon = strokedOutline (arc, 0.12f);
    // The head's base is centred on y = 0.26, where the arc starts: centre 0.56 minus radius 0.30.
    icon.addTriangle (0.56f, 0.10f, 0.56f, 0.42f, 0.24f, 0.26f);
    // The head overlaps the rounded end of the stroke; an even-odd fill would leave that overlap
    // empty.
    icon.setUsingNonZeroWinding (true);
    return icon;
}

juce::Path transformed (juce::Path path, const juce::AffineTransform& transform)
{
    path.applyTransform (transform);
    return path;
}
} // namespace

std::unique_ptr<AnimatedDrawableButton> PluginHeaderLookAndFeelMethods::createNextPresetButton (juce::Component& header)
{
    return createAnimatedDrawableButton (&header, nextPresetIcon(), header.findColour (presetArrowColourId));
}

std::unique_ptr<AnimatedDrawableButton> PluginHeaderLookAndFeelMethods::createPreviousPresetButton (juce::Component& header)
{
    // Half a turn about the square's centre moves the tip from (0.70, 0.5) to (0.30, 0.5).
    const auto turned = transformed (nextPresetIcon(),
                                     juce::AffineTransform::rotation (juce::MathConstants<float>::pi, 0.5f, 0.5f));
    return createAnimatedDrawableButton (&header, turned, header.findColour (presetArrowColourId));
}

std::unique_ptr<AnimatedDrawableButton> PluginHeaderLookAndFeelMethods::createUndoButton (juce::Component& header)
{
    return createAnimatedDrawableButton (&header, undoIcon(), header.findColour (barIconColourId));
}

std::unique_ptr<AnimatedDrawableButton> PluginHeaderLookAndFeelMethods::createRedoButton (juce::Component& header)
{
    // Negating x moves the icon out of the square and the shift by 1 brings it back, so x becomes
    // 1 - x: the head's tip goes from 0.24 to 0.76.
    const auto mirrored = transformed (undoIcon(), juce::AffineTransform::scale (-1.0f, 1.0f).translated (1.0f, 0.0f));
    return createAnimatedDrawableButton (&header, mirrored, header.findColour (barIconColourId));
}

} // namespace brevin
