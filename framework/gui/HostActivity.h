#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

/** Whether the application that hosts the plug-in is the one in front. Components that hide,
    close or pause while the user works in another application ask it; tests give them one of
    their own. Message thread.
*/
class HostActivity
{
public:
    virtual ~HostActivity() = default;

    /** True while the host application is the active (foreground) application. */
    virtual bool isHostInForeground() const = 0;

    /** The system's answer (juce::Process::isForegroundProcess). */
    static const HostActivity& system();
};

} // namespace brevin
