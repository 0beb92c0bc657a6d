#include <gtest/gtest.h>

#include "framework/editor/PluginEditor.h"
#include "framework/model/PluginPreferences.h"
#include "support/DesktopMouse.h"
#include "support/EditorSeams.h"
#include "support/MessagePump.h"
#include "support/OpenMenuProbe.h"
#include "support/ShellTestEditor.h"
#include "support/TestFolders.h"
#include "support/TestPluginProcessor.h"

namespace
{
using namespace vantor::test;

class PluginEditorSizeTest : public ::testing::Test
{
protected:
    void SetUp() override { TestFolders::resetSupportFolders(); }

    /** An editor as createEditor leaves it: the product's limits and ratio applied. */
    std::unique_ptr<ShellTestEditor> makeEditor (const brevin::DisplaySource& displays)
    {
        auto editor = std::make_unique<ShellTestEditor> (processor, displays, host);
        editor->applySizeLimits (editor->getSizeLimits(), editor->getAspectRatio());
        return editor;
    }

    juce::String preference (const char* key) { return processor.preferences->getValue (key, "none"); }

    TestPluginProcessor processor;
    FakeHostActivity host;
};

struct ResizeCase
{
    juce::Rectangle<int> userArea;
    juce::Point<int> requested;
    juce::Point<int> expected;
};

class ResizeTable : public PluginEditorSizeTest,
                    public ::testing::WithParamInterface<ResizeCase>
{
};

TEST_P (ResizeTable, KeepsTheEditorOnItsDisplayAndRecordsTheAcceptedSize)
{
    const auto& c = GetParam();
    FakeDisplays displays ({ c.userArea.getX(), 0, c.userArea.getWidth(), c.userArea.getBottom() + 25 }, c.userArea);
    auto editor = makeEditor (displays);

    editor->setSize (c.requested.x, c.requested.y);

    EXPECT_EQ (editor->getWidth(), c.expected.x);
    EXPECT_EQ (editor->getHeight(), c.expected.y);
    EXPECT_EQ (processor.pluginEditorWidth(), c.expected.x);
    EXPECT_EQ (processor.pluginEditorHeight(), c.expected.y);

    // The maximum becomes the user area less 90 pixels of height, never below the minimum.
    auto* constrainer = editor->getConstrainer();
    EXPECT_EQ (constrainer->getMaximumWidth(), std::max (c.userArea.getWidth(), 636));
    EXPECT_EQ (constrainer->getMaximumHeight(), std::max (c.userArea.getHeight() - 90, 318));

    // The framework's look-and-feels follow the accepted size.
    EXPECT_EQ (editor->windowsLookAndFeel.referenceWidth, c.expected.x);
    EXPECT_EQ (editor->windowsLookAndFeel.referenceHeight, c.expected.y);
    EXPECT_EQ (editor->aboutAndPrefsLookAndFeel.referenceWidth, c.expected.x);
    EXPECT_EQ (editor->aboutAndPrefsLookAndFeel.referenceHeight, c.expected.y);

    // Nobody's hand was on the corner: the user's default stays.
    EXPECT_EQ (preference ("defaultWidth"), "none");
    EXPECT_EQ (preference ("defaultHeight"), "none");
}

INSTANTIATE_TEST_SUITE_P (
    Table, ResizeTable,
    ::testing::Values (
        // Too wide: the area's width less 10, at the ratio.
        ResizeCase { { 0, 0, 1440, 875 }, { 1600, 800 }, { 1430, 715 } },
        // Fits the width, too tall: the area's height less 100, at the ratio.
        ResizeCase { { 0, 0, 1600, 700 }, { 1500, 750 }, { 1200, 600 } },
        // Too wide, and still too tall after that: both rules in turn.
        ResizeCase { { 0, 0, 1000, 400 }, { 1400, 700 }, { 600, 300 } },
        // Heights from H - 90 to H are accepted, although the maximum is H - 90.
        ResizeCase { { 0, 0, 2000, 900 }, { 1620, 810 }, { 1620, 810 } },
        ResizeCase { { 0, 0, 2000, 900 }, { 1700, 850 }, { 1700, 850 } },
        ResizeCase { { 0, 0, 2000, 900 }, { 1800, 900 }, { 1800, 900 } },
        ResizeCase { { 0, 0, 2000, 900 }, { 1802, 901 }, { 1600, 800 } },
        // A width equal to the area's is accepted.
        ResizeCase { { 0, 0, 1440, 900 }, { 1440, 720 }, { 1440, 720 } },
        // A small display keeps the maximum at the minimum.
        ResizeCase { { 0, 0, 600, 380 }, { 900, 450 }, { 590, 295 } },
        // A user area that does not start at the display's top (a menu bar).
        ResizeCase { { 0, 25, 1440, 875 }, { 900, 450 }, { 900, 450 } }));

TEST_F (PluginEditorSizeTest, WithoutADisplayTheSizeIsKept)
{
    FakeDisplays none;
    auto editor = makeEditor (none);

    editor->setSize (1600, 800);

    EXPECT_EQ (editor->getWidth(), 1600);
    EXPECT_EQ (editor->getHeight(), 800);
    EXPECT_EQ (processor.pluginEditorWidth(), 1600);
    EXPECT_EQ (processor.pluginEditorHeight(), 800);
    EXPECT_EQ (editor->getConstrainer()->getMaximumWidth(), 1600);
    EXPECT_EQ (editor->getConstrainer()->getMaximumHeight(), 800);
    EXPECT_EQ (editor->windowsLookAndFeel.referenceWidth, 1600);
}

TEST_F (PluginEditorSizeTest, TheDisplayIsTheOneUnderTheEditorOnTheScreen)
{
    // The host's window puts the editor on the second display; the first one is small.
    FakeDisplays displays;
    displays.add ({ 0, 0, 1000, 600 }, { 0, 0, 1000, 600 });
    displays.add ({ 1000, 0, 2000, 1200 }, { 1000, 0, 2000, 1200 });

    juce::Component hostWindow;
    hostWindow.setBounds (1500, 100, 1600, 900);
    auto editor = makeEditor (displays);
    hostWindow.addAndMakeVisible (*editor);

    editor->setSize (1600, 800);

    EXPECT_EQ (editor->getWidth(), 1600);
    EXPECT_EQ (editor->getConstrainer()->getMaximumWidth(), 2000);
    EXPECT_EQ (editor->getConstrainer()->getMaximumHeight(), 1110);

    hostWindow.removeChildComponent (editor.get());
}

TEST_F (PluginEditorSizeTest, APointOffEveryDisplayTakesTheNearest)
{
    FakeDisplays displays;
    displays.add ({ 0, 0, 1000, 600 }, { 0, 0, 1000, 600 });
    displays.add ({ 1000, 0, 1600, 1000 }, { 1000, 0, 1600, 1000 });

    juce::Component hostWindow;
    hostWindow.setBounds (2700, 500, 1000, 500);
    auto editor = makeEditor (displays);
    hostWindow.addAndMakeVisible (*editor);

    editor->setSize (900, 450);
    EXPECT_EQ (editor->getConstrainer()->getMaximumWidth(), 1600);
    EXPECT_EQ (editor->getConstrainer()->getMaximumHeight(), 910);

    hostWindow.removeChildComponent (editor.get());
}

TEST_F (PluginEditorSizeTest, TheChangeLogOverlayCoversTheEditorWhereverItSits)
{
    FakeDisplays displays ({ 0, 0, 1920, 1080 }, { 0, 0, 1920, 1040 });
    juce::Component hostWindow;
    hostWindow.setBounds (0, 0, 1200, 700);
    auto editor = makeEditor (displays);
    hostWindow.addAndMakeVisible (*editor);
    editor->setTopLeftPosition (30, 40);

    editor->setSize (1000, 500);
    EXPECT_EQ (editor->changeLogComponent.getBounds(), juce::Rectangle<int> (0, 0, 1000, 500));

    editor->setSize (900, 450);
    EXPECT_EQ (editor->changeLogComponent.getBounds(), juce::Rectangle<int> (0, 0, 900, 450));

    hostWindow.removeChildComponent (editor.get());
}

TEST_F (PluginEditorSizeTest, OnlyADragOfTheResizeCornerWritesTheDefaultSize)
{
    auto editor = makeEditor (brevin::DisplaySource::system());
    DesktopMouse mouse (*editor, { 50, 50, 900, 450 });
    auto* corner = editor->getChildComponent (editor->getNumChildComponents() - 1);

    for (auto* child : editor->getChildren())
        if (dynamic_cast<juce::ResizableCornerComponent*> (child) != nullptr)
            corner = child;

    ASSERT_NE (dynamic_cast<juce::ResizableCornerComponent*> (corner), nullptr);

    // A resize by the host or by code.
    editor->setSize (1000, 500);
    EXPECT_EQ (preference ("defaultWidth"), "none");
    EXPECT_EQ (processor.pluginEditorWidth(), 1000);

    // The user drags the corner by 100 pixels to the right.
    const auto start = corner->getBounds().getCentre();
    mouse.press (start);
    mouse.drag (start + juce::Point<int> (50, 0));
    mouse.drag (start + juce::Point<int> (100, 0));
    mouse.release (start + juce::Point<int> (100, 0));
    DesktopMouse::settle();

    EXPECT_EQ (editor->getWidth(), 1100);
    EXPECT_EQ (editor->getHeight(), 550);
    EXPECT_EQ (preference ("defaultWidth"), "1100");
    EXPECT_EQ (preference ("defaultHeight"), "550");
    EXPECT_EQ (processor.pluginEditorWidth(), 1100);
    EXPECT_EQ (processor.pluginEditorHeight(), 550);

    // The pointer away from the corner, the host resizes again: the default stays.
    mouse.moveTo ({ 10, 10 });
    editor->setSize (900, 450);
    EXPECT_EQ (preference ("defaultWidth"), "1100");
    EXPECT_EQ (processor.pluginEditorWidth(), 900);
}

TEST_F (PluginEditorSizeTest, AnAcceptedResizeDismissesOpenMenus)
{
    auto editor = makeEditor (brevin::DisplaySource::system());
    DesktopMouse mouse (*editor, { 50, 50, 900, 450 });
    // The first look after the editor shows counts as a move, which dismisses menus: have it
    // before the menu opens, so that only the resize can close the menu.
    editor->moveDetector->check();

    OpenMenuProbe menu;
    ASSERT_TRUE (menu.open (*editor)) << menu.log;

    editor->setSize (1000, 500);
    EXPECT_TRUE (menu.wasDismissed());
}

//==============================================================================
struct PreferencesCase
{
    int tabs;
    int asked;
    int selected;
};

class PreferencesTabs : public PluginEditorSizeTest,
                        public ::testing::WithParamInterface<PreferencesCase>
{
};

TEST_P (PreferencesTabs, AnIndexThatIsNoTabSelectsTheFirst)
{
    const auto& c = GetParam();
    FakeDisplays displays ({ 0, 0, 1920, 1080 }, { 0, 0, 1920, 1040 });
    auto editor = makeEditor (displays);
    editor->setSize (900, 450);
    auto& holder = *editor->windowsHolder;

    for (int i = 0; i < c.tabs; ++i)
        holder.preferencesTabs->addTab ("Tab " + juce::String (i), juce::Colours::grey, new juce::Component(), true);

    holder.preferencesTabs->setCurrentTabIndex (c.tabs - 1);
    holder.showPreferencesWindow (c.asked);

    EXPECT_EQ (holder.preferencesTabs->getCurrentTabIndex(), c.selected);
    EXPECT_TRUE (holder.preferencesWindow->isVisible());
}

INSTANTIATE_TEST_SUITE_P (Table, PreferencesTabs,
                          ::testing::Values (PreferencesCase { 2, 0, 0 }, PreferencesCase { 2, 1, 1 },
                                             PreferencesCase { 2, 2, 0 }, PreferencesCase { 2, 5, 0 },
                                             PreferencesCase { 2, -1, 0 }, PreferencesCase { 3, 2, 2 },
                                             PreferencesCase { 1, std::numeric_limits<int>::min(), 0 }));

struct PreferencesSizeCase
{
    float widthFactor;
    float heightFactor;
    juce::Point<int> editorSize;
    juce::Point<int> expected;
};

class PreferencesSizes : public PluginEditorSizeTest,
                         public ::testing::WithParamInterface<PreferencesSizeCase>
{
};

TEST_P (PreferencesSizes, FollowTheFactorsOrAreTheDefault)
{
    const auto& c = GetParam();
    FakeDisplays displays ({ 0, 0, 1920, 1080 }, { 0, 0, 1920, 1040 });
    auto editor = makeEditor (displays);
    editor->setSize (c.editorSize.x, c.editorSize.y);
    auto& holder = *editor->windowsHolder;
    holder.preferencesWindowRatio = { c.widthFactor, c.heightFactor };
    holder.preferencesWindow->setTopLeftPosition (40, 30);

    holder.showPreferencesWindow (0);

    // Never below its 350 x 250 minimum, and centred on the editor wherever it was before.
    EXPECT_EQ (holder.preferencesWindow->getBounds(),
               juce::Rectangle<int> (c.expected.x, c.expected.y).withCentre (editor->getLocalBounds().getCentre()));
}

INSTANTIATE_TEST_SUITE_P (Table, PreferencesSizes,
                          ::testing::Values (PreferencesSizeCase { 0.4f, 0.55f, { 900, 450 }, { 360, 250 } }, // 247 is below 250
                                             PreferencesSizeCase { 0.4f, 0.55f, { 1600, 800 }, { 640, 440 } },
                                             PreferencesSizeCase { 0.0f, 0.0f, { 900, 450 }, { 350, 250 } },
                                             PreferencesSizeCase { 0.0f, 0.0f, { 1600, 800 }, { 350, 250 } },
                                             PreferencesSizeCase { 0.4f, 0.0f, { 1600, 800 }, { 350, 250 } },
                                             PreferencesSizeCase { -0.4f, 0.55f, { 1600, 800 }, { 350, 250 } }));

TEST_F (PluginEditorSizeTest, ThePreferencesWindowFollowsTheEditorsSize)
{
    FakeDisplays displays ({ 0, 0, 1920, 1080 }, { 0, 0, 1920, 1040 });
    auto editor = makeEditor (displays);
    editor->setSize (900, 450);
    auto& holder = *editor->windowsHolder;
    holder.preferencesWindowRatio = { 0.4f, 0.55f };
    holder.preferencesWindow->setTopLeftPosition (100, 50);
    holder.showPreferencesWindow (0);
    ASSERT_EQ (holder.preferencesWindow->getBounds(), juce::Rectangle<int> (270, 100, 360, 250)); // centred, at its minimum height

    // 1000 x 500: 400 x 275; the far edges moved by 40 and 25, so the window moves by 20, 12.
    editor->setSize (1000, 500);
    EXPECT_EQ (holder.preferencesWindow->getBounds(), juce::Rectangle<int> (290, 112, 400, 275));
}

} // namespace
