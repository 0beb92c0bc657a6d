/*
 * Checks a gain that glides to its target in straight ramps, and a drive stage that blends a
 * signal with a shaped copy of itself. GainRamp keeps its gain between calls, so many tests make
 * one call to bring it to a known gain and measure the next. The drive tests likewise let a block
 * pass before they compare the output with a double-precision model. Constant input of 1 makes the
 * applied gain readable from the output. Several tests also check that samples beyond the given
 * count stay as they were, and that a buffer marked clear keeps its mark.
 */
#include <gtest/gtest.h>

#include "plugin/engine/dynamics/DriveStage.h"
#include "plugin/engine/dynamics/GainRamp.h"
#include "support/SignalFixtures.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{

using namespace vantor::test;

// Even with a value of 0 the buffer is not marked clear, because asking for a write pointer
// removes that mark. The silent-buffer tests therefore use clear() instead.
juce::AudioBuffer<float> constantBuffer (int numChannels, int numSamples, float value)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);

    for (int channel = 0; channel < numChannels; ++channel)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), value, numSamples);

    return buffer;
}

// Copies the samples out, so the result stays valid when the buffer is changed or refilled. A
// negative count means the whole channel.
Signal channelOf (const juce::AudioBuffer<float>& buffer, int channel, int numSamples = -1)
{
    const auto* samples = buffer.getReadPointer (channel);
    return Signal (samples, samples + (numSamples < 0 ? buffer.getNumSamples() : numSamples));
}

//==============================================================================
TEST (GainRamp, LongBlockRampsOverItsFirst256SamplesThenHoldsTheTarget)
{
    GainRamp ramp;
    auto buffer = constantBuffer (1, 512, 1.0f);
    ramp.applyToChannel (buffer, 0, 512, 0.0f);

    // The first sample still has the old gain of 1 and sample 255 has 1/256; the target itself is
    // first reached at sample 256.
    for (int i = 0; i < 256; ++i)
        ASSERT_NEAR (buffer.getSample (0, i), 1.0f - static_cast<float> (i) / 256.0f, 1.0e-6f) << "sample " << i;

    for (int i = 256; i < 512; ++i)
        ASSERT_EQ (buffer.getSample (0, i), 0.0f) << "sample " << i;

    EXPECT_EQ (ramp.getCurrentGain(), 0.0f);
}

TEST (GainRamp, ShortBlocksApproachTheTargetGeometrically)
{
    GainRamp ramp;
    float expectedStart = 1.0f;

    for (int block = 0; block < 12; ++block)
    {
        SCOPED_TRACE (block);
        auto buffer = constantBuffer (1, 64, 1.0f);
        ramp.applyToChannel (buffer, 0, 64, 0.0f);
        // 64 samples are a quarter of the 256-sample ramp, so a block covers a quarter of the
        // distance left. The next block starts a new ramp from there, which is why the gain nears
        // 0 but does not arrive after four blocks.
        const auto expectedEnd = expectedStart * 0.75f;

        // Within the block: a line from the start gain by a quarter of the distance per block.
        for (int i = 0; i < 64; ++i)
            ASSERT_NEAR (buffer.getSample (0, i), expectedStart + (expectedEnd - expectedStart) * static_cast<float> (i) / 64.0f, 1.0e-6f);

        EXPECT_NEAR (ramp.getCurrentGain(), expectedEnd, 1.0e-6f);
        expectedStart = expectedEnd;
    }

    // 0.75 after one block, 0.5625 after two, ...
    GainRamp twoBlocks;
    auto buffer = constantBuffer (1, 64, 1.0f);
    twoBlocks.applyToChannel (buffer, 0, 64, 0.0f);
    // Exact comparison works here because 0.75 and 0.5625 have exact binary forms.
    EXPECT_EQ (twoBlocks.getCurrentGain(), 0.75f);
    twoBlocks.applyToChannel (buffer, 0, 64, 0.0f);
    EXPECT_EQ (twoBlocks.getCurrentGain(), 0.5625f);
}

TEST (GainRamp, GainAfterOneBlockOfEachLength)
{
    for (const int n : { 1, 16, 64, 128, 255, 256, 257, 512, 1000 })
    {
        SCOPED_TRACE (n);
        GainRamp ramp;
        auto buffer = constantBuffer (2, n, 1.0f);
        ramp.applyToChannel (buffer, 1, n, 0.25f);
        // Below 256 samples only a part of the ramp is done: 128 samples give 1 - 0.75 / 2 =
        // 0.625. From 256 on the target is reached, whatever the length.
        const auto expected = n < 256 ? 1.0f - 0.75f * static_cast<float> (n) / 256.0f : 0.25f;
        EXPECT_NEAR (ramp.getCurrentGain(), expected, 1.0e-6f);

        // The other channel is not touched by a channel ramp.
        EXPECT_EQ (channelOf (buffer, 0), Signal (static_cast<size_t> (n), 1.0f));
    }
}

TEST (GainRamp, SnapsOntoATargetWithinTheTolerance)
{
    GainRamp ramp;
    auto buffer = constantBuffer (1, 8, 1.0f);
    // Eight samples would normally cover only 8/256 of the way. The distance of 0.000005 is small
    // enough for the gain to take the target's own value instead.
    ramp.applyToChannel (buffer, 0, 8, 1.000005f);
    EXPECT_EQ (ramp.getCurrentGain(), 1.000005f);
}

TEST (GainRamp, ZeroClearsAndOneLeavesTheBufferUntouched)
{
    const auto input = noise (300, 3);

    juce::AudioBuffer<float> buffer (1, 300);
    buffer.copyFrom (0, 0, input.data(), 300);

    GainRamp unity;
    unity.applyToChannel (buffer, 0, 300, 1.0f);
    // At a steady gain of 1 the samples must come back exactly, with no tolerance.
    EXPECT_EQ (channelOf (buffer, 0), input);

    GainRamp zero;
    zero.applyToChannel (buffer, 0, 300, 0.0f); // ramps down, then clears the rest
    buffer.copyFrom (0, 0, input.data(), 300);
    zero.applyToChannel (buffer, 0, 300, 0.0f); // already at 0: every sample cleared
    EXPECT_EQ (channelOf (buffer, 0), silence (300));

    // A constant gain in between scales every sample.
    GainRamp half;
    auto scaled = constantBuffer (1, 512, 1.0f);
    half.applyToChannel (scaled, 0, 512, 0.5f);
    // The first call only moved the gain from 1 to 0.5. The buffer is refilled so that the second
    // call shows the steady gain from its first sample on.
    scaled = constantBuffer (1, 512, 1.0f);
    half.applyToChannel (scaled, 0, 512, 0.5f);
    EXPECT_EQ (channelOf (scaled, 0), Signal (512, 0.5f));
}

TEST (GainRamp, ABufferMarkedClearStaysClearWhileTheGainMoves)
{
    GainRamp ramp;
    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    ramp.applyToBuffer (buffer, 512, 0.3f);
    // The ramp may skip the samples of a clear buffer but not its own movement; otherwise the next
    // sound would start from an outdated gain. Taking a write pointer would already lose the mark.
    EXPECT_TRUE (buffer.hasBeenCleared());
    EXPECT_EQ (ramp.getCurrentGain(), 0.3f);

    ramp.applyToChannel (buffer, 0, 100, 1.0f);
    EXPECT_TRUE (buffer.hasBeenCleared());
    // A single channel call moves the gain too, from 0.3 by 100/256 of the distance to 1, to about
    // 0.573.
    EXPECT_NEAR (ramp.getCurrentGain(), 0.3f + 0.7f * 100.0f / 256.0f, 1.0e-6f);
}

TEST (GainRamp, BufferRampGivesEveryChannelTheSameRampAndMovesOnce)
{
    GainRamp ramp;
    auto buffer = constantBuffer (3, 100, 2.0f);
    ramp.applyToBuffer (buffer, 100, 0.0f);

    EXPECT_EQ (channelOf (buffer, 1), channelOf (buffer, 0));
    EXPECT_EQ (channelOf (buffer, 2), channelOf (buffer, 0));
    // The gain moves once per call and not once per channel: one move gives 0.609, while three in
    // a row would give about 0.226, and the channels would differ.
    EXPECT_NEAR (ramp.getCurrentGain(), 1.0f - 100.0f / 256.0f, 1.0e-6f);
    EXPECT_NEAR (buffer.getSample (0, 99), 2.0f * (1.0f - 99.0f / 256.0f), 1.0e-5f);
}

TEST (GainRamp, OnlyTheFirstNSamplesAreTouched)
{
    GainRamp ramp;
    auto buffer = constantBuffer (1, 1024, 1.0f);
    ramp.applyToChannel (buffer, 0, 600, 0.0f);
    EXPECT_EQ (buffer.getSample (0, 599), 0.0f);
    EXPECT_EQ (channelOf (buffer, 0), []
               {
        // The expected channel has three parts: 256 samples of ramp, 344 at zero, and the last 424
        // still at 1.
        Signal expected (1024, 1.0f);
        for (size_t i = 0; i < 600; ++i)
            expected[i] = i < 256 ? 1.0f - static_cast<float> (i) / 256.0f : 0.0f;
        return expected; }());
}

TEST (GainRamp, PolarityFlipPassesThroughZeroWithoutAClick)
{
    GainRamp ramp;
    const auto input = sine (1024, 1000.0, 48000.0);
    juce::AudioBuffer<float> buffer (1, 1024);
    buffer.copyFrom (0, 0, input.data(), 1024);
    ramp.applyToChannel (buffer, 0, 1024, -1.0f);

    const auto out = channelOf (buffer, 0);
    // From 1 to -1 the gain changes by 2/256 per sample and crosses zero at sample 128. For
    // samples of magnitude up to 1, a step can exceed the input's largest step by no more than
    // that change.
    EXPECT_LE (largestStep (out), largestStep (input) + 2.0f / 256.0f);

    for (size_t i = 256; i < 1024; ++i)
        ASSERT_EQ (out[i], -input[i]);
}

//==============================================================================
// The shaper applied three times, in double precision, for comparison.
double shapeInDouble (double v)
{
    // The result is p / (p + 12) with p = u^3 + 3u^2 + 6u and u close to 2v. Near zero only 6u /
    // 12 counts, which is v, so small signals pass unchanged; v = 1 gives 32 / 44, about 0.727.
    // The two factors differ slightly, so the negative side is not an exact mirror of the positive
    // one.
    const auto u = v >= 0.0 ? 1.99998 * v : -2.00002 * v;
    const auto p = u * u * u + 3.0 * u * u + 6.0 * u;
    return v >= 0.0 ? p / (p + 12.0) : -p / (p + 12.0);
}

double driveTransfer (double x, double drive)
{
    // The drive sets both the mix and the level into the shaper. At 0 only the input is left; at 1
    // an input of 0.5 enters as 2 and goes through 0.919 and 0.695 to 0.584.
    return (1.0 - drive) * x + drive * shapeInDouble (shapeInDouble (shapeInDouble (4.0 * drive * x)));
}

// Settled output of the drive for a constant input.
float settledDrive (float drive, float x)
{
    DriveStage stage;
    stage.prepare ({ 48000.0, 1024, 2 });
    stage.setDrive (drive);

    auto buffer = constantBuffer (2, 1024, x);

    for (int block = 0; block < 2; ++block)
    {
        // process() works in place, so the input has to be written again for each block. The first
        // block lets the ramps finish, and the second gives the settled output.
        buffer = constantBuffer (2, 1024, x);
        stage.process (buffer, 1024);
    }

    // Both channels got the same input, so they must agree exactly; this check runs for each test
    // that uses this helper.
    EXPECT_EQ (buffer.getSample (0, 1000), buffer.getSample (1, 1000));
    return buffer.getSample (0, 1000);
}

TEST (DriveStage, ShaperFollowsTheSignalNearZeroAndApproachesOne)
{
    EXPECT_NEAR (DriveStage::shape (0.001f), 0.001f, 1.0e-5f);
    EXPECT_NEAR (DriveStage::shape (-0.001f), -0.001f, 1.0e-5f);
    EXPECT_EQ (DriveStage::shape (0.0f), 0.0f);
    EXPECT_GT (DriveStage::shape (1000.0f), 0.99f);
    EXPECT_LT (DriveStage::shape (-1000.0f), -0.99f);
    // At 10 the formula gives 9320 / 9332, about 0.9987, which a float still tells apart from 1.
    EXPECT_LT (DriveStage::shape (10.0f), 1.0f);
}

TEST (DriveStage, BlockShaperGivesExactlyTheShapeOfEachSample)
{
    // Lanes of four and the scalar rest: every value, however odd (signed zeros, tiny and huge
    // values, infinities, NaN), comes out with the bits of three scalar shapes.
    std::vector<float> values { 0.0f, -0.0f, 1.0e-38f, -1.0e-42f, 0.5f, -0.5f, 1.0f, -1.0f, 3.0e38f, -3.0e38f,
                                std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::quiet_NaN() };
    juce::Random random (7);

    // The exponents run from -6 to 3, as the end of the range is excluded, so the values cover
    // both the nearly straight part of the curve and its flat end.
    for (int i = 0; i < 1000; ++i)
        values.push_back ((random.nextFloat() * 2.0f - 1.0f) * std::pow (10.0f, (float) random.nextInt ({ -6, 4 })));

    // There are 1013 values, so the three lengths leave one sample after the lanes of four, none
    // at all, and three with no full lane.
    for (const auto length : { values.size(), values.size() - 1, (size_t) 3 })
    {
        auto block = values;
        DriveStage::shapeThrice (block.data(), (int) length);

        for (size_t i = 0; i < length; ++i)
        {
            const auto expected = DriveStage::shape (DriveStage::shape (DriveStage::shape (values[i])));
            ASSERT_EQ (std::memcmp (&expected, &block[i], sizeof (float)), 0) << "value " << values[i] << " at " << i;
        }

        // Samples past the given length must keep their bits. For the full length this compares
        // nothing.
        ASSERT_EQ (std::memcmp (block.data() + length, values.data() + length, (values.size() - length) * sizeof (float)), 0);
    }
}

TEST (DriveStage, FullDriveTransferAtAFewLevels)
{
    struct Case
    {
        float x;
        double expected; // S(S(S(4x)))
    };

    for (const auto c : { Case { 1.0f, 0.599 }, Case { 0.5f, 0.584 }, Case { 0.1f, 0.339 } })
    {
        SCOPED_TRACE (c.x);
        const auto out = settledDrive (1.0f, c.x);
        EXPECT_NEAR (out, c.expected, 0.001);
        // The rounded constants above guard against a mistake that the model and the stage might
        // share; the model then allows a much tighter tolerance.
        EXPECT_NEAR (out, driveTransfer (c.x, 1.0), 1.0e-5);
        // The tolerance is ten times wider because the expected value is the mirrored positive
        // side, and the shaper treats negative values slightly differently.
        EXPECT_NEAR (settledDrive (1.0f, -c.x), -driveTransfer (c.x, 1.0), 1.0e-4);
    }
}

TEST (DriveStage, PartialDriveMixesDryAndShaped)
{
    for (const auto drive : { 0.25f, 0.5f, 0.8f })
        for (const auto x : { -0.7f, 0.05f, 0.3f, 0.9f })
        {
            SCOPED_TRACE (juce::String (drive) + " at " + juce::String (x));
            // For a drive of 0.5 and an input of 0.3, the dry half gives 0.15 and the shaped half
            // 0.5 * 0.434, together about 0.367.
            EXPECT_NEAR (settledDrive (drive, x), driveTransfer (x, drive), 1.0e-5);
        }
}

TEST (DriveStage, NoDriveLeavesTheSignalUnchangedOnceTheRampsSettle)
{
    DriveStage stage;
    stage.prepare ({ 48000.0, 512, 2 });
    stage.setDrive (0.0f);

    const auto input = sine (512, 440.0, 48000.0, 0.9f);

    for (int block = 0; block < 3; ++block)
    {
        juce::AudioBuffer<float> buffer (2, 512);
        buffer.copyFrom (0, 0, input.data(), 512);
        buffer.copyFrom (1, 0, input.data(), 512);
        stage.process (buffer, 512);

        // The first block is skipped while the ramps move to their targets. With 512 samples they
        // are done before it ends, and from then on the output must equal the input exactly.
        if (block > 0)
        {
            EXPECT_EQ (channelOf (buffer, 0), input);
            EXPECT_EQ (channelOf (buffer, 1), input);
        }
    }
}

TEST (DriveStage, DriveChangesAreRampedWithoutAClick)
{
    DriveStage stage;
    stage.prepare ({ 48000.0, 256, 1 });
    stage.setDrive (0.0f);

    const auto input = sine (188 * 256, 220.0, 48000.0, 0.5f);
    Signal output;

    for (int start = 0; start + 256 <= static_cast<int> (input.size()); start += 256)
    {
        // 24064 is 94 * 256, so it is the start of a block and this condition is met once. A value
        // between block starts would never match, and the drive would stay at 0.
        if (start == 24064)
            stage.setDrive (1.0f);

        juce::AudioBuffer<float> buffer (1, 256);
        buffer.copyFrom (0, 0, input.data() + start, 256);
        stage.process (buffer, 256);
        const auto block = channelOf (buffer, 0);
        output.insert (output.end(), block.begin(), block.end());
    }

    // The shaped sine is steeper than the input, but nothing jumps at the change.
    const auto beforeChange = largestStep (output, 0, 24064);
    // Measured one ramp length after the change, so that it shows the settled driven sine and not
    // the transition.
    const auto afterChange = largestStep (output, 24064 + 256);
    // The window from 24000 takes in the change at 24064 and the 256 samples of ramp after it. Its
    // largest step may exceed the steeper of the two settled signals by 5 % at most.
    EXPECT_LE (largestStep (output, 24000, 400), std::max (beforeChange, afterChange) * 1.05f);
    EXPECT_NEAR (output[40000], static_cast<float> (driveTransfer (input[40000], 1.0)), 1.0e-5f);
}

TEST (DriveStage, ASilentBufferStaysSilentAndClear)
{
    DriveStage stage;
    stage.prepare ({ 48000.0, 512, 2 });
    stage.setDrive (0.7f);

    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    // The drive was just set and its gains are still moving, yet the stage must not lose the mark
    // that the buffer is clear.
    stage.process (buffer, 512);
    EXPECT_TRUE (buffer.hasBeenCleared());
}

TEST (DriveStage, ProcessesOnlyTheFirstNSamples)
{
    DriveStage stage;
    stage.prepare ({ 48000.0, 1024, 2 });
    stage.setDrive (1.0f);

    auto buffer = constantBuffer (2, 1024, 0.5f);
    stage.process (buffer, 300);
    // Shows that the last requested sample was processed; the loop below then shows that
    // processing stopped right after it.
    EXPECT_NE (buffer.getSample (0, 299), 0.5f);

    for (int i = 300; i < 1024; ++i)
        ASSERT_EQ (buffer.getSample (1, i), 0.5f);
}

} // namespace

namespace
{
TEST (GainRamp, AdvanceMovesTheGainAsAUseWouldAndConstantMeansEverySampleTimesIt)
{
    // From rest at 1 or 0, from a gain part-way, toward the same or another target, in short
    // blocks (the geometric approach, which snaps only near the target) and long ones: advance()
    // leaves the same gain bits as applyToBuffer(), and where isConstantAt (g) holds, the use
    // leaves every sample as x * g (1: untouched, 0: cleared).
    juce::Random random (3);

    // Two of the starts lie within 0.000005 of 1 and of 0, close enough to snap onto these targets
    // without a full ramp.
    for (const auto start : { 1.0f, 0.0f, 0.5f, 0.999995f, 0.000004f })
    {
        for (const auto target : { 1.0f, 0.0f, 0.25f })
        {
            for (const auto n : { 1, 17, 255, 256, 700 })
            {
                GainRamp used, advanced;

                // Bring both to the start gain the same way.
                for (auto* ramp : { &used, &advanced })
                {
                    // A fresh ramp starts at 1, and 1024 samples are more than a full ramp, so
                    // both arrive at the start gain.
                    auto warm = constantBuffer (1, 1024, 1.0f);
                    ramp->applyToBuffer (warm, 1024, start);
                }

                for (int block = 0; block < 40; ++block)
                {
                    auto buffer = constantBuffer (2, n, 0.0f);

                    // About one sample in five is -0, so that leaving samples untouched and
                    // clearing them can be told apart even where the input is zero.
                    for (int channel = 0; channel < 2; ++channel)
                        for (int i = 0; i < n; ++i)
                            buffer.setSample (channel, i, random.nextInt (5) == 0 ? -0.0f : 2.0f * random.nextFloat() - 1.0f);

                    const auto before = buffer;
                    // The question concerns the coming block, so it has to be asked before the use
                    // below moves the gain.
                    const auto constantOne = used.isConstantAt (1.0f, n, target);
                    const auto constantZero = used.isConstantAt (0.0f, n, target);
                    ASSERT_EQ (constantOne, advanced.isConstantAt (1.0f, n, target));

                    used.applyToBuffer (buffer, n, target);
                    advanced.advance (n, target);

                    const auto gain = used.getCurrentGain();
                    const auto other = advanced.getCurrentGain();
                    ASSERT_EQ (std::memcmp (&gain, &other, sizeof (float)), 0) << start << " to " << target << " in " << n;

                    // Cleared means +0 throughout. Multiplying a negative sample by 0 would give
                    // -0, which the byte comparison would reject.
                    const Signal zeros ((size_t) n, 0.0f);

                    for (int channel = 0; channel < 2; ++channel)
                    {
                        // The zeros are also picked when neither case holds, but then no
                        // comparison is made.
                        const auto* expected = constantOne ? before.getReadPointer (channel) : zeros.data();

                        if (constantOne || constantZero)
                            ASSERT_EQ (std::memcmp (buffer.getReadPointer (channel), expected, (size_t) n * sizeof (float)), 0)
                                << start << " to " << target << " in " << n;
                    }
                }

                // Forty long blocks bring every start to its target, where the use is constant.
                if (n >= GainRamp::rampLength && (target == 1.0f || target == 0.0f))
                    EXPECT_TRUE (used.isConstantAt (target, n, target)) << start << " to " << target << " in " << n;
            }
        }
    }

    // A ramp still gliding, even by a hair, is not constant.
    GainRamp gliding;
    auto buffer = constantBuffer (1, 1024, 1.0f);
    gliding.applyToBuffer (buffer, 1024, 0.0f);
    // One sample toward 1 leaves the gain at 1/256, too far from 0 to snap back.
    gliding.applyToBuffer (buffer, 1, 1.0f);
    EXPECT_FALSE (gliding.isConstantAt (0.0f, 1, 0.0f));
    // Although 300 samples are enough to reach 1, the first 256 of them are still ramping, so the
    // block as a whole is not constant.
    EXPECT_FALSE (gliding.isConstantAt (1.0f, 300, 1.0f));
}
} // namespace
