#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

class SavePresetComponent;

/** The one-line panel that slides up from the bottom of the save-preset dialog to make a new
    bank: a name field, "create bank" and "cancel".

    Create makes the folder inside the dialog's bank through the presets manager, which refuses
    names that cannot be a bank ("", ".", "..", a leading dot, anything that leaves the folder
    or lies outside the user folder) and tells its listeners of the new bank only when the
    folder was made. On success the dialog's bank becomes the new folder and its tree selects
    it; on a refusal or a failure the dialog shows why and keeps its bank and selection. Both
    buttons slide the panel out. Message thread.
*/
class CreateBankComponent : public juce::Component,
                            public juce::Button::Listener,
                            public juce::TextEditor::Listener
{
public:
    explicit CreateBankComponent (SavePresetComponent& ownerDialog);
    ~CreateBankComponent() override;

    /** The colours of the panel's background and of its top line. */
    static constexpr juce::uint32 backgroundColour = 0xffbfbfbf;
    static constexpr juce::uint32 topLineColour = 0xffa2a2a2;

    /** The slide in and out, in milliseconds. */
    static constexpr int slideDuration = 200;

    juce::TextEditor& getNameEditor() noexcept { return bankNameEditor; }
    juce::TextButton& getCreateButton() noexcept { return createButton; }
    juce::TextButton& getCancelButton() noexcept { return cancelCreateButton; }

    void lookAndFeelChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;

private:
    void create();
    void slideOut();

    juce::TextEditor bankNameEditor;
    juce::TextButton createButton;
    juce::TextButton cancelCreateButton;
    juce::Component::SafePointer<SavePresetComponent> owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CreateBankComponent)
};

} // namespace brevin
