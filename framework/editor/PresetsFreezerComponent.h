#pragma once

#include "framework/gui/ButtonsListBox.h"
#include "framework/gui/PresetsFreezerLookAndFeelMethods.h"
#include "framework/model/FrozenPresetStateManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

class PluginProcessor;

/** The parameter freezer: one tick row per freezable parameter of the processor (in the
    parameters' order), kept in step with the frozen-parameters manager both ways, and the
    buttons Save As Default, Recall Default, Clear all and, only while it sits in a
    NonModalTopWindow, Close.

    A tick the user changes freezes or unfreezes that parameter only; flags changed elsewhere (a
    recalled default, Clear all, a host-state restore on the host's thread) reach the rows on
    the message thread. Message thread, except frozenStateChanged.
*/
class PresetsFreezerComponent : public juce::Component,
                                public juce::Button::Listener,
                                public ButtonsListBox::Listener,
                                public FrozenPresetStateManager::Listener,
                                private juce::AsyncUpdater
{
public:
    using BrevinLookAndFeelMethods = PresetsFreezerLookAndFeelMethods;

    explicit PresetsFreezerComponent (PluginProcessor& processor);
    ~PresetsFreezerComponent() override;

    /** The identifier of each row, in row order. */
    const juce::StringArray& getRowParamIDs() const noexcept { return rowParamIDs; }

    /** Whether a row is ticked. */
    bool isRowTicked (int row);

    void lookAndFeelChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

    /** Any thread: on the message thread the row follows at once, elsewhere every row is
        brought in line with the manager on the message thread.
    */
    void frozenStateChanged (FrozenPresetStateManager*, const juce::String& paramID, bool frozen) override;

    void buttonsListBoxSelectedItemsChanged (ButtonsListBox*, const juce::StringArray& itemNames,
                                             const juce::Array<bool>& ticked) override;

    //==============================================================================
    PluginProcessor& processor;
    FrozenPresetStateManager* const frozenStates;

    juce::Label explanationLabel;
    juce::TextButton saveAsDefaultButton;
    juce::TextButton recallDefaultButton;
    juce::TextButton clearAllButton;
    juce::TextButton closeButton;
    ButtonsListBox parametersList;

private:
    void handleAsyncUpdate() override;
    void buildRows();
    void setRowTicked (int row, bool ticked);
    void syncAllRows();

    juce::StringArray rowParamIDs;

    /** What each row shows, as the freezer last set it or the user last clicked it. */
    juce::Array<bool> rowTicks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsFreezerComponent)
};

} // namespace brevin
