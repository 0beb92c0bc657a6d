#pragma once

#include "framework/gui/ButtonsPopupMenu.h"

namespace brevin
{

/** A compact selector made of buttons: the main button shows the current choice; pressing it
    opens a pop-up menu of the item buttons in rows of a fixed number of columns. Clicking an
    item closes the menu, selects it, makes the main button mirror it (its text, its images or
    its paths) and tells the listeners.

    The items are text buttons, drawable buttons or filled-path buttons, all of one kind. The
    closed main button uses the list's two drop-down colours; the items in the menu use the
    list's plain button colours.
*/
class ButtonsDropDownList : public juce::Component,
                            public juce::Button::Listener,
                            public ButtonsPopupMenu::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** An item was chosen (by the user, or by setSelectedIndex with notify). */
        virtual void buttonsDropDownListChanged (ButtonsDropDownList* list, int index) = 0;
    };

    /** Takes ownership of the item buttons (null entries are left out) and of the main button
        when one is given; without one the list makes it from the first item. Columns are the
        item buttons per menu row.
    */
    ButtonsDropDownList (const juce::Array<juce::Button*>& itemButtons, juce::Button* mainButton, int columns);
    ~ButtonsDropDownList() override;

    /** Adds the listener once; null is ignored. */
    void addListener (Listener* listener);
    void removeListener (Listener* listener) { listeners.remove (listener); }

    /** Selects the item: nothing when it is already selected; otherwise the main button mirrors
        it (unless the caller supplied the main button), the items' radio states follow, and the
        listeners are told when notify is set. An index outside the items is accepted and
        switches every item off.
    */
    void setSelectedIndex (int index, bool notify);
    int getSelectedIndex() const noexcept { return selectedIndex; }

    juce::Button& getMainButton() noexcept { return *mainButton; }
    const juce::Array<juce::Button*>& getItems() const noexcept { return items; }
    const ButtonsPopupMenu& getPanel() const noexcept { return panel; }

    /** Between a menu's opening and its closing; presses on the main button are ignored then. */
    bool isMenuShowing() const noexcept { return panel.isMenuShowing(); }

    void resized() override;

    /** The plain colours of buttons (looked up on the list, not its parents) go to the main
        button and every item; then the main button's text and fill come from the list's
        drop-down colours (looked up with the parents').
    */
    void colourChanged() override;

    /** The main button opens the menu (unless one is showing). */
    void buttonClicked (juce::Button*) override;

    void buttonsPopupMenuItemChosen (ButtonsPopupMenu* panel, int index) override;

private:
    void makeMainButtonFrom (juce::Button* first);
    void showMenu();

    juce::ListenerList<Listener> listeners;
    ButtonsPopupMenu panel;
    std::unique_ptr<juce::Button> mainButton;
    juce::Array<juce::Button*> items;
    juce::OwnedArray<juce::Drawable> normalImages, overImages, downImages;
    bool mainButtonFixed = false;
    int selectedIndex = -1;
    float menuWidthFactor = 1.0f, itemHeightFactor = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonsDropDownList)
};

} // namespace brevin
