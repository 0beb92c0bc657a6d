/*
 * Asks JUCE afresh on each call whether the host is in front; one shared check is built on first
 * use.
 */
#include "framework/gui/HostForegroundCheck.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

namespace
{
class SystemForegroundCheck final : public HostForegroundCheck
{
public:
    bool isHostInForeground() override { return juce::Process::isForegroundProcess(); }
};
} // namespace

HostForegroundCheck& HostForegroundCheck::getSystemCheck()
{
    static SystemForegroundCheck check;
    return check;
}

} // namespace brevin
