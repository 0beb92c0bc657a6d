#pragma once

#include <cstddef>
#include <vector>

namespace brevin
{

/** Fixed-length circular storage of floats for one or more channels, with a write position.

    The storage is allocated once, at construction; nothing here allocates afterwards. The clear
    flag works in the JUCE manner: clear() marks the storage as silent, any write unmarks it, and
    clearing storage already marked silent costs nothing.
*/
class RingBuffer
{
public:
    RingBuffer (int numChannels, int length);
    virtual ~RingBuffer();

    int getNumChannels() const noexcept { return numChannels; }
    int getLength() const noexcept { return length; }
    int getWritePosition() const noexcept { return writePosition; }
    bool isClear() const noexcept { return storageClear; }

    /** Zeros the storage and returns the write position to 0. */
    void clear() noexcept;

protected:
    float* channel (int index) noexcept { return storage.data() + (std::size_t) index * (std::size_t) length; }
    const float* channel (int index) const noexcept { return storage.data() + (std::size_t) index * (std::size_t) length; }

    int numChannels, length;
    std::vector<float> storage;
    int writePosition = 0;
    bool storageClear = true;
};

} // namespace brevin
