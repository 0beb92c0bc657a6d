#include "framework/model/PluginPreferences.h"

#include "framework/model/PresetFolders.h"
#include "framework/model/SupportFolders.h"

#include <map>
#include <memory>
#include <mutex>

namespace brevin
{

namespace
{
struct SharedFile
{
    std::unique_ptr<juce::PropertiesFile> propertiesFile;
    int users = 0;
};

// One entry per preferences file in use, keyed by its full path. The lock is held while a file is
// loaded, joined, left and (by its last user) saved, so a new user never reads a file that its
// previous last user is still writing.
struct SharedFiles
{
    std::mutex lock;
    std::map<juce::String, SharedFile> files;
};

SharedFiles& sharedFiles()
{
    static SharedFiles table;
    return table;
}

juce::PropertiesFile* join (const juce::File& file, const juce::PropertiesFile::Options& options)
{
    auto& table = sharedFiles();
    const std::lock_guard<std::mutex> guard (table.lock);

    auto& entry = table.files[file.getFullPathName()];
    if (entry.propertiesFile == nullptr)
        entry.propertiesFile = std::make_unique<juce::PropertiesFile> (file, options);

    ++entry.users;
    return entry.propertiesFile.get();
}

void leave (const juce::File& file)
{
    auto& table = sharedFiles();
    const std::lock_guard<std::mutex> guard (table.lock);

    const auto found = table.files.find (file.getFullPathName());
    if (found == table.files.end())
        return;

    if (--found->second.users <= 0)
    {
        found->second.propertiesFile->saveIfNeeded(); // a failed write is ignored, as every save
        table.files.erase (found);
    }
}
} // namespace

PluginPreferences::PluginPreferences (const juce::String& productIdentifier)
    : PluginPreferences (productIdentifier, getDefaultOptions (productIdentifier))
{
}

PluginPreferences::PluginPreferences (const juce::String& productIdentifier,
                                      const juce::PropertiesFile::Options& options)
    : file (getPreferencesFile (productIdentifier)),
      propertiesFile (join (file, options))
{
}

PluginPreferences::~PluginPreferences()
{
    leave (file);
}

juce::String PluginPreferences::getValue (const juce::String& key, const juce::String& defaultValue) const
{
    return propertiesFile->getValue (key, defaultValue);
}

void PluginPreferences::setValue (const juce::String& key, const juce::String& value)
{
    propertiesFile->setValue (key, value);
}

void PluginPreferences::setValue (const juce::String& key, const juce::XmlElement* element)
{
    propertiesFile->setValue (key, element);
}

bool PluginPreferences::saveIfNeeded()
{
    return propertiesFile->saveIfNeeded();
}

juce::File PluginPreferences::getPreferencesFile (const juce::String& productIdentifier)
{
    // Built here rather than by JUCE, whose default place on Linux is not the support base.
    return SupportFolders::userApplicationSupportFolder()
        .getChildFile (PresetFolders::makerName)
        .getChildFile (productIdentifier)
        .getChildFile (productIdentifier + "." + fileSuffix);
}

juce::PropertiesFile::Options PluginPreferences::getDefaultOptions (const juce::String& productIdentifier)
{
    juce::PropertiesFile::Options options;
    options.applicationName = productIdentifier;
    options.folderName = juce::String (PresetFolders::makerName) + "/" + productIdentifier;
    options.filenameSuffix = fileSuffix;
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = millisecondsBeforeSaving;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    return options;
}

} // namespace brevin
