#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

/** The item buttons of a ButtonsDropDownList and their radio selection. It owns the buttons
    while no menu shows them (they are its invisible children then) and reports clicks on
    them; it is never shown itself. A menu shows the buttons in rows of MultipleButtonMenuItem.
*/
class ButtonsPopupMenu : public juce::Component,
                         public juce::Button::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** A click chose a new item. */
        virtual void buttonsPopupMenuItemChosen (ButtonsPopupMenu* panel, int index) = 0;
    };

    //==============================================================================
    /** One row of the menu: its buttons side by side in equal columns. The menu does not pass
        mouse moves to the buttons, so the row keeps their hover states in step with the mouse
        (every 40 ms while it is highlighted). A click on the row itself chooses nothing; the
        buttons handle their clicks.
    */
    class MultipleButtonMenuItem : public juce::PopupMenu::CustomComponent,
                                   private juce::Timer
    {
    public:
        /** Takes the non-null buttons of the array as visible children (from the panel or from a
            previous row); the panel still owns them.

            The menu stretches every row to the width of its widest one, so a short last row
            lays its buttons out in the columns of the full rows (columns: the buttons of a full
            row; 0 or fewer than the row has: one column per button), leaving the rest empty.
        */
        MultipleButtonMenuItem (juce::Button* const* buttonsToShow, int count, int columns = 0);
        ~MultipleButtonMenuItem() override;

        /** Draws nothing; keeps the buttons' hover states in step with the mouse. */
        void paint (juce::Graphics&) override;

        /** Column width = width / columns; what the division leaves stays empty at the right. */
        void resized() override;

        /** As many of the first button's width as there are buttons, by its height; unchanged
            without buttons or when the first one is gone.
        */
        void getIdealSize (int& idealWidth, int& idealHeight) override;

        /** The hover rule for a mouse at x (the row's coordinates) while the row is highlighted:
            with w the column width, button k is over when k × w < x <= (k + 1) × w, and normal
            otherwise; a button held down is left alone.
        */
        void trackMouse (int x);

        /** Puts every button that shows the over state back to normal. */
        void clearHover();

        int getNumButtons() const noexcept { return buttons.size(); }
        juce::Button* getButton (int index) const noexcept { return buttons[index].getComponent(); }

    private:
        void timerCallback() override;
        int getColumnWidth() const noexcept;

        juce::Array<juce::Component::SafePointer<juce::Button>> buttons;
        int layoutColumns = 0;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultipleButtonMenuItem)
    };

    //==============================================================================
    explicit ButtonsPopupMenu (int columns);

    /** Stops listening to each button, then deletes them, the last first. */
    ~ButtonsPopupMenu() override;

    /** Takes ownership of the button (null is left out), listens to it and keeps it as an
        invisible child.
    */
    void addItemButton (juce::Button* button);

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    /** Radio-selects the button at the index (toggle states without notification) and tells the
        listeners when the selection changed. The selected index again only switches its button
        on; an index outside the buttons switches none on.
    */
    void setSelectedIndex (int index);

    /** The same radio state without telling anyone (the drop-down list's own selection). */
    void showSelection (int index);

    int getSelectedIndex() const noexcept { return selectedIndex; }
    int getNumItemButtons() const noexcept { return itemButtons.size(); }
    juce::Button* getItemButton (int index) const noexcept { return itemButtons[index]; }
    int getColumns() const noexcept { return columns; }

    /** Between a menu's opening and its closing callback. */
    bool isMenuShowing() const noexcept { return menuShowing; }
    void setMenuShowing (bool isShowing) noexcept { menuShowing = isShowing; }

    /** The menu item id of the row that holds the item: index / columns + 1, or 0 (none) for
        no item.
    */
    static int rowIdFor (int index, int columns) noexcept;

    /** A click on one of the item buttons: every open pop-up menu is dismissed, then the item is
        selected.
    */
    void buttonClicked (juce::Button*) override;

    void lookAndFeelChanged() override;

    /** Each button gets the panel's size at its current position. */
    void resized() override;

private:
    void switchOnly (int index);

    juce::ListenerList<Listener> listeners;
    juce::OwnedArray<juce::Button> itemButtons;
    bool menuShowing = false;
    int selectedIndex = -1;
    const int columns;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonsPopupMenu)
};

} // namespace brevin
