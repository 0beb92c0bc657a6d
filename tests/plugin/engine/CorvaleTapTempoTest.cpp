/*
 * Drives the processor's left and right tap-tempo objects from a hand-moved clock and checks which
 * delay parameters the taps change. A tap is the trigger parameter rising to 1: the first one
 * arms, a later one turns the ticks since the previous tap into a free time or, on a synced side,
 * a note division. Tests move the shared tick counter before tapping, so intervals are exact and
 * need no waiting. Further cases cover linked sides, undo, taps from a second thread and
 * controller mappings.
 */
#include <gtest/gtest.h>

#include "support/CorvaleProcessorFixture.h"

#include "framework/model/ParamsMidiMapper.h"

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
using vantor::test::CorvaleProcessorFixture;

constexpr juce::int64 ticksPerSecond = 1000000;
// Global because the clock is a plain function pointer without captures, and atomic because the
// collision test advances it from two threads.
std::atomic<juce::int64> fakeNow { 0 };
juce::int64 fakeTicks() { return fakeNow.load(); }

class CorvaleTapTempoTest : public CorvaleProcessorFixture
{
protected:
    void SetUp() override
    {
        CorvaleProcessorFixture::SetUp();
        // The counter outlives a test, so it is reset here to keep one test's taps from shifting
        // the next one's start.
        fakeNow = 1000 * ticksPerSecond;
        processor->getTapTempoLeft().setClock (&fakeTicks, ticksPerSecond);
        processor->getTapTempoRight().setClock (&fakeTicks, ticksPerSecond);
    }

    /** A tap button: the trigger goes to 1 (and back to 0, which does nothing). */
    void tapAfter (double seconds, P trigger = P::tapLeft, int source = brevin::ParamChangeSource::widget)
    {
        // Rounded, so a product just under a whole tick is not cut short: 1.1 s gives 1,100,000
        // ticks.
        fakeNow += (juce::int64) std::llround (seconds * (double) ticksPerSecond);
        auto* undoManager = source == brevin::ParamChangeSource::widget ? &undo() : nullptr;

        if (undoManager != nullptr)
            undo().beginNewTransaction();

        // The rise to 1 is the tap; the reset below gets no undo manager, so it adds nothing to
        // the transaction.
        param (trigger).setValue (source, undoManager, 1.0);
        param (trigger).setValue (source, nullptr, 0.0);
    }

    // Sync starts at 1, and a synced tap would write timeSyncedLeft instead of timeLeft.
    void freeLeft()
    {
        load (P::syncLeft, 0.0);
        undo().clearUndoHistory();
    }
};
} // namespace

TEST_F (CorvaleTapTempoTest, FirstTapArmsAndTheSecondSetsTheFreeTime)
{
    freeLeft();
    const auto before = value (P::timeLeft);

    tapAfter (5.0);
    EXPECT_DOUBLE_EQ (value (P::timeLeft), before);

    tapAfter (0.5);
    EXPECT_DOUBLE_EQ (value (P::timeLeft), 0.5);

    // Measured from the previous tap alone: 1.25, neither 1.75 from the first tap nor an average.
    tapAfter (1.25);
    EXPECT_DOUBLE_EQ (value (P::timeLeft), 1.25);
}

TEST_F (CorvaleTapTempoTest, LongIntervalsClampAtTwoSeconds)
{
    freeLeft();
    tapAfter (0.0);
    tapAfter (3.0);
    EXPECT_DOUBLE_EQ (value (P::timeLeft), 2.0);

    tapAfter (600.0);
    EXPECT_DOUBLE_EQ (value (P::timeLeft), 2.0);
}

TEST_F (CorvaleTapTempoTest, SyncedSideTakesTheNearestDivision)
{
    ASSERT_DOUBLE_EQ (value (P::syncLeft), 1.0);
    tapAfter (0.0);
    tapAfter (0.5);
    EXPECT_DOUBLE_EQ (value (P::timeSyncedLeft), 7.0); // "1/4" at 120 BPM in 4/4

    // At 120 BPM a sixteenth lasts 0.125 s, dotted 0.1875 s, the nearest to 0.19.
    tapAfter (0.19);
    EXPECT_DOUBLE_EQ (value (P::timeSyncedLeft), 2.0); // "1/16d"

    // The two-second limit of the free time does not apply here: it would give a whole note, while
    // "2/1d" lasts 6 s.
    tapAfter (60.0);
    EXPECT_DOUBLE_EQ (value (P::timeSyncedLeft), 17.0); // "2/1d": the longest
}

TEST_F (CorvaleTapTempoTest, AnEqualIntervalIsNotReportedAgain)
{
    freeLeft();
    tapAfter (0.0);
    tapAfter (0.75);
    ASSERT_DOUBLE_EQ (value (P::timeLeft), 0.75);

    // The comparison is with the last tapped interval, not the parameter, so a repeated 0.75
    // leaves the loaded 1.5 alone.
    load (P::timeLeft, 1.5);
    tapAfter (0.75);
    EXPECT_DOUBLE_EQ (value (P::timeLeft), 1.5);

    tapAfter (0.5);
    EXPECT_DOUBLE_EQ (value (P::timeLeft), 0.5);
}

TEST_F (CorvaleTapTempoTest, TriggerMustReturnToZeroBeforeTheNextTap)
{
    freeLeft();
    auto& trigger = param (P::tapLeft);
    trigger.setValue (brevin::ParamChangeSource::widget, nullptr, 1.0); // arms
    trigger.setValue (brevin::ParamChangeSource::widget, nullptr, 0.0);

    fakeNow += ticksPerSecond / 2;
    trigger.setValue (brevin::ParamChangeSource::widget, nullptr, 1.0);
    EXPECT_DOUBLE_EQ (value (P::timeLeft), 0.5);

    fakeNow += ticksPerSecond;
    trigger.setValue (brevin::ParamChangeSource::widget, nullptr, 1.0); // still 1: no tap
    EXPECT_DOUBLE_EQ (value (P::timeLeft), 0.5);

    trigger.setValue (brevin::ParamChangeSource::widget, nullptr, 0.0);
    // The clock has not moved since the ignored write; had that counted as a tap, this interval
    // would be 0 instead of 1 s.
    trigger.setValue (brevin::ParamChangeSource::widget, nullptr, 1.0);
    EXPECT_DOUBLE_EQ (value (P::timeLeft), 1.0);
}

TEST_F (CorvaleTapTempoTest, LinkedTimesFollowATapOnEitherSide)
{
    load (P::timesLink, 1.0);
    load (P::syncLeft, 0.0);

    tapAfter (0.0, P::tapRight);
    tapAfter (0.8, P::tapRight);
    EXPECT_DOUBLE_EQ (value (P::timeRight), 0.8);
    EXPECT_DOUBLE_EQ (value (P::timeLeft), 0.8);

    tapAfter (0.0, P::tapLeft);
    tapAfter (1.1, P::tapLeft);
    EXPECT_DOUBLE_EQ (value (P::timeLeft), 1.1);
    EXPECT_DOUBLE_EQ (value (P::timeRight), 1.1);
}

TEST_F (CorvaleTapTempoTest, ATapFromTheEditorIsOneUndoStep)
{
    freeLeft();
    const auto before = value (P::timeLeft);
    tapAfter (0.0);
    // Drops whatever the arming tap recorded, so the single undo below can only revert the
    // measuring tap.
    undo().clearUndoHistory();

    tapAfter (0.6);
    ASSERT_DOUBLE_EQ (value (P::timeLeft), 0.6);
    ASSERT_TRUE (undo().undo());
    EXPECT_DOUBLE_EQ (value (P::timeLeft), before);
}

TEST_F (CorvaleTapTempoTest, ATapOffTheMessageThreadRecordsNoUndo)
{
    load (P::timesLink, 1.0);
    freeLeft();

    auto tapFromController = [this] (double seconds)
    {
        std::thread audio ([this, seconds]
                           { tapAfter (seconds, P::tapLeft, brevin::ParamChangeSource::midi); });
        // Joining here keeps the taps in order and makes the results visible to the checks.
        audio.join();
    };

    tapFromController (0.0);
    tapFromController (0.9);
    EXPECT_DOUBLE_EQ (value (P::timeLeft), 0.9);
    EXPECT_DOUBLE_EQ (value (P::timeRight), 0.9);
    EXPECT_FALSE (undo().canUndo());

    // The same from a controller on the message thread records nothing either.
    tapAfter (0.4, P::tapLeft, brevin::ParamChangeSource::midi);
    EXPECT_DOUBLE_EQ (value (P::timeLeft), 0.4);
    EXPECT_FALSE (undo().canUndo());
}

TEST_F (CorvaleTapTempoTest, CollidingTapsFromTwoThreadsAreDroppedNotBlocked)
{
    freeLeft();
    std::atomic<bool> stop { false };

    std::thread audio ([&]
                       {
        while (! stop)
        {
            fakeNow += 7;
            // Gaps of a few microseconds lie far below 0.001 s, so a time set from them must be
            // raised to that minimum.
            param (P::tapLeft).setValueFromMidi (127, brevin::ParamChangeSource::midi);
            param (P::tapLeft).setValueFromMidi (0, brevin::ParamChangeSource::midi);
        } });

    for (int i = 0; i < 2000; ++i)
    {
        fakeNow += 11;
        processor->getTapTempoLeft().tap();
    }

    stop = true;
    audio.join();

    EXPECT_GE (value (P::timeLeft), 0.001);
    EXPECT_LE (value (P::timeLeft), 2.0);
}

TEST_F (CorvaleTapTempoTest, ALearnedTimeControllerAlsoDrivesItsTwin)
{
    auto& mapper = *processor->midiMapper;

    mapper.setMapping (20, "timeLeft");
    EXPECT_EQ (mapper.getCCForParam ("timeLeft"), 20);
    EXPECT_EQ (mapper.getCCForParam ("timeSyncedLeft"), 20);

    // Learning covers both twins, but removal affects just the named parameter.
    mapper.removeMapping ("timeLeft");
    EXPECT_EQ (mapper.getCCForParam ("timeLeft"), -1);
    EXPECT_EQ (mapper.getCCForParam ("timeSyncedLeft"), 20);

    mapper.setMapping (33, "timeSyncedRight");
    EXPECT_EQ (mapper.getCCForParam ("timeRight"), 33);

    mapper.setMapping (21, "feedbackLeft");
    EXPECT_EQ (mapper.getCCForParam ("feedbackRight"), -1);
    EXPECT_EQ (mapper.getCCForParam ("timeLeft"), -1);
}

TEST_F (CorvaleTapTempoTest, SyncedTapFollowsTheMetreTheRenderCached)
{
    // The render caches the host's metre; in 6/8 the beat is an eighth note.
    const_cast<RenderParameters&> (fields()).timeSigDenominator = 8;
    tapAfter (0.0);
    tapAfter (0.5);
    EXPECT_DOUBLE_EQ (value (P::timeSyncedLeft), 4.0); // "1/8", 0.5 s at 120 BPM in 6/8
}
