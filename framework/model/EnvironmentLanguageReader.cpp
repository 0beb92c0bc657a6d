/*
 * Turns the environment's locale settings into an ordered list of language tags. The variables are
 * read through a replaceable lookup, and getPreferredLanguages passes each locale name it finds
 * through localeNameToLanguageTag, whose empty result means "no language".
 */
#include "framework/model/EnvironmentLanguageReader.h"

namespace brevin
{

EnvironmentLanguageReader::EnvironmentLanguageReader()
    : EnvironmentLanguageReader ([] (const juce::String& name)
                                 { return juce::SystemStats::getEnvironmentVariable (name, {}); })
{
}

EnvironmentLanguageReader::EnvironmentLanguageReader (VariableLookup lookupToUse)
    : lookup (std::move (lookupToUse))
{
    jassert (lookup != nullptr);
}

juce::StringArray EnvironmentLanguageReader::getPreferredLanguages() const
{
    juce::String messagesLocale;

    // The first non-empty variable decides alone, even if it names the C locale: LC_ALL=C gives an
    // empty list although LANG is fr_FR. A value of spaces counts as unset because of the trim.
    for (auto* name : { "LC_ALL", "LC_MESSAGES", "LANG" })
    {
        messagesLocale = lookup (name).trim();

        if (messagesLocale.isNotEmpty())
            break;
    }

    const auto localeTag = localeNameToLanguageTag (messagesLocale);

    // Like gettext: in the C locale (also when nothing is set) LANGUAGE does not apply.
    if (localeTag.isEmpty())
        return {};

    juce::StringArray languages;

    for (auto& entry : juce::StringArray::fromTokens (lookup ("LANGUAGE"), ":", {}))
    {
        // C, POSIX and empty entries give no tag and are skipped, so "C::fr_CA" yields just
        // "fr-CA".
        const auto tag = localeNameToLanguageTag (entry);

        if (tag.isNotEmpty())
            languages.add (tag);
    }

    if (languages.isEmpty())
        languages.add (localeTag);

    return languages;
}

juce::String EnvironmentLanguageReader::localeNameToLanguageTag (const juce::String& localeName)
{
    // language[_territory][.codeset][@modifier]
    const auto name = localeName.trim().upToFirstOccurrenceOf (".", false, false).upToFirstOccurrenceOf ("@", false, false);
    // "pt_BR.UTF-8" has become "pt_BR" here, which splits into "pt" and "BR" and returns "pt-BR".
    const auto language = name.upToFirstOccurrenceOf ("_", false, false).toLowerCase();

    if (language.isEmpty() || language == "c" || language == "posix")
        return {};

    const auto territory = name.fromFirstOccurrenceOf ("_", false, false);
    return territory.isEmpty() ? language : language + "-" + territory;
}

} // namespace brevin
