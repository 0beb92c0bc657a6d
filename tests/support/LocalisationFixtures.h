#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include "framework/model/SystemLanguageReader.h"

#include <memory>

namespace vantor::test
{

/** A system that prefers the languages it is given. */
class FixedLanguageReader : public brevin::SystemLanguageReader
{
public:
    explicit FixedLanguageReader (juce::StringArray languagesToReport)
        : languages (std::move (languagesToReport))
    {
    }

    juce::StringArray getPreferredLanguages() const override { return languages; }

    static std::unique_ptr<brevin::SystemLanguageReader> make (juce::StringArray languagesToReport)
    {
        return std::make_unique<FixedLanguageReader> (std::move (languagesToReport));
    }

private:
    juce::StringArray languages;
};

/** Starts without a current translation and removes whatever a test installed, since JUCE's
    current translation belongs to the whole process.
*/
class TranslationTest : public ::testing::Test
{
protected:
    void SetUp() override { juce::LocalisedStrings::setCurrentMappings (nullptr); }
    void TearDown() override { juce::LocalisedStrings::setCurrentMappings (nullptr); }

    /** The exact-match entries of the installed translation (empty when none is installed). */
    static juce::StringPairArray installedEntries()
    {
        if (auto* current = juce::LocalisedStrings::getCurrentMappings())
            return current->getMappings();

        ADD_FAILURE() << "no translation is installed";
        return {};
    }
};

} // namespace vantor::test
