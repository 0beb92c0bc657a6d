/*
 * Builds one sine cycle as a table with slopes, and moves a phase through it by an increment
 * derived from the rate and the sample rate. Rate and sample rate may arrive in either order,
 * since each call recomputes the increment from both. For four oscillators at once, the phases are
 * advanced first in short pieces, and the table reads follow from the stored indices and
 * fractions.
 */
#include "plugin/engine/modulation/WavetableLfo.h"

#include "plugin/engine/dsp/SimdSupport.h"

#include <algorithm>

WavetableLfo::WavetableLfo (float startPhaseToUse, float minimumToUse, float maximumToUse)
    : minimum (minimumToUse), maximum (maximumToUse), startPhase (startPhaseToUse)
{
    const auto range = static_cast<double> (maximum) - static_cast<double> (minimum);

    for (size_t i = 0; i < static_cast<size_t> (tableSize); ++i)
    {
        const auto angle = juce::MathConstants<double>::twoPi * static_cast<double> (i) / static_cast<double> (tableSize);
        table[i] = static_cast<float> (static_cast<double> (minimum) + range * (0.5 + 0.5 * std::sin (angle)));
    }

    // The extra point repeats the first, so the last slope leads back to the start of the cycle
    // and interpolation after index 1023 needs no wrap.
    table[static_cast<size_t> (tableSize)] = table[0];

    for (size_t i = 0; i < static_cast<size_t> (tableSize); ++i)
        slope[i] = table[i + 1] - table[i];

    phase = startPosition();
}

double WavetableLfo::startPosition() const noexcept
{
    // The fractional part of the start phase, reduced below 1 (and, for a negative start, into
    // the cycle), as a table position.
    auto fractionOfCycle = static_cast<double> (startPhase);
    // trunc keeps the sign, so wrapPhase() handles negative starts: -0.25 gives -256, which wraps
    // to 768, while 1.25 gives 256.
    fractionOfCycle -= std::trunc (fractionOfCycle);
    return wrapPhase (fractionOfCycle * static_cast<double> (tableSize));
}

void WavetableLfo::prepare (const ProcessSpec& spec) noexcept
{
    sampleRate = static_cast<float> (spec.sampleRate);
    // Table positions per sample for 1 Hz: 1024 / 48000 is about 0.0213 at 48 kHz. A sample rate
    // of 0 gives 0, which holds the phase still instead of dividing by zero.
    incrementPerHertz = sampleRate > 0.0f ? static_cast<float> (tableSize) / sampleRate : 0.0f;
    increment = static_cast<double> (rate) * static_cast<double> (incrementPerHertz);
    phase = startPosition();
}

void WavetableLfo::reset() noexcept
{
    phase = startPosition();
}

void WavetableLfo::setRate (float hz) noexcept
{
    if (hz == rate)
        return;

    rate = hz;
    // Before prepare() incrementPerHertz is 0, so the rate is only stored here and prepare() works
    // out the real increment.
    increment = static_cast<double> (hz) * static_cast<double> (incrementPerHertz);
}

#if VANTOR_AVX_TARGETS
__attribute__ ((target ("avx"))) void WavetableLfo::stepFour (const std::array<WavetableLfo*, 4>& lfos, int (*indices)[4],
                                                              float (*fractions)[4], int count) noexcept
{
    // The phases are loaded once and written back after the loop, so the four pointers must name
    // different oscillators; a repeated one would advance only once.
    auto p = _mm256_setr_pd (lfos[0]->phase, lfos[1]->phase, lfos[2]->phase, lfos[3]->phase);
    const auto by = _mm256_setr_pd (lfos[0]->increment, lfos[1]->increment, lfos[2]->increment, lfos[3]->increment);
    const auto zero = _mm256_setzero_pd();
    const auto size = _mm256_set1_pd (static_cast<double> (tableSize));
    alignas (32) double lanes[4];

    for (int i = 0; i < count; ++i)
    {
        // The phases lie in [0, tableSize), where truncation is static_cast<int>.
        const auto index = _mm256_cvttpd_epi32 (p);
        _mm_store_si128 (reinterpret_cast<__m128i*> (indices[i]), index);
        _mm_store_ps (fractions[i], _mm256_cvtpd_ps (_mm256_sub_pd (p, _mm256_cvtepi32_pd (index))));

        auto advanced = _mm256_add_pd (p, by);
        // Both comparisons are false for a NaN, so such a lane also goes to wrapPhase(), which
        // turns it into 0.
        const auto inside = _mm256_and_pd (_mm256_cmp_pd (advanced, zero, _CMP_GE_OQ),
                                           _mm256_cmp_pd (advanced, size, _CMP_LT_OQ));

        // A phase that leaves the table (once a cycle) wraps as in step().
        if (_mm256_movemask_pd (inside) != 0xf)
        {
            _mm256_store_pd (lanes, advanced);

            // Lanes still inside the table pass through wrapPhase() unchanged, so wrapping all
            // four is harmless.
            for (auto& x : lanes)
                x = wrapPhase (x);

            advanced = _mm256_load_pd (lanes);
        }

        p = advanced;
    }

    _mm256_store_pd (lanes, p);

    for (size_t k = 0; k < 4; ++k)
        lfos[k]->phase = lanes[k];
}
#else
void WavetableLfo::stepFour (const std::array<WavetableLfo*, 4>&, int (*)[4], float (*)[4], int) noexcept
{
    jassertfalse; // nextFour() takes this path only where there is AVX
}
#endif

void WavetableLfo::nextFour (const std::array<WavetableLfo*, 4>& lfos, const std::array<float*, 4>& out,
                             int numSamples) noexcept
{
    // stepFour() does not apply a read offset, so one oscillator with an offset sends all four
    // down the ordinary path.
    const auto offsetInUse = std::any_of (lfos.begin(), lfos.end(), [] (const WavetableLfo* lfo)
                                          { return lfo->phaseOffset > 0.0; });

    if (offsetInUse || ! processorHasAvx())
    {
        for (size_t k = 0; k < 4; ++k)
            lfos[k]->next (out[k], numSamples);

        return;
    }

    alignas (16) int indices[fourPieceLength][4];
    alignas (16) float fractions[fourPieceLength][4];

    for (int start = 0; start < numSamples; start += fourPieceLength)
    {
        // 150 samples run as pieces of 64, 64 and 22.
        const auto count = std::min (fourPieceLength, numSamples - start);
        stepFour (lfos, indices, fractions, count);

        // The reads of step(), oscillator by oscillator.
        for (size_t k = 0; k < 4; ++k)
        {
            // The phases have already moved past this piece, but readAt() uses only the table and
            // slopes, which stay fixed after construction.
            const auto& lfo = *lfos[k];
            auto* o = out[k] + start;

            for (int i = 0; i < count; ++i)
                o[i] = lfo.readAt (static_cast<size_t> (indices[i][k]), fractions[i][k]);
        }
    }
}
