#pragma once

#include "plugin/engine/OnePoleDesign.h"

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

    float getCutoff() const noexcept { return cutoffInUse; }
    const OnePoleDesign& getStage() const noexcept { return stage; }

private:
    void updateStage() noexcept;

    float requestedCutoff = 0.0f, cutoffInUse = 0.0f;
    float sampleRate = 44100.0f, halfSampleRate = 22050.0f;
    OnePoleDesign stage;
};

} // namespace brevin
