#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The host's transport as the render last saw it.

    Each block that the host describes replaces the whole cache: the fields start again from
    their defaults (120 BPM, 4/4, position 0, stopped, not looping) and take every value the host
    marks as present. A block without a description keeps the previous block's values, so that
    tempo sync and the jump test carry on from what was last known.
*/
struct TransportCache
{
    double tempo = 120.0;
    int timeSigNumerator = 4;
    int timeSigDenominator = 4;
    juce::int64 timeInSamples = 0;
    double ppqPosition = 0.0;
    bool playing = false;
    bool looping = false;

    /** The time in samples of the block before, for the transport-jump test. */
    juce::int64 previousTimeInSamples = 0;

    /** Replaces the cached position with the host's (the previous block's time is kept). */
    void update (const juce::AudioPlayHead::PositionInfo& position) noexcept;

    /** update() with what the play head describes now; nothing without a play head or a
        description. */
    void follow (juce::AudioPlayHead* playHead)
    {
        if (playHead != nullptr)
            if (const auto position = playHead->getPosition())
                update (*position);
    }
};
