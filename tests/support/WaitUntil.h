#pragma once

#include "support/MessagePump.h"

#include <juce_core/juce_core.h>

#include <functional>

namespace vantor::test
{

/** Runs the message loop in steps of 5 ms until the condition holds or the time is up; returns
    whether it held. For background work that reports through the message thread (folder scans,
    async updates).
*/
inline bool waitUntil (const std::function<bool()>& condition, int timeoutMilliseconds = 3000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return condition();

        runMessageLoop (5);
    }

    return true;
}

} // namespace vantor::test
