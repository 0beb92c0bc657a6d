/*
 * Tests the shell around a plugin editor: the look-and-feels it installs, the preferences it
 * reads, the parts it builds and the way it closes menus, call-outs and widgets. The fixture owns
 * the processor, the fake displays and the fake host activity; they are passed to the editors by
 * reference and outlive them. Most inputs are injected, either as stored preference text or by
 * calling a handler such as hiResDisplayChanged or focusLost directly. The tests of menu focus and
 * of mouse presses work with real desktop windows instead, and wait for them to settle.
 */
#include <gtest/gtest.h>

#include "framework/editor/PluginEditor.h"
#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/Fader.h"
#include "framework/model/PluginPreferences.h"
#include "support/DesktopMouse.h"
#include "support/EditorSeams.h"
#include "support/MessagePump.h"
#include "support/OpenMenuProbe.h"
#include "support/ShellTestEditor.h"
#include "support/TestFolders.h"
#include "support/TestPluginProcessor.h"

#include <optional>

namespace
{
using namespace vantor::test;

class PluginEditorShellTest : public ::testing::Test
{
protected:
    void SetUp() override { TestFolders::resetSupportFolders(); }

    brevin::PluginPreferences& preferences() { return *processor.preferences; }

    // Gives null when JUCE's current default is not one of the framework's. The tests use that to
    // tell whether an editor has one installed.
    brevin::BrevinLookAndFeel* frameworkDefault()
    {
        return dynamic_cast<brevin::BrevinLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel());
    }

    TestPluginProcessor processor;
    FakeDisplays displays { { 0, 0, 1920, 1080 }, { 0, 0, 1920, 1040 } };
    FakeHostActivity host;
};

TEST_F (PluginEditorShellTest, EditorsShareOneDefaultLookAndFeelThatGoesWithTheLast)
{
    // Sharing can be judged only from a clean start; a default left over from an earlier editor
    // would make the later comparisons meaningless.
    ASSERT_EQ (frameworkDefault(), nullptr);

    auto first = std::make_unique<ShellTestEditor> (processor, displays, host);
    auto* shared = &first->defaultLookAndFeel->lookAndFeel;
    EXPECT_EQ (frameworkDefault(), shared);

    auto second = std::make_unique<ShellTestEditor> (processor, displays, host);
    EXPECT_EQ (&second->defaultLookAndFeel->lookAndFeel, shared);

    // The editor that caused the look-and-feel to be made goes first. The object has to survive
    // because the second editor still uses it, so it cannot belong to its creator alone.
    first.reset();
    EXPECT_EQ (frameworkDefault(), shared);

    second.reset();
    EXPECT_EQ (frameworkDefault(), nullptr);

    // A new editor makes a new one.
    ShellTestEditor third (processor, displays, host);
    EXPECT_NE (frameworkDefault(), nullptr);
}

TEST_F (PluginEditorShellTest, OneEditorsHiResFlagDoesNotReachAnotherEditor)
{
    ShellTestEditor onRetina (processor, displays, host);
    ShellTestEditor onNormal (processor, displays, host);
    brevin::BrevinLookAndFeel productLookAndFeel;
    onRetina.setLookAndFeel (&productLookAndFeel);

    // Calls the handler with the editor's own detector as sender, as if the window had reached a
    // hi-res display. The flag must reach this editor's own look-and-feels and the product's one
    // set on it.
    onRetina.hiResDisplayChanged (onRetina.moveDetector.get(), true);

    EXPECT_TRUE (onRetina.isHiResDisplay());
    EXPECT_TRUE (onRetina.windowsLookAndFeel.hiResDisplay);
    EXPECT_TRUE (onRetina.aboutAndPrefsLookAndFeel.hiResDisplay);
    EXPECT_TRUE (productLookAndFeel.hiResDisplay);

    EXPECT_FALSE (onNormal.isHiResDisplay());
    EXPECT_FALSE (onNormal.windowsLookAndFeel.hiResDisplay);
    EXPECT_FALSE (onNormal.aboutAndPrefsLookAndFeel.hiResDisplay);
    // The default look-and-feel is shared with the other editor, so the flag must not be written
    // there.
    EXPECT_FALSE (onRetina.defaultLookAndFeel->lookAndFeel.hiResDisplay);

    onRetina.hiResDisplayChanged (onRetina.moveDetector.get(), false);
    EXPECT_FALSE (productLookAndFeel.hiResDisplay);
    EXPECT_FALSE (onRetina.windowsLookAndFeel.hiResDisplay);

    // The product's look-and-feel was declared after the editors and is destroyed before them, so
    // the editor has to let go of it here.
    onRetina.setLookAndFeel (nullptr);
}

// An unset value means that the key is not written, so the editor's own fallback applies.
struct SwitchCase
{
    std::optional<juce::String> stored;
    bool expected;
};

class PreferenceSwitches : public PluginEditorShellTest,
                           public ::testing::WithParamInterface<SwitchCase>
{
};

TEST_P (PreferenceSwitches, OnlyOneIsTrueAndAMissingValueAllows)
{
    const auto& c = GetParam();

    // Both keys get the same text, so one table covers both switches.
    if (c.stored.has_value())
    {
        preferences().setValue ("checkVersionOnStartup", *c.stored);
        preferences().setValue ("allowHiResUI", *c.stored);
    }

    ShellTestEditor editor (processor, displays, host);
    EXPECT_EQ (editor.shouldCheckVersionOnStartup(), c.expected);
    EXPECT_EQ (editor.isHiResUIAllowed(), c.expected);

    // The hi-res flag needs both an even scale and the user's leave.
    editor.hiResDisplayChanged (editor.moveDetector.get(), true);
    EXPECT_EQ (editor.isHiResDisplay(), c.expected);
    EXPECT_EQ (editor.windowsLookAndFeel.hiResDisplay, c.expected);
}

// The stored text is compared exactly. "1" with a space before or after it counts as off, and so
// do "true" and "yes"; a key that was not written counts as on.
INSTANTIATE_TEST_SUITE_P (Table, PreferenceSwitches,
                          ::testing::Values (SwitchCase { std::nullopt, true }, SwitchCase { juce::String ("1"), true },
                                             SwitchCase { juce::String ("0"), false },
                                             SwitchCase { juce::String (""), false },
                                             SwitchCase { juce::String ("true"), false },
                                             SwitchCase { juce::String (" 1"), false },
                                             SwitchCase { juce::String ("1 "), false },
                                             SwitchCase { juce::String ("yes"), false }));

// The expected time is 64 bits wide, because values such as 1700000000000 do not fit into 32.
struct TimeCase
{
    std::optional<juce::String> stored;
    juce::int64 expected;
};

class PreferenceTimes : public PluginEditorShellTest,
                        public ::testing::WithParamInterface<TimeCase>
{
};

TEST_P (PreferenceTimes, AreReadFromTheirLeadingDigits)
{
    const auto& c = GetParam();

    if (c.stored.has_value())
    {
        preferences().setValue ("lastVersionCheck", *c.stored);
        preferences().setValue ("lastChangeLogTime", *c.stored);
    }

    ShellTestEditor editor (processor, displays, host);
    EXPECT_EQ (editor.getLastVersionCheck(), c.expected);
    EXPECT_EQ (editor.getLastChangeLogTime(), c.expected);
}

// Reading stops at the first character that is not a digit, so "1700000000000ms" keeps its number,
// while "x1700000000000" has no leading digits and gives 0. The result is also limited: -5 becomes
// 0, and a number too long for 64 bits ends at the upper limit instead of wrapping round.
INSTANTIATE_TEST_SUITE_P (Table, PreferenceTimes,
                          ::testing::Values (TimeCase { std::nullopt, 0 }, TimeCase { juce::String (""), 0 },
                                             TimeCase { juce::String ("1700000000000"), 1700000000000LL },
                                             TimeCase { juce::String ("1700000000000ms"), 1700000000000LL },
                                             TimeCase { juce::String ("never"), 0 },
                                             TimeCase { juce::String ("x1700000000000"), 0 },
                                             // No stored time lies before 1970, nor after 9999.
                                             TimeCase { juce::String ("-5"), 0 },
                                             TimeCase { juce::String ("99999999999999999999999"), brevin::UpdateChecker::maxReleaseDate }));

TEST_F (PluginEditorShellTest, ANonNumericLastCheckStartsTheCheckWhenTheEditorOpens)
{
    preferences().setValue ("lastVersionCheck", "soon");
    ShellTestEditor editor (processor, displays, host);
    // Text without leading digits reads as 0, the same as a time that was not stored. The startup
    // switch is unwritten here and therefore on.
    EXPECT_EQ (editor.getLastVersionCheck(), 0);
    EXPECT_TRUE (editor.shouldCheckVersionOnStartup());
}

TEST_F (PluginEditorShellTest, SetCheckVersionOnStartupWritesOneOrZero)
{
    ShellTestEditor editor (processor, displays, host);

    editor.setCheckVersionOnStartup (false);
    EXPECT_FALSE (editor.shouldCheckVersionOnStartup());
    // The fallback "none" differs from both valid texts, so a match proves that the value was
    // written and not merely defaulted.
    EXPECT_EQ (preferences().getValue ("checkVersionOnStartup", "none"), "0");

    editor.setCheckVersionOnStartup (true);
    EXPECT_TRUE (editor.shouldCheckVersionOnStartup());
    EXPECT_EQ (preferences().getValue ("checkVersionOnStartup", "none"), "1");
}

TEST_F (PluginEditorShellTest, ConstructionLeavesEveryPartInItsPlace)
{
    ShellTestEditor editor (processor, displays, host);

    // The workaround button: a visible child by its name, never given a size.
    EXPECT_EQ (editor.dialogWorkaroundTb.getName(), "dialogWorkaroundTb");
    EXPECT_EQ (editor.dialogWorkaroundTb.getParentComponent(), &editor);
    EXPECT_TRUE (editor.dialogWorkaroundTb.isVisible());
    EXPECT_TRUE (editor.dialogWorkaroundTb.getBounds().isEmpty());

    // The overlay and the windows are hidden children, drawn with the shell's look-and-feels.
    EXPECT_EQ (editor.changeLogComponent.getParentComponent(), &editor);
    EXPECT_FALSE (editor.changeLogComponent.isVisible());
    // Addresses are compared, not settings, because several look-and-feels of the same class are
    // in use and only identity tells them apart.
    EXPECT_EQ (&editor.changeLogComponent.getLookAndFeel(), &editor.windowsLookAndFeel);

    ASSERT_NE (editor.windowsHolder, nullptr);
    auto* preferencesWindow = editor.windowsHolder->preferencesWindow.get();
    ASSERT_NE (preferencesWindow, nullptr);
    EXPECT_EQ (preferencesWindow->getParentComponent(), &editor);
    EXPECT_FALSE (preferencesWindow->isOnDesktop());
    EXPECT_FALSE (preferencesWindow->isVisible());
    EXPECT_EQ (&preferencesWindow->getLookAndFeel(), &editor.aboutAndPrefsLookAndFeel);
    EXPECT_EQ (preferencesWindow->getName(), processor.getName());
    EXPECT_EQ (preferencesWindow->findColour (juce::ResizableWindow::backgroundColourId),
               editor.defaultLookAndFeel->lookAndFeel.findColour (brevin::pluginWindowBackgroundColourId));

    for (auto& window : editor.windowsHolder->windows)
    {
        ASSERT_NE (window, nullptr);
        EXPECT_EQ (window->getParentComponent(), &editor);
    }

    // Resizable by the host and by the corner, within the shell's constrainer.
    ASSERT_NE (editor.getConstrainer(), nullptr);
    EXPECT_TRUE (editor.isResizable());

    // The poll and the detector run; the update checker knows the product's version.
    EXPECT_TRUE (editor.isTimerRunning());
    EXPECT_EQ (editor.getTimerInterval(), 40);
    ASSERT_NE (editor.moveDetector, nullptr);
    EXPECT_TRUE (editor.moveDetector->isHostActive());
    EXPECT_FALSE (editor.moveDetector->isHiRes());
    ASSERT_NE (editor.getUpdateChecker(), nullptr);
    EXPECT_EQ (editor.getUpdateChecker()->getCurrentVersion().toString(), processor.getVersionString());
    // The startup check is allowed by default, yet construction alone must not start the checker's
    // thread.
    EXPECT_FALSE (editor.getUpdateChecker()->isThreadRunning());

    // The preset bar and the MIDI bar: visible children drawn with the header look-and-feel,
    // the MIDI bar's confirmation with the windows' one.
    ASSERT_NE (editor.header, nullptr);
    EXPECT_EQ (editor.header->getParentComponent(), &editor);
    EXPECT_TRUE (editor.header->isVisible());
    EXPECT_EQ (&editor.header->getLookAndFeel(), &editor.headerLookAndFeel);
    ASSERT_NE (editor.footer, nullptr);
    EXPECT_EQ (editor.footer->getParentComponent(), &editor);
    EXPECT_TRUE (editor.footer->isVisible());
    EXPECT_EQ (&editor.footer->getLookAndFeel(), &editor.headerLookAndFeel);
    EXPECT_EQ (&editor.footer->getConfirmWindow().getLookAndFeel(), &editor.windowsLookAndFeel);
}

TEST_F (PluginEditorShellTest, AnEditorWithoutWidgetsStillPollsAndDoesNothing)
{
    ShellTestEditor editor (processor, displays, host);
    // One poll by hand, then 100 ms of message loop for real ticks at 40 ms, both with an empty
    // widget list.
    editor.timerCallback();
    runMessageLoop (100);
    EXPECT_TRUE (editor.getWidgets().isEmpty());
    EXPECT_TRUE (editor.isTimerRunning());
}

TEST_F (PluginEditorShellTest, ClosingTheEditorClosesALearnCallOutAndEndsLearning)
{
    {
        ShellTestEditor editor (processor, displays, host);
        editor.setSize (1200, 600);
        auto* fader = editor.addWidget (std::make_unique<brevin::Fader> (processor, "mix",
                                                                         juce::Slider::RotaryHorizontalVerticalDrag),
                                        &editor);
        fader->setBounds (100, 100, 80, 80);
        // Locking turns a press on the fader into a request to learn: the mouseDown below opens
        // the call-out and arms "mix".
        editor.setWidgetsLocked (true);
        fader->mouseDown (mouseEventFor (*fader));
        // These two guards matter: without an open call-out and an armed parameter, the checks
        // after the scope would pass without having shown anything.
        ASSERT_NE (fader->getLearnCallOut(), nullptr);
        ASSERT_EQ (processor.midiLearnParam(), &processor.param ("mix"));
    }

    // The editor is gone by now but the processor lives on, so learning left armed would still be
    // visible here.
    EXPECT_EQ (processor.midiLearnCount(), 0);
    EXPECT_EQ (processor.midiLearnParam(), nullptr);
    // Lets messages queued during the closing arrive while the processor still exists.
    runMessageLoop (30);
}

/** A product editor with a look-and-feel of its own on a widget and on the widget's slider, which
    it gives back before its look-and-feel goes, as every product editor must.
*/
class ProductLikeEditor : public ShellTestEditor
{
public:
    ProductLikeEditor (brevin::PluginProcessor& p, const brevin::DisplaySource& d, const brevin::HostActivity& h)
        : ShellTestEditor (p, d, h)
    {
        fader = addWidget (std::make_unique<brevin::Fader> (p, "gain", juce::Slider::LinearHorizontal), &panel);
        addAndMakeVisible (panel);
        fader->setLookAndFeel (&own);
        fader->getSlider().setLookAndFeel (&numberLookAndFeel);
    }

    // A destructor's body runs before its members and its base class are destroyed. The
    // look-and-feels and the panel below go next, while the widget lives until the shell goes, so
    // this is the last point at which it can give the look-and-feels back.
    ~ProductLikeEditor() override
    {
        resetWidgetLookAndFeels();
        // Evaluated here because both look-and-feels still exist for the comparison; the slider is
        // checked apart, as it had one of its own.
        resetDone = &fader->getLookAndFeel() != &own && &fader->getSlider().getLookAndFeel() != &numberLookAndFeel;
    }

    brevin::BrevinLookAndFeel own;
    brevin::BrevinLookAndFeel numberLookAndFeel;
    juce::Component panel;
    brevin::Fader* fader = nullptr;
    // Static, so that the test can read the result after the editor is destroyed.
    static inline bool resetDone = false;
};

TEST_F (PluginEditorShellTest, WidgetsOutliveTheProductsPanelsAndLookAndFeels)
{
    // A SafePointer turns null when its component is deleted, so the test can look at it after the
    // editor's end without touching freed memory.
    juce::Component::SafePointer<brevin::Fader> fader;

    {
        ProductLikeEditor editor (processor, displays, host);
        fader = editor.fader;
        ASSERT_EQ (editor.getWidgets().size(), 1);
        EXPECT_EQ (fader->getParentComponent(), &editor.panel);
    }

    // The widget left no look-and-feel of the product in use, and went with the shell.
    EXPECT_TRUE (ProductLikeEditor::resetDone);
    EXPECT_EQ (fader.getComponent(), nullptr);
}

TEST_F (PluginEditorShellTest, FocusLostDismissesMenusAndClosesCallOuts)
{
    ShellTestEditor editor (processor, displays, host);
    editor.setSize (1200, 600);
    auto* fader = editor.addWidget (
        std::make_unique<brevin::Fader> (processor, "mix", juce::Slider::RotaryHorizontalVerticalDrag), &editor);
    fader->setBounds (100, 100, 80, 80);
    editor.setWidgetsLocked (true);
    fader->mouseDown (mouseEventFor (*fader));
    ASSERT_NE (fader->getLearnCallOut(), nullptr);

    // The handler is called directly, so the test needs no real window or change of focus.
    editor.focusLost (juce::Component::focusChangedDirectly);
    // The closing may finish through the message loop, so it runs before the call-out is looked up
    // again.
    runMessageLoop (30);

    EXPECT_EQ (fader->getLearnCallOut(), nullptr);
    // Closing the call-out has to end learning as well, or the next controller would still be
    // assigned to "mix".
    EXPECT_EQ (processor.midiLearnCount(), 0);
}

TEST_F (PluginEditorShellTest, OnlyTheFocusGoingToTheMenuInFrontKeepsTheMenuOpen)
{
    ShellTestEditor editor (processor, displays, host);
    DesktopMouse mouse (editor, { 100, 100, 900, 450 });
    // The first look after the editor shows counts as a move, which dismisses menus.
    editor.moveDetector->check();

    // A second desktop window to the right of the editor: the editor spans x = 100 to 1000 and
    // this one starts at 1100, so they do not overlap.
    juce::Component other;
    other.setBounds (1100, 100, 200, 100);
    other.addToDesktop (0);
    other.setVisible (true);
    DesktopMouse::settle (50);

    // Index 0 is the modal component in front, which is the menu while one is open. The result is
    // null when nothing is modal or when it has no window.
    const auto topModalPeer = []
    {
        auto* modal = juce::ModalComponentManager::getInstance()->getModalComponent (0);
        return modal != nullptr ? modal->getPeer() : nullptr;
    };

    // The editor's window activated while its menu shows hands the focus to the menu in front:
    // the editor loses the focus to it, and the menu stays.
    OpenMenuProbe menu;
    ASSERT_TRUE (menu.open (editor)) << menu.log;
    auto* menuPeer = topModalPeer();
    ASSERT_NE (menuPeer, nullptr);
    // Makes sure that the menu has a window of its own; otherwise giving it the focus would not
    // take the focus from the editor.
    ASSERT_NE (menuPeer, editor.getPeer());
    // The focus is moved before focusLost is called, because the handler decides by where the
    // focus is at that moment.
    menuPeer->grabFocus();
    ASSERT_TRUE (menuPeer->isFocused());

    editor.focusLost (juce::Component::focusChangedByMouseClick);
    DesktopMouse::settle (50);
    EXPECT_FALSE (menu.hasEnded()) << "the editor closed its menu when the menu took the focus";

    // The focus going to any other window closes it.
    other.getPeer()->grabFocus();
    // Confirms that the focus really left the menu; otherwise the call below would repeat the
    // first case.
    ASSERT_TRUE (other.getPeer()->isFocused());
    editor.focusLost (juce::Component::focusChangedByMouseClick);
    EXPECT_TRUE (menu.wasDismissed());

    other.removeFromDesktop();
}

} // namespace

namespace
{
using namespace vantor::test;

/** A product editor that counts the presses its mouseDown sees. */
class PressCountingEditor : public ShellTestEditor
{
public:
    using ShellTestEditor::ShellTestEditor;

    // Records originalComponent, the component that was pressed, so a press passed on from a child
    // can be told from one on the editor itself.
    void mouseDown (const juce::MouseEvent& e) override { pressed.add (e.originalComponent); }

    juce::Array<juce::Component*> pressed;
};

TEST_F (PluginEditorShellTest, TheEditorsMouseDownSeesEveryPressInside)
{
    PressCountingEditor editor (processor, displays, host);
    editor.setSize (900, 450);
    juce::Component panel, control;
    editor.addAndMakeVisible (panel);
    panel.setBounds (100, 100, 400, 200);
    panel.addAndMakeVisible (control);
    // The control lies inside the panel, so in the editor it covers x = 150 to 250 and y = 150 to
    // 200.
    control.setBounds (50, 50, 100, 50);

    {
        DesktopMouse mouse (editor, { 100, 100, 900, 450 });
        // The point (175, 175) falls on the control. The next one, (700, 400), lies beyond the
        // panel's edges at 500 and 300 and so hits the bare editor.
        mouse.click ({ 175, 175 });
        mouse.click ({ 700, 400 });
        DesktopMouse::settle();
    }

    // A press on a nested child reaches the editor as its mouse listener.
    EXPECT_TRUE (editor.pressed.contains (&control));
    EXPECT_TRUE (editor.pressed.contains (&editor));
    // The panel was under the first press but was not its target, so it must not appear in the
    // list.
    EXPECT_FALSE (editor.pressed.contains (&panel));
}

} // namespace
