#pragma once

#include "framework/editor/PresetsTableListener.h"
#include "framework/editor/PresetsTableModel.h"
#include "framework/gui/PresetsTableLookAndFeelMethods.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace brevin
{

class PresetFileManager;

/** The list of preset files in a tab of the presets browser: one row per preset in two columns,
    "Bank" and "Preset Name", filtered by the model's search text.

    The table shows the owner's list of full paths (the owner changes it, then calls refresh).
    A click on a row, or Return, loads the preset as one undoable step; a right click (or a
    Ctrl click) opens the menu "Rename", "Delete Preset", "Set as default Preset" and "Reveal in
    the finder". Renaming and deleting act on user presets only (PresetFileManager::canEditPreset):
    the name cell of such a row also opens its editor on a double click, and the edit renames
    the file. The table is the first listener of its own model. Message thread.
*/
class PresetsTable : public juce::Component,
                     public PresetsTableListener
{
public:
    using BrevinLookAndFeelMethods = PresetsTableLookAndFeelMethods;

    /** The context menu's item ids. */
    enum MenuItem
    {
        renameItem = 1,
        deleteItem = 2,
        setAsDefaultItem = 3,
        revealItem = 4
    };

    PresetsTable (PresetFileManager* manager, const juce::StringArray* paths);
    ~PresetsTable() override;

    /** Rebuilds the rows, selects the remembered row again (none when it is no longer listed)
        and stretches the columns to the width.
    */
    void refresh();

    /** Builds the context menu for path and shows it at the mouse position. */
    void showContextMenu (const juce::String& path);

    /** What a choice of the context menu does (nothing when the table is gone or the result is
        0). Public for tests, which choose without a pointer on the menu.
    */
    static void contextMenuItemChosen (int result, PresetsTable* table, juce::String path);

    PresetsTableModel& getModel() noexcept { return *model; }
    juce::TableListBox& getTableListBox() noexcept { return tableListBox; }
    const juce::String& getSelectedPresetPath() const noexcept { return selectedPresetPath; }

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    void colourChanged() override;
    void lookAndFeelChanged() override;

    void cellDoubleClicked (const juce::MouseEvent&, PresetsTable*, const juce::String&) override {}
    void cellClicked (const juce::MouseEvent& e, PresetsTable* table, const juce::String& path) override;
    void returnKeyPressed (PresetsTable* table, const juce::String& path) override;
    void selectedRowChanged (PresetsTable* table, const juce::String& path) override;
    void presetRenamed (PresetsTable* table, const juce::String& path, const juce::String& newName) override;
    void rowHovered (const juce::MouseEvent&, PresetsTable*, const juce::String&) override {}
    void hoverEnded (const juce::MouseEvent&, PresetsTable*, const juce::String&) override {}

    //==============================================================================
    juce::TableListBox tableListBox;
    juce::PopupMenu contextMenu;

private:
    void loadPreset (const juce::String& path);
    void setUpHeader();

    std::unique_ptr<PresetsTableModel> model;
    PresetFileManager* presetManager;
    const juce::StringArray* presetPaths;
    juce::String selectedPresetPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsTable)
};

} // namespace brevin
