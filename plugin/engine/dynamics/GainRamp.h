#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

/**
    A click-free gain: each use moves the gain toward the target given with it, over rampLength
    samples. A block of rampLength samples or more reaches the target within its first rampLength
    samples; a shorter block of n samples covers n / rampLength of the remaining distance, so short
    blocks approach the target geometrically.

    A constant gain of 0 clears the samples and a constant gain of 1 leaves them untouched; a
    buffer marked clear is left alone, but the gain still moves.
*/
class GainRamp
{
public:
    static constexpr int rampLength = 256;

    /** Returns the gain to its initial 1.0. */
    void reset() noexcept { currentGain = 1.0f; }

    /** Applies the ramp toward target to the first numSamples samples of one channel. */
    void applyToChannel (juce::AudioBuffer<float>& buffer, int channel, int numSamples, float target) noexcept
    {
        // At unity and staying there, a use neither touches a sample nor moves the gain.
        if (! isUnityAndStaying (target))
            rampChannel (buffer, channel, numSamples, target);
    }

    /** Applies the same ramp (same start value) to every channel, then moves the gain once. */
    void applyToBuffer (juce::AudioBuffer<float>& buffer, int numSamples, float target) noexcept
    {
        if (! isUnityAndStaying (target))
            rampBuffer (buffer, numSamples, target);
    }

    /** Moves the gain as a use with this target would, without touching any samples: for a
        buffer whose samples nothing reads afterwards, or whose result the caller forms itself. */
    void advance (int numSamples, float target) noexcept
    {
        // On a finite target already, every use ends on the target itself.
        if (numSamples > 0 && currentGain == target && std::isfinite (target))
            currentGain = target;
        else
            advanceRamp (numSamples, target);
    }

    /** True when a use of numSamples samples with this target would multiply every sample by
        exactly gain, through one constant and with no ramp. */
    bool isConstantAt (float gain, int numSamples, float target) const noexcept
    {
        // Resting on 0 or 1 (of either sign of zero): the plan has no ramp and that gain throughout.
        if (numSamples > 0 && currentGain == gain && target == gain && (gain == 0.0f || gain == 1.0f))
            return true;

        return isConstantRamp (gain, numSamples, target);
    }

    float getCurrentGain() const noexcept { return currentGain; }

private:
    struct Plan
    {
        float start;     // gain of the first sample
        float increment; // added per sample during the ramp
        int rampSamples; // samples under the ramp (or at the constant start gain)
        float tail;      // constant gain of the samples after the ramp
        float nextGain;  // current gain after this block
    };

    void advanceRamp (int numSamples, float target) noexcept;
    bool isConstantRamp (float gain, int numSamples, float target) const noexcept;
    bool isUnityAndStaying (float target) const noexcept { return currentGain == 1.0f && target == 1.0f; }
    void rampChannel (juce::AudioBuffer<float>& buffer, int channel, int numSamples, float target) noexcept;
    void rampBuffer (juce::AudioBuffer<float>& buffer, int numSamples, float target) noexcept;

    Plan plan (int numSamples, float target) const noexcept;
    static void apply (float* samples, int numSamples, const Plan& plan) noexcept;
    static void applyConstant (float* samples, int numSamples, float gain) noexcept;

    float currentGain = 1.0f;
};
