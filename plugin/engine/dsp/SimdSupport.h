#pragma once

/* SSE2, where the build's own target has it (every x86-64 build), for code that runs two or
   four lanes with the same IEEE operations as its scalar form. */
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
    #include <emmintrin.h>
    #define VANTOR_SSE2 1
#else
    #define VANTOR_SSE2 0
#endif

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
