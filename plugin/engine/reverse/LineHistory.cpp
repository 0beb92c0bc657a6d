/*
 * Presents one channel of a delay line as a reverse history, leaving out the newest lag samples.
 * It stores no audio and keeps a reference, so the line must outlive it.
 */
#include "plugin/engine/reverse/LineHistory.h"

#include <juce_core/juce_core.h>

#include <iterator>

LineHistory::LineHistory (const CrossfadeDelayLine& lineToRead, int channelToRead, int lengthToGive) noexcept
    : line (lineToRead), channel (channelToRead), historyLength (juce::jmax (1, lengthToGive))
{
}

bool LineHistory::covers (int lagSamples, int refillSamples) const noexcept
{
    // The sum is taken in long long so that two large ints cannot overflow.
    return (long long) juce::jmax (0, lagSamples) + (long long) juce::jmax (0, refillSamples) <= (long long) line.getLength();
}

void LineHistory::copyNewest (float* destination, int numSamples) const noexcept
{
    // The ring it stands for shortens a request that reaches back further than its length.
    const auto skipped = juce::jlimit (0, historyLength, lag);
    // With a history of 1000, a lag of 200 and 900 samples wanted, 800 are copied and the first
    // 100 slots stay untouched.
    const auto count = juce::jlimit (0, historyLength - skipped, numSamples);
    jassert (covers (skipped, count));
    line.copyRecent (channel, destination + (numSamples - count), count, skipped);
}

void LineHistory::copyInto (brevin::Fifo& ring) const noexcept
{
    ring.clear();

    if (line.isClear())
        return;

    const auto skipped = juce::jlimit (0, line.getLength(), lag);
    const auto total = juce::jmin (line.getLength() - skipped, ring.getLength());
    float piece[512];

    for (int done = 0; done < total;)
    {
        const auto count = juce::jmin ((int) std::size (piece), total - done);
        // Pieces go oldest first, as push() expects: a total of 1200 without lag skips 688, 176,
        // then 0.
        line.copyRecent (channel, piece, count, skipped + (total - done - count));
        ring.push (piece, count);
        done += count;
    }
}
