/*
 * Shows the current choice on a main button and opens a pop-up menu of the item buttons when that
 * is pressed. A press runs buttonClicked and showMenu; the panel reports the chosen item through
 * buttonsPopupMenuItemChosen, and setSelectedIndex then updates the main button, the panel and the
 * listeners. One index addresses the items, the panel's buttons and the stored images, so these
 * must keep the same order. The constructor fills the panel first, since its later steps read the
 * buttons back from there.
 */
#include "framework/gui/ButtonsDropDownList.h"

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/FilledPathButton.h"

namespace brevin
{

namespace
{
/** The colours every button of the list takes from the list (text, drawable and filled-path
    buttons alike), in this order.
*/
constexpr int buttonColourIds[] = {
    juce::TextButton::textColourOnId,
    juce::TextButton::textColourOffId,
    juce::TextButton::buttonColourId,
    juce::TextButton::buttonOnColourId,
    juce::DrawableButton::textColourId,
    juce::DrawableButton::textColourOnId,
    juce::DrawableButton::backgroundColourId,
    juce::DrawableButton::backgroundOnColourId,
    filledPathButtonBackgroundDownColourId,
    filledPathButtonBackgroundColourId,
    filledPathButtonBackgroundOverColourId,
    filledPathButtonPathDownColourId,
    filledPathButtonPathColourId,
    filledPathButtonPathOverColourId,
};

std::unique_ptr<juce::Drawable> copyOf (const juce::Drawable* drawable)
{
    return drawable != nullptr ? drawable->createCopy() : nullptr;
}
} // namespace

ButtonsDropDownList::ButtonsDropDownList (const juce::Array<juce::Button*>& itemButtons, juce::Button* mainButtonToUse,
                                          int columns)
    : panel (columns)
{
    for (auto* button : itemButtons)
        panel.addItemButton (button);

    panel.addListener (this);

    if (mainButtonToUse != nullptr)
    {
        mainButton.reset (mainButtonToUse);
        mainButtonFixed = true;
    }
    else
    {
        // Needs the filled panel: for drawable buttons it copies the images of every item, not
        // only of the first.
        makeMainButtonFrom (itemButtons.isEmpty() ? nullptr : itemButtons.getFirst());
    }

    // Opens the menu on the press itself instead of on the release.
    mainButton->setTriggeredOnMouseDown (true);
    mainButton->setWantsKeyboardFocus (false);
    addAndMakeVisible (*mainButton);
    mainButton->setBounds (0, 0, getWidth(), getHeight());
    mainButton->addListener (this);

    // The same buttons as the panel's, null entries left out as there, so that an index
    // means one button everywhere.
    for (int i = 0; i < panel.getNumItemButtons(); ++i)
        items.add (panel.getItemButton (i));

    // Comes last because it colours both the main button and the entries of items.
    colourChanged();
}

ButtonsDropDownList::~ButtonsDropDownList()
{
    // Both removals come while the main button and the panel still exist.
    mainButton->removeListener (this);
    panel.removeListener (this);

    for (auto* images : { &normalImages, &overImages, &downImages })
        for (int i = images->size(); --i >= 0;)
            images->remove (i, true);

    // Drops only pointers: the item buttons are not deleted here, unlike the images above and the
    // main button below.
    items.clear();
    mainButton.reset();
}

void ButtonsDropDownList::makeMainButtonFrom (juce::Button* first)
{
    // A cast of a null pointer gives null, so with no first item all three tests fail and the
    // blank button at the end is used.
    if (auto* text = dynamic_cast<juce::TextButton*> (first))
    {
        mainButton = std::make_unique<juce::TextButton> (text->getButtonText());
        mainButton->setButtonText (text->getButtonText());
        return;
    }

    if (auto* drawable = dynamic_cast<juce::DrawableButton*> (first))
    {
        mainButton = std::make_unique<juce::DrawableButton> (drawable->getName(), drawable->getStyle());

        // What each item would draw in those states now, with the drawable button's fall-backs.
        for (int i = 0; i < panel.getNumItemButtons(); ++i)
        {
            auto* item = dynamic_cast<juce::DrawableButton*> (panel.getItemButton (i));
            // An item of another kind still adds a null entry, which keeps position i in each
            // image array equal to item index i.
            normalImages.add (item != nullptr ? copyOf (item->getNormalImage()) : nullptr);
            overImages.add (item != nullptr ? copyOf (item->getOverImage()) : nullptr);
            downImages.add (item != nullptr ? copyOf (item->getDownImage()) : nullptr);
        }

        return;
    }

    if (auto* path = dynamic_cast<FilledPathButton*> (first))
    {
        auto button = std::make_unique<FilledPathButton> (path->getName(), path->normalPath);
        button->downPath = path->downPath;
        button->overPath = path->overPath;
        // The border starts at zero and takes an item's own value when setSelectedIndex first
        // mirrors one.
        button->pathBorder = juce::BorderSize<int> (0);
        mainButton = std::move (button);
        return;
    }

    // No items, or items of another kind: a blank text button, so the list still has one.
    mainButton = std::make_unique<juce::TextButton>();
}

void ButtonsDropDownList::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.add (listener);
}

void ButtonsDropDownList::resized()
{
    mainButton->setBounds (0, 0, getWidth(), getHeight());
}

void ButtonsDropDownList::colourChanged()
{
    for (auto id : buttonColourIds)
    {
        const auto colour = findColour (id, false);
        mainButton->setColour (id, colour);

        for (auto* item : items)
            item->setColour (id, colour);
    }

    // Must follow the loop, which has just written the plain colours to these same two ids. The
    // main button ends with the drop-down colours while the items keep the plain ones.
    mainButton->setColour (juce::TextButton::textColourOffId, findColour (buttonsDropDownListTextColourId, true));
    mainButton->setColour (juce::TextButton::buttonColourId, findColour (buttonsDropDownListButtonColourId, true));
    repaint();
}

//==============================================================================
void ButtonsDropDownList::buttonClicked (juce::Button* button)
{
    if (button == mainButton.get())
        showMenu();
}

void ButtonsDropDownList::showMenu()
{
    auto options = juce::PopupMenu::Options()
                       .withTargetComponent (this)
                       .withMinimumWidth (juce::roundToInt ((float) getWidth() * menuWidthFactor))
                       .withStandardItemHeight (juce::roundToInt ((float) getHeight() * itemHeightFactor));

    if (panel.isMenuShowing())
        return;

    panel.setMenuShowing (true);

    juce::PopupMenu menu;
    menu.setLookAndFeel (&getLookAndFeel());

    const auto n = panel.getNumItemButtons();
    // At least one column, so that the divisions below never divide by zero. With 7 items in 3
    // columns, rows is 2 and rest is 1: items 0 to 2 get id 1, items 3 to 5 get id 2, and item 6
    // alone gets id 3.
    const auto columns = juce::jmax (1, panel.getColumns());
    const auto rows = n / columns;
    const auto rest = n % columns;

    juce::Array<juce::Button*> rowButtons;

    const auto addRow = [&] (int first, int count, int itemId)
    {
        rowButtons.clearQuick();

        for (int i = first; i < first + count; ++i)
        {
            auto* button = panel.getItemButton (i);
            // Gives each item button the size of the closed list before it goes into the row.
            button->setBounds (getBounds());
            rowButtons.add (button);
        }

        // A short last row is still told the full number of columns, apart from its own count.
        menu.addCustomItem (itemId, std::make_unique<ButtonsPopupMenu::MultipleButtonMenuItem> (rowButtons.getRawDataPointer(), count, columns),
                            nullptr, juce::String());
    };

    for (int r = 0; r < rows; ++r)
        addRow (r * columns, columns, r + 1);

    if (rest > 0)
        addRow (rows * columns, rest, rows + 1);

    // The rows carry the ids 1, 2, ...: the one to keep visible is the selected item's row.
    options = options.withItemThatMustBeVisible (ButtonsPopupMenu::rowIdFor (panel.getSelectedIndex(), columns))
                  .withMaximumNumColumns (columns);

    // The call returns at once, and the callback runs later, also when the menu is dismissed
    // without a choice, so the showing flag is cleared either way. The list and its panel may be
    // deleted while the menu is open; the safe pointer is then null.
    menu.showMenuAsync (options, [safePanel = juce::Component::SafePointer<ButtonsPopupMenu> (&panel)] (int)
                        {
                            if (safePanel != nullptr)
                                safePanel->setMenuShowing (false); });
}

void ButtonsDropDownList::buttonsPopupMenuItemChosen (ButtonsPopupMenu*, int index)
{
    setSelectedIndex (index, true);
}

//==============================================================================
void ButtonsDropDownList::setSelectedIndex (int index, bool notify)
{
    // Choosing the selected item again tells no listener. The index starts at -1, so the first
    // choice of item 0 does count as a change.
    if (index == selectedIndex)
        return;

    selectedIndex = index;

    if (! mainButtonFixed)
    {
        // JUCE arrays return null for an index out of range, so no cast below succeeds on the
        // item. A text or path main button then keeps its last look, while a drawable one goes
        // blank.
        auto* item = items[index];

        if (auto* textItem = dynamic_cast<juce::TextButton*> (item))
        {
            mainButton->setButtonText (textItem->getButtonText());
        }
        else if (auto* drawableMain = dynamic_cast<juce::DrawableButton*> (mainButton.get()))
        {
            // Without stored images there the button draws nothing (an empty normal image, as
            // a drawable button needs one).
            const juce::DrawablePath none;
            const auto* normal = normalImages[index];
            // setImages copies the drawables it is given, so the local blank one may go out of
            // scope and the stored images stay with the list.
            drawableMain->setImages (normal != nullptr ? normal : &none, overImages[index], downImages[index]);
        }
        else if (auto* pathMain = dynamic_cast<FilledPathButton*> (mainButton.get()))
        {
            if (auto* pathItem = dynamic_cast<FilledPathButton*> (item); pathItem != nullptr && pathItem != pathMain)
            {
                pathMain->normalPath = pathItem->normalPath;
                pathMain->downPath = pathItem->downPath;
                pathMain->overPath = pathItem->overPath;
                pathMain->repaint();
                pathMain->pathBorder = pathItem->pathBorder;
            }
        }
    }

    // Runs for a caller's own main button too, which keeps its look but still needs the items to
    // follow the selection.
    panel.showSelection (index);

    if (notify)
        listeners.call ([this, index] (Listener& l)
                        { l.buttonsDropDownListChanged (this, index); });
}

} // namespace brevin
