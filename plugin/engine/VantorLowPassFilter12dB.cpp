/*
 * Runs samples through two one-pole low-pass stages with feedback, solving the loop for each
 * output before the states advance. Cutoff and rate changes refresh the stage coefficients and the
 * stored loop divisor together, and processSample() relies on the two matching.
 */
#include "plugin/engine/VantorLowPassFilter12dB.h"

#include <algorithm>

namespace brevin
{

VantorLowPassFilter12dB::VantorLowPassFilter12dB()
{
    updateCoefficients();
}

void VantorLowPassFilter12dB::prepare (int, float newSampleRate)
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

void VantorLowPassFilter12dB::reset() noexcept
{
    s1 = s2 = 0.0;
}

void VantorLowPassFilter12dB::setCutoff (float newCutoff) noexcept
{
    requestedCutoff = newCutoff;
    const auto clamped = std::min (newCutoff, halfSampleRate);

    // Requests above half the sample rate all clamp to the same value, so moving among them costs
    // no redesign.
    if (clamped != cutoffInUse)
    {
        cutoffInUse = clamped;
        updateCoefficients();
    }
}

void VantorLowPassFilter12dB::updateCoefficients() noexcept
{
    stage = OnePoleDesign::forCutoff (cutoffInUse, sampleRate);
    g2 = stage.g * stage.g;
    feedbackNormaliser = 1.0 / (1.0 + k * g2);
}

float VantorLowPassFilter12dB::processSample (float input) noexcept
{
    const auto g = stage.g;
    const auto beta = stage.beta;
    const auto u = inputGain * (double) input;

    // Two stages of y = g * x + s: the input term carries g twice, like the states' updates.
    const auto y = ((u * g + s1) * g + s2) * feedbackNormaliser;

    // From cleared states with g = 0.5 and k = 1, the normaliser is 0.8 and y = 0.2u; then b =
    // 0.4u, and the second stage halves it to 0.2u, which is y again.
    const auto b = (u - k * y) * g;
    const auto firstOut = s1 + b;
    const auto newS1 = b - beta * firstOut;
    s2 = g * firstOut - beta * (s2 + g * firstOut);
    s1 = newS1;

    return (float) y;
}

void VantorLowPassFilter12dB::processBlock (float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = processSample (samples[i]);
}

void VantorLowPassFilter12dB::copySettingsFrom (const VantorLowPassFilter12dB& other) noexcept
{
    requestedCutoff = other.requestedCutoff;
    cutoffInUse = other.cutoffInUse;
    sampleRate = other.sampleRate;
    halfSampleRate = other.halfSampleRate;
    stage = other.stage;
    g2 = other.g2;
    // The normaliser has to travel with the stage it was computed from, or the solved y would no
    // longer match the stages' output.
    feedbackNormaliser = other.feedbackNormaliser;
}

} // namespace brevin
