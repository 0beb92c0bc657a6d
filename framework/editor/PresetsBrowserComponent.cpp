/*
 * Joins a bank tree, a preset table and an info panel into one browser. Selecting a bank sets
 * currentBankFolder, and relist then fills presetPaths, the array that the table was given by
 * pointer, and selects the loaded preset again if it is listed. Manager events about preset files
 * are posted to relistHop or loadedHop, whose callbacks are relist and currentPresetLoaded.
 * Selecting or hovering a row changes the info panel alone, and hoverEnded returns it to
 * currentPresetPath.
 */
#include "framework/editor/PresetsBrowserComponent.h"

#include "framework/model/PresetFileManager.h"

namespace brevin
{

//==============================================================================
PresetsBrowserComponent::SmallVerticalCompHolder::SmallVerticalCompHolder (PresetsTable* tableToUse, PresetInfoComponent* infoToUse)
    : table (tableToUse),
      info (infoToUse)
{
    // Negative sizes are fractions of the whole, given as minimum, maximum and preferred: at a
    // height of 400 the table takes 80 to 360 and prefers 280. Positive ones are pixels, so the
    // bar stays at 8.
    layout.setItemLayout (0, -0.2, -0.9, -0.7);
    layout.setItemLayout (1, 8, 8, 8);
    layout.setItemLayout (2, -0.1, -0.8, -0.3);

    // The 1 is the bar's own index in the layout; dragging it resizes the items on either side.
    resizerBar = std::make_unique<juce::StretchableLayoutResizerBar> (&layout, 1, false);
    addAndMakeVisible (*resizerBar);
    addAndMakeVisible (*table);
    addAndMakeVisible (*info);
}

void PresetsBrowserComponent::SmallVerticalCompHolder::resized()
{
    // The order has to match the item indices given to the layout: table 0, bar 1, info 2.
    juce::Component* items[] = { table, resizerBar.get(), info };
    layout.layOutComponents (items, 3, 0, 0, getWidth(), getHeight(), true, true);
}

//==============================================================================
PresetsBrowserComponent::PresetsBrowserComponent (PresetFileManager* manager, int iconFolderStyle)
    : presetManager (manager),
      presetsTable (manager, &presetPaths),
      loadedHop ([this] (const juce::String& path)
                 { currentPresetLoaded (path); }),
      relistHop ([this] (const juce::String&)
                 { relist(); })
{
    setBufferedToImage (true);

    // Starts without a root, so the tree lists nothing until it is given one through
    // setRootFolder.
    banksTree = std::make_unique<PresetsBanksTreeComponent> (juce::String(), iconFolderStyle);
    addAndMakeVisible (*banksTree);
    banksTree->addListener (this);

    // The same scheme across the width: at 800 the tree prefers 200 and stops at 400.
    layout.setItemLayout (0, -0.2, -0.5, -0.25);
    layout.setItemLayout (1, 8, 8, 8);
    layout.setItemLayout (2, -0.5, -0.8, -0.75);
    resizerBar = std::make_unique<juce::StretchableLayoutResizerBar> (&layout, 1, true);
    addAndMakeVisible (*resizerBar);

    tableAndInfoHolder = std::make_unique<SmallVerticalCompHolder> (&presetsTable, &presetInfo);
    addAndMakeVisible (*tableAndInfoHolder);

    if (presetManager != nullptr)
        presetManager->addListener (this);

    presetsTable.getModel().addListener (this);
}

PresetsBrowserComponent::~PresetsBrowserComponent()
{
    // The listeners are removed here, while all members still exist, so that no callback reaches a
    // partly destroyed browser.
    banksTree->removeListener (this);

    if (presetManager != nullptr)
        presetManager->removeListener (this);

    presetsTable.getModel().removeListener (this);
}

//==============================================================================
void PresetsBrowserComponent::resized()
{
    juce::Component* items[] = { banksTree.get(), resizerBar.get(), tableAndInfoHolder.get() };
    // Lays the items side by side below a 5-pixel top margin: a height of 300 leaves them 295,
    // starting at 5.
    layout.layOutComponents (items, 3, 0, 5, getWidth(), juce::jmax (0, getHeight() - 5), false, true);
}

juce::StringArray PresetsBrowserComponent::collectPresetFiles (const juce::File& folder) const
{
    if (presetManager == nullptr)
        return {};

    return presetManager->collectPresetFiles (folder);
}

void PresetsBrowserComponent::relist()
{
    // Changes the array in place, since the table keeps a pointer to it. Without a bank folder it
    // stays empty.
    presetPaths.clear();

    if (currentBankFolder != juce::File())
        presetPaths = collectPresetFiles (currentBankFolder);

    // Comes before the selection below, which looks the path up in the table model's
    // filteredPaths.
    presetsTable.refresh();

    if (presetPaths.contains (currentPresetPath))
        selectPresetRow (currentPresetPath);
}

bool PresetsBrowserComponent::selectPresetRow (const juce::String& path)
{
    // Rows count filtered paths: if a filter leaves b and c of a, b and c, then c is row 1, not 2.
    // A preset that is filtered out gives -1 and the selection stays as it was.
    const auto row = presetsTable.getModel().filteredPaths.indexOf (path);

    if (path.isEmpty() || row < 0)
        return false;

    presetsTable.getTableListBox().selectRow (row);
    return true;
}

void PresetsBrowserComponent::requestRelist()
{
    // The text is empty because the relist callback ignores it.
    relistHop.post ({});
}

//==============================================================================
void PresetsBrowserComponent::bankSelected (PresetsBanksTreeComponent*, const juce::File&)
{
    // Reads the tree's current selection instead of the folder passed in; an empty one or a
    // non-folder keeps the present list.
    const auto folder = banksTree->getFileTree().getSelectedFile (0);

    if (folder.getFullPathName().isEmpty() || ! folder.isDirectory())
        return;

    currentBankFolder = folder;
    relist();
}

void PresetsBrowserComponent::presetSaved (PresetFileManager*, const juce::File&, const juce::String&)
{
    requestRelist();
}

void PresetsBrowserComponent::presetLoaded (PresetFileManager*, const juce::File& file, const juce::String&)
{
    loadedHop.post (file.getFullPathName());
}

void PresetsBrowserComponent::currentPresetLoaded (const juce::String& path)
{
    // Remembered for relist and hoverEnded; the table's row does not change here.
    currentPresetPath = path;
    presetInfo.showPreset (presetManager, path);
}

void PresetsBrowserComponent::presetRenamed (PresetFileManager*, const juce::File&, const juce::File&)
{
    requestRelist();
}

void PresetsBrowserComponent::presetFileRemoved (PresetFileManager*, const juce::File&)
{
    requestRelist();
}

void PresetsBrowserComponent::presetDeleted (PresetFileManager*, const juce::File&, const juce::String&)
{
    requestRelist();
}

void PresetsBrowserComponent::bankCreated (PresetFileManager*, const juce::File&)
{
    // The tree may be rebuilt on the message thread alone, so a call from another thread does
    // nothing. The reveal started here ends in bankSelected, which lists the folder again.
    if (juce::MessageManager::existsAndIsCurrentThread())
        banksTree->refreshAndReselect();
}

//==============================================================================
void PresetsBrowserComponent::selectedRowChanged (PresetsTable*, const juce::String& path)
{
    presetInfo.showPreset (presetManager, path);
}

void PresetsBrowserComponent::rowHovered (const juce::MouseEvent&, PresetsTable*, const juce::String& path)
{
    // Temporary: currentPresetPath is untouched, so hoverEnded can bring the loaded preset back.
    presetInfo.showPreset (presetManager, path);
}

void PresetsBrowserComponent::hoverEnded (const juce::MouseEvent&, PresetsTable*, const juce::String&)
{
    // Tests the unfiltered list, so a loaded preset hidden by the filter is still described, while
    // one from another bank gives the placeholders.
    if (presetPaths.contains (currentPresetPath))
        presetInfo.showPreset (presetManager, currentPresetPath);
    else
        presetInfo.showNothing();
}

} // namespace brevin
