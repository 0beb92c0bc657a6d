/*
 * Checks that a counting guard reports exactly the heap traffic its own thread makes while it
 * lives. Most tests pass a small lambda to countAllocations, which runs it under a guard and
 * returns the totals, so the expectations run after the guard has gone. The others hold a guard
 * directly, to test nesting, lifetime and threads. Allocations pass through escape, since one
 * removed by the optimiser would make an exact count fail. Tests that need the C heap to be
 * counted skip themselves elsewhere.
 */
#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "support/AllocationCounter.h"

namespace
{

using vantor::test::AllocationCounts;
using vantor::test::countAllocations;
using vantor::test::ScopedAllocationCounter;

// The alignment of 128 exceeds what plain operator new guarantees on common platforms, so new and
// delete of this type pick the std::align_val_t overloads. It also pads the object from 16 bytes
// of data to 128.
struct alignas (128) OverAligned
{
    float data[4];
};

// Keeps the optimiser from eliding an allocation whose result is not otherwise used.
template <typename T>
T* escape (T* pointer)
{
    // The empty assembly takes the pointer as input and claims to touch memory, so the compiler
    // must assume the pointed-to object is used. The pointer comes back unchanged, which lets the
    // call sit inside a delete expression.
    asm volatile(""
                 :
                 : "g"(pointer)
                 : "memory");
    return pointer;
}

TEST (AllocationCounter, CountsEveryFormOfOperatorNewAndDelete)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing, and calling
        // through it needs no heap.
        void (*run)();
    };

    // Each entry must allocate once and free once, because the loop below expects exactly 1 of
    // each. The vector entry therefore pushes a single element, and the make_unique temporary is
    // destroyed at the end of its statement, still inside the counted call.
    const Case cases[] = {
        { "new / delete", []
          { delete escape (new int (1)); } },
        { "new[] / delete[]", []
          { delete[] escape (new int[16]); } },
        { "nothrow new", []
          { delete escape (new (std::nothrow) int (2)); } },
        { "nothrow new[]", []
          { delete[] escape (new (std::nothrow) int[8]); } },
        { "aligned new", []
          { delete escape (new OverAligned()); } },
        { "aligned new[]", []
          { delete[] escape (new OverAligned[3]); } },
        { "aligned nothrow new", []
          { delete escape (new (std::nothrow) OverAligned()); } },
        { "explicit sized delete", []
          { ::operator delete (escape (::operator new (24)), 24); } },
        { "explicit aligned sized delete", []
          {
              ::operator delete (escape (::operator new (64, std::align_val_t (256))), 64, std::align_val_t (256));
          } },
        { "std::vector growth", []
          { std::vector<int> v; v.push_back (1); escape (v.data()); } },
        { "std::make_unique", []
          { escape (std::make_unique<double> (3.0).get()); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto counts = countAllocations (c.run);
        EXPECT_EQ (counts.allocations, 1u);
        EXPECT_EQ (counts.deallocations, 1u);
        EXPECT_GT (counts.bytes, 0u);
    }
}

TEST (AllocationCounter, AlignedNewHonoursTheAlignment)
{
    // The array grows from 1 to 8 objects, 128 to 1024 bytes, so the check does not rest on one
    // address that happens to be aligned.
    for (int i = 0; i < 8; ++i)
    {
        std::unique_ptr<OverAligned> single (new OverAligned());
        std::unique_ptr<OverAligned[]> array (new OverAligned[static_cast<size_t> (i + 1)]);
        EXPECT_EQ (reinterpret_cast<std::uintptr_t> (single.get()) % 128, 0u);
        EXPECT_EQ (reinterpret_cast<std::uintptr_t> (array.get()) % 128, 0u);
    }
}

TEST (AllocationCounter, ZeroSizedNewGivesDistinctPointers)
{
    // Both blocks must be alive when compared: if the first were freed earlier, the allocator
    // could rightly hand out the same address again.
    void* a = ::operator new (0);
    void* b = ::operator new (0);
    EXPECT_NE (a, nullptr);
    EXPECT_NE (a, b);
    ::operator delete (a);
    ::operator delete (b);
}

TEST (AllocationCounter, ImpossibleRequestThrowsOrReturnsNull)
{
    if (! ScopedAllocationCounter::countsCHeap())
        GTEST_SKIP() << "the sanitizer's allocator stops the process on impossible requests";

    // Half the range of size_t, 2^63 - 1 bytes where it has 64 bits, is more than any allocator
    // can supply. The throwing form must report that with bad_alloc and the nothrow forms with
    // null.
    const auto huge = static_cast<std::size_t> (-1) / 2;
    EXPECT_THROW (escape (::operator new (huge)), std::bad_alloc);
    EXPECT_EQ (::operator new (huge, std::nothrow), nullptr);
    EXPECT_EQ (::operator new (huge, std::align_val_t (64), std::nothrow), nullptr);
}

TEST (AllocationCounter, DeleteOfNullIsNotCounted)
{
    const auto counts = countAllocations ([]
                                          {
        int* nothing = nullptr;
        delete escape (nothing);
        ::operator delete[] (escape (static_cast<void*> (nullptr))); });
    EXPECT_TRUE (counts.isEmpty());
}

TEST (AllocationCounter, WorkWithoutTheHeapCountsNothing)
{
    const auto counts = countAllocations ([]
                                          {
        float block[256] = {};
        for (int i = 0; i < 256; ++i)
            block[i] = static_cast<float> (i) * 0.5f;
        escape (block); });
    EXPECT_TRUE (counts.isEmpty());
}

TEST (AllocationCounter, CountsOnlyWhileAGuardLives)
{
    // Allocated before the guard exists, so only the block held by inside may show up in the count
    // of 1.
    std::unique_ptr<int> before (escape (new int (1)));
    std::size_t counted = 0;
    {
        ScopedAllocationCounter counter;
        std::unique_ptr<int> inside (escape (new int (2)));
        counted = counter.getNumAllocations();
    }
    std::unique_ptr<int> after (escape (new int (3)));
    EXPECT_EQ (counted, 1u);
}

TEST (AllocationCounter, NestedGuardsEachSeeTheirOwnSpan)
{
    // The inner guard sees only the second new/delete pair, while the outer one sees all three,
    // including the pair made under the inner guard.
    AllocationCounts outerCounts, innerCounts;
    {
        ScopedAllocationCounter outer;
        delete escape (new int (1));
        {
            ScopedAllocationCounter inner;
            delete escape (new int (2));
            innerCounts = inner.getCounts();
        }
        delete escape (new int (3));
        outerCounts = outer.getCounts();
    }
    EXPECT_EQ (innerCounts.allocations, 1u);
    EXPECT_EQ (outerCounts.allocations, 3u);
    EXPECT_EQ (outerCounts.deallocations, 3u);
}

TEST (AllocationCounter, OtherThreadsAreNeverCharged)
{
    std::size_t countedHere = 0, countedThere = 0;
    {
        ScopedAllocationCounter counter;

        std::thread worker ([&countedThere]
                            {
            for (int i = 0; i < 1000; ++i)
                delete escape (new int (i));

            // A guard on the worker sees the worker's own allocations only.
            countedThere = countAllocations ([] { delete escape (new int (7)); }).allocations; });

        // Starting a thread allocates on this thread; count only while the worker runs.
        const auto startOfWork = counter.getNumAllocations();
        // The worker's 1000 pairs may run before or after the starting count is read; neither case
        // matters, as they must not be charged to this thread. The difference of the two readings
        // must be 0.
        worker.join();
        countedHere = counter.getNumAllocations() - startOfWork;
    }
    EXPECT_EQ (countedHere, 0u);
    EXPECT_EQ (countedThere, 1u);
}

TEST (AllocationCounter, ManyThreadsAllocatingAtOnceStayConsistent)
{
    constexpr int numThreads = 8;
    constexpr int perThread = 2000;
    // Sized before any thread starts, so the elements never move and each thread writes only its
    // own slot without a lock. The joins below make those writes visible before they are read.
    std::vector<std::size_t> counted (numThreads, 0);
    std::vector<std::thread> threads;

    for (int t = 0; t < numThreads; ++t)
        threads.emplace_back ([&counted, t]
                              { counted[static_cast<size_t> (t)] = countAllocations ([]
                                                                                     {
                                                   for (int i = 0; i < perThread; ++i)
                                                       delete escape (new int (i)); })
                                                                       .allocations; });

    for (auto& thread : threads)
        thread.join();

    // Each of the 8 overlapping guards must report its own 2000 allocations; a total shared
    // between threads would mix in the others' work.
    for (auto count : counted)
        EXPECT_EQ (count, static_cast<std::size_t> (perThread));
}

TEST (AllocationCounter, SeesTheCHeapAndAudioBufferGrowthWhereWrapped)
{
    if (! ScopedAllocationCounter::countsCHeap())
        GTEST_SKIP() << "the C heap belongs to the sanitizer in this build";

    const auto cHeap = countAllocations ([]
                                         {
        void* a = escape (std::malloc (100));
        void* b = escape (std::calloc (4, 8));
        // Growing from 100 to 4000 bytes is expected to count as one allocation plus one
        // deallocation, which is how four frees give a total of five.
        a = escape (std::realloc (a, 4000));
        void* c = nullptr;
        // These checks run while counting, which works because a passing expectation builds no
        // message; a failing one would add its own allocations to the totals.
        EXPECT_EQ (posix_memalign (&c, 64, 96), 0);
        EXPECT_EQ (reinterpret_cast<std::uintptr_t> (c) % 64, 0u);
        void* d = escape (aligned_alloc (32, 64));
        std::free (a);
        std::free (b);
        std::free (c);
        std::free (d); });
    EXPECT_EQ (cHeap.allocations, 5u);   // malloc, calloc, realloc, posix_memalign, aligned_alloc
    EXPECT_EQ (cHeap.deallocations, 5u); // realloc's old block and four frees

    juce::AudioBuffer<float> buffer (2, 64);
    const auto growth = countAllocations ([&buffer]
                                          { buffer.setSize (2, 4096); });
    // A lower bound only, since how many blocks a resize takes is up to JUCE.
    EXPECT_GE (growth.allocations, 1u);

    // The last argument, avoidReallocating, lets JUCE keep the block sized for 4096 samples when
    // only 1024 are needed. Without it the smaller size could bring a new allocation and the
    // counts would not be empty.
    const auto reuse = countAllocations ([&buffer]
                                         { buffer.setSize (2, 1024, false, false, true); });
    EXPECT_TRUE (reuse.isEmpty());
}

} // namespace
