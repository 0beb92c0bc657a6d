/*
 * Blends a block with a waveshaped copy of itself, in place. setDrive() only stores gain targets;
 * process() hands them to the ramps, which scale the shaper's input, the dry signal and the shaped
 * copy before the two are summed. The copy lives in a scratch buffer that prepare() sizes ahead of
 * the render.
 */
#include "plugin/engine/DriveStage.h"

void DriveStage::prepare (int numChannels, int maxNumSamples)
{
    temporary.setSize (juce::jmax (0, numChannels), juce::jmax (0, maxNumSamples), false, false, true);
}

void DriveStage::reset() noexcept
{
    preGainRamp.reset();
    dryRamp.reset();
    wetRamp.reset();
}

void DriveStage::setDrive (float newDrive) noexcept
{
    if (newDrive == drive)
        return;

    drive = newDrive;
    // Dry and wet gains sum to 1: a drive of 0.25 gives dry 0.75, wet 0.25 and a pre-gain of 1.
    dryGain = 1.0f - newDrive;
    preGain = 4.0f * newDrive;
}

void DriveStage::addZeros (juce::AudioBuffer<float>& buffer, int numSamples) noexcept
{
    numSamples = juce::jmin (numSamples, buffer.getNumSamples());

    if (numSamples <= 0 || buffer.hasBeenCleared())
        return;

    // Adding +0.0 turns a negative zero positive and leaves other numbers alone. A cleared buffer
    // must not get here, as getWritePointer() drops its cleared mark.
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        juce::FloatVectorOperations::add (buffer.getWritePointer (channel), 0.0f, numSamples);
}

void DriveStage::process (juce::AudioBuffer<float>& buffer, int numSamples) noexcept
{
    jassert (numSamples <= buffer.getNumSamples());
    numSamples = juce::jmin (numSamples, buffer.getNumSamples());

    if (numSamples <= 0)
        return;

    const auto numChannels = buffer.getNumChannels();

    // Reuses the prepared allocation; grows only for a buffer larger than any prepared for.
    temporary.setSize (numChannels, buffer.getNumSamples(), false, false, true);

    // The copy has to be taken before dryRamp scales buffer in place, or the shaper would be fed
    // the attenuated signal.
    if (buffer.hasBeenCleared())
        temporary.clear();
    else
        for (int channel = 0; channel < numChannels; ++channel)
            temporary.copyFrom (channel, 0, buffer, channel, 0, numSamples);

    preGainRamp.applyToBuffer (temporary, numSamples, preGain);

    if (! temporary.hasBeenCleared())
    {
        for (int channel = 0; channel < numChannels; ++channel)
        {
            auto* samples = temporary.getWritePointer (channel);

            for (int i = 0; i < numSamples; ++i)
                samples[i] = shape (shape (shape (samples[i])));
        }
    }

    dryRamp.applyToBuffer (buffer, numSamples, dryGain);
    wetRamp.applyToBuffer (temporary, numSamples, drive);

    for (int channel = 0; channel < numChannels; ++channel)
        buffer.addFrom (channel, 0, temporary, channel, 0, numSamples);
}
