/*
 * Checks preset naming in three steps: which typed names are refused and for what reason, that a
 * refusal has its own translated message, and that a bank name made legal still has to pass the
 * check. A verdict is a Problem value; isSafe must agree with check, and describe turns the value
 * into English text that is also the lookup key in the translation tables. The bank-name step
 * edits text rather than judging it, so its result goes through isSafe afterwards.
 */
#include <gtest/gtest.h>

#include "framework/model/LocalisedStringsManager.h"
#include "framework/model/PresetNameCheck.h"

#include <set>

using brevin::PresetNameCheck;
using Problem = PresetNameCheck::Problem;

namespace
{
const char* nameOf (Problem problem)
{
    switch (problem)
    {
        case Problem::none: return "none";
        case Problem::empty: return "empty";
        case Problem::dotName: return "dotName";
        case Problem::leadingDot: return "leadingDot";
        case Problem::pathSeparator: return "pathSeparator";
        case Problem::leavesFolder: return "leavesFolder";
        case Problem::outsideUserFolder: return "outsideUserFolder";
    }
    return "?";
}

// Leaves out none, which has no message. A new Problem must be added here and to nameOf by hand,
// or the message test passes over it.
const Problem everyProblem[] = { Problem::empty, Problem::dotName, Problem::leadingDot, Problem::pathSeparator,
                                 Problem::leavesFolder, Problem::outsideUserFolder };
} // namespace

TEST (PresetNameCheck, RefusesNamesThatLeaveTheirFolderOrHideTheFileAndSaysWhy)
{
    const std::pair<juce::String, Problem> cases[] = {
        { "", Problem::empty },
        { ".", Problem::dotName },
        { "..", Problem::dotName },
        { ".hidden", Problem::leadingDot },
        { "...", Problem::leadingDot },
        { "./x", Problem::leadingDot },
        { "../x", Problem::leadingDot },
        { "a/b", Problem::pathSeparator },
        { "a\\b", Problem::pathSeparator },
        { "/abs", Problem::pathSeparator },
        { "Bank/../../x", Problem::pathSeparator },
        { "x/", Problem::pathSeparator },
        { "~/x", Problem::pathSeparator },
#if ! JUCE_WINDOWS
        // JUCE reads these as home folders: "~" the user's own, "~name" another user's.
        { "~", Problem::leavesFolder },
        { "~root", Problem::leavesFolder },
        { "~nosuchuser", Problem::leavesFolder },
#endif
        { "Lead 1.5", Problem::none },
        { "Lead.", Problem::none },
        { "a..b", Problem::none },
        { " spaced ", Problem::none },
        { "x~", Problem::none },
        { "Warm: tape", Problem::none }, // kept as typed; only bank names lose their colons
        { juce::String (juce::CharPointer_UTF8 ("\xc3\x89t\xc3\xa9 \xe2\x99\xaa")), Problem::none },
    };

    for (const auto& [name, expected] : cases)
    {
        SCOPED_TRACE ("\"" + name + "\"");
        // Compared as text so that a failure prints the reasons in words instead of enum numbers.
        EXPECT_STREQ (nameOf (PresetNameCheck::check (name)), nameOf (expected));
        EXPECT_EQ (PresetNameCheck::isSafe (name), expected == Problem::none);
    }
}

TEST (PresetNameCheck, EveryRefusalHasItsOwnMessageInEveryLanguage)
{
    EXPECT_TRUE (PresetNameCheck::describe (Problem::none).isEmpty());

    std::set<juce::String> messages;
    for (const auto problem : everyProblem)
    {
        SCOPED_TRACE (nameOf (problem));
        const auto message = PresetNameCheck::describe (problem);
        EXPECT_TRUE (message.isNotEmpty());
        // insert reports false when an equal string is already in the set, so two problems sharing
        // one message fail here.
        EXPECT_TRUE (messages.insert (message).second) << "shared message";
    }

    for (const juce::String code : { "fr", "es", "pt" })
    {
        SCOPED_TRACE (code);
        const juce::LocalisedStrings translation (brevin::LocalisedStringsManager::getFrameworkTranslationText (code), false);
        const auto mappings = translation.getMappings();

        for (const auto& message : messages)
        {
            SCOPED_TRACE (message);
            // translate hands back its input when it has no mapping, so the key is looked up first
            // to tell a missing entry from one left in English.
            ASSERT_TRUE (mappings.containsKey (message));
            EXPECT_NE (translation.translate (message), message);
        }
    }

    const juce::LocalisedStrings english (brevin::LocalisedStringsManager::getFrameworkTranslationText ("en"), false);
    for (const auto& message : messages)
        EXPECT_EQ (english.translate (message), message);
}

TEST (PresetNameCheck, LegalBankNamesLoseWhatFileNamesCannotHoldButKeepDots)
{
    EXPECT_EQ (PresetNameCheck::legalBankName ("Lead: Synths/Pads"), "Lead SynthsPads");
    EXPECT_EQ (PresetNameCheck::legalBankName ("a\\b?*"), "ab");

    // The legal-name step alone lets these through; the check refuses them.
    for (const juce::String typed : { "..", "./.", ".:.", "/..", ".hidden", "::" })
    {
        SCOPED_TRACE (typed);
        // Dropping characters can create a refused name: ".:." loses its colon and becomes "..",
        // and "::" becomes empty. The check therefore has to see the result of legalBankName.
        EXPECT_FALSE (PresetNameCheck::isSafe (PresetNameCheck::legalBankName (typed)));
    }

    // Overlong input is cut rather than refused: 300 letters come back as 128.
    EXPECT_EQ (PresetNameCheck::legalBankName (juce::String::repeatedString ("b", 300)).length(), 128);
}
