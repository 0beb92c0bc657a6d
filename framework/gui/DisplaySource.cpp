/*
 * Picks a display out of a list the caller passes in, by point or by rectangle. Each look-up makes
 * one pass, keeps a pointer to the best candidate so far and returns a copy of it, so the result
 * outlives the list. The look-ups read no screen state themselves; the system source behind
 * system() is what asks juce::Desktop, again on each call.
 */
#include "framework/gui/DisplaySource.h"

#include <limits>

namespace brevin
{

namespace
{
class SystemDisplays final : public DisplaySource
{
public:
    juce::Array<Display> getDisplays() const override { return juce::Desktop::getInstance().getDisplays().displays; }
};
} // namespace

const DisplaySource& DisplaySource::system()
{
    static const SystemDisplays displays;
    return displays;
}

std::optional<DisplaySource::Display> DisplaySource::findDisplayForPoint (const juce::Array<Display>& displays,
                                                                          juce::Point<int> point)
{
    auto nearestDistance = std::numeric_limits<int>::max();
    const Display* nearest = nullptr;

    for (auto& display : displays)
    {
        if (display.totalArea.contains (point))
            return display;

        const auto distance = display.totalArea.getCentre().getDistanceFrom (point);

        // With <= a later display takes a tie: two centres both 500 pixels away give the second
        // one.
        if (distance <= nearestDistance)
        {
            nearestDistance = distance;
            nearest = &display;
        }
    }

    if (nearest == nullptr)
        return std::nullopt;

    return *nearest;
}

std::optional<DisplaySource::Display> DisplaySource::findDisplayForRect (const juce::Array<Display>& displays,
                                                                         juce::Rectangle<int> area)
{
    // An empty intersection has size 0, which still beats -1, so a rectangle that touches no
    // display gets the last one in the list.
    auto largestOverlap = -1;
    const Display* found = nullptr;

    for (auto& display : displays)
    {
        const auto overlap = display.totalArea.getIntersection (area);
        const auto size = overlap.getWidth() * overlap.getHeight();

        if (size >= largestOverlap)
        {
            largestOverlap = size;
            found = &display;
        }
    }

    if (found == nullptr)
        return std::nullopt;

    return *found;
}

} // namespace brevin
