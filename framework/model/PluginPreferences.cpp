#include "framework/model/PluginPreferences.h"

#include "framework/model/PresetFolders.h"
#include "framework/model/SupportFolders.h"
#include "framework/model/XmlReader.h"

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

// True for a file that JUCE's property-file loader would hand to its XML parser although it
// carries declarations. Files in JUCE's binary property formats are not parsed as XML.
bool holdsXmlDeclarations (const juce::File& file)
{
    if (! file.existsAsFile())
        return false;

    {
        juce::FileInputStream in (file);
        if (! in.openedOk())
            return false;

        const auto magic = in.readInt();
        if (magic == (int) juce::ByteOrder::makeInt ('P', 'R', 'O', 'P')
            || magic == (int) juce::ByteOrder::makeInt ('C', 'P', 'R', 'P'))
            return false;
    }

    return XmlReader::containsDeclarations (file.loadFileAsString());
}

std::unique_ptr<juce::PropertiesFile> openFile (const juce::File& file, const juce::PropertiesFile::Options& options)
{
    if (holdsXmlDeclarations (file)
        && ! file.moveFileTo (file.getSiblingFile (file.getFileName() + ".rejected")))
    {
        // It can be neither read safely nor replaced: keep the preferences in memory only.
        return std::make_unique<juce::PropertiesFile> (juce::File(), options);
    }

    auto propertiesFile = std::make_unique<juce::PropertiesFile> (file, options);

    // JUCE parses every stored value when it writes the file, to keep XML values as elements:
    // a value that carries declarations (written escaped in the file) is dropped instead.
    const auto keys = propertiesFile->getAllProperties().getAllKeys();
    for (const auto& key : keys)
        if (XmlReader::containsDeclarations (propertiesFile->getValue (key)))
            propertiesFile->removeValue (key);

    return propertiesFile;
}

juce::PropertiesFile* join (const juce::File& file, const juce::PropertiesFile::Options& options)
{
    auto& table = sharedFiles();
    const std::lock_guard<std::mutex> guard (table.lock);

    auto& entry = table.files[file.getFullPathName()];
    if (entry.propertiesFile == nullptr)
        entry.propertiesFile = openFile (file, options);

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

std::unique_ptr<juce::XmlElement> PluginPreferences::getXmlValue (const juce::String& key) const
{
    return XmlReader::parse (getValue (key));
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
