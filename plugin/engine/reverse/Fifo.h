#pragma once

#include "plugin/engine/reverse/ReverseHistory.h"
#include "plugin/engine/reverse/RingBuffer.h"

namespace brevin
{

/** A one-channel history: each new sample overwrites the oldest, and the most recent samples
    can be copied out in time order. */
class Fifo : public RingBuffer,
             public ReverseHistory
{
public:
    explicit Fifo (int length);
    ~Fifo() override;

    /** Stores one sample; the write position then points at the oldest sample. */
    void push (float sample) noexcept
    {
        auto* data = channel (0);
        data[writePosition] = sample;

        if (++writePosition == length)
            writePosition = 0;

        storageClear = false;
    }

    /** Stores numSamples samples, oldest first: the same as pushing them one by one. */
    void push (const float* samples, int numSamples) noexcept;

    /** Copies numSamples samples into destination, oldest first, the last of them being the
        sample pushed newestSkipped pushes ago (0: the newest). A request reaching further back
        than the history is shortened from its old end; returns the number of samples copied,
        which are written at the end of destination's numSamples slots. */
    int copyRecent (float* destination, int numSamples, int newestSkipped = 0) const noexcept;

    bool holdsOnlyZeros() const noexcept override { return isClear(); }
    void copyNewest (float* destination, int numSamples) const noexcept override { copyRecent (destination, numSamples); }
};

} // namespace brevin
