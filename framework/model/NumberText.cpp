#include "framework/model/NumberText.h"

namespace brevin
{

namespace
{
constexpr int longestExponent = 9; // digits: ten times the largest such number still fits an int
} // namespace

double doubleFromText (const juce::String& text)
{
    // The number at the start of the text, in the grammar of JUCE's reader, up to the first
    // significant digit of its exponent.
    const auto begin = text.getCharPointer();
    auto p = begin.findEndOfWhitespace();

    if (*p == '-' || *p == '+')
        ++p;

    bool pointFound = false, digitsFound = false;

    for (;; ++p)
    {
        if (p.isDigit())
            digitsFound = true;
        else if (*p == '.' && ! pointFound)
            pointFound = true;
        else
            break;
    }

    if (! digitsFound || (*p != 'e' && *p != 'E'))
        return text.getDoubleValue();

    ++p;

    if (*p == '-' || *p == '+')
        ++p;

    while (*p == '0')
        ++p;

    const auto firstSignificant = p;
    int significantDigits = 0;

    while (p.isDigit() && significantDigits <= longestExponent)
    {
        ++p;
        ++significantDigits;
    }

    if (significantDigits <= longestExponent)
        return text.getDoubleValue();

    return (juce::String (begin, firstSignificant) + juce::String::repeatedString ("9", longestExponent)).getDoubleValue();
}

} // namespace brevin
