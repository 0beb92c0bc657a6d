#pragma once

#include "framework/model/ParamsMidiMapper.h"
#include "framework/model/PluginProcessor.h"

#include "plugin/engine/CorvaleLocalisedStringsManager.h"
#include "plugin/engine/CorvaleParameterTable.h"
#include "plugin/engine/DelayEngine.h"
#include "plugin/engine/EngineState.h"
#include "plugin/engine/ParameterChangeHandler.h"
#include "plugin/engine/RenderParameters.h"
#include "plugin/engine/tempo/TapTempo.h"
#include "plugin/engine/tempo/TransportCache.h"

#include <array>
#include <memory>

/** The delay's audio processor: the product's one concrete brevin::PluginProcessor.

    It is the host's side of the delay. It owns the 52 parameters (through the base's parameter
    set), the two tap-tempo detectors, the localisation manager, the parameter-change handler
    and the delay engine, with the record between those two (RenderParameters) and the host's
    transport as last seen. It listens to its own parameters and to both tap tempos and hands
    every change to the handler; the render hook reads the host's play head and hands the block
    to the engine; it listens to the MIDI mapper.
*/
class CorvaleAudioProcessor : public brevin::PluginProcessor,
                              public brevin::TapTempo::Listener,
                              public brevin::ParamsMidiMapper::Listener
{
public:
    using ParamIndex = CorvaleParameterTable::Index;

    CorvaleAudioProcessor();
    ~CorvaleAudioProcessor() override;

    //==============================================================================
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    double getTailLengthSeconds() const override { return 120.0; }
    void numChannelsChanged() override {}
    juce::int32 getAAXPluginIDForMainBusConfig (const juce::AudioChannelSet& mainInputLayout,
                                                const juce::AudioChannelSet& mainOutputLayout,
                                                bool idForAudioSuite) const override;

    /** The parameter's identifier. Formats that name their parameters (LV2) use it; the others
        address parameter k by its index. JUCE's default, the index as text, is no valid LV2
        name: its digits collapse into clashing names. */
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    juce::String getParameterID (int index) override;
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    //==============================================================================
    /** Installs the tempo-division labels as the value texts of the three division parameters. */
    void initialiseParamTexts() override;

    /** The render: the whole delay chain, in place on the first two channels of the buffer.
        Before the first preparation, and with the bypass on, the buffer passes unchanged. A
        one-channel buffer gets the left side of the stereo render. */
    void processAudio (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    /** On (the default), the render skips the work of a stage whose output it can prove to be
        unchanged, such as a drive at 0 whose ramps have arrived. Off, every stage runs in full:
        tests compare the two, which must agree to the last bit. */
    void setShortcutsEnabled (bool shouldTakeShortcuts) noexcept { engine.setShortcutsEnabled (shouldTakeShortcuts); }

    /** Clears the delay memory (lines, work buffers, loop samples, filter and shifter states);
        positions, delays, LFO phases, glides, ramps and limiters stay as they are. */
    void resetDelayState() noexcept { engine.reset(); }

    /** "v" + the version + " - " + the wrapper's type name. */
    juce::String getAboutText() override;

    /** Makes the product's editor, on the message thread. The editor lives in the layer above
        this one, which installs its factory (the plug-in's entry point does it before it makes
        the first processor); without a factory no editor is made and hasEditor() says so. */
    using EditorFactory = brevin::EditorSetup* (*) (CorvaleAudioProcessor&);
    static void setEditorFactory (EditorFactory factory) noexcept;
    static EditorFactory getEditorFactory() noexcept;

    brevin::EditorSetup* createPluginEditor() override;
    bool hasEditor() const override { return getEditorFactory() != nullptr; }

    /** The parameter-change handler; runs on the thread of the change and never blocks. */
    void paramValueChanged (brevin::Param* param, int source, double value, double normalisedValue) override;

    //==============================================================================
    /** A controller learned for one of a side's two delay times drives the other one too. */
    void midiMappingChanged (brevin::ParamsMidiMapper* mapper, const juce::String& paramId, int controller) override;

    /** A tapped interval becomes the side's free time, or its nearest division when synced. */
    void tempoTapped (brevin::TapTempo* source, double intervalSeconds) override;

    //==============================================================================
    brevin::Param& getParam (ParamIndex index) const noexcept { return *params[(size_t) index]; }

    /** The values the render reads; tests and the render look, only the handler writes. */
    const RenderParameters& getRenderParameters() const noexcept { return render; }
    const EngineState& getEngineState() const noexcept { return engine.getState(); }

    /** The instance's choice of language; the preferences panel changes it. Message thread. */
    CorvaleLocalisedStringsManager& getLocalisation() noexcept { return *localisation; }

    brevin::TapTempo& getTapTempoLeft() noexcept { return tapTempoLeft; }
    brevin::TapTempo& getTapTempoRight() noexcept { return tapTempoRight; }

    /** The switchable filters: output-left, output-right, loop-left, loop-right. */
    const brevin::SwitchableFilter& getSwitchableFilter (int index) const noexcept { return engine.getSwitchableFilter (index); }

    /** The filter's LFO (its phase follows the host's beat while synced). */
    const GlidingLfo& getFilterLfo() const noexcept { return engine.getFilterLfo(); }

private:
    void createParams();

    //==============================================================================
    std::unique_ptr<CorvaleLocalisedStringsManager> localisation;

    ParameterChangeHandler::Params params {};
    RenderParameters render;
    DelayEngine engine;
    TransportCache transport;

    brevin::TapTempo tapTempoLeft, tapTempoRight;

    ParameterChangeHandler handler { params, render, engine.getState(), tapTempoLeft, tapTempoRight, undoManager };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorvaleAudioProcessor)
};
