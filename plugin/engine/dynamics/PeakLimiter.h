#pragma once

#include <juce_core/juce_core.h>

/**
    A hold-and-release peak limiter. Every sample at or above the threshold moves the gain 1/64 of
    the way toward 0.99 / peak, where peak is the highest level since the last release; while the
    signal stays below the threshold the gain holds, and each run of 4096 quiet samples releases
    1/256 of the distance back to unity (a deliberately slow recovery).
*/
class PeakLimiter
{
public:
    static constexpr int holdLength = 4096;
    static constexpr int releaseLength = 256;
    static constexpr float releaseCoefficient = 1.0f / static_cast<float> (releaseLength);
    static constexpr float attackCoefficient = 1.0f / 64.0f;
    static constexpr float ceiling = 0.99f;

    /** threshold: the level at which limiting starts (1.0 in the feedback loop, 4.0 at the output). */
    explicit PeakLimiter (float threshold = 1.0f) noexcept;

    /** Returns to unity gain with nothing held. */
    void reset() noexcept;

    /** One sample through the limiter. */
    float processSample (float x) noexcept
    {
        const auto level = std::abs (x);

        // At rest (unity gain, nothing to release) a sample below the threshold passes as it
        // is: the steps below would multiply it by exactly 1 and change nothing.
        if (level < threshold && gain == 1.0f && targetGain == 1.0f)
            return x;

        if (level >= threshold)
        {
            holdCount = 0;

            if (level > peak)
            {
                peak = level;
                targetGain = ceiling / level;
            }

            step = (targetGain - gain) * attackCoefficient;
        }
        else if (gain != 1.0f)
        {
            if (++holdCount < holdLength)
            {
                step = 0.0f;
            }
            else
            {
                holdCount = 0;
                peak = threshold;
                targetGain = 1.0f;
                step = (1.0f - gain) * releaseCoefficient;
            }
        }
        else
        {
            step = (targetGain - 1.0f) * attackCoefficient;
        }

        gain += step;
        x *= gain;

        const auto distance = std::abs (gain - targetGain);

        if (distance <= 0.0001f && distance != 0.0f)
            gain = targetGain;

        step = 0.0f;
        return x;
    }

    /** Limits numSamples samples in place: exactly what processSample does to each. At rest the
        samples below the threshold are only scanned, since they pass as they are; from the first
        one that is not (or when not at rest) every sample takes processSample. */
    void process (float* samples, int numSamples) noexcept;

    /** True at unity gain with nothing to release: samples below the threshold then pass as they are. */
    bool isAtRest() const noexcept { return gain == 1.0f && targetGain == 1.0f; }

    /** The number of leading samples whose level is below the threshold (a NaN is not). */
    static int countBelow (const float* samples, int numSamples, float threshold) noexcept;

    float getThreshold() const noexcept { return threshold; }
    float getGain() const noexcept { return gain; }
    float getTargetGain() const noexcept { return targetGain; }

private:
    float threshold;
    int holdCount = 0;
    float targetGain = 1.0f;
    float step = 0.0f;
    float gain = 1.0f;
    float peak = 0.0f;

    JUCE_LEAK_DETECTOR (PeakLimiter)
};
