#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <vector>

#include "plugin/engine/modulation/GlidingLfo.h"
#include "plugin/engine/modulation/WavetableLfo.h"
#include "support/SignalFixtures.h"

namespace
{

using namespace vantor::test;

constexpr double rate44k = 44100.0;

// The delay-modulation LFO: unipolar, gliding to its depth at rate 0.
GlidingLfo makeModulationLfo()
{
    return GlidingLfo (0.0f, 0.0f, 1.0f, false);
}

// The filter LFO: bipolar, gliding to zero at rate 0.
GlidingLfo makeFilterLfo()
{
    return GlidingLfo (0.0f, -0.5f, 0.5f, true);
}

Signal run (GlidingLfo& lfo, int numSamples, float depth)
{
    Signal out (static_cast<size_t> (numSamples));

    for (auto& sample : out)
        sample = lfo.next (depth);

    return out;
}

// Indices at which the signal rises through level.
std::vector<int> upwardCrossings (const Signal& signal, float level, int from)
{
    std::vector<int> crossings;

    for (auto n = static_cast<size_t> (std::max (1, from)); n < signal.size(); ++n)
        if (signal[n - 1] < level && signal[n] >= level)
            crossings.push_back (static_cast<int> (n));

    return crossings;
}

TEST (WavetableLfo, StartPhasesGiveAQuadraturePair)
{
    WavetableLfo sineLfo (0.0f, -1.0f, 1.0f), cosineLfo (0.25f, -1.0f, 1.0f);
    sineLfo.prepare ({ 48000.0 });
    cosineLfo.prepare ({ 48000.0 });
    sineLfo.setRate (375.0f);
    cosineLfo.setRate (375.0f);

    for (int n = 0; n < 2000; ++n)
    {
        const auto angle = juce::MathConstants<double>::twoPi * 375.0 * n / 48000.0;
        ASSERT_NEAR (sineLfo.next(), std::sin (angle), 2.0e-5);
        ASSERT_NEAR (cosineLfo.next(), std::cos (angle), 2.0e-5);
    }
}

TEST (WavetableLfo, NegativeRateRunsBackward)
{
    WavetableLfo lfo (0.0f, -1.0f, 1.0f);
    lfo.prepare ({ 48000.0 });
    lfo.setRate (-1000.0f);

    for (int n = 0; n < 1000; ++n)
        ASSERT_NEAR (lfo.next(), -std::sin (juce::MathConstants<double>::twoPi * 1000.0 * n / 48000.0), 2.0e-5);
}

TEST (WavetableLfo, PreparationRestartsAtTheStartPhaseAndKeepsTheRate)
{
    WavetableLfo lfo (0.25f, 0.0f, 1.0f);
    lfo.prepare ({ 44100.0 });
    lfo.setRate (3.0f);

    for (int n = 0; n < 1234; ++n)
        lfo.next();

    lfo.prepare ({ 96000.0 });
    EXPECT_EQ (lfo.getPhase(), 256.0);
    EXPECT_DOUBLE_EQ (lfo.getIncrement(), 3.0 * static_cast<double> (1024.0f / 96000.0f));
    EXPECT_FLOAT_EQ (lfo.next(), 1.0f);
}

TEST (WavetableLfo, DepthJumpIsApproachedByOnePoleSmoothing)
{
    // A flat table isolates the depth: every output is the depth in use.
    WavetableLfo lfo (0.0f, 1.0f, 1.0f);
    lfo.prepare ({ 44100.0 });
    lfo.setRate (1.0f);

    for (int n = 0; n < 20000; ++n)
        lfo.next (0.0f);

    ASSERT_EQ (lfo.next (0.0f), 0.0f);

    double expected = 0.0;

    for (int n = 1; n <= 2000; ++n)
    {
        expected += (100.0 - expected) / 256.0;
        const auto out = lfo.next (100.0f);
        ASSERT_NEAR (out, expected, 1.0e-3) << "sample " << n;
    }

    // Not in one step, but there in the end (in single precision the approach stalls a few
    // thousandths short of a depth of 100).
    for (int n = 0; n < 5000; ++n)
        lfo.next (100.0f);

    EXPECT_NEAR (lfo.getSmoothedDepth(), 100.0f, 0.002f);
}

TEST (WavetableLfo, TinyNegativePhaseWrapsInsideTheTable)
{
    // -1e-14 + 1024 rounds to exactly 1024 in double; it must become position 0, never 1024.
    for (const auto position : { -1.0e-14, -1.0e-300, -0.0, 1024.0, 2048.0, -1024.0, -3.0e-13, 1.0e15, -1.0e15,
                                 std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN() })
    {
        SCOPED_TRACE (position);
        const auto wrapped = WavetableLfo::wrapPhase (position);
        EXPECT_GE (wrapped, 0.0);
        EXPECT_LT (wrapped, 1024.0);
    }

    // The same through the oscillator: a phase at 0 stepping back by a tiny increment.
    WavetableLfo lfo (0.0f, 0.0f, 1.0f);
    lfo.prepare ({ 44100.0 });
    lfo.setRate (static_cast<float> (-1.0e-14 * 44100.0 / 1024.0));
    ASSERT_LT (lfo.getIncrement(), 0.0);

    for (int n = 0; n < 4; ++n)
    {
        const auto value = lfo.next();
        EXPECT_GE (lfo.getPhase(), 0.0);
        EXPECT_LT (lfo.getPhase(), 1024.0);
        EXPECT_GE (value, 0.0f);
        EXPECT_LE (value, 1.0f);
    }
}

TEST (WavetableLfo, RandomRatesDepthsAndPhasesNeverLeaveTheTable)
{
    juce::Random random (20240611);
    const float specialRates[] = { 0.0f, -0.0f, 1.0e-30f, -1.0e-30f, 44100.0f, -44100.0f, 1.0e9f, -1.0e9f, 3.0e38f,
                                   -3.0e38f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN() };

    for (int trial = 0; trial < 300; ++trial)
    {
        const auto minimum = random.nextFloat() * 2.0f - 1.0f;
        const auto maximum = minimum + random.nextFloat() * 3.0f;
        const auto sampleRate = 8000.0 + random.nextDouble() * 184000.0;
        WavetableLfo lfo (random.nextFloat() * 4.0f - 2.0f, minimum, maximum);
        lfo.prepare ({ sampleRate });

        for (int block = 0; block < 8; ++block)
        {
            const auto choice = random.nextInt (4);
            const auto rate = choice == 0   ? specialRates[random.nextInt (static_cast<int> (std::size (specialRates)))]
                              : choice == 1 ? (random.nextFloat() - 0.5f) * 2.0e6f
                                            : (random.nextFloat() - 0.5f) * 40.0f;
            lfo.setRate (rate);

            if (random.nextInt (4) == 0)
                lfo.setPhase ((random.nextDouble() - 0.5) * 1.0e7);

            const auto depth = random.nextFloat() * 1000.0f;

            for (int n = 0; n < 64; ++n)
            {
                const auto value = lfo.next (depth);
                ASSERT_TRUE (lfo.getPhase() >= 0.0 && lfo.getPhase() < 1024.0)
                    << "rate " << rate << " phase " << lfo.getPhase();
                ASSERT_TRUE (std::isfinite (value)) << "rate " << rate;

                // The output is the table value times a depth between the old and the new one.
                const auto bound = std::max (std::abs (minimum), std::abs (maximum)) * std::max (depth, 1000.0f) * 1.0001f;
                ASSERT_LE (std::abs (value), bound) << "rate " << rate;
            }
        }
    }
}

TEST (GlidingLfo, OneHertzAt44kKeepsItsRangeAndPeriod)
{
    auto lfo = makeModulationLfo();
    lfo.prepare ({ rate44k });
    lfo.setRate (1.0f);

    const auto out = run (lfo, 5 * 44100, 441.0f);

    // After the depth has settled (a few thousand samples), the delay spans 0 ... 441 samples.
    EXPECT_NEAR (peakMagnitude (out, 44100), 441.0f, 0.01f);
    EXPECT_NEAR (*std::min_element (out.begin() + 44100, out.end()), 0.0f, 0.01f);

    const auto crossings = upwardCrossings (out, 220.5f, 10000);
    ASSERT_GE (crossings.size(), 4u);

    for (size_t i = 1; i < crossings.size(); ++i)
        EXPECT_NEAR (crossings[i] - crossings[i - 1], 44100, 1);

    EXPECT_LE (largestStep (out, 10000), 441.0f * juce::MathConstants<float>::pi / 44100.0f * 1.01f);
}

TEST (GlidingLfo, RateZeroSettlesOnTheDepthAndResumesFromTheFrozenPhase)
{
    auto lfo = makeModulationLfo();
    auto reference = makeModulationLfo();

    for (auto* l : { &lfo, &reference })
    {
        l->prepare ({ rate44k });
        l->setRate (1.0f);
    }

    constexpr int runBeforeStop = 13230; // 0.3 s: the wave is near its top
    const auto before = run (lfo, runBeforeStop, 441.0f);
    run (reference, runBeforeStop, 441.0f);
    const auto stoppedAt = before.back();
    const auto frozenPhase = lfo.getPhase();

    lfo.setRate (0.0f);
    const auto stopped = run (lfo, 2000, 441.0f);

    // The static value is reached by a glide that starts where the wave stopped ...
    EXPECT_LE (std::abs (stopped.front() - stoppedAt), std::abs (441.0f - stoppedAt) / 512.0f + 1.0e-4f);
    EXPECT_LE (largestStep (stopped), 2.0f * std::max (0.01f, std::abs (441.0f - stoppedAt) / 512.0f) + 1.0e-4f);

    // ... within the glide length, and stays there.
    for (size_t n = GlidingLfo::glideLength; n < stopped.size(); ++n)
        ASSERT_EQ (stopped[n], 441.0f) << "at sample " << n;

    EXPECT_EQ (lfo.getPhase(), frozenPhase);

    // Resuming glides back to the value where the wave stopped, then continues the sine exactly
    // as if it had never stopped.
    lfo.setRate (1.0f);
    int returnLength = 0;

    while (true)
    {
        const auto value = lfo.next (441.0f);
        ++returnLength;
        ASSERT_LE (returnLength, GlidingLfo::glideLength + 1);

        if (value == stoppedAt && ! lfo.isReturning())
            break;
    }

    for (int n = 0; n < 3000; ++n)
        ASSERT_EQ (lfo.next (441.0f), reference.next (441.0f)) << "sample " << n << " after the return";
}

TEST (GlidingLfo, StoppingNearTheDepthSettlesSooner)
{
    auto lfo = makeModulationLfo();
    lfo.prepare ({ rate44k });
    lfo.setRate (1.0f);

    // Past the depth smoothing and stopped at the top of the wave, within the glide's snap
    // distance of the depth: the static value holds at once.
    run (lfo, 44100 + 11025, 441.0f);
    lfo.setRate (0.0f);
    const auto out = run (lfo, 600, 441.0f);

    for (const auto value : out)
        ASSERT_EQ (value, 441.0f);
}

TEST (GlidingLfo, FilterLfoGlidesToZeroFromWhereItStopped)
{
    auto lfo = makeFilterLfo();
    lfo.prepare ({ rate44k });
    lfo.setRate (2.0f);

    for (const int stopAfter : { 8000, 5000 }) // the second stop starts from a different value
    {
        SCOPED_TRACE (stopAfter);
        const auto before = run (lfo, stopAfter, 1000.0f);
        ASSERT_GT (std::abs (before.back()), 50.0f);

        lfo.setRate (0.0f);
        auto stopped = run (lfo, 1000, 1000.0f);
        stopped.insert (stopped.begin(), before.back());

        // Each glide step is 1/512 of the distance; the last one, which snaps, up to twice that.
        EXPECT_LE (largestStep (stopped), 2.0f * std::max (0.01f, std::abs (before.back()) / 512.0f) + 1.0e-3f);

        for (size_t n = GlidingLfo::glideLength + 1; n < stopped.size(); ++n)
            ASSERT_EQ (stopped[n], 0.0f) << "at sample " << n;

        lfo.setRate (2.0f);
        auto resumed = run (lfo, 3000, 1000.0f);
        resumed.insert (resumed.begin(), 0.0f);
        EXPECT_LE (largestStep (resumed), 2.0f * std::max (0.01f, std::abs (before.back()) / 512.0f) + 1.0e-3f);
    }
}

TEST (GlidingLfo, StoppingAgainDuringTheReturnGlideDoesNotJump)
{
    for (auto lfo : { makeModulationLfo(), makeFilterLfo() })
    {
        lfo.prepare ({ rate44k });
        lfo.setRate (1.0f);
        auto out = run (lfo, 30000, 441.0f); // stops near the bottom of the wave
        lfo.setRate (0.0f);
        const auto stopped = run (lfo, 600, 441.0f);
        lfo.setRate (1.0f);
        const auto returning = run (lfo, 200, 441.0f); // the return glide is half way
        ASSERT_TRUE (lfo.isReturning());
        lfo.setRate (0.0f);
        const auto stoppedAgain = run (lfo, 600, 441.0f);

        for (const auto* part : { &stopped, &returning, &stoppedAgain })
            out.insert (out.end(), part->begin(), part->end());

        EXPECT_LE (largestStep (out, 29000), 2.0f * 441.0f / 512.0f + 1.0e-3f);
    }
}

TEST (GlidingLfo, BipolarRangeIsHalfTheDepthEachWay)
{
    auto lfo = makeFilterLfo();
    lfo.prepare ({ 48000.0 });
    lfo.setRate (5.0f);
    const auto out = run (lfo, 48000, 2000.0f);
    EXPECT_NEAR (*std::max_element (out.begin() + 10000, out.end()), 1000.0f, 0.05f);
    EXPECT_NEAR (*std::min_element (out.begin() + 10000, out.end()), -1000.0f, 0.05f);
}

TEST (GlidingLfo, RandomRateChangesStayBoundedAndGlideWithoutJumps)
{
    juce::Random random (99);

    for (int trial = 0; trial < 50; ++trial)
    {
        auto lfo = random.nextBool() ? makeModulationLfo() : makeFilterLfo();
        lfo.prepare ({ 44100.0 + random.nextDouble() * 50000.0 });
        const auto depth = random.nextFloat() * 500.0f;
        float previous = 0.0f;
        bool first = true;

        for (int block = 0; block < 40; ++block)
        {
            // The wave runs first, so that every stop has a wave value to start from.
            const auto rate = block > 0 && random.nextInt (3) == 0 ? 0.0f : (random.nextFloat() - 0.3f) * 20.0f;
            lfo.setRate (rate);

            for (int n = 0; n < 256; ++n)
            {
                const auto value = lfo.next (depth);
                ASSERT_TRUE (std::isfinite (value));
                ASSERT_LE (std::abs (value), depth * 1.0001f + 1.0e-3f);
                ASSERT_TRUE (lfo.getPhase() >= 0.0 && lfo.getPhase() < 1024.0);

                // No jumps: a wave step at 14 Hz plus the depth smoothing, or a glide step (the
                // last step of a glide, which snaps onto the target, may be twice as long).
                if (! first)
                {
                    ASSERT_LE (std::abs (value - previous), depth * 0.0052f + 0.021f) << "trial " << trial << " block " << block;
                }

                previous = value;
                first = false;
            }
        }
    }
}

TEST (GlidingLfo, WhileRestingEveryStepGivesTheSameValueAndChangesNothing)
{
    // Rates that stop and start, depths that change; whenever the LFO says it rests, a copy of
    // it stepped many times gives the value of its first step every time and still rests.
    juce::Random random (31);

    for (auto lfo : { makeModulationLfo(), makeFilterLfo() })
    {
        lfo.prepare ({ 48000.0 });
        int restingSteps = 0;

        for (int block = 0; block < 200; ++block)
        {
            if (random.nextInt (3) == 0)
                lfo.setRate (random.nextBool() ? 0.0f : 2.0f * random.nextFloat());

            const auto depth = random.nextInt (4) == 0 ? 100.0f * random.nextFloat() : 240.0f;

            for (int n = 0; n < 300; ++n)
            {
                if (lfo.isResting (depth))
                {
                    auto copy = lfo;
                    const auto value = copy.next (depth);

                    for (int k = 0; k < 50; ++k)
                        ASSERT_EQ (copy.next (depth), value) << "block " << block;

                    ASSERT_TRUE (copy.isResting (depth));
                    ASSERT_EQ (lfo.next (depth), value);
                    ++restingSteps;
                }
                else
                {
                    lfo.next (depth);
                }
            }
        }

        EXPECT_GT (restingSteps, 1000);
    }
}

TEST (GlidingLfo, AWaveWhosePhaseDoesNotMoveRestsOnceItsDepthHasSettled)
{
    // Without a sample rate the increment is 0: the wave runs but its phase stands. (The depth
    // is one the smoothing reaches exactly; near large depths its last step can be lost in
    // the rounding, and the depth then never counts as settled.)
    auto lfo = makeModulationLfo();
    lfo.prepare ({ 0.0 });
    lfo.setRate (1.0f);
    ASSERT_TRUE (lfo.getOscillator().isStill());

    int steps = 0;

    while (! lfo.isResting (0.75f))
    {
        lfo.next (0.75f);
        ASSERT_LT (++steps, 10000);
    }

    EXPECT_GT (steps, 0); // the depth had to settle first
    const auto value = lfo.next (0.75f);

    for (int n = 0; n < 100; ++n)
        ASSERT_EQ (lfo.next (0.75f), value);

    EXPECT_FALSE (lfo.isResting (0.5f));

    // A phase of -0 turns into +0 on the first step, so it does not count as standing still.
    WavetableLfo oscillator (0.0f, 0.0f, 1.0f);
    oscillator.prepare ({ 0.0 });
    oscillator.setPhase (-0.0);
    EXPECT_FALSE (oscillator.isStillAt (1.0f));
    oscillator.next (1.0f);
    EXPECT_TRUE (oscillator.isStillAt (1.0f));
}

/** n samples from a single step at a time against the same n from one block call: the same
    bits, or which sample differs. */
template <typename Step, typename Block>
::testing::AssertionResult blockGivesTheSteps (int n, Step&& step, Block&& block)
{
    Signal expected (static_cast<size_t> (n)), actual (static_cast<size_t> (n));

    for (auto& x : expected)
        x = step();

    block (actual.data(), n);

    for (size_t i = 0; i < expected.size(); ++i)
        if (std::memcmp (&expected[i], &actual[i], sizeof (float)) != 0)
            return ::testing::AssertionFailure() << "sample " << i << ": " << actual[i] << " for " << expected[i];

    return ::testing::AssertionSuccess();
}

TEST (WavetableLfo, BlockStepsGiveWhatSingleStepsGive)
{
    // Rates forward, backward and past the sample rate, phase offsets, depths that jump (the
    // smoothing runs across blocks): the same bits and the same state as step by step, with a
    // depth and without one.
    juce::Random random (57);
    WavetableLfo single (0.25f, -0.5f, 0.5f), blocks (0.25f, -0.5f, 0.5f);
    WavetableLfo plainSingle (0.25f, -1.0f, 1.0f), plainBlocks (0.25f, -1.0f, 1.0f);

    for (auto* lfo : { &single, &blocks, &plainSingle, &plainBlocks })
        lfo->prepare ({ 48000.0 });

    for (int block = 0; block < 300; ++block)
    {
        if (random.nextInt (4) == 0)
        {
            const auto rate = random.nextInt (10) == 0 ? 60000.0f : (random.nextFloat() - 0.3f) * 30.0f;
            const auto offset = random.nextBool() ? 0.0 : 2000.0 * random.nextDouble() - 500.0;

            for (auto* lfo : { &single, &blocks, &plainSingle, &plainBlocks })
            {
                lfo->setRate (rate);
                lfo->setPhaseOffset (offset);
            }
        }

        const auto depth = random.nextInt (5) == 0 ? 1000.0f * random.nextFloat() : 0.8f;
        const auto n = 1 + random.nextInt (600);

        ASSERT_TRUE (blockGivesTheSteps (
            n, [&]
            { return single.next (depth); },
            [&] (float* out, int count)
            { blocks.next (depth, out, count); }))
            << "block " << block;
        ASSERT_TRUE (blockGivesTheSteps (
            n, [&]
            { return plainSingle.next(); },
            [&] (float* out, int count)
            { plainBlocks.next (out, count); }))
            << "block " << block << " without a depth";
        ASSERT_EQ (plainSingle.getPhase(), plainBlocks.getPhase());
        ASSERT_EQ (single.getPhase(), blocks.getPhase());
        ASSERT_EQ (single.getSmoothedDepth(), blocks.getSmoothedDepth());
        ASSERT_EQ (single.getLastOutput(), blocks.getLastOutput());
    }
}

TEST (WavetableLfo, BlocksAtADepthTheSmoothingStopsShortOfGiveTheSingleSteps)
{
    // Large depths held for long stretches, where the smoothing's last steps are lost in the
    // rounding and the smoothed depth stops a few ulps short of the depth, then other depths
    // (one it reaches, one below): the same bits and state as step by step.
    juce::Random random (91);
    WavetableLfo single (0.0f, -1.0f, 1.0f), blocks (0.0f, -1.0f, 1.0f);

    for (auto* lfo : { &single, &blocks })
    {
        lfo->prepare ({ 48000.0 });
        lfo->setRate (3.0f);
    }

    for (const auto depth : { 240.0f, 1000.0f, 0.5f, 960.0f, 12.0f })
    {
        for (int block = 0; block < 40; ++block)
        {
            const auto n = 1 + random.nextInt (700);
            ASSERT_TRUE (blockGivesTheSteps (
                n, [&]
                { return single.next (depth); },
                [&] (float* out, int count)
                { blocks.next (depth, out, count); }))
                << "depth " << depth << ", block " << block;
            ASSERT_EQ (single.getSmoothedDepth(), blocks.getSmoothedDepth());
            ASSERT_EQ (single.getPhase(), blocks.getPhase());
        }

        if (depth == 240.0f)
        {
            EXPECT_NE (blocks.getSmoothedDepth(), depth); // stopped short, as described
        }
    }
}

TEST (WavetableLfo, FourSideBySideGiveWhatEachGivesAlone)
{
    // Four oscillators of different ranges and start phases: rates forward, backward, past the
    // sample rate and 0, pieces long and short, and now and then a phase offset (which takes
    // each oscillator's own block) or a phase set just below the end of the table.
    juce::Random random (59);
    const float starts[] { 0.0f, 0.25f, 0.6f, -0.3f };
    std::vector<WavetableLfo> single, together;

    for (size_t k = 0; k < 4; ++k)
    {
        single.emplace_back (starts[k], -1.0f - (float) k, 1.0f);
        together.emplace_back (starts[k], -1.0f - (float) k, 1.0f);
    }

    for (auto* lfos : { &single, &together })
        for (auto& lfo : *lfos)
            lfo.prepare ({ 48000.0 });

    const auto rateFor = [&]
    {
        switch (random.nextInt (5))
        {
            case 0: return 0.0f;
            case 1: return 70000.0f * (random.nextFloat() - 0.5f);
            default: return 40.0f * (random.nextFloat() - 0.5f);
        }
    };

    for (int block = 0; block < 300; ++block)
    {
        for (size_t k = 0; k < 4; ++k)
        {
            if (random.nextInt (3) == 0)
            {
                const auto rate = rateFor();
                single[k].setRate (rate);
                together[k].setRate (rate);
            }

            if (random.nextInt (8) == 0)
            {
                const auto phase = random.nextBool() ? 1024.0 - 1.0e-9 : 1024.0 * random.nextDouble();
                single[k].setPhase (phase);
                together[k].setPhase (phase);
            }

            const auto offset = random.nextInt (10) == 0 ? 300.0 * random.nextDouble() : 0.0;
            single[k].setPhaseOffset (offset);
            together[k].setPhaseOffset (offset);
        }

        const auto n = 1 + random.nextInt (random.nextBool() ? 8 : 300);
        std::array<Signal, 4> outputs;

        for (auto& output : outputs)
            output.assign ((size_t) n, 0.0f);

        WavetableLfo::nextFour ({ &together[0], &together[1], &together[2], &together[3] },
                                { outputs[0].data(), outputs[1].data(), outputs[2].data(), outputs[3].data() }, n);

        for (size_t k = 0; k < 4; ++k)
        {
            ASSERT_TRUE (blockGivesTheSteps (
                n, [&]
                { return single[k].next(); },
                [&] (float* out, int count)
                { std::copy_n (outputs[k].begin(), count, out); }))
                << "block " << block << ", oscillator " << k;
            ASSERT_EQ (single[k].getPhase(), together[k].getPhase()) << "block " << block << ", oscillator " << k;
        }
    }
}

TEST (GlidingLfo, BlockStepsGiveWhatSingleStepsGive)
{
    // Through stops, static values, returns and stops during a return.
    juce::Random random (58);

    for (auto [single, blocks] : { std::pair { makeModulationLfo(), makeModulationLfo() },
                                   std::pair { makeFilterLfo(), makeFilterLfo() } })
    {
        for (auto* lfo : { &single, &blocks })
            lfo->prepare ({ 44100.0 });

        for (int block = 0; block < 400; ++block)
        {
            if (random.nextInt (3) == 0)
            {
                const auto rate = random.nextBool() ? 0.0f : 3.0f * random.nextFloat();
                single.setRate (rate);
                blocks.setRate (rate);
            }

            const auto depth = random.nextInt (4) == 0 ? 500.0f * random.nextFloat() : 300.0f;
            const auto n = 1 + random.nextInt (700);

            ASSERT_TRUE (blockGivesTheSteps (
                n, [&]
                { return single.next (depth); },
                [&] (float* out, int count)
                { blocks.next (depth, out, count); }))
                << "block " << block;
            ASSERT_EQ (single.getPhase(), blocks.getPhase());
            ASSERT_EQ (single.isReturning(), blocks.isReturning());
            ASSERT_EQ (single.isGliding(), blocks.isGliding());
            ASSERT_EQ (single.getOscillator().getLastOutput(), blocks.getOscillator().getLastOutput());

            // The next single step continues from the same state.
            ASSERT_EQ (single.next (depth), blocks.next (depth));
        }
    }
}

} // namespace
