#pragma once

#include <limits>

namespace brevin
{

/** A stored value as it is applied: through single precision. Magnitudes beyond single
    precision become infinite (and then clamp in the parameter) instead of overflowing the
    conversion, which is undefined. NaN stays NaN (and is then dropped).
*/
inline float toSinglePrecision (double x) noexcept
{
    constexpr auto largest = (double) std::numeric_limits<float>::max();

    if (x > largest)
        return std::numeric_limits<float>::infinity();

    if (x < -largest)
        return -std::numeric_limits<float>::infinity();

    return (float) x;
}

} // namespace brevin
