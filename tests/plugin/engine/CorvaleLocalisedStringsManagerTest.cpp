/*
 * Checks which language the product's manager picks and what juce::translate then returns for
 * framework and product texts. The tests build a manager with stored preferences, a fixed list of
 * system languages or neither, and in some cases switch it with setLanguage. The result is read
 * through JUCE's process-wide current mappings, so each test depends on the translation installed
 * last. Portuguese is the special case throughout: it has framework texts but no product texts.
 * The parameterised tests at the end compare the installed entries with the expected text lists,
 * language by language.
 */
#include <gtest/gtest.h>

#include "framework/model/LocalisedStringsManager.h"
#include "framework/model/PluginPreferences.h"
#include "plugin/engine/CorvaleLocalisedStringsManager.h"
#include "support/LocalisationFixtures.h"
#include "support/LocalisationTexts.h"

#include <cstdlib>

// The product's texts merged into the framework's translations.

using brevin::LocalisedStringsManager;
using brevin::PluginPreferences;
using vantor::test::FixedLanguageReader;
using vantor::test::TranslationTest;

namespace
{

juce::String storedLanguage (PluginPreferences& preferences)
{
    return preferences.getPropertiesFile().getValue (LocalisedStringsManager::languagePreferenceKey, "<none>");
}

TEST_F (TranslationTest, ProductManagerChoosesItsLanguageWhenBuilt)
{
    PluginPreferences preferences ("vantor");
    // The preference has to be stored before the manager is built, because the constructor already
    // picks the language. The stored "fr" then wins over the system's "es-ES".
    preferences.getPropertiesFile().setValue (LocalisedStringsManager::languagePreferenceKey, "fr");

    CorvaleLocalisedStringsManager manager (&preferences, FixedLanguageReader::make ({ "es-ES" }));

    EXPECT_EQ (manager.getLanguage(), "fr");
    EXPECT_EQ (storedLanguage (preferences), "fr");
    EXPECT_EQ (juce::translate ("Bank"), "Banque");
    EXPECT_EQ (juce::translate ("invert left channel's phase"), "Inverser la phase du canal gauche");
}

TEST_F (TranslationTest, TheTranslationStaysInstalledAfterTheManagerIsGone)
{
    {
        // Without preferences the language comes from the reader. The manager is gone at the
        // closing brace, while the installed strings belong to JUCE's global mappings and outlive
        // it.
        CorvaleLocalisedStringsManager manager (nullptr, FixedLanguageReader::make ({ "es" }));
    }

    EXPECT_EQ (juce::translate ("Bank"), "Banco");
    EXPECT_EQ (juce::translate ("activate/bypass the filter"), "Activar/desactivar el filtro");
}

#if JUCE_LINUX
TEST_F (TranslationTest, LinuxSystemLanguageComesFromTheEnvironment)
{
    ::unsetenv ("LC_ALL");
    ::unsetenv ("LC_MESSAGES");
    ::unsetenv ("LANGUAGE");
    ::setenv ("LANG", "fr_FR.UTF-8", 1);

    // With no reader passed in, the manager asks the system. LANG is the only one of these
    // variables still set, and "fr_FR.UTF-8" is reduced to "fr".
    CorvaleLocalisedStringsManager manager (nullptr);

    EXPECT_EQ (manager.getLanguage(), "fr");
}
#endif

//==============================================================================
TEST_F (TranslationTest, ExactEntriesFirstThenTheCaseBlindFallback)
{
    CorvaleLocalisedStringsManager manager (nullptr, FixedLanguageReader::make ({ "fr" }));

    // "bank" and "Bank" are separate entries, each with its own capitalisation. "BANK" matches
    // neither exactly and goes to the fallback, so that check ignores case and leaves open which
    // of the two answers.
    EXPECT_EQ (juce::translate ("bank"), "banque");
    EXPECT_EQ (juce::translate ("Bank"), "Banque");
    EXPECT_TRUE (juce::translate ("BANK").equalsIgnoreCase ("banque")) << juce::translate ("BANK");
    EXPECT_EQ (juce::translate ("all channels"), "Tous les Canaux");

    // Product texts are exact only: a key in other case is not one of them.
    EXPECT_EQ (juce::translate ("invert left channel's phase"), "Inverser la phase du canal gauche");
    // juce::translate returns the key itself when it finds no entry, so an unchanged text means
    // that nothing matched.
    EXPECT_EQ (juce::translate ("Invert left channel's phase"), "Invert left channel's phase");

    EXPECT_EQ (juce::translate ("A text nobody translated"), "A text nobody translated");
}

TEST_F (TranslationTest, EnglishShowsTheProductsKeysCapitalised)
{
    CorvaleLocalisedStringsManager manager (nullptr, FixedLanguageReader::make ({ "en-US" }));

    // English needs entries too: product keys start in lower case and are shown capitalised, and
    // "Delete Preset" is even shortened to "Delete".
    EXPECT_EQ (juce::translate ("invert left channel's phase"), "Invert left channel's phase");
    EXPECT_EQ (juce::translate ("change the filter type..."), "Change the filter type...");
    EXPECT_EQ (juce::translate ("Delete Preset"), "Delete");
    EXPECT_EQ (juce::translate ("Bank"), "Bank");
}

TEST_F (TranslationTest, PortugueseLeavesTheProductsTextsAsWritten)
{
    CorvaleLocalisedStringsManager manager (nullptr, FixedLanguageReader::make ({ "pt-BR" }));

    EXPECT_EQ (juce::translate ("About"), "Sobre");
    EXPECT_EQ (juce::translate ("invert left channel's phase"), "invert left channel's phase");
    EXPECT_EQ (juce::translate ("left tap tempo"), "left tap tempo");
}

TEST_F (TranslationTest, TranslationsThatAreGivenAreUsedAsGiven)
{
    struct Row
    {
        const char* english;
        const char* french;
        const char* spanish;
        const char* portuguese; // nullptr: a product text, untranslated in Portuguese
    };

    const Row rows[] = {
        { "About", "A propos", "Acerca de", "Sobre" },
        { "Bank", "Banque", "Banco", "Banco" },
        { "Factory", "Usine", "Fábrica", "Fábrica" },
        { "User", "Utilisateur", "Usuario", "Usuário" },
        { "All Channels", "Tous les Canaux", "Todos los canales", "Todos os canais" },
        { "Freeze Parameters", "Geler des Paramètres", "Bloquear Parámetros", "Bloquear Parâmetros" },
        { "A preset with this name already exists!", "Un preset avec ce nom existe déjà !",
          "¡ Un preset con este nombre ya existe !", "Já existe um preset com este nome !" },
        { "invert left channel's phase", "Inverser la phase du canal gauche", "Invertir la fase del canal izquierdo", nullptr },
        { "activate/bypass the filter", "Activer/désactiver le filtre", "Activar/desactivar el filtro", nullptr },
    };

    // The empty list offers no system language. That does not matter here, as each row sets all
    // three languages itself.
    CorvaleLocalisedStringsManager manager (nullptr, FixedLanguageReader::make ({}));

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.english);

        ASSERT_TRUE (manager.setLanguage ("fr"));
        // The table holds UTF-8 bytes with accented letters, which a plain juce::String
        // constructor does not decode because it expects ASCII.
        EXPECT_EQ (juce::translate (row.english), juce::String::fromUTF8 (row.french));
        ASSERT_TRUE (manager.setLanguage ("es"));
        EXPECT_EQ (juce::translate (row.english), juce::String::fromUTF8 (row.spanish));
        ASSERT_TRUE (manager.setLanguage ("pt"));
        EXPECT_EQ (juce::translate (row.english), juce::String::fromUTF8 (row.portuguese != nullptr ? row.portuguese : row.english));
    }
}

//==============================================================================
/** Sees the translation it fills and what is installed meanwhile. */
class MergeWatchingManager : public CorvaleLocalisedStringsManager
{
public:
    MergeWatchingManager() : CorvaleLocalisedStringsManager (nullptr, FixedLanguageReader::make ({ "es" })) {}

    void addProductTexts (const juce::String& code, juce::LocalisedStrings& translation) override
    {
        // Compares addresses and keeps a true once seen, so a single merge into the live
        // translation is enough to fail the test.
        filledWhileInstalled = filledWhileInstalled || (&translation == juce::LocalisedStrings::getCurrentMappings());
        installedDuringMerge = juce::LocalisedStrings::getCurrentMappings();
        // Passes the call on, so the texts are really merged and the French checks below can
        // succeed.
        CorvaleLocalisedStringsManager::addProductTexts (code, translation);
    }

    bool filledWhileInstalled = false;
    const juce::LocalisedStrings* installedDuringMerge = nullptr;
};

TEST_F (TranslationTest, ProductTextsAreMergedBeforeTheTranslationIsInstalled)
{
    MergeWatchingManager manager;
    // A virtual call made while the base class is being constructed does not reach this class's
    // override. The language is therefore set up again now that the object is complete.
    manager.initialiseLanguage();
    const auto* before = juce::LocalisedStrings::getCurrentMappings();
    ASSERT_NE (before, nullptr);

    ASSERT_TRUE (manager.setLanguage ("fr"));

    EXPECT_FALSE (manager.filledWhileInstalled);
    // Only addresses are compared. Installing French frees the Spanish set, so before must not be
    // dereferenced after setLanguage.
    EXPECT_EQ (manager.installedDuringMerge, before); // the Spanish set stayed whole until replaced
    EXPECT_EQ (juce::translate ("Bank"), "Banque");
    EXPECT_EQ (juce::translate ("right tap tempo"), "Tap tempo droit");
}

//==============================================================================
class TranslationCompleteness : public TranslationTest,
                                public ::testing::WithParamInterface<const char*>
{
};

TEST_P (TranslationCompleteness, EveryTranslatedTextHasAnEntryAndNothingElse)
{
    const juce::String code (GetParam());
    CorvaleLocalisedStringsManager manager (nullptr, FixedLanguageReader::make ({}));
    ASSERT_TRUE (manager.setLanguage (code));

    const auto entries = installedEntries();
    const auto& frameworkTexts = vantor::test::frameworkTranslatedTexts();
    const auto& productTexts = vantor::test::productTranslatedTexts();
    // Decides both what must be present and what must be absent: for "pt" each product text has to
    // be missing from the entries.
    const bool productTranslated = code != "pt";

    for (auto& text : frameworkTexts)
        EXPECT_TRUE (entries.containsKey (text)) << "framework text without an entry: " << text;

    for (auto& text : productTexts)
        EXPECT_EQ (entries.containsKey (text), productTranslated) << "product text: " << text;

    // Nothing beyond the lists: an entry whose English text is not one the system passes is dead.
    juce::StringArray known (frameworkTexts);
    if (productTranslated)
        known.addArray (productTexts);

    for (auto& key : entries.getAllKeys())
        EXPECT_TRUE (known.contains (key)) << "entry for a text nobody translates: " << key;

    // Also catches a text named in both lists: it would count twice in known but have only one
    // entry.
    EXPECT_EQ (entries.size(), known.size());
}

TEST_P (TranslationCompleteness, FrameworkAndProductFilesNameTheSameLanguage)
{
    const juce::String code (GetParam());
    // Parsed straight from the text without a manager, so this test does not depend on what is
    // installed. The second argument false keeps keys case-sensitive.
    const juce::LocalisedStrings framework (LocalisedStringsManager::getFrameworkTranslationText (code), false);

    const auto expectedName = code == "en" ? "[english]" : code == "fr" ? "[french]"
                                                       : code == "es"   ? "[spanish]"
                                                                        : "[portuguese (br)]";
    EXPECT_EQ (framework.getLanguageName(), expectedName);
    EXPECT_EQ (framework.getCountryCodes(), juce::StringArray ("[" + code + "]"));

    const auto productText = CorvaleLocalisedStringsManager::getProductTranslationText (code);

    if (code == "pt")
    {
        // With no product text there is no header to compare, so the test ends here for
        // Portuguese.
        EXPECT_TRUE (productText.isEmpty());
        return;
    }

    // JUCE merges only translations of the same language and countries.
    const juce::LocalisedStrings product (productText, false);
    EXPECT_EQ (product.getLanguageName(), framework.getLanguageName());
    EXPECT_EQ (product.getCountryCodes(), framework.getCountryCodes());
}

// The code itself becomes the suffix of the test name, so a failure shows its language instead of
// an index.
INSTANTIATE_TEST_SUITE_P (Languages,
                          TranslationCompleteness,
                          ::testing::Values ("en", "fr", "es", "pt"),
                          [] (const auto& testInfo)
                          { return std::string (testInfo.param); });

} // namespace
