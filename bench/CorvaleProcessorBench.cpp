#include <benchmark/benchmark.h>

#include "framework/model/ParamChangeSource.h"
#include "plugin/engine/CorvaleAudioProcessor.h"

#include <chrono>
#include <memory>

// The delay processor's audio callback, as a host calls it: processBlock on a stereo buffer of
// noise, per sample rate and block size, for the default preset and for a heavy setting with
// every stage on. Counters: nanoseconds per stereo sample, the real-time factor (audio time
// rendered per second of processing) and the slowest single block.

namespace
{
using P = CorvaleParameterTable::Index;

/** Everything on: shift, reverse, drive, the filter in the loop with its LFO, modulation,
    ducking, crossing and high feedback. */
void applyHeavySetting (CorvaleAudioProcessor& processor)
{
    const std::pair<P, double> values[] {
        { P::dryWet, 60.0 },
        { P::syncLeft, 0.0 },
        { P::syncRight, 0.0 },
        { P::feedbackLink, 0.0 },
        { P::timeLeft, 0.41 },
        { P::timeRight, 0.29 },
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
        { P::filterType, 0.0 },
        { P::lpFilterFreq, 2500.0 },
        { P::lpFilterRes, 0.5 },
        { P::filterLfoRate, 0.5 },
        { P::filterLfoDepth, 1500.0 },
        { P::duckingActive, 1.0 },
        { P::duckingThreshold, -24.0 },
        { P::duckingRatio, 4.0 },
        { P::duckingAttack, 5.0 },
        { P::duckingRelease, 150.0 },
    };

    for (const auto& [index, value] : values)
        processor.getParam (index).setValue (brevin::ParamChangeSource::stateLoad, nullptr, value);
}

juce::AudioBuffer<float> noiseBuffer (int numSamples, juce::int64 seed)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    juce::Random random (seed);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, 0.25f * (2.0f * random.nextFloat() - 1.0f));

    return buffer;
}

void runProcessBlock (benchmark::State& state, bool heavy)
{
    const auto sampleRate = (double) state.range (0);
    const auto blockSize = (int) state.range (1);

    auto processor = std::make_unique<CorvaleAudioProcessor>();

    if (heavy)
        applyHeavySetting (*processor);

    processor->prepareToPlay (sampleRate, blockSize);

    // Several seconds of input, played in a circle, so that the lines hold real echoes.
    const auto source = noiseBuffer (4 * (int) sampleRate, 5);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    int position = 0;

    const auto nextBlock = [&]
    {
        if (position + blockSize > source.getNumSamples())
            position = 0;

        for (int channel = 0; channel < 2; ++channel)
            buffer.copyFrom (channel, 0, source, channel, position, blockSize);

        position += blockSize;
        processor->processBlock (buffer, midi);
    };

    // Two seconds first: ramps, glides and the reverse chunks settle, the lines fill.
    for (int done = 0; done < 2 * (int) sampleRate; done += blockSize)
        nextBlock();

    double worstNs = 0.0, totalNs = 0.0;

    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        nextBlock();
        const auto elapsed = std::chrono::duration<double, std::nano> (std::chrono::steady_clock::now() - start).count();
        worstNs = std::max (worstNs, elapsed);
        totalNs += elapsed;
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    const auto samples = (double) state.iterations() * blockSize;
    state.SetItemsProcessed ((int64_t) samples);

    // From the time of the process calls themselves: nanoseconds per stereo sample, audio time
    // rendered per unit of processing time, and the slowest block against its real-time budget.
    state.counters["ns_per_sample"] = totalNs / samples;
    state.counters["realtime_x"] = (samples / sampleRate) / (totalNs * 1.0e-9);
    state.counters["worst_block_us"] = worstNs * 1.0e-3;
    state.counters["budget_us"] = 1.0e6 * blockSize / sampleRate;
}

void BM_ProcessDefault (benchmark::State& state) { runProcessBlock (state, false); }
void BM_ProcessHeavy (benchmark::State& state) { runProcessBlock (state, true); }

void processArguments (benchmark::internal::Benchmark* b)
{
    for (auto rate : { 44100, 48000, 96000, 192000 })
        for (auto block : { 32, 64, 128, 256, 512, 1024 })
            b->Args ({ rate, block });
}

BENCHMARK (BM_ProcessDefault)->Apply (processArguments);
BENCHMARK (BM_ProcessHeavy)->Apply (processArguments);

// A full preparation: a new rate sizes both lines and every buffer and clears them.
void BM_PrepareNewRate (benchmark::State& state)
{
    auto processor = std::make_unique<CorvaleAudioProcessor>();
    bool flip = false;

    for (auto _ : state)
    {
        processor->prepareToPlay (flip ? 44100.0 : 48000.0, 512);
        flip = ! flip;
    }
}
BENCHMARK (BM_PrepareNewRate)->Unit (benchmark::kMicrosecond);

// What a transport jump costs the audio thread: the delay memory and the reverse buffers are
// cleared, with the lines full of echoes.
void BM_TransportJumpReset (benchmark::State& state)
{
    struct JumpingPlayHead : public juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setIsPlaying (true);
            info.setBpm (120.0);
            info.setTimeInSamples (time);
            return info;
        }

        juce::int64 time = 0;
    };

    auto processor = std::make_unique<CorvaleAudioProcessor>();
    JumpingPlayHead playHead;
    processor->setPlayHead (&playHead);
    processor->prepareToPlay (48000.0, 512);

    auto buffer = noiseBuffer (512, 9);
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        state.PauseTiming();
        // Refill what the reset is to clear: echoes in the lines, sound in the reverse chunks.
        for (int i = 0; i < 40; ++i)
        {
            playHead.time += 512;
            auto refill = noiseBuffer (512, i);
            processor->processBlock (refill, midi);
        }
        playHead.time += 1000000;
        state.ResumeTiming();

        processor->processBlock (buffer, midi);
    }
}
BENCHMARK (BM_TransportJumpReset)->Unit (benchmark::kMicrosecond);

} // namespace
