#include "plugin/engine/VantorHiPassFilter12dB.h"


namespace brevin
{

VantorHiPassFilter12dB::VantorHiPassFilter12dB() = default;

void VantorHiPassFilter12dB::prepare (int, float newSampleRate)
{
    cutoff.setSampleRate (newSampleRate);
    reset();
}

void VantorHiPassFilter12dB::reset() noexcept
{
    s1 = s2 = 0.0;
}

void VantorHiPassFilter12dB::setCutoff (float newCutoff) noexcept
{
    cutoff.setCutoff (newCutoff);
}

float VantorHiPassFilter12dB::processSample (float input) noexcept
{
    const auto& stage = cutoff.getStage();
    const auto g = stage.g;
    const auto beta = stage.beta;
    const auto m = 1.0 - g;
    const auto x = inputGain * (double) input;

    const auto y = ((x * m - s1) * m - s2) / (m * m * k + 1.0);

    const auto b = x - k * y;
    const auto firstLow = s1 + g * b;
    const auto newS1 = g * b - beta * firstLow;
    const auto c = g * (b - firstLow);
    s2 = c - beta * (s2 + c);
    s1 = newS1;

    return (float) y;
}

void VantorHiPassFilter12dB::processBlock (float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = processSample (samples[i]);
}

void VantorHiPassFilter12dB::copySettingsFrom (const VantorHiPassFilter12dB& other) noexcept
{
    cutoff = other.cutoff;
}

} // namespace brevin
