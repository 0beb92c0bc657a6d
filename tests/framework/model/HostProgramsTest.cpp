/*
 * Checks how the processor offers preset files to a host as numbered programs. The fixture writes
 * six small presets whose "mix" values differ, so reading "mix" tells which one was loaded. Time
 * comes from a hand-driven clock, because selections are ignored during the first second after
 * creation. Two numbers must be kept apart: currentProgramIndex() is the last selection that was
 * accepted, while getCurrentProgram() is the list position of the file now loaded. Selections made
 * on another thread are posted and take effect when the message queue is drained.
 */
#include <gtest/gtest.h>

#include "framework/model/ParamChangeSource.h"
#include "framework/model/PresetFileManager.h"
#include "framework/model/PresetFolders.h"
#include "support/ProcessorTestSupport.h"
#include "support/TestFolders.h"
#include "support/TestPluginProcessor.h"

#include <thread>

namespace
{
using vantor::test::ManualClock;
using vantor::test::TestPluginProcessor;

/** A valid preset file whose "mix" value tells it apart. */
juce::File writePreset (const juce::File& file, double mix)
{
    // Subfolders such as "Bank" do not exist after the folders have been reset, and writing the
    // file needs its parent.
    file.getParentDirectory().createDirectory();
    file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<vantor company=\"Zentrel\" version=\"1.5.0\">\r\n"
                          "  <PARAMS mix=\""
                          + juce::String (mix) + "\"/>\r\n</vantor>\r\n");
    return file;
}

class HostPrograms : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vantor::test::TestFolders::resetSupportFolders();

        const auto user = brevin::PresetFolders::userPresetsFolder ("Zentrel", "vantor");
        const auto factory = brevin::PresetFolders::factoryPresetsFolder ("Zentrel", "vantor");
        const auto designers = brevin::PresetFolders::designersPresetsFolder ("Zentrel", "vantor");

        // Written before the processor is built, so that its program list can hold them. "User 10"
        // comes before "User 2" here, and "User 1" sits in a subfolder, so the expected order
        // can't come from the order of writing or from plain text sorting.
        writePreset (user.getChildFile ("User 10.vnpreset"), 3.0);
        writePreset (user.getChildFile ("User 2.vnpreset"), 2.0);
        writePreset (user.getChildFile ("Bank/User 1.vnpreset"), 1.0);
        writePreset (factory.getChildFile ("Factory A.vnpreset"), 10.0);
        writePreset (factory.getChildFile ("Factory B.vnpreset"), 11.0);
        writePreset (designers.getChildFile ("Designer X.vnpreset"), 20.0);

        TestPluginProcessor::Options options;
        // Time stands still unless a test calls advance(), so the limit of one second can be
        // checked to the millisecond.
        options.clock = clock.function();
        processor = std::make_unique<TestPluginProcessor> (options);
    }

    void TearDown() override { processor.reset(); }

    double mix() const { return processor->param ("mix").getValue(); }

    // Declared before the processor, which holds a function taken from this clock, so that the
    // clock is destroyed last.
    ManualClock clock;
    std::unique_ptr<TestPluginProcessor> processor;
};

// Numbers inside names sort by value, so "User 2" precedes "User 10", and the three folders follow
// one another without being mixed.
TEST_F (HostPrograms, ListUserThenFactoryThenDesignersPresets)
{
    ASSERT_EQ (processor->getNumPrograms(), 6);

    const char* names[] = { "User 1", "User 2", "User 10", "Factory A", "Factory B", "Designer X" };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (processor->getProgramName (i), names[i]) << i;

    EXPECT_TRUE (processor->getProgramName (-1).isEmpty());
    EXPECT_TRUE (processor->getProgramName (6).isEmpty());
    // Nothing has been loaded yet, and the answer is still 0, a valid index for the host. It does
    // not mean that program 0 is loaded.
    EXPECT_EQ (processor->getCurrentProgram(), 0);
}

// Two filters apply in turn: the time since creation, then a comparison with the last accepted
// index. A selection dropped by the time filter must not be remembered, or the one at 1000 ms
// would be taken for a repeat of 3 and be lost too.
TEST_F (HostPrograms, SelectionsInTheFirstSecondAndOfTheSameIndexAreIgnored)
{
    clock.advance (500);
    processor->setCurrentProgram (3);
    EXPECT_EQ (processor->presetsManager->currentFile(), juce::File());
    // 50 is the value "mix" starts with; loading program 3 would have made it 10.
    EXPECT_DOUBLE_EQ (mix(), 50.0);

    clock.advance (499); // 999 ms after creation
    processor->setCurrentProgram (3);
    EXPECT_EQ (processor->presetsManager->currentFile(), juce::File());

    clock.advance (1); // 1000 ms: passes
    processor->setCurrentProgram (3);
    EXPECT_EQ (processor->getCurrentProgram(), 3);
    EXPECT_EQ (processor->presetsManager->currentFile().getFileName(), "Factory A.vnpreset");
    EXPECT_DOUBLE_EQ (mix(), 10.0);

    // Another preset loaded in between: selecting program 3 again still does nothing.
    processor->presetsManager->loadPresetFile (juce::File (processor->getProgramList()[5]), nullptr);
    // This position follows from the loaded file, so it moves to 5 although no program was
    // selected.
    ASSERT_EQ (processor->getCurrentProgram(), 5);
    // The repeat check compares with the last selected index, 3, and not with the current
    // position, 5. Comparing with the position would load "Factory A" here.
    processor->setCurrentProgram (3);
    EXPECT_EQ (processor->getCurrentProgram(), 5);
    EXPECT_DOUBLE_EQ (mix(), 20.0);

    processor->setCurrentProgram (1);
    EXPECT_EQ (processor->getCurrentProgram(), 1);
    EXPECT_DOUBLE_EQ (mix(), 2.0);

    // Selections load without undo.
    EXPECT_FALSE (processor->undoManager.canUndo());
}

// Index 42 has no file, so "User 10" stays loaded with its "mix" of 3. The index is remembered all
// the same, which means that a later selection of 2 differs from the last one.
TEST_F (HostPrograms, AnIndexOutOfRangeLoadsNothingButCounts)
{
    clock.advance (2000);
    processor->setCurrentProgram (2);
    ASSERT_EQ (processor->getCurrentProgram(), 2);

    processor->setCurrentProgram (42);
    EXPECT_EQ (processor->currentProgramIndex(), 42);
    EXPECT_EQ (processor->getCurrentProgram(), 2);
    EXPECT_DOUBLE_EQ (mix(), 3.0);
}

TEST_F (HostPrograms, OnceTheSelectionIsForgottenTheSameIndexLoadsAgain)
{
    clock.advance (2000);
    processor->setCurrentProgram (3);
    ASSERT_DOUBLE_EQ (mix(), 10.0);

    // The edit serves as a marker: a load of program 3 would put "mix" back to 10, so 40 proves
    // that the repeated selection was ignored.
    processor->param ("mix").setValue (brevin::ParamChangeSource::widget, nullptr, 40.0);
    processor->setCurrentProgram (3);
    ASSERT_DOUBLE_EQ (mix(), 40.0);

    processor->forgetProgramAndLearnSelections();
    // Forgetting sets the index to -1, which no listed program has, so the next selection can't be
    // a repeat. It loads nothing by itself, and the edited value stays.
    EXPECT_EQ (processor->currentProgramIndex(), -1);
    EXPECT_DOUBLE_EQ (mix(), 40.0);

    processor->setCurrentProgram (3);
    EXPECT_EQ (processor->currentProgramIndex(), 3);
    EXPECT_DOUBLE_EQ (mix(), 10.0);
}

// A file outside the three preset folders has no place in the list, so the position falls back to
// 0. The same answer is given for the first program, so 0 alone doesn't show what is loaded;
// currentFile() does.
TEST_F (HostPrograms, CurrentProgramIsZeroForAPresetOutsideTheList)
{
    const auto elsewhere = writePreset (vantor::test::TestFolders::root().getChildFile ("Dropped.vnpreset"), 66.0);
    processor->presetsManager->loadPresetFile (elsewhere, nullptr);

    ASSERT_EQ (processor->presetsManager->currentFile(), elsewhere);
    EXPECT_EQ (processor->getCurrentProgram(), 0);
}

TEST_F (HostPrograms, SelectionFromAnotherThreadLoadsOnTheMessageThread)
{
    clock.advance (1500);

    std::thread hostThread ([this]
                            { processor->setCurrentProgram (4); });
    // Waiting for the thread ensures that the call has returned before the checks, so an unchanged
    // file can't be put down to a late start.
    hostThread.join();

    // Nothing ran on the host's thread.
    EXPECT_EQ (processor->presetsManager->currentFile(), juce::File());

    // Runs the posted selection on the message thread, where the preset is loaded.
    vantor::test::drainMessages();
    EXPECT_EQ (processor->getCurrentProgram(), 4);
    EXPECT_DOUBLE_EQ (mix(), 11.0);
}

TEST_F (HostPrograms, NoSelectionRunsAfterTheProcessorIsGone)
{
    // Past the first second, so that the selections are really posted and not dropped by the time
    // filter.
    clock.advance (1500);

    std::thread hostThread ([this]
                            {
        // Successive indexes differ, so the repeat check does not thin out the posted messages.
        for (int i = 0; i < 5; ++i)
            processor->setCurrentProgram (i); });
    hostThread.join();

    // Destroyed while the posted selections are still waiting, which is the situation under test;
    // draining first would defeat it.
    processor.reset();

    // The posted selections run now and find no processor (under the sanitizers a use after
    // destruction would stop the test here).
    vantor::test::drainMessages();

    // A new instance starts with an untouched recent list: no load ran after destruction.
    TestPluginProcessor fresh;
    EXPECT_TRUE (fresh.presetsManager->recentFiles().isEmpty());
    EXPECT_EQ (fresh.presetsManager->currentFile(), juce::File());
}

} // namespace
