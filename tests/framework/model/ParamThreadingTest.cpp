/*
 * Stresses listener lists while other threads keep changing parameters. In the threaded tests,
 * setter threads write alternating values while the body adds and removes listeners, or listeners
 * write to other parameters, and atomic counters collect calls that came too late. The main rule
 * under test is that once removeListener returns, no call to that listener is running or will
 * start, so its owner may delete it. The threaded bodies run under a deadline, since a broken lock
 * order would otherwise block for good. The last test uses one thread and checks nested calls on
 * the list itself.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "framework/model/ConcurrentListenerList.h"
#include "framework/model/ParamFloat.h"
#include "framework/model/ParamSet.h"

using brevin::Param;
using brevin::ParamChangeSource;
using brevin::ParamFloat;
using brevin::ParamSet;
using brevin::PresetStateManager;

namespace
{
/** Runs body on a thread and ends the process when it has not finished in time: a deadlock
    must fail the test, not hang the suite.
*/
template <typename Body>
void runWithDeadline (Body&& body, std::chrono::seconds deadline)
{
    // Written by the worker and polled by the caller, so it has to be atomic.
    std::atomic<bool> finished { false };
    // Capturing body by reference is sound because this function either joins the worker or ends
    // the process.
    std::thread worker ([&]
                        { body(); finished = true; });

    // The steady clock does not jump when the system time is changed, so the deadline keeps its
    // length.
    const auto end = std::chrono::steady_clock::now() + deadline;

    while (! finished && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for (std::chrono::milliseconds (5));

    // Reads the flag once more, so a body that finished just as the deadline passed still counts
    // as done.
    if (! finished)
    {
        std::fprintf (stderr, "deadlock: the threads did not finish within the deadline\n");
        std::fflush (stderr);
        // A blocked thread cannot be joined, and destroying a joinable std::thread would call
        // std::terminate. _Exit leaves at once without running destructors, which might wait on
        // the same locks. It need not flush streams, hence the explicit flush before it.
        std::_Exit (EXIT_FAILURE);
    }

    // Still needed after finished is set, because the thread may not have returned from its
    // function yet.
    worker.join();
}

/** Counts the calls it gets after its owner declared it removed. */
struct GuardedParamListener : public Param::Listener
{
    void paramChanged (Param*, int source, double, double) override
    {
        // The call made by addListener itself says nothing about the setter threads. Counting it
        // would end the wait for a first call at once and make the final check on the total pass
        // without any overlap.
        if (source == ParamChangeSource::stateLoad)
            return;

        calls.fetch_add (1);

        // Catches a call that starts after the removal; the second look below catches one that
        // started before it and outlived it.
        if (removed.load())
            callsAfterRemoval.fetch_add (1);

        // Widen the window in which a removal from another thread can meet a running call,
        // and look again at its end: the call must be over before removeListener returns.
        std::this_thread::yield();

        if (removed.load())
            callsAfterRemoval.fetch_add (1);
    }

    // Set by the removing thread only once removeListener has returned.
    std::atomic<bool> removed { false };
    std::atomic<int> calls { 0 };
    std::atomic<int> callsAfterRemoval { 0 };
};

TEST (ParamThreading, RemovedListenerIsNeverCalledAfterRemoveListenerReturns)
{
    ParamFloat param ("p", "P", "", 0, 1, 0.001, 0);
    std::atomic<bool> stop { false };
    // Keeps removed listeners alive to the end, so that a late call lands in a live object and is
    // counted.
    std::vector<std::unique_ptr<GuardedParamListener>> retired;

    std::atomic<int> settersRunning { 0 };

    auto setter = [&param, &stop, &settersRunning] (double low, double high)
    {
        settersRunning.fetch_add (1);

        // Each write differs from whatever either thread stored last: among 0.1, 0.3, 0.7 and 0.9
        // the smallest gap is 0.2, far above the quarter interval of 0.00025. No write is dropped
        // as too small, and the listeners are kept busy.
        for (int i = 0; ! stop; ++i)
            param.setValue (ParamChangeSource::midi, nullptr, (i & 1) != 0 ? low : high);
    };

    runWithDeadline ([&]
                     {
                         // Two setting threads: calls from different threads overlap as well.
                         std::thread audio (setter, 0.1, 0.9);
                         std::thread host (setter, 0.3, 0.7);

                         // On a loaded machine the setters may start late: only begin the
                         // rounds once both are running, so that calls really meet removals.
                         while (settersRunning.load() < 2)
                             std::this_thread::yield();

                         for (int round = 0; round < 400; ++round)
                         {
                             // Several listeners per round let a removal hit a walk that still has
                             // others to visit.
                             auto listeners = std::vector<std::unique_ptr<GuardedParamListener>> (4);

                             for (auto& l : listeners)
                             {
                                 l = std::make_unique<GuardedParamListener>();
                                 param.addListener (l.get());
                             }

                             // Give the setters a chance to reach these listeners (bounded,
                             // so a starved setter cannot stall the test).
                             const auto waitEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds (2);
                             // The front listener was registered first and is called last, so a
                             // walk over all four has passed the others by the time it gets here.
                             while (listeners.front()->calls.load() == 0 && std::chrono::steady_clock::now() < waitEnd)
                                 std::this_thread::yield();

                             for (auto& l : listeners)
                             {
                                 param.removeListener (l.get());
                                 // Must follow removeListener. Set any earlier, it would count
                                 // calls that were still allowed to run.
                                 l->removed = true;
                             }

                             for (auto& l : listeners)
                                 retired.push_back (std::move (l));
                         }

                         // Keep setting for a while: a stale call would show now.
                         std::this_thread::sleep_for (std::chrono::milliseconds (20));
                         // The setters hold references to the parameter and the flag, so they are
                         // stopped and joined before the body ends.
                         stop = true;
                         audio.join();
                         host.join(); },
                     std::chrono::seconds (20));

    int totalCalls = 0;

    for (auto& l : retired)
    {
        EXPECT_EQ (l->callsAfterRemoval.load(), 0);
        totalCalls += l->calls.load();
    }

    // Without this check the test would also pass if no setter had ever reached a listener.
    EXPECT_GT (totalCalls, 0) << "the setting threads never met a registered listener";
}

/** A listener whose canary dies with it: a call after deletion finds it gone. */
struct CanaryListener : public Param::Listener
{
    // Marks the object as dead at the very start of its destruction.
    ~CanaryListener() override { canary = 0; }

    void paramChanged (Param*, int, double, double) override
    {
        if (canary.load() != alive)
            lateCalls.fetch_add (1);

        std::this_thread::yield();
    }

    // Any value other than the 0 written by the destructor would do.
    static constexpr int alive = 0x5eed;
    std::atomic<int> canary { alive };
    // Static, because a counter inside the listener would disappear with it before the test could
    // read it.
    static inline std::atomic<int> lateCalls { 0 };
};

TEST (ParamThreading, ListenerDeletedRightAfterRemovalIsNotTouchedAgain)
{
    // Under the address sanitizer a late call into a deleted listener is reported; without it,
    // the canary shows it.
    ParamFloat param ("p", "P", "", 0, 1, 0.001, 0);
    std::atomic<bool> stop { false };

    runWithDeadline ([&]
                     {
                         std::thread audio ([&]
                                            {
                                                for (int i = 0; ! stop; ++i)
                                                    param.setValue (ParamChangeSource::midi, nullptr, (i & 1) != 0 ? 0.2 : 0.8);
                                            });

                         for (int round = 0; round < 2000; ++round)
                         {
                             // Unlike the retired listeners above, this one is freed at the end of
                             // each round, right after its removal. That is how an owner would use
                             // the guarantee.
                             auto listener = std::make_unique<CanaryListener>();
                             param.addListener (listener.get());
                             // Gives the audio thread a chance to be inside the listener when the
                             // removal begins.
                             std::this_thread::yield();
                             param.removeListener (listener.get());
                         }

                         stop = true;
                         audio.join(); },
                     std::chrono::seconds (20));

    EXPECT_EQ (CanaryListener::lateCalls.load(), 0);
}

TEST (ParamThreading, LinkedParametersSetFromTwoThreadsDoNotDeadlock)
{
    // Like the plug-in's linked twins: each change is copied to the other parameter from
    // inside the listener, while both are set from different threads.
    struct Linker : public Param::Listener
    {
        void paramChanged (Param* p, int source, double value, double) override
        {
            // Ends the chain after one copy. A host change of left sets right with the source
            // linkCopy, and the notification from right stops here; otherwise the two would keep
            // calling each other. Skipping stateLoad keeps registration from copying values.
            if (source == ParamChangeSource::linkCopy || source == ParamChangeSource::stateLoad)
                return;

            (p == left ? right : left)->setValue (ParamChangeSource::linkCopy, nullptr, value);
            // Counts copies that were attempted; a copy too close to the other side's value may
            // still be dropped by setValue.
            copies.fetch_add (1);
        }

        Param* left = nullptr;
        Param* right = nullptr;
        std::atomic<int> copies { 0 };
    };

    ParamFloat left ("feedbackLeft", "Feedback L", "%", 0, 100, 0.1, 0);
    ParamFloat right ("feedbackRight", "Feedback R", "%", 0, 100, 0.1, 0);
    Linker linker;
    linker.left = &left;
    linker.right = &right;
    left.addListener (&linker);
    right.addListener (&linker);

    runWithDeadline ([&]
                     {
                         // This thread enters left and then right, while the other enters right
                         // and then left. If a lock were held during the listener call, each could
                         // end up waiting for the other. The values run from 0.5 to 99.5 here and
                         // back down there, in steps well above the quarter interval of 0.025.
                         std::thread host ([&]
                                           {
                                               for (int i = 0; i < 20000; ++i)
                                                   left.setValue (ParamChangeSource::host, nullptr, (i % 100) + 0.5);
                                           });
                         std::thread audio ([&]
                                            {
                                                for (int i = 0; i < 20000; ++i)
                                                    right.setValue (ParamChangeSource::midi, nullptr, 99.5 - (i % 100));
                                            });
                         host.join();
                         audio.join(); },
                     std::chrono::seconds (20));

    // Shows that the linking really ran. The final values are not compared, since they depend on
    // which thread wrote last.
    EXPECT_GT (linker.copies.load(), 0);
    left.removeListener (&linker);
    right.removeListener (&linker);
}

TEST (ParamThreading, StateListenersOfTheSetFollowTheSameRules)
{
    struct GuardedStateListener : public PresetStateManager::Listener
    {
        void stateChanged (PresetStateManager*) override
        {
            std::this_thread::yield();

            // Checked after the pause: a removal that did not wait for this call shows here.
            if (removed.load())
                callsAfterRemoval.fetch_add (1);
        }

        std::atomic<bool> removed { false };
        std::atomic<int> callsAfterRemoval { 0 };
    };

    // Declared outside the guarded body, so the set and its parameters outlive both setter
    // threads.
    ParamSet set;
    auto* a = new ParamFloat ("a", "A", "", 0, 1, 0.001, 0);
    auto* b = new ParamFloat ("b", "B", "", 0, 1, 0.001, 0);
    // The parameters are handed over as raw pointers and are not deleted by the test.
    set.addParam (a);
    set.addParam (b);

    std::atomic<bool> stop { false };
    std::vector<std::unique_ptr<GuardedStateListener>> retired;

    runWithDeadline ([&]
                     {
                         // Each thread drives a parameter of its own, so changes of different
                         // parameters can meet in the set's one list of state listeners.
                         std::thread audio ([&]
                                            {
                                                for (int i = 0; ! stop; ++i)
                                                    a->setValue (ParamChangeSource::midi, nullptr, (i & 1) != 0 ? 0.2 : 0.8);
                                            });
                         std::thread host ([&]
                                           {
                                               for (int i = 0; ! stop; ++i)
                                                   b->setValue (ParamChangeSource::host, nullptr, (i & 1) != 0 ? 0.3 : 0.7);
                                           });

                         for (int round = 0; round < 1000; ++round)
                         {
                             auto listener = std::make_unique<GuardedStateListener>();
                             set.addListener (listener.get());
                             std::this_thread::yield();
                             set.removeListener (listener.get());
                             // As with parameter listeners, the flag may only go up after the
                             // removal has returned, and the listener is then kept so that a late
                             // call can be counted.
                             listener->removed = true;
                             retired.push_back (std::move (listener));
                         }

                         std::this_thread::sleep_for (std::chrono::milliseconds (20));
                         stop = true;
                         audio.join();
                         host.join(); },
                     std::chrono::seconds (20));

    for (auto& l : retired)
        EXPECT_EQ (l->callsAfterRemoval.load(), 0);
}

//==============================================================================
TEST (ConcurrentListenerList, NestedCallsOnOneThreadSurviveRemovals)
{
    // The list needs no common base class; it hands each element to the function given to call.
    struct Node
    {
        int number;
    };

    brevin::ConcurrentListenerList<Node> list;
    Node n1 { 1 }, n2 { 2 }, n3 { 3 }, n4 { 4 };
    list.add (&n1);
    list.add (&n2);
    list.add (&n3);
    list.add (&n4);
    // A duplicate is refused with false and leaves the size at 4.
    EXPECT_FALSE (list.add (&n2));
    EXPECT_EQ (list.size(), 4);

    std::vector<int> outer, inner;
    bool nested = false;

    list.call ([&] (Node& n)
               {
                   outer.push_back (n.number);

                   // Starts the nested walk while the outer one stands at 3, with 2 and 1 still
                   // ahead of it.
                   if (n.number == 3 && ! nested)
                   {
                       nested = true;

                       // A nested call that removes the listener the outer call reaches next.
                       list.call ([&] (Node& m)
                                  {
                                      inner.push_back (m.number);

                                      // This removal happens inside two walks on the same thread.
                                      // It must not wait for them to end, as a removal from
                                      // another thread would, or the thread would wait for itself.
                                      if (m.number == 4)
                                          list.remove (&n2);
                                  });
                   } });

    // The inner walk removes 2 at its first stop and goes on with 3 and 1. The outer walk then
    // continues from 3, finds 2 gone and calls 1, so both end up with the same order.
    EXPECT_EQ (inner, (std::vector<int> { 4, 3, 1 }));
    EXPECT_EQ (outer, (std::vector<int> { 4, 3, 1 }));
    EXPECT_EQ (list.size(), 3);
    EXPECT_FALSE (list.contains (&n2));
}

} // namespace
