#include "plugin/engine/filters/VantorHPLPFiltersSerie12dB.h"

namespace brevin
{

void VantorHPLPFiltersSerie12dB::prepare (const ProcessSpec& spec)
{
    highPass.prepare (spec);
    lowPass.prepare (spec);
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

void VantorHPLPFiltersSerie12dB::processPair (BrevinFilter& right, const float* inLeft, const float* inRight,
                                              float* outLeft, float* outRight, int numSamples) noexcept
{
    // The high-pass output is rounded to float before the low-pass takes it, as in
    // processSample(); the low-pass then works in place on it.
    auto* pairTwin = twinOfKind<VantorHPLPFiltersSerie12dB> (right, inLeft, inRight, outLeft, outRight, numSamples);

    if (pairTwin == nullptr)
        return;

    auto& twin = *pairTwin;
    highPass.processPair (twin.highPass, inLeft, inRight, outLeft, outRight, numSamples);
    lowPass.processPair (twin.lowPass, outLeft, outRight, outLeft, outRight, numSamples);
}

void VantorHPLPFiltersSerie12dB::processBlock (float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = processSample (samples[i]);
}

} // namespace brevin
