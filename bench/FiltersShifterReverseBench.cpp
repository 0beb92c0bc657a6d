/*
 * Times the frequency shifters, the filters and the reverse buffers. Cases that need only one call
 * per sample hand their object to runPerSample, which drives a noise block through processSample;
 * the paired, gliding and crossfading cases have loops of their own because they do more per
 * sample or work on whole blocks. Objects are prepared once, before timing, and keep their state
 * across iterations. The pair cases read their lane choice and arrangement from the arguments
 * registered below them.
 */
#include <benchmark/benchmark.h>

#include "plugin/engine/filters/FS1Filter.h"
#include "plugin/engine/shifter/FrequencyShifter.h"
#include "plugin/engine/reverse/ReverseChunkPair.h"
#include "plugin/engine/filters/SwitchableFilter.h"
#include "plugin/engine/filters/VantorHPLPFiltersSerie12dB.h"
#include "plugin/engine/filters/VantorHiPassFilter.h"
#include "plugin/engine/filters/VantorLowPassFilter.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <memory>
#include <vector>

// Per-sample cost of the loop's shifter, filters and reverse buffers at 48 kHz, in blocks of 512
// (items processed = samples).

namespace
{

constexpr float benchRate = 48000.0f;
constexpr int blockSize = 512;

// Values run from -0.5 up to 0.5. The fixed seed makes every call return the same block, so the
// benchmarks are compared on equal input.
std::vector<float> noiseBlock()
{
    std::vector<float> block (blockSize);
    juce::Random random (1);

    for (auto& sample : block)
        sample = random.nextFloat() - 0.5f;

    return block;
}

// Works with any type whose processSample takes a float and returns one. The caller must have
// prepared the object; it comes by reference, so its state runs on through all iterations. As a
// template, the harness calls the concrete type directly.
template <typename Processor>
void runPerSample (benchmark::State& state, Processor& processor)
{
    const auto input = noiseBlock();
    std::vector<float> output (blockSize);

    for (auto _ : state)
    {
        for (int i = 0; i < blockSize; ++i)
            output[(size_t) i] = processor.processSample (input[(size_t) i]);

        // Exposes the output's address, and the clobber then makes the compiler treat its contents
        // as read, so the stores cannot be dropped.
        benchmark::DoNotOptimize (output.data());
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
}

// The order of the addFilter calls fixes the type numbers: 0 low-pass, 1 band-pass, 2 high-pass, 3
// high-pass with low-pass. The crossfading benchmark cycles through them modulo 4, so a change in
// the number of filters has to be made there too. No filter is prepared by itself; the container's
// prepare comes once all four are in.
std::unique_ptr<brevin::SwitchableFilter> makeSwitchable()
{
    auto switchable = std::make_unique<brevin::SwitchableFilter>();
    auto lp = std::make_unique<brevin::VantorLowPassFilter>();
    lp->setCutoff (2000.0f);
    lp->setResonance (0.5f);
    auto bp = std::make_unique<brevin::FS1Filter>();
    bp->setCentre (1000.0f);
    // The width is passed with a factor of pi, here about 942.5 for 300, while the centre goes in
    // directly. The other band-pass cases do the same.
    bp->setBandwidth (juce::MathConstants<float>::pi * 300.0f);
    auto hp = std::make_unique<brevin::VantorHiPassFilter>();
    hp->setCutoff (300.0f);
    auto hplp = std::make_unique<brevin::VantorHPLPFiltersSerie12dB>();
    hplp->setHighPassCutoff (200.0f);
    hplp->setLowPassCutoff (6000.0f);
    switchable->addFilter (std::move (lp));
    switchable->addFilter (std::move (bp));
    switchable->addFilter (std::move (hp));
    switchable->addFilter (std::move (hplp));
    switchable->prepare ({ benchRate, blockSize });
    return switchable;
}

} // namespace

static void BM_FrequencyShifter (benchmark::State& state)
{
    FrequencyShifter shifter;
    shifter.prepare ({ benchRate, blockSize });
    shifter.setFrequency (12.5f);
    runPerSample (state, shifter);
}
BENCHMARK (BM_FrequencyShifter);

// Both channels' shifters together, as the feedback loop runs them. First argument: 0 the
// four-lane (AVX) chains where the processor has them, 1 two lanes per channel; second: the
// shift in Hz (at 0 the oscillators stand still, as in the default preset).
static void BM_FrequencyShifterPairs (benchmark::State& state)
{
    FrequencyShifter left, right;

    for (auto* shifter : { &left, &right })
    {
        shifter->prepare ({ benchRate, blockSize });
        shifter->setFrequency ((float) state.range (1));
    }

    // Any first argument other than 0 selects the narrow lanes.
    const auto lanes = state.range (0) == 0 ? FrequencyShifter::Lanes::best : FrequencyShifter::Lanes::narrow;
    const auto input = noiseBlock();
    std::vector<float> l (blockSize), r (blockSize);

    for (auto _ : state)
    {
        std::copy (input.begin(), input.end(), l.begin());
        // The right channel gets the same noise backwards, which gives the two channels different
        // samples without a second block. Both are refilled each time because processPairs
        // overwrites them.
        std::copy (input.rbegin(), input.rend(), r.begin());
        FrequencyShifter::processPairs (left, right, l.data(), r.data(), blockSize, true, lanes);
        benchmark::DoNotOptimize (l.data());
        benchmark::DoNotOptimize (r.data());
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
}
BENCHMARK (BM_FrequencyShifterPairs)->Args ({ 0, 0 })->Args ({ 0, 12 })->Args ({ 1, 0 })->Args ({ 1, 12 });

// Both channels' shifters at 0 Hz and a stereo pair of band-pass resonators on other samples,
// as the loop and the echoes' filter run them at the default setting. First argument: the
// shifters' lanes (0 best, 1 AVX encodings only, 2 narrow); second: 1 the band-pass beside the
// shifters in their loop, 0 after them (FS1Filter::processPair on the samples plus zeros), 2 the
// band-pass alone, 3 the shifters alone.
static void BM_ShifterPairsAndBandPass (benchmark::State& state)
{
    FrequencyShifter left, right;
    brevin::FS1Filter bandLeft, bandRight;

    for (auto* shifter : { &left, &right })
    {
        shifter->prepare ({ benchRate, blockSize });
        shifter->setFrequency (0.0f);
    }

    for (auto* band : { &bandLeft, &bandRight })
    {
        band->prepare ({ benchRate, blockSize, 1 });
        band->setCentre (1000.0f);
        band->setBandwidth (juce::MathConstants<float>::pi * 1000.0f);
    }

    const FrequencyShifter::Lanes lanes[] { FrequencyShifter::Lanes::best, FrequencyShifter::Lanes::avxOnly, FrequencyShifter::Lanes::narrow };
    // The first argument is used as an index, so the registered values must stay within 0 to 2;
    // another lane choice needs an entry in the table as well.
    const auto lane = lanes[state.range (0)];
    // This is also true for 2 and 3, so the branches for those values have to be tested before the
    // one that uses it.
    const bool beside = state.range (1) != 0;
    const auto input = noiseBlock();
    std::vector<float> l (blockSize), r (blockSize), echoL (blockSize), echoR (blockSize);

    for (auto _ : state)
    {
        std::copy (input.begin(), input.end(), l.begin());
        std::copy (input.rbegin(), input.rend(), r.begin());
        // The echoes are crossed against the shifter input, so on each side the band-pass and the
        // shifter work on different samples.
        std::copy (input.rbegin(), input.rend(), echoL.begin());
        std::copy (input.begin(), input.end(), echoR.begin());

        if (state.range (1) == 2)
        {
            bandLeft.processPair (bandRight, echoL.data(), echoR.data(), echoL.data(), echoR.data(), blockSize);
        }
        else if (state.range (1) == 3)
        {
            FrequencyShifter::processPairs (left, right, l.data(), r.data(), blockSize, true, lane);
        }
        else if (beside)
        {
            // Carries both filters and the echo buffers into the shifters' call, so one pass over
            // the block does both jobs.
            const FrequencyShifter::BandPassPair band { bandLeft, bandRight, echoL.data(), echoR.data() };
            FrequencyShifter::processPairs (left, right, l.data(), r.data(), blockSize, true, lane, band);
        }
        else
        {
            FrequencyShifter::processPairs (left, right, l.data(), r.data(), blockSize, true, lane);

            for (int i = 0; i < blockSize; ++i)
            {
                // Adding zero keeps every value, apart from turning -0.0 into 0.0. The loop is
                // there for its cost: a separate pass over the echoes that is timed with the rest.
                echoL[(size_t) i] += 0.0f;
                echoR[(size_t) i] += 0.0f;
            }

            bandLeft.processPair (bandRight, echoL.data(), echoR.data(), echoL.data(), echoR.data(), blockSize);
        }

        benchmark::DoNotOptimize (l.data());
        benchmark::DoNotOptimize (echoL.data());
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
}
// Three lane choices times four arrangements make twelve runs. With a second argument of 2 the
// shifters do not run, so those three measure the same work.
BENCHMARK (BM_ShifterPairsAndBandPass)->ArgsProduct ({ { 0, 1, 2 }, { 0, 1, 2, 3 } });

static void BM_LowPass24dB (benchmark::State& state)
{
    brevin::VantorLowPassFilter filter;
    filter.prepare ({ benchRate, blockSize });
    filter.setCutoff (2000.0f);
    filter.setResonance (0.7f);
    runPerSample (state, filter);
}
BENCHMARK (BM_LowPass24dB);

static void BM_LowPass24dBGlidingCutoff (benchmark::State& state)
{
    // The render sets the cut-off every sample while it glides or the filter LFO runs.
    brevin::VantorLowPassFilter filter;
    filter.prepare ({ benchRate, blockSize });
    const auto input = noiseBlock();
    std::vector<float> output (blockSize);
    // Kept outside the timed loop, so the sweep continues from block to block.
    float cutoff = 500.0f;

    for (auto _ : state)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            // Climbs by 1 per sample up to 8001, then drops back to 500. A full sweep takes 7502
            // samples, nearly fifteen blocks, and every call to setCutoff gets a new value.
            cutoff = cutoff > 8000.0f ? 500.0f : cutoff + 1.0f;
            filter.setCutoff (cutoff);
            output[(size_t) i] = filter.processSample (input[(size_t) i]);
        }

        benchmark::DoNotOptimize (output.data());
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
}
BENCHMARK (BM_LowPass24dBGlidingCutoff);

static void BM_BandPass (benchmark::State& state)
{
    brevin::FS1Filter filter;
    filter.prepare ({ benchRate, blockSize });
    filter.setCentre (1000.0f);
    filter.setBandwidth (juce::MathConstants<float>::pi * 200.0f);
    runPerSample (state, filter);
}
BENCHMARK (BM_BandPass);

static void BM_HighPassThenLowPass (benchmark::State& state)
{
    brevin::VantorHPLPFiltersSerie12dB filter;
    filter.prepare ({ benchRate, blockSize });
    filter.setHighPassCutoff (100.0f);
    filter.setLowPassCutoff (8000.0f);
    runPerSample (state, filter);
}
BENCHMARK (BM_HighPassThenLowPass);

static void BM_SwitchableFilterSteady (benchmark::State& state)
{
    // setType is not called here, which makes this the baseline for the crossfading case below.
    auto switchable = makeSwitchable();
    runPerSample (state, *switchable);
}
BENCHMARK (BM_SwitchableFilterSteady);

static void BM_SwitchableFilterCrossfading (benchmark::State& state)
{
    // Two members at once for the whole block: the worst case of a type switch.
    auto switchable = makeSwitchable();
    const auto input = noiseBlock();
    std::vector<float> output (blockSize);
    int type = 0;

    for (auto _ : state)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            // Asks for the next type as soon as the last fade has ended: first 1, then 2, 3, 0 and
            // round again. The check runs on every sample and is part of the measured time.
            if (! switchable->isCrossfading())
                switchable->setType (type = (type + 1) % 4);

            output[(size_t) i] = switchable->processSample (input[(size_t) i]);
        }

        benchmark::DoNotOptimize (output.data());
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
}
BENCHMARK (BM_SwitchableFilterCrossfading);

static void BM_ReverseChunkPair (benchmark::State& state)
{
    auto pair = std::make_unique<ReverseChunkPair>();
    // Sized for a delay of 0.5 * 48000 = 24000 samples, half a second, against a second argument
    // of 768016.
    pair->resize (ReverseChunkPair::chunkSizeForDelay (0.5 * benchRate, 16.0 * 48001.0));
    runPerSample (state, *pair);
}
BENCHMARK (BM_ReverseChunkPair);
