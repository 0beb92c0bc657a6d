#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace brevin
{

/** Where the system's preferred languages come from.

    The language manager asks it only when no stored language applies; tests and embeddings
    replace it to decide what "the system" prefers.
*/
class SystemLanguageReader
{
public:
    virtual ~SystemLanguageReader() = default;

    /** The user's preferred languages, most wanted first, as language tags such as "fr-CA" or
        "pt"; empty when the system names none.
    */
    virtual juce::StringArray getPreferredLanguages() const = 0;

    /** The reader of this platform: the environment's locale settings on Linux (JUCE reports a
        language name there, not a code), JUCE's display language elsewhere.
    */
    static std::unique_ptr<SystemLanguageReader> createForThisPlatform();
};

} // namespace brevin
