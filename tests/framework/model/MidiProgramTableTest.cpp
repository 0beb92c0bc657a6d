/*
 * Checks the MIDI program table that plug-in processors share, from the files in a folder to a
 * program loaded by its index. The tests write their programs before the first processor exists,
 * because the table is filled when it gains its first user and later files go unseen until the
 * last user leaves. The table belongs to the whole process and counts its users, so a test has to
 * end with none left or the next would begin with old contents.
 */
#include <gtest/gtest.h>

#include "framework/model/MidiProgramTable.h"
#include "framework/model/PresetFileManager.h"
#include "framework/model/PresetFolders.h"
#include "support/MidiInputFixtures.h"
#include "support/ProcessorTestSupport.h"
#include "support/TestFolders.h"
#include "support/TestPluginProcessor.h"

#include <thread>

namespace
{
using vantor::test::TestPluginProcessor;
using vantor::test::midiProgramsFolder;
using vantor::test::writeMidiProgram;


class MidiPrograms : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vantor::test::TestFolders::resetSupportFolders();
        // A user left over from before would keep a filled table alive, so this fatal check stops
        // the test body from running against it.
        ASSERT_EQ (brevin::MidiProgramTable::getNumUsers(), 0);
    }

    void TearDown() override { EXPECT_EQ (brevin::MidiProgramTable::getNumUsers(), 0); }

    // Returns paths relative to the programs folder with forward slashes, so that one expected
    // text fits Windows and the other platforms.
    static juce::StringArray namesIn (const brevin::MidiProgramTable& table)
    {
        juce::StringArray names;
        for (int i = 0; i < table.size(); ++i)
            names.add (juce::File (table.getPath (i)).getRelativePathFrom (midiProgramsFolder()).replaceCharacter ('\\', '/'));
        return names;
    }
};

TEST_F (MidiPrograms, HoldValidVisiblePresetsOfTheBankInNaturalOrder)
{
    writeMidiProgram ("10 Lead.vnpreset", 10.0);
    writeMidiProgram ("2 Pad.vnpreset", 2.0);
    writeMidiProgram ("Deeper/Bank/1 Keys.vnpreset", 1.0);
    writeMidiProgram (".Hidden.vnpreset", 4.0);
    writeMidiProgram (".hidden folder/3 Bass.vnpreset", 3.0);
    writeMidiProgram ("5 Other product.vnpreset", 5.0, "corvale");
    writeMidiProgram ("6 Wrong extension.xml", 6.0);
    midiProgramsFolder().getChildFile ("7 Not xml.vnpreset").replaceWithText ("not xml");

    TestPluginProcessor processor;
    auto* table = processor.getMidiProgramTable();
    ASSERT_NE (table, nullptr);
    ASSERT_TRUE (table->isLoaded());

    // Natural order compares 2 with 10 as numbers, where plain text order would put "10 Lead"
    // first. "1 Keys" still comes last, since its path starts with a folder name. The other five
    // files each break one condition: hidden name, hidden folder, other product, extension or
    // content.
    EXPECT_EQ (namesIn (*table).joinIntoString ("|"), "2 Pad.vnpreset|10 Lead.vnpreset|Deeper/Bank/1 Keys.vnpreset");

    for (int i = 0; i < table->size(); ++i)
    {
        ASSERT_NE (table->getElement (i), nullptr);
        // Pointers are compared, so finding by path has to give the very element held at that
        // index, not an equal copy.
        EXPECT_EQ (table->findElement (table->getPath (i)), table->getElement (i));
        EXPECT_TRUE (table->getElement (i)->hasTagName ("vantor"));
    }

    // Three files passed, so 3 is the first index past the end.
    EXPECT_EQ (table->getElement (3), nullptr);
    EXPECT_EQ (table->getElement (-1), nullptr);
    EXPECT_TRUE (table->getPath (3).isEmpty());
}

TEST_F (MidiPrograms, AreSharedAndFilledOnceUntilTheLastInstanceEnds)
{
    writeMidiProgram ("A.vnpreset", 1.0);

    auto first = std::make_unique<TestPluginProcessor>();
    auto* table = first->getMidiProgramTable();
    ASSERT_EQ (table->size(), 1);

    // A file added later is not seen while an instance lives.
    writeMidiProgram ("B.vnpreset", 2.0);
    auto second = std::make_unique<TestPluginProcessor>();
    EXPECT_EQ (second->getMidiProgramTable(), table);
    EXPECT_EQ (brevin::MidiProgramTable::getNumUsers(), 2);
    EXPECT_EQ (table->size(), 1);

    // Closing the first keeps the table for the second.
    first.reset();
    EXPECT_EQ (brevin::MidiProgramTable::getNumUsers(), 1);
    EXPECT_EQ (second->getMidiProgramTable()->size(), 1);
    EXPECT_TRUE (second->getMidiProgramTable()->getElement (0)->hasTagName ("vantor"));

    second.reset();
    EXPECT_EQ (brevin::MidiProgramTable::getNumUsers(), 0);

    // The new first user fills a fresh table, which now includes B. This processor is destroyed at
    // the end of the body, before TearDown counts the users.
    TestPluginProcessor third;
    EXPECT_EQ (third.getMidiProgramTable()->size(), 2);
}

TEST_F (MidiPrograms, TheFolderIsCreatedWhenMissing)
{
    midiProgramsFolder().deleteRecursively();
    TestPluginProcessor processor;
    EXPECT_TRUE (midiProgramsFolder().isDirectory());
    EXPECT_EQ (processor.getMidiProgramTable()->size(), 0);
}

TEST_F (MidiPrograms, ConcurrentJoinsShareOneTableFilledOnce)
{
    writeMidiProgram ("A.vnpreset", 1.0);
    writeMidiProgram ("B.vnpreset", 2.0);

    std::atomic<int> validations { 0 };
    // Sized before the threads start, so each thread writes only its own element and the vector
    // needs no lock.
    std::vector<brevin::MidiProgramTable*> tables (8, nullptr);
    std::vector<std::thread> threads;

    for (size_t i = 0; i < tables.size(); ++i)
        threads.emplace_back ([&, i]
                              {
            tables[i] = brevin::MidiProgramTable::join();
            tables[i]->fill (midiProgramsFolder(), ".vnpreset", [&] (const juce::File&) { ++validations; return true; }); });

    for (auto& t : threads)
        t.join();

    for (auto* t : tables)
        EXPECT_EQ (t, tables[0]);

    EXPECT_EQ (brevin::MidiProgramTable::getNumUsers(), 8);
    EXPECT_EQ (tables[0]->size(), 2);
    // Eight threads call fill on a folder of two files; 2 validations instead of 16 show that a
    // single call did the work.
    EXPECT_EQ (validations.load(), 2);

    // These joins were made without a processor that would undo them, so each needs its own leave
    // to bring the count from 8 back to 0.
    for (size_t i = 0; i < tables.size(); ++i)
        brevin::MidiProgramTable::leave();
}

TEST_F (MidiPrograms, AQueuedProgramLoadsOnTheMessageThreadWithoutUndo)
{
    writeMidiProgram ("2 Second.vnpreset", 22.0);
    writeMidiProgram ("1 First.vnpreset", 11.0);

    TestPluginProcessor processor;
    ASSERT_EQ (processor.getMidiProgramTable()->size(), 2);

    // Two programs give the indices 0 and 1, so 2 is already out of range and is refused at once.
    EXPECT_FALSE (processor.queueMidiProgram (2));
    EXPECT_FALSE (processor.queueMidiProgram (-1));

    // Several program changes before the message thread runs load only the last one.
    EXPECT_TRUE (processor.queueMidiProgram (0));
    EXPECT_TRUE (processor.queueMidiProgram (1));
    // Queueing alone loads nothing; the file changes only when the messages are drained. Index 1
    // is "2 Second" although it was written first, because the table is sorted by name.
    EXPECT_EQ (processor.presetsManager->currentFile(), juce::File());

    vantor::test::drainMessages();
    EXPECT_EQ (processor.presetsManager->currentFile().getFileName(), "2 Second.vnpreset");
    EXPECT_DOUBLE_EQ (processor.param ("mix").getValue(), 22.0);
    EXPECT_FALSE (processor.presetsManager->modified());
    EXPECT_FALSE (processor.undoManager.canUndo());
}

} // namespace
