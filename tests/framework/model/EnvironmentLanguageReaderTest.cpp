/*
 * Checks how locale environment variables become an ordered list of language tags. A table of
 * cases feeds the reader through a lookup callback backed by a map, so a row can state exactly
 * which variables exist without changing the process environment. Two plain tests cover the rest:
 * the static conversion of a single locale name, and the default-constructed reader, which looks
 * at the variables of the running process.
 */
#include <gtest/gtest.h>

#include "framework/model/EnvironmentLanguageReader.h"

#include <cstdlib>
#include <map>

using brevin::EnvironmentLanguageReader;

namespace
{

// A variable missing from the map and one mapped to an empty string look the same to the reader,
// because the callback returns an empty string for both.
struct EnvironmentCase
{
    const char* name;
    std::map<juce::String, juce::String> variables;
    juce::StringArray expected;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// EnvironmentCase. A failing row then prints its name instead of the raw bytes of the struct.
void PrintTo (const EnvironmentCase& c, std::ostream* os) { *os << c.name; }

class EnvironmentLanguages : public ::testing::TestWithParam<EnvironmentCase>
{
};

TEST_P (EnvironmentLanguages, ReadLikeGettext)
{
    const auto& variables = GetParam().variables;
    // The callback refers to the map inside the current test parameter, which outlives this test
    // body and therefore the reader.
    const EnvironmentLanguageReader reader ([&variables] (const juce::String& name)
                                            {
                                                const auto found = variables.find (name);
                                                return found != variables.end() ? found->second : juce::String(); });

    EXPECT_EQ (reader.getPreferredLanguages(), GetParam().expected);
}

// LC_ALL, then LC_MESSAGES, then LANG choose the locale, and empty values are passed over. A
// non-empty LANGUAGE list then replaces that locale, unless it is C or POSIX or none is set, when
// the result is empty. With LANG=en_US.UTF-8 and LANGUAGE=:fr::es_MX: the result is fr and es-MX,
// without en-US at the end. The row names become part of the test names, so they must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P (
    Table,
    EnvironmentLanguages,
    ::testing::Values (
        EnvironmentCase { "LangWithCodeset", { { "LANG", "fr_FR.UTF-8" } }, { "fr-FR" } },
        EnvironmentCase { "LangWithoutTerritory", { { "LANG", "es" } }, { "es" } },
        EnvironmentCase { "LangWithModifier", { { "LANG", "ca_ES.UTF-8@valencia" } }, { "ca-ES" } },
        EnvironmentCase { "LanguageListComesFirst", { { "LANG", "en_US.UTF-8" }, { "LANGUAGE", "pt_BR:pt:en" } }, { "pt-BR", "pt", "en" } },
        EnvironmentCase { "EmptyListEntriesAreSkipped", { { "LANG", "en_US.UTF-8" }, { "LANGUAGE", ":fr::es_MX:" } }, { "fr", "es-MX" } },
        EnvironmentCase { "EmptyLanguageListUsesTheLocale", { { "LANG", "de_AT.UTF-8" }, { "LANGUAGE", "" } }, { "de-AT" } },
        EnvironmentCase { "LcAllBeatsTheOthers", { { "LC_ALL", "es_ES.UTF-8" }, { "LC_MESSAGES", "de_DE.UTF-8" }, { "LANG", "fr_FR.UTF-8" } }, { "es-ES" } },
        EnvironmentCase { "LcMessagesBeatsLang", { { "LC_MESSAGES", "de_DE.UTF-8" }, { "LANG", "fr_FR.UTF-8" } }, { "de-DE" } },
        EnvironmentCase { "EmptyVariablesDoNotCount", { { "LC_ALL", "" }, { "LC_MESSAGES", "" }, { "LANG", "pt_PT.UTF-8" } }, { "pt-PT" } },
        EnvironmentCase { "LanguageInUpperCaseIsNormalised", { { "LANG", "FR_fr" } }, { "fr-fr" } },
        EnvironmentCase { "CLocaleIgnoresLanguage", { { "LANG", "C" }, { "LANGUAGE", "fr" } }, {} },
        EnvironmentCase { "CUtf8LocaleIsTheCLocale", { { "LC_ALL", "C.UTF-8" }, { "LANG", "fr_FR.UTF-8" } }, {} },
        EnvironmentCase { "PosixLocale", { { "LANG", "POSIX" } }, {} },
        EnvironmentCase { "NothingSetIsTheCLocale", { { "LANGUAGE", "fr" } }, {} },
        EnvironmentCase { "NothingAtAll", {}, {} }),
    [] (const auto& testInfo)
    { return std::string (testInfo.param.name); });

TEST (EnvironmentLanguageReader, LocaleNamesBecomeLanguageTags)
{
    EXPECT_EQ (EnvironmentLanguageReader::localeNameToLanguageTag ("fr_FR.UTF-8"), "fr-FR");
    EXPECT_EQ (EnvironmentLanguageReader::localeNameToLanguageTag (" pt_BR "), "pt-BR");
    EXPECT_EQ (EnvironmentLanguageReader::localeNameToLanguageTag ("sr_RS@latin"), "sr-RS");
    // Input that names no language gives an empty string: the C locale, a codeset alone, or
    // nothing.
    EXPECT_EQ (EnvironmentLanguageReader::localeNameToLanguageTag ("C"), "");
    EXPECT_EQ (EnvironmentLanguageReader::localeNameToLanguageTag (".UTF-8"), "");
    EXPECT_EQ (EnvironmentLanguageReader::localeNameToLanguageTag (""), "");
}

// LC_ALL is cleared first because it would win over LC_MESSAGES; with the other three set
// explicitly, the locale of the machine cannot influence the result.
TEST (EnvironmentLanguageReader, ReadsTheProcessEnvironmentByDefault)
{
    ::unsetenv ("LC_ALL");
    ::setenv ("LC_MESSAGES", "es_AR.UTF-8", 1);
    ::setenv ("LANG", "fr_FR.UTF-8", 1);
    ::setenv ("LANGUAGE", "pt_BR:es", 1);

    EXPECT_EQ (EnvironmentLanguageReader().getPreferredLanguages(), juce::StringArray ({ "pt-BR", "es" }));

    ::unsetenv ("LANGUAGE");
    // Without LANGUAGE the locale itself counts, and LC_MESSAGES goes before LANG, hence es-AR and
    // not fr-FR.
    EXPECT_EQ (EnvironmentLanguageReader().getPreferredLanguages(), juce::StringArray ({ "es-AR" }));
}

} // namespace
