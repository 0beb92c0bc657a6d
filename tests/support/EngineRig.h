#pragma once

#include "framework/model/Param.h"

#include "plugin/engine/CorvaleParameterTable.h"
#include "plugin/engine/DelayEngine.h"
#include "plugin/engine/ParameterChangeHandler.h"
#include "plugin/engine/RenderParameters.h"
#include "plugin/engine/tempo/TapTempo.h"
#include "plugin/engine/tempo/TransportCache.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>
#include <vector>

namespace vantor::test
{

/** The delay engine with its parameters and their change handler, and nothing else: no
    processor base, no preset system, no host bridge. The parameters are made from the same
    table as the processor's, and every change reaches the handler as the processor's listener
    hands it on; a block goes to the engine as the processor's render hook hands it on. Render
    tests that look at the signal drive this, with the processor's names for what they use.
*/
class EngineRig : private brevin::Param::Listener,
                  private brevin::TapTempo::Listener
{
public:
    using ParamIndex = CorvaleParameterTable::Index;

    EngineRig()
    {
        for (int i = 0; i < CorvaleParameterTable::numParams; ++i)
        {
            owned.push_back (CorvaleParameterTable::createParam ((ParamIndex) i));
            params[(size_t) i] = owned.back().get();
        }

        CorvaleParameterTable::setInitialValues (params);

        // Each registration calls back at once with the current value.
        for (auto* p : params)
            p->addListener (this);

        tapTempoLeft.addListener (this);
        tapTempoRight.addListener (this);
    }

    ~EngineRig() override
    {
        for (auto* p : params)
            p->removeListener (this);

        tapTempoLeft.removeListener (this);
        tapTempoRight.removeListener (this);
    }

    brevin::Param& getParam (ParamIndex index) const noexcept { return *params[(size_t) index]; }

    /** The processor's input channels, which the processor hands to the engine (2 unless set). */
    void setNumInputChannels (int numChannels) noexcept { inputChannels = numChannels; }
    int getTotalNumInputChannels() const noexcept { return inputChannels; }

    void setPlayHead (juce::AudioPlayHead* newPlayHead) noexcept { playHead = newPlayHead; }

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
    {
        engine.prepare ({ sampleRate, maximumExpectedSamplesPerBlock, inputChannels }, render);
    }

    /** A block as the processor's audio callback renders it: flush-to-zero and
        denormals-are-zero for the call, the transport read for a block that the engine renders. */
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
    {
        const juce::ScopedNoDenormals noDenormals;

        if (! engine.rendersBlock (buffer, render))
            return;

        transport.follow (playHead);
        engine.process (buffer, inputChannels, render, transport);
    }

    void setShortcutsEnabled (bool shouldTakeShortcuts) noexcept { engine.setShortcutsEnabled (shouldTakeShortcuts); }
    void resetDelayState() noexcept { engine.reset(); }

    const RenderParameters& getRenderParameters() const noexcept { return render; }
    const EngineState& getEngineState() const noexcept { return engine.getState(); }
    const brevin::SwitchableFilter& getSwitchableFilter (int index) const noexcept { return engine.getSwitchableFilter (index); }
    const GlidingLfo& getFilterLfo() const noexcept { return engine.getFilterLfo(); }

    brevin::TapTempo& getTapTempoLeft() noexcept { return tapTempoLeft; }
    brevin::TapTempo& getTapTempoRight() noexcept { return tapTempoRight; }

private:
    void paramChanged (brevin::Param* param, int source, double value, double normalisedValue) override
    {
        handler.paramValueChanged (param, source, value, normalisedValue);
    }

    void tempoTapped (brevin::TapTempo* source, double intervalSeconds) override
    {
        handler.tempoTapped (source, intervalSeconds);
    }

    std::vector<std::unique_ptr<brevin::Param>> owned;
    ParameterChangeHandler::Params params {};
    RenderParameters render;
    DelayEngine engine;
    TransportCache transport;
    brevin::TapTempo tapTempoLeft, tapTempoRight;
    juce::UndoManager undoManager;
    ParameterChangeHandler handler { params, render, engine.getState(), tapTempoLeft, tapTempoRight, undoManager };

    juce::AudioPlayHead* playHead = nullptr;
    int inputChannels = 2;

    JUCE_DECLARE_NON_COPYABLE (EngineRig)
};

} // namespace vantor::test
