/*
 * Puts one prepared CorvaleAudioProcessor under concurrent use, then checks that what it holds can
 * still be saved and restored. SetUp makes the fixed material: four controller mappings, two
 * preset files and two saved states. Two std::threads then render and write parameters while the
 * test's own thread does the message work. The done flags tell that thread when the workers no
 * longer touch the processor, so that it can take its listeners away. The checks run after the
 * joins, on one thread.
 */
#include <gtest/gtest.h>

#include "framework/model/ParamChangeSource.h"
#include "framework/model/ParamsMidiMapper.h"
#include "framework/model/PresetFileManager.h"
#include "plugin/engine/CorvaleAudioProcessor.h"
#include "support/MessagePump.h"
#include "support/ProcessorTestSupport.h"

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

// The three threads of a session at once, on one processor: the audio thread renders with MIDI
// controllers and learning, the host's thread writes parameters and saves and restores the
// state, the message thread adds and removes listeners, loads presets, undoes and redoes and
// restores whole states. Each runs a fixed number of steps. Run under ThreadSanitizer too.

namespace
{
using Source = brevin::ParamChangeSource;

struct CountingParamListener : public brevin::Param::Listener
{
    // Atomic, so the count stays exact whichever thread the callback arrives on.
    void paramChanged (brevin::Param*, int, double, double) override { ++calls; }
    std::atomic<int> calls { 0 };
};

struct NullProcessorListener : public brevin::PluginProcessor::Listener
{
    void isMidiEnabledChanged (brevin::PluginProcessor*, bool) override {}
    void isMidiProgramChangeEnabledChanged (brevin::PluginProcessor*, bool) override {}
    void ccMidiChanChanged (brevin::PluginProcessor*, int) override {}
    void midiLearnChanged (brevin::PluginProcessor*, bool) override {}
};

/** The values a state holds: those of the saveable parameters. */
std::vector<double> valuesOf (const CorvaleAudioProcessor& processor)
{
    std::vector<double> values;
    for (auto* p : processor.paramSet.params)
        if (p->saveable)
            values.push_back (p->getValue());
    return values;
}

/** The value at a fraction of the parameter's range, on its grid. */
double valueAt (const brevin::Param& p, double fraction)
{
    // The value snaps to the nearest step counted from the minimum. With a range of 0 to 10, an
    // interval of 4 and a fraction of 0.25, v is 2.5, or 0.625 steps, which rounds to one step and
    // gives 4. An interval of zero skips the division and keeps v as it is.
    const auto v = p.minimum + fraction * (p.maximum - p.minimum);
    return p.interval > 0.0 ? p.minimum + std::round ((v - p.minimum) / p.interval) * p.interval : v;
}

juce::MemoryBlock stateOf (CorvaleAudioProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return state;
}

class ThreadedStressTest : public ::testing::Test
{
protected:
    using P = CorvaleParameterTable::Index;

    void SetUp() override
    {
        processor = std::make_unique<CorvaleAudioProcessor>();
        processor->setPlayConfigDetails (2, 2, 48000.0, blockSize);
        processor->prepareToPlay (48000.0, blockSize);
        processor->setMidiEnabled (true);

        auto& params = processor->paramSet.params;
        // The mappings below index the first four entries, so the processor must offer at least
        // four learnable parameters.
        for (auto* p : params)
            if (p->midiLearnable && learnable.size() < 6)
                learnable.push_back (p);

        // Controllers 20 to 23 get fixed targets. The audio thread also sends 30 to 32, which stay
        // unmapped here so that learning has controllers to pick up.
        for (int i = 0; i < 4; ++i)
            processor->midiMapper->setMapping (20 + i, learnable[(size_t) i]->id);

        // Two presets and two whole states for the message thread to go back and forth between.
        auto& presets = *processor->presetsManager;
        presetA = presets.userFolder.getChildFile ("Stress A.vnpreset");
        presetB = presets.userFolder.getChildFile ("Stress B.vnpreset");

        for (auto* p : params)
            p->setValue (Source::widget, nullptr, valueAt (*p, 0.25));
        ASSERT_TRUE (presets.savePresetFile (presetA));
        stateA = stateOf (*processor);

        for (auto* p : params)
            p->setValue (Source::widget, nullptr, valueAt (*p, 0.75));
        ASSERT_TRUE (presets.savePresetFile (presetB));

        // The second state differs in its MIDI settings too, so that restoring it calls the
        // processor's listeners.
        processor->setMidiProgramChangeEnabled (true);
        processor->setMidiChannel (2);
        stateB = stateOf (*processor);
        // Only stateB is meant to carry those settings; the threads start with program changes off
        // and channel 0.
        processor->setMidiProgramChangeEnabled (false);
        processor->setMidiChannel (0);

        // With an empty history, the undo steps of the message thread can't reach back into this
        // setup.
        processor->undoManager.clearUndoHistory();
    }

    void TearDown() override { processor.reset(); }

    // Renders 1500 blocks of 256 samples, 8 seconds at 48 kHz, without waiting between them. The
    // noise is drawn anew for each block because processBlock works in place. Bad samples are only
    // counted; the test asserts on the total after the join.
    void renderOnAudioThread()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        juce::Random random (11);

        for (int block = 0; block < audioBlocks; ++block)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (ch, i, random.nextFloat() - 0.5f);

            midi.clear();
            // The remainder keeps the values within MIDI's 0 to 127. Block 21 sends controller 21
            // with 147 % 128 = 19 at its first sample, then controller 30 with 21 halfway through.
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 20 + block % 4, (block * 7) % 128), 0);
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 30 + block % 3, block % 128), blockSize / 2);

            processor->processBlock (buffer, midi);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    if (! std::isfinite (buffer.getSample (ch, i)))
                        nonFiniteSamples.fetch_add (1);
        }
    }

    void writeOnHostThread()
    {
        juce::Random random (23);
        const auto count = processor->paramSet.params.size();

        JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
        for (int step = 0; step < hostSteps; ++step)
        {
            processor->setParameter (random.nextInt (count), random.nextFloat());

            // Steps 39, 79 and so on to 599, 15 times in all. Other threads may change values
            // between the save and the restore, so the restore can put back values that are
            // already out of date.
            if (step % 40 == 39)
            {
                const auto state = stateOf (*processor);
                processor->setStateInformation (state.getData(), (int) state.getSize());
            }
        }
        JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    }

    // Called on the test's own thread, which therefore acts as the message thread. Nine kinds of
    // step take turns for 40 rounds, with messages pumped after each step.
    void workOnMessageThread()
    {
        auto& params = processor->paramSet.params;
        auto& presets = *processor->presetsManager;
        juce::Random random (37);

        std::vector<std::unique_ptr<CountingParamListener>> paramListeners;
        for (int i = 0; i < 8; ++i)
            paramListeners.push_back (std::make_unique<CountingParamListener>());

        vantor::test::CountingPresetListener presetListener;
        NullProcessorListener processorListener;

        for (int step = 0; step < messageSteps; ++step)
        {
            // Eight listeners against nine kinds of step means that a round does not remove the
            // listener it has just added. Step 0 adds listener 0 and step 64 removes it, so it
            // hears about seven rounds of changes.
            auto& listener = *paramListeners[(size_t) (step % 8)];
            auto* param = params[random.nextInt (params.size())];

            switch (step % 9)
            {
                case 0:
                    param->addListener (&listener);
                    presets.addListener (&presetListener);
                    processor->addListener (&processorListener);
                    break;
                case 1:
                    // The parameter was drawn at random and not remembered, so the listener is
                    // taken off all of them.
                    for (auto* p : params) p->removeListener (&listener);
                    presets.removeListener (&presetListener);
                    processor->removeListener (&processorListener);
                    break;
                case 2: presets.loadPresetFile (presetA, &processor->undoManager); break;
                case 3: presets.loadPresetFile (presetB, &processor->undoManager); break;
                case 4: processor->undoManager.undo(); break;
                case 5: processor->undoManager.redo(); break;
                case 6: processor->setStateInformation (stateA.getData(), (int) stateA.getSize()); break;
                case 7: processor->setStateInformation (stateB.getData(), (int) stateB.getSize()); break;
                case 8:
                    // This case falls on steps 8, 17, 26 and so on, alternately even and odd: one
                    // round starts learning and the next ends it.
                    if (step % 2 == 0)
                        processor->beginMidiLearn (learnable[(size_t) random.nextInt ((int) learnable.size())]);
                    else
                        processor->endMidiLearn();
                    break;
                default: break;
            }

            vantor::test::runMessageLoop (1);
        }

        processor->endMidiLearn();

        // Messages are still handled while the workers finish. The listeners have to stay until
        // both are done, because a worker's change could otherwise call one that is being removed.
        while (! (audioDone && hostDone))
            vantor::test::runMessageLoop (5);

        // Every listener is gone before it is deleted.
        for (auto& l : paramListeners)
            for (auto* p : params)
                p->removeListener (l.get());
        presets.removeListener (&presetListener);
        processor->removeListener (&processorListener);
    }

    static constexpr int blockSize = 256;
    static constexpr int audioBlocks = 1500;
    static constexpr int hostSteps = 600;
    static constexpr int messageSteps = 360;

    std::unique_ptr<CorvaleAudioProcessor> processor;
    // These point into the processor's parameter set and must not be used after TearDown resets
    // it.
    std::vector<brevin::Param*> learnable;
    juce::File presetA, presetB;
    juce::MemoryBlock stateA, stateB;
    std::atomic<bool> audioDone { false }, hostDone { false };
    std::atomic<int> nonFiniteSamples { 0 };
};

TEST_F (ThreadedStressTest, AudioHostAndMessageThreadsTogetherLeaveAConsistentState)
{
    std::thread audio ([this]
                       { renderOnAudioThread(); audioDone = true; });
    std::thread host ([this]
                      { writeOnHostThread(); hostDone = true; });
    workOnMessageThread();
    // Join before the last drain, so that no worker can add messages or change values while the
    // checks run.
    audio.join();
    host.join();
    vantor::test::drainMessages();

    EXPECT_EQ (nonFiniteSamples.load(), 0);

    // Every value is a value its parameter can hold.
    for (auto* p : processor->paramSet.params)
    {
        SCOPED_TRACE (p->id.toStdString());
        EXPECT_TRUE (std::isfinite (p->getValue()));
        EXPECT_GE (p->getValue(), p->minimum);
        EXPECT_LE (p->getValue(), p->maximum);
    }

    // The state saved now restores to the same values, mappings and state, in a new instance
    // and in this one.
    const auto saved = stateOf (*processor);
    const auto values = valuesOf (*processor);

    // Values are compared as exact doubles and states byte for byte, so even a rounding difference
    // in the round trip fails.
    CorvaleAudioProcessor restored;
    restored.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (valuesOf (restored), values);
    EXPECT_TRUE (stateOf (restored) == saved) << stateOf (restored).toString() << "\n"
                                              << saved.toString();

    for (auto* p : processor->paramSet.params)
        EXPECT_EQ (restored.midiMapper->getCCForParam (p->id), processor->midiMapper->getCCForParam (p->id)) << p->id;

    processor->setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (valuesOf (*processor), values);
    EXPECT_TRUE (stateOf (*processor) == saved);

    // Nothing was lost on the way: the undo history walks back and forth and ends where it
    // ended the first time, and a listener added now hears every change.
    const auto walkHistory = [this]
    {
        // Returns the values at the redone end. The first walk is the reference for the second,
        // not the values saved above, since parameter writes and restored states need not match
        // the end of the history.
        while (processor->undoManager.canUndo())
            processor->undoManager.undo();
        while (processor->undoManager.canRedo())
            processor->undoManager.redo();
        return valuesOf (*processor);
    };

    const auto afterFirstWalk = walkHistory();
    EXPECT_EQ (walkHistory(), afterFirstWalk);

    CountingParamListener listener;
    for (auto* p : processor->paramSet.params)
        p->addListener (&listener);
    // Going to the minimum, or to the maximum when already there, makes this a real change
    // wherever the range isn't empty. One call per parameter is the least to expect; more are
    // accepted.
    for (auto* p : processor->paramSet.params)
        p->setValue (Source::widget, nullptr, p->getValue() > p->minimum ? p->minimum : p->maximum);
    for (auto* p : processor->paramSet.params)
        p->removeListener (&listener);
    EXPECT_GE (listener.calls.load(), processor->paramSet.params.size());
}
} // namespace
