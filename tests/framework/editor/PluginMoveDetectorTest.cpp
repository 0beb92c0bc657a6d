/*
 * Checks what the move detector reports and how the editor shell reacts to it, against a faked
 * display list and a faked host activity. The first tests watch plain components: they change a
 * position, a scale or the host's state, call check() and compare the recorded strings, order
 * included. The later ones build the editor shell around the same fakes and look at the results
 * instead: dismissed menus, closed learn call-outs and the hi-res flags. A display's scale is
 * looked at only together with a move, so a test that changes the scale must also move the window.
 * The last test leaves the checking to the message loop.
 */
#include <gtest/gtest.h>

#include "framework/editor/PluginEditor.h"
#include "framework/editor/PluginMoveDetector.h"
#include "framework/gui/Fader.h"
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

/** Records what the detector reports, one line per report. */
class RecordingMoveListener : public brevin::PluginMoveDetector::Listener
{
public:
    void pluginMoved (brevin::PluginMoveDetector*) override { events.add ("moved"); }
    // The flag is the inverse of what the fake holds: inForeground = false arrives here as
    // nowInactive = true.
    void hostActivationChanged (brevin::PluginMoveDetector*, bool nowInactive) override
    {
        events.add (nowInactive ? "inactive" : "active");
    }
    void hiResDisplayChanged (brevin::PluginMoveDetector*, bool isEven) override
    {
        events.add (isEven ? "hiRes" : "normal");
    }

    // Empties the record as it returns it, so each expectation sees only the reports since the
    // last call. Comparing the arrays also compares the order of the reports.
    juce::StringArray take()
    {
        auto taken = events;
        events.clear();
        return taken;
    }

    juce::StringArray events;
};

TEST (PluginMoveDetectorScale, OnlyEvenIntegerScalesCount)
{
    struct Case
    {
        double scale;
        bool even;
    };

    // Zero and -2.0 would pass a plain remainder test but must give false, and 1.999999 must not
    // be rounded up to 2.
    for (const auto& c : { Case { 1.0, false }, Case { 1.5, false }, Case { 2.0, true }, Case { 2.5, false },
                           Case { 3.0, false }, Case { 4.0, true }, Case { 6.0, true }, Case { 0.0, false },
                           Case { -2.0, false }, Case { 1.999999, false } })
    {
        SCOPED_TRACE (c.scale);
        EXPECT_EQ (brevin::PluginMoveDetector::isEvenIntegerScale (c.scale), c.even);
    }
}

class PluginMoveDetectorTest : public ::testing::Test
{
protected:
    void SetUp() override { TestFolders::resetSupportFolders(); }

    // One display whose total and user areas are the same. Tests change its scale in place through
    // getReference (0), and the detector sees the new value at its next look.
    FakeDisplays displays { { 0, 0, 1920, 1080 }, { 0, 0, 1920, 1080 } };
    FakeHostActivity host;
    RecordingMoveListener listener;
};

TEST_F (PluginMoveDetectorTest, HostActivityIsReportedBothWays)
{
    host.inForeground = false;
    juce::Component watched;
    // The detector takes the host's state when it is built, so isHostActive() is already false
    // here without a check, and the first check finds no change to report.
    brevin::PluginMoveDetector detector (watched, host, displays);
    EXPECT_FALSE (detector.isHostActive());
    detector.addListener (&listener);

    detector.check();
    EXPECT_TRUE (listener.take().isEmpty());

    host.inForeground = true;
    detector.check();
    EXPECT_EQ (listener.take(), juce::StringArray ("active"));

    host.inForeground = false;
    detector.check();
    // The second check finds the state it has already reported and must add nothing: one
    // "inactive", not two.
    detector.check();
    EXPECT_EQ (listener.take(), juce::StringArray ("inactive"));
}

TEST_F (PluginMoveDetectorTest, MovesAndScalesAreLookedAtOnlyWhenTheWindowMoved)
{
    juce::Component window;
    brevin::PluginMoveDetector detector (window, host, displays);
    detector.addListener (&listener);
    // Declared after the window, so it is destroyed before the window it shows.
    DesktopMouse shown (window, { 100, 100, 400, 200 });

    // The first check of a shown window counts as a move.
    detector.check();
    EXPECT_EQ (listener.take(), juce::StringArray ("moved"));
    detector.check();
    EXPECT_TRUE (listener.take().isEmpty());

    // A new scale under a window that stays is not noticed.
    displays.displays.getReference (0).scale = 2.0;
    detector.check();
    EXPECT_TRUE (listener.take().isEmpty());

    // Moves only horizontally, checks once and returns just the reports of that check.
    const auto moveAndCheck = [&] (int x)
    {
        window.setTopLeftPosition (x, 100);
        detector.check();
        return listener.take();
    };

    // The scale of 2.0 set earlier is picked up by this move. "moved" is reported before the scale
    // change.
    EXPECT_EQ (moveAndCheck (110), juce::StringArray ("moved", "hiRes"));
    EXPECT_TRUE (detector.isHiRes());

    // 3.0 is an integer but odd, so it counts as normal. Each step here flips between even and not
    // even, since a move that leaves that answer unchanged reports only "moved".
    displays.displays.getReference (0).scale = 3.0;
    EXPECT_EQ (moveAndCheck (120), juce::StringArray ("moved", "normal"));

    displays.displays.getReference (0).scale = 4.0;
    EXPECT_EQ (moveAndCheck (130), juce::StringArray ("moved", "hiRes"));

    displays.displays.getReference (0).scale = 1.0;
    // From 130 to 131: a single pixel is enough to count as a move.
    EXPECT_EQ (moveAndCheck (131), juce::StringArray ("moved", "normal"));

    // While the host is in the background nothing is looked at; the move comes after.
    host.inForeground = false;
    EXPECT_EQ (moveAndCheck (200), juce::StringArray ("inactive"));
    host.inForeground = true;
    detector.check();
    // The position is still compared with the last one looked at, so the move to 200 is reported
    // late and not lost, after the activation.
    EXPECT_EQ (listener.take(), juce::StringArray ("active", "moved"));
}

TEST_F (PluginMoveDetectorTest, TheDisplayWithTheLargerPartOfTheEditorCounts)
{
    // Two displays side by side, meeting at x = 1000, with only the right one at an even scale.
    // The window starts at 500..900, wholly on the left one.
    FakeDisplays two;
    two.add ({ 0, 0, 1000, 1080 }, { 0, 0, 1000, 1080 }, 1.0);
    two.add ({ 1000, 0, 920, 1080 }, { 1000, 0, 920, 1080 }, 2.0);

    juce::Component window;
    brevin::PluginMoveDetector detector (window, host, two);
    detector.addListener (&listener);
    DesktopMouse shown (window, { 500, 100, 400, 200 });
    detector.check();
    EXPECT_EQ (listener.take(), juce::StringArray ("moved"));

    // 700..1100: the larger part is still on the first display.
    window.setTopLeftPosition (700, 100);
    detector.check();
    // 300 of the 400 pixels are on the first display and 100 on the second, so the scale of 1.0
    // still holds.
    EXPECT_EQ (listener.take(), juce::StringArray ("moved"));

    // 850..1250: now on the second.
    window.setTopLeftPosition (850, 100);
    detector.check();
    // 150 pixels are left on the first display against 250 on the second, whose scale of 2.0 is
    // even.
    EXPECT_EQ (listener.take(), juce::StringArray ("moved", "hiRes"));
}

TEST_F (PluginMoveDetectorTest, TheDetectorFollowsTheWindowThatShowsTheEditorLater)
{
    // Built before the editor has a parent, as the shell builds it.
    juce::Component editorLike;
    editorLike.setSize (300, 150);
    brevin::PluginMoveDetector detector (editorLike, host, displays);
    detector.addListener (&listener);
    detector.check();
    EXPECT_TRUE (listener.take().isEmpty());

    juce::Component hostWindow;
    hostWindow.addAndMakeVisible (editorLike);
    DesktopMouse shown (hostWindow, { 300, 200, 400, 300 });
    detector.check();
    EXPECT_EQ (listener.take(), juce::StringArray ("moved"));

    // Only the parent moves. The watched component keeps its position inside the parent, so the
    // detector can't go by that position alone.
    hostWindow.setTopLeftPosition (310, 200);
    detector.check();
    EXPECT_EQ (listener.take(), juce::StringArray ("moved"));

    hostWindow.removeChildComponent (&editorLike);
}

//==============================================================================
/** The shell's reactions, with a widget whose learn call-out is open. */
class ShellMoveReactions : public PluginMoveDetectorTest
{
protected:
    // The shell gets the same fakes as the plain tests, so host and displays steer its own
    // detector. The editor takes over the fader, and the raw pointer is valid only until the
    // editor is reset.
    void SetUp() override
    {
        PluginMoveDetectorTest::SetUp();
        editor = std::make_unique<ShellTestEditor> (processor, displays, host);
        fader = editor->addWidget (
            std::make_unique<brevin::Fader> (processor, "mix", juce::Slider::RotaryHorizontalVerticalDrag), editor.get());
        fader->setBounds (100, 100, 80, 80);
    }

    // Menus go while the editor still exists, the editor goes before the processor it refers to,
    // and the message loop then handles what the closing left queued.
    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        editor.reset();
        runMessageLoop (30);
    }

    // Locking puts the widgets in the state where a click opens the learn call-out. The function
    // returns void because ASSERT_NE can't be used in one that returns a value.
    void openCallOut()
    {
        editor->setWidgetsLocked (true);
        fader->mouseDown (mouseEventFor (*fader));
        ASSERT_NE (fader->getLearnCallOut(), nullptr);
    }

    // Runs the message loop first, to give the closing time to finish. Both ends must agree: the
    // widget has no call-out and the processor counts no learning.
    bool callOutClosed()
    {
        runMessageLoop (30);
        return fader->getLearnCallOut() == nullptr && processor.midiLearnCount() == 0;
    }

    TestPluginProcessor processor;
    std::unique_ptr<ShellTestEditor> editor;
    brevin::Fader* fader = nullptr;
};

TEST_F (ShellMoveReactions, AnInactiveHostDismissesMenusAndClosesCallOuts)
{
    DesktopMouse shown (*editor, { 100, 100, 900, 450 });
    // The first check of a shown window counts as a move, which would close the call-out, so it is
    // used up before one is opened.
    editor->moveDetector->check();
    openCallOut();
    OpenMenuProbe menu;
    ASSERT_TRUE (menu.open (*editor)) << menu.log;

    host.inForeground = false;
    editor->moveDetector->check();

    EXPECT_TRUE (menu.wasDismissed());
    EXPECT_TRUE (callOutClosed());

    // Coming back does nothing further.
    openCallOut();
    host.inForeground = true;
    editor->moveDetector->check();
    runMessageLoop (30);
    EXPECT_NE (fader->getLearnCallOut(), nullptr);
    // The call-out is still open here by design, so it is closed by hand.
    editor->closeWidgetCallOut (*fader);
}

TEST_F (ShellMoveReactions, AMoveDismissesMenusAndClosesCallOuts)
{
    DesktopMouse shown (*editor, { 100, 100, 900, 450 });
    editor->moveDetector->check();
    openCallOut();
    OpenMenuProbe menu;
    ASSERT_TRUE (menu.open (*editor)) << menu.log;

    editor->setTopLeftPosition (101, 100);
    editor->moveDetector->check();

    EXPECT_TRUE (menu.wasDismissed());
    EXPECT_TRUE (callOutClosed());
}

TEST_F (ShellMoveReactions, EvenScalesSetTheEditorsHiResFlag)
{
    // A third look-and-feel, set on the editor from outside, to show that the flag reaches it as
    // well as the editor's own two.
    brevin::BrevinLookAndFeel productLookAndFeel;
    editor->setLookAndFeel (&productLookAndFeel);
    DesktopMouse shown (*editor, { 100, 100, 900, 450 });
    editor->moveDetector->check();
    EXPECT_FALSE (editor->isHiResDisplay());

    int x = 100;

    for (const auto& [scale, expected] : { std::pair { 2.0, true }, { 3.0, false }, { 4.0, true }, { 1.0, false } })
    {
        SCOPED_TRACE (scale);
        displays.displays.getReference (0).scale = scale;
        // Each round moves by one pixel, because the new scale would otherwise go unnoticed.
        editor->setTopLeftPosition (++x, 100);
        editor->moveDetector->check();
        EXPECT_EQ (editor->isHiResDisplay(), expected);
        EXPECT_EQ (editor->windowsLookAndFeel.hiResDisplay, expected);
        EXPECT_EQ (editor->aboutAndPrefsLookAndFeel.hiResDisplay, expected);
        EXPECT_EQ (productLookAndFeel.hiResDisplay, expected);
    }

    // The look-and-feel is a local and dies before the fixture's editor, so the editor must let go
    // of it first.
    editor->setLookAndFeel (nullptr);
}

TEST_F (ShellMoveReactions, TheTimerChecksOnItsOwn)
{
    DesktopMouse shown (*editor, { 100, 100, 900, 450 });
    displays.displays.getReference (0).scale = 2.0;
    editor->setTopLeftPosition (140, 120);
    // No check() is called here: the move and the scale must be noticed while messages run. The
    // wait ends as soon as the flag is set, and the expectation below decides the result.
    pumpMessagesUntil ([this]
                       { return editor->isHiResDisplay(); },
                       1000);
    EXPECT_TRUE (editor->isHiResDisplay());
}

} // namespace
