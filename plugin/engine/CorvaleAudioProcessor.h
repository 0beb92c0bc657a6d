#pragma once

#include "framework/model/ParamsMidiMapper.h"
#include "framework/model/PluginProcessor.h"

#include "plugin/engine/CorvaleLocalisedStringsManager.h"
#include "plugin/engine/CorvaleParameterTable.h"
#include "plugin/engine/delay/CrossfadeDelayLine.h"
#include "plugin/engine/dynamics/DriveStage.h"
#include "plugin/engine/EngineState.h"
#include "plugin/engine/filters/FS1Filter.h"
#include "plugin/engine/shifter/FrequencyShifter.h"
#include "plugin/engine/dynamics/GainRamp.h"
#include "plugin/engine/modulation/GlidingLfo.h"
#include "plugin/engine/dsp/LinearGlide.h"
#include "plugin/engine/dynamics/PeakLimiter.h"
#include "plugin/engine/RenderParameters.h"
#include "plugin/engine/reverse/ReverseChunkPair.h"
#include "plugin/engine/dynamics/SimpleCompRms.h"
#include "plugin/engine/filters/SwitchableFilter.h"
#include "plugin/engine/tempo/TapTempo.h"
#include "plugin/engine/tempo/TransportCache.h"
#include "plugin/engine/filters/VantorHPLPFiltersSerie12dB.h"
#include "plugin/engine/filters/VantorHiPassFilter.h"
#include "plugin/engine/filters/VantorLowPassFilter.h"

#include <array>
#include <memory>

/** The delay's audio processor: the product's one concrete brevin::PluginProcessor.

    It owns the 52 parameters (through the base's parameter set), every piece of DSP state,
    the two tap-tempo detectors and the localisation manager. It listens to its own parameters
    and turns every change into the values the render reads (RenderParameters), applying the
    link rules between left and right and the free/synced conversions; it listens to both tap
    tempos and to the MIDI mapper.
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
    void setShortcutsEnabled (bool shouldTakeShortcuts) noexcept { shortcutsEnabled = shouldTakeShortcuts; }

    /** Clears the delay memory (lines, work buffers, loop samples, filter and shifter states);
        positions, delays, LFO phases, glides, ramps and limiters stay as they are. */
    void resetDelayState() noexcept;

    /** "v" + the version + " - " + the wrapper's type name. */
    juce::String getAboutText() override;

    /** The product's editor does not exist yet: no editor is made, and hasEditor() says so. */
    brevin::PluginEditor* createPluginEditor() override;
    bool hasEditor() const override { return false; }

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
    const EngineState& getEngineState() const noexcept { return engine; }

    brevin::TapTempo& getTapTempoLeft() noexcept { return tapTempoLeft; }
    brevin::TapTempo& getTapTempoRight() noexcept { return tapTempoRight; }

    /** The switchable filters: output-left, output-right, loop-left, loop-right. */
    const brevin::SwitchableFilter& getSwitchableFilter (int index) const noexcept;

    /** The filter's LFO (its phase follows the host's beat while synced). */
    const GlidingLfo& getFilterLfo() const noexcept { return filterLfo; }

private:
    void createParams();
    int indexOfParam (const brevin::Param* param) const noexcept;

    /** The undo manager that copies pass: the one of the processor only while the change that
        started the current chain of changes on this thread was a user gesture on the message
        thread. */
    juce::UndoManager* undoManagerForCopies() noexcept;

    void copyToTwin (ParamIndex twin, double value);
    void syncSwitched (bool left, bool nowSynced, double value, int source);

    //==============================================================================
    // The render, in the order it runs; Block holds what one block read at its start.
    struct Block;

    void growWorkBuffers (int numSamples);
    void sizeDuckingKey (int numSamples, int numInputChannels);
    void followTransport() noexcept;
    void applyDelayTimes();
    void applyDelayTime (bool left, float seconds);
    void beginBlock (Block& block) noexcept;
    void renderFeedbackLoop (const Block& block) noexcept;
    void renderOutputStage (juce::AudioBuffer<float>& io, const Block& block) noexcept;
    void steerFilterPair (const Block& block, size_t first, float modulation) noexcept;

    /** steerFilterPair()'s glides for the low-pass pair in the loop over n samples: the filter
        LFO's values in, the cut-offs out, with the resonances beside them. */
    void steerLowPassLoop (const Block& block, float* modulationsInCutoffsOut, float* resonances, int n) noexcept;

    /** The cut-off of one filter kind for a sample; its base then glides on toward its target. */
    float nextCutoff (const Block& block, size_t kind, float modulation, float limit) noexcept;
    bool filterSteeringHolds (const Block& block, size_t first, const float* modulation, int numSamples) const noexcept;
    void snapFilterBases (const Block& block) noexcept;
    float nextFilterModulation (const Block& block) noexcept;
    void nextFilterModulations (const Block& block, float* modulation, int numSamples) noexcept;
    void clearReverseBuffers() noexcept;
    void runDrive (juce::AudioBuffer<float>& buffer, int numSamples) noexcept;

    //==============================================================================
    std::unique_ptr<CorvaleLocalisedStringsManager> localisation;

    EngineState engine;

    std::array<brevin::Param*, CorvaleParameterTable::numParams> params {};
    RenderParameters render;

    // Gain ramps of the render: input left and right, direct and reverse mix, wet, dry, output.
    GainRamp inputRampLeft, inputRampRight, directRamp, reverseRamp, wetRamp, dryRamp, outputRamp;

    DriveStage drive;
    PeakLimiter feedbackLimiterLeft { 1.0f }, feedbackLimiterRight { 1.0f };

    float lastFeedbackLeft = 0.0f, lastFeedbackRight = 0.0f;

    juce::AudioBuffer<float> inputBuffer { 2, 0 }, wetBuffer { 2, 0 }, reverseBuffer { 2, 0 };

    /** Stands in for the right channel of a one-channel host buffer. */
    juce::AudioBuffer<float> spareChannel { 1, 0 };

    /** The modulation line's extra delay for each sample of a run of the loop, left and right. */
    juce::AudioBuffer<float> modulationTaps { 2, 0 };

    CrossfadeDelayLine modulationLine, mainLine;

    brevin::SwitchableFilter outputFilterLeft, outputFilterRight, loopFilterLeft, loopFilterRight;

    // The member filters, each group in the order output-left, output-right, loop-left,
    // loop-right; owned by the switchable filters.
    std::array<brevin::VantorLowPassFilter*, 4> lowPassFilters {};
    std::array<brevin::FS1Filter*, 4> bandPassFilters {};
    std::array<brevin::VantorHiPassFilter*, 4> highPassFilters {};
    std::array<brevin::VantorHPLPFiltersSerie12dB*, 4> highLowPassFilters {};

    LinearGlide lpResonanceOutput { 0.001f, 0.0f }, lpResonanceLoop { 0.001f, 0.0f };
    LinearGlide bpBandwidthOutput { 1.0f, 1000.0f }, bpBandwidthLoop { 1.0f, 1000.0f };
    LinearGlide hpResonanceOutput { 0.001f, 0.0f }, hpResonanceLoop { 0.001f, 0.0f };

    /** Glide values of the five cut-offs: LP, BP centre, HP, HP+LP high-pass, HP+LP low-pass. */
    std::array<float, 5> filterBaseFrequency { 1000.0f, 1000.0f, 1000.0f, 100.0f, 1000.0f };

    GlidingLfo modLfoLeft { 0.0f, 0.0f, 1.0f, false }, modLfoRight { 0.0f, 0.0f, 1.0f, false };
    GlidingLfo filterLfo { 0.0f, -0.5f, 0.5f, true };

    bool shortcutsEnabled = true;

    /** True when the output filter's last block ended filtering fully. */
    bool outputFilterEngaged = false;

    /** The filter LFO's depth in use (Hz) and its step per sample toward the handler's depth. */
    std::atomic<float> filterLfoDepthCurrent { 0.0f };
    float filterLfoDepthStep = 0.0f;

    float feedbackLeftCurrent = 0.5f, feedbackRightCurrent = 0.5f;
    float feedbackLeftStep = 0.0f, feedbackRightStep = 0.0f;
    float modDiffersCurrent = 1.0f;

    FrequencyShifter frequencyShifterLeft, frequencyShifterRight;

    float syncedSecondsLeft = 0.0f, syncedSecondsRight = 0.0f;
    float fractionLeft = 0.0f, fractionRight = 0.0f;

    brevin::SimpleCompRms duckingCompressor;
    juce::AudioBuffer<float> sidechainBuffer { 2, 512 };

    TransportCache transport;

    ReverseChunkPair reverseLeft, reverseRight;

    GainRamp phaseRampLeft, phaseRampRight;
    PeakLimiter outputLimiterLeft { 4.0f }, outputLimiterRight { 4.0f };

    brevin::TapTempo tapTempoLeft, tapTempoRight;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorvaleAudioProcessor)
};
