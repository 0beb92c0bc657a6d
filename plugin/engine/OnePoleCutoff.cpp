/*
 * Keeps the requested cut-off apart from the one in use, so that the half-rate limit can be
 * applied afresh when the sample rate changes.
 */
#include "plugin/engine/OnePoleCutoff.h"

#include <algorithm>

namespace brevin
{

OnePoleCutoff::OnePoleCutoff() noexcept
{
    updateStage();
}

bool OnePoleCutoff::setSampleRate (float newSampleRate) noexcept
{
    // The negated comparison also rejects NaN.
    if (! (newSampleRate > 0.0f) || newSampleRate == sampleRate)
        return false;

    sampleRate = newSampleRate;
    halfSampleRate = 0.5f * newSampleRate;
    // A request of 30000 Hz is held at 22050 for a 44100 Hz rate and returns to 30000 at 96000.
    cutoffInUse = std::min (requestedCutoff, halfSampleRate);
    updateStage();
    return true;
}

bool OnePoleCutoff::setCutoff (float newCutoff) noexcept
{
    requestedCutoff = newCutoff;
    const auto clamped = std::min (newCutoff, halfSampleRate);

    if (clamped == cutoffInUse)
        return false;

    cutoffInUse = clamped;
    updateStage();
    return true;
}

void OnePoleCutoff::updateStage() noexcept
{
    stage = OnePoleDesign::forCutoff (cutoffInUse, sampleRate);
}

} // namespace brevin
