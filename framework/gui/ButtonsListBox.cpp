#include "framework/gui/ButtonsListBox.h"

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinLookAndFeel.h"

#include <utility>

namespace brevin
{

ButtonsListBox::ButtonsListBox()
    : list (*this), model (*this)
{
    model.addChangeListener (this);

    // The box paints the background; the list only holds the rows.
    list.setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    addAndMakeVisible (list);
    list.setModel (&model);

    colourChanged();
}

ButtonsListBox::~ButtonsListBox()
{
    model.removeChangeListener (this);

    // The model goes before the list: the list must not point at it any more.
    list.setModel (nullptr);
}

void ButtonsListBox::addListener (Listener* listener)
{
    listeners.add (listener);
}

void ButtonsListBox::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

void ButtonsListBox::addItem (const juce::String& name)
{
    itemNames.add (name);
    model.itemNames = itemNames;
    list.updateContent();
}

void ButtonsListBox::setMultipleSelectionEnabled (bool shouldBeEnabled)
{
    multipleSelection = shouldBeEnabled;
    list.setMultipleSelectionEnabled (shouldBeEnabled);

    // The rows' radio groups follow the mode.
    list.updateContent();
}

void ButtonsListBox::setRowHeight (int newRowHeight)
{
    if (newRowHeight != rowHeight)
    {
        rowHeight = newRowHeight;
        resized();
    }
}

void ButtonsListBox::setRowKind (ButtonsListBoxModel::RowKind kind)
{
    model.rowKind = kind;
}

//==============================================================================
void ButtonsListBox::paint (juce::Graphics& g)
{
    g.fillAll (findColour (buttonsListBoxBackgroundColourId));
}

void ButtonsListBox::resized()
{
    list.setBounds (getLocalBounds());

    auto* brevinLookAndFeel = dynamic_cast<BrevinLookAndFeel*> (&getLookAndFeel());

    if (brevinLookAndFeel == nullptr)
        return;

    // Few rows share the box's height; many keep the lowest height and scroll.
    const auto lowest = brevinLookAndFeel->getButtonsListBoxRowHeight (*this);
    const auto shared = itemNames.isEmpty() ? 0 : juce::roundToInt ((float) getHeight() / (float) itemNames.size());
    list.setRowHeight (juce::jmax (1, juce::jmax (lowest, shared)));
}

void ButtonsListBox::colourChanged()
{
    setOpaque (findColour (buttonsListBoxBackgroundColourId).isOpaque());
    repaint();
}

void ButtonsListBox::lookAndFeelChanged()
{
    resized();
}

void ButtonsListBox::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // The owner's own selections tell nobody: an owner that mirrors its state into the rows
    // must not hear its own changes back.
    if (personChangeDepth == 0)
        return;

    const auto names = itemNames;
    const auto first = list.getSelectedRow (0);
    juce::Array<bool> selected;

    for (int row = 0; row < names.size(); ++row)
        selected.add (list.isRowSelected (row));

    const auto firstName = juce::isPositiveAndBelow (first, names.size()) ? names[first] : juce::String();

    // What the listeners select while they are told is the owner's doing, not the person's.
    const auto depth = std::exchange (personChangeDepth, 0);
    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [&] (Listener& l)
                           { l.buttonsListBoxSelectionChanged (this, firstName, first); });

    if (checker.shouldBailOut())
        return;

    listeners.callChecked (checker, [&] (Listener& l)
                           { l.buttonsListBoxSelectedItemsChanged (this, names, selected); });

    if (! checker.shouldBailOut())
        personChangeDepth = depth;
}

//==============================================================================
void ButtonsListBox::rowButtonClicked (int row, bool isOn)
{
    if (! juce::isPositiveAndBelow (row, itemNames.size()))
        return;

    const PersonChange change (*this);

    if (isOn)
        list.selectRow (row, true, ! multipleSelection);
    else
        list.deselectRow (row);
}

bool ButtonsListBox::InnerList::keyPressed (const juce::KeyPress& key)
{
    const PersonChange change (owner);
    return juce::ListBox::keyPressed (key);
}

} // namespace brevin
