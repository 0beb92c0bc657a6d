#include "plugin/engine/ReverseChunkBuffer.h"

#include <algorithm>

ReverseChunkBuffer::ReverseChunkBuffer()
    : fade ((size_t) maximumFade, 0.0f),
      ownHistory (std::in_place, historyLength),
      history (&*ownHistory)
{
    setSize (minimumSize);
}

ReverseChunkBuffer::ReverseChunkBuffer (const brevin::Fifo& sharedHistory)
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
    if (! (chunkClear && history->isClear()))
    {
        history->copyRecent (chunkData + (newSize - fadeLength), newSize + fadeLength);
        chunkClear = false;
    }

    restartCycle();
}
