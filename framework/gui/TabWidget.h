#pragma once

#include "framework/gui/PluginWidget.h"

namespace brevin
{

/** One radio button per value of a stepped parameter, in a grid of rows: tab i stands for the
    value minimum + i × interval (0 and 1 for a switch). A parameter without a positive
    interval has no tabs.
*/
class TabWidget : public PluginWidget,
                  public juce::Button::Listener
{
public:
    static constexpr int radioGroup = 123;

    TabWidget (PluginProcessor& processor, Param& param);
    TabWidget (PluginProcessor& processor, const juce::String& paramId);
    ~TabWidget() override;

    /** Puts the button (the widget owns it) at the index: it toggles on clicks in the widget's
        radio group and takes over the toggle state and tooltip of a button it replaces, which
        is deleted. An index outside the tabs appends it after the last one.
    */
    void setTabButton (int index, juce::Button* button);

    /** The tabs fill the rows in index order, floor (tabs / rows) in each. */
    void setNumRows (int rows);
    int getNumRows() const noexcept { return numRows; }

    /** The tooltip shown while the mouse is over that tab (none for an empty text). */
    void setTabTooltip (int index, const juce::String& text);

    /** The per-tab tooltips, by tab index (an empty text for a tab without one). */
    const juce::StringArray& getTabTooltips() const noexcept { return tabTooltips; }

    int getNumTabs() const noexcept { return buttons.size(); }
    juce::Button* getTabButton (int index) const noexcept { return buttons[index]; }

    /** The tab of a value: round ((value - minimum) / interval); 0 or 1 for a switch. */
    int tabIndexFor (double value) const;

    /** The value of a tab: minimum + index × interval. */
    double valueForTab (int index) const;

    void mouseEnter (const juce::MouseEvent&) override;
    void resized() override;
    void updateFromParam() override;

    /** The tab that is now on is written with the whole write protocol (the one already on
        too: the host sees the gesture, the unchanged value is dropped).
    */
    void buttonClicked (juce::Button*) override;

private:
    void createTabs();

    juce::UndoManager* const undoManager;
    juce::OwnedArray<juce::Button> buttons;
    juce::StringArray tabTooltips;
    int numRows = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TabWidget)
};

} // namespace brevin
