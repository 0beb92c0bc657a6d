#pragma once

#include "framework/gui/DraggableComponentsSlotLookAndFeelMethods.h"

namespace brevin
{

/** A component that holds draggable components in cells, as far as its look-and-feel reads it:
    the cells' rectangles in the slot's own coordinates. The slot that derives from it draws
    through BrevinLookAndFeelMethods.
*/
class DraggableComponentsSlot : public juce::Component
{
public:
    using BrevinLookAndFeelMethods = DraggableComponentsSlotLookAndFeelMethods;

    virtual juce::Array<juce::Rectangle<int>> getCellBounds() const = 0;
};

} // namespace brevin
