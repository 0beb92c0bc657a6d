#pragma once

#include <juce_core/juce_core.h>

#include <limits>

namespace brevin
{

/** Reads a whole number at the start of a text as the standard atoll does: leading blanks
    (space, tab, line feed, vertical tab, form feed, carriage return), an optional sign, then
    digits up to the first non-digit; no digits give 0. Unlike atoll, a number beyond the range
    of a 64-bit integer saturates at its end of the range instead of being undefined.
*/
inline juce::int64 parseLeadingInteger (const juce::String& text) noexcept
{
    auto p = text.getCharPointer();

    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r')
        ++p;

    const bool negative = (*p == '-');

    if (*p == '-' || *p == '+')
        ++p;

    constexpr auto limit = std::numeric_limits<juce::int64>::max();
    juce::uint64 magnitude = 0;
    const auto maxMagnitude = negative ? (juce::uint64) limit + 1 : (juce::uint64) limit;

    for (; *p >= '0' && *p <= '9'; ++p)
    {
        const auto digit = (juce::uint64) (*p - '0');

        if (magnitude > (maxMagnitude - digit) / 10)
        {
            magnitude = maxMagnitude;
            break;
        }

        magnitude = magnitude * 10 + digit;
    }

    if (! negative)
        return (juce::int64) magnitude;

    return magnitude == (juce::uint64) limit + 1 ? std::numeric_limits<juce::int64>::min()
                                                 : -(juce::int64) magnitude;
}

/** The same reading, saturated to the range of int (as atoi reads in-range numbers). */
inline int parseLeadingInt (const juce::String& text) noexcept
{
    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                               (juce::int64) std::numeric_limits<int>::max(),
                               parseLeadingInteger (text));
}

} // namespace brevin
