#pragma once

#include "plugin/engine/dsp/ProcessSpec.h"

#include "plugin/engine/dynamics/GainRamp.h"

/**
    A soft saturator with its own wet/dry mix: (1 - d) x + d S(S(S(4 d x))), where d is the drive
    (0 ... 1) and S a rational curve that follows x near 0 and approaches +-1. All three gains
    (pre-gain 4d, dry 1 - d, wet d) are ramped, so drive changes never click.

    prepare() sizes the temporary buffer for the largest block; process() then reuses it.
*/
class DriveStage
{
public:
    static constexpr float positiveScale = 1.99998f;
    static constexpr float negativeScale = -2.00002f;

    /** Sizes the temporary buffer for spec's channels and largest block (keeping its
        allocation when it is large enough); the rate is not needed. */
    void prepare (const ProcessSpec& spec);

    /** Returns the three ramps to their initial gain of 1.0 (the drive setting is kept). */
    void reset() noexcept;

    /** Sets the drive amount (0 ... 1); acts only when it differs from the last one given. */
    void setDrive (float newDrive) noexcept;
    float getDrive() const noexcept { return drive; }

    /** True while the stage leaves every sample as it is but for the sign of a zero: the drive
        is 0 and its three ramps have arrived (pre-gain 0, dry 1, wet 0). process() then only
        adds the wet part's zeros, which addZeros() does without the work. */
    bool isTransparent() const noexcept
    {
        return drive == 0.0f && preGainRamp.getCurrentGain() == 0.0f
               && dryRamp.getCurrentGain() == 1.0f && wetRamp.getCurrentGain() == 0.0f;
    }

    /** What process() does while the stage is transparent: adds the cleared wet part (+0) to
        every sample of a buffer that is not marked clear. */
    static void addZeros (juce::AudioBuffer<float>& buffer, int numSamples) noexcept;

    /** Drives the first numSamples samples of every channel of buffer, in place. Allocates only
        when buffer is larger than the size prepared for. With takeShortcuts, a transparent stage
        only adds its zeros (addZeros()): the same samples to the last bit. */
    void process (juce::AudioBuffer<float>& buffer, int numSamples, bool takeShortcuts = false) noexcept
    {
        if (takeShortcuts && isTransparent())
            addZeros (buffer, numSamples);
        else
            processFully (buffer, numSamples);
    }

    /** The shaping curve S for one sample. */
    static float shape (float v) noexcept
    {
        const auto u = v >= 0.0f ? positiveScale * v : negativeScale * v;
        const auto p = u * u * u + 3.0f * u * u + 6.0f * u;
        const auto s = p / (p + 12.0f);
        return v >= 0.0f ? s : -s;
    }

    /** shape (shape (shape (x))) for each of n samples, in place: four at a time in SSE2 lanes,
        each lane with the same float operations in the same order as shape(). */
    static void shapeThrice (float* samples, int numSamples) noexcept;

private:
    /** process() without the shortcut. */
    void processFully (juce::AudioBuffer<float>& buffer, int numSamples) noexcept;

    GainRamp preGainRamp, dryRamp, wetRamp;
    juce::AudioBuffer<float> temporary;
    float drive = 0.0f, dryGain = 1.0f, preGain = 0.0f;

    JUCE_LEAK_DETECTOR (DriveStage)
};
