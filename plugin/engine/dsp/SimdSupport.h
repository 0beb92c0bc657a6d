#pragma once

/* The one place that decides which instruction sets the engine's own code may use. Every SIMD
   path of the engine has a scalar form with the same IEEE operations in the same order, so
   either gives the same bits; a build with VANTOR_NO_SIMD set (the preset "scalar") takes the
   scalar forms everywhere, so that the tests can hold them to it. */
#ifndef VANTOR_NO_SIMD
    #define VANTOR_NO_SIMD 0
#endif

/* SSE2, where the build's own target has it (every x86-64 build), for code that runs two or
   four lanes with the same IEEE operations as its scalar form. */
#if ! VANTOR_NO_SIMD && (defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2))
    #include <emmintrin.h>
    #define VANTOR_SSE2 1
#else
    #define VANTOR_SSE2 0
#endif

/* Code for AVX processors beside the baseline build: GCC and Clang on x86 compile functions
   marked __attribute__ ((target ("avx"))) whatever the build's own target, and the processor
   is asked once, at run time, whether it can run them. */
#if ! VANTOR_NO_SIMD && (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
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

/** True when this build has AVX code and the processor it runs on can run its AVX-512 encodings
    (the foundation and the 128- and 256-bit forms): code built for them has 32 vector registers. */
inline bool processorHasAvx512() noexcept
{
#if VANTOR_AVX_TARGETS
    static const bool available = __builtin_cpu_supports ("avx") && __builtin_cpu_supports ("avx512f")
                                  && __builtin_cpu_supports ("avx512vl");
    return available;
#else
    return false;
#endif
}
