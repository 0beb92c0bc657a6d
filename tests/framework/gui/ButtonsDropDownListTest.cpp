#include "support/RenderHarness.h"
#include "support/WidgetFixtures.h"

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/ButtonsDropDownList.h"
#include "framework/gui/FilledPathButton.h"

namespace
{
using namespace vantor::test;
using brevin::ButtonsDropDownList;
using brevin::ButtonsPopupMenu;
using Row = ButtonsPopupMenu::MultipleButtonMenuItem;

/** Text items as the product makes them: toggling on click, triggered on mouse-down. */
juce::Array<juce::Button*> textItems (int count)
{
    juce::Array<juce::Button*> items;

    for (int i = 0; i < count; ++i)
    {
        auto* button = new juce::TextButton ("item " + juce::String (i));
        button->setClickingTogglesState (true);
        button->setTriggeredOnMouseDown (true);
        items.add (button);
    }

    return items;
}

juce::Path triangle (float size)
{
    juce::Path p;
    p.addTriangle (0.0f, 0.0f, size, size * 0.5f, 0.0f, size);
    return p;
}

struct RecordingListListener : public ButtonsDropDownList::Listener
{
    void buttonsDropDownListChanged (ButtonsDropDownList* list, int index) override { calls.push_back ({ list, index }); }
    std::vector<std::pair<ButtonsDropDownList*, int>> calls;
};

void collectRows (juce::Component& parent, std::vector<Row*>& rows)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* row = dynamic_cast<Row*> (child))
            rows.push_back (row);
        else
            collectRows (*child, rows);
    }
}

/** The pop-up menu windows on the desktop that show rows of a drop-down list (the open ones,
    or also those that closed and are not deleted yet).
*/
std::vector<juce::Component*> menuWindows (bool visibleOnly = true)
{
    std::vector<juce::Component*> windows;
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
    {
        auto* c = desktop.getComponent (i);
        std::vector<Row*> rows;
        collectRows (*c, rows);

        if (! rows.empty() && (c->isVisible() || ! visibleOnly))
            windows.push_back (c);
    }

    return windows;
}

std::vector<Row*> rowsOf (juce::Component& window)
{
    std::vector<Row*> rows;
    collectRows (window, rows);
    std::sort (rows.begin(), rows.end(), [] (Row* a, Row* b)
               { return a->getItem()->itemID < b->getItem()->itemID; });
    return rows;
}

int overCount (const ButtonsDropDownList& list)
{
    int n = 0;

    for (auto* item : list.getItems())
        n += item->getState() == juce::Button::buttonOver ? 1 : 0;

    return n;
}

/** A list on the real desktop, in a host with the framework look-and-feel. */
class DropDownOnDesktop : public ::testing::Test
{
protected:
    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        runMessageLoop (50);
    }

    void show (ButtonsDropDownList& list, juce::Rectangle<int> bounds, juce::Rectangle<int> screen = { 700, 300, 400, 300 })
    {
        host.addAndMakeVisible (list);
        host.setLookAndFeel (&lnf); // after the list is in: its colours come from it
        list.setBounds (bounds);
        desktop = std::make_unique<DesktopMouse> (host, screen);
        takeFocus();
    }

    /** A pop-up menu closes itself as soon as no window of the process has the keyboard focus
        (the user went to another application): the host takes it, as a plug-in's editor has it
        while the user works in it. The tests that show windows take turns (DesktopMouse).
    */
    void takeFocus()
    {
        host.setWantsKeyboardFocus (true);
        host.grabKeyboardFocus();
        pumpMessagesUntil ([]
                           { return juce::Process::isForegroundProcess(); },
                           500);
    }

    /** Opens the menu as a press on the main button does, and waits for its window. */
    juce::Component* open (ButtonsDropDownList& list)
    {
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            if (! juce::Process::isForegroundProcess())
                takeFocus();

            list.buttonClicked (&list.getMainButton());
            pumpMessagesUntil ([]
                               { return ! menuWindows().empty(); },
                               500);
            DesktopMouse::settle (50);
            const auto windows = menuWindows();

            if (! windows.empty())
                return windows.front();

            // Focus went to another process's window meanwhile and the menu closed itself.
            closeAll (list);
        }

        return nullptr;
    }

    /** Dismisses every menu and waits until its window is gone and its callback has run. */
    void closeAll (const ButtonsDropDownList& list)
    {
        juce::PopupMenu::dismissAllActiveMenus();
        pumpMessagesUntil ([&]
                           { return menuWindows (false).empty() && ! list.isMenuShowing(); });
    }

    void release (ButtonsDropDownList& list)
    {
        closeAll (list);
        desktop.reset();
        host.removeChildComponent (&list);
        host.setLookAndFeel (nullptr);
    }

    brevin::BrevinLookAndFeel lnf;
    juce::Component host;
    std::unique_ptr<DesktopMouse> desktop;
};

//==============================================================================
TEST (ButtonsDropDownList, TextItemsGiveATextMainButtonThatOpensOnMouseDown)
{
    auto items = textItems (4);
    juce::Array<juce::Component::SafePointer<juce::Button>> watched;

    for (auto* item : items)
        watched.add (item);

    {
        ButtonsDropDownList list (items, nullptr, 1);
        list.setSize (120, 24);
        auto& main = list.getMainButton();

        ASSERT_NE (dynamic_cast<juce::TextButton*> (&main), nullptr);
        EXPECT_EQ (main.getButtonText(), "item 0");
        EXPECT_EQ (main.getName(), "item 0");
        EXPECT_TRUE (main.getTriggeredOnMouseDown());
        EXPECT_FALSE (main.getWantsKeyboardFocus());
        EXPECT_EQ (main.getParentComponent(), &list);
        EXPECT_EQ (main.getBounds(), list.getLocalBounds());
        EXPECT_EQ (list.getSelectedIndex(), -1);
        ASSERT_EQ (list.getItems().size(), 4);
        EXPECT_EQ (list.getItems()[2], items[2]);
        EXPECT_EQ (list.getPanel().getNumItemButtons(), 4);

        // Closed, the items are the panel's hidden children.
        EXPECT_EQ (items[0]->getParentComponent(), &list.getPanel());
        EXPECT_FALSE (items[0]->isVisible());
    }

    for (auto& item : watched)
        EXPECT_EQ (item, nullptr); // the list owned them
}

TEST (ButtonsDropDownList, NullItemsAreLeftOutEverywhere)
{
    auto items = textItems (2);
    items.insert (1, nullptr);
    ButtonsDropDownList list (items, nullptr, 1);

    ASSERT_EQ (list.getItems().size(), 2);
    list.setSelectedIndex (1, false);
    EXPECT_EQ (list.getMainButton().getButtonText(), "item 1");
    EXPECT_TRUE (list.getItems()[1]->getToggleState());
}

TEST (ButtonsDropDownList, DrawableItemsGiveADrawableMainButtonShowingTheSelectedImages)
{
    juce::Array<juce::Button*> items;

    for (int i = 0; i < 3; ++i)
    {
        auto* button = new juce::DrawableButton ("note " + juce::String (i), juce::DrawableButton::ImageFitted);
        juce::DrawablePath normal, over;
        normal.setPath (triangle (10.0f + (float) i));
        over.setPath (triangle (30.0f + (float) i));
        button->setImages (&normal, i == 1 ? &over : nullptr);
        items.add (button);
    }

    ButtonsDropDownList list (items, nullptr, 3);
    auto* main = dynamic_cast<juce::DrawableButton*> (&list.getMainButton());
    ASSERT_NE (main, nullptr);
    EXPECT_EQ (main->getName(), "note 0");
    EXPECT_EQ (main->getStyle(), juce::DrawableButton::ImageFitted);

    const auto sizeOf = [] (const juce::Drawable* d)
    { return d != nullptr ? d->getDrawableBounds().getWidth() : -1.0f; };

    list.setSelectedIndex (1, false);
    EXPECT_FLOAT_EQ (sizeOf (main->getNormalImage()), 11.0f);
    EXPECT_FLOAT_EQ (sizeOf (main->getOverImage()), 31.0f);
    EXPECT_FLOAT_EQ (sizeOf (main->getDownImage()), 31.0f); // the over image, as a drawable button falls back

    list.setSelectedIndex (2, false);
    EXPECT_FLOAT_EQ (sizeOf (main->getNormalImage()), 12.0f);
    EXPECT_FLOAT_EQ (sizeOf (main->getOverImage()), 12.0f); // the normal one, the item's fall-back

    // An index outside the items: no images any more.
    list.setSelectedIndex (7, false);
    ASSERT_NE (main->getNormalImage(), nullptr);
    EXPECT_TRUE (main->getNormalImage()->getDrawableBounds().isEmpty());
    for (auto* item : list.getItems())
        EXPECT_FALSE (item->getToggleState());
}

TEST (ButtonsDropDownList, FilledPathItemsGiveAFilledPathMainButtonTakingTheSelectedPaths)
{
    juce::Array<juce::Button*> items;

    for (int i = 0; i < 3; ++i)
    {
        auto* button = new brevin::FilledPathButton ("path " + juce::String (i), triangle (10.0f + (float) i));
        button->downPath = triangle (20.0f + (float) i);
        button->pathBorder = juce::BorderSize<int> (i);
        items.add (button);
    }

    dynamic_cast<brevin::FilledPathButton*> (items[0])->pathBorder = juce::BorderSize<int> (3);
    ButtonsDropDownList list (items, nullptr, 3);
    auto* main = dynamic_cast<brevin::FilledPathButton*> (&list.getMainButton());
    ASSERT_NE (main, nullptr);
    EXPECT_EQ (main->getName(), "path 0");
    EXPECT_EQ (main->normalPath.toString(), triangle (10.0f).toString());
    EXPECT_EQ (main->downPath.toString(), triangle (20.0f).toString());
    EXPECT_TRUE (main->pathBorder.isEmpty());

    list.setSelectedIndex (2, false);
    EXPECT_EQ (main->normalPath.toString(), triangle (12.0f).toString());
    EXPECT_EQ (main->downPath.toString(), triangle (22.0f).toString());
    EXPECT_EQ (main->overPath.toString(), triangle (12.0f).toString());
    EXPECT_EQ (main->pathBorder, juce::BorderSize<int> (2));
}

TEST (ButtonsDropDownList, AGivenMainButtonKeepsItsLookWhileItemsAndListenersFollow)
{
    auto* main = new juce::TextButton ("choose");
    ButtonsDropDownList list (textItems (3), main, 1);
    RecordingListListener listener;
    list.addListener (&listener);

    EXPECT_EQ (&list.getMainButton(), main);
    list.setSelectedIndex (2, true);

    EXPECT_EQ (main->getButtonText(), "choose");
    EXPECT_TRUE (list.getItems()[2]->getToggleState());
    EXPECT_FALSE (list.getItems()[0]->getToggleState());
    EXPECT_EQ (listener.calls, (std::vector<std::pair<ButtonsDropDownList*, int>> { { &list, 2 } }));
}

TEST (ButtonsDropDownList, SelectionAppliesOnceAndNotifiesOnlyWhenAsked)
{
    ButtonsDropDownList list (textItems (4), nullptr, 1);
    RecordingListListener first, second;
    list.addListener (&first);
    list.addListener (&second);
    list.addListener (&first); // added once
    list.addListener (nullptr);

    // From -1 the first selection applies, silently here.
    list.setSelectedIndex (0, false);
    EXPECT_EQ (list.getSelectedIndex(), 0);
    EXPECT_TRUE (list.getItems()[0]->getToggleState());
    EXPECT_TRUE (first.calls.empty());

    list.setSelectedIndex (2, true);
    EXPECT_EQ (list.getMainButton().getButtonText(), "item 2");
    EXPECT_EQ (first.calls.size(), 1u);
    EXPECT_EQ (second.calls.size(), 1u);

    // The same index again does nothing, even with notify.
    list.getItems()[2]->setToggleState (false, juce::dontSendNotification);
    list.setSelectedIndex (2, true);
    EXPECT_EQ (first.calls.size(), 1u);
    EXPECT_FALSE (list.getItems()[2]->getToggleState());

    // Outside the items: stored, every item off, listeners told; the text stays.
    list.setSelectedIndex (9, true);
    EXPECT_EQ (list.getSelectedIndex(), 9);
    EXPECT_EQ (list.getMainButton().getButtonText(), "item 2");
    for (auto* item : list.getItems())
        EXPECT_FALSE (item->getToggleState());
    EXPECT_EQ (first.calls.back().second, 9);
}

TEST (ButtonsDropDownList, ButtonColoursReachEveryButtonAndTheDropDownColoursOnlyTheMainOne)
{
    brevin::BrevinLookAndFeel lnf;
    juce::Component parent;
    parent.setLookAndFeel (&lnf);

    {
        ButtonsDropDownList list (textItems (3), nullptr, 1);
        parent.addAndMakeVisible (list);
        list.sendLookAndFeelChange(); // as a look-and-feel set on the editor runs it
        auto& main = list.getMainButton();

        // At construction: the main button's fill and text come from the drop-down colours.
        EXPECT_EQ (main.findColour (juce::TextButton::buttonColourId), lnf.findColour (brevin::buttonsDropDownListButtonColourId));
        EXPECT_EQ (main.findColour (juce::TextButton::textColourOffId), lnf.findColour (brevin::buttonsDropDownListTextColourId));
        EXPECT_EQ (list.getItems()[0]->findColour (juce::TextButton::buttonColourId), lnf.findColour (juce::TextButton::buttonColourId));

        list.setColour (juce::TextButton::textColourOnId, juce::Colours::orange);
        list.setColour (brevin::filledPathButtonPathColourId, juce::Colours::pink);
        EXPECT_EQ (main.findColour (juce::TextButton::textColourOnId), juce::Colours::orange);
        for (auto* item : list.getItems())
        {
            EXPECT_EQ (item->findColour (juce::TextButton::textColourOnId), juce::Colours::orange);
            EXPECT_EQ (item->findColour (brevin::filledPathButtonPathColourId), juce::Colours::pink);
        }

        list.setColour (brevin::buttonsDropDownListButtonColourId, juce::Colours::darkred);
        list.setColour (brevin::buttonsDropDownListTextColourId, juce::Colours::yellow);
        EXPECT_EQ (main.findColour (juce::TextButton::buttonColourId), juce::Colours::darkred);
        EXPECT_EQ (main.findColour (juce::TextButton::textColourOffId), juce::Colours::yellow);
        for (auto* item : list.getItems())
            EXPECT_EQ (item->findColour (juce::TextButton::buttonColourId), lnf.findColour (juce::TextButton::buttonColourId));

        // The drop-down colours are looked up through the parents; the plain ones are not.
        list.removeColour (brevin::buttonsDropDownListButtonColourId);
        parent.setColour (brevin::buttonsDropDownListButtonColourId, juce::Colours::navy);
        parent.setColour (juce::TextButton::textColourOnId, juce::Colours::lime);
        list.colourChanged();
        EXPECT_EQ (main.findColour (juce::TextButton::buttonColourId), juce::Colours::navy);
        EXPECT_EQ (main.findColour (juce::TextButton::textColourOnId), juce::Colours::orange);

        parent.removeChildComponent (&list);
    }

    parent.setLookAndFeel (nullptr);
}

//==============================================================================
// Rows

TEST (ButtonsDropDownListRow, TheHoverRuleGivesEachColumnItsRightEdge)
{
    juce::OwnedArray<juce::TextButton> buttons;
    juce::Array<juce::Button*> pointers;

    for (int i = 0; i < 3; ++i)
        pointers.add (buttons.add (new juce::TextButton (juce::String (i))));

    Row row (pointers.getRawDataPointer(), 3);
    row.setSize (300, 20);

    struct Case
    {
        int x;
        int over; // the button in the over state, -1 for none
    };

    // w = 100: button k is over when 100 k < x <= 100 k + 100.
    const Case cases[] = { { 0, -1 }, { 1, 0 }, { 50, 0 }, { 100, 0 }, { 101, 1 }, { 200, 1 }, { 201, 2 }, { 300, 2 }, { 301, -1 }, { -5, -1 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.x);
        row.trackMouse (c.x);

        for (int k = 0; k < 3; ++k)
            EXPECT_EQ (buttons[k]->getState() == juce::Button::buttonOver, k == c.over) << "button " << k;
    }

    // A button held down is left alone; clearing puts the over ones back to normal.
    buttons[1]->setState (juce::Button::buttonDown);
    row.trackMouse (50);
    EXPECT_EQ (buttons[1]->getState(), juce::Button::buttonDown);
    EXPECT_EQ (buttons[0]->getState(), juce::Button::buttonOver);
    row.clearHover();
    EXPECT_EQ (buttons[0]->getState(), juce::Button::buttonNormal);
    EXPECT_EQ (buttons[1]->getState(), juce::Button::buttonDown);

    // The row takes the buttons as visible children; its ideal size is theirs side by side.
    EXPECT_EQ (buttons[0]->getParentComponent(), &row);
    buttons[0]->setSize (80, 24);
    int w = 0, h = 0;
    row.getIdealSize (w, h);
    EXPECT_EQ (w, 240);
    EXPECT_EQ (h, 24);
}

TEST (ButtonsDropDownListRow, AShortRowKeepsTheColumnsOfTheFullRows)
{
    juce::OwnedArray<juce::TextButton> buttons;
    juce::Array<juce::Button*> pointers;

    for (int i = 0; i < 2; ++i)
        pointers.add (buttons.add (new juce::TextButton (juce::String (i))));

    // The last row of 8 items in 3 columns: two buttons, laid out in thirds of the width the menu
    // stretches it to, so that they stand under the columns above.
    Row row (pointers.getRawDataPointer(), 2, 3);
    row.setSize (300, 20);
    EXPECT_EQ (buttons[0]->getBounds(), juce::Rectangle<int> (0, 0, 100, 20));
    EXPECT_EQ (buttons[1]->getBounds(), juce::Rectangle<int> (100, 0, 100, 20));

    row.trackMouse (250);
    EXPECT_EQ (buttons[0]->getState(), juce::Button::buttonNormal);
    EXPECT_EQ (buttons[1]->getState(), juce::Button::buttonNormal);
    row.trackMouse (200);
    EXPECT_EQ (buttons[1]->getState(), juce::Button::buttonOver);

    int w = 0, h = 0;
    buttons[0]->setSize (100, 20);
    row.getIdealSize (w, h);
    EXPECT_EQ (w, 200);
}

TEST (ButtonsDropDownListRow, TheRowToKeepVisibleIsTheSelectedItemsRow)
{
    struct Case
    {
        int index, columns, row;
    };

    const Case cases[] = { { -1, 3, 0 }, { 0, 1, 1 }, { 5, 1, 6 }, { 0, 3, 1 }, { 2, 3, 1 }, { 3, 3, 2 }, { 17, 3, 6 }, { 4, 0, 5 } };

    for (const auto& c : cases)
        EXPECT_EQ (ButtonsPopupMenu::rowIdFor (c.index, c.columns), c.row) << c.index << " in " << c.columns;
}

//==============================================================================
// The menu, for real

TEST_F (DropDownOnDesktop, EightItemsInThreeColumnsShowThreeRows)
{
    ButtonsDropDownList list (textItems (8), nullptr, 3);
    show (list, { 20, 20, 90, 24 });

    auto* window = open (list);
    ASSERT_NE (window, nullptr);
    EXPECT_TRUE (list.isMenuShowing());

    const auto rows = rowsOf (*window);
    ASSERT_EQ (rows.size(), 3u);

    for (size_t r = 0; r < 3; ++r)
    {
        SCOPED_TRACE (r);
        EXPECT_EQ (rows[r]->getItem()->itemID, (int) r + 1);
        EXPECT_EQ (rows[r]->getNumButtons(), r < 2 ? 3 : 2);
        EXPECT_EQ (rows[r]->getHeight(), 24);
    }

    // Each button had the list's size when its row was made: 3 x 90 wide, and 2 x 90 for the
    // last row, two thirds of the others.
    int fullW = 0, fullH = 0, lastW = 0, lastH = 0;
    rows[0]->getIdealSize (fullW, fullH);
    rows[2]->getIdealSize (lastW, lastH);
    EXPECT_EQ (fullW, 270);
    EXPECT_EQ (lastW, 180);

    // In the window the buttons of the last row stand under the columns above.
    EXPECT_EQ (rows[2]->getButton (0)->getScreenBounds().getX(), rows[0]->getButton (0)->getScreenBounds().getX());
    EXPECT_EQ (rows[2]->getButton (1)->getScreenBounds().getX(), rows[0]->getButton (1)->getScreenBounds().getX());
    EXPECT_EQ (rows[2]->getButton (1)->getWidth(), rows[0]->getButton (1)->getWidth());

    // The items went from the panel into the rows, shown.
    EXPECT_EQ (list.getItems()[4]->getParentComponent(), rows[1]);
    EXPECT_TRUE (list.getItems()[4]->isShowing());

    closeAll (list);
    EXPECT_FALSE (list.isMenuShowing());
    EXPECT_EQ (list.getItems()[4]->getParentComponent(), nullptr); // the rows are gone, the panel keeps them
    release (list);
}

TEST_F (DropDownOnDesktop, TheSelectedItemsRowIsTheOneKeptInView)
{
    // 40 rows of 40 pixels do not fit on the screen: the menu scrolls, and shows the selected
    // item's row over the list, as a combo box does.
    ButtonsDropDownList list (textItems (40), nullptr, 1);
    show (list, { 20, 200, 160, 40 }, { 700, 100, 400, 500 });
    list.setSelectedIndex (30, false);

    auto* window = open (list);
    ASSERT_NE (window, nullptr);

    auto* selected = list.getItems()[30];
    ASSERT_TRUE (selected->isShowing());
    const auto shown = window->getScreenBounds().getIntersection (selected->getScreenBounds());
    EXPECT_EQ (shown.getHeight(), 40);
    EXPECT_NEAR (selected->getScreenY(), list.getScreenY(), 4);

    release (list);
}

TEST_F (DropDownOnDesktop, AClickOnAnItemClosesTheMenuSelectsItAndNotifiesOnce)
{
    ButtonsDropDownList list (textItems (5), nullptr, 1);
    RecordingListListener listener;
    list.addListener (&listener);
    list.setSelectedIndex (1, false);
    show (list, { 20, 20, 120, 24 });

    auto* window = open (list);
    ASSERT_NE (window, nullptr);
    auto* item = list.getItems()[3];
    const auto point = window->getLocalPoint (item, item->getLocalBounds().getCentre());
    desktop->moveTo (*window, point);
    DesktopMouse::settle (60);
    desktop->click (*window, point);
    pumpMessagesUntil ([&]
                       { return ! list.isMenuShowing(); });

    EXPECT_FALSE (list.isMenuShowing());
    EXPECT_TRUE (menuWindows().empty());
    EXPECT_EQ (listener.calls, (std::vector<std::pair<ButtonsDropDownList*, int>> { { &list, 3 } }));
    EXPECT_EQ (list.getSelectedIndex(), 3);
    EXPECT_EQ (list.getMainButton().getButtonText(), "item 3");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (list.getItems()[i]->getToggleState(), i == 3) << i;

    // The item that is selected: the menu closes, nobody is told, the item stays on.
    window = open (list);
    ASSERT_NE (window, nullptr);
    const auto again = window->getLocalPoint (item, item->getLocalBounds().getCentre());
    desktop->moveTo (*window, again);
    DesktopMouse::settle (60);
    desktop->click (*window, again);
    pumpMessagesUntil ([&]
                       { return ! list.isMenuShowing(); });

    EXPECT_FALSE (list.isMenuShowing());
    EXPECT_EQ (listener.calls.size(), 1u);
    EXPECT_TRUE (item->getToggleState());

    release (list);
}

TEST_F (DropDownOnDesktop, APressWhileTheMenuShowsIsIgnored)
{
    ButtonsDropDownList list (textItems (3), nullptr, 1);
    show (list, { 20, 20, 120, 24 });
    auto& modal = *juce::ModalComponentManager::getInstance();
    const auto before = modal.getNumModalComponents();

    ASSERT_NE (open (list), nullptr);
    EXPECT_EQ (modal.getNumModalComponents(), before + 1);

    list.buttonClicked (&list.getMainButton());
    runMessageLoop (30);
    EXPECT_EQ (menuWindows().size(), 1u);
    EXPECT_EQ (modal.getNumModalComponents(), before + 1);

    // A real press on the main button while it shows closes the menu and opens none.
    desktop->click ({ 60, 32 });
    pumpMessagesUntil ([&]
                       { return ! list.isMenuShowing(); });
    runMessageLoop (50);
    EXPECT_TRUE (menuWindows().empty());

    // Closed, whatever the way, the next press opens it again.
    desktop->click ({ 60, 32 });
    EXPECT_TRUE (pumpMessagesUntil ([]
                                    { return menuWindows().size() == 1; }));
    EXPECT_TRUE (list.isMenuShowing());

    release (list);
}

TEST_F (DropDownOnDesktop, HoveringARowTracksOneButton)
{
    ButtonsDropDownList list (textItems (6), nullptr, 3);
    show (list, { 20, 20, 90, 24 });

    auto* window = open (list);
    ASSERT_NE (window, nullptr);
    auto rows = rowsOf (*window);
    ASSERT_EQ (rows.size(), 2u);
    auto* row = rows[1];
    const auto w = row->getWidth() / 3;

    struct Case
    {
        int x; // in the row
        int over;
    };

    // The right edge of a column belongs to it.
    const Case cases[] = { { w / 2, 3 }, { w, 3 }, { w + 1, 4 }, { 2 * w + 5, 5 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.x);
        desktop->moveTo (*window, window->getLocalPoint (row, juce::Point<int> (c.x, row->getHeight() / 2)));
        EXPECT_TRUE (pumpMessagesUntil ([&]
                                        { return list.getItems()[c.over]->getState() == juce::Button::buttonOver && overCount (list) == 1; },
                                        1000));
        EXPECT_EQ (overCount (list), 1);
    }

    // Onto the other row: this one lets go.
    desktop->moveTo (*window, window->getLocalPoint (rows[0], juce::Point<int> (w / 2, rows[0]->getHeight() / 2)));
    EXPECT_TRUE (pumpMessagesUntil ([&]
                                    { return list.getItems()[0]->getState() == juce::Button::buttonOver && overCount (list) == 1; },
                                    1000));

    release (list);
}

TEST_F (DropDownOnDesktop, DestroyingTheListWhileItsMenuShowsIsSafe)
{
    auto list = std::make_unique<ButtonsDropDownList> (textItems (4), nullptr, 2);
    show (*list, { 20, 20, 90, 24 });
    ASSERT_NE (open (*list), nullptr);

    host.removeChildComponent (list.get());
    list.reset();
    runMessageLoop (100);
    juce::PopupMenu::dismissAllActiveMenus();
    EXPECT_TRUE (pumpMessagesUntil ([]
                                    { return menuWindows (false).empty(); }));

    desktop.reset();
    host.setLookAndFeel (nullptr);
}

TEST_F (DropDownOnDesktop, RendersOpen)
{
    std::vector<render::SheetCell> cells;

    {
        ButtonsDropDownList list (textItems (4), nullptr, 1);
        list.setSelectedIndex (2, false);
        show (list, { 20, 20, 110, 24 });
        cells.push_back ({ "closed", render::snapshot (list) });
        auto* window = open (list);
        ASSERT_NE (window, nullptr);
        cells.push_back ({ "one column, item 2", render::snapshot (*window) });
        release (list);
    }
    {
        juce::Array<juce::Button*> items;

        for (int i = 0; i < 8; ++i)
        {
            auto* button = new brevin::FilledPathButton ("note " + juce::String (i), triangle (12.0f));
            button->pathBorder = juce::BorderSize<int> (4);
            button->setClickingTogglesState (true);
            items.add (button);
        }

        ButtonsDropDownList list (items, nullptr, 3);
        list.setSelectedIndex (4, false);
        show (list, { 20, 20, 40, 28 });
        auto* window = open (list);
        ASSERT_NE (window, nullptr);
        cells.push_back ({ "8 icons in 3 columns, item 4", render::snapshot (*window) });
        release (list);
    }

    render::writePng (render::contactSheet (cells, 3), "widgets", "drop-down-menu");
}

} // namespace
