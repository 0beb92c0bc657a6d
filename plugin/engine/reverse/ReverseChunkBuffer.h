#pragma once

#include "plugin/engine/reverse/Fifo.h"

#include <cmath>
#include <optional>
#include <vector>

/** Plays a signal backward in chunks of N samples.

    The input is written forward into 2N samples while they are read backward, so that each
    half-cycle plays the most recent N samples in reverse: each output is the input of 1 ...
    2N - 1 samples earlier. At every join the previous run carries on backward for F samples
    (F = 256, or N / 2 for short chunks) and fades out under the new run.

    A history of the most recent input lets a change of size start at once: setSize() fills the
    new chunk from it and hands over through the same join fade. The chunk never exceeds what the
    history can refill, maximumSize, whatever size is asked for. A buffer made on its own keeps
    its own history; one made on a history that its owner feeds (two buffers on the same input
    share one) only reads it, and the owner pushes every input into it before the buffer's step.

    Silence of 2N samples marks the buffer silent; the next sound restarts the cycle, and the
    first N samples of that sound give only the faded tail of what came before.

    Only setSize() and reserve() allocate, and only when the chunk storage must grow.
*/
class ReverseChunkBuffer
{
public:
    /** A buffer with its own history, which each step feeds. */
    ReverseChunkBuffer();

    /** A buffer that refills from sharedHistory, which the caller feeds with the same input,
        one push per step and before it, clears, and keeps alive as long as this buffer. */
    explicit ReverseChunkBuffer (const ReverseHistory& sharedHistory);

    ReverseChunkBuffer (const ReverseChunkBuffer&) = delete;
    ReverseChunkBuffer& operator= (const ReverseChunkBuffer&) = delete;

    /** Clears the chunk, the fade and the history, if it is its own, and restarts the cycle. */
    void clear() noexcept;

    /** Sets the chunk size N, raised to minimumSize and held at maximumSize; does nothing when
        N does not change. May allocate when the chunk storage must grow (see reserve()). */
    void setSize (int newSize);

    /** Grows the chunk storage now so that a later setSize (newSize) will not allocate. */
    void reserve (int newSize);

    /** Refills from another history from now on, which holds the same recent input as the
        last one (a buffer made on a shared history only). */
    void refillFrom (const ReverseHistory& sharedHistory) noexcept;

    float processSample (float input) noexcept { return step<true> (input); }

    /** What processSample() does to the buffer, without working out the output. */
    void pushSample (float input) noexcept { step<false> (input); }

    /** processSample() on numSamples samples, in place: the same outputs, bit for bit, and the
        same state afterwards. */
    void process (float* samples, int numSamples) noexcept;

    /** pushSample() on numSamples samples: the state processSample() would leave. */
    void push (const float* samples, int numSamples) noexcept;

    int getSize() const noexcept { return size; }
    int getFadeLength() const noexcept { return fadeLength; }
    bool isSilent() const noexcept { return silent; }

    static constexpr int minimumSize = 221;
    static constexpr int maximumFade = 256;
    static constexpr int historyLength = 1526976;

    /** The largest chunk the history can refill: N samples plus the F before them. */
    static constexpr int maximumSize = historyLength - maximumFade;

    static constexpr float silenceThreshold = 1.0e-4f;

private:
    template <bool withOutput>
    float step (float input) noexcept
    {
        // Silence: a sound after 2N quiet samples restarts the cycle.
        if (std::abs (input) > silenceThreshold)
        {
            silenceCount = 0;

            if (silent)
            {
                silent = false;
                fresh = true;
                restartCycle();
            }
        }
        else if (! silent && ++silenceCount >= length)
        {
            silent = true;
        }

        if (ownHistory)
            ownHistory->push (input);

        auto* chunkData = chunk.data();

        // Keep what is about to be overwritten near the end of each half: it is the backward
        // continuation that the next join fades out.
        const auto writeInHalf = writeIndex >= size ? writeIndex - size : writeIndex;

        if (writeInHalf >= fadeStart)
            fade[(size_t) (writeInHalf - fadeStart)] = chunkData[writeIndex];

        auto output = 0.0f;

        if constexpr (withOutput)
        {
            const auto readInHalf = readIndex >= size ? readIndex - size : readIndex;
            const auto k = readInHalf - fadeStart;
            const auto current = chunkData[readIndex];

            if (k < 0)
            {
                output = fresh ? 0.0f : current;
            }
            else
            {
                const auto gain = (float) (k + 1) / (float) fadeLength;
                const auto continuation = fade[(size_t) k];
                output = fresh ? gain * continuation : current + gain * (continuation - current);
            }
        }

        chunkData[writeIndex] = input;
        chunkClear = false;

        const auto cycleEnded = readIndex == 0;
        ++writeIndex;
        --readIndex;

        if (cycleEnded)
            restartCycle();
        else if (fresh && writeIndex >= readIndex)
            fresh = false;

        return output;
    }

    void restartCycle() noexcept
    {
        writeIndex = 0;
        readIndex = length - 1;
    }

    // The block form of step(): the silence watch, then the cycle between the restarts that
    // sound after silence brings. output may be input (in place); unused without output.
    template <bool withOutput>
    void run (const float* input, float* output, int numSamples) noexcept;

    int watchSilence (const float* input, int begin, int end) noexcept;

    template <bool withOutput>
    void runCycle (const float* input, float* output, int numSamples) noexcept;

    static int fadeLengthFor (int chunkSize) noexcept;
    static int clampedSize (int requested) noexcept;

    int size = -1;
    int writeIndex = 0, readIndex = 0;
    int length = 0;
    int fadeLength = 0, fadeStart = 0;

    bool silent = false, fresh = false;
    int silenceCount = 0;

    std::vector<float> chunk;
    bool chunkClear = true;
    std::vector<float> fade;
    std::optional<brevin::Fifo> ownHistory;
    const ReverseHistory* history;
};
