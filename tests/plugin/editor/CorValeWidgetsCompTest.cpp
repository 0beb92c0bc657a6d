/*
 * Checks the editor's control panel against a live processor, along with the icon paths that the
 * panel's buttons are drawn from. A panel test opens an editor through the fixture, looks up a
 * control by its parameter id, then moves the parameter or the control and reads the other side.
 * Control edits reach the parameter during the call, except for posted clicks, which need the
 * message loop. Parameter edits are brought into the controls by calling the panel's timerCallback
 * by hand. Two listeners record what arrived: one sits on a parameter, the other on the processor,
 * where host gestures are announced. The icon tests work on bare paths and need no editor.
 */
#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/ButtonsDropDownListWidget.h"
#include "framework/gui/Fader.h"
#include "framework/gui/FilledPathButton.h"
#include "framework/gui/TabWidget.h"
#include "framework/gui/Toggle.h"
#include "framework/model/ParamChangeSource.h"
#include "plugin/editor/CorValeDuckingComp.h"
#include "plugin/editor/CorValeWidgetsComp.h"
#include "plugin/editor/CorvaleIcons.h"
#include "support/CorvaleEditorFixture.h"
#include "support/DesktopMouse.h"
#include "support/RenderHarness.h"

#include <set>

namespace
{
using namespace vantor::test;

class ControlsPanelTest : public CorvaleEditorFixture
{
protected:
    // The theme has to be in the instance preferences before openEditor, because the editor
    // chooses its theme while it is being built; "0" is dark and "1" is light. The reference
    // points into the fixture's editor, so it must not be used once that editor is gone.
    CorValeWidgetsComp& openPanel (bool dark = false)
    {
        processor->instancePrefs->values.set ("theme", dark ? "0" : "1");
        return *openEditor().controlsPanel;
    }

    // Throws on an unknown id instead of handing out a null pointer, so a mistyped id ends the
    // test with that id as the message.
    brevin::Param& param (const juce::String& id) const
    {
        auto* p = processor->getParamSet().getParam (id);
        if (p == nullptr)
            throw std::runtime_error (id.toStdString());
        return *p;
    }

    // Writes with the host as the source, which a ValueLog can tell apart from an edit made
    // through a control (pluginControl).
    void set (const juce::String& id, double value) { param (id).setValue (brevin::ParamChangeSource::host, nullptr, value); }
};

/** Records the values a parameter is set to. */
struct ValueLog : public brevin::Param::Listener
{
    // The lists are emptied after registering, so anything delivered while the listener is being
    // added does not count as a change under test.
    explicit ValueLog (brevin::Param& p) : param (p)
    {
        param.addListener (this);
        values.clear();
        sources.clear();
    }
    // The log is a listener of a parameter it does not own, so it has to be destroyed before the
    // processor that holds that parameter.
    ~ValueLog() override { param.removeListener (this); }

    // Both lists grow together: values[i] and sources[i] belong to the same change, so a test can
    // compare order and origin separately.
    void paramChanged (brevin::Param*, int source, double value, double) override
    {
        values.push_back (value);
        sources.push_back (source);
    }

    brevin::Param& param;
    std::vector<double> values;
    std::vector<int> sources;
};

/** Counts the host gestures of the processor. */
struct GestureCount : public juce::AudioProcessorListener
{
    // Value and processor changes are ignored on purpose; a drag may cause those without opening a
    // gesture, and the tests count gestures alone.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++begins; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++ends; }
    int begins = 0, ends = 0;
};

// Builds a left-button event at (5, 5) inside the component. The current and the mouse-down
// position are the same and the dragged flag is false, so a slider given this event sees a press
// without any movement. Pass empty modifiers for a release, when no button is held any more.
juce::MouseEvent mouseAt (juce::Component& c, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    static auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (source, { 5.0f, 5.0f }, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, { 5.0f, 5.0f }, now, 1,
                             false);
}

/** Whether a press on the slider shows its value pop-up (the press starts a drag that moves
    nothing).
*/
bool showsPopupOnDrag (juce::Slider& slider)
{
    // The pop-up has to be read between the press and the release, since it belongs to the drag
    // that mouseUp ends.
    slider.mouseDown (mouseAt (slider));
    const auto shows = slider.getCurrentPopupDisplay() != nullptr;
    slider.mouseUp (mouseAt (slider, {}));
    return shows;
}

// Walks the tree depth first and appends a component before its own children. The parent passed in
// is not added, and earlier contents of the list are kept.
void collect (juce::Component& parent, std::vector<juce::Component*>& all)
{
    for (auto* child : parent.getChildren())
    {
        all.push_back (child);
        collect (*child, all);
    }
}

TEST_F (ControlsPanelTest, RegistersOneWidgetForEveryParameterButTheBypass)
{
    auto& e = openEditor();
    auto& panel = *e.controlsPanel;

    // A multiset keeps duplicates: two widgets for one parameter give a count of 2 against the
    // expected 1 and fail, where a plain set would hide it.
    std::multiset<juce::String> registered;
    for (auto* widget : e.getWidgets())
        registered.insert (widget->getParam()->id);

    std::multiset<juce::String> expected;
    for (auto* p : processor->getParamSet().params)
        if (p->id != "bypass")
            expected.insert (p->id);

    // The fixed count catches a parameter added or removed together with its widget, which the
    // comparison of the two sets alone would accept.
    EXPECT_EQ (expected.size(), 51u);
    EXPECT_EQ (registered, expected);

    // The ducking knobs are the ducking panel's children; every other widget is the panel's.
    for (auto* widget : e.getWidgets())
    {
        const auto id = widget->getParam()->id;
        // The prefix alone is not enough: "duckingRatio" belongs to the ducking panel, while
        // "duckingActive" starts the same way but is a child of the main panel.
        const auto ducking = id.startsWith ("ducking") && id != "duckingActive";
        // The cast gives both branches of the conditional a common pointer type, as the two panels
        // are of different classes.
        EXPECT_EQ (widget->getParentComponent(), ducking ? static_cast<juce::Component*> (&panel.getDuckingPanel()) : &panel)
            << id;
        EXPECT_EQ (panel.getWidget (id), widget) << id;
    }

    // No component of the panel answers the bypass.
    std::vector<juce::Component*> all;
    collect (panel, all);
    const auto bypassIndex = processor->getParamSet().params.indexOf (&param ("bypass"));
    // indexOf returns -1 for a parameter it cannot find. Without this check the loop would compare
    // against -1 rather than against the real index of the bypass.
    ASSERT_GE (bypassIndex, 0);
    for (auto* c : all)
        EXPECT_NE (e.getControlParameterIndex (*c), bypassIndex);
}

TEST_F (ControlsPanelTest, BuildsTheKindsAndSettingsOfTheTable)
{
    auto& panel = openPanel();

    // getWidget returns a base type, so the concrete kind is proved by a cast that gives null for
    // any other class.
    EXPECT_NE (dynamic_cast<brevin::Toggle*> (panel.getWidget ("phaseLeft")), nullptr);
    EXPECT_NE (dynamic_cast<brevin::TabWidget*> (panel.getWidget ("syncLeft")), nullptr);
    EXPECT_NE (dynamic_cast<brevin::TabWidget*> (panel.getWidget ("filterInFeedback")), nullptr);
    EXPECT_NE (dynamic_cast<brevin::ButtonsDropDownListWidget*> (panel.getWidget ("filterType")), nullptr);

    // The faders are rotary; the time knobs and the synced ones have no pop-up.
    for (const auto* id : { "dryWet", "timeLeft", "lpFilterFreq", "duckingRatio" })
        EXPECT_EQ (panel.getFader (id)->getSlider().getSliderStyle(), juce::Slider::RotaryVerticalDrag) << id;
    for (const auto* id : { "timeLeft", "timeRight", "timeSyncedLeft", "timeSyncedRight" })
        EXPECT_FALSE (showsPopupOnDrag (panel.getFader (id)->getSlider())) << id;
    for (const auto* id : { "dryWet", "outputGain", "feedbackLeft", "filterLFODepth", "duckingRelease" })
        EXPECT_TRUE (showsPopupOnDrag (panel.getFader (id)->getSlider())) << id;

    for (const auto* id : { "outputGain", "freqShiftLeft", "freqShiftRight" })
        EXPECT_TRUE ((bool) panel.getFader (id)->getSlider().getProperties()["centered"]) << id;
    // A property that was never set reads as a void var, which converts to false. The check on
    // "dryWet" below therefore passes whether the property is missing or set to false.
    EXPECT_TRUE ((bool) panel.getFader ("hplp_lpFilterFreq")->getSlider().getProperties()["reverse"]);
    EXPECT_FALSE ((bool) panel.getFader ("dryWet")->getSlider().getProperties()["centered"]);

    // Tabs: Free / Sync side by side for the delays, stacked for the filter.
    auto* syncTabs = dynamic_cast<brevin::TabWidget*> (panel.getWidget ("syncLeft"));
    ASSERT_EQ (syncTabs->getNumTabs(), 2);
    EXPECT_EQ (syncTabs->getTabButton (0)->getButtonText(), "Free");
    EXPECT_EQ (syncTabs->getTabButton (1)->getButtonText(), "Sync");
    // The flags name the edge where a button touches its neighbour: the left one is joined on its
    // right, the right one on its left. The stacked filter tabs use bottom and top in the same
    // way.
    EXPECT_EQ (syncTabs->getTabButton (0)->getConnectedEdgeFlags(), juce::Button::ConnectedOnRight);
    EXPECT_EQ (syncTabs->getTabButton (1)->getConnectedEdgeFlags(), juce::Button::ConnectedOnLeft);
    EXPECT_EQ (panel.filterSyncTab->getNumRows(), 2);
    EXPECT_EQ (panel.filterSyncTab->getTabButton (0)->getConnectedEdgeFlags(), juce::Button::ConnectedOnBottom);
    EXPECT_EQ (panel.filterSyncTab->getTabButton (1)->getConnectedEdgeFlags(), juce::Button::ConnectedOnTop);

    // The in/out-of-loop tabs are icons.
    for (int i = 0; i < 2; ++i)
        EXPECT_NE (dynamic_cast<brevin::FilledPathButton*> (panel.filterInFeedbackTab->getTabButton (i)), nullptr);

    // Taps are momentary text buttons.
    EXPECT_FALSE (panel.tapLeftToggle->isLatching());
    EXPECT_EQ (panel.tapLeftToggle->getButton()->getButtonText(), "tap");

    // The filter type's items.
    const auto& items = panel.filterTypeMenu->getDropDown().getItems();
    ASSERT_EQ (items.size(), 4);
    const char* typeTexts[] = { "low-pass", "band-pass", "hi-pass", "hp + lp" };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (items[i]->getButtonText(), typeTexts[i]);

    // Look-and-feels of the editor's members.
    auto& e = *editor;
    // Addresses are compared, so the control must use that very object of the editor; another
    // look-and-feel with equal settings would fail.
    EXPECT_EQ (&panel.filterActiveToggle->getLookAndFeel(), &e.fixedTogglesLookAndFeel);
    EXPECT_EQ (&panel.duckingActiveToggle->getLookAndFeel(), &e.fixedTogglesLookAndFeel);
    EXPECT_EQ (&panel.filterInFeedbackTab->getLookAndFeel(), &e.fixedTogglesLookAndFeel);
    EXPECT_EQ (&panel.filterTypeMenu->getMainButton().getLookAndFeel(), &e.filterTypeButtonLookAndFeel);
    EXPECT_EQ (&panel.timeLeftSlider.getLookAndFeel(), &e.numberSlidersLookAndFeel);
    EXPECT_EQ (&panel.getNoteMenu (CorValeWidgetsComp::filter, true).getLookAndFeel(), &e.noteMenusLookAndFeel);

    // The two fixed toggles' learn colours.
    EXPECT_EQ (panel.filterActiveToggle->findColour (brevin::midiLearnOverlayColourId), juce::Colour (0xff5555ff));
    EXPECT_EQ (panel.filterActiveToggle->findColour (brevin::midiLearnOverlayActiveColourId), juce::Colour (0xff9d6630));
    EXPECT_EQ (panel.duckingActiveToggle->findColour (brevin::midiLearnOverlayColourId), juce::Colour (0xff5555ff));

    // The 13 theme-following controls take the toggles look-and-feel of the theme.
    EXPECT_EQ (panel.getThemeFollowingControls().size(), 13);
    // openPanel was called without an argument, so the editor starts light and these controls must
    // be right before applyTheme has been called here.
    for (auto* c : panel.getThemeFollowingControls())
        EXPECT_EQ (&c->getLookAndFeel(), &e.lightTogglesLookAndFeel);
    e.applyTheme (true);
    for (auto* c : panel.getThemeFollowingControls())
        EXPECT_EQ (&c->getLookAndFeel(), &e.darkTogglesLookAndFeel);
    // The colours are ARGB. The dark theme lays white at alpha 0x0d (13 of 255, about 5%) over the
    // backdrop, the light theme black at 0x66 (102 of 255, 40%).
    EXPECT_EQ (panel.filterTypeMenu->findColour (brevin::buttonsDropDownListButtonColourId), juce::Colour (0x0dffffff));
    EXPECT_EQ (panel.filterTypeMenu->findColour (brevin::buttonsDropDownListTextColourId), juce::Colour (0xffa2a2a2));
    // Going back to light shows that the switch works in both directions and leaves nothing of the
    // dark theme behind on the menu.
    e.applyTheme (false);
    EXPECT_EQ (panel.filterTypeMenu->findColour (brevin::buttonsDropDownListButtonColourId), juce::Colour (0x66000000));
    EXPECT_EQ (panel.filterTypeMenu->findColour (brevin::buttonsDropDownListTextColourId), juce::Colour (0xffbfbfbf));
    // Two theme changes have passed by now, and the fixed toggle must still hold the look-and-feel
    // it was given at the start.
    EXPECT_EQ (&panel.filterActiveToggle->getLookAndFeel(), &e.fixedTogglesLookAndFeel);
}

TEST_F (ControlsPanelTest, ShowsTheDecimalsOfEachKindOfFader)
{
    auto& panel = openPanel();

    const std::vector<std::pair<const char*, int>> cases {
        { "timeLeft", 3 },
        { "timeRight", 3 },
        { "outputGain", 1 },
        { "dryWet", 1 },
        { "leftInputGain", 1 },
        { "rightInputGain", 1 },
        { "reverse", 1 },
        { "drive", 1 },
        { "feedbackCrossing", 1 },
        { "freqShiftLeft", 1 },
        { "freqShiftRight", 1 },
        { "leftModAmp", 1 },
        { "rightModAmp", 1 },
        { "lpFilterFreq", 0 },
        { "bpFilterFreq", 0 },
        { "hpFilterFreq", 0 },
        { "hplp_hpFilterFreq", 0 },
        { "hplp_lpFilterFreq", 0 },
        { "bpFilterBandwidth", 0 },
        { "filterLFODepth", 0 },
    };

    for (const auto& [id, decimals] : cases)
    {
        auto& slider = panel.getFader (id)->getSlider();
        // The slider's own setting and the count JUCE uses for display are read separately, so a
        // change that reaches one of them but not the other fails here.
        EXPECT_EQ (slider.getNumDecimals(), decimals) << id;
        EXPECT_EQ (slider.getNumDecimalPlacesToDisplay(), decimals) << id;
    }

    // The free-time knob shows three decimals, the filter frequency none.
    EXPECT_TRUE (panel.getFader ("timeLeft")->getSlider().getTextFromValue (0.5).startsWith ("0.500 "));
    EXPECT_FALSE (panel.getFader ("lpFilterFreq")->getSlider().getTextFromValue (1000.0).containsChar ('.'));
}

TEST_F (ControlsPanelTest, TheNoteMenusHoldTheDivisionsInThreeColumns)
{
    auto& panel = openPanel();
    // The order is the item index, read in rows of three to match the three columns: index 7 is
    // row 2, column 1 counted from zero, which is "1/4".
    const char* texts[] = { "1/16t", "1/16", "1/16d", "1/8t", "1/8", "1/8d", "1/4t", "1/4", "1/4d",
                            "1/2t", "1/2", "1/2d", "1/1t", "1/1", "1/1d", "2/1t", "2/1", "2/1d" };
    // Border of the icon at the same index as in texts. All are 1 except index 13 ("1/1") with 5,
    // and 14 ("1/1d") and 16 ("2/1") with 3.
    const int borders[] = { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 5, 3, 1, 3, 1 };

    for (auto side : { CorValeWidgetsComp::left, CorValeWidgetsComp::right, CorValeWidgetsComp::filter })
    {
        // The flag selects between the two menus of a side: false gives the text items, true the
        // icons.
        auto& textMenu = panel.getNoteMenu (side, false);
        auto& iconMenu = panel.getNoteMenu (side, true);
        ASSERT_EQ (textMenu.getItems().size(), 18);
        ASSERT_EQ (iconMenu.getItems().size(), 18);
        EXPECT_EQ (textMenu.getPanel().getColumns(), 3);
        EXPECT_EQ (iconMenu.getPanel().getColumns(), 3);

        for (int i = 0; i < 18; ++i)
        {
            EXPECT_EQ (textMenu.getItems()[i]->getButtonText(), texts[i]);
            EXPECT_EQ (textMenu.getItems()[i]->getName(), texts[i]);
            auto* icon = dynamic_cast<brevin::FilledPathButton*> (iconMenu.getItems()[i]);
            // Stops the test on an item of another kind, as the lines below dereference the
            // pointer.
            ASSERT_NE (icon, nullptr);
            EXPECT_EQ (icon->pathBorder, juce::BorderSize<int> (borders[i]));
            EXPECT_TRUE (icon->getName().isEmpty());

            // Fitted into 20 x 10, centred at (10, 5).
            const auto b = icon->normalPath.getBounds();
            EXPECT_NEAR (b.getCentreX(), 10.0f, 0.01f);
            EXPECT_NEAR (b.getCentreY(), 5.0f, 0.01f);
            // At least one side must fill the box and neither may pass it, so an icon scaled too
            // small fails just like one that is too large.
            EXPECT_TRUE (std::abs (b.getWidth() - 20.0f) < 0.01f || std::abs (b.getHeight() - 10.0f) < 0.01f);
            EXPECT_LE (b.getWidth(), 20.01f);
            EXPECT_LE (b.getHeight(), 10.01f);
        }
    }
}

// The fit scales by whichever side reaches the 20 x 10 box first, keeps the proportions, moves the
// path to the box and centres it along the other side.
TEST (CorvaleIcons, FitIntoTheSmallBoxByTheLongerSide)
{
    juce::Path wide;
    wide.addRectangle (100.0f, 100.0f, 40.0f, 10.0f);
    // 40 x 10 scales by 20 / 40 = 0.5 to 20 x 5. The spare height is split evenly, (10 - 5) / 2 =
    // 2.5, and the original offset of 100 is gone.
    EXPECT_EQ (CorvaleIcons::fitIntoSmallBox (wide).getBounds(), juce::Rectangle<float> (0.0f, 2.5f, 20.0f, 5.0f));

    juce::Path tall;
    tall.addRectangle (-5.0f, 0.0f, 10.0f, 40.0f);
    // 10 x 40 is limited by its height: 10 / 40 = 0.25 gives 2.5 x 10, and x becomes (20 - 2.5) /
    // 2 = 8.75.
    EXPECT_EQ (CorvaleIcons::fitIntoSmallBox (tall).getBounds(), juce::Rectangle<float> (8.75f, 0.0f, 2.5f, 10.0f));

    // Exactly 2:1 scales by the width.
    juce::Path half;
    half.addRectangle (0.0f, 0.0f, 4.0f, 2.0f);
    // Both sides ask for the same factor here, 20 / 4 = 10 / 2 = 5, so the whole box is filled.
    EXPECT_EQ (CorvaleIcons::fitIntoSmallBox (half).getBounds(), juce::Rectangle<float> (0.0f, 0.0f, 20.0f, 10.0f));

    // A flat path is left alone.
    juce::Path flat;
    flat.startNewSubPath (3.0f, 4.0f);
    flat.lineTo (9.0f, 4.0f);
    // With a height of zero there is no usable width-to-height ratio, so the path must come back
    // with its bounds unchanged. The empty path below must stay empty as well.
    EXPECT_EQ (CorvaleIcons::fitIntoSmallBox (flat).getBounds(), flat.getBounds());
    EXPECT_TRUE (CorvaleIcons::fitIntoSmallBox ({}).isEmpty());
}

TEST_F (ControlsPanelTest, TheFilterNoteMenuWritesTheReversedIndexOnceAsOneUndoStep)
{
    auto& panel = openPanel();
    auto& synced = param ("filterSyncedTime");
    set ("filterSyncedTime", 5.0);
    panel.timerCallback();

    auto& menu = panel.getNoteMenu (CorValeWidgetsComp::filter, false);
    // The filter menu runs against the parameter: index = 17 - value, so the value 5 selects item
    // 12. The timer call above is what carries the parameter's value into the menu.
    ASSERT_EQ (menu.getSelectedIndex(), 12);

    auto& undo = processor->undoManager;
    // Forgets the set-up writes, so that the undo calls below meet the menu's own steps and
    // nothing older.
    undo.clearUndoHistory();
    ValueLog log (synced);

    // "2/1d" is the last item, the value 0; "1/16t" the first, 17.
    menu.setSelectedIndex (17, true);
    EXPECT_EQ (synced.getValue(), 0.0);
    menu.setSelectedIndex (0, true);
    EXPECT_EQ (synced.getValue(), 17.0);
    // Two choices, two writes: a menu that wrote the plain index first and then corrected it, or
    // wrote twice, would leave more entries here.
    ASSERT_EQ (log.values, (std::vector<double> { 0.0, 17.0 }));
    EXPECT_EQ (log.sources, (std::vector<int> { brevin::ParamChangeSource::pluginControl, brevin::ParamChangeSource::pluginControl }));

    // The one already chosen writes nothing.
    menu.setSelectedIndex (0, true);
    // Item 0 is already selected from the step above, so the log must still hold the same two
    // values.
    EXPECT_EQ (log.values.size(), 2u);

    // Each choice is one undo step.
    ASSERT_TRUE (undo.undo());
    // Undo walks back through the choices: 17 to 0, then 0 to 5. The 5 was set before the history
    // was cleared, but the first step still knows it as its old value.
    EXPECT_EQ (synced.getValue(), 0.0);
    ASSERT_TRUE (undo.undo());
    EXPECT_EQ (synced.getValue(), 5.0);

    // The icon menu and the delay menus write their index as it is.
    panel.getNoteMenu (CorValeWidgetsComp::filter, true).setSelectedIndex (3, true);
    // The filter's icon menu is reversed like its text menu: item 3 is stored as 17 - 3 = 14.
    EXPECT_EQ (synced.getValue(), 14.0);
    panel.getNoteMenu (CorValeWidgetsComp::left, true).setSelectedIndex (2, true);
    // The delay menus are not reversed: item 2 on the left stores 2, and item 16 on the right
    // stores 16.
    EXPECT_EQ (param ("timeSyncedLeft").getValue(), 2.0);
    panel.getNoteMenu (CorValeWidgetsComp::right, false).setSelectedIndex (16, true);
    EXPECT_EQ (param ("timeSyncedRight").getValue(), 16.0);
}

TEST_F (ControlsPanelTest, ANumberSliderDragIsOneUndoStepWithoutAHostGesture)
{
    auto& panel = openPanel();
    auto& time = param ("timeLeft");
    set ("timeLeft", 0.5);
    panel.timerCallback();
    // Confirms that the slider has taken over 0.5 before the drag; this is the value that the undo
    // must return to.
    ASSERT_EQ (panel.timeLeftSlider.getValue(), 0.5);

    auto& undo = processor->undoManager;
    undo.clearUndoHistory();
    GestureCount gestures;
    processor->addListener (&gestures);
    ValueLog log (time);

    // The press and the release mark the limits of the drag. The mouse events themselves carry no
    // movement, so the three setValue calls play the part of the moves and notify synchronously,
    // which puts their writes before the release.
    panel.timeLeftSlider.mouseDown (mouseAt (panel.timeLeftSlider));
    for (auto v : { 0.7, 0.9, 1.2 })
        panel.timeLeftSlider.setValue (v, juce::sendNotificationSync);
    panel.timeLeftSlider.mouseUp (mouseAt (panel.timeLeftSlider, {}));

    EXPECT_NEAR (time.getValue(), 1.2, 1e-9);
    // Every intermediate value must reach the parameter, not just the last one; the comparison
    // allows for rounding on the way through the slider.
    ASSERT_EQ (log.values.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR (log.values[i], (std::vector<double> { 0.7, 0.9, 1.2 })[i], 1e-9);
    for (auto s : log.sources)
        EXPECT_EQ (s, brevin::ParamChangeSource::pluginControl);
    EXPECT_EQ (gestures.begins, 0);
    EXPECT_EQ (gestures.ends, 0);

    ASSERT_TRUE (undo.undo());
    // Three writes between one press and one release fold into a single step: one undo goes from
    // 1.2 straight back to 0.5, and nothing is left to undo.
    EXPECT_EQ (time.getValue(), 0.5);
    EXPECT_FALSE (undo.canUndo());

    // A control run: a framework fader's drag does tell the host.
    auto& knob = panel.getFader ("feedbackLeft")->getSlider();
    // Shows that the counter really is called. Without this, the zeros above could just as well
    // come from a listener that never hears anything.
    knob.mouseDown (mouseAt (knob));
    knob.mouseUp (mouseAt (knob, {}));
    EXPECT_EQ (gestures.begins, 1);

    // The counter is a local object, so it has to leave the processor's listener list before it
    // goes out of scope.
    processor->removeListener (&gestures);
}

TEST_F (ControlsPanelTest, ATapWritesOneThenZero)
{
    auto& panel = openPanel();
    ValueLog log (param ("tapLeft"));
    // triggerClick posts the click instead of performing it, so nothing is written until the
    // message loop has run.
    panel.tapLeftToggle->getButton()->triggerClick();
    runMessageLoop (30);
    // The parameter ends at 0, where it would also be if the tap had done nothing; the log is what
    // proves that the 1 was written in between.
    EXPECT_EQ (log.values, (std::vector<double> { 1.0, 0.0 }));
    EXPECT_EQ (param ("tapLeft").getValue(), 0.0);
}

//==============================================================================
/** A translation of every tooltip and of the labels' texts, so that what is passed through it
    shows, and what is not stays as written. "Ducking on/off" has no entry.
*/
class ControlsPanelTranslationTest : public ControlsPanelTest
{
protected:
    // The mappings are global to the process and would carry over into later tests. Passing null
    // deletes the installed object and turns translation off, after the fixture has taken its own
    // things down.
    void TearDown() override
    {
        ControlsPanelTest::TearDown();
        juce::LocalisedStrings::setCurrentMappings (nullptr);
    }
};

TEST_F (ControlsPanelTranslationTest, TooltipsGoThroughTranslationAndLabelsDoNot)
{
    // Serves twice: first to build the translation entries, then to check that each widget shows
    // the translated form of its text.
    const std::vector<std::pair<const char*, const char*>> tooltips {
        { "phaseLeft", "invert left channel's phase" },
        { "phaseRight", "invert right channel's phase" },
        { "delaysLink", "link left and right delays parameters" },
        { "inputGainsLink", "link left and right input gains" },
        { "feedbackLink", "link left and right feedback" },
        { "timesLink", "link left and right delay times" },
        { "modLink", "link left and right delays modulations" },
        { "freqShiftLink", "link left and right freq shifts" },
        { "filterActive", "activate/bypass the filter" },
        { "filterType", "change the filter type..." },
        { "tapLeft", "left tap tempo" },
        { "tapRight", "right tap tempo" },
    };

    // The text follows JUCE's translation format, a short header and then lines such as "left tap
    // tempo" = "T left tap tempo". The prefix "T " marks whatever has gone through the
    // translation.
    juce::String text = "language: Test\ncountries: xx\n";
    for (const auto& [id, tip] : tooltips)
        text << "\"" << tip << "\" = \"T " << tip << "\"\n";
    for (auto* tip : { "set the filter outside the feedback loop", "set the filter inside the feedback loop" })
        text << "\"" << tip << "\" = \"T " << tip << "\"\n";
    // These texts have entries although they are expected to stay as written. Without an entry
    // they would come back unchanged even if they were translated, and the checks further down
    // would prove nothing.
    for (auto* label : { "Dry / Wet", "Out Gain", "Free", "Sync", "tap", "Freq", "Rate", "Depth", "s", "ms", "ducking",
                         "threshold", "low-pass", "1/16t" })
        text << "\"" << label << "\" = \"T " << label << "\"\n";
    // Must happen before the panel is opened, so that texts translated during construction find
    // the mappings. JUCE takes ownership of the new object.
    juce::LocalisedStrings::setCurrentMappings (new juce::LocalisedStrings (text, false));

    auto& panel = openPanel();

    for (const auto& [id, tip] : tooltips)
        EXPECT_EQ (panel.getWidget (id)->getTooltip(), juce::String ("T ") + tip) << id;

    // The filter type's tooltip is on its main button too, where the tooltip strip asks.
    EXPECT_EQ (panel.filterTypeMenu->getMainButton().getTooltip(), "T change the filter type...");

    // Shown as written, capitalised as written.
    EXPECT_EQ (panel.getWidget ("duckingActive")->getTooltip(), "Ducking on/off");

    // The loop tabs' tooltips show while the mouse is over each tab.
    auto* tabs = panel.filterInFeedbackTab;
    // The tab widget's own tooltip depends on the tab under the mouse, so the enter event is
    // delivered by hand, once for each tab button.
    tabs->mouseEnter (mouseAt (*tabs->getTabButton (0)));
    EXPECT_EQ (tabs->getTooltip(), "T set the filter outside the feedback loop");
    tabs->mouseEnter (mouseAt (*tabs->getTabButton (1)));
    EXPECT_EQ (tabs->getTooltip(), "T set the filter inside the feedback loop");
    EXPECT_EQ (tabs->getTabButton (0)->getTooltip(), "T set the filter outside the feedback loop");
    EXPECT_EQ (tabs->getTabButton (1)->getTooltip(), "T set the filter inside the feedback loop");

    // Nothing else translated.
    for (auto* label : panel.getLabels())
        EXPECT_FALSE (label->getText().startsWith ("T ")) << label->getText();
    EXPECT_EQ (panel.getSecondsLabel (CorValeWidgetsComp::left).getText(), "s");
    EXPECT_EQ (panel.getMillisecondsLabel (CorValeWidgetsComp::right).getText(), "ms");
    EXPECT_EQ (panel.syncLeftTab->getTabButton (0)->getButtonText(), "Free");
    EXPECT_EQ (panel.tapLeftToggle->getButton()->getButtonText(), "tap");
    EXPECT_EQ (panel.getDuckingPanel().titleLabel.getText(), "ducking");
    EXPECT_EQ (panel.getDuckingPanel().getCaption (CorValeDuckingComp::threshold).getText(), "threshold");
    EXPECT_EQ (panel.filterTypeMenu->getDropDown().getItems()[0]->getButtonText(), "low-pass");
    EXPECT_EQ (panel.getNoteMenu (CorValeWidgetsComp::left, false).getItems()[0]->getButtonText(), "1/16t");

    // The labels named after their texts.
    int named = 0;
    // Counts labels whose name is their text plus "Label", as "s" would give "sLabel". The others
    // are allowed a different name, so the total is checked rather than each label.
    for (auto* label : panel.getLabels())
        named += label->getName() == label->getText() + "Label" ? 1 : 0;
    EXPECT_EQ (named, 13);
}

//==============================================================================
TEST_F (ControlsPanelTest, TheDuckingPanelLaysOutItsCaptionsAndKnobs)
{
    auto& panel = openPanel();
    auto& ducking = panel.getDuckingPanel();
    // The pixel positions below are checked for this editor width, so a different opening size
    // stops the test here instead of failing on each rectangle.
    ASSERT_EQ (editor->getWidth(), 900);
    ducking.setBounds (0, 0, 53, 164);

    using R = juce::Rectangle<int>;
    EXPECT_EQ (ducking.titleLabel.getBounds(), R (0, 2, 53, 19));
    // A caption starts 22 below the top of its knob (26 + 22 = 48) and so overlaps the 26-high
    // knob by 4. The last one ends at 148 + 12 = 160, inside the height of 164.
    const int captionY[] = { 48, 81, 115, 148 };
    const int knobY[] = { 26, 59, 93, 126 };

    for (int i = 0; i < CorValeDuckingComp::numKnobs; ++i)
    {
        const auto k = (CorValeDuckingComp::Knob) i;
        EXPECT_EQ (ducking.getCaption (k).getBounds(), R (0, captionY[i], 53, 12)) << i;
        // The knob is centred in the width, with the half pixel dropped: (53 - 26) / 2 = 13.5
        // becomes 13.
        EXPECT_EQ (ducking.getKnob (k).getBounds(), R (13, knobY[i], 26, 26)) << i;
        EXPECT_EQ (ducking.getKnob (k).getParentComponent(), &ducking);
        // No pop-up may exist before the press or remain after the release; the helper in between
        // sees it while the drag is open.
        EXPECT_EQ (ducking.getKnob (k).getSlider().getCurrentPopupDisplay(), nullptr);
        EXPECT_TRUE (showsPopupOnDrag (ducking.getKnob (k).getSlider()));
        EXPECT_EQ (ducking.getKnob (k).getSlider().getCurrentPopupDisplay(), nullptr);
    }

    // The frame, never negative.
    EXPECT_EQ (CorValeDuckingComp::frameBounds (53, 164, false), juce::Rectangle<float> (0.5f, 0.5f, 52.0f, 163.0f));
    EXPECT_EQ (CorValeDuckingComp::frameBounds (53, 164, true), juce::Rectangle<float> (0.25f, 0.25f, 52.5f, 163.5f));
    EXPECT_EQ (CorValeDuckingComp::frameBounds (0, 0, false), juce::Rectangle<float> (0.5f, 0.5f, 0.0f, 0.0f));
    EXPECT_EQ (CorValeDuckingComp::frameBounds (1, 0, true), juce::Rectangle<float> (0.25f, 0.25f, 0.5f, 0.0f));

    // The frame is dark grey in both themes; tiny panels paint without harm.
    for (auto dark : { false, true })
    {
        editor->applyTheme (dark);
        const auto image = render::snapshot (ducking);
        // The three points lie on the left edge, the right edge (53 - 1 = 52) and the bottom edge
        // (164 - 1 = 163) of the panel.
        EXPECT_TRUE (render::pixelIs (image, 0, 82, juce::Colour (0xff555555))) << dark;
        EXPECT_TRUE (render::pixelIs (image, 52, 82, juce::Colour (0xff555555))) << dark;
        EXPECT_TRUE (render::pixelIs (image, 26, 163, juce::Colour (0xff555555))) << dark;
    }

    ducking.setBounds (0, 0, 1, 1);
    render::snapshot (ducking);
}

//==============================================================================
TEST (CorvaleIcons, RenderTheIconsSheet)
{
    std::vector<render::SheetCell> cells;

    // Draws a path in white on dark grey, scaled with its proportions kept into the cell less a
    // margin of 4 on each side. The path's own size does not matter, so fitted and unfitted icons
    // can share the sheet.
    const auto draw = [] (const juce::Path& path, int w, int h)
    {
        juce::Image image (juce::Image::ARGB, w, h, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff2a2a2a));
        g.setColour (juce::Colours::white);
        g.fillPath (path, path.getTransformToScaleToFit (juce::Rectangle<float> (4.0f, 4.0f, (float) w - 8.0f, (float) h - 8.0f),
                                                         true));
        return image;
    };

    cells.push_back ({ "phase", draw (CorvaleIcons::fitIntoSmallBox (CorvaleIcons::createPhaseIcon()), 80, 40) });
    cells.push_back ({ "link", draw (CorvaleIcons::fitIntoSmallBox (CorvaleIcons::createLinkIcon()), 80, 40) });
    cells.push_back ({ "filter on/off", draw (CorvaleIcons::createFilterOnOffIcon(), 60, 60) });
    cells.push_back ({ "ducking", draw (CorvaleIcons::createDuckingIcon(), 80, 60) });
    cells.push_back ({ "filter outside", draw (CorvaleIcons::createFilterOutsideLoopIcon(), 80, 48) });
    cells.push_back ({ "filter inside", draw (CorvaleIcons::createFilterInsideLoopIcon(), 80, 48) });

    const char* texts[] = { "1/16t", "1/16", "1/16d", "1/8t", "1/8", "1/8d", "1/4t", "1/4", "1/4d",
                            "1/2t", "1/2", "1/2d", "1/1t", "1/1", "1/1d", "2/1t", "2/1", "2/1d" };
    // The captions are taken by index, so texts must follow the order of createNoteIcon and hold
    // at least numNoteIcons entries.
    for (int i = 0; i < CorvaleIcons::numNoteIcons; ++i)
    {
        const auto path = CorvaleIcons::fitIntoSmallBox (CorvaleIcons::createNoteIcon (i));
        EXPECT_FALSE (path.isEmpty());
        cells.push_back ({ texts[i], draw (path, 80, 40) });
    }

    // The valid indices are 0 to 17; the first one past the end must give an empty path.
    EXPECT_TRUE (CorvaleIcons::createNoteIcon (18).isEmpty());

    // The sheet is there to be looked at: the test checks that the picture was written, not what
    // it shows.
    const auto file = render::writePng (render::contactSheet (cells, 6), "controls", "icons");
    EXPECT_TRUE (file.existsAsFile());
}

} // namespace
