/*
 * Runs samples through four one-pole low-pass stages with feedback around them. Cutoff and
 * resonance changes both end in updateFeedbackNormaliser(), so processSample() multiplies by a
 * stored factor instead of dividing for each sample. The states run on through setting changes and
 * are cleared by prepare() and reset().
 */
#include "plugin/engine/VantorLowPassFilter.h"

#include <algorithm>

namespace brevin
{

VantorLowPassFilter::VantorLowPassFilter()
{
    updateCoefficients();
}

void VantorLowPassFilter::prepare (int, float newSampleRate)
{
    if (newSampleRate > 0.0f && newSampleRate != sampleRate)
    {
        sampleRate = newSampleRate;
        halfSampleRate = 0.5f * newSampleRate;
        // Clamping starts from the request, so a cutoff of 30000 held at 22050 by a rate of 44100
        // returns to 30000 at 96000.
        cutoffInUse = std::min (requestedCutoff, halfSampleRate);
        updateCoefficients();
    }

    // A rate that is unchanged or not positive leaves the coefficients alone but still clears the
    // states.
    reset();
}

void VantorLowPassFilter::reset() noexcept
{
    s1 = s2 = s3 = s4 = 0.0;
}

void VantorLowPassFilter::setCutoff (float newCutoff) noexcept
{
    requestedCutoff = newCutoff;
    const auto clamped = std::min (newCutoff, halfSampleRate);

    if (clamped != cutoffInUse)
    {
        cutoffInUse = clamped;
        updateCoefficients();
    }
}

void VantorLowPassFilter::setResonance (float newResonance) noexcept
{
    if (newResonance == resonance)
        return;

    resonance = newResonance;
    k = (double) newResonance * 4.0 * 0.95;
    inputGain = 1.0 / (k + 1.0);
    updateFeedbackNormaliser();
}

void VantorLowPassFilter::updateCoefficients() noexcept
{
    stage = OnePoleDesign::forCutoff (cutoffInUse, sampleRate);
    g4 = stage.g * stage.g * stage.g * stage.g;
    updateFeedbackNormaliser();
}

// k * g4 is the loop's gain within one sample, so this must run after either of them changes.
void VantorLowPassFilter::updateFeedbackNormaliser() noexcept
{
    feedbackNormaliser = 1.0 / (1.0 + k * g4);
}

float VantorLowPassFilter::processSample (float input) noexcept
{
    const auto g = stage.g;
    const auto beta = stage.beta;
    const auto u = inputGain * (double) input;

    // Each stage gives y = g * x + s, so the loop output is g^4 (u - k y) plus the states
    // carried through the later stages; solving for y needs g on the input term too.
    const auto y = ((((u * g + s1) * g + s2) * g + s3) * g + s4) * feedbackNormaliser;

    const auto v = (u - k * y) * g;
    const auto a2 = s2 + g * (s1 + v);
    const auto a3 = s3 + g * a2;

    // The new s1 waits in a local because the update of s2 still needs the old one; the old s2, s3
    // and s4 are already contained in a2, a3 and y.
    const auto newS1 = v - beta * (s1 + v);
    s2 = g * (s1 + v) - beta * a2;
    s3 = g * a2 - beta * a3;
    s4 = g * a3 - beta * y;
    s1 = newS1;

    return (float) y;
}

void VantorLowPassFilter::processBlock (float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = processSample (samples[i]);
}

void VantorLowPassFilter::copySettingsFrom (const VantorLowPassFilter& other) noexcept
{
    requestedCutoff = other.requestedCutoff;
    cutoffInUse = other.cutoffInUse;
    sampleRate = other.sampleRate;
    halfSampleRate = other.halfSampleRate;
    resonance = other.resonance;
    k = other.k;
    inputGain = other.inputGain;
    stage = other.stage;
    g4 = other.g4;
    feedbackNormaliser = other.feedbackNormaliser;
}

} // namespace brevin
