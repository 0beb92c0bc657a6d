/*
 * Helpers for tests of a plug-in processor whose effects arrive through the message loop. A test
 * attaches a recorder, acts, lets the loop run with pumpMessagesUntil or drainMessages, and then
 * reads what was stored. The processor and host recorders keep values in call order, whereas the
 * preset listener keeps one total for all kinds of notification. No recorder resets itself, so
 * lists and totals grow over a test.
 */
#pragma once

#include "framework/model/PluginProcessor.h"
#include "framework/model/PresetFileManagerListener.h"
#include "support/MessagePump.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <vector>

namespace vantor::test
{

/** Runs the message loop until the predicate holds or the time is up; true when it held. */
inline bool pumpMessagesUntil (const std::function<bool()>& done, int timeoutMs = 2000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    // The predicate is asked before the clock is read and before messages run, so a condition that
    // already holds returns true without pumping, even with a timeout of 0.
    while (! done())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        vantor::test::runMessageLoop (5);
    }

    return true;
}

/** Runs every message posted so far (a marker posted now runs after all of them). */
inline void drainMessages()
{
    // The flag is shared with the marker because the wait below can time out first; a marker that
    // runs later then still writes to live memory, which a captured local would not give.
    auto ran = std::make_shared<std::atomic<bool>> (false);
    juce::MessageManager::callAsync ([ran]
                                     { *ran = true; });
    // Messages posted by the handlers that run here come after the marker, so they may still be
    // waiting on return.
    pumpMessagesUntil ([ran]
                       { return ran->load(); });
}

/** Counts every call of the processor's listener operations. */
struct RecordingProcessorListener : public brevin::PluginProcessor::Listener
{
    struct Call
    {
        juce::String what;
        // 1 or 0 for the three on/off reports; for ccMidiChan the channel as passed in.
        int value;
    };

    void isMidiEnabledChanged (brevin::PluginProcessor*, bool enabled) override { calls.push_back ({ "isMidiEnabled", enabled ? 1 : 0 }); }
    void isMidiProgramChangeEnabledChanged (brevin::PluginProcessor*, bool enabled) override { calls.push_back ({ "isMidiProgramChangeEnabled", enabled ? 1 : 0 }); }
    void ccMidiChanChanged (brevin::PluginProcessor*, int channel) override { calls.push_back ({ "ccMidiChan", channel }); }
    void midiLearnChanged (brevin::PluginProcessor*, bool active) override { calls.push_back ({ "midiLearn", active ? 1 : 0 }); }

    std::vector<Call> calls;
};

/** Records the host-facing reports of a processor, as JUCE's plug-in wrapper would see them. */
struct RecordingHost : public juce::AudioProcessorListener
{
    struct Report
    {
        int index;
        float value;
    };

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { reports.push_back ({ index, value }); }
    // The base class makes this pure virtual, so it must be here; changes reported this way leave
    // no trace in reports.
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::vector<Report> reports;
};

/** Counts every notification a preset-file manager sends. */
struct CountingPresetListener : public brevin::PresetFileManagerListener
{
    void presetSaved (brevin::PresetFileManager*, const juce::File&, const juce::String&) override { ++calls; }
    void presetLoaded (brevin::PresetFileManager*, const juce::File&, const juce::String&) override { ++calls; }
    void factoryFolderChanged (brevin::PresetFileManager*, const juce::File&) override { ++calls; }
    void designersFolderChanged (brevin::PresetFileManager*, const juce::File&) override { ++calls; }
    void userFolderChanged (brevin::PresetFileManager*, const juce::File&) override { ++calls; }
    void factoryPresetsListChanged (brevin::PresetFileManager*) override { ++calls; }
    void designersPresetsListChanged (brevin::PresetFileManager*) override { ++calls; }
    void userPresetsListChanged (brevin::PresetFileManager*) override { ++calls; }
    void presetRenamed (brevin::PresetFileManager*, const juce::File&, const juce::File&) override { ++calls; }
    void presetFileRemoved (brevin::PresetFileManager*, const juce::File&) override { ++calls; }
    void presetDeleted (brevin::PresetFileManager*, const juce::File&, const juce::String&) override { ++calls; }
    void recentPresetsChanged (brevin::PresetFileManager*, const juce::StringArray&) override { ++calls; }
    void bankCreated (brevin::PresetFileManager*, const juce::File&) override { ++calls; }
    void presetDirtyChanged (brevin::PresetFileManager*, const juce::File&, bool) override { ++calls; }

    // The total cannot tell one kind of notification from another; it suits a test that expects
    // none, by comparing it before and after.
    int calls = 0;
};

} // namespace vantor::test
