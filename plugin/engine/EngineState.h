#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

/** What preparation fixed for the render. The sample rate and the block capacity are atomics:
    the parameter-change handler reads them from other threads. */
struct EngineState
{
    std::atomic<float> sampleRate { -1.0f };
    bool rateChanged = false;
    int inputChannelCount = 2;

    /** Length of the work buffers: twice the largest block announced or rendered. */
    std::atomic<int> blockCapacity { 0 };

    bool prepared = false;

    /** The host, as JUCE detects it once when the processor is built (the render's
        transport-jump test treats some hosts apart). */
    int hostType = (int) juce::PluginHostType().type;
};
