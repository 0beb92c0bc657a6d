/*
 * Runs an update checker against a scripted HTTP server on the loopback and checks what its
 * listener hears, on which thread, and what the server was asked. A test scripts a reply for a
 * page, starts a version check or a change log fetch, then pumps the message loop until the
 * recording listener holds a callback. Callbacks are expected on the message thread, so a test
 * that just slept would not see them. A reply has to be scripted before the request it answers
 * goes out. The destruction, stop and time-out tests compare a millisecond clock with the times
 * the server notes down.
 */
#include <gtest/gtest.h>

#include "framework/editor/UpdateChecker.h"
#include "support/MessagePump.h"
#include "support/ScriptedHttpServer.h"

#include <juce_events/juce_events.h>

#include <cstdlib>
#include <dlfcn.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using brevin::UpdateChecker;
using vantor::test::ScriptedHttpServer;

namespace
{
constexpr const char* notesFolder = "/releaseNotes/vantor";
// The checker is given the folder's address and asks for a page below it, so these full paths
// serve both to script replies and to compare with the requests the server recorded.
const std::string versionPage = std::string (notesFolder) + "/lastVersion.php";
const std::string changeLogPage = std::string (notesFolder) + "/changeLogMac.php";

/** Records what the checker tells, and on which thread. */
struct RecordingListener : public UpdateChecker::Listener
{
    // Holds the arguments of one versionChecked call, so a test can check the values and also
    // count the calls.
    struct VersionCall
    {
        bool newVersionAvailable;
        juce::int64 releaseDate;
    };

    void versionChecked (UpdateChecker* checker, bool newVersionAvailable, juce::int64 releaseDate) override
    {
        // The result is and-ed in, so one call on a wrong thread keeps the flag false for the rest
        // of the test. It starts out true and therefore proves something only once a callback has
        // been recorded.
        onMessageThread = onMessageThread && juce::MessageManager::getInstance()->isThisTheMessageThread();
        versionCalls.push_back ({ newVersionAvailable, releaseDate });
        order.push_back (name + ".versionChecked");

        // The hook runs after the call has been recorded. A hook that restarts the checker thus
        // finds its own call already in the lists, and the order list stays right.
        if (onVersionChecked)
            onVersionChecked (*checker);
    }

    void changeLogReceived (UpdateChecker*, const juce::String& text) override
    {
        onMessageThread = onMessageThread && juce::MessageManager::getInstance()->isThisTheMessageThread();
        // An empty text is stored too. Tests wait for this list to fill, so a failed fetch that
        // delivers an empty change log still ends their wait.
        changeLogs.push_back (text);
        order.push_back (name + ".changeLogReceived");
    }

    int numCalls() const { return (int) (versionCalls.size() + changeLogs.size()); }

    std::string name = "listener";
    std::vector<VersionCall> versionCalls;
    std::vector<juce::String> changeLogs;
    // Both kinds of callback in the order they came, each as name and method, such as
    // "listener.versionChecked".
    std::vector<std::string> order;
    bool onMessageThread = true;
    std::function<void (UpdateChecker&)> onVersionChecked;
};

/** Collects JUCE's log lines while it lives (a forced kill of a thread logs one). */
struct LogCapture : public juce::Logger
{
    LogCapture() { juce::Logger::setCurrentLogger (this); }
    // JUCE keeps a plain pointer to the current logger, so it has to be taken back before this
    // object is gone. It goes back to none, not to an earlier logger, so two captures must not be
    // nested.
    ~LogCapture() override { juce::Logger::setCurrentLogger (nullptr); }

    void logMessage (const juce::String& message) override
    {
        // A log line may come from the checker's thread while the test reads the text, so both
        // sides take the lock.
        const juce::ScopedLock sl (lock);
        lines.add (message);
    }

    juce::String text() const
    {
        const juce::ScopedLock sl (lock);
        return lines.joinIntoString ("\n");
    }

    juce::CriticalSection lock;
    juce::StringArray lines;
};

// Gives a running counter, not a time of day, so only differences mean something. Tests subtract
// it from times noted by the server, which works as long as both use the same counter.
double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

class UpdateCheckerThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A proxy set in the environment must not take the loopback requests elsewhere.
        ::setenv ("no_proxy", "127.0.0.1,localhost", 1);
        ::setenv ("NO_PROXY", "127.0.0.1,localhost", 1);

        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with a
        // null checker. TearDown still runs, and resetting an empty pointer does nothing.
        ASSERT_GT (server.getPort(), 0);
        checker = makeChecker ("1.5.0", server.address (notesFolder));
    }

    // The checker has the listener's address and may have a request open to the server, so it goes
    // first, while both are still alive.
    void TearDown() override { checker.reset(); }

    // Builds a checker that already reports to the fixture's listener. The version given here is
    // the one replies are measured against: for "1.5.0", a reply of 1.5.1 beta 2 is newer and one
    // of 1.5.0 beta 3 is not.
    std::unique_ptr<UpdateChecker> makeChecker (const juce::String& ownVersion, const juce::String& address)
    {
        auto made = std::make_unique<UpdateChecker> (ownVersion);
        made->setAddress (juce::URL (address));
        made->addListener (&listener);
        return made;
    }

    /** Runs the message loop until the condition holds; false after timeoutMs (long enough for
        megabytes through the loopback under a sanitizer on a loaded machine). */
    template <typename Condition>
    static bool runUntil (Condition condition, int timeoutMs = 30000)
    {
        const auto end = nowMs() + timeoutMs;

        // The condition is asked before the loop is first pumped, so one that already holds
        // returns at once. The short slices keep the wait from running far past the moment the
        // callback arrives.
        while (! condition() && nowMs() < end)
            vantor::test::runMessageLoop (2);

        // Asked once more, so a callback delivered in the very last slice still counts as success.
        return condition();
    }

    // Pumps for a fixed time with no condition. Tests use it to show that nothing more arrives,
    // since a callback still in the queue would be delivered here.
    static void runFor (int ms)
    {
        vantor::test::runMessageLoop (ms);
    }

    /** Starts a version check and waits for its one callback. */
    RecordingListener::VersionCall checkVersion()
    {
        checker->startVersionCheck();
        EXPECT_TRUE (runUntil ([this]
                               { return ! listener.versionCalls.empty(); }));
        // Exactly one call is expected, so versionCalls must be empty when this helper starts. A
        // test that checks twice has to clear the list in between.
        EXPECT_EQ (listener.versionCalls.size(), 1u);
        return listener.versionCalls.empty() ? RecordingListener::VersionCall { true, -1 } : listener.versionCalls.front();
    }

    // Members are destroyed in reverse order, so the checker, declared last, goes before the
    // listener and the server it uses. Keep this order when adding members.
    ScriptedHttpServer server;
    RecordingListener listener;
    std::unique_ptr<UpdateChecker> checker;
};

//==============================================================================
struct VersionFlowCase
{
    const char* reply;
    // Whether the version in the reply outranks the fixture's own 1.5.0.
    bool newer;
    juce::int64 releaseDate;
};

// GoogleTest prints a parameter through this operator when a case fails. Without it, the message
// would show the raw bytes of the struct.
std::ostream& operator<< (std::ostream& out, const VersionFlowCase& c)
{
    return out << '"' << c.reply << '"';
}

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class UpdateCheckerVersionThread : public UpdateCheckerThreadTest,
                                   public ::testing::WithParamInterface<VersionFlowCase>
{
};

TEST_P (UpdateCheckerVersionThread, RepliesGiveTheFlagAndDate)
{
    server.setReply (versionPage, ScriptedHttpServer::Reply::ok (GetParam().reply));

    const auto call = checkVersion();
    EXPECT_EQ (call.newVersionAvailable, GetParam().newer);
    EXPECT_EQ (call.releaseDate, GetParam().releaseDate);
    EXPECT_TRUE (listener.onMessageThread);
    EXPECT_TRUE (listener.changeLogs.empty());

    // The getters have to agree with what the callback was told, so code that asks the checker
    // later sees the same answer.
    EXPECT_EQ (checker->isNewVersionAvailable(), GetParam().newer);
    EXPECT_EQ (checker->getLatestReleaseDate(), GetParam().releaseDate);
    EXPECT_EQ (server.getRequestedPaths(), std::vector<std::string> { versionPage });
}

// The own version is 1.5.0. "1.5.0b3" lacks the word beta and reads as plain 1.5.0, so it is not
// newer. 1.10.0 is newer because 10 is compared with 5 as a number. Keys match in either case, and
// a date of twenty nines is held at maxReleaseDate. In the 2.1 case the line break before the
// second key leaves the date at 0 while the version still counts. A page without the keys gives
// false and 0.
INSTANTIATE_TEST_SUITE_P (
    Replies,
    UpdateCheckerVersionThread,
    ::testing::Values (
        VersionFlowCase { "macVersion:1.5.1 beta 2;macReleaseDate:1700000000000;", true, 1700000000000 },
        VersionFlowCase { "macVersion:1.5.0 beta 3;macReleaseDate:1600000000000;", false, 1600000000000 },
        VersionFlowCase { "macVersion:1.5.0;macReleaseDate:1650000000000", false, 1650000000000 },
        VersionFlowCase { "macVersion:1.5.0b3;macReleaseDate:5", false, 5 },
        VersionFlowCase { "MACVERSION:1.10.0;MACRELEASEDATE:99999999999999999999", true, UpdateChecker::maxReleaseDate },
        VersionFlowCase { "macVersion:2.1;\nmacReleaseDate:1700000000000", true, 0 },
        VersionFlowCase { "<html><body>It works!</body></html>", false, 0 }));

TEST_F (UpdateCheckerThreadTest, RequestGoesThroughJuceUrlAndCurl)
{
    // Without curl the rest of this test would have no meaning, so a build set up differently
    // stops at compile time.
    static_assert (JUCE_USE_CURL == 1, "the update check needs JUCE's curl client");

    server.setReply (versionPage, ScriptedHttpServer::Reply::ok ("macVersion:1.6.0;macReleaseDate:1"));
    EXPECT_TRUE (checkVersion().newVersionAvailable);

    const auto requests = server.getRequests();
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].method, "GET");
    EXPECT_EQ (requests[0].path, versionPage);
    // JUCE's curl client names itself after the library's version.
    EXPECT_EQ (requests[0].header ("user-agent").rfind ("curl/", 0), 0u) << requests[0].header ("user-agent");

    // JUCE loads libcurl on first use; it is in the process now.
    bool loaded = false;
    // RTLD_NOLOAD returns a handle only for a library that is already in the process, so the probe
    // cannot load curl itself and pass by its own doing. The request above has to come first. A
    // handle found this way adds a reference, which dlclose gives back.
    for (auto* name : { "libcurl.so", "libcurl.so.4", "libcurl.so.3" })
        if (auto* handle = ::dlopen (name, RTLD_LAZY | RTLD_NOLOAD))
        {
            loaded = true;
            ::dlclose (handle);
        }
    EXPECT_TRUE (loaded);
}

TEST_F (UpdateCheckerThreadTest, VersionRequestWaitsFirstAndSlowRepliesStillCount)
{
    auto slow = ScriptedHttpServer::Reply::ok ("macVersion:1.6.0;macReleaseDate:3");
    // Delays the answer well after the request has arrived. The check must wait for it and still
    // report the version, so a slow server is not taken for a failed one.
    slow.delayMs = 600;
    server.setReply (versionPage, slow);

    const auto started = nowMs();
    const auto call = checkVersion();
    EXPECT_TRUE (call.newVersionAvailable);
    EXPECT_EQ (call.releaseDate, 3);

    const auto requests = server.getRequests();
    ASSERT_EQ (requests.size(), 1u);
    // Taken when the server received the request, so it covers the initial wait and the connection
    // but not the 600 ms delay of the reply.
    const auto waited = requests[0].receivedAtMs - started;
    // The wait is waitSteps pieces of waitStepMs each. The 5 ms of slack allow for sleeps and
    // clock readings that do not line up exactly.
    EXPECT_GE (waited, UpdateChecker::waitSteps * UpdateChecker::waitStepMs - 5.0);
    EXPECT_LT (waited, 1000.0);
}

// Looks at a checker nobody has started: constructing it and giving it an address and a listener
// must not start the thread.
TEST_F (UpdateCheckerThreadTest, ThreadIsNamedWebUpdater)
{
    EXPECT_EQ (checker->getThreadName(), "Web Updater");
    EXPECT_FALSE (checker->isThreadRunning());
    EXPECT_FALSE (checker->isChangeLogMode());
    EXPECT_EQ (checker->getCurrentVersion(), brevin::VersionNumber::fromString ("1.5.0"));
}

//==============================================================================
TEST_F (UpdateCheckerThreadTest, ChangeLogModeDeliversTheText)
{
    // The literal is split after \x89 because a hex escape takes in all the hex digits that
    // follow, and the "c" of "cho" is one. The two bytes are the UTF-8 form of a capital E with an
    // acute accent.
    const std::string text = "Version 1.6.0\n- Smoother feedback\n- \xc3\x89"
                             "cho fix\n";
    server.setReply (changeLogPage, ScriptedHttpServer::Reply::ok (text));

    const auto started = nowMs();
    checker->startChangeLogFetch();
    // The mode is on as soon as the call returns, before the loop has been pumped. After delivery
    // it is expected to be off again.
    EXPECT_TRUE (checker->isChangeLogMode());
    ASSERT_TRUE (runUntil ([this]
                           { return ! listener.changeLogs.empty(); }));

    EXPECT_EQ (listener.changeLogs, std::vector<juce::String> { juce::String::fromUTF8 (text.c_str()) });
    EXPECT_TRUE (listener.versionCalls.empty());
    EXPECT_TRUE (listener.onMessageThread);
    EXPECT_FALSE (checker->isChangeLogMode());
    EXPECT_EQ (server.getRequestedPaths(), std::vector<std::string> { changeLogPage });
    // No initial wait in this mode.
    EXPECT_LT (nowMs() - started, 1000.0);
}

// A page with this sentence comes with a success status, so the checker has to know it by its
// text. The listener is still called, with an empty string, and does not wait in vain.
TEST_F (UpdateCheckerThreadTest, NotAvailablePageGivesAnEmptyChangeLog)
{
    server.setReply (changeLogPage, ScriptedHttpServer::Reply::ok ("<html><body><h2>Sorry, The Page You're Looking For Is Not Available.</h2></body></html>"));

    checker->startChangeLogFetch();
    ASSERT_TRUE (runUntil ([this]
                           { return ! listener.changeLogs.empty(); }));
    EXPECT_EQ (listener.changeLogs, std::vector<juce::String> { juce::String() });
    EXPECT_EQ (checker->getChangeLog(), "");
}

TEST_F (UpdateCheckerThreadTest, VersionCheckedCanRestartInChangeLogMode)
{
    server.setReply (versionPage, ScriptedHttpServer::Reply::ok ("macVersion:1.6.0;macReleaseDate:123;"));
    server.setReply (changeLogPage, ScriptedHttpServer::Reply::ok ("What is new"));

    LogCapture log;
    // Starts the next run from inside the callback of the first, when the first thread may not
    // have ended yet. The log capture above shows whether that thread had to be killed to make
    // room.
    listener.onVersionChecked = [] (UpdateChecker& c)
    { c.startChangeLogFetch(); };

    checker->startVersionCheck();
    ASSERT_TRUE (runUntil ([this]
                           { return ! listener.changeLogs.empty(); }));

    EXPECT_EQ (listener.order, (std::vector<std::string> { "listener.versionChecked", "listener.changeLogReceived" }));
    EXPECT_TRUE (listener.versionCalls[0].newVersionAvailable);
    EXPECT_EQ (listener.versionCalls[0].releaseDate, 123);
    EXPECT_EQ (listener.changeLogs[0], "What is new");
    EXPECT_EQ (server.getRequestedPaths(), (std::vector<std::string> { versionPage, changeLogPage }));
    EXPECT_FALSE (log.text().containsIgnoreCase ("kill")) << log.text();
}

//==============================================================================
TEST_F (UpdateCheckerThreadTest, ClosedPortStillCallsVersionChecked)
{
    // Nothing listens on this port, so the connection itself fails and no HTTP status ever comes.
    // The listener must be called all the same.
    const auto closedPort = ScriptedHttpServer::findClosedPort();
    ASSERT_GT (closedPort, 0);
    checker->setAddress (juce::URL ("http://127.0.0.1:" + juce::String (closedPort) + notesFolder));

    const auto call = checkVersion();
    EXPECT_FALSE (call.newVersionAvailable);
    EXPECT_EQ (call.releaseDate, 0);
}

TEST_F (UpdateCheckerThreadTest, ErrorStatusIsAFailedCheckWhateverItsBody)
{
    auto notFound = ScriptedHttpServer::Reply::ok ("macVersion:9.0.0;macReleaseDate:5");
    // The body alone would announce 9.0.0 with date 5. Changing just the status shows that the
    // body of an error reply is not read as an answer.
    notFound.status = 404;
    server.setReply (versionPage, notFound);

    const auto call = checkVersion();
    EXPECT_FALSE (call.newVersionAvailable);
    EXPECT_EQ (call.releaseDate, 0);
    // The version is left all zero too, so a failed check does not leave the 9.0.0 of the error
    // page behind.
    EXPECT_EQ (checker->getLatestVersion(), brevin::VersionNumber());

    auto serverError = ScriptedHttpServer::Reply::ok ("A change log that must not show");
    serverError.status = 500;
    server.setReply (changeLogPage, serverError);

    checker->startChangeLogFetch();
    ASSERT_TRUE (runUntil ([this]
                           { return ! listener.changeLogs.empty(); }));
    EXPECT_EQ (listener.changeLogs, std::vector<juce::String> { juce::String() });
}

TEST_F (UpdateCheckerThreadTest, RefusedAddressesAskNothing)
{
    // A request that did go out would find this reply and report a newer version, so a false
    // result cannot come from a missing page.
    server.setReply (versionPage, ScriptedHttpServer::Reply::ok ("macVersion:9.0.0"));

    // Plain http to a host name, even one that means this machine, and no address at all.
    for (const auto& address : { "http://localhost:" + juce::String (server.getPort()) + notesFolder, juce::String() })
    {
        SCOPED_TRACE (address);
        // checkVersion expects exactly one recorded call, so the call of the previous address has
        // to go first.
        listener.versionCalls.clear();
        checker->setAddress (juce::URL (address));

        const auto call = checkVersion();
        EXPECT_FALSE (call.newVersionAvailable);
    }

    // Counts connections and not requests, which also rules out one that was opened and then
    // dropped.
    EXPECT_EQ (server.getNumConnections(), 0);
}

TEST_F (UpdateCheckerThreadTest, ListenersAreCalledLastRegisteredFirstAndOnce)
{
    RecordingListener second;
    second.name = "second";
    checker->addListener (&second);
    checker->addListener (&listener); // already there: nothing changes

    // Shared by both hooks, because the listeners' own order lists cannot show which of the two
    // was called first. Its two entries also show that adding the same listener again did not make
    // it be called twice.
    std::vector<std::string> order;
    listener.onVersionChecked = [&] (UpdateChecker&)
    { order.push_back ("listener"); };
    second.onVersionChecked = [&] (UpdateChecker&)
    { order.push_back ("second"); };

    checkVersion();
    EXPECT_EQ (order, (std::vector<std::string> { "second", "listener" }));

    // The second listener is a local and ends before the fixture's checker does, so its pointer
    // has to be taken out.
    checker->removeListener (&second);
}

//==============================================================================
TEST_F (UpdateCheckerThreadTest, DestroyingDuringTheWaitAsksNothingAndCallsNothing)
{
    server.setReply (versionPage, ScriptedHttpServer::Reply::ok ("macVersion:9.0.0"));

    checker->startVersionCheck();
    // Short enough to land inside the initial wait, so the destructor meets a thread that is
    // running but has not asked anything yet.
    juce::Thread::sleep (30);
    ASSERT_TRUE (checker->isThreadRunning());

    const auto started = nowMs();
    checker.reset();
    // The destructor must break into the wait: the bound leaves little more than the time a thread
    // needs to notice and end.
    EXPECT_LT (nowMs() - started, 100.0);

    // Well past the end of the wait: still no request and no callback.
    runFor (400);
    EXPECT_EQ (server.getNumConnections(), 0);
    EXPECT_EQ (listener.numCalls(), 0);
}

TEST_F (UpdateCheckerThreadTest, DestroyingAgainstASilentServerIsQuickAndKillsNothing)
{
    server.setReply (versionPage, ScriptedHttpServer::Reply::silence());
    LogCapture log;

    checker->startVersionCheck();
    // Waits until the request has reached the server, so the destructor meets a thread blocked on
    // a reply that never comes, not one in its initial wait.
    ASSERT_TRUE (server.waitForRequests (1, 3000));

    const auto started = nowMs();
    checker.reset();
    const auto elapsed = nowMs() - started;

    EXPECT_LT (elapsed, 1500.0);
    EXPECT_FALSE (log.text().containsIgnoreCase ("kill")) << log.text();

    // The request was cancelled at once, not left to its time-out: the connection closed
    // while the thread was still finishing.
    ASSERT_TRUE (server.waitForClosedByClient (1, 2000));
    EXPECT_LT (server.getLastClosedByClientTimeMs() - started, 300.0);
    // Gives the message loop a chance to deliver a callback that was still queued when the checker
    // went away.
    runFor (50);
    EXPECT_EQ (listener.numCalls(), 0);
}

TEST_F (UpdateCheckerThreadTest, StopCancelsAndTheCheckerCanStartAgain)
{
    server.setReply (versionPage, ScriptedHttpServer::Reply::silence());

    checker->startVersionCheck();
    ASSERT_TRUE (server.waitForRequests (1, 3000));

    const auto started = nowMs();
    // stop has to return with the thread ended, not merely asked to end, as the check for a
    // running thread comes right after it.
    checker->stop();
    EXPECT_LT (nowMs() - started, 1500.0);
    EXPECT_FALSE (checker->isThreadRunning());
    ASSERT_TRUE (server.waitForClosedByClient (1, 2000));
    EXPECT_LT (server.getLastClosedByClientTimeMs() - started, 300.0);

    // Replaces the silence before the second start, so the same checker now gets an answer.
    server.setReply (versionPage, ScriptedHttpServer::Reply::ok ("macVersion:1.6.0;macReleaseDate:8"));
    // As checkVersion expects exactly one call in all, this also shows that the stopped check told
    // the listener nothing.
    const auto call = checkVersion();
    EXPECT_TRUE (call.newVersionAvailable);
    EXPECT_EQ (call.releaseDate, 8);
}

TEST_F (UpdateCheckerThreadTest, SilentServerTimesOutOnItsOwn)
{
    server.setReply (versionPage, ScriptedHttpServer::Reply::silence());

    const auto started = nowMs();
    // The helper would wait for 30 seconds, so a callback within 4 seconds comes from the
    // checker's own time-out.
    const auto call = checkVersion();
    EXPECT_FALSE (call.newVersionAvailable);
    // The connection time-out ends the stalled transfer within a few seconds.
    EXPECT_LT (nowMs() - started, 4000.0);
}

//==============================================================================
TEST_F (UpdateCheckerThreadTest, HugeRepliesAreCapped)
{
    // Both fields stand at the front, so they are still there after the reply has been cut. The
    // filling adds 4 MiB, or 4194304 bytes.
    std::string huge = "macVersion:2.0.0;macReleaseDate:77;";
    huge.append (4 * 1024 * 1024, 'x');
    server.setReply (versionPage, ScriptedHttpServer::Reply::ok (huge));
    server.setReply (changeLogPage, ScriptedHttpServer::Reply::ok (std::string (4 * 1024 * 1024, 'y')));

    const auto call = checkVersion();
    EXPECT_TRUE (call.newVersionAvailable);
    EXPECT_EQ (call.releaseDate, 77);

    checker->startChangeLogFetch();
    ASSERT_TRUE (runUntil ([this]
                           { return ! listener.changeLogs.empty(); }));
    // Each "y" is one byte and one character, so here the length in characters equals the cap in
    // bytes.
    EXPECT_EQ (listener.changeLogs[0].length(), UpdateChecker::maxReplyBytes);
    EXPECT_TRUE (listener.changeLogs[0].containsOnly ("y"));
}

TEST_F (UpdateCheckerThreadTest, CapNeverCutsACharacterInTwo)
{
    // "x" then two-byte characters: the cap falls after the first byte of one of them.
    std::string text = "x";
    // Makes 1 + 2 x maxReplyBytes bytes, about twice the cap, so the text is certain to be cut.
    for (int i = 0; i < UpdateChecker::maxReplyBytes; ++i)
        text += "\xc3\xa9";
    server.setReply (changeLogPage, ScriptedHttpServer::Reply::ok (text));

    checker->startChangeLogFetch();
    ASSERT_TRUE (runUntil ([this]
                           { return ! listener.changeLogs.empty(); }));

    const auto& received = listener.changeLogs[0];
    // For an even cap. With a cap of 10, "x" leaves 9 bytes: four whole characters and one lone
    // byte, which is dropped. The formula gives 1 + (10 - 2) / 2 = 5 characters.
    EXPECT_EQ (received.length(), 1 + (UpdateChecker::maxReplyBytes - 2) / 2);
    EXPECT_TRUE (received.startsWith ("x"));
    // The code of the two-byte character \xc3\xa9. A half character left at the end would decode
    // to something else.
    EXPECT_EQ (received.getLastCharacter(), (juce::juce_wchar) 0xe9);
}

//==============================================================================
TEST_F (UpdateCheckerThreadTest, RedirectOnTheSameHostIsFollowed)
{
    server.setReply (versionPage, ScriptedHttpServer::Reply::redirect (302, "/moved/lastVersion.php"));
    // A relative target, resolved against the page that sent it: "current.php" seen from
    // /moved/lastVersion.php becomes /moved/current.php.
    server.setReply ("/moved/lastVersion.php", ScriptedHttpServer::Reply::redirect (301, "current.php"));
    server.setReply ("/moved/current.php", ScriptedHttpServer::Reply::ok ("macVersion:1.6.0;macReleaseDate:4"));

    const auto call = checkVersion();
    EXPECT_TRUE (call.newVersionAvailable);
    EXPECT_EQ (call.releaseDate, 4);
    EXPECT_EQ (server.getRequestedPaths(), (std::vector<std::string> { versionPage, "/moved/lastVersion.php", "/moved/current.php" }));
}

TEST_F (UpdateCheckerThreadTest, RedirectToAnotherHostIsNotFollowed)
{
    // localhost reaches this very server, so a followed redirect would show in its record.
    const auto elsewhere = "http://localhost:" + std::to_string (server.getPort()) + "/elsewhere.php";
    server.setReply (versionPage, ScriptedHttpServer::Reply::redirect (302, elsewhere));
    server.setReply ("/elsewhere.php", ScriptedHttpServer::Reply::ok ("macVersion:9.0.0;macReleaseDate:4"));

    const auto call = checkVersion();
    EXPECT_FALSE (call.newVersionAvailable);
    EXPECT_EQ (call.releaseDate, 0);
    // Leaves time for a late request to reach the server before its record is read.
    runFor (100);
    EXPECT_EQ (server.getRequestedPaths(), std::vector<std::string> { versionPage });
}

TEST_F (UpdateCheckerThreadTest, RedirectLoopEndsAfterFiveRedirects)
{
    server.setReply (versionPage, ScriptedHttpServer::Reply::redirect (307, versionPage));

    const auto call = checkVersion();
    EXPECT_FALSE (call.newVersionAvailable);
    // The first request is not a redirect, hence the one added to the limit. The last redirect
    // received is not followed, and the check ends as failed.
    EXPECT_EQ (server.getRequests().size(), (size_t) (1 + UpdateChecker::maxRedirects));
}
} // namespace
