#pragma once

#include "plugin/engine/CorvaleAudioProcessor.h"

/** The delay's processor with its render taken out: the same parameters, state and processBlock
    frame, but the buffer passes as it came. Built into a plug-in of its own in the same way as
    the delay, it shows what a format wrapper costs by itself. */
class PassThroughProcessor : public CorvaleAudioProcessor
{
public:
    void processAudio (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
};
