#pragma once

namespace brevin
{

/** Whether the application that hosts the plug-in is the active one (its windows have the
    focus). The tooltip strip shows nothing while it is not. getSystemCheck is the real answer
    (JUCE's Process::isForegroundProcess); tests give components a check of their own.
*/
class HostForegroundCheck
{
public:
    virtual ~HostForegroundCheck() = default;

    virtual bool isHostInForeground() = 0;

    /** The process-wide check that asks the platform. */
    static HostForegroundCheck& getSystemCheck();

protected:
    HostForegroundCheck() = default;
};

} // namespace brevin
