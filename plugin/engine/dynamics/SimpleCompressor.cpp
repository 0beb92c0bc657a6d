#include "plugin/engine/dynamics/SimpleCompressor.h"

#include "plugin/engine/dsp/DoublePair.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace brevin
{

SimpleCompressor::~SimpleCompressor() = default;

void SimpleCompressor::setThreshold (double thresholdDb) noexcept
{
    // The render sets it every block: the level below which levels are quiet is worked out
    // only when it changes.
    if (thresholdDb == threshold)
        return;

    threshold = thresholdDb;

    // 20 log10 of a level a millionth below the threshold's lies 8.7e-6 dB under it, far more
    // than log10 and pow can be out by: such levels give a level over the threshold of 0.
    quietLevelKnown = thresholdDb > -100.0 && thresholdDb < 300.0;
    quietLevel = quietLevelKnown ? std::pow (10.0, thresholdDb / 20.0) * (1.0 - 1.0e-6) : 0.0;
}

namespace
{
constexpr auto log2Of10 = 3.321928094887362347870319429489390175864831393;
constexpr auto ln2 = 0.693147180559945309417232121458176568075500134360;

// Adding and taking away 1.5 * 2^52 rounds a double of magnitude below 2^51 to a whole number.
constexpr auto rounder = 6755399441055744.0;

// The Taylor series of e^g to the 11th power.
constexpr double c[] { 1.0, 1.0, 0.5, 1.0 / 6.0, 1.0 / 24.0, 1.0 / 120.0, 1.0 / 720.0, 1.0 / 5040.0,
                       1.0 / 40320.0, 1.0 / 362880.0, 1.0 / 3628800.0, 1.0 / 39916800.0 };

// The relative distance within which every value must round to the same float.
constexpr auto marginFactor = 1.0e-12;

/** 10^exponent = 2^whole times the series this returns, for a double or for two side by side
    (DoublePair), with the same operations either way.

    10^y = 2^n 2^f with t = y log2 (10) = n + f, |f| <= 1/2, and 2^f = e^g with g = f ln 2,
    |g| < 0.35, from its Taylor series to the 11th power (the rest is below 1e-14 of it). t
    carries a relative error of a few 1e-16, which becomes a relative error of |t| ln 2 times
    that in the power: under 2e-13 for |t| < 1000, with the series' rounding near 1e-15. */
template <typename Number>
Number powerOfTenSeries (Number exponent, Number& whole) noexcept
{
    const auto t = exponent * log2Of10;

    // t rounded to the nearest whole number (|t| < 1000 is far inside the range of the rounder).
    whole = (t + rounder) - rounder;
    const auto g = (t - whole) * ln2;

    // The series by powers of g^2, g^4 and g^8 (Estrin's scheme), so that its terms are not
    // one long chain of dependent steps; its rounding stays near 1e-15.
    const auto g2 = g * g;
    const auto g4 = g2 * g2;
    const auto g8 = g4 * g4;
    const auto low = (c[0] + c[1] * g) + (c[2] + c[3] * g) * g2;
    const auto middle = (c[4] + c[5] * g) + (c[6] + c[7] * g) * g2;
    const auto high = (c[8] + c[9] * g) + (c[10] + c[11] * g) * g2;
    return (low + middle * g4) + high * g8;
}
} // namespace

bool SimpleCompressor::powerOfTenAsFloat (double exponent, float& result) noexcept
{
    if (! (std::abs (exponent) < 300.0))
        return false;

    double n;
    const auto series = powerOfTenSeries (exponent, n);

    // 2^n built from its exponent bits (n is well inside the range of normal doubles), so the
    // scaling is exact.
    const auto bits = static_cast<std::uint64_t> (static_cast<std::int64_t> (n) + 1023) << 52;
    double scale;
    std::memcpy (&scale, &bits, sizeof (scale));
    const auto power = series * scale;
    const auto margin = power * marginFactor;
    const auto rounded = static_cast<float> (power);

    if (static_cast<float> (power - margin) != rounded || static_cast<float> (power + margin) != rounded)
        return false;

    result = rounded;
    return true;
}

void SimpleCompressor::gainsFromDecibels (const double* gainDb, float* gains, int n) noexcept
{
    int i = 0;

#if VANTOR_SSE2
    // powerOfTenAsFloat() on two exponents side by side: each lane does its operations in its
    // order. 2^n comes from the bits of n + rounder, whose mantissa holds n (n + rounder stays
    // in the binade of the rounder, where its unit in the last place is 1).
    const auto magnitude = _mm_castsi128_pd (_mm_set1_epi64x (0x7fffffffffffffff));
    const auto rounderBits = _mm_castpd_si128 (_mm_set1_pd (rounder));
    const auto bias = _mm_set1_epi64x (1023);

    for (; i + 2 <= n; i += 2)
    {
        const auto db = _mm_loadu_pd (gainDb + i);
        const auto exponent = _mm_mul_pd (_mm_set1_pd (0.05), db);
        const auto inRange = _mm_cmplt_pd (_mm_and_pd (exponent, magnitude), _mm_set1_pd (300.0));

        DoublePair whole;
        const auto series = powerOfTenSeries (DoublePair (exponent), whole).lanes;

        // whole + rounder is exact: its bits are those of the rounder plus whole.
        const auto shifted = _mm_add_pd (whole.lanes, _mm_set1_pd (rounder));
        const auto wholeBits = _mm_sub_epi64 (_mm_castpd_si128 (shifted), rounderBits);
        const auto scale = _mm_castsi128_pd (_mm_slli_epi64 (_mm_add_epi64 (wholeBits, bias), 52));
        const auto power = _mm_mul_pd (series, scale);
        const auto margin = _mm_mul_pd (power, _mm_set1_pd (marginFactor));
        const auto rounded = _mm_cvtpd_ps (power);
        const auto same = _mm_and_ps (_mm_cmpeq_ps (_mm_cvtpd_ps (_mm_sub_pd (power, margin)), rounded),
                                      _mm_cmpeq_ps (_mm_cvtpd_ps (_mm_add_pd (power, margin)), rounded));

        // Lanes the quick power answers: in range, certain, not at the floor and not 0 dB.
        const auto special = _mm_or_pd (_mm_cmple_pd (db, _mm_set1_pd (-100.0)), _mm_cmpeq_pd (db, _mm_setzero_pd()));
        const auto quick = (_mm_movemask_pd (_mm_andnot_pd (special, inRange)) & _mm_movemask_ps (same)) & 3;

        if (quick == 3)
        {
            _mm_storel_pi (reinterpret_cast<__m64*> (gains + i), rounded);
            continue;
        }

        alignas (16) float values[4];
        _mm_store_ps (values, rounded);

        for (int lane = 0; lane < 2; ++lane)
            gains[i + lane] = (quick >> lane) & 1 ? values[lane] : gainFromDecibels (gainDb[i + lane], true);
    }
#endif

    for (; i < n; ++i)
        gains[i] = gainFromDecibels (gainDb[i], true);
}

void SimpleCompressor::computeGains (float* levelsInGainsOut, int n, bool takeShortcuts) noexcept
{
    constexpr int chunk = 64;
    double decibels[chunk];

    for (int start = 0; start < n; start += chunk)
    {
        const auto count = std::min (chunk, n - start);
        auto* values = levelsInGainsOut + start;

        for (int i = 0; i < count; ++i)
            decibels[i] = gainDecibels (values[i], takeShortcuts);

        if (takeShortcuts)
        {
            gainsFromDecibels (decibels, values, count);
        }
        else
        {
            for (int i = 0; i < count; ++i)
                values[i] = gainFromDecibels (decibels[i], false);
        }
    }
}

} // namespace brevin
