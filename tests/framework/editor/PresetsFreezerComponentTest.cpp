/*
 * Tests the list of tick boxes that keeps chosen parameters unchanged when presets are loaded,
 * against a real processor and its frozen-state manager. A tick goes from the row to the manager
 * and on to the parameter's flag; a flag set elsewhere comes back to the row on the message
 * thread. Rows can therefore lag behind the manager until the loop runs, and several tests depend
 * on that gap. The freezer refers to the processor and is destroyed before it.
 */
#include <gtest/gtest.h>

#include "framework/editor/NonModalTopWindow.h"
#include "framework/editor/PresetsFreezerComponent.h"
#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinLookAndFeel.h"
#include "framework/gui/ButtonListBoxComponent.h"
#include "framework/model/FrozenPresetStateManager.h"
#include "framework/model/PresetFileManager.h"
#include "plugin/engine/CorvaleAudioProcessor.h"
#include "support/RenderHarness.h"
#include "support/TestFolders.h"
#include "support/WaitUntil.h"

#include <memory>
#include <thread>
#include <vector>

namespace
{
using brevin::PresetsFreezerComponent;
using namespace vantor::test;

/** A freezer over the delay processor, sized as in a 900 x 450 editor's freezer window. */
class FreezerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestFolders::resetSupportFolders();
        processor = std::make_unique<CorvaleAudioProcessor>();
        // A borrowed pointer into the processor's manager; it is valid only until TearDown resets
        // the processor.
        frozen = processor->frozenManager.get();
        freezer = std::make_unique<PresetsFreezerComponent> (*processor);
        freezer->setLookAndFeel (&lf);
        freezer->setSize (300, 280);
    }

    void TearDown() override
    {
        freezer.reset();
        processor.reset();
    }

    // Gives -1 for an ID that has no row.
    int rowOf (const juce::String& id) const { return freezer->getRowParamIDs().indexOf (id); }

    /** A click on a row's tick box, as JUCE delivers it. */
    void clickRow (int row)
    {
        auto& list = freezer->parametersList.getList();
        // A list box has components only for the rows in view, so the row is scrolled in before
        // its component is asked for; otherwise the lookup would give null.
        list.scrollToEnsureRowIsOnscreen (row);
        auto* component = dynamic_cast<brevin::ButtonListBoxComponent*> (list.getComponentForRowNumber (row));
        ASSERT_NE (component, nullptr) << row;
        // The click is posted, not run at once, so the loop has to run before the tick and the
        // flag are there. It toggles: a second call on the same row unticks it.
        component->getButton().triggerClick();
        runMessageLoop (20);
    }

    // What the rows show, in row order. Since rows follow the parameters' order, the result can be
    // compared directly with frozenIds().
    juce::StringArray tickedIds()
    {
        juce::StringArray ids;
        for (int row = 0; row < freezer->getRowParamIDs().size(); ++row)
            if (freezer->isRowTicked (row))
                ids.add (freezer->getRowParamIDs()[row]);
        return ids;
    }

    // What the manager holds, asked parameter by parameter. An ID recorded there that belongs to
    // no parameter does not appear.
    juce::StringArray frozenIds() const
    {
        juce::StringArray ids;
        for (auto* p : processor->paramSet.params)
            if (frozen->isFrozen (p->id))
                ids.add (p->id);
        return ids;
    }

    // Declared first, so it is destroyed after the freezer that uses it.
    brevin::BrevinLookAndFeel lf;
    std::unique_ptr<CorvaleAudioProcessor> processor;
    brevin::FrozenPresetStateManager* frozen = nullptr;
    std::unique_ptr<PresetsFreezerComponent> freezer;
};

TEST_F (FreezerTest, ListsTheFiftyFreezableParametersWithoutTheTaps)
{
    const auto& names = freezer->parametersList.getItemNames();

    // 52 parameters less Tap Left and Tap Right leave 50 rows, so the last one is names[49].
    EXPECT_EQ (processor->paramSet.params.size(), 52);
    ASSERT_EQ (names.size(), 50);
    EXPECT_EQ (names[0], "Dry/Wet");
    EXPECT_EQ (names[49], "Ducking Release");
    EXPECT_TRUE (names.contains ("Bypass"));
    EXPECT_FALSE (names.contains ("Tap Left"));
    EXPECT_FALSE (names.contains ("Tap Right"));
    EXPECT_TRUE (freezer->parametersList.isMultipleSelectionEnabled());
    EXPECT_TRUE (tickedIds().isEmpty());

    // Rows in the parameters' order.
    int previous = -1;
    for (const auto& id : freezer->getRowParamIDs())
    {
        const int index = processor->paramSet.ids.indexOf (id);
        EXPECT_GT (index, previous) << id;
        previous = index;
    }

    EXPECT_EQ (freezer->explanationLabel.getText(), "Checked parameters will not get changed when loading presets");
    EXPECT_FALSE (freezer->closeButton.isVisible()); // not inside a window
    EXPECT_FALSE (freezer->isOpaque());
}

TEST_F (FreezerTest, StartsWithTheRowsOfTheFrozenParametersTicked)
{
    // The flags are set while no freezer exists, so the new one must read them from the manager as
    // it is built. No loop runs before the ticks are checked.
    freezer.reset();
    frozen->setFrozen ("mix", true); // no such parameter: recorded, not listed
    frozen->setFrozen ("drive", true);
    frozen->setFrozen ("bypass", true);
    freezer = std::make_unique<PresetsFreezerComponent> (*processor);

    EXPECT_EQ (tickedIds(), juce::StringArray ({ "bypass", "drive" }));
}

TEST_F (FreezerTest, ATickFreezesExactlyThatParameterAndItSurvivesAPresetLoad)
{
    auto& presets = *processor->presetsManager;
    auto& feedback = processor->getParam (CorvaleAudioProcessor::ParamIndex::feedbackLeft);
    auto& time = processor->getParam (CorvaleAudioProcessor::ParamIndex::timeLeft);

    // Unlinked, so that only the freezer decides what the load keeps of this pair.
    processor->getParam (CorvaleAudioProcessor::ParamIndex::feedbackLink).setValue (brevin::ParamChangeSource::widget, nullptr, 0.0);
    const auto preset = presets.userFolder.getChildFile ("Saved.vnpreset");
    // The preset is saved with 20.0 and 0.4; both values are changed later, so a kept value and a
    // loaded one can be told apart.
    feedback.setValue (brevin::ParamChangeSource::widget, nullptr, 20.0);
    time.setValue (brevin::ParamChangeSource::widget, nullptr, 0.4);
    ASSERT_TRUE (presets.savePresetFile (preset));

    clickRow (rowOf ("feedbackLeft"));
    EXPECT_EQ (frozenIds(), juce::StringArray ({ "feedbackLeft" }));
    // The tick has to reach the parameter's own atomic flag as well as the manager's record.
    EXPECT_TRUE (feedback.frozen.load());
    EXPECT_EQ (tickedIds(), juce::StringArray ({ "feedbackLeft" }));

    // Set after freezing: a frozen parameter can still be changed by hand, only the preset load
    // leaves it alone. Afterwards feedback stays at 75.0 and not 20.0, while time returns from 0.8
    // to 0.4.
    feedback.setValue (brevin::ParamChangeSource::widget, nullptr, 75.0);
    time.setValue (brevin::ParamChangeSource::widget, nullptr, 0.8);
    presets.loadPresetFile (preset, nullptr);

    EXPECT_DOUBLE_EQ (feedback.getValue(), 75.0); // frozen: kept
    EXPECT_NEAR (time.getValue(), 0.4, 1e-6);     // not frozen: loaded

    clickRow (rowOf ("feedbackLeft"));
    EXPECT_TRUE (frozenIds().isEmpty());
}

TEST_F (FreezerTest, SaveAsDefaultClearAllAndRecallDefault)
{
    // Ticked in reverse of the parameters' order, yet listed as bypass, drive, because the helpers
    // go by parameter and not by click.
    clickRow (rowOf ("drive"));
    clickRow (rowOf ("bypass"));
    EXPECT_EQ (frozenIds(), juce::StringArray ({ "bypass", "drive" }));

    freezer->saveAsDefaultButton.triggerClick();
    runMessageLoop (20);

    // Clears the current flags and ticks but not the saved default, which the recall further down
    // brings back.
    freezer->clearAllButton.triggerClick();
    runMessageLoop (20);
    EXPECT_TRUE (frozenIds().isEmpty());
    EXPECT_TRUE (tickedIds().isEmpty());

    freezer->recallDefaultButton.triggerClick();
    runMessageLoop (20);
    EXPECT_EQ (frozenIds(), juce::StringArray ({ "bypass", "drive" }));
    EXPECT_EQ (tickedIds(), juce::StringArray ({ "bypass", "drive" }));
}

TEST_F (FreezerTest, FlagsFromTheHostsThreadReachTheRowsOnTheMessageThreadAndLoseNothing)
{
    // A host-state restore on its own thread, many flags at once, while the user ticks a row.
    clickRow (rowOf ("outputGain"));

    std::thread host ([this]
                      {
                          // Round 19 decides the outcome: 19 % 2 is 1, so drive ends unfrozen and
                          // duckingRelease frozen, while feedbackRight is true throughout.
                          for (int round = 0; round < 20; ++round)
                          {
                              frozen->setFrozen ("drive", round % 2 == 0);
                              frozen->setFrozen ("feedbackRight", true);
                              frozen->setFrozen ("duckingRelease", round % 2 == 1);
                          } });
    host.join();

    // Nothing touched the rows off the message thread; they follow once it runs.
    EXPECT_TRUE (waitUntil ([this]
                            { return tickedIds() == frozenIds(); }));
    EXPECT_EQ (frozenIds(), juce::StringArray ({ "outputGain", "feedbackRight", "duckingRelease" }));

    // A user's tick afterwards writes only its own row.
    clickRow (rowOf ("bypass"));
    EXPECT_EQ (frozenIds(), juce::StringArray ({ "outputGain", "bypass", "feedbackRight", "duckingRelease" }));
}

TEST_F (FreezerTest, AClickWhileAnUpdateIsOnItsWayWritesOnlyTheClickedRow)
{
    // The host froze a parameter; its row has not caught up yet when the user clicks another.
    std::thread host ([this]
                      { frozen->setFrozen ("drive", true); });
    host.join();
    EXPECT_FALSE (freezer->isRowTicked (rowOf ("drive")));

    const int bypassRow = rowOf ("bypass");
    auto& list = freezer->parametersList.getList();
    list.scrollToEnsureRowIsOnscreen (bypassRow);
    // The toggle is set directly with a notification, which acts at once. clickRow would run the
    // loop and let the waiting update reach the row first, and the stale state would be gone.
    dynamic_cast<brevin::ButtonListBoxComponent*> (list.getComponentForRowNumber (bypassRow))->getButton().setToggleState (true, juce::sendNotification);

    EXPECT_TRUE (frozen->isFrozen ("drive")); // not unfrozen by the stale row
    EXPECT_TRUE (frozen->isFrozen ("bypass"));

    runMessageLoop (50);
    EXPECT_EQ (tickedIds(), juce::StringArray ({ "bypass", "drive" }));
}

TEST_F (FreezerTest, CloseShowsOnlyInsideAWindowAndClosesIt)
{
    // The window is given a plain pointer and the fixture keeps ownership, so the content is taken
    // out again before the window is destroyed.
    brevin::NonModalTopWindow window ("Freeze Parameters", juce::Colours::white, freezer.get(), nullptr, false, nullptr);
    window.setLookAndFeel (&lf);
    window.setSize (300, 300);
    runMessageLoop (10);

    // The button appears once the freezer sits in a window, even before that window is shown,
    // since isVisible() reports only the component's own flag.
    EXPECT_TRUE (freezer->closeButton.isVisible());
    window.showWindow (true);
    freezer->closeButton.triggerClick();
    runMessageLoop (20);
    EXPECT_FALSE (window.isVisible());

    window.clearContentComponent();
    window.setLookAndFeel (nullptr);
}

TEST_F (FreezerTest, RendersInItsWindow)
{
    juce::Component editor;
    editor.setSize (900, 450);
    brevin::NonModalTopWindow window ("Freeze Parameters", juce::Colours::white, freezer.get(), &editor, true, nullptr);
    window.setLookAndFeel (&lf);
    window.setColour (juce::ResizableWindow::backgroundColourId, lf.findColour (brevin::pluginWindowBackgroundColourId));
    window.setSize (300, 300); // 0.3 x 900 = 270 is below the 300 x 300 minimum
    editor.addChildComponent (window);
    // Answers true each time, so the window's display does not depend on which application has the
    // focus.
    window.setForegroundTest ([]
                              { return true; });
    window.showWindow (true);

    clickRow (rowOf ("bypass"));
    clickRow (rowOf ("outputGain"));
    // The clicks may have scrolled the list, so it goes back to the top and the picture starts at
    // the first row.
    freezer->parametersList.getList().scrollToEnsureRowIsOnscreen (0);
    runMessageLoop (20);

    const auto image = render::snapshot (window);
    render::writePng (image, "windows", "freezer-window");

    // The list's frame in the framed-panel colour, darkened.
    const auto list = window.getLocalArea (freezer.get(), freezer->parametersList.getBounds());
    const auto panel = freezer->findColour (brevin::presetInfoBackgroundColourId).darker (0.04f);
    const auto behind = window.findColour (juce::ResizableWindow::backgroundColourId);
    // Three pixels left of the list lies its frame. The panel colour is laid over the window's
    // background first, so the expected value also holds for a translucent panel colour.
    EXPECT_TRUE (render::pixelIs (image, list.getX() - 3, list.getCentreY(), behind.overlaidWith (panel), 3));

    // Hidden and emptied before the locals go out of scope, because the freezer outlives this
    // window and is destroyed in TearDown.
    window.showWindow (false);
    window.clearContentComponent();
    window.setLookAndFeel (nullptr);
}

} // namespace
