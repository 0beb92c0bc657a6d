/*
 * Checks the browser that joins the tree of banks, the table of presets and the info panel. The
 * tests write presets under Bank, make the manager, then build a browser on userFolder and choose
 * a folder in it. Choosing a folder fills the table, and the table's selection and hovers decide
 * what the panel shows. Saves, renames and deletions made through the manager come back as a new
 * listing.
 */
#include <gtest/gtest.h>

#include "support/PresetFolderFixtures.h"
#include "support/PresetsBrowserFixture.h"

#include <functional>

namespace
{
using namespace vantor::test;

class BankBrowserTest : public PresetsBrowserTest
{
protected:
    void SetUp() override
    {
        PresetsBrowserTest::SetUp();
        bank = userFolder.getChildFile ("Bank");
        bank.createDirectory();
    }

    // The paths are made relative to the folder and get forward slashes, so the expected lists
    // hold wherever the test folder lies and whatever separator the platform uses.
    juce::StringArray collected (const juce::File& folder)
    {
        juce::StringArray names;
        for (const auto& path : makeManager().collectPresetFiles (folder))
            names.add (juce::File (path).getRelativePathFrom (folder).replaceCharacter ('\\', '/'));
        return names;
    }

    juce::File bank;
};

TEST_F (BankBrowserTest, ListsDepthFirstWithFoldersAndFilesMixedInNaturalOrder)
{
    preset (bank, "a");
    preset (bank, "B/c");
    preset (bank, "d");
    makeManager();
    auto& b = makeBankBrowser (userFolder);
    ASSERT_TRUE (chooseFolder (b, bank));

    // Folder B is sorted among the files and its content is listed in its place, which gives a,
    // B/c, d. Listing files before folders would give a, d, c.
    EXPECT_EQ (rowNames (b.presetsTable), juce::StringArray ({ "a", "c", "d" }));
    EXPECT_EQ (b.presetPaths, b.collectPresetFiles (bank));

    // The bank column shows the folder that holds each file.
    juce::StringArray banks;
    for (int row = 0; row < 3; ++row)
        banks.add (cell (b.presetsTable, 1, row)->getText());
    EXPECT_EQ (banks, juce::StringArray ({ "Bank", "B", "Bank" }));
}

TEST_F (BankBrowserTest, CollectionKeepsValidVisiblePresetsOnlyInNaturalOrder)
{
    preset (bank, "Lead 10");
    preset (bank, "Lead 2");
    preset (bank, "Beta");
    preset (bank, "alpha");
    preset (bank, ".hidden");
    preset (bank, ".Secret/inside");
    writeTextFile (bank.getChildFile ("notes.txt"), "<vantor/>");
    writeTextFile (bank.getChildFile ("broken.vnpreset"), "not a preset");
    writePreset (bank.getChildFile ("other.vnpreset"), warmValues, "otherproduct");

    // Numbers compare by value, so "Lead 2" comes before "Lead 10", and case is ignored, so
    // "alpha" comes before "Beta". Left out are the hidden preset, the visible one in a hidden
    // folder, the text file, the file that is no preset and the one of another product.
    EXPECT_EQ (collected (bank).joinIntoString ("|"), "alpha.vnpreset|Beta.vnpreset|Lead 2.vnpreset|Lead 10.vnpreset");
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE (collected (bank.getChildFile ("missing")).isEmpty());
}

TEST_F (BankBrowserTest, ASymbolicLinkLoopEndsAndListsEachPresetOnce)
{
    preset (bank, "a");
    preset (bank, "Inner/b");
    // Inner/loop leads back to Bank, so following links blindly would find a and b again as
    // Inner/loop/a, Inner/loop/Inner/b and so on. The link "self" leads to Bank itself.
    ASSERT_TRUE (makeSymbolicLink (bank.getChildFile ("Inner/loop"), ".."));
    ASSERT_TRUE (makeSymbolicLink (bank.getChildFile ("self"), "."));

    makeManager();
    auto& b = makeBankBrowser (userFolder);
    ASSERT_TRUE (chooseFolder (b, bank));

    EXPECT_EQ (rowNames (b.presetsTable), juce::StringArray ({ "a", "b" }));

    // The tree, which opens every level, leaves the links back out: it ends too.
    runMessageLoop (300);
    // Counts an item and all items below it. The depth limit keeps the count finite even if the
    // tree did follow a link; the result would then be above 3 and the test would fail instead of
    // hanging.
    std::function<int (juce::TreeViewItem&, int)> count = [&count] (juce::TreeViewItem& item, int depth)
    {
        int n = 1;
        for (int i = 0; i < item.getNumSubItems() && depth < 20; ++i)
            n += count (*item.getSubItem (i), depth + 1);
        return n;
    };
    auto& tree = b.banksTree->getFileTree();
    EXPECT_TRUE (waitUntil ([&]
                            { return tree.getRootItem() != nullptr && count (*tree.getRootItem(), 0) == 3; },
                            5000)); // the user folder, Bank, Inner
    // The count may pass through 3 while scans are still arriving, so it is checked again after a
    // pause.
    runMessageLoop (200);
    EXPECT_EQ (count (*tree.getRootItem(), 0), 3);
}

TEST_F (BankBrowserTest, AFolderWithoutPresetsClearsTheSelectionAndThePanel)
{
    preset (bank, "a", "Ann");
    preset (bank, "b");
    const auto empty = userFolder.getChildFile ("Empty");
    empty.createDirectory();
    makeManager();
    auto& b = makeBankBrowser (userFolder);
    ASSERT_TRUE (chooseFolder (b, bank));

    b.presetsTable.getTableListBox().selectRow (0);
    EXPECT_EQ (b.presetsTable.getSelectedPresetPath(), bank.getChildFile ("a.vnpreset").getFullPathName());
    EXPECT_EQ (infoTexts (b.presetInfo), juce::StringArray ({ "a", "Bank", "Ann", "" }));

    // Row 0 was selected in the old bank. It must not live on as an index or as a text in the
    // panel, since the new bank has no rows.
    ASSERT_TRUE (chooseFolder (b, empty));
    EXPECT_EQ (b.presetsTable.getTableListBox().getNumRows(), 0);
    EXPECT_EQ (b.presetsTable.getTableListBox().getNumSelectedRows(), 0);
    EXPECT_EQ (b.presetsTable.getSelectedPresetPath(), "");
    EXPECT_EQ (infoTexts (b.presetInfo), juce::StringArray ({ "-", "-", "-", "" }));
}

TEST_F (BankBrowserTest, AHoverShowsARowsPresetAndTheEndOfItRestoresTheCurrentOne)
{
    const auto a = preset (bank, "a", "Ann", "first");
    preset (bank, "b", "Bob", "second");
    // Lies under userFolder but outside Bank, so it can become the current preset without having a
    // row in the table.
    const auto elsewhere = preset (userFolder, "Other/z");
    makeManager().loadPresetFile (a, nullptr);
    auto& b = makeBankBrowser (userFolder);
    ASSERT_TRUE (chooseFolder (b, bank));
    // No row was clicked: choosing the bank selects the row of the preset that is already loaded.
    EXPECT_EQ (selectedPath (b.presetsTable), a.getFullPathName());

    auto* rowB = cell (b.presetsTable, 2, 1);
    ASSERT_NE (rowB, nullptr);
    b.presetsTable.getModel().mouseEnter (mouseEventFor (*rowB));
    EXPECT_EQ (infoTexts (b.presetInfo), juce::StringArray ({ "b", "Bank", "Bob", "second" }));

    b.presetsTable.getModel().mouseExit (mouseEventFor (*rowB));
    EXPECT_EQ (infoTexts (b.presetInfo), juce::StringArray ({ "a", "Bank", "Ann", "first" }));

    // When this bank does not list the current preset, the end of a hover shows nothing.
    manager->loadPresetFile (elsewhere, nullptr);
    b.presetsTable.getModel().mouseEnter (mouseEventFor (*rowB));
    b.presetsTable.getModel().mouseExit (mouseEventFor (*rowB));
    EXPECT_EQ (infoTexts (b.presetInfo), juce::StringArray ({ "-", "-", "-", "" }));
}

TEST_F (BankBrowserTest, ASaveARenameAndADeletionRelistTheBank)
{
    preset (bank, "a");
    makeManager();
    // The user's trash folder on a Linux desktop, created in the test's home for the deletion
    // further down.
    TestFolders::home().getChildFile (".local/share/Trash/files").createDirectory();
    auto& b = makeBankBrowser (userFolder);
    ASSERT_TRUE (chooseFolder (b, bank));

    const auto saved = bank.getChildFile ("b.vnpreset");
    ASSERT_TRUE (manager->savePresetFile (saved));
    // The test never asks the browser to list again, so the new row can only come from the
    // manager's save reaching it.
    EXPECT_EQ (rowNames (b.presetsTable), juce::StringArray ({ "a", "b" }));
    EXPECT_EQ (b.currentPresetPath, saved.getFullPathName()); // the saved preset became current

    // The new name is given without the extension, and the renamed file takes the place of b in
    // the list.
    ASSERT_TRUE (manager->renamePreset (saved, "c"));
    EXPECT_EQ (rowNames (b.presetsTable), juce::StringArray ({ "a", "c" }));

    ASSERT_TRUE (manager->deletePreset (bank.getChildFile ("a.vnpreset")));
    EXPECT_EQ (rowNames (b.presetsTable), juce::StringArray ({ "c" }));
}

} // namespace
