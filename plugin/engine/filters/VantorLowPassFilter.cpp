/*
 * Runs a resonant low-pass whose feedback loop is solved in closed form, with the division kept
 * out of the per-sample step. The reciprocal it needs is cached in feedbackNormaliser, which
 * depends on both the cut-off (through g4) and the resonance (through k), so a change of either
 * has to refresh it before the next sample. Settings can be changed one at a time, together, or as
 * a whole run through steer(), which writes out one coefficient set per sample for
 * processPairSteered() to play.
 */
#include "plugin/engine/filters/VantorLowPassFilter.h"

#include "plugin/engine/dsp/DoublePair.h"

#include <algorithm>

namespace brevin
{

namespace
{
/** One sample through the four stages and their feedback, for one channel (double) or a
    stereo pair (DoublePair); returns the output before its rounding to float. */
template <typename Number>
Number ladderStep (Number input, Number& s1, Number& s2, Number& s3, Number& s4, Number g, Number beta,
                   Number k, Number inputGain, Number feedbackNormaliser) noexcept
{
    const auto u = inputGain * input;

    // Each stage gives y = g * x + s, so the loop output is g^4 (u - k y) plus the states
    // carried through the later stages; solving for y needs g on the input term too.
    const auto y = ((((u * g + s1) * g + s2) * g + s3) * g + s4) * feedbackNormaliser;

    // v is the first stage's input, feedback already taken off, times g; s1 + v is then that
    // stage's output. The fourth stage's output is y itself, so it is not computed again.
    const auto v = (u - k * y) * g;
    const auto a2 = s2 + g * (s1 + v);
    const auto a3 = s3 + g * a2;

    // Each state becomes g * stage input - beta * stage output. The new s1 waits in a local
    // because the s2 line still reads the old one.
    const auto newS1 = v - beta * (s1 + v);
    s2 = g * (s1 + v) - beta * a2;
    s3 = g * a2 - beta * a3;
    s4 = g * a3 - beta * y;
    s1 = newS1;

    return y;
}
} // namespace

VantorLowPassFilter::VantorLowPassFilter()
{
    // g4 starts at 0, which need not match the cut-off's initial stage. prepare() updates the
    // coefficients only when setSampleRate() returns true, so they must be right from
    // construction.
    updateCoefficients();
}

void VantorLowPassFilter::prepare (const ProcessSpec& spec)
{
    const auto newSampleRate = (float) spec.sampleRate;

    if (cutoff.setSampleRate (newSampleRate))
        updateCoefficients();

    reset();
}

void VantorLowPassFilter::reset() noexcept
{
    states = {};
}

void VantorLowPassFilter::setCutoff (float newCutoff) noexcept
{
    if (cutoff.setCutoff (newCutoff))
        updateCoefficients();
}

void VantorLowPassFilter::setResonance (float newResonance) noexcept
{
    if (newResonance == resonance)
        return;

    resonance = newResonance;
    k = feedbackFor ((double) newResonance);
    inputGain = inputGainFor (k);
    // g4 is still valid here, as it depends on the cut-off alone. At resonance 1 and g = 0.5, k is
    // 3.8 and g4 is 0.0625, so the normaliser is 1 / 1.2375, about 0.808.
    updateFeedbackNormaliser();
}

// Has no test for an unchanged resonance: setCutoffAndResonance() comes here only when it differs.
// The stage power goes first because the normaliser reads it.
void VantorLowPassFilter::setCutoffAndNewResonance (float newCutoff, float newResonance) noexcept
{
    // setCutoff() would work out the normaliser for the old resonance, and setResonance() again
    // for the new one: only the last one counts.
    if (cutoff.setCutoff (newCutoff))
        updateStagePower();

    resonance = newResonance;
    k = feedbackFor ((double) newResonance);
    inputGain = inputGainFor (k);
    updateFeedbackNormaliser();
}

void VantorLowPassFilter::steer (const float* cutoffs, const float* resonances, Coefficients* coefficients, int n) noexcept
{
    // Bounds the stack array, so n can be any length: 130 samples run as 64, 64 and 2. With n = 0
    // the loop is skipped and the filter keeps its settings.
    constexpr int chunk = 64;
    OnePoleDesign stages[chunk];

    for (int start = 0; start < n; start += chunk)
    {
        const auto count = std::min (chunk, n - start);
        auto* out = coefficients + start;
        cutoff.steer (cutoffs + start, stages, count);

        // The resonance terms change only with the resonance, as in setCutoffAndResonance().
        for (int i = 0; i < count; ++i)
        {
            const auto r = resonances[start + i];

            // Written as a negated equality so that a NaN takes the recomputing branch, just as it
            // does in setCutoffAndResonance().
            if (! (r == resonance))
            {
                resonance = r;
                k = feedbackFor ((double) r);
                inputGain = inputGainFor (k);
            }

            // The 0.0 only holds the place of the normaliser, which the next loop fills in.
            out[i] = { stages[i].g, stages[i].beta, k, inputGain, 0.0 };
        }

        // The stage power and the normaliser, which hold their values while neither the stage
        // nor k moves, for two samples at a time.
        for (int i = 0; i < count; i += 2)
        {
            // With an odd count the last sample is paired with itself: for count = 5, i = 4 gives
            // j = 4, and both lanes write the same value to the same slot.
            const auto j = std::min (i + 1, count - 1);
            const auto power = stagePowerFor (DoublePair::of (out[i].g, out[j].g));
            normaliserFor (DoublePair::of (out[i].k, out[j].k), power).split (out[i].feedbackNormaliser, out[j].feedbackNormaliser);
        }

        // Leaves the cached terms as the chunk's last sample has them; resonance, k and inputGain
        // already stand there. Without this, a later setResonance() would build its normaliser on
        // an old stage power.
        g4 = stagePowerFor (out[count - 1].g);
        feedbackNormaliser = out[count - 1].feedbackNormaliser;
    }
}

void VantorLowPassFilter::updateCoefficients() noexcept
{
    // The order matters: the normaliser is computed from the g4 set here.
    updateStagePower();
    updateFeedbackNormaliser();
}

void VantorLowPassFilter::updateStagePower() noexcept
{
    g4 = stagePowerFor (cutoff.getStage().g);
}

void VantorLowPassFilter::updateFeedbackNormaliser() noexcept
{
    feedbackNormaliser = normaliserFor (k, g4);
}

float VantorLowPassFilter::processSample (float input) noexcept
{
    const auto& stage = cutoff.getStage();
    // Only the returned value is rounded to float; the feedback and the states keep the full
    // double result.
    return (float) ladderStep ((double) input, states.s1, states.s2, states.s3, states.s4, stage.g, stage.beta, k, inputGain, feedbackNormaliser);
}

void VantorLowPassFilter::processPair (BrevinFilter& right, const float* inLeft, const float* inRight,
                                       float* outLeft, float* outRight, int numSamples) noexcept
{
    auto* pairTwin = twinOfKind<VantorLowPassFilter> (right, inLeft, inRight, outLeft, outRight, numSamples);

    if (pairTwin == nullptr)
        return;

    auto& twin = *pairTwin;
    const auto& stageL = cutoff.getStage();
    const auto& stageR = twin.cutoff.getStage();
    const auto g = DoublePair::of (stageL.g, stageR.g);
    const auto beta = DoublePair::of (stageL.beta, stageR.beta);
    const auto feedback = DoublePair::of (k, twin.k);
    const auto gains = DoublePair::of (inputGain, twin.inputGain);
    // The normaliser goes in per channel along with the k it was derived from; mixing them between
    // channels would break the solved loop.
    const auto normalisers = DoublePair::of (feedbackNormaliser, twin.feedbackNormaliser);
    runLadderPair (states, twin.states, inLeft, inRight, outLeft, outRight, numSamples,
                   [&] (DoublePair x, DoublePair& p1, DoublePair& p2, DoublePair& p3, DoublePair& p4)
                   { return ladderStep (x, p1, p2, p3, p4, g, beta, feedback, gains, normalisers); });
}

void VantorLowPassFilter::processPairSteered (VantorLowPassFilter& left, VantorLowPassFilter& right,
                                              const Coefficients* coefficients, float* samplesLeft, float* samplesRight,
                                              int numSamples) noexcept
{
    // Picks the coefficients by counting calls, so it relies on the step being called once per
    // sample, in order. The array must hold at least numSamples entries.
    int i = 0;
    runLadderPair (left.states, right.states, samplesLeft, samplesRight, samplesLeft, samplesRight, numSamples,
                   [&] (DoublePair x, DoublePair& p1, DoublePair& p2, DoublePair& p3, DoublePair& p4)
                   {
                       // Both lanes take the same set, and the filters' own coefficient members
                       // are not read. Only their states move on.
                       const auto& c = coefficients[i++];
                       return ladderStep (x, p1, p2, p3, p4, DoublePair::of (c.g, c.g), DoublePair::of (c.beta, c.beta),
                                          DoublePair::of (c.k, c.k), DoublePair::of (c.inputGain, c.inputGain),
                                          DoublePair::of (c.feedbackNormaliser, c.feedbackNormaliser));
                   });
}

void VantorLowPassFilter::processBlock (float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = processSample (samples[i]);
}

void VantorLowPassFilter::copySettingsFrom (const VantorLowPassFilter& other) noexcept
{
    cutoff = other.cutoff;
    resonance = other.resonance;
    k = other.k;
    inputGain = other.inputGain;
    // The cached terms go along with the settings they came from; otherwise the next sample would
    // use the new k with the old normaliser.
    g4 = other.g4;
    feedbackNormaliser = other.feedbackNormaliser;
}

} // namespace brevin
