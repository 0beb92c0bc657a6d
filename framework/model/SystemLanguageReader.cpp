#include "framework/model/SystemLanguageReader.h"

#include "framework/model/EnvironmentLanguageReader.h"

namespace brevin
{

#if ! (JUCE_LINUX || JUCE_BSD)
namespace
{
/** macOS and Windows: JUCE gives the first preferred language as a tag ("fr-CA"). */
class DisplayLanguageReader final : public SystemLanguageReader
{
public:
    juce::StringArray getPreferredLanguages() const override
    {
        juce::StringArray languages;
        languages.add (juce::SystemStats::getDisplayLanguage());
        languages.removeEmptyStrings();
        return languages;
    }
};
} // namespace
#endif

std::unique_ptr<SystemLanguageReader> SystemLanguageReader::createForThisPlatform()
{
#if JUCE_LINUX || JUCE_BSD
    return std::make_unique<EnvironmentLanguageReader>();
#else
    return std::make_unique<DisplayLanguageReader>();
#endif
}

} // namespace brevin
