/*
 * Feeds a list box with one button component per item name and passes selection changes on. When
 * the list refreshes a row, refreshComponentForRow reuses or replaces the component handed in,
 * then copies the row's name, radio group and selected state into its button. The selection itself
 * stays in the list, and selectedRowsChanged broadcasts its changes before returning.
 */
#include "framework/gui/ButtonsListBoxModel.h"

#include "framework/gui/ButtonListBoxComponent.h"
#include "framework/gui/ButtonsListBox.h"

namespace brevin
{

ButtonsListBoxModel::ButtonsListBoxModel (ButtonsListBox& owner)
    : box (&owner) {}

int ButtonsListBoxModel::getNumRows()
{
    return itemNames.size();
}

void ButtonsListBoxModel::paintListBoxItem (int, juce::Graphics&, int, int, bool) {}

juce::Component* ButtonsListBoxModel::refreshComponentForRow (int rowNumber, bool isRowSelected,
                                                              juce::Component* existingComponentToUpdate)
{
    // The list also asks for the rows that fill its view past the last item: those stay empty,
    // so that no nameless button stands below the list.
    if (! juce::isPositiveAndBelow (rowNumber, itemNames.size()))
    {
        delete existingComponentToUpdate;
        return nullptr;
    }

    auto* rowComponent = dynamic_cast<ButtonListBoxComponent*> (existingComponentToUpdate);

    // The kind is read just here, so a reused row keeps the kind it was built with.
    if (rowComponent == nullptr)
    {
        delete existingComponentToUpdate;
        rowComponent = new ButtonListBoxComponent (rowKind, itemNames[rowNumber]);
    }

    auto& button = rowComponent->getButton();
    const auto radioGroup = box != nullptr && ! box->isMultipleSelectionEnabled() ? 1 : 0;

    if (button.getRadioGroupId() != radioGroup)
        button.setRadioGroupId (radioGroup);

    button.setButtonText (itemNames[rowNumber]);
    // Without notification, mirroring the list's selection does not come back as a click.
    button.setToggleState (isRowSelected, juce::dontSendNotification);
    rowComponent->row = rowNumber;
    return rowComponent;
}

void ButtonsListBoxModel::selectedRowsChanged (int)
{
    sendSynchronousChangeMessage();
}

} // namespace brevin
