/*
 * Leaves both buffers untouched, so audio and MIDI pass through unchanged.
 */
#include "bench/passthrough/PassThroughProcessor.h"

void PassThroughProcessor::processAudio (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
}
