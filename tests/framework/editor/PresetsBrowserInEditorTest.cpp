/*
 * Runs the presets browser inside a whole plugin editor, so that the preset manager, the browser's
 * tables and the name in the header bar are checked against each other. Each test writes small
 * preset files to the test folders first and then opens the editor, because the browser's tabs
 * depend on what is on disk. Actions go through the manager or the table's own handlers, and the
 * message loop must run before the bar or the tables are read. Teardown takes the editor down
 * before the processor it refers to.
 */
#include <gtest/gtest.h>

#include "framework/editor/PluginHeaderComponent.h"
#include "framework/editor/PluginWindowsHolder.h"
#include "framework/editor/PresetsBrowserTabbedComponent.h"
#include "framework/gui/AnimatedComponent.h"
#include "framework/model/PresetFileManager.h"
#include "framework/model/PresetFolders.h"
#include "support/EditorSeams.h"
#include "support/MessagePump.h"
#include "support/RenderHarness.h"
#include "support/ShellTestEditor.h"
#include "support/TestFolders.h"
#include "support/TestPluginProcessor.h"
#include "support/WaitUntil.h"

#include <memory>

namespace
{
using namespace vantor::test;
using brevin::PresetFolders;
using brevin::PresetsBrowserTabbedComponent;
using brevin::PresetsTable;

juce::File userFolder() { return PresetFolders::userPresetsFolder (PresetFolders::makerName, "vantor"); }

// Writes a minimal preset, a root element with one PARAMS child that carries the gain, and creates
// missing parent folders so that paths such as "Basics/Pad Wide.vnpreset" work. The file is
// returned so that a test can initialise a constant with it.
juce::File writePreset (const juce::File& file, double gain)
{
    juce::XmlElement root ("vantor");
    root.createNewChildElement ("PARAMS")->setAttribute ("gain", gain);
    file.getParentDirectory().createDirectory();
    root.writeTo (file);
    return file;
}

/** The shell with its bars and windows, on the test processor. */
class BrowserInEditorTest : public ::testing::Test
{
protected:
    void SetUp() override { TestFolders::resetSupportFolders(); }

    void TearDown() override
    {
        // Menus are dismissed and the loop is run while the editor still exists; the editor then
        // goes before the processor, which it holds by reference.
        juce::PopupMenu::dismissAllActiveMenus();
        runMessageLoop (20);
        editor.reset();
        processor.reset();
    }

    // Must be called after a test has written its presets, and before browser(), manager() or
    // shownName(), which dereference the pointers made here.
    void open()
    {
        processor = std::make_unique<TestPluginProcessor>();
        editor = std::make_unique<ShellTestEditor> (*processor, displays, host);
        editor->layout = [] (ShellTestEditor& e)
        {
            if (e.header != nullptr)
                e.header->setBounds (0, 0, e.getWidth(), 60);
        };
        editor->setSize (1000, 500);
        runMessageLoop (10);
    }

    // Null when the window holds some other kind of component, which the first test relies on for
    // its check.
    PresetsBrowserTabbedComponent* browser() const
    {
        return dynamic_cast<PresetsBrowserTabbedComponent*> (editor->windowsHolder->presetsBrowser.get());
    }

    brevin::PresetFileManager& manager() { return *processor->presetsManager; }
    juce::String shownName() { return editor->header->presetNameButton->getButtonText(); }

    // Both fakes are handed to the editor's constructor, so they are declared before it and are
    // destroyed after it.
    FakeDisplays displays { { 0, 0, 1920, 1080 }, { 0, 0, 1920, 1040 } };
    FakeHostActivity host;
    std::unique_ptr<TestPluginProcessor> processor;
    std::unique_ptr<ShellTestEditor> editor;
};

TEST_F (BrowserInEditorTest, EveryEditorsBrowserWindowsHoldTheFrameworksBrowser)
{
    writePreset (userFolder().getChildFile ("Lead.vnpreset"), 1.0);
    open();

    auto* presets = browser();
    auto* midi = dynamic_cast<PresetsBrowserTabbedComponent*> (editor->windowsHolder->midiPresetsBrowser.get());
    ASSERT_NE (presets, nullptr);
    ASSERT_NE (midi, nullptr);

    EXPECT_EQ (presets->presetManager, processor->presetsManager.get());
    EXPECT_EQ (midi->presetManager, processor->midiPresetsManager.get());
    // Only a user preset is on disk, so no factory or designers tab comes before it: user is 0 and
    // recent follows at 1.
    EXPECT_EQ (presets->getUserTabIndex(), 0);
    EXPECT_EQ (presets->getRecentTabIndex(), 1);
    EXPECT_EQ (midi->getFactoryTabIndex(), -1);
    EXPECT_EQ (midi->getDesignersTabIndex(), -1);
    EXPECT_EQ (midi->getRecentTabIndex(), midi->getNumTabs() - 1);
    EXPECT_EQ (presets->getParentComponent(), editor->windowsHolder->presetsBrowserWindow.get());

    // The preferences window's tabs fade as the browser's do.
    auto& preferences = *editor->windowsHolder->preferencesTabs;
    // The final true gives the tab component ownership of the new content component, so the test
    // does not delete it.
    preferences.addTab ("General", juce::Colours::grey, new juce::Component(), true);
    auto* tab = dynamic_cast<brevin::AnimatedComponent<juce::TabBarButton>*> (preferences.getTabbedButtonBar().getTabButton (0));
    ASSERT_NE (tab, nullptr);
    EXPECT_EQ (tab->animator.getDuration (brevin::ComponentMouseAnimator::exit), 120);
}

TEST_F (BrowserInEditorTest, DeletingTheCurrentPresetFromTheBrowserResetsTheBar)
{
    // Gives a delete that moves files to the Linux trash a destination under the test home.
    TestFolders::home().getChildFile (".local/share/Trash/files").createDirectory();
    const auto lead = writePreset (userFolder().getChildFile ("Lead.vnpreset"), 1.0);
    open();
    manager().loadPresetFile (lead, nullptr);
    runMessageLoop (20);
    ASSERT_EQ (shownName(), "Lead");

    // A bank's tab index also indexes bankBrowsers, because the bank tabs stand before the recent
    // tab.
    auto& user = *browser()->bankBrowsers[browser()->getUserTabIndex()];
    // The menu's choice handler is called directly with the item, the table and the path, so no
    // popup has to be opened.
    PresetsTable::contextMenuItemChosen (PresetsTable::deleteItem, &user.presetsTable, lead.getFullPathName());
    runMessageLoop (20);

    EXPECT_FALSE (lead.exists());
    EXPECT_EQ (manager().currentFile(), juce::File());
    EXPECT_EQ (shownName(), "Presets...");
}

TEST_F (BrowserInEditorTest, RenamingTheModifiedCurrentPresetKeepsItsValuesAndItsMark)
{
    const auto lead = writePreset (userFolder().getChildFile ("Lead.vnpreset"), 1.0);
    open();
    manager().loadPresetFile (lead, nullptr);
    // The file holds 1.0 and the parameter now 7.0, so the preset counts as modified and the bar
    // adds " *" to its name.
    processor->param ("gain").setValue (1, nullptr, 7.0);
    runMessageLoop (20);
    ASSERT_EQ (shownName(), "Lead *");

    auto& b = *browser();
    auto& user = *b.bankBrowsers[b.getUserTabIndex()];
    // The table fills some time after the load, so the rename waits until the preset is listed.
    ASSERT_TRUE (waitUntil ([&user, &lead]
                            { return user.presetPaths.contains (lead.getFullPathName()); },
                            10000));

    // The edit of the name cell, as the table reports it.
    user.presetsTable.getModel().listeners.call ([&user, &lead] (brevin::PresetsTableListener& l)
                                                 { l.presetRenamed (&user.presetsTable, lead.getFullPathName(), "Lead Renamed"); });
    runMessageLoop (30);

    // The new name comes without folder or extension; the renamed file keeps both from the old
    // one.
    const auto renamed = userFolder().getChildFile ("Lead Renamed.vnpreset");
    EXPECT_TRUE (renamed.existsAsFile());
    EXPECT_FALSE (lead.exists());
    EXPECT_EQ (manager().currentFile(), renamed);
    EXPECT_TRUE (manager().modified());
    // Had the rename reloaded the file, the value would be back at 1.0 and the modified mark gone.
    EXPECT_DOUBLE_EQ (processor->param ("gain").getValue(), 7.0);
    EXPECT_EQ (shownName(), "Lead Renamed *");
    EXPECT_TRUE (waitUntil ([&user, &renamed]
                            { return user.presetPaths.contains (renamed.getFullPathName())
                                     && user.presetsTable.getSelectedPresetPath() == renamed.getFullPathName(); },
                            10000));
    EXPECT_EQ (manager().recentFiles()[0], renamed.getFullPathName());
}

TEST_F (BrowserInEditorTest, RendersTheBrowserWindowInTheEditor)
{
    const auto factory = PresetFolders::factoryPresetsFolder (PresetFolders::makerName, "vantor");
    writePreset (factory.getChildFile ("Basics/Lead Bright.vnpreset"), 1.0);
    writePreset (factory.getChildFile ("Basics/Pad Wide.vnpreset"), 2.0);
    writePreset (userFolder().getChildFile ("Mine/Lead Mine.vnpreset"), 3.0);
    writePreset (userFolder().getChildFile ("Mine/Echoes.vnpreset"), 4.0);
    open();
    // Loaded before the window is shown, so the browser has to open on the factory tab with this
    // row already selected.
    manager().loadPresetFile (factory.getChildFile ("Basics/Pad Wide.vnpreset"), nullptr);

    editor->windowsHolder->showPresetsBrowserWindow();
    auto& window = *editor->windowsHolder->presetsBrowserWindow;
    auto& b = *browser();
    auto& bank = *b.bankBrowsers[b.getFactoryTabIndex()];
    ASSERT_TRUE (waitUntil ([&bank]
                            { return bank.presetsTable.getSelectedPresetPath().endsWith ("Pad Wide.vnpreset"); },
                            10000));
    // The selection is already right here; the extra time lets pending repaints finish before the
    // snapshot.
    runMessageLoop (100);

    EXPECT_TRUE (window.isVisible());
    EXPECT_EQ (b.getCurrentTabIndex(), b.getFactoryTabIndex());
    render::writePng (render::snapshot (window), "presets-browser", "browser-window-in-editor");
}

} // namespace
