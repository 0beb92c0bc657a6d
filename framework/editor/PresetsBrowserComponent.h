#pragma once

#include "framework/editor/PresetInfoComponent.h"
#include "framework/editor/PresetsBanksTreeComponent.h"
#include "framework/editor/PresetsTable.h"
#include "framework/gui/LatestTextHop.h"
#include "framework/gui/PresetsBrowserPage.h"
#include "framework/model/PresetFileManagerListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace brevin
{

class PresetFileManager;

/** The content of one bank tab of the presets browser ("factory", "designers" or "user"): the
    tree of bank folders at the left; at the right the presets table above the preset info
    panel. Draggable bars separate the tree from the right column and the table from the panel.

    Choosing a folder lists every valid preset below it, depth-first, each folder's files and
    sub-folders mixed in natural order. The current preset's row is selected whenever it is
    listed; selecting or hovering a row shows that preset in the panel, and the end of a hover
    brings back the current preset (or nothing when this bank does not list it). The panel
    follows its manager and relists after saves, renames and deletions. The manager may report a
    load on another thread: it reaches the components on the message thread.
*/
class PresetsBrowserComponent : public juce::Component,
                                public PresetsBanksTreeComponent::Listener,
                                public PresetFileManagerListener,
                                public PresetsTableListener,
                                public PresetsBrowserPage
{
public:
    /** The right-hand column: the table, a horizontal bar and the info panel. */
    class SmallVerticalCompHolder : public juce::Component
    {
    public:
        SmallVerticalCompHolder (PresetsTable* table, PresetInfoComponent* info);
        void resized() override;

        PresetsTable* table;
        PresetInfoComponent* info;
        juce::StretchableLayoutManager layout;
        std::unique_ptr<juce::StretchableLayoutResizerBar> resizerBar;
    };

    PresetsBrowserComponent (PresetFileManager* manager, int iconFolderStyle);
    ~PresetsBrowserComponent() override;

    /** Lists the presets of currentBankFolder again, refreshes the table and selects the
        current preset's row when it is listed.
    */
    void relist();

    /** The presets below a folder as this browser lists them (full paths). */
    juce::StringArray collectPresetFiles (const juce::File& folder) const;

    /** Selects the row of path (scrolled into view) when it is listed; false otherwise. */
    bool selectPresetRow (const juce::String& path);

    //==============================================================================
    void resized() override;
    void bankSelected (PresetsBanksTreeComponent* tree, const juce::File& folder) override;

    void presetSaved (PresetFileManager*, const juce::File&, const juce::String&) override;
    void presetLoaded (PresetFileManager*, const juce::File& file, const juce::String&) override;
    void factoryFolderChanged (PresetFileManager*, const juce::File&) override {}
    void designersFolderChanged (PresetFileManager*, const juce::File&) override {}
    void userFolderChanged (PresetFileManager*, const juce::File&) override {}
    void factoryPresetsListChanged (PresetFileManager*) override {}
    void designersPresetsListChanged (PresetFileManager*) override {}
    void userPresetsListChanged (PresetFileManager*) override {}
    void presetRenamed (PresetFileManager*, const juce::File&, const juce::File&) override;
    void presetFileRemoved (PresetFileManager*, const juce::File&) override;
    void presetDeleted (PresetFileManager*, const juce::File&, const juce::String&) override;
    void recentPresetsChanged (PresetFileManager*, const juce::StringArray&) override {}
    void bankCreated (PresetFileManager*, const juce::File&) override;
    void presetDirtyChanged (PresetFileManager*, const juce::File&, bool) override {}

    void cellDoubleClicked (const juce::MouseEvent&, PresetsTable*, const juce::String&) override {}
    void cellClicked (const juce::MouseEvent&, PresetsTable*, const juce::String&) override {}
    void returnKeyPressed (PresetsTable*, const juce::String&) override {}
    void selectedRowChanged (PresetsTable*, const juce::String& path) override;
    void presetRenamed (PresetsTable*, const juce::String&, const juce::String&) override {}
    void rowHovered (const juce::MouseEvent&, PresetsTable*, const juce::String& path) override;
    void hoverEnded (const juce::MouseEvent&, PresetsTable*, const juce::String&) override;

    juce::Component* getBanksTree() override { return banksTree.get(); }
    juce::ListBox& getPresetsList() override { return presetsTable.getTableListBox(); }
    void setPanelFonts (int fontHeight) override { presetInfo.setTextHeight (fontHeight); }

    //==============================================================================
    PresetFileManager* const presetManager;
    std::unique_ptr<PresetsBanksTreeComponent> banksTree;
    juce::File currentBankFolder;
    juce::String currentPresetPath;
    juce::StringArray presetPaths;
    PresetsTable presetsTable;
    PresetInfoComponent presetInfo;
    std::unique_ptr<SmallVerticalCompHolder> tableAndInfoHolder;
    juce::StretchableLayoutManager layout;
    std::unique_ptr<juce::StretchableLayoutResizerBar> resizerBar;

private:
    /** A relist requested from another thread waits for the message thread. */
    void requestRelist();
    void currentPresetLoaded (const juce::String& path);

    LatestTextHop loadedHop;
    LatestTextHop relistHop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsBrowserComponent)
};

} // namespace brevin
