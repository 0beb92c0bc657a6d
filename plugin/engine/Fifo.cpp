/*
 * Copies recent samples out of a one-channel ring buffer, oldest first, without moving the write
 * position.
 */
#include "plugin/engine/Fifo.h"

#include <algorithm>

namespace brevin
{

Fifo::Fifo (int lengthToUse)
    : RingBuffer (1, lengthToUse)
{
}

Fifo::~Fifo() = default;

int Fifo::copyRecent (float* destination, int numSamples, int newestSkipped) const noexcept
{
    newestSkipped = std::clamp (newestSkipped, 0, length);
    const auto count = std::clamp (numSamples, 0, length - newestSkipped);
    // When fewer samples are available, they fill the destination's end; the slots before them
    // stay unwritten.
    destination += numSamples - count;

    // The oldest wanted sample lies count + newestSkipped pushes back from the write position.
    auto start = writePosition - newestSkipped - count;

    while (start < 0)
        start += length;

    const auto* data = channel (0);
    // Length 8, write position 2, 1 skipped, count 4: start wraps from -3 to 5, giving slots 5 to
    // 7, then 0.
    const auto firstPart = std::min (count, length - start);
    std::copy (data + start, data + start + firstPart, destination);
    std::copy (data, data + (count - firstPart), destination + firstPart);
    return count;
}

} // namespace brevin
