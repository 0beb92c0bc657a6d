/*
 * Chooses a background colour from the button's state and leaves the drawing to the look-and-feel,
 * background first so that the path lies on top.
 */
#include "framework/gui/FilledPathButton.h"

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinLookAndFeel.h"

namespace brevin
{

// Three separate copies, so the owner can later replace one state's shape without touching the
// others.
FilledPathButton::FilledPathButton (const juce::String& name, const juce::Path& path)
    : juce::Button (name), normalPath (path), downPath (path), overPath (path)
{
}

void FilledPathButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    auto* brevinLookAndFeel = dynamic_cast<BrevinLookAndFeel*> (&getLookAndFeel());

    if (brevinLookAndFeel == nullptr)
        return;

    // Down is tested first because a pressed button is usually under the mouse too: with both
    // flags true it gets the down colour.
    const auto backgroundId = shouldDrawButtonAsDown          ? filledPathButtonBackgroundDownColourId
                              : shouldDrawButtonAsHighlighted ? filledPathButtonBackgroundOverColourId
                                                              : filledPathButtonBackgroundColourId;

    brevinLookAndFeel->drawButtonBackground (g, *this, findColour (backgroundId), shouldDrawButtonAsHighlighted,
                                             shouldDrawButtonAsDown);
    brevinLookAndFeel->drawFilledPathButtonPath (g, *this, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown, pathBorder);
}

} // namespace brevin
