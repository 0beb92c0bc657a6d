#pragma once

#include "plugin/engine/reverse/LineHistory.h"
#include "plugin/engine/reverse/ReverseChunkBuffer.h"

#include <optional>

/** Two reverse buffers, so that the chunk size can change while reverse plays.

    Both buffers always run on the same input, so they share one history of it, which the pair
    feeds once per sample, before the buffers' steps. A new size goes to the idle buffer, and the output
    crossfades to it over 256 samples; a size asked for during a crossfade waits for its end, and
    only the last one asked for is kept.

    The storage either buffer needs is reserved by resize(), so processing never allocates.

    A pair whose input is also written into a delay line can leave its history to the line
    (followLine()): the pair then writes no history of its own, and the buffers refill from the
    line. Its own history takes over only for a block so long that the line would overwrite,
    before the block's end, what a refill in the block needs.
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

    /** From now on the pair's history is channel of line, which its owner writes with each
        input sample before the pair takes it (a block at a time: the whole block first) and
        clears with the pair. Call it while both hold the same recent input (both empty, for
        instance). The chunk sizes asked for must leave room for a refill in the line: a size
        and its fade at most the line's length. */
    void followLine (const CrossfadeDelayLine& line, int channel);

    /** Before a block of numSamples that the line takes before the pair, after the block's last
        resize(): chooses where the block's refills come from. */
    void beginBlock (int numSamples) noexcept;

    float processSample (float input) noexcept
    {
        if (! readingLine)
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

    /** A crossfade's end inside a block of which numSamples are still to come, already in the
        line. */
    void finishCrossfadeAhead (int numSamples) noexcept;

    brevin::Fifo history { ReverseChunkBuffer::historyLength };
    ReverseChunkBuffer buffers[2] { ReverseChunkBuffer (history), ReverseChunkBuffer (history) };
    std::optional<LineHistory> lineHistory;
    bool readingLine = false;
    int activeIndex = 0;
    int crossfadeCount = 0;
    int pendingSize = 0;
    bool sizePending = false;
};
