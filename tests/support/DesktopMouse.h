#pragma once

#include "support/MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantor::test
{

/** A mouse event on the main mouse source at a point of a component, for calling handlers
    directly.
*/
inline juce::MouseEvent mouseEventFor (juce::Component& component, juce::Point<float> position = {},
                                       juce::ModifierKeys mods = {})
{
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, juce::Time::getCurrentTime(),
                             position, juce::Time::getCurrentTime(), 1, false);
}

/** Puts a component on the (private X server's) desktop and drives the real mouse over it: the
    pointer is moved there and the move, press or release is handed to the component's window,
    so that JUCE dispatches the events itself (enter and exit, listeners, what is under the
    mouse) as it does for a person's mouse.

    The test processes that run at once share one X server and so one pointer: while a
    DesktopMouse exists it holds a lock that keeps every other process's DesktopMouse waiting.
*/
class DesktopMouse
{
public:
    DesktopMouse (juce::Component& componentToShow, juce::Rectangle<int> screenBounds)
        : component (componentToShow)
    {
        PointerLock::acquire();

        // Whatever the previous test left under the pointer, the component does not appear
        // under it (JUCE would tell it the mouse came in as it shows).
        park();

        component.setBounds (screenBounds);
        component.addToDesktop (0);
        component.setVisible (true);
        settle();
    }

    ~DesktopMouse()
    {
        // Leave the pointer where nothing of the test is, so that the next test starts cleanly.
        moveTo (outside());
        component.removeFromDesktop();
        park();
        PointerLock::release();
    }

    /** Moves the mouse to a point of the shown component (its own coordinates). */
    void moveTo (juce::Point<int> local, juce::ModifierKeys mods = {})
    {
        send (local, mods.withoutMouseButtons());
    }

    /** A press and a release at a point of the component. */
    void click (juce::Point<int> local, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier)
    {
        send (local, juce::ModifierKeys (buttons));
        send (local, juce::ModifierKeys (buttons).withoutMouseButtons());
    }

    void press (juce::Point<int> local, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier)
    {
        send (local, buttons);
    }

    /** Moves the mouse with buttons held. */
    void drag (juce::Point<int> local, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier)
    {
        send (local, buttons);
    }

    void release (juce::Point<int> local)
    {
        send (local, {});
    }

    /** The same on another window of the desktop (a pop-up menu, a call-out), at a point of
        its own coordinates.
    */
    void moveTo (juce::Component& window, juce::Point<int> local) { send (window, local, {}); }

    void click (juce::Component& window, juce::Point<int> local,
                juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier)
    {
        send (window, local, juce::ModifierKeys (buttons));
        send (window, local, juce::ModifierKeys (buttons).withoutMouseButtons());
    }

    /** A point well away from the component. */
    juce::Point<int> outside() const { return { -200, -200 }; }

    /** Lets the window system and JUCE catch up. */
    static void settle (int milliseconds = 30)
    {
        vantor::test::runMessageLoop (milliseconds);
    }

private:
    /** One lock per X display for all processes, taken once per process however many
        DesktopMouse objects it makes.
    */
    struct PointerLock
    {
        static void acquire()
        {
            if (users()++ == 0)
                lock().enter();
        }

        static void release()
        {
            if (--users() == 0)
                lock().exit();
        }

        static int& users()
        {
            static int count = 0;
            return count;
        }

        static juce::InterProcessLock& lock()
        {
            static juce::InterProcessLock interProcessLock (
                "vantor-tests-pointer-" + juce::File::createLegalFileName (juce::SystemStats::getEnvironmentVariable ("DISPLAY", "none")));
            return interProcessLock;
        }
    };

    /** The pointer goes to the screen's top-left corner, where no test shows a window. (A
        point outside the component, in its own coordinates, can lie on another test's window.)
    */
    static void park()
    {
        juce::ModifierKeys::currentModifiers = {};
        juce::Desktop::getInstance().getMainMouseSource().setScreenPosition ({ 0.0f, 0.0f });
    }

    void send (juce::Point<int> local, juce::ModifierKeys mods) { send (component, local, mods); }

    static void send (juce::Component& window, juce::Point<int> local, juce::ModifierKeys mods)
    {
        auto* peer = window.getPeer();

        if (peer == nullptr)
            return;

        const auto screen = window.localPointToGlobal (local).toFloat();
        juce::Desktop::getInstance().getMainMouseSource().setScreenPosition (screen);
        juce::ModifierKeys::currentModifiers = mods;
        const auto inPeer = peer->globalToLocal (screen);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inPeer, mods,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                juce::Time::currentTimeMillis());
    }

    juce::Component& component;
};

} // namespace vantor::test
