#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

class DraggableComponentsSlot;

/** The drawing hook of a slot of draggable components, reachable as
    DraggableComponentsSlot::BrevinLookAndFeelMethods; BrevinLookAndFeel implements it.
*/
class DraggableComponentsSlotLookAndFeelMethods
{
public:
    virtual ~DraggableComponentsSlotLookAndFeelMethods() = default;

    /** The slot's background and each of its cells, filled and outlined. */
    virtual void drawDraggableComponentsSlot (juce::Graphics&, DraggableComponentsSlot& slot) = 0;
};

} // namespace brevin
