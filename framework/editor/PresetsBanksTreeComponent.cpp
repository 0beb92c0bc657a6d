/*
 * Shows a folder tree whose contents are scanned into folderList by a low-priority thread, with
 * FolderFilter deciding which folders enter. setRootFolder points the list at a root, while
 * selectFolder and refreshAndReselect start a reveal that walks down to a nested folder. A
 * selection made by the user or by a reveal arrives in selectionChanged, which stores it in
 * selectedFolder and tells the listeners. nestedSelector holds at most one reveal, and it must not
 * outlive the tree it points to.
 */
#include "framework/editor/PresetsBanksTreeComponent.h"

#include "framework/gui/BrevinLookAndFeel.h"
#include "framework/model/PresetFolderScanner.h"

namespace brevin
{

bool PresetsBanksTreeComponent::FolderFilter::isDirectorySuitable (const juce::File& folder) const
{
    if (! juce::WildcardFileFilter::isDirectorySuitable (folder))
        return false;

    // A loop needs a link, so plain folders skip the costlier walk up the parents.
    if (! folder.isSymbolicLink())
        return true;

    // Runs on the scan thread: compares real locations only.
    const auto real = PresetFolderScanner::resolveLinks (folder);

    if (real == juce::File())
        return false;

    // With "/p/A/back" linking to "/p", the walk tries "/p/A", then "/p", which matches, so the
    // link is left out. A link to "/q" matches no parent and stays. Parents are resolved too,
    // since they may be links themselves.
    for (auto above = folder.getParentDirectory(); above != above.getParentDirectory(); above = above.getParentDirectory())
        if (PresetFolderScanner::resolveLinks (above) == real)
            return false;

    return true;
}

PresetsBanksTreeComponent::PresetsBanksTreeComponent (const juce::String& rootPath, int iconFolderStyle)
{
    fileTree = std::make_unique<juce::FileTreeComponent> (folderList);

    scanThread.startThread (juce::Thread::Priority::low);

    fileTree->setRootItemVisible (true);
    // Each level opens by itself, so the sub-folders get scanned without a click.
    fileTree->setDefaultOpenness (true);
    fileTree->setIndentSize (10);
    fileTree->setOpenCloseButtonsVisible (true);
    fileTree->setMultiSelectEnabled (false);
    fileTree->addListener (this);
    fileTree->getProperties().set ("iconFolderStyle", iconFolderStyle);
    addAndMakeVisible (*fileTree);

    setRootFolder (rootPath);
    updateOpaqueness();
}

void PresetsBanksTreeComponent::setRootFolder (const juce::String& rootPath)
{
    const juce::File root (rootPath);

    if (rootPath.isNotEmpty() && root.isDirectory())
    {
        rootFolderPath = root.getFullPathName();

        // A new root drops the old entries at once; the same root keeps them until the rescan
        // replaces them.
        if (folderList.getDirectory() != root)
            folderList.clear();

        folderList.setIgnoresHiddenFiles (true);
        folderList.setDirectory (root, true, false);

        // A new directory or new flags start a scan already; a second one would only build the
        // items again once more.
        if (! folderList.isStillLoading())
            folderList.refresh();

        fileTree->refresh();
    }

    // Selects nothing: the root is not inside itself, so the tree starts with no selection.
    selectFolder (rootFolderPath);
}

PresetsBanksTreeComponent::~PresetsBanksTreeComponent()
{
    // The order matters: the scans stop first, then the selector goes before the tree it points
    // to, and the tree before folderList, which it reads.
    scanThread.stopThread (1000);
    fileTree->removeListener (this);
    nestedSelector.reset();
    fileTree.reset();
}

bool PresetsBanksTreeComponent::selectFolder (const juce::String& path)
{
    if (path.isEmpty() || rootFolderPath.isEmpty())
        return false;

    // A path that climbs with ".." could name a folder above the root while reading as inside.
    if (juce::StringArray::fromTokens (path, "/\\", "").contains (".."))
        return false;

    const juce::File folder (path);

    if (! folder.isDirectory() || ! folder.isAChildOf (juce::File (rootFolderPath)))
        return false;

    // folderList holds just the root's direct children, so a folder two or more levels down leads
    // to a rescan even when the tree already shows it.
    if (folder.getFullPathName() != rootFolderPath && ! folderList.contains (folder))
    {
        folderList.refresh();
        fileTree->refresh();
    }

    // Stored before the reveal finishes: true means that the reveal has started, not that the item
    // is selected yet.
    selectedFolder = folder;
    startReveal (selectedFolder);
    return true;
}

void PresetsBanksTreeComponent::selectRootFolder()
{
    if (rootFolderPath.isEmpty())
        return;

    // A reveal left running could later move the selection away from the root.
    nestedSelector.reset();
    fileTree->setSelectedFile (juce::File (rootFolderPath));
}

void PresetsBanksTreeComponent::refreshAndReselect()
{
    folderList.refresh();
    fileTree->refresh();
    // Refreshing rebuilds the tree's items and loses the selection, so it is found again from the
    // stored folder.
    startReveal (selectedFolder);
}

void PresetsBanksTreeComponent::startReveal (const juce::File& folder)
{
    // Destroys the old selector before the new one is built; assignment alone would have both
    // alive for a moment.
    nestedSelector.reset();
    nestedSelector = std::make_unique<FileTreeFileSelector::SelectDeeplyNestedFile> (fileTree.get(), folder);
}

void PresetsBanksTreeComponent::paint (juce::Graphics& g)
{
    g.setColour (findColour (juce::TextEditor::outlineColourId));
    g.drawRect (getLocalBounds(), 1);

    if (isOpaque())
        if (auto* lf = dynamic_cast<BrevinLookAndFeel*> (&getLookAndFeel()); lf != nullptr && lf->hiResDisplay)
        {
            // Covers the outer half of the one-pixel outline with the background colour, leaving a
            // thinner line on high-resolution displays.
            g.setColour (findColour (juce::TreeView::backgroundColourId));
            g.drawRect (getLocalBounds().toFloat(), 0.5f);
        }
}

void PresetsBanksTreeComponent::resized()
{
    // Leaves one pixel on each side for the outline: 200 x 100 gives the tree 198 x 98. The limits
    // at 0 keep tiny sizes from going negative.
    fileTree->setBounds (getLocalBounds().reduced (1).withWidth (juce::jmax (0, getWidth() - 2)).withHeight (juce::jmax (0, getHeight() - 2)));
}

void PresetsBanksTreeComponent::colourChanged()
{
    updateOpaqueness();
}

void PresetsBanksTreeComponent::updateOpaqueness()
{
    setOpaque (findColour (juce::TreeView::backgroundColourId).isOpaque());
}

void PresetsBanksTreeComponent::selectionChanged()
{
    const auto file = fileTree->getSelectedFile (0);

    // A cleared selection or a folder deleted since the scan keeps the previous selectedFolder and
    // tells nobody.
    if (file.getFullPathName().isEmpty() || ! file.exists())
        return;

    selectedFolder = file;
    listeners.call ([this] (Listener& l)
                    { l.bankSelected (this, selectedFolder); });
}

} // namespace brevin
