#pragma once

#include "framework/gui/DisplaySource.h"
#include "framework/gui/HostActivity.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

/** Tells an editor what it cannot hear inside a host's window: that the host application left
    the foreground or came back, that the window moved on the screen, and whether the display
    under the editor has an even integer scale (2, 4, ...), for which the look-and-feels draw
    their hairlines at half width.

    It checks every intervalMs on the message thread, and once at construction (when nobody
    listens yet, so that only records whether the host is active). While the host is not in
    front, moves and displays are not looked at; a move made meanwhile is reported at the first
    check after the host is back. The display is looked at only in a check in which the window
    moved; the first check after the editor is shown counts as a move.

    The window is the native window of the editor's top-level component, found once (the
    editor itself when the first check comes before it has a parent: its peer is then its
    parent's, whichever window shows it). Message thread.
*/
class PluginMoveDetector : private juce::Timer
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** The editor's window is at a new place on the screen. */
        virtual void pluginMoved (PluginMoveDetector* detector) = 0;

        /** The host application became inactive (true) or active again (false). */
        virtual void hostActivationChanged (PluginMoveDetector* detector, bool nowInactive) = 0;

        /** The display under the editor started or stopped having an even integer scale. */
        virtual void hiResDisplayChanged (PluginMoveDetector* detector, bool isEvenIntegerScale) = 0;
    };

    static constexpr int intervalMs = 59;

    /** Watches the component's window (the system's host activity and displays). */
    explicit PluginMoveDetector (juce::Component& componentToWatch);

    /** The same, asking the given host activity and displays (which outlive the detector). */
    PluginMoveDetector (juce::Component& componentToWatch, const HostActivity& hostActivity,
                        const DisplaySource& displays);

    ~PluginMoveDetector() override;

    /** Listeners are told last registered first. */
    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    /** What the last check found. */
    bool isHostActive() const noexcept { return hostActive; }
    bool isHiRes() const noexcept { return hiRes; }
    juce::Point<float> getLastPosition() const noexcept { return lastPosition; }

    /** One check, as the timer makes it. */
    void check();

    /** True for 2, 4, 6, ...; not for 1, 1.5 or 3. */
    static bool isEvenIntegerScale (double scale) noexcept;

private:
    void timerCallback() override { check(); }

    juce::ListenerList<Listener> listeners;
    juce::Component::SafePointer<juce::Component> editor;
    juce::Component::SafePointer<juce::Component> topLevel;
    juce::Point<float> lastPosition;
    bool hostActive = false;
    bool hiRes = false;

    const HostActivity& hostActivity;
    const DisplaySource& displays;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginMoveDetector)
};

} // namespace brevin
