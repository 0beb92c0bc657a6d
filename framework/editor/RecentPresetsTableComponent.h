#pragma once

#include "framework/editor/PresetInfoComponent.h"
#include "framework/editor/PresetsTable.h"
#include "framework/gui/PresetsBrowserPage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace brevin
{

class PresetFileManager;

/** The "recent" tab of the presets browser: the manager's recent presets, newest first, in a
    presets table above a preset info panel, with a draggable bar between them.

    The table shows a copy of the manager's recent list that updateList() takes (the manager's
    list is read under its guard).
*/
class RecentPresetsTableComponent : public juce::Component,
                                    public PresetsBrowserPage
{
public:
    explicit RecentPresetsTableComponent (PresetFileManager* manager);
    ~RecentPresetsTableComponent() override = default;

    /** Copies the manager's recent list and refreshes the table. */
    void updateList();

    void resized() override;

    juce::Component* getBanksTree() override { return nullptr; }
    juce::ListBox& getPresetsList() override { return table.getTableListBox(); }
    void setPanelFonts (int fontHeight) override { info.setTextHeight (fontHeight); }

    PresetFileManager* const presetManager;
    juce::StringArray recentPaths;
    PresetsTable table;
    PresetInfoComponent info;
    juce::StretchableLayoutManager layout;
    std::unique_ptr<juce::StretchableLayoutResizerBar> resizerBar;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecentPresetsTableComponent)
};

} // namespace brevin
