#include "plugin/engine/CorvaleLocalisedStringsManager.h"

#include <VantorTranslations.h>

CorvaleLocalisedStringsManager::CorvaleLocalisedStringsManager (brevin::PluginPreferences* preferencesToUse,
                                                                std::unique_ptr<brevin::SystemLanguageReader> systemLanguagesToUse)
    : brevin::LocalisedStringsManager (preferencesToUse, std::move (systemLanguagesToUse))
{
    initialiseLanguage();
}

juce::String CorvaleLocalisedStringsManager::getProductTranslationText (const juce::String& languageCode)
{
    using namespace VantorTranslations;

    const auto text = [] (const char* data, int size)
    { return juce::String::fromUTF8 (data, size); };

    if (languageCode == "en")
        return text (VantorEnglish_txt, VantorEnglish_txtSize);
    if (languageCode == "fr")
        return text (VantorFrench_txt, VantorFrench_txtSize);
    if (languageCode == "es")
        return text (VantorSpanish_txt, VantorSpanish_txtSize);

    return {};
}

void CorvaleLocalisedStringsManager::addProductTexts (const juce::String& languageCode, juce::LocalisedStrings& translation)
{
    const auto text = getProductTranslationText (languageCode);

    if (text.isEmpty())
        return;

    // The product files carry the same language and countries lines as the framework's, which
    // JUCE requires for a merge; only the exact-match set gets them, not its case-blind fallback.
    translation.addStrings (juce::LocalisedStrings (text, false));
}
