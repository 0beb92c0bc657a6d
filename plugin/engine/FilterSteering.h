#pragma once

#include "plugin/engine/BlockSettings.h"
#include "plugin/engine/EngineSide.h"
#include "plugin/engine/dsp/LinearGlide.h"
#include "plugin/engine/modulation/GlidingLfo.h"

#include <array>
#include <atomic>

/** What the delay's filters are told while they play: each sample's cut-offs (each kind's base
    gliding toward its target across a block, plus the filter LFO), the resonance and bandwidth
    glides, and the filter LFO with its depth glide.

    Both places (the echoes and the loop) share the bases and the LFO: while both filters run,
    each steering call moves the bases on. Each place has its own resonance and bandwidth glides.
    The two filters of a side pair take the same settings: the left one works the coefficients
    out, the right one copies them.
*/
class FilterSteering
{
public:
    /** The LFO takes the rate: its increment follows, its phase restarts. */
    void prepare (const ProcessSpec& spec) noexcept;

    void setLfoRate (float hz) noexcept { lfo.setRate (hz); }

    /** The LFO's table position, when it follows the host's beat. */
    void setLfoPhase (double tablePosition) noexcept { lfo.setPhase (tablePosition); }

    /** New targets for the glides of both places. */
    void setLowPassResonance (float resonance) noexcept;
    void setBandPassBandwidth (float bandwidth) noexcept;
    void setHighPassResonance (float resonance) noexcept;

    /** The LFO depth glides toward target across a block of numSamples samples. */
    void beginDepthGlide (float target, int numSamples) noexcept;

    /** The LFO depth stays where it is for the block. */
    void holdDepth() noexcept { depthStep = 0.0f; }

    /** One sample of the filter LFO at the depth in use, which then glides a step toward the
        block's depth and lands on it within 1 Hz. */
    float nextModulation (const BlockSettings& block) noexcept;

    /** numSamples samples of nextModulation(). */
    void nextModulations (const BlockSettings& block, float* modulation, int numSamples) noexcept;

    /** One sample's settings for both sides' filters at a place, with this LFO value. */
    void steer (const BlockSettings& block, FilterPlace place, EngineSides& sides, float modulation) noexcept;

    /** steer()'s glides for the low-pass pair in the loop over numSamples samples: the filter
        LFO's values in, the cut-offs out, with the resonances beside them. */
    void steerLowPassLoop (const BlockSettings& block, float* modulationsInCutoffsOut, float* resonances, int numSamples) noexcept;

    /** True when steer() at this place with these LFO values would, after its first call, give
        the filters nothing new: the bases sit on their targets, every sample gets the same
        cut-off, and the resonance or bandwidth has arrived. One call then does for them all. */
    bool holds (const BlockSettings& block, FilterPlace place, const float* modulation, int numSamples) const noexcept;

    /** Bases within 1 Hz of their targets land on them. */
    void snapBases (const BlockSettings& block) noexcept;

    const GlidingLfo& getLfo() const noexcept { return lfo; }

    /** A filter's output while it fades in (from the unfiltered sample x to the filtered f) or
        out, t of the way. */
    static float fade (float x, float f, float t, bool fadingIn) noexcept
    {
        return fadingIn ? x + (f - x) * t : f + (x - f) * t;
    }

private:
    struct Glides
    {
        LinearGlide lowPassResonance { 0.001f, 0.0f };
        LinearGlide bandPassBandwidth { 1.0f, 1000.0f };
        LinearGlide highPassResonance { 0.001f, 0.0f };
    };

    /** The cut-off of one filter kind for a sample; its base then glides on toward its target. */
    float nextCutoff (const BlockSettings& block, size_t kind, float modulation, float limit) noexcept;

    Glides& glidesAt (FilterPlace place) noexcept { return glides[(size_t) place]; }
    const Glides& glidesAt (FilterPlace place) const noexcept { return glides[(size_t) place]; }

    GlidingLfo lfo { 0.0f, -0.5f, 0.5f, true };

    /** Glide values of the five cut-offs: LP, BP centre, HP, HP+LP high-pass, HP+LP low-pass. */
    std::array<float, 5> baseFrequency { 1000.0f, 1000.0f, 1000.0f, 100.0f, 1000.0f };

    /** By FilterPlace. */
    std::array<Glides, 2> glides;

    /** The LFO's depth in use (Hz) and its step per sample toward the block's depth. */
    std::atomic<float> depthCurrent { 0.0f };
    float depthStep = 0.0f;
};
