/*
 * Converts a whole-number parameter between plain and normalised values and writes it as text,
 * rounding with roundHalfToEven wherever a whole number is needed.
 */
#include "framework/model/ParamInt.h"

#include <cmath>

namespace brevin
{

ParamInt::ParamInt (const juce::String& identifier,
                    const juce::String& displayName,
                    const juce::String& unitLabel,
                    double minimumValue,
                    double maximumValue,
                    double defaultPlainValue)
    : Param (intKind, identifier, displayName, unitLabel, minimumValue, maximumValue, 1.0, defaultPlainValue)
{
}

double ParamInt::normalise (double plainValue) const noexcept
{
    // A range of one value has span 0, and dividing by it would give NaN or infinity.
    if (span == 0.0)
        return 0.0;

    return (plainValue - minimum) / span;
}

double ParamInt::denormalise (double normalisedValue) const noexcept
{
    // With minimum 0 and span 4, 0.625 gives 2.5, which rounds to 2.
    return roundHalfToEven (normalisedValue * span + minimum);
}

juce::String ParamInt::getText (float valueToShow, int) const
{
    return wholeNumberText ((double) valueToShow);
}

juce::String ParamInt::wholeNumberText (double valueToShow)
{
    const auto rounded = roundHalfToEven (valueToShow);
    constexpr auto limit = 9.0e18; // well inside the 64-bit range

    // Negated so that NaN lands here too; casting it to int64 would be undefined.
    if (! (std::abs (rounded) < limit))
        return juce::String (valueToShow);

    return juce::String ((juce::int64) rounded);
}

} // namespace brevin
