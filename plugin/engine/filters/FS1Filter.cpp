/*
 * Runs a complex one-pole resonator with settings and signal state kept apart: the setters and
 * prepare() rebuild the coefficients, and the processing calls advance re, im and previousInput.
 * Bandwidth and rate changes go through updateRadius(), which ends in updateRotation(); a change
 * of centre needs only the latter. Single samples and stereo pairs share resonate(), so either
 * path can pick up where the other stopped.
 */
#include "plugin/engine/filters/FS1Filter.h"

#include "plugin/engine/dsp/DoublePair.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace brevin
{


FS1Filter::FS1Filter()
{
    radiansPerHz = juce::MathConstants<double>::twoPi / sampleRate;
    omega = radiansPerHz * centreInUse;
    updateRadius();
}

void FS1Filter::prepare (const ProcessSpec& spec)
{
    const auto newSampleRate = (float) spec.sampleRate;

    if (newSampleRate > 0.0f && newSampleRate != sampleRate)
    {
        sampleRate = newSampleRate;
        halfSampleRate = 0.5f * newSampleRate;
        radiansPerHz = juce::MathConstants<double>::twoPi / newSampleRate;
        // Clamped afresh from the requested centre: 30000 Hz is held at 22050 for a rate of 44100
        // and comes back in full at 96000.
        centreInUse = std::min (requestedCentre, halfSampleRate);
        omega = radiansPerHz * centreInUse;
        updateRadius();
    }

    reset();
    prepared = true;
}

void FS1Filter::reset() noexcept
{
    re = im = previousInput = 0.0;
}

void FS1Filter::setCentre (float newCentre) noexcept
{
    requestedCentre = newCentre;
    const auto clamped = std::min (newCentre, halfSampleRate);

    if (clamped != centreInUse)
    {
        centreInUse = clamped;
        omega = radiansPerHz * clamped;
        updateRotation();
    }
}

void FS1Filter::setBandwidth (float newBandwidthParameter) noexcept
{
    if (newBandwidthParameter == bandwidth)
        return;

    bandwidth = std::max (newBandwidthParameter, 0.0f);
    updateRadius();
}

void FS1Filter::updateRadius() noexcept
{
    // With the defaults, exp (-5000 / 44100) is about 0.893 and radiusTerm about 0.227; a
    // bandwidth of 0 gives a radius of 1 and an output gain of 0.
    radius = std::exp (-(double) bandwidth / (double) sampleRate);

    // Reached once the bandwidth is about 13.8 times the sample rate; the test also keeps the
    // division below away from a radius near 0.
    if (radius <= 1.0e-6)
    {
        // So wide a band has no resonance left: the filter falls silent.
        radius = radiusTerm = outputGain = 0.0;
    }
    else
    {
        radiusTerm = (1.0 - radius * radius) / radius;
        outputGain = gain * radiusTerm;
    }

    updateRotation();
}

void FS1Filter::updateRotation() noexcept
{
    radiusCos = radius * std::cos (omega);
    radiusSin = radius * std::sin (omega);
}

float FS1Filter::processSample (float input) noexcept
{
    return (float) resonate ((double) input, re, im, previousInput, radiusCos, radiusSin, outputGain);
}

void FS1Filter::processPair (BrevinFilter& right, const float* inLeft, const float* inRight,
                             float* outLeft, float* outRight, int numSamples) noexcept
{
    // A null twin means the default processPair() has already written both outputs; going on would
    // filter the samples twice.
    auto* twin = twinOfKind<FS1Filter> (right, inLeft, inRight, outLeft, outRight, numSamples);

    if (twin == nullptr)
        return;

    const auto c = DoublePair::of (radiusCos, twin->radiusCos);
    const auto s = DoublePair::of (radiusSin, twin->radiusSin);
    const auto gains = DoublePair::of (outputGain, twin->outputGain);
    auto pairRe = DoublePair::of (re, twin->re);
    auto pairIm = DoublePair::of (im, twin->im);
    auto pairInput = DoublePair::of (previousInput, twin->previousInput);

    for (int i = 0; i < numSamples; ++i)
        resonate (DoublePair::fromFloats (inLeft[i], inRight[i]), pairRe, pairIm, pairInput, c, s, gains)
            .toFloats (outLeft[i], outRight[i]);

    // Both filters' states go back, or the next call would resume from the values before this
    // block.
    pairRe.split (re, twin->re);
    pairIm.split (im, twin->im);
    pairInput.split (previousInput, twin->previousInput);
}

void FS1Filter::processBlock (float* samples, int numSamples) noexcept
{
    if (! prepared)
        return;

    for (int i = 0; i < numSamples; ++i)
        samples[i] = processSample (samples[i]);
}

void FS1Filter::copySettingsFrom (const FS1Filter& other) noexcept
{
    // re, im and previousInput are left out on purpose; a new setting or coefficient has to be
    // added to this list.
    requestedCentre = other.requestedCentre;
    centreInUse = other.centreInUse;
    sampleRate = other.sampleRate;
    halfSampleRate = other.halfSampleRate;
    radiansPerHz = other.radiansPerHz;
    prepared = other.prepared;
    bandwidth = other.bandwidth;
    radius = other.radius;
    radiusTerm = other.radiusTerm;
    outputGain = other.outputGain;
    omega = other.omega;
    radiusCos = other.radiusCos;
    radiusSin = other.radiusSin;
}

} // namespace brevin
