/*
 * Checks the tabbed presets browser on its own, with the manager, folders and helpers of a shared
 * fixture. Presets are written to a factory, a designers and a user folder, then the manager is
 * made, then the browser, whose tabs follow from what it finds. The tests then load, save, search,
 * hover and delete, and compare tab indices, table rows, tree selection and the info panel. A load
 * on the message thread switches the tab at once, while trees and tables catch up later, so those
 * are polled with waitUntil.
 */
#include <gtest/gtest.h>

#include "framework/gui/AnimatedComponent.h"
#include "framework/gui/BrevinColourIds.h"
#include "support/PresetsBrowserFixture.h"
#include "support/RenderHarness.h"

#include <thread>

namespace
{
using namespace vantor::test;
using namespace vantor::test::render;
using brevin::PresetsBrowserTabbedComponent;

class PresetsBrowserTabsTest : public PresetsBrowserTest
{
protected:
    // Reads the names from the buttons in bar order, so comparing them checks the order of the
    // tabs as well as their presence.
    juce::StringArray tabNames() const
    {
        juce::StringArray names;
        for (int i = 0; i < browser->getNumTabs(); ++i)
            names.add (browser->getTabbedButtonBar().getTabButton (i)->getButtonText());
        return names;
    }

    /** Each family's tab index names a tab showing that family's folder, and the recent tab is
        the last one.
    */
    void expectIndicesNameTheirTabs()
    {
        auto& b = *browser;
        // A family without a tab has index -1 and is skipped below, so the check also serves
        // browsers that show only some of the families.
        const std::pair<int, juce::File> families[] = { { b.getFactoryTabIndex(), factoryFolder },
                                                        { b.getDesignersTabIndex(), designersFolder },
                                                        { b.getUserTabIndex(), userFolder } };

        for (const auto& [index, folder] : families)
            if (index >= 0)
            {
                // Tab index and bank index are the same number, so it must lie inside bankBrowsers
                // before it is used there. A failure returns from this helper only; the calling
                // test goes on.
                ASSERT_LT (index, b.bankBrowsers.size());
                EXPECT_EQ (b.getTabContentComponent (index), b.bankBrowsers[index]);
                EXPECT_EQ (b.bankFolders[index], folder.getFullPathName());
                EXPECT_EQ (b.bankBrowsers[index]->banksTree->getRootFolderPath(), folder.getFullPathName());
            }

        EXPECT_EQ (b.getRecentTabIndex(), b.getNumTabs() - 1);
        EXPECT_EQ (b.getTabContentComponent (b.getRecentTabIndex()), &b.recentTab);
    }

    /** Three banks: factory, designers and user presets. */
    void writeThreeBanks()
    {
        preset (factoryFolder, "Basics/Lead Bright", "Zentrel", "A bright lead");
        preset (factoryFolder, "Basics/Pad Wide");
        preset (factoryFolder, "Rhythm/Dotted Eighth");
        preset (designersFolder, "Ann/Lead Dark", "Ann");
        preset (designersFolder, "Ann/Slapback");
        preset (userFolder, "Mine/Lead Mine", "me", "Mine, for the chorus\nwith a second line");
        preset (userFolder, "Mine/Sub/Ping Pong");
        preset (userFolder, "Loose");
    }
};

// A family without presets gets no tab and reports -1, while the recent tab is present even with
// nothing to list, and so has index 0.
TEST_F (PresetsBrowserTabsTest, AnEmptyDiskShowsOnlyTheRecentTab)
{
    makeManager();
    auto& b = makeBrowser();

    EXPECT_EQ (tabNames(), juce::StringArray ({ "recent" }));
    EXPECT_EQ (b.getRecentTabIndex(), 0);
    EXPECT_EQ (b.getFactoryTabIndex(), -1);
    EXPECT_EQ (b.getDesignersTabIndex(), -1);
    EXPECT_EQ (b.getUserTabIndex(), -1);
    EXPECT_TRUE (b.bankBrowsers.isEmpty());
}

TEST_F (PresetsBrowserTabsTest, TabFlagsChooseTheFamiliesAndTheirColours)
{
    writeThreeBanks();
    makeManager();

    struct Case
    {
        int flags;
        juce::StringArray names;
    };

    // The flags are bits: 12 is 4 + 8 and gives user and recent, 5 is 1 + 4 and gives factory and
    // user. With 8 for recent, that makes 4 the user tab and 1 the factory tab, and 15 adds the
    // designers with the remaining 2.
    for (const auto& c : { Case { 15, { "factory", "designers", "user", "recent" } }, Case { 12, { "user", "recent" } },
                           Case { 5, { "factory", "user" } } })
    {
        SCOPED_TRACE (c.flags);
        makeBrowser (c.flags);
        EXPECT_EQ (tabNames(), c.names);

        // The helper requires the last tab to be the recent one, so without that flag only the
        // index -1 can be checked.
        if (c.flags & 8)
            expectIndicesNameTheirTabs();
        else
            EXPECT_EQ (browser->getRecentTabIndex(), -1);

        // Flags 12 leave the factory tab out, hence the guard; the user tab is part of all three
        // cases and needs none.
        if (browser->getFactoryTabIndex() >= 0)
            EXPECT_EQ (browser->getTabBackgroundColour (browser->getFactoryTabIndex()), lf.findColour (brevin::presetsBrowserFactoryTabColourId));
        EXPECT_EQ (browser->getTabBackgroundColour (browser->getUserTabIndex()), lf.findColour (brevin::presetsBrowserUserTabColourId));
        // The old browser is gone before the next case builds its own on the same manager.
        browser.reset();
    }
}

TEST_F (PresetsBrowserTabsTest, TheFirstUserSaveAddsTheUserTabBeforeRecentWithTheRightIndices)
{
    // The user folder holds no preset yet, so the browser starts with two tabs and the recent one
    // at index 1.
    preset (factoryFolder, "Basics/Lead Bright");
    makeManager();
    auto& b = makeBrowser();
    ASSERT_EQ (tabNames(), juce::StringArray ({ "factory", "recent" }));

    const auto first = userFolder.getChildFile ("First.vnpreset");
    ASSERT_TRUE (manager->savePresetFile (first));
    // The new tab is looked for only after the loop has run, which gives the browser time to react
    // to the save.
    runMessageLoop (20);

    EXPECT_EQ (tabNames(), juce::StringArray ({ "factory", "user", "recent" }));
    // The user tab goes in before recent, which moves from 1 to 2. An index kept from before the
    // save would now name the user tab.
    EXPECT_EQ (b.getUserTabIndex(), 1);
    EXPECT_EQ (b.getRecentTabIndex(), 2);
    expectIndicesNameTheirTabs();

    // The indices are used at once: a load of a factory preset brings the factory tab, the
    // saved preset the user tab (not the recent one).
    b.setCurrentTabIndex (0);
    manager->loadPresetFile (factoryFolder.getChildFile ("Basics/Lead Bright.vnpreset"), nullptr);
    runMessageLoop (20);
    EXPECT_EQ (b.getCurrentTabIndex(), 0);

    manager->loadPresetFile (first, nullptr);
    runMessageLoop (20);
    EXPECT_EQ (b.getCurrentTabIndex(), 1);
    EXPECT_EQ (b.getCurrentTabName(), "user");

    // A second save adds nothing.
    ASSERT_TRUE (manager->savePresetFile (userFolder.getChildFile ("Second.vnpreset")));
    runMessageLoop (20);
    EXPECT_EQ (b.getNumTabs(), 3);
    // A folder that already has a tab is refused with -1, even under a new name and colour, and
    // the tab count stays at 3.
    EXPECT_EQ (b.addBankTab (userFolder.getFullPathName(), "again", juce::Colours::red), -1);
    EXPECT_EQ (b.getNumTabs(), 3);
}

TEST_F (PresetsBrowserTabsTest, TheSearchFiltersEveryTabAndTheClearButtonEmptiesIt)
{
    writeThreeBanks();
    makeManager();
    // The recent list has its newest load first, so these two give Pad Wide in row 0 and Lead Mine
    // in row 1.
    manager->loadPresetFile (userFolder.getChildFile ("Mine/Lead Mine.vnpreset"), nullptr);
    manager->loadPresetFile (factoryFolder.getChildFile ("Basics/Pad Wide.vnpreset"), nullptr);
    auto& b = makeBrowser();

    // With a bank's own folder chosen, its table lists the presets of the subfolders too, so the
    // search has all of them to filter. bankFolders runs parallel to bankBrowsers.
    for (auto* bank : b.bankBrowsers)
        ASSERT_TRUE (chooseFolder (*bank, juce::File (b.bankFolders[b.bankBrowsers.indexOf (bank)])));

    // Rows are grouped by folder and not sorted by name alone: both presets in Basics come before
    // Dotted Eighth in Rhythm.
    EXPECT_EQ (rowNames (b.bankBrowsers[0]->presetsTable), juce::StringArray ({ "Lead Bright", "Pad Wide", "Dotted Eighth" }));
    EXPECT_EQ (rowNames (b.recentTab.table), juce::StringArray ({ "Pad Wide", "Lead Mine" }));

    // The true makes the text editor report the change, which starts the filtering. Capitals check
    // that case is ignored, and the tabs that are not showing are filtered as well.
    b.searchEditor.setText ("LEAD", true);
    runMessageLoop (30);

    EXPECT_EQ (rowNames (b.bankBrowsers[0]->presetsTable), juce::StringArray ({ "Lead Bright" }));
    EXPECT_EQ (rowNames (b.bankBrowsers[1]->presetsTable), juce::StringArray ({ "Lead Dark" }));
    EXPECT_EQ (rowNames (b.bankBrowsers[2]->presetsTable), juce::StringArray ({ "Lead Mine" }));
    EXPECT_EQ (rowNames (b.recentTab.table), juce::StringArray ({ "Lead Mine" }));

    // The folder that holds a preset matches too.
    b.searchEditor.setText ("rhyth", true);
    runMessageLoop (30);
    EXPECT_EQ (rowNames (b.bankBrowsers[0]->presetsTable), juce::StringArray ({ "Dotted Eighth" }));
    EXPECT_TRUE (rowNames (b.bankBrowsers[2]->presetsTable).isEmpty());

    // triggerClick only posts the click, so the text and the rows are read after the loop has run.
    b.clearSearchButton.triggerClick();
    runMessageLoop (30);
    EXPECT_EQ (b.searchEditor.getText(), "");
    EXPECT_EQ (rowNames (b.bankBrowsers[0]->presetsTable), juce::StringArray ({ "Lead Bright", "Pad Wide", "Dotted Eighth" }));
    // The presets at the top of the bank come first, then those of Mine and of Mine/Sub. The
    // chosen folder outlasts the search, as the whole bank is listed again.
    EXPECT_EQ (rowNames (b.bankBrowsers[2]->presetsTable), juce::StringArray ({ "Loose", "Lead Mine", "Ping Pong" }));
    EXPECT_EQ (rowNames (b.recentTab.table), juce::StringArray ({ "Pad Wide", "Lead Mine" }));
}

TEST_F (PresetsBrowserTabsTest, ALoadWhileRecentIsShownStaysThereAndOnlyUpdatesItsPanel)
{
    writeThreeBanks();
    makeManager();
    auto& b = makeBrowser();
    // The recent tab is the exception to following a load: someone working through it should not
    // be thrown into another tab.
    b.setCurrentTabIndex (b.getRecentTabIndex());

    manager->loadPresetFile (userFolder.getChildFile ("Mine/Lead Mine.vnpreset"), manager->getUndoManager());
    runMessageLoop (50);

    EXPECT_EQ (b.getCurrentTabIndex(), b.getRecentTabIndex());
    EXPECT_EQ (infoTexts (b.recentTab.info), juce::StringArray ({ "Lead Mine", "Mine", "me", "Mine, for the chorus\nwith a second line" }));
    // The user bank's tree has no selected item, so the load was not followed there behind the
    // recent tab either.
    EXPECT_EQ (b.bankBrowsers[b.getUserTabIndex()]->banksTree->getFileTree().getNumSelectedItems(), 0);

    // A change of the recent list refreshes the recent tab once and selects its newest row.
    EXPECT_TRUE (waitUntil ([&b]
                            { return rowNames (b.recentTab.table) == juce::StringArray ({ "Lead Mine" }); }));
    EXPECT_EQ (b.recentTab.table.getTableListBox().getSelectedRow (0), 0);
}

TEST_F (PresetsBrowserTabsTest, ALoadElsewhereFollowsToTheTabFolderAndRow)
{
    writeThreeBanks();
    makeManager();
    auto& b = makeBrowser();
    // Starts on a tab other than the target's, so that following the load has to switch.
    b.setCurrentTabIndex (b.getFactoryTabIndex());

    const auto target = userFolder.getChildFile ("Mine/Sub/Ping Pong.vnpreset");
    manager->loadPresetFile (target, manager->getUndoManager());

    auto& user = *b.bankBrowsers[b.getUserTabIndex()];
    // Read without running the loop: a load on the message thread switches the tab before it
    // returns. The tree and the table need the loop, so they are polled next.
    EXPECT_EQ (b.getCurrentTabIndex(), b.getUserTabIndex());
    EXPECT_TRUE (waitUntil ([&]
                            { return user.banksTree->getFileTree().getSelectedFile (0) == target.getParentDirectory()
                                     && selectedPath (user.presetsTable) == target.getFullPathName(); },
                            10000));
    // The tree selected Mine/Sub and not the whole bank, so only that folder's preset is listed.
    // The panel names just the innermost folder, "Sub".
    EXPECT_EQ (rowNames (user.presetsTable), juce::StringArray ({ "Ping Pong" }));
    EXPECT_EQ (infoTexts (user.presetInfo), juce::StringArray ({ "Ping Pong", "Sub", "-", "" }));

    // A preset at the top of a bank selects the bank's own item.
    const auto loose = userFolder.getChildFile ("Loose.vnpreset");
    // Its parent folder is the bank's root, so the tree must select the root item, since there is
    // no subfolder to open.
    manager->loadPresetFile (loose, nullptr);
    EXPECT_TRUE (waitUntil ([&]
                            { return user.banksTree->getFileTree().getSelectedFile (0) == userFolder
                                     && selectedPath (user.presetsTable) == loose.getFullPathName(); },
                            10000));

    // Back to the factory tab: the factory preset's tree opens on its folder.
    const auto pad = factoryFolder.getChildFile ("Basics/Pad Wide.vnpreset");
    manager->loadPresetFile (pad, nullptr);
    auto& factory = *b.bankBrowsers[b.getFactoryTabIndex()];
    EXPECT_EQ (b.getCurrentTabIndex(), b.getFactoryTabIndex());
    EXPECT_TRUE (waitUntil ([&]
                            { return selectedPath (factory.presetsTable) == pad.getFullPathName(); },
                            10000));
}

TEST_F (PresetsBrowserTabsTest, ALoadReportedOnAnotherThreadReachesTheTabsOnTheMessageThread)
{
    writeThreeBanks();
    makeManager();
    auto& b = makeBrowser();
    b.setCurrentTabIndex (b.getFactoryTabIndex());
    const auto target = userFolder.getChildFile ("Mine/Lead Mine.vnpreset");

    // The lambda refers to the local target, so the thread is joined before the test goes on.
    // After the join the load is complete, but the message loop has not run since, so the browser
    // must still show the factory tab.
    std::thread host ([this, &target]
                      { manager->loadPresetFile (target, nullptr); });
    host.join();

    EXPECT_EQ (b.getCurrentTabIndex(), b.getFactoryTabIndex()); // nothing was touched off the message thread
    auto& user = *b.bankBrowsers[b.getUserTabIndex()];
    // Running the loop delivers the load: the tab switches first, then the row is selected once
    // the table has been filled.
    EXPECT_TRUE (waitUntil ([&]
                            { return b.getCurrentTabIndex() == b.getUserTabIndex()
                                     && selectedPath (user.presetsTable) == target.getFullPathName(); },
                            10000));
    EXPECT_EQ (b.currentPresetPath, target.getFullPathName());
}

TEST_F (PresetsBrowserTabsTest, DeletingFromTheRecentTabRemovesItFromTheRecentListAndItsBankTab)
{
    writeThreeBanks();
    makeManager();
    // Gives a delete that moves files to the Linux trash somewhere to put the file.
    TestFolders::home().getChildFile (".local/share/Trash/files").createDirectory();
    const auto loose = userFolder.getChildFile ("Loose.vnpreset");
    manager->loadPresetFile (userFolder.getChildFile ("Mine/Lead Mine.vnpreset"), nullptr);
    // Loaded last, so Loose is row 0 of the recent list, the row selected further down.
    manager->loadPresetFile (loose, nullptr);
    auto& b = makeBrowser();
    auto& user = *b.bankBrowsers[b.getUserTabIndex()];
    // The bank's table must list Loose before the delete; otherwise its absence afterwards would
    // prove nothing.
    ASSERT_TRUE (waitUntil ([&]
                            { return rowNames (user.presetsTable).contains ("Loose"); },
                            10000));

    b.recentTab.table.getTableListBox().selectRow (0);
    // The delete names the recent tab's table as its source, yet the row has to vanish from the
    // user bank's table too.
    brevin::PresetsTable::contextMenuItemChosen (brevin::PresetsTable::deleteItem, &b.recentTab.table, loose.getFullPathName());
    runMessageLoop (30);

    EXPECT_FALSE (loose.exists());
    EXPECT_EQ (rowNames (b.recentTab.table), juce::StringArray ({ "Lead Mine" }));
    EXPECT_EQ (rowNames (user.presetsTable), juce::StringArray ({ "Lead Mine", "Ping Pong" }));
}

TEST_F (PresetsBrowserTabsTest, TheRecentTabsPanelFollowsHoverAndSelection)
{
    writeThreeBanks();
    makeManager();
    const auto mine = userFolder.getChildFile ("Mine/Lead Mine.vnpreset");
    const auto pad = factoryFolder.getChildFile ("Basics/Pad Wide.vnpreset");
    manager->loadPresetFile (mine, nullptr);
    manager->loadPresetFile (pad, nullptr);
    auto& b = makeBrowser();
    b.setCurrentTabIndex (b.getRecentTabIndex());
    runMessageLoop (30);
    auto& table = b.recentTab.table;
    ASSERT_EQ (rowNames (table), juce::StringArray ({ "Pad Wide", "Lead Mine" }));

    // Row 1 holds Lead Mine, the older of the two loads, while Pad Wide is the current preset, so
    // hover and current preset give different panel texts.
    auto* row = cell (table, 2, 1);
    ASSERT_NE (row, nullptr);
    // The model's mouse handlers are called with events made for the cell, so the test does not
    // depend on a real pointer.
    table.getModel().mouseEnter (mouseEventFor (*row));
    EXPECT_EQ (infoTexts (b.recentTab.info), juce::StringArray ({ "Lead Mine", "Mine", "me", "Mine, for the chorus\nwith a second line" }));

    // The end of the hover shows the current preset again: it is in the recent list.
    table.getModel().mouseExit (mouseEventFor (*row));
    EXPECT_EQ (infoTexts (b.recentTab.info), juce::StringArray ({ "Pad Wide", "Basics", "-", "" }));

    // With no hover, the panel follows the selected row, although Pad Wide is still the current
    // preset.
    table.getTableListBox().selectRow (1);
    EXPECT_EQ (b.recentTab.info.nameEditor.getText(), "Lead Mine");
}

TEST_F (PresetsBrowserTabsTest, TabButtonsAreAnimatedAndTheSearchSitsAtTheRightOfTheTabBar)
{
    writeThreeBanks();
    makeManager();
    auto& b = makeBrowser (15, 700, 360);

    for (int i = 0; i < b.getNumTabs(); ++i)
    {
        // The cast gives null for a plain tab button, so it checks that the browser makes its own
        // animated ones.
        auto* button = dynamic_cast<brevin::AnimatedComponent<juce::TabBarButton>*> (b.getTabbedButtonBar().getTabButton (i));
        ASSERT_NE (button, nullptr);
        EXPECT_EQ (button->animator.getTarget(), button);
        EXPECT_EQ (button->animator.getDuration (brevin::ComponentMouseAnimator::enter), 120);
    }

    // Positions count back from the right edge of the recent tab's content. If that edge were 700,
    // the search field would cover 560 to 679 and the clear button 680 to 699, one pixel clear of
    // both the field and the edge. The 19 pixel button at y 3 leaves 3 pixels above and below in
    // the 25 pixel field.
    const auto right = b.recentTab.getRight();
    EXPECT_EQ (b.searchEditor.getBounds(), juce::Rectangle<int> (right - 140, 0, 119, 25));
    EXPECT_EQ (b.clearSearchButton.getBounds(), juce::Rectangle<int> (right - 19 - 1, 3, 19, 19));
    EXPECT_EQ (b.searchEditor.getExplicitFocusOrder(), -1);
}

TEST_F (PresetsBrowserTabsTest, RendersThreeBanksWithASearch)
{
    writeThreeBanks();
    makeManager();
    manager->loadPresetFile (userFolder.getChildFile ("Mine/Lead Mine.vnpreset"), nullptr);
    auto& b = makeBrowser (15, 700, 350);
    auto& user = *b.bankBrowsers[b.getUserTabIndex()];
    ASSERT_TRUE (chooseFolder (user, userFolder));

    // The letter occurs in Lead Mine, so the loaded preset stays listed and its row can be
    // selected under the filter.
    b.searchEditor.setText ("i", true);
    runMessageLoop (30);
    ASSERT_TRUE (waitUntil ([&]
                            { return selectedPath (user.presetsTable).endsWith ("Lead Mine.vnpreset"); },
                            10000));
    runMessageLoop (100);

    const auto image = snapshot (b);
    writePng (image, "presets-browser", "three-banks-search");

    // The selected row and an unselected one, in the look-and-feel's row colours.
    auto& list = user.presetsTable.getTableListBox();
    const auto selectedRow = list.getSelectedRow (0);
    // The row's area is relative to the list, but the image shows the whole browser, so it is
    // converted before a pixel is looked up.
    const auto rowArea = b.getLocalArea (&list, list.getRowPosition (selectedRow, true));
    // Sampled close to the row's right end at half height, away from where the row begins.
    EXPECT_TRUE (pixelIs (image, rowArea.getRight() - 3, rowArea.getCentreY(), lf.findColour (brevin::presetsTableSelectedRowColourId), 3));

    // The search text stays set, so the second picture shows the filter on another bank; it is
    // only written out, with no check on its pixels.
    b.setCurrentTabIndex (b.getFactoryTabIndex());
    runMessageLoop (50);
    writePng (snapshot (b), "presets-browser", "factory-tab-search");
}

} // namespace
