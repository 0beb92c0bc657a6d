/*
 * Passes values and most properties to the processor by index, while names and texts come from the
 * parameter itself. Text conversion works in plain values: getText denormalises before asking
 * textOf, and getValueForText matches texts or parses a number and normalises the result.
 */
#include "framework/model/HostParameter.h"

#include "framework/model/NumberText.h"
#include "framework/model/Param.h"
#include "framework/model/PluginProcessor.h"

#include <cmath>

namespace brevin
{

// Processor and parameter are held by reference and must outlive this object. The 1 is JUCE's
// version hint for the parameter ID.
HostParameter::HostParameter (PluginProcessor& processorToBridge, int index, Param& paramToShow)
    : juce::AudioProcessorParameterWithID (juce::ParameterID (paramToShow.id, 1), paramToShow.name),
      owner (processorToBridge),
      bridgeIndex (index),
      param (paramToShow)
{
}

// JUCE marks the index-based processor methods used below as deprecated.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

float HostParameter::getValue() const { return owner.getParameter (bridgeIndex); }
void HostParameter::setValue (float newValue) { owner.setParameter (bridgeIndex, newValue); }
float HostParameter::getDefaultValue() const { return owner.getParameterDefaultValue (bridgeIndex); }
juce::String HostParameter::getName (int maximumStringLength) const { return param.name.substring (0, maximumStringLength); }
juce::String HostParameter::getLabel() const { return owner.getParameterLabel (bridgeIndex); }
int HostParameter::getNumSteps() const { return owner.getParameterNumSteps (bridgeIndex); }
bool HostParameter::isDiscrete() const { return owner.isParameterDiscrete (bridgeIndex); }
bool HostParameter::isBoolean() const { return param.kind == Param::boolKind; }
bool HostParameter::isAutomatable() const { return owner.isParameterAutomatable (bridgeIndex); }
bool HostParameter::isMetaParameter() const { return owner.isMetaParameter (bridgeIndex); }

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

juce::String HostParameter::textOf (const Param& p, double value, int maximumStringLength)
{
    const auto text = p.getValueText (value);

    if (text.isNotEmpty())
        return text;

    return p.getText (static_cast<float> (value), maximumStringLength);
}

juce::String HostParameter::getText (float normalisedValue, int maximumStringLength) const
{
    return textOf (param, param.denormalise ((double) normalisedValue), maximumStringLength);
}

float HostParameter::getValueForText (const juce::String& text) const
{
    const auto wanted = text.trim();
    // The minimum may be the larger of the two, and jlimit needs its limits in ascending order.
    const auto lower = juce::jmin (param.minimum, param.maximum);
    const auto upper = juce::jmax (param.minimum, param.maximum);
    // Clamps the plain value first, then the normalised one: in a range of 0 to 10, "12" is
    // normalised as 10.
    const auto normalised = [this, lower, upper] (double value)
    { return static_cast<float> (juce::jlimit (0.0, 1.0, param.normalise (juce::jlimit (lower, upper, value)))); };

    // Value texts come before number parsing, so a text that starts with a digit is still matched
    // as a whole. If two values share a text, the first in the container wins.
    for (const auto& [value, valueText] : param.valueTexts)
        if (valueText.equalsIgnoreCase (wanted))
            return normalised ((double) value);

    // Lets the text of either end be typed back even when it is no number. The large length limit
    // keeps the parameter from shortening the text that is compared.
    for (const auto end : { lower, upper })
        if (textOf (param, end, 1024).equalsIgnoreCase (wanted))
            return normalised (end);

    const auto number = doubleFromText (wanted);
    // Text that gives no number returns the current value, so unreadable input leaves the
    // parameter where it is.
    return std::isnan (number) ? getValue() : normalised (number);
}

} // namespace brevin
