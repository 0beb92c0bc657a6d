/*
 * Ties a one-column drop-down list to a parameter in both directions. A menu choice arrives
 * through buttonsDropDownListChanged and is written to the parameter; updateFromParam moves the
 * list the other way.
 */
#include "framework/gui/ButtonsDropDownListWidget.h"

#include "framework/model/PluginProcessor.h"

namespace brevin
{

ButtonsDropDownListWidget::ButtonsDropDownListWidget (PluginProcessor& processorToUse, Param& param,
                                                      const juce::Array<juce::Button*>& itemButtons)
    : PluginWidget (processorToUse, param),
      undoManager (&processorToUse.undoManager),
      dropDown (std::make_unique<ButtonsDropDownList> (itemButtons, nullptr, 1))
{
    dropDown->addListener (this);
    // With true, mouse events on the list's nested children, the main button included, reach this
    // widget as well.
    dropDown->addMouseListener (this, true);
    addAndMakeVisible (*dropDown);
    param.addListener (this);
    colourChanged();
}

ButtonsDropDownListWidget::~ButtonsDropDownListWidget()
{
    // All registrations are undone before the list is destroyed, so neither the parameter nor the
    // list keeps a pointer to this widget.
    getParam()->removeListener (this);
    dropDown->removeListener (this);
    dropDown->removeMouseListener (this);
    dropDown.reset();
}

void ButtonsDropDownListWidget::resized()
{
    dropDown->setBounds (getLocalBounds());
}

void ButtonsDropDownListWidget::colourChanged()
{
    for (auto id : { juce::TextButton::textColourOnId, juce::TextButton::textColourOffId,
                     juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId })
        dropDown->setColour (id, findColour (id, false));

    // The main button's own two colours are looked up through the list's parents, this widget
    // among them: let the list take them again now, also when the four above did not change.
    dropDown->colourChanged();
}

void ButtonsDropDownListWidget::updateFromParam()
{
    // Without notification, so that a value coming from the parameter is not written back to it.
    // The cast drops any fraction: 2.9 selects item 2.
    dropDown->setSelectedIndex ((int) getParam()->getValue(), false);
    repaint();
}

void ButtonsDropDownListWidget::buttonsDropDownListChanged (ButtonsDropDownList*, int index)
{
    writeParamValue ((double) index);
}

void ButtonsDropDownListWidget::setTooltip (const juce::String& newTooltip)
{
    PluginWidget::setTooltip (newTooltip);
    dropDown->getMainButton().setTooltip (newTooltip);
}

} // namespace brevin
