#include <gtest/gtest.h>

#include "plugin/engine/delay/CrossfadeDelayLine.h"
#include "plugin/engine/reverse/ReverseChunkBuffer.h"
#include "plugin/engine/reverse/ReverseChunkPair.h"
#include "support/AllocationCounter.h"
#include "support/SignalFixtures.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace
{

using namespace vantor::test;

template <typename Reverser>
Signal runThrough (Reverser& reverser, const Signal& input)
{
    Signal output (input.size());

    for (size_t n = 0; n < input.size(); ++n)
        output[n] = reverser.processSample (input[n]);

    return output;
}

/** The input n samples ago, or 0 before the signal began. */
float ago (const Signal& input, long t, long n)
{
    return t - n >= 0 ? input[(size_t) (t - n)] : 0.0f;
}

/** What a buffer sized at t = 0 gives at time t: the newest chunk played backward, each join
    fading out the backward continuation of the run before it over the first F samples. */
float expectedReverse (const Signal& input, long t, long size, long fadeLength)
{
    const auto m = t % size;
    const auto delay = 2 * m + 1;
    const auto run = ago (input, t, delay);

    if (m >= fadeLength)
        return run;

    const auto gain = (float) (fadeLength - m) / (float) fadeLength;
    const auto continuation = ago (input, t, delay + 2 * size);
    return run + gain * (continuation - run);
}

//==============================================================================

class ReverseRamp : public ::testing::TestWithParam<int>
{};

TEST_P (ReverseRamp, RisingRampComesOutAsFallingRunsOfTheChunkLength)
{
    const auto size = GetParam();
    auto buffer = std::make_unique<ReverseChunkBuffer>();
    buffer->setSize (size);

    const auto fadeLength = buffer->getFadeLength();
    EXPECT_EQ (fadeLength, 2 * 256 < size ? 256 : size / 2);

    const auto input = ramp (7 * size + 123);
    const auto output = runThrough (*buffer, input);

    for (long t = 0; t < (long) input.size(); ++t)
        ASSERT_EQ (output[(size_t) t], expectedReverse (input, t, size, fadeLength)) << "sample " << t;

    // Past the fades every run falls by one per sample (time runs backward) and lasts N samples.
    for (long t = 2 * size; t + fadeLength < (long) input.size(); ++t)
    {
        if (t % size > fadeLength)
        {
            ASSERT_EQ (output[(size_t) t] - output[(size_t) t - 1], -1.0f) << t;
        }
        else if (t % size == 0)
        {
            // A join does not jump: the old run carries on falling, and the new run, N
            // samples higher, fades in under it.
            ASSERT_EQ (output[(size_t) t], output[(size_t) t - 1] - 1.0f) << t;
            ASSERT_EQ (output[(size_t) (t + fadeLength)], ago (input, t + fadeLength, 2 * fadeLength + 1)) << t;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (ReverseBuffers, ReverseRamp, ::testing::Values (221, 400, 1000, 11025));

TEST (ReverseBuffers, SizesFollowHalfTheDelayWithAMinimum)
{
    constexpr double rate = 44100.0;
    const auto longest = 16.0 * (rate + 1.0);

    EXPECT_EQ (ReverseChunkPair::chunkSizeForDelay (0.5 * rate, longest), 11025);
    EXPECT_EQ (ReverseChunkPair::chunkSizeForDelay (0.005 * rate, longest), 221);
    EXPECT_EQ (ReverseChunkPair::chunkSizeForDelay (0.0, longest), 221);

    ReverseChunkBuffer buffer;
    buffer.setSize (11025);
    EXPECT_EQ (buffer.getFadeLength(), 256);
    buffer.setSize (5);
    EXPECT_EQ (buffer.getSize(), 221);
    EXPECT_EQ (buffer.getFadeLength(), 110);
}

TEST (ReverseBuffers, NewSizeStartsAtOnceFromTheHistory)
{
    // Resizing mid-stream plays the newest N samples backward at once, with the run that was
    // playing carried on backward under the fade.
    auto buffer = std::make_unique<ReverseChunkBuffer>();
    buffer->setSize (1000);
    const auto input = ramp (10000);
    constexpr long resizeAt = 3333;
    Signal output;

    for (long t = 0; t < (long) input.size(); ++t)
    {
        if (t == resizeAt)
            buffer->setSize (300);

        output.push_back (buffer->processSample (input[(size_t) t]));
    }

    EXPECT_EQ (buffer->getFadeLength(), 150);

    // Right after the resize: the newest sample (one back), then further back by two a sample.
    for (long m = 150; m < 300; ++m)
        ASSERT_EQ (output[(size_t) (resizeAt + m)], ago (input, resizeAt + m, 2 * m + 1)) << m;

    // The join at the resize fades from where the old run was to the new one.
    const auto before = output[(size_t) resizeAt - 1];
    EXPECT_NEAR (output[(size_t) resizeAt], before - 1.0f, 3.0f);
    EXPECT_LT (largestStep (output, (int) resizeAt - 5, 100), 4.0f);
}

TEST (ReverseBuffers, SilenceThenSoundRestartsTheCycle)
{
    constexpr int size = 500;
    auto buffer = std::make_unique<ReverseChunkBuffer>();
    buffer->setSize (size);

    // Sound, then 2N quiet samples (below the threshold), then a new sound.
    auto input = noise (3 * size + 77, 21, 0.5f);
    const auto quiet = noise (2 * size, 22, 0.9e-4f);
    input.insert (input.end(), quiet.begin(), quiet.end());
    const auto soundAt = (long) input.size();
    const auto sound = sine (4 * size, 440.0, 44100.0, 0.7f, 0.5);
    input.insert (input.end(), sound.begin(), sound.end());

    Signal output;

    for (long t = 0; t < (long) input.size(); ++t)
    {
        output.push_back (buffer->processSample (input[(size_t) t]));

        if (t == soundAt - 1)
        {
            EXPECT_TRUE (buffer->isSilent());
        }
    }

    EXPECT_FALSE (buffer->isSilent());

    // The cycle restarts at the sound: its first N samples give only the fading tail of the
    // join (at most F samples of it), then silence until the new sound has filled a chunk...
    const auto fadeLength = buffer->getFadeLength();

    for (long m = 0; m < fadeLength; ++m)
        ASSERT_LE (std::abs (output[(size_t) (soundAt + m)]), 0.5f * (float) (fadeLength - m) / (float) fadeLength) << m;

    EXPECT_EQ (peakMagnitude (output, (int) soundAt + fadeLength, size - fadeLength), 0.0f);

    // ...then the new sound's first N samples come back reversed, faded in over the fade length.
    for (long m = 0; m < size; ++m)
    {
        const auto t = soundAt + size + m;
        const auto reversed = input[(size_t) (soundAt + size - 1 - m)];
        const auto share = m < fadeLength ? (float) m / (float) fadeLength : 1.0f;
        ASSERT_NEAR (output[(size_t) t], reversed * share, 1.0e-4f) << m;
    }
}

TEST (ReverseBuffers, AfterAClearAResizedBufferBehavesLikeANewOne)
{
    // Preparation clears the buffers and then sizes them: the first sizing after that must not
    // bring back anything from before the clear.
    auto used = std::make_unique<ReverseChunkBuffer>();
    used->setSize (1000);
    runThrough (*used, noise (5432, 31));
    used->clear();
    used->setSize (2500);

    auto fresh = std::make_unique<ReverseChunkBuffer>();
    fresh->setSize (2500);

    const auto input = noise (12000, 32);
    EXPECT_EQ (runThrough (*used, input), runThrough (*fresh, input));

    // The same through a pair, which is how the processor holds them.
    auto usedPair = std::make_unique<ReverseChunkPair>();
    usedPair->resize (700);
    runThrough (*usedPair, noise (3000, 33));
    usedPair->clear();
    usedPair->resize (1800);

    auto freshPair = std::make_unique<ReverseChunkPair>();
    freshPair->resize (700);
    runThrough (*freshPair, silence (3000));
    freshPair->clear();
    freshPair->resize (1800);

    EXPECT_EQ (runThrough (*usedPair, input), runThrough (*freshPair, input));
}

//==============================================================================
// Pairs

/** Two loose buffers driven the way the pair drives its own, to predict its output. */
struct PairModel
{
    std::unique_ptr<ReverseChunkBuffer> a = std::make_unique<ReverseChunkBuffer>();
    std::unique_ptr<ReverseChunkBuffer> b = std::make_unique<ReverseChunkBuffer>();
};

float blend (float fromOld, float fromNew, int k)
{
    const auto t = (float) k / 256.0f;
    return fromOld * (1.0f - t) + fromNew * t;
}

TEST (ReverseBuffers, ResizeCrossfadesOver256Samples)
{
    auto pair = std::make_unique<ReverseChunkPair>();
    PairModel model; // a: the pair's first buffer, b: its second; both start at 221
    const auto input = noise (8000, 41, 0.5f);
    size_t t = 0;

    const auto crossfade = [&] (ReverseChunkBuffer& from, ReverseChunkBuffer& to, int length)
    {
        for (int k = 0; k < length; ++k, ++t)
        {
            const auto fromOld = from.processSample (input[t]);
            const auto fromNew = to.processSample (input[t]);
            const auto expected = k < 256 ? blend (fromOld, fromNew, k) : fromNew;
            ASSERT_EQ (pair->processSample (input[t]), expected) << k;

            if (k == 255)
            {
                EXPECT_FALSE (pair->isCrossfading());
                from.setSize (to.getSize()); // the idle buffer follows
            }
        }
    };

    pair->resize (1000);
    model.b->setSize (1000);
    EXPECT_TRUE (pair->isCrossfading());
    crossfade (*model.a, *model.b, 3000);

    pair->resize (600);
    model.a->setSize (600);
    EXPECT_TRUE (pair->isCrossfading());
    crossfade (*model.b, *model.a, 600);

    EXPECT_EQ (pair->getSize(), 600);
}

TEST (ReverseBuffers, ResizeCrossfadeHasNoClick)
{
    // A steady tone reversed is a tone in runs; changing size while it plays must not click.
    constexpr double rate = 44100.0;
    auto pair = std::make_unique<ReverseChunkPair>();
    pair->resize (4410);
    const auto input = sine (40000, 220.0, rate, 0.5f);
    Signal output;

    for (size_t n = 0; n < input.size(); ++n)
    {
        if (n == 20000)
            pair->resize (3000);

        output.push_back (pair->processSample (input[n]));
    }

    const auto toneStep = 0.5f * (float) (juce::MathConstants<double>::twoPi * 220.0 / rate);
    EXPECT_LT (largestStep (output, 19990, 300), 2.0f * toneStep);
    EXPECT_TRUE (allFinite (output));
}

TEST (ReverseBuffers, SecondResizeWithinACrossfadeWaitsForItsEnd)
{
    auto pair = std::make_unique<ReverseChunkPair>();
    PairModel model; // a: the pair's first buffer, b: its second
    const auto input = noise (6000, 51, 0.5f);

    runThrough (*pair, Signal (input.begin(), input.begin() + 2000));
    runThrough (*model.a, Signal (input.begin(), input.begin() + 2000));
    runThrough (*model.b, Signal (input.begin(), input.begin() + 2000));

    pair->resize (800); // to the second buffer
    model.b->setSize (800);
    size_t t = 2000;

    for (int k = 0; k < 100; ++k, ++t)
    {
        const auto fromOld = model.a->processSample (input[t]);
        const auto fromNew = model.b->processSample (input[t]);
        ASSERT_EQ (pair->processSample (input[t]), blend (fromOld, fromNew, k));
    }

    pair->resize (900);  // waits
    pair->resize (1200); // replaces the waiting size
    EXPECT_EQ (pair->getSize(), 800);

    for (int k = 100; k < 256; ++k, ++t)
    {
        const auto fromOld = model.a->processSample (input[t]);
        const auto fromNew = model.b->processSample (input[t]);
        ASSERT_EQ (pair->processSample (input[t]), blend (fromOld, fromNew, k));
    }

    // The first crossfade ended: the first buffer follows to 800, then takes the waiting 1200
    // and becomes the one faded to.
    model.a->setSize (800);
    model.a->setSize (1200);
    EXPECT_EQ (pair->getSize(), 1200);

    for (int k = 0; k < 400; ++k, ++t)
    {
        const auto fromOld = model.b->processSample (input[t]);
        const auto fromNew = model.a->processSample (input[t]);
        const auto expected = k < 256 ? blend (fromOld, fromNew, k) : fromNew;
        ASSERT_EQ (pair->processSample (input[t]), expected) << k;
    }
}

//==============================================================================
// Extreme sizes

struct ExtremeCase
{
    double sampleRate;
    double seconds; // the delay time the render would ask for
};

void PrintTo (const ExtremeCase& c, std::ostream* os) { *os << c.seconds << " s at " << c.sampleRate << " Hz"; }

class ReverseExtremes : public ::testing::TestWithParam<ExtremeCase>
{};

TEST_P (ReverseExtremes, AnyDelayGivesAChunkTheHistoryCanFill)
{
    const auto [sampleRate, seconds] = GetParam();
    const auto mainLineLength = 16.0 * (double) juce::roundToInt (sampleRate + 1.0);
    const auto size = ReverseChunkPair::chunkSizeForDelay (seconds * sampleRate, mainLineLength);

    EXPECT_GE (size, ReverseChunkBuffer::minimumSize);
    EXPECT_LE (size + ReverseChunkBuffer::maximumFade, ReverseChunkBuffer::historyLength);

    if (std::isfinite (seconds) && seconds * sampleRate < mainLineLength)
    {
        EXPECT_EQ (size, std::max (221, std::min (juce::roundToInt (0.5 * seconds * sampleRate), ReverseChunkBuffer::maximumSize)));
    }
}

// Free times run to 2 s; synced ones reach 18 s per beat unit at 10 BPM ("2/1d"), so 72 s in
// 4/4 and 576 s over a 32nd-note denominator; hosts may send stranger metres still.
INSTANTIATE_TEST_SUITE_P (ReverseBuffers, ReverseExtremes,
                          ::testing::Values (ExtremeCase { 44100.0, 0.001 }, ExtremeCase { 44100.0, 2.0 },
                                             ExtremeCase { 44100.0, 72.0 }, ExtremeCase { 48000.0, 576.0 },
                                             ExtremeCase { 96000.0, 15.9 }, ExtremeCase { 192000.0, 2.0 },
                                             ExtremeCase { 192000.0, 72.0 }, ExtremeCase { 192000.0, 576.0 },
                                             ExtremeCase { 192000.0, 18.0 * 65536.0 },
                                             ExtremeCase { 192000.0, std::numeric_limits<double>::infinity() },
                                             ExtremeCase { 192000.0, std::numeric_limits<double>::quiet_NaN() },
                                             ExtremeCase { 44100.0, -1.0 }));

TEST (ReverseBuffers, LargestChunkPlaysWithoutAllocatingOrLeavingItsStorage)
{
    // The longest delay at 192 kHz asks for more than the history holds: the chunk is held to
    // what it can refill, and a whole cycle of it, a resize crossfade and the resizes back run
    // inside the storage (the sanitizer build checks every access).
    const auto longest = ReverseChunkPair::chunkSizeForDelay (1.0e12, 16.0 * 192001.0);
    EXPECT_EQ (longest, ReverseChunkBuffer::maximumSize);

    auto pair = std::make_unique<ReverseChunkPair>();
    pair->resize (longest);
    EXPECT_EQ (pair->getSize(), ReverseChunkBuffer::maximumSize);

    juce::Random random (61);
    double energy = 0.0;
    AllocationCounts counts;

    {
        ScopedAllocationCounter counter;

        for (int n = 0; n < 2 * longest + 1000; ++n)
            energy += std::abs (pair->processSample (random.nextFloat() - 0.5f));

        counts = counter.getCounts();
    }

    EXPECT_EQ (counts.allocations, 0u);
    EXPECT_FALSE (pair->isCrossfading());
    EXPECT_GT (energy, 0.0);

    // Down to the minimum and back up, mid-cycle, so the fades wrap around the chunk's start.
    pair->resize (221);
    runThrough (*pair, noise (5000, 62));
    pair->resize (longest);

    {
        ScopedAllocationCounter counter;
        float sum = 0.0f;

        for (int n = 0; n < 300000; ++n)
            sum += pair->processSample (0.25f);

        counts = counter.getCounts();
        EXPECT_TRUE (std::isfinite (sum));
    }

    EXPECT_EQ (counts.allocations, 0u);
}

TEST (ReverseBuffers, PairProcessingNeverAllocatesEvenWhenItsIdleBufferMustGrow)
{
    // When a crossfade ends the idle buffer takes the new, larger size inside the per-sample
    // call; the resize already made room for it in both buffers.
    auto pair = std::make_unique<ReverseChunkPair>();
    runThrough (*pair, noise (2000, 71));
    pair->resize (50000);

    const auto input = noise (2000, 72);
    Signal output (input.size());

    const auto counts = countAllocations ([&]
                                          {
        for (size_t n = 0; n < input.size(); ++n)
            output[n] = pair->processSample (input[n]); });

    EXPECT_EQ (counts.allocations, 0u);
    EXPECT_FALSE (pair->isCrossfading());
    EXPECT_EQ (pair->getSize(), 50000);
    EXPECT_TRUE (allFinite (output));
}

//==============================================================================
// Block processing

/** An input that keeps to one kind of signal for a while: sound, quiet noise under the silence
    threshold, zeros, negative zeros, a tone. Long stretches of quiet mark the buffers silent and
    the sound after them restarts the cycles. */
struct StretchedInput
{
    juce::Random random;
    int kind = 0, left = 0;
    double phase = 0.0;

    explicit StretchedInput (juce::int64 seed) : random (seed) {}

    Signal next (int numSamples)
    {
        Signal block ((size_t) numSamples);

        for (auto& x : block)
        {
            if (--left <= 0)
            {
                kind = random.nextInt (5);
                left = 1 + random.nextInt (random.nextBool() ? 300 : 4000);
            }

            phase += 0.05;

            switch (kind)
            {
                case 0: x = 0.8f * (2.0f * random.nextFloat() - 1.0f); break;
                case 1: x = 0.9e-4f * (2.0f * random.nextFloat() - 1.0f); break;
                case 2: x = 0.0f; break;
                case 3: x = -0.0f; break;
                default: x = 0.5f * (float) std::sin (phase); break;
            }
        }

        return block;
    }
};

bool sameBits (const Signal& a, const Signal& b)
{
    return a.size() == b.size() && std::memcmp (a.data(), b.data(), a.size() * sizeof (float)) == 0;
}

TEST (ReverseBuffers, BlocksOfAPairGiveTheSamplesBitForBit)
{
    // One pair sample by sample, one in blocks, one in blocks of which some are only pushed:
    // through resizes (during crossfades too, so that sizes wait), silences and clears.
    auto reference = std::make_unique<ReverseChunkPair>();
    auto blocks = std::make_unique<ReverseChunkPair>();
    auto pushed = std::make_unique<ReverseChunkPair>();
    ReverseChunkPair* pairs[] { reference.get(), blocks.get(), pushed.get() };

    StretchedInput source (81);
    juce::Random random (82);
    const int sizes[] { 221, 300, 777, 1000, 2500, 6000 };
    int crossfading = 0, waiting = 0, silentBlocks = 0, restarts = 0, pushedBlocks = 0;
    bool wasSilent = false;

    for (int block = 0; block < 4000; ++block)
    {
        if (random.nextInt (5) == 0)
        {
            waiting += reference->isCrossfading() ? 1 : 0;
            const auto size = sizes[random.nextInt (6)];

            for (auto* p : pairs)
                p->resize (size);
        }

        if (random.nextInt (300) == 0)
            for (auto* p : pairs)
                p->clear();

        const auto n = 1 + random.nextInt (random.nextBool() ? 64 : 700);
        const auto input = source.next (n);

        crossfading += reference->isCrossfading() ? 1 : 0;
        const auto expected = runThrough (*reference, input);

        auto output = input;
        blocks->process (output.data(), n);
        ASSERT_TRUE (sameBits (output, expected)) << "block " << block;

        if (random.nextInt (3) == 0)
        {
            pushed->push (input.data(), n);
            ++pushedBlocks;
        }
        else
        {
            auto fromPushed = input;
            pushed->process (fromPushed.data(), n);
            ASSERT_TRUE (sameBits (fromPushed, expected)) << "block " << block;
        }

        const auto silent = reference->getActiveBuffer().isSilent();
        silentBlocks += silent ? 1 : 0;
        restarts += wasSilent && ! silent ? 1 : 0;
        wasSilent = silent;
        ASSERT_EQ (blocks->getSize(), reference->getSize());
        ASSERT_EQ (pushed->isCrossfading(), reference->isCrossfading());
    }

    // The run went through all it was meant to.
    EXPECT_GT (crossfading, 100);
    EXPECT_GT (waiting, 10);
    EXPECT_GT (silentBlocks, 100);
    EXPECT_GT (restarts, 10);
    EXPECT_GT (pushedBlocks, 1000);
}

TEST (ReverseBuffers, APairWhoseHistoryALineKeepsGivesTheSamplesBitForBit)
{
    // A pair with its own history against one whose history is a line written with each block
    // just before the pair takes it, through resizes (which refill from the history, also at a
    // crossfade's end inside a block, while the line is ahead), silences and clears; and blocks
    // so long that the line would overwrite what a refill in them needs, where the pair's own
    // history takes over and hands back.
    constexpr int lineLength = 14000;
    CrossfadeDelayLine line;
    line.setSize (1, lineLength);

    auto reference = std::make_unique<ReverseChunkPair>();
    auto following = std::make_unique<ReverseChunkPair>();
    following->followLine (line, 0);

    StretchedInput source (87);
    juce::Random random (88);
    const int sizes[] { 221, 300, 777, 1000, 2500, 6000, 7000 };
    int refillsAhead = 0, longBlocks = 0, pushedBlocks = 0;

    for (int block = 0; block < 3000; ++block)
    {
        if (random.nextInt (4) == 0)
        {
            const auto size = sizes[random.nextInt (7)];
            reference->resize (size);
            following->resize (size);
        }

        if (random.nextInt (300) == 0)
        {
            reference->clear();
            following->clear();
            line.clear();
        }

        const auto n = random.nextInt (40) == 0 ? 6000 + random.nextInt (6000) : 1 + random.nextInt (random.nextBool() ? 64 : 700);
        const auto input = source.next (n);
        longBlocks += n + 7000 + ReverseChunkBuffer::maximumFade > lineLength ? 1 : 0;
        refillsAhead += following->isCrossfading() && n > 256 ? 1 : 0;

        following->beginBlock (n);
        line.writeBlock (0, input.data(), n);

        if (random.nextInt (3) == 0)
        {
            reference->push (input.data(), n);
            following->push (input.data(), n);
            ++pushedBlocks;
        }
        else
        {
            auto expected = input;
            reference->process (expected.data(), n);
            auto output = input;
            following->process (output.data(), n);
            ASSERT_TRUE (sameBits (output, expected)) << "block " << block << " of " << n;
        }

        ASSERT_EQ (following->getSize(), reference->getSize());
        ASSERT_EQ (following->isCrossfading(), reference->isCrossfading());
    }

    EXPECT_GT (refillsAhead, 100);
    EXPECT_GT (longBlocks, 30);
    EXPECT_GT (pushedBlocks, 500);
}

TEST (ReverseBuffers, BlocksOfALooseBufferGiveTheSamplesBitForBit)
{
    // A buffer with its own history, resized between blocks and cleared now and then.
    auto reference = std::make_unique<ReverseChunkBuffer>();
    auto blocks = std::make_unique<ReverseChunkBuffer>();
    auto pushed = std::make_unique<ReverseChunkBuffer>();
    ReverseChunkBuffer* buffers[] { reference.get(), blocks.get(), pushed.get() };

    StretchedInput source (83);
    juce::Random random (84);

    for (int block = 0; block < 3000; ++block)
    {
        if (random.nextInt (8) == 0)
        {
            const auto size = 221 + random.nextInt (3000);

            for (auto* b : buffers)
                b->setSize (size);
        }

        if (random.nextInt (300) == 0)
            for (auto* b : buffers)
                b->clear();

        const auto n = 1 + random.nextInt (random.nextBool() ? 64 : 700);
        const auto input = source.next (n);
        const auto expected = runThrough (*reference, input);

        auto output = input;
        blocks->process (output.data(), n);
        ASSERT_TRUE (sameBits (output, expected)) << "block " << block;

        if (random.nextInt (3) == 0)
        {
            pushed->push (input.data(), n);
        }
        else
        {
            auto fromPushed = input;
            pushed->process (fromPushed.data(), n);
            ASSERT_TRUE (sameBits (fromPushed, expected)) << "block " << block;
        }

        ASSERT_EQ (pushed->isSilent(), reference->isSilent());
    }
}

TEST (ReverseBuffers, HistoryTakesBlocksAsItTakesSamples)
{
    // Blocks shorter and longer than the history, wrapping or not, against sample by sample.
    brevin::Fifo bySample (37), byBlock (37);
    StretchedInput source (85);
    juce::Random random (86);

    for (int block = 0; block < 500; ++block)
    {
        const auto n = random.nextInt (100);
        const auto input = source.next (n);

        for (auto x : input)
            bySample.push (x);

        byBlock.push (input.data(), n);

        ASSERT_EQ (byBlock.getWritePosition(), bySample.getWritePosition());
        ASSERT_EQ (byBlock.isClear(), bySample.isClear());

        Signal a (37), b (37);
        bySample.copyRecent (a.data(), 37);
        byBlock.copyRecent (b.data(), 37);
        ASSERT_TRUE (sameBits (a, b)) << "block " << block;

        if (random.nextInt (50) == 0)
        {
            bySample.clear();
            byBlock.clear();
        }
    }
}

TEST (ReverseBuffers, APairKeepsOneHistoryForBothBuffers)
{
    std::unique_ptr<ReverseChunkBuffer> buffer;
    std::unique_ptr<ReverseChunkPair> pair;
    const auto bufferBytes = countAllocations ([&]
                                               { buffer = std::make_unique<ReverseChunkBuffer>(); })
                                 .bytes;
    const auto pairBytes = countAllocations ([&]
                                             { pair = std::make_unique<ReverseChunkPair>(); })
                               .bytes;
    const auto historyBytes = (size_t) ReverseChunkBuffer::historyLength * sizeof (float);

    // The history is nearly all of a buffer; a pair of them needs hardly more than one.
    EXPECT_GE (bufferBytes, historyBytes);
    EXPECT_LT (pairBytes, bufferBytes + historyBytes / 10);
}

} // namespace
