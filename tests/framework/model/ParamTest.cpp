/*
 * Checks how a single parameter behaves on one thread: which values it stores, whom it tells, what
 * it leaves in the undo history and what state it is built with. The usual path is one write,
 * after which a test reads the stored value, the changes collected by a recording listener and the
 * state of an undo manager. A lock, a NaN or too small a step stops a write; otherwise the clamped
 * value is stored, reported and, for some sources, recorded. Registering a listener calls it at
 * once, so many tests clear the recorder between addListener and the write they measure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "framework/model/ParamBool.h"
#include "framework/model/ParamFloat.h"
#include "framework/model/ParamInt.h"
#include "support/ParamFixtures.h"

using brevin::Param;
using brevin::ParamBool;
using brevin::ParamChangeSource;
using brevin::ParamFloat;
using brevin::ParamInt;
using vantor::test::RecordingParamListener;

namespace
{
constexpr auto inf = std::numeric_limits<double>::infinity();
const auto nan = std::numeric_limits<double>::quiet_NaN();

//==============================================================================
struct SetValueCase
{
    // Printed by the stream operator below, so it should tell the row apart from its neighbours.
    const char* description;
    // The first five numbers go straight to the constructor and to setValue. minimum may be larger
    // than maximum: two rows pass 10 and 0 and still expect clamping to the range 0 to 10.
    double minimum, maximum, interval, start, input;
    bool locked;
    // The value after clamping, or start again when the write is dropped.
    double expectedValue;
    // False when the write is dropped, in which case the listener must not hear of it either.
    bool expectCall;
};

// Lets a failing row show its description instead of a dump of the struct's bytes. It must stay in
// the same namespace as SetValueCase, so that GoogleTest finds it by argument-dependent lookup.
std::ostream& operator<< (std::ostream& os, const SetValueCase& c) { return os << c.description; }

class ParamSetValue : public ::testing::TestWithParam<SetValueCase>
{
};

TEST_P (ParamSetValue, StoresClampedValueOrDropsIt)
{
    const auto& c = GetParam();
    ParamFloat param ("p", "P", "", c.minimum, c.maximum, c.interval, c.start);
    // Locked only after construction, so start is in place before the lock and is what the locked
    // rows expect to read back.
    param.locked = c.locked;

    RecordingParamListener listener;
    param.addListener (&listener);
    // addListener has already called the listener once with the source stateLoad. Without this
    // clear every row would count one change too many.
    listener.clear();

    param.setValue (ParamChangeSource::host, nullptr, c.input);

    // Compared exactly, because the parameter clamps but does not snap to its interval: with an
    // interval of 1, a write of 5.26 is stored as 5.26 and not as 5.
    EXPECT_EQ (param.getValue(), c.expectedValue);
    // A fatal check, because the lines below index the first change and must not run on an empty
    // list.
    ASSERT_EQ (listener.changes.size(), c.expectCall ? 1u : 0u);

    if (c.expectCall)
    {
        EXPECT_EQ (listener.changes[0].param, &param);
        EXPECT_EQ (listener.changes[0].source, ParamChangeSource::host);
        // The listener is given the clamped value, not the requested one: a write of 12 arrives
        // here as 10.
        EXPECT_EQ (listener.changes[0].value, c.expectedValue);
        EXPECT_DOUBLE_EQ (listener.changes[0].normalised, param.normalise (c.expectedValue));
    }

    // The listener is declared after the parameter and so destroyed before it; the parameter must
    // not be left with a pointer to it.
    param.removeListener (&listener);
}

// The threshold is a quarter of the interval, and a step must be larger than that to count. With
// an interval of 1 from 5, the step to 5.25 is exactly 0.25 and is dropped, while 5.26 gets
// through. The rows for an interval of 0.1 start at 0, so that the step equals the input and no
// rounding from a subtraction blurs the limit of 0.025. Infinities are ordinary out-of-range
// values, but NaN has no place in the order and cannot be clamped.
INSTANTIATE_TEST_SUITE_P (
    Table,
    ParamSetValue,
    ::testing::Values (
        SetValueCase { "inside the range is stored", 0, 10, 0.1, 5, 7.5, false, 7.5, true },
        SetValueCase { "above the maximum clamps", 0, 10, 0.1, 5, 12, false, 10, true },
        SetValueCase { "below the minimum clamps", 0, 10, 0.1, 5, -3, false, 0, true },
        SetValueCase { "bounds given in reverse still clamp above", 10, 0, 1, 5, 20, false, 10, true },
        SetValueCase { "bounds given in reverse still clamp below", 10, 0, 1, 5, -5, false, 0, true },
        SetValueCase { "a quarter interval of 1 is dropped", 0, 10, 1, 5, 5.25, false, 5, false },
        SetValueCase { "just over a quarter interval of 1 is kept", 0, 10, 1, 5, 5.26, false, 5.26, true },
        SetValueCase { "a quarter interval of 0.1 is dropped", 0, 10, 0.1, 0, 0.025, false, 0, false },
        SetValueCase { "just over a quarter interval of 0.1 is kept", 0, 10, 0.1, 0, 0.026, false, 0.026, true },
        SetValueCase { "the same value is dropped", 0, 10, 0.1, 5, 5, false, 5, false },
        SetValueCase { "NaN is dropped", 0, 10, 0.1, 5, nan, false, 5, false },
        SetValueCase { "plus infinity clamps to the maximum", 0, 10, 0.1, 5, inf, false, 10, true },
        SetValueCase { "minus infinity clamps to the minimum", 0, 10, 0.1, 5, -inf, false, 0, true },
        SetValueCase { "a locked parameter ignores the change", 0, 10, 0.1, 5, 7.5, true, 5, false },
        SetValueCase { "a locked parameter ignores NaN too", 0, 10, 0.1, 5, nan, true, 5, false }));

// The step is measured after clamping. The first 50 becomes 10, a step of 5 from the start value;
// the second becomes 10 as well, a step of 0, and is dropped. Measured on the raw input it would
// be a step of 40 and would notify again.
TEST (Param, SecondWriteOfTheSameOutOfRangeValueIsDropped)
{
    ParamFloat param ("p", "P", "", 0, 10, 0.1, 5);
    RecordingParamListener listener;
    param.addListener (&listener);
    listener.clear();

    param.setValue (ParamChangeSource::host, nullptr, 50);
    param.setValue (ParamChangeSource::host, nullptr, 50);

    EXPECT_EQ (param.getValue(), 10);
    EXPECT_EQ (listener.changes.size(), 1u);
    param.removeListener (&listener);
}

TEST (Param, NaNFromEverySourceLeavesTheValueAndRecordsNothing)
{
    ParamFloat param ("p", "P", "", 0, 10, 0.1, 5);
    juce::UndoManager undoManager;

    // Walks every integer from host to pluginControl, which includes sources that do record undo
    // steps for valid values. A new source placed between the two is covered without a change
    // here.
    for (int source = ParamChangeSource::host; source <= ParamChangeSource::pluginControl; ++source)
    {
        SCOPED_TRACE (source);
        param.setValue (source, &undoManager, nan);
        EXPECT_EQ (param.getValue(), 5);
    }

    // One check after the loop is enough, since a record left by an earlier source would still be
    // in the history.
    EXPECT_FALSE (undoManager.canUndo());
}

//==============================================================================
TEST (ParamListeners, AreCalledLastRegisteredFirstOnce)
{
    ParamFloat param ("p", "P", "", 0, 1, 0.01, 0);
    // Each listener appends its own number, so the vector shows both the order of the calls and
    // any repeated call.
    std::vector<int> order;
    RecordingParamListener a, b, c;
    a.onChanged = [&] (auto&, auto*)
    { order.push_back (1); };
    b.onChanged = [&] (auto&, auto*)
    { order.push_back (2); };
    c.onChanged = [&] (auto&, auto*)
    { order.push_back (3); };

    param.addListener (&a);
    param.addListener (&b);
    param.addListener (&c);
    // The three registrations have already pushed 1, 2 and 3.
    order.clear();

    param.setValue (ParamChangeSource::widget, nullptr, 0.5);
    EXPECT_EQ (order, (std::vector<int> { 3, 2, 1 }));

    param.removeListener (&a);
    param.removeListener (&b);
    param.removeListener (&c);
}

TEST (ParamListeners, ListenerSeesTheStoredValueInsideItsCall)
{
    ParamFloat param ("p", "P", "", 0, 1, 0.01, 0);
    RecordingParamListener listener;
    // Lies outside the range 0 to 1, so it cannot be mistaken for a value of the parameter.
    // Registration overwrites it with 0; if setValue called listeners before storing, it would
    // still be 0 at the check.
    double seen = -1;
    listener.onChanged = [&] (auto&, Param* p)
    { seen = p->getValue(); };
    param.addListener (&listener);

    param.setValue (ParamChangeSource::host, nullptr, 0.75);
    EXPECT_EQ (seen, 0.75);
    param.removeListener (&listener);
}

TEST (ParamListeners, ListenerRemovingItselfIsNotCalledAgainAndEarlierOnesStillAre)
{
    ParamFloat param ("p", "P", "", 0, 1, 0.01, 0);
    std::vector<int> order;
    RecordingParamListener a, b, c;
    a.onChanged = [&] (auto&, auto*)
    { order.push_back (1); };
    b.onChanged = [&] (RecordingParamListener& self, Param* p)
    {
        order.push_back (2);

        // Registration also calls this function. Without the test, b would take itself off while
        // it is being added and miss the first real change. Reading the last change here relies on
        // the recorder storing a change before it calls onChanged.
        if (self.changes.back().source != ParamChangeSource::stateLoad)
            p->removeListener (&b);
    };
    c.onChanged = [&] (auto&, auto*)
    { order.push_back (3); };

    param.addListener (&a);
    param.addListener (&b);
    param.addListener (&c);
    order.clear();

    param.setValue (ParamChangeSource::host, nullptr, 0.5);
    // Removing b in the middle of the walk must not make the walk skip a, which was registered
    // earlier and is therefore still to come.
    EXPECT_EQ (order, (std::vector<int> { 3, 2, 1 }));

    order.clear();
    param.setValue (ParamChangeSource::host, nullptr, 0.9);
    EXPECT_EQ (order, (std::vector<int> { 3, 1 }));

    param.removeListener (&a);
    param.removeListener (&c);
}

// c was registered last and so runs first, which lets it remove b before the walk gets there.
// Being registered when the change began is not enough to be called.
TEST (ParamListeners, ListenerRemovedByAnotherDuringTheCallIsSkipped)
{
    ParamFloat param ("p", "P", "", 0, 1, 0.01, 0);
    std::vector<int> order;
    RecordingParamListener a, b, c;
    a.onChanged = [&] (auto&, auto*)
    { order.push_back (1); };
    b.onChanged = [&] (auto&, auto*)
    { order.push_back (2); };
    c.onChanged = [&] (auto&, Param* p)
    {
        order.push_back (3);

        // Keeps the registration call, which sees the value 0, from removing b too early. The
        // exact comparison holds because 0.5 is stored unrounded.
        if (p->getValue() == 0.5)
            p->removeListener (&b);
    };

    param.addListener (&a);
    param.addListener (&b);
    param.addListener (&c);
    order.clear();

    param.setValue (ParamChangeSource::host, nullptr, 0.5);
    EXPECT_EQ (order, (std::vector<int> { 3, 1 }));

    param.removeListener (&a);
    param.removeListener (&c);
}

TEST (ParamListeners, ListenerAddedDuringACallIsCalledFromTheNextChange)
{
    ParamFloat param ("p", "P", "", 0, 1, 0.01, 0);
    RecordingParamListener adder, late;
    bool added = false;
    adder.onChanged = [&] (auto&, Param* p)
    {
        // Registration of adder sees the value 0 and does nothing, so late is added only from
        // inside the call for 0.5. The flag keeps it from being added a second time.
        if (! added && p->getValue() == 0.5)
        {
            added = true;
            p->addListener (&late);
        }
    };

    param.addListener (&adder);
    param.setValue (ParamChangeSource::host, nullptr, 0.5);

    // Only the registration call-back so far.
    ASSERT_EQ (late.changes.size(), 1u);
    // The change to 0.5 was still being delivered when late joined, yet its one entry comes from
    // registration and not from that change.
    EXPECT_EQ (late.changes[0].source, ParamChangeSource::stateLoad);

    param.setValue (ParamChangeSource::host, nullptr, 0.9);
    ASSERT_EQ (late.changes.size(), 2u);
    // The change to 0.9 is the first one late receives in the normal way.
    EXPECT_EQ (late.changes[1].source, ParamChangeSource::host);

    param.removeListener (&adder);
    param.removeListener (&late);
}

TEST (ParamListeners, AddingTwiceRegistersOnceButCallsBackEachTime)
{
    ParamFloat param ("p", "P", "", 0, 2, 0.01, 0.5);
    // Places 0.5 at the middle of the normalised scale. On a linear range of 0 to 2 it would lie
    // at 0.5 / 2 = 0.25, so the check for 0.5 below shows that the registration call takes the
    // skew into account.
    param.setSkewForCentre (0.5);
    RecordingParamListener listener;

    param.addListener (&listener);
    param.addListener (&listener);

    // Even the second addListener, which adds nothing to the list, reports the current value.
    // Callers can use it to bring a listener up to date.
    ASSERT_EQ (listener.changes.size(), 2u);

    for (const auto& change : listener.changes)
    {
        EXPECT_EQ (change.source, ParamChangeSource::stateLoad);
        EXPECT_EQ (change.value, 0.5);
        EXPECT_DOUBLE_EQ (change.normalised, 0.5);
    }

    listener.clear();
    param.setValue (ParamChangeSource::host, nullptr, 1.0);
    // One call and not two: the listener is in the list once.
    EXPECT_EQ (listener.changes.size(), 1u);

    param.removeListener (&listener);
    param.removeListener (&listener); // not registered any more: nothing happens

    // A real step from 1.0 to 2.0, so the count stays at 1 because the listener is gone and not
    // because the write was dropped.
    param.setValue (ParamChangeSource::host, nullptr, 2.0);
    EXPECT_EQ (listener.changes.size(), 1u);
}

//==============================================================================
TEST (ParamUndo, WidgetChangeIsOneStepThatUndoesAndRedoes)
{
    ParamFloat param ("p", "P", "", 0, 10, 0.1, 5);
    juce::UndoManager undoManager;
    RecordingParamListener listener;
    param.addListener (&listener);
    listener.clear();

    undoManager.beginNewTransaction();
    // The value goes from 5 to 10, but the action keeps the requested 12, which redo applies and
    // clamps again.
    param.setValue (ParamChangeSource::widget, &undoManager, 12);

    EXPECT_EQ (param.getValue(), 10);
    ASSERT_EQ (listener.changes.size(), 1u);
    EXPECT_EQ (listener.changes[0].source, ParamChangeSource::widget);
    ASSERT_TRUE (undoManager.canUndo());

    listener.clear();
    ASSERT_TRUE (undoManager.undo());
    EXPECT_EQ (param.getValue(), 5);
    ASSERT_EQ (listener.changes.size(), 1u);
    // Undo comes back through the normal notification path under a source of its own, so listeners
    // can tell it from a user's edit.
    EXPECT_EQ (listener.changes[0].source, ParamChangeSource::undoRedo);
    EXPECT_FALSE (undoManager.canUndo());

    listener.clear();
    ASSERT_TRUE (undoManager.redo());
    EXPECT_EQ (param.getValue(), 10); // the requested 12, clamped again
    ASSERT_EQ (listener.changes.size(), 1u);
    EXPECT_EQ (listener.changes[0].source, ParamChangeSource::undoRedo);

    // Undo and redo never record further steps.
    EXPECT_FALSE (undoManager.canRedo());
    ASSERT_TRUE (undoManager.undo());
    EXPECT_FALSE (undoManager.canUndo());

    param.removeListener (&listener);
}

// The three actions 5 to 6, 6 to 7 and 7 to 8 merge into one from 5 to 8, the first old value with
// the last new one. A drag of a control is thus undone in one go.
TEST (ParamUndo, ChangesOfOneParameterInOneTransactionCoalesce)
{
    ParamFloat param ("p", "P", "", 0, 10, 0.1, 5);
    juce::UndoManager undoManager;

    undoManager.beginNewTransaction();
    param.setValue (ParamChangeSource::widget, &undoManager, 6);
    param.setValue (ParamChangeSource::widget, &undoManager, 7);
    param.setValue (ParamChangeSource::widget, &undoManager, 8);

    EXPECT_EQ (undoManager.getNumActionsInCurrentTransaction(), 1);
    ASSERT_TRUE (undoManager.undo());
    EXPECT_EQ (param.getValue(), 5);
    EXPECT_FALSE (undoManager.canUndo());

    ASSERT_TRUE (undoManager.redo());
    EXPECT_EQ (param.getValue(), 8);
}

// Only neighbouring actions merge. The write to b stands between the two writes to a, so the first
// transaction keeps three actions. Undoing it runs them backwards: a goes from 7 to 6, b to 1,
// then a to 5. In forward order a would end at 6.
TEST (ParamUndo, SeparateTransactionsAndParametersAreSeparateActions)
{
    ParamFloat a ("a", "A", "", 0, 10, 0.1, 5);
    ParamFloat b ("b", "B", "", 0, 10, 0.1, 1);
    juce::UndoManager undoManager;

    undoManager.beginNewTransaction();
    a.setValue (ParamChangeSource::widget, &undoManager, 6);
    b.setValue (ParamChangeSource::pluginControl, &undoManager, 2);
    a.setValue (ParamChangeSource::widget, &undoManager, 7);
    EXPECT_EQ (undoManager.getNumActionsInCurrentTransaction(), 3);

    undoManager.beginNewTransaction();
    a.setValue (ParamChangeSource::widget, &undoManager, 9);

    ASSERT_TRUE (undoManager.undo());
    EXPECT_EQ (a.getValue(), 7);
    ASSERT_TRUE (undoManager.undo());
    EXPECT_EQ (a.getValue(), 5);
    EXPECT_EQ (b.getValue(), 1);
}

// The step of 0.2 is below the quarter interval of 0.25. The widget source would otherwise record,
// so an empty history shows that the write was dropped before it reached the undo manager.
TEST (ParamUndo, DroppedChangeRecordsNothing)
{
    ParamFloat param ("p", "P", "", 0, 10, 1, 5);
    juce::UndoManager undoManager;

    param.setValue (ParamChangeSource::widget, &undoManager, 5.2);
    EXPECT_FALSE (undoManager.canUndo());
}

// A juce::UndoManager refuses new actions while it is undoing or redoing. A listener that sets
// another parameter at that moment must still get its value stored, although no action can be kept
// for it.
TEST (ParamUndo, ChangeMadeWhileTheManagerIsUndoingStaysSetWithoutARecord)
{
    ParamFloat a ("a", "A", "", 0, 10, 0.1, 5);
    ParamFloat b ("b", "B", "", 0, 10, 0.1, 0);
    juce::UndoManager undoManager;
    RecordingParamListener follower;
    follower.onChanged = [&] (auto&, Param*)
    {
        // Limits the write to b to the undo itself, so the call on registration leaves b at 0.
        if (undoManager.isPerformingUndoRedo())
            b.setValue (ParamChangeSource::linkCopy, &undoManager, 3);
    };

    undoManager.beginNewTransaction();
    a.setValue (ParamChangeSource::widget, &undoManager, 8);
    a.addListener (&follower);

    ASSERT_TRUE (undoManager.undo());
    EXPECT_EQ (a.getValue(), 5);
    EXPECT_EQ (b.getValue(), 3);
    // linkCopy records in normal use, as the table below shows, so a surviving action for b would
    // be visible here.
    EXPECT_FALSE (undoManager.canUndo());

    a.removeListener (&follower);
}

// The pair holds the source and whether a write from it must leave an undo step.
class ParamUndoBySource : public ::testing::TestWithParam<std::pair<int, bool>>
{
};

TEST_P (ParamUndoBySource, RecordsOnlyForUserSources)
{
    const auto [source, records] = GetParam();
    ParamFloat param ("p", "P", "", 0, 10, 0.1, 5);
    juce::UndoManager undoManager;
    RecordingParamListener listener;
    param.addListener (&listener);
    listener.clear();

    undoManager.beginNewTransaction();
    param.setValue (source, &undoManager, 7);

    // The source decides only about the record. The value is stored and the listener is told in
    // every row.
    EXPECT_EQ (param.getValue(), 7);
    ASSERT_EQ (listener.changes.size(), 1u);
    EXPECT_EQ (listener.changes[0].source, source);
    EXPECT_EQ (undoManager.canUndo(), records);

    param.removeListener (&listener);
}

// widget, linkCopy and pluginControl record; the other named sources do not. The last two rows
// pass bare integers: 7 records, -1 does not, and both reach the listener unchanged.
INSTANTIATE_TEST_SUITE_P (Table,
                          ParamUndoBySource,
                          ::testing::Values (std::make_pair (ParamChangeSource::host, false),
                                             std::make_pair (ParamChangeSource::widget, true),
                                             std::make_pair (ParamChangeSource::midi, false),
                                             std::make_pair (ParamChangeSource::undoRedo, false),
                                             std::make_pair (ParamChangeSource::stateLoad, false),
                                             std::make_pair (ParamChangeSource::linkCopy, true),
                                             std::make_pair (ParamChangeSource::pluginControl, true),
                                             std::make_pair (7, true),
                                             std::make_pair (-1, false)));

// The constructor takes the new value before the old one, so first stands for a change of a from 5
// to 6 and second for one from 6 to 8. Merging them gives 5 to 8.
TEST (ParamUndo, ActionCoalescesOnlyWithItsOwnParameter)
{
    ParamFloat a ("a", "A", "", 0, 10, 0.1, 5);
    ParamFloat b ("b", "B", "", 0, 10, 0.1, 5);
    Param::ModifyParamAction first (&a, 6, 5);
    Param::ModifyParamAction second (&a, 8, 6);
    Param::ModifyParamAction other (&b, 1, 5);

    // createCoalescedAction returns a newly allocated action that belongs to the caller.
    std::unique_ptr<juce::UndoableAction> merged (first.createCoalescedAction (&second));
    auto* mergedAction = dynamic_cast<Param::ModifyParamAction*> (merged.get());
    ASSERT_NE (mergedAction, nullptr);
    EXPECT_EQ (mergedAction->param, &a);
    EXPECT_EQ (mergedAction->newValue, 8);
    EXPECT_EQ (mergedAction->oldValue, 5);

    // A null result tells the undo manager to keep the two actions apart.
    EXPECT_EQ (first.createCoalescedAction (&other), nullptr);
    EXPECT_EQ (first.getSizeInUnits(), 10);
}

//==============================================================================
TEST (ParamMidi, ControllerValuesMapOntoTheRange)
{
    // The range starts below zero, so a mapping that forgot to add the minimum would fail at both
    // ends.
    ParamFloat param ("p", "P", "", -1, 3, 0.01, 0);

    param.setValueFromMidi (127, ParamChangeSource::midi);
    EXPECT_EQ (param.getValue(), 3);

    param.setValueFromMidi (0, ParamChangeSource::midi);
    EXPECT_EQ (param.getValue(), -1);

    // Dropped while meta is false, which leaves the -1 of the previous step in place.
    param.setValueFromMidi (64, ParamChangeSource::widget);
    EXPECT_EQ (param.getValue(), -1) << "widget-sourced MIDI only drives meta parameters";

    param.meta = true;
    param.setValueFromMidi (64, ParamChangeSource::widget);
    // 64 / 127 is about 0.504 of a span of 4, about 2.016, and adding the minimum of -1 gives
    // about 1.016.
    EXPECT_DOUBLE_EQ (param.getValue(), 64 / 127.0 * 4 - 1);
}

// The call is handed no undo manager. What is checked is that the full controller value of 127
// reaches the top of an integer range and arrives as a single change marked midi.
TEST (ParamMidi, MidiChangesRecordNoUndo)
{
    ParamInt param ("p", "P", "", 0, 10, 0);
    RecordingParamListener listener;
    param.addListener (&listener);
    listener.clear();

    param.setValueFromMidi (127, ParamChangeSource::midi);
    ASSERT_EQ (listener.changes.size(), 1u);
    EXPECT_EQ (listener.changes[0].source, ParamChangeSource::midi);
    EXPECT_EQ (param.getValue(), 10);

    param.removeListener (&listener);
}

//==============================================================================
TEST (ParamFreezing, TurningFreezableOffUnfreezesAndTellsListenersOnce)
{
    ParamBool param ("tap", "Tap", 0);
    RecordingParamListener listener;
    param.addListener (&listener);

    // Written straight to the field, which tells no listener, so the one entry found below can
    // only come from setFreezable.
    param.frozen = true;
    param.setFreezable (false);

    EXPECT_FALSE (param.frozen.load());
    EXPECT_FALSE (param.freezable);
    ASSERT_EQ (listener.frozenChanges.size(), 1u);
    // The cast makes the pair hold a Param pointer, the type the recorder stores, instead of a
    // ParamBool pointer.
    EXPECT_EQ (listener.frozenChanges[0], std::make_pair (static_cast<Param*> (&param), false));

    // The parameter is neither frozen nor freezable by now, so repeating the call has nothing to
    // announce.
    param.setFreezable (false);
    EXPECT_EQ (listener.frozenChanges.size(), 1u);

    param.removeListener (&listener);
}

// Listeners hear about a change of the frozen state, not about the permission to freeze. With
// frozen false from the start, switching freezable off is silent.
TEST (ParamFreezing, UnfrozenParameterTurnsUnfreezableSilently)
{
    ParamBool param ("tap", "Tap", 0);
    RecordingParamListener listener;
    param.addListener (&listener);

    param.setFreezable (false);
    EXPECT_FALSE (param.freezable);
    EXPECT_TRUE (listener.frozenChanges.empty());

    param.setFreezable (true);
    EXPECT_TRUE (param.freezable);

    param.removeListener (&listener);
}

//==============================================================================
TEST (ParamConstruction, KindsHaveTheirFixedShape)
{
    // The three constructors differ in what they leave out: ParamInt takes no interval and fixes
    // it at 1, while ParamBool takes neither unit nor range and fixes 0 to 1 in steps of 1.
    ParamFloat f ("f", "F", "ms", 1, 2000, 0.1, 250);
    ParamInt i ("i", "I", "st", -12, 12, 3);
    ParamBool b ("b", "B", 1);

    EXPECT_EQ (f.kind, Param::floatKind);
    EXPECT_EQ (i.kind, Param::intKind);
    EXPECT_EQ (b.kind, Param::boolKind);

    EXPECT_EQ (f.getValue(), 250);
    // The span is maximum minus minimum: 2000 - 1 here, and 12 - (-12) = 24 for the integer
    // parameter.
    EXPECT_EQ (f.span, 1999);
    EXPECT_EQ (f.unit, "ms");
    EXPECT_EQ (i.interval, 1);
    EXPECT_EQ (i.span, 24);
    EXPECT_EQ (b.minimum, 0);
    EXPECT_EQ (b.maximum, 1);
    EXPECT_EQ (b.interval, 1);
    EXPECT_TRUE (b.unit.isEmpty());
    EXPECT_EQ (b.getValue(), 1);

    // These defaults are shared by all kinds, so they are read through the base class.
    for (Param* p : { static_cast<Param*> (&f), static_cast<Param*> (&i), static_cast<Param*> (&b) })
    {
        EXPECT_TRUE (p->automatable);
        EXPECT_TRUE (p->saveable);
        EXPECT_TRUE (p->midiLearnable);
        EXPECT_TRUE (p->freezable);
        EXPECT_FALSE (p->meta);
        EXPECT_FALSE (p->locked.load());
        EXPECT_FALSE (p->frozen.load());
        // A skew of 1 keeps the normalised scale linear until setSkewForCentre changes it.
        EXPECT_EQ (p->skew, 1.0);
    }
}

} // namespace
