#pragma once

#include "framework/model/Param.h"

namespace brevin
{

/** An on/off parameter: minimum 0, maximum 1, interval 1, no unit. */
class ParamBool : public Param
{
public:
    ParamBool (const juce::String& identifier, const juce::String& displayName, double defaultPlainValue);

    /** The value itself: the range is already 0..1. */
    double normalise (double plainValue) const noexcept override;
    double denormalise (double normalisedValue) const noexcept override;

    /** "0" or "1" (the value rounded, halves to even); maximumLength is ignored. */
    juce::String getText (float valueToShow, int maximumLength) const override;
};

} // namespace brevin
