/*
 * Runs samples through two one-pole high-pass stages inside a feedback loop that is solved for the
 * current output, without a sample of delay. prepare() and setCutoff() derive the coefficients,
 * and processSample() carries two states between samples, so a signal's blocks must come in order.
 */
#include "plugin/engine/VantorHiPassFilter12dB.h"

#include <algorithm>

namespace brevin
{

// prepare() skips the design when the rate is the one already held, so the first coefficients have
// to come from here.
VantorHiPassFilter12dB::VantorHiPassFilter12dB()
{
    updateCoefficients();
}

void VantorHiPassFilter12dB::prepare (int, float newSampleRate)
{
    if (newSampleRate > 0.0f && newSampleRate != sampleRate)
    {
        sampleRate = newSampleRate;
        halfSampleRate = 0.5f * newSampleRate;
        cutoffInUse = std::min (requestedCutoff, halfSampleRate);
        updateCoefficients();
    }

    reset();
}

void VantorHiPassFilter12dB::reset() noexcept
{
    s1 = s2 = 0.0;
}

void VantorHiPassFilter12dB::setCutoff (float newCutoff) noexcept
{
    requestedCutoff = newCutoff;
    const auto clamped = std::min (newCutoff, halfSampleRate);

    if (clamped != cutoffInUse)
    {
        cutoffInUse = clamped;
        updateCoefficients();
    }
}

void VantorHiPassFilter12dB::updateCoefficients() noexcept
{
    stage = OnePoleDesign::forCutoff (cutoffInUse, sampleRate);
}

float VantorHiPassFilter12dB::processSample (float input) noexcept
{
    const auto g = stage.g;
    const auto beta = stage.beta;
    const auto m = 1.0 - g;
    const auto x = inputGain * (double) input;

    // From cleared states with g = 0.25 and k = 1, y is 0.5625x / 1.5625 = 0.36x; then b = 0.64x,
    // and two stages of 0.75 give 0.36x again.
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
    requestedCutoff = other.requestedCutoff;
    cutoffInUse = other.cutoffInUse;
    sampleRate = other.sampleRate;
    halfSampleRate = other.halfSampleRate;
    stage = other.stage;
}

} // namespace brevin
