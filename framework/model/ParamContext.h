#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "framework/model/ParamSet.h"

namespace brevin
{

/** What the MIDI mapper and the frozen-parameter manager need of their processor. The processor
    base implements it; tests implement it without a processor.

    Parameters are walked by index: the identifier at index i is that of the host parameter i
    when it carries one, otherwise that of parameter i of the parameter set; there are as many
    indices as the parameter set holds parameters, or, when it holds none, as there are host
    parameters.
*/
class ParamContext
{
public:
    virtual ~ParamContext() = default;

    /** The framework parameters, in the host's order. */
    virtual ParamSet& getParamSet() noexcept = 0;

    /** The processor's JUCE host parameters (juce::AudioProcessor::getParameters); none by default. */
    virtual const juce::Array<juce::AudioProcessorParameter*>& getHostParameters() const noexcept;

    /** The parameter that MIDI learn maps the next control change to, or nullptr when learning is
        off. Read on the audio thread: the processor keeps it in an atomic.
    */
    virtual Param* midiLearnParam() const noexcept { return nullptr; }

    /** The number of parameter indices (see above). */
    int getNumParamIndices() noexcept;

    /** The identifier at a parameter index (see above); empty outside the range. */
    juce::String getParamIdentifier (int index);
};

} // namespace brevin
