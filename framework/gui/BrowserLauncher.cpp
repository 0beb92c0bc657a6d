/*
 * Supplies the launcher that passes addresses to JUCE; one instance, built on first use, serves
 * every caller of system().
 */
#include "framework/gui/BrowserLauncher.h"

namespace brevin
{

namespace
{
class SystemBrowserLauncher final : public BrowserLauncher
{
public:
    bool launch (const juce::URL& address) const override { return address.launchInDefaultBrowser(); }
};
} // namespace

const BrowserLauncher& BrowserLauncher::system()
{
    static const SystemBrowserLauncher launcher;
    return launcher;
}

} // namespace brevin
