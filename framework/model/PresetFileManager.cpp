/*
 * Finds, loads, saves, renames and deletes preset files, and remembers which one is current,
 * whether it was modified and which were used recently. Saving writes the processor's root element
 * plus the managed states to XML and then loads the result. A file load passes through
 * loadPresetFile to restoreState, which hands the XML to the states, updates the current file and
 * the recent list, and tells the listeners. Host state and undo use the same restoreState, but
 * with a reference element that names the preset to load first. Operations hold the re-entrant
 * operationLock while they call each other and the listeners; stateChanged does without it and
 * relies on atomics.
 */
#include "framework/model/PresetFileManager.h"

#include "framework/model/PluginPreferences.h"
#include "framework/model/PresetFolderScanner.h"
#include "framework/model/PresetFolders.h"
#include "framework/model/XmlReader.h"

#include <cstring>

namespace brevin
{

namespace
{
// The preferences hold one XML value per key. Its RECENT child keeps the recent paths as
// newline-separated text and its DEFAULT child one path, so a writer of either child has to leave
// the other in place.
constexpr const char* recentTag = "RECENT";
constexpr const char* recentAttribute = "recentFiles";
constexpr const char* defaultTag = "DEFAULT";
constexpr const char* defaultAttribute = "defaultPreset";
// Appended to the preferences key to form a tag: the key "Synth" gives "SynthLastLoadedPreset".
constexpr const char* legacySuffix = "LastLoadedPreset";
// Both markers use forward slashes, so a path must have its backslashes replaced before it is
// searched for them. The first starts at the colon, which leaves the drive letter open.
constexpr const char* windowsSystemMarker = ":/ProgramData/Zentrel/";
constexpr const char* windowsUserMarker = "/AppData/Roaming/Zentrel/";

// Looks at direct children only and returns the first match. The pointer belongs to the parent and
// is valid only as long as the parent lives.
const juce::XmlElement* findChildIgnoringCase (const juce::XmlElement& parent, const juce::String& tag)
{
    for (auto* child : parent.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (tag))
            return child;

    return nullptr;
}

// Compares paths without touching the disk. A file at any depth below the folder counts, the
// folder itself does not, and an unset folder contains nothing.
bool isInside (const juce::File& folder, const juce::File& file)
{
    return folder != juce::File() && file.isAChildOf (folder);
}

// A path from the preferences or a stored reference; relative paths name no file.
juce::File fileFromAbsolutePath (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

// Callers take null to mean that nothing usable is stored: readers then return an empty result and
// writers start a fresh element.
std::unique_ptr<juce::XmlElement> readPreferencesValue (PluginPreferences& preferences, const juce::String& key)
{
    return XmlReader::parse (preferences.getPropertiesFile().getValue (key));
}

// Writes a temporary hidden sibling first and moves it over the target only once it holds the
// complete text, so a failed write never leaves a truncated preset behind, and a leftover
// temporary file never shows up in a preset list. The written file is read back: a short write
// (a full disk) does not set the stream's error status.
bool writeXmlFileSafely (const juce::XmlElement& root, const juce::File& target)
{
    // The text is built in memory first, so that its exact size and bytes are at hand for the
    // comparison with the written file.
    juce::MemoryOutputStream text;
    root.writeTo (text, juce::XmlElement::TextFormat());

    // The destructor deletes the temporary file, so the early returns below need no clean-up of
    // their own.
    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);

    {
        // The inner scope closes the stream before the file is read back and moved; an open handle
        // could block the move on Windows.
        juce::FileOutputStream out (temporary.getFile());

        if (! out.openedOk() || ! out.write (text.getData(), text.getDataSize()))
            return false;

        // Buffered bytes may reach the disk only here, so the status is read after the flush and
        // not before it.
        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    juce::MemoryBlock written;

    if (! temporary.getFile().loadFileAsData (written)
        || written.getSize() != text.getDataSize()
        || std::memcmp (written.getData(), text.getData(), text.getDataSize()) != 0)
        return false;

    return temporary.overwriteTargetFileWithTemporary();
}
} // namespace

//==============================================================================
PresetFileManager::PresetFileManager (PresetProcessorContext& processorToUse,
                                      PresetStateManager* state,
                                      const juce::File& factoryFolderToUse,
                                      const juce::File& designersFolderToUse,
                                      const juce::File& userFolderToUse,
                                      const juce::String& extensionToUse,
                                      PluginPreferences* preferencesToUse)
    : extension (extensionToUse.startsWithChar ('.') ? extensionToUse : "." + extensionToUse),
      factoryFolder (factoryFolderToUse),
      designersFolder (designersFolderToUse),
      userFolder (userFolderToUse),
      processor (&processorToUse),
      undoManager (&processorToUse.getUndoManager()),
      preferences (preferencesToUse)
{
    // The manager also works without a state, but then it has no preferences key, and neither
    // recent files nor a default preset are read.
    if (state != nullptr)
        states.add (state);

    for (const auto& file : scanFolder (factoryFolder))
        factoryPresetPaths.add (file.getFullPathName());

    listeners.call ([this] (PresetFileManagerListener& l)
                    { l.factoryPresetsListChanged (this); });
    listeners.call ([this] (PresetFileManagerListener& l)
                    { l.factoryFolderChanged (this, factoryFolder); });

    for (const auto& file : scanFolder (designersFolder))
        designersPresetPaths.add (file.getFullPathName());

    listeners.call ([this] (PresetFileManagerListener& l)
                    { l.designersPresetsListChanged (this); });
    listeners.call ([this] (PresetFileManagerListener& l)
                    { l.designersFolderChanged (this, designersFolder); });

    refreshPresetList();
    listeners.call ([this] (PresetFileManagerListener& l)
                    { l.userFolderChanged (this, userFolder); });

    // The recent list is read before the default preset is loaded, because that load puts its own
    // path at the front of the list and stores it again.
    const auto key = getPreferencesKey();

    if (preferences != nullptr && key.isNotEmpty())
    {
        if (auto value = readPreferencesValue (*preferences, key))
        {
            if (auto* recent = findChildIgnoringCase (*value, recentTag))
            {
                const auto text = recent->getStringAttribute (recentAttribute);

                if (text.isNotEmpty())
                {
                    // addLines splits the text at the newlines that saveRecentFiles put between
                    // the paths. The trimmed list is written back at once, so a stored list over
                    // the limit shrinks here.
                    recentPresetPaths.clear();
                    recentPresetPaths.addLines (text);
                    trimRecentFiles();
                    saveRecentFiles();
                }
            }
        }

        // A relative or missing path becomes an empty File, which isValidPresetFile rejects, so
        // the plug-in then starts without a preset.
        const auto defaultPreset = getDefaultPresetName (preferences, key);

        if (defaultPreset.isNotEmpty())
            loadPresetFile (fileFromAbsolutePath (defaultPreset), nullptr);
    }

    // Registered last, so that loading the default preset does not mark it modified.
    for (auto& s : states)
        if (auto* managed = s.get())
            managed->addListener (this);
}

// The states may outlive this manager, and without this they would go on calling a destroyed
// listener.
PresetFileManager::~PresetFileManager()
{
    for (auto& s : states)
        if (auto* managed = s.get())
            managed->removeListener (this);
}

//==============================================================================
juce::String PresetFileManager::getPreferencesKey() const
{
    // The first state's name serves as the key. An empty result switches off reading and writing
    // of preferences throughout, so the order in which states are added matters.
    if (! states.isEmpty())
        if (auto* first = states.getReference (0).get())
            return first->name;

    return {};
}

// This is also the root tag that isValidPresetFile demands of a preset, compared without regard to
// case.
juce::String PresetFileManager::getProductIdentifier() const
{
    return processor->getProductIdentifier();
}

bool PresetFileManager::isSafePresetName (const juce::String& name)
{
    return PresetNameCheck::isSafe (name);
}

// The name is judged before the folder, so outsideUserFolder is reported only for a name that is
// itself acceptable.
PresetNameCheck::Problem PresetFileManager::checkNewName (const juce::File& folder, const juce::String& name) const
{
    if (const auto problem = PresetNameCheck::check (name); problem != PresetNameCheck::Problem::none)
        return problem;

    // The folder itself must be the user folder or lie in it; a name that passed the check is
    // one plain child of it.
    if (folder == juce::File() || ! isInsideUserFolder (folder.getChildFile (name)))
        return PresetNameCheck::Problem::outsideUserFolder;

    return PresetNameCheck::Problem::none;
}

bool PresetFileManager::isInsideUserFolder (const juce::File& file) const
{
    return PresetFolderScanner::isWithin (userFolder, file);
}

bool PresetFileManager::isFactoryOrDesignersFile (const juce::File& file) const
{
    // By path, and by real location for a file reached through a link.
    return isInside (factoryFolder, file) || isInside (designersFolder, file)
           || (factoryFolder != juce::File() && PresetFolderScanner::isWithin (factoryFolder, file))
           || (designersFolder != juce::File() && PresetFolderScanner::isWithin (designersFolder, file));
}

// The path tests come first and the validity test last, since the latter has to read and parse the
// whole file.
bool PresetFileManager::canEditPreset (const juce::File& file) const
{
    return file != juce::File()
           && ! isFactoryOrDesignersFile (file)
           && isInsideUserFolder (file)
           && isValidPresetFile (file);
}

// Applies the same validity filter as scanFolder but gathers through PresetFolderScanner, and
// returns full paths instead of files.
juce::StringArray PresetFileManager::collectPresetFiles (const juce::File& folder) const
{
    juce::StringArray paths;

    for (const auto& file : PresetFolderScanner::collectPresetFiles (folder, [this] (const juce::File& f)
                                                                     { return isValidPresetFile (f); }))
        paths.add (file.getFullPathName());

    return paths;
}

// Builds the path without asking whether the file exists, so a result can also name a preset yet
// to be written. An empty File means that the bank or the name was refused.
juce::File PresetFileManager::getPresetFileInBank (const juce::File& bank, const juce::String& name) const
{
    if (bank == juce::File() || ! isSafePresetName (name))
        return {};

    // The parent is compared with the bank so that a name which leads elsewhere yields no file.
    const auto file = bank.getChildFile (name + extension);
    return file.getParentDirectory() == bank ? file : juce::File();
}

//==============================================================================
juce::Array<juce::File> PresetFileManager::scanFolder (const juce::File& folder) const
{
    return PresetFolders::scan (folder, extension, [this] (const juce::File& f)
                                { return isValidPresetFile (f); });
}

// Opens and parses the file on every call that gets past the first checks, so calling it in a loop
// has a cost. Missing, hidden and unparsable files and directories are all rejected.
bool PresetFileManager::isValidPresetFile (const juce::File& file) const
{
    if (file.getFullPathName().isEmpty() || ! file.exists())
        return false;

    if (file.isDirectory() || file.isHidden())
        return false;

    const auto root = XmlReader::parseFile (file);

    if (root == nullptr || ! root->getTagName().equalsIgnoreCase (getProductIdentifier()))
        return false;

    // With the right root tag, the manager's own extension is enough. A file with another
    // extension passes only if one of the states says it can load the content.
    if (file.hasFileExtension (extension))
        return true;

    for (auto& s : states)
        if (auto* managed = s.get())
            if (managed->canLoadState (*root))
                return true;

    return false;
}

// Rebuilds the list from disk and tells the listeners while the lock is held. Callers such as
// savePresetFile already hold it, which works because a juce::CriticalSection can be entered again
// by the same thread.
void PresetFileManager::refreshPresetList()
{
    const juce::ScopedLock operation (operationLock);
    userPresetPaths.clear();

    for (const auto& file : scanFolder (userFolder))
        userPresetPaths.add (file.getFullPathName());

    listeners.call ([this] (PresetFileManagerListener& l)
                    { l.userPresetsListChanged (this); });
}

void PresetFileManager::clearCurrentFile()
{
    // The states keep their values and no listener is told; only the link to a file and the
    // modified flag are dropped.
    const juce::ScopedLock operation (operationLock);
    setCurrentFile ({});
    presetModified = false;
}

//==============================================================================
bool PresetFileManager::savePresetFile (const juce::File& file)
{
    const juce::ScopedLock operation (operationLock);
    // Saving is limited to the user folder. A file that already exists there is replaced, so a
    // caller that wants to ask first must do so before this call.
    if (file.getFullPathName().isEmpty()
        || ! isSafePresetName (file.getFileNameWithoutExtension())
        || file.isDirectory()
        || ! isInsideUserFolder (file))
        return false;

    auto root = processor->createPresetRootElement();

    if (root == nullptr)
        return false;

    // Empty texts are left out of the file; on loading, a missing attribute reads as empty again.
    if (presetAuthor.isNotEmpty())
        root->setAttribute ("author", presetAuthor);

    if (presetDescription.isNotEmpty())
        root->setAttribute ("description", presetDescription);

    for (auto& s : states)
        if (auto* managed = s.get())
            managed->writeStateElement (*root);

    if (! writeXmlFileSafely (*root, file))
        return false;

    // Refreshed before presetSaved goes out, so that a listener asking for userPresets() already
    // finds the new file.
    refreshPresetList();

    const auto name = file.getFileNameWithoutExtension();
    listeners.call ([this, &file, &name] (PresetFileManagerListener& l)
                    { l.presetSaved (this, file, name); });

    // Loading the saved file makes it current, moves it to the front of the recent list and clears
    // the modified flag. If it was already current and unmodified, the load returns early and
    // nothing has to change.
    loadPresetFile (file, nullptr);
    return true;
}

void PresetFileManager::loadPresetFile (const juce::File& file, juce::UndoManager* undoManagerToUse)
{
    const juce::ScopedLock operation (operationLock);
    if (! isValidPresetFile (file))
        return;

    // Choosing the current preset again does nothing while it is untouched, but once it is
    // modified the same call goes back to what the file holds.
    if (file == currentPreset && ! presetModified.load())
        return;

    // With an undo manager the load becomes an action in its own transaction. The action calls
    // this method again with a null undo manager, which takes the direct path below; the undo
    // manager owns the action.
    if (undoManagerToUse != nullptr)
    {
        undoManagerToUse->beginNewTransaction();
        undoManagerToUse->perform (new LoadPresetFileAction (*this, file));
        return;
    }

    if (auto root = XmlReader::parseFile (file))
        restoreState (*root, file);
}

//==============================================================================
void PresetFileManager::writeLastPresetElement (juce::XmlElement& parent) const
{
    // The state elements go in first and the reference directly after them. findOwnReference
    // relies on this order to tell one manager's reference from another's.
    const juce::ScopedLock operation (operationLock);
    for (auto& s : states)
        if (auto* managed = s.get())
            managed->writeStateElement (parent);

    const auto current = currentPreset;

    // With no current preset no reference is written, and restoreState then reads just the states.
    if (current == juce::File())
        return;

    juce::String root;
    juce::File folder;

    // The reference names one of three folders plus a path relative to it, so it still resolves
    // where those folders lie elsewhere. A current file "Bass/Deep" below the factory folder gives
    // root "FACTORY" and path "Bass/Deep". A file outside all three gets no root and an empty
    // path.
    if (isInside (factoryFolder, current))
    {
        root = "FACTORY";
        folder = factoryFolder;
    }
    else if (isInside (userFolder, current))
    {
        root = "USER";
        folder = userFolder;
    }
    else if (isInside (designersFolder, current))
    {
        root = "DESIGNER";
        folder = designersFolder;
    }

    auto* reference = parent.createNewChildElement (lastPresetTag);

    if (root.isNotEmpty())
        reference->setAttribute ("root", root);

    juce::String path;

    if (folder != juce::File())
    {
        path = current.getRelativePathFrom (folder);
#if JUCE_WINDOWS
        // Stored with forward slashes, so that a state saved on Windows resolves on other systems
        // too.
        path = path.replaceCharacter ('\\', '/');
#endif
    }

    reference->setAttribute ("path", path);
    reference->setAttribute ("dirty", presetModified.load() ? 1 : 0);
}

// Takes the first element after this manager's own states that is not one of them, and only if it
// is a reference. With the children A, ref1, B, ref2 and a manager that owns B, A and ref1 are
// skipped and ref2 is returned. With A, B, ref2 the manager of A gets null, because B follows its
// state.
const juce::XmlElement* PresetFileManager::findOwnReference (const juce::XmlElement& element) const
{
    // The host state holds both managers' elements in one parent, each manager's reference
    // right after its own state elements; a reference elsewhere belongs to another manager.
    const auto isOwnStateElement = [this] (const juce::XmlElement& child)
    {
        for (auto& s : states)
            if (auto* managed = s.get())
                if (child.getTagName().equalsIgnoreCase (managed->name))
                    return true;

        return false;
    };

    bool afterOwnStates = false;

    for (auto* child : element.getChildIterator())
    {
        if (isOwnStateElement (*child))
        {
            afterOwnStates = true;
            continue;
        }

        if (afterOwnStates)
            return child->getTagName().equalsIgnoreCase (lastPresetTag) ? child : nullptr;
    }

    // Our states came last in the parent, so no reference was written for them; searching the
    // whole parent would pick up another manager's.
    if (afterOwnStates)
        return nullptr;

    // No element of ours at all: a parent that carries only a reference.
    return findChildIgnoringCase (element, lastPresetTag);
}

bool PresetFileManager::isInsideKnownFolder (const juce::File& file) const
{
    return isInside (factoryFolder, file) || isInside (userFolder, file) || isInside (designersFolder, file);
}

juce::File PresetFileManager::resolveReference (const juce::XmlElement& reference) const
{
    const auto root = reference.getStringAttribute ("root");
    juce::File folder;

    // These names must match the ones writeLastPresetElement writes, including their case. An
    // unknown or missing root leaves the folder empty, and nothing is resolved.
    if (root == "FACTORY")
        folder = factoryFolder;
    else if (root == "USER")
        folder = userFolder;
    else if (root == "DESIGNER")
        folder = designersFolder;

    if (folder == juce::File())
        return {};

    // getChildFile follows ".." and returns absolute paths unchanged: whatever does not end up
    // inside the named folder is no reference at all.
    const auto file = folder.getChildFile (reference.getStringAttribute ("path"));
    return file.isAChildOf (folder) ? file : juce::File();
}

juce::File PresetFileManager::resolveLegacyReference (const juce::XmlElement& legacy) const
{
    // Without a stored path the current preset stands in, so the state is restored on top of the
    // preset already loaded.
    if (! legacy.hasAttribute ("preset"))
        return currentPreset;

    const auto path = legacy.getStringAttribute ("preset").replaceCharacter ('\\', '/');
    juce::File file;

    const juce::String systemMarker (windowsSystemMarker), userMarker (windowsUserMarker);

    // A path stored on Windows is mapped to this machine's folder: everything up to the end of the
    // marker is dropped and the rest is appended to the matching system or user folder. With
    // "Bass/Deep" after the marker, the drive and any user name before it play no part. Other
    // paths are taken as they are if absolute.
    if (const auto index = path.indexOf (systemMarker); index >= 0)
        file = PresetFolders::systemMakerFolder (PresetFolders::makerName)
                   .getChildFile (path.substring (index + systemMarker.length()));
    else if (const auto userIndex = path.indexOf (userMarker); userIndex >= 0)
        file = PresetFolders::userMakerFolder (PresetFolders::makerName)
                   .getChildFile (path.substring (userIndex + userMarker.length()));
    else
        file = fileFromAbsolutePath (path);

    // Only files of this manager's own folders are followed.
    return isInsideKnownFolder (file) ? file : juce::File();
}

// An empty file means host state or undo: the element may name a preset, which is loaded before
// the element's states are laid over it. A given file means the element is that preset's content.
// The recursion through loadPresetFile ends after one level, since that call passes a file.
void PresetFileManager::restoreState (const juce::XmlElement& element, const juce::File& file)
{
    const juce::ScopedLock operation (operationLock);
    juce::File fileToReload;
    bool dirty = false;

    // A preset file holds no reference; one planted in it is ignored, so that files naming each
    // other cannot recurse without end.
    if (file == juce::File())
    {
        if (auto* reference = findOwnReference (element))
        {
            fileToReload = resolveReference (*reference);
            dirty = reference->getBoolAttribute ("dirty");
        }
        else if (auto* legacy = findChildIgnoringCase (element, getPreferencesKey() + legacySuffix))
        {
            fileToReload = resolveLegacyReference (*legacy);
            dirty = legacy->getBoolAttribute ("dirty");
        }
    }

    if (fileToReload.getFullPathName().isNotEmpty())
    {
        // The preset must be loaded before the states are read below, or it would overwrite the
        // edits kept in the element.
        loadPresetFile (fileToReload, nullptr);

        {
            // Read after the load and not taken from fileToReload, because loadPresetFile may
            // refuse the file and leave the current one in place. The listeners are told even if
            // the load returned early.
            const auto current = currentPreset;
            const auto name = current.getFileNameWithoutExtension();
            listeners.call ([this, &current, &name] (PresetFileManagerListener& l)
                            { l.presetLoaded (this, current, name); });
        }

        for (auto& s : states)
            if (auto* managed = s.get())
                managed->readStateElement (element);

        // Set after the states have been read, because a state that reports a change meanwhile
        // would raise the flag through stateChanged.
        presetModified = dirty;
        const auto current = currentPreset;
        listeners.call ([this, &current, dirty] (PresetFileManagerListener& l)
                        { l.presetDirtyChanged (this, current, dirty); });
    }
    else
    {
        bool restored = false;

        // The call stands to the left of ||, so every state gets to read the element even after an
        // earlier one has succeeded.
        for (auto& s : states)
            if (auto* managed = s.get())
                restored = managed->readStateElement (element) || restored;

        // No state recognised the element, so the description, author, current file and recent
        // list stay as they were.
        if (! restored)
            return;
    }

    presetDescription = readDescription (element);
    presetAuthor = readAuthor (element);

    if (file != juce::File() && isValidPresetFile (file))
    {
        // The current file is set before presetLoaded goes out, so listeners that ask the manager
        // see the new preset. The flag is cleared last, which also drops changes reported by
        // states or listeners during the load.
        setCurrentFile (file);
        moveToFrontOfRecentFiles (file.getFullPathName());

        const auto name = file.getFileNameWithoutExtension();
        listeners.call ([this, &file, &name] (PresetFileManagerListener& l)
                        { l.presetLoaded (this, file, name); });
        saveRecentFiles();

        presetModified = false;
        listeners.call ([this, &file] (PresetFileManagerListener& l)
                        { l.presetDirtyChanged (this, file, false); });
    }
}

// A non-empty attribute on the element itself wins. Otherwise only the first state's child element
// is consulted, and only if that state can load the element.
juce::String PresetFileManager::readRootOrStateAttribute (const juce::XmlElement& element, const juce::String& attributeName) const
{
    const auto own = element.getStringAttribute (attributeName);

    if (own.isNotEmpty() || states.isEmpty())
        return own;

    if (auto* first = states.getReference (0).get())
        if (first->canLoadState (element))
            if (auto* stateElement = findChildIgnoringCase (element, first->name))
                return stateElement->getStringAttribute (attributeName);

    return {};
}

juce::String PresetFileManager::readDescription (const juce::XmlElement& element) const
{
    return readRootOrStateAttribute (element, "description");
}

juce::String PresetFileManager::readAuthor (const juce::XmlElement& element) const
{
    return readRootOrStateAttribute (element, "author");
}

//==============================================================================
void PresetFileManager::trimRecentFiles()
{
    // The limit is kept at one or more. New paths enter at the front, so the tail holds the
    // oldest: with a limit of 10 and 12 paths, removeRange (10, 2) drops the last two.
    maxRecentFiles = juce::jmax (1, maxRecentFiles);

    if (recentPresetPaths.size() > maxRecentFiles)
        recentPresetPaths.removeRange (maxRecentFiles, recentPresetPaths.size() - maxRecentFiles);
}

void PresetFileManager::moveToFrontOfRecentFiles (const juce::String& path)
{
    // Removing the path before inserting it keeps it in the list once, however often the preset is
    // loaded.
    recentPresetPaths.removeString (path);
    recentPresetPaths.insert (0, path);
    trimRecentFiles();
}

void PresetFileManager::saveRecentFiles()
{
    const juce::ScopedLock operation (operationLock);
    const auto key = getPreferencesKey();

    if (preferences != nullptr && key.isNotEmpty())
    {
        // The stored value is read, changed and written back as a whole, so that the default
        // preset kept beside the recent list survives.
        auto value = readPreferencesValue (*preferences, key);

        if (value == nullptr)
            value = std::make_unique<juce::XmlElement> (key);

        value->deleteAllChildElementsWithTagName (recentTag);
        value->createNewChildElement (recentTag)->setAttribute (recentAttribute, recentPresetPaths.joinIntoString ("\n"));
        preferences->getPropertiesFile().setValue (key, value.get());
    }

    // Sent even when there are no preferences to write to, since the list in memory may have
    // changed all the same.
    listeners.call ([this] (PresetFileManagerListener& l)
                    { l.recentPresetsChanged (this, recentPresetPaths); });
}

juce::String PresetFileManager::getDefaultPresetName (PluginPreferences* preferencesToRead, const juce::String& key)
{
    if (preferencesToRead == nullptr || key.isEmpty())
        return {};

    if (auto value = readPreferencesValue (*preferencesToRead, key))
        if (auto* defaultElement = findChildIgnoringCase (*value, defaultTag))
            return defaultElement->getStringAttribute (defaultAttribute);

    return {};
}

void PresetFileManager::setDefaultPresetName (PluginPreferences* preferencesToWrite, const juce::String& key, const juce::String& path)
{
    if (preferencesToWrite == nullptr || key.isEmpty())
        return;

    // Changes the stored value in place, as saveRecentFiles does, so that the recent list
    // survives. An empty path leaves the constructor with no default to load.
    auto value = readPreferencesValue (*preferencesToWrite, key);

    if (value == nullptr)
        value = std::make_unique<juce::XmlElement> (key);

    value->deleteAllChildElementsWithTagName (defaultTag);
    value->createNewChildElement (defaultTag)->setAttribute (defaultAttribute, path);
    preferencesToWrite->getPropertiesFile().setValue (key, value.get());
}

//==============================================================================
bool PresetFileManager::renamePreset (const juce::File& file, const juce::String& newName)
{
    const juce::ScopedLock operation (operationLock);

    // Checked first, so that factory and designers' presets and files outside the user folder are
    // refused before anything is touched.
    if (! canEditPreset (file) || ! file.existsAsFile())
        return false;

    // A typed extension is not doubled; any other dot is part of the name ("Lead 1.5").
    auto name = newName;
    if (name.endsWithIgnoreCase (extension))
        name = name.dropLastCharacters (extension.length());

    // Tested after the extension is stripped, so that a name consisting of the extension alone is
    // judged as the empty name it leaves.
    if (! isSafePresetName (name))
        return false;

    const auto folder = file.getParentDirectory();
    const auto newFile = folder.getChildFile (name + extension);

    if (newFile.getParentDirectory() != folder)
        return false;

    // Compares the path texts, because File's own comparison ignores case on some systems and
    // would take a change from "lead" to "Lead" for no change.
    if (newFile.getFullPathName() == file.getFullPathName())
        return true;

    if (! moveWithinFolder (file, newFile))
        return false;

    const auto oldFile = file;
    const auto oldPath = oldFile.getFullPathName();
    const bool wasCurrent = (oldFile == currentPreset);

    // Rescans before presetRenamed goes out, so that userPresets() already shows the new name to
    // the listeners.
    if (userPresetPaths.contains (oldPath))
        refreshPresetList();

    listeners.call ([this, &oldFile, &newFile] (PresetFileManagerListener& l)
                    { l.presetRenamed (this, oldFile, newFile); });

    // The old path leaves the recent list in any case; the new one enters it below only if the
    // preset is the current one.
    recentPresetPaths.removeString (oldPath);
    saveRecentFiles();

    if (wasCurrent)
    {
        // The file holds what it held before the move: the live state, changed or not, stays
        // and keeps its modified flag. Told as a load is told, so that a preset bar shows the
        // new name, with its mark when the preset is modified.
        setCurrentFile (newFile);
        moveToFrontOfRecentFiles (newFile.getFullPathName());

        const auto newFileName = newFile.getFileNameWithoutExtension();
        listeners.call ([this, &newFile, &newFileName] (PresetFileManagerListener& l)
                        { l.presetLoaded (this, newFile, newFileName); });
        saveRecentFiles();

        const bool isModified = presetModified.load();
        listeners.call ([this, &newFile, isModified] (PresetFileManagerListener& l)
                        { l.presetDirtyChanged (this, newFile, isModified); });
    }

    return true;
}

bool PresetFileManager::moveWithinFolder (const juce::File& file, const juce::File& newFile) const
{
    // A change of case alone does not take this branch on a case-insensitive file system, where
    // the new name already exists as the file itself.
    if (! newFile.exists())
        return file.moveFileTo (newFile);

    // Another file of that name stays where it is: a move would delete it first. The file's own
    // name in another case is the same file on a case-insensitive file system; JUCE would delete
    // the target there too when it thinks names are case-sensitive, so go through a temporary
    // hidden name that no list shows.
    const bool sameFile = file.getFileName().equalsIgnoreCase (newFile.getFileName())
                          && file.getFileIdentifier() != 0
                          && file.getFileIdentifier() == newFile.getFileIdentifier();

    // The target is a different file, so the rename is refused and both files stay as they are.
    if (! sameFile)
        return false;

    // "Lead" becomes ".Lead.renaming", or a variant of it if that name is taken, in the same
    // folder.
    const auto temporary = file.getParentDirectory().getNonexistentChildFile ("." + file.getFileNameWithoutExtension(), ".renaming", false);

    if (! file.moveFileTo (temporary))
        return false;

    if (temporary.moveFileTo (newFile))
        return true;

    // The second move failed, so the preset is moved back to its old name and the rename is
    // reported as failed.
    temporary.moveFileTo (file);
    return false;
}

bool PresetFileManager::deletePreset (const juce::File& file)
{
    const juce::ScopedLock operation (operationLock);

    // Stands before the existence test, so that even a vanished factory or designers' preset is
    // not dropped from the lists.
    if (file == juce::File() || isFactoryOrDesignersFile (file))
        return false;

    // A preset that vanished meanwhile only leaves the lists.
    if (file.exists())
    {
        if (! canEditPreset (file) || ! file.existsAsFile())
            return false;

        // Goes to the trash instead of being erased. The lists change only once the file has
        // really left its place.
        if (! file.moveToTrash() || file.existsAsFile())
            return false;
    }

    forgetDeletedPreset (file);
    return true;
}

juce::File PresetFileManager::createBank (const juce::File& parentFolder, const juce::String& name)
{
    const juce::ScopedLock operation (operationLock);
    // The name is made legal before it is checked, so the returned folder may be called something
    // other than what was asked for.
    const auto legalName = PresetNameCheck::legalBankName (name);

    // Banks are made in the user folder or inside one of its banks.
    if (checkNewName (parentFolder, legalName) != PresetNameCheck::Problem::none)
        return {};

    const auto folder = parentFolder.getChildFile (legalName);

    if (folder.getParentDirectory() != parentFolder)
        return {};

    // createDirectory also succeeds for a folder that already exists; the existing bank is then
    // returned and announced like a new one.
    if (! folder.createDirectory().wasOk() || ! folder.isDirectory())
        return {};

    listeners.call ([this, &folder] (PresetFileManagerListener& l)
                    { l.bankCreated (this, folder); });
    return folder;
}

//==============================================================================
void PresetFileManager::addListener (PresetFileManagerListener* listener)
{
    const juce::ScopedLock operation (operationLock);
    if (listener == nullptr)
        return;

    listeners.add (listener);

    // Replays the current preset so that a listener added late can show it. The calls go to all
    // registered listeners, so the earlier ones hear the same news again.
    if (const auto current = currentPreset; current != juce::File() && current.exists())
    {
        const auto name = current.getFileNameWithoutExtension();
        const bool isModified = presetModified.load();
        listeners.call ([this, &current, &name] (PresetFileManagerListener& l)
                        { l.presetLoaded (this, current, name); });
        listeners.call ([this, &current, isModified] (PresetFileManagerListener& l)
                        { l.presetDirtyChanged (this, current, isModified); });
    }
}

void PresetFileManager::removeListener (PresetFileManagerListener* listener)
{
    listeners.remove (listener);
}

// Takes no operationLock, so a thread that reports a change does not wait for a load or save in
// progress.
void PresetFileManager::stateChanged (PresetStateManager*)
{
    // Only the first change after a load or save is reported; later ones return at once.
    bool expected = false;

    // The exchange succeeds only when the flag goes from false to true, so of several threads
    // reporting at once just one tells the listeners.
    if (presetModified.compare_exchange_strong (expected, true))
    {
        const auto current = copyCurrentFile();
        listeners.call ([this, &current] (PresetFileManagerListener& l)
                        { l.presetDirtyChanged (this, current, true); });
    }
}

// Replaces the current file while copyCurrentFile may run on other threads without a lock. Going
// from A to B: previousFile becomes A, the flag sends new readers there, the second wait lets
// readers still copying currentPreset finish, B is stored, and the flag sends readers back. The
// lock admits one writer at a time.
void PresetFileManager::setCurrentFile (const juce::File& file)
{
    const juce::ScopedLock operation (operationLock);

    const auto waitForReaders = [this]
    {
        while (currentFileReaders.load() != 0)
            juce::Thread::yield();
    };

    // Readers that come now copy previousFile, which stays as it is until the next replacement
    // (which waits for them first).
    waitForReaders();
    // The wait before this line is for readers that were sent to previousFile by the last
    // replacement and may still be copying it.
    previousFile = currentPreset;
    replacingCurrentFile = true;
    waitForReaders();
    currentPreset = file;
    replacingCurrentFile = false;
}

juce::File PresetFileManager::copyCurrentFile() const noexcept
{
    // The count must go up before the flag is read and come down after the copy is made. Otherwise
    // setCurrentFile could see no readers and overwrite the File being copied.
    ++currentFileReaders;
    auto copy = replacingCurrentFile.load() ? previousFile : currentPreset;
    --currentFileReaders;
    return copy;
}

//==============================================================================
juce::String PresetFileManager::description() const
{
    // Returned by value under the lock, so that a load on another thread cannot change the text
    // while it is copied.
    const juce::ScopedLock operation (operationLock);
    return presetDescription;
}

void PresetFileManager::setDescription (const juce::String& newDescription)
{
    // Neither marks the preset modified nor tells the listeners; the text reaches a file with the
    // next save, and a load replaces it.
    const juce::ScopedLock operation (operationLock);
    presetDescription = newDescription;
}

juce::String PresetFileManager::author() const
{
    const juce::ScopedLock operation (operationLock);
    return presetAuthor;
}

void PresetFileManager::setAuthor (const juce::String& newAuthor)
{
    const juce::ScopedLock operation (operationLock);
    presetAuthor = newAuthor;
}

juce::StringArray PresetFileManager::userPresets() const
{
    // A copy, which stays as it is when the list is rebuilt later.
    const juce::ScopedLock operation (operationLock);
    return userPresetPaths;
}

juce::StringArray PresetFileManager::recentFiles() const
{
    const juce::ScopedLock operation (operationLock);
    return recentPresetPaths;
}

// Updates the lists and the listeners but leaves the disk alone, so it also serves for a file that
// is already gone.
void PresetFileManager::forgetDeletedPreset (const juce::File& file)
{
    const juce::ScopedLock operation (operationLock);

    if (file == juce::File() || isInside (factoryFolder, file) || isInside (designersFolder, file))
        return;

    const auto path = file.getFullPathName();
    userPresetPaths.removeString (path);

    // Cleared before presetDeleted goes out, so that no listener finds the deleted file still
    // current. The sound stays, as the states are not touched.
    if (currentPreset == file)
        setCurrentFile ({});

    const auto name = file.getFileNameWithoutExtension();
    listeners.call ([this, &file, &name] (PresetFileManagerListener& l)
                    { l.presetDeleted (this, file, name); });

    recentPresetPaths.removeString (path);
    saveRecentFiles();
}

//==============================================================================
PresetFileManager::LoadPresetFileAction::LoadPresetFileAction (PresetFileManager& managerToUse, const juce::File& fileToLoad)
    : manager (&managerToUse),
      file (fileToLoad),
      state (std::make_unique<juce::XmlElement> ("state"))
{
    // The snapshot is taken on construction, so the action has to be created before the load it is
    // to undo.
    manager->writeLastPresetElement (*state);
}

bool PresetFileManager::LoadPresetFileAction::perform()
{
    // The null undo manager keeps this load from recording a further action. Redo comes through
    // here too and reads the file anew.
    manager->loadPresetFile (file, nullptr);
    return true;
}

bool PresetFileManager::LoadPresetFileAction::undo()
{
    // The empty File makes restoreState follow the reference in the snapshot: the earlier preset
    // is loaded, the saved states are laid over it and its modified flag returns.
    manager->restoreState (*state, juce::File());
    return true;
}

} // namespace brevin
