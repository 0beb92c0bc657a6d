/*
 * Keeps a set of buttons with a radio-style selection and lends them to menu rows that lay them
 * out in equal columns. A click arrives in buttonClicked, which dismisses the menus and calls
 * setSelectedIndex; that switches the toggle states and tells the listeners if the index is new,
 * while showSelection does the same silently. While a row is highlighted, its timer repaints it
 * and paint derives the hover states from the mouse position. Rows hold weak pointers, because the
 * panel owns and deletes the buttons.
 */
#include "framework/gui/ButtonsPopupMenu.h"

namespace brevin
{

//==============================================================================
ButtonsPopupMenu::MultipleButtonMenuItem::MultipleButtonMenuItem (juce::Button* const* buttonsToShow, int count, int columns)
    : juce::PopupMenu::CustomComponent (false)
{
    for (int i = 0; i < count; ++i)
    {
        if (auto* button = buttonsToShow[i])
        {
            buttons.add (button);
            addAndMakeVisible (button);
        }
    }

    // A last row of 2 buttons given 3 columns keeps 3, so its buttons line up with the full rows;
    // given 0 it uses 2.
    layoutColumns = juce::jmax (columns, buttons.size());
}

int ButtonsPopupMenu::MultipleButtonMenuItem::getColumnWidth() const noexcept
{
    return layoutColumns > 0 ? getWidth() / layoutColumns : 0;
}

ButtonsPopupMenu::MultipleButtonMenuItem::~MultipleButtonMenuItem()
{
    stopTimer();
    buttons.clear();
}

void ButtonsPopupMenu::MultipleButtonMenuItem::getIdealSize (int& idealWidth, int& idealHeight)
{
    if (buttons.isEmpty())
        return;

    if (auto* first = buttons.getFirst().getComponent())
    {
        idealWidth = buttons.size() * first->getWidth();
        idealHeight = first->getHeight();
    }
}

void ButtonsPopupMenu::MultipleButtonMenuItem::resized()
{
    const auto w = getColumnWidth();

    for (int k = 0; k < buttons.size(); ++k)
        if (auto* button = buttons.getReference (k).getComponent())
            button->setBounds (k * w, 0, w, getHeight());
}

void ButtonsPopupMenu::MultipleButtonMenuItem::paint (juce::Graphics&)
{
    if (isItemHighlighted())
    {
        const auto mouseX = juce::roundToInt (juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().x);
        trackMouse (mouseX - getScreenX());

        // Each tick repaints the row and so leads back here; the cycle ends at the first paint
        // without the highlight.
        if (! isTimerRunning())
            startTimer (40);
    }
    else
    {
        stopTimer();
        clearHover();
    }
}

void ButtonsPopupMenu::MultipleButtonMenuItem::trackMouse (int x)
{
    const auto w = getColumnWidth();

    for (int k = 0; k < buttons.size(); ++k)
    {
        auto* button = buttons.getReference (k).getComponent();

        if (button == nullptr || button->getState() == juce::Button::buttonDown)
            continue;

        const auto left = k * w;
        // With w = 50, x = 50 still belongs to button 0 and x = 51 to button 1, so no two buttons
        // are over at once; x = 0 belongs to none.
        const auto wanted = (left < x && x <= left + w) ? juce::Button::buttonOver : juce::Button::buttonNormal;

        if (button->getState() != wanted)
            button->setState (wanted);
    }
}

void ButtonsPopupMenu::MultipleButtonMenuItem::clearHover()
{
    for (auto& pointer : buttons)
        if (auto* button = pointer.getComponent())
            if (button->getState() == juce::Button::buttonOver)
                button->setState (juce::Button::buttonNormal);
}

void ButtonsPopupMenu::MultipleButtonMenuItem::timerCallback()
{
    repaint();
}

//==============================================================================
ButtonsPopupMenu::ButtonsPopupMenu (int numColumns) : columns (numColumns)
{
}

ButtonsPopupMenu::~ButtonsPopupMenu()
{
    for (auto* button : itemButtons)
        button->removeListener (this);

    for (int i = itemButtons.size(); --i >= 0;)
        itemButtons.remove (i, true);
}

void ButtonsPopupMenu::addItemButton (juce::Button* button)
{
    if (button == nullptr)
        return;

    button->addListener (this);
    itemButtons.add (button);
    addChildComponent (button);
}

int ButtonsPopupMenu::rowIdFor (int index, int numColumns) noexcept
{
    if (index < 0)
        return 0;

    // With 3 columns, items 0 to 2 give id 1 and item 3 gives id 2. Ids start at 1 because a
    // pop-up menu uses 0 for no choice; the jmax keeps a column count of 0 from dividing by zero.
    return index / juce::jmax (1, numColumns) + 1;
}

void ButtonsPopupMenu::buttonClicked (juce::Button* button)
{
    const auto index = itemButtons.indexOf (button);

    if (index < 0)
        return;

    juce::PopupMenu::dismissAllActiveMenus();
    setSelectedIndex (index);
}

void ButtonsPopupMenu::setSelectedIndex (int index)
{
    // A button that toggles on clicks may have switched itself off, so choosing the selected item
    // again switches it back on, and the listeners hear nothing.
    if (index == selectedIndex)
    {
        if (auto* button = itemButtons[index])
            button->setToggleState (true, juce::dontSendNotification);

        return;
    }

    // Stored before the listeners are called, so getSelectedIndex already gives the new index
    // inside their callbacks.
    selectedIndex = index;
    switchOnly (index);
    listeners.call ([this, index] (Listener& l)
                    { l.buttonsPopupMenuItemChosen (this, index); });
}

void ButtonsPopupMenu::showSelection (int index)
{
    if (index != selectedIndex)
    {
        selectedIndex = index;
        switchOnly (index);
        return;
    }

    if (auto* button = itemButtons[index])
        button->setToggleState (true, juce::dontSendNotification);
}

void ButtonsPopupMenu::switchOnly (int index)
{
    for (int i = 0; i < itemButtons.size(); ++i)
        if (i != index)
            itemButtons.getUnchecked (i)->setToggleState (false, juce::dontSendNotification);

    // The array gives null for an index out of range, so -1 leaves every button off.
    if (auto* button = itemButtons[index])
        button->setToggleState (true, juce::dontSendNotification);
}

void ButtonsPopupMenu::lookAndFeelChanged()
{
    // The buttons draw with it while they are the panel's; a menu row gives them the list's.
    for (auto* button : itemButtons)
        button->repaint();
}

void ButtonsPopupMenu::resized()
{
    for (auto* button : itemButtons)
        button->setBounds (button->getX(), button->getY(), getWidth(), getHeight());
}

} // namespace brevin
