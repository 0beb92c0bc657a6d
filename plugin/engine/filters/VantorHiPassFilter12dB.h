#pragma once

#include "plugin/engine/filters/BrevinFilter.h"
#include "plugin/engine/filters/OnePoleCutoff.h"

namespace brevin
{

/** 12 dB/octave high-pass: two one-pole high-pass stages (k = 0, unity input gain in this
    program), 0 dB at Nyquist and -6 dB at the cut-off. The high-pass half of
    VantorHPLPFiltersSerie12dB.
*/
class VantorHiPassFilter12dB final : public BrevinFilter
{
public:
    VantorHiPassFilter12dB();

    void prepare (const ProcessSpec& spec) override;
    void reset() noexcept override;
    void processBlock (float* samples, int numSamples) noexcept override;
    float processSample (float input) noexcept override;

    /** Both channels at once when right is a VantorHiPassFilter12dB too (see BrevinFilter). */
    void processPair (BrevinFilter& right, const float* inLeft, const float* inRight,
                      float* outLeft, float* outRight, int numSamples) noexcept override;

    /** Cut-off in Hz; held at or below half the sample rate. Recomputes only on change. */
    void setCutoff (float newCutoff) noexcept;

    /** Takes over another filter's settings and coefficients, keeping its own signal state:
        the same as giving this filter the other's settings, without working the coefficients
        out a second time (the two filters of a stereo pair always share them). */
    void copySettingsFrom (const VantorHiPassFilter12dB& other) noexcept;
    float getCutoff() const noexcept { return cutoff.getCutoff(); }

private:
    OnePoleCutoff cutoff;

    // This program runs the 12 dB stages without feedback and at unity input gain.
    static constexpr double k = 0.0, inputGain = 1.0;
    double s1 = 0.0, s2 = 0.0;
};

} // namespace brevin
