#include "plugin/engine/SimpleCompressor.h"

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

bool SimpleCompressor::powerOfTenAsFloat (double exponent, float& result) noexcept
{
    // 10^y = 2^n 2^f with t = y log2 (10) = n + f, |f| <= 1/2, and 2^f = e^g with g = f ln 2,
    // |g| < 0.35, from its Taylor series to the 11th power (the rest is below 1e-14 of it). t
    // carries a relative error of a few 1e-16, which becomes a relative error of |t| ln 2 times
    // that in the power: under 2e-13 for |t| < 1000, with the series' rounding near 1e-15.
    if (! (std::abs (exponent) < 300.0))
        return false;

    constexpr auto log2Of10 = 3.321928094887362347870319429489390175864831393;
    constexpr auto ln2 = 0.693147180559945309417232121458176568075500134360;
    const auto t = exponent * log2Of10;

    // t rounded to the nearest whole number: adding and taking away 1.5 * 2^52 leaves no bits
    // below the point (|t| < 1000 is far inside the range where that holds).
    constexpr auto rounder = 6755399441055744.0;
    const auto n = (t + rounder) - rounder;
    const auto g = (t - n) * ln2;

    // The series by powers of g^2, g^4 and g^8 (Estrin's scheme), so that its terms are not
    // one long chain of dependent steps; its rounding stays near 1e-15.
    constexpr double c[] { 1.0, 1.0, 0.5, 1.0 / 6.0, 1.0 / 24.0, 1.0 / 120.0, 1.0 / 720.0, 1.0 / 5040.0,
                           1.0 / 40320.0, 1.0 / 362880.0, 1.0 / 3628800.0, 1.0 / 39916800.0 };
    const auto g2 = g * g;
    const auto g4 = g2 * g2;
    const auto g8 = g4 * g4;
    const auto low = (c[0] + c[1] * g) + (c[2] + c[3] * g) * g2;
    const auto middle = (c[4] + c[5] * g) + (c[6] + c[7] * g) * g2;
    const auto high = (c[8] + c[9] * g) + (c[10] + c[11] * g) * g2;
    const auto series = (low + middle * g4) + high * g8;

    // 2^n built from its exponent bits (n is well inside the range of normal doubles), so the
    // scaling is exact.
    const auto bits = static_cast<std::uint64_t> (static_cast<std::int64_t> (n) + 1023) << 52;
    double scale;
    std::memcpy (&scale, &bits, sizeof (scale));
    const auto power = series * scale;
    const auto margin = power * 1.0e-12;
    const auto rounded = static_cast<float> (power);

    if (static_cast<float> (power - margin) != rounded || static_cast<float> (power + margin) != rounded)
        return false;

    result = rounded;
    return true;
}

} // namespace brevin
