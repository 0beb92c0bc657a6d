/*
 * Runs samples through four one-pole high-pass stages, with the last output fed back to the first
 * input. prepare() and the setters keep the coefficients in step with rate, cutoff and resonance;
 * processSample() uses them and advances one state per stage.
 */
#include "plugin/engine/VantorHiPassFilter.h"

#include <algorithm>

namespace brevin
{

VantorHiPassFilter::VantorHiPassFilter()
{
    updateCoefficients();
}

void VantorHiPassFilter::prepare (int, float newSampleRate)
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

void VantorHiPassFilter::reset() noexcept
{
    s1 = s2 = s3 = s4 = 0.0;
}

void VantorHiPassFilter::setCutoff (float newCutoff) noexcept
{
    requestedCutoff = newCutoff;
    const auto clamped = std::min (newCutoff, halfSampleRate);

    if (clamped != cutoffInUse)
    {
        cutoffInUse = clamped;
        updateCoefficients();
    }
}

void VantorHiPassFilter::setResonance (float newResonance) noexcept
{
    if (newResonance == resonance)
        return;

    resonance = newResonance;
    // A resonance of 1 gives k = 3.8, just under the 4 at which a four-pole ladder oscillates by
    // itself, and an input gain of 1 / 4.8.
    k = (double) newResonance * 4.0 * 0.95;
    inputGain = 1.0 / (k + 1.0);
}

void VantorHiPassFilter::updateCoefficients() noexcept
{
    stage = OnePoleDesign::forCutoff (cutoffInUse, sampleRate);
}

float VantorHiPassFilter::processSample (float input) noexcept
{
    const auto g = stage.g;
    const auto beta = stage.beta;
    const auto m = 1.0 - g;
    const auto x = inputGain * (double) input;

    // Each high-pass stage gives y = m * x - s (m = 1 - g), so the loop solves in closed form.
    const auto m2 = m * m;
    const auto y = ((((x * m - s1) * m - s2) * m - s3) * m - s4) / (m2 * m2 * k + 1.0);

    // With y known, the stages are run from their true input b. p1 and p2 are low-pass parts, and
    // what remains of each stage's input feeds the next; q4 needs s3 from before its update.
    const auto b = x - k * y;
    const auto p1 = s1 + g * b;
    const auto d = b - p1;
    const auto p2 = s2 + g * d;
    const auto q3 = g * (d - p2);
    const auto q4 = g * (d - p2 - (s3 + q3));

    s1 = g * b - beta * p1;
    s2 = g * d - beta * p2;
    s3 = q3 - beta * (s3 + q3);
    s4 = q4 - beta * (s4 + q4);

    return (float) y;
}

void VantorHiPassFilter::processBlock (float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = processSample (samples[i]);
}

// The derived values are copied too, so nothing is redesigned, and this filter's own states run
// on.
void VantorHiPassFilter::copySettingsFrom (const VantorHiPassFilter& other) noexcept
{
    requestedCutoff = other.requestedCutoff;
    cutoffInUse = other.cutoffInUse;
    sampleRate = other.sampleRate;
    halfSampleRate = other.halfSampleRate;
    resonance = other.resonance;
    k = other.k;
    inputGain = other.inputGain;
    stage = other.stage;
}

} // namespace brevin
