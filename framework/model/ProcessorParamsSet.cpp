/*
 * Saves the processor's parameters as attributes holding plain values, and loads them back through
 * setParameterValue, which snaps, normalises and tells the host. The set listens to the processor
 * for its whole life, so the processor must outlive it. Since moved parameters are reported back
 * here, one load can call stateChanged many times before readStateElement sends its own.
 */
#include "framework/model/ProcessorParamsSet.h"
#include "framework/model/NumberText.h"
#include "framework/model/SinglePrecision.h"

#include <cmath>

namespace brevin
{

ProcessorParamsSet::ProcessorParamsSet (const juce::String& elementName,
                                        const juce::String& elementType,
                                        juce::AudioProcessor& processorToManage,
                                        juce::AudioProcessorValueTreeState* valueTreeStateToUse)
    : PresetStateManager (elementName, elementType),
      processor (processorToManage),
      valueTreeState (valueTreeStateToUse)
{
    processor.addListener (this);
}

ProcessorParamsSet::~ProcessorParamsSet()
{
    processor.removeListener (this);
}

void ProcessorParamsSet::audioProcessorParameterChanged (juce::AudioProcessor*, int, float)
{
    sendStateChanged();
}

void ProcessorParamsSet::audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&)
{
}

juce::String ProcessorParamsSet::identifierOf (juce::AudioProcessorParameter& parameter)
{
    // Parameters without an identifier yield an empty one, which keeps them out of saving, loading
    // and lookup.
    if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (&parameter))
        return hosted->getParameterID();

    return {};
}

double ProcessorParamsSet::plainValueOf (juce::AudioProcessorParameter& parameter, float normalisedValue)
{
    if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (&parameter))
        return (double) ranged->convertFrom0to1 (normalisedValue);

    return (double) normalisedValue;
}

juce::AudioProcessorParameter* ProcessorParamsSet::findParameter (const juce::String& parameterId) const
{
    if (parameterId.isEmpty())
        return nullptr;

    // The tree's answer is final: after a miss the processor's own list is not tried.
    if (valueTreeState != nullptr)
        return valueTreeState->getParameter (parameterId);

    for (auto* parameter : processor.getParameters())
        if (identifierOf (*parameter) == parameterId)
            return parameter;

    return nullptr;
}

void ProcessorParamsSet::setParameterValue (const juce::String& parameterId, float plainValue)
{
    auto* parameter = findParameter (parameterId);

    // NaN has no place in the range: it would be stored and handed to the host.
    if (parameter == nullptr || std::isnan (plainValue))
        return;

    float normalised;

    // Snapping comes first, on the plain value: in a linear range 0 to 10 with step 1, 3.4 becomes
    // 3 and then 0.3, and 12 becomes 10 and then 1.0.
    if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
        normalised = ranged->getNormalisableRange().convertTo0to1 (ranged->getNormalisableRange().snapToLegalValue (plainValue));
    else
        normalised = plainValue;

    // Needed above all for parameters without a range, whose plain value arrives here unchecked:
    // 1.7 becomes 1.
    normalised = juce::jlimit (0.0f, 1.0f, normalised);

    if (parameter->getValue() != normalised)
        parameter->setValueNotifyingHost (normalised);
}

void ProcessorParamsSet::saveState (juce::XmlElement& element) const
{
    for (auto* parameter : processor.getParameters())
    {
        const auto parameterId = identifierOf (*parameter);

        if (parameterId.isNotEmpty())
            element.setAttribute (parameterId, plainValueOf (*parameter, parameter->getValue()));
    }
}

void ProcessorParamsSet::loadState (const juce::XmlElement& element)
{
    // Setting a meta parameter may move others, so the ordinary ones load last and their stored
    // values win.
    loadPass (element, true);
    loadPass (element, false);
}

void ProcessorParamsSet::loadPass (const juce::XmlElement& element, bool metaPass)
{
    for (auto* parameter : processor.getParameters())
    {
        if (parameter->isMetaParameter() != metaPass)
            continue;

        const auto parameterId = identifierOf (*parameter);

        // A frozen parameter keeps its current value and is not reset to its default either.
        if (parameterId.isEmpty() || (isFrozen != nullptr && isFrozen (parameterId)))
            continue;

        // The default is held normalised, but setParameterValue expects a plain value: in a linear
        // range 0 to 10, a default of 0.5 is passed on as 5.
        const auto stored = element.hasAttribute (parameterId)
                                ? doubleFromText (element.getStringAttribute (parameterId))
                                : plainValueOf (*parameter, parameter->getDefaultValue());

        setParameterValue (parameterId, toSinglePrecision (stored));
    }
}

} // namespace brevin
