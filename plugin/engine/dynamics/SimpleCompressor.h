#pragma once

#include "plugin/engine/dynamics/AttackReleaseEnvelope.h"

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

    void setThreshold (double thresholdDb) noexcept;
    void setRatio (double newRatio) noexcept
    {
        jassert (newRatio > 0.0);
        ratio = newRatio;
    }

    double getThreshold() const noexcept { return threshold; }
    double getRatio() const noexcept { return ratio; }

    /** The linear gain for one sample of a linear level (advances the envelope).

        With shortcuts taken, the result is the same to the last bit with less work: a level
        well below the threshold skips the logarithm (the level above the threshold is then 0
        whatever it gives), a gain of 0 dB is 1 without a power, and other gains take a power of
        ten whose float rounding is certain (see powerOfTenAsFloat()). */
    float computeGain (float level, bool takeShortcuts = false) noexcept
    {
        return gainFromDecibels (gainDecibels (level, takeShortcuts), takeShortcuts);
    }

    /** computeGain() over a block, in place: n levels in, their gains out, the same to the last
        bit as computeGain() on each in turn. With shortcuts taken, the powers of ten of the
        block are worked out side by side (see gainsFromDecibels()). */
    void computeGains (float* levelsInGainsOut, int n, bool takeShortcuts = false) noexcept;

    /** The first half of computeGain(): the gain in dB for one sample of a linear level
        (advances the envelope). */
    double gainDecibels (float level, bool takeShortcuts) noexcept
    {
        double over;

        if (takeShortcuts && quietLevelKnown && static_cast<double> (level) <= quietLevel)
        {
            over = 0.0 + static_cast<double> (offset);
        }
        else
        {
            const auto levelDb = level > 0.0f ? juce::jmax (-100.0, 20.0 * std::log10 (static_cast<double> (level))) : -100.0;
            over = juce::jmax (levelDb - threshold, 0.0) + static_cast<double> (offset);
        }

        const auto smoothed = followEnvelope (over);
        return static_cast<double> (static_cast<float> (smoothed) - offset) * (1.0 / ratio - 1.0);
    }

    /** The second half of computeGain(): the linear gain for a gain in dB. */
    static float gainFromDecibels (double gainDb, bool takeShortcuts) noexcept
    {
        if (gainDb <= -100.0)
            return 0.0f;

        if (takeShortcuts)
        {
            float gain;

            if (gainDb == 0.0)
                return 1.0f; // pow (10, +-0) is exactly 1

            if (powerOfTenAsFloat (0.05 * gainDb, gain))
                return gain;
        }

        return static_cast<float> (std::pow (10.0, 0.05 * gainDb));
    }

    /** gainFromDecibels() with shortcuts taken for n gains in dB, the same to the last bit: the
        powers of ten that powerOfTenAsFloat() gives are worked out two at a time, with the same
        operations in each lane, and the few it cannot give come from gainFromDecibels(). */
    static void gainsFromDecibels (const double* gainDb, float* gains, int n) noexcept;

    /** static_cast<float> (std::pow (10.0, exponent)) without calling pow, where that can be
        known for certain: 10^exponent is worked out to within a relative 1e-12 (far tighter in
        fact), and the result is given only when every value that close rounds to the same
        float, so that the float of any power correct to within that much, std::pow's included,
        is that float. Returns false otherwise (about one call in 30000, and for exponents
        beyond +-300), when the caller must use std::pow. */
    static bool powerOfTenAsFloat (double exponent, float& result) noexcept;

protected:
    double threshold = 0.0;
    double ratio = 1.0;

    /** Levels at or below this are certainly below the threshold (known while the threshold is
        above the -100 dB floor of the level). */
    double quietLevel = 1.0 - 1.0e-6; // for the threshold of 0 dB
    bool quietLevelKnown = true;
};

} // namespace brevin
