#pragma once

#include <juce_core/juce_core.h>

namespace brevin
{

class PresetFileManager;

/** Observer of a PresetFileManager.

    Every operation is called on all listeners, the most recently added first, on the thread
    that made the change. presetDirtyChanged and presetLoaded can arrive on the audio thread or
    the host's thread: implementations only record what they are told and do their work later
    on the message thread. A name passed with a file is the file's name without its extension.
*/
class PresetFileManagerListener
{
public:
    virtual ~PresetFileManagerListener() = default;

    /** A preset file was written. Not sent when the write failed. */
    virtual void presetSaved (PresetFileManager* manager, const juce::File& file, const juce::String& name) = 0;

    /** A preset file became (or stays, after a restore) the current one. */
    virtual void presetLoaded (PresetFileManager* manager, const juce::File& file, const juce::String& name) = 0;

    virtual void factoryFolderChanged (PresetFileManager* manager, const juce::File& folder) = 0;
    virtual void designersFolderChanged (PresetFileManager* manager, const juce::File& folder) = 0;
    virtual void userFolderChanged (PresetFileManager* manager, const juce::File& folder) = 0;

    virtual void factoryPresetsListChanged (PresetFileManager* manager) = 0;
    virtual void designersPresetsListChanged (PresetFileManager* manager) = 0;
    virtual void userPresetsListChanged (PresetFileManager* manager) = 0;

    /** A user preset was renamed. Not sent when the rename was refused or failed. A renamed
        current preset is then also reported as loaded (new file), then its modified flag. */
    virtual void presetRenamed (PresetFileManager* manager, const juce::File& oldFile, const juce::File& newFile) = 0;

    /** Sent by whoever removes a preset file without deleting it through the browser. */
    virtual void presetFileRemoved (PresetFileManager* manager, const juce::File& file) = 0;

    /** A user preset was moved to the Trash (PresetFileManager::deletePreset), or was already
        gone when it was deleted. Not sent when the move failed. */
    virtual void presetDeleted (PresetFileManager* manager, const juce::File& file, const juce::String& name) = 0;

    /** The recent list changed; paths are full paths, newest first. */
    virtual void recentPresetsChanged (PresetFileManager* manager, const juce::StringArray& recentPaths) = 0;

    /** A bank folder was made (PresetFileManager::createBank). Not sent when the name or the
        place was refused or the folder could not be made. */
    virtual void bankCreated (PresetFileManager* manager, const juce::File& folder) = 0;

    /** The modified flag of the current preset changed (or was restored). */
    virtual void presetDirtyChanged (PresetFileManager* manager, const juce::File& file, bool modified) = 0;
};

} // namespace brevin
