#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

class ButtonsListBox;

/** The rows of a ButtonsListBox: one button per item name, made by ButtonListBoxComponent and
    kept in step with the list's selection. Every change of the list's selection is broadcast at
    once to the box, its only change listener.
*/
class ButtonsListBoxModel : public juce::ListBoxModel,
                            public juce::ChangeBroadcaster
{
public:
    /** The kinds of row: tick boxes, or text buttons that stay pressed while selected. */
    enum RowKind
    {
        tickBoxRows = 0,
        textButtonRows = 1
    };

    explicit ButtonsListBoxModel (ButtonsListBox& owner);

    int getNumRows() override;

    /** Draws nothing: the rows are components. */
    void paintListBoxItem (int rowNumber, juce::Graphics&, int width, int height, bool rowIsSelected) override;

    /** Makes the row's component when there is none, then gives its button the row's name, radio
        group and selected state (without notification).
    */
    juce::Component* refreshComponentForRow (int rowNumber, bool isRowSelected,
                                             juce::Component* existingComponentToUpdate) override;

    /** Tells the box at once, cancelling any pending asynchronous message. */
    void selectedRowsChanged (int lastRowSelected) override;

    juce::StringArray itemNames;
    int rowKind = tickBoxRows;

private:
    juce::Component::SafePointer<ButtonsListBox> box;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonsListBoxModel)
};

} // namespace brevin
