#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "framework/model/ConcurrentListenerList.h"
#include "framework/model/Param.h"
#include "framework/model/ParamContext.h"
#include "framework/model/ParamSet.h"
#include "framework/model/PresetProcessorContext.h"

#include <atomic>
#include <functional>
#include <memory>

namespace brevin
{

class EditorSetup;
class FrozenPresetStateManager;
class MidiProgramTable;
class ParamsMidiMapper;
class PluginPreferences;
class PreferencesStateManager;
class PresetFileManager;
class ProcessorParamsSet;

/** The framework's audio-processor base.

    The product derives from it and supplies the render, the parameter-change handler and the
    editor; the base owns everything that is not sound: the parameter set (whose order is the
    host's parameter order), the undo manager, the state managers, both preset-file managers,
    the per-user preferences, the MIDI settings, the share of the process-wide MIDI-program
    table, and the listeners of the editors.

    Construction: the product's constructor creates its parameters, adds them to paramSet,
    listens to each, and calls initialisePresetSystem() last.

    The host sees the parameters through JUCE's index-based interface (no JUCE parameter
    objects exist): index i is paramSet's parameter i, values cross normalised to 0..1, and a
    change that did not come from the host is reported to it exactly once.
*/
class PluginProcessor : public juce::AudioProcessor,
                        public Param::Listener,
                        public juce::AsyncUpdater,
                        public ParamContext,
                        public PresetProcessorContext
{
public:
    /** Wall-clock milliseconds since 1970; tests give processors a clock of their own. */
    using Clock = std::function<juce::int64()>;

    /** Observer of the MIDI settings and of MIDI learn. Whoever changes a setting calls the
        matching operation on every listener, the last registered first.
    */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void isMidiEnabledChanged (PluginProcessor* processor, bool enabled) = 0;
        virtual void isMidiProgramChangeEnabledChanged (PluginProcessor* processor, bool enabled) = 0;
        /** 0 = all channels. */
        virtual void ccMidiChanChanged (PluginProcessor* processor, int channel) = 0;
        virtual void midiLearnChanged (PluginProcessor* processor, bool active) = 0;
    };

    /** Builds the base: stereo buses "Input" and "Output", the empty parameter set, the share of
        the MIDI-program table, the undo manager, the preferences file, the MIDI mapper, the
        instance preferences and the host-parameter state.

        processorName is the name the host shows, and (without spaces, underscores, hyphens and
        colons) the product identifier that names the folders, the preferences file and the
        roots of preset files and of the host state. It is fixed here, because nothing the base
        constructor makes could reach a product's override of a virtual.
    */
    explicit PluginProcessor (const juce::String& processorName = "vantor", Clock clock = {});

    ~PluginProcessor() override;

    //==============================================================================
    // Hooks of the product.

    /** Called last by initialisePresetSystem: the product installs its value texts here. */
    virtual void initialiseParamTexts() {}

    /** The product's render, in place on the buffer. */
    virtual void processAudio (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) = 0;

    /** The block's MIDI input, in buffer order; called by the audio callback only while
        isMidiEnabled. A control change on the chosen channel (any while ccMidiChan is 0) goes
        to the MIDI mapper, which maps it to the parameter being learned first and then sets
        every parameter mapped to the controller; while program changes are enabled, program
        change n of any channel hands program n of the shared table to the message thread. The
        buffer is left as it is.
    */
    virtual void processMidi (juce::MidiBuffer& midi);

    virtual juce::String getAboutText();
    virtual juce::String getCreditsText();

    /** A new editor of the product (a brevin::PluginEditor; the caller owns it), or null while it
        has none. The product also answers hasEditor() accordingly.
    */
    virtual EditorSetup* createPluginEditor() = 0;

    /** A new preset-file root: tagged with the product identifier, with "company" and
        "version".
    */
    std::unique_ptr<juce::XmlElement> createPresetRootElement() const override;

    /** The product's parameter-change handler; runs on the thread of the change. */
    virtual void paramValueChanged (Param* param, int source, double value, double normalisedValue) = 0;

    /** Tells the host (unless the host made the change), then runs paramValueChanged. */
    void paramChanged (Param* param, int source, double value, double normalisedValue) override;

    /** Loads the preset that the last MIDI program change chose (message thread). */
    void handleAsyncUpdate() override;

    //==============================================================================
    // juce::AudioProcessor

    const juce::String getName() const final { return processorName; }

    using juce::AudioProcessor::processBlock;
    using juce::AudioProcessor::processBlockBypassed;

    /** Flush-to-zero and denormals-are-zero for the call (the caller's mode is restored after
        it, also when the render throws), then the MIDI hook while MIDI is enabled, then the
        render unless the block is empty.
    */
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    /** Leaves the buffer as it is. */
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }

    /** The product's editor with its update check, size limits and aspect ratio set; null when
        the product has no editor (hasEditor() is the product's answer).
    */
    juce::AudioProcessorEditor* createEditor() override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    // The host parameter bridge (JUCE's index-based parameter interface).

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    using juce::AudioProcessor::getParameterName;
    using juce::AudioProcessor::getParameterText;

    int getNumParameters() override;
    const juce::String getParameterName (int index) override;
    float getParameter (int index) override;
    juce::String getParameterText (int index, int maximumLength) override;
    int getParameterNumSteps (int index) override;
    float getParameterDefaultValue (int index) override;
    juce::String getParameterLabel (int index) const override;
    void setParameter (int index, float normalisedValue) override;
    bool isParameterAutomatable (int index) const override;
    bool isMetaParameter (int index) const override;

    /** True for whole-number and boolean parameters: hosts then offer their steps (an LV2
        description lists them), where a continuous control would let a switch sit at 0.3.
    */
    bool isParameterDiscrete (int index) const override;
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    /** Reports a change to the host with the parameter's index, unless the host made it
        (source host); the report's own echo through setParameter sets nothing.
    */
    void notifyHostOfParamChange (Param* param, int source, float normalisedValue);

    /** Tells the host's wrapper the value of every parameter, as a change of each; under any
        wrapper but LV2's it does nothing.

        JUCE's LV2 wrapper learns of values only from such reports, which it passes on to the
        host in its next run, and it answers no host's request for them: without a report an
        LV2 host shows every parameter at 0 from the start, and keeps its own view of any
        parameter that a restore leaves as it was (a host's write that the plug-in took as a
        nearby step, say). The product calls it once its wrapper listens, in prepareToPlay;
        setStateInformation calls it after a restore. The other wrappers read the values
        themselves after either.
    */
    void reportValuesToHost();

    /** The host's step count of a parameter: 2 for a boolean, else the number of values from
        minimum to maximum in steps of interval; a continuous parameter (interval 0 or less)
        reports JUCE's default count.
    */
    static int getHostNumSteps (const Param& param) noexcept;

    //==============================================================================
    // Contexts of the state managers and preset files.

    ParamSet& getParamSet() noexcept override { return paramSet; }
    const juce::Array<juce::AudioProcessorParameter*>& getHostParameters() const noexcept override { return getParameters(); }
    Param* midiLearnParam() const noexcept override { return learnParam.load(); }
    juce::String getProcessorName() const final { return processorName; }
    /** The product's version text (the project's version). */
    juce::String getVersionString() const override;
    juce::UndoManager& getUndoManager() noexcept override { return undoManager; }

    /** The processor's clock: milliseconds since 1970 (the wall clock unless a test gave its
        own). The editor's update check reads the time with it.
    */
    juce::int64 getCurrentTimeMillis() const { return clock(); }

    //==============================================================================
    // Host programs: the user, factory and designers presets, in that order.

    juce::StringArray getProgramList() const;

    /** Loads program index without undo (message thread), except within the first 1000 ms
        after creation and when index is the program selected last.
    */
    void loadProgram (int index);

    //==============================================================================
    // MIDI settings: written on the message thread and the host's (state restores), read on the
    // audio thread. Each setter tells every listener, the last registered first, when the value
    // changed.

    /** MIDI input is handled at all. */
    bool isMidiEnabled() const noexcept { return midiEnabled.load(); }
    void setMidiEnabled (bool shouldBeEnabled);

    /** Program changes load presets. */
    bool isMidiProgramChangeEnabled() const noexcept { return midiProgramChangeEnabled.load(); }
    void setMidiProgramChangeEnabled (bool shouldBeEnabled);

    /** The channel of control changes: 0 = all, 1 to 16 = that channel. */
    int ccMidiChan() const noexcept { return midiChannel.load(); }
    void setMidiChannel (int channel);

    //==============================================================================
    // MIDI learn: the widgets' learn call-outs begin and end it (message thread); the audio
    // thread maps the next control change to midiLearnParam().

    /** The number of open learn call-outs. */
    int midiLearnCount() const noexcept { return learnCount.load(); }

    /** A learn call-out opened for target (null when its parameter is not in the set): unless
        target already is midiLearnParam(), it becomes midiLearnParam() and the count rises;
        the first one tells every listener midiLearnChanged (true). */
    void beginMidiLearn (Param* target);

    /** A learn call-out closed: the count falls; the last one clears midiLearnParam() and tells
        every listener midiLearnChanged (false). The count never goes below 0. */
    void endMidiLearn();

    //==============================================================================
    /** The last editor size of this instance, -1 for none: written by the editor when it is
        resized and by the state restore, read by the editor when it opens and by the state
        save. The two change together. */
    int pluginEditorWidth() const noexcept { return widthOf (editorSize.load()); }
    int pluginEditorHeight() const noexcept { return heightOf (editorSize.load()); }
    void setPluginEditorSize (int width, int height) noexcept { editorSize.store (packSize (width, height)); }

    /** The host program selected last (or named by an older saved state); -1 for none. */
    int currentProgramIndex() const noexcept { return programIndex.load(); }

    /** The MIDI program that a program change chose last, -1 for none; the message thread loads
        it while isUpdatePending(). */
    int pendingMidiProgram() const noexcept { return pendingProgram.load(); }

    /** Forgets the selections that a session's MIDI and host make and no state saves: a program
        change not loaded yet is dropped and pendingMidiProgram() is -1, MIDI learn ends however
        many call-outs are open (every listener is told midiLearnChanged (false) when it was on),
        and no host program counts as selected (currentProgramIndex() is -1), so the next
        selection of any program loads it. The MIDI settings and the parameters stay as they
        are. Message thread. */
    void forgetProgramAndLearnSelections();

    /** The process-wide table of MIDI-program presets this processor shares. */
    MidiProgramTable* getMidiProgramTable() const noexcept { return midiProgramTable; }

    /** The echo guard of the host bridge: the source of the report under way, 0 for none. */
    int getHostChangeSource() const noexcept { return hostChangeSource.load(); }

    using juce::AudioProcessor::addListener;
    using juce::AudioProcessor::removeListener;
    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    //==============================================================================
    // What the framework's editors and managers reach directly: made by the constructor and
    // by initialisePresetSystem, kept until the processor goes; each guards its own state.

    juce::UndoManager undoManager { 30000, 30 };
    ParamSet paramSet;
    std::unique_ptr<ProcessorParamsSet> processorParamsSet;
    std::unique_ptr<PluginPreferences> preferences;
    std::unique_ptr<PresetFileManager> presetsManager;
    std::unique_ptr<ParamsMidiMapper> midiMapper;
    std::unique_ptr<PresetFileManager> midiPresetsManager;
    std::unique_ptr<FrozenPresetStateManager> frozenManager;
    std::unique_ptr<PreferencesStateManager> instancePrefs;

    static constexpr const char* presetExtension = ".vnpreset";
    static constexpr juce::int64 programSelectionDelayMs = 1000;

protected:
    /** Builds the preset system; the product calls it last in its constructor, after creating
        its parameters (message thread).
    */
    void initialisePresetSystem();

    /** Hands MIDI program n of the shared table to the message thread (audio thread). Returns
        false, and does nothing, when the table has no program n.
    */
    bool queueMidiProgram (int n) noexcept;

private:
    struct StateAttributes;

    static juce::int64 packSize (int width, int height) noexcept
    {
        return (juce::int64) (((juce::uint64) (juce::uint32) width << 32) | (juce::uint32) height);
    }

    static int widthOf (juce::int64 size) noexcept { return (int) (juce::uint32) ((juce::uint64) size >> 32); }
    static int heightOf (juce::int64 size) noexcept { return (int) (juce::uint32) (juce::uint64) size; }

    static juce::int64 wallClock();
    static std::unique_ptr<juce::XmlElement> readStateBlob (const void* data, int sizeInBytes);
    bool isRestorableState (const juce::XmlElement& root) const;
    void applyState (const juce::XmlElement& root);
    Param* getBridgedParam (int index) const noexcept;
    bool usesHostParameters() const noexcept;
    juce::int64 now() const { return clock(); }
    juce::String getLegacyPresetTag() const;

    const juce::String processorName;
    const Clock clock;
    const juce::int64 creationTime;

    /** The echo guard of the host bridge (see getHostChangeSource()). */
    std::atomic<int> hostChangeSource { 0 };

    MidiProgramTable* midiProgramTable = nullptr;

    /** The MIDI program that the audio thread chose last, -1 for none; the message thread
        loads it from the table.
    */
    std::atomic<int> pendingProgram { -1 };

    // Told from the message thread and from the host's thread (state restores) while editors
    // add and remove themselves on the message thread.
    ConcurrentListenerList<Listener> listeners;

    /** Width and height, in the high and low 32 bits, so that a save never sees half a resize. */
    std::atomic<juce::int64> editorSize { packSize (-1, -1) };

    std::atomic<int> programIndex { -1 };

    std::atomic<Param*> learnParam { nullptr };
    std::atomic<int> learnCount { 0 };
    std::atomic<int> midiChannel { 0 };
    std::atomic<bool> midiEnabled { false };
    std::atomic<bool> midiProgramChangeEnabled { false };

    // Made once on the message thread, so that a host thread only copies it.
    juce::WeakReference<PluginProcessor> selfReference;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PluginProcessor)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginProcessor)
};

} // namespace brevin
