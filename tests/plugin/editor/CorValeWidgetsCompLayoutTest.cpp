/*
 * Checks where the controls panel of the editor places its widgets and when it shows, hides,
 * disables or dims them. The tests set parameters or raise change flags, run one tick by calling
 * timerCallback directly, and then read bounds, visibility, enabled state or pixels. Raising a
 * flag alone changes nothing on screen; the tick applies it, so nearly every check depends on that
 * order. Layout is tested at fixed sizes, both as exact rectangles and as rules such as alternates
 * sharing one place. The last test asserts nothing itself and writes rendered images.
 */
#include "framework/gui/ButtonsDropDownListWidget.h"
#include "framework/gui/EnabledStateHold.h"
#include "framework/gui/Fader.h"
#include "framework/gui/TabWidget.h"
#include "framework/gui/Toggle.h"
#include "framework/model/ParamChangeSource.h"
#include "plugin/editor/CorValeDuckingComp.h"
#include "plugin/editor/CorValeWidgetsComp.h"
#include "support/CorvaleEditorFixture.h"
#include "support/RenderHarness.h"

#include <thread>

namespace
{
using namespace vantor::test;
using R = juce::Rectangle<int>;

class PanelLayoutTest : public CorvaleEditorFixture
{
protected:
    // Opens an editor and brings its panel to a settled state. The returned reference points into
    // that editor, so it must not be used after TearDown; tests that rebuild the fixture in a loop
    // call this again each round.
    CorValeWidgetsComp& openPanel (bool dark = false, int width = 900, int height = 450)
    {
        // "0" selects dark and "1" light. The preference is stored before the editor opens, so the
        // editor is built with the theme already chosen.
        processor->instancePrefs->values.set ("theme", dark ? "0" : "1");
        auto& e = openEditor();
        e.setSize (width, height);
        // Runs the first tick by hand, after the resize, so that parameters set before opening are
        // already applied when a test begins its checks.
        e.controlsPanel->timerCallback();
        return *e.controlsPanel;
    }

    // Looks a parameter up by id and throws when there is none, so a mistyped id fails the test
    // with its name. Some tests call this on a std::thread, where an exception that leaves the
    // thread function ends the whole process, so the ids used there must exist.
    brevin::Param& param (const juce::String& id) const
    {
        auto* p = processor->getParamSet().getParam (id);
        if (p == nullptr)
            throw std::runtime_error (id.toStdString());
        return *p;
    }

    // Writes the value as host automation would, on whichever thread calls it. It runs no tick, so
    // a test that expects the panel to follow must call timerCallback afterwards.
    void set (const juce::String& id, double value) { param (id).setValue (brevin::ParamChangeSource::host, nullptr, value); }

    // Both helpers need an open editor and an id the panel knows, because the result of getWidget
    // is used without a check. The rectangle is relative to the widget's parent, not to the
    // editor.
    R bounds (const char* id) const { return editor->controlsPanel->getWidget (id)->getBounds(); }
    bool visible (const char* id) const { return editor->controlsPanel->getWidget (id)->isVisible(); }

    // Pumps messages so that the panel's own timer can fire, instead of calling timerCallback. It
    // gives up after 40 turns of 10 and returns the final state, so a timer that never fires gives
    // false rather than a hang.
    bool waitUntilVisible (CorValeWidgetsComp& panel)
    {
        for (int i = 0; i < 40 && ! panel.getWidget ("timeLeft")->isVisible(); ++i)
            runMessageLoop (10);
        return panel.getWidget ("timeLeft")->isVisible();
    }

    juce::Image renderEditor()
    {
        // Visible first, then the message loop, then the snapshot: the picture must be taken after
        // the polls have run or it could show old values.
        editor->setVisible (true);
        // The widgets' poll shows their parameters' values.
        runMessageLoop (100);
        return render::snapshot (*editor);
    }
};

TEST_F (PanelLayoutTest, PlacesTheControlsAt900By450)
{
    auto& panel = openPanel();
    // A fatal check, because the expected rectangles below are measured from the panel's own
    // origin and mean nothing if the panel has another size.
    ASSERT_EQ (panel.getBounds(), R (10, 58, 880, 365));

    const std::vector<std::pair<const char*, R>> widgets {
        { "timeLeft", { 169, 48, 57, 57 } },
        { "tapLeft", { 140, 84, 26, 18 } },
        { "syncLeft", { 234, 59, 58, 16 } },
        { "feedbackLeft", { 495, 46, 62, 62 } },
        { "phaseLeft", { 622, 85, 19, 16 } },
        { "dryWet", { 669, 86, 77, 77 } },
        { "outputGain", { 773, 86, 77, 77 } },
        { "lpFilterFreq", { 604, 294, 43, 43 } },
        { "filterType", { 598, 263, 106, 18 } },
        { "filterInFeedback", { 800, 226, 62, 18 } },
        { "filterActive", { 673, 226, 18, 18 } },
        { "duckingActive", { 844, 5, 18, 18 } },
    };

    // The bounds are checked whether or not the control is showing: lpFilterFreq is hidden under
    // the default band-pass type, yet must already have its place.
    for (const auto& [id, expected] : widgets)
        EXPECT_EQ (bounds (id), expected) << id;

    EXPECT_EQ (panel.getNoteMenu (CorValeWidgetsComp::left, false).getBounds(), R (238, 81, 53, 16));
    EXPECT_EQ (panel.getDuckingPanel().getBounds(), R (816, 43, 53, 164));

    // The first tick applied every rule: the band-pass pair (the default) with its captions.
    EXPECT_TRUE (visible ("bpFilterFreq"));
    EXPECT_FALSE (visible ("lpFilterFreq"));
    EXPECT_EQ (panel.filterFirstCaption->getText(), "Freq");
    EXPECT_EQ (panel.filterSecondCaption->getText(), "Bw");
}

TEST_F (PanelLayoutTest, DuckingMovesTheOutputControlsLeft)
{
    set ("duckingActive", 1.0);
    // Ducking was switched on before opening, so the tick inside openPanel has already moved the
    // controls. Against the closed layout, dryWet goes from 669 to 636, outputGain from 773 to 729
    // and the phase switches from 622 to 604.
    auto& panel = openPanel();
    EXPECT_TRUE (panel.getDuckingPanel().isVisible());
    EXPECT_EQ (bounds ("dryWet").getX(), 636);
    EXPECT_EQ (bounds ("outputGain").getX(), 729);
    EXPECT_EQ (bounds ("phaseLeft").getX(), 604);
    EXPECT_EQ (bounds ("phaseRight").getX(), 604);

    // The captions and scale labels follow their knobs.
    EXPECT_EQ (panel.dryWetCaption->getX(), 636);
    EXPECT_EQ (panel.outGainCaption->getX(), 729);
    // The label is aligned by its right edge, so the expected value is the knob's x plus its
    // width: 729 + 77 = 806.
    EXPECT_EQ (panel.outGainMaxLabel->getRight(), 729 + 77);

    // Off again: back at the next tick, not before.
    set ("duckingActive", 0.0);
    // The tick has not run since the parameter changed, so the old position must still hold.
    EXPECT_EQ (bounds ("dryWet").getX(), 636);
    panel.timerCallback();
    EXPECT_FALSE (panel.getDuckingPanel().isVisible());
    EXPECT_EQ (bounds ("dryWet").getX(), 669);
    EXPECT_EQ (bounds ("outputGain").getX(), 773);
    EXPECT_EQ (bounds ("phaseLeft").getX(), 622);
}

TEST_F (PanelLayoutTest, PlacesTheOutputAndDuckingAt1600By800)
{
    set ("duckingActive", 1.0);
    auto& panel = openPanel (false, 1600, 800);
    set ("duckingActive", 0.0);
    // The panel was opened with ducking on, so the positions below are those reached by moving
    // back, not those of a panel that never moved.
    panel.timerCallback();
    // These numbers cannot be had by scaling the 900 by 450 ones: 77 times 1600 / 900 is about
    // 137, while 140 is expected here.
    EXPECT_EQ (bounds ("dryWet"), R (1202, 151, 140, 140));
    EXPECT_EQ (panel.getDuckingPanel().getBounds(), R (1465, 76, 95, 292));
}

TEST_F (PanelLayoutTest, SharedRectanglesAndEveryChildInsideThePanelAtEverySize)
{
    auto& panel = openPanel();

    for (auto [w, h] : { std::pair { 636, 318 }, std::pair { 900, 450 }, std::pair { 1234, 617 }, std::pair { 1600, 800 } })
    {
        for (auto ducking : { 0.0, 1.0 })
        {
            set ("duckingActive", ducking);
            // On the second ducking round the size is unchanged, and setSize then triggers no new
            // layout. The tick alone has to move the controls.
            editor->setSize (w, h);
            panel.timerCallback();
            SCOPED_TRACE (juce::String (w) + " x " + juce::String (h) + (ducking > 0 ? " ducking" : ""));

            // These controls are alternates for one spot, of which the filter type shows one pair
            // at a time. Equal bounds mean that a change of type needs no layout, only a change of
            // visibility.
            for (auto* id : { "bpFilterFreq", "hpFilterFreq", "hplp_hpFilterFreq" })
                EXPECT_EQ (bounds (id), bounds ("lpFilterFreq")) << id;
            for (auto* id : { "bpFilterBandwidth", "hpFilterRes", "hplp_lpFilterFreq" })
                EXPECT_EQ (bounds (id), bounds ("lpFilterRes")) << id;
            EXPECT_EQ (bounds ("timeSyncedLeft"), bounds ("timeLeft"));
            EXPECT_EQ (bounds ("timeSyncedRight"), bounds ("timeRight"));
            EXPECT_EQ (bounds ("filterSyncedTime"), bounds ("filterLFORate"));

            const auto area = panel.getLocalBounds();
            // Goes through hidden children as well, so an alternate that is not showing now cannot
            // lie outside the panel unnoticed.
            for (auto* child : panel.getChildren())
                EXPECT_TRUE (area.contains (child->getBounds())) << child->getName() << " " << child->getBounds().toString();

            // The ducking panel's knobs stay inside it.
            auto& ducker = panel.getDuckingPanel();
            // Knob bounds are relative to the ducking panel, so they are compared with its local
            // bounds and not with its place in the controls panel.
            for (int i = 0; i < CorValeDuckingComp::numKnobs; ++i)
                EXPECT_TRUE (ducker.getLocalBounds().contains (ducker.getKnob ((CorValeDuckingComp::Knob) i).getBounds()));
        }
    }
}

TEST_F (PanelLayoutTest, HidingTheTapsMovesNothingElse)
{
    auto& panel = openPanel();
    std::map<juce::Component*, R> before;
    for (auto* child : panel.getChildren())
        before[child] = child->getBounds();

    editor->tapTempoHidden = true;
    // Nothing else is called after the flag is set, so the layout pass itself has to read it.
    panel.resized();

    for (auto* child : panel.getChildren())
    {
        // The taps are hidden by giving them an empty rectangle. They stay children of the panel
        // and stay visible, so code that looks at isVisible cannot tell that they are gone.
        if (child == panel.tapLeftToggle || child == panel.tapRightToggle)
        {
            EXPECT_EQ (child->getBounds(), R());
            EXPECT_EQ (child->getParentComponent(), &panel);
            EXPECT_TRUE (child->isVisible());
        }
        else
        {
            EXPECT_EQ (child->getBounds(), before[child]) << child->getName();
        }
    }

    editor->tapTempoHidden = false;
    panel.resized();
    EXPECT_EQ (panel.tapLeftToggle->getBounds(), R (140, 84, 26, 18));
}

//==============================================================================
TEST_F (PanelLayoutTest, SyncAndStyleChooseTheTimeControls)
{
    auto& panel = openPanel();

    for (auto notes : { false, true })
        for (auto sync : { 0.0, 1.0 })
        {
            SCOPED_TRACE (juce::String (notes ? "notes" : "ratios") + (sync > 0 ? " sync" : " free"));
            set ("syncLeft", sync);
            set ("syncRight", sync);
            panel.syncTimesAsNotes = notes;
            // The style is assigned directly, so the test raises the flags itself. This makes the
            // tick apply the rules again even in a round where the sync parameters keep their
            // value.
            panel.syncChanged = true;
            panel.filterSyncChanged = true;
            panel.timerCallback();

            for (auto side : { CorValeWidgetsComp::left, CorValeWidgetsComp::right })
            {
                const auto on = sync == 1.0;
                // Four states per side: synced shows one menu, the note one or the ratio one
                // depending on the style, and free shows neither but the seconds label and the
                // time number instead.
                EXPECT_EQ (panel.getNoteMenu (side, true).isVisible(), on && notes);
                EXPECT_EQ (panel.getNoteMenu (side, false).isVisible(), on && ! notes);
                EXPECT_EQ (panel.getSecondsLabel (side).isVisible(), ! on);
                EXPECT_EQ ((side == CorValeWidgetsComp::left ? panel.timeLeftSlider : panel.timeRightSlider).isVisible(), ! on);
            }
            // The knobs depend on sync alone. The style only picks between the two menus, so it
            // has no part in these four checks.
            EXPECT_EQ (visible ("timeLeft"), sync != 1.0);
            EXPECT_EQ (visible ("timeRight"), sync != 1.0);
            EXPECT_EQ (visible ("timeSyncedLeft"), sync == 1.0);
            EXPECT_EQ (visible ("timeSyncedRight"), sync == 1.0);
        }

    // With both delays free, a style switch changes nothing visible.
    set ("syncLeft", 0.0);
    set ("syncRight", 0.0);
    set ("filterSync", 0.0);
    panel.syncTimesAsNotes = false;
    panel.syncChanged = true;
    panel.filterSyncChanged = true;
    panel.timerCallback();
    // Records every child after a tick in the ratio style, so the comparison after the switch also
    // catches controls this test does not name.
    std::map<juce::Component*, bool> shown;
    for (auto* child : panel.getChildren())
        shown[child] = child->isVisible();
    panel.syncTimesAsNotes = true;
    panel.syncChanged = true;
    panel.filterSyncChanged = true;
    panel.timerCallback();
    for (auto* child : panel.getChildren())
        EXPECT_EQ (child->isVisible(), shown[child]) << child->getName();
}

TEST_F (PanelLayoutTest, FilterTypeShowsItsPairAndCaptions)
{
    auto& panel = openPanel();
    // The row index is the filterType value, here and in the captions: 0 shows the lp pair, 1 the
    // bp pair, 2 the hp pair and 3 the hplp pair.
    const char* pairs[4][2] = { { "lpFilterFreq", "lpFilterRes" },
                                { "bpFilterFreq", "bpFilterBandwidth" },
                                { "hpFilterFreq", "hpFilterRes" },
                                { "hplp_hpFilterFreq", "hplp_lpFilterFreq" } };
    const char* captions[4][2] = { { "Freq", "Res" }, { "Freq", "Bw" }, { "Freq", "Res" }, { "HP", "LP" } };

    for (int type = 0; type < 4; ++type)
    {
        set ("filterType", type);
        panel.timerCallback();
        // All eight knobs are checked for each type, so a pair left showing from the previous type
        // fails as well as one that did not appear.
        for (int other = 0; other < 4; ++other)
            for (auto* id : pairs[other])
                EXPECT_EQ (visible (id), other == type) << type << " " << id;
        EXPECT_EQ (panel.filterFirstCaption->getText(), captions[type][0]);
        EXPECT_EQ (panel.filterSecondCaption->getText(), captions[type][1]);
    }
}

TEST_F (PanelLayoutTest, FilterSyncChoosesTheRateKnobOrTheNoteMenu)
{
    auto& panel = openPanel();

    for (auto notes : { false, true })
        for (auto sync : { 0.0, 1.0 })
        {
            set ("filterSync", sync);
            panel.syncTimesAsNotes = notes;
            // The filter has its own flag, apart from syncChanged, which covers the two delays.
            panel.filterSyncChanged = true;
            panel.timerCallback();
            EXPECT_EQ (visible ("filterLFORate"), sync != 1.0);
            EXPECT_EQ (visible ("filterSyncedTime"), sync == 1.0);
            EXPECT_EQ (panel.getNoteMenu (CorValeWidgetsComp::filter, true).isVisible(), sync == 1.0 && notes);
            EXPECT_EQ (panel.getNoteMenu (CorValeWidgetsComp::filter, false).isVisible(), sync == 1.0 && ! notes);
        }
}

TEST_F (PanelLayoutTest, TheDepthDisplayShowsAStaticOffsetOnly)
{
    auto& panel = openPanel();
    // The shift is a fraction of the panel width, 880 at this editor size: 0.007 x 880 = 6.16,
    // which rounds to 6. The check below pins that number so the cases do not rest on the helper
    // alone.
    const auto shift = EditorLayout::nearest (0.007f, 880);
    ASSERT_EQ (shift, 6);
    // Taken by value before any case runs, as the place without a shift. The cases measure from it
    // and not from the previous position, so shifts that added up would show.
    const auto base = panel.plusLabelBounds[0];

    struct Case
    {
        double rate, amount;
        bool shown;
        int offset;
    };

    // The labels show only when the rate is 0 and the depth is not. A depth of 4.0 moves the plus
    // sign by 6 and 10.0 leaves it at its base; the last two cases break one condition each.
    for (const auto& c : { Case { 0.0, 4.0, true, shift }, Case { 0.0, 10.0, true, 0 }, Case { 0.5, 4.0, false, 0 },
                           Case { 0.0, 0.0, false, 0 } })
    {
        SCOPED_TRACE (juce::String (c.rate) + ", " + juce::String (c.amount));
        set ("leftModRate", c.rate);
        set ("leftModAmp", c.amount);
        panel.timerCallback();

        auto& plus = panel.getPlusLabel (CorValeWidgetsComp::left);
        EXPECT_EQ (plus.isVisible(), c.shown);
        EXPECT_EQ (panel.getMillisecondsLabel (CorValeWidgetsComp::left).isVisible(), c.shown);
        EXPECT_EQ (panel.leftModAmpSlider.isVisible(), c.shown);
        if (c.shown)
        {
            EXPECT_EQ (plus.getBounds(), base.translated (c.offset, 0));
            EXPECT_EQ (panel.leftModAmpSlider.getValue(), c.amount);
        }

        // The other side stays as it was.
        EXPECT_FALSE (panel.getPlusLabel (CorValeWidgetsComp::right).isVisible());
    }

    // While the rate is not 0, a new depth does not reach the hidden number; it does once the
    // rate is 0 again.
    set ("leftModRate", 0.5);
    // No earlier case used 7.0, so finding it in the number can only mean that this new depth was
    // copied there.
    set ("leftModAmp", 7.0);
    panel.timerCallback();
    EXPECT_NE (panel.leftModAmpSlider.getValue(), 7.0);
    set ("leftModRate", 0.0);
    panel.timerCallback();
    EXPECT_EQ (panel.leftModAmpSlider.getValue(), 7.0);
    EXPECT_TRUE (panel.leftModAmpSlider.isVisible());

    // A relayout keeps the shift the depth asks for.
    panel.resized();
    // The depth is still 7.0, which asks for the same shift of 6 as 4.0 did. No tick runs after
    // the layout, so resized has to add the shift itself instead of putting the label back at its
    // base.
    EXPECT_EQ (panel.getPlusLabel (CorValeWidgetsComp::left).getBounds(), base.translated (shift, 0));
}

TEST_F (PanelLayoutTest, TheFilterOffDisablesItsControlsAndVeilsItsArea)
{
    for (auto dark : { false, true })
    {
        SCOPED_TRACE (dark ? "dark" : "light");
        set ("filterActive", 1.0);
        auto& panel = openPanel (dark);
        // Copied, in the panel's coordinates. The veil covers this area, so the probe point is
        // taken just inside its bottom right corner.
        const auto area = editor->layout.filterArea;
        // A point of the filter body that no control covers.
        const juce::Point<int> probe (area.getRight() - 4, area.getBottom() - 4);
        // The snapshot is of the whole editor, so the point is moved by the panel's position
        // before the pixel is read.
        const auto at = probe + panel.getPosition();
        const auto on = renderEditor().getPixelAt (at.x, at.y);

        set ("filterActive", 0.0);
        panel.timerCallback();

        for (auto* id : CorValeWidgetsComp::filterKnobIds)
        {
            auto* knob = panel.getFader (id);
            EXPECT_FALSE (knob->isEnabled()) << id;
            // No value pop-up: enabled for the probe only.
            knob->setEnabled (true);
            EXPECT_FALSE (knob->getSlider().isEnabled() && knob->getSlider().getCurrentPopupDisplay() != nullptr);
            // Simulates a press at (5, 5) on the slider, which is when a slider with a pop-up
            // enabled would create it. Enabling the knob first matters, since a disabled slider
            // ignores the press and the check would pass without testing anything.
            knob->getSlider().mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 5, 5 },
                                                           juce::ModifierKeys::leftButtonModifier, 1.0f, 0, 0, 0, 0,
                                                           &knob->getSlider(), &knob->getSlider(), juce::Time::getCurrentTime(),
                                                           { 5, 5 }, juce::Time::getCurrentTime(), 1, false));
            EXPECT_EQ (knob->getSlider().getCurrentPopupDisplay(), nullptr) << id;
            // Ends the simulated press, so the slider is not left in the middle of a drag for the
            // next checks.
            knob->getSlider().mouseUp (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 5, 5 }, {}, 1.0f,
                                                         0, 0, 0, 0, &knob->getSlider(), &knob->getSlider(),
                                                         juce::Time::getCurrentTime(), { 5, 5 }, juce::Time::getCurrentTime(),
                                                         1, false));
            // Puts back the disabled state. Without it the veil would be rendered over enabled
            // knobs, and the later check that they are enabled again would prove nothing.
            knob->setEnabled (false);
        }
        EXPECT_FALSE (panel.filterTypeMenu->isEnabled());
        EXPECT_FALSE (panel.filterSyncTab->isEnabled());
        // These stay usable while the filter is off. The switch in particular has to, or the
        // filter could not be turned on again from the panel. The note menus are also left alone.
        EXPECT_TRUE (panel.filterInFeedbackTab->isEnabled());
        EXPECT_TRUE (panel.filterActiveToggle->isEnabled());
        EXPECT_TRUE (panel.getNoteMenu (CorValeWidgetsComp::filter, true).isEnabled());

        // The veil: grey at 0x1a over the dark theme, 0x33 over the light one.
        const auto off = renderEditor().getPixelAt (at.x, at.y);
        // Blends the veil over the colour measured with the filter on, so no theme colour is
        // written here. 0x1a is 26 / 255, about a tenth: a channel of 30 moves towards grey's 128
        // and becomes about 40. The tolerance of 2 allows for rounding in the renderer.
        const auto expected = on.overlaidWith (juce::Colours::grey.withAlpha ((juce::uint8) (dark ? 0x1a : 0x33)));
        EXPECT_NEAR (off.getRed(), expected.getRed(), 2);
        EXPECT_NEAR (off.getGreen(), expected.getGreen(), 2);
        EXPECT_NEAR (off.getBlue(), expected.getBlue(), 2);
        // Guards against a background so close to grey that the comparison above would pass with
        // no veil drawn.
        EXPECT_NE (off, on);

        // On again: enabled, with pop-ups.
        set ("filterActive", 1.0);
        panel.timerCallback();
        for (auto* id : CorValeWidgetsComp::filterKnobIds)
            EXPECT_TRUE (panel.getFader (id)->isEnabled()) << id;
        EXPECT_TRUE (panel.filterTypeMenu->isEnabled());
        // Compared exactly, without a tolerance: turning the filter on must leave no trace of the
        // veil.
        EXPECT_EQ (renderEditor().getPixelAt (at.x, at.y), on);

        // Rebuilds the fixture so the next theme starts afresh. The order leaves it set up, as the
        // test framework calls TearDown once more after the test body. The panel reference is dead
        // from here on.
        TearDown();
        SetUp();
    }
}

TEST_F (PanelLayoutTest, FlagsRaisedOnAnotherThreadApplyAtTheNextTick)
{
    set ("syncLeft", 0.0);
    auto& panel = openPanel();
    ASSERT_FALSE (panel.getDuckingPanel().isVisible());
    ASSERT_TRUE (visible ("timeLeft"));

    std::thread automation ([this]
                            {
                                set ("syncLeft", 1.0);
                                set ("filterType", 2.0);
                                set ("duckingActive", 1.0); });
    // Joined before anything is read, so the flags are certain to be raised. The message loop does
    // not run between here and the manual tick, so the real timer cannot apply them early.
    automation.join();

    EXPECT_TRUE (panel.syncChanged.load());
    EXPECT_TRUE (panel.filterTypeChanged.load());
    EXPECT_TRUE (panel.duckingChanged.load());
    // Nothing shows before the tick.
    EXPECT_FALSE (panel.getDuckingPanel().isVisible());
    EXPECT_TRUE (visible ("timeLeft"));

    panel.timerCallback();
    // The tick clears the flags it has handled, so a later tick does not apply the same change
    // again.
    EXPECT_FALSE (panel.syncChanged.load());
    EXPECT_FALSE (panel.duckingChanged.load());
    EXPECT_TRUE (panel.getDuckingPanel().isVisible());
    EXPECT_FALSE (visible ("timeLeft"));
    EXPECT_TRUE (visible ("hpFilterFreq"));
    EXPECT_FALSE (visible ("lpFilterFreq"));

    // The real timer does it too.
    std::thread ([this]
                 { set ("syncLeft", 0.0); })
        .join();
    // The thread has been joined and no tick was called by hand, so only the panel's timer, run by
    // the message loop, can bring timeLeft back.
    EXPECT_TRUE (waitUntilVisible (panel));
}

//==============================================================================
/** MIDI learn: a filter control is enabled exactly while the widgets are unlocked and the
    filter is on, whatever happens during learning.
*/
TEST_F (PanelLayoutTest, TheLearnLockAndTheFilterSwitchTogether)
{
    struct Case
    {
        bool filterOnAtLock;
        int switchDuringLearn; // -1 none, 0 off, 1 on
        bool enabledDuringLearn, enabledAfter;
    };

    // In all four cases the controls are disabled during learning. Afterwards they follow the
    // filter's last state, not the one at the time of locking: the third case locks with the
    // filter off, switches it on meanwhile and must end enabled.
    for (const auto& c : { Case { true, -1, false, true }, Case { false, -1, false, false }, Case { false, 1, false, true },
                           Case { true, 0, false, false } })
    {
        SCOPED_TRACE (juce::String ("filter ") + (c.filterOnAtLock ? "on" : "off") + ", switched to " + juce::String (c.switchDuringLearn));
        set ("filterActive", c.filterOnAtLock ? 1.0 : 0.0);
        auto& panel = openPanel();

        // Covers the controls that depend on both the lock and the filter switch. The filter's
        // note menus are left out because neither of the two disables them.
        const auto check = [&panel] (bool expected)
        {
            for (auto* id : CorValeWidgetsComp::filterKnobIds)
                EXPECT_EQ (panel.getFader (id)->isEnabled(), expected) << id;
            EXPECT_EQ (panel.filterTypeMenu->isEnabled(), expected);
            EXPECT_EQ (panel.filterSyncTab->isEnabled(), expected);
        };

        editor->setWidgetsLocked (true);
        // A tick under the lock must not enable the filter controls again, even when the filter is
        // on.
        panel.timerCallback();
        check (false);

        if (c.switchDuringLearn >= 0)
        {
            // A learned controller, on the audio thread.
            std::thread midi ([this, &c]
                              { param ("filterActive").setValue (brevin::ParamChangeSource::midi, nullptr, c.switchDuringLearn); });
            midi.join();
            // The tick applies the learned change while the lock still holds, so the new filter
            // state has to be remembered without being shown.
            panel.timerCallback();
        }
        check (c.enabledDuringLearn);

        editor->setWidgetsLocked (false);
        // Checked both before and after a tick: unlocking has to restore the right state at once,
        // and the next tick must not change it.
        check (c.enabledAfter);
        panel.timerCallback();
        check (c.enabledAfter);

        // Everything else comes back enabled, the loop tabs and the filter switch included.
        EXPECT_TRUE (panel.filterInFeedbackTab->isEnabled());
        EXPECT_TRUE (panel.filterActiveToggle->isEnabled());
        EXPECT_TRUE (panel.getWidget ("dryWet")->isEnabled());
        EXPECT_TRUE (panel.timeLeftSlider.isEnabled());

        TearDown();
        SetUp();
    }
}

TEST_F (PanelLayoutTest, TheLockTakesTheFourteenPartsButNotTheFilterNoteMenus)
{
    auto& panel = openPanel();
    using P = CorValeWidgetsComp;
    // These are parts of the panel itself: four number sliders, four note menus and six labels. A
    // failure prints the index in this array, so the order tells which part it was.
    const juce::Array<juce::Component*> parts {
        &panel.timeLeftSlider,
        &panel.timeRightSlider,
        &panel.leftModAmpSlider,
        &panel.rightModAmpSlider,
        &panel.getNoteMenu (P::left, true),
        &panel.getNoteMenu (P::left, false),
        &panel.getNoteMenu (P::right, true),
        &panel.getNoteMenu (P::right, false),
        &panel.getSecondsLabel (P::left),
        &panel.getPlusLabel (P::left),
        &panel.getMillisecondsLabel (P::left),
        &panel.getSecondsLabel (P::right),
        &panel.getPlusLabel (P::right),
        &panel.getMillisecondsLabel (P::right),
    };

    editor->setWidgetsLocked (true);
    // No tick runs between the lock and these checks, so locking must act on the parts directly.
    for (auto* part : parts)
        EXPECT_FALSE (part->isEnabled()) << parts.indexOf (part);
    EXPECT_TRUE (panel.getNoteMenu (P::filter, true).isEnabled());
    EXPECT_TRUE (panel.getNoteMenu (P::filter, false).isEnabled());

    editor->setWidgetsLocked (false);
    for (auto* part : parts)
        EXPECT_TRUE (part->isEnabled()) << parts.indexOf (part);
}

//==============================================================================
TEST_F (PanelLayoutTest, RendersThePanel)
{
    // Two sizes, two themes and three variants give twelve images. Variant 0 is plain, 1 has
    // ducking, filter sync and a static depth, and 2 has the filter off with the right delay
    // synced.
    for (auto [w, h] : { std::pair { 900, 450 }, std::pair { 1600, 800 } })
        for (auto dark : { false, true })
            for (auto variant : { 0, 1, 2 })
            {
                set ("duckingActive", variant == 1 ? 1.0 : 0.0);
                set ("filterActive", variant == 2 ? 0.0 : 1.0);
                set ("syncRight", variant == 2 ? 1.0 : 0.0);
                set ("filterSync", variant == 1 ? 1.0 : 0.0);
                // A rate of 0 is needed for the depth of 4.0 in variant 1 to show at all.
                set ("leftModRate", 0.0);
                set ("leftModAmp", variant == 1 ? 4.0 : 0.0);
                // Opened after the parameters are set, so its first tick already applies the whole
                // variant.
                openPanel (dark, w, h);
                const auto image = renderEditor();
                const char* names[] = { "plain", "ducking", "filter-off" };
                // The name holds every loop value, for example panel-900x450-dark-ducking, so no
                // image overwrites another.
                render::writePng (image, "controls",
                                  juce::String ("panel-") + juce::String (w) + "x" + juce::String (h) + "-" + (dark ? "dark" : "light") + "-"
                                      + names[variant]);
                TearDown();
                SetUp();
            }
}

} // namespace
