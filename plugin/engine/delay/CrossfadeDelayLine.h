#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/**
    A multichannel ring buffer whose per-channel integer delay changes without clicks, and which
    reads an extra fractional delay with linear interpolation.

    A delay change moves the read position to the new tap through a linear crossfade of
    crossfadeLength samples; a change requested while a crossfade runs is queued, and only the
    last queued value survives. Reads and writes each advance their own position by one before
    they act, so a line of delay D read before the write of the same sample period returns the
    sample written D periods earlier; a line written before it is read returns, at delay 0, the
    sample just written.

    Memory is allocated only by setSize(); everything else is real-time safe. The line works in
    samples, whatever the rate: its owner picks the length.
*/
class CrossfadeDelayLine
{
public:
    static constexpr int crossfadeLength = 256;

    /** Two channels of length 0: nothing can be delayed until setSize() gives the line a length. */
    CrossfadeDelayLine();

    /** Allocates and clears the storage; every channel returns to delay 0, positions 0, not steady,
        no crossfade and nothing pending. */
    void setSize (int numChannels, int lengthInSamples);

    /** Clears the stored samples (only when not already marked clear). Positions, delays and
        running crossfades are kept. */
    void clear() noexcept;

    /** Sets a channel's delay in samples, clamped to 0 ... length; starts a crossfade to it, or
        queues it while a crossfade runs (a later request replaces the queued one, and a request
        for the delay already in force withdraws it). */
    void setDelay (int channel, float delayInSamples) noexcept;

    /** Advances the channel's write position and stores the sample there. */
    void write (int channel, float sample) noexcept
    {
        jassert (juce::isPositiveAndBelow (channel, numChannels));

        if (length < 1)
            return;

        auto& state = channels[static_cast<size_t> (channel)];

        if (++state.writePosition >= length)
            state.writePosition = 0;

        storage.getWritePointer (channel)[state.writePosition] = sample;
    }

    /** Advances the channel's read position and returns the sample at the delay in force plus
        extraDelay (plus the fraction of the last delay set), crossfading while a change runs. */
    float read (int channel, float extraDelay) noexcept
    {
        jassert (juce::isPositiveAndBelow (channel, numChannels));

        if (length < 1)
            return 0.0f;

        auto& state = channels[static_cast<size_t> (channel)];
        const auto* samples = storage.getReadPointer (channel);
        const auto extra = extraDelay + fraction;

        if (++state.readPosition >= length)
            state.readPosition = 0;

        if (state.steady)
            return tap (samples, state.readPosition, extra);

        if (++state.newReadPosition >= length)
            state.newReadPosition = 0;

        const auto weight = static_cast<float> (state.crossfadeCount) * (1.0f / static_cast<float> (crossfadeLength));
        const auto result = (1.0f - weight) * tap (samples, state.readPosition, extra)
                            + weight * tap (samples, state.newReadPosition, extra);

        if (++state.crossfadeCount >= crossfadeLength)
            finishCrossfade (channel);

        return result;
    }

    /** Exactly what numSamples calls of write (channel, in[i]) do, copied in contiguous stretches. */
    void writeBlock (int channel, const float* in, int numSamples) noexcept;

    /** Exactly what numSamples calls of read (channel, extraDelay) return. While the channel is
        steady the taps are read in contiguous stretches with the interpolation of read(); while a
        crossfade runs, sample by sample. */
    void readBlock (int channel, float* out, int numSamples, float extraDelay) noexcept;

    /** Exactly what numSamples calls of read (channel, extraDelays[i]) return. */
    void readBlock (int channel, float* out, int numSamples, const float* extraDelays) noexcept;

    /** Exactly what numSamples alternations of write (channel, in[i]) and then
        out[i] = read (channel, extraDelay) give; in and out may be the same array. While the
        channel is steady the writes go ahead of the reads in stretches short enough that no read
        reaches a sample written later in its stretch. */
    void writeThenReadBlock (int channel, const float* in, float* out, int numSamples, float extraDelay) noexcept;

    /** The same with a separate extra delay for each sample. */
    void writeThenReadBlock (int channel, const float* in, float* out, int numSamples, const float* extraDelays) noexcept;

    /** Copies numSamples samples of a channel into destination, oldest first, the last of them
        being the sample written newestSkipped writes ago (0: the newest). A request reaching
        further back than the line is shortened from its old end; returns the number of samples
        copied, which are written at the end of destination's numSamples slots. */
    int copyRecent (int channel, float* destination, int numSamples, int newestSkipped) const noexcept;

    int getNumChannels() const noexcept { return numChannels; }
    int getLength() const noexcept { return length; }

    /** The delay in force on a channel (the target of a running crossfade). */
    float getDelay (int channel) const noexcept;

    /** False from a delay change until its crossfade has finished. */
    bool isSteady (int channel) const noexcept;

    /** How many samples of a channel may be read ahead of the matching writes without any read
        seeing a sample written in those periods: the distance from the read tap to the write
        position while the channel is steady, 0 while a crossfade runs. A caller may read this
        many samples first and write them afterwards and get what alternating would give. */
    int getReadAheadRoom (int channel) const noexcept
    {
        if (! juce::isPositiveAndBelow (channel, numChannels) || length < 1)
            return 0;

        const auto& state = channels[static_cast<size_t> (channel)];

        if (! state.steady)
            return 0;

        auto lag = state.writePosition - state.readPosition;

        if (lag < 0)
            lag += length;

        // An interpolated tap also reaches this many samples further back.
        const auto reach = fraction > 0.0f ? static_cast<int> (juce::jmin (fraction, static_cast<float> (length - 1))) + 1 : 0;
        return lag + reach < length ? lag : 0;
    }

    /** True while the storage is known to hold only zeros. */
    bool isClear() const noexcept { return storage.hasBeenCleared(); }

private:
    struct ChannelState
    {
        float delay = 0.0f;
        float pendingDelay = 0.0f;
        bool pending = false;
        bool steady = false;
        int writePosition = 0;
        int readPosition = 0;
        int newReadPosition = 0;
        int crossfadeCount = 0;
    };

    /** The sample x periods behind position p, linearly interpolated. */
    float tap (const float* samples, int p, float x) const noexcept
    {
        // Extra delays are held inside the line: a negative (or NaN) one reads no future, one
        // beyond the line reads its oldest sample instead of memory outside it.
        if (! (x > 0.0f))
            return samples[p];

        x = juce::jmin (x, static_cast<float> (length - 1));

        const auto whole = static_cast<int> (x);
        auto e = p - whole;

        if (e < 0)
            e += length;

        auto f = e - 1;

        if (f < 0)
            f += length;

        return samples[e] + (samples[f] - samples[e]) * (x - static_cast<float> (whole));
    }

    /** How many samples behind a read position a tap at extra delay x reaches (a linear
        interpolation also reads the neighbour one further back). */
    int reachOf (float x) const noexcept
    {
        return x > 0.0f ? static_cast<int> (juce::jmin (x, static_cast<float> (length - 1))) + 1 : 0;
    }

    /** The longest stretch of a steady channel that may be written before it is read without a
        read seeing a later write of the stretch, for taps reaching up to reach samples back. */
    int writeAheadRoom (const ChannelState& state, int reach) const noexcept;

    /** The extra delay of every sample of a block. */
    struct OneExtraDelay
    {
        float value;
        float operator[] (int) const noexcept { return value; }
        OneExtraDelay from (int) const noexcept { return *this; }
    };

    /** A separate extra delay for each sample of a block. */
    struct ExtraDelayPerSample
    {
        const float* values;
        float operator[] (int i) const noexcept { return values[i]; }
        ExtraDelayPerSample from (int i) const noexcept { return { values + i }; }
    };

    /** readBlock() when in is nullptr, writeThenReadBlock() otherwise. */
    template <typename Extra>
    void runBlock (int channel, const float* in, float* out, int numSamples, Extra extra) noexcept;

    /** The reach of the taps of numSamples samples at these extra delays (fraction added). */
    int reachOf (OneExtraDelay extra, int numSamples) const noexcept;
    int reachOf (ExtraDelayPerSample extra, int numSamples) const noexcept;

    /** The steady read of numSamples taps at these extra delays (fraction added). */
    void readSteady (ChannelState& state, const float* samples, float* out, int numSamples, OneExtraDelay extra) noexcept;
    void readSteady (ChannelState& state, const float* samples, float* out, int numSamples, ExtraDelayPerSample extra) noexcept;

    /** The steady read of numSamples taps at one extra delay (fraction included). */
    void readSteady (ChannelState& state, const float* samples, float* out, int numSamples, float extra) noexcept;

    /** The steady read of numSamples taps, each at its own extra delay (the fraction added). */
    void readSteady (ChannelState& state, const float* samples, float* out, int numSamples, const float* extraDelays) noexcept;

    void applyDelay (int channel, float delayInSamples) noexcept;
    void finishCrossfade (int channel) noexcept;

    int numChannels = 0;
    int length = 0;
    juce::AudioBuffer<float> storage;
    std::vector<ChannelState> channels;
    float fraction = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CrossfadeDelayLine)
};
