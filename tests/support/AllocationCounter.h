#pragma once

#include <cstddef>
#include <utility>

namespace vantor::test
{

/** The heap traffic that one thread made while it was being counted. */
struct AllocationCounts
{
    std::size_t allocations = 0;   // successful operator new / malloc-family calls
    std::size_t deallocations = 0; // operator delete / free of a non-null pointer
    std::size_t bytes = 0;         // bytes requested by the counted allocations

    bool isEmpty() const noexcept { return allocations == 0 && deallocations == 0; }
};

/**
    Counts the heap allocations and deallocations made on the constructing thread while it lives.

    The test executable replaces every form of the global operator new and delete (plain, array,
    sized, aligned and nothrow) and, on glibc builds without a sanitizer, the C heap functions too,
    so that the allocations of JUCE's HeapBlock (audio buffers) are seen as well. Only threads that
    hold a counter are counted; other threads allocate as usual and are never charged.

    Guards may nest; each one reports what happened on its thread since it was made. A guard must
    be destroyed on the thread that made it. Read the counts before reporting a failure: the test
    framework's own messages allocate.
*/
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter() noexcept;
    ~ScopedAllocationCounter() noexcept;

    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;

    /** What this thread allocated and freed since the guard was made. */
    AllocationCounts getCounts() const noexcept;

    std::size_t getNumAllocations() const noexcept { return getCounts().allocations; }
    std::size_t getNumDeallocations() const noexcept { return getCounts().deallocations; }

    /** True when malloc, calloc, realloc, free and the aligned C allocators are counted as well
        as operator new (glibc builds without a sanitizer, whose own interceptors own them). */
    static bool countsCHeap() noexcept;

private:
    AllocationCounts atStart;
};

/** Runs fn on this thread and returns the heap traffic it caused. */
template <typename Function>
AllocationCounts countAllocations (Function&& fn)
{
    AllocationCounts counts;
    {
        ScopedAllocationCounter counter;
        std::forward<Function> (fn)();
        counts = counter.getCounts();
    }
    return counts;
}

} // namespace vantor::test
