/*
 * Works out how a block's gain moves toward its target and applies it. plan() computes the move
 * without changing anything, apply() runs it over one channel, and rampChannel() or rampBuffer()
 * stores nextGain afterwards, so the channels of one rampBuffer() call share a start value.
 * advanceRamp() and isConstantRamp() ask the same plan(), which keeps them in step with a real
 * use.
 */
#include "plugin/engine/dynamics/GainRamp.h"

GainRamp::Plan GainRamp::plan (int numSamples, float target) const noexcept
{
    const auto c = currentGain;

    if (numSamples < rampLength)
    {
        // From 1 toward 0, a block of 64 samples ends at 0.75 with an increment of -1/256; the
        // next 64 cover a quarter of what remains and end at 0.5625.
        const auto end = c + (target - c) * static_cast<float> (numSamples) / static_cast<float> (rampLength);
        const auto increment = c != end ? (end - c) / static_cast<float> (numSamples) : 0.0f;
        // Short blocks only close part of the distance each time, so a block that starts within
        // 0.00001 of the target hands the exact target to the next one. Its own samples still
        // follow the ramp to end.
        const auto next = std::abs (c - target) <= 0.00001f ? target : end;
        return { c, increment, numSamples, end, next };
    }

    const auto increment = c != target ? (target - c) / static_cast<float> (rampLength) : 0.0f;
    // The tail and the next gain are the target itself, not the sum of 256 increments, so rounding
    // in the ramp does not carry over.
    return { c, increment, rampLength, target, target };
}

void GainRamp::applyConstant (float* samples, int numSamples, float gain) noexcept
{
    if (numSamples <= 0 || gain == 1.0f)
        return;

    if (gain == 0.0f)
        juce::FloatVectorOperations::clear (samples, numSamples);
    else
        juce::FloatVectorOperations::multiply (samples, gain, numSamples);
}

void GainRamp::apply (float* samples, int numSamples, const Plan& p) noexcept
{
    const auto rampSamples = juce::jmin (numSamples, p.rampSamples);

    if (p.increment != 0.0f)
    {
        auto gain = p.start;

        // Sample i is scaled by start plus i increments, so the ramp's last sample is one step
        // short of the end: from 1 to 0 over 256 samples it gets 1/256.
        for (int i = 0; i < rampSamples; ++i)
        {
            samples[i] *= gain;
            gain += p.increment;
        }
    }
    else
    {
        applyConstant (samples, rampSamples, p.start);
    }

    // In a short block the ramp covers every sample, so the count here is 0 and the call returns
    // at once.
    applyConstant (samples + rampSamples, numSamples - rampSamples, p.tail);
}

void GainRamp::rampChannel (juce::AudioBuffer<float>& buffer, int channel, int numSamples, float target) noexcept
{
    jassert (juce::isPositiveAndBelow (channel, buffer.getNumChannels()));
    jassert (numSamples <= buffer.getNumSamples());
    numSamples = juce::jmin (numSamples, buffer.getNumSamples());

    if (numSamples <= 0)
        return;

    const auto p = plan (numSamples, target);

    // The clear test comes first because getWritePointer() would drop the buffer's clear mark.
    if (! buffer.hasBeenCleared() && juce::isPositiveAndBelow (channel, buffer.getNumChannels()))
        apply (buffer.getWritePointer (channel), numSamples, p);

    currentGain = p.nextGain;
}

void GainRamp::rampBuffer (juce::AudioBuffer<float>& buffer, int numSamples, float target) noexcept
{
    jassert (numSamples <= buffer.getNumSamples());
    numSamples = juce::jmin (numSamples, buffer.getNumSamples());

    if (numSamples <= 0)
        return;

    const auto p = plan (numSamples, target);

    if (! buffer.hasBeenCleared())
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            apply (buffer.getWritePointer (channel), numSamples, p);

    currentGain = p.nextGain;
}

void GainRamp::advanceRamp (int numSamples, float target) noexcept
{
    if (numSamples > 0)
        currentGain = plan (numSamples, target).nextGain;
}

bool GainRamp::isConstantRamp (float gain, int numSamples, float target) const noexcept
{
    if (numSamples <= 0)
        return false;

    const auto p = plan (numSamples, target);
    return p.increment == 0.0f && p.start == gain && p.tail == gain;
}
