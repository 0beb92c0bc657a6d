#include "fuzz/ResidentProcessor.h"

#include "fuzz/FuzzFailure.h"

#include "framework/model/FrozenPresetStateManager.h"
#include "framework/model/ParamChangeSource.h"
#include "framework/model/ParamsMidiMapper.h"
#include "framework/model/PreferencesStateManager.h"
#include "framework/model/PresetFileManager.h"

#include <atomic>
#include <cmath>
#include <utility>

namespace vantor::fuzz
{

namespace
{
// The tap-tempo clock in samples: it moves only with the audio rendered.
std::atomic<juce::int64> clockTicks { 0 };

juce::int64 readClock() { return clockTicks.load(); }
} // namespace

ResidentProcessor::ResidentProcessor()
    : processor (makePrepared())
{
    auto& p = *processor;

    for (auto* tap : { &p.getTapTempoLeft(), &p.getTapTempoRight() })
        tap->setClock (&readClock, (juce::int64) sampleRate);

    // Everything a saved state holds, kept piece by piece, so that the reset needs no XML.
    p.getStateInformation (initialState);

    for (auto* param : p.paramSet.params)
    {
        initialValues.push_back (param->getValue());
        initialFrozen.push_back (p.frozenManager->isFrozen (param->id));
    }

    initialMapping.setTagName (p.midiMapper->name);
    p.midiMapper->saveState (initialMapping);
    initialInstancePrefs = p.instancePrefs->values;
    initialEditorWidth = p.pluginEditorWidth();
    initialEditorHeight = p.pluginEditorHeight();
    initialMidiChannel = p.ccMidiChan();
    initialMidiEnabled = p.isMidiEnabled();
    initialProgramChangeEnabled = p.isMidiProgramChangeEnabled();
    initialUserPresets = p.presetsManager->userPresets();
    initialUserMidiPresets = p.midiPresetsManager->userPresets();

    for (auto* state : managedStates())
        state->addListener (this);

    // The first state restores to itself (an input that changes nothing needs no round trip),
    // and the reset gives it back.
    juce::MemoryBlock restored, afterReset;
    p.setStateInformation (initialState.getData(), (int) initialState.getSize());
    p.getStateInformation (restored);
    reset (true);
    p.getStateInformation (afterReset);

    if (restored != initialState || afterReset != initialState)
        failFuzzCheck ("a new processor's state saves differently once restored or reset:\n" + initialState.toString()
                       + "\n" + restored.toString() + "\n" + afterReset.toString());
}

ResidentProcessor::~ResidentProcessor()
{
    for (auto* state : managedStates())
        state->removeListener (this);
}

std::vector<brevin::PresetStateManager*> ResidentProcessor::managedStates() const
{
    auto& p = *processor;
    return { static_cast<brevin::PresetStateManager*> (&p.paramSet),
             static_cast<brevin::PresetStateManager*> (p.midiMapper.get()),
             static_cast<brevin::PresetStateManager*> (p.frozenManager.get()),
             static_cast<brevin::PresetStateManager*> (p.instancePrefs.get()) };
}

void ResidentProcessor::stateChanged (brevin::PresetStateManager*)
{
    stateReportedChange = true;
}

bool ResidentProcessor::mayHaveChangedState() const noexcept
{
    const auto& p = *processor;

    return stateReportedChange.load()
           || p.presetsManager->currentFile() != juce::File()
           || p.midiPresetsManager->currentFile() != juce::File()
           || p.pluginEditorWidth() != initialEditorWidth
           || p.pluginEditorHeight() != initialEditorHeight
           || p.ccMidiChan() != initialMidiChannel
           || p.isMidiEnabled() != initialMidiEnabled
           || p.isMidiProgramChangeEnabled() != initialProgramChangeEnabled;
}

std::unique_ptr<CorvaleAudioProcessor> ResidentProcessor::makePrepared()
{
    auto made = std::make_unique<CorvaleAudioProcessor>();
    made->setPlayConfigDetails (2, 2, sampleRate, maximumBlockSize);
    made->prepareToPlay (sampleRate, maximumBlockSize);
    made->undoManager.clearUndoHistory();
    return made;
}

void ResidentProcessor::advanceClock (int numSamples) noexcept
{
    clockTicks += juce::jmax (0, numSamples);
}

void ResidentProcessor::reset (bool clearDelayMemory)
{
    auto& p = *processor;
    using Source = brevin::ParamChangeSource;

    // Nothing the last input set going may reach this one: a program change still to be loaded,
    // a parameter being learned, a host program selected.
    p.forgetProgramAndLearnSelections();

    // What a saved state holds besides the parameter values, as it was: the MIDI settings and
    // the editor size (the root's attributes), the instance preferences (which a restore only
    // adds to), the frozen parameters and the mapping.
    if (mayHaveChangedState())
    {
        p.setPluginEditorSize (initialEditorWidth, initialEditorHeight);
        p.setMidiEnabled (initialMidiEnabled);
        p.setMidiProgramChangeEnabled (initialProgramChangeEnabled);
        p.setMidiChannel (initialMidiChannel);
        p.instancePrefs->values = initialInstancePrefs;

        for (int i = 0; i < p.paramSet.params.size(); ++i)
        {
            const auto& id = p.paramSet.params.getUnchecked (i)->id;

            if (p.frozenManager->isFrozen (id) != initialFrozen[(size_t) i])
                p.frozenManager->setFrozen (id, initialFrozen[(size_t) i]);
        }

        p.midiMapper->loadState (initialMapping);
    }

    // Every parameter value, the unsaved ones (bypass, the tap triggers) too. Set as an undo
    // sets them, so that no change is copied to a linked twin; a value within a quarter step of
    // its target moves a step away first, or the change would be dropped. A change that sets
    // off a conversion of another parameter is mended by the next pass. Only the last value of
    // each reaches the render.
    auto& params = p.paramSet.params;

    for (int pass = 0; pass < 3; ++pass)
    {
        bool allBack = true;

        for (int i = 0; i < params.size(); ++i)
        {
            auto& param = *params.getUnchecked (i);
            const auto target = initialValues[(size_t) i];

            if (param.getValue() == target)
                continue;

            allBack = false;

            if (std::abs (param.getValue() - target) <= param.interval * 0.25)
                param.setValue (Source::undoRedo, nullptr, target + param.interval <= param.maximum ? target + param.interval : target - param.interval);

            param.setValue (Source::undoRedo, nullptr, target);
        }

        if (allBack)
            break;
    }

    for (int i = 0; i < params.size(); ++i)
        if (params.getUnchecked (i)->getValue() != initialValues[(size_t) i])
            failFuzzCheck ("the reset left parameter " + params.getUnchecked (i)->id + " at "
                           + juce::String (params.getUnchecked (i)->getValue(), 17) + " instead of "
                           + juce::String (initialValues[(size_t) i], 17));

    // No current file of either kind, so no reference in the state; the settings above count as
    // changes of the live state, and a new processor has none. Only the target that writes
    // preset files changes the folders, and it deletes its file again and tells the manager, as
    // the browser does: the lists are the ones read at the start. Should an input have left
    // them otherwise, they are read again from the folders, which are as they were.
    const std::pair<brevin::PresetFileManager*, const juce::StringArray*> managers[] {
        { p.presetsManager.get(), &initialUserPresets },
        { p.midiPresetsManager.get(), &initialUserMidiPresets }
    };

    for (const auto& [manager, userPresets] : managers)
    {
        manager->clearCurrentFile();
        manager->setDescription ({});
        manager->setAuthor ({});

        if (manager->userPresets() != *userPresets)
            manager->refreshPresetList();
    }

    p.undoManager.clearUndoHistory();

    p.getTapTempoLeft().reset();
    p.getTapTempoRight().reset();
    clockTicks = 0;

    // From here on the state is the first one.
    stateReportedChange = false;

    if (clearDelayMemory)
        p.resetDelayState();
}

} // namespace vantor::fuzz
