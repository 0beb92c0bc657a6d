#include "plugin/engine/FilterSteering.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;

/** The cut-off the filters are given: the base plus the modulation, kept between 20 Hz and
    just under half the sample rate. */
float steeredCutoff (float base, float modulation, float limit) noexcept
{
    const auto f = base + modulation;
    return f < 20.0f ? 20.0f : juce::jmin (f, limit);
}

/** One sample of the LFO at the depth in use, which then glides a step toward the target and
    lands on it within 1 Hz. */
inline float advanceLfo (GlidingLfo& lfo, float& depth, float& step, float target) noexcept
{
    const auto m = lfo.next (depth);

    if (step != 0.0f)
        depth += step;

    if (std::abs (depth - target) <= 1.0f)
    {
        depth = target;
        step = 0.0f;
    }

    return m;
}
} // namespace

void FilterSteering::prepare (const ProcessSpec& spec) noexcept
{
    lfo.prepare (spec);
}

void FilterSteering::setLowPassResonance (float resonance) noexcept
{
    for (auto& g : glides)
        g.lowPassResonance.setTarget (resonance);
}

void FilterSteering::setBandPassBandwidth (float bandwidth) noexcept
{
    for (auto& g : glides)
        g.bandPassBandwidth.setTarget (bandwidth);
}

void FilterSteering::setHighPassResonance (float resonance) noexcept
{
    for (auto& g : glides)
        g.highPassResonance.setTarget (resonance);
}

void FilterSteering::beginDepthGlide (float target, int numSamples) noexcept
{
    depthStep = (target - depthCurrent.load (relaxed)) / (float) numSamples;
}

float FilterSteering::nextModulation (const BlockSettings& b) noexcept
{
    auto depth = depthCurrent.load (relaxed);
    const auto m = advanceLfo (lfo, depth, depthStep, b.filterLfoDepth);
    depthCurrent.store (depth, relaxed);
    return m;
}

void FilterSteering::nextModulations (const BlockSettings& b, float* modulation, int numSamples) noexcept
{
    // The same steps as nextModulation() for each sample, the depth held locally meanwhile
    // (only the render touches it).
    auto depth = depthCurrent.load (relaxed);
    auto step = depthStep;

    // At rest (the LFO resting at this depth, the depth arrived) every sample takes the same
    // value and leaves everything as it is: one step gives them all. With the depth arrived but
    // the LFO moving, the LFO's block read gives what its reads one by one would.
    const bool depthHolds = b.shortcuts && step == 0.0f && depth == b.filterLfoDepth;

    if (depthHolds && lfo.isResting (depth))
        std::fill (modulation, modulation + numSamples, advanceLfo (lfo, depth, step, b.filterLfoDepth));
    else if (depthHolds)
        lfo.next (depth, modulation, numSamples);
    else
        for (int i = 0; i < numSamples; ++i)
            modulation[i] = advanceLfo (lfo, depth, step, b.filterLfoDepth);

    depthStep = step;
    depthCurrent.store (depth, relaxed);
}

float FilterSteering::nextCutoff (const BlockSettings& b, size_t kind, float modulation, float limit) noexcept
{
    // The cut-off for this sample, from the base before the base glides on.
    auto& base = baseFrequency[kind];
    const auto f = steeredCutoff (base, modulation, limit);
    base += (b.filterTargets[kind] - base) / b.length;
    return f;
}

void FilterSteering::steerLowPassLoop (const BlockSettings& b, float* modulationsInCutoffsOut, float* resonances, int n) noexcept
{
    const auto limit = 0.499f * b.sampleRate;
    auto& resonance = glidesAt (FilterPlace::loop).lowPassResonance;

    for (int i = 0; i < n; ++i)
    {
        modulationsInCutoffsOut[i] = nextCutoff (b, 0, modulationsInCutoffsOut[i], limit);
        resonances[i] = resonance.advance();
    }
}

void FilterSteering::steer (const BlockSettings& b, FilterPlace place, EngineSides& sides, float modulation) noexcept
{
    const auto limit = 0.499f * b.sampleRate;
    const auto cutoff = [&] (size_t kind)
    { return nextCutoff (b, kind, modulation, limit); };

    auto& first = sides[0].filterAt (place);
    auto& twin = sides[1].filterAt (place);
    auto& g = glidesAt (place);

    switch (b.filterType)
    {
        case 0:
        {
            const auto f = cutoff (0);
            first.lowPass->setCutoffAndResonance (f, g.lowPassResonance.advance());
            twin.lowPass->copySettingsFrom (*first.lowPass);
            break;
        }

        case 1:
        {
            const auto f = cutoff (1);
            first.bandPass->setCentre (f);
            first.bandPass->setBandwidth (juce::MathConstants<float>::pi * g.bandPassBandwidth.advance());
            twin.bandPass->copySettingsFrom (*first.bandPass);
            break;
        }

        case 2:
        {
            const auto f = cutoff (2);
            first.highPass->setCutoff (f);
            first.highPass->setResonance (g.highPassResonance.advance());
            twin.highPass->copySettingsFrom (*first.highPass);
            break;
        }

        case 3:
        {
            const auto highPass = cutoff (3);
            const auto lowPass = cutoff (4);
            first.highLowPass->setHighPassCutoff (highPass);
            first.highLowPass->setLowPassCutoff (lowPass);
            twin.highLowPass->copySettingsFrom (*first.highLowPass);
            break;
        }

        default:
            break;
    }
}

bool FilterSteering::holds (const BlockSettings& b, FilterPlace place, const float* modulation, int numSamples) const noexcept
{
    // True when steer() with these modulation values would, after its first call, give the
    // filters nothing new: the bases sit on their targets (the glide then adds exactly 0), every
    // sample gets the same cut-off, and the resonance or bandwidth has arrived (its advance()
    // then returns the same value). The setters ignore a repeated value and the twin copies the
    // same settings again, so the later calls change nothing.
    const auto limit = 0.499f * b.sampleRate;

    // Zeros of either sign leave every sample the base itself (a quick test, before the full one).
    std::uint32_t magnitudes = 0;

    for (int i = 0; i < numSamples; ++i)
    {
        std::uint32_t bits;
        std::memcpy (&bits, modulation + i, sizeof (bits));
        magnitudes |= bits << 1;
    }

    const auto kindHolds = [&] (size_t kind)
    {
        const auto base = baseFrequency[kind];

        if (! (base == b.filterTargets[kind] && std::isfinite (base)))
            return false;

        if (magnitudes == 0)
            return true;

        const auto cutoff = steeredCutoff (base, modulation[0], limit);

        for (int i = 1; i < numSamples; ++i)
            if (! (steeredCutoff (base, modulation[i], limit) == cutoff))
                return false;

        return true;
    };

    const auto& g = glidesAt (place);

    switch (b.filterType)
    {
        case 0: return g.lowPassResonance.hasArrived() && kindHolds (0);
        case 1: return g.bandPassBandwidth.hasArrived() && kindHolds (1);
        case 2: return g.highPassResonance.hasArrived() && kindHolds (2);
        case 3: return kindHolds (3) && kindHolds (4);
        default: return true; // no kind to steer
    }
}

void FilterSteering::snapBases (const BlockSettings& b) noexcept
{
    const auto snap = [this, &b] (size_t kind)
    {
        if (std::abs (baseFrequency[kind] - b.filterTargets[kind]) <= 1.0f)
            baseFrequency[kind] = b.filterTargets[kind];
    };

    if (b.filterType == 3)
    {
        snap (3);
        snap (4);
    }
    else if (juce::isPositiveAndBelow (b.filterType, 3))
    {
        snap ((size_t) b.filterType);
    }
}
