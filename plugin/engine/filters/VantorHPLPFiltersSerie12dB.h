#pragma once

#include "plugin/engine/filters/BrevinFilter.h"
#include "plugin/engine/filters/VantorHiPassFilter12dB.h"
#include "plugin/engine/filters/VantorLowPassFilter12dB.h"

namespace brevin
{

/** A 12 dB/octave high-pass followed by a 12 dB/octave low-pass, with separate cut-offs:
    a band between them passes at unity (never above), with two-pole slopes on each side. */
class VantorHPLPFiltersSerie12dB final : public BrevinFilter
{
public:
    VantorHPLPFiltersSerie12dB() = default;

    void prepare (const ProcessSpec& spec) override;
    void reset() noexcept override;
    void processBlock (float* samples, int numSamples) noexcept override;
    float processSample (float input) noexcept override;

    /** Both channels at once when right is a VantorHPLPFiltersSerie12dB too (see BrevinFilter). */
    void processPair (BrevinFilter& right, const float* inLeft, const float* inRight,
                      float* outLeft, float* outRight, int numSamples) noexcept override;

    void setHighPassCutoff (float newCutoff) noexcept { highPass.setCutoff (newCutoff); }
    void setLowPassCutoff (float newCutoff) noexcept { lowPass.setCutoff (newCutoff); }

    /** Takes over another filter's settings and coefficients, keeping its own signal state:
        the same as giving this filter the other's settings, without working the coefficients
        out a second time (the two filters of a stereo pair always share them). */
    void copySettingsFrom (const VantorHPLPFiltersSerie12dB& other) noexcept
    {
        highPass.copySettingsFrom (other.highPass);
        lowPass.copySettingsFrom (other.lowPass);
    }

    float getHighPassCutoff() const noexcept { return highPass.getCutoff(); }
    float getLowPassCutoff() const noexcept { return lowPass.getCutoff(); }

private:
    VantorHiPassFilter12dB highPass;
    VantorLowPassFilter12dB lowPass;
};

} // namespace brevin
