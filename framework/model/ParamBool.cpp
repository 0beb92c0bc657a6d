#include "framework/model/ParamBool.h"

#include "framework/model/ParamInt.h"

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
    return normalisedValue;
}

juce::String ParamBool::getText (float valueToShow, int) const
{
    return ParamInt::wholeNumberText ((double) valueToShow);
}

} // namespace brevin
