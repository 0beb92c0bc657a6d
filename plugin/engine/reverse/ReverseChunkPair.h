#pragma once

#include "plugin/engine/reverse/ReverseChunkBuffer.h"

/** Two reverse buffers, so that the chunk size can change while reverse plays.

    Both buffers always run on the same input, so they share one history of it, which the pair
    feeds once per sample, before the buffers' steps. A new size goes to the idle buffer, and the output
    crossfades to it over 256 samples; a size asked for during a crossfade waits for its end, and
    only the last one asked for is kept.

    The storage either buffer needs is reserved by resize(), so processing never allocates.
*/
class ReverseChunkPair
{
public:
    ReverseChunkPair();

    /** Asks for chunk size n (held between the buffers' minimum and maximum sizes). May allocate. */
    void resize (int newSize);

    /** Makes room in both buffers for chunk size n (held between the buffers' minimum and
        maximum sizes), so that a later resize (n) will not allocate; the pair plays on as it
        is. May allocate. */
    void reserve (int newSize);

    float processSample (float input) noexcept
    {
        history.push (input);

        auto& active = buffers[activeIndex];
        auto& idle = buffers[1 - activeIndex];

        // Outside a crossfade the idle buffer is not heard: it only takes the input.
        if (idle.getSize() == active.getSize())
        {
            idle.pushSample (input);
            return active.processSample (input);
        }

        const auto fromIdle = idle.processSample (input);
        const auto fromActive = active.processSample (input);

        const auto t = (float) crossfadeCount / (float) crossfadeLength;
        const auto output = fromIdle * (1.0f - t) + fromActive * t;

        if (++crossfadeCount >= crossfadeLength)
            finishCrossfade();

        return output;
    }

    /** processSample() on numSamples samples, in place: the same outputs, bit for bit, and the
        same state afterwards. */
    void process (float* samples, int numSamples) noexcept;

    /** What processSample() would do to the pair on numSamples samples, without working out
        the output: chunks, fades, cycles, silences, crossfade and waiting size, and history. */
    void push (const float* samples, int numSamples) noexcept;

    /** Clears both buffers (chunks, fades) and their history and restarts their cycles. */
    void clear() noexcept;

    int getSize() const noexcept { return buffers[activeIndex].getSize(); }
    bool isCrossfading() const noexcept { return buffers[0].getSize() != buffers[1].getSize(); }

    const ReverseChunkBuffer& getActiveBuffer() const noexcept { return buffers[activeIndex]; }

    /** The chunk size for a delay in samples: half the delay, rounded, with the delay first held
        at longestDelay (the main line's length) and the result held between the buffers' minimum
        and maximum sizes. Any delay, however long (or not a number), gives a usable size. */
    static int chunkSizeForDelay (double delayInSamples, double longestDelay) noexcept;

    static constexpr int crossfadeLength = 256;

private:
    template <bool withOutput>
    void run (const float* input, float* output, int numSamples) noexcept;

    void finishCrossfade() noexcept;
    static int clampedSize (int requested) noexcept;

    brevin::Fifo history { ReverseChunkBuffer::historyLength };
    ReverseChunkBuffer buffers[2] { ReverseChunkBuffer (history), ReverseChunkBuffer (history) };
    int activeIndex = 0;
    int crossfadeCount = 0;
    int pendingSize = 0;
    bool sizePending = false;
};
