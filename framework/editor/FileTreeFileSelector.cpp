#include "framework/editor/FileTreeFileSelector.h"

namespace brevin
{

FileTreeFileSelector::SelectDeeplyNestedFile::SelectDeeplyNestedFile (juce::FileTreeComponent* treeToUse,
                                                                      const juce::File& targetToSelect)
    : tree (treeToUse), target (targetToSelect)
{
    juce::StringArray tokens;
    tokens.addTokens (target.getFullPathName(), "/", "");
    ticksLeft = tokens.size();
    startTimer (tickInterval);
}

FileTreeFileSelector::SelectDeeplyNestedFile::~SelectDeeplyNestedFile()
{
    stopTimer();
}

void FileTreeFileSelector::SelectDeeplyNestedFile::timerCallback()
{
    auto* fileTree = tree.getComponent();

    if (fileTree == nullptr)
    {
        stopTimer();
        return;
    }

    fileTree->setSelectedFile (target);

    auto* item = fileTree->getSelectedItem (0);

    if (item != nullptr)
        item->setOpen (true);

    if (ticksLeft-- > 1)
        return;

    // One tick per level is enough while the scans keep up; a slow disk gets a little longer
    // before the reveal gives up, so that a bank just made is still selected.
    if (fileTree->getSelectedFile (0) != target && extraTicksLeft-- > 0)
        return;

    if (item != nullptr)
        fileTree->scrollToKeepItemVisible (item);

    stopTimer();
}

} // namespace brevin
