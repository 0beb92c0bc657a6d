/*
 * Shows the manager's recent paths through a copy that the table reads by pointer, so updateList()
 * replaces the contents of that one array and then refreshes the table. Without a manager the list
 * is empty.
 */
#include "framework/editor/RecentPresetsTableComponent.h"

#include "framework/model/PresetFileManager.h"

namespace brevin
{

RecentPresetsTableComponent::RecentPresetsTableComponent (PresetFileManager* manager)
    : presetManager (manager),
      recentPaths (manager != nullptr ? manager->recentFiles() : juce::StringArray()),
      table (manager, &recentPaths)
{
    // Negative sizes are fractions of the laid-out height: at 400 pixels the table prefers 280 and
    // may range from 80 to 360.
    layout.setItemLayout (0, -0.2, -0.9, -0.7);
    layout.setItemLayout (1, 8, 8, 8);
    layout.setItemLayout (2, -0.1, -0.8, -0.3);

    resizerBar = std::make_unique<juce::StretchableLayoutResizerBar> (&layout, 1, false);
    addAndMakeVisible (*resizerBar);
    addAndMakeVisible (table);
    addAndMakeVisible (info);

    table.refresh();
}

void RecentPresetsTableComponent::updateList()
{
    recentPaths = presetManager != nullptr ? presetManager->recentFiles() : juce::StringArray();
    table.refresh();
}

void RecentPresetsTableComponent::resized()
{
    juce::Component* items[] = { &table, resizerBar.get(), &info };
    layout.layOutComponents (items, 3, 0, 5, getWidth(), juce::jmax (0, getHeight() - 5), true, true);
}

} // namespace brevin
