#pragma once

#include "framework/editor/FileTreeFileSelector.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace brevin
{

/** The tree of bank folders below one preset folder: folders only (hidden ones and every file
    left out), scanned on a background thread ("Presets Navigator thread"), one folder selected
    at a time.

    It starts with nothing selected; the root folder itself is the top item and can be
    selected by the user. It reports the folder the user selects (bankSelected) and can reveal
    a deeply nested folder (selectFolder), opening the tree one level per 10 ms tick while the
    scans deliver the sub-folders; a new reveal cancels the previous one. Everything but the
    scans runs on the message thread.
*/
class PresetsBanksTreeComponent : public juce::Component,
                                  public juce::FileBrowserListener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void bankSelected (PresetsBanksTreeComponent* tree, const juce::File& folder) = 0;
    };

    /** The tree of the folders below rootFolderPath (nothing when it is empty or missing);
        iconFolderStyle picks the folder icon of the look-and-feel's rows (2 presets, 3 MIDI
        mappings).
    */
    PresetsBanksTreeComponent (const juce::String& rootFolderPath, int iconFolderStyle);
    ~PresetsBanksTreeComponent() override;

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    /** Reveals and selects a folder strictly inside the root (at any depth); false, doing
        nothing, for an empty path, a missing folder, the root itself or anything outside it.
        The listeners hear of the selection when the reveal selects the item.
    */
    bool selectFolder (const juce::String& path);

    /** Roots the tree at an existing folder (folders only, rescanned), as the constructor does;
        an empty or missing path changes nothing. The root itself is not selected.
    */
    void setRootFolder (const juce::String& rootFolderPath);

    /** Selects the root folder's own item (the top of the tree), cancelling a reveal that is
        under way; the listeners hear of it at once. Nothing without a root.
    */
    void selectRootFolder();

    /** Rescans the folders and reveals selectedFolder again (after a bank was created). */
    void refreshAndReselect();

    const juce::String& getRootFolderPath() const noexcept { return rootFolderPath; }
    const juce::File& getSelectedFolder() const noexcept { return selectedFolder; }
    juce::FileTreeComponent& getFileTree() noexcept { return *fileTree; }
    juce::DirectoryContentsList& getFolderList() noexcept { return folderList; }
    FileTreeFileSelector::SelectDeeplyNestedFile* getNestedSelector() const noexcept { return nestedSelector.get(); }
    juce::TimeSliceThread& getScanThread() noexcept { return scanThread; }

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    void colourChanged() override;

    void selectionChanged() override;
    void fileClicked (const juce::File&, const juce::MouseEvent&) override {}
    void fileDoubleClicked (const juce::File&) override {}
    void browserRootChanged (const juce::File&) override {}

private:
    void startReveal (const juce::File& folder);
    void updateOpaqueness();

    /** Every visible folder, except a link back to a folder the path already passes through:
        the tree opens every level, so a link loop would grow it without end. */
    class FolderFilter : public juce::WildcardFileFilter
    {
    public:
        FolderFilter() : juce::WildcardFileFilter ({}, "*", "folders only") {}
        bool isDirectorySuitable (const juce::File& folder) const override;
    };

    juce::ListenerList<Listener> listeners;
    FolderFilter folderFilter;
    juce::TimeSliceThread scanThread { "Presets Navigator thread" };
    juce::DirectoryContentsList folderList { &folderFilter, scanThread };
    juce::File selectedFolder;
    juce::String rootFolderPath;
    std::unique_ptr<juce::FileTreeComponent> fileTree;
    std::unique_ptr<FileTreeFileSelector::SelectDeeplyNestedFile> nestedSelector;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsBanksTreeComponent)
};

} // namespace brevin
