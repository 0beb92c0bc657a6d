#pragma once

#include <juce_core/juce_core.h>

namespace brevin
{

/** Opens a web address in the user's web browser. Components that open a page (the change
    log's download button) go through it; tests give them one that only records the address.
    Message thread.
*/
class BrowserLauncher
{
public:
    virtual ~BrowserLauncher() = default;

    /** Opens the address; false when the system could not. */
    virtual bool launch (const juce::URL& address) const = 0;

    /** The system's browser (juce::URL::launchInDefaultBrowser). */
    static const BrowserLauncher& system();
};

} // namespace brevin
