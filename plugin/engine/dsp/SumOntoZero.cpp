/*
 * Writes source plus zero over destination without reading what destination held. sumWide() takes
 * whole groups of sixteen where the processor has AVX, and the loop in process() takes the rest:
 * of 40 samples, 32 go wide and 8 singly.
 */
#include "plugin/engine/dsp/SumOntoZero.h"

#include "plugin/engine/dsp/SimdSupport.h"

#if VANTOR_AVX_TARGETS
namespace
{
/** Sixteen samples at a time; returns how many samples it took (a multiple of 16). */
__attribute__ ((target ("avx"))) int sumWide (float* destination, const float* source, int numSamples) noexcept
{
    const auto zero = _mm256_setzero_ps();
    int i = 0;

    for (; i + 16 <= numSamples; i += 16)
    {
        // A plain copy would not do here: 0 + -0 rounds to +0, while a copy would keep the minus
        // sign.
        const auto a = _mm256_add_ps (zero, _mm256_loadu_ps (source + i));
        const auto b = _mm256_add_ps (zero, _mm256_loadu_ps (source + i + 8));
        _mm256_storeu_ps (destination + i, a);
        _mm256_storeu_ps (destination + i + 8, b);
    }

    return i;
}
} // namespace
#endif

void SumOntoZero::process (float* destination, const float* source, int numSamples) noexcept
{
    int i = 0;

#if VANTOR_AVX_TARGETS
    if (processorHasAvx())
        i = sumWide (destination, source, numSamples);
#endif

    for (; i < numSamples; ++i)
        destination[i] = 0.0f + source[i];
}
