#pragma once

#include "framework/model/Param.h"

namespace brevin
{

/** A whole-number parameter (interval 1); also used for choices and switches with value texts. */
class ParamInt : public Param
{
public:
    ParamInt (const juce::String& identifier,
              const juce::String& displayName,
              const juce::String& unitLabel,
              double minimumValue,
              double maximumValue,
              double defaultPlainValue);

    double normalise (double plainValue) const noexcept override;

    /** The plain value rounded to the nearest whole number, halves to even. */
    double denormalise (double normalisedValue) const noexcept override;

    /** The value rounded to the nearest whole number (halves to even); maximumLength is ignored. */
    juce::String getText (float valueToShow, int maximumLength) const override;

    /** Decimal text of a value rounded to the nearest whole number, halves to even. */
    static juce::String wholeNumberText (double valueToShow);
};

} // namespace brevin
