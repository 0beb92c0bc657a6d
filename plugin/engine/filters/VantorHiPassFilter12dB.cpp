/*
 * Runs a two-stage high-pass with two double states, for one channel or for two side by side
 * through the same twoStageStep template. Only the cut-off can be set; feedback and input gain are
 * class constants, yet the step takes them as arguments and keeps the general closed form.
 * Preparing sets the sample rate and then clears the states, while a cut-off change leaves them
 * running.
 */
#include "plugin/engine/filters/VantorHiPassFilter12dB.h"

#include "plugin/engine/dsp/DoublePair.h"

namespace brevin
{

namespace
{
/** One sample through the two high-pass stages, for one channel (double) or a stereo pair
    (DoublePair); returns the output before its rounding to float. */
template <typename Number>
Number twoStageStep (Number input, Number& s1, Number& s2, Number g, Number beta, Number k, Number inputGain) noexcept
{
    const auto m = 1.0 - g;
    const auto x = inputGain * input;

    // With k = 0 the divisor is 1 and b below equals x. From silence, input 1 at g = 0.25 gives
    // 0.75 after the first stage and y = 0.5625 after the second.
    const auto y = ((x * m - s1) * m - s2) / (m * m * k + 1.0);

    const auto b = x - k * y;
    const auto firstLow = s1 + g * b;
    const auto newS1 = g * b - beta * firstLow;
    const auto c = g * (b - firstLow);
    // s2 + c is the second stage's low-pass output, so the old s2 must still be in place on the
    // right-hand side.
    s2 = c - beta * (s2 + c);
    s1 = newS1;

    return y;
}
} // namespace

VantorHiPassFilter12dB::VantorHiPassFilter12dB() = default;

void VantorHiPassFilter12dB::prepare (const ProcessSpec& spec)
{
    const auto newSampleRate = (float) spec.sampleRate;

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
    return (float) twoStageStep ((double) input, s1, s2, stage.g, stage.beta, k, inputGain);
}

void VantorHiPassFilter12dB::processPair (BrevinFilter& right, const float* inLeft, const float* inRight,
                                          float* outLeft, float* outRight, int numSamples) noexcept
{
    auto* pairTwin = twinOfKind<VantorHiPassFilter12dB> (right, inLeft, inRight, outLeft, outRight, numSamples);

    if (pairTwin == nullptr)
        return;

    auto& twin = *pairTwin;
    const auto& stageL = cutoff.getStage();
    const auto& stageR = twin.cutoff.getStage();
    const auto g = DoublePair::of (stageL.g, stageR.g);
    const auto beta = DoublePair::of (stageL.beta, stageR.beta);
    // The states live in local pairs during the loop; the members stay at their old values until
    // the split after it.
    auto p1 = DoublePair::of (s1, twin.s1);
    auto p2 = DoublePair::of (s2, twin.s2);

    // Both inputs of sample i are read before either output is written, which lets the caller pass
    // the same arrays for input and output.
    for (int i = 0; i < numSamples; ++i)
        twoStageStep (DoublePair::fromFloats (inLeft[i], inRight[i]), p1, p2, g, beta, DoublePair (k), DoublePair (inputGain))
            .toFloats (outLeft[i], outRight[i]);

    p1.split (s1, twin.s1);
    p2.split (s2, twin.s2);
}

void VantorHiPassFilter12dB::processBlock (float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = processSample (samples[i]);
}

void VantorHiPassFilter12dB::copySettingsFrom (const VantorHiPassFilter12dB& other) noexcept
{
    // The cut-off is the only setting that can differ between two instances, and s1 and s2 stay as
    // they are.
    cutoff = other.cutoff;
}

} // namespace brevin
