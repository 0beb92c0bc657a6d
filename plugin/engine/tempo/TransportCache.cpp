/*
 * Rebuilds the cache from one host description, so that a value the host leaves out returns to its
 * default instead of keeping the last one.
 */
#include "plugin/engine/tempo/TransportCache.h"

void TransportCache::update (const juce::AudioPlayHead::PositionInfo& position) noexcept
{
    // Saved first, because the assignment below would set it to 0.
    const auto previous = previousTimeInSamples;
    *this = TransportCache {};
    previousTimeInSamples = previous;

    if (const auto metre = position.getTimeSignature())
    {
        timeSigNumerator = metre->numerator;
        timeSigDenominator = metre->denominator;
    }

    if (const auto ppq = position.getPpqPosition())
        ppqPosition = *ppq;

    if (const auto bpm = position.getBpm())
        tempo = *bpm;

    if (const auto samples = position.getTimeInSamples())
        timeInSamples = *samples;

    playing = position.getIsPlaying();
    looping = position.getIsLooping();
}
