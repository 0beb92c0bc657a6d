/*
 * Checks how a translation language is chosen, installed in JUCE's process-wide mappings and
 * written back to the preferences. Tests build a RecordingManager with a fixed list of system
 * languages and then call initialiseLanguage or setLanguage, because construction alone installs
 * nothing. The outcome is read from the manager's current code, the stored preference, the
 * installed mappings and the recorded languageChanged calls.
 */
#include <gtest/gtest.h>

#include "framework/model/LocalisedStringsManager.h"
#include "framework/model/PluginPreferences.h"
#include "support/LocalisationFixtures.h"

using brevin::LocalisedStringsManager;
using brevin::PluginPreferences;
using vantor::test::FixedLanguageReader;
using vantor::test::TranslationTest;

namespace
{

/** Remembers every languageChanged call. */
class RecordingManager : public LocalisedStringsManager
{
public:
    // The fixed reader supplies the system languages, so the results do not depend on the machine
    // running the tests.
    RecordingManager (PluginPreferences* preferencesToUse, juce::StringArray preferredLanguages)
        : LocalisedStringsManager (preferencesToUse, FixedLanguageReader::make (std::move (preferredLanguages)))
    {
    }

    // Refused codes arrive here too, so the list holds the codes that were tried, not just those
    // that were installed.
    void languageChanged (const juce::String& code) override { changes.add (code); }

    juce::StringArray changes;
};

juce::String storedLanguage (PluginPreferences& preferences)
{
    return preferences.getPropertiesFile().getValue (LocalisedStringsManager::languagePreferenceKey, "<none>");
}

//==============================================================================
struct LanguageChoiceCase
{
    const char* name;
    const char* stored; // nullptr: no "language" key
    juce::StringArray system;
    const char* expected;
    juce::StringArray changes; // languageChanged calls, in order
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LanguageChoiceCase.
void PrintTo (const LanguageChoiceCase& c, std::ostream* os) { *os << c.name; }

class LanguageChoice : public TranslationTest,
                       public ::testing::WithParamInterface<LanguageChoiceCase>
{
};

TEST_P (LanguageChoice, StoredPreferenceThenSystemLanguageThenEnglish)
{
    const auto& c = GetParam();
    PluginPreferences preferences ("vantor");

    // A null pointer removes the key, while "" stores an empty value. Both must lead on to the
    // system language.
    if (c.stored != nullptr)
        preferences.getPropertiesFile().setValue (LocalisedStringsManager::languagePreferenceKey, c.stored);
    else
        preferences.getPropertiesFile().removeValue (LocalisedStringsManager::languagePreferenceKey);

    RecordingManager manager (&preferences, c.system);
    manager.initialiseLanguage();

    EXPECT_EQ (manager.getLanguage(), c.expected);
    // The final choice replaces what was stored: "de" with an es-MX system ends up as "es" in the
    // preferences.
    EXPECT_EQ (storedLanguage (preferences), c.expected);
    EXPECT_EQ (manager.changes, c.changes);

    // What is installed is that language's translation.
    const auto expectedAbout = juce::LocalisedStrings (LocalisedStringsManager::getFrameworkTranslationText (c.expected), false)
                                   .translate ("About");
    EXPECT_EQ (juce::translate ("About"), expectedAbout);
}

// An unsupported stored code is tried and reported before the system language: "de" with es-MX
// gives the changes "de", "es". An empty stored value is skipped without a report, so "" with
// es-AR gives just "es". Three-letter codes are mapped for the system language but not for the
// stored one: system "fre" gives "fr", whereas stored "fre" is refused and pt-PT decides.
INSTANTIATE_TEST_SUITE_P (
    Table,
    LanguageChoice,
    ::testing::Values (
        LanguageChoiceCase { "NoPreferenceGermanSystem", nullptr, { "de-DE" }, "en", { "en" } },
        LanguageChoiceCase { "NoPreferenceCanadianFrench", nullptr, { "fr-CA" }, "fr", { "fr" } },
        LanguageChoiceCase { "NoPreferenceSpanishFirst", nullptr, { "es-ES", "fr" }, "es", { "es" } },
        LanguageChoiceCase { "NoPreferenceBrazilian", nullptr, { "pt-BR" }, "pt", { "pt" } },
        LanguageChoiceCase { "NoPreferenceBritish", nullptr, { "en-GB" }, "en", { "en" } },
        LanguageChoiceCase { "OnlyTheFirstSystemLanguageCounts", nullptr, { "de-DE", "fr-FR" }, "en", { "en" } },
        LanguageChoiceCase { "NoSystemLanguage", nullptr, {}, "en", { "en" } },
        LanguageChoiceCase { "ThreeLetterFrench", nullptr, { "fre" }, "fr", { "fr" } },
        LanguageChoiceCase { "ThreeLetterSpanish", nullptr, { "spa-MX" }, "es", { "es" } },
        LanguageChoiceCase { "ThreeLetterPortuguese", nullptr, { "por" }, "pt", { "pt" } },
        LanguageChoiceCase { "SystemCodesAreCaseSensitive", nullptr, { "FR-fr" }, "en", { "en" } },
        LanguageChoiceCase { "EmptyPreference", "", { "es-AR" }, "es", { "es" } },
        LanguageChoiceCase { "StoredFrenchBeatsSystem", "fr", { "es-ES" }, "fr", { "fr" } },
        LanguageChoiceCase { "StoredPortuguese", "pt", { "de" }, "pt", { "pt" } },
        LanguageChoiceCase { "StoredEnglishOnFrenchSystem", "en", { "fr-FR" }, "en", { "en" } },
        LanguageChoiceCase { "UnknownStoredFallsBackToSystem", "de", { "es-MX" }, "es", { "de", "es" } },
        LanguageChoiceCase { "StoredCodesAreCaseSensitive", "FR", { "de-AT" }, "en", { "FR", "en" } },
        LanguageChoiceCase { "StoredThreeLetterCodeIsNotMapped", "fre", { "pt-PT" }, "pt", { "fre", "pt" } }),
    [] (const auto& testInfo)
    { return std::string (testInfo.param.name); });

//==============================================================================
TEST_F (TranslationTest, WithoutPreferencesNothingIsReadOrStored)
{
    const auto file = PluginPreferences::getPreferencesFile ("vantor");
    const auto contentsBefore = file.loadFileAsString();

    RecordingManager manager (nullptr, { "fr-FR" });
    manager.initialiseLanguage();

    EXPECT_EQ (manager.getLanguage(), "fr");
    EXPECT_EQ (juce::translate ("Bank"), "Banque");
    // A missing file reads as an empty string in JUCE, so the comparison holds whether or not the
    // file existed beforehand.
    EXPECT_EQ (file.loadFileAsString(), contentsBefore);
}

TEST_F (TranslationTest, ConstructionInstallsNothing)
{
    RecordingManager manager (nullptr, { "fr-FR" });

    EXPECT_TRUE (manager.getLanguage().isEmpty());
    // The mappings are global, so this also relies on no earlier test having left any installed.
    EXPECT_EQ (juce::LocalisedStrings::getCurrentMappings(), nullptr);
    EXPECT_TRUE (manager.changes.isEmpty());
}

TEST_F (TranslationTest, AnUnknownCodeChangesNothingButIsReported)
{
    PluginPreferences preferences ("vantor");
    RecordingManager manager (&preferences, {});
    ASSERT_TRUE (manager.setLanguage ("es"));
    // Keeping the pointer lets the loop check that the very same object stays installed, not
    // merely an equal replacement.
    const auto* installed = juce::LocalisedStrings::getCurrentMappings();

    // The codes are an unsupported language, a supported one in the wrong case, a three-letter
    // form and an empty string. setLanguage maps none of them.
    for (auto* code : { "it", "ES", "spa", "" })
    {
        SCOPED_TRACE (code);
        EXPECT_FALSE (manager.setLanguage (code));
        EXPECT_EQ (manager.getLanguage(), "es");
        EXPECT_EQ (juce::LocalisedStrings::getCurrentMappings(), installed);
        EXPECT_EQ (storedLanguage (preferences), "es");
        EXPECT_EQ (manager.changes.strings.getLast(), code);
    }
}

} // namespace
