#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

/** The layout hook of an about box, reachable as AboutComponent::BrevinLookAndFeelMethods;
    BrevinLookAndFeel implements it.
*/
class AboutLookAndFeelMethods
{
public:
    virtual ~AboutLookAndFeelMethods() = default;

    /** The title above, a row of three buttons (the third argument's first, then the first and
        the second) and the second label at the bottom; the other component keeps its place.
    */
    virtual void layoutAboutComponent (juce::Component& about, juce::Label& titleLabel, juce::Component& otherComponent,
                                       juce::Component& firstButton, juce::Component& secondButton,
                                       juce::Component& thirdButton, juce::Label& secondLabel) = 0;
};

} // namespace brevin
