/*
 * Feeds MIDI blocks to a test plugin processor and checks what reaches its parameters, mappings,
 * presets and undo history. Control changes act inside the audio callback, while a program change
 * only leaves a pending number there and the preset loads once the message thread is drained.
 * Program files therefore have to be written before the processor is created, and drainMessages
 * has to run before a loaded program is checked. The program table is shared by the live
 * processors and counts its users, so the fixture expects that count to be zero before and after
 * each test.
 */
#include <gtest/gtest.h>

#include "framework/model/MidiProgramTable.h"
#include "framework/model/ParamChangeSource.h"
#include "framework/model/ParamsMidiMapper.h"
#include "framework/model/PresetFileManager.h"
#include "support/AllocationCounter.h"
#include "support/MidiInputFixtures.h"
#include "support/ParamContextFixtures.h"
#include "support/ProcessorTestSupport.h"
#include "support/TestFolders.h"
#include "support/TestPluginProcessor.h"

#include <memory>

namespace
{
using brevin::ParamChangeSource;
using vantor::test::cc;
using vantor::test::midiBlock;
using vantor::test::program;
using vantor::test::TestPluginProcessor;
using vantor::test::writeMidiProgram;

/** Counts the presets a preset-file manager loads while it is registered. */
struct LoadCounter : public vantor::test::CountingPresetListener
{
    // Registration lasts as long as this object, so the manager must outlive it. In these tests
    // the fixture keeps the processor until TearDown, after the test's locals are gone.
    explicit LoadCounter (brevin::PresetFileManager& m) : manager (m) { manager.addListener (this); }
    ~LoadCounter() override { manager.removeListener (this); }

    void presetLoaded (brevin::PresetFileManager*, const juce::File&, const juce::String&) override { ++count; }

    brevin::PresetFileManager& manager;
    int count = 0;
};

// Owns one processor and a small silent audio buffer. Tests call start() first, because play() and
// param() dereference the processor and it is null until then.
class MidiInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vantor::test::TestFolders::resetSupportFolders();
        // A processor left over from an earlier test would keep its table alive, and this test
        // would then see the wrong programs.
        ASSERT_EQ (brevin::MidiProgramTable::getNumUsers(), 0);
        audio.setSize (2, 32);
        audio.clear();
    }

    void TearDown() override
    {
        // The processor must go before the count is checked; left to the fixture's destructor, it
        // would still be counted as a user here.
        processor.reset();
        EXPECT_EQ (brevin::MidiProgramTable::getNumUsers(), 0);
    }

    /** Creates the processor (after the test has written its programs) with MIDI on. */
    TestPluginProcessor& start (bool programChanges = false)
    {
        processor = std::make_unique<TestPluginProcessor>();
        processor->setMidiEnabled (true);
        processor->setMidiProgramChangeEnabled (programChanges);
        // Discards the changes recorded so far, so that a test sees only those it causes itself.
        processor->takeChanges();
        return *processor;
    }

    /** One audio callback with this MIDI input; the buffer must come back as it went in. */
    void play (TestPluginProcessor& p, juce::MidiBuffer midi)
    {
        // The buffer was passed by value, so processBlock works on this local one and its raw
        // bytes can be compared afterwards.
        const auto before = midi.data;
        p.processBlock (audio, midi);
        EXPECT_EQ (midi.data, before);
    }

    void play (juce::MidiBuffer midi) { play (*processor, std::move (midi)); }

    brevin::Param& param (const juce::String& id) { return processor->param (id); }

    juce::String currentProgramName() const
    {
        // With no program loaded the file is a default juce::File, whose name is empty.
        return processor->presetsManager->currentFile().getFileNameWithoutExtension();
    }

    std::unique_ptr<TestPluginProcessor> processor;
    juce::AudioBuffer<float> audio;
};

//==============================================================================
// Control changes

struct ChannelCase
{
    // Zero accepts each channel; 1 to 16 accept just that one.
    int chosen; // ccMidiChan
    int event;  // the message's channel
    bool accepted;
};

class MidiChannelFilter : public MidiInput,
                          public ::testing::WithParamInterface<ChannelCase>
{
};

// One message tests two paths: gain is already mapped to controller 7 and mix is waiting to learn.
// If accepted, value 127 takes gain to its maximum of 24.0 and mix learns controller 7. If
// filtered out, gain keeps 0.0 and mix reports -1, which means no controller.
TEST_P (MidiChannelFilter, ControlChangesMoveTheirParametersOnlyOnTheChosenChannel)
{
    const auto c = GetParam();
    auto& p = start();
    p.setMidiChannel (c.chosen);
    p.midiMapper->setMapping (7, "gain");
    p.beginMidiLearn (&param ("mix"));

    play (midiBlock ({ cc (c.event, 7, 127) }));

    EXPECT_DOUBLE_EQ (param ("gain").getValue(), c.accepted ? 24.0 : 0.0);

    // MIDI learn hears the same messages only.
    EXPECT_EQ (p.midiMapper->getCCForParam ("mix"), c.accepted ? 7 : -1);
    p.endMidiLearn();
}

INSTANTIATE_TEST_SUITE_P (Channels, MidiChannelFilter,
                          ::testing::Values (ChannelCase { 3, 3, true },
                                             ChannelCase { 3, 4, false },
                                             ChannelCase { 0, 3, true },
                                             ChannelCase { 0, 4, true },
                                             ChannelCase { 0, 16, true },
                                             ChannelCase { 16, 16, true },
                                             ChannelCase { 1, 16, false }),
                          [] (const auto& paramInfo)
                          {
                              // GoogleTest needs unique names made of letters, digits and
                              // underscores, so the third row becomes "chosen0_event3".
                              return "chosen" + std::to_string (paramInfo.param.chosen) + "_event" + std::to_string (paramInfo.param.event);
                          });

TEST_F (MidiInput, OneControllerDrivesTwoParametersEachOnItsOwnRangeWithTheMidiSource)
{
    auto& p = start();
    p.midiMapper->setMapping (7, "gain");
    p.midiMapper->setMapping (7, "mix");

    play (midiBlock ({ cc (1, 7, 64) }));

    // The controller value is divided by 127, not 128, so that 127 reaches exactly 1.0. Here 64 /
    // 127 is about 0.504, which each parameter then spreads over its own range.
    EXPECT_DOUBLE_EQ (param ("gain").getValue(), param ("gain").denormalise (64.0 / 127.0));
    EXPECT_DOUBLE_EQ (param ("mix").getValue(), param ("mix").denormalise (64.0 / 127.0));
    EXPECT_NE (param ("gain").getValue(), param ("mix").getValue());

    const auto changes = p.takeChanges();
    // An assertion that stops the test is needed here, because changes[0] and changes[1] are
    // indexed below.
    ASSERT_EQ (changes.size(), 2u);
    for (const auto& change : changes)
        EXPECT_EQ (change.source, ParamChangeSource::midi);

    EXPECT_EQ (changes[0].param, p.paramSet.indexOf ("gain"));
    EXPECT_EQ (changes[1].param, p.paramSet.indexOf ("mix"));
    // Moves made by a controller leave nothing to undo.
    EXPECT_FALSE (p.undoManager.canUndo());
}

TEST_F (MidiInput, ControllerValuesZeroAndFullReachEveryParametersBounds)
{
    auto& p = start();

    // Each parameter gets its own controller, counting up from 20. Controller numbers end at 127,
    // so this scheme has room for 108 parameters.
    for (int i = 0; i < p.paramSet.params.size(); ++i)
        p.midiMapper->setMapping (20 + i, p.paramSet.ids[i]);

    // Going to full, to zero and back to full makes each parameter reach either bound from the
    // opposite one, whatever its default is.
    for (const auto value : { 127, 0, 127 })
    {
        juce::MidiBuffer midi;
        // Event i sits at sample i, which stays inside the 32-sample block as long as there are at
        // most 32 parameters.
        for (int i = 0; i < p.paramSet.params.size(); ++i)
            midi.addEvent (cc (1, 20 + i, value), i);

        play (std::move (midi));

        for (auto* q : p.paramSet.params)
        {
            SCOPED_TRACE (q->id + " at " + juce::String (value));
            EXPECT_DOUBLE_EQ (q->getValue(), value == 0 ? q->minimum : q->maximum);
        }
    }
}

TEST_F (MidiInput, LearningMapsTheControllerAndSetsTheParameterFromTheSameMessage)
{
    auto& p = start();
    vantor::test::EventLog log;
    // The cast names the listener base to register, and the removal at the end has to use the same
    // one.
    p.midiMapper->addListener (static_cast<brevin::ParamsMidiMapper::Listener*> (&log));

    p.beginMidiLearn (&param ("mix"));
    // This one message both creates the mapping and takes mix to 100.0, so the user need not move
    // the controller a second time.
    play (midiBlock ({ cc (5, 21, 127) }));

    EXPECT_EQ (p.midiMapper->getCCForParam ("mix"), 21);
    EXPECT_DOUBLE_EQ (param ("mix").getValue(), 100.0);
    EXPECT_EQ (log.take(), juce::StringArray ({ "mapping mix 21" }));

    // Learning ended: the controller keeps driving it, and another one maps nothing.
    p.endMidiLearn();
    // Controller 21 takes mix to 0.0. Controller 22 follows at full value, so it would show up in
    // mix or in the mappings if learning were still active.
    play (midiBlock ({ cc (5, 21, 0), cc (5, 22, 127) }));
    EXPECT_DOUBLE_EQ (param ("mix").getValue(), 0.0);
    EXPECT_EQ (p.midiMapper->getCCForParam ("mix"), 21);
    EXPECT_TRUE (p.midiMapper->getParamsForController (22).isEmpty());

    // The log is a local and the mapper lives until TearDown, so the log must be unregistered
    // before it goes out of scope.
    p.midiMapper->removeListener (static_cast<brevin::ParamsMidiMapper::Listener*> (&log));
}

TEST_F (MidiInput, OtherMessagesAreIgnored)
{
    auto& p = start (true);
    // Controller 7 is mapped so that a wrong match would move gain. The pitch wheel value 7 | (127
    // << 7) is 16263, which splits into the data bytes 7 and 127, and the SysEx payload holds the
    // three bytes of a real control change.
    p.midiMapper->setMapping (7, "gain");
    const auto gain = param ("gain").getValue();

    // Messages whose bytes look like a control change of controller 7 but are not one.
    play (midiBlock ({ juce::MidiMessage::noteOn (1, 7, (juce::uint8) 127),
                       juce::MidiMessage::noteOff (1, 7, (juce::uint8) 127),
                       juce::MidiMessage::aftertouchChange (1, 7, 127),
                       juce::MidiMessage::channelPressureChange (1, 7),
                       juce::MidiMessage::pitchWheel (1, 7 | (127 << 7)),
                       juce::MidiMessage::createSysExMessage ("\xb0\x07\x7f", 3),
                       juce::MidiMessage::midiClock() }));

    EXPECT_DOUBLE_EQ (param ("gain").getValue(), gain);
    EXPECT_TRUE (p.takeChanges().empty());
    // A program load would happen only here, so the current file can't be judged before the queue
    // has been drained.
    vantor::test::drainMessages();
    EXPECT_EQ (p.presetsManager->currentFile(), juce::File());
}

TEST_F (MidiInput, WithMidiDisabledNothingHappens)
{
    // A loadable program exists and program changes are on, so the disabled MIDI switch alone
    // keeps it from loading.
    writeMidiProgram ("1 First.vnpreset", 11.0);
    auto& p = start (true);
    p.midiMapper->setMapping (7, "gain");
    p.setMidiEnabled (false);
    p.beginMidiLearn (&param ("mix"));

    play (midiBlock ({ cc (1, 7, 127), cc (1, 21, 127), program (1, 0) }));
    vantor::test::drainMessages();

    EXPECT_DOUBLE_EQ (param ("gain").getValue(), 0.0);
    EXPECT_DOUBLE_EQ (param ("mix").getValue(), 50.0);
    EXPECT_EQ (p.midiMapper->getCCForParam ("mix"), -1);
    EXPECT_EQ (p.presetsManager->currentFile(), juce::File());
    EXPECT_TRUE (p.takeChanges().empty());
    // Audio is still rendered; only the MIDI input is ignored.
    EXPECT_EQ (p.renderCalls.load(), 1);
    p.endMidiLearn();
}

//==============================================================================
// A parameter that is not MIDI-learnable, like the product's bypass switch

class NotLearnable : public MidiInput
{
protected:
    /** A processor whose "enabled" switch takes no controller, as the product's bypass. */
    TestPluginProcessor& startWithoutLearnableSwitch()
    {
        auto& p = start();
        // The flag belongs to this processor's own parameter, so it must be cleared before the
        // test loads, restores or learns a mapping. Other processors keep a learnable switch.
        param ("enabled").midiLearnable = false;
        return p;
    }

    /** MIDI never drives the switch, while the gain mapped beside it moves. */
    void expectOnlyGainDriven()
    {
        // Needs gain mapped to controller 7 beforehand. Both directions of the mapping are
        // checked, from parameter to controller and from controller to parameters.
        EXPECT_EQ (processor->midiMapper->getCCForParam ("enabled"), -1);
        EXPECT_EQ (processor->midiMapper->getParamsForController (7), juce::StringArray ({ "gain" }));

        // Value 0 is what would reveal a driven switch: "enabled" rests at 1.0 and would drop to
        // its minimum, while gain moves to its minimum of -24.0.
        play (midiBlock ({ cc (1, 7, 0) }));
        EXPECT_DOUBLE_EQ (param ("enabled").getValue(), 1.0);
        EXPECT_DOUBLE_EQ (param ("gain").getValue(), -24.0);
    }

    /** A mapping made where the switch may be learned: "enabled" and "gain" on controller 7. */
    static void mapBoth (TestPluginProcessor& source)
    {
        source.midiMapper->setMapping (7, "enabled");
        source.midiMapper->setMapping (7, "gain");
    }
};

TEST_F (NotLearnable, AMappingPresetNamingItDrivesOnlyTheOthers)
{
    const auto file = brevin::PresetFolders::userMidiFolder ("Zentrel", "vantor").getChildFile ("Both.vnpreset");
    {
        // The source processor keeps its switch learnable, so it can save a mapping that the
        // second processor must partly refuse. The scope destroys it before that one is created.
        TestPluginProcessor source;
        mapBoth (source);
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (source.midiPresetsManager->savePresetFile (file));
    }
    // Makes sure the file really names the switch; otherwise the test would pass without testing
    // the refusal.
    ASSERT_TRUE (file.loadFileAsString().contains ("enabled=\"7\""));

    auto& p = startWithoutLearnableSwitch();
    p.midiPresetsManager->loadPresetFile (file, nullptr);
    ASSERT_EQ (p.midiPresetsManager->currentFile(), file);

    expectOnlyGainDriven();
}

TEST_F (NotLearnable, TheHostsStateNamingItDrivesOnlyTheOthers)
{
    juce::MemoryBlock state;
    {
        TestPluginProcessor source;
        source.setMidiEnabled (true);
        mapBoth (source);
        source.getStateInformation (state);
    }

    auto& p = startWithoutLearnableSwitch();
    p.setStateInformation (state.getData(), (int) state.getSize());
    // MIDI must still be on after the state is restored, or gain would not move in the check
    // below.
    ASSERT_TRUE (p.isMidiEnabled());

    expectOnlyGainDriven();
}

TEST_F (NotLearnable, LearningItMapsNothing)
{
    auto& p = startWithoutLearnableSwitch();
    p.midiMapper->setMapping (7, "gain");

    p.beginMidiLearn (&param ("enabled"));
    // The message arrives while learning is active. It still drives gain through its existing
    // mapping, but gives the switch none.
    play (midiBlock ({ cc (1, 7, 0) }));
    p.endMidiLearn();

    expectOnlyGainDriven();
}

//==============================================================================
// Program changes

TEST_F (MidiInput, ProgramChangesDoNothingWhileDisabled)
{
    writeMidiProgram ("1 First.vnpreset", 11.0);
    auto& p = start (false);

    play (midiBlock ({ program (1, 0) }));
    vantor::test::drainMessages();

    // Checked after draining, so the message was dropped and not merely waiting.
    EXPECT_EQ (p.presetsManager->currentFile(), juce::File());
    EXPECT_DOUBLE_EQ (param ("mix").getValue(), 50.0);

    // Switched on, the same message loads.
    p.setMidiProgramChangeEnabled (true);
    play (midiBlock ({ program (1, 0) }));
    vantor::test::drainMessages();
    EXPECT_EQ (currentProgramName(), "1 First");
}

TEST_F (MidiInput, ProgramNumbersFollowTheNaturalOrderOfTheBank)
{
    // Natural order compares the leading numbers, so "2 Pad" comes before "10 Lead", where plain
    // text order would put "10" first. The program in the subfolder comes last despite its 1. The
    // files are written out of order so that creation order can't give the right result.
    writeMidiProgram ("10 Lead.vnpreset", 10.0);
    writeMidiProgram ("2 Pad.vnpreset", 2.0);
    writeMidiProgram ("Sub/1 Keys.vnpreset", 1.0);
    auto& p = start (true);

    // The last row returns to program 0, showing that a program can be loaded again after others.
    const std::pair<int, const char*> expected[] = { { 0, "2 Pad" }, { 1, "10 Lead" }, { 2, "1 Keys" }, { 0, "2 Pad" } };

    for (const auto& [number, name] : expected)
    {
        SCOPED_TRACE (number);

        // Program changes come from any channel; the channel filter is for control changes.
        p.setMidiChannel (3);
        // The channels used are 16, 15, 14 and 16, never the chosen channel 3.
        play (midiBlock ({ program (16 - number, number) }));

        // The load waits for the message thread.
        EXPECT_NE (currentProgramName(), name);
        vantor::test::drainMessages();
        EXPECT_EQ (currentProgramName(), name);
        // Each file was written with a mix value equal to the number that begins its name, and
        // getDoubleValue reads just that number: "10 Lead" gives 10.0.
        EXPECT_DOUBLE_EQ (param ("mix").getValue(), juce::String (name).getDoubleValue());
        EXPECT_FALSE (p.presetsManager->modified());
    }
}

TEST_F (MidiInput, TheLastValidProgramChangeBeforeTheMessageThreadRunsIsLoaded)
{
    writeMidiProgram ("1 First.vnpreset", 11.0);
    writeMidiProgram ("2 Second.vnpreset", 22.0);
    writeMidiProgram ("3 Third.vnpreset", 33.0);
    auto& p = start (true);
    // Created after the processor and before any program change, so that it counts each load of
    // this test.
    LoadCounter loads (*p.presetsManager);

    // Within one block, and across two blocks; a number beyond the table changes nothing.
    play (midiBlock ({ program (1, 0), program (2, 2), program (1, 1), program (1, 99) }));
    vantor::test::drainMessages();
    // The numbers arrive as 0, 2, 1, 99. The table holds three programs, so 99 is ignored and 1
    // remains, which is "2 Second".
    EXPECT_EQ (currentProgramName(), "2 Second");

    play (midiBlock ({ program (1, 0) }));
    play (midiBlock ({ program (1, 2), program (1, 3) }));
    vantor::test::drainMessages();
    // The pending number goes from 0 to 2 across the two blocks, and 3 is just past the end of the
    // table, so 2 is loaded.
    EXPECT_EQ (currentProgramName(), "3 Third");
    EXPECT_DOUBLE_EQ (param ("mix").getValue(), 33.0);

    // One load per visit of the message thread.
    EXPECT_EQ (loads.count, 2);
}

TEST_F (MidiInput, AProgramLoadRecordsNoUndoStep)
{
    writeMidiProgram ("1 First.vnpreset", 11.0);
    auto& p = start (true);

    p.undoManager.beginNewTransaction();
    param ("gain").setValue (ParamChangeSource::widget, &p.undoManager, 6.0);
    const auto steps = p.undoManager.getUndoDescriptions();
    ASSERT_EQ (steps.size(), 1);

    // A fresh transaction keeps the widget's step apart: anything the load recorded would show up
    // as an action in this one or as a further description.
    p.undoManager.beginNewTransaction();
    play (midiBlock ({ program (1, 0) }));
    vantor::test::drainMessages();
    ASSERT_EQ (currentProgramName(), "1 First");

    EXPECT_EQ (p.undoManager.getUndoDescriptions(), steps);
    EXPECT_EQ (p.undoManager.getNumActionsInCurrentTransaction(), 0);

    // Undo takes back the widget's change and leaves the program's values.
    p.undoManager.undo();
    EXPECT_DOUBLE_EQ (param ("gain").getValue(), 0.0);
    EXPECT_DOUBLE_EQ (param ("mix").getValue(), 11.0);
}

TEST_F (MidiInput, AnInvalidFileTakesNoProgramNumber)
{
    writeMidiProgram ("0 A.vnpreset", 1.0);
    // The third argument makes this file invalid. It is still written, but the table counts three
    // programs out of four files.
    writeMidiProgram ("1 Broken.vnpreset", 99.0, "corvale");
    writeMidiProgram ("2 B.vnpreset", 2.0);
    writeMidiProgram ("3 C.vnpreset", 3.0);
    auto& p = start (true);
    ASSERT_EQ (p.getMidiProgramTable()->size(), 3);

    // The valid files close the gap: "2 B" takes number 1 and "3 C" number 2, although their names
    // begin with 2 and 3.
    const std::pair<int, const char*> accepted[] = { { 1, "2 B" }, { 2, "3 C" }, { 0, "0 A" } };

    for (const auto& [number, name] : accepted)
    {
        play (midiBlock ({ program (1, number) }));
        vantor::test::drainMessages();
        EXPECT_EQ (currentProgramName(), name) << number;
    }

    // Program 3 is beyond the table: nothing loads, even after the values changed.
    param ("mix").setValue (ParamChangeSource::widget, nullptr, 70.0);
    play (midiBlock ({ program (1, 3) }));
    vantor::test::drainMessages();
    EXPECT_EQ (currentProgramName(), "0 A");
    // The widget's 70.0 survives, which rules out a reload of "0 A" that the unchanged file name
    // alone would not reveal.
    EXPECT_DOUBLE_EQ (param ("mix").getValue(), 70.0);
}

TEST_F (MidiInput, ForgettingTheSelectionsDropsAProgramChangeNotLoadedYetAndEndsLearn)
{
    writeMidiProgram ("1 First.vnpreset", 11.0);
    auto& p = start (true);
    vantor::test::RecordingProcessorListener listener;
    p.addListener (&listener);

    // Two learn call-outs open and a program change waiting for the message thread.
    p.beginMidiLearn (&param ("gain"));
    p.beginMidiLearn (&param ("mix"));
    play (midiBlock ({ program (1, 0) }));
    // The pending number counts from zero, so 0 is the first program and -1 means that none is
    // waiting.
    ASSERT_EQ (p.pendingMidiProgram(), 0);
    ASSERT_TRUE (p.isUpdatePending());

    p.forgetProgramAndLearnSelections();
    // Both the number and the posted update have to go, since either one left behind could affect
    // a later visit of the message thread.
    EXPECT_EQ (p.pendingMidiProgram(), -1);
    EXPECT_FALSE (p.isUpdatePending());
    EXPECT_EQ (p.midiLearnParam(), nullptr);
    EXPECT_EQ (p.midiLearnCount(), 0);

    // Draining proves that no late callback still loads the program: mix keeps its default of
    // 50.0.
    vantor::test::drainMessages();
    EXPECT_EQ (p.presetsManager->currentFile(), juce::File());
    EXPECT_DOUBLE_EQ (param ("mix").getValue(), 50.0);

    // Learn is over: a controller maps nothing. Forgetting again, with nothing to forget, tells
    // nobody.
    play (midiBlock ({ cc (1, 7, 127) }));
    EXPECT_EQ (p.midiMapper->getCCForParam ("mix"), -1);
    p.forgetProgramAndLearnSelections();

    // Two learns were begun and forgetting ran twice, yet there are just two calls: one with 1
    // when learning started and one with 0 when it ended. The size is asserted first because the
    // entries are indexed below.
    ASSERT_EQ (listener.calls.size(), 2u);
    EXPECT_EQ (listener.calls[0].what, "midiLearn");
    EXPECT_EQ (listener.calls[0].value, 1);
    EXPECT_EQ (listener.calls[1].what, "midiLearn");
    EXPECT_EQ (listener.calls[1].value, 0);

    // The next program change loads as before.
    play (midiBlock ({ program (1, 0) }));
    vantor::test::drainMessages();
    EXPECT_EQ (currentProgramName(), "1 First");
    // The listener is a local that the processor would outlive, so it has to be removed here.
    p.removeListener (&listener);
}

//==============================================================================
// The shared table across instances

class SharedProgramTable : public MidiInput,
                           public ::testing::WithParamInterface<bool>
{
};

// The fixture's own processor stays null here, so the two local instances are the table's only
// users. The parameter chooses which of them closes first, because the table must not depend on
// the instance that created it.
TEST_P (SharedProgramTable, OutlivesEitherOfTwoInstances)
{
    const bool firstCloses = GetParam();
    writeMidiProgram ("1 First.vnpreset", 11.0);
    writeMidiProgram ("2 Second.vnpreset", 22.0);

    auto first = std::make_unique<TestPluginProcessor>();
    auto second = std::make_unique<TestPluginProcessor>();
    auto* table = first->getMidiProgramTable();
    ASSERT_EQ (second->getMidiProgramTable(), table);
    ASSERT_EQ (brevin::MidiProgramTable::getNumUsers(), 2);

    (firstCloses ? first : second).reset();
    auto& survivor = *(firstCloses ? second : first);
    EXPECT_EQ (brevin::MidiProgramTable::getNumUsers(), 1);
    // The same pointer shows that the survivor kept the shared table and did not build a new one.
    EXPECT_EQ (survivor.getMidiProgramTable(), table);

    // These instances did not come from start(), so both MIDI switches have to be turned on by
    // hand.
    survivor.setMidiEnabled (true);
    survivor.setMidiProgramChangeEnabled (true);
    play (survivor, midiBlock ({ program (1, 1) }));
    vantor::test::drainMessages();
    EXPECT_EQ (survivor.presetsManager->currentFile().getFileName(), "2 Second.vnpreset");
    EXPECT_DOUBLE_EQ (survivor.param ("mix").getValue(), 22.0);

    (firstCloses ? second : first).reset();
    // The table loses its last user here, which TearDown relies on as well.
    EXPECT_EQ (brevin::MidiProgramTable::getNumUsers(), 0);
}

INSTANTIATE_TEST_SUITE_P (ClosingOrder, SharedProgramTable, ::testing::Bool(),
                          [] (const auto& paramInfo)
                          { return paramInfo.param ? "firstClosesFirst" : "secondClosesFirst"; });

//==============================================================================
// The audio thread's heap

TEST_F (MidiInput, MessagesThatDriveNothingAllocateNothing)
{
    writeMidiProgram ("1 First.vnpreset", 11.0);
    auto& p = start (false);
    p.setMidiChannel (2);
    p.midiMapper->setMapping (7, "gain");

    // Each message fails for a different reason: controller 7 is mapped but arrives on channel 1,
    // controller 8 arrives on the chosen channel 2 but is unmapped, the next three are no control
    // changes, and program changes are off. The buffer is built before counting starts because
    // filling it allocates.
    auto midi = midiBlock ({ cc (1, 7, 127), cc (2, 8, 127), juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100),
                             juce::MidiMessage::pitchWheel (2, 100), juce::MidiMessage::createSysExMessage ("\x01\x02", 2),
                             program (1, 0) });

    // Calls processMidi directly, so that rendering is left out of the count.
    const auto counts = vantor::test::countAllocations ([&]
                                                        { p.processMidi (midi); });
    EXPECT_TRUE (counts.isEmpty()) << counts.allocations << " allocations";
    EXPECT_DOUBLE_EQ (param ("gain").getValue(), 0.0);
}

TEST_F (MidiInput, AProgramChangeAllocatesNothingOnceItsLoadIsPending)
{
    writeMidiProgram ("1 First.vnpreset", 11.0);
    writeMidiProgram ("2 Second.vnpreset", 22.0);
    auto& p = start (true);

    // The first posts the processor's one async message (JUCE's queue may grow for it); those
    // after it only move the number.
    auto first = midiBlock ({ program (1, 0) });
    p.processMidi (first);

    // The queue is not drained before this block, so the first load is still pending. With two
    // programs in the table, 1, 0 and 1 each replace the number and 5 is ignored, which leaves 1
    // for "2 Second".
    auto more = midiBlock ({ program (1, 1), program (1, 0), program (1, 1), program (1, 5) });
    const auto counts = vantor::test::countAllocations ([&]
                                                        { p.processMidi (more); });
    EXPECT_TRUE (counts.isEmpty()) << counts.allocations << " allocations";

    vantor::test::drainMessages();
    EXPECT_EQ (currentProgramName(), "2 Second");
}

} // namespace
