/*
 * Answers whether the host is in front by asking JUCE afresh on each call, through one stateless
 * shared object.
 */
#include "framework/gui/HostActivity.h"

namespace brevin
{

namespace
{
class SystemHostActivity final : public HostActivity
{
public:
    bool isHostInForeground() const override { return juce::Process::isForegroundProcess(); }
};
} // namespace

const HostActivity& HostActivity::system()
{
    static const SystemHostActivity activity;
    return activity;
}

} // namespace brevin
