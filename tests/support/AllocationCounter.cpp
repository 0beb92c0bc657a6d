#include "support/AllocationCounter.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <new>

// This file replaces the global allocation functions of the whole test executable. Everything
// here must work before main, on any thread, and while other threads allocate: the only state is
// one thread_local record per thread, zero-initialised at load time (no dynamic initialisation,
// no destructor), so touching it from inside an allocator can never allocate or recurse.

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(__SANITIZE_MEMORY__)
    #define VANTOR_ALLOCATION_COUNTER_SANITIZED 1
#elif defined(__has_feature)
    #if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
        #define VANTOR_ALLOCATION_COUNTER_SANITIZED 1
    #endif
#endif

#if defined(__GLIBC__) && ! defined(VANTOR_ALLOCATION_COUNTER_SANITIZED)
    // glibc exports its allocator under these names, so the C heap functions can be replaced by
    // counting forwarders that keep glibc's own allocator (and its free for every pointer).
    #define VANTOR_ALLOCATION_COUNTER_WRAPS_C_HEAP 1
extern "C"
{
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);
void* __libc_memalign (std::size_t, std::size_t);
void* __libc_valloc (std::size_t);
void* __libc_pvalloc (std::size_t);
void __libc_free (void*);
}
#else
    #define VANTOR_ALLOCATION_COUNTER_WRAPS_C_HEAP 0
#endif

namespace
{

struct ThreadRecord
{
    int depth;               // number of live counters on this thread
    std::size_t allocations; // running totals, advanced only while depth > 0
    std::size_t deallocations;
    std::size_t bytes;
};

#if defined(__GNUC__)
    #define VANTOR_INITIAL_EXEC_TLS __attribute__ ((tls_model ("initial-exec")))
#else
    #define VANTOR_INITIAL_EXEC_TLS
#endif

thread_local ThreadRecord threadRecord VANTOR_INITIAL_EXEC_TLS {};

inline void noteAllocation (std::size_t size) noexcept
{
    auto& record = threadRecord;
    if (record.depth > 0)
    {
        ++record.allocations;
        record.bytes += size;
    }
}

inline void noteDeallocation() noexcept
{
    auto& record = threadRecord;
    if (record.depth > 0)
        ++record.deallocations;
}

// The uncounted allocator underneath operator new, so that a wrapped malloc does not count a
// second time what operator new has counted already.
inline void* rawAllocate (std::size_t size) noexcept
{
#if VANTOR_ALLOCATION_COUNTER_WRAPS_C_HEAP
    return __libc_malloc (size);
#else
    return std::malloc (size);
#endif
}

inline void* rawAllocateAligned (std::size_t size, std::size_t alignment) noexcept
{
    if (alignment < sizeof (void*))
        alignment = sizeof (void*);

#if VANTOR_ALLOCATION_COUNTER_WRAPS_C_HEAP
    return __libc_memalign (alignment, size);
#else
    void* result = nullptr;
    return posix_memalign (&result, alignment, size) == 0 ? result : nullptr;
#endif
}

inline void rawFree (void* pointer) noexcept
{
#if VANTOR_ALLOCATION_COUNTER_WRAPS_C_HEAP
    __libc_free (pointer);
#else
    std::free (pointer);
#endif
}

// operator new's contract: never null, call the new-handler until it gives up, then throw.
void* allocateOrThrow (std::size_t size, std::size_t alignment)
{
    if (size == 0)
        size = 1;

    for (;;)
    {
        void* result = alignment == 0 ? rawAllocate (size) : rawAllocateAligned (size, alignment);

        if (result != nullptr)
        {
            noteAllocation (size);
            return result;
        }

        auto* handler = std::get_new_handler();

        if (handler == nullptr)
            throw std::bad_alloc();

        handler();
    }
}

void* allocateOrNull (std::size_t size, std::size_t alignment) noexcept
{
    try
    {
        return allocateOrThrow (size, alignment);
    }
    catch (...)
    {
        return nullptr;
    }
}

inline void release (void* pointer) noexcept
{
    if (pointer == nullptr)
        return;

    noteDeallocation();
    rawFree (pointer);
}

inline std::size_t toSize (std::align_val_t alignment) noexcept
{
    return static_cast<std::size_t> (alignment);
}

} // namespace

//==============================================================================
// Every replaceable form of the global operator new and delete.

void* operator new (std::size_t size) { return allocateOrThrow (size, 0); }
void* operator new[] (std::size_t size) { return allocateOrThrow (size, 0); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return allocateOrNull (size, 0); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return allocateOrNull (size, 0); }

void* operator new (std::size_t size, std::align_val_t alignment) { return allocateOrThrow (size, toSize (alignment)); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateOrThrow (size, toSize (alignment)); }
void* operator new (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept { return allocateOrNull (size, toSize (alignment)); }
void* operator new[] (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept { return allocateOrNull (size, toSize (alignment)); }

void operator delete (void* pointer) noexcept { release (pointer); }
void operator delete[] (void* pointer) noexcept { release (pointer); }
void operator delete (void* pointer, std::size_t) noexcept { release (pointer); }
void operator delete[] (void* pointer, std::size_t) noexcept { release (pointer); }
void operator delete (void* pointer, const std::nothrow_t&) noexcept { release (pointer); }
void operator delete[] (void* pointer, const std::nothrow_t&) noexcept { release (pointer); }

void operator delete (void* pointer, std::align_val_t) noexcept { release (pointer); }
void operator delete[] (void* pointer, std::align_val_t) noexcept { release (pointer); }
void operator delete (void* pointer, std::size_t, std::align_val_t) noexcept { release (pointer); }
void operator delete[] (void* pointer, std::size_t, std::align_val_t) noexcept { release (pointer); }
void operator delete (void* pointer, std::align_val_t, const std::nothrow_t&) noexcept { release (pointer); }
void operator delete[] (void* pointer, std::align_val_t, const std::nothrow_t&) noexcept { release (pointer); }

//==============================================================================
#if VANTOR_ALLOCATION_COUNTER_WRAPS_C_HEAP
// The C heap: JUCE's HeapBlock (and so every AudioBuffer) allocates through malloc and calloc.

extern "C"
{

void* malloc (std::size_t size) noexcept
{
    void* result = __libc_malloc (size);

    if (result != nullptr)
        noteAllocation (size);

    return result;
}

void* calloc (std::size_t count, std::size_t size) noexcept
{
    void* result = __libc_calloc (count, size);

    if (result != nullptr)
        noteAllocation (count * size);

    return result;
}

void* realloc (void* pointer, std::size_t size) noexcept
{
    // Any realloc may move the block: it counts as a new allocation, and as a release of the old
    // block when there was one.
    void* result = __libc_realloc (pointer, size);

    if (pointer != nullptr && (result != nullptr || size == 0))
        noteDeallocation();

    if (result != nullptr && size != 0)
        noteAllocation (size);

    return result;
}

void free (void* pointer) noexcept
{
    if (pointer != nullptr)
        noteDeallocation();

    __libc_free (pointer);
}

void* memalign (std::size_t alignment, std::size_t size) noexcept
{
    void* result = __libc_memalign (alignment, size);

    if (result != nullptr)
        noteAllocation (size);

    return result;
}

void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept
{
    if (alignment == 0 || (alignment & (alignment - 1)) != 0)
    {
        errno = EINVAL;
        return nullptr;
    }

    return memalign (alignment, size);
}

int posix_memalign (void** out, std::size_t alignment, std::size_t size) noexcept
{
    if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;

    const int savedErrno = errno;
    void* result = __libc_memalign (alignment, size);
    errno = savedErrno;

    if (result == nullptr)
        return ENOMEM;

    noteAllocation (size);
    *out = result;
    return 0;
}

void* valloc (std::size_t size) noexcept
{
    void* result = __libc_valloc (size);

    if (result != nullptr)
        noteAllocation (size);

    return result;
}

void* pvalloc (std::size_t size) noexcept
{
    void* result = __libc_pvalloc (size);

    if (result != nullptr)
        noteAllocation (size);

    return result;
}

} // extern "C"
#endif

//==============================================================================
namespace vantor::test
{

namespace
{
AllocationCounts currentTotals() noexcept
{
    const auto& record = threadRecord;
    return { record.allocations, record.deallocations, record.bytes };
}
} // namespace

ScopedAllocationCounter::ScopedAllocationCounter() noexcept
    : atStart (currentTotals())
{
    ++threadRecord.depth;
}

ScopedAllocationCounter::~ScopedAllocationCounter() noexcept
{
    --threadRecord.depth;
}

AllocationCounts ScopedAllocationCounter::getCounts() const noexcept
{
    const auto now = currentTotals();
    return { now.allocations - atStart.allocations,
             now.deallocations - atStart.deallocations,
             now.bytes - atStart.bytes };
}

bool ScopedAllocationCounter::countsCHeap() noexcept
{
    return VANTOR_ALLOCATION_COUNTER_WRAPS_C_HEAP != 0;
}

} // namespace vantor::test
