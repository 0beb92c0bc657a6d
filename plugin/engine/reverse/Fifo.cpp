#include "plugin/engine/reverse/Fifo.h"

#include <algorithm>

namespace brevin
{

Fifo::Fifo (int lengthToUse)
    : RingBuffer (1, lengthToUse)
{
}

Fifo::~Fifo() = default;

void Fifo::push (const float* samples, int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    // Of more samples than the history holds, only the newest ones stay: skip the others, as
    // they would be overwritten, but move the write position on as their pushes would.
    auto position = writePosition;

    if (numSamples > length)
    {
        position = (int) (((long long) position + (long long) (numSamples - length)) % length);
        samples += numSamples - length;
        numSamples = length;
    }

    auto* data = channel (0);
    const auto firstPart = std::min (numSamples, length - position);
    std::copy (samples, samples + firstPart, data + position);
    std::copy (samples + firstPart, samples + numSamples, data);

    position += numSamples;
    writePosition = position >= length ? position - length : position;
    storageClear = false;
}

int Fifo::copyRecent (float* destination, int numSamples, int newestSkipped) const noexcept
{
    newestSkipped = std::clamp (newestSkipped, 0, length);
    const auto count = std::clamp (numSamples, 0, length - newestSkipped);
    destination += numSamples - count;

    // The oldest wanted sample lies count + newestSkipped pushes back from the write position.
    auto start = writePosition - newestSkipped - count;

    while (start < 0)
        start += length;

    const auto* data = channel (0);
    const auto firstPart = std::min (count, length - start);
    std::copy (data + start, data + start + firstPart, destination);
    std::copy (data, data + (count - firstPart), destination + firstPart);
    return count;
}

} // namespace brevin
