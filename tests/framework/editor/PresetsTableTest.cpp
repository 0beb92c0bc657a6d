/*
 * Drives the presets table against real files in temporary folders, either alone over a fixed list
 * of paths or inside a bank browser, and checks its rows, cells, menu, deletes, renames and
 * colours. A browser test writes its presets first, then makes the manager, then opens the bank
 * with showBank(), so the files are on disk before the table lists them. Mouse events go straight
 * to the table's model and menu choices to the static contextMenuItemChosen(), which leaves the
 * popup itself out of the path. Refused actions are proved by comparing a snapshot of the folders
 * from before with one from after.
 */
#include <gtest/gtest.h>

#include "framework/gui/BrevinColourIds.h"
#include "framework/model/PluginPreferences.h"
#include "support/PresetFolderFixtures.h"
#include "support/PresetsBrowserFixture.h"

#include <vector>

namespace
{
using namespace vantor::test;
using brevin::PresetsTable;

/** The items of the table's context menu: "id:text", with " [off]" when disabled, "-" for a
    separator. */
juce::String describeMenu (const juce::PopupMenu& menu)
{
    juce::StringArray parts;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        auto text = item.isSeparator ? juce::String ("-") : juce::String (item.itemID) + ":" + item.text;
        // The separator test keeps the dash bare, whatever the separator's enabled flag holds.
        if (! item.isSeparator && ! item.isEnabled)
            text << " [off]";
        // The marks add up: item 3, disabled and ticked, reads "3:text [off] [x]". The expected
        // menus below contain no "[x]", so a ticked item fails them.
        if (item.isTicked)
            text << " [x]";
        parts.add (text);
    }
    return parts.joinIntoString ("|");
}

// Adds a folder named Bank inside the user folder to the browser fixture. The tests fill it
// themselves; the manager, the preferences, the browsers and the look-and-feel come from the base
// classes.
class PresetsTableTest : public PresetsBrowserTest
{
protected:
    void SetUp() override
    {
        PresetsBrowserTest::SetUp();
        bank = userFolder.getChildFile ("Bank");
        // The folder is there before a test makes its manager or browser, even if the test puts no
        // preset in it.
        bank.createDirectory();
    }

    /** A bank browser on the user folder showing bank, on the desktop-free test display. */
    brevin::PresetsBrowserComponent& showBank (const juce::File& root, const juce::File& folder)
    {
        auto& b = makeBankBrowser (root);
        // A failed choice is recorded but does not stop the test: the browser is still returned,
        // and checks on its rows may then fail as well.
        EXPECT_TRUE (chooseFolder (b, folder));
        return b;
    }

    // The "files" part of a freedesktop.org style Trash below the test's own home. In the delete
    // test, its presence decides whether a file is moved or kept.
    static juce::File trashFiles() { return TestFolders::home().getChildFile (".local/share/Trash/files"); }

    juce::File bank;
};

//==============================================================================
TEST_F (PresetsTableTest, TheSearchMatchesTheNameOrItsFolderIgnoringCase)
{
    // None of these files is written to disk, so the search works on the path texts alone. The
    // order is not alphabetical on purpose of the checks: the expected rows keep it, which shows
    // that a given list is not sorted.
    const juce::StringArray paths { bank.getChildFile ("Lead 1.vnpreset").getFullPathName(),
                                    bank.getChildFile ("Pad.vnpreset").getFullPathName(),
                                    userFolder.getChildFile ("Drums/Kick.vnpreset").getFullPathName(),
                                    userFolder.getChildFile ("Nested/Deep/Lead 2.vnpreset").getFullPathName() };
    makeManager();
    // The list is passed by address and declared before the table, so it is still alive when the
    // table is destroyed.
    PresetsTable table (manager.get(), &paths);
    table.setLookAndFeel (&lf);

    struct Case
    {
        const char* search;
        juce::StringArray rows;
    };

    // The matching is by substring: "ad" is found in "Lead 1", "Pad" and "Lead 2", but in neither
    // "Kick" nor its folder "Drums".
    const Case cases[] = {
        { "", { "Lead 1", "Pad", "Kick", "Lead 2" } },
        { "lead", { "Lead 1", "Lead 2" } },
        { "LEAD", { "Lead 1", "Lead 2" } },
        { "ad", { "Lead 1", "Pad", "Lead 2" } },
        { "drum", { "Kick" } },   // the folder's name
        { "deep", { "Lead 2" } }, // the folder that holds it directly
        { "nested", {} },         // not a folder further up
        { "vnpreset", {} },       // not the extension
        { "zz", {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.search);
        // Each round filters the full list, not the result of the round before: "drum" finds Kick
        // although "ad" had just left it out.
        table.getModel().searchText = c.search;
        table.refresh();
        EXPECT_EQ (rowNames (table), c.rows);
    }

    table.setLookAndFeel (nullptr);
}

TEST_F (PresetsTableTest, TheColumnsTheLabelsAndTheFontsComeFromTheLookAndFeel)
{
    preset (bank, "a");
    makeManager();
    auto& b = showBank (userFolder, bank);
    auto& header = b.presetsTable.getTableListBox().getHeader();

    // true counts the visible columns, leaving hidden ones out.
    EXPECT_EQ (header.getNumColumns (true), 2);
    // The argument is a column id, not a position. The same ids, 1 for the bank and 2 for the
    // name, are passed to cell() below.
    EXPECT_EQ (header.getColumnName (1), "Bank");
    EXPECT_EQ (header.getColumnName (2), "Preset Name");
    EXPECT_EQ (b.presetsTable.getTableListBox().getHeaderHeight(), 22);
    EXPECT_TRUE (header.isStretchToFitActive());

    // cell() takes the column id first and then the row, counted from 0. Row 0 takes the even row
    // colours.
    auto* label = cell (b.presetsTable, 2, 0);
    ASSERT_NE (label, nullptr);
    // The label gets a fixed size first, so the font height checked next belongs to a cell 20
    // pixels high, whatever the table's layout gave it.
    label->setSize (100, 20);
    EXPECT_FLOAT_EQ (label->getFont().getHeight(), 14.0f);
    EXPECT_EQ (label->findColour (juce::Label::textColourId), lf.findColour (brevin::presetsTableEvenRowTextColourId));
    // isEditable() is true for editing by single or by double click, so false rules out both for
    // the bank cell. The name cell waits for a double click, because a single click already loads
    // the preset.
    EXPECT_FALSE (cell (b.presetsTable, 1, 0)->isEditable());
    EXPECT_TRUE (label->isEditableOnDoubleClick());
}

TEST_F (PresetsTableTest, ARightClickSelectsTheRowBeforeTheMenuOpens)
{
    preset (bank, "a");
    const auto second = preset (bank, "b");
    makeManager();
    auto& b = showBank (userFolder, bank);
    // The selection starts on the other row, so finding row 1 selected afterwards can be put down
    // to the right click.
    b.presetsTable.getTableListBox().selectRow (0);

    auto* label = cell (b.presetsTable, 2, 1);
    ASSERT_NE (label, nullptr);
    // The event goes to the model and not through the list box, so the selection has to be made by
    // the model's own mouseDown().
    b.presetsTable.getModel().mouseDown (mouseEventFor (*label, {}, juce::ModifierKeys::rightButtonModifier));

    EXPECT_EQ (b.presetsTable.getTableListBox().getSelectedRow (0), 1);
    EXPECT_EQ (b.presetsTable.getSelectedPresetPath(), second.getFullPathName());
    EXPECT_EQ (describeMenu (b.presetsTable.contextMenu),
               "1:Rename|2:Delete Preset|-|3:Set as default Preset|-|4:Reveal in the finder");
    EXPECT_EQ (manager->currentFile(), juce::File()); // a right click loads nothing
    // Closes the popup, so that it is not left open while the name is edited below.
    juce::PopupMenu::dismissAllActiveMenus();

    // "Rename" edits the selected row's name.
    PresetsTable::contextMenuItemChosen (PresetsTable::renameItem, &b.presetsTable, second.getFullPathName());
    EXPECT_NE (label->getCurrentTextEditor(), nullptr);
    // true discards the editor's text, so nothing is renamed and the second preset is still there
    // for the left click.
    label->hideEditor (true);

    // A left click loads the row's preset as one undoable step.
    b.presetsTable.getModel().mouseDown (mouseEventFor (*label));
    EXPECT_EQ (manager->currentFile(), second);
    EXPECT_TRUE (manager->getUndoManager()->canUndo());
}

TEST_F (PresetsTableTest, FactoryRowsCannotBeRenamedOrDeleted)
{
    const auto factoryPreset = preset (factoryFolder, "Basics/Lead");
    makeManager();
    // With a Trash in place a delete has somewhere to go, so a file that stays was kept by the
    // refusal and not for want of a Trash.
    TestFolders::home().getChildFile (".local/share/Trash/files").createDirectory();
    auto& b = showBank (factoryFolder, factoryFolder.getChildFile ("Basics"));
    // Taken once the browser is open, so that files written while setting up do not count as
    // changes.
    const auto before = everything();

    auto* label = cell (b.presetsTable, 2, 0);
    ASSERT_NE (label, nullptr);
    EXPECT_FALSE (label->isEditable());

    b.presetsTable.getModel().mouseDown (mouseEventFor (*label, {}, juce::ModifierKeys::rightButtonModifier));
    // Making a preset the default and revealing it stay enabled for factory rows, as neither
    // changes the preset's file.
    EXPECT_EQ (describeMenu (b.presetsTable.contextMenu),
               "1:Rename [off]|2:Delete Preset [off]|-|3:Set as default Preset|-|4:Reveal in the finder");
    juce::PopupMenu::dismissAllActiveMenus();

    // A disabled item cannot be chosen in the popup, so the callback is called directly: it has to
    // refuse factory presets by itself.
    PresetsTable::contextMenuItemChosen (PresetsTable::deleteItem, &b.presetsTable, factoryPreset.getFullPathName());
    PresetsTable::contextMenuItemChosen (PresetsTable::renameItem, &b.presetsTable, factoryPreset.getFullPathName());
    EXPECT_EQ (label->getCurrentTextEditor(), nullptr);

    // Even a rename that reaches the table is refused, and the cell shows the real name again.
    label->setText ("Renamed", juce::sendNotificationSync);
    // The synchronous notification runs the label's listeners before setText() returns, so the
    // refusal can be checked without running the message loop.
    EXPECT_TRUE (everything() == before);
    EXPECT_EQ (rowNames (b.presetsTable), juce::StringArray ({ "Lead" }));
    EXPECT_EQ (cell (b.presetsTable, 2, 0)->getText(), "Lead");
}

TEST_F (PresetsTableTest, SetAsDefaultTwiceLeavesOneDefaultAndTheRecentList)
{
    const auto a = preset (bank, "a");
    const auto b2 = preset (bank, "b");
    // Loading a preset puts it on the recent list, which is the RECENT element that setting a
    // default must leave in place.
    makeManager().loadPresetFile (a, nullptr);
    auto& b = showBank (userFolder, bank);

    PresetsTable::contextMenuItemChosen (PresetsTable::setAsDefaultItem, &b.presetsTable, a.getFullPathName());
    PresetsTable::contextMenuItemChosen (PresetsTable::setAsDefaultItem, &b.presetsTable, b2.getFullPathName());

    // The stored XML is read directly, because a lookup of the default's name would not show how
    // many DEFAULT elements there are.
    const auto value = preferences->getPropertiesFile().getXmlValue ("PARAMS");
    ASSERT_NE (value, nullptr);

    // If the second choice were added beside the first, this would hold two paths, a and then b,
    // and differ from the single one expected.
    std::vector<juce::String> defaults;
    for (auto* child : value->getChildWithTagNameIterator ("DEFAULT"))
        defaults.push_back (child->getStringAttribute ("defaultPreset"));

    EXPECT_EQ (defaults, std::vector<juce::String> ({ b2.getFullPathName() }));
    EXPECT_NE (value->getChildByName ("RECENT"), nullptr);
    EXPECT_EQ (brevin::PresetFileManager::getDefaultPresetName (preferences.get(), "PARAMS"), b2.getFullPathName());

    // Without preferences nothing is written.
    browser.reset();
    // The browsers are dropped before makeManager() replaces the manager they were built on.
    bankBrowser.reset();
    makeManager (false);
    auto& other = showBank (userFolder, bank);
    PresetsTable::contextMenuItemChosen (PresetsTable::setAsDefaultItem, &other.presetsTable, a.getFullPathName());
    // The path passed this time was a's, while b's was stored before, so a write would show as a
    // changed value.
    EXPECT_EQ (brevin::PresetFileManager::getDefaultPresetName (preferences.get(), "PARAMS"), b2.getFullPathName());
}

TEST_F (PresetsTableTest, DeleteMovesTheFileToTheTemporaryHomesTrashOrKeepsIt)
{
    for (const bool withTrash : { false, true })
    {
        SCOPED_TRACE (withTrash ? "with a Trash" : "without a Trash");
        // The browser of the previous round goes before its manager is replaced below. In the
        // first round there is none and this does nothing.
        bankBrowser.reset();
        // Removes the whole Trash folder and not just its files, so each round starts without one.
        trashFiles().getParentDirectory().deleteRecursively();
        if (withTrash)
            ASSERT_TRUE (trashFiles().createDirectory().wasOk());

        const auto a = preset (bank, "a");
        preset (bank, "b");
        // Loading makes this preset both the current file and a recent one, so the checks can tell
        // whether a delete clears both.
        makeManager().loadPresetFile (a, nullptr);
        auto& b = showBank (userFolder, bank);
        ASSERT_EQ (rowNames (b.presetsTable), juce::StringArray ({ "a", "b" }));

        PresetsTable::contextMenuItemChosen (PresetsTable::deleteItem, &b.presetsTable, a.getFullPathName());

        // One flag decides all five checks. With a Trash, the file leaves the bank, lies in the
        // Trash under its own name, and is no longer current, listed or recent. Without one, the
        // delete changes none of this.
        EXPECT_EQ (a.existsAsFile(), ! withTrash);
        EXPECT_EQ (trashFiles().getChildFile ("a.vnpreset").existsAsFile(), withTrash);
        EXPECT_EQ (manager->currentFile() == a, ! withTrash);
        EXPECT_EQ (rowNames (b.presetsTable), withTrash ? juce::StringArray ({ "b" }) : juce::StringArray ({ "a", "b" }));
        EXPECT_EQ (manager->recentFiles().contains (a.getFullPathName()), ! withTrash);
    }
}

TEST_F (PresetsTableTest, DeleteRefusesFilesThatAreNotUserPresets)
{
    TestFolders::home().getChildFile (".local/share/Trash/files").createDirectory();
    const auto outside = writePreset (outsideFolder.getChildFile ("Elsewhere.vnpreset"), warmValues);
    const auto notAPreset = writeTextFile (bank.getChildFile ("notes.vnpreset"), "hello");
    makeManager();
    // Three different reasons to refuse: a real preset outside the user folder, a file in the bank
    // with the right ending but plain text inside, and a path that is not absolute.
    const juce::StringArray paths { outside.getFullPathName(), notAPreset.getFullPathName(), "relative/name.vnpreset" };
    PresetsTable table (manager.get(), &paths);
    table.setLookAndFeel (&lf);
    table.refresh();
    const auto before = everything();

    for (const auto& path : paths)
        PresetsTable::contextMenuItemChosen (PresetsTable::deleteItem, &table, path);

    EXPECT_TRUE (everything() == before);
    table.setLookAndFeel (nullptr);
}

//==============================================================================
struct RenameCase
{
    const char* typed;
    // Whether a.vnpreset is gone afterwards. With false, the typed name is refused and both files
    // keep their names.
    bool renamed;
    juce::StringArray filesAfter; // the bank's files afterwards
};

// TEST_P needs a fixture with the parameter interface. A class of its own keeps the parameter away
// from the plain tests of PresetsTableTest.
class PresetsTableRenameTest : public PresetsTableTest, public ::testing::WithParamInterface<RenameCase>
{
};

TEST_P (PresetsTableRenameTest, RenamingInTheNameCellIsCheckedOnTheDisk)
{
    const auto& c = GetParam();
    const auto a = preset (bank, "a");
    const auto other = preset (bank, "b", "Bob");
    // One case types the name this file already has, so its bytes are compared and not just its
    // presence.
    const auto otherBytes = readBytes (other);
    makeManager();
    auto& b = showBank (userFolder, bank);
    const auto outsideBefore = FolderSnapshot::of (outsideFolder);

    auto* label = cell (b.presetsTable, 2, 0);
    ASSERT_NE (label, nullptr);
    ASSERT_EQ (label->getText(), "a");

    // As a person does: double click, type, Return.
    label->showEditor();
    ASSERT_NE (label->getCurrentTextEditor(), nullptr);
    // false sends no change message; the rename is started by the Return key.
    label->getCurrentTextEditor()->setText (c.typed, false);
    label->getCurrentTextEditor()->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // The commit arrives as a later message. Without running the loop, the files would be read
    // before a rename has happened.
    runMessageLoop (20);

    juce::StringArray files;
    // Folders are listed too, so a typed name that made a folder by mistake would show up as an
    // extra entry.
    for (const auto& entry : juce::RangedDirectoryIterator (bank, false, "*", juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles))
        files.add (entry.getFile().getFileName());
    // The order of a directory listing is not fixed. Sorting ignores case, which puts "b.vnpreset"
    // before "Lead 1.5.vnpreset"; by character code the capital L would come first. The cases list
    // their files in this order.
    files.sort (true);

    EXPECT_EQ (files, c.filesAfter);
    EXPECT_EQ (readBytes (other), otherBytes); // the other preset is never touched
    EXPECT_TRUE (FolderSnapshot::of (outsideFolder) == outsideBefore);
    // These are the places where "../x" and "/abs" would land if the typed text were used as a
    // path: one level above the bank, and the root of the disk.
    EXPECT_FALSE (bank.getParentDirectory().getChildFile ("x.vnpreset").exists());
    EXPECT_FALSE (juce::File ("/abs.vnpreset").exists());

    // The table shows the files as they are.
    juce::StringArray expectedRows;
    // Cutting at the last full ".vnpreset" keeps dots inside the name: "Lead 1.5.vnpreset" gives
    // "Lead 1.5".
    for (const auto& f : c.filesAfter)
        expectedRows.add (f.upToLastOccurrenceOf (".vnpreset", false, false));
    EXPECT_EQ (rowNames (b.presetsTable), expectedRows);
    // For the name "A" this needs a file system that tells case apart, as is usual on Linux;
    // elsewhere a.vnpreset would still be found under its new name.
    EXPECT_EQ (a.existsAsFile(), ! c.renamed);
}

// The tests are named by position, from case0 to case7, because GoogleTest does not accept
// characters such as "." and "/" in a test name. A failure in case3, for instance, is about
// "../x".
INSTANTIATE_TEST_SUITE_P (Names, PresetsTableRenameTest,
                          ::testing::Values (RenameCase { "b", false, { "a.vnpreset", "b.vnpreset" } },
                                             RenameCase { "A", true, { "A.vnpreset", "b.vnpreset" } }, // a change of case of its own name
                                             RenameCase { "Lead 1.5", true, { "b.vnpreset", "Lead 1.5.vnpreset" } },
                                             RenameCase { "../x", false, { "a.vnpreset", "b.vnpreset" } },
                                             RenameCase { "/abs", false, { "a.vnpreset", "b.vnpreset" } },
                                             RenameCase { "", false, { "a.vnpreset", "b.vnpreset" } },
                                             RenameCase { ".", false, { "a.vnpreset", "b.vnpreset" } },
                                             RenameCase { "c", true, { "b.vnpreset", "c.vnpreset" } }),
                          [] (const ::testing::TestParamInfo<RenameCase>& param)
                          { return "case" + std::to_string (param.index); });

TEST_F (PresetsTableTest, ARelistWhileANameIsEditedKeepsTheEditForThatPreset)
{
    const auto a = preset (bank, "a");
    preset (bank, "b");
    makeManager();
    auto& b = showBank (userFolder, bank);

    auto* label = cell (b.presetsTable, 2, 0);
    ASSERT_NE (label, nullptr);
    label->showEditor();
    ASSERT_NE (label->getCurrentTextEditor(), nullptr);
    label->getCurrentTextEditor()->setText ("Typed", false);

    b.relist(); // as after a save elsewhere, or a late folder scan
    // Label::setText() closes an open editor and throws its text away, so a relist has to leave
    // this label alone while its row still shows the same preset.
    ASSERT_NE (label->getCurrentTextEditor(), nullptr);
    EXPECT_EQ (label->getCurrentTextEditor()->getText(), "Typed");

    // A file listed before it moves another preset into the row being edited: the edit is
    // dropped, and no preset is renamed by it.
    preset (bank, "0 first");
    // Row 0 now belongs to "0 first" and a has moved to row 1, so an edit left open in row 0 would
    // be committed against the wrong preset.
    b.relist();
    EXPECT_EQ (label->getCurrentTextEditor(), nullptr);
    EXPECT_EQ (label->getText(), "0 first");
    EXPECT_TRUE (a.existsAsFile());
    EXPECT_FALSE (bank.getChildFile ("Typed.vnpreset").exists());
    EXPECT_EQ (rowNames (b.presetsTable), juce::StringArray ({ "0 first", "a", "b" }));

    // Once more without moving rows: the commit renames the preset the edit began on.
    label = cell (b.presetsTable, 2, 1);
    // Row 1 holds a since the new file took row 0, so this edit begins on a.
    label->showEditor();
    label->getCurrentTextEditor()->setText ("Typed", false);
    b.relist();
    label->getCurrentTextEditor()->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    runMessageLoop (20); // the editor reports Return asynchronously
    EXPECT_FALSE (a.existsAsFile());
    EXPECT_TRUE (bank.getChildFile ("Typed.vnpreset").existsAsFile());
}

//==============================================================================
/** A look-and-feel of another table: its own row colours under the mouse. */
class CustomRowsLookAndFeel : public brevin::BrevinLookAndFeel
{
public:
    CustomRowsLookAndFeel()
    {
        // The five colours all differ, so a check can tell which colour id was used. Odd rows go
        // from blue to green under the mouse, even rows from red to magenta.
        setColour (brevin::presetsTableSelectedCellColourId, juce::Colour (0xff123456));
        setColour (brevin::presetsTableOddRowSelectedTextColourId, juce::Colour (0xff00ff00));
        setColour (brevin::presetsTableEvenRowSelectedTextColourId, juce::Colour (0xffff00ff));
        setColour (brevin::presetsTableOddRowTextColourId, juce::Colour (0xff0000ff));
        setColour (brevin::presetsTableEvenRowTextColourId, juce::Colour (0xffff0000));
    }
};

TEST_F (PresetsTableTest, HoverColoursComeFromTheTablesLookAndFeel)
{
    preset (bank, "a");
    preset (bank, "b");
    makeManager();
    CustomRowsLookAndFeel custom;
    auto& b = showBank (userFolder, bank);
    // Set on the browser and not on the table, which has to find it through its parents.
    b.setLookAndFeel (&custom);
    // The refresh comes after the change of look-and-feel, so that the cells are coloured from it
    // before the first check.
    b.presetsTable.refresh();

    auto* odd = cell (b.presetsTable, 2, 1);
    ASSERT_NE (odd, nullptr);
    EXPECT_EQ (odd->findColour (juce::Label::textColourId), juce::Colour (0xff0000ff));

    b.presetsTable.getModel().mouseEnter (mouseEventFor (*odd));
    // The mouse enters one cell, but the hover colours have to cover the whole row. They are the
    // colours of a selected row.
    for (int columnId : { 1, 2 })
    {
        auto* label = cell (b.presetsTable, columnId, 1);
        EXPECT_EQ (label->findColour (juce::Label::backgroundColourId), juce::Colour (0xff123456));
        EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colour (0xff00ff00));
    }

    b.presetsTable.getModel().mouseExit (mouseEventFor (*odd));
    EXPECT_EQ (odd->findColour (juce::Label::backgroundColourId), juce::Colour (0x00000000));
    EXPECT_EQ (odd->findColour (juce::Label::textColourId), juce::Colour (0xff0000ff));

    // A selected row takes no hover colours, but loses them when the mouse leaves.
    b.presetsTable.getTableListBox().selectRow (0);
    auto* even = cell (b.presetsTable, 2, 0);
    b.presetsTable.getModel().mouseEnter (mouseEventFor (*even));
    EXPECT_EQ (even->findColour (juce::Label::backgroundColourId), juce::Colour (0x00000000));
    // mouseEnter() passes over a selected row, so the hover colours are put on by hand here to
    // give mouseExit() something to take off.
    b.presetsTable.getModel().setRowLabelColours (b.presetsTable.getTableListBox(), 2, 0, true);
    EXPECT_EQ (even->findColour (juce::Label::textColourId), juce::Colour (0xffff00ff));
    b.presetsTable.getModel().mouseExit (mouseEventFor (*even));
    EXPECT_EQ (even->findColour (juce::Label::textColourId), juce::Colour (0xffff0000));

    // The browser outlives this test body but the local look-and-feel does not, and JUCE asserts
    // when a look-and-feel is deleted while a component still uses it.
    b.setLookAndFeel (nullptr);
}

} // namespace
