#pragma once

#include "plugin/engine/delay/CrossfadeDelayLine.h"
#include "plugin/engine/reverse/Fifo.h"
#include "plugin/engine/reverse/ReverseHistory.h"

/** A reverse pair's history kept by a delay line: one channel of a line that is written with
    the pair's input before the pair takes it, read back as a ring of historyLength samples fed
    with the same input would give it.

    While the pair works through a block that the line already holds, the line is ahead of it:
    lag is how many of the line's newest samples the pair has not taken yet, and they are left
    out of every copy. */
class LineHistory : public ReverseHistory
{
public:
    LineHistory (const CrossfadeDelayLine& line, int channel, int historyLength) noexcept;

    /** How many of the line's newest samples the reader has not taken yet. */
    void setLag (int samples) noexcept { lag = samples; }

    /** True when, up to lagSamples ahead of its reader, the line still holds every sample that
        a copy of refillSamples asks for. */
    bool covers (int lagSamples, int refillSamples) const noexcept;

    /** Copies the newest numSamples samples that the reader has taken into destination, oldest
        first. */
    void copyNewest (float* destination, int numSamples) const noexcept override;

    bool holdsOnlyZeros() const noexcept override { return line.isClear(); }

    /** Leaves in ring what a ring of its length fed with the line's input would hold: the
        newest samples that the reader has taken, as many as both hold, zeros before them. */
    void copyInto (brevin::Fifo& ring) const noexcept;

private:
    const CrossfadeDelayLine& line;
    const int channel;
    const int historyLength;
    int lag = 0;
};
