/*
 * These tests drive the preset bar of a plugin editor against a real processor, a preset manager
 * and preset files written into test folders. A typical test writes its files, opens the processor
 * and the editor on them, acts through buttons, menu callbacks or the manager, and then reads
 * names, menus and parameter values back from the header. The order matters, because the processor
 * lists the folders when it is created, and much of the header's display updates only once the
 * message loop has run. Both the manager and the undo history belong to the processor, so they
 * outlive an editor that is closed and reopened.
 */
#include <gtest/gtest.h>

#include "framework/editor/PluginHeaderComponent.h"
#include "framework/gui/BrevinColourIds.h"
#include "framework/model/PresetFileManager.h"
#include "framework/model/PresetFolders.h"
#include "support/DesktopMouse.h"
#include "support/EditorSeams.h"
#include "support/MessagePump.h"
#include "support/OpenMenuProbe.h"
#include "support/PresetFolderFixtures.h"
#include "support/ProcessorTestSupport.h"
#include "support/RenderHarness.h"
#include "support/ShellTestEditor.h"
#include "support/TestFolders.h"
#include "support/TestPluginProcessor.h"

#include <memory>
#include <thread>
#include <vector>

namespace
{
using namespace vantor::test;
using brevin::PluginHeaderComponent;
using brevin::PresetFolders;

// Serves both as the folder name and as the root tag of the presets written here. The hand-written
// XML in the menu and paste tests spells the same word and has to change with it.
constexpr const char* product = "vantor";

juce::File factoryFolder() { return PresetFolders::factoryPresetsFolder (PresetFolders::makerName, product); }
juce::File designersFolder() { return PresetFolders::designersPresetsFolder (PresetFolders::makerName, product); }
juce::File userFolder() { return PresetFolders::userPresetsFolder (PresetFolders::makerName, product); }

/** A preset file of the test product, written by hand. */
juce::File writePreset (const juce::File& file, double gain, const juce::String& description = {})
{
    // The root tag is the product name. The paste test shows that XML under another root is
    // refused.
    juce::XmlElement root (product);

    // An empty description leaves the attribute out altogether, which is the case the tests
    // without a tooltip rely on.
    if (description.isNotEmpty())
        root.setAttribute ("description", description);

    auto* params = root.createNewChildElement ("PARAMS");
    params->setAttribute ("gain", gain);
    params->setAttribute ("mix", 50.0);
    // Creates missing parent folders as well, so a caller can write "Bank A/Inner.vnpreset"
    // without preparing the bank first.
    file.getParentDirectory().createDirectory();
    root.writeTo (file);
    return file;
}

/** The items of one menu level: "id:text" (with " [x]" ticked, " [off]" disabled), "-" for a
    separator, "#text" for a section header, ">text" for a sub-menu (with its own items in
    braces).
*/
juce::String describeMenu (const juce::PopupMenu& menu)
{
    juce::StringArray parts;

    // The iterator stays on one level by default. Sub-menus are described by the recursive call
    // below, so their items end up inside the braces of their parent.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        juce::String text;

        // The kinds without a useful id are picked out first; only a plain item falls through to
        // the "id:text" form.
        if (item.isSeparator)
            text = "-";
        else if (item.isSectionHeader)
            text = "#" + item.text;
        else if (item.subMenu != nullptr)
            text = ">" + item.text + "{" + describeMenu (*item.subMenu) + "}";
        else
            text = juce::String (item.itemID) + ":" + item.text;

        // Marks follow the whole text, so a ticked bank reads ">Bank A{6:Inner [x]} [x]": the
        // inner mark belongs to the preset and the outer one to the bank.
        if (item.isTicked)
            text << " [x]";

        if (! item.isEnabled)
            text << " [off]";

        parts.add (text);
    }

    return parts.joinIntoString ("|");
}

// Holds one processor and one editor per test. Nothing is built in SetUp, so a test can fill the
// folders first and then call open(); the accessors below dereference the pointers and are valid
// only after that.
class PluginHeaderTest : public ::testing::Test
{
protected:
    // Starts each test from reset folders, so files left by one test cannot show up in the menus
    // or lists of the next.
    void SetUp() override { TestFolders::resetSupportFolders(); }

    void TearDown() override
    {
        // Menu windows open as children of the editor, so they are dismissed, and the loop is run
        // to let them go, before the editor is destroyed. The editor goes before the processor it
        // was built on.
        juce::PopupMenu::dismissAllActiveMenus();
        runMessageLoop (20);
        editor.reset();
        processor.reset();
    }

    /** The processor (which lists the folders as they are now) and its editor at 1000 x 500
        with the header across the top, 60 high.
    */
    void open()
    {
        processor = std::make_unique<TestPluginProcessor>();
        openEditor();
    }

    // Also used alone to put a new editor on the same processor. make_unique builds the new editor
    // before the assignment frees an old one, so tests that reopen call editor.reset() first.
    void openEditor()
    {
        editor = std::make_unique<ShellTestEditor> (*processor, displays, host);
        // Assigned before setSize, so the layout is already in place when the editor takes its
        // size.
        editor->layout = [] (ShellTestEditor& e)
        {
            if (e.header != nullptr)
                e.header->setBounds (0, 0, e.getWidth(), 60);
        };
        editor->setSize (1000, 500);
        // Lets updates posted during construction arrive before a test reads the header.
        runMessageLoop (10);
    }

    PluginHeaderComponent& header() { return *editor->header; }
    brevin::PresetFileManager& manager() { return *processor->presetsManager; }
    double gain() { return processor->param ("gain").getValue(); }
    // Without an undo manager the change leaves no step in the history, so a test can alter the
    // live value and still count its undo steps exactly.
    void setGain (double value, juce::UndoManager* undo = nullptr) { processor->param ("gain").setValue (1, undo, value); }
    juce::String shownName() { return header().presetNameButton->getButtonText(); }

    // Loads without an undo manager, unlike the arrows and the menu, so it adds no undo step. The
    // loop then runs so that the header shows the new name before the caller checks it.
    void load (const juce::File& file)
    {
        manager().loadPresetFile (file, nullptr);
        runMessageLoop (10);
    }

    /** A click on a toggle as a person makes it (JUCE delivers it asynchronously). */
    void click (juce::Button& button)
    {
        button.triggerClick();
        runMessageLoop (10);
    }

    // The displays and the host are declared before the editor that is constructed from them, so
    // they are destroyed after it.
    FakeDisplays displays { { 0, 0, 1920, 1080 }, { 0, 0, 1920, 1040 } };
    FakeHostActivity host;
    std::unique_ptr<TestPluginProcessor> processor;
    std::unique_ptr<ShellTestEditor> editor;
};

//==============================================================================
// Name, modified mark and tooltip

TEST_F (PluginHeaderTest, WithoutACurrentPresetTheButtonInvitesToThePresets)
{
    open();
    EXPECT_EQ (shownName(), "Presets...");
    EXPECT_FALSE (header().getCanSavePreset());
    EXPECT_EQ (header().presetNameButton->getTooltip(), "");
    // The marker is looked up by a run-time cast, so the check holds for whatever concrete button
    // class the header creates, as long as it also derives from the marker.
    EXPECT_NE (dynamic_cast<brevin::PresetNameButtonMarker*> (header().presetNameButton.get()), nullptr);
}

TEST_F (PluginHeaderTest, AnAlreadyLoadedPresetShowsAtOnceInANewEditor)
{
    const auto lead = writePreset (userFolder().getChildFile ("Lead.vnpreset"), 3.0);
    open();
    load (lead);
    // The load was announced while the first editor was open. The next one receives no such notice
    // and has to take the name from the manager as it is built.
    editor.reset();

    openEditor();
    EXPECT_EQ (header().getPresetDisplayName(), "Lead");
    EXPECT_EQ (shownName(), "Lead");
    EXPECT_TRUE (header().getCanSavePreset());
}

TEST_F (PluginHeaderTest, TheModifiedMarkAppearsOnceAndASaveClearsIt)
{
    // The carriage return and the line feed each become one space in the tooltip, which is why two
    // spaces stand between "Warm" and "and" in the expected text.
    const auto lead = writePreset (userFolder().getChildFile ("Lead.vnpreset"), 3.0, "Warm\r\nand wide");
    open();
    load (lead);

    EXPECT_EQ (shownName(), "Lead");
    EXPECT_EQ (header().presetNameButton->getTooltip(), "**Lead** : Warm  and wide");
    EXPECT_EQ (header().nextPresetButton->getTooltip(), "**Lead** : Warm  and wide");
    EXPECT_EQ (header().previousPresetButton->getTooltip(), "**Lead** : Warm  and wide");

    setGain (5.0);
    runMessageLoop (10);
    EXPECT_EQ (shownName(), "Lead *");

    setGain (6.0);
    header().presetDirtyChanged (&manager(), lead, true); // a repeated report adds nothing
    runMessageLoop (10);
    EXPECT_EQ (shownName(), "Lead *");

    // Saving over the current file makes the live values the stored ones, so the mark goes without
    // another load.
    ASSERT_TRUE (manager().savePresetFile (lead));
    runMessageLoop (10);
    EXPECT_EQ (shownName(), "Lead");

    // The tooltip follows the file as saved (the manager keeps its description).
    EXPECT_TRUE (header().presetNameButton->getTooltip().startsWith ("**Lead** : "));
}

TEST_F (PluginHeaderTest, APresetWithoutDescriptionHasNoTooltipAndAStarredNameKeepsItsStar)
{
    // The file name itself contains an asterisk. Windows does not allow that character in file
    // names, so the test depends on a file system that does.
    const auto starred = writePreset (userFolder().getChildFile ("Star*.vnpreset"), 1.0);
    open();
    load (starred);
    EXPECT_EQ (shownName(), "Star*");
    EXPECT_EQ (header().presetNameButton->getTooltip(), "");
    EXPECT_EQ (header().nextPresetButton->getTooltip(), "");

    // Its own star is part of its name: the mark comes and goes after it.
    setGain (5.0);
    runMessageLoop (10);
    EXPECT_EQ (shownName(), "Star* *");
    header().presetDirtyChanged (&manager(), starred, false);
    runMessageLoop (10);
    EXPECT_EQ (shownName(), "Star*");
    // The second report of an unmodified preset finds no mark to take away. Code that simply
    // stripped a trailing star would turn "Star*" into "Star" here.
    header().presetDirtyChanged (&manager(), starred, false);
    runMessageLoop (10);
    EXPECT_EQ (shownName(), "Star*");
}

TEST_F (PluginHeaderTest, AModificationWithoutACurrentPresetShowsNoMark)
{
    open();
    // The mark belongs to a preset's name; with no current preset there is no name to add it to,
    // and the invitation stays as it is.
    setGain (7.0);
    runMessageLoop (10);
    EXPECT_EQ (shownName(), "Presets...");
}

TEST_F (PluginHeaderTest, ALoadNotifiedFromAnotherThreadShowsOnceTheMessageLoopRuns)
{
    const auto lead = writePreset (userFolder().getChildFile ("Lead.vnpreset"), 3.0, "From the host");
    const auto pad = writePreset (userFolder().getChildFile ("Pad.vnpreset"), 4.0);
    open();
    load (pad);
    // Taken while Pad is ticked, so that the comparison after the join can show that the menu was
    // not rebuilt on the other thread.
    const auto menuBefore = describeMenu (header().presetsMenu);

    // The host restores its state on a thread of its own.
    auto xml = juce::parseXML (lead);
    ASSERT_NE (xml, nullptr);
    std::thread hostThread ([&]
                            { manager().restoreState (*xml, lead); });
    // Joining keeps the captured xml and lead alive for the thread's whole run. No messages are
    // run here, so whatever the restore posted is still waiting when the next checks read the
    // header.
    hostThread.join();

    // Nothing visible changed on the other thread; the menu waits for the message thread too.
    EXPECT_EQ (shownName(), "Pad");
    EXPECT_EQ (describeMenu (header().presetsMenu), menuBefore);

    runMessageLoop (20);
    EXPECT_EQ (shownName(), "Lead");
    EXPECT_EQ (header().presetNameButton->getTooltip(), "**Lead** : From the host");
    EXPECT_TRUE (describeMenu (header().presetsMenu).contains ("Lead [x]"));
    EXPECT_FALSE (describeMenu (header().presetsMenu).contains ("Pad [x]"));
}

TEST_F (PluginHeaderTest, DeletingTheCurrentPresetResetsTheNameAndDisablesSave)
{
    const auto lead = writePreset (userFolder().getChildFile ("Lead.vnpreset"), 3.0);
    const auto trash = TestFolders::home().getChildFile (".local/share/Trash/files");
    // On Linux, JUCE's File::moveToTrash fails when the home folder has no trash folder, so one is
    // made before the preset is deleted.
    trash.createDirectory();
    open();
    load (lead);
    setGain (5.0); // a pending update would show "Lead *"

    // No messages run between the change and the deletion, so the update for the changed gain is
    // still pending and must not bring the deleted name back.
    ASSERT_TRUE (manager().deletePreset (lead));
    runMessageLoop (20);

    EXPECT_EQ (shownName(), "Presets...");
    EXPECT_EQ (header().getPresetDisplayName(), "Presets...");
    EXPECT_EQ (header().getCurrentPresetPath(), "");
    EXPECT_TRUE (describeMenu (header().presetsMenu).startsWith ("1:Save [off]|"));
    EXPECT_FALSE (describeMenu (header().presetsMenu).contains ("Lead"));
    trash.deleteRecursively();
}

//==============================================================================
// Previous and next

struct NavigationCase
{
    const char* current; // "" for none; "u1" user, "f1" factory, "d1" designers, "x" a file in no list
    // +1 for the next preset and -1 for the previous one.
    int step;
    const char* expected;
};

// Adds the table row to the fixture, so every case gets reset folders and its own processor.
class PresetNavigation : public PluginHeaderTest, public ::testing::WithParamInterface<NavigationCase>
{
};

juce::File navigationFile (const juce::String& key)
{
    if (key.startsWith ("u"))
        return userFolder().getChildFile (key + ".vnpreset");
    if (key.startsWith ("f"))
        return factoryFolder().getChildFile (key + ".vnpreset");
    if (key.startsWith ("d"))
        return designersFolder().getChildFile (key + ".vnpreset");
    // This path lies in the user folder, but no test writes the file, so the manager's lists do
    // not contain it.
    if (key == "x")
        return userFolder().getChildFile ("x.vnpreset");
    return {};
}

TEST_P (PresetNavigation, WalksUserFactoryDesignersAndWrapsRound)
{
    for (const auto* key : { "u1", "u2", "f1", "f2", "d1" })
        writePreset (navigationFile (key), 1.0);

    open();
    const auto& c = GetParam();
    // Only the current file is set, and the target is then computed from the manager without
    // loading anything. The lists read u1, u2, f1, f2, d1 as one ring, so -1 from u1 gives d1 and
    // +1 from d1 gives u1.
    manager().setCurrentFile (navigationFile (c.current));

    const auto target = PluginHeaderComponent::findNavigationTarget (manager(), c.step);
    EXPECT_EQ (target, navigationFile (c.expected).getFullPathName());
}

// With no current preset both directions give f1, the first factory preset, although the user
// presets come earlier in the ring. The remaining rows step inside a family, across the border
// between two families, and round the ends.
INSTANTIATE_TEST_SUITE_P (
    Lists, PresetNavigation,
    ::testing::Values (NavigationCase { "", +1, "f1" }, NavigationCase { "", -1, "f1" },
                       NavigationCase { "u1", +1, "u2" }, NavigationCase { "u2", +1, "f1" },
                       NavigationCase { "u1", -1, "d1" }, NavigationCase { "f1", -1, "u2" },
                       NavigationCase { "f2", +1, "d1" }, NavigationCase { "d1", +1, "u1" },
                       NavigationCase { "d1", -1, "f2" }, NavigationCase { "f2", -1, "f1" },
                       // a user file that no list holds: the first preset of its family
                       NavigationCase { "x", +1, "u1" }, NavigationCase { "x", -1, "u1" }));

TEST_F (PluginHeaderTest, WithOnlyFactoryPresetsTheArrowsWrapWithinThem)
{
    for (const auto* key : { "f1", "f2", "f3" })
        writePreset (navigationFile (key), 1.0);

    open();
    struct Case
    {
        const char* current;
        int step;
        const char* expected;
    };

    // The user and designers lists are empty here and are passed over, so -1 from f1 lands on f3
    // and +1 from f3 returns to f1.
    for (const auto& c : { Case { "f1", -1, "f3" }, Case { "f3", +1, "f1" }, Case { "f2", +1, "f3" }, Case { "", -1, "f1" } })
    {
        // Names the current preset and the step in a failure message, since the loop goes on after
        // a failed expectation.
        SCOPED_TRACE (juce::String (c.current) + " " + juce::String (c.step));
        manager().setCurrentFile (navigationFile (c.current));
        EXPECT_EQ (PluginHeaderComponent::findNavigationTarget (manager(), c.step),
                   navigationFile (c.expected).getFullPathName());
    }
}

TEST_F (PluginHeaderTest, NoPresetsAnywhereMeansNoTarget)
{
    open();
    EXPECT_EQ (PluginHeaderComponent::findNavigationTarget (manager(), +1), "");
    // An empty target must not reach the loader: after the click the manager still has no current
    // file.
    header().nextPresetButton->triggerClick();
    runMessageLoop (10);
    EXPECT_EQ (manager().currentFile(), juce::File());
}

TEST_F (PluginHeaderTest, TheArrowsLoadAsOneUndoableStep)
{
    writePreset (navigationFile ("f1"), 2.0);
    writePreset (navigationFile ("f2"), 4.0);
    open();

    // Nothing is current yet, so the first click goes to f1 and the second moves on to f2.
    click (*header().nextPresetButton);
    EXPECT_EQ (manager().currentFile(), navigationFile ("f1"));
    EXPECT_DOUBLE_EQ (gain(), 2.0);
    EXPECT_EQ (shownName(), "f1");

    click (*header().nextPresetButton);
    EXPECT_EQ (manager().currentFile(), navigationFile ("f2"));
    EXPECT_DOUBLE_EQ (gain(), 4.0);

    click (*header().previousPresetButton);
    EXPECT_EQ (manager().currentFile(), navigationFile ("f1"));

    // One undo takes back just the third click: the gain returns from the 2 of f1 to the 4 of f2,
    // not to the value before all three clicks.
    processor->undoManager.undo();
    runMessageLoop (10);
    EXPECT_DOUBLE_EQ (gain(), 4.0);
}

//==============================================================================
// Presets menu

TEST_F (PluginHeaderTest, TheMenuListsTheFoldersInNaturalOrderWithTicks)
{
    // Plain text order would put "Preset 10" before "Preset 2". Natural order compares the
    // numbers, so 2 comes first in the expected menu.
    writePreset (userFolder().getChildFile ("Preset 10.vnpreset"), 1.0);
    writePreset (userFolder().getChildFile ("Preset 2.vnpreset"), 2.0);
    const auto inner = writePreset (userFolder().getChildFile ("Bank A/Inner.vnpreset"), 3.0);
    // This empty folder, the folder with only a text file, the hidden file and the broken preset
    // below are all expected to be missing from the menu.
    userFolder().getChildFile ("Empty").createDirectory();
    writeTextFile (userFolder().getChildFile ("Notes/readme.txt"));
    // The content is a complete preset, so it is the leading dot of the name that keeps this file
    // out, not a failed parse.
    writeTextFile (userFolder().getChildFile (".hidden.vnpreset"), "<vantor><PARAMS gain=\"1\"/></vantor>");
    writePreset (factoryFolder().getChildFile ("init.vnpreset"), 0.0);
    writePreset (factoryFolder().getChildFile ("Alpha.vnpreset"), 4.0);
    writeTextFile (factoryFolder().getChildFile ("Broken.vnpreset"), "not a preset");
    designersFolder().getChildFile ("Nobody").createDirectory(); // no presets: no section

    open();
    load (inner);

    // Ids 1 to 4 belong to the fixed items and 5 to Init when there is one. Presets are then
    // numbered in menu order, banks before loose files, so Inner is 6 and Alpha is 9. The tick on
    // Inner is repeated on its bank.
    EXPECT_EQ (describeMenu (header().presetsMenu),
               "1:Save|2:Save as...|-|5:Init|-|3:Browse...|4:Freezer...|#USER Presets:|>Bank A{6:Inner [x]} [x]"
               "|7:Preset 2|8:Preset 10|#FACTORY Presets:|9:Alpha");
    EXPECT_TRUE (header().hasInitPreset);
    // One past the last id handed out, which is 9 for Alpha.
    EXPECT_EQ (header().nextPresetItemId, 10);
    // Index i belongs to id 6 + i, so id 8 finds Preset 10 at index 2. Init has its own item and
    // takes no place in the list. The size is asserted because the next lines index into it.
    ASSERT_EQ (header().presetItemPaths.size(), 4);
    EXPECT_EQ (header().presetItemPaths[0], inner.getFullPathName());
    EXPECT_EQ (header().presetItemPaths[3], factoryFolder().getChildFile ("Alpha.vnpreset").getFullPathName());

    // Choosing items: a preset by its id, then Init (only as its own item).
    PluginHeaderComponent::presetsMenuItemChosen (8, &header());
    runMessageLoop (10);
    EXPECT_EQ (manager().currentFile(), userFolder().getChildFile ("Preset 10.vnpreset"));
    EXPECT_TRUE (describeMenu (header().presetsMenu).contains ("8:Preset 10 [x]"));
    EXPECT_TRUE (describeMenu (header().presetsMenu).contains (">Bank A{6:Inner}|"));

    // Id 5 means Init only because an init preset was found; without one the same id belongs to
    // the first listed preset.
    PluginHeaderComponent::presetsMenuItemChosen (5, &header());
    runMessageLoop (10);
    EXPECT_EQ (manager().currentFile(), factoryFolder().getChildFile ("init.vnpreset"));
    EXPECT_EQ (shownName(), "init");

    // A factory preset is current: Save is off, Save as stays on.
    EXPECT_TRUE (describeMenu (header().presetsMenu).startsWith ("1:Save [off]|2:Save as...|"));

    // Ids past the list, and a dismissed menu, load nothing.
    PluginHeaderComponent::presetsMenuItemChosen (42, &header());
    PluginHeaderComponent::presetsMenuItemChosen (0, &header());
    runMessageLoop (10);
    EXPECT_EQ (manager().currentFile(), factoryFolder().getChildFile ("init.vnpreset"));

    // Both loads are undoable.
    processor->undoManager.undo();
    // The undo covers the load of Init alone, and it brings back the current file as well as the
    // values.
    runMessageLoop (10);
    EXPECT_EQ (manager().currentFile(), userFolder().getChildFile ("Preset 10.vnpreset"));
}

TEST_F (PluginHeaderTest, WithoutInitThePresetsStartAtFiveAndAnEmptyUserFolderHasNoSection)
{
    userFolder().getChildFile ("Empty Bank").createDirectory();
    writePreset (factoryFolder().getChildFile ("Alpha.vnpreset"), 4.0);
    writePreset (designersFolder().getChildFile ("Guest/Beta.vnpreset"), 5.0);
    open();

    // Without Init the numbering starts at 5 and runs on through sections and banks, so Beta
    // inside Guest is 6. Save is off because no preset is current.
    EXPECT_EQ (describeMenu (header().presetsMenu),
               "1:Save [off]|2:Save as...|-|3:Browse...|4:Freezer...|#FACTORY Presets:|5:Alpha"
               "|#DESIGNERS Presets:|>Guest{6:Beta}");
    EXPECT_FALSE (header().hasInitPreset);

    PluginHeaderComponent::presetsMenuItemChosen (6, &header());
    runMessageLoop (10);
    EXPECT_EQ (manager().currentFile(), designersFolder().getChildFile ("Guest/Beta.vnpreset"));
    // Designers presets are treated like factory ones: they can be loaded but not saved over.
    EXPECT_FALSE (header().getCanSavePreset());
}

TEST_F (PluginHeaderTest, TheMenuFollowsSavesAndBanks)
{
    open();
    EXPECT_FALSE (describeMenu (header().presetsMenu).contains ("USER"));

    // The menu is read without running the message loop, so a save made on this thread has to show
    // in it at once.
    ASSERT_TRUE (manager().savePresetFile (userFolder().getChildFile ("Mine.vnpreset")));
    EXPECT_TRUE (describeMenu (header().presetsMenu).contains ("#USER Presets:|5:Mine [x]"));
    EXPECT_TRUE (describeMenu (header().presetsMenu).startsWith ("1:Save|"));

    const auto bank = manager().createBank (userFolder(), "Drums");
    ASSERT_TRUE (bank.isDirectory());
    ASSERT_TRUE (manager().savePresetFile (bank.getChildFile ("Kick.vnpreset")));
    // Banks come before loose files, so Kick takes id 5 and Mine moves from 5 to 6. An id is valid
    // only for the menu as last built and must not be kept across a change.
    EXPECT_TRUE (describeMenu (header().presetsMenu).contains (">Drums{5:Kick [x]} [x]|6:Mine"));
}

TEST_F (PluginHeaderTest, TheWindowItemsOpenTheEditorsWindows)
{
    const auto lead = writePreset (userFolder().getChildFile ("Lead.vnpreset"), 3.0);
    open();
    load (lead);
    auto& holder = *editor->windowsHolder;

    std::vector<std::pair<PluginHeaderComponent::PresetWindow, juce::String>> requests;
    // Records every request next to the window that opens, so the order and the path can be
    // checked as well as the visibility.
    header().onPresetWindowRequested = [&] (PluginHeaderComponent::PresetWindow w, const juce::String& path)
    { requests.emplace_back (w, path); };

    using W = PluginHeaderComponent::PresetWindow;

    // Save: the confirmation, centred across the editor a fifth of the way down, names the
    // current preset; "ok" overwrites it with the live values.
    PluginHeaderComponent::presetsMenuItemChosen (1, &header());
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].first, W::confirmSave);
    EXPECT_EQ (requests[0].second, lead.getFullPathName());
    auto& confirm = *holder.confirmSaveWindow;
    EXPECT_TRUE (confirm.isVisible());
    EXPECT_EQ (holder.pendingSavePath, lead.getFullPathName());
    // Half of the 1000 wide editor is 500, less half the window's own width; a fifth of the 500
    // high editor gives 100.
    EXPECT_EQ (confirm.getX(), 500 - juce::roundToInt (confirm.getWidth() * 0.5));
    EXPECT_EQ (confirm.getY(), 100);

    setGain (9.0);
    // False is the "ok" answer. The gain was changed to 9 after the window opened, so the file
    // receives the values at the moment of confirming, not those at the moment of asking.
    holder.confirmDialogButtonClicked (holder.confirmSaveDialog.get(), false);
    EXPECT_FALSE (confirm.isVisible());
    // Parsed again from the disk, so the check sees what was written and not what the manager
    // holds in memory.
    auto saved = juce::parseXML (lead);
    ASSERT_NE (saved, nullptr);
    ASSERT_NE (saved->getChildByName ("PARAMS"), nullptr);
    EXPECT_DOUBLE_EQ (saved->getChildByName ("PARAMS")->getDoubleAttribute ("gain"), 9.0);

    // With its fractions set, the confirmation takes them of the editor's size.
    holder.confirmWindowRatio = { 0.5f, 0.5f };
    // Half of 1000 x 500 gives 500 x 250. The fractions change the size only; the window still
    // sits 100 from the top.
    PluginHeaderComponent::presetsMenuItemChosen (1, &header());
    EXPECT_EQ (confirm.getWidth(), 500);
    EXPECT_EQ (confirm.getHeight(), 250);
    EXPECT_EQ (confirm.getY(), 100);
    holder.confirmDialogButtonClicked (holder.confirmSaveDialog.get(), true);

    PluginHeaderComponent::presetsMenuItemChosen (2, &header());
    EXPECT_TRUE (holder.savePresetWindow->isVisible());
    holder.savePresetWindow->setVisible (false);
    PluginHeaderComponent::presetsMenuItemChosen (3, &header());
    EXPECT_TRUE (holder.presetsBrowserWindow->isVisible());
    holder.presetsBrowserWindow->setVisible (false);
    PluginHeaderComponent::presetsMenuItemChosen (4, &header());
    EXPECT_TRUE (holder.freezerWindow->isVisible());
    holder.freezerWindow->setVisible (false);

    // Two requests come from choosing Save twice and one each from ids 2, 3 and 4, which therefore
    // stand at indexes 2 to 4.
    ASSERT_EQ (requests.size(), 5u);
    EXPECT_EQ (requests[2].first, W::savePreset);
    EXPECT_EQ (requests[3].first, W::presetsBrowser);
    EXPECT_EQ (requests[4].first, W::freezer);

    // A header outside any editor does nothing.
    editor->removeChildComponent (editor->header.get());
    PluginHeaderComponent::presetsMenuItemChosen (2, &header());
    EXPECT_EQ (requests.size(), 5u);
    editor->addAndMakeVisible (editor->header.get());
}

/** The menu window that opened inside the editor since `before` children, or null. */
juce::Component* openedMenuWindow (juce::Component& editor, int before)
{
    // A new front window is the last child. With three children before and four now, index 3 is
    // returned; with no new child the result is null, which the waiting loop uses as its
    // condition.
    return editor.getNumChildComponents() > before ? editor.getChildComponent (editor.getNumChildComponents() - 1) : nullptr;
}

TEST_F (PluginHeaderTest, ClicksOpenThePresetsMenuAndRightOrCtrlClicksTheClipboardMenu)
{
    writePreset (userFolder().getChildFile ("One.vnpreset"), 1.0);
    open();
    DesktopMouse mouse (*editor, { 60, 60, 1000, 500 });
    OpenMenuProbe::takeFocus (*editor);

    auto& nameButton = *header().presetNameButton;
    const auto centre = nameButton.getLocalBounds().getCentre().toFloat();

    struct Case
    {
        const char* what;
        juce::ModifierKeys mods;
        int items; // the presets menu has 7 entries here (Save, Save as, a separator, Browse,
                   // Freezer, the user section's header and One), the clipboard menu 2
    };

    for (const auto& c : { Case { "left click", juce::ModifierKeys::leftButtonModifier, 7 },
                           Case { "right click", juce::ModifierKeys::rightButtonModifier, 2 },
                           Case { "ctrl click", juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier),
                                  2 } })
    {
        SCOPED_TRACE (c.what);
        // Counted afresh in each round, as the baseline for both the opening and the closing of
        // this round's window.
        const auto before = editor->getNumChildComponents();
        // Only the press carries the button and the ctrl key; the release has no modifiers. The
        // choice between the two menus therefore has to be made from the press.
        nameButton.mouseDown (mouseEventFor (nameButton, centre, c.mods));
        // juce::Button declares mouseUp as protected, while Component has it public. The call is
        // virtual, so it still reaches the button's own handling.
        static_cast<juce::Component&> (nameButton).mouseUp (mouseEventFor (nameButton, centre, {}));

        pumpMessagesUntil ([&]
                           { return openedMenuWindow (*editor, before) != nullptr; },
                           1500);
        auto* window = openedMenuWindow (*editor, before);
        ASSERT_NE (window, nullptr);
        EXPECT_EQ (window->getNumChildComponents(), c.items);
        // The menu is at least as wide as the name button it belongs to, even when its texts are
        // shorter.
        EXPECT_GE (window->getWidth(), nameButton.getWidth());

        EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
        // Dismissed windows go away asynchronously. Without this wait the next round could count
        // the old window in its baseline.
        pumpMessagesUntil ([&]
                           { return editor->getNumChildComponents() == before; },
                           1500);
    }
}

//==============================================================================
// Clipboard

TEST_F (PluginHeaderTest, CopyThenPasteRoundTripsTheValuesThroughTheSystemClipboard)
{
    const auto lead = writePreset (userFolder().getChildFile ("Lead.vnpreset"), 3.0);
    open();
    load (lead);
    manager().setAuthor ("Ana & \"Bo\"");
    manager().setDescription ("two\nlines");

    const std::vector<std::pair<const char*, double>> values { { "gain", -7.5 }, { "fine", 0.2 }, { "mix", 12.5 }, { "division", 1.0 }, { "enabled", 0.0 }, { "link", 1.0 }, { "smooth", 0.75 } };
    std::vector<double> copied;

    for (const auto& [id, v] : values)
    {
        processor->param (id).setValue (1, nullptr, v);
        // The value is read back from the parameter instead of trusting v, so any rounding by the
        // parameter is already part of the expectation.
        copied.push_back (processor->param (id).getValue());
    }

    PluginHeaderComponent::clipboardMenuItemChosen (PluginHeaderComponent::copyItemId, &header());
    const auto text = juce::SystemClipboard::getTextFromClipboard();

    EXPECT_TRUE (text.startsWith ("<vantor "));
    // The description contains a line break, so it has to appear in escaped form for the text to
    // stay on one line.
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
    EXPECT_FALSE (text.contains ("<?xml"));
    // The clipboard text carries values and descriptions but no reference to a preset file and no
    // company, so pasting it cannot point at a file.
    EXPECT_FALSE (text.contains ("lastPreset"));
    EXPECT_FALSE (text.contains ("company"));
    EXPECT_TRUE (text.contains ("author=\"Ana &amp; &quot;Bo&quot;\""));
    EXPECT_TRUE (text.contains ("<PARAMS "));
    EXPECT_FALSE (text.contains ("tap=")); // not saveable

    // Moves the parameters back to their defaults, so matching values afterwards can only come
    // from the paste.
    for (const auto& [id, v] : values)
        processor->param (id).setValue (1, nullptr, processor->param (id).defaultValue);

    PluginHeaderComponent::clipboardMenuItemChosen (PluginHeaderComponent::pasteItemId, &header());
    runMessageLoop (10);

    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_NEAR (processor->param (values[i].first).getValue(), copied[i], 1.0e-6) << values[i].first; // as a preset file keeps them

    // Pasting replaces the values but leaves Lead as the current preset.
    EXPECT_EQ (manager().currentFile(), lead);
}

struct HostilePaste
{
    const char* what;
    const char* text; // "$OTHER" stands for the other preset's full path
    // True when the text is accepted and its gain of 5 is applied; false when it must be refused
    // as a whole.
    bool valuesChange;
};

class HostilePastes : public PluginHeaderTest, public ::testing::WithParamInterface<HostilePaste>
{
};

TEST_P (HostilePastes, ChangeNothingOrOnlyTheValuesNeverTheCurrentFile)
{
    const auto lead = writePreset (userFolder().getChildFile ("Lead.vnpreset"), 3.0);
    const auto other = writePreset (userFolder().getChildFile ("Other.vnpreset"), 9.0);
    open();
    load (lead);

    const auto& c = GetParam();
    // The full path is known only at run time, so the table holds a placeholder for it.
    const auto text = juce::String (c.text).replace ("$OTHER", other.getFullPathName());
    juce::SystemClipboard::copyTextToClipboard (text);

    PluginHeaderComponent::clipboardMenuItemChosen (PluginHeaderComponent::pasteItemId, &header());
    runMessageLoop (10);

    EXPECT_EQ (manager().currentFile(), lead);
    // Three different gains tell the outcomes apart: 3 is Lead untouched, 5 is the pasted value,
    // and 9 would mean that the reference had loaded the other preset.
    EXPECT_DOUBLE_EQ (gain(), c.valuesChange ? 5.0 : 3.0);
    // Accepted values count as a modification of the current preset, so its name gains the mark.
    EXPECT_EQ (shownName(), c.valuesChange ? "Lead *" : "Lead");
}

// The first four texts are refused whole. The others are accepted for their gain while the file
// reference in them, relative, absolute or without a path, is ignored; upper-case tags are read
// like lower-case ones.
INSTANTIATE_TEST_SUITE_P (
    Texts, HostilePastes,
    ::testing::Values (
        HostilePaste { "not XML", "gain = 5, from a text editor", false },
        HostilePaste { "empty", "", false },
        HostilePaste { "another product", "<othersynth><PARAMS gain=\"5\"/></othersynth>", false },
        HostilePaste { "truncated", "<vantor><PARAMS gain=\"5\"", false },
        HostilePaste { "escaping reference",
                       "<vantor><PARAMS gain=\"5\"/><lastPreset root=\"USER\" path=\"../../../../x.vnpreset\" dirty=\"0\"/></vantor>",
                       true },
        HostilePaste { "reference to another preset",
                       "<vantor><PARAMS gain=\"5\"/><lastPreset root=\"USER\" path=\"Other.vnpreset\" dirty=\"0\"/></vantor>",
                       true },
        HostilePaste { "absolute legacy path",
                       "<vantor><PARAMS gain=\"5\"/><PARAMSLastLoadedPreset preset=\"$OTHER\" dirty=\"0\"/></vantor>", true },
        HostilePaste { "legacy reload of the current file",
                       "<vantor><PARAMS gain=\"5\"/><PARAMSLastLoadedPreset dirty=\"0\"/></vantor>", true },
        HostilePaste { "upper-case tags", "<VANTOR><PARAMS gain=\"5\"/><LASTPRESET root=\"USER\" path=\"Other.vnpreset\"/></VANTOR>",
                       true }));

//==============================================================================
// A/B comparison

TEST_F (PluginHeaderTest, TheABSequence)
{
    const auto p1 = writePreset (userFolder().getChildFile ("P1.vnpreset"), 11.0);
    const auto p2 = writePreset (userFolder().getChildFile ("P2.vnpreset"), 12.0);
    open();
    auto& h = header();
    auto& undo = processor->undoManager;
    // The starting value while A is live. The first switch stores it in A, and it is the 1 that
    // later returns to A give back.
    setGain (1.0);

    // A fresh B keeps the live values.
    click (*h.stateBButton);
    EXPECT_FALSE (h.isStateAActive);
    EXPECT_TRUE (h.stateBButton->getToggleState());
    EXPECT_FALSE (h.stateAButton->getToggleState());
    EXPECT_DOUBLE_EQ (gain(), 1.0);

    // A -> B -> A restores; B again restores B.
    setGain (2.0);
    click (*h.stateAButton);
    EXPECT_TRUE (h.isStateAActive);
    // Leaving B stored its 2, and entering A brought back the 1 stored at the first switch.
    EXPECT_DOUBLE_EQ (gain(), 1.0);
    click (*h.stateBButton);
    EXPECT_DOUBLE_EQ (gain(), 2.0);

    // Undo and redo one switch each.
    undo.undo();
    // The undo reverses the whole switch at once: the active slot, the toggles and the values. No
    // messages are run before these checks, so it has to happen inside the undo call.
    EXPECT_TRUE (h.isStateAActive);
    EXPECT_TRUE (h.stateAButton->getToggleState());
    EXPECT_DOUBLE_EQ (gain(), 1.0);
    undo.redo();
    EXPECT_FALSE (h.isStateAActive);
    EXPECT_DOUBLE_EQ (gain(), 2.0);

    // The live toggle clicked flips to the other slot.
    click (*h.stateBButton);
    EXPECT_TRUE (h.isStateAActive);
    EXPECT_TRUE (h.stateAButton->getToggleState());
    EXPECT_DOUBLE_EQ (gain(), 1.0);
    click (*h.stateAButton);
    EXPECT_FALSE (h.isStateAActive);
    EXPECT_DOUBLE_EQ (gain(), 2.0);

    // A preset loaded in B and modified comes back with its mark; A keeps no preset.
    load (p1);
    setGain (13.0);
    runMessageLoop (10);
    EXPECT_EQ (shownName(), "P1 *");
    click (*h.stateAButton);
    EXPECT_DOUBLE_EQ (gain(), 1.0);
    click (*h.stateBButton);
    // A slot remembers the file together with the values and the modified state. The gain is the
    // edited 13 and not the 11 in the file, so the slot is restored from its own copy.
    EXPECT_EQ (manager().currentFile(), p1);
    EXPECT_DOUBLE_EQ (gain(), 13.0);
    EXPECT_EQ (shownName(), "P1 *");

    // One left unmodified comes back without it.
    load (p2);
    EXPECT_EQ (shownName(), "P2");
    click (*h.stateAButton);
    click (*h.stateBButton);
    EXPECT_EQ (manager().currentFile(), p2);
    // No edit followed this load, so the slot returns the file's own 12 and an unmarked name.
    EXPECT_DOUBLE_EQ (gain(), 12.0);
    EXPECT_EQ (shownName(), "P2");
}

TEST_F (PluginHeaderTest, ASwitchIsOneUndoStepOfItsOwn)
{
    open();
    auto& undo = processor->undoManager;
    undo.beginNewTransaction();
    // The first step of the history, in a transaction of its own. The switch that follows must not
    // join it.
    setGain (4.0, &undo);

    click (*header().stateBButton);
    undo.beginNewTransaction(); // a widget's gesture begins its own
    setGain (8.0, &undo);
    click (*header().stateAButton);
    // A was left at 4, and the 8 set in B stays behind in B's slot.
    EXPECT_DOUBLE_EQ (gain(), 4.0);

    undo.undo(); // the switch back to A
    EXPECT_FALSE (header().isStateAActive);
    EXPECT_DOUBLE_EQ (gain(), 8.0);
    undo.undo(); // the change made in B
    EXPECT_DOUBLE_EQ (gain(), 4.0);
    EXPECT_FALSE (header().isStateAActive);
    // The gain is 4 on both sides of the first switch, so only the active slot can show that this
    // undo took it back.
    undo.undo(); // the first switch
    EXPECT_TRUE (header().isStateAActive);
}

TEST_F (PluginHeaderTest, CopyCopiesTheStoredSlotNotTheLiveValues)
{
    open();
    auto& h = header();
    setGain (1.0);

    // Before any switch A's slot is empty: B becomes empty and keeps the live values.
    click (*h.copyStateButton);
    // The copy takes over A's content, here nothing, but keeps B's own tag. Entering an empty slot
    // leaves the live values alone, so the gain stays at 1.
    EXPECT_EQ (h.stateBxml.getNumChildElements(), 0);
    EXPECT_EQ (h.stateBxml.getTagName(), "stateBxml");
    click (*h.stateBButton);
    EXPECT_DOUBLE_EQ (gain(), 1.0);

    // Leave B at 2, come back to A (1), change A to 3 and copy: B gets A as last left (1).
    setGain (2.0);
    click (*h.stateAButton);
    click (*h.stateBButton);
    click (*h.stateAButton);
    EXPECT_DOUBLE_EQ (gain(), 1.0);
    // The 3 exists only as a live value, because a slot is written when it is left. The copy
    // therefore puts A's stored 1 into B, and the click on B then loads that 1.
    setGain (3.0);
    click (*h.copyStateButton);
    click (*h.stateBButton);
    EXPECT_DOUBLE_EQ (gain(), 1.0);
    EXPECT_EQ (h.stateAxml.getTagName(), "stateAxml");
}

TEST_F (PluginHeaderTest, AnUndoAfterTheEditorClosedDoesNothingAndKeepsTheHistory)
{
    open();
    auto& undo = processor->undoManager;
    undo.beginNewTransaction();
    setGain (4.0, &undo);
    click (*header().stateBButton);
    // Set without the undo manager, so the old switch remains the latest step in the history.
    setGain (6.0);

    editor.reset();
    openEditor();

    // JUCE's UndoManager clears its whole history when an action reports failure. The old switch
    // therefore has to report success although there is no header left for it to act on, and the
    // same goes for the redo below.
    EXPECT_TRUE (undo.undo()); // the old switch: its bar is gone
    EXPECT_DOUBLE_EQ (gain(), 6.0);
    EXPECT_TRUE (header().isStateAActive);
    EXPECT_TRUE (undo.canUndo());
    EXPECT_TRUE (undo.canRedo());
    EXPECT_TRUE (undo.redo());
    EXPECT_TRUE (undo.undo());
    EXPECT_TRUE (undo.undo()); // the change before it is still there
    // The first recorded change went from 0 to 4, so undoing it restores 0, whatever the untracked
    // change to 6 did in between.
    EXPECT_DOUBLE_EQ (gain(), 0.0);
}

//==============================================================================
// Buttons, arrows and drawing

TEST_F (PluginHeaderTest, UndoAndRedoFollowTheUndoManagerAndTheEnabledState)
{
    open();
    auto& h = header();
    auto& undo = processor->undoManager;
    EXPECT_FALSE (h.undoButton->isEnabled());
    EXPECT_FALSE (h.redoButton->isEnabled());
    EXPECT_EQ (h.undoButton->getTooltip(), "Undo");
    EXPECT_EQ (h.redoButton->getTooltip(), "Redo");

    undo.beginNewTransaction();
    setGain (4.0, &undo);
    // The UndoManager announces changes asynchronously, so the buttons catch up only after
    // messages have run.
    runMessageLoop (10);
    EXPECT_TRUE (h.undoButton->isEnabled());
    EXPECT_FALSE (h.redoButton->isEnabled());

    click (*h.undoButton);
    EXPECT_DOUBLE_EQ (gain(), 0.0);
    EXPECT_FALSE (h.undoButton->isEnabled());
    EXPECT_TRUE (h.redoButton->isEnabled());

    // A button needs both an enabled bar and a step to undo or redo. Disabling the bar hides the
    // manager's answer without losing it, so redo is available again as soon as the bar is
    // enabled.
    h.setEnabled (false);
    EXPECT_FALSE (h.redoButton->isEnabled());
    h.setEnabled (true);
    EXPECT_TRUE (h.redoButton->isEnabled());

    click (*h.redoButton);
    EXPECT_DOUBLE_EQ (gain(), 4.0);
}

TEST_F (PluginHeaderTest, TheArrowsShowWhileTheMouseIsOverTheEnabledBar)
{
    open();
    auto& h = header();
    DesktopMouse mouse (*editor, { 60, 60, 1000, 500 });

    // This point is inside the editor but below the 60 high bar; the later 100, 30 lies within the
    // bar.
    mouse.moveTo ({ 500, 300 });
    runMessageLoop (60);
    EXPECT_FALSE (h.previousPresetButton->isVisible());
    EXPECT_FALSE (h.nextPresetButton->isVisible());

    mouse.moveTo ({ 100, 30 });
    runMessageLoop (60);
    EXPECT_TRUE (h.previousPresetButton->isVisible());
    EXPECT_TRUE (h.nextPresetButton->isVisible());

    // The mouse stays where it is, so the arrows have to follow the enabled state alone, in both
    // directions.
    h.setEnabled (false);
    runMessageLoop (60);
    EXPECT_FALSE (h.nextPresetButton->isVisible());
    h.setEnabled (true);
    runMessageLoop (60);
    EXPECT_TRUE (h.nextPresetButton->isVisible());
}

TEST_F (PluginHeaderTest, TheBarIsLaidOutAndDrawnThroughItsLookAndFeel)
{
    open();
    auto& h = header();
    ASSERT_EQ (h.getBounds(), juce::Rectangle<int> (0, 0, 1000, 60));

    // 1000 x 60 in a wide editor: name 200 wide at x = 0.5 (1000 - 200), y = 0.3 * 60, 0.5 * 60
    // high; the arrows 30 square 4 away; undo 29 square ending at the name's bottom, 87 left of
    // the previous arrow; A 27 square 29 right of the next arrow.
    EXPECT_EQ (h.presetNameButton->getBounds(), juce::Rectangle<int> (400, 18, 200, 30));
    // 400 + 200 + 4 gives 604 for the next arrow, and 400 - 4 - 30 gives 366 for the previous one.
    EXPECT_EQ (h.nextPresetButton->getBounds(), juce::Rectangle<int> (604, 18, 30, 30));
    EXPECT_EQ (h.previousPresetButton->getBounds(), juce::Rectangle<int> (366, 18, 30, 30));
    // 366 - 87 gives 279, and the name's bottom at 48 less 29 gives 19. Redo follows directly at
    // 279 + 29 = 308, and A stands at 604 + 30 + 29 = 663 with its top at 48 - 27 = 21.
    EXPECT_EQ (h.undoButton->getBounds(), juce::Rectangle<int> (279, 19, 29, 29));
    EXPECT_EQ (h.redoButton->getBounds(), juce::Rectangle<int> (308, 19, 29, 29));
    EXPECT_EQ (h.stateAButton->getBounds(), juce::Rectangle<int> (663, 21, 27, 27));
    EXPECT_EQ (h.leftLogoButton->getBounds(), juce::Rectangle<int> (16, 6, 150, 48));
    // The logo button has its place from the start but stays hidden until it is given a shape.
    EXPECT_FALSE (h.leftLogoButton->isVisible());

    // A colour change rebuilds the icon buttons in the new colours, keeping their states.
    click (*h.stateBButton);
    h.setColour (brevin::barBackgroundColourId, juce::Colour (0xff203040));
    h.setColour (brevin::barIconColourId, juce::Colour (0xffff0000));
    // The buttons are read through the header again, because a pointer taken before setColour may
    // refer to a button that has been replaced.
    EXPECT_TRUE (h.stateBButton->getToggleState());
    EXPECT_FALSE (h.stateAButton->getToggleState());
    EXPECT_EQ (h.stateBButton->getRadioGroupId(), PluginHeaderComponent::stateRadioGroupId);
    EXPECT_EQ (h.stateAButton->getTooltip(), "Switch between A/B states");
    EXPECT_EQ (h.stateAButton->getBounds(), juce::Rectangle<int> (663, 21, 27, 27));
    EXPECT_TRUE (h.undoButton->isEnabled()); // the switch can be undone

    auto image = render::snapshot (h);
    // The point lies left of the logo area that starts at 16, so nothing but the background is
    // drawn there.
    EXPECT_TRUE (render::pixelIs (image, 2, 30, juce::Colour (0xff203040)));

    // The A icon's crossbar in the new icon colour.
    int red = 0;
    // Scans the 27 pixel square of the A button, 663 to 689 across and 21 to 47 down, for strongly
    // red pixels.
    for (int y = 21; y < 48; ++y)
        for (int x = 663; x < 690; ++x)
            if (image.getPixelAt (x, y).getRed() > 200 && image.getPixelAt (x, y).getGreen() < 60)
                ++red;
    // A lower limit instead of an exact count, since the edges of a drawn path are blended and
    // their number can vary.
    EXPECT_GT (red, 20);

    // Logos: a shape makes the button visible, and its click reaches the callback.
    juce::Path logo;
    logo.addEllipse (0, 0, 10, 10);
    int clicks = 0;
    h.onLeftLogoClicked = [&]
    { ++clicks; };
    h.setLeftLogoPath (logo);
    EXPECT_TRUE (h.leftLogoButton->isVisible());
    EXPECT_EQ (h.leftLogoButton->getBounds(), juce::Rectangle<int> (16, 6, 150, 48));
    h.leftLogoButton->triggerClick();
    runMessageLoop (10);
    EXPECT_EQ (clicks, 1);
}

TEST_F (PluginHeaderTest, PicturesOfTheBar)
{
    const auto lead = writePreset (userFolder().getChildFile ("Warm Lead.vnpreset"), 3.0, "A warm lead");
    open();
    auto& h = header();
    std::vector<render::SheetCell> cells;
    // Takes one picture, writes it to its own file and keeps it for the sheet, so the sheet shows
    // the states in the order of the calls. The image is returned for tests on its pixels.
    const auto shoot = [&] (const juce::String& caption, const juce::String& file)
    {
        auto image = render::snapshot (h);
        render::writePng (image, "preset-bar", file);
        cells.push_back ({ caption, image });
        return image;
    };

    // The arrows normally follow the mouse. Here they are switched by hand, so the pictures need
    // no simulated pointer.
    for (auto* arrow : { h.previousPresetButton.get(), h.nextPresetButton.get() })
        arrow->setVisible (false);

    shoot ("no preset, mouse away", "bar-normal");
    load (lead);
    shoot ("a preset loaded", "bar-preset");

    for (auto* arrow : { h.previousPresetButton.get(), h.nextPresetButton.get() })
        arrow->setVisible (true);

    const auto hovered = shoot ("mouse over the bar: arrows", "bar-arrows");
    // Counts the pixels in the previous arrow's 30 pixel square that differ from the background by
    // more than the tolerance, to prove that an arrow was really drawn.
    int arrowInk = 0;
    const auto background = h.findColour (brevin::barBackgroundColourId);
    for (int y = 18; y < 48; ++y)
        for (int x = 366; x < 396; ++x)
            if (! render::pixelIs (hovered, x, y, background, 8))
                ++arrowInk;
    EXPECT_GT (arrowInk, 30);

    setGain (5.0);
    runMessageLoop (10);
    shoot ("modified", "bar-modified");

    click (*h.stateBButton);
    shoot ("B live", "bar-state-b");
    // At three times the size the bar is 3000 x 180. The cut from 780 to 2280 corresponds to 260
    // to 760 in the bar, which reaches from the undo button at 279 past the A button at 663.
    render::writePng (render::snapshot (h, 3.0f).getClippedImage ({ 780, 0, 1500, 180 }), "preset-bar", "bar-state-b-zoom");

    processor->undoManager.beginNewTransaction();
    setGain (1.0, &processor->undoManager);
    runMessageLoop (10);
    shoot ("undo available", "bar-undo");

    const auto sheet = render::contactSheet (cells, 1);
    render::writePng (sheet, "preset-bar", "bar-sheet");
}

} // namespace
