#pragma once

#include "framework/model/PresetStateManager.h"
#include "plugin/engine/CorvaleAudioProcessor.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <vector>

namespace vantor::fuzz
{

/** The one delay processor of a fuzzing process.

    It is made and prepared once (48 kHz, blocks of up to maximumBlockSize samples) and keeps
    what a new processor has: everything its saved state holds (the parameter values, the
    frozen parameters, the mapping, the instance preferences, the MIDI settings and the editor
    size), the unsaved parameters and the lists of user presets. Before each input, reset()
    brings it back there, so that no input's effects reach the next one and no input pays for a
    processor of its own.

    Its tap-tempo detectors run on a clock of their own that only moves with the audio rendered
    (advanceClock), so that a tap means the same in every run of an input.

    Message thread only; nothing else may use the processor meanwhile.
*/
class ResidentProcessor : private brevin::PresetStateManager::Listener
{
public:
    static constexpr double sampleRate = 48000.0;
    static constexpr int maximumBlockSize = 64;

    ResidentProcessor();
    ~ResidentProcessor() override;

    CorvaleAudioProcessor& get() noexcept { return *processor; }

    /** Back to the processor as it was made: no program change pending, no parameter being
        learned, no host program selected; what the saved state holds as it was; every
        parameter at its first value, exactly; no current preset file of either kind and
        nothing modified; the user preset lists as they were; the undo history empty; both
        tap-tempo detectors waiting for a first tap and the clock at zero. Afterwards the
        processor saves the state it saved when it was made. With clearDelayMemory, the delay
        lines, work buffers and filter states are cleared too (the render's glides, phases and
        ramps carry on from where they were).

        Fails the run (fuzz check failed) when a parameter does not come back to its value.
    */
    void reset (bool clearDelayMemory);

    /** False while nothing that a saved state holds can have changed since the last reset:
        no managed state (parameters, mapping, frozen parameters, instance preferences)
        reported a change, no preset file became current, and the MIDI settings and the editor
        size are the first ones. The state then saves as it did when the processor was made
        (and that state was checked to restore to itself), so neither a restore nor a round
        trip has anything to show. Errs towards true: a restore reports a change even when it
        changed nothing.
    */
    bool mayHaveChangedState() const noexcept;

    /** Moves the tap-tempo clock on by the audio just rendered. */
    static void advanceClock (int numSamples) noexcept;

    /** A new processor, configured and prepared as the resident one was (its tap-tempo clock
        aside): tests compare the reset processor with it.
    */
    static std::unique_ptr<CorvaleAudioProcessor> makePrepared();

private:
    void stateChanged (brevin::PresetStateManager*) override;
    std::vector<brevin::PresetStateManager*> managedStates() const;

    std::unique_ptr<CorvaleAudioProcessor> processor;
    std::atomic<bool> stateReportedChange { false };
    int initialEditorWidth = -1, initialEditorHeight = -1, initialMidiChannel = 0;
    bool initialMidiEnabled = false, initialProgramChangeEnabled = false;
    juce::MemoryBlock initialState;
    std::vector<double> initialValues;
    std::vector<bool> initialFrozen;
    juce::XmlElement initialMapping { "mapping" };
    juce::StringPairArray initialInstancePrefs;
    juce::StringArray initialUserPresets, initialUserMidiPresets;

    JUCE_DECLARE_NON_COPYABLE (ResidentProcessor)
};

} // namespace vantor::fuzz
