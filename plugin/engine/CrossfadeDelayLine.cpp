#include "plugin/engine/CrossfadeDelayLine.h"

CrossfadeDelayLine::CrossfadeDelayLine()
{
    prepare (2, 0);
}

void CrossfadeDelayLine::prepare (int newNumChannels, int lengthInSamples)
{
    numChannels = juce::jmax (0, newNumChannels);
    length = juce::jmax (0, lengthInSamples);

    storage.setSize (numChannels, length);
    storage.setNotClear();
    storage.clear();

    channels.assign (static_cast<size_t> (numChannels), ChannelState {});
    fraction = 0.0f;
}

void CrossfadeDelayLine::clear() noexcept
{
    storage.clear();
}

void CrossfadeDelayLine::setDelay (int channel, float delayInSamples) noexcept
{
    jassert (juce::isPositiveAndBelow (channel, numChannels));

    if (! juce::isPositiveAndBelow (channel, numChannels))
        return;

    // NaN counts as 0, like any delay below the line.
    const auto v = delayInSamples > 0.0f ? juce::jmin (delayInSamples, static_cast<float> (length)) : 0.0f;
    auto& state = channels[static_cast<size_t> (channel)];

    if (state.crossfadeCount > 0)
    {
        // A crossfade is running: queue the change. A request for the delay already in force
        // withdraws an earlier queued one, so the last request always wins.
        if (v == state.delay)
        {
            state.pending = false;
            return;
        }

        state.pendingDelay = v;
        state.pending = true;
        state.steady = false;
        return;
    }

    applyDelay (channel, v);
}

void CrossfadeDelayLine::applyDelay (int channel, float v) noexcept
{
    auto& state = channels[static_cast<size_t> (channel)];

    if (v == state.delay)
        return;

    state.steady = false;
    state.delay = v;

    const auto whole = juce::roundToInt (v);
    state.newReadPosition = state.writePosition - whole;

    if (state.newReadPosition < 0)
        state.newReadPosition += length;

    fraction = v - static_cast<float> (whole);
}

void CrossfadeDelayLine::finishCrossfade (int channel) noexcept
{
    auto& state = channels[static_cast<size_t> (channel)];

    state.readPosition = state.newReadPosition;
    state.steady = true;
    state.crossfadeCount = 0;

    if (state.pending)
    {
        state.pending = false;
        const auto v = state.pendingDelay;

        if (v == state.delay)
            return;

        // This period's read has already advanced, so the new tap is placed relative to the read
        // position (which sits on the tap of the delay in force) rather than to the write
        // position: that keeps the queued delay exact whether the line is read before or after it
        // is written.
        const auto whole = juce::roundToInt (v);
        state.steady = false;
        state.newReadPosition = state.readPosition + juce::roundToInt (state.delay) - whole;

        if (state.newReadPosition < 0)
            state.newReadPosition += length;
        else if (state.newReadPosition >= length)
            state.newReadPosition -= length;

        state.delay = v;
        fraction = v - static_cast<float> (whole);
    }
}

float CrossfadeDelayLine::getDelay (int channel) const noexcept
{
    return juce::isPositiveAndBelow (channel, numChannels) ? channels[static_cast<size_t> (channel)].delay : 0.0f;
}

bool CrossfadeDelayLine::isSteady (int channel) const noexcept
{
    return juce::isPositiveAndBelow (channel, numChannels) && channels[static_cast<size_t> (channel)].steady;
}
