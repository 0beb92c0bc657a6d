#include <gtest/gtest.h>

#include "fuzz/FuzzEntries.h"
#include "fuzz/ResidentProcessor.h"

#include "framework/model/PreferencesStateManager.h"
#include "framework/model/PresetFileManager.h"

#include <sstream>
#include <string>

// The fuzz targets share one processor per process and reset it before every input. Whatever an
// input did (loaded presets, learned and mapped controllers, froze parameters, wrote the unsaved
// ones, left undo steps, tapped, selected a program), the reset must give back what a new
// processor has: otherwise one input's effects would reach the inputs after it, and a fault
// found that way would not show when its input runs alone.

namespace
{
using vantor::fuzz::FuzzEntries;
using vantor::fuzz::ResidentProcessor;

juce::File repositoryFolder()
{
    return juce::File (VANTOR_TEST_DATA_DIR).getParentDirectory().getParentDirectory();
}

/** What an input can change in a processor, as text: one line per item, so that a failure
    shows the lines that differ.
*/
std::string describe (CorvaleAudioProcessor& processor)
{
    std::ostringstream out;

    juce::MemoryBlock state;
    processor.getStateInformation (state);
    out << "state " << juce::String::toHexString (state.getData(), (int) state.getSize(), 0) << "\n";

    for (auto* param : processor.paramSet.params)
        out << "param " << param->id << " " << juce::String (param->getValue(), 17) << (param->frozen.load() ? " frozen" : "") << "\n";

    out << "undo " << processor.undoManager.canUndo() << " redo " << processor.undoManager.canRedo() << "\n";
    out << "learning " << (processor.midiLearnParam() != nullptr) << " call-outs " << processor.midiLearnCount() << "\n";
    out << "pending program " << processor.pendingMidiProgram() << " host program " << processor.currentProgramIndex()
        << " async " << processor.isUpdatePending() << "\n";
    out << "midi " << processor.isMidiEnabled() << processor.isMidiProgramChangeEnabled() << " channel " << processor.ccMidiChan() << "\n";
    out << "editor " << processor.pluginEditorWidth() << "x" << processor.pluginEditorHeight() << "\n";

    for (auto* manager : { processor.presetsManager.get(), processor.midiPresetsManager.get() })
        out << "manager current '" << manager->currentFile().getFullPathName() << "' modified " << manager->modified()
            << " author '" << manager->author() << "' description '" << manager->description() << "'\n"
            << "  user presets " << manager->userPresets().joinIntoString ("|") << "\n";

    out << "taps waiting " << processor.getTapTempoLeft().isWaitingForFirstTap() << processor.getTapTempoRight().isWaitingForFirstTap() << "\n";
    return out.str();
}

/** The lines of the state and the parameter values only (a state restore, for one, also marks
    the preset modified).
*/
std::string savedPart (const std::string& description)
{
    juce::StringArray lines, kept;
    lines.addLines (description);

    for (const auto& line : lines)
        if (line.startsWith ("state ") || line.startsWith ("param "))
            kept.add (line);

    return kept.joinIntoString ("\n").toStdString();
}

class ResidentProcessorTest : public ::testing::Test
{
protected:
    static void TearDownTestSuite() { FuzzEntries::releaseEnvironment(); }
};

TEST_F (ResidentProcessorTest, AfterEveryCommittedInputTheResetGivesWhatAFreshProcessorHas)
{
    auto& resident = FuzzEntries::sharedProcessor();
    auto& shared = resident.get();
    const auto fresh = ResidentProcessor::makePrepared();
    const auto expected = describe (*fresh);
    ASSERT_EQ (describe (shared), expected);

    int inputs = 0, changed = 0;

    for (const auto& target : FuzzEntries::targets())
    {
        auto files = repositoryFolder().getChildFile ("fuzz/corpus").getChildFile (target.name).findChildFiles (juce::File::findFiles, false, "*");
        files.addArray (juce::File (VANTOR_TEST_DATA_DIR).getChildFile ("fuzz-regressions").getChildFile (target.name).findChildFiles (juce::File::findFiles, false, "*"));
        files.sort();

        for (const auto& file : files)
        {
            SCOPED_TRACE (file.getFullPathName().toStdString());
            juce::MemoryBlock bytes;
            ASSERT_TRUE (file.loadFileAsData (bytes));

            target.entry (static_cast<const std::uint8_t*> (bytes.getData()), bytes.getSize());
            ++inputs;

            if (savedPart (describe (shared)) != savedPart (expected))
            {
                // The round trip and the reset skip their work only while the state is the first.
                EXPECT_TRUE (resident.mayHaveChangedState());
                ++changed;
            }

            resident.reset (true);
            EXPECT_EQ (describe (shared), expected);
            EXPECT_FALSE (resident.mayHaveChangedState());
        }
    }

    // The inputs did change what a state saves: a good part of them leave a trace there that
    // the reset removes.
    EXPECT_GT (inputs, 100);
    EXPECT_GT (changed, inputs / 3);

    // Nor did they leave anything on disk that a new processor would start from.
    EXPECT_EQ (describe (*ResidentProcessor::makePrepared()), expected);
}

TEST_F (ResidentProcessorTest, WhatNoStateRestoreUndoesIsUndoneToo)
{
    auto& resident = FuzzEntries::sharedProcessor();
    auto& shared = resident.get();
    const auto expected = describe (shared);
    auto& dryWet = *shared.paramSet.getParam ("dryWet");
    const auto first = dryWet.getValue();

    // A load drops a move of a quarter step or less: a value left just beside its first value
    // would stay there, and save differently.
    dryWet.setValue (brevin::ParamChangeSource::host, nullptr, first - 10.0 * dryWet.interval);
    dryWet.setValue (brevin::ParamChangeSource::host, nullptr, first - 0.2 * dryWet.interval);
    ASSERT_NE (dryWet.getValue(), first);

    // A tap arms the detector; no state holds the tap triggers.
    shared.paramSet.getParam ("tapLeft")->setValue (brevin::ParamChangeSource::host, nullptr, 1.0);

    // A restore only adds to the instance preferences.
    juce::MemoryBlock state;
    shared.getStateInformation (state);
    auto root = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    ASSERT_NE (root, nullptr);
    auto* prefs = root->getChildByName ("instancePrefs");
    ASSERT_NE (prefs, nullptr);
    prefs->setAttribute ("leftOver", "1");
    juce::MemoryBlock withPreference;
    juce::AudioProcessor::copyXmlToBinary (*root, withPreference);
    shared.setStateInformation (withPreference.getData(), (int) withPreference.getSize());
    ASSERT_EQ (shared.instancePrefs->values["leftOver"], "1");

    ASSERT_NE (describe (shared), expected);
    EXPECT_TRUE (resident.mayHaveChangedState());
    resident.reset (true);
    EXPECT_EQ (dryWet.getValue(), first);
    EXPECT_EQ (describe (shared), expected);
}
} // namespace
