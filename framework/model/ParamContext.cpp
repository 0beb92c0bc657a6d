/*
 * Supplies the default empty host list and the index walk over parameter identifiers.
 */
#include "framework/model/ParamContext.h"

namespace brevin
{

const juce::Array<juce::AudioProcessorParameter*>& ParamContext::getHostParameters() const noexcept
{
    // Static because the caller receives a reference.
    static const juce::Array<juce::AudioProcessorParameter*> none;
    return none;
}

int ParamContext::getNumParamIndices() noexcept
{
    const auto numParams = getParamSet().ids.size();
    return numParams > 0 ? numParams : getHostParameters().size();
}

juce::String ParamContext::getParamIdentifier (int index)
{
    // An index out of range yields null here, which the cast passes on, and an empty string below.
    if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (getHostParameters()[index]))
        return withId->paramID;

    return getParamSet().ids[index];
}

} // namespace brevin
