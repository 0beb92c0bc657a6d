/*
 * Renders impulses, noise bursts and tones through a complete engine and checks where the echoes
 * fall, how much energy they hold and whether two renders agree. A test sets the parameters while
 * a neutral processor is being built, sends signals through run and measures the returned
 * channels. The processor keeps its delay memory between calls of run, so a test that plays in
 * several steps counts from the start of the last one: after n samples already played, an echo
 * appears n samples earlier in the new output. The transport tests also steer a play head that the
 * engine reads while rendering.
 */
#include "support/CorvaleRenderFixture.h"

#include "plugin/engine/tempo/TempoDivisions.h"

#include <cstring>

using namespace vantor::test;

namespace
{
using P = CorvaleParameterTable::Index;
using Source = brevin::ParamChangeSource;

// Writes a value in the parameter's own unit, not normalised to 0..1: seconds for the delay times
// (0.25 is 12000 samples at 48 kHz), percent for the feedback, and an index into the labels for a
// synced division.
void load (EngineRig& p, P index, double value)
{
    p.getParam (index).setValue (Source::stateLoad, nullptr, value);
}

/** The parameter value of a division of the delay times, by its label. */
double divisionValue (const char* label)
{
    // Looking the label up keeps the tests independent of the order of the divisions, since the
    // parameter stores only the position in that list.
    return (double) TempoDivisions::labels().indexOf (label);
}

/** A Hann-windowed 1 kHz burst: its energy lies far from the shifters' 40 Hz high-pass and
    near-Nyquist low-pass, so that a pass through the loop keeps it. */
Signal burst (int length, int burstLength = 1024, float amplitude = 0.5f)
{
    auto s = silence (length);

    // A length below burstLength cuts the burst off before its window has closed, so the burst
    // then ends abruptly. The rest of the signal stays silent.
    for (int i = 0; i < burstLength && i < length; ++i)
    {
        // Dividing by burstLength - 1 puts a zero on both the first and the last sample: i = 0 and
        // i = 1023 both give 0.5 - 0.5 * 1. It also means that burstLength must be at least 2.
        const auto window = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * i / (burstLength - 1));
        // One cycle takes 48 samples at 48 kHz, so the default burst holds about 21 cycles. Its
        // sum of squares is about 0.25 * 3/8 * 1/2 * 1024 = 48, far above the limits of 1.0 that
        // the energy tests use to tell an echo from silence.
        s[(size_t) i] = amplitude * (float) (window * std::sin (juce::MathConstants<double>::twoPi * 1000.0 * i / 48000.0));
    }

    return s;
}

/** a + gain * b, sample by sample. */
Signal sum (const Signal& a, const Signal& b, float gain = 1.0f)
{
    // The result has the length of a, and b must be at least as long. A gain of -1 gives the
    // difference of two channels.
    auto s = a;
    for (size_t i = 0; i < s.size(); ++i)
        s[i] += gain * b[i];
    return s;
}
} // namespace

//==============================================================================
struct EchoPlacement
{
    // Becomes the suffix of the test's name, so it must be unique in the suite and hold only
    // characters that GoogleTest accepts there, such as letters and digits.
    const char* name;
    std::function<void (EngineRig&)> setUp;
    std::function<void (TestPlayHead&)> transport; // empty: no play head
    // Index of the first sample that is not zero, counted from the impulse at sample 0: 0.25 s *
    // 48000 = 12000. It also sets how long the render is.
    int expectedSample;
};

class CorvaleEchoPlacementTest : public CorvaleRenderFixture,
                                 public ::testing::WithParamInterface<EchoPlacement>
{
};

TEST_P (CorvaleEchoPlacementTest, TheImpulseComesBackAtExactlyItsSample)
{
    const auto& c = GetParam();
    TestPlayHead playHead;

    // The play head is filled before the engine receives it, and both happen during the set-up, so
    // the synced delay times are already in force when the impulse arrives.
    processor = makeNeutralProcessor ([&c, &playHead] (EngineRig& p)
                                      {
        c.setUp (p);

        if (c.transport)
        {
            c.transport (playHead);
            p.setPlayHead (&playHead);
        } });

    // The 2000 extra samples leave room for the echo itself and for one that comes late, which
    // firstAbove can then report.
    const auto out = run (impulseInput (c.expectedSample + 2000));

    for (const auto* channel : { &out.left, &out.right })
    {
        // The range starts at sample 0, where the impulse goes in, so this also demands that no
        // dry signal reaches the output.
        EXPECT_TRUE (exactlySilent (*channel, 0, c.expectedSample)) << "first sound at " << firstAbove (*channel, 0.0f);
        // Asks for a real level at the expected sample. Without it, a tiny residue there would
        // satisfy the check for the first non-zero sample.
        EXPECT_GT (std::abs ((*channel)[(size_t) c.expectedSample]), 0.01f);
        EXPECT_EQ (firstAbove (*channel, 0.0f), c.expectedSample);
    }
}

INSTANTIATE_TEST_SUITE_P (
    Times, CorvaleEchoPlacementTest,
    ::testing::Values (
        EchoPlacement { "Free250ms", [] (EngineRig&) {}, {}, 12000 },
        EchoPlacement { "Free1ms", [] (EngineRig& p)
                        { load (p, P::timeLeft, 0.001); load (p, P::timeRight, 0.001); },
                        {},
                        48 },
        EchoPlacement { "SyncedEighthAt120",
                        [] (EngineRig& p)
                        {
                            for (auto [sync, division] : { std::pair { P::syncLeft, P::timeSyncedLeft }, std::pair { P::syncRight, P::timeSyncedRight } })
                            {
                                load (p, sync, 1.0);
                                load (p, division, divisionValue ("1/8"));
                            }
                        },
                        [] (TestPlayHead& h)
                        { h.play (0, 120.0, 4, 4); h.info.setIsPlaying (false); },
                        12000 },
        EchoPlacement { "SyncedEighthIn6Over8",
                        [] (EngineRig& p)
                        {
                            for (auto [sync, division] : { std::pair { P::syncLeft, P::timeSyncedLeft }, std::pair { P::syncRight, P::timeSyncedRight } })
                            {
                                load (p, sync, 1.0);
                                load (p, division, divisionValue ("1/8"));
                            }
                        },
                        // The beat is an eighth: a 1/8 lasts one beat, 0.5 s at 120.
                        [] (TestPlayHead& h)
                        { h.play (0, 120.0, 6, 8); h.info.setIsPlaying (false); },
                        24000 },
        EchoPlacement { "StaticModulationOf5ms",
                        [] (EngineRig& p)
                        {
                            // With this set-up the whole amplitude is added to the delay as a
                            // constant offset: 5 ms is 240 samples, and 12000 + 240 = 12240.
                            load (p, P::leftModAmp, 5.0);
                            load (p, P::rightModAmp, 5.0);
                        },
                        {},
                        12240 }),
    [] (const auto& testInfo)
    { return std::string (testInfo.param.name); });

TEST_F (CorvaleRenderFixture, SyncedTimesFollowATempoChangeAtTheNextBlock)
{
    TestPlayHead playHead;
    playHead.play (0, 120.0);

    processor = makeNeutralProcessor ([&playHead] (EngineRig& p)
                                      {
        load (p, P::syncLeft, 1.0);
        load (p, P::timeSyncedLeft, divisionValue ("1/4"));
        p.setPlayHead (&playHead); });

    // A quarter note lasts 60 / BPM seconds: 0.5 s at 120 and 0.6 s at 100. This first reading
    // needs no rendered block, while the later ones run one block so that the engine picks up the
    // new tempo.
    EXPECT_FLOAT_EQ (processor->getRenderParameters().effectiveTimeLeft.load(), 0.5f);

    playHead.info.setBpm (100.0);
    run (Stereo::silence (blockSize));
    EXPECT_FLOAT_EQ (processor->getRenderParameters().effectiveTimeLeft.load(), 0.6f);

    // A host that reports no tempo (0 or less) leaves the tempo where it was.
    for (auto broken : { 0.0, -120.0 })
    {
        // The tempo to keep is the last valid one, 100, and not the 120 of the start. An engine
        // that fell back to its first tempo would therefore fail here.
        playHead.info.setBpm (broken);
        run (Stereo::silence (blockSize));
        EXPECT_EQ (processor->getRenderParameters().tempo.load(), 100.0);
        EXPECT_FLOAT_EQ (processor->getRenderParameters().effectiveTimeLeft.load(), 0.6f);
    }

    // Very slow tempos are held at 10 BPM: "1/4" then lasts 6 s.
    playHead.info.setBpm (4.0);
    run (Stereo::silence (blockSize));
    EXPECT_EQ (processor->getRenderParameters().tempo.load(), 10.0);
    EXPECT_FLOAT_EQ (processor->getRenderParameters().effectiveTimeLeft.load(), 6.0f);
}

TEST_F (CorvaleRenderFixture, LinkedSyncedTimesBothFollowTheLeftDivision)
{
    processor = makeNeutralProcessor ([] (EngineRig& p)
                                      {
        load (p, P::syncLeft, 1.0);
        load (p, P::timeSyncedLeft, divisionValue ("1/8"));
        // The link is switched on before the right side gets its differing values, so the render
        // has to resolve the conflict itself.
        load (p, P::timesLink, 1.0);

        // An undo sets each twin on its own, so the right side can differ while linked.
        for (auto [index, value] : { std::pair { P::syncRight, 0.0 }, std::pair { P::timeRight, 1.3 },
                                     std::pair { P::timeSyncedRight, divisionValue ("1/2") } })
            p.getParam (index).setValue (Source::undoRedo, nullptr, value); });

    // Makes sure that the two sides really differ; otherwise equal echoes would prove nothing.
    ASSERT_EQ (processor->getParam (P::timeSyncedRight).getValue(), divisionValue ("1/2"));
    // The right side's own settings would put its echo far outside these 14000 samples: 1.3 s is
    // 62400 samples, and a 1/2 at 120 BPM is 48000. An echo at 12000 can only come from the left
    // side's 1/8.
    const auto out = run (impulseInput (14000));
    EXPECT_EQ (firstAbove (out.left, 0.0f), 12000);
    EXPECT_EQ (firstAbove (out.right, 0.0f), 12000);
}

//==============================================================================
class CorvaleFeedbackTest : public CorvaleRenderFixture,
                            public ::testing::WithParamInterface<double>
{
};

TEST_P (CorvaleFeedbackTest, EachEchoKeepsTheSquareOfTheFeedbackOfTheEnergyBefore)
{
    const auto feedback = GetParam();
    processor = makeNeutralProcessor ([feedback] (EngineRig& p)
                                      {
        load (p, P::feedbackLeft, feedback * 100.0);
        load (p, P::feedbackRight, feedback * 100.0); });

    const auto out = run (Stereo::both (burst (5 * echoSamples + 4000)));

    for (const auto* channel : { &out.left, &out.right })
    {
        std::vector<double> energies;

        // Each window opens 200 samples before its echo and runs 3000, so it holds the 1024
        // samples of the burst and about 1800 samples of tail. The input is 4000 samples longer
        // than five echo times so that the fifth window fits.
        for (int k = 1; k <= 5; ++k)
            energies.push_back (windowEnergy (*channel, k * echoSamples - 200, 3000));

        // The ratios below divide by these energies, so the first echo has to be clearly present.
        ASSERT_GT (energies[0], 1.0);

        for (size_t k = 1; k < energies.size(); ++k)
        {
            SCOPED_TRACE (k);
            // Energy goes with the square of the amplitude: a feedback of 0.5 leaves 0.25 of it,
            // and 0.95 leaves 0.9025. The tolerance is 0.1 % of the expected ratio, so it is
            // equally strict for small and large feedback.
            EXPECT_NEAR (energies[k] / energies[k - 1], feedback * feedback, 1.0e-3 * feedback * feedback);
        }

        // Nothing between the echoes.
        EXPECT_LT (windowEnergy (*channel, echoSamples + 4000, echoSamples - 5000), 1.0e-9);
    }
}

INSTANTIATE_TEST_SUITE_P (Amounts, CorvaleFeedbackTest, ::testing::Values (0.3, 0.5, 0.8, 0.95));

TEST_F (CorvaleRenderFixture, FullCrossingMakesAPingPongThatStartsOnTheSideThatWasFed)
{
    processor = makeNeutralProcessor ([] (EngineRig& p)
                                      {
        load (p, P::timeLeft, 0.25);  // 12000 samples
        load (p, P::timeRight, 0.125); // 6000 samples
        load (p, P::feedbackLeft, 70.0);
        load (p, P::feedbackRight, 70.0);
        load (p, P::feedbackCrossing, 100.0); });

    const auto length = 50000;
    // Only the left side is fed, so whatever sounds on the right must have crossed over.
    const auto out = run (Stereo { burst (length), silence (length) });

    // Left in, 12000 later out of the left line and into the right one, 6000 later out of the
    // right line and back into the left one: left 12000, right 18000, left 30000, right 36000.
    const auto energyAt = [] (const Signal& s, int at)
    { return windowEnergy (s, at - 200, 3000); };
    const auto first = energyAt (out.left, 12000);

    ASSERT_GT (first, 1.0);
    // Each pass through the feedback scales the amplitude by 0.7 and the energy by 0.49. Three
    // passes after the first echo leave 0.49 * 0.49 * 0.49, about 0.118. Measuring against the
    // first echo removes any gain that the echoes have in common.
    EXPECT_NEAR (energyAt (out.right, 18000) / first, 0.49, 0.49e-3);
    EXPECT_NEAR (energyAt (out.left, 30000) / first, 0.49 * 0.49, 0.49 * 0.49e-3);
    EXPECT_NEAR (energyAt (out.right, 36000) / first, 0.49 * 0.49 * 0.49, 0.49 * 0.49 * 0.49e-3);

    // And nowhere else: no echo of its own line on either side (only the all-passes' faint
    // tails reach past an echo).
    for (auto at : { 6000, 12000, 24000, 30000 })
        EXPECT_LT (energyAt (out.right, at), 1.0e-9 * first) << at;
    // 24000 is where the left line would repeat its own first echo, 12000 + 12000. On the right,
    // the same position is 18000 + 6000. Sound there would mean that part of the feedback stayed
    // on its own side.
    for (auto at : { 18000, 24000, 36000 })
        EXPECT_LT (energyAt (out.left, at), 1.0e-9 * first) << at;
}

TEST_F (CorvaleRenderFixture, TheFeedbackLimitersHoldARunawayLoop)
{
    processor = makeNeutralProcessor ([] (EngineRig& p)
                                      {
        load (p, P::timeLeft, 0.01);
        load (p, P::timeRight, 0.013);
        load (p, P::feedbackLeft, 100.0);
        load (p, P::feedbackRight, 100.0);
        load (p, P::feedbackCrossing, 35.0); });

    // Two seconds of loud noise fed into a loop that loses nothing, then eight of silence.
    const auto loud = 2 * 48000, total = 10 * 48000;
    // The input is as long as the whole render, so the loop is left to itself from sample 96000 on
    // while the output is still recorded.
    auto input = Stereo::both (silence (total));
    const auto noiseSignal = noise (loud, 7, 0.9f);
    std::copy (noiseSignal.begin(), noiseSignal.end(), input.left.begin());
    std::copy (noiseSignal.begin(), noiseSignal.end(), input.right.begin());

    const auto out = run (input);

    for (const auto* channel : { &out.left, &out.right })
    {
        ASSERT_TRUE (allFinite (*channel));
        // The loop sums to at most the input plus a limited echo before the limiter reacts.
        EXPECT_LT (peakMagnitude (*channel), 2.0f);
        // Once the input stops the loop stays near the limiter's ceiling instead of growing.
        EXPECT_LT (peakMagnitude (*channel, loud + 48000), 1.0f);
        // Compares the last second with the first one after the input stops. They lie 7 s apart,
        // about 700 passes through the 10 ms line, and over that many passes an unlimited gain of
        // only 1.001 would already double the level.
        EXPECT_LE (rms (*channel, total - 48000), rms (*channel, loud, 48000) * 1.01);
    }
}

TEST_F (CorvaleRenderFixture, FeedbackGlidesOverOneBlockAndEndsOnItsTarget)
{
    processor = makeNeutralProcessor ([] (EngineRig& p)
                                      { load (p, P::feedbackLeft, 50.0); });

    // A steady echo of a steady signal: its level is the feedback in force.
    set (P::feedbackLeft, 90.0);
    // These blocks let the glide finish while the input is silent, so that the noise below meets a
    // constant feedback.
    run (Stereo::silence (blockSize));
    run (Stereo::silence (blockSize));

    // The glide ended exactly on 0.9: two renders with 0.9 from the start agree bit for bit.
    auto reference = makeNeutralProcessor ([] (EngineRig& p)
                                           { load (p, P::feedbackLeft, 90.0); });
    // Four echo times of noise let the signal go round the feedback path repeatedly, so even a
    // tiny remainder of the glide would break the exact equality.
    const auto input = Stereo::both (noise (4 * echoSamples, 3, 0.5f));
    const auto a = run (input), b = run (*reference, input);
    EXPECT_EQ (a.left, b.left);
}

//==============================================================================
TEST_F (CorvaleRenderFixture, BypassPassesTheInputBitForBitAndTheEchoWaits)
{
    const auto bypassedBlocks = 30;
    const auto beforeBypass = 2 * blockSize;

    run (impulseInput (beforeBypass));

    set (P::bypass, 1.0);
    // The two channels carry different noise, so a bypass that swapped or mixed them would be
    // noticed.
    const auto input = Stereo { noise (bypassedBlocks * blockSize, 1), noise (bypassedBlocks * blockSize, 2) };
    const auto passed = run (input);
    // A byte comparison is stricter than comparing floats: it also tells 0.0 from -0.0.
    EXPECT_EQ (std::memcmp (passed.left.data(), input.left.data(), input.left.size() * sizeof (float)), 0);
    EXPECT_EQ (std::memcmp (passed.right.data(), input.right.data(), input.right.size() * sizeof (float)), 0);

    // Nothing moved while bypassed: the echo comes where it would have come without the pause,
    // and the noise played during the bypass never entered the lines.
    set (P::bypass, 0.0);
    const auto after = run (Stereo::silence (echoSamples));
    // Only the samples played before the bypass count. The 30 bypassed blocks do not appear here
    // because the delay lines stand still during them.
    const auto expected = echoSamples - beforeBypass;
    EXPECT_TRUE (exactlySilent (after.left, 0, expected));
    EXPECT_EQ (firstAbove (after.left, 0.0f), expected);
    EXPECT_EQ (firstAbove (after.right, 0.0f), expected);
    EXPECT_LT (windowEnergy (after.left, expected + 6000), 1.0e-3);
}

TEST_F (CorvaleRenderFixture, SilentInputLetsTheEchoesRingOut)
{
    processor = makeNeutralProcessor ([] (EngineRig& p)
                                      { load (p, P::feedbackLeft, 50.0); });
    run (Stereo::both (burst (blockSize)));
    const auto out = run (Stereo::silence (3 * echoSamples));
    // The burst was played in the run before, so echo k lies at k * echoSamples - blockSize in
    // this output. The second limit is lower because a feedback of 50 % leaves a quarter of the
    // energy. An engine that stopped working on silent input would lose both echoes.
    EXPECT_GT (windowEnergy (out.left, echoSamples - blockSize - 200, 3000), 1.0);
    EXPECT_GT (windowEnergy (out.left, 2 * echoSamples - blockSize - 200, 3000), 0.1);
}

class CorvaleBlockSizeTest : public CorvaleRenderFixture,
                             public ::testing::WithParamInterface<int>
{
};

TEST_P (CorvaleBlockSizeTest, EveryBlockSizeRendersTheSameAsBlocksOf512)
{
    // Every stage on, steady: what the blocks change is only where the work is cut.
    const auto setUp = [] (EngineRig& p)
    {
        // The two sides get different settings so that a mix-up between them shows. The right
        // time, 0.0371 s, is 1780.8 samples and so falls between two samples, while the left one
        // is exactly 2400.
        const std::pair<P, double> values[] {
            { P::dryWet, 70.0 },
            { P::timeLeft, 0.05 },
            { P::timeRight, 0.0371 },
            { P::feedbackLeft, 60.0 },
            { P::feedbackRight, 45.0 },
            { P::feedbackCrossing, 30.0 },
            { P::leftModRate, 0.7 },
            { P::leftModAmp, 2.0 },
            { P::rightModRate, 1.3 },
            { P::rightModAmp, 3.5 },
            { P::reverse, 30.0 },
            { P::drive, 25.0 },
            { P::freqShiftLeft, 7.0 },
            { P::freqShiftRight, -3.0 },
            { P::filterActive, 1.0 },
            { P::filterType, 0.0 },
            { P::lpFilterFreq, 3000.0 },
            { P::lpFilterRes, 0.4 },
            { P::filterLfoRate, 1.0 },
            { P::filterLfoDepth, 800.0 },
            { P::duckingActive, 1.0 },
            { P::duckingThreshold, -20.0 },
            { P::duckingRatio, 4.0 },
            { P::phaseRight, 1.0 },
            { P::outputGain, -3.0 },
        };

        for (const auto& [index, value] : values)
            load (p, index, value);
    };

    // Each processor is prepared for the block size it is then played with, so neither has to grow
    // its buffers during the render.
    auto reference = makeNeutralProcessor (setUp, sampleRate, 512);
    auto other = makeNeutralProcessor (setUp, sampleRate, GetParam());

    const auto input = Stereo { noise (3 * 48000, 11, 0.5f), noise (3 * 48000, 12, 0.5f) };
    const auto expected = run (*reference, input, 512);
    const auto actual = run (*other, input, GetParam());

    for (size_t i = 0; i < expected.left.size(); ++i)
    {
        // The tolerance allows for rounding that differs with the way the blocks are cut. ASSERT
        // stops at the first deviating sample, whose index is printed, instead of reporting up to
        // 144000 of them.
        ASSERT_NEAR (actual.left[i], expected.left[i], 1.0e-6f) << i;
        ASSERT_NEAR (actual.right[i], expected.right[i], 1.0e-6f) << i;
    }
}

INSTANTIATE_TEST_SUITE_P (Sizes, CorvaleBlockSizeTest, ::testing::Values (64, 32, 1024));

TEST_F (CorvaleRenderFixture, ABlockLongerThanPreparedGrowsTheBuffersAndRendersOnTime)
{
    ASSERT_EQ (processor->getEngineState().blockCapacity.load(), 1024);

    // The impulse lies in the very block that forces the buffers to grow, so its echo in the next
    // run shows that growing lost neither the input nor the delay memory.
    auto input = impulseInput (4096);
    const auto first = run (input, 4096);
    // The capacity ends at twice the block that was too long, 2 * 4096.
    EXPECT_EQ (processor->getEngineState().blockCapacity.load(), 8192);
    EXPECT_TRUE (exactlySilent (first.left, 0, 4096));

    const auto out = run (Stereo::silence (12000), 4096);
    EXPECT_EQ (firstAbove (out.left, 0.0f), echoSamples - 4096);
    EXPECT_EQ (firstAbove (out.right, 0.0f), echoSamples - 4096);
}

TEST_F (CorvaleRenderFixture, PreparingAgainKeepsTheEchoesUnlessTheSizesChange)
{
    run (impulseInput (blockSize));

    // The same rate and a block that fits: nothing happens.
    processor->prepareToPlay (sampleRate, blockSize);
    auto out = run (Stereo::silence (echoSamples));
    EXPECT_EQ (firstAbove (out.left, 0.0f), echoSamples - blockSize);

    // A larger block clears the delay memory.
    run (impulseInput (blockSize));
    processor->prepareToPlay (sampleRate, 4 * blockSize);
    out = run (Stereo::silence (echoSamples));
    // Had the memory been kept, the echo would appear at echoSamples - blockSize, which lies
    // inside this range.
    EXPECT_TRUE (exactlySilent (out.left, 0, echoSamples));
    EXPECT_TRUE (exactlySilent (out.right, 0, echoSamples));
}

TEST_F (CorvaleRenderFixture, ANewRateResizesTheLinesAndKeepsTheTimesInSeconds)
{
    processor = makeNeutralProcessor ({}, 44100.0);
    // The delay is 0.25 s at either rate: 11025 samples at 44.1 kHz, but 24000 at 96 kHz. A time
    // kept in samples would bring the echo far too early.
    processor->prepareToPlay (96000.0, blockSize);
    settle (*processor);

    const auto out = run (impulseInput (26000));
    EXPECT_EQ (firstAbove (out.left, 0.0f), 24000);
    EXPECT_EQ (firstAbove (out.right, 0.0f), 24000);
}

//==============================================================================
class CorvaleTransportTest : public CorvaleRenderFixture
{
protected:
    void SetUp() override
    {
        processor = makeNeutralProcessor ([this] (EngineRig& p)
                                          {
            // Starting at 480000 leaves room for a jump of 100000 samples back without reaching a
            // negative position.
            playHead.play (480000);
            p.setPlayHead (&playHead); });
    }

    /** Plays the impulse, then lets the transport move on by itself for a few blocks; then
        moves it by jump and plays until the echo was due. */
    Stereo playThenMove (juce::int64 jump, bool looping)
    {
        // Moves the play head on by one block at a time, so the engine sees a steady transport
        // except for the jump between the two runs.
        const auto advancing = [this] (int)
        { playHead.advance (blockSize); };
        run (impulseInput (4 * blockSize), blockSize, advancing);

        playHead.info.setIsLooping (looping);
        // The jump is added to the position already reached, so 0 means an undisturbed transport.
        // Dereferencing the time needs a play head that reports one.
        playHead.moveTo (*playHead.info.getTimeInSamples() + jump);
        return run (Stereo::silence (echoSamples), blockSize, advancing);
    }

    // The engine gets a pointer to this object, so changing it between blocks is all that a test
    // has to do to move, stop or loop the transport.
    TestPlayHead playHead;
};

TEST_F (CorvaleTransportTest, ARunningTransportKeepsTheEchoes)
{
    const auto out = playThenMove (0, false);
    EXPECT_EQ (firstAbove (out.left, 0.0f), echoSamples - 4 * blockSize);
}

TEST_F (CorvaleTransportTest, AJumpBackClearsTheEchoesUnlessTheHostLoops)
{
    auto out = playThenMove (-100000, false);
    EXPECT_TRUE (exactlySilent (out.left, 0, out.length()));
    EXPECT_TRUE (exactlySilent (out.right, 0, out.length()));

    // The first half has moved the play head and cleared the echoes. Building the processor again
    // restores the starting position and gives it empty lines.
    SetUp();
    out = playThenMove (-100000, true);
    EXPECT_EQ (firstAbove (out.left, 0.0f), echoSamples - 4 * blockSize);
}

TEST_F (CorvaleTransportTest, AJumpForwardClearsTheEchoesEvenWhileLooping)
{
    // A loop brings the position back, never forward, so the looping flag does not excuse this
    // move.
    const auto out = playThenMove (100000, true);
    EXPECT_TRUE (exactlySilent (out.left, 0, out.length()));
}

TEST_F (CorvaleTransportTest, MovesWithinTwoBufferLengthsAreNoJump)
{
    // Hosts that nudge the position a little (or deliver blocks late) keep the echoes.
    const auto out = playThenMove (2 * 1024 - blockSize, false);
    EXPECT_EQ (firstAbove (out.left, 0.0f), echoSamples - 4 * blockSize);
}

TEST_F (CorvaleTransportTest, AStoppedTransportNeverJumps)
{
    // The position still moves back by 100000 as in the test that loses its echoes. Only the
    // playing flag differs, so that flag alone must keep them.
    playHead.info.setIsPlaying (false);
    const auto out = playThenMove (-100000, false);
    EXPECT_EQ (firstAbove (out.left, 0.0f), echoSamples - 4 * blockSize);
}

TEST_F (CorvaleRenderFixture, EqualModulationOnBothSidesMovesBothLinesInLockStep)
{
    processor = makeNeutralProcessor ([] (EngineRig& p)
                                      {
        load (p, P::timeLeft, 0.1);
        load (p, P::timeRight, 0.1);
        load (p, P::leftModAmp, 3.0);
        load (p, P::rightModAmp, 3.0);
        load (p, P::leftModRate, 1.0);
        load (p, P::rightModRate, 1.7); });

    // Different rates: the two LFOs drift apart and so do the echoes.
    const auto input = Stereo::both (noise (48000, 31, 0.5f));
    // Both sides get the same noise and the same delay time, so any difference between the
    // channels comes from the modulation.
    auto out = run (input);
    EXPECT_GT (rms (sum (out.left, out.right, -1.0f), 24000), 0.01);

    // Equal settings again: the right line follows the left LFO, whatever its own phase.
    set (P::rightModRate, 1.0);
    out = run (Stereo::both (noise (2 * 48000, 32, 0.5f)));
    // The first second is left out because the right line has to come over to the left LFO and
    // play out what it took in before. After that the channels must match exactly, not just
    // closely.
    EXPECT_EQ (Signal (out.left.begin() + 48000, out.left.end()), Signal (out.right.begin() + 48000, out.right.end()));
}
