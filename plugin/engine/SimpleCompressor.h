#pragma once

#include "plugin/engine/AttackReleaseEnvelope.h"

namespace brevin
{

/**
    A feed-forward compressor's gain computer: the level above the threshold (in dB) is smoothed
    by the attack/release envelope and scaled by (1 / ratio - 1).
*/
class SimpleCompressor : public AttackReleaseEnvelope
{
public:
    SimpleCompressor() noexcept = default;
    ~SimpleCompressor() override;

    void setThreshold (double thresholdDb) noexcept { threshold = thresholdDb; }
    void setRatio (double newRatio) noexcept
    {
        jassert (newRatio > 0.0);
        ratio = newRatio;
    }

    double getThreshold() const noexcept { return threshold; }
    double getRatio() const noexcept { return ratio; }

    /** The linear gain for one sample of a linear level (advances the envelope). */
    float computeGain (float level) noexcept
    {
        const auto levelDb = level > 0.0f ? juce::jmax (-100.0, 20.0 * std::log10 (static_cast<double> (level))) : -100.0;
        const auto over = juce::jmax (levelDb - threshold, 0.0) + static_cast<double> (offset);
        const auto smoothed = followEnvelope (over);
        const auto gainDb = static_cast<double> (static_cast<float> (smoothed) - offset) * (1.0 / ratio - 1.0);
        return gainDb <= -100.0 ? 0.0f : static_cast<float> (std::pow (10.0, 0.05 * gainDb));
    }

protected:
    double threshold = 0.0;
    double ratio = 1.0;
};

} // namespace brevin
