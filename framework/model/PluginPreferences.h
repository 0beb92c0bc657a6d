#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

namespace brevin
{

/** The product's per-user preferences file: an XML property file "<product>.settings" in the
    user's application-support base, under the maker's folder and the product's folder, saved
    10 ms after each change.

    Every PluginPreferences of one file in the process shares one juce::PropertiesFile, counted
    by its users: each instance that kept its own copy would, on saving, write its stale copy
    back over the changes of the others. The last user to go saves what is still unsaved.

    A file that holds a DOCTYPE or ENTITY declaration is never given to JUCE's parser (which
    resolves external entities when it reads a file, and may not return on nested entities):
    it counts as unreadable, so the preferences start empty, and it is kept beside the file
    as "<product>.settings.rejected" while a fresh file takes its place. A stored value that
    carries declarations is dropped when the file is loaded (JUCE parses every value when it
    writes the file).

    The language manager, the preset-file managers, the frozen defaults and the editors all reach
    the file through this holder. Its operations are as thread-safe as juce::PropertiesFile's.
*/
class PluginPreferences
{
public:
    /** Joins the preferences file of the product, loading it when this is its first user. */
    explicit PluginPreferences (const juce::String& productIdentifier);

    /** The same, with the options the file is made with when this is its first user (later users
        share the file as its first user made it). The file's place is always getPreferencesFile.
    */
    PluginPreferences (const juce::String& productIdentifier, const juce::PropertiesFile::Options& options);

    ~PluginPreferences();

    /** The shared file. */
    juce::PropertiesFile& getPropertiesFile() noexcept { return *propertiesFile; }

    const juce::File& getFile() const noexcept { return file; }

    /** The stored text, or defaultValue when the key is absent. */
    juce::String getValue (const juce::String& key, const juce::String& defaultValue = {}) const;
    void setValue (const juce::String& key, const juce::String& value);
    /** Stores the element as one line of XML text; a null element stores an empty text. */
    void setValue (const juce::String& key, const juce::XmlElement* element);

    /** The stored text parsed as XML (through XmlReader); nullptr when absent or not a document. */
    std::unique_ptr<juce::XmlElement> getXmlValue (const juce::String& key) const;

    /** Writes the file now when it has unsaved changes; false when that write failed. */
    bool saveIfNeeded();

    /** user base / "Zentrel" / product / product + ".settings". */
    static juce::File getPreferencesFile (const juce::String& productIdentifier);

    /** The options of the file: named after the product with the suffix "settings", in the
        folder "Zentrel/<product>", per user, key names case-sensitive, XML, saved 10 ms after a
        change, no process lock.
    */
    static juce::PropertiesFile::Options getDefaultOptions (const juce::String& productIdentifier);

    static constexpr const char* fileSuffix = "settings";
    static constexpr int millisecondsBeforeSaving = 10;

private:
    juce::File file;
    juce::PropertiesFile* propertiesFile = nullptr; // owned by the process-wide table of shared files

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginPreferences)
};

} // namespace brevin
