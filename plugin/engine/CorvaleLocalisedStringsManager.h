#pragma once

#include "framework/model/LocalisedStringsManager.h"

/** The product's language manager: the framework's translation plus the product's own texts
    (its tooltips and tips) in English, French and Spanish. In Portuguese the product's texts have
    no translation and show as written.

    Construction chooses and installs the language at once (the stored one, else the system's).
*/
class CorvaleLocalisedStringsManager : public brevin::LocalisedStringsManager
{
public:
    explicit CorvaleLocalisedStringsManager (brevin::PluginPreferences* preferencesToUse,
                                             std::unique_ptr<brevin::SystemLanguageReader> systemLanguagesToUse = nullptr);

    /** The product's translation text of a language; empty for a language it has none for. */
    static juce::String getProductTranslationText (const juce::String& languageCode);

protected:
    void addProductTexts (const juce::String& languageCode, juce::LocalisedStrings& translation) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorvaleLocalisedStringsManager)
};
