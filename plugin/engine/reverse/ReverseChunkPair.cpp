#include "plugin/engine/reverse/ReverseChunkPair.h"

#include <juce_core/juce_core.h>

#include <algorithm>

ReverseChunkPair::ReverseChunkPair()
{
    buffers[0].setSize (1);
    buffers[1].setSize (1);
}

int ReverseChunkPair::clampedSize (int requested) noexcept
{
    return std::clamp (requested, ReverseChunkBuffer::minimumSize, ReverseChunkBuffer::maximumSize);
}

int ReverseChunkPair::chunkSizeForDelay (double delayInSamples, double longestDelay) noexcept
{
    // Clamp in double before rounding: a slow tempo with a long division can ask for more
    // samples than an int holds.
    const auto limit = std::min (std::max (longestDelay, 0.0), 2.0 * (double) ReverseChunkBuffer::maximumSize);
    const auto delay = delayInSamples > 0.0 ? std::min (delayInSamples, limit) : 0.0;
    return clampedSize (juce::roundToInt (0.5 * delay));
}

void ReverseChunkPair::resize (int newSize)
{
    newSize = clampedSize (newSize);

    if (newSize == getSize())
        return;

    // Both buffers end up at this size (the idle one when the crossfade ends), so both get the
    // room for it here, outside the per-sample processing.
    buffers[0].reserve (newSize);
    buffers[1].reserve (newSize);

    if (crossfadeCount == 0)
    {
        activeIndex = 1 - activeIndex;
        buffers[activeIndex].setSize (newSize);
    }
    else
    {
        pendingSize = newSize;
        sizePending = true;
    }
}

void ReverseChunkPair::reserve (int newSize)
{
    buffers[0].reserve (newSize);
    buffers[1].reserve (newSize);
}

void ReverseChunkPair::followLine (const CrossfadeDelayLine& line, int channel)
{
    lineHistory.emplace (line, channel, ReverseChunkBuffer::historyLength);
    readingLine = true;
    buffers[0].refillFrom (*lineHistory);
    buffers[1].refillFrom (*lineHistory);
}

void ReverseChunkPair::beginBlock (int numSamples) noexcept
{
    if (! lineHistory)
        return;

    // The refills of the block: the sizes already in place or asked for, each with its fade,
    // while the line is up to the whole block ahead.
    auto largest = std::max (buffers[0].getSize(), buffers[1].getSize());

    if (sizePending)
        largest = std::max (largest, clampedSize (pendingSize));

    const bool lineServes = lineHistory->covers (numSamples, largest + ReverseChunkBuffer::maximumFade);

    if (lineServes == readingLine)
        return;

    // The pair's own history takes over from the line's recent input, before the block
    // overwrites it, and goes on with the block's input.
    if (! lineServes)
        lineHistory->copyInto (history);

    readingLine = lineServes;
    const ReverseHistory& source = readingLine ? static_cast<const ReverseHistory&> (*lineHistory) : history;
    buffers[0].refillFrom (source);
    buffers[1].refillFrom (source);
}

void ReverseChunkPair::finishCrossfadeAhead (int numSamples) noexcept
{
    if (lineHistory)
        lineHistory->setLag (numSamples);

    finishCrossfade();

    if (lineHistory)
        lineHistory->setLag (0);
}

void ReverseChunkPair::finishCrossfade() noexcept
{
    crossfadeCount = 0;
    auto& active = buffers[activeIndex];
    auto& idle = buffers[1 - activeIndex];

    // Storage for both sizes was reserved by resize(), so neither call below allocates.
    idle.setSize (active.getSize());

    if (sizePending)
    {
        sizePending = false;
        const auto next = clampedSize (pendingSize);

        if (next != active.getSize())
        {
            activeIndex = 1 - activeIndex;
            buffers[activeIndex].setSize (next);
        }
    }
}

void ReverseChunkPair::clear() noexcept
{
    history.clear();
    buffers[0].clear();
    buffers[1].clear();
}

//==============================================================================
void ReverseChunkPair::process (float* samples, int numSamples) noexcept
{
    run<true> (samples, samples, numSamples);
}

void ReverseChunkPair::push (const float* samples, int numSamples) noexcept
{
    run<false> (samples, nullptr, numSamples);
}

template <bool withOutput>
void ReverseChunkPair::run (const float* input, float* output, int numSamples) noexcept
{
    // Sizes change only where a crossfade ends, between samples: the block runs in stretches up
    // to those ends. The history is read only there, so each stretch goes into it first (the
    // line, when it keeps the history, holds the whole block already).
    while (numSamples > 0)
    {
        auto& active = buffers[activeIndex];
        auto& idle = buffers[1 - activeIndex];

        if (idle.getSize() == active.getSize())
        {
            if (! readingLine)
                history.push (input, numSamples);
            idle.push (input, numSamples);

            if constexpr (withOutput)
            {
                if (output != input)
                    std::copy (input, input + numSamples, output);

                active.process (output, numSamples);
            }
            else
            {
                active.push (input, numSamples);
            }

            return;
        }

        const auto count = std::min (numSamples, std::max (1, crossfadeLength - crossfadeCount));

        if (! readingLine)
            history.push (input, count);

        if constexpr (withOutput)
        {
            float fromIdle[crossfadeLength];
            std::copy (input, input + count, fromIdle);

            if (output != input)
                std::copy (input, input + count, output);

            idle.process (fromIdle, count);
            active.process (output, count);

            for (int i = 0; i < count; ++i)
            {
                const auto t = (float) (crossfadeCount + i) / (float) crossfadeLength;
                output[i] = fromIdle[i] * (1.0f - t) + output[i] * t;
            }

            output += count;
        }
        else
        {
            idle.push (input, count);
            active.push (input, count);
        }

        input += count;
        numSamples -= count;
        crossfadeCount += count;

        if (crossfadeCount >= crossfadeLength)
            finishCrossfadeAhead (numSamples);
    }
}
