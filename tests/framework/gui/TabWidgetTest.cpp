/*
 * Checks the widget that shows one parameter as a set of radio buttons, from the tabs it makes to
 * the values a click writes. Control is followed both ways: a test sets the parameter as the host
 * and polls with refreshIfChanged to see which tab lights, or turns a tab on and reads back the
 * gestures, writes and undo steps. The fixture's processor and recording host log all traffic, so
 * a test that measures a click first empties what its setup logged. The mouse and picture tests
 * also put the widget in an editor, and take it out again before either is destroyed.
 */
#include "support/RenderHarness.h"
#include "support/WidgetFixtures.h"

#include "framework/gui/TabWidget.h"
#include "framework/model/ParamFloat.h"
#include "framework/model/ParamInt.h"

namespace
{
using namespace vantor::test;
using brevin::ParamChangeSource;
using brevin::TabWidget;

using TabWidgetTest = WidgetFixture;

// Collects every lit tab instead of stopping at the first, so one comparison proves both that the
// right tab is on and that no other is. An empty array means that no tab is lit.
juce::StringArray onTabs (const TabWidget& tabs)
{
    juce::StringArray on;

    for (int i = 0; i < tabs.getNumTabs(); ++i)
        if (tabs.getTabButton (i)->getToggleState())
            on.add (juce::String (i));

    return on;
}

TEST_F (TabWidgetTest, MakesOneNumberedRadioTabPerValue)
{
    // The first three numbers are minimum, maximum and interval. These parameters are local
    // because they cover ranges chosen for the edge cases, and they are declared before the
    // widgets that refer to them.
    brevin::ParamFloat fine ("fine", "Fine", "", 0.0, 0.3, 0.1, 0.0);
    brevin::ParamFloat continuous ("free", "Free", "", 0.0, 1.0, 0.0, 0.0);
    brevin::ParamFloat backwards ("back", "Back", "", 1.0, 0.0, 0.5, 0.0);

    struct Case
    {
        const char* name;
        brevin::Param& p;
        int tabs;
    };

    // A switch has two; 0..17 in steps of 1 has 18; 0..0.3 in steps of 0.1 has all four values
    // although 0.3 / 0.1 is just under 3 in binary; no interval or a negative span has none.
    const Case cases[] = { { "switch", param ("enabled"), 2 }, { "division", param ("division"), 18 }, { "fine", fine, 4 }, { "continuous", continuous, 0 }, { "backwards", backwards, 0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TabWidget tabs (*processor, c.p);
        tabs.setSize (360, 40);
        // The count is asserted, not just expected, because the loop below dereferences a button
        // for each index up to it.
        ASSERT_EQ (tabs.getNumTabs(), c.tabs);

        for (int i = 0; i < c.tabs; ++i)
        {
            auto* button = tabs.getTabButton (i);
            ASSERT_NE (dynamic_cast<juce::TextButton*> (button), nullptr);
            EXPECT_EQ (button->getName(), juce::String (i));
            EXPECT_EQ (button->getButtonText(), juce::String (i));
            EXPECT_EQ (button->getRadioGroupId(), TabWidget::radioGroup);
            EXPECT_TRUE (button->getClickingTogglesState());
            EXPECT_EQ (button->getParentComponent(), &tabs);
            EXPECT_TRUE (button->isVisible());
        }

        // Registration raised the flag; the poll shows the value.
        EXPECT_TRUE (tabs.refreshIfChanged());
    }

    // Given an id instead of a parameter, the widget finds the parameter in the processor. Its
    // component name is the id with "Widget" appended.
    TabWidget byId (*processor, "division");
    EXPECT_EQ (byId.getNumTabs(), 18);
    EXPECT_EQ (byId.getName(), "divisionWidget");
}

TEST_F (TabWidgetTest, ATabStandsForTheMinimumPlusItsIndexTimesTheInterval)
{
    // Both ranges give four tabs, (5 - 2) / 1 + 1 and (2 - 0.5) / 0.5 + 1, so the loop can assert
    // one count for all cases.
    brevin::ParamInt octave ("octave", "Octave", "", 2.0, 5.0, 2.0);
    brevin::ParamFloat half ("half", "Half", "", 0.5, 2.0, 0.5, 0.5);

    struct Case
    {
        brevin::Param& p;
        int tab;
        double value;
    };

    // Tab 3 of octave is 2 + 3 x 1 = 5 and tab 2 of half is 0.5 + 2 x 0.5 = 1.5. As neither
    // minimum is 0, a widget that wrote the bare index would fail.
    const Case cases[] = { { octave, 0, 2.0 }, { octave, 1, 3.0 }, { octave, 3, 5.0 }, { half, 0, 0.5 }, { half, 2, 1.5 }, { half, 3, 2.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.p.id + " tab " + juce::String (c.tab));
        TabWidget tabs (*processor, c.p);
        ASSERT_EQ (tabs.getNumTabs(), 4);
        // The two conversions must be inverses: one serves writing from a tab, the other finding
        // the tab for a value.
        EXPECT_DOUBLE_EQ (tabs.valueForTab (c.tab), c.value);
        EXPECT_EQ (tabs.tabIndexFor (c.value), c.tab);

        // triggerClick only posts a message, so the message loop has to run before the parameter
        // can move. If the wait runs out, the check after it fails.
        tabs.getTabButton (c.tab)->triggerClick();
        pumpMessagesUntil ([&]
                           { return c.p.getValue() == c.value; },
                           500);
        EXPECT_DOUBLE_EQ (c.p.getValue(), c.value);

        // The opposite direction: the value comes from the host, and the poll has to leave exactly
        // this tab lit.
        c.p.setValue (ParamChangeSource::host, nullptr, c.value);
        tabs.refreshIfChanged();
        EXPECT_EQ (onTabs (tabs), juce::StringArray (juce::String (c.tab)));
    }
}

TEST_F (TabWidgetTest, ClickingTheTabThatIsOnRunsTheProtocolWithoutAChange)
{
    TabWidget tabs (*processor, "division");
    param ("division").setValue (ParamChangeSource::host, nullptr, 4.0);
    tabs.refreshIfChanged();
    // Setting the value to 4 was logged as well, so the logs are emptied here and what follows
    // counts the clicks alone.
    processor->takeChanges();
    host.reports.clear();
    const auto i = indexOf ("division");
    const std::vector<RecordingHost::Gesture> oneGesture { { i, true }, { i, false } };

    // The tab that is on: a gesture, and no change.
    tabs.buttonClicked (tabs.getTabButton (4)); // what a click on a radio tab that is on sends
    EXPECT_EQ (takeGestures(), oneGesture);
    EXPECT_TRUE (widgetWrites ("division").empty());
    EXPECT_TRUE (host.reports.empty());
    EXPECT_EQ (onTabs (tabs), juce::StringArray ("4"));

    // Another tab: the old one goes off (writing nothing), the new index is written once.
    tabs.getTabButton (7)->setToggleState (true, juce::sendNotification);
    EXPECT_EQ (takeGestures(), oneGesture);
    // Lighting tab 7 also switches tab 4 off through the radio group. A widget that answered both
    // state changes with a write would log two values here.
    EXPECT_EQ (widgetWrites ("division"), std::vector<double> { 7.0 });
    EXPECT_EQ (onTabs (tabs), juce::StringArray ("7"));
    // The widget's own write leaves its changed flag down, so the next poll has nothing to redo.
    EXPECT_FALSE (tabs.isChanged());
    // The click on the lit tab added no undo step; the single one belongs to the change from 4 to
    // 7.
    EXPECT_EQ (countUndoSteps(), 1);
}

TEST_F (TabWidgetTest, RealClicksOnTabs)
{
    TestEditorServices editor (400, 60);
    TabWidget tabs (*processor, "division");
    editor.setLookAndFeel (&lnf);
    editor.addAndMakeVisible (tabs);
    tabs.setBounds (0, 0, 360, 60);
    tabs.setNumRows (3); // 6 tabs of 60 x 20 in each row
    tabs.refreshIfChanged();
    const auto i = indexOf ("division");
    // The size matches the editor's, and the points passed to the mouse are read as positions
    // inside the editor.
    DesktopMouse desktop (editor, { 300, 300, 400, 60 });

    // With tabs of 60 x 20, x 150 falls in column 150 / 60 = 2 and y 30 in row 30 / 20 = 1, so the
    // index is 1 x 6 + 2 = 8.
    desktop.moveTo ({ 150, 30 }); // tab 8: row 1, column 2
    desktop.click ({ 150, 30 });
    DesktopMouse::settle();
    EXPECT_DOUBLE_EQ (param ("division").getValue(), 8.0);
    EXPECT_EQ (onTabs (tabs), juce::StringArray ("8"));

    // Drops the records of the first click, so that the second, on a tab already lit, is judged by
    // itself.
    takeGestures();
    processor->takeChanges();
    desktop.click ({ 150, 30 });
    DesktopMouse::settle();
    EXPECT_EQ (takeGestures(), (std::vector<RecordingHost::Gesture> { { i, true }, { i, false } }));
    EXPECT_TRUE (widgetWrites ("division").empty());
    EXPECT_EQ (onTabs (tabs), juce::StringArray ("8"));

    editor.removeChildComponent (&tabs);
    editor.setLookAndFeel (nullptr);
}

TEST_F (TabWidgetTest, AValueWithoutATabChangesNoTab)
{
    brevin::ParamInt wide ("wide", "Wide", "", 0.0, 10.0, 0.0);
    TabWidget tabs (*processor, wide);
    // A null button neither replaces nor removes tab 3: the count stays at 11, for the values 0 to
    // 10.
    tabs.setTabButton (3, nullptr); // ignored
    ASSERT_EQ (tabs.getNumTabs(), 11);
    wide.setValue (ParamChangeSource::host, nullptr, 2.0);
    tabs.refreshIfChanged();
    ASSERT_EQ (onTabs (tabs), juce::StringArray ("2"));

    // Only a value stored past the range (which setValue never does) has no tab.
    wide.value = 12.0;
    // The index is not limited to the tabs that exist: (12 - 0) / 1 = 12, while the last tab is
    // 10. The caller has to cope with an index that has no button.
    EXPECT_EQ (tabs.tabIndexFor (12.0), 12);
    // Called directly because a plain assignment to the field bypasses setValue.
    tabs.updateFromParam();
    EXPECT_EQ (onTabs (tabs), juce::StringArray ("2"));
}

TEST_F (TabWidgetTest, TheGridFillsRowsFromTheTopInIndexOrder)
{
    brevin::ParamInt five ("five", "Five", "", 0.0, 4.0, 0.0);

    // Worked for two rows: floor (5 / 2) = 2 tabs per row, each 300 / 2 = 150 wide and 90 / 2 = 45
    // high, which leaves tab 4 without a place. Six rows give floor (5 / 6) = 0 per row, so
    // nothing is laid out.
    struct Case
    {
        int rows;
        std::vector<juce::Rectangle<int>> bounds; // of tabs 0 .. 4, empty when laid out nowhere
    };

    // 300 x 90: k = floor (5 / r) per row, width 300 / k, height 90 / r; tabs past r x k keep
    // their bounds (empty here).
    const Case cases[] = {
        { 1, { { 0, 0, 60, 90 }, { 60, 0, 60, 90 }, { 120, 0, 60, 90 }, { 180, 0, 60, 90 }, { 240, 0, 60, 90 } } },
        { 2, { { 0, 0, 150, 45 }, { 150, 0, 150, 45 }, { 0, 45, 150, 45 }, { 150, 45, 150, 45 }, {} } },
        { 3, { { 0, 0, 300, 30 }, { 0, 30, 300, 30 }, { 0, 60, 300, 30 }, {}, {} } },
        { 6, { {}, {}, {}, {}, {} } }, // more rows than tabs
        { 0, { {}, {}, {}, {}, {} } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rows);
        TabWidget tabs (*processor, five);
        // The rows are set before the size. With the size first, the default single row would
        // place all five tabs, and those left out of the new grid would keep those bounds instead
        // of empty ones.
        tabs.setNumRows (c.rows);
        tabs.setSize (300, 90);

        for (int t = 0; t < 5; ++t)
            EXPECT_EQ (tabs.getTabButton (t)->getBounds(), c.bounds[(size_t) t]) << "tab " << t;
    }

    // Two tabs in two rows: one per row, each as wide as the widget.
    TabWidget two (*processor, "enabled");
    // Here the size comes first, which shows that setNumRows lays the tabs out again without
    // waiting for a resize.
    two.setSize (120, 60);
    two.setNumRows (2);
    EXPECT_EQ (two.getTabButton (0)->getBounds(), juce::Rectangle<int> (0, 0, 120, 30));
    EXPECT_EQ (two.getTabButton (1)->getBounds(), juce::Rectangle<int> (0, 30, 120, 30));
}

TEST_F (TabWidgetTest, SetTabButtonReplacesOrAppendsAndKeepsStateAndTooltip)
{
    TabWidget tabs (*processor, "enabled");
    tabs.setSize (200, 40);
    // Tab 1 must be lit and carry a tooltip before it is replaced, or there would be nothing to
    // carry over.
    param ("enabled").setValue (ParamChangeSource::host, nullptr, 1.0);
    tabs.refreshIfChanged();
    tabs.getTabButton (1)->setTooltip ("on");

    // A SafePointer becomes null when its component is deleted, so the deletion can be seen
    // without touching the dead button.
    juce::Component::SafePointer<juce::Button> old (tabs.getTabButton (1));
    auto* labelled = new juce::TextButton ("On");
    // A group other than the widget's own, to show that setTabButton overrides it. Left at 7, the
    // button would not switch the other tab off.
    labelled->setRadioGroupId (7);
    tabs.setTabButton (1, labelled);

    EXPECT_EQ (old, nullptr); // deleted
    EXPECT_EQ (tabs.getNumTabs(), 2);
    EXPECT_EQ (tabs.getTabButton (1), labelled);
    EXPECT_TRUE (labelled->getToggleState());
    EXPECT_EQ (labelled->getTooltip(), "on");
    EXPECT_EQ (labelled->getRadioGroupId(), TabWidget::radioGroup);
    EXPECT_TRUE (labelled->getClickingTogglesState());
    EXPECT_EQ (labelled->getParentComponent(), &tabs);
    EXPECT_EQ (labelled->getBounds(), juce::Rectangle<int> (100, 0, 100, 40));

    // The new button writes as the old one did.
    tabs.getTabButton (0)->setToggleState (true, juce::sendNotification);
    EXPECT_DOUBLE_EQ (param ("enabled").getValue(), 0.0);
    labelled->setToggleState (true, juce::sendNotification);
    EXPECT_DOUBLE_EQ (param ("enabled").getValue(), 1.0);
    // The replacement and the original button exclude each other, so they really share one radio
    // group.
    EXPECT_FALSE (tabs.getTabButton (0)->getToggleState());

    // Past the end, or before the start: appended.
    tabs.setTabButton (5, new juce::TextButton ("extra"));
    tabs.setTabButton (-1, new juce::TextButton ("another"));
    // An index out of range leaves no gap: with two tabs, 5 becomes index 2, and -1 then becomes
    // index 3.
    EXPECT_EQ (tabs.getNumTabs(), 4);
    EXPECT_EQ (tabs.getTabButton (2)->getName(), "extra");
    EXPECT_EQ (tabs.getTabButton (3)->getName(), "another");
}

TEST_F (TabWidgetTest, HoveringATabShowsItsTooltip)
{
    TestEditorServices editor (300, 40);
    TabWidget tabs (*processor, "enabled");
    editor.addAndMakeVisible (tabs);
    tabs.setBounds (0, 0, 300, 40);
    tabs.setTabTooltip (1, "switch it on");
    // There is no tab 4, so this must leave the two real tabs as they are; the empty tooltip of
    // tab 0 is checked below.
    tabs.setTabTooltip (4, "past the tabs");
    DesktopMouse desktop (editor, { 400, 400, 300, 40 });

    // Two tabs share 300 pixels, so x 200 is over tab 1 and x 50, used later, over tab 0.
    desktop.moveTo ({ 200, 20 });
    DesktopMouse::settle();

    // What the tooltip strip reads: the tooltip of the component under the mouse.
    auto* under = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
    ASSERT_EQ (under, tabs.getTabButton (1));
    EXPECT_EQ (dynamic_cast<juce::TooltipClient*> (under)->getTooltip(), "switch it on");
    // The widget takes over the tooltip of the tab under the mouse and reports it as its own.
    EXPECT_EQ (tabs.getTooltip(), "switch it on");

    // A tab without a tooltip leaves the last one.
    desktop.moveTo ({ 50, 20 });
    DesktopMouse::settle();
    EXPECT_EQ (tabs.getTabButton (0)->getTooltip(), "");
    EXPECT_EQ (tabs.getTooltip(), "switch it on");

    editor.removeChildComponent (&tabs);
}

// Compares no pixels: it writes a contact sheet to be looked at, so a change in appearance alone
// does not fail it.
TEST_F (TabWidgetTest, Renders)
{
    TestEditorServices editor (600, 200);
    editor.setLookAndFeel (&lnf);
    std::vector<render::SheetCell> cells;

    {
        TabWidget tabs (*processor, "enabled");
        editor.addAndMakeVisible (tabs);
        tabs.setBounds (0, 0, 120, 30);
        tabs.refreshIfChanged();
        cells.push_back ({ "switch, on", render::snapshot (tabs) });
        editor.removeChildComponent (&tabs);
    }
    {
        TabWidget tabs (*processor, "division");
        editor.addAndMakeVisible (tabs);
        tabs.setBounds (0, 0, 360, 90);
        tabs.setNumRows (3);
        param ("division").setValue (ParamChangeSource::host, nullptr, 8.0);
        tabs.refreshIfChanged();
        cells.push_back ({ "18 tabs in 3 rows, 8 on", render::snapshot (tabs) });
        // The same widget is shot again with only its enabled state changed, so tab 8 is still lit
        // in the disabled picture.
        tabs.setEnabled (false);
        cells.push_back ({ "disabled", render::snapshot (tabs) });
        editor.removeChildComponent (&tabs);
    }

    render::writePng (render::contactSheet (cells, 1), "widgets", "tabs");
    editor.setLookAndFeel (nullptr);
}

} // namespace
