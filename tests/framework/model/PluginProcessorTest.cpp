/*
 * Drives a test processor through construction, saved state, MIDI learn, editor creation and audio
 * blocks, and checks what each leaves behind. The tests that pass something on between sessions
 * build one processor, let it go, and build a second over the same support folders, which the base
 * fixture resets before each test. Editor tests take their time from a manual clock and their
 * cases from a table. Audio tests share a prepared processor, a filled buffer and a MIDI buffer,
 * and set the thread's floating-point mode themselves so that a missing restore shows.
 */
#include <gtest/gtest.h>

#include "framework/model/FrozenPresetStateManager.h"
#include "framework/model/ParamChangeSource.h"
#include "framework/model/ParamsMidiMapper.h"
#include "framework/model/PluginPreferences.h"
#include "framework/model/PresetFileManager.h"
#include "framework/model/PresetFolders.h"
#include "support/ProcessorTestSupport.h"
#include "support/TestFolders.h"
#include "support/TestPluginProcessor.h"

#include <atomic>
#include <limits>
#include <thread>

#if JUCE_INTEL
    #include <xmmintrin.h>
#endif

namespace
{
using vantor::test::ManualClock;
using vantor::test::TestFolders;
using vantor::test::TestPluginEditor;
using vantor::test::TestPluginProcessor;

// Processors read preferences and default presets from the support folders when they are built.
// Resetting those folders first keeps one test's defaults from turning up in the next one's
// processor.
class ProcessorBase : public ::testing::Test
{
protected:
    void SetUp() override { TestFolders::resetSupportFolders(); }
};

/** Every file and folder below a folder, as paths relative to it. */
juce::StringArray everythingBelow (const juce::File& folder)
{
    // A directory iterator promises no order, so the list is sorted before it is returned. Two
    // snapshots of an unchanged folder then compare equal.
    juce::StringArray paths;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
        paths.add (entry.getFile().getRelativePathFrom (folder));
    paths.sort (false);
    return paths;
}

//==============================================================================
TEST_F (ProcessorBase, HasStereoBusesAndTakesMidiOnly)
{
    TestPluginProcessor processor;

    // The counts are asserted, not just expected, because getBus returns null for a missing bus
    // and the lines below dereference it.
    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getBus (true, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (processor.getBus (false, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_TRUE (processor.getBus (true, 0)->isEnabled());
    EXPECT_TRUE (processor.getBus (false, 0)->isEnabled());
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_EQ (processor.getName(), "vantor");
    EXPECT_EQ (processor.getVersionString(), "1.5.0");
}

TEST_F (ProcessorBase, StartsWithItsSettingsAtRest)
{
    TestPluginProcessor processor;

    // A width or height of -1 stands for a size that was never set. A saved state can hold the
    // same pair, as the editor size test allows for.
    EXPECT_EQ (processor.pluginEditorWidth(), -1);
    EXPECT_EQ (processor.pluginEditorHeight(), -1);
    EXPECT_EQ (processor.currentProgramIndex(), -1);
    EXPECT_EQ (processor.ccMidiChan(), 0);
    EXPECT_FALSE (processor.isMidiEnabled());
    EXPECT_FALSE (processor.isMidiProgramChangeEnabled());
    EXPECT_EQ (processor.midiLearnParam(), nullptr);
    EXPECT_EQ (processor.getHostChangeSource(), 0);
    EXPECT_EQ (processor.getProductIdentifier(), "vantor");
    ASSERT_NE (processor.presetsManager, nullptr);
    ASSERT_NE (processor.midiPresetsManager, nullptr);
    EXPECT_EQ (processor.presetsManager->getPreferencesKey(), "PARAMS");
    EXPECT_EQ (processor.midiPresetsManager->getPreferencesKey(), "MIDImapping");
    EXPECT_EQ (processor.midiPresetsManager->designersFolder, juce::File());
}

TEST_F (ProcessorBase, MakesEveryFolderAndFileOnlyBelowTheSupportBases)
{
    // The snapshot is taken before the processor exists and compared after it is destroyed, so
    // files written by its constructor or destructor count as well.
    const auto homeBefore = everythingBelow (TestFolders::home());

    {
        TestPluginProcessor processor;
        // Changing a value gives saveIfNeeded something to write, so the check for the settings
        // file does not depend on construction alone creating it.
        processor.preferences->setValue ("probe", "1");
        processor.preferences->saveIfNeeded();
    }

    EXPECT_EQ (everythingBelow (TestFolders::home()), homeBefore);

    const auto user = TestFolders::userBase().getChildFile ("Zentrel/vantor");
    const auto system = TestFolders::systemBase().getChildFile ("Zentrel/vantor");

    EXPECT_TRUE (user.getChildFile ("presets").isDirectory());
    EXPECT_TRUE (user.getChildFile ("presets/MIDI Programs").isDirectory());
    EXPECT_TRUE (user.getChildFile ("midi").isDirectory());
    EXPECT_TRUE (system.getChildFile ("presets").isDirectory());
    EXPECT_TRUE (system.getChildFile ("DesignersPresets").isDirectory());
    EXPECT_TRUE (system.getChildFile ("midi").isDirectory());
    EXPECT_TRUE (user.getChildFile ("vantor.settings").existsAsFile());
    EXPECT_EQ (brevin::PluginPreferences::getPreferencesFile ("vantor"), user.getChildFile ("vantor.settings"));
}

TEST_F (ProcessorBase, LoadsTheDefaultPresetsWithoutUndo)
{
    const auto preset = brevin::PresetFolders::userPresetsFolder ("Zentrel", "vantor").getChildFile ("Default.vnpreset");
    const auto mapping = brevin::PresetFolders::userMidiFolder ("Zentrel", "vantor").getChildFile ("Default map.vnpreset");

    {
        // The inner block ends this processor before the second one is built. What the second
        // holds must then come from the files and preferences left behind.
        TestPluginProcessor first;
        first.param ("mix").setValue (brevin::ParamChangeSource::widget, nullptr, 12.0);
        ASSERT_TRUE (first.presetsManager->savePresetFile (preset));
        first.midiMapper->setMapping (21, "gain");
        ASSERT_TRUE (first.midiPresetsManager->savePresetFile (mapping));
        // Each default is stored as a full path under the preferences key of its own manager.
        // PARAMS belongs to the presets and MIDImapping to the MIDI maps, so the two defaults do
        // not overwrite each other.
        brevin::PresetFileManager::setDefaultPresetName (first.preferences.get(), "PARAMS", preset.getFullPathName());
        brevin::PresetFileManager::setDefaultPresetName (first.preferences.get(), "MIDImapping", mapping.getFullPathName());
    }

    TestPluginProcessor second;
    EXPECT_EQ (second.presetsManager->currentFile(), preset);
    EXPECT_FALSE (second.presetsManager->modified());
    EXPECT_DOUBLE_EQ (second.param ("mix").getValue(), 12.0);
    EXPECT_EQ (second.midiPresetsManager->currentFile(), mapping);
    EXPECT_FALSE (second.midiPresetsManager->modified());
    EXPECT_EQ (second.midiMapper->getCCForParam ("gain"), 21);
    // Loading defaults while starting up must leave no undo step, or the user's first undo would
    // take back the preset instead of an edit.
    EXPECT_FALSE (second.undoManager.canUndo());
}

TEST_F (ProcessorBase, RecallsTheDefaultFrozenParameters)
{
    {
        TestPluginProcessor first;
        // Freezing alone concerns this instance. The next line stores the frozen set in the
        // preferences, where the second processor finds it.
        first.frozenManager->setFrozen ("gain", true);
        first.frozenManager->saveFrozenAsDefault (*first.preferences);
    }

    TestPluginProcessor second;
    EXPECT_TRUE (second.frozenManager->isFrozen ("gain"));
    // The frozen state can be read from the manager and from the parameter's own atomic flag, and
    // recalling the defaults has to set both.
    EXPECT_TRUE (second.param ("gain").frozen.load());
    // A parameter that was not frozen shows that the recall picks by ID and does not freeze the
    // whole set.
    EXPECT_FALSE (second.frozenManager->isFrozen ("mix"));
}

TEST_F (ProcessorBase, PresetRootIsTaggedWithTheProductIdentifier)
{
    TestPluginProcessor::Options options;
    // The name holds an underscore, a hyphen, a colon and a space. The identifier drops all four
    // and keeps the letters, giving MyProductX, while getName still returns the name as typed.
    options.name = "My_Pro-duct: X";
    TestPluginProcessor processor (options);

    const auto root = processor.createPresetRootElement();
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getTagName(), "MyProductX");
    EXPECT_EQ (root->getStringAttribute ("company"), "Zentrel");
    EXPECT_EQ (root->getStringAttribute ("version"), "1.5.0");
    // The exact count fixes the root's attributes to company and version, so a further one added
    // to the root fails here.
    EXPECT_EQ (root->getNumAttributes(), 2);
    EXPECT_EQ (processor.getName(), "My_Pro-duct: X");

    // Its folders and preferences carry the identifier too, from construction on.
    EXPECT_TRUE (TestFolders::userBase().getChildFile ("Zentrel/MyProductX/presets").isDirectory());
    EXPECT_EQ (processor.preferences->getFile(), brevin::PluginPreferences::getPreferencesFile ("MyProductX"));
}

TEST_F (ProcessorBase, AboutTextNamesTheWrapperAndVersion)
{
    TestPluginProcessor processor;
    // JUCE describes the wrapper type as Undefined when no plug-in wrapper created the processor,
    // as in this test. What stands between the parentheses is left unchecked.
    EXPECT_TRUE (processor.getAboutText().startsWith ("vantor - Undefined \n\nversion 1.5.0  ("));
    EXPECT_TRUE (processor.getAboutText().endsWith (")"));
}

//==============================================================================
TEST_F (ProcessorBase, MidiLearnCountsItsCallOutsAndAnnouncesOnlyItsStartAndEnd)
{
    TestPluginProcessor processor;
    vantor::test::RecordingProcessorListener listener;
    processor.addListener (&listener);
    auto* gain = processor.paramSet.getParam ("gain");
    auto* mix = processor.paramSet.getParam ("mix");

    // The count runs 1 for gain, still 1 for gain again, 2 for mix, then 1, 0 and 0 over the three
    // ends. The newest target stays until the count reaches 0, so the first end leaves mix in
    // place and does not go back to gain.
    processor.beginMidiLearn (gain);
    EXPECT_EQ (processor.midiLearnParam(), gain);
    EXPECT_EQ (processor.midiLearnCount(), 1);

    // A call-out for the parameter being learned already changes nothing.
    processor.beginMidiLearn (gain);
    EXPECT_EQ (processor.midiLearnCount(), 1);

    processor.beginMidiLearn (mix);
    EXPECT_EQ (processor.midiLearnParam(), mix);
    EXPECT_EQ (processor.midiLearnCount(), 2);

    processor.endMidiLearn();
    EXPECT_EQ (processor.midiLearnParam(), mix);
    EXPECT_EQ (processor.midiLearnCount(), 1);

    processor.endMidiLearn();
    EXPECT_EQ (processor.midiLearnParam(), nullptr);
    EXPECT_EQ (processor.midiLearnCount(), 0);

    // Closing a call-out that raised nothing keeps the count at 0 and the target clear.
    processor.endMidiLearn();
    EXPECT_EQ (processor.midiLearnParam(), nullptr);
    EXPECT_EQ (processor.midiLearnCount(), 0);

    // Six operations give three calls, with the value 1 once and 0 twice. Moving on from gain to
    // mix is therefore not announced as a second start.
    ASSERT_EQ (listener.calls.size(), 3u);
    EXPECT_EQ (listener.calls[0].what, "midiLearn");
    EXPECT_EQ (listener.calls[0].value, 1);
    EXPECT_EQ (listener.calls[1].value, 0);
    EXPECT_EQ (listener.calls[2].value, 0);

    // The listener was declared after the processor and is destroyed before it, so it has to be
    // removed while both exist.
    processor.removeListener (&listener);
}

TEST_F (ProcessorBase, TheEditorSizeIsSavedAsOnePair)
{
    TestPluginProcessor processor;
    std::atomic<bool> done { false };

    // A resize on one thread while the host saves on another: every saved state holds one of
    // the sizes set, never the width of one and the height of the other.
    std::thread resizing ([&]
                          {
        // Even rounds set 900 x 450 and odd rounds 1200 x 600. The two sizes share neither width
        // nor height, so a mixed pair such as 900 x 600 can only come from a torn read or write.
        for (int i = 0; ! done; ++i)
            processor.setPluginEditorSize (i % 2 == 0 ? 900 : 1200, i % 2 == 0 ? 450 : 600); });

    for (int i = 0; i < 300; ++i)
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        const auto root = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
        ASSERT_NE (root, nullptr);
        const auto width = root->getIntAttribute ("pluginEditorWidth");
        const auto height = root->getIntAttribute ("pluginEditorHeight");
        // The pair of -1 is allowed because the first saves may run before the other thread has
        // set any size.
        EXPECT_TRUE ((width == 900 && height == 450) || (width == 1200 && height == 600) || (width == -1 && height == -1))
            << width << " x " << height;
    }

    // The flag must be set before the join, since the resizing loop has no other way to end.
    done = true;
    resizing.join();
}

//==============================================================================
TEST_F (ProcessorBase, HasNoEditorUntilTheProductHasOne)
{
    TestPluginProcessor processor;
    EXPECT_FALSE (processor.hasEditor());
    EXPECT_EQ (processor.createEditor(), nullptr);
    EXPECT_EQ (processor.createEditorIfNeeded(), nullptr);
}

// One row of the update check table. The elapsed time is counted back from the manual clock's
// present, so the rows do not depend on the real time.
struct VersionCheckCase
{
    bool setting;
    juce::int64 sinceLastCheckMs;
    bool hasChecker;
    bool expectStarted;
};

// The fixture keeps the folder reset of its base and adds the table row, which the test reads
// through GetParam.
class EditorCreation : public ProcessorBase,
                       public ::testing::WithParamInterface<VersionCheckCase>
{
};

TEST_P (EditorCreation, AppliesLimitsAndStartsTheUpdateCheckOnlyWhenDue)
{
    const auto& c = GetParam();
    ManualClock clock;
    TestPluginProcessor::Options options;
    options.clock = clock.function();
    options.withEditor = true;
    TestPluginProcessor processor (options);
    processor.editorChecksVersion = c.setting;
    // The last check is placed relative to the test clock: with 86400000 in the row it lies
    // exactly one day back. These members are set before createEditor, so the new editor is made
    // with them in place.
    processor.editorLastVersionCheck = clock.millis->load() - c.sinceLastCheckMs;
    processor.editorHasUpdateChecker = c.hasChecker;

    ASSERT_TRUE (processor.hasEditor());
    // createEditor hands ownership to the caller. The pointer is declared after the processor, so
    // the editor is deleted first, as JUCE requires.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    auto* e = dynamic_cast<TestPluginEditor*> (editor.get());
    ASSERT_NE (e, nullptr);

    // The address goes to the update checker; an editor whose checker was taken away keeps none.
    EXPECT_EQ (e->getUpdateCheckAddress().toString (false),
               c.hasChecker ? "https://example.com/vantor/releasenotes/" : "");
    EXPECT_EQ (e->getProductPageAddress(), "https://example.com/vantor/");

    // The start may become visible only after queued messages have run, so the positive case pumps
    // the message loop until it does.
    if (c.expectStarted)
        EXPECT_TRUE (vantor::test::pumpMessagesUntil ([e]
                                                      { return e->checkerStarted(); }));
    else
        EXPECT_FALSE (e->checkerStarted());

    auto* constrainer = e->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    // The minimum of 636 x 318 already has the ratio 2:1, so it does not conflict with the fixed
    // aspect ratio below.
    EXPECT_EQ (constrainer->getMinimumWidth(), 636);
    EXPECT_EQ (constrainer->getMinimumHeight(), 318);
    EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), 2.0);

    // The correction resized the editor, and every resize replaces the maximum by the user
    // area of the editor's display (its height less 90); without a display it stays.
    const auto display = brevin::DisplaySource::findDisplayForPoint (brevin::DisplaySource::system().getDisplays(), {});

    if (display.has_value())
    {
        // The larger of display and minimum is taken, so a small screen cannot push the maximum
        // below the minimum. A user area of 1920 x 1040 gives 1920 x 950, while one of 600 x 400
        // gives 636 x 318.
        EXPECT_EQ (constrainer->getMaximumWidth(), std::max (display->userArea.getWidth(), 636));
        EXPECT_EQ (constrainer->getMaximumHeight(), std::max (display->userArea.getHeight() - 90, 318));
    }
    else
    {
        EXPECT_EQ (constrainer->getMaximumWidth(), 1600);
        EXPECT_EQ (constrainer->getMaximumHeight(), 800);
    }

    // The editor asked for 2000 x 300; it now lies within the limits at 2:1.
    EXPECT_LE (e->getWidth(), 1600);
    EXPECT_GE (e->getWidth(), 636);
    EXPECT_LE (e->getHeight(), 800);
    EXPECT_GE (e->getHeight(), 318);
    // Whole pixels cannot always hit 2:1 exactly. At the smallest height of 318, one pixel of
    // width moves the ratio by about 0.003, well within the tolerance.
    EXPECT_NEAR ((double) e->getWidth() / e->getHeight(), 2.0, 0.01);
}

// The first and third rows fix the boundary: exactly 86400000 ms since the last check starts a new
// one, and one millisecond less does not. The last two rows are long overdue, so only the setting
// or the absent checker can hold the check back.
INSTANTIATE_TEST_SUITE_P (Cases, EditorCreation, ::testing::Values (VersionCheckCase { true, 86400000, true, true }, VersionCheckCase { true, 3 * 86400000LL, true, true }, VersionCheckCase { true, 86399999, true, false }, VersionCheckCase { false, 10 * 86400000LL, true, false }, VersionCheckCase { true, 10 * 86400000LL, false, false }));

//==============================================================================
// The thread's floating-point control register, read and written directly.
#if JUCE_INTEL
constexpr juce::uint64 noDenormalsBits = 0x8040; // MXCSR flush-to-zero and denormals-are-zero
constexpr juce::uint64 roundTowardZero = 0x6000; // MXCSR rounding control: toward zero
constexpr bool canControlFpMode = true;
juce::uint64 readFpMode() { return _mm_getcsr(); }
void writeFpMode (juce::uint64 mode) { _mm_setcsr ((unsigned int) mode); }
#elif JUCE_ARM && JUCE_64BIT
constexpr juce::uint64 noDenormalsBits = 1 << 24; // FPCR flush-to-zero
constexpr juce::uint64 roundTowardZero = 3 << 22; // FPCR rounding mode: toward zero
constexpr bool canControlFpMode = true;
juce::uint64 readFpMode()
{
    juce::uint64 mode;
    // The volatile qualifier keeps the compiler from reusing an earlier read. The tests read the
    // register before and after a call and need two real reads.
    asm volatile("mrs %0, fpcr"
                 : "=r"(mode));
    return mode;
}
void writeFpMode (juce::uint64 mode) { asm volatile("msr fpcr, %0"
                                                    :
                                                    : "r"(mode)); }
#else
// The fallback lets the tests compile on other processors, where canControlFpMode makes them skip
// before they rely on these values.
constexpr juce::uint64 noDenormalsBits = 0, roundTowardZero = 0;
constexpr bool canControlFpMode = false;
juce::uint64 readFpMode() { return 0; }
void writeFpMode (juce::uint64) {}
#endif

/** Puts the thread in a floating-point mode of the test's choosing and restores it after. */
struct ScopedFpMode
{
    // The old mode is read in the initialiser, before the body writes the new one. The destructor
    // puts it back even when a failed assertion leaves the test early.
    explicit ScopedFpMode (juce::uint64 mode) : saved (readFpMode()) { writeFpMode (mode); }
    ~ScopedFpMode() { writeFpMode (saved); }

    const juce::uint64 saved;
};

// Each test gets a fresh processor, prepared for 48 kHz and blocks of 64 samples, and a stereo
// buffer of that length. MIDI handling stays off until a test turns it on.
class AudioCallback : public ProcessorBase
{
protected:
    void SetUp() override
    {
        ProcessorBase::SetUp();
        processor = std::make_unique<TestPluginProcessor>();
        processor->prepareToPlay (48000.0, 64);
        buffer.setSize (2, 64);

        // The channels carry the same sine at different phases: the first samples are 0 and about
        // 0.84. Swapped, cleared or copied channels therefore do not pass for untouched ones.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 64; ++i)
                buffer.setSample (ch, i, std::sin ((float) i * 0.1f + (float) ch));
    }

    std::unique_ptr<TestPluginProcessor> processor;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
};

TEST_F (AudioCallback, FlushesDenormalsForTheCallAndRestoresTheCallersMode)
{
    if (! canControlFpMode)
        GTEST_SKIP() << "no floating-point control register on this platform";

    // The caller's mode keeps denormals and rounds toward zero, which is not the usual default. A
    // processor that reset the register to the default, or cleared just its own bits, would not
    // match it afterwards.
    const auto callerMode = (readFpMode() & ~noDenormalsBits) | roundTowardZero;
    const ScopedFpMode mode (callerMode);

    // The smallest denormal times 64 is 2^-143, still below the smallest normal float of 2^-126.
    // The variable is volatile so that the arithmetic on it happens at run time, in the mode under
    // test.
    volatile float denormal = std::numeric_limits<float>::denorm_min() * 64.0f;
    processor->renderInput = &denormal;
    processor->processBlock (buffer, midi);

    EXPECT_TRUE (processor->renderSawNoDenormals.load());
    EXPECT_EQ (processor->renderOutput, 0.0f);
    EXPECT_EQ (readFpMode(), callerMode);

    // The same without the processor: the caller's mode keeps denormals.
    volatile float half = denormal * 0.5f;
    // Half of the value is still a representable denormal, so the 0 from the render came from the
    // flushing mode and not from the number being too small.
    EXPECT_GT (half, 0.0f);
}

TEST_F (AudioCallback, RestoresTheCallersModeWhenTheRenderThrows)
{
    if (! canControlFpMode)
        GTEST_SKIP() << "no floating-point control register on this platform";

    const auto callerMode = (readFpMode() & ~noDenormalsBits) | roundTowardZero;
    const ScopedFpMode mode (callerMode);

    processor->throwFromRender = true;
    // The mode has to be back by the time the exception leaves processBlock, so the restore must
    // happen during unwinding and not in a statement after the render.
    EXPECT_THROW (processor->processBlock (buffer, midi), std::runtime_error);
    EXPECT_EQ (readFpMode(), callerMode);
}

TEST_F (AudioCallback, HandlesMidiOnlyWhileEnabledAndAlwaysRenders)
{
    // The same buffer goes into both calls. The event must survive the first block to be there for
    // the second, and the last check finds it still in place.
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 0);

    processor->processBlock (buffer, midi);
    EXPECT_EQ (processor->midiCalls.load(), 0);
    EXPECT_EQ (processor->renderCalls.load(), 1);

    processor->setMidiEnabled (true);
    processor->processBlock (buffer, midi);
    EXPECT_EQ (processor->midiCalls.load(), 1);
    EXPECT_EQ (processor->renderCalls.load(), 2);
    EXPECT_EQ (midi.getNumEvents(), 1);
}

TEST_F (AudioCallback, BypassLeavesTheInputUntouched)
{
    // The copy holds its own samples, so changes made to the processed buffer cannot reach the
    // reference.
    const juce::AudioBuffer<float> input (buffer);
    // MIDI is turned on so that the count of 0 below is owed to the bypass and not to disabled
    // MIDI.
    processor->setMidiEnabled (true);

    processor->processBlockBypassed (buffer, midi);

    EXPECT_EQ (processor->renderCalls.load(), 0);
    EXPECT_EQ (processor->midiCalls.load(), 0);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ (buffer.getSample (ch, i), input.getSample (ch, i));
}

TEST_F (AudioCallback, EmptyBlocksReachNoRender)
{
    processor->setMidiEnabled (true);

    juce::AudioBuffer<float> noSamples (2, 0);
    processor->processBlock (noSamples, midi);

    // The buffer has no channels but 64 samples, the other way for a block to be empty. The array
    // has one null entry because C++ allows no array of length zero, and with a channel count of 0
    // it is not used.
    float* noChannels[1] = { nullptr };
    juce::AudioBuffer<float> empty (noChannels, 0, 64);
    processor->processBlock (empty, midi);

    EXPECT_EQ (processor->renderCalls.load(), 0);
    EXPECT_EQ (processor->midiCalls.load(), 2); // MIDI of an empty block is still taken

    // A real block after them renders as usual.
    processor->processBlock (buffer, midi);
    EXPECT_EQ (processor->renderCalls.load(), 1);
}

} // namespace
