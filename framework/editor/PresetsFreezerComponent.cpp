/*
 * Shows one row per freezable parameter and keeps its tick equal to the frozen flag in the
 * manager, in both directions. A user's tick goes from buttonsListBoxSelectedItemsChanged to
 * setFrozen; a changed flag comes back through frozenStateChanged to setRowTicked. rowParamIDs,
 * rowTicks and the list items share the row index, and rowTicks holds the last known state, by
 * which a user's change is told from an update made here.
 */
#include "framework/editor/PresetsFreezerComponent.h"

#include "framework/editor/NonModalTopWindow.h"
#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinLookAndFeel.h"
#include "framework/model/PluginPreferences.h"
#include "framework/model/PluginProcessor.h"

namespace brevin
{

namespace
{
// Accented and other non-ASCII letters do not count: "Osc 1" passes, "12" and an empty text do
// not.
bool containsAsciiLetter (const juce::String& text)
{
    for (auto c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            return true;

    return false;
}
} // namespace

PresetsFreezerComponent::PresetsFreezerComponent (PluginProcessor& processorToUse)
    : processor (processorToUse),
      frozenStates (processorToUse.frozenManager.get()),
      explanationLabel ({}, TRANS ("Checked parameters will not get changed when loading presets")),
      saveAsDefaultButton (TRANS ("Save As Default")),
      recallDefaultButton (TRANS ("Recall Default")),
      clearAllButton (TRANS ("Clear all")),
      closeButton (TRANS ("Close"))
{
    explanationLabel.setJustificationType (juce::Justification::centred);
    explanationLabel.getProperties().set ("fontScale", 0.5);
    addAndMakeVisible (explanationLabel);

    for (auto* button : { &saveAsDefaultButton, &recallDefaultButton, &clearAllButton })
        addAndMakeVisible (button);

    // Added hidden; resized() shows it once the component sits in a NonModalTopWindow, which
    // cannot be known here.
    addChildComponent (closeButton);

    parametersList.setMultipleSelectionEnabled (true);
    addAndMakeVisible (parametersList);

    // Built before listening to the list, so that ticking the rows that are frozen already is not
    // taken for a user's change.
    buildRows();

    if (frozenStates != nullptr)
        frozenStates->addListener (this);

    parametersList.addListener (this);

    for (auto* button : { &saveAsDefaultButton, &recallDefaultButton, &clearAllButton, &closeButton })
        button->addListener (this);

    setOpaque (false);
}

PresetsFreezerComponent::~PresetsFreezerComponent()
{
    if (frozenStates != nullptr)
        frozenStates->removeListener (this);

    parametersList.removeListener (this);
    // Comes after leaving the manager's listeners, since a report from another thread could
    // otherwise trigger a new update.
    cancelPendingUpdate();

    for (auto* button : { &saveAsDefaultButton, &recallDefaultButton, &clearAllButton, &closeButton })
        button->removeListener (this);
}

void PresetsFreezerComponent::buildRows()
{
    auto& params = processor.paramSet.params;

    auto addRow = [this] (const juce::String& id, const juce::String& name)
    {
        // A parameter without a name is left out of all three lists, which keeps their indices
        // equal.
        if (name.isEmpty())
            return;

        rowParamIDs.add (id);
        parametersList.addItem (name);
        rowTicks.add (false);
    };

    // The host's parameters are used only when the set is empty. A set that has parameters but no
    // freezable one gives an empty list.
    if (! params.isEmpty())
    {
        for (auto* param : params)
            if (param != nullptr && param->freezable)
                addRow (param->id, param->name);
    }
    else
    {
        for (auto* hostParam : processor.getParameters())
        {
            auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (hostParam);
            const auto name = hostParam->getName (1024);

            // A row needs an ID to be frozen by, so parameters of a class without one are skipped,
            // as are names without a letter.
            if (withId != nullptr && containsAsciiLetter (name))
                addRow (withId->getParameterID(), name);
        }
    }

    for (int row = 0; row < rowParamIDs.size(); ++row)
        if (frozenStates != nullptr && frozenStates->isFrozen (rowParamIDs[row]))
            setRowTicked (row, true);
}

// The tick is the list box's own row selection, which may differ from rowTicks until a change has
// been handled.
bool PresetsFreezerComponent::isRowTicked (int row)
{
    return parametersList.getList().isRowSelected (row);
}

void PresetsFreezerComponent::setRowTicked (int row, bool ticked)
{
    // Also catches the -1 that indexOf gives for a parameter without a row.
    if (! juce::isPositiveAndBelow (row, rowTicks.size()))
        return;

    // Written before the selection changes: should the list report that change,
    // buttonsListBoxSelectedItemsChanged finds both values equal and does not write the flag back
    // to the manager.
    rowTicks.set (row, ticked);

    if (ticked)
        parametersList.getList().selectRow (row, true, false);
    else
        parametersList.getList().deselectRow (row);
}

void PresetsFreezerComponent::lookAndFeelChanged()
{
    resized();
}

void PresetsFreezerComponent::paint (juce::Graphics& g)
{
    const auto colour = findColour (presetInfoBackgroundColourId);
    const auto list = parametersList.getBounds().toFloat();
    // Five pixels wider at the left and one taller at the top and bottom: a list at (10, 20) sized
    // 100 x 50 gives (5, 19) sized 105 x 52, with the right edge unchanged.
    const juce::Rectangle<float> area (list.getX() - 5.0f, list.getY() - 1.0f, list.getWidth() + 5.0f, list.getHeight() + 2.0f);

    g.setColour (colour.darker (0.04f));
    g.fillRoundedRectangle (area, 2.0f);

    g.setColour (colour.darker (0.08f));

    if (auto* lf = dynamic_cast<BrevinLookAndFeel*> (&getLookAndFeel()))
        g.drawRoundedRectangle (area.reduced (lf->getHairlineInset()), 2.0f, lf->getHairlineThickness());
    else
        g.drawRoundedRectangle (area, 2.0f, 1.0f);
}

void PresetsFreezerComponent::resized()
{
    // Done before the layout, so that the look-and-feel already meets the button in its final
    // visibility.
    if (! closeButton.isVisible() && findParentComponentOfClass<NonModalTopWindow>() != nullptr)
        closeButton.setVisible (true);

    if (auto* lf = dynamic_cast<BrevinLookAndFeel*> (&getLookAndFeel()))
        lf->layoutPresetsFreezerComponent (*this, explanationLabel, parametersList, saveAsDefaultButton, recallDefaultButton,
                                           clearAllButton, closeButton);
}

void PresetsFreezerComponent::buttonClicked (juce::Button* button)
{
    if (frozenStates == nullptr)
        return;

    // No branch touches the rows; the flags the manager reports reach them through
    // frozenStateChanged.
    if (button == &saveAsDefaultButton)
    {
        if (processor.preferences != nullptr)
            frozenStates->saveFrozenAsDefault (*processor.preferences);
    }
    else if (button == &recallDefaultButton)
    {
        if (processor.preferences != nullptr)
            frozenStates->recallFrozenDefault (*processor.preferences);
    }
    else if (button == &clearAllButton)
    {
        frozenStates->clearAllFrozen();
    }
    else if (button == &closeButton)
    {
        if (auto* window = findParentComponentOfClass<NonModalTopWindow>())
            window->closeButtonPressed();
    }
}

void PresetsFreezerComponent::frozenStateChanged (FrozenPresetStateManager*, const juce::String& paramID, bool frozen)
{
    if (! juce::MessageManager::existsAndIsCurrentThread())
    {
        // A host-state restore: the rows follow the manager's flags on the message thread.
        triggerAsyncUpdate();
        return;
    }

    setRowTicked (rowParamIDs.indexOf (paramID), frozen);
}

void PresetsFreezerComponent::handleAsyncUpdate()
{
    syncAllRows();
}

// Reads the flags at the time it runs, so one pass covers all the reports that came in before it.
void PresetsFreezerComponent::syncAllRows()
{
    if (frozenStates == nullptr)
        return;

    for (int row = 0; row < rowParamIDs.size(); ++row)
    {
        const bool frozen = frozenStates->isFrozen (rowParamIDs[row]);

        // Both the visible selection and the remembered tick are compared, because either may be
        // behind the manager.
        if (frozen != isRowTicked (row) || frozen != rowTicks[row])
            setRowTicked (row, frozen);
    }
}

void PresetsFreezerComponent::buttonsListBoxSelectedItemsChanged (ButtonsListBox*, const juce::StringArray&,
                                                                  const juce::Array<bool>& ticked)
{
    if (frozenStates == nullptr)
        return;

    // Only the rows whose tick the user changed write their flag: a row that shows an older
    // state (an update still on its way) must not overwrite the manager's.
    for (int row = 0; row < rowParamIDs.size(); ++row)
    {
        // A row beyond the end of the reported array counts as unticked.
        const bool isTicked = row < ticked.size() && ticked[row];

        if (isTicked == rowTicks[row])
            continue;

        // Remembered before the manager is told, so a callback during setFrozen already meets the
        // new state.
        rowTicks.set (row, isTicked);
        frozenStates->setFrozen (rowParamIDs[row], isTicked);
    }
}

} // namespace brevin
