/*
 * Limits a block in place, sample by sample in order, carrying its gain state across blocks until
 * reset() restores unity gain.
 */
#include "plugin/engine/PeakLimiter.h"

PeakLimiter::PeakLimiter (float thresholdToUse) noexcept
    : threshold (thresholdToUse)
{
}

void PeakLimiter::reset() noexcept
{
    holdCount = 0;
    targetGain = 1.0f;
    step = 0.0f;
    gain = 1.0f;
    peak = 0.0f;
}

void PeakLimiter::process (float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = processSample (samples[i]);
}
