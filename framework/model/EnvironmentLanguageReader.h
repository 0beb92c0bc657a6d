#pragma once

#include "framework/model/SystemLanguageReader.h"

#include <functional>

namespace brevin
{

/** Reads the preferred languages from the environment the way gettext does.

    The locale of messages is the first non-empty one of LC_ALL, LC_MESSAGES and LANG. When that
    locale is the C (or POSIX) locale, or none is set, no language is preferred, and LANGUAGE is
    ignored too. Otherwise LANGUAGE, a colon-separated list such as "pt_BR:pt:en", gives the
    preferred languages in order when it is set, and the locale itself when it is not.

    Locale names such as "fr_FR.UTF-8" or "ca_ES@valencia" come back as language tags ("fr-FR",
    "ca-ES"): codeset and modifier dropped, the territory joined with "-", the language in lower case.
*/
class EnvironmentLanguageReader : public SystemLanguageReader
{
public:
    /** Gives the value of an environment variable, empty when it is not set. */
    using VariableLookup = std::function<juce::String (const juce::String& name)>;

    /** Reads the process environment. */
    EnvironmentLanguageReader();

    /** Reads variables through the given lookup instead of the process environment. */
    explicit EnvironmentLanguageReader (VariableLookup lookup);

    juce::StringArray getPreferredLanguages() const override;

    /** "fr_FR.UTF-8" gives "fr-FR", "de" gives "de"; the C and POSIX locales and empty names give
        an empty text.
    */
    static juce::String localeNameToLanguageTag (const juce::String& localeName);

private:
    VariableLookup lookup;
};

} // namespace brevin
