#include "support/AllocationCounter.h"
#include "support/CorvaleRenderFixture.h"
#include "support/LockCounter.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace vantor::test;

namespace
{
using P = CorvaleParameterTable::Index;
using Source = brevin::ParamChangeSource;
constexpr double rate = 48000.0;

template <typename Target>
void load (Target& p, P index, double value)
{
    p.getParam (index).setValue (Source::stateLoad, nullptr, value);
}

juce::AudioBuffer<float> noiseBuffer (int numChannels, int numSamples, juce::int64 seed, float level = 0.5f)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    juce::Random random (seed);

    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, level * (2.0f * random.nextFloat() - 1.0f));

    return buffer;
}

bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int channel)
{
    return std::memcmp (a.getReadPointer (channel), b.getReadPointer (channel), (size_t) a.getNumSamples() * sizeof (float)) == 0;
}

/** Every stage on: shift, reverse, drive, the filter in the loop with its LFO locked to the
    beat, modulation, ducking, crossing, high feedback. */
template <typename Target>
void everythingOn (Target& p)
{
    const std::pair<P, double> values[] {
        { P::dryWet, 60.0 },
        { P::timeLeft, 0.31 },
        { P::timeRight, 0.23 },
        { P::feedbackLeft, 90.0 },
        { P::feedbackRight, 85.0 },
        { P::feedbackCrossing, 40.0 },
        { P::leftModRate, 0.8 },
        { P::leftModAmp, 3.0 },
        { P::rightModRate, 1.1 },
        { P::rightModAmp, 4.0 },
        { P::reverse, 50.0 },
        { P::drive, 40.0 },
        { P::freqShiftLeft, 6.0 },
        { P::freqShiftRight, -4.0 },
        { P::filterActive, 1.0 },
        { P::filterInFeedback, 1.0 },
        { P::filterType, 3.0 },
        { P::hplpHpFilterFreq, 300.0 },
        { P::hplpLpFilterFreq, 5000.0 },
        { P::filterLfoDepth, 1500.0 },
        { P::filterSync, 1.0 },
        { P::filterSyncedTime, 10.0 },
        { P::duckingActive, 1.0 },
        { P::duckingThreshold, -24.0 },
        { P::duckingRatio, 4.0 },
        { P::phaseLeft, 1.0 },
        { P::outputGain, 3.0 },
    };

    for (const auto& [index, value] : values)
        load (p, index, value);
}

/** Both rigs render their copy of the same block: their outputs must agree bit for bit. */
::testing::AssertionResult renderAlike (std::unique_ptr<EngineRig> (&processors)[2], juce::AudioBuffer<float> (&buffers)[2],
                                        juce::MidiBuffer& midi, int numSamples)
{
    processors[0]->processBlock (buffers[0], midi);
    processors[1]->processBlock (buffers[1], midi);

    for (int channel = 0; channel < buffers[0].getNumChannels(); ++channel)
        if (std::memcmp (buffers[0].getReadPointer (channel), buffers[1].getReadPointer (channel), (size_t) numSamples * sizeof (float)) != 0)
            return ::testing::AssertionFailure() << "channel " << channel;

    return ::testing::AssertionSuccess();
}

} // namespace

//==============================================================================
TEST (CorvaleRenderSafety, BeforeAnyPreparationTheAudioPasses)
{
    CorvaleAudioProcessor processor;
    juce::MidiBuffer midi;

    for (auto channels : { 2, 1, 3 })
    {
        const auto input = noiseBuffer (channels, 700, channels);
        auto buffer = input;
        processor.processBlock (buffer, midi);

        for (int channel = 0; channel < channels; ++channel)
            EXPECT_TRUE (sameSamples (buffer, input, channel)) << channels << " channels, channel " << channel;
    }
}

TEST_F (CorvaleRenderFixture, AOneChannelBufferGetsTheLeftSideOfTheStereoRender)
{
    // Crossing makes the left output depend on the right side, which must therefore run.
    const auto setUp = [] (EngineRig& p)
    {
        load (p, P::dryWet, 50.0);
        load (p, P::timeRight, 0.1);
        load (p, P::feedbackLeft, 60.0);
        load (p, P::feedbackRight, 60.0);
        load (p, P::feedbackCrossing, 50.0);
    };

    processor = makeNeutralProcessor (setUp);
    auto stereo = makeNeutralProcessor (setUp);

    const auto signal = noise (100 * blockSize, 17, 0.5f);
    const auto expected = run (*stereo, Stereo::both (signal)).left;

    juce::AudioBuffer<float> buffer (1, blockSize);
    juce::MidiBuffer midi;
    Signal out;

    for (size_t start = 0; start < signal.size(); start += blockSize)
    {
        buffer.copyFrom (0, 0, signal.data() + start, blockSize);
        processor->processBlock (buffer, midi);
        out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + blockSize);
    }

    ASSERT_EQ (out.size(), expected.size());
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ (out[i], expected[i]) << i;
}

TEST_F (CorvaleRenderFixture, ChannelsBeyondTheSecondAreLeftAlone)
{
    auto stereo = makeNeutralProcessor();
    juce::MidiBuffer midi;

    for (int block = 0; block < 40; ++block)
    {
        const auto input = noiseBuffer (4, blockSize, 100 + block);
        auto wide = input;
        juce::AudioBuffer<float> pair (2, blockSize);
        pair.copyFrom (0, 0, input, 0, 0, blockSize);
        pair.copyFrom (1, 0, input, 1, 0, blockSize);

        processor->processBlock (wide, midi);
        stereo->processBlock (pair, midi);

        ASSERT_TRUE (sameSamples (wide, input, 2));
        ASSERT_TRUE (sameSamples (wide, input, 3));
        ASSERT_EQ (std::memcmp (wide.getReadPointer (0), pair.getReadPointer (0), blockSize * sizeof (float)), 0);
        ASSERT_EQ (std::memcmp (wide.getReadPointer (1), pair.getReadPointer (1), blockSize * sizeof (float)), 0);
    }
}

TEST_F (CorvaleProcessorRenderFixture, WithoutInputsTheBuffersOldContentsAreNoInput)
{
    processor = std::make_unique<CorvaleAudioProcessor>();
    setNeutral (*processor);
    load (*processor, P::dryWet, 50.0);
    processor->setPlayConfigDetails (0, 2, rate, blockSize);
    ASSERT_EQ (processor->getTotalNumInputChannels(), 0);
    processor->prepareToPlay (rate, blockSize);

    // What an output-only buffer holds on the way in is not sound to delay or pass on.
    juce::MidiBuffer midi;

    for (int block = 0; block < 40; ++block)
    {
        auto buffer = noiseBuffer (2, blockSize, block);
        processor->processBlock (buffer, midi);

        for (int channel = 0; channel < 2; ++channel)
            ASSERT_EQ (buffer.getMagnitude (channel, 0, blockSize), 0.0f) << block;
    }
}

TEST_F (CorvaleRenderFixture, ChangingBlockSizesKeepTheEchoOnItsSample)
{
    // Larger and smaller blocks than prepared, in any order: the echo stays where it belongs.
    juce::Random random (3);
    const auto length = echoSamples + 4000;
    const auto input = impulseInput (length);
    Signal out;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;

    for (int start = 0; start < length;)
    {
        const auto n = juce::jmin (length - start, 1 + random.nextInt (3000));
        buffer.setSize (2, n, false, false, true);

        for (int i = 0; i < n; ++i)
        {
            buffer.setSample (0, i, input.left[(size_t) (start + i)]);
            buffer.setSample (1, i, input.right[(size_t) (start + i)]);
        }

        processor->processBlock (buffer, midi);
        out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + n);
        start += n;
    }

    EXPECT_TRUE (allFinite (out));
    EXPECT_TRUE (exactlySilent (out, 0, echoSamples));
    EXPECT_GT (std::abs (out[(size_t) echoSamples]), 0.01f);
}

TEST_F (CorvaleProcessorRenderFixture, EveryPreparationSizesTheDuckingKey)
{
    processor = makeNeutralProcessor ([] (CorvaleAudioProcessor& p)
                                      { load (p, P::duckingActive, 1.0); });

    // The same rate, a longer block: the key must be ready for it before the render runs.
    processor->prepareToPlay (rate, 4096);

    auto buffer = noiseBuffer (2, 4096, 5);
    const auto input = buffer;
    juce::MidiBuffer midi;
    processor->processBlock (buffer, midi);

    const auto counts = countAllocations ([&]
                                          {
        for (int block = 0; block < 8; ++block)
        {
            buffer.makeCopyOf (input, true);
            processor->processBlock (buffer, midi);
        } });

    EXPECT_EQ (counts.allocations, 0u);
}

TEST_F (CorvaleProcessorRenderFixture, TheFirstBlocksAfterAPreparationAllocateNothing)
{
    // The first block applies the delay times the settings give (the default synced divisions,
    // or long free times set before the preparation): the preparation has made the room for
    // their reverse chunks.
    const std::function<void (CorvaleAudioProcessor&)> setUps[] {
        [] (CorvaleAudioProcessor&) {},
        [] (CorvaleAudioProcessor& p)
        {
            load (p, P::syncLeft, 0.0);
            load (p, P::syncRight, 0.0);
            load (p, P::timeLeft, 1.9);
            load (p, P::timeRight, 1.7);
        },
    };

    for (const auto& setUp : setUps)
    {
        auto fresh = std::make_unique<CorvaleAudioProcessor>();
        setUp (*fresh);
        fresh->prepareToPlay (sampleRate, blockSize);

        auto buffer = noiseBuffer (2, blockSize, 3);
        juce::MidiBuffer midi;

        const auto counts = countAllocations ([&]
                                              {
            for (int block = 0; block < 4; ++block)
                fresh->processBlock (buffer, midi); });

        EXPECT_EQ (counts.allocations, 0u);
    }
}

//==============================================================================
struct BeatCase
{
    const char* name;
    double ppq;
    int numerator, denominator;
    double expectedFraction; // of the synced period, at the block start
};

class CorvaleFilterLfoBeatTest : public CorvaleRenderFixture,
                                 public ::testing::WithParamInterface<BeatCase>
{
};

TEST_P (CorvaleFilterLfoBeatTest, ThePhaseIsThePositionWithinThePeriod)
{
    const auto& c = GetParam();
    TestPlayHead playHead;

    processor = makeNeutralProcessor ([&] (EngineRig& p)
                                      {
        load (p, P::filterActive, 1.0);
        load (p, P::filterLfoDepth, 500.0);
        load (p, P::filterSync, 1.0);
        load (p, P::filterSyncedTime, 10.0); // "1/4": 2 Hz at 120 BPM in 4/4
        playHead.play (0, 120.0, c.numerator, c.denominator);
        playHead.info.setPpqPosition (c.ppq);
        p.setPlayHead (&playHead); });

    run (Stereo::silence (blockSize));

    // Locked at the block's start, then one block further at 2 Hz.
    const auto& lfo = processor->getFilterLfo();
    ASSERT_EQ (lfo.getRate(), 2.0f);
    const auto expected = std::fmod (c.expectedFraction * 1024.0 + blockSize * lfo.getOscillator().getIncrement(), 1024.0);
    EXPECT_NEAR (lfo.getPhase(), expected, 1.0e-6);
}

INSTANTIATE_TEST_SUITE_P (
    Positions, CorvaleFilterLfoBeatTest,
    ::testing::Values (
        BeatCase { "InTheSong", 5.25, 4, 4, 0.25 },
        // Pre-roll: a quarter note before the start is three quarters into a period.
        BeatCase { "BeforeTheSongStarts", -0.3, 4, 4, 0.7 },
        BeatCase { "FarBeforeTheStart", -1001.75, 4, 4, 0.25 },
        // A host that reports no denominator: the beat counts as a whole note, the quarter
        // period lasts a quarter of a beat.
        BeatCase { "NoDenominator", -0.3, 4, 0, 0.8 },
        BeatCase { "SevenEighths", 1.5, 7, 8, 0.75 }),
    [] (const auto& testInfo)
    { return std::string (testInfo.param.name); });

//==============================================================================
TEST_F (CorvaleProcessorRenderFixture, TheSteadyStateAllocatesNothingAndTakesNoLock)
{
    TestPlayHead playHead;
    processor = makeNeutralProcessor ([&playHead] (CorvaleAudioProcessor& p)
                                      {
        everythingOn (p);
        playHead.play (96000, 97.0, 7, 8);
        p.setPlayHead (&playHead); });

    juce::MidiBuffer midi;
    auto buffer = noiseBuffer (2, blockSize, 1);
    const auto advancing = [&playHead] (int)
    { playHead.advance (blockSize); };

    // Two seconds of sound first: the reverse chunks take their sizes, the lines fill.
    run (Stereo { noise (96000, 1, 0.5f), noise (96000, 2, 0.5f) }, blockSize, advancing);

    juce::Random random (9);
    std::vector<juce::AudioBuffer<float>> inputs;
    for (int i = 0; i < 16; ++i)
        inputs.push_back (noiseBuffer (2, blockSize, 50 + i));

    AllocationCounts allocations;
    std::size_t locks = 0;
    {
        ScopedLockCounter lockCounter;
        ScopedAllocationCounter allocationCounter;

        for (int block = 0; block < 400; ++block)
        {
            // Any block size up to the prepared one, as hosts do.
            const auto n = block % 3 == 0 ? 1 + random.nextInt (blockSize) : blockSize;
            juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), 2, n); // refers, allocates nothing
            view.copyFrom (0, 0, inputs[(size_t) block % inputs.size()], 0, 0, n);
            view.copyFrom (1, 0, inputs[(size_t) block % inputs.size()], 1, 0, n);
            playHead.advance (n);
            processor->processBlock (view, midi);
        }

        allocations = allocationCounter.getCounts();
        locks = lockCounter.getNumLocks();
    }

    EXPECT_EQ (allocations.allocations, 0u);
    EXPECT_EQ (allocations.deallocations, 0u);

    if (ScopedLockCounter::countsLocks())
    {
        EXPECT_EQ (locks, 0u);
    }
}

//==============================================================================
// Random automation of every automatable parameter, random blocks, and a host whose transport
// wanders: negative positions, odd and broken metres, tempos from nothing to absurd, jumps and
// loops. The output must stay finite, bounded and free of subnormal numbers.
struct SoakCase
{
    double sampleRate;
    int seconds;
};

class CorvaleSoakTest : public ::testing::TestWithParam<SoakCase>
{
};

TEST_P (CorvaleSoakTest, RandomAutomationStaysFiniteBoundedAndNormal)
{
    const auto fs = GetParam().sampleRate;
    const auto total = (juce::int64) (GetParam().seconds * fs);
    constexpr int maxBlock = 2048;

    CorvaleAudioProcessor processor;
    TestPlayHead playHead;
    playHead.play (-3 * (juce::int64) fs, 120.0, 7, 8, fs);
    processor.setPlayHead (&playHead);
    processor.prepareToPlay (fs, maxBlock);

    std::vector<int> automatable;
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    for (int i = 0; i < processor.getNumParameters(); ++i)
        if (processor.isParameterAutomatable (i))
            automatable.push_back (i);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    ASSERT_EQ (automatable.size(), 50u);

    juce::Random random { (juce::int64) fs };
    juce::AudioBuffer<float> buffer (2, maxBlock);
    juce::MidiBuffer midi;
    float largest = 0.0f;
    double phase = 0.0;

    const int metres[][2] { { 4, 4 }, { 7, 8 }, { 5, 4 }, { 3, 16 }, { 0, 0 }, { 13, 8 }, { 1, 1 } };
    const double tempos[] { 120.0, 0.0, -30.0, 3.0, 10.0, 61.7, 240.0, 999.0 };

    for (juce::int64 done = 0; done < total;)
    {
        const auto n = (int) juce::jmin ((juce::int64) (1 + random.nextInt (maxBlock)), total - done);

        // A few parameters move at every block, anywhere in their range.
        for (int k = random.nextInt (4); --k >= 0;)
        {
            const auto index = automatable[(size_t) random.nextInt ((int) automatable.size())];
            JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
            processor.setParameter (index, random.nextFloat());
            JUCE_END_IGNORE_WARNINGS_GCC_LIKE
        }

        // Now and then the host changes its mind about the transport.
        if (random.nextInt (50) == 0)
        {
            const auto& metre = metres[random.nextInt (7)];
            playHead.info.setTimeSignature (juce::AudioPlayHead::TimeSignature { metre[0], metre[1] });
            playHead.info.setBpm (tempos[random.nextInt (8)]);
            playHead.info.setIsLooping (random.nextBool());
            playHead.info.setIsPlaying (random.nextInt (5) != 0);
            playHead.describes = random.nextInt (10) != 0;
            playHead.moveTo ((juce::int64) ((random.nextDouble() - 0.7) * 20.0 * fs));
        }

        // Noise, tones or silence, at levels up to full scale.
        const auto kind = random.nextInt (4);
        const auto level = random.nextFloat();
        buffer.setSize (2, n, false, false, true);

        for (int i = 0; i < n; ++i)
        {
            phase += 2.0 * juce::MathConstants<double>::pi * 330.0 / fs;
            const auto tone = (float) std::sin (phase);
            buffer.setSample (0, i, kind == 0 ? 0.0f : level * (kind == 1 ? tone : 2.0f * random.nextFloat() - 1.0f));
            buffer.setSample (1, i, kind == 0 ? 0.0f : level * (kind == 3 ? tone : 2.0f * random.nextFloat() - 1.0f));
        }

        processor.processBlock (buffer, midi);
        playHead.advance (n);

        for (int channel = 0; channel < 2; ++channel)
        {
            const auto* samples = buffer.getReadPointer (channel);

            for (int i = 0; i < n; ++i)
            {
                ASSERT_TRUE (std::isfinite (samples[i])) << "at " << done + i;
                ASSERT_NE (std::fpclassify (samples[i]), FP_SUBNORMAL) << "at " << done + i;
                largest = std::max (largest, std::abs (samples[i]));
            }
        }

        done += n;
    }

    // Inputs up to 1 with up to +12 dB of output gain, echoes held by the loop's limiters: the
    // output limiters pull anything at 4 or more back toward 0.99 (a loop that ran away would
    // pass any bound within seconds).
    EXPECT_LT (largest, 16.0f);
    RecordProperty ("largestOutput", juce::String (largest).toStdString());
}

INSTANTIATE_TEST_SUITE_P (Rates, CorvaleSoakTest,
                          ::testing::Values (SoakCase { 44100.0, 180 }, SoakCase { 96000.0, 120 }, SoakCase { 192000.0, 60 }),
                          [] (const auto& testInfo)
                          { return juce::String (juce::roundToInt (testInfo.param.sampleRate)).toStdString() + "Hz"; });

//==============================================================================
TEST (CorvaleRenderShortcuts, ChangeNoBitOfTheOutput)
{
    // The same render with and without the shortcuts, through a drive that moves to 0, rests
    // there, leaves it and comes back; the drive moves between the loop's input and the echoes;
    // the shifts stop and start on either side; the delay times jump between long ones and ones
    // shorter than a block (the loop then runs in short stretches, and sample by sample while
    // the lines crossfade); the reverse mix goes to 0, rests there across several of those jumps
    // (the reverse chunks change size meanwhile) and comes back; the input has silences, signed
    // zeros and sound.
    std::unique_ptr<EngineRig> processors[2];

    for (auto& p : processors)
    {
        p = std::make_unique<EngineRig>();
        everythingOn (*p);
        load (*p, P::drive, 0.0);
        p->prepareToPlay (rate, 512);
    }

    processors[1]->setShortcutsEnabled (false);

    juce::Random random (77);
    juce::AudioBuffer<float> buffers[2] { juce::AudioBuffer<float> (2, 512), juce::AudioBuffer<float> (2, 512) };
    juce::MidiBuffer midi;

    for (int block = 0; block < 1200; ++block)
    {
        if (block % 50 == 0)
        {
            const auto drive = random.nextInt (3) == 0 ? 100.0 * random.nextDouble() : 0.0;
            const auto inLoop = random.nextBool() ? 1.0 : 0.0;
            const auto dryWet = random.nextInt (4) == 0 ? 100.0 : 50.0;
            const double shifts[] { 0.0, 6.0, -4.0 };
            const double times[] { 0.001, 0.0042, 0.31 };
            const auto shiftLeft = shifts[random.nextInt (3)];
            const auto shiftRight = shifts[random.nextInt (3)];
            const auto timeLeft = times[random.nextInt (3)];
            const auto timeRight = times[random.nextInt (3)];

            for (auto& p : processors)
            {
                load (*p, P::drive, drive);
                load (*p, P::filterInFeedback, inLoop);
                load (*p, P::dryWet, dryWet);
                load (*p, P::freqShiftLeft, shiftLeft);
                load (*p, P::freqShiftRight, shiftRight);
                load (*p, P::timeLeft, timeLeft);
                load (*p, P::timeRight, timeRight);
            }
        }

        if (block % 150 == 25)
        {
            const double reverses[] { 0.0, 0.0, 35.0, 0.0, 100.0, 0.0, 0.0, 60.0 };

            for (auto& p : processors)
                load (*p, P::reverse, reverses[(block / 150) % 8]);
        }

        const auto n = 1 + random.nextInt (512);
        const auto kind = random.nextInt (3);

        for (auto& b : buffers)
            b.setSize (2, n, false, false, true);

        for (int channel = 0; channel < 2; ++channel)
        {
            for (int i = 0; i < n; ++i)
            {
                const auto x = kind == 0 ? 0.0f : (kind == 1 ? -0.0f : 0.8f * (2.0f * random.nextFloat() - 1.0f));
                buffers[0].setSample (channel, i, x);
                buffers[1].setSample (channel, i, x);
            }
        }

        ASSERT_TRUE (renderAlike (processors, buffers, midi, n)) << "block " << block;
    }
}

TEST (CorvaleRenderShortcuts, ChangeNoBitOfTheLoopWhileTheModulationStopsAndStarts)
{
    // The loop with and without its shortcuts: the modulation LFOs stop (one side, both, or
    // with a depth of 0), rest, and start again, with equal or different settings on the two
    // sides (the right LFO then glides toward or away from the left one); the feedback glides
    // or holds, with and without crossing; the filter moves into and out of the loop and
    // switches on and off; the delay times jump between long ones and ones shorter than a block.
    std::unique_ptr<EngineRig> processors[2];

    for (auto& p : processors)
    {
        p = std::make_unique<EngineRig>();
        load (*p, P::feedbackLink, 0.0);
        load (*p, P::feedbackLeft, 70.0);
        load (*p, P::feedbackRight, 60.0);
        p->prepareToPlay (rate, 512);
    }

    processors[1]->setShortcutsEnabled (false);

    juce::Random random (123);
    juce::AudioBuffer<float> buffers[2] { juce::AudioBuffer<float> (2, 512), juce::AudioBuffer<float> (2, 512) };
    juce::MidiBuffer midi;
    int restingSettings = 0;

    for (int block = 0; block < 1500; ++block)
    {
        if (block % 30 == 0)
        {
            const double rates[] { 0.0, 0.0, 0.7, 3.0 };
            const double amounts[] { 0.0, 2.0, 10.0 };
            const double times[] { 0.0015, 0.004, 0.2, 0.33 };
            auto rateLeft = rates[random.nextInt (4)], amountLeft = amounts[random.nextInt (3)];
            auto rateRight = rates[random.nextInt (4)], amountRight = amounts[random.nextInt (3)];

            if (random.nextBool())
            {
                rateRight = rateLeft;
                amountRight = amountLeft;
            }

            restingSettings += rateLeft == 0.0 && rateRight == 0.0 ? 1 : 0;

            const auto feedbackLeft = random.nextBool() ? 70.0 : 100.0 * random.nextDouble();
            const auto crossing = random.nextInt (3) == 0 ? 30.0 : 0.0;
            const auto inLoop = random.nextInt (3) == 0 ? 1.0 : 0.0;
            const auto filterOn = random.nextInt (4) == 0 ? 0.0 : 1.0;
            const auto timeLeft = times[random.nextInt (4)];
            const auto timeRight = random.nextBool() ? timeLeft : times[random.nextInt (4)];

            for (auto& p : processors)
            {
                load (*p, P::leftModRate, rateLeft);
                load (*p, P::leftModAmp, amountLeft);
                load (*p, P::rightModRate, rateRight);
                load (*p, P::rightModAmp, amountRight);
                load (*p, P::feedbackLeft, feedbackLeft);
                load (*p, P::feedbackCrossing, crossing);
                load (*p, P::filterInFeedback, inLoop);
                load (*p, P::filterActive, filterOn);
                load (*p, P::timeLeft, timeLeft);
                load (*p, P::timeRight, timeRight);
            }
        }

        const auto n = 1 + random.nextInt (512);
        const auto kind = random.nextInt (4);

        for (auto& b : buffers)
            b.setSize (2, n, false, false, true);

        for (int channel = 0; channel < 2; ++channel)
        {
            for (int i = 0; i < n; ++i)
            {
                // Now and then a burst loud enough to make the loop's limiters work.
                const auto x = kind == 0 ? 0.0f : (kind == 1 ? 3.0f : 0.8f) * (2.0f * random.nextFloat() - 1.0f);
                buffers[0].setSample (channel, i, x);
                buffers[1].setSample (channel, i, x);
            }
        }

        ASSERT_TRUE (renderAlike (processors, buffers, midi, n)) << "block " << block;
    }

    EXPECT_GT (restingSettings, 5);
}

TEST (CorvaleRenderShortcuts, ChangeNoBitWhileTheEchoBandPassRunsBesideTheLoopOrNot)
{
    // From the default setting (the band-pass on the echoes, which then runs beside the loop's
    // shifters), the conditions for that come and go: the filter switches off and on, moves into
    // the loop and back, changes type and back; the drive leaves 0 and returns; the reverse is
    // heard and unheard again; the centre and bandwidth glide; the filter LFO runs, stops and
    // rests at depth 0; the shifts move and stop; the delay times jump to ones shorter than a
    // block (the loop runs in short stretches, and sample by sample while the lines crossfade);
    // the feedback goes to 0 and back (the shifters' outputs then fade to the flush level while
    // the echoes still sound). Blocks of every length, some a piece long or longer than the steering's look-ahead, with
    // silences of either sign, tiny values and sound. With and without the shortcuts, bit for
    // bit: the filter's states, the steering and the LFO must come out of each block as they
    // would, or the blocks after it differ.
    std::unique_ptr<EngineRig> processors[2];

    for (auto& p : processors)
    {
        p = std::make_unique<EngineRig>();
        load (*p, P::filterLfoRate, 0.7);
        p->prepareToPlay (rate, 512);
    }

    processors[1]->setShortcutsEnabled (false);

    juce::Random random (4242);
    juce::AudioBuffer<float> buffers[2] { juce::AudioBuffer<float> (2, 512), juce::AudioBuffer<float> (2, 512) };
    juce::MidiBuffer midi;

    for (int block = 0; block < 1400; ++block)
    {
        std::vector<std::pair<P, double>> changes;

        if (block % 20 == 0)
        {
            const double times[] { 0.001, 0.0042, 0.25, 0.25, 0.5 };
            const double shifts[] { 0.0, 0.0, 0.0, 5.0, -9.0 };
            const auto time = times[random.nextInt (5)];
            changes.insert (changes.end(), { { P::timeLeft, time },
                                             { P::timeRight, random.nextBool() ? time : times[random.nextInt (5)] },
                                             { P::freqShiftLeft, shifts[random.nextInt (5)] },
                                             { P::freqShiftRight, shifts[random.nextInt (5)] },
                                             { P::drive, random.nextInt (4) == 0 ? 30.0 : 0.0 },
                                             { P::reverse, random.nextInt (5) == 0 ? 40.0 : 0.0 },
                                             { P::feedbackLeft, random.nextInt (3) == 0 ? 0.0 : 50.0 } });
        }

        if (block % 20 == 10)
        {
            changes.insert (changes.end(), { { P::filterActive, random.nextInt (6) == 0 ? 0.0 : 1.0 },
                                             { P::filterInFeedback, random.nextInt (6) == 0 ? 1.0 : 0.0 },
                                             { P::filterType, random.nextInt (6) == 0 ? (double) random.nextInt (4) : 1.0 } });
        }

        if (block % 33 == 7)
            changes.insert (changes.end(), { { P::bpFilterFreq, 100.0 + 9000.0 * random.nextDouble() },
                                             { P::bpFilterBandwidth, 20.0 + 3000.0 * random.nextDouble() } });

        if (block % 45 == 15)
        {
            const double depths[] { 0.0, 0.0, 900.0 };
            const double rates[] { 0.0, 0.7, 3.0 };
            changes.insert (changes.end(), { { P::filterLfoDepth, depths[random.nextInt (3)] },
                                             { P::filterLfoRate, rates[random.nextInt (3)] } });
        }

        for (auto& p : processors)
            for (const auto& [index, value] : changes)
                load (*p, index, value);

        const auto choice = random.nextInt (10);
        const auto n = choice == 0   ? 1 + random.nextInt (8)
                       : choice == 1 ? 256 * (1 + random.nextInt (3))
                       : choice == 2 ? 2040 + random.nextInt (40)
                                     : 1 + random.nextInt (512);
        const auto kind = random.nextInt (5);

        for (auto& b : buffers)
            b.setSize (2, n, false, false, true);

        for (int channel = 0; channel < 2; ++channel)
        {
            for (int i = 0; i < n; ++i)
            {
                const auto noise = 2.0f * random.nextFloat() - 1.0f;
                const auto x = kind == 0 ? 0.0f : kind == 1 ? -0.0f
                                              : kind == 2   ? 1.0e-30f * noise
                                                            : 0.7f * noise;
                buffers[0].setSample (channel, i, x);
                buffers[1].setSample (channel, i, x);
            }
        }

        ASSERT_TRUE (renderAlike (processors, buffers, midi, n)) << "block " << block;
    }
}

TEST (CorvaleRenderShortcuts, ChangeNoBitWhileTheGainsSettleAndLeave)
{
    // With and without the shortcuts, in the three layouts (stereo; a mono input in a stereo
    // buffer; a one-channel buffer): the input gains glide to 0 dB, rest there and leave, together
    // or apart (untouched, the input goes into the loop from the host buffer); the mix reaches
    // full wet, rests there and leaves (without the dry signal the echoes make the output alone);
    // the reverse is unheard for a while; the drive and the filter's place change meanwhile.
    // Blocks of every length (short ones approach a target geometrically), with silences and
    // signed zeros among the sound; then the same long stretch of noise, which shows any state
    // left apart.
    const std::pair<int, int> layouts[] { { 2, 2 }, { 1, 2 }, { 1, 1 } };

    for (const auto& [inputs, channels] : layouts)
    {
        SCOPED_TRACE (juce::String (inputs) + " inputs, " + juce::String (channels) + " channels");
        std::unique_ptr<EngineRig> processors[2];

        for (auto& p : processors)
        {
            p = std::make_unique<EngineRig>();
            load (*p, P::inputGainsLink, 0.0);
            load (*p, P::timeLeft, 0.011);
            load (*p, P::timeRight, 0.007);
            p->setNumInputChannels (inputs);
            p->prepareToPlay (rate, 512);
        }

        processors[1]->setShortcutsEnabled (false);

        juce::Random random (inputs * 10 + channels);
        juce::AudioBuffer<float> buffers[2] { juce::AudioBuffer<float> (channels, 512), juce::AudioBuffer<float> (channels, 512) };
        juce::MidiBuffer midi;

        const auto render = [&] (int block, int n, int kind)
        {
            for (auto& b : buffers)
                b.setSize (channels, n, false, false, true);

            for (int channel = 0; channel < channels; ++channel)
            {
                for (int i = 0; i < n; ++i)
                {
                    auto x = 0.7f * (2.0f * random.nextFloat() - 1.0f);

                    if (kind == 0 || (kind == 1 && random.nextInt (3) == 0))
                        x = random.nextBool() ? 0.0f : -0.0f;

                    buffers[0].setSample (channel, i, x);
                    buffers[1].setSample (channel, i, x);
                }
            }

            ASSERT_TRUE (renderAlike (processors, buffers, midi, n)) << "block " << block;
        };

        for (int block = 0; block < 1600; ++block)
        {
            if (block % 20 == 0)
            {
                const double gains[] { 0.0, 0.0, -0.1, -6.0, -91.0 };
                const double mixes[] { 100.0, 100.0, 99.9, 50.0, 0.0 };
                const auto gainLeft = gains[random.nextInt (5)];
                const auto gainRight = random.nextBool() ? gainLeft : gains[random.nextInt (5)];
                const auto mix = mixes[random.nextInt (5)];
                const auto reverse = random.nextInt (4) == 0 ? 40.0 : 0.0;
                const auto drive = random.nextInt (4) == 0 ? 30.0 : 0.0;
                const auto inLoop = random.nextInt (4) == 0 ? 1.0 : 0.0;

                for (auto& p : processors)
                {
                    load (*p, P::leftInputGain, gainLeft);
                    load (*p, P::rightInputGain, gainRight);
                    load (*p, P::dryWet, mix);
                    load (*p, P::reverse, reverse);
                    load (*p, P::drive, drive);
                    load (*p, P::filterInFeedback, inLoop);
                }
            }

            render (block, 1 + random.nextInt (512), random.nextInt (6));

            if (HasFatalFailure())
                return;
        }

        // Every ramp leaves where it rested: a gain left apart would show at once.
        for (auto& p : processors)
        {
            load (*p, P::leftInputGain, -3.0);
            load (*p, P::rightInputGain, -3.0);
            load (*p, P::dryWet, 50.0);
            load (*p, P::reverse, 40.0);
        }

        for (int block = 0; block < 200; ++block)
        {
            render (1600 + block, 512, 5);

            if (HasFatalFailure())
                return;
        }
    }
}

//==============================================================================
// The filter's shortcuts: each filter type in and out of the loop, with the filter LFO still
// (its output then stays at zero, of either sign) or moving, stopping now and then (it then
// glides to rest) and running again, and with the resonance or bandwidth held or moving. The cut-off targets move now and then (the bases glide, then sit on
// them), the filter is switched off and on (the output filter fades) and is moved across the
// loop for a while (the output filter then plays out the countdown), and the type switches
// away and back (the output filters crossfade); blocks of every length, some longer than any
// before, with silences among the sound.
namespace
{
struct FilterShortcutCase
{
    int type;
    bool inLoop;
    double lfoDepth;
    bool resonanceMoves;
};

void PrintTo (const FilterShortcutCase& c, std::ostream* os)
{
    *os << "type " << c.type << (c.inLoop ? " in the loop" : " outside the loop") << ", LFO depth " << c.lfoDepth
        << (c.resonanceMoves ? ", resonance moving" : ", resonance held");
}

class CorvaleFilterShortcuts : public ::testing::TestWithParam<FilterShortcutCase>
{};

std::vector<FilterShortcutCase> filterShortcutCases()
{
    std::vector<FilterShortcutCase> cases;

    for (int type = 0; type < 4; ++type)
        for (auto inLoop : { false, true })
            for (auto depth : { 0.0, 900.0 })
                for (auto moves : { false, true })
                    cases.push_back ({ type, inLoop, depth, moves });

    return cases;
}
} // namespace

TEST_P (CorvaleFilterShortcuts, ChangeNoBitOfTheOutput)
{
    const auto c = GetParam();
    std::unique_ptr<EngineRig> processors[2];

    for (auto& p : processors)
    {
        p = std::make_unique<EngineRig>();
        const std::pair<P, double> values[] {
            { P::dryWet, 70.0 },
            { P::timeLeft, 0.05 },
            { P::timeRight, 0.037 },
            { P::feedbackLeft, 70.0 },
            { P::feedbackRight, 60.0 },
            { P::filterActive, 1.0 },
            { P::filterInFeedback, c.inLoop ? 1.0 : 0.0 },
            { P::filterType, (double) c.type },
            { P::lpFilterFreq, 1800.0 },
            { P::bpFilterFreq, 900.0 },
            { P::hpFilterFreq, 400.0 },
            { P::hplpHpFilterFreq, 250.0 },
            { P::hplpLpFilterFreq, 4000.0 },
            { P::lpFilterRes, 0.4 },
            { P::hpFilterRes, 0.3 },
            { P::bpFilterBandwidth, 600.0 },
            { P::filterLfoRate, 0.7 },
            { P::filterLfoDepth, c.lfoDepth },
        };

        for (const auto& [index, value] : values)
            load (*p, index, value);

        p->prepareToPlay (rate, 512);
    }

    processors[1]->setShortcutsEnabled (false);

    juce::Random random (1000 + c.type);
    juce::AudioBuffer<float> buffers[2] { juce::AudioBuffer<float> (2, 512), juce::AudioBuffer<float> (2, 512) };
    juce::MidiBuffer midi;

    for (int block = 0; block < 400; ++block)
    {
        std::vector<std::pair<P, double>> changes;

        if (block % 37 == 20)
        {
            const auto f = 300.0 + 3000.0 * random.nextDouble();
            changes.insert (changes.end(), { { P::lpFilterFreq, f }, { P::bpFilterFreq, f }, { P::hpFilterFreq, 0.3 * f }, { P::hplpHpFilterFreq, 0.1 * f }, { P::hplpLpFilterFreq, 2.0 * f } });
        }

        if (c.resonanceMoves && block % 23 == 5)
        {
            changes.insert (changes.end(), { { P::lpFilterRes, random.nextDouble() }, { P::hpFilterRes, random.nextDouble() }, { P::bpFilterBandwidth, 20.0 + 3000.0 * random.nextDouble() } });
        }

        if (block % 100 == 60)
            changes.push_back ({ P::filterActive, 0.0 });
        else if (block % 100 == 64)
            changes.push_back ({ P::filterActive, 1.0 });

        if (block % 150 == 90)
            changes.push_back ({ P::filterInFeedback, c.inLoop ? 0.0 : 1.0 });
        else if (block % 150 == 110)
            changes.push_back ({ P::filterInFeedback, c.inLoop ? 1.0 : 0.0 });

        // The filter LFO stops (it glides to rest) and runs again.
        if (block % 120 == 30)
            changes.push_back ({ P::filterLfoRate, 0.0 });
        else if (block % 120 == 80)
            changes.push_back ({ P::filterLfoRate, 0.7 });

        if (block == 250)
            changes.push_back ({ P::filterType, (double) ((c.type + 1) % 4) });
        else if (block == 251)
            changes.push_back ({ P::filterType, (double) c.type });

        for (auto& p : processors)
            for (const auto& [index, value] : changes)
                load (*p, index, value);

        const auto n = block == 300 ? 1500 : 1 + random.nextInt (random.nextInt (4) == 0 ? 8 : 512);
        const auto kind = (block / 40) % 4 == 3 ? 0 : 2;

        for (auto& b : buffers)
            b.setSize (2, n, false, false, true);

        for (int channel = 0; channel < 2; ++channel)
        {
            for (int i = 0; i < n; ++i)
            {
                const auto x = kind == 0 ? 0.0f : 0.5f * (2.0f * random.nextFloat() - 1.0f);
                buffers[0].setSample (channel, i, x);
                buffers[1].setSample (channel, i, x);
            }
        }

        ASSERT_TRUE (renderAlike (processors, buffers, midi, n)) << "block " << block;
    }
}

INSTANTIATE_TEST_SUITE_P (Table, CorvaleFilterShortcuts, ::testing::ValuesIn (filterShortcutCases()),
                          [] (const auto& testInfo)
                          {
                              const auto& c = testInfo.param;
                              return "Type" + std::to_string (c.type) + (c.inLoop ? "InLoop" : "OutOfLoop")
                                     + (c.lfoDepth > 0.0 ? "LfoMoving" : "LfoStill") + (c.resonanceMoves ? "ResonanceMoving" : "ResonanceHeld");
                          });
