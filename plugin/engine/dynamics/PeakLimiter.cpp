#include "plugin/engine/dynamics/PeakLimiter.h"

#include "plugin/engine/dsp/SimdSupport.h"

PeakLimiter::PeakLimiter (float thresholdToUse) noexcept
    : threshold (thresholdToUse)
{
}

void PeakLimiter::reset() noexcept
{
    holdCount = 0;
    targetGain = 1.0f;
    step = 0.0f;
    gain = 1.0f;
    peak = 0.0f;
}

#if VANTOR_AVX_TARGETS
namespace
{
/** The whole stretches of 32 samples from the start whose levels are all below the limit: eight
    levels at a time, the sign bit off, then an ordered compare (false for a NaN). */
__attribute__ ((target ("avx"))) int countBelowWide (const float* samples, int numSamples, float limit) noexcept
{
    const auto magnitude = _mm256_castsi256_ps (_mm256_set1_epi32 (0x7fffffff));
    const auto bound = _mm256_set1_ps (limit);
    int i = 0;

    for (; i + 32 <= numSamples; i += 32)
    {
        const auto a = _mm256_cmp_ps (_mm256_and_ps (_mm256_loadu_ps (samples + i), magnitude), bound, _CMP_LT_OQ);
        const auto b = _mm256_cmp_ps (_mm256_and_ps (_mm256_loadu_ps (samples + i + 8), magnitude), bound, _CMP_LT_OQ);
        const auto c = _mm256_cmp_ps (_mm256_and_ps (_mm256_loadu_ps (samples + i + 16), magnitude), bound, _CMP_LT_OQ);
        const auto d = _mm256_cmp_ps (_mm256_and_ps (_mm256_loadu_ps (samples + i + 24), magnitude), bound, _CMP_LT_OQ);

        if (_mm256_movemask_ps (_mm256_and_ps (_mm256_and_ps (a, b), _mm256_and_ps (c, d))) != 0xff)
            break;
    }

    return i;
}
} // namespace
#endif

int PeakLimiter::countBelow (const float* samples, int numSamples, float limit) noexcept
{
    int i = 0;

#if VANTOR_AVX_TARGETS
    // A stretch that holds a sample not below the limit is left to the narrower steps below,
    // which find that sample.
    if (processorHasAvx())
        i = countBelowWide (samples, numSamples, limit);
#endif

#if VANTOR_SSE2
    // Four levels at a time: the sign bit off, then an ordered compare (false for a NaN).
    const auto magnitude = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
    const auto bound = _mm_set1_ps (limit);

    for (; i + 8 <= numSamples; i += 8)
    {
        const auto a = _mm_cmplt_ps (_mm_and_ps (_mm_loadu_ps (samples + i), magnitude), bound);
        const auto b = _mm_cmplt_ps (_mm_and_ps (_mm_loadu_ps (samples + i + 4), magnitude), bound);

        if (_mm_movemask_ps (_mm_and_ps (a, b)) != 0xf)
            break;
    }
#endif

    while (i < numSamples && std::abs (samples[i]) < limit)
        ++i;

    return i;
}

void PeakLimiter::process (float* samples, int numSamples) noexcept
{
    auto i = isAtRest() ? countBelow (samples, numSamples, threshold) : 0;

    for (; i < numSamples; ++i)
        samples[i] = processSample (samples[i]);
}
