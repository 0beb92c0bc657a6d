#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

/** The hooks of a value bubble, reachable as PopupBubbleComponent::BrevinLookAndFeelMethods;
    BrevinLookAndFeel implements them.
*/
class PopupBubbleLookAndFeelMethods
{
public:
    virtual ~PopupBubbleLookAndFeelMethods() = default;

    /** The bubble's font, from the height of the editor around the component it points at. */
    virtual juce::Font getPopupBubbleFont (juce::BubbleComponent& bubble, juce::Component& target) = 0;

    /** Where the bubble may go around its target (a juce::BubbleComponent placement mask). */
    virtual int getPopupBubbleAllowedPlacement (juce::BubbleComponent& bubble) = 0;
};

} // namespace brevin
