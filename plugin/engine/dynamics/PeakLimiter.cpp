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

int PeakLimiter::countBelow (const float* samples, int numSamples, float limit) noexcept
{
    int i = 0;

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
