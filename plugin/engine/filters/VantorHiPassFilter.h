#pragma once

#include "plugin/engine/filters/BrevinFilter.h"
#include "plugin/engine/dsp/DoublePair.h"
#include "plugin/engine/filters/OnePoleCutoff.h"

namespace brevin
{

/** 24 dB/octave high-pass: four one-pole high-pass stages in a zero-delay feedback loop.

    Resonance r (0 ... 1) sets the loop feedback k = 3.8 r; the input is scaled by 1 / (1 + k).
    At r = 0 the response is 0 dB at Nyquist and -12 dB at the cut-off.
*/
class VantorHiPassFilter final : public BrevinFilter
{
public:
    VantorHiPassFilter();

    void prepare (const ProcessSpec& spec) override;
    void reset() noexcept override;
    void processBlock (float* samples, int numSamples) noexcept override;
    float processSample (float input) noexcept override;

    /** Both channels at once when right is a VantorHiPassFilter too (see BrevinFilter). */
    void processPair (BrevinFilter& right, const float* inLeft, const float* inRight,
                      float* outLeft, float* outRight, int numSamples) noexcept override;

    /** Cut-off in Hz; held at or below half the sample rate. Recomputes only on change. */
    void setCutoff (float newCutoff) noexcept;

    /** Resonance 0 ... 1. Recomputes only on change. */
    void setResonance (float newResonance) noexcept;

    /** Takes over another filter's settings and coefficients, keeping its own signal state:
        the same as giving this filter the other's settings, without working the coefficients
        out a second time (the two filters of a stereo pair always share them). */
    void copySettingsFrom (const VantorHiPassFilter& other) noexcept;

    float getCutoff() const noexcept { return cutoff.getCutoff(); }
    float getResonance() const noexcept { return resonance; }

private:
    OnePoleCutoff cutoff;

    float resonance = 0.0f;
    double k = 0.0, inputGain = 1.0;
    LadderStates states;
};

} // namespace brevin
