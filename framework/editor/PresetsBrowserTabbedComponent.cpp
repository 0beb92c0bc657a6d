/*
 * Builds the tabs of the presets browser and keeps them in step with the preset manager. A bank's
 * position in bankBrowsers, bankFolders and bankTabNames is also its tab index, so the three
 * arrays grow together in addBankTab. Reports of loads, saves, renames and deletions go through
 * the two hops, which end in followLoadedPreset and relistTabsHolding, while the recent tab is
 * refreshed through the async update or directly. Loads and relists find their bank tabs by
 * testing the file's path against bankFolders.
 */
#include "framework/editor/PresetsBrowserTabbedComponent.h"

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinLookAndFeel.h"
#include "framework/model/PresetFileManager.h"
#include "framework/model/PresetFolderScanner.h"

namespace brevin
{

namespace
{
/** A magnifying glass: a ring (inner radius 0.6 of the outer one) with a handle leaving it at
    45 degrees towards the lower right. */
juce::Path makeSearchIconPath()
{
    constexpr float outer = 1.0f;
    constexpr float inner = 0.6f;
    constexpr float handleWidth = 0.57f;
    constexpr float handleLength = 1.1f;

    juce::Path circle;
    // The circle runs along the middle of the ring: its diameter is 1.6, so its radius is 0.8, and
    // the stroke of width 0.4 covers radii 0.6 to 1.0.
    circle.addEllipse (-0.5f * (outer + inner), -0.5f * (outer + inner), outer + inner, outer + inner);

    juce::Path icon;
    juce::PathStrokeType (outer - inner).createStrokedPath (icon, circle);

    juce::Path handle;
    // The handle is first laid along the x axis, from 0.95 to 2.05. Starting 0.05 inside the ring
    // leaves no gap between the two. As y grows downwards, the positive rotation about the ring's
    // centre turns it to the lower right.
    handle.addRoundedRectangle (outer - 0.05f, -0.5f * handleWidth, handleLength, handleWidth, 0.12f);
    handle.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::pi * 0.25f));
    icon.addPath (handle);
    // Non-zero winding keeps the overlap of ring and handle filled; the even-odd rule could cut it
    // out.
    icon.setUsingNonZeroWinding (true);
    return icon;
}

/** A diagonal cross: two bars at right angles, each 8 times longer than wide, rounded ends. */
juce::Path makeClearIconPath()
{
    constexpr float length = 8.0f;
    constexpr float width = 1.0f;

    juce::Path bar;
    bar.addRoundedRectangle (-0.5f * length, -0.5f * width, length, width, 0.5f * width);

    juce::Path cross;
    cross.addPath (bar, juce::AffineTransform::rotation (juce::MathConstants<float>::pi * 0.25f));
    cross.addPath (bar, juce::AffineTransform::rotation (-juce::MathConstants<float>::pi * 0.25f));
    // The two bars overlap in the middle, which must stay filled here too.
    cross.setUsingNonZeroWinding (true);
    return cross;
}

std::unique_ptr<juce::Drawable> makeFilledPath (const juce::Path& path, juce::Colour colour)
{
    auto drawable = std::make_unique<juce::DrawablePath>();
    drawable->setPath (path);
    drawable->setFill (colour);
    return drawable;
}

// False when no message manager exists yet; asking does not create one.
bool onMessageThread()
{
    return juce::MessageManager::existsAndIsCurrentThread();
}
} // namespace

//==============================================================================
PresetsBrowserTabbedComponent::PresetsBrowserTabbedComponent (PresetFileManager* manager, int iconStyle, int tabFlagsToUse)
    : AnimatedTabbedComponent (juce::TabbedButtonBar::TabsAtTop),
      presetManager (manager),
      recentTab (manager),
      tabFlags (tabFlagsToUse),
      folderIconStyle (iconStyle),
      loadedHop ([this] (const juce::String& path)
                 { followLoadedPreset (path); }),
      relistHop ([this] (const juce::String& path)
                 { relistTabsHolding (path); })
{
    searchIcon.setPath (makeSearchIconPath());
    updateSearchIconColour();
    addAndMakeVisible (searchIcon);

    addAndMakeVisible (searchEditor);
    searchEditor.addListener (this);
    searchEditor.setSelectAllWhenFocused (true);
    searchEditor.setExplicitFocusOrder (-1);

    const auto cross = makeClearIconPath();
    const auto normal = makeFilledPath (cross, juce::Colour (0xff808080));
    const auto over = makeFilledPath (cross, juce::Colour (0xff555555));
    const auto down = makeFilledPath (cross, juce::Colour (0xff808080).brighter (0.4f));
    // The button keeps its own copies of the three drawables, so the local ones may go at the end
    // of the constructor.
    clearSearchButton.setImages (normal.get(), over.get(), down.get());
    addAndMakeVisible (clearSearchButton);
    clearSearchButton.addListener (this);

    // The family number is the bit number of its flag: the user family, 2, is tested with 1 << 2 =
    // 4. A family without preset files gets no tab now, but addFamilyTabIfItHasPresets may add it
    // later. The recent tab does not exist yet, so these tabs are simply appended.
    for (auto family : { factoryFamily, designersFamily, userFamily })
        if ((tabFlags & (1 << family)) != 0 && presetManager != nullptr)
            if (PresetFolderScanner::folderContainsFiles (familyFolder (family), "*" + presetManager->extension))
                familyTabIndex (family) = addBankTab (familyFolder (family).getFullPathName(), familyTabName (family),
                                                      familyTabColour (family));

    if ((tabFlags & recentTabFlag) != 0)
    {
        // The last argument keeps ownership here: recentTab is a member and must not be deleted by
        // the tabbed component.
        addTab (TRANS ("recent"), findColour (presetsBrowserRecentTabColourId), &recentTab, false);
        recentTabIndex = getNumTabs() - 1;
    }

    // Registered after the tabs are built, so a report from the manager meets complete arrays and
    // indices.
    if (presetManager != nullptr)
        presetManager->addListener (this);

    recentTab.table.getModel().addListener (this);

    colourChanged();
}

PresetsBrowserTabbedComponent::~PresetsBrowserTabbedComponent()
{
    clearSearchButton.removeListener (this);
    searchEditor.removeListener (this);

    if (presetManager != nullptr)
        presetManager->removeListener (this);

    recentTab.table.getModel().removeListener (this);
    // Cancelled only after leaving the manager's listeners: a report arriving between the two
    // steps could otherwise trigger a new update on an object that is going.
    cancelPendingUpdate();

    // The tab bar lets go of the contents before they go.
    clearTabs();

    // Each removal deletes the browser, because the array owns it. Going from the end avoids
    // moving the remaining ones.
    for (int i = bankBrowsers.size(); --i >= 0;)
        bankBrowsers.remove (i);
}

//==============================================================================
juce::File PresetsBrowserTabbedComponent::familyFolder (int family) const
{
    // Without a manager, as for an unknown family, the result is an empty File. The folders are
    // read from the manager at each call, so a changed folder is seen without being stored here.
    if (presetManager == nullptr)
        return {};

    switch (family)
    {
        case factoryFamily: return presetManager->factoryFolder;
        case designersFamily: return presetManager->designersFolder;
        case userFamily: return presetManager->userFolder;
        default: return {};
    }
}

juce::String PresetsBrowserTabbedComponent::familyTabName (int family) const
{
    switch (family)
    {
        case factoryFamily: return TRANS ("factory");
        case designersFamily: return TRANS ("designers");
        default: return TRANS ("user");
    }
}

// The designers tab shares the factory tab's colour; the user tab alone among the families has its
// own.
juce::Colour PresetsBrowserTabbedComponent::familyTabColour (int family) const
{
    return findColour (family == userFamily ? presetsBrowserUserTabColourId : presetsBrowserFactoryTabColourId);
}

// Returns a reference so that callers can both test and store the index. It is -1 as long as the
// family has no tab.
int& PresetsBrowserTabbedComponent::familyTabIndex (int family)
{
    switch (family)
    {
        case factoryFamily: return factoryTabIndex;
        case designersFamily: return designersTabIndex;
        default: return userTabIndex;
    }
}

// A path that is not an existing directory leaves the tree with the root it had.
void PresetsBrowserTabbedComponent::rootTree (PresetsBrowserComponent& browser, const juce::String& folderPath)
{
    if (juce::File (folderPath).isDirectory())
        browser.banksTree->setRootFolder (folderPath);
}

int PresetsBrowserTabbedComponent::addBankTab (const juce::String& folderPath, const juce::String& tabName, juce::Colour tabColour)
{
    // Compared as exact text, before anything is changed. Two families that point to the same
    // folder therefore share one tab, and the second keeps the index -1.
    if (bankFolders.contains (folderPath))
        return -1;

    bankFolders.add (folderPath);
    bankTabNames.add (tabName);
    // bankBrowsers owns the new browser, which is why addTab below is told not to delete it.
    auto* browser = bankBrowsers.add (new PresetsBrowserComponent (presetManager, folderIconStyle));

    if (auto* lf = dynamic_cast<BrevinLookAndFeel*> (&getLookAndFeel()))
        browser->setLookAndFeel (lf);

    // A tab that appears while the search field holds text starts with the same filter as the
    // other tabs.
    browser->presetsTable.getModel().searchText = searchEditor.getText();
    rootTree (*browser, folderPath);

    // Bank tabs go before the recent tab, so that a bank's tab index stays its position among
    // the banks and the recent tab stays last.
    const auto index = bankBrowsers.size() - 1;
    // With two banks and the recent tab at 2, the new bank has position 2 and is inserted there,
    // which moves the recent tab to 3. Without a recent tab, -1 appends.
    addTab (tabName, tabColour, browser, false, recentTabIndex >= 0 ? index : -1);

    if (recentTabIndex >= 0)
        recentTabIndex = getNumTabs() - 1;

    return index;
}

// May be called at every change of a presets list: a family that has its tab already returns
// before the folder is scanned. A late family goes after the banks already there, so if only the
// user tab existed, at 0, the factory tab gets 1.
void PresetsBrowserTabbedComponent::addFamilyTabIfItHasPresets (int family)
{
    if (presetManager == nullptr || familyTabIndex (family) != -1 || (tabFlags & (1 << family)) == 0)
        return;

    const auto folder = familyFolder (family);

    if (! PresetFolderScanner::folderContainsFiles (folder, "*" + presetManager->extension))
        return;

    const auto index = addBankTab (folder.getFullPathName(), familyTabName (family), familyTabColour (family));

    if (index >= 0)
    {
        // Stored before colourChanged(), which skips families whose index is still -1.
        familyTabIndex (family) = index;
        colourChanged();
        resized();
    }
}

// Moves an existing tab to another folder. A family without a tab does not get one here, and an
// empty path or a missing directory leaves the tab where it was.
void PresetsBrowserTabbedComponent::familyFolderChanged (int family, const juce::File& folder)
{
    const auto index = familyTabIndex (family);

    if (index < 0 || folder.getFullPathName().isEmpty() || ! folder.isDirectory() || index >= bankBrowsers.size())
        return;

    // The stored path and the tree's root change together: followLoadedPreset and
    // relistTabsHolding choose tabs by the path alone.
    bankFolders.set (index, folder.getFullPathName());
    rootTree (*bankBrowsers[index], folder.getFullPathName());
}

//==============================================================================
void PresetsBrowserTabbedComponent::updateSearchIconColour()
{
    searchIcon.setFill (findColour (juce::Label::textColourId).brighter (0.4f));
}

void PresetsBrowserTabbedComponent::lookAndFeelChanged()
{
    AnimatedTabbedComponent::lookAndFeelChanged();

    // A tab's content is not a child while another tab shows: each takes the browser's
    // look-and-feel itself.
    auto* lf = dynamic_cast<BrevinLookAndFeel*> (&getLookAndFeel());

    // The pointer is null when the look-and-feel is of another class; the contents then fall back
    // to the one they inherit.
    recentTab.setLookAndFeel (lf);
    for (auto* browser : bankBrowsers)
        browser->setLookAndFeel (lf);

    updateSearchIconColour();
    colourChanged();
    resized();
}

void PresetsBrowserTabbedComponent::resized()
{
    // The base class lays out first, so that the search controls are placed after the tab bar and
    // the content.
    AnimatedTabbedComponent::resized();

    if (auto* lf = dynamic_cast<BrevinLookAndFeel*> (&getLookAndFeel()))
        lf->layoutPresetsBrowserTabbedComponent (*this, searchEditor, clearSearchButton, searchIcon, recentTab);
}

void PresetsBrowserTabbedComponent::colourChanged()
{
    for (auto family : { factoryFamily, designersFamily, userFamily })
        if (const auto index = familyTabIndex (family); index >= 0)
            setTabBackgroundColour (index, familyTabColour (family));

    if (recentTabIndex >= 0)
        setTabBackgroundColour (recentTabIndex, findColour (presetsBrowserRecentTabColourId));

    repaint();
}

void PresetsBrowserTabbedComponent::currentTabChanged (int newCurrentTabIndex, const juce::String& newCurrentTabName)
{
    tabListeners.call ([this, newCurrentTabIndex, &newCurrentTabName] (TabChangeListener& l)
                       { l.presetsBrowserTabChanged (this, newCurrentTabIndex, newCurrentTabName); });
}

// Several triggers before the message loop gets here end in this one refresh. The first row is
// selected after the list is updated, so the selection applies to the new rows.
void PresetsBrowserTabbedComponent::handleAsyncUpdate()
{
    recentTab.updateList();
    recentTab.table.getTableListBox().selectRow (0);
}

void PresetsBrowserTabbedComponent::buttonClicked (juce::Button* button)
{
    // The second argument makes the editor report the change, so textEditorTextChanged clears the
    // filter of the tables as well.
    if (button == &clearSearchButton)
        searchEditor.setText ({}, true);
}

void PresetsBrowserTabbedComponent::textEditorTextChanged (juce::TextEditor& editor)
{
    if (&editor != &searchEditor)
        return;

    const auto text = searchEditor.getText();

    // Hidden tabs are filtered too, so switching tabs needs no further work. The text is set
    // before each refresh, which shows the rows for the new filter.
    recentTab.table.getModel().searchText = text;
    recentTab.table.refresh();

    for (auto* browser : bankBrowsers)
    {
        browser->presetsTable.getModel().searchText = text;
        browser->presetsTable.refresh();
    }
}

//==============================================================================
void PresetsBrowserTabbedComponent::presetSaved (PresetFileManager*, const juce::File& file, const juce::String&)
{
    relistHop.post (file.getFullPathName());
}

void PresetsBrowserTabbedComponent::presetLoaded (PresetFileManager*, const juce::File& file, const juce::String&)
{
    loadedHop.post (file.getFullPathName());
}

void PresetsBrowserTabbedComponent::followLoadedPreset (const juce::String& path)
{
    // Stored even when the method returns early below, since hoverEnded needs it to bring the
    // panel back.
    currentPresetPath = path;
    recentTab.info.showPreset (presetManager, path);

    // The second test matters when there is neither a current tab nor a recent one: both indices
    // are -1 and would compare equal.
    if (getCurrentTabIndex() == recentTabIndex && recentTabIndex >= 0)
        return;

    // juce::File expects an absolute path, so other text, the empty one included, becomes an empty
    // File and ends the method.
    const juce::File file (juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File());

    if (file == juce::File())
        return;

    // The loop does not stop at the first match. When one bank folder lies inside another, both
    // tabs select the preset and the later one ends up in front.
    for (int i = 0; i < bankBrowsers.size(); ++i)
    {
        const juce::File bankFolder (bankFolders[i]);

        if (! file.isAChildOf (bankFolder))
            continue;

        auto& browser = *bankBrowsers[i];
        auto& tree = *browser.banksTree;
        const auto parent = file.getParentDirectory();

        // A selected folder that holds the file at any depth is kept: with "Bass" selected,
        // loading "Bass/Deep/x" does not narrow the list to "Deep".
        if (! file.isAChildOf (tree.getFileTree().getSelectedFile (0)))
        {
            // A preset at the top of the bank: the tree's top item is the bank folder itself.
            if (parent == bankFolder)
                tree.selectRootFolder();
            else
                tree.selectFolder (parent.getFullPathName());
        }

        // For a file that no longer exists, the tab and folder are still shown but no row is
        // selected.
        if (file.existsAsFile())
        {
            if (browser.presetPaths.contains (path))
                browser.selectPresetRow (path);
            else if (tree.selectFolder (parent.getFullPathName()) && browser.presetPaths.contains (path))
                browser.selectPresetRow (path);
        }

        setCurrentTabIndex (i);
    }
}

// Only posts the path; the tabs are relisted when the hop delivers it to relistTabsHolding.
void PresetsBrowserTabbedComponent::selectPresetInAllTabs (const juce::File& file)
{
    relistHop.post (file.getFullPathName());
}

void PresetsBrowserTabbedComponent::relistTabsHolding (const juce::String& path)
{
    const juce::File file (juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File());

    if (file == juce::File())
        return;

    for (int i = 0; i < bankBrowsers.size(); ++i)
    {
        // This compares paths and does not look at the disk, so the path of a deleted or renamed
        // file still finds its tab.
        if (! file.isAChildOf (juce::File (bankFolders[i])))
            continue;

        // The tree goes first, because relist() lists currentBankFolder, the folder chosen in the
        // tree.
        bankBrowsers[i]->banksTree->refreshAndReselect();
        bankBrowsers[i]->relist();
    }
}

void PresetsBrowserTabbedComponent::factoryFolderChanged (PresetFileManager*, const juce::File& folder)
{
    // A report on another thread is ignored rather than postponed, here and in the five methods
    // below that make the same test.
    if (onMessageThread())
        familyFolderChanged (factoryFamily, folder);
}

void PresetsBrowserTabbedComponent::designersFolderChanged (PresetFileManager*, const juce::File& folder)
{
    if (onMessageThread())
        familyFolderChanged (designersFamily, folder);
}

void PresetsBrowserTabbedComponent::userFolderChanged (PresetFileManager*, const juce::File& folder)
{
    if (onMessageThread())
        familyFolderChanged (userFamily, folder);
}

void PresetsBrowserTabbedComponent::factoryPresetsListChanged (PresetFileManager*)
{
    if (onMessageThread())
        addFamilyTabIfItHasPresets (factoryFamily);
}

void PresetsBrowserTabbedComponent::designersPresetsListChanged (PresetFileManager*)
{
    if (onMessageThread())
        addFamilyTabIfItHasPresets (designersFamily);
}

void PresetsBrowserTabbedComponent::userPresetsListChanged (PresetFileManager*)
{
    if (onMessageThread())
        addFamilyTabIfItHasPresets (userFamily);
}

void PresetsBrowserTabbedComponent::presetRenamed (PresetFileManager*, const juce::File& oldFile, const juce::File&)
{
    // The hop reaches only the bank tabs, so the recent tab needs its own refresh. The deletion
    // callbacks do the same.
    selectPresetInAllTabs (oldFile);
    refreshRecentTab();
}

void PresetsBrowserTabbedComponent::presetFileRemoved (PresetFileManager*, const juce::File& file)
{
    selectPresetInAllTabs (file);
    refreshRecentTab();
}

void PresetsBrowserTabbedComponent::presetDeleted (PresetFileManager*, const juce::File& file, const juce::String&)
{
    selectPresetInAllTabs (file);
    refreshRecentTab();
}

// On the message thread the list is renewed at once. From another thread the work is deferred to
// handleAsyncUpdate, which also selects the first row.
void PresetsBrowserTabbedComponent::refreshRecentTab()
{
    if (onMessageThread())
        recentTab.updateList();
    else
        triggerAsyncUpdate();
}

void PresetsBrowserTabbedComponent::recentPresetsChanged (PresetFileManager*, const juce::StringArray&)
{
    triggerAsyncUpdate();
}

//==============================================================================
void PresetsBrowserTabbedComponent::selectedRowChanged (PresetsTable*, const juce::String& path)
{
    // This object listens only to the recent tab's table, so the panel to update is the recent
    // tab's, whatever table is passed.
    recentTab.info.showPreset (presetManager, path);
}

void PresetsBrowserTabbedComponent::rowHovered (const juce::MouseEvent&, PresetsTable*, const juce::String& path)
{
    recentTab.info.showPreset (presetManager, path);
}

void PresetsBrowserTabbedComponent::hoverEnded (const juce::MouseEvent&, PresetsTable*, const juce::String&)
{
    // The current preset returns to the panel only while it is among the recent files; otherwise
    // the panel is emptied.
    if (presetManager != nullptr && presetManager->recentFiles().contains (currentPresetPath))
        recentTab.info.showPreset (presetManager, currentPresetPath);
    else
        recentTab.info.showNothing();
}

} // namespace brevin
