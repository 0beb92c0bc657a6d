/*
 * Runs a resonant high-pass sample by sample, solving its feedback loop directly for the output.
 * Single samples and stereo pairs go through the same ladderStep template, so both paths share one
 * set of arithmetic. Setters change only coefficients and the step changes only the four states,
 * so settings can move between samples without clearing the signal. The loop's divisor is worked
 * out in each step, so a new cut-off needs no further update here.
 */
#include "plugin/engine/filters/VantorHiPassFilter.h"

#include "plugin/engine/dsp/DoublePair.h"

namespace brevin
{

namespace
{
/** One sample through the four high-pass stages and their feedback, for one channel (double)
    or a stereo pair (DoublePair); returns the output before its rounding to float. */
template <typename Number>
Number ladderStep (Number input, Number& s1, Number& s2, Number& s3, Number& s4, Number g, Number beta,
                   Number k, Number inputGain) noexcept
{
    const auto m = 1.0 - g;
    const auto x = inputGain * input;

    // Each high-pass stage gives y = m * x - s (m = 1 - g), so the loop solves in closed form.
    const auto m2 = m * m;
    // The divisor is 1 + k * m^4: g = 0.5 with k = 3.8 gives 1.2375. It stays at 1 or above while
    // k is not negative.
    const auto y = ((((x * m - s1) * m - s2) * m - s3) * m - s4) / (m2 * m2 * k + 1.0);

    const auto b = x - k * y;
    // p1 is the first stage's low-pass part; taking it from the stage input b leaves the high-pass
    // part d, which feeds the next stage.
    const auto p1 = s1 + g * b;
    const auto d = b - p1;
    const auto p2 = s2 + g * d;
    const auto q3 = g * (d - p2);
    // Needs s3 as the last sample left it, so it has to come before the state updates.
    const auto q4 = g * (d - p2 - (s3 + q3));

    s1 = g * b - beta * p1;
    s2 = g * d - beta * p2;
    s3 = q3 - beta * (s3 + q3);
    s4 = q4 - beta * (s4 + q4);

    return y;
}
} // namespace

VantorHiPassFilter::VantorHiPassFilter() = default;

void VantorHiPassFilter::prepare (const ProcessSpec& spec)
{
    const auto newSampleRate = (float) spec.sampleRate;

    cutoff.setSampleRate (newSampleRate);
    reset();
}

void VantorHiPassFilter::reset() noexcept
{
    states = {};
}

void VantorHiPassFilter::setCutoff (float newCutoff) noexcept
{
    cutoff.setCutoff (newCutoff);
}

void VantorHiPassFilter::setResonance (float newResonance) noexcept
{
    if (newResonance == resonance)
        return;

    resonance = newResonance;
    // Resonance 0.5 gives k = 1.9 and an input gain of 1 / 2.9, about 0.345. The fields start at 0
    // and 1, which already fit resonance 0, so returning early on a first call with 0 is correct.
    k = (double) newResonance * 4.0 * 0.95;
    inputGain = 1.0 / (k + 1.0);
}

float VantorHiPassFilter::processSample (float input) noexcept
{
    const auto& stage = cutoff.getStage();
    return (float) ladderStep ((double) input, states.s1, states.s2, states.s3, states.s4, stage.g, stage.beta, k, inputGain);
}

void VantorHiPassFilter::processPair (BrevinFilter& right, const float* inLeft, const float* inRight,
                                      float* outLeft, float* outRight, int numSamples) noexcept
{
    auto* pairTwin = twinOfKind<VantorHiPassFilter> (right, inLeft, inRight, outLeft, outRight, numSamples);

    if (pairTwin == nullptr)
        return;

    auto& twin = *pairTwin;
    const auto& stageL = cutoff.getStage();
    const auto& stageR = twin.cutoff.getStage();
    // Each lane holds its own channel's coefficients, so the two filters may differ in cut-off and
    // resonance.
    const auto g = DoublePair::of (stageL.g, stageR.g);
    const auto beta = DoublePair::of (stageL.beta, stageR.beta);
    const auto feedback = DoublePair::of (k, twin.k);
    const auto gains = DoublePair::of (inputGain, twin.inputGain);
    runLadderPair (states, twin.states, inLeft, inRight, outLeft, outRight, numSamples,
                   [&] (DoublePair x, DoublePair& p1, DoublePair& p2, DoublePair& p3, DoublePair& p4)
                   { return ladderStep (x, p1, p2, p3, p4, g, beta, feedback, gains); });
}

void VantorHiPassFilter::processBlock (float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = processSample (samples[i]);
}

void VantorHiPassFilter::copySettingsFrom (const VantorHiPassFilter& other) noexcept
{
    cutoff = other.cutoff;
    resonance = other.resonance;
    k = other.k;
    inputGain = other.inputGain;
}

} // namespace brevin
