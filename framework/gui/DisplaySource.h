#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace brevin
{

/** The displays an editor may sit on: their total and user areas and their scales, in the
    system's order. Editors and the components that follow the display under them ask it;
    tests give them displays of their own (none at all, as in a host without a screen).

    The two look-ups choose a display from the list as juce::Displays does, and give nothing
    when the list is empty. Message thread.
*/
class DisplaySource
{
public:
    using Display = juce::Displays::Display;

    virtual ~DisplaySource() = default;

    /** The displays, in the system's order; empty when there are none. */
    virtual juce::Array<Display> getDisplays() const = 0;

    /** The system's displays (juce::Desktop's). */
    static const DisplaySource& system();

    /** The first display whose total area contains the point; else the one whose centre is
        nearest (the distance in whole pixels; on a tie, the later display). Nothing for an
        empty list.
    */
    static std::optional<Display> findDisplayForPoint (const juce::Array<Display>& displays, juce::Point<int> point);

    /** The display with the largest part of the rectangle (on a tie, the later display).
        Nothing for an empty list.
    */
    static std::optional<Display> findDisplayForRect (const juce::Array<Display>& displays, juce::Rectangle<int> area);
};

} // namespace brevin
