/*
 * Passes each sample through a high-pass and then a low-pass, working in place on blocks.
 * prepare() and reset() go to both stages, which keeps them at one sample rate and clears them
 * together.
 */
#include "plugin/engine/VantorHPLPFiltersSerie12dB.h"

namespace brevin
{

void VantorHPLPFiltersSerie12dB::prepare (int maximumBlockSize, float sampleRate)
{
    highPass.prepare (maximumBlockSize, sampleRate);
    lowPass.prepare (maximumBlockSize, sampleRate);
}

void VantorHPLPFiltersSerie12dB::reset() noexcept
{
    highPass.reset();
    lowPass.reset();
}

float VantorHPLPFiltersSerie12dB::processSample (float input) noexcept
{
    return lowPass.processSample (highPass.processSample (input));
}

void VantorHPLPFiltersSerie12dB::processBlock (float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = processSample (samples[i]);
}

} // namespace brevin
