#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

/** The layout hooks of the save-preset dialog, reachable as
    SavePresetComponent::BrevinLookAndFeelMethods; BrevinLookAndFeel implements them.
*/
class SavePresetLookAndFeelMethods
{
public:
    virtual ~SavePresetLookAndFeelMethods() = default;

    /** Two columns (name and bank; author and description) above a row of buttons: the new-bank
        button at the left, the save button at the right edge, the cancel button left of it. The
        banks tree is a component holding a tree view (or a tree view itself).
    */
    virtual void layoutSavePresetEditPanel (juce::Component& savePreset, juce::Label& nameLabel,
                                            juce::TextEditor& nameEditor, juce::Label& authorLabel,
                                            juce::TextEditor& authorEditor, juce::Label& descriptionLabel,
                                            juce::TextEditor& descriptionEditor, juce::TextButton& newBankButton,
                                            juce::TextButton& saveButton, juce::TextButton& cancelButton,
                                            juce::Label& bankLabel, juce::Component& banksTree) = 0;

    /** The question whether to replace an existing preset: two lines and two buttons. */
    virtual void layoutSavePresetReplacePanel (juce::Component& savePreset, juce::Label& firstLabel,
                                               juce::Label& secondLabel, juce::TextButton& firstButton,
                                               juce::TextButton& secondButton) = 0;

    /** The notice that no bank is selected: two lines and one button. */
    virtual void layoutSavePresetNoBankPanel (juce::Component& savePreset, juce::Label& firstLabel,
                                              juce::Label& secondLabel, juce::Component& button) = 0;

    /** The height of the panel that creates a bank, opened at the dialog's bottom. */
    virtual int getCreateBankPanelHeight (juce::Component& savePreset) = 0;
};

} // namespace brevin
