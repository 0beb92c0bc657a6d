#pragma once

#include "framework/gui/AnimatedDrawableButton.h"
#include "framework/gui/AnimatedTextButton.h"
#include "framework/gui/PluginHeaderLookAndFeelMethods.h"
#include "framework/gui/PresetNameButtonMarker.h"
#include "framework/model/PresetFileManagerListener.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>

namespace brevin
{

class PluginEditor;
class PluginProcessor;
class PresetFileManager;

/** The preset bar across the top of every framework editor.

    It shows the current preset on a button that opens the presets menu (left click) or the
    clipboard menu (right or ctrl click), arrows that step through the user, factory and
    designers presets (shown while the mouse is over the bar), undo and redo bound to the
    processor's undo manager, the A/B comparison toggles with their copy button, and two logo
    buttons whose clicks the editor decides.

    It follows the processor's presets manager: the shown name (with " *" while the preset is
    modified), its tooltip and the presets menu always reflect the manager. The manager may
    notify on any thread: the bar then only records what it was told (under its own lock) and
    applies it on the message thread, in its asynchronous update. Everything else runs on the
    message thread. The bar lays itself out and paints itself only through its look-and-feel's
    hooks (BrevinLookAndFeelMethods).
*/
class PluginHeaderComponent : public juce::Component,
                              public juce::Button::Listener,
                              public juce::ChangeListener,
                              public PresetFileManagerListener,
                              public juce::AsyncUpdater,
                              public juce::Timer
{
public:
    using BrevinLookAndFeelMethods = PluginHeaderLookAndFeelMethods;

    //==============================================================================
    /** The button showing the preset name. A left click opens the presets menu, a right or
        ctrl click the clipboard menu; it is recognised by the look-and-feels through its marker.
    */
    class PresetNameButton : public AnimatedTextButton, public PresetNameButtonMarker
    {
    public:
        PresetNameButton (PluginHeaderComponent* owner, const juce::String& buttonText);

        /** The button's press handling for every mouse button, so that a right or ctrl press
            clicks it too (it triggers on mouse down).
        */
        void mouseDown (const juce::MouseEvent& e) override;

        PluginHeaderComponent* owner;

    protected:
        /** Opens the clipboard menu for a pop-up-menu click, else the presets menu. */
        void clicked (const juce::ModifierKeys& modifiers) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetNameButton)
    };

    //==============================================================================
    /** One A/B switch in the undo history: perform and undo both flip the live slot. It holds
        a safe pointer to its bar: once the bar is gone (its editor was closed) it does nothing
        and reports success, so the rest of the history stays.
    */
    class SwitchActiveStateAction : public juce::UndoableAction
    {
    public:
        explicit SwitchActiveStateAction (PluginHeaderComponent* headerToSwitch) : header (headerToSwitch) {}

        bool perform() override;
        bool undo() override;
        int getSizeInUnits() override { return 10; }
        juce::UndoableAction* createCoalescedAction (juce::UndoableAction*) override { return nullptr; }

        juce::Component::SafePointer<PluginHeaderComponent> header;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SwitchActiveStateAction)
    };

    //==============================================================================
    /** The windows that the presets menu opens. */
    enum class PresetWindow
    {
        confirmSave,
        savePreset,
        presetsBrowser,
        freezer
    };

    /** Item ids of the presets menu and of the clipboard menu. */
    enum PresetsMenuItemIds
    {
        saveItemId = 1,
        saveAsItemId = 2,
        browseItemId = 3,
        freezerItemId = 4,
        initItemId = 5
    };

    enum ClipboardMenuItemIds
    {
        copyItemId = 1,
        pasteItemId = 2
    };

    static constexpr int timerIntervalMs = 20;
    static constexpr int stateRadioGroupId = 786;

    //==============================================================================
    PluginHeaderComponent (PluginEditor& editor, PluginProcessor& processor);
    ~PluginHeaderComponent() override;

    /** Store the logo shape (unless it is the stored one itself) and rebuild that logo button
        in the header's logo colour, visible exactly when the shape is not empty.
    */
    void setLeftLogoPath (const juce::Path& path);
    void setRightLogoPath (const juce::Path& path);

    //==============================================================================
    // juce::Component
    void lookAndFeelChanged() override;
    void enablementChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void colourChanged() override;

    //==============================================================================
    // PresetFileManagerListener (any thread for presetLoaded and presetDirtyChanged)
    void presetSaved (PresetFileManager* manager, const juce::File& file, const juce::String& name) override;
    void presetLoaded (PresetFileManager* manager, const juce::File& file, const juce::String& name) override;
    void factoryFolderChanged (PresetFileManager*, const juce::File&) override {}
    void designersFolderChanged (PresetFileManager*, const juce::File&) override {}
    void userFolderChanged (PresetFileManager*, const juce::File&) override {}
    void factoryPresetsListChanged (PresetFileManager* manager) override;
    void designersPresetsListChanged (PresetFileManager* manager) override;
    void userPresetsListChanged (PresetFileManager* manager) override;
    void presetRenamed (PresetFileManager* manager, const juce::File& oldFile, const juce::File& newFile) override;
    void presetFileRemoved (PresetFileManager* manager, const juce::File& file) override;
    void presetDeleted (PresetFileManager* manager, const juce::File& file, const juce::String& name) override;
    void recentPresetsChanged (PresetFileManager*, const juce::StringArray&) override {}
    void bankCreated (PresetFileManager* manager, const juce::File& folder) override;
    void presetDirtyChanged (PresetFileManager* manager, const juce::File& file, bool modified) override;

    /** Applies what the manager reported: a pending menu rebuild, the button's text, and the
        tooltip "**name** : description" on the name button and the arrows.
    */
    void handleAsyncUpdate() override;

    /** The undo manager's changes: undo and redo follow what it can do. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    void buttonClicked (juce::Button* button) override;

    /** Every 20 ms: the arrows show exactly while the mouse is over the bar (or dragging from
        it) and the name button is enabled.
    */
    void timerCallback() override;

    //==============================================================================
    /** Steps to the previous (-1) or next (+1) preset: user, factory, then designers presets,
        wrapping round; without a current preset in the lists, the first preset of its family
        (or of the factory, designers, user lists when there is none). An undoable load.
    */
    static void navigatePresets (PresetFileManager* manager, int step);

    /** The target navigatePresets would load (an empty path when there is none). */
    static juce::String findNavigationTarget (PresetFileManager& manager, int step);

    /** Rebuilds the presets menu from the manager's folders. */
    void rebuildPresetsMenu();

    /** The factory folder's "init" preset file. */
    static juce::File getInitPresetFile (PresetFileManager* manager);

    /** Fills one menu level with the folder's presets and banks, in natural order. */
    static void addFolderToPresetsMenu (PresetFileManager* manager, juce::PopupMenu& menu, const juce::File& folder,
                                        int& nextId, juce::StringArray& paths);

    /** The folder holds, at any depth, a visible file matching the wildcard. */
    static bool folderContainsFiles (const juce::File& folder, const juce::String& wildcard);

    /** The menus' callbacks. */
    static void presetsMenuItemChosen (int result, PluginHeaderComponent* header);
    static void clipboardMenuItemChosen (int result, PluginHeaderComponent* header);

    /** The clipboard text of the live state: one line of XML tagged with the product
        identifier, with the author and description when set, and the managed states' elements.
    */
    juce::String createClipboardText() const;

    /** Restores the live state from clipboard text: only XML tagged with the product
        identifier, and never the preset file it names (a pasted reference is dropped). Returns
        true when it was handed to the manager. Not undoable.
    */
    bool pasteClipboardText (const juce::String& text);

    /** The A/B flip: writes the live state into the slot left, restores the slot entered when
        it holds anything. Called by SwitchActiveStateAction.
    */
    void switchActiveState();

    //==============================================================================
    /** The header's read-outs, message thread. */
    juce::String getPresetDisplayName() const;
    juce::String getCurrentPresetPath() const;
    bool getCanSavePreset() const;

    /** Opens one of the preset windows of the editor's windows holder: the confirmation of
        "Save" (which overwrites path when the user answers "ok"), the save-preset window, the
        presets browser or the freezer. A set onPresetWindowRequested hears of each request
        first.
    */
    void showPresetWindow (PresetWindow window, const juce::String& path);

    std::function<void (PresetWindow, const juce::String&)> onPresetWindowRequested;

    //==============================================================================
    std::function<void()> onLeftLogoClicked, onRightLogoClicked;

    PluginProcessor* processor;
    PluginEditor* editor;
    juce::UndoManager* undoManager;
    PresetFileManager* presetManager;

    std::unique_ptr<juce::Button> leftLogoButton, rightLogoButton;
    juce::Path leftLogoPath, rightLogoPath;

    std::unique_ptr<AnimatedDrawableButton> stateAButton, stateBButton, copyStateButton;
    juce::XmlElement stateAxml { "stateAxml" }, stateBxml { "stateBxml" };
    bool isStateAActive = true;

    std::unique_ptr<AnimatedDrawableButton> undoButton, redoButton;

    bool hasInitPreset = false;
    juce::PopupMenu presetsMenu, clipboardMenu;
    juce::StringArray presetItemPaths;
    int nextPresetItemId = -1;

    std::unique_ptr<AnimatedDrawableButton> previousPresetButton, nextPresetButton;
    std::unique_ptr<PresetNameButton> presetNameButton;

private:
    bool isOurs (const PresetFileManager* manager) const noexcept { return manager == presetManager; }
    void requestMenuRebuild();
    void updateUndoRedoButtons();
    void makeArrows();
    std::unique_ptr<AnimatedDrawableButton> recolourIconButton (juce::Button& old, juce::Colour colour);
    void replaceIconButton (std::unique_ptr<AnimatedDrawableButton>& button, juce::Colour colour);
    std::unique_ptr<juce::Button> makeLogoButton (const juce::Path& path, bool left);
    juce::String readDescriptionOf (const juce::String& path) const;
    void forgetCurrentPreset();

    // What the manager's notifications write, perhaps on another thread; read on the message
    // thread. The update applies them.
    mutable juce::CriticalSection stringsLock;
    bool canSavePreset = false;
    juce::String currentPresetPath;
    juce::String presetDisplayName;
    bool modifiedMarkShown = false; // presetDisplayName ends with the bar's " *"
    std::atomic<bool> menuRebuildPending { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginHeaderComponent)
};

} // namespace brevin
