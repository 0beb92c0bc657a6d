#pragma once

#include "framework/model/Param.h"

namespace brevin
{

/** A continuous parameter, optionally skewed (see Param::setSkewForCentre). */
class ParamFloat : public Param
{
public:
    ParamFloat (const juce::String& identifier,
                const juce::String& displayName,
                const juce::String& unitLabel,
                double minimumValue,
                double maximumValue,
                double stepInterval,
                double defaultPlainValue);

    double normalise (double plainValue) const noexcept override;
    double denormalise (double normalisedValue) const noexcept override;

    /** Two decimals; cut to maximumLength characters when that is above 0. */
    juce::String getText (float valueToShow, int maximumLength) const override;
};

} // namespace brevin
