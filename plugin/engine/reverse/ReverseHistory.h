#pragma once

/** The recent input that a reverse buffer refills its chunk from when its size changes. */
class ReverseHistory
{
public:
    virtual ~ReverseHistory() = default;

    /** True while every sample it holds is known to be 0. */
    virtual bool holdsOnlyZeros() const noexcept = 0;

    /** Copies the numSamples most recent input samples into destination, oldest first. A
        request reaching further back than the history is shortened from its old end, and what
        it copies is written at the end of destination's numSamples slots. */
    virtual void copyNewest (float* destination, int numSamples) const noexcept = 0;
};
