#pragma once

#include "framework/gui/ButtonsListBoxLookAndFeelMethods.h"
#include "framework/gui/ButtonsListBoxModel.h"

namespace brevin
{

/** A scrolling list of named rows in which every row is a button: a tick box, or a text button
    that stays pressed. The rows whose buttons are on are the list's selection.

    The selection lives in the inner list (getList()); the owner selects and deselects rows there,
    silently. Changes a person makes (clicking a row, or the keyboard in the list) are reported
    to the listeners twice over: first the first selected row, then a flag for every item. Rows
    grow to share the box's height when there are few of them and never get lower than the row
    height the look-and-feel gives. Message thread only.
*/
class ButtonsListBox : public juce::Component,
                       public juce::ChangeListener
{
public:
    using BrevinLookAndFeelMethods = ButtonsListBoxLookAndFeelMethods;

    /** Told of the selection after a person changed it; every listener hears the first call
        before any hears the second.
    */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** The name and number of the first selected row ("" and -1 when none is selected). */
        virtual void buttonsListBoxSelectionChanged (ButtonsListBox*, const juce::String& firstSelectedName,
                                                     int firstSelectedRow)
        {
            juce::ignoreUnused (firstSelectedName, firstSelectedRow);
        }

        /** All item names, with one flag per name that is true when its row is selected. */
        virtual void buttonsListBoxSelectedItemsChanged (ButtonsListBox*, const juce::StringArray& itemNames,
                                                         const juce::Array<bool>& selected) = 0;
    };

    ButtonsListBox();
    ~ButtonsListBox() override;

    /** Adds a listener once; the last added is told first. */
    void addListener (Listener*);
    void removeListener (Listener*);

    /** Appends a row. */
    void addItem (const juce::String& name);

    const juce::StringArray& getItemNames() const noexcept { return itemNames; }
    int getNumItems() const noexcept { return itemNames.size(); }

    /** With multiple selection a click adds or removes its row only; without it a click selects
        its row alone.
    */
    void setMultipleSelectionEnabled (bool shouldBeEnabled);
    bool isMultipleSelectionEnabled() const noexcept { return multipleSelection; }

    /** The lowest row height (20 at first); lays the box out again when it changes. */
    void setRowHeight (int newRowHeight);
    int getRowHeight() const noexcept { return rowHeight; }

    /** Tick-box rows (the default) or text-button rows, for the rows made from now on. */
    void setRowKind (ButtonsListBoxModel::RowKind kind);

    /** The inner list, which holds the selection. */
    juce::ListBox& getList() noexcept { return list; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void colourChanged() override;

    /** Takes the row height of the new look-and-feel. */
    void lookAndFeelChanged() override;

    void changeListenerCallback (juce::ChangeBroadcaster*) override;

private:
    friend class ButtonListBoxComponent;

    /** The inner list: its key presses are a person's changes. */
    class InnerList : public juce::ListBox
    {
    public:
        explicit InnerList (ButtonsListBox& ownerBox)
            : owner (ownerBox) {}
        bool keyPressed (const juce::KeyPress&) override;

    private:
        ButtonsListBox& owner;
    };

    /** A row's button was clicked: select or deselect its row, and report it. */
    void rowButtonClicked (int row, bool isOn);

    struct PersonChange
    {
        explicit PersonChange (ButtonsListBox& b)
            : box (b) { ++box.personChangeDepth; }
        ~PersonChange() { --box.personChangeDepth; }
        ButtonsListBox& box;
    };

    juce::ListenerList<Listener> listeners;
    InnerList list;
    ButtonsListBoxModel model;
    juce::StringArray itemNames;
    bool multipleSelection = false;
    int rowHeight = 20;
    int personChangeDepth = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonsListBox)
};

} // namespace brevin
