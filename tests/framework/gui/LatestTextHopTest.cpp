/*
 * Checks a helper that hands posted text to a callback on the message thread and keeps only the
 * latest. A post from another thread waits for the message loop, one made on the message thread is
 * delivered at once and replaces a waiting one, and destroying the helper drops what waits. The
 * tests join the posting thread before they check anything, so the results do not depend on thread
 * timing.
 */
#include <gtest/gtest.h>

#include "framework/gui/LatestTextHop.h"
#include "support/MessagePump.h"

#include <memory>
#include <thread>

namespace
{
using brevin::LatestTextHop;
using vantor::test::runMessageLoop;

TEST (LatestTextHop, PostsFromAnotherThreadArriveOnceWithTheLastTextOnTheMessageThread)
{
    juce::StringArray delivered;
    bool onMessageThread = true;
    LatestTextHop hop ([&] (const juce::String& text)
                       {
                           onMessageThread = onMessageThread && juce::MessageManager::existsAndIsCurrentThread();
                           delivered.add (text); });

    std::thread other ([&hop]
                       {
                           for (int i = 0; i < 5; ++i)
                               hop.post ("text " + juce::String (i)); });
    other.join();

    // This thread has not run its loop yet, so a text here would have been delivered on the
    // posting thread.
    EXPECT_TRUE (delivered.isEmpty());
    runMessageLoop (30);
    EXPECT_EQ (delivered, juce::StringArray ({ "text 4" }));
    EXPECT_TRUE (onMessageThread);
}

TEST (LatestTextHop, APostOnTheMessageThreadArrivesAtOnceAndDropsOneOnItsWay)
{
    juce::StringArray delivered;
    LatestTextHop hop ([&] (const juce::String& text)
                       { delivered.add (text); });

    std::thread other ([&hop]
                       { hop.post ("older"); });
    other.join();

    hop.post ("newer");
    EXPECT_EQ (delivered, juce::StringArray ({ "newer" }));
    // Gives the overtaken post its chance to arrive, which it must not take.
    runMessageLoop (30);
    EXPECT_EQ (delivered, juce::StringArray ({ "newer" }));
}

TEST (LatestTextHop, NothingArrivesOnceTheHopIsGone)
{
    int deliveries = 0;
    {
        auto hop = std::make_unique<LatestTextHop> ([&deliveries] (const juce::String&)
                                                    { ++deliveries; });
        std::thread other ([&hop]
                           { hop->post ("late"); });
        other.join();
    }

    // Runs the loop after the hop's destruction, when a leftover message would still fire.
    runMessageLoop (30);
    EXPECT_EQ (deliveries, 0);
}

} // namespace
