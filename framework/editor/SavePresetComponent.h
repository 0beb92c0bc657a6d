#pragma once

#include "framework/editor/CreateBankComponent.h"
#include "framework/editor/PresetsBanksTreeComponent.h"
#include "framework/editor/SavePresetComponentListener.h"
#include "framework/gui/SavePresetLookAndFeelMethods.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace brevin
{

class PresetFileManager;

/** The content of the save-preset windows: a preset name, an author and a description, a
    bank chosen in a tree of the manager's user folder, and the buttons new bank, cancel and
    save.

    Three panels share the component: 1 edit, 2 the question whether to replace an existing
    preset, 3 the notice that no bank is selected. The bank is read from the tree when a button
    is clicked. Names are used as typed, but a name that could leave its bank or hide the file
    ("", ".", "..", a leading dot, a path separator) is refused with a message and nothing is
    written; the file is made by the manager's save, which writes only inside the user folder,
    so a failed save leaves no file behind and keeps the dialog open with a message. The
    create-bank panel slides in over the edit panel. Message thread.
*/
class SavePresetComponent : public juce::Component,
                            public juce::Button::Listener,
                            public juce::TextEditor::Listener
{
public:
    using BrevinLookAndFeelMethods = SavePresetLookAndFeelMethods;

    enum PanelState
    {
        editPanel = 1,
        replacePanel = 2,
        noBankPanel = 3
    };

    SavePresetComponent (PresetFileManager& manager, int iconFolderStyle);
    ~SavePresetComponent() override;

    void addListener (SavePresetComponentListener* listener);
    void removeListener (SavePresetComponentListener* listener);

    /** Shows the controls of panelState and hides the others (the create-bank panel stays as
        it is).
    */
    void setPanelState();

    /** The message under the edit panel: why a name was refused or a save failed; empty hides
        it.
    */
    void showMessage (const juce::String& text);

    void lookAndFeelChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void colourChanged() override;
    void buttonClicked (juce::Button*) override;
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;

    //==============================================================================
    PresetFileManager* const manager;
    const juce::String userFolderPath;

    juce::Label nameLabel;
    juce::TextEditor nameEditor;
    juce::Label bankLabel;
    std::unique_ptr<PresetsBanksTreeComponent> banksTree;
    juce::TextButton newBankButton;
    juce::TextButton saveButton;
    juce::TextButton cancelButton;
    juce::Label authorLabel;
    juce::TextEditor authorEditor;
    juce::Label descriptionLabel;
    juce::TextEditor descriptionEditor;
    juce::Label existsLabel;
    juce::Label replaceQuestionLabel;
    juce::TextButton replaceCancelButton;
    juce::TextButton replaceButton;
    juce::Label noBankLabel;
    juce::Label selectBankLabel;
    juce::TextButton okButton;
    juce::Label messageLabel;
    std::unique_ptr<CreateBankComponent> createBankPanel;
    int createBankPanelHeight = 0;
    juce::ComponentAnimator panelAnimator;
    juce::String bankPath;
    juce::String pendingPath;
    int panelState = editPanel;

private:
    /** The first selected folder of the tree, or an empty File. */
    juce::File getSelectedBank() const;
    void slideCreateBankPanelIn();
    void save();
    void replace();
    void finished();
    bool writePreset (const juce::File& file);

    juce::ListenerList<SavePresetComponentListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SavePresetComponent)
};

} // namespace brevin
