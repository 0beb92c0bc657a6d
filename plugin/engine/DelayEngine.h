#pragma once

#include "plugin/engine/BlockSettings.h"
#include "plugin/engine/EngineSide.h"
#include "plugin/engine/EngineState.h"
#include "plugin/engine/FeedbackLoop.h"
#include "plugin/engine/FilterSteering.h"
#include "plugin/engine/OutputStage.h"
#include "plugin/engine/RenderParameters.h"
#include "plugin/engine/dsp/ProcessSpec.h"
#include "plugin/engine/dynamics/DriveStage.h"
#include "plugin/engine/tempo/TransportCache.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** The delay's render: the whole stereo chain, in place on a host buffer, from the values the
    parameter-change handler stored (RenderParameters) and the host's transport as last seen
    (TransportCache).

    A block runs, in order: the block's settings taken from the record (BlockSettings); the
    input stage (input gains, and the drive while the filter sits in the loop); the feedback
    loop; the output stage. The per-side state lives in two EngineSides, the filters' steering
    in one FilterSteering.

    prepare() sizes everything for a rate and block size; process() allocates only for a block
    longer than any before and when a reverse chunk outgrows its storage; it takes no lock but
    the frequency shifters' own around a re-preparation.
*/
class DelayEngine
{
public:
    /** Builds the sixteen member filters: four switchable filters (output-left, output-right,
        loop-left, loop-right) of four kinds each, held in the value order of "filterType"
        (0 LP, 1 BP, 2 HP, 3 HP+LP). */
    DelayEngine();

    /** Sizes and clears everything for spec's rate (0 or less counts as 44100) and block size,
        spec.numChannels being the processor's input channels. Does nothing but size the ducking
        key when already prepared for that rate and a block at least that long, so that the
        echoes survive a host's repeated preparation. Reads the handler's current values. */
    void prepare (const ProcessSpec& spec, RenderParameters& parameters);

    /** Clears the delay memory (lines, work buffers, loop samples, filter and shifter states);
        positions, delays, LFO phases, glides, ramps and limiters stay as they are. */
    void reset() noexcept;

    /** True when process() would render this block: prepared, not bypassed, not empty. */
    bool rendersBlock (const juce::AudioBuffer<float>& buffer, const RenderParameters& parameters) const noexcept;

    /** Renders the block in place on the first two channels of buffer (a one-channel buffer
        gets the left side), numInputChannels being the processor's input channels now. The
        buffer passes unchanged when rendersBlock() is false. */
    void process (juce::AudioBuffer<float>& buffer, int numInputChannels,
                  RenderParameters& parameters, TransportCache& transport) noexcept;

    /** On (the default), the render skips the work of a stage whose output it can prove to be
        unchanged, such as a drive at 0 whose ramps have arrived. Off, every stage runs in full:
        tests compare the two, which must agree to the last bit. */
    void setShortcutsEnabled (bool shouldTakeShortcuts) noexcept { shortcutsEnabled = shouldTakeShortcuts; }

    const EngineState& getState() const noexcept { return state; }

    /** The switchable filters: 0 output-left, 1 output-right, 2 loop-left, 3 loop-right. */
    const brevin::SwitchableFilter& getSwitchableFilter (int index) const noexcept;

    /** The filter's LFO (its phase follows the host's beat while synced). */
    const GlidingLfo& getFilterLfo() const noexcept { return filterSteering.getLfo(); }

private:
    void growWorkBuffers (int numSamples);
    void followTransport (RenderParameters& parameters, TransportCache& transport) noexcept;
    void applyDelayTimes (RenderParameters& parameters) noexcept;
    void applyDelayTime (int side, float seconds) noexcept;
    void beginBlock (BlockSettings& block, RenderParameters& parameters, const TransportCache& transport) noexcept;
    void clearReverseBuffers() noexcept;

    EngineState state;
    bool shortcutsEnabled = true;

    EngineSides sides;
    FilterSteering filterSteering;
    DriveStage drive;
    FeedbackLoop feedbackLoop;
    OutputStage outputStage;

    // The block's work buffers: what enters the loop, the echoes it reads, and what it writes
    // back (which the reverse stage plays from).
    juce::AudioBuffer<float> inputBuffer { 2, 0 }, wetBuffer { 2, 0 }, reverseBuffer { 2, 0 };

    /** Stands in for the right channel of a one-channel host buffer. */
    juce::AudioBuffer<float> spareChannel { 1, 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DelayEngine)
};
