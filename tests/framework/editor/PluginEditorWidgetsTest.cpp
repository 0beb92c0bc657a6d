/*
 * Exercises an editor's handling of its registered widgets: ownership, polled refresh, locking
 * with MIDI learn mode, parameter lookup from a component, closing a learn box, and preset files
 * dropped on it. The fixture builds an editor over a test processor with fake displays and a fake
 * host, and widgets go into a plain panel inside that editor. Parameter changes travel from the
 * processor to a flag in the widget, and the editor's timer callback turns a raised flag into a
 * single refresh. The drop tests extend the same fixture with two saved presets and judge a drop
 * by the gain value and the undo history.
 */
#include <gtest/gtest.h>

#include "framework/editor/PluginEditor.h"
#include "framework/gui/Fader.h"
#include "framework/gui/Toggle.h"
#include "framework/model/ParamChangeSource.h"
#include "framework/model/PresetFileManager.h"
#include "support/DesktopMouse.h"
#include "support/EditorSeams.h"
#include "support/MessagePump.h"
#include "support/ProcessorTestSupport.h"
#include "support/ShellTestEditor.h"
#include "support/TestFolders.h"
#include "support/TestPluginProcessor.h"

#include <thread>

namespace
{
using namespace vantor::test;
using Source = brevin::ParamChangeSource;

/** A widget that counts its refreshes. */
class CountingWidget : public brevin::PluginWidget
{
public:
    CountingWidget (brevin::PluginProcessor& p, const juce::String& id) : brevin::PluginWidget (p, id)
    {
        // Registered here and removed in the destructor, so the parameter never keeps a pointer to
        // a dead widget. This needs the processor to outlive the widget, which the fixture ensures
        // by destroying the editor first.
        getParam()->addListener (this);
    }

    ~CountingWidget() override { getParam()->removeListener (this); }

    void updateFromParam() override
    {
        ++refreshes;
        // Reads the parameter at refresh time instead of a value carried by the change, so after
        // several changes only the last one can show up here.
        shownValue = getParam()->getValue();
    }

    int refreshes = 0;
    double shownValue = 0.0;
};

class PluginEditorWidgetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestFolders::resetSupportFolders();
        editor = std::make_unique<ShellTestEditor> (processor, displays, host);
        editor->setSize (900, 450);
        editor->addAndMakeVisible (panel);
        panel.setBounds (0, 50, 900, 350);
    }

    void TearDown() override
    {
        // The editor goes before the fixture's other members, and the message loop then runs while
        // the processor and the panel still exist, so callbacks left in the queue still find them.
        editor.reset();
        runMessageLoop (20);
    }

    // Returns a widget owned by the editor, with its count at zero and no refresh pending, so a
    // test sees only the refreshes it causes itself.
    CountingWidget* addCounting (const juce::String& id)
    {
        auto widget = std::make_unique<CountingWidget> (processor, id);
        auto* added = editor->addWidget (std::move (widget), &panel);
        added->refreshIfChanged(); // the registration's own call
        added->refreshes = 0;
        return added;
    }

    TestPluginProcessor processor;
    FakeDisplays displays { { 0, 0, 1920, 1080 }, { 0, 0, 1920, 1040 } };
    FakeHostActivity host;
    juce::Component panel;
    // Declared last and therefore destroyed first, also when a test ends without the reset in
    // TearDown. It is built on the processor, displays and host above.
    std::unique_ptr<ShellTestEditor> editor;
};

TEST_F (PluginEditorWidgetsTest, AddWidgetOwnsTheWidgetAndShowsItInItsParent)
{
    auto* fader = editor->addWidget (std::make_unique<brevin::Fader> (processor, "gain", juce::Slider::LinearHorizontal),
                                     &panel);
    auto* toggle = editor->addWidget (std::make_unique<brevin::Toggle> (processor, "enabled", juce::Path(), false),
                                      &panel);

    // The widget comes back with its own type.
    static_assert (std::is_same_v<decltype (fader), brevin::Fader*>);
    static_assert (std::is_same_v<decltype (toggle), brevin::Toggle*>);

    ASSERT_EQ (editor->getWidgets().size(), 2);
    EXPECT_EQ (editor->getWidgets()[0], fader);
    EXPECT_EQ (editor->getWidgets()[1], toggle);
    EXPECT_EQ (fader->getParentComponent(), &panel);
    EXPECT_TRUE (fader->isVisible());

    // A SafePointer turns null when its component is deleted. The panel is still alive after the
    // reset, so null here proves that the editor deleted the widget and did not merely detach it.
    juce::Component::SafePointer<brevin::PluginWidget> kept (fader);
    editor.reset();
    EXPECT_EQ (kept.getComponent(), nullptr);
}

TEST_F (PluginEditorWidgetsTest, ThePollRefreshesOnceForManyChangesAndNeverForAWidgetsOwn)
{
    // The ticks are direct calls to timerCallback. No messages are pumped in between, so the real
    // timer cannot slip in a refresh and disturb the counts.
    auto* gain = addCounting ("gain");
    auto* mix = addCounting ("mix");

    // A framework widget's change raises no flag.
    processor.param ("gain").setValue (Source::widget, &processor.undoManager, 3.0);
    EXPECT_FALSE (gain->isChanged());
    editor->timerCallback();
    EXPECT_EQ (gain->refreshes, 0);

    // Five host changes between two ticks: one refresh, with the last value.
    for (int i = 1; i <= 5; ++i)
        processor.param ("gain").setValue (Source::host, nullptr, (double) i);

    EXPECT_TRUE (gain->isChanged());
    editor->timerCallback();
    EXPECT_EQ (gain->refreshes, 1);
    EXPECT_DOUBLE_EQ (gain->shownValue, 5.0);
    EXPECT_FALSE (gain->isChanged());
    // The flag belongs to one widget: five changes of gain leave the mix widget alone.
    EXPECT_EQ (mix->refreshes, 0);

    // A second tick without a new change must not refresh again, which shows that the first one
    // consumed the flag.
    editor->timerCallback();
    EXPECT_EQ (gain->refreshes, 1);

    // A change on another thread is shown by the message thread's poll.
    std::thread audio ([this]
                       { processor.param ("mix").setValue (Source::midi, nullptr, 80.0); });
    // Joining first makes sure the change is complete before the tick, so the result does not
    // depend on thread timing.
    audio.join();
    editor->timerCallback();
    EXPECT_EQ (mix->refreshes, 1);
    EXPECT_DOUBLE_EQ (mix->shownValue, 80.0);
}

TEST_F (PluginEditorWidgetsTest, TheTimerPollsEveryWidget)
{
    auto* gain = addCounting ("gain");
    processor.param ("gain").setValue (Source::host, nullptr, 7.0);
    // Here the editor's own timer has to do the work. The wait ends at the first refresh or after
    // 1000 ms; a timer that never fires leaves the count at 0 and fails the check below.
    pumpMessagesUntil ([gain]
                       { return gain->refreshes > 0; },
                       1000);
    EXPECT_EQ (gain->refreshes, 1);
    EXPECT_DOUBLE_EQ (gain->shownValue, 7.0);
}

struct LockCase
{
    const char* paramId;
    bool learnable;
    // The enabled state set before locking, which unlocking has to bring back. With false, an
    // unlock that simply enabled everything would fail.
    bool enabledBefore;
};

class WidgetLock : public PluginEditorWidgetsTest,
                   public ::testing::WithParamInterface<LockCase>
{
};

TEST_P (WidgetLock, LocksEveryWidgetAndPutsTheLearnableOnesInLearnMode)
{
    const auto& c = GetParam();
    // Set before the widget exists and before the lock, so the lock meets the final value.
    processor.param (c.paramId).midiLearnable = c.learnable;
    auto* widget = addCounting (c.paramId);
    // A second widget with its defaults, enabled and learnable, shows in every case that the lock
    // handles each widget by its own parameter and state.
    auto* other = addCounting ("smooth");
    widget->setEnabled (c.enabledBefore);

    editor->setWidgetsLocked (true);
    EXPECT_FALSE (widget->isEnabled());
    EXPECT_FALSE (other->isEnabled());
    // Disabling and learn mode are separate: a parameter that is not learnable still locks its
    // widget, but leaves it out of learn mode.
    EXPECT_EQ (widget->isLearnMode(), c.learnable);
    EXPECT_TRUE (other->isLearnMode());

    editor->setWidgetsLocked (false);
    EXPECT_EQ (widget->isEnabled(), c.enabledBefore);
    EXPECT_TRUE (other->isEnabled());
    EXPECT_FALSE (widget->isLearnMode());
    EXPECT_FALSE (other->isLearnMode());
}

// The third row is the least obvious: gain is learnable but disabled beforehand, so it enters
// learn mode while locked and comes back disabled after the unlock.
INSTANTIATE_TEST_SUITE_P (Table, WidgetLock,
                          ::testing::Values (LockCase { "gain", true, true }, LockCase { "gain", false, true },
                                             LockCase { "gain", true, false }, LockCase { "tap", false, false },
                                             LockCase { "enabled", false, true }));

TEST_F (PluginEditorWidgetsTest, AWidgetAddedWhileLockedIsLockedToo)
{
    editor->setWidgetsLocked (true);
    auto* widget = addCounting ("gain");
    EXPECT_FALSE (widget->isEnabled());
    EXPECT_TRUE (widget->isLearnMode());

    // The widget never had an unlocked moment in this editor, so the state to restore must be its
    // own enabled state from before it was added, not the locked one.
    editor->setWidgetsLocked (false);
    EXPECT_TRUE (widget->isEnabled());
    EXPECT_FALSE (widget->isLearnMode());
}

TEST_F (PluginEditorWidgetsTest, ControlParameterIndexIsTheEnclosingWidgetsParameter)
{
    auto* fader = editor->addWidget (std::make_unique<brevin::Fader> (processor, "mix", juce::Slider::LinearHorizontal),
                                     &panel);
    auto* toggle = editor->addWidget (std::make_unique<brevin::Toggle> (processor, "enabled", juce::Path(), false),
                                      &panel);
    juce::Component backdrop;
    editor->addAndMakeVisible (backdrop);

    // The lookup accepts the widget itself or a component inside it: the slider within the fader
    // gives 2, the same as the fader. Components outside any widget, the editor included, give -1.
    EXPECT_EQ (editor->getControlParameterIndex (fader->getSlider()), 2);
    EXPECT_EQ (editor->getControlParameterIndex (*fader), 2);
    EXPECT_EQ (editor->getControlParameterIndex (*toggle), 4);
    // getChildComponent returns null for a missing index, so the test has to stop here before the
    // dereference below.
    ASSERT_GT (toggle->getNumChildComponents(), 0);
    EXPECT_EQ (editor->getControlParameterIndex (*toggle->getChildComponent (0)), 4);
    EXPECT_EQ (editor->getControlParameterIndex (panel), -1);
    EXPECT_EQ (editor->getControlParameterIndex (backdrop), -1);
    EXPECT_EQ (editor->getControlParameterIndex (*editor), -1);
    EXPECT_EQ (editor->getControlParameterIndex (editor->dialogWorkaroundTb), -1);

    // The backdrop is a local and dies before the editor does, so it leaves the editor's children
    // first.
    editor->removeChildComponent (&backdrop);
}

TEST_F (PluginEditorWidgetsTest, CloseWidgetCallOutClosesTheBoxAndEndsLearning)
{
    auto* fader = editor->addWidget (
        std::make_unique<brevin::Fader> (processor, "mix", juce::Slider::RotaryHorizontalVerticalDrag), &panel);
    fader->setBounds (100, 100, 80, 80);
    // Learn mode comes from the lock, and the mouse press then opens the box and starts learning.
    // Without the lock the press would be an ordinary one on the fader.
    editor->setWidgetsLocked (true);
    fader->mouseDown (mouseEventFor (*fader));
    ASSERT_NE (fader->getLearnCallOut(), nullptr);
    ASSERT_EQ (processor.midiLearnCount(), 1);

    editor->closeWidgetCallOut (*fader);
    // Messages run before the checks, so a close that completes asynchronously has had time to
    // finish.
    runMessageLoop (30);

    EXPECT_EQ (fader->getLearnCallOut(), nullptr);
    EXPECT_EQ (processor.midiLearnCount(), 0);
    EXPECT_EQ (processor.midiLearnParam(), nullptr);

    // A widget without a box: nothing happens.
    editor->closeWidgetCallOut (*fader);
    EXPECT_EQ (processor.midiLearnCount(), 0);
}

//==============================================================================
class PresetDrop : public PluginEditorWidgetsTest
{
protected:
    void SetUp() override
    {
        // Has to come first, because it resets the support folders; the presets are written after
        // that. A failed assertion in SetUp keeps the test body from running on half a setup.
        PluginEditorWidgetsTest::SetUp();
        auto& presets = *processor.presetsManager;
        ASSERT_TRUE (presets.userFolder.createDirectory());

        processor.param ("gain").setValue (Source::stateLoad, nullptr, 6.0);
        warm = presets.userFolder.getChildFile ("Warm" + presets.extension);
        ASSERT_TRUE (presets.savePresetFile (warm));

        processor.param ("gain").setValue (Source::stateLoad, nullptr, -6.0);
        cold = presets.userFolder.getChildFile ("Cold" + presets.extension);
        ASSERT_TRUE (presets.savePresetFile (cold));

        // Leaves gain at 1, different from Warm (6) and Cold (-6), so the value alone tells which
        // preset loaded, if any. Clearing the history afterwards means that any undo step found
        // later comes from the drop.
        processor.param ("gain").setValue (Source::widget, &processor.undoManager, 1.0);
        processor.undoManager.clearUndoHistory();
    }

    double gain() { return processor.param ("gain").getValue(); }

    juce::File warm, cold;
};

TEST_F (PresetDrop, OnlyTheFirstFileWithThePresetsExtensionIsWanted)
{
    const auto folder = processor.presetsManager->userFolder;

    const auto path = [&folder] (const juce::String& name)
    { return folder.getChildFile (name).getFullPathName(); };

    struct Case
    {
        juce::StringArray files;
        bool wanted;
    };

    // The first entry alone decides, the extension is compared without regard to case, and it must
    // be the whole last extension: ".vnpre" and ".vnpreset.txt" both fail. The file need not
    // exist, and an empty list is refused.
    const Case cases[] = {
        { { path ("Warm.vnpreset") }, true },
        { { path ("Warm.VNPRESET") }, true },
        { { path ("Missing.vnpreset") }, true }, // the load then refuses what is not a preset
        { { path ("Warm.vnpreset"), path ("notes.txt") }, true },
        { { path ("notes.txt"), path ("Warm.vnpreset") }, false },
        { { path ("notes.txt") }, false },
        { { path ("Warm") }, false },
        { { path ("Warm.vnpreset.txt") }, false },
        { { path ("Warm.vnpre") }, false },
        { {}, false },
        { { "" }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.files.joinIntoString (", "));
        EXPECT_EQ (editor->isInterestedInFileDrag (c.files), c.wanted);
    }
}

TEST_F (PresetDrop, ADroppedPresetLoadsAsOneUndoableStep)
{
    editor->filesDropped ({ warm.getFullPathName() }, 10, 10);

    EXPECT_DOUBLE_EQ (gain(), 6.0);
    EXPECT_EQ (processor.presetsManager->currentFile(), warm);
    ASSERT_TRUE (processor.undoManager.canUndo());

    // Gain goes from 6 back to 1 with one undo, and nothing is left to undo, so the load made
    // exactly one step.
    processor.undoManager.undo();
    EXPECT_DOUBLE_EQ (gain(), 1.0);
    EXPECT_FALSE (processor.undoManager.canUndo());
}

TEST_F (PresetDrop, DroppingTheUnmodifiedCurrentPresetChangesNothing)
{
    // Loaded without an undo manager and then cleared, so the history starts empty. A reload would
    // also give 6, so only the missing undo step shows that the drop did nothing.
    processor.presetsManager->loadPresetFile (warm, nullptr);
    ASSERT_FALSE (processor.presetsManager->modified());
    processor.undoManager.clearUndoHistory();

    editor->filesDropped ({ warm.getFullPathName() }, 0, 0);

    EXPECT_DOUBLE_EQ (gain(), 6.0);
    EXPECT_FALSE (processor.undoManager.canUndo());
}

TEST_F (PresetDrop, OfTwoFilesTheFirstLoads)
{
    // Cold comes first although Warm was saved first, so neither age nor name order can explain
    // the result of -6.
    editor->filesDropped ({ cold.getFullPathName(), warm.getFullPathName() }, 0, 0);
    EXPECT_DOUBLE_EQ (gain(), -6.0);
    EXPECT_EQ (processor.presetsManager->currentFile(), cold);
}

TEST_F (PresetDrop, AFileWithAnotherExtensionIsRefused)
{
    // The copy holds valid preset data, so only its name can cause the refusal. The drop is called
    // without asking isInterestedInFileDrag, which shows that filesDropped checks the extension
    // too, and that it does not fall back to the valid second file.
    const auto renamed = warm.getSiblingFile ("Warm.xml");
    ASSERT_TRUE (warm.copyFileTo (renamed));

    editor->filesDropped ({ renamed.getFullPathName(), warm.getFullPathName() }, 0, 0);

    EXPECT_DOUBLE_EQ (gain(), 1.0);
    EXPECT_FALSE (processor.undoManager.canUndo());
}

} // namespace
