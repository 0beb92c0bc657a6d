/*
 * Allocates zeroed circular sample storage and wipes it again only when it has been written to.
 */
#include "plugin/engine/reverse/RingBuffer.h"

#include <algorithm>

namespace brevin
{

// The storage size uses the clamped members, so they must stay declared before it.
RingBuffer::RingBuffer (int channelsToUse, int lengthToUse)
    : numChannels (std::max (1, channelsToUse)),
      length (std::max (1, lengthToUse)),
      storage ((size_t) numChannels * (size_t) length, 0.0f)
{
}

RingBuffer::~RingBuffer() = default;

void RingBuffer::clear() noexcept
{
    if (! storageClear)
        std::fill (storage.begin(), storage.end(), 0.0f);

    storageClear = true;
    writePosition = 0;
}

} // namespace brevin
