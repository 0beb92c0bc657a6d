/*
 * Runs one channel or a stereo pair through two filter stages inside a feedback loop. The sample,
 * block and pair calls share twoStageStep(), which keeps the signal's past in s1 and s2 and takes
 * the rest as settings. Those are recomputed when the cutoff helper reports a change, so the step
 * itself needs no division.
 */
#include "plugin/engine/filters/VantorLowPassFilter12dB.h"

#include "plugin/engine/dsp/DoublePair.h"

namespace brevin
{

namespace
{
/** One sample through the two stages, for one channel (double) or a stereo pair (DoublePair);
    returns the output before its rounding to float. */
template <typename Number>
Number twoStageStep (Number input, Number& s1, Number& s2, Number g, Number beta,
                     Number k, Number inputGain, Number feedbackNormaliser) noexcept
{
    const auto u = inputGain * input;

    // Two stages of y = g * x + s: the input term carries g twice, like the states' updates.
    const auto y = ((u * g + s1) * g + s2) * feedbackNormaliser;

    // y was solved in advance for feedback within the same sample, so g * firstOut plus the old s2
    // gives y again. With k, g and u at 1 and both states 0, the normaliser is 0.5, and y, b and
    // firstOut are all 0.5.
    const auto b = (u - k * y) * g;
    const auto firstOut = s1 + b;
    const auto newS1 = b - beta * firstOut;
    s2 = g * firstOut - beta * (s2 + g * firstOut);
    s1 = newS1;

    return y;
}
} // namespace

VantorLowPassFilter12dB::VantorLowPassFilter12dB()
{
    updateCoefficients();
}

void VantorLowPassFilter12dB::prepare (const ProcessSpec& spec)
{
    const auto newSampleRate = (float) spec.sampleRate;

    if (cutoff.setSampleRate (newSampleRate))
        updateCoefficients();

    // The states are cleared even when the sample rate is unchanged and the coefficients are kept.
    reset();
}

void VantorLowPassFilter12dB::reset() noexcept
{
    s1 = s2 = 0.0;
}

void VantorLowPassFilter12dB::setCutoff (float newCutoff) noexcept
{
    if (cutoff.setCutoff (newCutoff))
        updateCoefficients();
}

void VantorLowPassFilter12dB::updateCoefficients() noexcept
{
    g2 = cutoff.getStage().g * cutoff.getStage().g;
    feedbackNormaliser = 1.0 / (1.0 + k * g2);
}

float VantorLowPassFilter12dB::processSample (float input) noexcept
{
    const auto& stage = cutoff.getStage();
    return (float) twoStageStep ((double) input, s1, s2, stage.g, stage.beta, k, inputGain, feedbackNormaliser);
}

void VantorLowPassFilter12dB::processPair (BrevinFilter& right, const float* inLeft, const float* inRight,
                                           float* outLeft, float* outRight, int numSamples) noexcept
{
    auto* pairTwin = twinOfKind<VantorLowPassFilter12dB> (right, inLeft, inRight, outLeft, outRight, numSamples);

    if (pairTwin == nullptr)
        return;

    auto& twin = *pairTwin;
    const auto& stageL = cutoff.getStage();
    const auto& stageR = twin.cutoff.getStage();
    const auto g = DoublePair::of (stageL.g, stageR.g);
    const auto beta = DoublePair::of (stageL.beta, stageR.beta);
    const auto normalisers = DoublePair::of (feedbackNormaliser, twin.feedbackNormaliser);
    // Both filters' states live in these pairs during the loop; without the split afterwards the
    // next call would resume from stale ones.
    auto p1 = DoublePair::of (s1, twin.s1);
    auto p2 = DoublePair::of (s2, twin.s2);

    for (int i = 0; i < numSamples; ++i)
        twoStageStep (DoublePair::fromFloats (inLeft[i], inRight[i]), p1, p2, g, beta, DoublePair (k), DoublePair (inputGain), normalisers)
            .toFloats (outLeft[i], outRight[i]);

    p1.split (s1, twin.s1);
    p2.split (s2, twin.s2);
}

void VantorLowPassFilter12dB::processBlock (float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = processSample (samples[i]);
}

void VantorLowPassFilter12dB::copySettingsFrom (const VantorLowPassFilter12dB& other) noexcept
{
    // s1 and s2 are not copied, so this filter carries on from its own signal.
    cutoff = other.cutoff;
    g2 = other.g2;
    feedbackNormaliser = other.feedbackNormaliser;
}

} // namespace brevin
