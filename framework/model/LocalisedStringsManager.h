#pragma once

#include <juce_core/juce_core.h>

#include "framework/model/SystemLanguageReader.h"

#include <memory>

namespace brevin
{

class PluginPreferences;

/** Chooses the language of the editors' texts and installs the framework's embedded translation
    of it as JUCE's current translation, remembering the choice in the preferences file.

    Languages: "en", "fr", "es" and "pt". An installed translation finds a text by its exact
    English text first and, failing that, ignoring case; a text it does not hold shows as written.

    A product adds its own texts by overriding addProductTexts: they are merged into the
    translation before it is installed, so JUCE's current translation is replaced in one step and
    never edited while other threads may be reading it.

    Constructing a manager installs nothing: call initialiseLanguage once the object is complete
    (a derived manager's constructor does so, so that its own texts take part). The current
    translation belongs to the process and stays installed after the manager is gone.

    Message thread only.
*/
class LocalisedStringsManager
{
public:
    /** preferences may be null, in which case nothing is read or stored. Without a reader the
        platform's own is used (SystemLanguageReader::createForThisPlatform).
    */
    explicit LocalisedStringsManager (PluginPreferences* preferences,
                                      std::unique_ptr<SystemLanguageReader> systemLanguages = nullptr);
    virtual ~LocalisedStringsManager();

    /** Called after every attempt to set a language, successful or not, with the code asked for. */
    virtual void languageChanged (const juce::String& languageCode);

    /** Installs the stored language; when there is none, or it is not one of the four, the
        system's first preferred language (cut before its first "-") when it is one of them,
        otherwise English.
    */
    void initialiseLanguage();

    /** For "en", "fr", "es" or "pt" (exactly): installs that language's translation, stores the
        code under "language" and returns true. Any other code changes nothing and returns false.
        Either way languageChanged follows.
    */
    bool setLanguage (const juce::String& languageCode);

    /** The installed language's code; empty until a language is installed. */
    const juce::String& getLanguage() const noexcept { return language; }

    /** Maps a system language code onto one of the four: "en"/"eng", "fr"/"fre", "es"/"spa" and
        "pt"/"por" (case-sensitive); anything else gives "en".
    */
    static juce::String toSupportedLanguage (const juce::String& code);

    /** The framework's translation text of one of the four languages; empty for any other code. */
    static juce::String getFrameworkTranslationText (const juce::String& languageCode);

    static const juce::StringArray& getLanguageCodes();

    static constexpr const char* languagePreferenceKey = "language";

protected:
    /** Adds a product's texts for the language to the framework's exact-match translation before
        it is installed. An entry replaces a framework entry with the same English text. Empty here.
    */
    virtual void addProductTexts (const juce::String& languageCode, juce::LocalisedStrings& translation);

private:
    PluginPreferences* preferences = nullptr;
    juce::String language;
    std::unique_ptr<SystemLanguageReader> systemLanguages;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LocalisedStringsManager)
};

} // namespace brevin
