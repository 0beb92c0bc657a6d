/*
 * Chooses the interface language and installs its texts as JUCE's process-wide string mappings.
 * initialiseLanguage tries the stored code first and then the system's first preference, both
 * through setLanguage, which builds the mappings, installs them, stores the code and reports the
 * change.
 */
#include "framework/model/LocalisedStringsManager.h"

#include "framework/model/PluginPreferences.h"

#include <BrevinTranslations.h>

namespace brevin
{

// The preferences pointer may be null, in which case no language is read or stored. A null reader
// is replaced by the platform's own.
LocalisedStringsManager::LocalisedStringsManager (PluginPreferences* preferencesToUse,
                                                  std::unique_ptr<SystemLanguageReader> systemLanguagesToUse)
    : preferences (preferencesToUse),
      systemLanguages (systemLanguagesToUse != nullptr ? std::move (systemLanguagesToUse)
                                                       : SystemLanguageReader::createForThisPlatform())
{
}

LocalisedStringsManager::~LocalisedStringsManager() = default;

void LocalisedStringsManager::languageChanged (const juce::String&) {}

void LocalisedStringsManager::addProductTexts (const juce::String&, juce::LocalisedStrings&) {}

const juce::StringArray& LocalisedStringsManager::getLanguageCodes()
{
    static const juce::StringArray codes { "en", "fr", "es", "pt" };
    return codes;
}

// Accepts two-letter and three-letter codes in lower case. Everything else, such as "de", becomes
// "en", so the result is one that setLanguage accepts.
juce::String LocalisedStringsManager::toSupportedLanguage (const juce::String& code)
{
    if (code == "fr" || code == "fre")
        return "fr";
    if (code == "es" || code == "spa")
        return "es";
    if (code == "pt" || code == "por")
        return "pt";

    return "en";
}

juce::String LocalisedStringsManager::getFrameworkTranslationText (const juce::String& languageCode)
{
    using namespace BrevinTranslations;

    const auto text = [] (const char* data, int size)
    { return juce::String::fromUTF8 (data, size); };

    if (languageCode == "en")
        return text (BrevinEnglish_txt, BrevinEnglish_txtSize);
    if (languageCode == "fr")
        return text (BrevinFrench_txt, BrevinFrench_txtSize);
    if (languageCode == "es")
        return text (BrevinSpanish_txt, BrevinSpanish_txtSize);
    if (languageCode == "pt")
        return text (BrevinPortuguese_txt, BrevinPortuguese_txtSize);

    return {};
}

void LocalisedStringsManager::initialiseLanguage()
{
    juce::String code;

    if (preferences != nullptr)
        code = preferences->getPropertiesFile().getValue (languagePreferenceKey);

    // A stored code that is not supported fails here and the system language is used instead.
    // languageChanged then runs twice, first with the rejected code.
    if (code.isNotEmpty() && setLanguage (code))
        return;

    const auto preferred = systemLanguages->getPreferredLanguages();
    // Just the first preference counts: "pt-BR" gives "pt", while "de-DE" followed by "fr-FR" ends
    // as "en".
    code = preferred.isEmpty() ? juce::String ("en") : preferred[0].upToFirstOccurrenceOf ("-", false, false);

    setLanguage (toSupportedLanguage (code));
}

bool LocalisedStringsManager::setLanguage (const juce::String& languageCode)
{
    if (! getLanguageCodes().contains (languageCode)) // case-sensitive
    {
        // A rejected code is reported too, but the current language, mappings and stored
        // preference stay unchanged.
        languageChanged (languageCode);
        return false;
    }

    language = languageCode;

    const auto text = getFrameworkTranslationText (languageCode);
    auto translation = std::make_unique<juce::LocalisedStrings> (text, false);
    // Keys are looked up with exact case first, and the fallback holds the same texts with case
    // ignored. The main set owns the fallback.
    translation->setFallback (new juce::LocalisedStrings (text, true));

    // Complete before it is installed: lookups on other threads only ever see a finished set.
    addProductTexts (languageCode, *translation);
    // JUCE takes ownership of the new set and deletes the one installed before.
    juce::LocalisedStrings::setCurrentMappings (translation.release());

    // This also stores a language taken from the system, so later starts find it as the stored
    // choice and no longer ask the system.
    if (preferences != nullptr)
        preferences->getPropertiesFile().setValue (languagePreferenceKey, languageCode);

    // Called after the installation, so code run from here already gets translations in the new
    // language.
    languageChanged (languageCode);
    return true;
}

} // namespace brevin
