/*
 * Times the delay's signal blocks one by one. Each benchmark sets its objects up outside the timed
 * loop and then runs one block per iteration, so delay memory and other internal state carry over
 * from one iteration to the next. Noise from a fixed seed feeds the blocks that take audio, which
 * gives repeated runs the same input. Results go through DoNotOptimize or ClobberMemory, so the
 * compiler has to keep the work.
 */
#include <benchmark/benchmark.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include "plugin/engine/delay/CrossfadeDelayLine.h"
#include "plugin/engine/dynamics/DriveStage.h"
#include "plugin/engine/dynamics/GainRamp.h"
#include "plugin/engine/modulation/GlidingLfo.h"
#include "plugin/engine/dynamics/PeakLimiter.h"
#include "plugin/engine/dynamics/SimpleCompRms.h"

// Per-sample cost of the DSP blocks at 48 kHz in blocks of 512 samples, stereo where the render
// runs them on both channels. Items processed are samples per channel.

namespace
{

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// Maps nextFloat's range of 0 up to 1 onto -1 up to 1: 0.75 becomes 0.5. One generator fills the
// channels in turn, so they hold different noise.
juce::AudioBuffer<float> noiseBuffer (int numChannels, int numSamples)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    juce::Random random (1);

    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);

    return buffer;
}

// The loop's two lines per channel: the modulation line written then read with a moving
// fractional delay, the main line read then written.
void BM_DelayLinesStereo (benchmark::State& state)
{
    CrossfadeDelayLine mainLine, modulationLine;
    mainLine.setSize (2, 16 * 48001);
    modulationLine.setSize (2, 2401);
    // Both delays lie well inside the line's size of 16 * 48001 = 768016.
    mainLine.setDelay (0, 18000.0f);
    mainLine.setDelay (1, 24000.0f);
    GlidingLfo lfoLeft (0.0f, 0.0f, 1.0f, false), lfoRight (0.0f, 0.0f, 1.0f, false);
    lfoLeft.prepare ({ sampleRate });
    lfoRight.prepare ({ sampleRate });
    lfoLeft.setRate (0.5f);
    lfoRight.setRate (0.7f);
    const auto input = noiseBuffer (2, blockSize);

    for (auto _ : state)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            // The reads come first because this sample's writes depend on them. The main line's
            // output returns at 0.6 through the modulation line; if the lines have unit gain, the
            // level stays within 1 / (1 - 0.6) = 2.5 times the input peak.
            const auto left = mainLine.read (0, 0.0f);
            const auto right = mainLine.read (1, 0.0f);
            modulationLine.write (0, input.getSample (0, i) + 0.6f * left);
            modulationLine.write (1, input.getSample (1, i) + 0.6f * right);
            mainLine.write (0, modulationLine.read (0, lfoLeft.next (240.0f)));
            mainLine.write (1, modulationLine.read (1, lfoRight.next (240.0f)));
        }

        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
}
BENCHMARK (BM_DelayLinesStereo);

// The same with a delay change every block, so that the lines always crossfade.
void BM_DelayLineCrossfading (benchmark::State& state)
{
    CrossfadeDelayLine line;
    line.setSize (2, 16 * 48001);
    const auto input = noiseBuffer (2, blockSize);
    int block = 0;

    for (auto _ : state)
    {
        // Even blocks ask for 10000 and 12000, odd ones for 13000 and 15000, so each call brings a
        // value different from the one before.
        line.setDelay (0, static_cast<float> (10000 + (block & 1) * 3000));
        line.setDelay (1, static_cast<float> (12000 + (block & 1) * 3000));
        ++block;

        float sum = 0.0f;

        for (int i = 0; i < blockSize; ++i)
            for (int channel = 0; channel < 2; ++channel)
            {
                sum += line.read (channel, 0.0f);
                line.write (channel, input.getSample (channel, i));
            }

        benchmark::DoNotOptimize (sum);
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
}
BENCHMARK (BM_DelayLineCrossfading);

void BM_GlidingLfo (benchmark::State& state)
{
    GlidingLfo lfo (0.0f, -0.5f, 0.5f, true);
    lfo.prepare ({ sampleRate });
    lfo.setRate (3.0f);

    for (auto _ : state)
    {
        // The LFO writes to no buffer; the sum is what keeps its calls from being optimised away.
        float sum = 0.0f;

        for (int i = 0; i < blockSize; ++i)
            sum += lfo.next (1200.0f);

        benchmark::DoNotOptimize (sum);
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
}
BENCHMARK (BM_GlidingLfo);

// A stereo gain change every block (the worst case: always ramping).
void BM_GainRampStereo (benchmark::State& state)
{
    GainRamp ramp;
    auto buffer = noiseBuffer (2, blockSize);
    int block = 0;

    for (auto _ : state)
    {
        // The first block asks for 2.0, the second for 0.5 and so on, so the target differs from
        // the last one every time.
        ramp.applyToBuffer (buffer, blockSize, (block++ & 1) != 0 ? 0.5f : 2.0f);
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
}
BENCHMARK (BM_GainRampStereo);

void BM_DriveStageStereo (benchmark::State& state)
{
    DriveStage drive;
    drive.prepare ({ 48000.0, 2 * blockSize, 2 });
    drive.setDrive (0.6f);
    const auto source = noiseBuffer (2, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);

    for (auto _ : state)
    {
        // The drive works in place, so each iteration starts again from the clean source instead
        // of driving its own output. The copy is part of the measured time; the sizes match, so it
        // allocates nothing.
        buffer.makeCopyOf (source, true);
        drive.process (buffer, blockSize);
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
}
BENCHMARK (BM_DriveStageStereo);

void BM_PeakLimiterStereo (benchmark::State& state)
{
    // Each channel has its own limiter, since process takes a single channel's samples.
    PeakLimiter left (4.0f), right (4.0f);
    auto source = noiseBuffer (2, blockSize);
    // Uniform noise scaled to peaks near 5 puts about a fifth of the samples above 4.0, the value
    // the limiters are built with.
    source.applyGain (5.0f);
    juce::AudioBuffer<float> buffer (2, blockSize);

    for (auto _ : state)
    {
        buffer.makeCopyOf (source, true);
        left.process (buffer.getWritePointer (0), blockSize);
        right.process (buffer.getWritePointer (1), blockSize);
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
}
BENCHMARK (BM_PeakLimiterStereo);

// The ducking path per sample: RMS of the key, then the gain computer.
void BM_CompressorDucking (benchmark::State& state)
{
    brevin::SimpleCompRms compressor;
    compressor.setAttackTime (10.0);
    compressor.setReleaseTime (100.0);
    compressor.prepare ({ sampleRate });
    compressor.setThreshold (-20.0);
    compressor.setRatio (4.0);
    const auto key = noiseBuffer (1, blockSize);

    for (auto _ : state)
    {
        float sum = 0.0f;

        for (int i = 0; i < blockSize; ++i)
        {
            const auto x = key.getSample (0, i);
            // The compressor is handed the squared key, not the sample: -0.5 goes in as 0.25, so
            // the sign is already gone.
            sum += compressor.processSample (x * x);
        }

        benchmark::DoNotOptimize (sum);
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
}
BENCHMARK (BM_CompressorDucking);

} // namespace
