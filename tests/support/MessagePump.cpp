#include "support/MessagePump.h"

#include <juce_events/juce_events.h>

#if JUCE_MAC || JUCE_IOS
    #include <CoreFoundation/CoreFoundation.h>
#else
namespace juce
{
// One step of JUCE's message loop: dispatches the next pending message, or returns false when
// there is none. JUCE defines it for its message loops on Linux and Windows, whatever the
// modal-loop setting; it is what runDispatchLoopUntil runs.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce
#endif

namespace vantor::test
{

void runMessageLoop (int milliseconds)
{
    jassert (juce::MessageManager::existsAndIsCurrentThread());

#if JUCE_MAC || JUCE_IOS
    // JUCE's messages on macOS arrive through the thread's run loop.
    CFRunLoopRunInMode (kCFRunLoopDefaultMode, 0.001 * juce::jmax (0, milliseconds), false);
#else
    const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;

    do
    {
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    } while (juce::Time::getMillisecondCounterHiRes() < end);
#endif
}

} // namespace vantor::test
