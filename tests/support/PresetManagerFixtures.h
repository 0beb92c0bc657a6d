#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include "framework/model/PresetFileManager.h"
#include "framework/model/PresetFileManagerListener.h"
#include "framework/model/PresetProcessorContext.h"

#include <string>
#include <vector>

namespace vantor::test
{

/** The processor side of a preset-file manager, without an audio processor. */
class TestPresetContext : public brevin::PresetProcessorContext
{
public:
    juce::String getProcessorName() const override { return processorName; }
    juce::String getVersionString() const override { return "1.5.0"; }

    std::unique_ptr<juce::XmlElement> createPresetRootElement() const override
    {
        auto root = std::make_unique<juce::XmlElement> (getProductIdentifier());
        root->setAttribute ("company", "Zentrel");
        root->setAttribute ("version", getVersionString());
        return root;
    }

    juce::UndoManager& getUndoManager() noexcept override { return undoManager; }

    juce::String processorName { "vantor" };
    juce::UndoManager undoManager { 30000, 30 };
};

/** Records every notification of a manager as one line of text, in order. */
class RecordingPresetListener : public brevin::PresetFileManagerListener
{
public:
    static juce::String nameOf (const juce::File& file) { return file.getFileNameWithoutExtension(); }

    void presetSaved (brevin::PresetFileManager*, const juce::File& f, const juce::String& name) override { add ("saved " + nameOf (f) + "|" + name); }
    void presetLoaded (brevin::PresetFileManager*, const juce::File& f, const juce::String& name) override { add ("loaded " + nameOf (f) + "|" + name); }
    void factoryFolderChanged (brevin::PresetFileManager*, const juce::File&) override { add ("factoryFolder"); }
    void designersFolderChanged (brevin::PresetFileManager*, const juce::File&) override { add ("designersFolder"); }
    void userFolderChanged (brevin::PresetFileManager*, const juce::File&) override { add ("userFolder"); }
    void factoryPresetsListChanged (brevin::PresetFileManager*) override { add ("factoryList"); }
    void designersPresetsListChanged (brevin::PresetFileManager*) override { add ("designersList"); }
    void userPresetsListChanged (brevin::PresetFileManager*) override { add ("userList"); }
    void presetRenamed (brevin::PresetFileManager*, const juce::File& a, const juce::File& b) override { add ("renamed " + nameOf (a) + ">" + nameOf (b)); }
    void presetFileRemoved (brevin::PresetFileManager*, const juce::File& f) override { add ("removed " + nameOf (f)); }
    void presetDeleted (brevin::PresetFileManager*, const juce::File& f, const juce::String&) override { add ("deleted " + nameOf (f)); }
    void recentPresetsChanged (brevin::PresetFileManager*, const juce::StringArray& paths) override { add ("recent " + juce::String (paths.size())); }
    void bankCreated (brevin::PresetFileManager*, const juce::File& folder) override { add ("bank " + folder.getFileName()); }
    void presetDirtyChanged (brevin::PresetFileManager*, const juce::File& f, bool modified) override { add ("dirty " + nameOf (f) + (modified ? " 1" : " 0")); }

    /** The events that begin with prefix, in order. */
    juce::StringArray only (const juce::String& prefix) const
    {
        juce::StringArray result;
        for (const auto& e : events)
            if (e.startsWith (prefix))
                result.add (e);
        return result;
    }

    void clear() { events.clear(); }

    juce::StringArray events;

private:
    void add (const juce::String& e) { events.add (e); }
};

/** Every file below folder (at any depth) with its exact content, to show that an operation
    changed nothing on disk.
*/
struct FolderSnapshot
{
    static FolderSnapshot of (const juce::File& folder);
    bool operator== (const FolderSnapshot& other) const { return entries == other.entries; }

    std::vector<std::pair<juce::String, std::string>> entries; // relative path, raw content
};

/** Makes a folder refuse new files for the lifetime of this object: by its permissions, or, for a
    process with the right to ignore those, by the file system's immutable flag. isReadOnly()
    tells whether either worked.
*/
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder (const juce::File& folderToProtect);
    ~ReadOnlyFolder();

    bool isReadOnly() const noexcept { return readOnly; }

private:
    bool probeIsWritable() const;

    juce::File folder;
    bool immutable = false;
    bool readOnly = false;
};

/** Lets writes to files beyond maximumBytes fail for the lifetime of this object, as on a full
    disk (SIGXFSZ is ignored meanwhile, so the write only reports the failure).
*/
class FileSizeLimit
{
public:
    explicit FileSizeLimit (long maximumBytes);
    ~FileSizeLimit();

    bool isActive() const noexcept { return active; }

private:
    bool active = false;
    unsigned long long previousSoft = 0;
    void (*previousHandler) (int) = nullptr;
};

} // namespace vantor::test
