#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace brevin
{

class Param;
class PluginProcessor;

/** What a host's plug-in wrapper sees of one framework parameter: a JUCE parameter object over
    the processor's index-based bridge.

    Every answer is the bridge's (the same index, name, unit, steps, default, flags and
    normalised value), and a write goes through the bridge's setParameter with its echo guard.
    What the index-based interface cannot give a wrapper, and this object does, is the text of
    any value and the value of a text: without them a VST3 host shows the current value's text
    for every value it asks about and cannot type a value in.
*/
class HostParameter : public juce::AudioProcessorParameterWithID
{
public:
    HostParameter (PluginProcessor& processorToBridge, int index, Param& paramToShow);

    float getValue() const override;
    void setValue (float newValue) override;
    float getDefaultValue() const override;
    juce::String getName (int maximumStringLength) const override;
    juce::String getLabel() const override;
    int getNumSteps() const override;
    bool isDiscrete() const override;
    bool isBoolean() const override;
    bool isAutomatable() const override;
    bool isMetaParameter() const override;

    /** The host's text of a normalised value: the value text of the value rounded to a whole
        number when there is one, else the parameter's own text.
    */
    juce::String getText (float normalisedValue, int maximumStringLength) const override;

    /** The normalised value whose text this is: a value text or the text of the minimum or
        maximum as such, else the number the text begins with, clamped to the range.
    */
    float getValueForText (const juce::String& text) const override;

    /** The bridge's text of a plain value (one rule for both interfaces). */
    static juce::String textOf (const Param& param, double value, int maximumStringLength);

private:
    PluginProcessor& owner;
    const int bridgeIndex;
    Param& param;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HostParameter)
};

} // namespace brevin
