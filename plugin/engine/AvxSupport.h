#pragma once

/* Code for AVX processors beside the baseline build: GCC and Clang on x86 compile functions
   marked __attribute__ ((target ("avx"))) whatever the build's own target, and the processor
   is asked once, at run time, whether it can run them. */
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
    #include <immintrin.h>
    #define VANTOR_AVX_TARGETS 1
#else
    #define VANTOR_AVX_TARGETS 0
#endif

/** True when this build has AVX code and the processor it runs on can run it. */
inline bool processorHasAvx() noexcept
{
   #if VANTOR_AVX_TARGETS
    static const bool available = __builtin_cpu_supports ("avx");
    return available;
   #else
    return false;
   #endif
}
