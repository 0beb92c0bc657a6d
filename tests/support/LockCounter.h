#pragma once

#include <cstddef>

namespace vantor::test
{

/**
    Counts the lock acquisitions that one thread makes while it lives: pthread mutexes (which back
    std::mutex, juce::CriticalSection and juce::WaitableEvent) and read-write locks, tries
    included.

    The test executable replaces those pthread entry points with counting forwarders to glibc's
    own (glibc builds without a sanitizer only; elsewhere nothing is counted and countsLocks()
    says so). As with the allocation counter, only threads that hold a counter are counted.
    Atomic spin loops of the code under test are not seen.
*/
class ScopedLockCounter
{
public:
    ScopedLockCounter() noexcept;
    ~ScopedLockCounter() noexcept;

    ScopedLockCounter (const ScopedLockCounter&) = delete;
    ScopedLockCounter& operator= (const ScopedLockCounter&) = delete;

    /** Lock acquisitions (and attempts) on this thread since the counter was made. */
    std::size_t getNumLocks() const noexcept;

    /** True when this build counts locks at all. */
    static bool countsLocks() noexcept;

private:
    std::size_t atStart;
};

} // namespace vantor::test
