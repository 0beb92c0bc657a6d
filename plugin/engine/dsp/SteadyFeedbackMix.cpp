/*
 * Scales a stereo pair of echoes by one held gain per side and adds the input, keeping no state
 * between calls. process() lets mixWide() take the whole groups of eight where the processor has
 * AVX, then continues from the index it returned, one sample at a time, down to the end of the
 * block.
 */
#include "plugin/engine/dsp/SteadyFeedbackMix.h"

#include "plugin/engine/dsp/SimdSupport.h"

#if VANTOR_AVX_TARGETS
namespace
{
/** Eight samples of each side at a time; returns how many samples it took (a multiple of 8). */
__attribute__ ((target ("avx"))) int mixWide (const float* echoLeft, const float* echoRight, float gainLeft, float gainRight,
                                              const float* inputLeft, const float* inputRight, float* outLeft, float* outRight,
                                              int numSamples) noexcept
{
    const auto gL = _mm256_set1_ps (gainLeft);
    const auto gR = _mm256_set1_ps (gainRight);
    int i = 0;

    // Testing i + 8 keeps a group from reaching past numSamples: 20 samples give groups at 0 and
    // 8, a return of 16, and 4 samples left for the caller.
    for (; i + 8 <= numSamples; i += 8)
    {
        const auto l = _mm256_mul_ps (gL, _mm256_loadu_ps (echoLeft + i));
        const auto r = _mm256_mul_ps (gR, _mm256_loadu_ps (echoRight + i));
        _mm256_storeu_ps (outLeft + i, _mm256_add_ps (l, _mm256_loadu_ps (inputLeft + i)));
        _mm256_storeu_ps (outRight + i, _mm256_add_ps (r, _mm256_loadu_ps (inputRight + i)));
    }

    return i;
}
} // namespace
#endif

void SteadyFeedbackMix::process (const float* echoLeft, const float* echoRight, float gainLeft, float gainRight,
                                 const float* inputLeft, const float* inputRight, float* outLeft, float* outRight,
                                 int numSamples) noexcept
{
    int i = 0;

#if VANTOR_AVX_TARGETS
    if (processorHasAvx())
        i = mixWide (echoLeft, echoRight, gainLeft, gainRight, inputLeft, inputRight, outLeft, outRight, numSamples);
#endif

    // Both echoes are read before either output is written, so an output may be the same array as
    // an echo. inputRight is read after outLeft is written, so those two must not share memory.
    for (; i < numSamples; ++i)
    {
        const auto l = gainLeft * echoLeft[i];
        const auto r = gainRight * echoRight[i];
        outLeft[i] = l + inputLeft[i];
        outRight[i] = r + inputRight[i];
    }
}
