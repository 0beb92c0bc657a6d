/*
 * Tests the holder that builds the editor's seven inner windows, sizes and opens them, and ties
 * them to the editor and the host. Each test works on the holder inside a real editor shell, with
 * faked displays and host activity. Sizes come from fractions of the editor's size, limited by
 * each window's minimum, and are worked out on opening and again when the editor is resized. Other
 * tests follow the blocking of the editor, the saving of presets through the confirmation and the
 * MIDI save window, and the hiding when the host goes to the background. Fractions are unset until
 * a test calls setProductRatios().
 */
#include <gtest/gtest.h>

#include "framework/editor/PluginWindowsHolder.h"
#include "framework/gui/BrevinColourIds.h"
#include "framework/model/PresetFileManager.h"
#include "plugin/engine/CorvaleAudioProcessor.h"
#include "support/EditorSeams.h"
#include "support/PresetManagerFixtures.h"
#include "support/RenderHarness.h"
#include "support/ShellTestEditor.h"
#include "support/TestFolders.h"
#include "support/WaitUntil.h"

#include <memory>
#include <vector>

namespace
{
using brevin::NonModalTopWindow;
using brevin::PluginWindowsHolder;
using namespace vantor::test;

/** The real editor shell over the delay's processor at 900 x 450, with this product's window
    fractions.
*/
class WindowsHolderTest : public ::testing::Test
{
protected:
    // The folders are reset before the processor is built, so it starts from fresh ones. The
    // editor comes last because it needs the processor, and at 900 x 450 it gives the numbers the
    // tests below expect.
    void SetUp() override
    {
        TestFolders::resetSupportFolders();
        processor = std::make_unique<CorvaleAudioProcessor>();
        editor = std::make_unique<ShellTestEditor> (*processor, displays, activity);
        editor->setSize (900, 450);
        runMessageLoop (10);
    }

    // Reverse order of building: the editor refers to the processor and must go first.
    void TearDown() override
    {
        editor.reset();
        processor.reset();
    }

    PluginWindowsHolder& holder() { return *editor->windowsHolder; }

    // Each pair is width and height as a fraction of the editor. At 900 x 450 the save window's
    // 0.5 and 0.7 give 450 x 315.
    void setProductRatios()
    {
        auto& h = holder();
        h.titleBarHeightRatio = 0.04f;
        h.preferencesWindowRatio = { 0.4f, 0.55f };
        h.freezerWindowRatio = { 0.3f, 0.55f };
        h.saveWindowRatio = { 0.5f, 0.7f };
        h.browserWindowRatio = { 0.65f, 0.7f };
        h.confirmWindowRatio = { 0.5f, 0.3f };
        h.tabBarDepthRatio = 0.06f;
    }

    // Listed in the order in which the holder registers its windows. The tests compare by index,
    // so a new window must go in the same place here and in their lists.
    std::vector<NonModalTopWindow*> allWindows()
    {
        auto& h = holder();
        return { h.savePresetWindow.get(), h.presetsBrowserWindow.get(), h.confirmSaveWindow.get(), h.freezerWindow.get(),
                 h.midiSavePresetWindow.get(), h.midiPresetsBrowserWindow.get(), h.preferencesWindow.get() };
    }

    // The user area is 30 pixels shorter than the display, as with a taskbar at the bottom.
    FakeDisplays displays { { 0, 0, 1920, 1080 }, { 0, 0, 1920, 1050 } };
    FakeHostActivity activity;
    std::unique_ptr<CorvaleAudioProcessor> processor;
    std::unique_ptr<ShellTestEditor> editor;
};

TEST_F (WindowsHolderTest, BuildsSevenHiddenWindowsInsideTheEditor)
{
    auto& h = holder();
    const auto windows = allWindows();

    // An assertion and not an expectation, because the loop below indexes both lists up to 7.
    ASSERT_EQ (h.windows.size(), 7);

    for (int i = 0; i < 7; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (h.windows[i].getComponent(), windows[(size_t) i]); // registration order
        EXPECT_EQ (windows[(size_t) i]->getParentComponent(), editor.get());
        EXPECT_FALSE (windows[(size_t) i]->isOnDesktop());
        EXPECT_FALSE (windows[(size_t) i]->isVisible());
        EXPECT_EQ (windows[(size_t) i]->findColour (juce::ResizableWindow::backgroundColourId),
                   editor->findColour (brevin::pluginWindowBackgroundColourId));
    }

    EXPECT_EQ (h.savePresetWindow->getName(), "vantor - Save Preset");
    EXPECT_EQ (h.presetsBrowserWindow->getName(), "vantor - Presets Browser");
    EXPECT_EQ (h.confirmSaveWindow->getName(), "Save Preset");
    EXPECT_EQ (h.freezerWindow->getName(), "Freeze Parameters");
    EXPECT_EQ (h.midiSavePresetWindow->getName(), "vantor - Save MIDI Preset");
    EXPECT_EQ (h.midiPresetsBrowserWindow->getName(), "vantor - MIDI Presets Browser");
    EXPECT_EQ (h.preferencesWindow->getName(), "vantor");

    // Which ones hide with the host, which ones block the editor, and their borders.
    std::vector<bool> hides, blocks;
    // The two lists follow the window order: all but the preferences hide with the host, and only
    // the confirmation and the preferences have the editor as modal parent.
    for (auto* w : windows)
    {
        hides.push_back (w->getHideWhenHostInactive());
        blocks.push_back (w->getModalParent() == editor.get());
    }
    EXPECT_EQ (hides, (std::vector<bool> { true, true, true, true, true, true, false }));
    EXPECT_EQ (blocks, (std::vector<bool> { false, false, true, false, false, false, true }));

    EXPECT_EQ (h.confirmSaveWindow->getCloseButton(), nullptr);
    EXPECT_EQ (h.confirmSaveWindow->getOwnerComponent(), nullptr);
    EXPECT_EQ (h.presetsBrowserWindow->getExtraBorder(), juce::BorderSize<int> (5));
    EXPECT_EQ (h.midiPresetsBrowserWindow->getExtraBorder(), juce::BorderSize<int> (10));
    EXPECT_EQ (h.preferencesWindow->getExtraBorder(), juce::BorderSize<int> (0, 0, 2, 0));
    EXPECT_EQ (h.confirmSaveDialog->getMessageLabel().getText(), "Update preset with current settings?");
    EXPECT_EQ (h.freezerWindow->getContentComponent(), h.freezer.get());
    EXPECT_EQ (h.savePresetWindow->getSavePresetComponent().manager, processor->presetsManager.get());
    EXPECT_EQ (h.midiSavePresetWindow->getSavePresetComponent().manager, processor->midiPresetsManager.get());
    EXPECT_EQ ((int) h.midiSavePresetWindow->getSavePresetComponent().banksTree->getFileTree().getProperties()["iconFolderStyle"], 3);
    EXPECT_FALSE (h.savePresetWindow->isResizable());
    EXPECT_TRUE (h.presetsBrowserWindow->isResizable());
}

TEST_F (WindowsHolderTest, SizesAndMinimums)
{
    // The border holds the least number of pixels that must stay visible when a window is pushed
    // off each side, in the order top, left, bottom, right.
    struct Row
    {
        NonModalTopWindow* window;
        int width, height, minimumWidth, minimumHeight;
        juce::BorderSize<int> onscreen;
    };

    auto& h = holder();
    const std::vector<Row> rows {
        { h.savePresetWindow.get(), 450, 300, 450, 300, { 300, 30, 30, 30 } },
        { h.presetsBrowserWindow.get(), 600, 300, 600, 300, { 300, 30, 30, 30 } },
        { h.confirmSaveWindow.get(), 320, 100, 320, 100, { 130, 300, 130, 300 } },
        { h.freezerWindow.get(), 300, 300, 300, 300, { 300, 30, 30, 30 } },
        { h.midiSavePresetWindow.get(), 450, 300, 450, 300, { 300, 30, 30, 30 } },
        { h.midiPresetsBrowserWindow.get(), 600, 300, 450, 300, { 300, 30, 30, 30 } },
        { h.preferencesWindow.get(), 350, 250, 350, 250, { 350, 350, 350, 350 } },
    };

    // In the rows a window's first size is also its minimum, except for the MIDI browser: it
    // starts 600 wide but may shrink to 450.
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.window->getName());
        EXPECT_EQ (row.window->getWidth(), row.width);
        EXPECT_EQ (row.window->getHeight(), row.height);
        auto* constrainer = row.window->getConstrainer();
        ASSERT_NE (constrainer, nullptr);
        EXPECT_EQ (constrainer->getMinimumWidth(), row.minimumWidth);
        EXPECT_EQ (constrainer->getMinimumHeight(), row.minimumHeight);
        EXPECT_EQ (constrainer->getMinimumWhenOffTheTop(), row.onscreen.getTop());
        EXPECT_EQ (constrainer->getMinimumWhenOffTheLeft(), row.onscreen.getLeft());
        EXPECT_EQ (constrainer->getMinimumWhenOffTheBottom(), row.onscreen.getBottom());
        EXPECT_EQ (constrainer->getMinimumWhenOffTheRight(), row.onscreen.getRight());
    }

    // This explains the MIDI browser's smaller minimum: it uses the save windows' constrainer,
    // with 450 x 300, and not one with the preset browser's 600.
    EXPECT_EQ (h.midiPresetsBrowserWindow->getConstrainer(), &h.saveConstrainer);
}

TEST_F (WindowsHolderTest, TheOpeningRuleAtTheProductsFractions)
{
    setProductRatios();
    auto& h = holder();

    // (int) (factor x editor size), never below the window's minimum.
    struct Row
    {
        // Opened through the holder's own show methods, since those apply the fractions. Calling
        // showWindow() directly would skip that step.
        std::function<void()> open;
        NonModalTopWindow* window;
        int width, height;
    };

    // Each product is cut and not rounded: 450 x 0.55 = 247.5 gives 247, which is then raised to
    // the minimum. Width and height are limited separately, so the preferences keep their 360 and
    // only the height is raised to 250.
    const std::vector<Row> rows {
        { [&h]
          { h.showFreezerWindow(); },
          h.freezerWindow.get(), 300, 300 }, // 270 x 247 is below 300 x 300
        { [&h]
          { h.showSavePresetWindow(); },
          h.savePresetWindow.get(), 450, 315 },
        { [&h]
          { h.showPresetsBrowserWindow(); },
          h.presetsBrowserWindow.get(), 600, 315 }, // 585 is below 600
        { [&h]
          { h.showMidiPresetsBrowserWindow(); },
          h.midiPresetsBrowserWindow.get(), 585, 315 }, // its minimum is 450
        { [&h]
          { h.showMidiSavePresetWindow(); },
          h.midiSavePresetWindow.get(), 450, 315 },
        { [&h]
          { h.showPreferencesWindow (0); },
          h.preferencesWindow.get(), 360, 250 }, // 247 is below 250
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.window->getName());
        row.open();
        EXPECT_TRUE (row.window->isVisible());
        EXPECT_EQ (row.window->getWidth(), row.width);
        EXPECT_EQ (row.window->getHeight(), row.height);
        // Centred on the editor (to within the rounding of odd sizes).
        EXPECT_NEAR (row.window->getBounds().getCentreX(), 450, 1);
        EXPECT_NEAR (row.window->getBounds().getCentreY(), 225, 1);
        // Hidden before the next row opens, as showing one window can change another: opening the
        // preferences hides the preset browser.
        row.window->showWindow (false);
    }

    // With the fractions set the browsers are fixed in size; without them resizable again.
    h.showPresetsBrowserWindow();
    EXPECT_FALSE (h.presetsBrowserWindow->isResizable());
    h.presetsBrowserWindow->showWindow (false);
    // An empty pair means no fraction. The same window must become resizable again at its next
    // opening, so this is decided on each opening and not once.
    h.browserWindowRatio = {};
    h.showPresetsBrowserWindow();
    EXPECT_TRUE (h.presetsBrowserWindow->isResizable());
    EXPECT_EQ (h.presetsBrowserWindow->getBounds().getWidth(), 600);
    h.presetsBrowserWindow->showWindow (false);
}

TEST_F (WindowsHolderTest, WithoutFractionsTheWindowsOpenAtTheirDefaultSizes)
{
    auto& h = holder();
    // A size other than the default, to show that opening puts the window back to 300 x 300 and
    // doesn't keep the last size.
    h.freezerWindow->setSize (420, 380);
    h.showFreezerWindow();
    // Centred in 900 x 450: (900 - 300) / 2 = 300 and (450 - 300) / 2 = 75.
    EXPECT_EQ (h.freezerWindow->getBounds(), juce::Rectangle<int> (300, 75, 300, 300));
    h.freezerWindow->showWindow (false);
}

TEST_F (WindowsHolderTest, AResizeReappliesTheFractionsAndMovesByHalfTheChange)
{
    setProductRatios();
    auto& h = holder();
    h.showFreezerWindow();
    // The figures after the resize are worked out from this position, so the test stops if it is
    // not met.
    ASSERT_EQ (h.freezerWindow->getBounds(), juce::Rectangle<int> (300, 75, 300, 300));

    editor->setSize (1200, 600);

    // 360 x 330 at (300, 75), then a further half of the far edges' move: (660 - 600) / 2 and
    // (405 - 375) / 2.
    EXPECT_EQ (h.freezerWindow->getBounds(), juce::Rectangle<int> (330, 90, 360, 330));

    // Only the freezer is open, but hidden windows must get the new title bar height too.
    for (auto* window : allWindows())
        EXPECT_EQ (window->getTitleBarHeight(), 24) << window->getName(); // round (600 x 0.04)

    // A small editor: the title bar never goes below 20, and the windows stay inside.
    editor->setSize (636, 318);
    EXPECT_EQ (h.freezerWindow->getTitleBarHeight(), 20);
    const auto inside = editor->getLocalBounds();
    EXPECT_TRUE (inside.intersects (h.freezerWindow->getBounds()));
    // The window is about as high as the editor now, so the test asks only that 30 pixels of its
    // height stay reachable.
    EXPECT_GE (h.freezerWindow->getBounds().getIntersection (inside).getHeight(), 30);

    // The tab bar of the preferences follows the editor's height.
    EXPECT_EQ (h.preferencesTabs->getTabBarDepth(), juce::roundToInt (318 * 0.06f));
    h.freezerWindow->showWindow (false);
}

TEST_F (WindowsHolderTest, ABlockingWindowDisablesAllButTheWorkaroundButtonAndRestoresExactly)
{
    auto& h = holder();
    juce::Component panel, lockedPanel;
    editor->addAndMakeVisible (panel);
    editor->addAndMakeVisible (lockedPanel);
    // Disabled before any window blocks the editor. It shows that unblocking restores the earlier
    // state and doesn't simply enable every child.
    lockedPanel.setEnabled (false);

    // Collects the names of the children that are enabled and visible. Equal lists before and
    // after mean that blocking has left no trace on them.
    auto statesOfOthers = [&]
    {
        std::vector<juce::String> enabled;
        for (auto* child : editor->getChildren())
            if (child->isEnabled() && child->isVisible())
                enabled.push_back (child->getName().isEmpty() ? "?" : child->getName());
        return enabled;
    };

    panel.setName ("panel");
    lockedPanel.setName ("locked");
    // Taken while the holder's windows are hidden, so none of them is in the list.
    const auto before = statesOfOthers();

    h.confirmSaveWindow->showWindow (true);
    EXPECT_FALSE (panel.isEnabled());
    EXPECT_TRUE (h.confirmSaveWindow->isEnabled());
    EXPECT_TRUE (editor->dialogWorkaroundTb.isEnabled());

    // Goes through all children, the holder's hidden windows included. The workaround button is
    // left out by name because it must stay usable while the editor is blocked.
    for (auto* child : editor->getChildren())
        if (child != h.confirmSaveWindow.get() && child->getName() != "dialogWorkaroundTb")
            EXPECT_FALSE (child->isEnabled()) << child->getName();

    // The preferences over the confirmation leave the confirmation disabled.
    h.showPreferencesWindow (0);
    // Blocking nests: the second window disables the first one like any other child of the editor.
    EXPECT_FALSE (h.confirmSaveWindow->isEnabled());
    EXPECT_TRUE (h.preferencesWindow->isEnabled());

    h.preferencesWindow->showWindow (false);
    // Closing the inner window restores the state it found, in which the confirmation was enabled
    // and the panel still disabled by it.
    EXPECT_TRUE (h.confirmSaveWindow->isEnabled());
    EXPECT_FALSE (panel.isEnabled());

    h.confirmSaveWindow->showWindow (false);
    EXPECT_EQ (statesOfOthers(), before);
    EXPECT_TRUE (panel.isEnabled());
    EXPECT_FALSE (lockedPanel.isEnabled());
}

TEST_F (WindowsHolderTest, ConfirmOkSavesToThePendingPathAndCancelOnlyHides)
{
    auto& h = holder();
    auto& presets = *processor->presetsManager;
    const auto target = presets.userFolder.getChildFile ("Current.vnpreset");
    // The dialog doesn't carry the path itself. Whoever opens the confirmation sets this first,
    // and OK saves there.
    h.pendingSavePath = target.getFullPathName();

    h.confirmSaveWindow->showWindow (true);
    h.confirmSaveDialog->getFirstButton().triggerClick(); // cancel
    // triggerClick() posts the click, so the loop has to run before the result can be seen.
    runMessageLoop (20);
    EXPECT_FALSE (h.confirmSaveWindow->isVisible());
    EXPECT_FALSE (target.exists());

    // A value that can be recognised in the saved file, to prove that the current settings were
    // written.
    processor->getParam (CorvaleAudioProcessor::ParamIndex::drive).setValue (brevin::ParamChangeSource::widget, nullptr, 42.0);
    h.confirmSaveWindow->showWindow (true);
    h.confirmSaveDialog->getSecondButton().triggerClick(); // ok
    runMessageLoop (20);
    EXPECT_FALSE (h.confirmSaveWindow->isVisible());
    // Stops here if nothing was saved, since the parsing below needs the file.
    ASSERT_TRUE (target.existsAsFile());
    auto xml = juce::parseXML (target);
    ASSERT_NE (xml, nullptr);
    // The file holds the parameter's own value of 42 and not one scaled to 0..1. The tolerance
    // allows for the conversion to text and back.
    EXPECT_NEAR (xml->getChildByName ("PARAMS")->getDoubleAttribute ("drive"), 42.0, 1e-4);
}

TEST_F (WindowsHolderTest, ConfirmNeverWritesOutsideTheUserFolder)
{
    auto& h = holder();
    const auto outside = TestFolders::root().getChildFile ("outside/Desk.vnpreset");
    // The folder is created so that a missing directory can't be what stops the write: an
    // unchanged snapshot then means the save was refused.
    outside.getParentDirectory().createDirectory();

    for (const juce::String path : { outside.getFullPathName(), juce::String(), juce::String ("relative.vnpreset") })
    {
        // Taken again for each path over the whole test root, so a file that lands anywhere below
        // it fails the case.
        const auto before = FolderSnapshot::of (TestFolders::root());
        h.pendingSavePath = path;
        h.confirmSaveWindow->showWindow (true);
        // The handler is called directly instead of through a click, so it has finished when the
        // folders are compared, and no message loop is needed.
        h.confirmDialogButtonClicked (h.confirmSaveDialog.get(), false);
        EXPECT_FALSE (h.confirmSaveWindow->isVisible());
        EXPECT_TRUE (before == FolderSnapshot::of (TestFolders::root())) << path;
    }
}

TEST_F (WindowsHolderTest, TheBrowserHidesWithTheHostAndThePreferencesStay)
{
    auto& h = holder();
    h.showPresetsBrowserWindow();
    h.showPreferencesWindow (0); // hides the browser
    EXPECT_FALSE (h.presetsBrowserWindow->isVisible());
    h.preferencesWindow->showWindow (false);

    h.showPresetsBrowserWindow();
    // Shown directly and not through showPreferencesWindow(), which would hide the browser again.
    // Both have to be visible for this test.
    h.preferencesWindow->showWindow (true);
    ASSERT_TRUE (h.presetsBrowserWindow->isVisible());

    h.showMidiPresetsBrowserWindow();
    h.showFreezerWindow();
    h.showSavePresetWindow();
    h.showMidiSavePresetWindow();
    const std::vector<NonModalTopWindow*> hiding { h.presetsBrowserWindow.get(), h.midiPresetsBrowserWindow.get(), h.freezerWindow.get(),
                                                   h.savePresetWindow.get(), h.midiSavePresetWindow.get() };

    // Each one asks the editor's seam: with the host in front they stay.
    runMessageLoop (130);
    for (auto* w : hiding)
        EXPECT_TRUE (w->isVisible()) << w->getName();

    activity.inForeground = false;
    runMessageLoop (130);
    for (auto* w : hiding)
        EXPECT_FALSE (w->isVisible()) << w->getName();
    // The preferences are the one window built not to hide with the host.
    EXPECT_TRUE (h.preferencesWindow->isVisible());

    activity.inForeground = true;
    // The windows come back without being opened again, so hiding with the host must not count as
    // being closed by the user.
    runMessageLoop (130);
    for (auto* w : hiding)
        EXPECT_TRUE (w->isVisible()) << w->getName();

    for (auto* w : hiding)
        w->showWindow (false);

    h.preferencesWindow->showWindow (false);
    h.presetsBrowserWindow->showWindow (false);
}

TEST_F (WindowsHolderTest, RendersEachWindowInTheEditor)
{
    setProductRatios();
    // A plain background with a line every 50 pixels, so that a window's position and width can be
    // read off the pictures.
    editor->painter = [] (juce::Graphics& g, ShellTestEditor& e)
    {
        g.fillAll (juce::Colour (0xff3a3f44));
        g.setColour (juce::Colours::white.withAlpha (0.2f));
        for (int x = 0; x < e.getWidth(); x += 50)
            g.drawVerticalLine (x, 0.0f, (float) e.getHeight());
    };
    auto& h = holder();
    // The last argument hands the new component over to the tab, which then deletes it.
    h.preferencesTabs->addTab ("General", juce::Colours::transparentBlack, new juce::Component(), true);

    processor->frozenManager->setFrozen ("bypass", true);
    std::vector<render::SheetCell> cells;

    const std::vector<std::pair<juce::String, std::function<NonModalTopWindow*()>>> openers {
        { "save preset", [&h]
          { h.showSavePresetWindow(); return h.savePresetWindow.get(); } },
        { "presets browser (empty disk)", [&h]
          { h.showPresetsBrowserWindow(); return h.presetsBrowserWindow.get(); } },
        { "confirm save", [&h]
          {
              h.confirmSaveWindow->setSize (h.confirmSaveWindow->getWidth(), h.confirmSaveWindow->getHeight());
              // The confirmation is shown directly here, so the test centres it itself: (450, 225)
              // is the middle of the 900 x 450 editor.
              h.confirmSaveWindow->setCentrePosition (450, 225);
              h.confirmSaveWindow->showWindow (true);
              return h.confirmSaveWindow.get();
          } },
        { "freezer", [&h]
          { h.showFreezerWindow(); return h.freezerWindow.get(); } },
        { "save MIDI preset", [&h]
          { h.showMidiSavePresetWindow(); return h.midiSavePresetWindow.get(); } },
        { "MIDI presets browser (empty disk)", [&h]
          { h.showMidiPresetsBrowserWindow(); return h.midiPresetsBrowserWindow.get(); } },
        { "preferences", [&h]
          { h.showPreferencesWindow (0); return h.preferencesWindow.get(); } },
    };

    for (const auto& [caption, open] : openers)
    {
        // Each opener shows its window and returns it, so that the loop can hide it again and
        // every picture holds one window only.
        auto* window = open();
        // Gives the window time to settle and load its content before the picture is taken.
        runMessageLoop (250);
        cells.push_back ({ caption, render::snapshot (*editor) });
        window->showWindow (false);
    }

    // Only the existence of the file is checked. No pixels are compared; the sheet is there to be
    // looked at.
    EXPECT_TRUE (render::writePng (render::contactSheet (cells, 2), "windows", "editor-windows").existsAsFile());
}

} // namespace

namespace
{
// Can use the fixture from the block above, because all unnamed namespaces at the same level of
// one source file are the same namespace. The test saves through the window's own component, from
// choosing a folder to pressing Return.
TEST_F (WindowsHolderTest, TheMidiSaveWindowSavesIntoTheMappingsUserFolder)
{
    auto& h = holder();
    auto& midi = *processor->midiPresetsManager;
    // The folder has to exist on disk before the tree can list and select it.
    midi.userFolder.createDirectory();
    h.showMidiSavePresetWindow();

    auto& d = h.midiSavePresetWindow->getSavePresetComponent();
    EXPECT_EQ (d.userFolderPath, midi.userFolder.getFullPathName());
    auto& tree = d.banksTree->getFileTree();
    // The tree reads its folders in the background, so a selection made too early finds nothing.
    // It is tried again on each pass until it holds, and the test stops if it never does.
    ASSERT_TRUE (waitUntil ([&]
                            {
                                tree.setSelectedFile (midi.userFolder);
                                return tree.getSelectedFile (0) == midi.userFolder; },
                            10000));
    // With true the editor tells its listeners of the change. That goes through the message queue,
    // hence the short run of the loop before Return.
    d.nameEditor.setText ("Mapping", true);
    runMessageLoop (20);
    d.textEditorReturnKeyPressed (d.nameEditor);

    // Only the bare name was typed; the manager's extension is added when saving. A successful
    // save also hides the window.
    EXPECT_TRUE (midi.userFolder.getChildFile ("Mapping" + midi.extension).existsAsFile());
    EXPECT_FALSE (h.midiSavePresetWindow->isVisible());
}
} // namespace
