#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

class ButtonsListBox;

/** The layout hook of the parameter freezer, reachable as
    PresetsFreezerComponent::BrevinLookAndFeelMethods; BrevinLookAndFeel implements it.
*/
class PresetsFreezerLookAndFeelMethods
{
public:
    virtual ~PresetsFreezerLookAndFeelMethods() = default;

    /** The explanation across the top, the list of parameters under it (its row height set
        from the freezer's height) and two rows of two buttons below the list: the first two
        buttons in the right column, the last two in the left one, top row first.
    */
    virtual void layoutPresetsFreezerComponent (juce::Component& freezer, juce::Label& explanationLabel,
                                                ButtonsListBox& parametersList, juce::TextButton& rightTopButton,
                                                juce::TextButton& rightBottomButton, juce::Component& leftTopButton,
                                                juce::Component& leftBottomButton) = 0;
};

} // namespace brevin
