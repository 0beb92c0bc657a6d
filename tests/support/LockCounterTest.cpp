/*
 * Checks that a ScopedLockCounter counts the lock attempts of the thread that made it, and none
 * taken on another thread or before it existed.
 */
#include <gtest/gtest.h>

#include "support/LockCounter.h"

#include <juce_core/juce_core.h>

#include <mutex>
#include <thread>

using vantor::test::ScopedLockCounter;

TEST (LockCounter, SeesMutexesAndCriticalSectionsOfItsOwnThreadOnly)
{
    if (! ScopedLockCounter::countsLocks())
        GTEST_SKIP() << "this build does not count locks";

    std::mutex mutex;
    juce::CriticalSection section;
    ScopedLockCounter counter;

    {
        const std::lock_guard<std::mutex> guard (mutex);
    }
    EXPECT_EQ (counter.getNumLocks(), 1u);

    {
        const juce::ScopedLock guard (section);
        // A juce::CriticalSection is re-entrant, so this try succeeds on the thread already
        // holding it; the enter and the try bring 1 to 3.
        const juce::ScopedTryLock tryGuard (section);
    }
    EXPECT_EQ (counter.getNumLocks(), 3u);

    std::thread other ([&mutex]
                       { const std::lock_guard<std::mutex> guard (mutex); });
    other.join();
    EXPECT_EQ (counter.getNumLocks(), 3u);
}

TEST (LockCounter, CountsNothingOutsideACounter)
{
    std::mutex mutex;
    {
        const std::lock_guard<std::mutex> guard (mutex);
    }

    ScopedLockCounter counter;
    EXPECT_EQ (counter.getNumLocks(), 0u);
}
