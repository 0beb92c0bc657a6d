#include <benchmark/benchmark.h>
#include <juce_audio_basics/juce_audio_basics.h>

// A reference point for the machine: the cost of clearing and copying one stereo block.
static void BM_StereoBlockCopy (benchmark::State& state)
{
    const auto numSamples = static_cast<int> (state.range (0));
    juce::AudioBuffer<float> source (2, numSamples), target (2, numSamples);
    source.clear();

    for (auto _ : state)
    {
        for (int channel = 0; channel < 2; ++channel)
            target.copyFrom (channel, 0, source, channel, 0, numSamples);
        benchmark::DoNotOptimize (target.getReadPointer (0));
    }

    state.SetItemsProcessed (state.iterations() * numSamples);
}
BENCHMARK (BM_StereoBlockCopy)->Arg (32)->Arg (512)->Arg (1024);
