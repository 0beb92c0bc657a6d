/*
 * Runs DSP blocks inside lambdas passed to countAllocations and checks the heap traffic counted
 * while they ran. Blocks and input buffers are built before the lambda, so their own allocations
 * stay out of the count, and whatever is called inside must manage without the heap. One drive
 * test goes the other way and demands an allocation, which shows that a zero elsewhere is a
 * measurement and not a blind counter.
 */
#include <gtest/gtest.h>

#include "plugin/engine/delay/CrossfadeDelayLine.h"
#include "plugin/engine/dynamics/DriveStage.h"
#include "plugin/engine/dynamics/GainRamp.h"
#include "plugin/engine/modulation/GlidingLfo.h"
#include "plugin/engine/dynamics/PeakLimiter.h"
#include "plugin/engine/dynamics/SimpleCompRms.h"
#include "plugin/engine/modulation/WavetableLfo.h"
#include "support/AllocationCounter.h"
#include "support/SignalFixtures.h"

// After preparation, the audio-path calls of every block allocate and free nothing.

namespace
{

using namespace vantor::test;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// Frees are checked apart from allocations: a block that only releases memory obtained earlier
// would show zero allocations and still fail here.
void expectNoHeapTraffic (const AllocationCounts& counts)
{
    EXPECT_EQ (counts.allocations, 0u) << counts.bytes << " bytes";
    EXPECT_EQ (counts.deallocations, 0u);
}

juce::AudioBuffer<float> noiseBuffer (int numChannels, int numSamples)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);

    for (int channel = 0; channel < numChannels; ++channel)
    {
        // The second argument differs per channel (1, then 2). The samples are copied, so the
        // buffer does not depend on source, which ends with each pass.
        const auto source = noise (numSamples, channel + 1);
        buffer.copyFrom (channel, 0, source.data(), numSamples);
    }

    return buffer;
}

TEST (DspBlocksAllocation, DelayLine)
{
    CrossfadeDelayLine mainLine, modulationLine;
    // Sizing stays outside the counted lambda. The largest delay set below is 1000 + 700 * 7 + 1 =
    // 5901, far below the 768016 requested here.
    mainLine.setSize (2, 16 * 48001);
    modulationLine.setSize (2, 2401);
    const auto input = noise (8 * blockSize, 1);

    expectNoHeapTraffic (countAllocations ([&]
                                           {
        for (int block = 0; block < 8; ++block)
        {
            // Both channels get a new delay at each block start (1000, 1700, up to 5900, plus one
            // for channel 1), so the count covers delay changes as well as steady running.
            for (int channel = 0; channel < 2; ++channel)
                mainLine.setDelay (channel, static_cast<float> (1000 + 700 * block + channel));

            for (int i = 0; i < blockSize; ++i)
                for (int channel = 0; channel < 2; ++channel)
                {
                    // The two lines form a feedback loop: the main line is read before it is
                    // written, half of that echo joins the input, and the modulation line's output
                    // goes back into the main line.
                    const auto echo = mainLine.read (channel, 0.0f);
                    modulationLine.write (channel, input[static_cast<size_t> (block * blockSize + i)] + 0.5f * echo);
                    mainLine.write (channel, modulationLine.read (channel, 3.25f));
                }
        }

        // Clearing is counted too, so it has to reuse the existing storage.
        mainLine.clear();
        modulationLine.clear(); }));
}

TEST (DspBlocksAllocation, Lfos)
{
    GlidingLfo modulation (0.0f, 0.0f, 1.0f, false), filter (0.0f, -0.5f, 0.5f, true);
    WavetableLfo oscillator (0.25f, -1.0f, 1.0f);

    expectNoHeapTraffic (countAllocations ([&]
                                           {
        // Unlike the drive stage's, this preparation is inside the count and must not touch the
        // heap either.
        modulation.prepare ({ sampleRate });
        filter.prepare ({ sampleRate });
        oscillator.prepare ({ sampleRate });

        for (int block = 0; block < 16; ++block)
        {
            // Blocks 3, 7, 11 and 15 drop the rate to zero, as does block 0 by its product; block
            // 14 reaches 9.8, which the oscillator receives as -980.
            const auto rate = (block % 4 == 3) ? 0.0f : static_cast<float> (block) * 0.7f;
            modulation.setRate (rate);
            filter.setRate (rate);
            oscillator.setRate (-rate * 100.0f);
            filter.setPhase (static_cast<double> (block) * 100.0);

            float sum = 0.0f;

            for (int i = 0; i < blockSize; ++i)
                sum += modulation.next (441.0f) + filter.next (2000.0f) + oscillator.next();

            // A single NaN or infinity keeps the sum non-finite, so one check per block covers all
            // three outputs.
            EXPECT_TRUE (std::isfinite (sum));
        } }));
}

TEST (DspBlocksAllocation, GainRamps)
{
    GainRamp channelRamp, bufferRamp;
    auto buffer = noiseBuffer (2, 2 * blockSize);

    expectNoHeapTraffic (countAllocations ([&]
                                           {
        for (int block = 0; block < 16; ++block)
        {
            // Even blocks ramp channel 0 over 512 samples, odd ones channel 1 over 64. Targets
            // cycle through 0, 0.5 and 1, while the whole-buffer ramp gets the complement.
            const auto n = block % 2 == 0 ? blockSize : 64;
            const auto target = static_cast<float> (block % 3) * 0.5f;
            channelRamp.applyToChannel (buffer, block % 2, n, target);
            bufferRamp.applyToBuffer (buffer, n, 1.0f - target);
        } }));
}

TEST (DspBlocksAllocation, DriveStage)
{
    DriveStage drive;
    drive.prepare ({ 48000.0, 2 * blockSize, 2 });
    auto buffer = noiseBuffer (2, 2 * blockSize);

    expectNoHeapTraffic (countAllocations ([&]
                                           {
        for (int block = 0; block < 16; ++block)
        {
            drive.setDrive (static_cast<float> (block % 5) * 0.25f);
            drive.process (buffer, blockSize);
        }

        // Silence is processed as well, with drive at 0, the value block 15 left behind (15 % 5 =
        // 0).
        buffer.clear();
        drive.process (buffer, blockSize); }));
}

TEST (DspBlocksAllocation, DriveStageGrowsOnlyForABufferLargerThanPrepared)
{
    // Where the C heap is not counted, the growth below would read as zero and fail the test, so
    // it ends here.
    if (! ScopedAllocationCounter::countsCHeap())
        GTEST_SKIP() << "audio buffers allocate through the C heap, not counted in this build";

    DriveStage drive;
    drive.prepare ({ 48000.0, blockSize, 2 });
    drive.setDrive (0.5f);
    auto larger = noiseBuffer (2, 4 * blockSize);

    // The counter sees the growth: so the silence of the other tests is real.
    EXPECT_GE (countAllocations ([&]
                                 { drive.process (larger, 4 * blockSize); })
                   .allocations,
               1u);
    // The same size again must be free of heap traffic: the first call's growth has to be kept.
    // This check relies on running second.
    expectNoHeapTraffic (countAllocations ([&]
                                           { drive.process (larger, 4 * blockSize); }));
}

TEST (DspBlocksAllocation, PeakLimiters)
{
    PeakLimiter feedback (1.0f), output (4.0f);
    auto buffer = noiseBuffer (1, blockSize);
    buffer.applyGain (6.0f);

    expectNoHeapTraffic (countAllocations ([&]
                                           {
        // Both limiters work in place on one buffer, so each block starts from the previous
        // block's output, with the 1.7 gain applied again before the per-sample limiter.
        for (int block = 0; block < 16; ++block)
        {
            output.process (buffer.getWritePointer (0), blockSize);

            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (0, i, feedback.processSample (buffer.getSample (0, i) * 1.7f));
        } }));
}

TEST (DspBlocksAllocation, Compressor)
{
    brevin::SimpleCompRms compressor;
    auto key = noiseBuffer (1, blockSize);

    expectNoHeapTraffic (countAllocations ([&]
                                           {
        compressor.prepare ({ sampleRate });

        for (int block = 0; block < 16; ++block)
        {
            // Settings move with each block, starting at the edge values of attack 0, threshold 0
            // and ratio 1 and ending at 15, -15 and 16.
            compressor.setAttackTime (static_cast<double> (block));
            compressor.setReleaseTime (100.0 + static_cast<double> (block));
            compressor.setThreshold (-static_cast<double> (block));
            compressor.setRatio (1.0 + static_cast<double> (block));

            float gainSum = 0.0f;

            // The per-sample call is given the squared key, never negative; processKey below then
            // covers the block-wise path on the unsquared samples.
            for (int i = 0; i < blockSize; ++i)
                gainSum += compressor.processSample (key.getSample (0, i) * key.getSample (0, i));

            compressor.processKey (key.getWritePointer (0), blockSize);
            EXPECT_TRUE (std::isfinite (gainSum));
        } }));
}

} // namespace
