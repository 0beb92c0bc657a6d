/*
 * Exercises the bar at the bottom of a plug-in editor: its MIDI switch, preset menu, learn mode,
 * tooltip strip and save confirmation. Each test sets up the processor and the preset folders
 * first, then gets the bar, in most cases through makeFooter(), which builds the editor around
 * that processor. Input goes in as triggered clicks, as menu ids handed straight to
 * midiMenuItemChosen(), or as controller messages run through processBlock() on a separate thread.
 * Clicks and changes made on other threads reach the bar through the message loop, so the tests
 * pump it before they check the result. The last tests also use a real desktop window and write
 * pictures.
 */
#include <gtest/gtest.h>

#include "framework/editor/MidiCCLearnComponent.h"
#include "framework/editor/PluginFooterComponent.h"
#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/ComponentUnderMouseFinder.h"
#include "framework/gui/HostForegroundCheck.h"
#include "framework/gui/BrevinLookAndFeel.h"
#include "framework/gui/Fader.h"
#include "framework/model/ParamsMidiMapper.h"
#include "framework/model/PresetFileManager.h"
#include "support/DesktopMouse.h"
#include "support/MessagePump.h"
#include "support/MidiInputFixtures.h"
#include "support/ProcessorTestSupport.h"
#include "support/RenderHarness.h"
#include "support/TestFolders.h"
#include "support/TestPluginProcessor.h"

#include <thread>

namespace
{
using namespace vantor::test;
using brevin::PluginFooterComponent;

/** A processor base without parameters: the bar then has no MIDI controls. */
class NoParamsProcessor : public brevin::PluginProcessor
{
public:
    NoParamsProcessor() { initialisePresetSystem(); }

    void processAudio (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    void paramValueChanged (brevin::Param*, int, double, double) override {}
    // The test builds its editor itself, in a scope of its own, so this factory has nothing to
    // supply.
    brevin::EditorSetup* createPluginEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    double getTailLengthSeconds() const override { return 0.0; }
};

class NoParamsEditor : public brevin::PluginEditor
{
public:
    explicit NoParamsEditor (brevin::PluginProcessor& p) : brevin::PluginEditor (p) { setSize (900, 450); }
    juce::String getReleaseNotesUrl() override { return {}; }
    juce::String getProductPageUrl() override { return {}; }
    // The start size and both limits keep the ratio given below: 900 / 450, 636 / 318 and 1600 /
    // 800 are all 2.0.
    SizeLimits getSizeLimits() override { return { 636, 318, 1600, 800 }; }
    double getAspectRatio() override { return 2.0; }
};

/** The component the test says is under the mouse, and a host always in front. */
class FixedFinder : public brevin::ComponentUnderMouseFinder
{
public:
    juce::Component* findComponentUnderMouse() override { return component; }
    // Not owned. A test sets it before each tick of the strip it wants to check, and null stands
    // for nothing under the mouse.
    juce::Component* component = nullptr;
};

// Takes the real window order out of the tooltip tests, whose results would otherwise depend on
// which application is in front while they run.
class InFront : public brevin::HostForegroundCheck
{
public:
    bool isHostInForeground() override { return true; }
};

/** The test editor, recording the widget lock the bar asks for. */
class LockRecordingEditor : public TestPluginEditor
{
public:
    using TestPluginEditor::TestPluginEditor;

    void setWidgetsLocked (bool locked) override
    {
        // Recorded and then passed on, so the widgets really are locked: the end-to-end test
        // checks the fader itself, not just this list.
        locks.push_back (locked);
        TestPluginEditor::setWidgetsLocked (locked);
    }

    // One entry per call, in order and with repeats, so comparing the whole list also shows that
    // no lock or unlock was sent twice.
    std::vector<bool> locks;
};

class PluginFooterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Done while no processor exists, so no live preset manager has its folders changed
        // underneath it.
        TestFolders::resetSupportFolders();
        processor = std::make_unique<TestPluginProcessor>();
    }

    void TearDown() override
    {
        // An open menu may be a child of the editor and closes asynchronously, so it is dismissed
        // and the loop pumped while the editor still exists.
        juce::PopupMenu::dismissAllActiveMenus();
        runMessageLoop (20);

        // The editor is null in tests that never called makeFooter() and in the one that destroys
        // it itself.
        if (editor != nullptr)
            editor->setLookAndFeel (nullptr);

        // The editor refers to the processor, so it goes first; the loop then runs while the
        // processor is still alive, for messages the closing editor has left behind.
        editor.reset();
        runMessageLoop (10);
        // Runs after every test, including those that never added the listener, and has to come
        // before the processor is gone.
        processor->removeListener (&listener);
        processor.reset();
    }

    /** The editor, with the MIDI bar it builds, as the product lays it out at 900 x 450. */
    PluginFooterComponent& makeFooter()
    {
        // State set on the processor before this point is what the bar must show on opening. The
        // returned reference is valid only as long as this editor: a second call or editor.reset()
        // leaves it dangling.
        editor = std::make_unique<LockRecordingEditor> (*processor);
        editor->setSize (900, 450);
        editor->setLookAndFeel (&lnf);

        auto& footer = *editor->footer;
        footer.setLookAndFeel (&lnf);
        // The bottom 30 pixels of the 450 high editor (420 + 30), at full width. Sizes checked
        // later, such as the strip's 630 x 29, follow from these numbers.
        footer.setBounds (0, 420, 900, 30);
        return footer;
    }

    // Needs makeFooter() first, since it reads through the editor pointer.
    const std::vector<bool>& locks() const { return editor->locks; }

    /** The editor's move detector closes menus and call-outs whenever the window moves, and
        the test display places a new window a little later: the desktop tests open theirs once
        the window is in front and has kept its place for several of the detector's ticks.
    */
    void waitUntilTheWindowStaysPut()
    {
        // There is a peer only once the editor is on the desktop, so a DesktopMouse has to be
        // created before this call. A failed ASSERT here leaves this helper, not the calling test.
        auto* peer = editor->getPeer();
        ASSERT_NE (peer, nullptr);

        // In front, so that the detector follows the window from now on (while the host is in
        // the background it does not, and its first look afterwards counts as a move).
        editor->toFront (true);
        // The window's origin in screen coordinates, the reference for the first comparison.
        auto last = peer->localToGlobal (juce::Point<float>());

        // Stops after four unchanged positions in a row; one move sets the count back to 0. Same,
        // same, moved, then four times the same gives 1, 2, 0, 1, 2, 3, 4 and ends after seven
        // rounds. After 40 rounds it returns without reporting a failure, so a restless window
        // cannot hang the test.
        for (int still = 0, tries = 0; still < 4 && tries < 40; ++tries)
        {
            // Paced by the detector's own interval, so that four still rounds cover about four of
            // its ticks.
            DesktopMouse::settle (brevin::PluginMoveDetector::intervalMs);
            const auto now = peer->localToGlobal (juce::Point<float>());
            still = now == last ? still + 1 : 0;
            last = now;
        }
    }

    /** A user MIDI preset holding the current mapping, now the current one. */
    juce::File saveUserMidiPreset (const juce::String& name)
    {
        const auto file = manager().userFolder.getChildFile (name + brevin::PluginProcessor::presetExtension);
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return
        // void.
        EXPECT_TRUE (manager().savePresetFile (file));
        return file;
    }

    // The manager of the MIDI mappings; the processor's presetsManager is a different one, and the
    // bar has to ignore its notifications.
    brevin::PresetFileManager& manager() { return *processor->midiPresetsManager; }
    brevin::ParamsMidiMapper& mapper() { return *processor->midiMapper; }

    /** The menu's items (searched in sub-menus too) by id. */
    static const juce::PopupMenu::Item* findItem (const juce::PopupMenu& menu, int id)
    {
        // Returns the first match, or null if no item has the id. The pointer leads into the
        // menu's own items, so it must not be kept across a rebuild of the menu.
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            if (it.getItem().itemID == id)
                return &it.getItem();

        return nullptr;
    }

    void runAudioBlock (std::initializer_list<juce::MidiMessage> messages)
    {
        // An initializer_list only refers to a temporary array, so the thread's lambda gets a copy
        // that owns its messages.
        std::vector<juce::MidiMessage> copy (messages);
        std::thread audio ([this, copy]
                           {
                               juce::AudioBuffer<float> buffer (2, 32);
                               buffer.clear();
                               juce::MidiBuffer midi;

                               // All messages sit at sample 0; a MidiBuffer keeps events with
                               // equal positions in the order they were added.
                               for (const auto& m : copy)
                                   midi.addEvent (m, 0);

                               processor->processBlock (buffer, midi); });
        // After the join the block's direct effects can be read from the test. What it posted to
        // the message thread is still waiting for runMessageLoop().
        audio.join();
    }

    // Declared before the editor and so destroyed after it, because the components hold on to it
    // while they live.
    brevin::BrevinLookAndFeel lnf;
    std::unique_ptr<TestPluginProcessor> processor;
    std::unique_ptr<LockRecordingEditor> editor;
    RecordingProcessorListener listener;
};

//==============================================================================
TEST_F (PluginFooterTest, StatesOffOnAndLearning)
{
    auto& bar = makeFooter();
    auto& toggle = bar.getMidiToggleButton();

    // One row of the state table. othersEnabled covers the toggle, freeze, preferences and preset
    // buttons together; blinking covers both the bar's timer and its learn mode, which must agree.
    struct Expected
    {
        const char* state;
        bool toggleOn, presetShown, indicatorShown, othersEnabled, blinking;
        const char* tooltip;
    };

    const auto check = [&] (const Expected& e)
    {
        SCOPED_TRACE (e.state);
        EXPECT_EQ (toggle.getToggleState(), e.toggleOn);
        EXPECT_EQ (toggle.getTooltip(), e.toggleOn ? "Disable MIDI" : "Enable MIDI");
        // isVisible() reads the component's own flag, so it works although this editor is never
        // put on the desktop; isShowing() would be false throughout.
        EXPECT_TRUE (toggle.isVisible());
        EXPECT_TRUE (bar.getFreezeButton().isVisible());
        EXPECT_TRUE (bar.getPreferencesButton().isVisible());
        EXPECT_EQ (bar.getMidiPresetButton().isVisible(), e.presetShown);
        EXPECT_EQ (bar.getMidiLearnIndicator().isVisible(), e.indicatorShown);
        // isEnabled() also asks the parents, so a true here means that the bar and the editor are
        // enabled as well.
        EXPECT_EQ (toggle.isEnabled(), e.othersEnabled);
        EXPECT_EQ (bar.getFreezeButton().isEnabled(), e.othersEnabled);
        EXPECT_EQ (bar.getPreferencesButton().isEnabled(), e.othersEnabled);
        EXPECT_EQ (bar.getMidiPresetButton().isEnabled(), e.othersEnabled);
        // Enabled in every state, even while the others are locked, because a click on it is the
        // way out of learning.
        EXPECT_TRUE (bar.getMidiLearnIndicator().isEnabled());
        EXPECT_EQ (bar.isTimerRunning(), e.blinking);
        EXPECT_EQ (bar.isMidiLearnActive(), e.blinking);
        EXPECT_EQ (toggle.getTooltip(), e.tooltip);
    };

    EXPECT_EQ (bar.getMidiPresetButton().getButtonText(), "MIDI...");
    EXPECT_EQ (bar.getMidiLearnIndicator().getButtonText(), "Stop Midi Learn");
    EXPECT_EQ (bar.getFreezeButton().getTooltip(), "Freeze Parameters...");
    EXPECT_EQ (bar.getPreferencesButton().getTooltip(), "Preferences...");
    EXPECT_TRUE (bar.isOpaque());

    // No button of the bar takes the keyboard focus (the editor would close its menus).
    for (auto* button : { (juce::Button*) &toggle, &bar.getFreezeButton(), &bar.getPreferencesButton(),
                          (juce::Button*) &bar.getMidiPresetButton(), (juce::Button*) &bar.getMidiLearnIndicator() })
    {
        // Two separate settings: the first covers focus in general, the second a mouse click that
        // takes the focus.
        EXPECT_FALSE (button->getWantsKeyboardFocus());
        EXPECT_FALSE (button->getMouseClickGrabsKeyboardFocus());
    }

    check ({ "MIDI off", false, false, false, true, false, "Enable MIDI" });

    // triggerClick() only posts a message; the click happens when the loop runs.
    toggle.triggerClick();
    runMessageLoop (20);
    EXPECT_TRUE (processor->isMidiEnabled());
    // The one toggle switches controllers and program changes together, here and again when it is
    // turned off below.
    EXPECT_TRUE (processor->isMidiProgramChangeEnabled());
    check ({ "MIDI on", true, true, false, true, false, "Disable MIDI" });

    // The menu's callback is static and receives the bar as an argument, so it can be called
    // without opening a menu. It acts at once, with no pumping before the check.
    PluginFooterComponent::midiMenuItemChosen (PluginFooterComponent::learnItemId, &bar);
    check ({ "learning", true, false, true, false, true, "Disable MIDI" });
    EXPECT_EQ (bar.getTimerInterval(), 400);
    // Turning MIDI on has asked for no lock; starting to learn has asked for exactly one.
    EXPECT_EQ (locks(), (std::vector<bool> { true }));

    bar.getMidiLearnIndicator().triggerClick();
    runMessageLoop (20);
    check ({ "MIDI on again", true, true, false, true, false, "Disable MIDI" });
    EXPECT_EQ (locks(), (std::vector<bool> { true, false }));

    toggle.triggerClick();
    runMessageLoop (20);
    EXPECT_FALSE (processor->isMidiEnabled());
    EXPECT_FALSE (processor->isMidiProgramChangeEnabled());
    check ({ "MIDI off again", false, false, false, true, false, "Enable MIDI" });
}

TEST_F (PluginFooterTest, OpeningWithMidiEnabledShowsTheToggleOnAndThePresetButton)
{
    // Set before the bar exists, so no notification can tell it: it has to read the state while it
    // is being built.
    processor->setMidiEnabled (true);
    auto& bar = makeFooter();

    EXPECT_TRUE (bar.getMidiToggleButton().getToggleState());
    EXPECT_EQ (bar.getMidiToggleButton().getTooltip(), "Disable MIDI");
    EXPECT_TRUE (bar.getMidiPresetButton().isVisible());
}

TEST_F (PluginFooterTest, MidiTurnedOffOnTheHostsThreadWhileLearningEndsLearning)
{
    processor->setMidiEnabled (true);
    auto& bar = makeFooter();
    PluginFooterComponent::midiMenuItemChosen (PluginFooterComponent::learnItemId, &bar);
    ASSERT_TRUE (bar.isMidiLearnActive());

    // A host's state restore on a thread of its own.
    std::thread host ([this]
                      { processor->setMidiEnabled (false); });
    // The change is complete after the join, but the message loop has not run since, so the next
    // checks see the bar before it has heard of it.
    host.join();

    // No component was touched on that thread.
    EXPECT_TRUE (bar.getMidiToggleButton().getToggleState());
    EXPECT_TRUE (bar.isMidiLearnActive());

    runMessageLoop (20);
    EXPECT_FALSE (bar.isMidiLearnActive());
    EXPECT_FALSE (bar.getMidiToggleButton().getToggleState());
    EXPECT_FALSE (bar.getMidiLearnIndicator().isVisible());
    EXPECT_FALSE (bar.getMidiPresetButton().isVisible());
    EXPECT_TRUE (bar.getMidiToggleButton().isEnabled());
    EXPECT_FALSE (bar.isTimerRunning());
    // Learning that ends this way releases the widgets exactly once, just as the indicator's click
    // does.
    EXPECT_EQ (locks(), (std::vector<bool> { true, false }));
}

TEST_F (PluginFooterTest, AChannelSetOnTheHostsThreadTicksOnTheMessageThread)
{
    auto& bar = makeFooter();

    std::thread host ([this]
                      { processor->setMidiChannel (5); });
    host.join();
    // The processor already has channel 5; the bar still shows its old value, 0, which stands for
    // all channels.
    EXPECT_EQ (bar.getMidiChannel(), 0);

    runMessageLoop (20);
    EXPECT_EQ (bar.getMidiChannel(), 5);
    // Channel items have the id 1000 + channel, so 1005 is channel 5 and 1000 is "All Channels".
    // The tick must move, not be added.
    EXPECT_TRUE (findItem (bar.getMidiMenu(), 1005)->isTicked);
    EXPECT_FALSE (findItem (bar.getMidiMenu(), 1000)->isTicked);
}

TEST_F (PluginFooterTest, ABarDestroyedWithAReportStillPendingIsNotCalled)
{
    auto& bar = makeFooter();
    // The reference is needed only to build the editor; it dangles after the reset below and must
    // not be used there.
    juce::ignoreUnused (bar);

    std::thread host ([this]
                      {
                          processor->setMidiEnabled (true);
                          processor->setMidiChannel (2); });
    // Both reports are now queued and undelivered, which is the situation the test needs when it
    // destroys the editor.
    host.join();

    // TearDown() skips this step once the editor is null, so it is done here.
    editor->setLookAndFeel (nullptr);
    editor.reset();
    runMessageLoop (20); // a pending update of the deleted bar would run here (ASan)
    EXPECT_TRUE (processor->isMidiEnabled());
}

TEST_F (PluginFooterTest, TheTooltipStripShowsTheTooltipOfTheButtonUnderTheMouse)
{
    auto& bar = makeFooter();
    auto& strip = bar.getTooltipStrip();
    FixedFinder finder;
    InFront front;
    // The strip keeps pointers to these two locals and lives until TearDown(), longer than they
    // do. They are therefore taken out again at the end of the test.
    strip.setComponentUnderMouseFinder (&finder);
    strip.setHostForegroundCheck (&front);

    EXPECT_EQ (strip.getParentComponent(), &bar);
    EXPECT_TRUE (strip.isVisible());
    EXPECT_TRUE (strip.isTimerRunning());
    // 0.7 x 900 = 630 wide, and 30 - 1 = 29 high.
    EXPECT_EQ (strip.getBounds(), juce::Rectangle<int> (0, 1, 630, 29)); // 0.7 of the width, under the separator

    const std::pair<juce::Component*, const char*> cases[] = { { &bar.getMidiToggleButton(), "Enable MIDI" },
                                                               { &bar.getFreezeButton(), "Freeze Parameters..." },
                                                               { &bar.getPreferencesButton(), "Preferences..." } };

    for (const auto& [component, tip] : cases)
    {
        SCOPED_TRACE (tip);
        finder.component = component;
        // Ticked by hand, so the text is looked up now and the test need not wait for the strip's
        // timer.
        strip.timerCallback();
        EXPECT_EQ (strip.getText(), tip);
    }

    // The toggle's tooltip follows its state.
    bar.getMidiToggleButton().triggerClick();
    runMessageLoop (20);
    finder.component = &bar.getMidiToggleButton();
    strip.timerCallback();
    EXPECT_EQ (strip.getText(), "Disable MIDI");

    // Must come before the locals go out of scope: a later tick would otherwise follow dangling
    // pointers.
    strip.setComponentUnderMouseFinder (nullptr);
    strip.setHostForegroundCheck (nullptr);
}

TEST_F (PluginFooterTest, TheLearnIndicatorBlinksEvery400MsAndShowsTheBarTextAgainAfterwards)
{
    // Two clearly different colours, so that each sample below tells which half of the blink it
    // was taken in.
    lnf.setColour (brevin::barTextColourId, juce::Colour (0xff101010));
    lnf.setColour (brevin::midiLearnIndicatorOnColourId, juce::Colour (0xffee2020));
    processor->setMidiEnabled (true);
    auto& bar = makeFooter();
    auto& indicator = bar.getMidiLearnIndicator();

    PluginFooterComponent::midiMenuItemChosen (PluginFooterComponent::learnItemId, &bar);

    std::vector<juce::uint32> colours;

    // Learning starts with the plain text colour, and the first tick switches to the "on" colour:
    // ticks 1 and 3 give 0xffee2020, ticks 2 and 4 give 0xff101010.
    for (int tick = 0; tick < 4; ++tick)
    {
        bar.timerCallback();
        colours.push_back (indicator.findColour (juce::TextButton::textColourOffId).getARGB());
    }

    EXPECT_EQ (colours, (std::vector<juce::uint32> { 0xffee2020, 0xff101010, 0xffee2020, 0xff101010 }));

    // A fifth tick leaves the indicator in its "on" colour. Without it the text would already have
    // the bar's colour and the check below would prove nothing.
    bar.timerCallback();
    bar.setMidiLearnActive (false);
    EXPECT_EQ (indicator.findColour (juce::TextButton::textColourOffId), juce::Colour (0xff101010));
}

TEST_F (PluginFooterTest, ChoosingAChannelNotifiesOnceAndTicksIt)
{
    auto& bar = makeFooter();
    // Added after the bar has been built, so only calls caused by the menu choices are counted.
    processor->addListener (&listener);

    EXPECT_TRUE (findItem (bar.getMidiMenu(), 1000)->isTicked);

    PluginFooterComponent::midiMenuItemChosen (1003, &bar);
    // ASSERT, because the next lines index the first call.
    ASSERT_EQ (listener.calls.size(), 1u);
    EXPECT_EQ (listener.calls[0].what, "ccMidiChan");
    EXPECT_EQ (listener.calls[0].value, 3);
    EXPECT_EQ (processor->ccMidiChan(), 3);
    EXPECT_EQ (bar.getMidiChannel(), 3);
    EXPECT_TRUE (findItem (bar.getMidiMenu(), 1003)->isTicked);
    EXPECT_FALSE (findItem (bar.getMidiMenu(), 1000)->isTicked);

    // The same channel again changes nothing and tells nobody.
    PluginFooterComponent::midiMenuItemChosen (1003, &bar);
    EXPECT_EQ (listener.calls.size(), 1u);

    // The processor now takes controllers on channel 3 only.
    processor->setMidiEnabled (true);
    mapper().setMapping (20, "mix");
    // Channel 1 is not the chosen one. Had the message been taken, its value 0 would have moved
    // "mix" away from 50.
    runAudioBlock ({ cc (1, 20, 0) });
    EXPECT_DOUBLE_EQ (processor->param ("mix").getValue(), 50.0);
    // The same controller on channel 3 gets through: 127, the highest controller value, puts "mix"
    // at 100.
    runAudioBlock ({ cc (3, 20, 127) });
    EXPECT_DOUBLE_EQ (processor->param ("mix").getValue(), 100.0);
}

TEST_F (PluginFooterTest, TheMenuHoldsTheItemsAndTheMidiPresetsByExtension)
{
    const auto ext = juce::String (brevin::PluginProcessor::presetExtension);
    const auto user = manager().userFolder;
    const auto factory = manager().factoryFolder;

    // Written in an order that is neither alphabetical nor natural, so the order of the menu must
    // come from sorting. The content is invalid on purpose: listing goes by extension and does not
    // need a loadable file.
    for (const auto& name : { "b", "a 10", "a 9" })
        user.getChildFile (name + ext).replaceWithText ("<not a preset/>");

    user.getChildFile ("notes.txt").replaceWithText ("x");
    // It has the right extension, so only its being hidden can keep it out of the menu.
    user.getChildFile (".hidden" + ext).replaceWithText ("x");
    ASSERT_TRUE (user.getChildFile ("Bank").createDirectory());
    // This folder gets a file of another type only, so it must not appear as a sub-menu, whereas
    // "Bank" must.
    ASSERT_TRUE (user.getChildFile ("Other").createDirectory());
    user.getChildFile ("Bank").getChildFile ("x" + ext).replaceWithText ("x");
    user.getChildFile ("Other").getChildFile ("y.txt").replaceWithText ("x");
    factory.getChildFile ("Factory One" + ext).replaceWithText ("x");

    // Built after the files, so the first menu the bar makes already has to list them.
    auto& bar = makeFooter();
    const auto& menu = bar.getMidiMenu();

    struct Row
    {
        int id;
        // Points into the menu item's own string; it stays usable because the menu is not rebuilt
        // before the texts are copied into Strings below.
        const char* text;
        bool enabled;
    };

    std::vector<Row> rows;
    juce::StringArray headers, subMenus;

    // The walk enters sub-menus as well. Headers and sub-menu parents are sorted out first, and
    // whatever is left with id 0, such as a separator, is dropped.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        const auto& item = it.getItem();

        if (item.isSectionHeader)
            headers.add (item.text);
        else if (item.subMenu != nullptr)
            subMenus.add (item.text);
        else if (item.itemID != 0)
            rows.push_back ({ item.itemID, item.text.toRawUTF8(), item.isEnabled });
    }

    EXPECT_EQ (headers, juce::StringArray ({ "USER Presets:", "FACTORY Presets:" }));
    EXPECT_EQ (subMenus, juce::StringArray ({ "Input", "Bank" }));

    std::vector<std::pair<int, juce::String>> idsAndTexts;

    for (const auto& r : rows)
        idsAndTexts.emplace_back (r.id, juce::String (juce::CharPointer_UTF8 (r.text)));

    // Channels first (inside "Input"), then the items, then the presets: natural order, the
    // bank's file in its place, no hidden file and no other extension.
    std::vector<std::pair<int, juce::String>> expected { { 1000, "All Channels" } };

    // Gives the ids 1001 to 1016, one for each MIDI channel.
    for (int n = 1; n <= 16; ++n)
        expected.emplace_back (1000 + n, "Channel " + juce::String (n));

    // Preset ids start at 5 and run on across banks and both sections, so the file inside "Bank"
    // takes 8 and the factory preset 9.
    for (const auto& e : std::vector<std::pair<int, juce::String>> { { 1, "MIDI Learn..." },
                                                                     { 2, "Save" },
                                                                     { 3, "Save as..." },
                                                                     { 4, "Browse..." },
                                                                     { 5, "a 9" },
                                                                     { 6, "a 10" },
                                                                     { 7, "b" },
                                                                     { 8, "x" },
                                                                     { 9, "Factory One" } })
        expected.push_back (e);

    // ASSERT, because the loop below uses one index for both lists.
    ASSERT_EQ (rows.size(), expected.size());

    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE (expected[i].second);
        EXPECT_EQ (idsAndTexts[i], expected[i]);
        EXPECT_EQ (rows[i].enabled, rows[i].id != 2) << "only Save is disabled without a current preset";
        // Ticks belong to the channel items alone; with no current preset, nothing below 1000 may
        // have one.
        EXPECT_FALSE (findItem (menu, rows[i].id)->isTicked && rows[i].id < 1000);
    }

    // The path list runs parallel to the preset ids: id 5 is index 0, and id 8 is index 3, the
    // file in "Bank". An order that differed from the menu's would load the wrong preset.
    EXPECT_EQ (bar.getMidiItemPaths(),
               juce::StringArray (juce::StringArray { user.getChildFile ("a 9" + ext).getFullPathName(), user.getChildFile ("a 10" + ext).getFullPathName(),
                                                      user.getChildFile ("b" + ext).getFullPathName(),
                                                      user.getChildFile ("Bank").getChildFile ("x" + ext).getFullPathName(),
                                                      factory.getChildFile ("Factory One" + ext).getFullPathName() }));

    // An invalid file is listed, but choosing it loads nothing; nor does an id past the list.
    PluginFooterComponent::midiMenuItemChosen (5, &bar);
    // The last id in use is 9, so 42 lies past the list; the next call tries an id below it.
    PluginFooterComponent::midiMenuItemChosen (42, &bar);
    PluginFooterComponent::midiMenuItemChosen (-7, &bar);
    // A default File means that no preset is current.
    EXPECT_EQ (manager().currentFile(), juce::File());
    EXPECT_EQ (bar.getMidiPresetButton().getButtonText(), "MIDI...");
}

TEST_F (PluginFooterTest, AFolderWithOnlyOtherFilesShowsNoSectionAndALinkLoopEnds)
{
    const auto user = manager().userFolder;
    // The only file in the user folder, and not a preset, so the "USER Presets:" header has
    // nothing to stand over.
    user.getChildFile ("notes.txt").replaceWithText ("x");

    auto& bar = makeFooter();

    for (juce::PopupMenu::MenuItemIterator it (bar.getMidiMenu(), true); it.next();)
        EXPECT_FALSE (it.getItem().isSectionHeader);

    // A bank holding a link back to the user folder.
    const auto bank = user.getChildFile ("Bank");
    ASSERT_TRUE (bank.createDirectory());
    bank.getChildFile (juce::String ("p") + brevin::PluginProcessor::presetExtension).replaceWithText ("x");
    // Following the link would lead to the user folder, from there to "Bank" and to the link
    // again, without end.
    ASSERT_TRUE (user.createSymbolicLink (bank.getChildFile ("Loop"), true));
    // The folder has changed since the bar was built, so the menu is rebuilt explicitly.
    bar.updateMidiMenu();

    // "p" appears once: the link neither repeats it nor adds entries of its own.
    EXPECT_EQ (bar.getMidiItemPaths().size(), 1);
    const auto* bankItem = findItem (bar.getMidiMenu(), PluginFooterComponent::firstPresetItemId);
    ASSERT_NE (bankItem, nullptr);
    EXPECT_EQ (bankItem->text, "p");

    for (juce::PopupMenu::MenuItemIterator it (bar.getMidiMenu(), true); it.next();)
        EXPECT_NE (it.getItem().text, "Loop");
}

TEST_F (PluginFooterTest, AMappingChangeMarksThePresetAndSaveAsksBeforeRewritingIt)
{
    mapper().setMapping (7, "gain");
    // Saving also makes the file the current preset, which the button shows as soon as the bar is
    // built. The text read next is the baseline for the checks after "cancel" and "ok".
    const auto file = saveUserMidiPreset ("Live");
    const auto savedText = file.loadFileAsString();

    processor->setMidiEnabled (true);
    auto& bar = makeFooter();
    auto& confirm = bar.getConfirmWindow();

    EXPECT_EQ (bar.getMidiPresetButton().getButtonText(), "MIDI : Live");
    EXPECT_TRUE (bar.canSaveMidiPreset());
    EXPECT_TRUE (findItem (bar.getMidiMenu(), PluginFooterComponent::saveItemId)->isEnabled);
    // A child of the editor and not of the bar, which is only 30 pixels high and could not hold
    // it.
    EXPECT_EQ (confirm.getParentComponent(), editor.get());
    EXPECT_FALSE (confirm.isVisible());

    // A controller learned on the audio thread changes the mapping: " *" follows.
    processor->beginMidiLearn (&processor->param ("mix"));
    // With "mix" waiting to learn, the first controller that arrives becomes its mapping, here
    // number 9.
    runAudioBlock ({ cc (1, 9, 64) });
    processor->endMidiLearn();
    // The mapping has already changed, but the bar hears of it on the message thread, so the mark
    // appears only after the loop has run.
    EXPECT_EQ (bar.getMidiPresetButton().getButtonText(), "MIDI : Live");
    runMessageLoop (20);
    EXPECT_EQ (bar.getMidiPresetButton().getButtonText(), "MIDI : Live *");

    // "Save" asks; "cancel" saves nothing.
    PluginFooterComponent::midiMenuItemChosen (PluginFooterComponent::saveItemId, &bar);
    EXPECT_TRUE (confirm.isVisible());
    // Centred in the editor: (900 - 300) / 2 = 300 and (450 - 130) / 2 = 160.
    EXPECT_EQ (confirm.getBounds(), juce::Rectangle<int> (300, 160, 300, 130));
    EXPECT_EQ (confirm.getName(), "Save Preset");
    EXPECT_EQ (confirm.getConstrainer(), &bar.getConfirmConstrainer());
    EXPECT_EQ (confirm.getContentComponent(), &bar.getConfirmDialog());
    // It blocks the rest of the editor while it asks.
    EXPECT_FALSE (bar.isEnabled());
    EXPECT_EQ (bar.getConfirmDialog().getMessageLabel().getText(), "Update midi preset with current mapping?");
    EXPECT_EQ (bar.getConfirmDialog().getFirstButton().getButtonText(), "cancel");
    EXPECT_EQ (bar.getConfirmDialog().getSecondButton().getButtonText(), "ok");

    bar.getConfirmDialog().getFirstButton().triggerClick();
    runMessageLoop (20);
    EXPECT_FALSE (confirm.isVisible());
    EXPECT_TRUE (bar.isEnabled());
    EXPECT_EQ (file.loadFileAsString(), savedText);
    // Cancelling does not undo the mapping, so the preset still counts as changed.
    EXPECT_EQ (bar.getMidiPresetButton().getButtonText(), "MIDI : Live *");

    // "ok" rewrites the file with the new mapping; the mark goes away.
    PluginFooterComponent::midiMenuItemChosen (PluginFooterComponent::saveItemId, &bar);
    bar.getConfirmDialog().getSecondButton().triggerClick();
    runMessageLoop (20);
    EXPECT_FALSE (confirm.isVisible());
    EXPECT_NE (file.loadFileAsString(), savedText);
    // The mapping is stored as the parameter's name with its controller number, the 9 learned
    // above.
    EXPECT_TRUE (file.loadFileAsString().contains ("mix=\"9\""));
    EXPECT_EQ (bar.getMidiPresetButton().getButtonText(), "MIDI : Live");
}

TEST_F (PluginFooterTest, LoadingAPresetFromTheMenuAndForgettingTheCurrentOne)
{
    // "gain" gets a different controller in each preset, 7 in "Live" and 8 in "Studio", so its
    // mapping shows which one has been loaded.
    mapper().setMapping (7, "gain");
    const auto live = saveUserMidiPreset ("Live");
    mapper().setMapping (8, "gain");
    const auto studio = saveUserMidiPreset ("Studio");
    const auto factoryFile = manager().factoryFolder.getChildFile (juce::String ("Stock") + brevin::PluginProcessor::presetExtension);
    ASSERT_TRUE (live.copyFileTo (factoryFile));

    processor->setMidiEnabled (true);
    auto& bar = makeFooter();
    // The preset saved last is the current one.
    EXPECT_EQ (bar.getMidiPresetButton().getButtonText(), "MIDI : Studio");

    // Turns a file into its menu id, the first preset id plus its place in the path list. The file
    // must be listed: for one that is not, indexOf() gives -1 and the id falls on the item before
    // the presets.
    const auto idOf = [&bar] (const juce::File& f)
    { return PluginFooterComponent::firstPresetItemId + bar.getMidiItemPaths().indexOf (f.getFullPathName()); };

    PluginFooterComponent::midiMenuItemChosen (idOf (live), &bar);
    EXPECT_EQ (bar.getMidiPresetButton().getButtonText(), "MIDI : Live");
    EXPECT_EQ (mapper().getCCForParam ("gain"), 7);
    EXPECT_FALSE (processor->undoManager.canUndo()) << "loading a MIDI preset is not undoable";

    // A factory preset cannot be saved over.
    PluginFooterComponent::midiMenuItemChosen (idOf (factoryFile), &bar);
    EXPECT_EQ (bar.getMidiPresetButton().getButtonText(), "MIDI : Stock");
    EXPECT_FALSE (bar.canSaveMidiPreset());
    // The menu item has to agree with canSaveMidiPreset(), so the menu must follow each change of
    // preset.
    EXPECT_FALSE (findItem (bar.getMidiMenu(), PluginFooterComponent::saveItemId)->isEnabled);

    // The current preset deleted from the browser: "MIDI..." again, "Save" disabled.
    PluginFooterComponent::midiMenuItemChosen (idOf (studio), &bar);
    EXPECT_TRUE (bar.canSaveMidiPreset());
    // Called on the message thread, so the button is checked at once, without pumping.
    manager().forgetDeletedPreset (studio);
    EXPECT_EQ (bar.getMidiPresetButton().getButtonText(), "MIDI...");
    EXPECT_FALSE (bar.canSaveMidiPreset());
    EXPECT_TRUE (bar.getCurrentMidiPresetPath().isEmpty());

    // Notifications of the other preset manager are not the bar's.
    bar.presetLoaded (processor->presetsManager.get(), live, "Live");
    // "Live" is a listed MIDI preset, so its name would show here if the bar did not check which
    // manager is calling.
    EXPECT_EQ (bar.getMidiPresetButton().getButtonText(), "MIDI...");
}

TEST_F (PluginFooterTest, APresetLoadedOnTheHostsThreadReachesTheButtonOnTheMessageThread)
{
    mapper().setMapping (7, "gain");
    const auto live = saveUserMidiPreset ("Live");
    mapper().setMapping (8, "gain");
    // Makes "Studio" the current preset, so that loading "Live" is a visible change.
    saveUserMidiPreset ("Studio");
    auto& bar = makeFooter();

    std::thread host ([this, live]
                      { manager().loadPresetFile (live, nullptr); });
    host.join();

    // The load has finished, yet the button keeps its old text until the message thread gets its
    // turn.
    EXPECT_EQ (bar.getMidiPresetButton().getButtonText(), "MIDI : Studio");
    runMessageLoop (20);
    EXPECT_EQ (bar.getMidiPresetButton().getButtonText(), "MIDI : Live");
    EXPECT_EQ (bar.getCurrentMidiPresetPath(), live.getFullPathName());
}

TEST_F (PluginFooterTest, WithoutParametersTheMidiControlsStayHidden)
{
    NoParamsProcessor bare;
    bare.setMidiEnabled (true);

    {
        // The inner scope destroys the editor before the processor it refers to.
        NoParamsEditor bareEditor (bare);
        auto& bar = *bareEditor.footer;
        bar.setLookAndFeel (&lnf);
        bar.setBounds (0, 420, 900, 30);

        // Starts with the value already set, then goes off and on again, so neither an unchanged
        // state nor a real switch may bring the MIDI controls up.
        for (const bool on : { true, false, true })
        {
            bare.setMidiEnabled (on);
            // Also sends a look-and-feel change, another moment at which the bar could refresh its
            // buttons and show them.
            bar.sendLookAndFeelChange();
            EXPECT_FALSE (bar.getMidiToggleButton().isVisible());
            EXPECT_FALSE (bar.getMidiPresetButton().isVisible());
            EXPECT_FALSE (bar.getMidiLearnIndicator().isVisible());
            EXPECT_TRUE (bar.getFreezeButton().isVisible());
            EXPECT_TRUE (bar.getPreferencesButton().isVisible());
        }
    }
}

TEST_F (PluginFooterTest, TheShellsPreferencesButtonOpensThePreferencesWindowOnItsFirstTab)
{
    auto& bar = makeFooter();
    auto& holder = *editor->windowsHolder;

    // Two tabs, so that there is one other than the first to start from. The last argument hands
    // the new component over to the tabs, which delete it.
    for (int i = 0; i < 2; ++i)
        holder.preferencesTabs->addTab ("Tab " + juce::String (i), juce::Colours::grey, new juce::Component(), true);

    // Starts on the second tab; otherwise finding the first one selected after the click would
    // prove nothing.
    holder.preferencesTabs->setCurrentTabIndex (1);
    ASSERT_FALSE (holder.preferencesWindow->isVisible());

    bar.getPreferencesButton().triggerClick();
    runMessageLoop (20);

    EXPECT_TRUE (holder.preferencesWindow->isVisible());
    EXPECT_EQ (holder.preferencesTabs->getCurrentTabIndex(), 0);
}

TEST_F (PluginFooterTest, TheShellOpensTheFreezerAndTheMidiPresetWindowsFromTheBar)
{
    auto& bar = makeFooter();
    auto& holder = *editor->windowsHolder;

    bar.getFreezeButton().triggerClick();
    runMessageLoop (20);
    // ASSERT, because the lines after it dereference the window; the same goes for the two windows
    // below.
    ASSERT_NE (holder.freezerWindow, nullptr);
    // Shown (masked while the test host is not in front).
    EXPECT_TRUE (holder.freezerWindow->getWantsToBeShown());
    holder.freezerWindow->showWindow (false);

    // No pumping follows, since a menu choice is carried out at once, unlike the click above.
    PluginFooterComponent::midiMenuItemChosen (PluginFooterComponent::saveAsItemId, &bar);
    ASSERT_NE (holder.midiSavePresetWindow, nullptr);
    // Shown (masked while the test host is not in front).
    EXPECT_TRUE (holder.midiSavePresetWindow->getWantsToBeShown());
    holder.midiSavePresetWindow->showWindow (false);

    PluginFooterComponent::midiMenuItemChosen (PluginFooterComponent::browseItemId, &bar);
    ASSERT_NE (holder.midiPresetsBrowserWindow, nullptr);
    // Shown (masked while the test host is not in front).
    EXPECT_TRUE (holder.midiPresetsBrowserWindow->getWantsToBeShown());
    holder.midiPresetsBrowserWindow->showWindow (false);
}

TEST_F (PluginFooterTest, TheFreezeAndPreferencesButtonsAndTheWindowItemsCallTheEditor)
{
    auto& bar = makeFooter();
    juce::StringArray calls;
    // Replaces the callback the bar had with one that records. The recorders refer to the local
    // list, so nothing may trigger them once the test has ended.
    bar.onFreezeClicked = [&calls]
    { calls.add ("freeze"); };
    bar.onPreferencesClicked = [&calls]
    { calls.add ("preferences"); };
    bar.onMidiSaveAsChosen = [&calls]
    { calls.add ("save as"); };
    bar.onMidiBrowseChosen = [&calls]
    { calls.add ("browse"); };

    bar.getFreezeButton().triggerClick();
    bar.getPreferencesButton().triggerClick();
    // One run of the loop delivers both clicks, in the order they were posted.
    runMessageLoop (20);
    PluginFooterComponent::midiMenuItemChosen (PluginFooterComponent::saveAsItemId, &bar);
    PluginFooterComponent::midiMenuItemChosen (PluginFooterComponent::browseItemId, &bar);
    // 0 is the result of a menu closed without a choice, so it must call nothing.
    PluginFooterComponent::midiMenuItemChosen (0, &bar);

    EXPECT_EQ (calls, juce::StringArray ({ "freeze", "preferences", "save as", "browse" }));
}

TEST_F (PluginFooterTest, TheMenuOpensUnderTheEditorAndItsChoiceArrives)
{
    processor->setMidiEnabled (true);
    auto& bar = makeFooter();
    processor->addListener (&listener);

    // Gives the editor a real window, which this test needs because it opens the menu itself
    // instead of passing an id.
    DesktopMouse desktop (*editor, { 300, 200, 900, 450 });
    waitUntilTheWindowStaysPut();
    bar.getMidiPresetButton().triggerClick();
    // The menu opens asynchronously as a modal component, so the test pumps until one is there or
    // the wait gives up.
    EXPECT_TRUE (pumpMessagesUntil ([]
                                    { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; }));

    // The menu is a child of the editor.
    auto* menuWindow = juce::ModalComponentManager::getInstance()->getModalComponent (0);
    ASSERT_NE (menuWindow, nullptr);
    EXPECT_TRUE (editor->isParentOf (menuWindow));

    // Dismissed: result 0, nothing happens.
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    runMessageLoop (30);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    // The listener was added before the menu opened, so any setting changed by the dismissal would
    // have been recorded.
    EXPECT_TRUE (listener.calls.empty());
    EXPECT_FALSE (bar.isMidiLearnActive());
}

//==============================================================================
TEST_F (PluginFooterTest, LearnEndToEndThroughAWidgetsCallOut)
{
    processor->setMidiEnabled (true);
    auto& bar = makeFooter();

    // A widget registered with the editor, which owns it and locks it for learning.
    auto& fader = *editor->addWidget (std::make_unique<brevin::Fader> (*processor, "mix", juce::Slider::RotaryHorizontalVerticalDrag),
                                      editor.get());
    // Covers 100 to 180 in both directions, so the click at (140, 140) below hits its centre.
    fader.setBounds (100, 100, 80, 80);

    PluginFooterComponent::midiMenuItemChosen (PluginFooterComponent::learnItemId, &bar);
    // Both at once: the fader is disabled as a control, but in learn mode it still has to react to
    // the click that opens its call-out.
    ASSERT_TRUE (fader.isLearnMode());
    EXPECT_FALSE (fader.isEnabled());

    DesktopMouse desktop (*editor, { 300, 200, 900, 450 });
    waitUntilTheWindowStaysPut();
    desktop.moveTo ({ 140, 140 });
    desktop.click ({ 140, 140 });
    DesktopMouse::settle();

    // A SafePointer turns null when its component is deleted, so the test can watch the call-out
    // go away without owning it.
    juce::Component::SafePointer<juce::CallOutBox> box (fader.getLearnCallOut());
    ASSERT_NE (box, nullptr);
    // The cast gives null if the box's first child is anything else, which the next check catches.
    juce::Component::SafePointer<brevin::MidiCCLearnComponent> learn (
        dynamic_cast<brevin::MidiCCLearnComponent*> (box->getChildComponent (0)));
    ASSERT_NE (learn, nullptr);
    EXPECT_EQ (learn->getLabel().getText(), "CC :  --");
    EXPECT_EQ (processor->midiLearnParam(), &processor->param ("mix"));

    runAudioBlock ({ cc (1, 12, 100) });
    // Three timer intervals, enough for the component to notice the controller that arrived on the
    // other thread and update its label.
    runMessageLoop (3 * brevin::MidiCCLearnComponent::timerIntervalMs);
    // Checked again because the loop has run since, and the call-out could have closed in that
    // time.
    ASSERT_NE (learn, nullptr);
    EXPECT_EQ (learn->getLabel().getText(), "CC : 12");
    EXPECT_EQ (mapper().getCCForParam ("mix"), 12);

    // The call-out as the user sees it, in the framework look-and-feel's colours.
    const auto picture = render::snapshot (*box, 2.0f);
    render::writePng (picture, "midi-learn", "learn-call-out");
    const auto labelColour = lnf.findColour (brevin::midiCCLearnTextColourId);
    EXPECT_EQ (learn->getLabel().findColour (juce::Label::textColourId), labelColour);

    // The box is deleted later, from the message loop, so the test waits for its SafePointer to
    // turn null before looking at the processor.
    box->dismiss();
    EXPECT_TRUE (pumpMessagesUntil ([&]
                                    { return box == nullptr; }));
    // Closing the call-out ends learning for this one parameter. The bar's learn mode goes on, so
    // another widget can be clicked next, until the indicator is pressed.
    EXPECT_EQ (processor->midiLearnParam(), nullptr);
    EXPECT_EQ (processor->midiLearnCount(), 0);
    EXPECT_TRUE (bar.isMidiLearnActive());
    EXPECT_TRUE (bar.getMidiLearnIndicator().isVisible());
    EXPECT_TRUE (fader.isLearnMode());

    bar.getMidiLearnIndicator().triggerClick();
    runMessageLoop (20);
    EXPECT_FALSE (fader.isLearnMode());
    EXPECT_TRUE (fader.isEnabled());
}

//==============================================================================
TEST_F (PluginFooterTest, TheBarInItsThreeStatesAsPictures)
{
    mapper().setMapping (7, "gain");
    saveUserMidiPreset ("Live Rig");
    auto& bar = makeFooter();
    const auto background = lnf.findColour (brevin::barBackgroundColourId);
    FixedFinder finder;
    InFront front;
    bar.getTooltipStrip().setComponentUnderMouseFinder (&finder);
    bar.getTooltipStrip().setHostForegroundCheck (&front);

    std::vector<render::SheetCell> cells;

    // Takes a picture at twice the size, writes it as its own file and keeps it for the sheet that
    // shows the pictures together.
    const auto shoot = [&] (const juce::String& name)
    {
        auto image = render::snapshot (bar, 2.0f);
        render::writePng (image, "midi-bar", name);
        cells.push_back ({ name, image });
        return image;
    };

    finder.component = &bar.getFreezeButton();
    bar.getTooltipStrip().timerCallback();
    const auto off = shoot ("footer-midi-off");
    // Background below the separator, near the left end, before the tooltip's text begins.
    EXPECT_TRUE (render::pixelIs (off, 4, 30, background));
    // 0.65 x 30 = 19.5, rounded to 20.
    EXPECT_EQ (bar.getMidiToggleButton().getBounds().getHeight(), juce::roundToInt (0.65 * 30));

    bar.getMidiToggleButton().triggerClick();
    runMessageLoop (20);
    // Changed after "Live Rig" was saved, so the picture includes the " *" mark; the loop has to
    // run before the button shows it.
    mapper().setMapping (9, "mix");
    runMessageLoop (20);
    finder.component = &bar.getMidiToggleButton();
    bar.getTooltipStrip().timerCallback();
    shoot ("footer-midi-on");
    EXPECT_EQ (bar.getMidiPresetButton().getButtonText(), "MIDI : Live Rig *");
    EXPECT_FALSE (bar.getMidiPresetButton().getBounds().isEmpty());

    PluginFooterComponent::midiMenuItemChosen (PluginFooterComponent::learnItemId, &bar);
    // The first tick puts the indicator in its "on" colour, so the picture shows the highlighted
    // half of the blink.
    bar.timerCallback();
    // The toggle is locked while learning: the strip shows no tooltip for it.
    bar.getTooltipStrip().timerCallback();
    EXPECT_TRUE (bar.getTooltipStrip().getText().isEmpty());
    shoot ("footer-learning");
    // The two share one place in the bar, which works because only one of them is visible at a
    // time.
    EXPECT_EQ (bar.getMidiLearnIndicator().getBounds(), bar.getMidiPresetButton().getBounds());

    // Learning, in the look-and-feel the shell gives the bar.
    bar.setLookAndFeel (&editor->headerLookAndFeel);
    shoot ("footer-learning-shell-look");

    // Written once all the pictures are collected, in a single column.
    render::writePng (render::contactSheet (cells, 1), "midi-bar", "footer-states");
    // The editor owns the look-and-feel used for the last picture, so the bar goes back to the
    // fixture's, which outlives both.
    bar.setLookAndFeel (&lnf);
    bar.setMidiLearnActive (false);
    bar.getTooltipStrip().setComponentUnderMouseFinder (nullptr);
    bar.getTooltipStrip().setHostForegroundCheck (nullptr);
}

} // namespace
