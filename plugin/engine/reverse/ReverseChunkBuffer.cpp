#include "plugin/engine/reverse/ReverseChunkBuffer.h"

#include <juce_core/juce_core.h>

#include <algorithm>

ReverseChunkBuffer::ReverseChunkBuffer()
    : fade ((size_t) maximumFade, 0.0f),
      ownHistory (std::in_place, historyLength),
      history (&*ownHistory)
{
    setSize (minimumSize);
}

ReverseChunkBuffer::ReverseChunkBuffer (const ReverseHistory& sharedHistory)
    : fade ((size_t) maximumFade, 0.0f),
      history (&sharedHistory)
{
    setSize (minimumSize);
}

int ReverseChunkBuffer::clampedSize (int requested) noexcept
{
    return std::clamp (requested, minimumSize, maximumSize);
}

int ReverseChunkBuffer::fadeLengthFor (int chunkSize) noexcept
{
    return 2 * maximumFade < chunkSize ? maximumFade : chunkSize / 2;
}

void ReverseChunkBuffer::clear() noexcept
{
    if (! chunkClear)
        std::fill (chunk.begin(), chunk.end(), 0.0f);

    chunkClear = true;
    std::fill (fade.begin(), fade.end(), 0.0f);

    if (ownHistory)
        ownHistory->clear();

    restartCycle();
}

void ReverseChunkBuffer::reserve (int newSize)
{
    // Twice the chunk is all that is read; room for twice that again spares regrowth while the
    // size creeps up, but never beyond the largest chunk there can be.
    const auto needed = 2 * clampedSize (newSize);

    if ((int) chunk.size() < needed)
        chunk.resize ((size_t) std::min (2 * needed, 2 * maximumSize), 0.0f);
}

void ReverseChunkBuffer::refillFrom (const ReverseHistory& sharedHistory) noexcept
{
    jassert (! ownHistory);

    if (! ownHistory)
        history = &sharedHistory;
}

void ReverseChunkBuffer::setSize (int newSize)
{
    newSize = clampedSize (newSize);

    if (newSize == size)
        return;

    const auto previousLength = length;
    const auto previousRead = readIndex;
    const auto previousWrite = writeIndex;

    reserve (newSize);
    size = newSize;
    length = 2 * newSize;
    fadeLength = fadeLengthFor (newSize);
    fadeStart = newSize - fadeLength;

    auto* chunkData = chunk.data();

    // The fade continues the run being played: the samples just before the read position.
    // Before anything was written (first sizing, or after a clear) there is nothing to continue.
    if (chunkClear || previousLength <= 0)
    {
        std::fill (fade.begin(), fade.end(), 0.0f);
    }
    else
    {
        // Going back from the read position, the run stays continuous down to the write
        // position; what lies before it has just been overwritten, so the fade keeps its own.
        auto distance = previousRead - previousWrite;

        if (distance < 0)
            distance += previousLength;

        const auto first = distance < fadeLength ? fadeLength - distance : 0;

        for (auto i = first; i < fadeLength; ++i)
        {
            auto position = previousRead - fadeLength + i;

            if (position < 0)
                position += previousLength;

            fade[(size_t) i] = chunkData[position];
        }
    }

    // The newest N samples of the history fill the second half, with the F before them at the
    // end of the first half, so that the next output plays the newest samples backward.
    if (! (chunkClear && history->holdsOnlyZeros()))
    {
        history->copyNewest (chunkData + (newSize - fadeLength), newSize + fadeLength);
        chunkClear = false;
    }

    restartCycle();
}

//==============================================================================
void ReverseChunkBuffer::process (float* samples, int numSamples) noexcept
{
    run<true> (samples, samples, numSamples);
}

void ReverseChunkBuffer::push (const float* samples, int numSamples) noexcept
{
    run<false> (samples, nullptr, numSamples);
}

template <bool withOutput>
void ReverseChunkBuffer::run (const float* input, float* output, int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    // Only setSize() reads the history, and never inside a block: the block can go in first.
    if (ownHistory)
        ownHistory->push (input, numSamples);

    // The silence watch and the cycle depend on each other only where a sound ends a silence:
    // that restarts the cycle at the start of its own step. Between those restarts the cycle
    // runs on whole stretches.
    auto spanStart = 0;
    auto watchFrom = 0;

    for (;;)
    {
        const auto restartAt = watchSilence (input, watchFrom, numSamples);

        if constexpr (withOutput)
            runCycle<true> (input + spanStart, output + spanStart, restartAt - spanStart);
        else
            runCycle<false> (input + spanStart, nullptr, restartAt - spanStart);

        if (restartAt == numSamples)
            return;

        silenceCount = 0;
        silent = false;
        fresh = true;
        restartCycle();
        spanStart = restartAt;
        watchFrom = restartAt + 1;
    }
}

int ReverseChunkBuffer::watchSilence (const float* input, int begin, int end) noexcept
{
    auto count = silenceCount;
    const auto limit = length;

    // Sounding, with too few samples to come for a silence to complete: all that counts is how
    // many quiet samples end the stretch.
    if (! silent && end - begin < limit - count)
    {
        auto last = end;

        while (last > begin && ! (std::abs (input[last - 1]) > silenceThreshold))
            --last;

        silenceCount = last > begin ? end - last : count + (end - begin);
        return end;
    }

    auto quiet = silent;
    auto i = begin;

    for (; i < end; ++i)
    {
        if (std::abs (input[i]) > silenceThreshold)
        {
            count = 0;

            if (quiet)
                break;
        }
        else if (! quiet && ++count >= limit)
        {
            quiet = true;
        }
    }

    // A sound after silence stops the watch at its sample; the caller restarts the cycle there.
    silenceCount = count;
    silent = quiet;
    return i;
}

template <bool withOutput>
void ReverseChunkBuffer::runCycle (const float* input, float* output, int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    auto* chunkData = chunk.data();
    auto* fadeData = fade.data();
    const auto half = size;
    const auto fades = fadeLength;
    const auto start = fadeStart;
    const auto cycle = length;
    auto position = writeIndex;
    auto isFresh = fresh;

    // The read position always mirrors the write position (restartCycle() sets them so, and
    // each step moves both), and a fresh start ends within the first half.
    jassert (readIndex == cycle - 1 - position);
    jassert (! isFresh || position < half);

    while (numSamples > 0)
    {
        // Write position w, read position 2N - 1 - w. Over a cycle: the read fade for w < F,
        // the capture of the fade for N - F <= w < N, the read fade again for N <= w < N + F
        // and the capture for w >= 2N - F; plain reading in between.
        auto stretchEnd = 0, fadeFirst = -1, captureFirst = -1;

        if (position < fades)
        {
            stretchEnd = fades;
            fadeFirst = fades - 1 - position;
        }
        else if (position < start)
        {
            stretchEnd = start;
        }
        else if (position < half)
        {
            stretchEnd = half;
            captureFirst = position - start;
        }
        else if (position < half + fades)
        {
            stretchEnd = half + fades;
            fadeFirst = half + fades - 1 - position;
        }
        else if (position < half + start)
        {
            stretchEnd = half + start;
        }
        else
        {
            stretchEnd = cycle;
            captureFirst = position - half - start;
        }

        const auto count = std::min (numSamples, stretchEnd - position);
        const auto* read = chunkData + (cycle - 1 - position); // going down

        // What is about to be overwritten near the end of a half becomes the fade.
        if (captureFirst >= 0)
            std::copy (chunkData + position, chunkData + position + count, fadeData + captureFirst);

        // Within a half the write and read positions lie on either side of N, so this write
        // never touches what the stretch reads; made first, it lets output be input.
        std::copy (input, input + count, chunkData + position);

        if constexpr (withOutput)
        {
            if (fadeFirst >= 0)
            {
                if (isFresh)
                {
                    for (int j = 0; j < count; ++j)
                    {
                        const auto k = fadeFirst - j;
                        const auto gain = (float) (k + 1) / (float) fades;
                        output[j] = gain * fadeData[k];
                    }
                }
                else
                {
                    for (int j = 0; j < count; ++j)
                    {
                        const auto k = fadeFirst - j;
                        const auto gain = (float) (k + 1) / (float) fades;
                        const auto continuation = fadeData[k];
                        const auto current = read[-j];
                        output[j] = current + gain * (continuation - current);
                    }
                }
            }
            else if (isFresh)
            {
                std::fill (output, output + count, 0.0f);
            }
            else
            {
                for (int j = 0; j < count; ++j)
                    output[j] = read[-j];
            }

            output += count;
        }

        input += count;
        numSamples -= count;
        position += count;

        // The step at N - 1 ends a fresh start; the last step of the cycle restarts it.
        if (position == half)
            isFresh = false;
        else if (position == cycle)
            position = 0;
    }

    writeIndex = position;
    readIndex = cycle - 1 - position;
    fresh = isFresh;
    chunkClear = false;
}
