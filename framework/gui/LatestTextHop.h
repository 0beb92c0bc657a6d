#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace brevin
{

/** Brings a text reported on any thread to the message thread, the latest one only.

    post() on the message thread drops any text still on its way and delivers the new one at
    once; from another thread it stores the text and delivers it through an async update, so
    that several posts before the message thread runs end in one delivery of the last text. The
    delivery never runs after the hop is destroyed.
*/
class LatestTextHop : private juce::AsyncUpdater
{
public:
    explicit LatestTextHop (std::function<void (const juce::String&)> deliverOnMessageThread)
        : deliver (std::move (deliverOnMessageThread))
    {
    }

    ~LatestTextHop() override { cancelPendingUpdate(); }

    void post (const juce::String& text)
    {
        if (juce::MessageManager::existsAndIsCurrentThread())
        {
            {
                const juce::ScopedLock guard (lock);
                pending = false;
                latest.clear();
            }

            cancelPendingUpdate();

            if (deliver)
                deliver (text);

            return;
        }

        {
            const juce::ScopedLock guard (lock);
            latest = text;
            pending = true;
        }

        triggerAsyncUpdate();
    }

    /** Delivers a text still on its way now (message thread). */
    void flush() { handleUpdateNowIfNeeded(); }

private:
    void handleAsyncUpdate() override
    {
        juce::String text;

        {
            const juce::ScopedLock guard (lock);

            if (! pending)
                return;

            text = latest;
            pending = false;
        }

        if (deliver)
            deliver (text);
    }

    std::function<void (const juce::String&)> deliver;
    juce::CriticalSection lock;
    juce::String latest;
    bool pending = false;

    JUCE_DECLARE_NON_COPYABLE (LatestTextHop)
};

} // namespace brevin
