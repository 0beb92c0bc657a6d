#include "support/LockCounter.h"

#include <pthread.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(__SANITIZE_MEMORY__)
    #define VANTOR_LOCK_COUNTER_SANITIZED 1
#elif defined(__has_feature)
    #if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
        #define VANTOR_LOCK_COUNTER_SANITIZED 1
    #endif
#endif

#if defined(__GLIBC__) && defined(__x86_64__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 34) && ! defined(VANTOR_LOCK_COUNTER_SANITIZED)
    #define VANTOR_LOCK_COUNTER_WRAPS 1
#else
    #define VANTOR_LOCK_COUNTER_WRAPS 0
#endif

namespace
{

// One zero-initialised record per thread, so that counting never allocates or locks.
struct LockRecord
{
    int depth;
    std::size_t locks;
};

#if defined(__GNUC__)
    #define VANTOR_LOCK_COUNTER_TLS __attribute__ ((tls_model ("initial-exec")))
#else
    #define VANTOR_LOCK_COUNTER_TLS
#endif

thread_local LockRecord lockRecord VANTOR_LOCK_COUNTER_TLS {};

#if VANTOR_LOCK_COUNTER_WRAPS
inline void noteLock() noexcept
{
    if (lockRecord.depth > 0)
        ++lockRecord.locks;
}
#endif

} // namespace

namespace vantor::test
{

ScopedLockCounter::ScopedLockCounter() noexcept
{
    ++lockRecord.depth;
    atStart = lockRecord.locks;
}

ScopedLockCounter::~ScopedLockCounter() noexcept
{
    --lockRecord.depth;
}

std::size_t ScopedLockCounter::getNumLocks() const noexcept
{
    return lockRecord.locks - atStart;
}

bool ScopedLockCounter::countsLocks() noexcept
{
    return VANTOR_LOCK_COUNTER_WRAPS != 0;
}

} // namespace vantor::test

#if VANTOR_LOCK_COUNTER_WRAPS
// glibc keeps its own implementations under older versioned names (the public names are
// aliases of them); the forwarders below bind to those, so they reach the real locks without
// looking anything up at run time.
extern "C"
{
int vantorRealMutexLock (pthread_mutex_t*);
int vantorRealMutexTryLock (pthread_mutex_t*);
int vantorRealReadLock (pthread_rwlock_t*);
int vantorRealWriteLock (pthread_rwlock_t*);

__asm__(".symver vantorRealMutexLock, __pthread_mutex_lock@GLIBC_2.2.5");
__asm__(".symver vantorRealMutexTryLock, __pthread_mutex_trylock@GLIBC_2.2.5");
__asm__(".symver vantorRealReadLock, __pthread_rwlock_rdlock@GLIBC_2.2.5");
__asm__(".symver vantorRealWriteLock, __pthread_rwlock_wrlock@GLIBC_2.2.5");

int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    noteLock();
    return vantorRealMutexLock (mutex);
}

int pthread_mutex_trylock (pthread_mutex_t* mutex)
{
    noteLock();
    return vantorRealMutexTryLock (mutex);
}

int pthread_rwlock_rdlock (pthread_rwlock_t* lock)
{
    noteLock();
    return vantorRealReadLock (lock);
}

int pthread_rwlock_wrlock (pthread_rwlock_t* lock)
{
    noteLock();
    return vantorRealWriteLock (lock);
}
}
#endif
