/*
 * Maps plain values to 0..1 and back through a power curve, and formats them for display. The two
 * mappings are inverses and have to change together.
 */
#include "framework/model/ParamFloat.h"

#include <cmath>

namespace brevin
{

ParamFloat::ParamFloat (const juce::String& identifier,
                        const juce::String& displayName,
                        const juce::String& unitLabel,
                        double minimumValue,
                        double maximumValue,
                        double stepInterval,
                        double defaultPlainValue)
    : Param (floatKind, identifier, displayName, unitLabel, minimumValue, maximumValue, stepInterval, defaultPlainValue)
{
}

double ParamFloat::normalise (double plainValue) const noexcept
{
    // A range of zero width has no position to map to.
    if (span == 0.0)
        return 0.0;

    const auto proportion = (plainValue - minimum) / span;
    return skew == 1.0 ? proportion : std::pow (proportion, skew);
}

double ParamFloat::denormalise (double normalisedValue) const noexcept
{
    auto proportion = normalisedValue;

    // Computes proportion ^ (1 / skew): with skew 0.5, 0.5 becomes 0.25. Zero skips the logarithm
    // and gives minimum; NaN also fails the test and passes through to setValue, which drops it.
    if (proportion > 0.0 && skew != 1.0)
        proportion = std::exp (std::log (proportion) / skew);

    return proportion * span + minimum;
}

juce::String ParamFloat::getText (float valueToShow, int maximumLength) const
{
    auto text = formatValueWithDecimals ((double) valueToShow, 2);

    if (maximumLength > 0)
        text = text.substring (0, maximumLength);

    return text;
}

} // namespace brevin
