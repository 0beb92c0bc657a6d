#pragma once

#include "framework/gui/EnabledStateHold.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <utility>

namespace brevin
{

/** The framework's dialog window inside the editor: a 20-pixel title bar with a close button
    on the left, shown and hidden with showWindow.

    The window shows a content component that it does not own, can be centred on an owner
    component each time it opens, can keep itself on top and follow the host application's
    activity (hidden while another application is in front, back when the host is), and can
    block the other children of a modal parent while it shows. Every cross-reference is weak: a
    window whose owner, modal parent or content is gone skips that step.

    The escape key does not close it. Message thread.
*/
class NonModalTopWindow : public juce::DialogWindow,
                          private juce::Timer
{
public:
    /** Told after the close button hid the window. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void nonModalTopWindowClosed (NonModalTopWindow* window) = 0;
    };

    /** The test whether the host application is in front; juce::Process::isForegroundProcess
        unless a test gives its own.
    */
    using ForegroundTest = std::function<bool()>;

    /** The period of the host-activity check, in milliseconds. */
    static constexpr int activityTimerInterval = 61;

    /** The name of the editor's child that a blocking window leaves as it is. */
    static constexpr const char* workaroundComponentName = "dialogWorkaroundTb";

    /** Builds the window: on the desktop only when there is no modal parent; with the flag set
        it stays on top while shown and checks the host's activity every 61 ms for its whole
        life. The content is shown, not owned, and the window is not resized to it.
    */
    NonModalTopWindow (const juce::String& title, juce::Colour backgroundColour, juce::Component* contentToShow,
                       juce::Component* ownerComponent, bool hideWhenHostInactive, juce::Component* modalParent);

    ~NonModalTopWindow() override;

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    /** DocumentWindow's border (frame, title bar, menu bar) plus extraBorder, side by side. */
    juce::BorderSize<int> getContentComponentBorder() override;

    /** Hides the window, then tells the listeners. */
    void closeButtonPressed() override;

    /** Shows the window (centred on its owner, blocking its modal parent's other children) or
        hides it (giving those children back exactly the enabled states they had before).
        Showing a window that is visible only brings it to the front.
    */
    virtual void showWindow (bool show);

    /** Space added around the content, inside the window's own border. */
    void setExtraBorder (juce::BorderSize<int> border);
    juce::BorderSize<int> getExtraBorder() const noexcept { return extraBorder; }

    bool getHideWhenHostInactive() const noexcept { return hideWhenHostInactive; }

    /** True between showWindow (true) and showWindow (false), also while the window is masked
        because the host is not in front.
    */
    bool getWantsToBeShown() const noexcept { return wantsToBeShown; }

    juce::Component* getOwnerComponent() const noexcept { return ownerComponent.get(); }
    juce::Component* getModalParent() const noexcept { return modalParent.get(); }
    juce::Component* getContent() const noexcept { return content.get(); }

    void setForegroundTest (ForegroundTest test) { foregroundTest = std::move (test); }

    /** The activity check (every 61 ms while the flag is set); public for tests. */
    void timerCallback() override;

protected:
    juce::ListenerList<Listener> listeners;
    juce::WeakReference<juce::Component> content;
    juce::WeakReference<juce::Component> modalParent;
    juce::WeakReference<juce::Component> ownerComponent;
    juce::BorderSize<int> extraBorder;
    bool resizeToFitContent = false;
    bool hideWhenHostInactive = false;
    bool wantsToBeShown = false;

    /** Sets the window up as a framework dialog (title bar, buttons, timer, content). */
    void setUpWindow (juce::Component* contentToShow, juce::Component* owner, bool hideWithHost,
                      juce::Component* parentToBlock);

private:
    bool isHostInFront() const;
    void blockModalParent();
    void releaseModalParent();

    /** The children a blocking window disables while it shows: holds of several windows (and
        of the editor's other locks) nest in any order.
    */
    ForegroundTest foregroundTest;
    EnabledStateHold parentHold;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NonModalTopWindow)
};

} // namespace brevin
