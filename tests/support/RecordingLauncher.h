#pragma once

#include "framework/gui/BrowserLauncher.h"

#include <vector>

namespace vantor::test
{

/** A browser launcher that remembers every address it was asked to open, and opens none. */
struct RecordingLauncher : public brevin::BrowserLauncher
{
    bool launch (const juce::URL& address) const override
    {
        launched.push_back (address.toString (true));
        return true;
    }

    mutable std::vector<juce::String> launched;
};

} // namespace vantor::test
