#pragma once

#include "plugin/engine/filters/BrevinFilter.h"
#include "plugin/engine/dsp/DoublePair.h"
#include "plugin/engine/filters/OnePoleCutoff.h"

namespace brevin
{

/** 24 dB/octave low-pass: four one-pole stages in a zero-delay feedback loop.

    Resonance r (0 ... 1) sets the loop feedback k = 3.8 r; the input is scaled by 1 / (1 + k).
    At r = 0 the response is 0 dB at DC and -12 dB at the cut-off.
*/
class VantorLowPassFilter final : public BrevinFilter
{
public:
    VantorLowPassFilter();

    void prepare (const ProcessSpec& spec) override;
    void reset() noexcept override;
    void processBlock (float* samples, int numSamples) noexcept override;
    float processSample (float input) noexcept override;

    /** Both channels at once when right is a VantorLowPassFilter too (see BrevinFilter). */
    void processPair (BrevinFilter& right, const float* inLeft, const float* inRight,
                      float* outLeft, float* outRight, int numSamples) noexcept override;

    /** Cut-off in Hz; held at or below half the sample rate. Recomputes only on change. */
    void setCutoff (float newCutoff) noexcept;

    /** Resonance 0 ... 1. Recomputes only on change. */
    void setResonance (float newResonance) noexcept;

    /** The same as setCutoff (newCutoff) followed by setResonance (newResonance), with the
        term that both feed worked out once instead of twice when both change. */
    void setCutoffAndResonance (float newCutoff, float newResonance) noexcept
    {
        if (newResonance == resonance)
            setCutoff (newCutoff);
        else
            setCutoffAndNewResonance (newCutoff, newResonance);
    }

    /** Takes over another filter's settings and coefficients, keeping its own signal state:
        the same as giving this filter the other's settings, without working the coefficients
        out a second time (the two filters of a stereo pair always share them). */
    void copySettingsFrom (const VantorLowPassFilter& other) noexcept;

    /** The coefficients that processSample() works with, as they stand. */
    struct Coefficients
    {
        double g, beta, k, inputGain, feedbackNormaliser;
    };

    Coefficients getCoefficients() const noexcept
    {
        const auto& stage = cutoff.getStage();
        return { stage.g, stage.beta, k, inputGain, feedbackNormaliser };
    }

    /** numSamples samples of a stereo pair of filters steered together, in place: sample i of
        each channel exactly what processSample() on its filter gives while both hold
        coefficients[i] (which the two filters of a pair share, one copying the other). The
        coefficients do not depend on the signal, so a caller can work them out for a piece
        first and leave the ladder, which waits on its own last output, to run on its own. */
    static void processPairSteered (VantorLowPassFilter& left, VantorLowPassFilter& right, const Coefficients* coefficients,
                                    float* samplesLeft, float* samplesRight, int numSamples) noexcept;

    /** n calls of setCutoffAndResonance (cutoffs[i], resonances[i]) in turn, with the
        coefficients each leaves into coefficients[i]: the same to the last bit. A sample's
        coefficients depend only on its settings, so those of a piece are worked out together,
        two side by side where they take divisions. */
    void steer (const float* cutoffs, const float* resonances, Coefficients* coefficients, int n) noexcept;

    float getCutoff() const noexcept { return cutoff.getCutoff(); }
    float getResonance() const noexcept { return resonance; }

private:
    /** The terms the coefficients derive, for any number type with the arithmetic of double. */
    template <typename Number>
    static Number feedbackFor (Number resonance) noexcept { return resonance * 4.0 * 0.95; }

    template <typename Number>
    static Number inputGainFor (Number feedback) noexcept { return 1.0 / (feedback + 1.0); }

    template <typename Number>
    static Number stagePowerFor (Number g) noexcept { return g * g * g * g; }

    template <typename Number>
    static Number normaliserFor (Number feedback, Number stagePower) noexcept { return 1.0 / (1.0 + feedback * stagePower); }

    void setCutoffAndNewResonance (float newCutoff, float newResonance) noexcept;
    void updateCoefficients() noexcept;
    void updateStagePower() noexcept;
    void updateFeedbackNormaliser() noexcept;

    OnePoleCutoff cutoff;

    float resonance = 0.0f;
    double k = 0.0, inputGain = 1.0;
    double g4 = 0.0, feedbackNormaliser = 1.0;
    LadderStates states;
};

} // namespace brevin
