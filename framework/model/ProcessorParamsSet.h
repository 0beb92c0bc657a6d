#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

#include "framework/model/PresetStateManager.h"

namespace brevin
{

/** The job of ParamSet for a processor whose parameters are JUCE host parameters: saves and
    loads their plain values as the attributes of one element ("PARAMS"), one attribute per
    parameter identifier, in the processor's parameter order.

    Parameters are found through the value-tree state when one is given, else among the
    processor's own parameters that carry an identifier. Values are converted with each
    parameter's normalisable range (parameters without one hold values in 0..1 already).
*/
class ProcessorParamsSet : public PresetStateManager,
                           public juce::AudioProcessorListener
{
public:
    /** Registers itself as a listener of the processor. */
    ProcessorParamsSet (const juce::String& elementName,
                        const juce::String& elementType,
                        juce::AudioProcessor& processorToManage,
                        juce::AudioProcessorValueTreeState* valueTreeStateToUse = nullptr);

    ~ProcessorParamsSet() override;

    void audioProcessorParameterChanged (juce::AudioProcessor* processor, int parameterIndex, float newValue) override;
    void audioProcessorChanged (juce::AudioProcessor* processor, const ChangeDetails& details) override;

    /** Sets the parameter with this identifier to a plain value and tells the host, when that
        moves it. Unknown identifiers and NaN are ignored; values beyond the range clamp.
    */
    void setParameterValue (const juce::String& parameterId, float plainValue);

    void saveState (juce::XmlElement& element) const override;

    /** Meta parameters first, then the others; frozen ones are skipped. A missing attribute
        gives the parameter's default.
    */
    void loadState (const juce::XmlElement& element) override;

    /** Answers whether a parameter is frozen against loads (the frozen-parameter manager's
        answer); when empty, nothing is frozen.
    */
    std::function<bool (const juce::String& parameterId)> isFrozen;

    juce::AudioProcessor& processor;
    juce::AudioProcessorValueTreeState* const valueTreeState;

private:
    juce::AudioProcessorParameter* findParameter (const juce::String& parameterId) const;
    static juce::String identifierOf (juce::AudioProcessorParameter& parameter);
    static double plainValueOf (juce::AudioProcessorParameter& parameter, float normalisedValue);
    void loadPass (const juce::XmlElement& element, bool metaPass);

    JUCE_DECLARE_NON_COPYABLE (ProcessorParamsSet)
};

} // namespace brevin
