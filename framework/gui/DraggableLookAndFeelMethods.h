#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

/** The hooks of a draggable component (a panel with a grip band along its top), reachable as
    DraggableComponent::BrevinLookAndFeelMethods; BrevinLookAndFeel implements them.
*/
class DraggableLookAndFeelMethods
{
public:
    virtual ~DraggableLookAndFeelMethods() = default;

    /** The part below the grip band, where the component's content goes. */
    virtual juce::Rectangle<int> getDraggableComponentContentArea (juce::Component& draggable) = 0;

    /** The body and the grip band above the given content area. */
    virtual void drawDraggableComponent (juce::Graphics&, juce::Component& draggable, juce::Rectangle<int> area) = 0;

    /** A hairline rounded outline, highlighted while the mouse is over the component. */
    virtual void drawDraggableComponentOutline (juce::Graphics&, juce::Component& draggable) = 0;
};

} // namespace brevin
