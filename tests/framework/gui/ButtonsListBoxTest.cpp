/*
 * These tests drive a list box whose rows are buttons and check its row heights, selection,
 * reports to listeners and background. A click on a row's button or a key press in the list
 * changes the selection, and listeners then get two reports: the first selected row, then the
 * flags of all items. Selections made in code through the inner list move the ticks but are not
 * reported. The fixture writes what its listener hears to a text log, which the tests empty after
 * each step, and reads the ticks from the row buttons themselves. Clicks arrive asynchronously, so
 * the message loop has to run before a result is read.
 */
#include <gtest/gtest.h>

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinLookAndFeel.h"
#include "framework/gui/ButtonListBoxComponent.h"
#include "framework/gui/ButtonsListBox.h"
#include "framework/gui/GenericComponentAnimator.h"
#include "support/MessagePump.h"
#include "support/RenderHarness.h"

#include <memory>
#include <vector>

namespace
{
using brevin::BrevinLookAndFeel;
using brevin::ButtonsListBox;
using namespace vantor::test;

/** Every report a listener heard, in order, as text. */
class RecordingListener : public ButtonsListBox::Listener
{
public:
    RecordingListener (std::vector<juce::String>& logToUse, juce::String nameToUse)
        : log (logToUse), name (std::move (nameToUse))
    {
    }

    // Selecting row 1 of a, b, c logs "L first 'b' 1" for a listener named L.
    void buttonsListBoxSelectionChanged (ButtonsListBox*, const juce::String& first, int row) override
    {
        log.push_back (name + " first '" + first + "' " + juce::String (row));
    }

    // The number of names and the flags are logged separately, so a difference in length would
    // show. Three items with the middle one selected give "L items 3 010".
    void buttonsListBoxSelectedItemsChanged (ButtonsListBox*, const juce::StringArray& names,
                                             const juce::Array<bool>& selected) override
    {
        juce::String flags;

        for (int i = 0; i < selected.size(); ++i)
            flags << (selected[i] ? "1" : "0");

        log.push_back (name + " items " + juce::String (names.size()) + " " + flags);
    }

    // This is a reference, so several listeners can share one log and their relative order can be
    // checked. The vector must outlive the listener.
    std::vector<juce::String>& log;
    juce::String name;
};

/** A list box on the framework look-and-feel with some rows, and a listener. */
class ButtonsListBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        box.setLookAndFeel (&lookAndFeel);
        box.addListener (&listener);
    }

    void TearDown() override { box.setLookAndFeel (nullptr); }

    // Names the items a, b, c and so on. The selection mode is set before any item exists.
    void fill (int count, bool multiple)
    {
        box.setMultipleSelectionEnabled (multiple);

        for (int i = 0; i < count; ++i)
            box.addItem (juce::String::charToString ((juce::juce_wchar) ('a' + i)));

        // Up to eight rows get 20 pixels each, so all of them are on view and have a component
        // that rowComponent can find. Three items make a box 60 high.
        box.setSize (120, 20 * juce::jmin (count, 8));
    }

    // Gives null when the list has no component for the row, as for a row past the last item,
    // because a dynamic_cast of null is null.
    brevin::ButtonListBoxComponent* rowComponent (int row)
    {
        return dynamic_cast<brevin::ButtonListBoxComponent*> (box.getList().getComponentForRowNumber (row));
    }

    juce::Button& rowButton (int row)
    {
        auto* component = rowComponent (row);
        EXPECT_NE (component, nullptr) << "row " << row;
        return component->getButton();
    }

    /** A click on a row's button, as JUCE delivers it (asynchronously). */
    void click (int row)
    {
        // triggerClick just posts a message, so the loop must run before the button reacts and the
        // listeners are told.
        rowButton (row).triggerClick();
        vantor::test::runMessageLoop (20);
    }

    // Reads the buttons and not the list's selection, so a row that was not refreshed after a
    // change shows up here. Every row must have a component.
    std::vector<bool> ticks()
    {
        std::vector<bool> result;

        for (int row = 0; row < box.getNumItems(); ++row)
            result.push_back (rowButton (row).getToggleState());

        return result;
    }

    // Hands over the log and leaves it empty, so the next check sees just the reports made since
    // this call.
    std::vector<juce::String> takeLog() { return std::exchange (log, {}); }

    // Members are destroyed in reverse order: the look-and-feel outlives the box that uses it, and
    // the log outlives the listener that holds a reference to it.
    BrevinLookAndFeel lookAndFeel;
    ButtonsListBox box;
    std::vector<juce::String> log;
    RecordingListener listener { log, "L" };
};

//==============================================================================
TEST_F (ButtonsListBoxTest, StartsEmptyWithSingleSelectionRowsOf20AndATransparentBackground)
{
    EXPECT_EQ (box.getNumItems(), 0);
    EXPECT_FALSE (box.isMultipleSelectionEnabled());
    EXPECT_EQ (box.getRowHeight(), 20);
    EXPECT_EQ (lookAndFeel.getButtonsListBoxRowHeight (box), 20);
    EXPECT_FALSE (box.isOpaque());
    EXPECT_EQ (box.getList().getParentComponent(), &box);
}

TEST_F (ButtonsListBoxTest, FewRowsShareTheHeightManyKeepTheLowestAndScroll)
{
    struct Case
    {
        int items, height, rowHeight;
    };

    // 150 / 3 = 50; 150 / 30 = 5 < 20; none: 20; 150 / 7 = 21.4; 150 / 4 = 37.5 gives 38 (halves
    // to even); 150 / 8 = 18.75 gives 19 < 20.
    const Case cases[] = { { 3, 150, 50 }, { 30, 150, 20 }, { 0, 150, 20 }, { 7, 150, 21 }, { 4, 150, 38 }, { 8, 150, 20 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.items) + " items in " + juce::String (c.height));
        ButtonsListBox list;
        list.setLookAndFeel (&lookAndFeel);

        for (int i = 0; i < c.items; ++i)
            list.addItem ("Item " + juce::String (i));

        list.setSize (100, c.height);
        EXPECT_EQ (list.getList().getRowHeight(), c.rowHeight);
        EXPECT_EQ (list.getList().getBounds(), list.getLocalBounds());
        // Rounding decides some cases: 7 rows of 21 take 147 of 150 and need no scroll bar, while
        // 4 rows of 38 take 152 and do.
        EXPECT_EQ (list.getList().getVerticalScrollBar().isVisible(), c.items * c.rowHeight > c.height);
        EXPECT_EQ (list.getList().getVerticalScrollBar().getSingleStepSize(), (double) c.rowHeight);
        list.setLookAndFeel (nullptr);
    }

    // A higher row setting wins over the share.
    ButtonsListBox list;
    list.setLookAndFeel (&lookAndFeel);

    for (int i = 0; i < 3; ++i)
        list.addItem ("Item " + juce::String (i));

    list.setSize (100, 150);
    // The equal share would be 150 / 3 = 50. The setting comes after setSize, so it has to take
    // effect without another resize.
    list.setRowHeight (64);
    EXPECT_EQ (list.getList().getRowHeight(), 64);
    list.setLookAndFeel (nullptr);
}

TEST_F (ButtonsListBoxTest, UnderAPlainLookAndFeelOnlyTheBoundsFollow)
{
    juce::LookAndFeel_V4 plain;
    ButtonsListBox list;
    list.setLookAndFeel (&plain);

    for (int i = 0; i < 3; ++i)
        list.addItem ("Item " + juce::String (i));

    // Read before the resize, as the test compares against whatever height the list had and not
    // against a fixed number. A share of the height would have given 50.
    const auto before = list.getList().getRowHeight();
    list.setSize (100, 150);
    EXPECT_EQ (list.getList().getBounds(), list.getLocalBounds());
    EXPECT_EQ (list.getList().getRowHeight(), before);
    list.setLookAndFeel (nullptr);
}

TEST_F (ButtonsListBoxTest, RowsAreAnimatedTickBoxesOrTextButtonsWithTheItemNames)
{
    fill (3, false);

    for (int row = 0; row < 3; ++row)
    {
        auto* component = rowComponent (row);
        ASSERT_NE (component, nullptr);
        EXPECT_EQ (component->row, row);
        EXPECT_NE (dynamic_cast<juce::ToggleButton*> (&component->getButton()), nullptr);
        EXPECT_EQ (component->getButton().getButtonText(), juce::String::charToString ((juce::juce_wchar) ('a' + row)));
        EXPECT_EQ (component->getButton().getBounds(), component->getLocalBounds());
        // In JUCE a button with a non-zero radio group stays on when it is clicked again, which
        // suits single selection. With group 0 a second click turns it off, as multiple selection
        // needs.
        EXPECT_EQ (component->getButton().getRadioGroupId(), 1);

        const auto* animator = brevin::GenericComponentAnimator::findAnimator (component->getButton());
        ASSERT_NE (animator, nullptr);
        EXPECT_EQ (animator->getDuration (brevin::ComponentMouseAnimator::enter), 120);
        EXPECT_EQ (animator->getDuration (brevin::ComponentMouseAnimator::exit), 120);
    }

    // With multiple selection the rows are no radio group.
    box.setMultipleSelectionEnabled (true);
    EXPECT_EQ (rowButton (0).getRadioGroupId(), 0);

    // Text-button rows toggle on click.
    ButtonsListBox texts;
    texts.setLookAndFeel (&lookAndFeel);
    texts.setRowKind (brevin::ButtonsListBoxModel::textButtonRows);
    texts.addItem ("Page");
    // The list makes components for the rows on view, so it needs a size before a row can be asked
    // for.
    texts.setSize (100, 40);
    auto* textRow = dynamic_cast<brevin::ButtonListBoxComponent*> (texts.getList().getComponentForRowNumber (0));
    ASSERT_NE (textRow, nullptr);
    EXPECT_NE (dynamic_cast<juce::TextButton*> (&textRow->getButton()), nullptr);
    // A JUCE TextButton does not toggle by default, so the row has to switch this on.
    EXPECT_TRUE (textRow->getButton().getClickingTogglesState());
    texts.setLookAndFeel (nullptr);
}

TEST_F (ButtonsListBoxTest, NoButtonStandsBelowTheLastItem)
{
    // 7 rows of 21 in 150: the view shows a part of an eighth row, which stays empty.
    fill (7, false);
    // The height is set again after fill, which had made it 140. Seven rows of 21 end at 147 and
    // leave 3 pixels where an eighth row would begin.
    box.setSize (120, 150);
    ASSERT_EQ (box.getList().getRowHeight(), 21);
    EXPECT_NE (box.getList().getComponentForRowNumber (6), nullptr);
    EXPECT_EQ (box.getList().getComponentForRowNumber (7), nullptr);
}

TEST_F (ButtonsListBoxTest, SingleSelectionAClickSelectsThatRowAloneAndReportsIt)
{
    fill (3, false);

    click (1);
    EXPECT_EQ (takeLog(), (std::vector<juce::String> { "L first 'b' 1", "L items 3 010" }));
    EXPECT_EQ (ticks(), (std::vector<bool> { false, true, false }));

    click (2);
    EXPECT_EQ (takeLog(), (std::vector<juce::String> { "L first 'c' 2", "L items 3 001" }));
    EXPECT_EQ (ticks(), (std::vector<bool> { false, false, true }));
    // Row 2 has replaced row 1 in the list's own selection as well, not just in the ticks.
    EXPECT_EQ (box.getList().getNumSelectedRows(), 1);

    // A click on the row that is selected changes nothing.
    click (2);
    EXPECT_TRUE (takeLog().empty());
    EXPECT_EQ (ticks(), (std::vector<bool> { false, false, true }));
}

TEST_F (ButtonsListBoxTest, MultipleSelectionAClickAddsOrRemovesOnlyItsRow)
{
    fill (3, true);

    click (0);
    click (2);
    // The first report names the lowest selected row, not the one clicked. The click on row 2
    // therefore still gives 'a' and 0, and the new tick shows in the flags, 100 becoming 101.
    EXPECT_EQ (takeLog(), (std::vector<juce::String> { "L first 'a' 0", "L items 3 100", "L first 'a' 0", "L items 3 101" }));
    EXPECT_EQ (ticks(), (std::vector<bool> { true, false, true }));

    click (0);
    // With row 0 gone, the lowest selected row is 2, so the first report moves on to 'c'.
    EXPECT_EQ (takeLog(), (std::vector<juce::String> { "L first 'c' 2", "L items 3 001" }));

    // With nothing selected: an empty name and -1, every flag false.
    click (2);
    EXPECT_EQ (takeLog(), (std::vector<juce::String> { "L first '' -1", "L items 3 000" }));
    EXPECT_EQ (ticks(), (std::vector<bool> { false, false, false }));
}

TEST_F (ButtonsListBoxTest, TheOwnersOwnSelectionsTellNobodyButTheRowsFollowThem)
{
    fill (3, true);

    // As the freezer does when a parameter is frozen elsewhere.
    box.getList().selectRow (1, true, false);
    box.getList().selectRow (2, true, false);
    EXPECT_EQ (ticks(), (std::vector<bool> { false, true, true }));
    box.getList().deselectRow (1);
    EXPECT_EQ (ticks(), (std::vector<bool> { false, false, true }));
    box.getList().deselectAllRows();
    EXPECT_EQ (ticks(), (std::vector<bool> { false, false, false }));

    juce::SparseSet<int> rows;
    // The end of a JUCE range is exclusive, so this covers rows 0 and 1.
    rows.addRange ({ 0, 2 });
    box.getList().setSelectedRows (rows);
    EXPECT_EQ (ticks(), (std::vector<bool> { true, true, false }));

    EXPECT_TRUE (takeLog().empty());

    // A person's click after them reports the whole selection.
    click (2);
    // Rows 0 and 1 were selected silently, yet they appear here: the report describes the state
    // after the click, not the difference from the last report.
    EXPECT_EQ (takeLog(), (std::vector<juce::String> { "L first 'a' 0", "L items 3 111" }));
}

TEST_F (ButtonsListBoxTest, KeyboardSelectionInTheListCountsAsAPersonsChange)
{
    fill (3, false);
    box.getList().selectRow (0); // the owner's: silent
    ASSERT_TRUE (takeLog().empty());

    // The key goes straight to the list, so the test needs no window or keyboard focus. From row
    // 0, the down key moves the selection to row 1.
    EXPECT_TRUE (box.getList().keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_EQ (takeLog(), (std::vector<juce::String> { "L first 'b' 1", "L items 3 010" }));
    EXPECT_EQ (ticks(), (std::vector<bool> { false, true, false }));

    // A key the list ignores reports nothing.
    EXPECT_FALSE (box.getList().keyPressed (juce::KeyPress ('x')));
    EXPECT_TRUE (takeLog().empty());
}

TEST_F (ButtonsListBoxTest, EveryListenerHearsTheFirstReportBeforeAnyHearsTheSecondLastAddedFirst)
{
    RecordingListener second (log, "M");
    box.addListener (&second);
    box.addListener (&second); // once only
    fill (2, false);

    click (0);
    // The fixture added L first and M came later, so M leads in each round. M was added twice but
    // is logged once per round, and both first reports come before either items report.
    EXPECT_EQ (takeLog(), (std::vector<juce::String> { "M first 'a' 0", "L first 'a' 0", "M items 2 10", "L items 2 10" }));

    // A removed listener hears nothing more.
    box.removeListener (&second);
    click (1);
    EXPECT_EQ (takeLog(), (std::vector<juce::String> { "L first 'b' 1", "L items 2 01" }));
    box.removeListener (&listener);
}

TEST_F (ButtonsListBoxTest, AListenerMayRemoveAnotherWhileItIsTold)
{
    struct Remover : RecordingListener
    {
        using RecordingListener::RecordingListener;

        void buttonsListBoxSelectionChanged (ButtonsListBox* b, const juce::String& first, int row) override
        {
            RecordingListener::buttonsListBoxSelectionChanged (b, first, row);
            // The removal happens in the middle of the first round, before the other listener's
            // turn, so that one must hear neither the rest of this round nor the second.
            b->removeListener (toRemove);
        }

        ButtonsListBox::Listener* toRemove = nullptr;
    } remover (log, "R");

    remover.toRemove = &listener;
    // Added after the fixture's listener and therefore told before it. In the opposite order the
    // fixture's listener would already have logged its first report.
    box.addListener (&remover); // told first
    fill (2, false);

    click (1);
    EXPECT_EQ (takeLog(), (std::vector<juce::String> { "R first 'b' 1", "R items 2 01" }));
    // The remover is a local that dies before the box, so the box must let go of it here.
    box.removeListener (&remover);
}

TEST_F (ButtonsListBoxTest, WhatAListenerSelectsWhileItIsToldIsTheOwnersAndTellsNobody)
{
    // As the freezer does: it hears a tick, writes the frozen flags and ticks rows back.
    struct Mirror : RecordingListener
    {
        using RecordingListener::RecordingListener;

        void buttonsListBoxSelectedItemsChanged (ButtonsListBox* b, const juce::StringArray& names,
                                                 const juce::Array<bool>& selected) override
        {
            RecordingListener::buttonsListBoxSelectedItemsChanged (b, names, selected);
            // This changes the selection from inside a report. It must neither start a nested
            // report nor alter the flags just logged, so the log says 100 while the ticks end as
            // true, false, true.
            b->getList().selectRow (2, true, false);
        }
    } mirror (log, "M");

    // The fixture's listener would write to the same log, so it is taken off to leave the mirror's
    // reports alone.
    box.removeListener (&listener);
    box.addListener (&mirror);
    fill (3, true);

    click (0);
    EXPECT_EQ (takeLog(), (std::vector<juce::String> { "M first 'a' 0", "M items 3 100" }));
    EXPECT_EQ (ticks(), (std::vector<bool> { true, false, true }));

    // The person's next change is reported as before.
    click (1);
    // Row 2, ticked by the mirror, now counts in the flags. The mirror selects it again during
    // this report, which changes nothing.
    EXPECT_EQ (takeLog(), (std::vector<juce::String> { "M first 'a' 0", "M items 3 111" }));
    box.removeListener (&mirror);
}

TEST_F (ButtonsListBoxTest, OpaqueExactlyWhenTheBackgroundIs)
{
    fill (2, false);

    box.setColour (brevin::buttonsListBoxBackgroundColourId, juce::Colour (0xff336699));
    EXPECT_TRUE (box.isOpaque());
    // Two rows of 20 make the box 120 by 40, so this pixel lies close to the bottom right corner
    // and shows the background, not a tick or a name.
    EXPECT_TRUE (render::pixelIs (render::snapshot (box), 118, 39, juce::Colour (0xff336699)));

    // Alpha 0xfe is one step below full, so nearly opaque must still count as transparent.
    box.setColour (brevin::buttonsListBoxBackgroundColourId, juce::Colour (0xfe336699));
    EXPECT_FALSE (box.isOpaque());

    box.setColour (brevin::buttonsListBoxBackgroundColourId, juce::Colour (0x80336699));
    EXPECT_FALSE (box.isOpaque());
    EXPECT_TRUE (render::pixelIs (render::snapshot (box), 118, 39, juce::Colour (0x80336699)));

    // The look-and-feel's colour counts when the box has none of its own.
    ButtonsListBox other;
    BrevinLookAndFeel opaqueLookAndFeel;
    opaqueLookAndFeel.setColour (brevin::buttonsListBoxBackgroundColourId, juce::Colours::black);
    other.setLookAndFeel (&opaqueLookAndFeel);
    // Setting a colour on a look-and-feel does not notify components, so the box is told directly
    // to look its background up again.
    other.colourChanged();
    EXPECT_TRUE (other.isOpaque());
    other.setLookAndFeel (nullptr);
}

// Draws both row kinds into one sheet for a person to look at. It compares no pixels, so a change
// in the drawing does not fail here.
TEST_F (ButtonsListBoxTest, Pictures)
{
    std::vector<render::SheetCell> cells;
    const juce::Colour panel (0xffd3d3d3);

    for (const auto kind : { brevin::ButtonsListBoxModel::tickBoxRows, brevin::ButtonsListBoxModel::textButtonRows })
    {
        ButtonsListBox list;
        list.setLookAndFeel (&lookAndFeel);
        list.setRowKind (kind);
        // Needed before the two selectRow calls below: with single selection, row 3 would replace
        // row 1.
        list.setMultipleSelectionEnabled (true);

        for (auto name : { "Dry/Wet", "Feedback Left", "Feedback Right", "Delay Time Left", "Ducking Release" })
            list.addItem (name);

        // Five items share 140 pixels at 28 each, so all rows fit without a scroll bar.
        list.setSize (180, 140);
        list.getList().selectRow (1, true, false);
        list.getList().selectRow (3, true, false);

        juce::Component stage;
        stage.setSize (200, 160);
        render::PaintedComponent backdrop ([panel] (juce::Graphics& g, juce::Component&)
                                           { g.fillAll (panel); });
        backdrop.setSize (200, 160);
        // The backdrop is added before the list and so lies behind it, where it shows through the
        // list's transparent background.
        stage.addAndMakeVisible (backdrop);
        stage.addAndMakeVisible (list);
        // The list is 20 pixels smaller than the stage both ways, so this leaves a border of 10 on
        // every side.
        list.setTopLeftPosition (10, 10);

        cells.push_back ({ kind == brevin::ButtonsListBoxModel::tickBoxRows ? "tick boxes, two ticked"
                                                                            : "text buttons, two on",
                           render::snapshot (stage) });
        // The stage does not own the list, so the list is taken out and loses its look-and-feel
        // while all three still exist.
        stage.removeChildComponent (&list);
        list.setLookAndFeel (nullptr);
    }

    render::writePng (render::contactSheet (cells, 2), "brevin-drawing-hooks", "buttons-list-box");
}

} // namespace
