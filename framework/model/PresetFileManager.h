#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include "framework/model/ConcurrentListenerList.h"
#include "framework/model/PresetFileManagerListener.h"
#include "framework/model/PresetNameCheck.h"
#include "framework/model/PresetProcessorContext.h"
#include "framework/model/PresetStateManager.h"

#include <atomic>
#include <memory>

namespace brevin
{

class PluginPreferences;

/** Preset files of one kind (presets, or MIDI-mapping presets) for one processor.

    It writes and reads preset files, lists the valid files of the factory, designers and user
    folders, remembers the current file and whether the live state still matches it (the
    modified flag), keeps a recent list and the default preset in the per-user preferences, and
    tells its PresetFileManagerListeners of every change.

    The states it manages are held weakly; each change they report marks the preset modified.
    Everything but stateChanged (and restoreState for the host state) runs on the message thread.

    Names and paths that come from outside (dialogs, the host's saved state, A/B slots, the
    clipboard) are checked before they reach the file system: a reference to a file outside the
    folder it names resolves to no file, and names that could leave their folder or hide the
    file are refused.
*/
class PresetFileManager : public PresetStateManager::Listener
{
public:
    /** Builds the manager, scans the folders, reads the recent list and loads the default
        preset (without undo). designersFolder may be empty; preferences may be null, then
        nothing is read from or written to the preferences file.
    */
    PresetFileManager (PresetProcessorContext& processor,
                       PresetStateManager* state,
                       const juce::File& factoryFolder,
                       const juce::File& designersFolder,
                       const juce::File& userFolder,
                       const juce::String& extension,
                       PluginPreferences* preferences);

    ~PresetFileManager() override;

    //==============================================================================
    /** Writes the live state to the file as a preset, then relists, tells the listeners and
        loads it. The content goes to a hidden temporary file beside the target, which replaces
        the target only once it is completely written: a failed write leaves the previous file
        as it was, or no file at all where there was none (callers never create the file first).
        Returns false, and changes and sends nothing, when the file's name is not a safe preset
        name (PresetNameCheck), the file does not lie in the user folder (isInsideUserFolder),
        or the write failed.
    */
    bool savePresetFile (const juce::File& file);

    /** Loads a preset file, as one undoable step when an undo manager is given. Invalid files,
        and the current file while it is not modified, are ignored.
    */
    void loadPresetFile (const juce::File& file, juce::UndoManager* undoManagerToUse);

    /** True for an existing, visible, non-folder file that parses, whose root is tagged with the
        product identifier (ignoring case), and that has the manager's extension or holds an
        element one of the managed states can load.
    */
    bool isValidPresetFile (const juce::File& file) const;

    /** Rescans the user folder into userPresets and sends userPresetsListChanged. */
    void refreshPresetList();

    /** No file is current any more and the live state counts as unmodified, as in a manager
        that was just made; the live state itself stays as it is, and nobody is told. For whoever
        brings a processor back to the state it was made in with no editor open.
    */
    void clearCurrentFile();

    /** Appends every managed state's element and, when there is a current file, the
        "lastPreset" reference to it.
    */
    void writeLastPresetElement (juce::XmlElement& parent) const;

    /** Applies a stored state: a preset file's root (file = that file), or a snapshot, A/B slot,
        clipboard text or host state (file empty), whose "lastPreset" reference is reloaded first.
    */
    void restoreState (const juce::XmlElement& element, const juce::File& file);

    /** The "description" or "author" of a preset root, else that of the first state's element. */
    juce::String readDescription (const juce::XmlElement& element) const;
    juce::String readAuthor (const juce::XmlElement& element) const;

    /** Stores recentFiles in the preferences and sends recentPresetsChanged. */
    void saveRecentFiles();

    /** Renames a user preset (canEditPreset) within its folder to newName plus the extension:
        the name as typed, every dot kept ("Lead 1.5" gives "Lead 1.5" plus the extension), only
        a trailing copy of the extension is not doubled. Refused, with nothing changed or sent,
        for other files, names that PresetNameCheck refuses, and names that another file of the
        folder already has; a change of case of the file's own name is allowed.

        After the move: the user list is rescanned when it held the old path, presetRenamed goes
        to the listeners, the old path leaves the recent list (saved). When the file was the
        current preset, the new file becomes current without being read again, so the live
        values and the modified flag stay as they are: it moves to the front of the recent list
        and the listeners get presetLoaded (new file) and presetDirtyChanged (new file, the
        modified flag), as after a load. Returns true when the preset now has the new name.
    */
    bool renamePreset (const juce::File& file, const juce::String& newName);

    /** Moves a user preset (canEditPreset) to the Trash, as the presets browser's "Delete"
        does, and on success forgets it (forgetDeletedPreset: lists, current file,
        presetDeleted, recent list). A file that no longer exists is only forgotten. Returns
        false, with the file, the lists and the listeners untouched, for factory and designers
        presets, files that are not valid presets inside the user folder, and when the move
        fails (on Linux, JUCE moves into the home folder's Trash and fails when it is missing).
    */
    bool deletePreset (const juce::File& file);

    /** Makes the bank folder called name, after PresetNameCheck::legalBankName, inside
        parentFolder, which must be the user folder or one of its banks (links resolved). The
        legal name must pass PresetNameCheck. Sends bankCreated when the folder exists
        afterwards (also when it existed before); returns it, or an empty File when the name or
        the place was refused or the folder could not be made (then nothing is sent).
    */
    juce::File createBank (const juce::File& parentFolder, const juce::String& name);

    /** The file that a preset called name has in bank, or an empty File when the name is not a
        safe preset name. The save dialogs build their target with it.
    */
    juce::File getPresetFileInBank (const juce::File& bank, const juce::String& name) const;

    /** Why name cannot be a new preset or bank in folder (the first problem): the name's own
        (PresetNameCheck::check), then outsideUserFolder when folder is neither the user folder
        nor inside it, links resolved (a folder that does not exist counts as outside). none
        when savePresetFile (for name plus the extension) or createBank (for a legal bank name)
        would accept it. The dialogs call it to say why they refuse a name.
    */
    PresetNameCheck::Problem checkNewName (const juce::File& folder, const juce::String& name) const;

    /** True when the entry file (existing or not) lies in the user folder or one of its banks,
        judged on real locations (PresetFolderScanner::isWithin). */
    bool isInsideUserFolder (const juce::File& file) const;

    /** True for a valid preset file inside the user folder and neither in the factory nor in
        the designers folder (also through links): the files that renamePreset and deletePreset
        act on. The presets table enables renaming and deleting by it. */
    bool canEditPreset (const juce::File& file) const;

    /** The presets of one bank as the presets browser lists them: the folder's visible files
        and folders mixed in natural order, depth-first, the valid preset files only, as full
        paths (PresetFolderScanner::collectPresetFiles). */
    juce::StringArray collectPresetFiles (const juce::File& folder) const;

    /** Registers a listener and replays the current preset (presetLoaded, then
        presetDirtyChanged) to every listener when the current file exists.
    */
    void addListener (PresetFileManagerListener* listener);
    void removeListener (PresetFileManagerListener* listener);

    /** A managed state changed: the first change after a load or save marks the preset modified
        and sends presetDirtyChanged once. Called on any thread; allocates nothing.
    */
    void stateChanged (PresetStateManager* state) override;

    /** The per-user preferences the manager reads and writes (recent list, default preset);
        null when it has none. Fixed at construction; any thread. */
    PluginPreferences* getPreferences() const noexcept { return preferences; }

    /** The preferences key of this manager: the first managed state's name. */
    juce::String getPreferencesKey() const;

    /** The product identifier that tags preset roots. */
    juce::String getProductIdentifier() const;

    //==============================================================================
    /** The one check for preset and bank names from outside (PresetNameCheck::isSafe): refuses
        an empty name, "." and "..", a name beginning with "." (hidden), any path separator and
        names that JUCE resolves outside their folder.
    */
    static bool isSafePresetName (const juce::String& name);

    /** The user's default preset in the preferences value under key; empty when none. */
    static juce::String getDefaultPresetName (PluginPreferences* preferences, const juce::String& key);

    /** Stores path as the default preset under key, leaving the recent list alone. */
    static void setDefaultPresetName (PluginPreferences* preferences, const juce::String& key, const juce::String& path);

    //==============================================================================
    /** Loads a preset file; undoing it restores the state that was live before. */
    class LoadPresetFileAction : public juce::UndoableAction
    {
    public:
        LoadPresetFileAction (PresetFileManager& manager, const juce::File& file);

        bool perform() override;
        bool undo() override;
        int getSizeInUnits() override { return 10; }
        juce::UndoableAction* createCoalescedAction (juce::UndoableAction*) override { return nullptr; }

        PresetFileManager* manager;
        juce::File file;
        std::unique_ptr<juce::XmlElement> state;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoadPresetFileAction)
    };

    //==============================================================================
    // The state the editors read and the host's thread restores: each accessor takes the
    // manager's guard (getLock()), except where it says otherwise.

    /** The preset file that was last loaded or saved; empty when none. Any thread, the audio
        thread included: never waits and allocates nothing. */
    juce::File currentFile() const noexcept { return copyCurrentFile(); }

    /** Makes file the current preset without loading it (an empty file for none), as the
        preset browser does when it deletes the current preset; nothing is sent. */
    void setCurrentFile (const juce::File& file);

    /** The live state differs from currentFile(). Any thread. */
    bool modified() const noexcept { return presetModified.load(); }

    /** Description and author of the current preset; written into saved files when not empty.
        The save dialog sets them before it calls savePresetFile(). */
    juce::String description() const;
    void setDescription (const juce::String& newDescription);
    juce::String author() const;
    void setAuthor (const juce::String& newAuthor);

    /** The valid files under userFolder, refilled by refreshPresetList(). */
    juce::StringArray userPresets() const;

    /** The recently loaded presets, newest first. */
    juce::StringArray recentFiles() const;

    /** A user preset was moved to the Trash (deletePreset, once the move succeeded): every equal
        path leaves userPresets(), it stops being the current file, presetDeleted goes to every
        listener, and its path leaves recentFiles(), which are saved. userPresetsListChanged is
        not sent. Does nothing for a factory or designers preset. */
    void forgetDeletedPreset (const juce::File& file);

    /** The undo manager that undoable loads of this manager's presets go to (the processor's);
        fixed at construction. Any thread. */
    juce::UndoManager* getUndoManager() const noexcept { return undoManager; }

    /** The manager's guard: held, the current file and the lists stay as they are. Re-entrant;
        never taken on the audio thread. */
    const juce::CriticalSection& getLock() const noexcept { return operationLock; }

    //==============================================================================
    // Fixed at construction.

    /** The file extension, always beginning with "." */
    const juce::String extension;

    /** The system-wide folders of the factory and the designers' presets (the designers folder
        may be empty), and the user's writable folder. */
    const juce::File factoryFolder;
    const juce::File designersFolder;
    const juce::File userFolder;

    /** The valid files under factoryFolder and designersFolder, as full paths, found at
        construction. Any thread. */
    const juce::StringArray& factoryPresets() const noexcept { return factoryPresetPaths; }
    const juce::StringArray& designersPresets() const noexcept { return designersPresetPaths; }

    static constexpr const char* lastPresetTag = "lastPreset";

private:
    /** A copy of the current file that is safe on any thread while another one may replace it:
        during a replacement, the file being replaced. Allocates nothing and never waits.
    */
    juce::File copyCurrentFile() const noexcept;


    juce::Array<juce::File> scanFolder (const juce::File& folder) const;
    juce::File resolveReference (const juce::XmlElement& reference) const;
    juce::File resolveLegacyReference (const juce::XmlElement& legacy) const;
    const juce::XmlElement* findOwnReference (const juce::XmlElement& element) const;
    bool isInsideKnownFolder (const juce::File& file) const;
    bool isFactoryOrDesignersFile (const juce::File& file) const;
    bool moveWithinFolder (const juce::File& file, const juce::File& newFile) const;
    void moveToFrontOfRecentFiles (const juce::String& path);
    void trimRecentFiles();
    juce::String readRootOrStateAttribute (const juce::XmlElement& element, const juce::String& attributeName) const;

    ConcurrentListenerList<PresetFileManagerListener> listeners; // safe to call from the audio thread
    PresetProcessorContext* const processor;
    juce::UndoManager* const undoManager;
    juce::Array<juce::WeakReference<PresetStateManager>> states;
    PluginPreferences* const preferences;

    // The host restores its state on a thread of its own while the message thread loads
    // presets: the operations that read or change the current file, the lists and the texts
    // run one at a time (re-entrant: a restore loads the file it names). Never taken on the
    // audio thread.
    juce::CriticalSection operationLock;

    juce::String presetDescription;
    juce::String presetAuthor;
    juce::File currentPreset;
    juce::StringArray factoryPresetPaths, designersPresetPaths, userPresetPaths;
    juce::StringArray recentPresetPaths;
    int maxRecentFiles = 10;
    std::atomic<bool> presetModified { false };

    // The audio thread's first change after a load reports the current file (stateChanged):
    // a replacement waits until no such copy is under way, and a copy made during a replacement
    // takes previousFile.
    juce::File previousFile;
    mutable std::atomic<int> currentFileReaders { 0 };
    std::atomic<bool> replacingCurrentFile { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetFileManager)
};

} // namespace brevin
