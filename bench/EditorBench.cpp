#include <benchmark/benchmark.h>

#include "framework/model/PluginPreferences.h"
#include "plugin/editor/CorvalePluginEntry.h"
#include "plugin/engine/CorvaleAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The product editor as a host uses it: opened and closed, and one frame painted at the default
// size and at the largest. The processor's preferences live in the benchmark's temporary folders
// and say not to check for updates, so nothing goes to the network.

namespace
{
std::unique_ptr<CorvaleAudioProcessor> makeProcessor()
{
    CorvalePluginEntry::installEditorFactory();
    auto processor = std::make_unique<CorvaleAudioProcessor>();
    processor->preferences->setValue ("checkVersionOnStartup", "0");
    return processor;
}

void BM_EditorOpenClose (benchmark::State& state)
{
    auto processor = makeProcessor();

    for (auto _ : state)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
        benchmark::DoNotOptimize (editor.get());
        editor.reset();
    }
}
BENCHMARK (BM_EditorOpenClose)->Unit (benchmark::kMillisecond);

void BM_EditorPaintFrame (benchmark::State& state)
{
    auto processor = makeProcessor();
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
    const auto width = (int) state.range (0);
    editor->setSize (width, width / 2);

    juce::Image frame (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);

    for (auto _ : state)
    {
        juce::Graphics g (frame);
        editor->paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }

    state.counters["width"] = editor->getWidth();
    state.counters["height"] = editor->getHeight();
}
BENCHMARK (BM_EditorPaintFrame)->Arg (900)->Arg (1600)->Unit (benchmark::kMillisecond);
} // namespace
