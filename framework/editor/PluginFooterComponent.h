#pragma once

#include "framework/editor/NonModalTopWindow.h"
#include "framework/gui/AnimatedDrawableButton.h"
#include "framework/gui/ConfirmDialogComponent.h"
#include "framework/gui/PluginFooterLookAndFeelMethods.h"
#include "framework/gui/TooltipDisplayComponent.h"
#include "framework/model/PluginProcessor.h"
#include "framework/model/PresetFileManagerListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>

namespace brevin
{

class PluginEditor;
class PresetFileManager;

/** The bar along the bottom of every framework editor (the MIDI bar): the tooltip strip on the
    left; on the right the MIDI on/off toggle, the button that opens the MIDI menu and shows the
    current MIDI-mapping preset ("MIDI : name", " *" while modified), the blinking "Stop Midi
    Learn" button that takes its place while MIDI learn runs, the freeze button and the
    preferences button.

    From the MIDI menu the user picks the input channel, starts MIDI learn, and saves, saves as,
    browses or loads MIDI-mapping presets (the processor's MIDI preset manager). While learning,
    the rest of the bar and every parameter widget are locked.

    The MIDI manager and the processor may report from the host's or the audio thread: such a
    report only raises a flag, and the async update applies it on the message thread, reading
    the manager's and the processor's state there. Everything else runs on the message thread.
*/
class PluginFooterComponent : public juce::Component,
                              public PluginProcessor::Listener,
                              public juce::Button::Listener,
                              public ConfirmDialogComponent::Listener,
                              public PresetFileManagerListener,
                              public juce::Timer,
                              public juce::AsyncUpdater
{
public:
    using BrevinLookAndFeelMethods = PluginFooterLookAndFeelMethods;

    /** Item ids of the MIDI menu. */
    enum MenuIds
    {
        learnItemId = 1,
        saveItemId = 2,
        saveAsItemId = 3,
        browseItemId = 4,
        firstPresetItemId = 5,
        allChannelsItemId = 1000 // 1001 to 1016: channels 1 to 16
    };

    static constexpr int blinkIntervalMs = 400;
    static constexpr int confirmWindowWidth = 300;
    static constexpr int confirmWindowHeight = 130;

    /** Builds the bar for the editor (parent of the menu and of the confirmation) and the
        processor; message thread. */
    PluginFooterComponent (PluginEditor& editor, PluginProcessor& processor);
    ~PluginFooterComponent() override;

    /** Called by the preferences button; the editor sets it to open its preferences window. */
    std::function<void()> onPreferencesClicked;

    //==============================================================================
    // How the bar opens the editor's freezer and MIDI-preset windows: the shell sets them to its
    // windows holder's; an empty one does nothing.

    /** The freeze button: the editor shows the parameter freezer. */
    std::function<void()> onFreezeClicked;

    /** "Save as..." and "Browse..." of the MIDI menu: the MIDI save-preset window and the MIDI
        presets browser. */
    std::function<void()> onMidiSaveAsChosen;
    std::function<void()> onMidiBrowseChosen;

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    void lookAndFeelChanged() override;
    void enablementChanged() override;
    void colourChanged() override;

    /** Starts or ends MIDI learn mode: locks or unlocks the widgets, swaps the MIDI preset button
        for the learn indicator, disables the rest of the bar and runs the blink. An open learn
        call-out stays open. Message thread. */
    void setMidiLearnActive (bool active);
    bool isMidiLearnActive() const noexcept { return learnActive; }

    /** Rebuilds the MIDI menu from the channel, the current preset and the preset folders. */
    void updateMidiMenu();

    /** Adds the folder's visible files with the manager's extension as items (ids from nextId,
        their full paths appended to paths) and its sub-folders that hold such files as
        sub-menus, in natural order. A folder reached again through a link is not entered twice.
    */
    static void addMidiFolderToMenu (PresetFileManager& manager, juce::PopupMenu& menu, const juce::File& folder,
                                     int& nextId, juce::StringArray& paths);

    /** The MIDI menu's result. */
    static void midiMenuItemChosen (int result, PluginFooterComponent* footer);

    //==============================================================================
    void buttonClicked (juce::Button*) override;
    void confirmDialogButtonClicked (ConfirmDialogComponent*, bool firstButtonClicked) override;
    void timerCallback() override;
    void handleAsyncUpdate() override;

    // PluginProcessor::Listener (any thread)
    void isMidiEnabledChanged (PluginProcessor*, bool enabled) override;
    void isMidiProgramChangeEnabledChanged (PluginProcessor*, bool) override {}
    void ccMidiChanChanged (PluginProcessor*, int channel) override;
    void midiLearnChanged (PluginProcessor*, bool) override {}

    // PresetFileManagerListener (any thread)
    void presetSaved (PresetFileManager*, const juce::File&, const juce::String&) override;
    void presetLoaded (PresetFileManager*, const juce::File&, const juce::String& name) override;
    void factoryFolderChanged (PresetFileManager*, const juce::File&) override {}
    void designersFolderChanged (PresetFileManager*, const juce::File&) override {}
    void userFolderChanged (PresetFileManager*, const juce::File&) override {}
    void factoryPresetsListChanged (PresetFileManager*) override {}
    void designersPresetsListChanged (PresetFileManager*) override {}
    void userPresetsListChanged (PresetFileManager*) override {}
    void presetRenamed (PresetFileManager*, const juce::File&, const juce::File&) override;
    void presetFileRemoved (PresetFileManager*, const juce::File&) override;
    void presetDeleted (PresetFileManager*, const juce::File&, const juce::String&) override;
    void recentPresetsChanged (PresetFileManager*, const juce::StringArray&) override {}
    void bankCreated (PresetFileManager*, const juce::File&) override;
    void presetDirtyChanged (PresetFileManager*, const juce::File&, bool modified) override;

    //==============================================================================
    // What the editor and the tests look at.

    TooltipDisplayComponent& getTooltipStrip() noexcept { return tooltipStrip; }
    juce::Button& getMidiToggleButton() noexcept { return *midiToggleButton; }
    juce::Button& getFreezeButton() noexcept { return *freezeButton; }
    juce::Button& getPreferencesButton() noexcept { return *preferencesButton; }
    juce::TextButton& getMidiPresetButton() noexcept { return *midiPresetButton; }
    juce::TextButton& getMidiLearnIndicator() noexcept { return *midiLearnIndicator; }
    ConfirmDialogComponent& getConfirmDialog() noexcept { return *confirmDialog; }
    NonModalTopWindow& getConfirmWindow() noexcept { return *confirmWindow; }
    const juce::ComponentBoundsConstrainer& getConfirmConstrainer() const noexcept { return confirmConstrainer; }
    const juce::PopupMenu& getMidiMenu() const noexcept { return midiMenu; }
    const juce::StringArray& getMidiItemPaths() const noexcept { return midiItemPaths; }
    int getMidiChannel() const noexcept { return midiChannel; }
    bool canSaveMidiPreset() const noexcept { return canSaveCurrentMidiPreset; }
    const juce::String& getCurrentMidiPresetPath() const noexcept { return currentMidiPresetPath; }
    const juce::String& getMidiDisplayText() const noexcept { return midiDisplayText; }

    /** The three icons, 100 units square. */
    static juce::Path createMidiIcon();
    static juce::Path createFreezeIcon();
    static juce::Path createPreferencesIcon();

private:
    bool isOurs (const PresetFileManager* manager) const noexcept { return manager == midiManager; }
    bool hasParameters() const;

    /** Which of the MIDI controls show, from MIDI on or off, learn mode and the parameter set. */
    void updateVisibility();
    void updateToggleTooltip();
    void setMidiPresetButtonText (const juce::String& text);
    void rebuildIconButtons();
    void showConfirmWindow (bool show);

    /** A report from another thread: applied by the async update on the message thread. */
    void deferProcessorState();
    void deferManagerState();
    void applyProcessorState();
    void applyManagerState();

    void midiPresetLoaded (const juce::File& file, const juce::String& name);
    void midiPresetDirtyChanged (const juce::File& file, bool modified);

    PluginProcessor* const processor;
    PluginEditor* const editor;

    /** The tooltip strip, polling the component under the mouse every 40 ms. */
    TooltipDisplayComponent tooltipStrip;

    PresetFileManager* const midiManager;
    std::unique_ptr<AnimatedDrawableButton> midiToggleButton;
    std::unique_ptr<AnimatedDrawableButton> freezeButton;
    std::unique_ptr<AnimatedDrawableButton> preferencesButton;
    std::unique_ptr<juce::TextButton> midiPresetButton;
    std::unique_ptr<juce::TextButton> midiLearnIndicator;
    juce::PopupMenu midiMenu;
    int midiChannel = 0;
    juce::StringArray midiItemPaths;
    int nextMidiItemId = -1;
    bool canSaveCurrentMidiPreset = false;
    juce::String currentMidiPresetPath;
    std::unique_ptr<ConfirmDialogComponent> confirmDialog;

    /** Holds the confirmation inside the editor: 300 x 130, centred on the editor, blocking its
        other children while it shows. */
    std::unique_ptr<NonModalTopWindow> confirmWindow;
    juce::ComponentBoundsConstrainer confirmConstrainer;

    bool blinkPhase = false;
    juce::String midiDisplayText { "MIDI..." };

    bool learnActive = false;
    bool rebuildingColours = false;
    std::atomic<bool> processorStatePending { false };
    std::atomic<bool> managerStatePending { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginFooterComponent)
};

} // namespace brevin
