/*
 * Shows and hides a dialog while keeping two things apart: wantsToBeShown, which is what callers
 * asked for through showWindow, and the actual visibility, which the timer also changes as the
 * host goes behind or comes to the front. Showing the window disables its surroundings through
 * parentHold; hiding or destroying it releases them. The constructor leaves the title bar, timer
 * and content to setUpWindow.
 */
#include "framework/editor/NonModalTopWindow.h"

#include "framework/gui/HostActivity.h"

namespace brevin
{


NonModalTopWindow::NonModalTopWindow (const juce::String& title, juce::Colour backgroundColour,
                                      juce::Component* contentToShow, juce::Component* owner,
                                      bool hideWithHost, juce::Component* parentToBlock)
    : juce::DialogWindow (title, backgroundColour, false, parentToBlock == nullptr)
{
    setUpWindow (contentToShow, owner, hideWithHost, parentToBlock);
    setBackgroundColour (backgroundColour);
    setOpaque (false);
    setDropShadowEnabled (false);
}

NonModalTopWindow::~NonModalTopWindow()
{
    stopTimer();
    releaseModalParent();
}

void NonModalTopWindow::setUpWindow (juce::Component* contentToShow, juce::Component* owner, bool hideWithHost,
                                     juce::Component* parentToBlock)
{
    content = contentToShow;
    modalParent = parentToBlock;
    ownerComponent = owner;
    hideWhenHostInactive = hideWithHost;
    extraBorder = juce::BorderSize<int> (0);

    setTitleBarHeight (20);
    setUsingNativeTitleBar (false);
    setTitleBarButtonsRequired (juce::DocumentWindow::closeButton, true);

    if (hideWhenHostInactive)
        startTimer (activityTimerInterval);

    setContentNonOwned (contentToShow, resizeToFitContent);
}

juce::BorderSize<int> NonModalTopWindow::getContentComponentBorder()
{
    auto border = juce::DocumentWindow::getContentComponentBorder();
    // BorderSize takes top, left, bottom and right, in that order.
    return { border.getTop() + extraBorder.getTop(), border.getLeft() + extraBorder.getLeft(),
             border.getBottom() + extraBorder.getBottom(), border.getRight() + extraBorder.getRight() };
}

void NonModalTopWindow::setExtraBorder (juce::BorderSize<int> border)
{
    extraBorder = border;
    // The window keeps its size, so a wider border makes the content area smaller.
    resized();
}

void NonModalTopWindow::closeButtonPressed()
{
    showWindow (false);
    listeners.call ([this] (Listener& l)
                    { l.nonModalTopWindowClosed (this); });
}

void NonModalTopWindow::showWindow (bool show)
{
    if (show)
    {
        if (isVisible())
        {
            toFront (true);
            return;
        }

        if (hideWhenHostInactive)
            setAlwaysOnTop (true);

        if (auto* owner = ownerComponent.get())
            centreAroundComponent (owner, getWidth(), getHeight());

        blockModalParent();

        // The window may itself have been disabled by another blocking window's hold.
        setEnabled (true);
        wantsToBeShown = true;
        setVisible (true);
        toFront (true);
        return;
    }

    // A window masked by the timer is invisible but still wanted, so it must go on to clear the
    // flag and release the parent.
    if (! isVisible() && ! wantsToBeShown)
        return;

    if (hideWhenHostInactive)
        setAlwaysOnTop (false);

    wantsToBeShown = false;
    setVisible (false);
    releaseModalParent();
}

void NonModalTopWindow::blockModalParent()
{
    auto* parent = modalParent.get();

    if (parent == nullptr)
        return;

    // JUCE treats a component as disabled when a parent is, so the parent can be held whole only
    // when this window lies outside it; otherwise its children are held one by one.
    if (! parent->isParentOf (this))
    {
        parentHold.hold (*parent);
        return;
    }

    for (auto* child : parent->getChildren())
    {
        if (child == this || child->isParentOf (this))
            child->setEnabled (true); // also over another blocking window that holds it
        else if (child->getName() != workaroundComponentName)
            parentHold.hold (*child);
    }
}

void NonModalTopWindow::releaseModalParent()
{
    parentHold.release();

    // Hidden while another blocking window still shows: it is one of that window's blocked
    // children again.
    for (juce::Component* c = this; c != nullptr && c != modalParent.get(); c = c->getParentComponent())
        if (EnabledStateHold::isHeld (*c))
            c->setEnabled (false);
}

bool NonModalTopWindow::isHostInFront() const
{
    return foregroundTest ? foregroundTest() : HostActivity::system().isHostInForeground();
}

void NonModalTopWindow::timerCallback()
{
    if (! wantsToBeShown)
        return;

    if (! isHostInFront())
    {
        // Changes the visibility directly: showWindow (false) would clear wantsToBeShown and
        // release the blocked components, and the window would not come back by itself.
        if (isVisible())
            setVisible (false);
    }
    else if (! isVisible())
    {
        // Comes back where it was, without being centred on its owner again.
        setVisible (true);
    }
}

} // namespace brevin
