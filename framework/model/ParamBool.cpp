#include "framework/model/ParamBool.h"

#include "framework/model/ParamInt.h"

#include <cmath>

namespace brevin
{

ParamBool::ParamBool (const juce::String& identifier, const juce::String& displayName, double defaultPlainValue)
    : Param (boolKind, identifier, displayName, {}, 0.0, 1.0, 1.0, defaultPlainValue)
{
}

double ParamBool::normalise (double plainValue) const noexcept
{
    return plainValue;
}

double ParamBool::denormalise (double normalisedValue) const noexcept
{
    // A switch is off or on. Hosts and controllers send any value in between (a validator's
    // random write, controller value 64); kept as it came, 0.2 would read as off yet survive a
    // restore of a state that holds 0, a move below the quarter-interval threshold. Halves go
    // to off, as a whole-number parameter's do; NaN stays NaN, which setValue drops.
    if (std::isnan (normalisedValue))
        return normalisedValue;

    return normalisedValue > 0.5 ? 1.0 : 0.0;
}

juce::String ParamBool::getText (float valueToShow, int) const
{
    return ParamInt::wholeNumberText ((double) valueToShow);
}

} // namespace brevin
