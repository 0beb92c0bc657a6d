#pragma once

#include "plugin/engine/filters/OnePoleDesign.h"

namespace brevin
{

/** The cut-off of the one-pole ladder filters: the value asked for, the value in use (held at
    or below half the sample rate) and the stage coefficients for it. The setters report whether
    the coefficients changed, so the filters recompute what they derive only on a change.
*/
class OnePoleCutoff
{
public:
    OnePoleCutoff() noexcept;

    /** Takes a new sample rate (ignored unless positive); true when the coefficients changed. */
    bool setSampleRate (float newSampleRate) noexcept;

    /** Takes a new cut-off in Hz; true when the coefficients changed. */
    bool setCutoff (float newCutoff) noexcept;

    /** n calls of setCutoff (cutoffs[i]) in turn, with the stage each leaves into stages[i]:
        the same to the last bit, with the angles and stages of samples whose cut-off moved
        worked out two side by side around one tangent each. */
    void steer (const float* cutoffs, OnePoleDesign* stages, int n) noexcept;

    float getCutoff() const noexcept { return cutoffInUse; }
    const OnePoleDesign& getStage() const noexcept { return stage; }

private:
    void updateStage() noexcept;

    float requestedCutoff = 0.0f, cutoffInUse = 0.0f;
    float sampleRate = 44100.0f, halfSampleRate = 22050.0f;
    OnePoleDesign stage;
};

} // namespace brevin
