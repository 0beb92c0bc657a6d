/*
 * Checks CrossfadeDelayLine against outputs computed directly from the input, then its block
 * operations against its per-sample ones. A setDelay request does not switch taps at once: the old
 * and new taps are mixed over 256 samples, and a request made meanwhile waits, a newer one
 * replacing it. The tests therefore skip or model that stretch before they demand exact equality.
 * Some drive the line read-then-write and others write-then-read, and in both orders a delay
 * counts back from the current input sample. The random rounds use fixed seeds, so a failure
 * repeats.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "plugin/engine/delay/CrossfadeDelayLine.h"
#include "support/SignalFixtures.h"

namespace
{

using namespace vantor::test;

constexpr int lineLength = 8192;

// Runs the line the way the main line runs in the render: read, then write, once per sample.
// Before sample n, the callback may change the line (delay changes at chosen moments).
template <typename BeforeSample>
Signal readThenWrite (CrossfadeDelayLine& line, int channel, const Signal& input, BeforeSample&& beforeSample)
{
    // The callback runs ahead of the read, so a delay set at sample n already counts for
    // output[n]. The newest sample in the line at that moment is input[n - 1], and a delay of the
    // full length still finds its sample because the write that replaces it comes afterwards.
    Signal output (input.size());

    for (size_t n = 0; n < input.size(); ++n)
    {
        beforeSample (static_cast<int> (n));
        output[n] = line.read (channel, 0.0f);
        line.write (channel, input[n]);
    }

    return output;
}

Signal readThenWrite (CrossfadeDelayLine& line, int channel, const Signal& input)
{
    return readThenWrite (line, channel, input, [] (int) {});
}

// The input sample n periods back, or the silence the line was prepared with.
float delayedRamp (const Signal& input, int n, int delay)
{
    // Serves for signals other than a ramp too. With a delay of 1000, n = 999 gives silence and n
    // = 1000 gives input[0].
    return n >= delay ? input[static_cast<size_t> (n - delay)] : 0.0f;
}

class DelayOfTable : public ::testing::TestWithParam<int>
{
};

TEST_P (DelayOfTable, ReturnsTheSampleWrittenThatManyPeriodsEarlier)
{
    const auto delay = GetParam();
    CrossfadeDelayLine line;
    line.setSize (2, lineLength);
    line.setDelay (0, static_cast<float> (delay));
    line.setDelay (1, 7.0f); // the other channel keeps its own delay

    // Three times the line's length, so that the storage wraps and old samples are overwritten
    // during the run.
    const auto input = ramp (3 * lineLength);
    const auto output = readThenWrite (line, 0, input);

    // Once the first crossfade from the initial position is over, the line is exact.
    for (int n = CrossfadeDelayLine::crossfadeLength; n < static_cast<int> (input.size()); ++n)
        ASSERT_EQ (output[static_cast<size_t> (n)], delayedRamp (input, n, delay)) << "at sample " << n;

    EXPECT_TRUE (line.isSteady (0));
    // Channel 1 was never read, yet it reports 7: getDelay gives the delay asked for, not how far
    // a fade has come.
    EXPECT_EQ (line.getDelay (1), 7.0f);
}

INSTANTIATE_TEST_SUITE_P (Delays, DelayOfTable, ::testing::Values (1, 2, 1000, lineLength));

TEST (CrossfadeDelayLine, BothChannelsDelayIndependently)
{
    CrossfadeDelayLine line;
    line.setSize (2, lineLength);
    line.setDelay (0, 100.0f);
    line.setDelay (1, 333.0f);

    const auto input = ramp (4000);

    for (int n = 0; n < 4000; ++n)
    {
        const auto left = line.read (0, 0.0f);
        const auto right = line.read (1, 0.0f);
        line.write (0, input[static_cast<size_t> (n)]);
        // The sign tells the channels apart: a sample taken from the wrong one would come out
        // negated.
        line.write (1, -input[static_cast<size_t> (n)]);

        if (n >= CrossfadeDelayLine::crossfadeLength)
        {
            ASSERT_EQ (left, delayedRamp (input, n, 100));
            ASSERT_EQ (right, -delayedRamp (input, n, 333));
        }
    }
}

TEST (CrossfadeDelayLine, ADelayChangeCrossfadesLinearlyOver256Samples)
{
    CrossfadeDelayLine line;
    line.setSize (1, lineLength);
    line.setDelay (0, 1000.0f);

    const auto input = ramp (6000);
    constexpr int changeAt = 3000;
    const auto output = readThenWrite (line, 0, input, [&line] (int n)
                                       {
        if (n == changeAt)
            line.setDelay (0, 2000.0f); });

    for (int k = 0; k < CrossfadeDelayLine::crossfadeLength + 100; ++k)
    {
        const auto n = changeAt + k;
        // The new tap's weight starts at 0 and grows by 1/256 per sample. At k = 64, n is 3064 and
        // w is 0.25, so the output is 0.75 * input[2064] + 0.25 * input[1064]. From k = 256 on,
        // only the new tap remains.
        const auto w = std::min (1.0f, static_cast<float> (k) / 256.0f);
        const auto expected = (1.0f - w) * delayedRamp (input, n, 1000) + w * delayedRamp (input, n, 2000);
        ASSERT_NEAR (output[static_cast<size_t> (n)], expected, 1.0e-2f) << "crossfade sample " << k;
    }

    EXPECT_TRUE (line.isSteady (0));
}

TEST (CrossfadeDelayLine, ADelayChangeOnASineDoesNotClick)
{
    CrossfadeDelayLine line;
    line.setSize (1, lineLength);
    line.setDelay (0, 1000.0f);

    // 1000 and 2000 samples apart, a 441 Hz sine's two taps are far out of phase.
    const auto input = sine (8000, 441.0 * 1.25, 44100.0);
    const auto output = readThenWrite (line, 0, input, [&line] (int n)
                                       {
        if (n == 4000)
            line.setDelay (0, 2000.0f); });

    const auto ownStep = largestStep (input);
    // During the fade, an output step is a weighted mean of the two taps' own steps plus the
    // change in weight times the difference between the taps. That difference is at most 2 at
    // amplitude 1 and the weight moves by 1/256, hence the allowance of 2/256.
    EXPECT_LE (largestStep (output, 3000, 2000), ownStep + 2.0f / 256.0f);

    // An instant switch between the two taps (here in opposite phase) would have jumped by up
    // to twice the amplitude.
    float largestTapDifference = 0.0f;

    // These are the two taps from sample 4000 on; 100 samples cover more than one period of 80, so
    // the peak is among them.
    for (size_t k = 0; k < 100; ++k)
        largestTapDifference = std::max (largestTapDifference, std::abs (input[3000 + k] - input[2000 + k]));

    EXPECT_GT (largestTapDifference, 1.9f);
}

// Both orders of use: the main line is read before it is written, the modulation line after.
class ChangesWithinOneCrossfade : public ::testing::TestWithParam<bool>
{
};

// Both orders share one set of expected values: a delay of D gives input[n - D] whether the
// current sample is written before the read or after it.
TEST_P (ChangesWithinOneCrossfade, EndOnTheLastExactly)
{
    const auto writeFirst = GetParam();
    CrossfadeDelayLine line;
    line.setSize (1, lineLength);
    line.setDelay (0, 1000.0f);

    const auto input = ramp (8000);
    constexpr int changeAt = 5000;
    Signal output (input.size());

    for (int n = 0; n < 8000; ++n)
    {
        // The fade to 2000 is still running when 3000 is asked for, so that request waits, and
        // 4000 replaces it ten samples later. Starting at 5000 lets even the deepest tap, 4000
        // back, read real input.
        if (n == changeAt)
            line.setDelay (0, 2000.0f);
        if (n == changeAt + 10)
            line.setDelay (0, 3000.0f);
        if (n == changeAt + 20)
            line.setDelay (0, 4000.0f);

        if (writeFirst)
            line.write (0, input[static_cast<size_t> (n)]);

        output[static_cast<size_t> (n)] = line.read (0, 0.0f);

        if (! writeFirst)
            line.write (0, input[static_cast<size_t> (n)]);
    }

    // First to the delay of the first change, then directly to the last; 3000 never sounds.
    for (int k = 0; k < 2 * CrossfadeDelayLine::crossfadeLength + 100; ++k)
    {
        const auto n = changeAt + k;
        float expected;

        // At k = 384, n is 5384 and the second fade is halfway: half of input[3384] plus half of
        // input[1384].
        if (k < 256)
            expected = (1.0f - static_cast<float> (k) / 256.0f) * delayedRamp (input, n, 1000)
                       + static_cast<float> (k) / 256.0f * delayedRamp (input, n, 2000);
        else if (k < 512)
            expected = (1.0f - static_cast<float> (k - 256) / 256.0f) * delayedRamp (input, n, 2000)
                       + static_cast<float> (k - 256) / 256.0f * delayedRamp (input, n, 4000);
        else
            expected = delayedRamp (input, n, 4000);

        ASSERT_NEAR (output[static_cast<size_t> (n)], expected, 1.0e-2f) << "sample " << k << " after the first change";
    }

    for (int n = changeAt + 512; n < 8000; ++n)
        ASSERT_EQ (output[static_cast<size_t> (n)], delayedRamp (input, n, 4000)) << "at sample " << n;

    EXPECT_EQ (line.getDelay (0), 4000.0f);
}

INSTANTIATE_TEST_SUITE_P (CrossfadeDelayLine, ChangesWithinOneCrossfade, ::testing::Values (false, true),
                          [] (const auto& paramInfo)
                          { return paramInfo.param ? "WrittenThenRead" : "ReadThenWritten"; });

TEST (CrossfadeDelayLine, ReturningToTheDelayInForceWithdrawsAQueuedChange)
{
    CrossfadeDelayLine line;
    line.setSize (1, lineLength);
    line.setDelay (0, 1000.0f);

    const auto input = ramp (8000);
    const auto output = readThenWrite (line, 0, input, [&line] (int n)
                                       {
        // 2000 is the delay being faded to when 3000 is queued, so asking for it again leaves
        // nothing to do once the fade ends. If the queued request survived, a second fade would
        // begin at sample 5256.
        if (n == 5000)
            line.setDelay (0, 2000.0f);
        if (n == 5010)
            line.setDelay (0, 3000.0f);

        // The last request: stay at 2000.
        if (n == 5020)
            line.setDelay (0, 2000.0f); });

    for (int n = 5000 + 256; n < 8000; ++n)
        ASSERT_EQ (output[static_cast<size_t> (n)], delayedRamp (input, n, 2000)) << "at sample " << n;

    EXPECT_EQ (line.getDelay (0), 2000.0f);
    EXPECT_TRUE (line.isSteady (0));
}

TEST (CrossfadeDelayLine, DelaysOutsideTheLineAreClamped)
{
    // The range is 0 to the line's length, both ends included. getDelay reports the clamped
    // request at once, without a sample being processed, and NaN gives 0.
    CrossfadeDelayLine line;
    line.setSize (1, 1000);

    line.setDelay (0, 5000.0f);
    EXPECT_EQ (line.getDelay (0), 1000.0f);
    line.setDelay (0, -3.0f);
    EXPECT_EQ (line.getDelay (0), 0.0f);
    line.setDelay (0, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (line.getDelay (0), 0.0f);
}

// The modulation line is written before it is read: delay 0 returns the sample just written and
// the extra delay reaches back from it.
TEST (CrossfadeDelayLine, FractionalExtraDelayInterpolatesBetweenNeighbours)
{
    // The extra splits into a whole part and a fraction. For 3.75 the neighbours are 3 and 4
    // samples back, and the result is 0.25 * input[n - 3] + 0.75 * input[n - 4]. setDelay isn't
    // called here, so the extra alone sets the distance.
    struct Case
    {
        float extra;
        float weightOfOlder; // of the sample one period before the one the whole part points at
        int whole;
    };

    for (const auto c : { Case { 0.0f, 0.0f, 0 }, Case { 0.5f, 0.5f, 0 }, Case { 0.25f, 0.25f, 0 },
                          Case { 1.0f, 0.0f, 1 }, Case { 3.75f, 0.75f, 3 }, Case { 441.5f, 0.5f, 441 } })
    {
        SCOPED_TRACE (c.extra);
        CrossfadeDelayLine line;
        line.setSize (2, 2206);

        const auto input = noise (3000, 7);

        for (int n = 0; n < 3000; ++n)
        {
            line.write (1, input[static_cast<size_t> (n)]);
            const auto out = line.read (1, c.extra);

            if (n >= CrossfadeDelayLine::crossfadeLength)
            {
                const auto newer = delayedRamp (input, n, c.whole);
                const auto older = delayedRamp (input, n, c.whole + 1);
                ASSERT_NEAR (out, newer + (older - newer) * c.weightOfOlder, 1.0e-6f) << "at sample " << n;
            }
        }
    }
}

TEST (CrossfadeDelayLine, ExtraDelaysBeyondTheLineStayInsideIt)
{
    CrossfadeDelayLine line;
    line.setSize (1, 64);
    const auto input = ramp (300);

    // The line isn't cleared between extras, so it can still hold samples from the pass before.
    // The bounds hold all the same, because a mix of two stored ramp samples, or of the initial
    // silence, can't leave the span from 0 to the ramp's last value.
    for (const auto extra : { -5.0f, 63.5f, 64.0f, 1.0e9f, std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN() })
    {
        SCOPED_TRACE (extra);

        for (int n = 0; n < 300; ++n)
        {
            line.write (0, input[static_cast<size_t> (n)]);
            const auto out = line.read (0, extra);
            ASSERT_TRUE (std::isfinite (out));
            ASSERT_GE (out, 0.0f);
            ASSERT_LE (out, input.back());
        }
    }
}

TEST (CrossfadeDelayLine, ClearSilencesTheLineButKeepsItsDelay)
{
    CrossfadeDelayLine line;
    line.setSize (1, 4096);
    line.setDelay (0, 500.0f);

    const auto input = ramp (2000);
    readThenWrite (line, 0, input);
    EXPECT_FALSE (line.isClear());

    line.clear();
    EXPECT_TRUE (line.isClear());

    // Exactly 500 zeros must come first, with nothing left of the earlier run, and then input[0]
    // at n = 500. The delay applies from the first sample, with no new fade towards it.
    const auto after = readThenWrite (line, 0, input);

    for (int n = 0; n < 500; ++n)
        ASSERT_EQ (after[static_cast<size_t> (n)], 0.0f);

    for (int n = 500; n < 2000; ++n)
        ASSERT_EQ (after[static_cast<size_t> (n)], input[static_cast<size_t> (n - 500)]);
}

TEST (CrossfadeDelayLine, AnUnpreparedLineIsSilentAndHarmless)
{
    // Without setSize there is no storage, so the delay and the sample given below must have no
    // effect on what is read.
    CrossfadeDelayLine line;
    EXPECT_EQ (line.getNumChannels(), 2);
    EXPECT_EQ (line.getLength(), 0);
    line.setDelay (0, 10.0f);
    line.write (0, 1.0f);
    EXPECT_EQ (line.read (0, 0.5f), 0.0f);
}

//==============================================================================
// The block operations against the per-sample ones: two lines take the same requests, one
// sample by sample and the other in blocks, and must give the same samples to the last bit.

bool sameBits (const Signal& a, const Signal& b)
{
    // Comparing bytes is stricter than == in that it tells 0.0 from -0.0, and it accepts NaNs with
    // the same bits as equal.
    return a.size() == b.size() && std::memcmp (a.data(), b.data(), a.size() * sizeof (float)) == 0;
}

// Extra delays of every kind: none, fractional, whole, beyond the line, negative and NaN.
float someExtraDelay (juce::Random& random, int length)
{
    switch (random.nextInt (7))
    {
        case 0: return 0.0f;
        case 1: return random.nextFloat();
        case 2: return static_cast<float> (random.nextInt (length));
        case 3: return static_cast<float> (length) * 1.5f * random.nextFloat();
        case 4: return -random.nextFloat();
        case 5: return std::numeric_limits<float>::quiet_NaN();
        // nextInt needs an argument above zero, and length / 4 is 0 for lines shorter than four
        // samples.
        default: return 0.25f + static_cast<float> (random.nextInt (juce::jmax (1, length / 4)));
    }
}

// Delays that start crossfades, whole or with a fraction (which the line adds to every tap).
void maybeChangeDelays (juce::Random& random, CrossfadeDelayLine& a, CrossfadeDelayLine& b, int length)
{
    for (int channel = 0; channel < 2; ++channel)
    {
        if (random.nextInt (5) != 0)
            continue;

        // The full length can be drawn, and a fraction on top takes the request past the end, so
        // clamping is exercised too. Both lines must get the same number or their outputs stop
        // being comparable.
        auto delay = static_cast<float> (random.nextInt (length + 1));

        if (random.nextBool())
            delay += random.nextFloat();

        a.setDelay (channel, delay);
        b.setDelay (channel, delay);
    }
}

class BlockOperations : public ::testing::TestWithParam<int>
{
};

// Each round reads a whole block before writing it, so reads run up to n samples ahead of the
// writes, on both lines alike.
TEST_P (BlockOperations, ReadAndWriteBlocksGiveWhatSampleBySampleGives)
{
    const auto length = GetParam();
    CrossfadeDelayLine single, blocks;
    single.setSize (2, length);
    blocks.setSize (2, length);

    juce::Random random (length);
    auto input = noise (4 * length + 2000, length);
    size_t used = 0;

    for (int round = 0; round < 400; ++round)
    {
        SCOPED_TRACE (round);
        maybeChangeDelays (random, single, blocks, length);

        // Blocks from one sample to past the length of the line, so that they wrap.
        const auto n = 1 + random.nextInt (random.nextBool() ? 8 : 2 * length + 3);
        const bool perSampleExtras = random.nextInt (3) == 0;

        for (int channel = 0; channel < 2; ++channel)
        {
            const auto extra = someExtraDelay (random, length);
            Signal extras (static_cast<size_t> (n));

            // A shared extra is copied into each entry, so the per-sample loop below is the
            // reference for both readBlock overloads.
            for (auto& x : extras)
                x = perSampleExtras ? someExtraDelay (random, length) : extra;

            Signal expected (static_cast<size_t> (n)), actual (static_cast<size_t> (n));

            for (size_t i = 0; i < expected.size(); ++i)
                expected[i] = single.read (channel, extras[i]);

            if (perSampleExtras)
                blocks.readBlock (channel, actual.data(), n, extras.data());
            else
                blocks.readBlock (channel, actual.data(), n, extra);

            ASSERT_TRUE (sameBits (expected, actual)) << "read of " << n << " samples on channel " << channel;
            // Comparing the fade state and the read-ahead room shows a slip in the bookkeeping in
            // this round, before it alters later samples.
            ASSERT_EQ (single.isSteady (channel), blocks.isSteady (channel));
            ASSERT_EQ (single.getReadAheadRoom (channel), blocks.getReadAheadRoom (channel));

            // A block has at most 2 * length + 3 samples, fewer than the input holds, so starting
            // over at zero is enough to make it fit.
            if (used + static_cast<size_t> (n) > input.size())
                used = 0;

            for (int i = 0; i < n; ++i)
                single.write (channel, input[used + static_cast<size_t> (i)]);

            blocks.writeBlock (channel, input.data() + used, n);
            used += static_cast<size_t> (n);
        }
    }
}

TEST_P (BlockOperations, WriteThenReadBlocksGiveWhatAlternatingGives)
{
    // The modulation line's use: written, then read at a modulated delay. Small lines and deep
    // taps make the stretches in which writes may go ahead short, or a single sample.
    const auto length = GetParam();
    CrossfadeDelayLine single, blocks;
    single.setSize (2, length);
    blocks.setSize (2, length);

    juce::Random random (100 + length);
    const auto input = noise (4 * length + 2000, 3 + length);
    size_t used = 0;

    for (int round = 0; round < 400; ++round)
    {
        SCOPED_TRACE (round);
        maybeChangeDelays (random, single, blocks, length);

        const auto n = 1 + random.nextInt (random.nextBool() ? 8 : 2 * length + 3);
        const bool perSampleExtras = random.nextBool();

        for (int channel = 0; channel < 2; ++channel)
        {
            const auto extra = someExtraDelay (random, length);
            Signal extras (static_cast<size_t> (n));

            // A slow sweep over part of the line, like the modulation LFO's.
            const auto depth = static_cast<float> (length) * random.nextFloat();
            const auto phase = random.nextFloat();

            // The factor swings between 0 and 1, so the extra stays within depth, which is less
            // than the length. At 0.01 radians per sample, one cycle takes about 628 samples.
            for (size_t i = 0; i < extras.size(); ++i)
                extras[i] = perSampleExtras ? depth * (0.5f + 0.5f * std::sin (phase + 0.01f * static_cast<float> (i))) : extra;

            if (used + static_cast<size_t> (n) > input.size())
                used = 0;

            Signal expected (static_cast<size_t> (n));
            // Starts as a copy of the input because the call below uses one buffer for both: a
            // sample has to reach the line before an output takes its place.
            Signal actual (input.begin() + static_cast<std::ptrdiff_t> (used), input.begin() + static_cast<std::ptrdiff_t> (used) + n);

            // The reference alternates strictly. Writing the whole block first could overwrite
            // samples that the deeper taps still have to read.
            for (size_t i = 0; i < expected.size(); ++i)
            {
                single.write (channel, input[used + i]);
                expected[i] = single.read (channel, extras[i]);
            }

            // In place, as the render does it.
            if (perSampleExtras)
                blocks.writeThenReadBlock (channel, actual.data(), actual.data(), n, extras.data());
            else
                blocks.writeThenReadBlock (channel, actual.data(), actual.data(), n, extra);

            used += static_cast<size_t> (n);

            ASSERT_TRUE (sameBits (expected, actual)) << "write then read of " << n << " samples on channel " << channel;
            ASSERT_EQ (single.isSteady (channel), blocks.isSteady (channel));
            ASSERT_EQ (single.getReadAheadRoom (channel), blocks.getReadAheadRoom (channel));
        }
    }
}

// At length 1, a block of 8 samples goes round the line eight times. Lengths below 256 are shorter
// than a crossfade, while 2401 leaves room for whole fades and allows blocks of up to 4805
// samples.
INSTANTIATE_TEST_SUITE_P (CrossfadeDelayLine, BlockOperations, ::testing::Values (1, 2, 5, 37, 300, 2401));

TEST (CrossfadeDelayLine, ABlockReadAcrossTheEndOfACrossfadeAndAQueuedChangeMatchesSampleBySample)
{
    CrossfadeDelayLine single, blocks;

    for (auto* line : { &single, &blocks })
    {
        line->setSize (2, 1000);
        line->setDelay (0, 100.0f);
        line->setDelay (1, 250.5f);
    }

    const auto input = ramp (4000);
    Signal expected (700), actual (700);

    // offset is the channel's own position in the input, so a call has to continue where the last
    // one on that channel ended. n must not exceed 700, the size of the two result buffers.
    const auto runBoth = [&] (int channel, int offset, int n, float extra)
    {
        for (int i = 0; i < n; ++i)
            expected[static_cast<size_t> (i)] = single.read (channel, extra);

        blocks.readBlock (channel, actual.data(), n, extra);
        ASSERT_EQ (std::memcmp (expected.data(), actual.data(), static_cast<size_t> (n) * sizeof (float)), 0)
            << "channel " << channel << " from " << offset;

        for (int i = 0; i < n; ++i)
            single.write (channel, input[static_cast<size_t> (offset + i)]);

        blocks.writeBlock (channel, input.data() + offset, n);
    };

    // Through the first crossfade into the steady state, within one block.
    runBoth (0, 0, 300, 0.0f);
    runBoth (1, 0, 300, 0.5f);
    EXPECT_TRUE (blocks.isSteady (0));

    // A change, and a second one queued behind it: the next block crosses both crossfades.
    for (auto* line : { &single, &blocks })
        line->setDelay (0, 400.0f);

    runBoth (0, 300, 10, 1.5f);

    for (auto* line : { &single, &blocks })
        line->setDelay (0, 30.25f);

    EXPECT_FALSE (blocks.isSteady (0));
    // After the ten samples above, the first fade has 246 left. The second takes 256, and 188
    // steady samples follow, which makes the 690 of this one call.
    runBoth (0, 310, 690, 1.5f);
    runBoth (1, 300, 700, 0.0f);
    EXPECT_TRUE (blocks.isSteady (0));
    EXPECT_EQ (blocks.getDelay (0), 30.25f);
}

TEST (CrossfadeDelayLine, BlocksOfAnUnpreparedLineAreSilent)
{
    CrossfadeDelayLine line;
    // Nonzero contents show up a readBlock that leaves the buffer untouched: silence has to be
    // written out.
    Signal samples { 1.0f, 2.0f, 3.0f };
    line.writeBlock (0, samples.data(), 3);
    line.readBlock (0, samples.data(), 3, 0.5f);
    EXPECT_EQ (samples, Signal (3, 0.0f));

    // Filled again because the read has zeroed it; the in-place call must replace its input with
    // silence, not pass it through.
    samples = { 1.0f, 2.0f, 3.0f };
    line.writeThenReadBlock (1, samples.data(), samples.data(), 3, 0.0f);
    EXPECT_EQ (samples, Signal (3, 0.0f));
}

} // namespace
