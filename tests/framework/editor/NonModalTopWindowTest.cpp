/*
 * Exercises a window that blocks its surroundings by disabling components instead of running a
 * modal loop. The fixture provides a parent with three plain children and a workaround button,
 * plus a factory that adds windows to it hidden. Tests call showWindow and compare the children's
 * enabled flags before, during and after. Those flags are shared by the blocking windows, so they
 * have to come back correctly whichever window is hidden first. Clicks and the following of the
 * host need the message loop to run before their effect can be seen.
 */
#include <gtest/gtest.h>

#include "framework/editor/NonModalTopWindow.h"
#include "framework/gui/BrevinLookAndFeel.h"
#include "support/MessagePump.h"

#include <memory>
#include <vector>

namespace
{
using brevin::NonModalTopWindow;
using namespace vantor::test;

class ClosedListener : public NonModalTopWindow::Listener
{
public:
    void nonModalTopWindowClosed (NonModalTopWindow* window) override { closed.push_back (window); }
    // One entry is added per call, so comparing with a one-element vector also catches a second
    // notification for the same close.
    std::vector<NonModalTopWindow*> closed;
};

/** An editor-like parent: a few children of its own, the workaround button, and windows. */
class ParentWithChildren : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parent.setSize (900, 450);

        for (auto* c : std::initializer_list<juce::Component*> { &header, &panel, &footer, &workaround })
            parent.addAndMakeVisible (c);

        // Blocking exempts the button by this name, so the name has to be set before a blocking
        // window shows.
        workaround.setName (NonModalTopWindow::workaroundComponentName);
        footer.setEnabled (false); // disabled before any window shows (a locked panel, say)
    }

    // Builds a hidden 300 x 200 window that the caller owns. The parent is passed as the owner to
    // centre on, and a second time as the modal parent if the window is to block. Adding it as a
    // child also takes a window off the desktop if its constructor put it there.
    std::unique_ptr<NonModalTopWindow> makeWindow (const juce::String& title, bool modal, bool hideWithHost = false)
    {
        auto window = std::make_unique<NonModalTopWindow> (title, juce::Colours::white, &content, &parent, hideWithHost,
                                                           modal ? &parent : nullptr);
        window->setSize (300, 200);
        parent.addChildComponent (*window);
        return window;
    }

    // The order is header, panel, footer, workaround. In JUCE isEnabled also takes the parents
    // into account, so the result would change too if the parent itself were disabled.
    std::vector<bool> states() const
    {
        return { header.isEnabled(), panel.isEnabled(), footer.isEnabled(), workaround.isEnabled() };
    }

    // The parent is declared first and so destroyed last; the children can detach from it while it
    // still exists.
    juce::Component parent, header, panel, footer, content;
    juce::TextButton workaround;
};

TEST_F (ParentWithChildren, IsAFrameworkDialogWithATwentyPixelTitleBarAndACloseButtonOnTheLeft)
{
    auto window = makeWindow ("Freeze Parameters", false);

    EXPECT_EQ (window->getName(), "Freeze Parameters");
    EXPECT_EQ (window->getTitleBarHeight(), 20);
    EXPECT_FALSE (window->isUsingNativeTitleBar());
    EXPECT_NE (window->getCloseButton(), nullptr);
    EXPECT_EQ (window->getMinimiseButton(), nullptr);
    EXPECT_EQ (window->getMaximiseButton(), nullptr);
    EXPECT_FALSE (window->isOpaque());
    EXPECT_FALSE (window->isDropShadowEnabled());
    EXPECT_EQ (window->getContentComponent(), &content);
    EXPECT_EQ (content.getParentComponent(), window.get()); // shown, not owned
    EXPECT_FALSE (window->isVisible());
    EXPECT_FALSE (window->getWantsToBeShown());

    // The title bar and its buttons get their places from the layout, so the window needs a size
    // before the button's position is compared.
    window->setBounds (0, 0, 300, 200);
    const auto titleBar = window->getTitleBarArea();
    EXPECT_LT (window->getCloseButton()->getX(), titleBar.getCentreX());

    // Not closed by the escape key.
    window->showWindow (true);
    // The call goes through juce::Component, where keyPressed is public; being virtual, it still
    // reaches the window's own handling, and no keyboard focus is needed.
    static_cast<juce::Component&> (*window).keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    runMessageLoop (20);
    EXPECT_TRUE (window->isVisible());
    window->showWindow (false);
}

TEST_F (ParentWithChildren, AddsTheExtraBorderToTheWindowsOwnBorder)
{
    auto window = makeWindow ("Browser", false);
    // Read before an extra border is set, because the expected values below are differences from
    // it.
    const auto plain = window->getContentComponentBorder();

    window->setExtraBorder ({ 0, 0, 2, 0 });
    auto border = window->getContentComponentBorder();
    EXPECT_EQ (border.getTop(), plain.getTop());
    EXPECT_EQ (border.getBottom(), plain.getBottom() + 2);

    // The new extra border replaces the earlier one and does not add to it: the bottom becomes
    // plain + 10, not plain + 12.
    window->setExtraBorder (juce::BorderSize<int> (10));
    border = window->getContentComponentBorder();
    EXPECT_EQ (border.getTop(), plain.getTop() + 10);
    EXPECT_EQ (border.getLeft(), plain.getLeft() + 10);
    EXPECT_EQ (border.getBottom(), plain.getBottom() + 10);
    EXPECT_EQ (border.getRight(), plain.getRight() + 10);

    window->setBounds (0, 0, 300, 200);
    EXPECT_EQ (content.getBounds(), border.subtractedFrom (juce::Rectangle<int> (0, 0, 300, 200)));
}

TEST_F (ParentWithChildren, OnlyAWindowWithoutModalParentGoesOnTheDesktop)
{
    // Apart from the title, the two windows differ in the last argument alone, so the modal parent
    // is what decides.
    NonModalTopWindow free ("free", juce::Colours::white, nullptr, nullptr, false, nullptr);
    NonModalTopWindow blocking ("blocking", juce::Colours::white, nullptr, nullptr, false, &parent);

    EXPECT_TRUE (free.isOnDesktop());
    EXPECT_FALSE (blocking.isOnDesktop());
}

TEST_F (ParentWithChildren, ShowsCentredOnItsOwnerAndOnlyComesToFrontWhenVisible)
{
    auto window = makeWindow ("Freeze Parameters", false);
    // Moved to the corner first, so that the centring is visible: (900 - 300) / 2 = 300 and (450 -
    // 200) / 2 = 125.
    window->setTopLeftPosition (0, 0);

    window->showWindow (true);
    EXPECT_TRUE (window->isVisible());
    EXPECT_TRUE (window->getWantsToBeShown());
    EXPECT_EQ (window->getBounds(), juce::Rectangle<int> (300, 125, 300, 200));

    // Shown again: it stays where the user dragged it.
    window->setTopLeftPosition (10, 20);
    window->showWindow (true);
    EXPECT_EQ (window->getPosition(), juce::Point<int> (10, 20));

    // A non-blocking window changes no other child.
    EXPECT_EQ (states(), (std::vector<bool> { true, true, false, true }));
    window->showWindow (false);
    EXPECT_FALSE (window->isVisible());
    EXPECT_EQ (states(), (std::vector<bool> { true, true, false, true }));
}

TEST_F (ParentWithChildren, ABlockingWindowDisablesAllButTheWorkaroundAndRestoresExactlyTheStatesBefore)
{
    auto confirm = makeWindow ("Save Preset", true);

    // The workaround button keeps the state it had in both passes: with false it stays disabled,
    // so blocking does not switch it on either. The second pass also reuses the window, which
    // shows that hiding left nothing behind.
    for (bool workaroundEnabled : { true, false })
    {
        SCOPED_TRACE (workaroundEnabled);
        workaround.setEnabled (workaroundEnabled);
        confirm->showWindow (true);

        EXPECT_EQ (states(), (std::vector<bool> { false, false, false, workaroundEnabled }));
        // The window is itself a child of the parent it blocks, so it has to be left out when the
        // children are disabled.
        EXPECT_TRUE (confirm->isEnabled());

        confirm->showWindow (false);
        EXPECT_EQ (states(), (std::vector<bool> { true, true, false, workaroundEnabled })); // the footer stays disabled
    }
}

TEST_F (ParentWithChildren, NestedBlockingWindowsGiveBackTheStatesInEitherOrder)
{
    auto confirm = makeWindow ("Save Preset", true);
    auto preferences = makeWindow ("vantor", true);

    // The windows are always shown in the same order and hidden in both orders. Only the last one
    // to go may hand the states back.
    for (bool confirmFirstToHide : { false, true })
    {
        SCOPED_TRACE (confirmFirstToHide);
        confirm->showWindow (true);
        preferences->showWindow (true);

        // The preferences window over the confirm window leaves that one disabled.
        EXPECT_FALSE (confirm->isEnabled());
        EXPECT_TRUE (preferences->isEnabled());
        EXPECT_EQ (states(), (std::vector<bool> { false, false, false, true }));

        if (confirmFirstToHide)
        {
            // The lower window goes first. Restoring the states it found when it was shown would
            // enable header and panel under the window that still blocks.
            confirm->showWindow (false);
            EXPECT_TRUE (preferences->isEnabled());
            EXPECT_EQ (states(), (std::vector<bool> { false, false, false, true })); // the preferences still block
            preferences->showWindow (false);
        }
        else
        {
            // The upper window goes first. It found the children already disabled, so the lower
            // window becomes usable again and the rest stays as it was.
            preferences->showWindow (false);
            EXPECT_TRUE (confirm->isEnabled());
            EXPECT_EQ (states(), (std::vector<bool> { false, false, false, true })); // the confirm window still blocks
            confirm->showWindow (false);
        }

        EXPECT_EQ (states(), (std::vector<bool> { true, true, false, true }));
    }
}

// The window sits in the fixture's parent, while its modal parent is a separate component outside
// that chain. In that case the component is disabled as a whole, not child by child.
TEST_F (ParentWithChildren, AModalParentThatIsNotAnAncestorIsDisabledItself)
{
    juce::Component other;
    NonModalTopWindow window ("w", juce::Colours::white, nullptr, nullptr, false, &other);
    window.setSize (100, 100);
    parent.addChildComponent (window);

    window.showWindow (true);
    EXPECT_FALSE (other.isEnabled());
    window.showWindow (false);
    EXPECT_TRUE (other.isEnabled());

    // A component that was disabled beforehand must stay so after hiding; switching it on without
    // regard to its earlier state would fail here.
    other.setEnabled (false);
    window.showWindow (true);
    window.showWindow (false);
    EXPECT_FALSE (other.isEnabled());
}

TEST_F (ParentWithChildren, TheCloseButtonHidesAndTellsTheListeners)
{
    auto window = makeWindow ("Save Preset", true);
    ClosedListener listener;
    window->addListener (&listener);

    window->showWindow (true);
    // JUCE enables the title-bar buttons of the active window only; this parent is not on the
    // desktop, so nothing here is active.
    window->getCloseButton()->setEnabled (true);
    window->getCloseButton()->triggerClick();
    runMessageLoop (20);

    EXPECT_FALSE (window->isVisible());
    EXPECT_FALSE (window->getWantsToBeShown());
    EXPECT_EQ (listener.closed, std::vector<NonModalTopWindow*> { window.get() });
    EXPECT_EQ (states(), (std::vector<bool> { true, true, false, true }));
    // The listener was declared after the window and is destroyed before it, so it has to be taken
    // off first or the window would keep a dangling pointer.
    window->removeListener (&listener);
}

TEST_F (ParentWithChildren, AWindowThatHidesWithTheHostFollowsItsActivity)
{
    // The foreground tests hold this variable by reference. It is declared before the windows and
    // so outlives the functions stored in them.
    bool hostInFront = true;
    auto browser = makeWindow ("Presets Browser", false, true);
    auto preferences = makeWindow ("Preferences", true, false);

    for (auto* w : { browser.get(), preferences.get() })
        w->setForegroundTest ([&hostInFront]
                              { return hostInFront; });

    // Nothing happens while the window is not wanted.
    hostInFront = false;
    runMessageLoop (150);
    EXPECT_FALSE (browser->isVisible());

    hostInFront = true;
    browser->showWindow (true);
    preferences->showWindow (true);
    // Staying on top goes with hiding with the host: the browser was made with that flag, the
    // preferences window without it.
    EXPECT_TRUE (browser->isAlwaysOnTop());
    EXPECT_FALSE (preferences->isAlwaysOnTop());

    hostInFront = false;
    runMessageLoop (150); // more than two periods of 61 ms
    EXPECT_FALSE (browser->isVisible());
    // Being visible and being wanted are separate states. The host's absence drops the first and
    // keeps the second, which is what brings the window back later.
    EXPECT_TRUE (browser->getWantsToBeShown());
    EXPECT_TRUE (preferences->isVisible()); // it does not hide with the host

    hostInFront = true;
    runMessageLoop (150);
    EXPECT_TRUE (browser->isVisible());

    // Hidden while masked: it stays hidden when the host comes back.
    hostInFront = false;
    runMessageLoop (150);
    // This clears the wanted state although the window is already invisible, so the next poll with
    // the host in front finds nothing to restore.
    browser->showWindow (false);
    EXPECT_FALSE (browser->getWantsToBeShown());
    EXPECT_FALSE (browser->isAlwaysOnTop());
    hostInFront = true;
    runMessageLoop (150);
    EXPECT_FALSE (browser->isVisible());

    preferences->showWindow (false);
}

TEST_F (ParentWithChildren, CrossReferencesAreWeak)
{
    auto owner = std::make_unique<juce::Component>();
    auto modal = std::make_unique<juce::Component>();
    auto shown = std::make_unique<juce::Component>();
    NonModalTopWindow window ("w", juce::Colours::white, shown.get(), owner.get(), false, modal.get());
    window.setBounds (5, 6, 100, 100);
    parent.addChildComponent (window);

    // The three components that the window refers to are deleted while it still exists. Showing it
    // must then skip the centring, so it stays at (5, 6), skip the blocking and report no content.
    owner.reset();
    modal.reset();
    shown.reset();

    window.showWindow (true);
    EXPECT_TRUE (window.isVisible());
    EXPECT_EQ (window.getPosition(), juce::Point<int> (5, 6));
    EXPECT_EQ (window.getContent(), nullptr);
    window.showWindow (false);
    EXPECT_FALSE (window.isVisible());
}

} // namespace
