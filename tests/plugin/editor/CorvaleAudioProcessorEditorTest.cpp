/*
 * Checks how the product editor opens, what it is built from and how it behaves in a host window.
 * Size, theme and the other settings are read while the editor is constructed, so the tests store
 * them first and open the editor afterwards. Tables of cases restart the fixture for each row to
 * get a fresh processor and fresh preferences. Clicks and repaints go through the message queue,
 * so those tests run the message loop before looking at the result. The last test builds its own
 * editor subclass to count paints.
 */
#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/TipsComponent.h"
#include "framework/model/PreferencesStateManager.h"
#include "plugin/editor/CorValeBackgroundComponent.h"
#include "plugin/editor/CorvalePluginEntry.h"
#include "plugin/editor/CorvaleThemeColours.h"
#include "support/CorvaleEditorFixture.h"
#include "support/DesktopMouse.h"
#include "support/ProcessorTestSupport.h"
#include "support/RenderHarness.h"

namespace
{
using namespace vantor::test;

using CorvaleEditorTest = CorvaleEditorFixture;

struct OpeningSizeCase
{
    const char* name;
    // Saved with the instance; the rows use -1 or 0 for a size that is not there.
    int savedWidth, savedHeight;
    const char* defaultWidth; // nullptr: not stored
    const char* defaultHeight;
    int width, height;
};

TEST_F (CorvaleEditorTest, OpensAtTheSavedSizeElseTheUsersDefaultElse900By450)
{
    // The two sides are settled separately: a saved width of 1000 with no saved height takes the
    // height from the user's default of 500, or 450 if there is none. Defaults that are not
    // positive numbers count as missing.
    const OpeningSizeCase cases[] = {
        { "nothing saved", -1, -1, nullptr, nullptr, 900, 450 },
        { "instance size", 1000, 500, "1200", "600", 1000, 500 },
        { "user default", -1, -1, "1200", "600", 1200, 600 },
        { "saved width alone, default height", 1000, -1, nullptr, "500", 1000, 500 },
        { "saved width alone, no default height", 1000, -1, nullptr, nullptr, 1000, 450 },
        { "non-numeric defaults", -1, -1, "wide", "tall", 900, 450 },
        { "zero and negative defaults", 0, 0, "0", "-3", 900, 450 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The fixture has already been set up once for the whole test. Restarting it keeps the
        // sizes and preferences of one row from leaking into the next.
        TearDown();
        SetUp();
        processor->setPluginEditorSize (c.savedWidth, c.savedHeight);
        if (c.defaultWidth != nullptr)
            setPreference ("defaultWidth", c.defaultWidth);
        if (c.defaultHeight != nullptr)
            setPreference ("defaultHeight", c.defaultHeight);

        auto& e = openEditor();
        EXPECT_EQ (e.getWidth(), c.width);
        EXPECT_EQ (e.getHeight(), c.height);
    }
}

TEST_F (CorvaleEditorTest, TheConstrainerRestoresTheRatioOfAnOddOpeningSize)
{
    processor->setPluginEditorSize (1000, -1);
    auto& e = openEditor();
    // The opening size is taken as it is, 1000 x 450, which is not 2:1. The ratio is enforced by
    // the constrainer that the next call sets up.
    ASSERT_EQ (e.getHeight(), 450);

    e.applySizeLimits (e.getSizeLimits(), e.getAspectRatio());
    // Checks the ratio and not a size, which leaves open whether the width or the height gives
    // way.
    EXPECT_DOUBLE_EQ ((double) e.getWidth() / (double) e.getHeight(), 2.0);
}

TEST_F (CorvaleEditorTest, ChoosesTheThemeFromTheInstanceElseTheUsersDefault)
{
    struct Case
    {
        const char* defaultTheme; // nullptr: not stored
        const char* theme;
        bool dark;
    };

    // A stored instance value wins over the default, and "0" is the one value that means dark. An
    // instance value of "2" is light even with a default of "0", so an unknown value does not fall
    // back to the user's default.
    const Case cases[] = {
        { nullptr, nullptr, false },
        { "0", nullptr, true },
        { "1", nullptr, false },
        { "1", "0", true },
        { "0", "1", false },
        { nullptr, "2", false },
        { "0", "2", false },
        { "x", nullptr, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.defaultTheme != nullptr ? c.defaultTheme : "-") + " / "
                      + (c.theme != nullptr ? c.theme : "-"));
        TearDown();
        SetUp();
        if (c.defaultTheme != nullptr)
            setPreference ("defaultTheme", c.defaultTheme);
        if (c.theme != nullptr)
            processor->instancePrefs->values.set ("theme", c.theme);

        auto& e = openEditor();
        EXPECT_EQ (e.themeIsDark, c.dark);
        EXPECT_EQ (isDarkTheme (e.editorLookAndFeel), c.dark);
        // The choice is written back into the instance.
        EXPECT_EQ (processor->instancePrefs->values.getValue ("theme", {}), c.dark ? "0" : "1");
    }
}

TEST_F (CorvaleEditorTest, ReadsTheOtherSettings)
{
    // These switches are on for the exact text "1". The second half shows that other words, such
    // as "true" or "notes", leave them off.
    setPreference ("hideTapTempo", "1");
    setPreference ("syncTimesStyle", "1");
    EXPECT_TRUE (openEditor().tapTempoHidden);
    EXPECT_TRUE (editor->controlsPanel->syncTimesAsNotes);

    // The settings are read when an editor opens, so the second pair of values needs a new fixture
    // and a new editor.
    TearDown();
    SetUp();
    setPreference ("hideTapTempo", "true");
    setPreference ("syncTimesStyle", "notes");
    EXPECT_FALSE (openEditor().tapTempoHidden);
    EXPECT_FALSE (editor->controlsPanel->syncTimesAsNotes);
}

TEST_F (CorvaleEditorTest, BuildsItsChildrenLookAndFeelsAndHooks)
{
    auto& e = openEditor();

    EXPECT_TRUE (e.isOpaque());
    EXPECT_EQ (&e.getLookAndFeel(), &e.editorLookAndFeel);
    ASSERT_NE (e.background, nullptr);
    ASSERT_NE (e.controlsPanel, nullptr);
    EXPECT_EQ (&e.controlsPanel->getLookAndFeel(), &e.editorLookAndFeel);
    // The backdrop under the panel, the about box hidden and on top.
    EXPECT_LT (e.getIndexOfChildComponent (e.background.get()), e.getIndexOfChildComponent (e.controlsPanel.get()));
    EXPECT_FALSE (e.aboutBox.isVisible());
    EXPECT_TRUE (e.aboutBox.isAlwaysOnTop());
    EXPECT_EQ (e.aboutBox.getParentComponent(), &e);

    // The alpha is zero, so the header's separator is invisible although its colour is nominally
    // white.
    EXPECT_EQ (e.pluginHeaderLookAndFeel.findColour (brevin::barSeparatorColourId), juce::Colour (0x00ffffff));
    EXPECT_FLOAT_EQ (e.numberSlidersLookAndFeel.regularFont.getHeight(), 12.0f);
    EXPECT_EQ (e.numberSlidersLookAndFeel.regularFont.getTypefaceName(), e.editorLookAndFeel.regularFont.getTypefaceName());

    EXPECT_FLOAT_EQ (e.windowsHolder->preferencesWindowRatio.width, 0.4f);
    EXPECT_FLOAT_EQ (e.windowsHolder->preferencesWindowRatio.height, 0.55f);
    EXPECT_FLOAT_EQ (e.windowsHolder->titleBarHeightRatio, 0.04f);
    EXPECT_FLOAT_EQ (e.windowsHolder->tabBarDepthRatio, 0.06f);
    EXPECT_FLOAT_EQ (e.windowsHolder->freezerWindowRatio.width, 0.3f);
    EXPECT_FLOAT_EQ (e.windowsHolder->freezerWindowRatio.height, 0.55f);
    EXPECT_FLOAT_EQ (e.windowsHolder->saveWindowRatio.width, 0.5f);
    EXPECT_FLOAT_EQ (e.windowsHolder->saveWindowRatio.height, 0.7f);
    EXPECT_FLOAT_EQ (e.windowsHolder->browserWindowRatio.width, 0.65f);
    EXPECT_FLOAT_EQ (e.windowsHolder->browserWindowRatio.height, 0.7f);
    EXPECT_FLOAT_EQ (e.windowsHolder->confirmWindowRatio.width, 0.5f);
    EXPECT_FLOAT_EQ (e.windowsHolder->confirmWindowRatio.height, 0.3f);

    EXPECT_EQ (e.getReleaseNotesUrl(), "https://www.zentrel.com/releaseNotes/vantor");
    EXPECT_EQ (e.getProductPageUrl(), "https://www.zentrel.com/product/vantor");
    const auto limits = e.getSizeLimits();
    // Both limits have the 2:1 shape themselves, 636 / 318 and 1600 / 800, so the fixed ratio can
    // be kept at either end.
    EXPECT_EQ (limits.minimumWidth, 636);
    EXPECT_EQ (limits.minimumHeight, 318);
    EXPECT_EQ (limits.maximumWidth, 1600);
    EXPECT_EQ (limits.maximumHeight, 800);
    EXPECT_EQ (e.getAspectRatio(), 2.0);
}

TEST_F (CorvaleEditorTest, HasExactlyTheTwoTabsAndTheTipsInOrder)
{
    auto& e = openEditor();
    auto& tabs = *e.windowsHolder->preferencesTabs;

    ASSERT_EQ (tabs.getNumTabs(), 2);
    EXPECT_EQ (tabs.getTabNames()[0], "Preferences");
    EXPECT_EQ (tabs.getTabNames()[1], "Tips");
    EXPECT_EQ (tabs.getTabBackgroundColour (0), juce::Colour (0xffd3d3d3));
    EXPECT_EQ (tabs.getTabContentComponent (1), e.tipsPanel);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_TRUE (tabs.getTabbedButtonBar().getTabButton (i)->getTriggeredOnMouseDown());
        // The pages must use the very look-and-feel object of the tab component, so the window and
        // its contents are drawn alike.
        EXPECT_EQ (&tabs.getTabContentComponent (i)->getLookAndFeel(), &tabs.getLookAndFeel());
    }

    juce::StringArray expected;
    // The product's own three tips come first, followed by the framework's. With nine in total,
    // the framework has to supply six.
    expected.add (CorvaleAudioProcessorEditor::delayTimesTip);
    expected.add (CorvaleAudioProcessorEditor::freeModeTip);
    expected.add (CorvaleAudioProcessorEditor::modulationRateTip);
    expected.addArray (brevin::TipsComponent::getFrameworkTips());
    ASSERT_EQ (e.tipsPanel->tips.size(), 9);
    // The expected texts go through TRANS as well, so the comparison holds with or without
    // translations installed.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (e.tipsPanel->tips[i], TRANS (expected[i])) << i;

    EXPECT_TRUE (juce::String (CorvaleAudioProcessorEditor::delayTimesTip).contains ("ratios/notes"));
}

TEST_F (CorvaleEditorTest, TheAboutBoxShowsAboveEverythingAndTheFirstClickHidesIt)
{
    auto& e = openEditor();
    e.showAboutBox();
    EXPECT_TRUE (e.aboutBox.isVisible());
    EXPECT_EQ (e.aboutBox.getBounds(), e.getLocalBounds());
    // JUCE paints children in index order, so the highest index is the one in front.
    EXPECT_EQ (e.getIndexOfChildComponent (&e.aboutBox), e.getNumChildComponents() - 1);
    EXPECT_FALSE (e.windowsHolder->preferencesWindow->isVisible());
}

TEST_F (CorvaleEditorTest, EitherHeaderLogoShowsTheAboutBoxAndNotThePreferences)
{
    auto& e = openEditor();
    ASSERT_NE (e.header, nullptr);

    for (auto* logo : { e.header->leftLogoButton.get(), e.header->rightLogoButton.get() })
    {
        ASSERT_NE (logo, nullptr);
        EXPECT_TRUE (logo->isVisible());
        EXPECT_FALSE (logo->getBounds().isEmpty());

        // The box is hidden before each click; otherwise the second logo would pass on the box
        // that the first one opened.
        e.aboutBox.setVisible (false);
        // The click is posted, so its effect shows once the message loop has run.
        logo->triggerClick();
        runMessageLoop (30);

        EXPECT_TRUE (e.aboutBox.isVisible());
        EXPECT_FALSE (e.windowsHolder->preferencesWindow->isVisible());
    }

    // The header with both logos, as a picture: each logo draws inside its button.
    e.aboutBox.setVisible (false);
    const auto image = render::snapshot (*e.header, 2.0f);
    render::writePng (image, "product-editor", "header-logos");

    for (auto* logo : { e.header->leftLogoButton.get(), e.header->rightLogoButton.get() })
    {
        // The snapshot is taken at twice the size, so the button's bounds are doubled to find its
        // pixels.
        const auto area = (logo->getBounds().toFloat() * 2.0f).toNearestInt();
        int lit = 0;
        // Takes the button's top-left pixel as the background and counts the pixels that differ.
        // More than a twentieth must: a 40 x 20 button covers 80 x 40 = 3200 pixels and needs over
        // 160.
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                lit += image.getPixelAt (x, y) != image.getPixelAt (area.getX(), area.getY()) ? 1 : 0;
        EXPECT_GT (lit, area.getWidth() * area.getHeight() / 20) << logo->getName();
    }
}

TEST_F (CorvaleEditorTest, TheLockDisablesThePanelsPartsButNotTheFilterNoteMenus)
{
    auto& e = openEditor();
    juce::OwnedArray<juce::Component> parts, filterMenus;
    for (int i = 0; i < 14; ++i)
    {
        auto* part = parts.add (new juce::Label());
        e.controlsPanel->addAndMakeVisible (part);
        // Registering a part is what makes the lock apply to it. The two filter menus are added to
        // the panel in the same way but never registered, so they must stay enabled.
        e.addLockablePart (*part);
    }
    for (int i = 0; i < 2; ++i)
        e.controlsPanel->addAndMakeVisible (filterMenus.add (new juce::TextButton()));

    e.setWidgetsLocked (true);
    for (auto* part : parts)
        EXPECT_FALSE (part->isEnabled());
    for (auto* menu : filterMenus)
        EXPECT_TRUE (menu->isEnabled());

    e.setWidgetsLocked (false);
    for (auto* part : parts)
        EXPECT_TRUE (part->isEnabled());

    // Takes the components out of the panel before the owning arrays delete them at the end of the
    // test.
    for (auto* part : parts)
        e.controlsPanel->removeChildComponent (part);
    for (auto* menu : filterMenus)
        e.controlsPanel->removeChildComponent (menu);
}

TEST_F (CorvaleEditorTest, TheHiResFlagReachesTheEightLookAndFeelsAndNotTheShells)
{
    auto& e = openEditor();
    const std::initializer_list<brevin::BrevinLookAndFeel*> own {
        &e.darkTogglesLookAndFeel, &e.lightTogglesLookAndFeel, &e.noteMenusLookAndFeel, &e.filterTypeButtonLookAndFeel,
        &e.numberSlidersLookAndFeel, &e.fixedTogglesLookAndFeel, &e.editorLookAndFeel, &e.pluginHeaderLookAndFeel
    };

    e.setLookAndFeelsFlag (true);
    for (auto* lookAndFeel : own)
        EXPECT_TRUE (lookAndFeel->hiResDisplay);
    // Checked while the flag is on for the others. After it has been turned off again, a false
    // value here would show nothing.
    EXPECT_FALSE (e.windowsLookAndFeel.hiResDisplay);
    EXPECT_FALSE (e.aboutAndPrefsLookAndFeel.hiResDisplay);

    e.setLookAndFeelsFlag (false);
    for (auto* lookAndFeel : own)
        EXPECT_FALSE (lookAndFeel->hiResDisplay);
}

TEST_F (CorvaleEditorTest, ThePluginsEditorFactoryMakesThisEditor)
{
    // Without a factory the processor reports no editor, so this also confirms that no earlier
    // test left one installed.
    EXPECT_FALSE (processor->hasEditor());
    CorvalePluginEntry::installEditorFactory();
    EXPECT_TRUE (processor->hasEditor());

    // createEditor hands over ownership, hence the unique_ptr.
    std::unique_ptr<juce::AudioProcessorEditor> made (processor->createEditor());
    auto* product = dynamic_cast<CorvaleAudioProcessorEditor*> (made.get());
    ASSERT_NE (product, nullptr);
    EXPECT_EQ (product->getWidth(), 900);
    EXPECT_EQ (product->getHeight(), 450);
    EXPECT_EQ (product->getProductPageAddress(), product->getProductPageUrl());
    EXPECT_EQ (product->getUpdateCheckAddress().toString (false), product->getReleaseNotesUrl());
    auto* constrainer = product->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_EQ (constrainer->getMinimumWidth(), 636);
    EXPECT_EQ (constrainer->getMinimumHeight(), 318);
    EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), 2.0);

    // The editor is destroyed before the processor it refers to. The factory is then cleared
    // because it is static and would otherwise stay in place for the following tests.
    made.reset();
    CorvaleAudioProcessor::setEditorFactory (nullptr);
}

TEST_F (CorvaleEditorTest, OpensResizesAndClosesInAHostWindow)
{
    auto& e = openEditor();
    e.applySizeLimits (e.getSizeLimits(), e.getAspectRatio());

    juce::Component hostWindow;
    hostWindow.addAndMakeVisible (e);
    {
        DesktopMouse shown (hostWindow, { 40, 40, 1700, 900 });
        e.setSize (1600, 800);
        EXPECT_EQ (e.getWidth(), 1600);
        // The backdrop leaves 10 on each side (1600 - 20 = 1580) and runs from 104 to 752, which
        // leaves 48 at the bottom.
        EXPECT_EQ (e.background->getBounds(), juce::Rectangle<int> (10, 104, 1580, 648));
        e.getConstrainer()->setBoundsForComponent (&e, e.getBounds().withSize (1300, 500), false, false, false, true); // as a host's resize: back to 2:1
        EXPECT_DOUBLE_EQ ((double) e.getWidth() / (double) e.getHeight(), 2.0);
        e.setSize (636, 318);
        // Resizing the editor must record the new size in the processor, which is where the next
        // opening takes it from.
        EXPECT_EQ (processor->pluginEditorWidth(), 636);
        EXPECT_EQ (processor->pluginEditorHeight(), 318);
        runMessageLoop (50);
    }
    // The editor is owned by the fixture and not by the window, so it is detached first and then
    // destroyed. The loop after that lets pending messages arrive while the editor is already
    // gone.
    hostWindow.removeChildComponent (&e);
    editor.reset();
    runMessageLoop (20);
}

TEST_F (CorvaleEditorTest, ClosingLeavesNoProductLookAndFeelOnTheBars)
{
    auto& e = openEditor();
    // Refers to a child of the editor, so it is valid until the reset below.
    auto& background = *e.background;
    EXPECT_EQ (&background.getLookAndFeel(), &e.editorLookAndFeel);
    editor.reset(); // a debug build asserts when a look-and-feel goes while in use
    SUCCEED();
}

TEST_F (CorvaleEditorTest, PaintsTheSideStripsBlackInBothThemes)
{
    for (const auto dark : { false, true })
    {
        SCOPED_TRACE (dark ? "dark" : "light");
        TearDown();
        SetUp();
        processor->instancePrefs->values.set ("theme", dark ? "0" : "1");
        auto& e = openEditor();

        // The region: the two side strips and the footer's strip.
        juce::RectangleList<int> expected;
        expected.add ({ 0, 58, 10, 392 });
        expected.add ({ 890, 58, 10, 392 });
        expected.add ({ 10, 423, 880, 27 });
        // Two region lists can cover the same area with different rectangles. Subtracting in both
        // directions compares the area: nothing beyond the expected strips, and nothing missing
        // from them.
        juce::RectangleList<int> difference (e.backgroundRegion);
        difference.subtract (expected);
        EXPECT_TRUE (difference.isEmpty());
        juce::RectangleList<int> missing (expected);
        missing.subtract (e.backgroundRegion);
        EXPECT_TRUE (missing.isEmpty());

        const auto image = render::snapshot (e);
        render::writePng (image, "product-editor", dark ? "editor-900x450-dark" : "editor-900x450-light");
        // One point in each strip: x = 3 is within the left 10 pixels, x = 896 is beyond 890 on
        // the right, and y = 440 is below 423 in the footer.
        EXPECT_TRUE (render::pixelIs (image, 3, 200, juce::Colours::black));
        EXPECT_TRUE (render::pixelIs (image, 896, 200, juce::Colours::black));
        EXPECT_TRUE (render::pixelIs (image, 450, 440, juce::Colours::black));
    }
}

} // namespace

namespace
{
using namespace vantor::test;

/** The product editor with its paints counted. */
struct CountingEditor : public CorvaleAudioProcessorEditor
{
    using CorvaleAudioProcessorEditor::CorvaleAudioProcessorEditor;

    // Counts first and then paints as usual, so the editor under test behaves like the real one.
    void paint (juce::Graphics& g) override
    {
        ++paints;
        CorvaleAudioProcessorEditor::paint (g);
    }

    int paints = 0;
};

TEST_F (CorvaleEditorFixture, AnIdleEditorRepaintsNothing)
{
    // Built directly because the fixture's openEditor does not make the counting subclass. It
    // belongs to this test and not to the fixture.
    auto counted = std::make_unique<CountingEditor> (*processor, displays, host);
    juce::Component hostWindow;
    hostWindow.addAndMakeVisible (*counted);
    {
        DesktopMouse shown (hostWindow, { 60, 60, 900, 450 });
        auto* e = counted.get();
        // Waits for the first paint, for 3000 at most, so that the test cannot pass with an editor
        // that was never shown.
        pumpMessagesUntil ([e]
                           { return e->paints > 0; },
                           3000);
        EXPECT_GT (counted->paints, 0);
        runMessageLoop (200);
        // The start-up repaints have had time to finish, so the count restarts at zero. Any paint
        // during the next run of the message loop is one that nobody asked for.
        counted->paints = 0;
        runMessageLoop (1000);
        EXPECT_EQ (counted->paints, 0);

        // Detaches and deletes the editor while the window still exists, so the window is never
        // left holding a deleted child.
        hostWindow.removeChildComponent (counted.get());
        counted.reset();
    }
}
} // namespace
