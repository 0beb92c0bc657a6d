/*
 * Drives a TapTempo from a fake tick clock, so the intervals between taps are set by the tests and
 * not by real time. The fixture installs the clock and a recording listener. Its helper moves the
 * clock forward and then taps, after which a test compares what the listener received. The clock
 * is one counter shared by the whole program, so each test has to set it before tapping.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "plugin/engine/tempo/TapTempo.h"

#include <atomic>
#include <thread>

namespace
{
constexpr juce::int64 ticksPerSecond = 1000000;
// Atomic because the two-thread test advances and reads it from both workers.
std::atomic<juce::int64> fakeNow { 0 };
juce::int64 fakeTicks() { return fakeNow.load(); }

struct RecordingListener : brevin::TapTempo::Listener
{
    void tempoTapped (brevin::TapTempo* source, double interval) override
    {
        sources.push_back (source);
        intervals.push_back (interval);
    }

    std::vector<brevin::TapTempo*> sources;
    std::vector<double> intervals;
};

class TapTempoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Sets the counter to a known start, since it would otherwise carry on from the test
        // before.
        fakeNow = 5 * ticksPerSecond;
        tempo.setClock (&fakeTicks, ticksPerSecond);
        tempo.addListener (&listener);
    }

    // Requires the tap to be accepted, so a tap that should be refused has to call tap() directly.
    void tapAfter (double seconds)
    {
        // 0.25 s becomes 250000 ticks. The fractions used here are exact in binary, which lets the
        // tests compare intervals without a tolerance.
        fakeNow += (juce::int64) (seconds * (double) ticksPerSecond);
        EXPECT_TRUE (tempo.tap());
    }

    brevin::TapTempo tempo;
    RecordingListener listener;
};
} // namespace

TEST_F (TapTempoTest, FirstTapOnlyArms)
{
    EXPECT_TRUE (tempo.isWaitingForFirstTap());
    tapAfter (100.0);
    EXPECT_FALSE (tempo.isWaitingForFirstTap());
    EXPECT_TRUE (listener.intervals.empty());
    EXPECT_EQ (tempo.getLastInterval(), -1.0);
}

TEST_F (TapTempoTest, ReportsTheIntervalSinceThePreviousTap)
{
    tapAfter (1.0);
    tapAfter (0.5);
    tapAfter (0.25);
    EXPECT_THAT (listener.intervals, ::testing::ElementsAre (0.5, 0.25));
    EXPECT_THAT (listener.sources, ::testing::Each (&tempo));
}

TEST_F (TapTempoTest, AnEqualIntervalIsNotReportedAgain)
{
    tapAfter (1.0);
    tapAfter (0.5);
    tapAfter (0.5);
    tapAfter (0.5);
    // Only the latest interval counts for the comparison: once 0.75 has come between, 0.5 is news
    // again.
    tapAfter (0.75);
    tapAfter (0.5);
    EXPECT_THAT (listener.intervals, ::testing::ElementsAre (0.5, 0.75, 0.5));
}

TEST_F (TapTempoTest, LongPausesAreReportedWhole)
{
    tapAfter (0.0);
    tapAfter (180.0);
    EXPECT_THAT (listener.intervals, ::testing::ElementsAre (180.0));
}

TEST_F (TapTempoTest, AfterAResetTheNextTapOnlyArmsAndTheLastIntervalIsForgotten)
{
    tapAfter (1.0);
    tapAfter (0.5);
    tempo.reset();
    EXPECT_TRUE (tempo.isWaitingForFirstTap());
    EXPECT_EQ (tempo.getLastInterval(), -1.0);

    // The pause since the tap before the reset is not reported, and an interval equal to the
    // one reported before it is reported again.
    tapAfter (3.0);
    tapAfter (0.5);
    EXPECT_THAT (listener.intervals, ::testing::ElementsAre (0.5, 0.5));
}

TEST_F (TapTempoTest, ListenersAreCalledLastRegisteredFirstAndOnlyOnce)
{
    std::vector<int> order;
    struct Ordered : brevin::TapTempo::Listener
    {
        Ordered (std::vector<int>& o, int i) : out (o), id (i) {}
        void tempoTapped (brevin::TapTempo*, double) override { out.push_back (id); }
        std::vector<int>& out;
        int id;
    };

    Ordered a (order, 1), b (order, 2);
    tempo.addListener (&a);
    tempo.addListener (&b);
    // Adding a again must neither duplicate it nor move it: if it moved to the end, the order
    // below would be 1, 2.
    tempo.addListener (&a);
    tempo.addListener (nullptr);

    tapAfter (1.0);
    tapAfter (1.0);
    EXPECT_THAT (order, ::testing::ElementsAre (2, 1));

    tempo.removeListener (&b);
    // The pause differs from the 1.0 before it, because an equal interval would call nobody.
    tapAfter (2.0);
    EXPECT_THAT (order, ::testing::ElementsAre (2, 1, 1));
}

TEST_F (TapTempoTest, ATapDuringAnotherIsDroppedNotWaitedFor)
{
    // A listener that taps again from inside the call stands for a tap from another thread
    // arriving while the first is being handled: it must be refused at once.
    struct Reentrant : brevin::TapTempo::Listener
    {
        void tempoTapped (brevin::TapTempo* source, double) override { innerResult = source->tap() ? 1 : 0; }
        // Stays -1 if the callback never runs, so a 0 proves that the inner tap was tried and
        // refused.
        int innerResult = -1;
    } reentrant;

    tempo.addListener (&reentrant);
    tapAfter (1.0);
    tapAfter (0.5);
    EXPECT_EQ (reentrant.innerResult, 0);
    EXPECT_THAT (listener.intervals, ::testing::ElementsAre (0.5));

    // The dropped tap left no trace: the next tap still measures from the last accepted one.
    tapAfter (0.25);
    EXPECT_THAT (listener.intervals, ::testing::ElementsAre (0.5, 0.25));
}

TEST_F (TapTempoTest, TapsFromTwoThreadsNeverReportTwiceAtOnce)
{
    struct Counting : brevin::TapTempo::Listener
    {
        void tempoTapped (brevin::TapTempo*, double) override
        {
            // fetch_add returns the count before the addition, so anything but 0 means another
            // call was still running.
            EXPECT_EQ (inside.fetch_add (1), 0);
            ++calls;
            inside.fetch_sub (1);
        }
        std::atomic<int> inside { 0 };
        std::atomic<int> calls { 0 };
    } counting;

    // The recorder's plain vectors would race if two calls ever overlapped, which is the very
    // thing under test.
    tempo.removeListener (&listener);
    tempo.addListener (&counting);

    std::atomic<int> accepted { 0 };
    auto worker = [&]
    {
        for (int i = 0; i < 2000; ++i)
        {
            // Steps of 1, 2 and 3 ticks vary the intervals, as equal ones in a row are not
            // reported.
            fakeNow += 1 + (i % 3);
            if (tempo.tap())
                ++accepted;
        }
    };

    std::thread t1 (worker), t2 (worker);
    t1.join();
    t2.join();

    EXPECT_GT (accepted.load(), 0);
    // Scheduling decides how many taps are dropped, so only a bound can hold. Calls may be fewer
    // than accepted taps, since the first tap only arms and repeated intervals stay silent.
    EXPECT_LE (counting.calls.load(), accepted.load());
}
