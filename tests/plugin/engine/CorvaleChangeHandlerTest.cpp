/*
 * Checks how a parameter change reaches the atomic render fields, the linked twin on the other
 * channel and the undo history. The fixture offers several routes for a change: load, host, midi,
 * midiOnOtherThread and widget. All of them update values and links, but a widget gesture is the
 * one whose change and nested copies form an undo step. The time tests rest on one conversion:
 * seconds = num / den * metre denominator * 60 / tempo, so 3/16 in 4/4 at 120 BPM gives 0.375 s.
 * Render fields are read through fields(), parameter values through value().
 */
#include <gtest/gtest.h>

#include "support/CorvaleProcessorFixture.h"

#include <cmath>
#include <functional>

namespace
{
using vantor::test::CorvaleProcessorFixture;

class CorvaleChangeHandlerTest : public CorvaleProcessorFixture
{
protected:
    // Deduces the type from the field, so float, int and bool atomics are all read by the same
    // call and compared as plain values.
    template <typename Type>
    static Type read (const std::atomic<Type>& field) { return field.load(); }
};

// Works in double and narrows at the end, so the expected gain carries a single float rounding.
// For example, -6 dB gives about 0.501 and +12 dB about 3.981.
float dbToGain (double db) { return (float) std::pow (10.0, db / 20.0); }
} // namespace

TEST_F (CorvaleChangeHandlerTest, FieldsHoldTheParametersFromConstructionOn)
{
    const auto& r = fields();
    // Wet at 1 and dry at 0 mean that the default mix is fully wet.
    EXPECT_FLOAT_EQ (read (r.wetGain), 1.0f);
    EXPECT_FLOAT_EQ (read (r.dryGain), 0.0f);
    EXPECT_FLOAT_EQ (read (r.outputGainLinear), 1.0f);
    EXPECT_FLOAT_EQ (read (r.timeLeft), 0.38f);
    EXPECT_FLOAT_EQ (read (r.timeRight), 0.33f);
    EXPECT_TRUE (read (r.syncLeft));
    EXPECT_TRUE (read (r.syncRight));
    // The synced time is an index into the divisions. Index 5 is 3/16, "1/8d", and index 6 on the
    // right is 2/12, "1/4T". The free times of 0.38 s and 0.33 s are stored beside them and lie
    // close to the lengths of these divisions, 0.375 s and 0.333 s.
    EXPECT_EQ (read (r.timeSyncedLeft), 5);
    EXPECT_EQ (read (r.divisionLeftNum), 3);
    EXPECT_EQ (read (r.divisionLeftDen), 16);
    EXPECT_EQ (read (r.timeSyncedRight), 6);
    EXPECT_EQ (read (r.divisionRightDen), 12);
    EXPECT_TRUE (read (r.feedbackLinked));
    EXPECT_FLOAT_EQ (read (r.feedbackLeftTarget), 0.5f);
    EXPECT_EQ (read (r.filterType), 1);
    EXPECT_TRUE (read (r.filterActive));
    EXPECT_FLOAT_EQ (read (r.lpFreq), 8000.0f);
    EXPECT_FLOAT_EQ (read (r.hplpLpFreq), 10000.0f);
    EXPECT_FLOAT_EQ (read (r.bpBandwidth), 1000.0f);
    // "filterSyncedTime" 11 is division 17 - 11 = 6, "1/4T".
    EXPECT_EQ (read (r.filterSyncNum), 2);
    EXPECT_EQ (read (r.filterSyncDen), 12);
    EXPECT_FLOAT_EQ (read (r.duckingRatioValue), 100.0f);
    EXPECT_FLOAT_EQ (read (r.duckingReleaseMs), 200.0f);
    EXPECT_FLOAT_EQ (read (r.modDiffers), 0.0f);
    // The complement of the reverse mix: with no reverse the direct share is the whole signal.
    EXPECT_FLOAT_EQ (read (r.directMix), 1.0f);
}

TEST_F (CorvaleChangeHandlerTest, DerivedValues)
{
    // One row sets one parameter and reads one field. The field is a function because the atomics
    // differ from row to row and have to be loaded after the change.
    struct Case
    {
        const char* what;
        P index;
        double value;
        std::function<float (const RenderParameters&)> field;
        float expected;
    };

    // The mix follows a square root: at 50 % both gains are sqrt (0.5), about 0.707, so their
    // squares add up to 1, and at 25 % the wet gain is sqrt (0.25) = 0.5. Input gains fall to
    // exact silence at -90 dB and below, while -89.9 dB still gives about 3.2e-5, well above the
    // tolerance of 1e-6 used below. The two shift rows lie on either side of a dead zone around 0
    // Hz.
    const Case cases[] {
        { "equal-power dry at 50 %", P::dryWet, 50.0, [] (auto& r)
          { return r.dryGain.load(); },
          std::sqrt (0.5f) },
        { "equal-power wet at 50 %", P::dryWet, 50.0, [] (auto& r)
          { return r.wetGain.load(); },
          std::sqrt (0.5f) },
        { "all dry", P::dryWet, 0.0, [] (auto& r)
          { return r.dryGain.load(); },
          1.0f },
        { "no wet", P::dryWet, 0.0, [] (auto& r)
          { return r.wetGain.load(); },
          0.0f },
        { "wet at 25 %", P::dryWet, 25.0, [] (auto& r)
          { return r.wetGain.load(); },
          0.5f },
        { "output -6 dB", P::outputGain, -6.0, [] (auto& r)
          { return r.outputGainLinear.load(); },
          dbToGain (-6.0) },
        { "output +12 dB", P::outputGain, 12.0, [] (auto& r)
          { return r.outputGainLinear.load(); },
          dbToGain (12.0) },
        { "input -6 dB", P::leftInputGain, -6.0, [] (auto& r)
          { return r.inputGainLeft.load(); },
          dbToGain (-6.0) },
        { "input -90 dB is silence", P::leftInputGain, -90.0, [] (auto& r)
          { return r.inputGainLeft.load(); },
          0.0f },
        { "input -inf is silence", P::rightInputGain, -91.0, [] (auto& r)
          { return r.inputGainRight.load(); },
          0.0f },
        { "input -89.9 dB is not", P::rightInputGain, -89.9, [] (auto& r)
          { return r.inputGainRight.load(); },
          dbToGain (-89.9) },
        { "inverted phase", P::phaseRight, 1.0, [] (auto& r)
          { return r.phaseRightSign.load(); },
          -1.0f },
        { "feedback is normalised", P::feedbackRight, 80.0, [] (auto& r)
          { return r.feedbackRightTarget.load(); },
          0.8f },
        { "crossing", P::feedbackCrossing, 100.0, [] (auto& r)
          { return r.crossing.load(); },
          1.0f },
        { "reverse mix", P::reverse, 30.0, [] (auto& r)
          { return r.reverseMix.load(); },
          0.3f },
        { "direct mix", P::reverse, 30.0, [] (auto& r)
          { return r.directMix.load(); },
          0.7f },
        { "drive", P::drive, 40.0, [] (auto& r)
          { return r.driveAmount.load(); },
          0.4f },
        { "shift", P::freqShiftLeft, -42.5, [] (auto& r)
          { return r.freqShiftLeftHz.load(); },
          -42.5f },
        { "shift dead zone", P::freqShiftLeft, 0.0005, [] (auto& r)
          { return r.freqShiftLeftHz.load(); },
          0.0f },
        { "shift just outside the dead zone", P::freqShiftRight, 0.0015, [] (auto& r)
          { return r.freqShiftRightHz.load(); },
          0.0015f },
        { "mod amount", P::leftModAmp, 3.5, [] (auto& r)
          { return r.modAmpLeft.load(); },
          3.5f },
        { "filter LFO rate", P::filterLfoRate, 4.25, [] (auto& r)
          { return r.filterLfoRate.load(); },
          4.25f },
        { "ducking threshold", P::duckingThreshold, -24.0, [] (auto& r)
          { return r.duckingThresholdDb.load(); },
          -24.0f },
        { "ducking attack", P::duckingAttack, 12.5, [] (auto& r)
          { return r.duckingAttackMs.load(); },
          12.5f },
        { "HP+LP high-pass", P::hplpHpFilterFreq, 350.0, [] (auto& r)
          { return r.hplpHpFreq.load(); },
          350.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        SetUp(); // a fresh processor for every row
        // Move away first, so that the row's value is a real change even when it is the default.
        load (c.index, param (c.index).maximum);
        // If a row's value equals the minimum, this step down from the maximum is the change that
        // counts, as the last load then changes nothing.
        load (c.index, param (c.index).minimum);
        load (c.index, c.value);
        // fields() is asked for anew in each row, because a reference taken before SetUp would
        // belong to the previous processor.
        EXPECT_NEAR (c.field (fields()), c.expected, 1.0e-6f);
    }
}

TEST_F (CorvaleChangeHandlerTest, DirtyFlagsFollowChanges)
{
    // fields() gives a const view. The cast lets the test clear the flags by hand, so that a true
    // seen later must come from the load in between.
    auto& r = const_cast<RenderParameters&> (fields());
    r.lpResDirty = false;
    r.filterLfoDepthDirty = false;
    r.filterTypeDirty = false;
    r.feedbackLeftDirty = false;

    load (P::lpFilterRes, 0.5);
    EXPECT_TRUE (r.lpResDirty.load());
    EXPECT_FLOAT_EQ (r.lpRes.load(), 0.5f);

    load (P::filterLfoDepth, 800.0);
    EXPECT_TRUE (r.filterLfoDepthDirty.load());

    load (P::filterType, 3.0);
    EXPECT_TRUE (r.filterTypeDirty.load());
    EXPECT_EQ (r.filterType.load(), 3);

    // A value that is not a whole type keeps the current type and raises nothing.
    r.filterTypeDirty = false;
    load (P::filterType, 1.5);
    EXPECT_EQ (r.filterType.load(), 3);
    EXPECT_FALSE (r.filterTypeDirty.load());

    load (P::feedbackLeft, 20.0);
    EXPECT_TRUE (r.feedbackLeftDirty.load());
}

TEST_F (CorvaleChangeHandlerTest, FilterDivisionRunsInReverse)
{
    struct Case
    {
        double value;
        int num, den;
    };
    // The division index is 17 minus the value: 0 gives index 17, "3/1", 17 gives index 0, 6 gives
    // index 11, "3/4", and 10 gives index 7, "1/4". Raising the value therefore shortens the
    // period.
    for (const auto& c : { Case { 0.0, 3, 1 }, Case { 17.0, 2, 48 }, Case { 6.0, 3, 4 }, Case { 10.0, 1, 4 } })
    {
        SCOPED_TRACE (c.value);
        load (P::filterSyncedTime, c.value);
        EXPECT_EQ (fields().filterSyncNum.load(), c.num);
        EXPECT_EQ (fields().filterSyncDen.load(), c.den);
    }
}

TEST_F (CorvaleChangeHandlerTest, FilterInFeedbackWhileInactiveLeavesTheCountdown)
{
    auto& r = const_cast<RenderParameters&> (fields());
    load (P::filterActive, 0.0);
    // An arbitrary marker: it survives the next load only if an inactive filter does not restart
    // the countdown.
    r.filterCountdown = 1234;
    load (P::filterInFeedback, 1.0);
    EXPECT_EQ (r.filterCountdown.load(), 1234);
    EXPECT_TRUE (r.filterInFeedback.load());
    EXPECT_TRUE (r.filterInFeedbackDirty.load());

    processor->prepareToPlay (48000.0, 256);
    // Turned back off while the filter is still inactive, so that the last load below is a real
    // change that meets an active filter.
    load (P::filterInFeedback, 0.0);
    load (P::filterActive, 1.0);
    // The countdown is worked out during the load, so the effective times have to be in place
    // before it.
    r.effectiveTimeLeft = 0.5f;
    r.effectiveTimeRight = 0.25f;
    load (P::filterInFeedback, 1.0);
    // 0.5 s, the longer of the two times, is 24000 samples at 48000 Hz. The added 512 is twice the
    // prepared block of 256.
    EXPECT_EQ (r.filterCountdown.load(), 24000 + 512);
}

//==============================================================================
TEST_F (CorvaleChangeHandlerTest, WidgetMoveOfLinkedTimeLeavesOneUndoStepForBoth)
{
    load (P::timesLink, 1.0);
    // Turning the link on has already copied the left time over the right side's 0.33 s.
    EXPECT_DOUBLE_EQ (value (P::timeRight), 0.38);
    load (P::syncLeft, 0.0); // both sides free, at the length of "1/8d"
    EXPECT_NEAR (value (P::timeRight), 0.375, 1.0e-9);
    // Clears the history here so that the action count and the single undo below cover the widget
    // gesture alone.
    undo().clearUndoHistory();

    widget (P::timeLeft, 0.5);
    EXPECT_DOUBLE_EQ (value (P::timeRight), 0.5);
    // One action for the side that was moved and one for its linked copy, both in the same
    // transaction.
    EXPECT_EQ (undo().getNumActionsInCurrentTransaction(), 2);

    // One gesture, one step: undo restores both without copying again.
    ASSERT_TRUE (undo().undo());
    EXPECT_NEAR (value (P::timeLeft), 0.375, 1.0e-9);
    EXPECT_NEAR (value (P::timeRight), 0.375, 1.0e-9);
    EXPECT_FALSE (undo().canUndo());

    ASSERT_TRUE (undo().redo());
    EXPECT_DOUBLE_EQ (value (P::timeLeft), 0.5);
    EXPECT_DOUBLE_EQ (value (P::timeRight), 0.5);
}

TEST_F (CorvaleChangeHandlerTest, HostAndMidiChangesOfLinkedValuesLeaveNoUndo)
{
    load (P::timesLink, 1.0);
    load (P::syncLeft, 0.0);
    load (P::inputGainsLink, 1.0);
    load (P::modLink, 1.0);
    undo().clearUndoHistory();

    // The four changes use the host, MIDI on this thread and MIDI on another thread. The history
    // is not cleared between them, so the single check at the end covers them all.
    host (P::timeLeft, 1.25);
    EXPECT_NEAR (value (P::timeRight), 1.25, 1.0e-3);
    midi (P::leftInputGain, 64);
    EXPECT_DOUBLE_EQ (value (P::rightInputGain), value (P::leftInputGain));
    midiOnOtherThread (P::leftModRate, 100);
    EXPECT_DOUBLE_EQ (value (P::rightModRate), value (P::leftModRate));
    // The feedback link was never loaded here because it is on from construction. This change also
    // starts on the right side, so the copy runs from right to left.
    midiOnOtherThread (P::feedbackRight, 10);
    EXPECT_DOUBLE_EQ (value (P::feedbackLeft), value (P::feedbackRight));

    EXPECT_FALSE (undo().canUndo());
}

TEST_F (CorvaleChangeHandlerTest, HostOrMidiDelaysLinkRecordsNoUndoInItsNestedCopies)
{
    // The two sides start apart (0.38 s / "1/8d" against 0.33 s / "1/4T"): linking the times
    // copies the left over, two levels below the change.
    for (int run = 0; run < 3; ++run)
    {
        SCOPED_TRACE (run);
        SetUp();

        if (run == 0)
            host (P::delaysLink, 1.0);
        else if (run == 1)
            midi (P::delaysLink, 127);
        else
            midiOnOtherThread (P::delaysLink, 127);

        // The delays link turns on the links for times, input gains, modulation and feedback, but
        // leaves the frequency shift link off.
        EXPECT_DOUBLE_EQ (value (P::timesLink), 1.0);
        EXPECT_DOUBLE_EQ (value (P::inputGainsLink), 1.0);
        EXPECT_DOUBLE_EQ (value (P::modLink), 1.0);
        EXPECT_DOUBLE_EQ (value (P::feedbackLink), 1.0);
        EXPECT_DOUBLE_EQ (value (P::freqShiftLink), 0.0);
        // Index 5 is the left side's division; the right side started at 6.
        EXPECT_DOUBLE_EQ (value (P::timeSyncedRight), 5.0);
        EXPECT_NEAR (value (P::timeRight), 0.38, 1.0e-9);
        EXPECT_FALSE (undo().canUndo());
    }
}

TEST_F (CorvaleChangeHandlerTest, WidgetDelaysLinkRecordsTheCopiesItCauses)
{
    widget (P::delaysLink, 1.0);
    EXPECT_DOUBLE_EQ (value (P::timeSyncedRight), 5.0);
    EXPECT_NEAR (value (P::timeRight), 0.38, 1.0e-9);

    // A single undo has to take back the delays link, the times link it turned on and the values
    // that link copied.
    ASSERT_TRUE (undo().undo());
    EXPECT_DOUBLE_EQ (value (P::delaysLink), 0.0);
    EXPECT_DOUBLE_EQ (value (P::timesLink), 0.0);
    EXPECT_DOUBLE_EQ (value (P::timeSyncedRight), 6.0);
    EXPECT_NEAR (value (P::timeRight), 0.33, 1.0e-9);
}

TEST_F (CorvaleChangeHandlerTest, MidiSyncChangeWhileLinkedRecordsNoUndo)
{
    for (const bool audioThread : { false, true })
    {
        SCOPED_TRACE (audioThread ? "audio thread" : "message thread");
        SetUp();
        load (P::timesLink, 1.0);
        undo().clearUndoHistory();

        if (audioThread)
            midiOnOtherThread (P::syncLeft, 0);
        else
            midi (P::syncLeft, 0);

        EXPECT_DOUBLE_EQ (value (P::syncRight), 0.0);
        // Free again at the length of the division each side played ("1/8d" at 120 BPM).
        EXPECT_NEAR (value (P::timeLeft), 0.375, 1.0e-9);
        EXPECT_NEAR (value (P::timeRight), 0.375, 1.0e-9);
        EXPECT_FALSE (undo().canUndo());

        load (P::timeRight, 0.5);
        if (audioThread)
            midiOnOtherThread (P::syncRight, 127);
        else
            midi (P::syncRight, 127);

        EXPECT_DOUBLE_EQ (value (P::syncLeft), 1.0);
        // 0.5 s at 120 BPM is one quarter note, which is index 7.
        EXPECT_DOUBLE_EQ (value (P::timeSyncedRight), 7.0);
        EXPECT_FALSE (undo().canUndo());
    }
}

TEST_F (CorvaleChangeHandlerTest, WidgetSyncChangeWhileLinkedIsOneStep)
{
    load (P::timesLink, 1.0);
    undo().clearUndoHistory();

    widget (P::syncLeft, 0.0);
    EXPECT_DOUBLE_EQ (value (P::syncRight), 0.0);
    EXPECT_NEAR (value (P::timeRight), 0.375, 1.0e-9);

    ASSERT_TRUE (undo().undo());
    EXPECT_DOUBLE_EQ (value (P::syncLeft), 1.0);
    EXPECT_DOUBLE_EQ (value (P::syncRight), 1.0);
    // Turning sync off had replaced the stored 0.38 s with the division's 0.375 s. The same undo
    // step brings the old time back, so it is not converted again from the division.
    EXPECT_NEAR (value (P::timeLeft), 0.38, 1.0e-9);
    EXPECT_FALSE (undo().canUndo());
}

TEST_F (CorvaleChangeHandlerTest, SyncConvertsBetweenTimeAndDivisionBothWays)
{
    // Turning sync off writes the length of the division into the free time, and turning it on
    // picks the division nearest to the free time. Whichever value is not in use is overwritten at
    // the next switch.
    load (P::syncLeft, 0.0);
    load (P::timeLeft, 0.5);
    load (P::syncLeft, 1.0);
    EXPECT_DOUBLE_EQ (value (P::timeSyncedLeft), 7.0); // "1/4"

    // Loaded while synced, so 1.9 s is not in use. Turning sync off replaces it with the 0.5 s of
    // index 7.
    load (P::timeLeft, 1.9);
    load (P::syncLeft, 0.0);
    EXPECT_NEAR (value (P::timeLeft), 0.5, 1.0e-9);

    // Loaded while free, so index 13 is dropped when sync comes on and 0.5 s gives 7 again. The
    // same load made while synced does count and yields 2 s.
    load (P::timeSyncedLeft, 13.0); // "1/1": 2 s at 120 BPM
    load (P::syncLeft, 1.0);
    EXPECT_DOUBLE_EQ (value (P::timeSyncedLeft), 7.0); // back from 0.5 s
    load (P::timeSyncedLeft, 13.0);
    load (P::syncLeft, 0.0);
    EXPECT_NEAR (value (P::timeLeft), 2.0, 1.0e-9);

    // Nearest by length: 0.26 s is "1/8".
    load (P::syncRight, 0.0);
    load (P::timeRight, 0.26);
    load (P::syncRight, 1.0);
    EXPECT_DOUBLE_EQ (value (P::timeSyncedRight), 4.0);
}

TEST_F (CorvaleChangeHandlerTest, FilterSyncConvertsRateAndDivisionBothWays)
{
    load (P::filterLfoRate, 2.0); // a 0.5 s period: "1/4", value 17 - 7
    load (P::filterSync, 1.0);
    EXPECT_DOUBLE_EQ (value (P::filterSyncedTime), 10.0);

    // With sync on, a new division updates the rate at once: 2 s per cycle is 0.5 Hz. Turning sync
    // off afterwards has nothing left to change.
    load (P::filterSyncedTime, 4.0); // division 13, "1/1": 2 s
    EXPECT_NEAR (value (P::filterLfoRate), 0.5, 1.0e-6);

    load (P::filterSync, 0.0);
    EXPECT_NEAR (value (P::filterLfoRate), 0.5, 1.0e-6);

    // A rate of 0 counts as 0.01 Hz: a 100 s period, longer than any division.
    load (P::filterLfoRate, 0.0);
    load (P::filterSync, 1.0);
    // Value 0 is index 17, "3/1", which lasts 6 s at 120 BPM and is the closest the divisions get
    // to 100 s.
    EXPECT_DOUBLE_EQ (value (P::filterSyncedTime), 0.0);
}

TEST_F (CorvaleChangeHandlerTest, InputGainsLinkCopiesTheLeftGainInDecibels)
{
    load (P::leftInputGain, -6.0);
    load (P::inputGainsLink, 1.0);
    EXPECT_NEAR (value (P::rightInputGain), -6.0, 1.0e-4);

    load (P::inputGainsLink, 0.0);
    load (P::leftInputGain, -91.0);
    load (P::inputGainsLink, 1.0);
    // The left side's -91 dB is silence and arrives on the right as -90 dB, which gives a linear
    // gain of 0 as well.
    EXPECT_DOUBLE_EQ (value (P::rightInputGain), -90.0);
    EXPECT_FLOAT_EQ (fields().inputGainRight.load(), 0.0f);

    // Linked, either side moves the other.
    load (P::rightInputGain, -3.0);
    EXPECT_DOUBLE_EQ (value (P::leftInputGain), -3.0);
}

TEST_F (CorvaleChangeHandlerTest, FeedbackLinkCopiesLeftToRightWhenTurnedOn)
{
    load (P::feedbackLeft, 70.0);
    EXPECT_DOUBLE_EQ (value (P::feedbackRight), 70.0); // linked by default

    // The link has to be off before the left side moves, otherwise 30 would be copied at once and
    // turning the link on would have nothing to show.
    load (P::feedbackLink, 0.0);
    load (P::feedbackLeft, 30.0);
    EXPECT_DOUBLE_EQ (value (P::feedbackRight), 70.0);

    widget (P::feedbackLink, 1.0);
    EXPECT_NEAR (value (P::feedbackRight), 30.0, 1.0e-4);
    // The copy belongs to the same step as the switch, so one undo restores both the right side's
    // 70 and the link's off state.
    ASSERT_TRUE (undo().undo());
    EXPECT_DOUBLE_EQ (value (P::feedbackRight), 70.0);
    EXPECT_DOUBLE_EQ (value (P::feedbackLink), 0.0);
}

TEST_F (CorvaleChangeHandlerTest, ALoadLeavesAFrozenLinkedTwinAsItIs)
{
    // frozen is the twin that must hold its value and loaded is the side that changes. Both start
    // at kept; fromLoad may reach only the loaded side, while fromWidget reaches both.
    struct Case
    {
        P link, frozen, loaded;
        double kept, fromLoad, fromWidget;
    };

    for (const auto& c : { Case { P::feedbackLink, P::feedbackLeft, P::feedbackRight, 40.0, 70.0, 55.0 },
                           Case { P::feedbackLink, P::feedbackRight, P::feedbackLeft, 35.0, 80.0, 60.0 },
                           Case { P::inputGainsLink, P::leftInputGain, P::rightInputGain, -6.0, -3.0, -12.0 } })
    {
        SCOPED_TRACE (param (c.frozen).id.toStdString());
        load (c.link, 1.0);
        widget (c.frozen, c.kept);
        ASSERT_NEAR (value (c.loaded), c.kept, 1.0e-4);
        // Set only after the widget has brought both sides to the same value, so any later
        // difference comes from the load.
        param (c.frozen).frozen = true;

        load (c.loaded, c.fromLoad);
        EXPECT_NEAR (value (c.loaded), c.fromLoad, 1.0e-4);
        EXPECT_NEAR (value (c.frozen), c.kept, 1.0e-4);

        // Freezing guards against loads only: a gesture on the twin still moves both.
        widget (c.loaded, c.fromWidget);
        EXPECT_NEAR (value (c.frozen), c.fromWidget, 1.0e-4);
        // The rows share one processor. The second row loads feedbackLeft, which the first row
        // froze, so the flag must be cleared before going on.
        param (c.frozen).frozen = false;
    }
}

TEST_F (CorvaleChangeHandlerTest, ModLinkKeepsBothSidesEqual)
{
    load (P::leftModRate, 1.5);
    load (P::leftModAmp, 4.0);
    // The field is 1 as soon as the rate or the amount differs between the sides, and 0 when both
    // agree.
    EXPECT_FLOAT_EQ (fields().modDiffers.load(), 1.0f);

    load (P::modLink, 1.0);
    EXPECT_DOUBLE_EQ (value (P::rightModRate), 1.5);
    EXPECT_DOUBLE_EQ (value (P::rightModAmp), 4.0);
    EXPECT_FLOAT_EQ (fields().modDiffers.load(), 0.0f);

    load (P::rightModRate, 3.0);
    EXPECT_DOUBLE_EQ (value (P::leftModRate), 3.0);
    EXPECT_FLOAT_EQ (fields().modDiffers.load(), 0.0f);

    load (P::modLink, 0.0);
    load (P::leftModAmp, 2.0);
    EXPECT_DOUBLE_EQ (value (P::rightModAmp), 4.0);
    EXPECT_FLOAT_EQ (fields().modDiffers.load(), 1.0f);
    // The link is off here, so the flag falls back to 0 because the values match again, with the
    // amounts at 4 and the rates at 3. It compares values and does not mirror the link.
    load (P::leftModAmp, 4.0);
    EXPECT_FLOAT_EQ (fields().modDiffers.load(), 0.0f);
}

TEST_F (CorvaleChangeHandlerTest, FreqShiftLinkCopiesTheLeftShift)
{
    load (P::freqShiftLeft, 12.0);
    load (P::freqShiftRight, -7.0);
    load (P::freqShiftLink, 1.0);
    EXPECT_DOUBLE_EQ (value (P::freqShiftRight), 12.0);
    load (P::freqShiftRight, 20.0);
    EXPECT_DOUBLE_EQ (value (P::freqShiftLeft), 20.0);
    // The delays link leaves the shifters alone.
    load (P::freqShiftLink, 0.0);
    load (P::delaysLink, 1.0);
    EXPECT_DOUBLE_EQ (value (P::freqShiftLink), 0.0);
}

TEST_F (CorvaleChangeHandlerTest, TimesLinkCopiesSyncDivisionAndTime)
{
    // Turning sync off converts the right side's "1/4T" into 1/3 s. That is the time the undo
    // below has to return to, not the initial 0.33 s.
    load (P::syncRight, 0.0);
    load (P::timeLeft, 0.7);
    load (P::timeSyncedLeft, 9.0);
    widget (P::timesLink, 1.0);

    EXPECT_DOUBLE_EQ (value (P::syncRight), 1.0);
    EXPECT_DOUBLE_EQ (value (P::timeSyncedRight), 9.0);
    // The free time is copied as stored. It is neither derived from division 9 nor left at the
    // right side's 1/3 s, although sync is on.
    EXPECT_DOUBLE_EQ (value (P::timeRight), 0.7);
    EXPECT_TRUE (fields().timesLinked.load());

    ASSERT_TRUE (undo().undo());
    EXPECT_DOUBLE_EQ (value (P::timesLink), 0.0);
    EXPECT_DOUBLE_EQ (value (P::syncRight), 0.0);
    EXPECT_NEAR (value (P::timeRight), 1.0 / 3.0, 1.0e-6);
    EXPECT_DOUBLE_EQ (value (P::timeSyncedRight), 6.0);
    EXPECT_FALSE (undo().canUndo());
}

TEST_F (CorvaleChangeHandlerTest, ConversionsUseTheCachedTempoAndMetre)
{
    // Tempo and metre are written straight into the render fields, where the conversion reads
    // them.
    auto& r = const_cast<RenderParameters&> (fields());
    r.timeSigDenominator = 8;
    load (P::timeSyncedLeft, 7.0); // "1/4"
    load (P::syncLeft, 0.0);
    // The metre's denominator sets the beat: 1/4 * 8 gives two beats of 0.5 s at 120 BPM, where a
    // denominator of 4 would give one.
    EXPECT_NEAR (value (P::timeLeft), 1.0, 1.0e-9);

    r.timeSigDenominator = 4;
    r.tempo = 90.0;
    load (P::syncRight, 0.0);
    EXPECT_NEAR (value (P::timeRight), 2.0 / 12.0 * 4.0 * 60.0 / 90.0, 1.0e-6); // "1/4T" at 90 BPM

    // A tempo of 0 counts as 1 BPM: "1/16T" then lasts 10 s, clamped to the 2 s range.
    r.tempo = 0.0;
    load (P::timeSyncedLeft, 0.0);
    // The conversion to seconds runs on the change from on to off. Sync is off at this point, so
    // it has to come on before it can be turned off.
    load (P::syncLeft, 1.0);
    load (P::syncLeft, 0.0);
    EXPECT_DOUBLE_EQ (value (P::timeLeft), 2.0);
}
