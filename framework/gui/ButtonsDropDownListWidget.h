#pragma once

#include "framework/gui/ButtonsDropDownList.h"
#include "framework/gui/PluginWidget.h"

namespace brevin
{

/** A one-column drop-down list whose item index is the parameter's value. */
class ButtonsDropDownListWidget : public PluginWidget,
                                  public ButtonsDropDownList::Listener
{
public:
    /** The widget's list takes ownership of the item buttons. */
    ButtonsDropDownListWidget (PluginProcessor& processor, Param& param, const juce::Array<juce::Button*>& itemButtons);
    ~ButtonsDropDownListWidget() override;

    ButtonsDropDownList& getDropDown() noexcept { return *dropDown; }
    juce::Button& getMainButton() noexcept { return dropDown->getMainButton(); }

    void resized() override;

    /** The plain text-button colours of the widget (its own, else its look-and-feel's) go to the
        list; the list then takes the drop-down colours of its main button from the widget.
    */
    void colourChanged() override;

    void updateFromParam() override;

    /** A choice in the menu is written with the whole write protocol. */
    void buttonsDropDownListChanged (ButtonsDropDownList* list, int index) override;

    /** The tooltip strip asks the component under the mouse, which is the list's main button:
        the tooltip goes there as well as on the widget.
    */
    void setTooltip (const juce::String& newTooltip) override;

private:
    juce::UndoManager* const undoManager;
    std::unique_ptr<ButtonsDropDownList> dropDown;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonsDropDownListWidget)
};

} // namespace brevin
