/*
 * Runs the editor's update check and change-log overlay against a scripted loopback server, on a
 * clock that the tests move by hand. Most flow tests store preferences and server replies first,
 * then open an editor through the processor, pump messages until the result is recorded, and
 * compare the stored times and the requested paths. The order matters: the preferences and the
 * server's address have to be in place before the editor is created, as that is when the check may
 * start. The overlay tests build the editor directly, remove its checker and call the change-log
 * callbacks themselves. They look at stacking, enabled states, the download button and the drawn
 * pixels.
 */
#include <gtest/gtest.h>

#include "framework/editor/PluginEditor.h"
#include "framework/gui/Fader.h"
#include "framework/model/PluginPreferences.h"
#include "support/RecordingLauncher.h"
#include "support/EditorSeams.h"
#include "support/MessagePump.h"
#include "support/ProcessorTestSupport.h"
#include "support/RenderHarness.h"
#include "support/ScriptedHttpServer.h"
#include "support/ShellTestEditor.h"
#include "support/TestFolders.h"
#include "support/TestPluginProcessor.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace
{
using namespace vantor::test;
using brevin::UpdateChecker;

// Milliseconds, the unit of the manual clock and of the stored times. A week is 604800000, beyond
// what milliseconds in a small type should be trusted to add up to, hence int64 throughout.
constexpr juce::int64 hour = 3600000;
constexpr juce::int64 day = 86400000;
constexpr juce::int64 week = 7 * day;

// Used both for the paths the server is scripted with and for the address given to the editor. The
// two have to agree, or the requests would miss the scripted replies.
constexpr const char* notesFolder = "/releaseNotes/vantor";
const std::string versionPage = std::string (notesFolder) + "/lastVersion.php";
const std::string changeLogPage = std::string (notesFolder) + "/changeLogMac.php";
const juce::String productPage = "https://example.com/product/vantor";

using vantor::test::RecordingLauncher;

/** The product editor of these tests: the release notes on the test's server. */
class UpdateTestEditor : public ShellTestEditor
{
public:
    UpdateTestEditor (brevin::PluginProcessor& p, juce::String notes, const brevin::DisplaySource& displaySource,
                      const brevin::HostActivity& activity)
        : ShellTestEditor (p, displaySource, activity),
          notesAddress (std::move (notes))
    {
        // A JUCE editor needs a size before its constructor returns. 900 x 450 is also the size
        // the overlay tests start from: their hit point at y = 445 lies just inside the bottom
        // edge.
        setSize (900, 450);
    }

    juce::String getReleaseNotesUrl() override { return notesAddress; }
    juce::String getProductPageUrl() override { return productPage; }

    // A copy taken when the editor is created. Changing the processor's address afterwards affects
    // the next editor, not one that is already open.
    const juce::String notesAddress;
};

/** A processor whose editor asks the test's server, on the test's clock. */
class UpdateTestProcessor : public TestPluginProcessor
{
public:
    explicit UpdateTestProcessor (Options options) : TestPluginProcessor (options) {}

    // Returns a raw pointer that the caller has to own. The editor is given the processor, the
    // displays and the host by reference, so it must be destroyed before the processor.
    brevin::PluginEditor* createPluginEditor() override
    {
        return new UpdateTestEditor (*this, notesAddress, displays, host);
    }

    juce::String notesAddress;
    // Roomy enough for the sizes used here: 1600 x 800 fits the 1920 x 1040 user area, so the
    // display limits do not shrink the editor.
    FakeDisplays displays { { 0, 0, 1920, 1080 }, { 0, 0, 1920, 1040 } };
    FakeHostActivity host;
};

// The clock has to be in the options when the processor is constructed, so that the editor's check
// and the tests' expectations read the same time.
TestPluginProcessor::Options optionsWith (const ManualClock& clock)
{
    TestPluginProcessor::Options options;
    options.clock = clock.function();
    options.withEditor = true;
    return options;
}

class PluginEditorUpdateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears the stored settings between tests, so that a time recorded by one test cannot
        // hold back the check in the next.
        TestFolders::resetSupportFolders();
        // A proxy set in the environment must not take the loopback requests elsewhere.
        ::setenv ("no_proxy", "127.0.0.1,localhost", 1);
        ::setenv ("NO_PROXY", "127.0.0.1,localhost", 1);
        // Port 0 means that the server is not listening. A fatal failure in SetUp keeps the test
        // body from running against an unusable address.
        ASSERT_GT (server.getPort(), 0);
        // Early enough although the processor already exists, because the address is read when an
        // editor is created. A test may still replace it before it calls openEditor.
        processor.notesAddress = server.address (notesFolder);
    }

    brevin::PluginPreferences& preferences() { return *processor.preferences; }
    // Time stands still between calls to advance, which is why the tests can compare a recorded
    // time with now() for equality instead of allowing a tolerance.
    juce::int64 now() const { return clock.millis->load(); }

    // Gives "absent" for a key that was never written, so that a missing entry can be told from a
    // stored "0" and can be compared like any other value.
    juce::String preference (const char* key) { return preferences().getValue (key, "absent"); }

    /** The editor as the host gets it (the address given, the check started when due). */
    std::unique_ptr<UpdateTestEditor> openEditor()
    {
        // The cast gives null when the processor returns no editor or one of another type. The
        // returned pointer owns the editor, and resetting it is how the tests close the editor.
        return std::unique_ptr<UpdateTestEditor> (dynamic_cast<UpdateTestEditor*> (processor.createEditor()));
    }

    // Builds the server's answer as key:value pairs, each ended by a semicolon. Version "1.6.0"
    // and date 5000 give "macVersion:1.6.0;macReleaseDate:5000;". The date is in milliseconds, on
    // the same scale as now().
    static std::string versionReply (const juce::String& version, juce::int64 releaseDate)
    {
        return ("macVersion:" + version + ";macReleaseDate:" + juce::String (releaseDate) + ";").toStdString();
    }

    /** Waits until the version check has been recorded. */
    bool waitForVersionCheck()
    {
        // Works only while the preference is still absent. A test that stores an earlier check, or
        // opens a second editor, has to wait for the value to change instead, or it would return
        // at once.
        return pumpMessagesUntil ([this]
                                  { return preference ("lastVersionCheck") != "absent"; },
                                  5000);
    }

    /** Lets any change-log fetch that may follow come and be delivered. */
    static void settle (UpdateTestEditor& editor)
    {
        // The thread's end alone is not enough: a result it has posted is still waiting in the
        // message queue. The 50 ms of message loop afterwards let that result reach the editor.
        pumpMessagesUntil ([&editor]
                           { return ! editor.getUpdateChecker()->isThreadRunning(); },
                           5000);
        runMessageLoop (50);
    }

    // The order of these members matters. The processor is built from the clock, so the clock
    // comes first; destruction runs the other way, and the processor goes while the clock and the
    // server still exist.
    ScriptedHttpServer server;
    ManualClock clock;
    UpdateTestProcessor processor { optionsWith (clock) };
};

//==============================================================================
// The check and the change log, through the processor's createEditor and the real checker.

struct FlowCase
{
    // Becomes the suffix of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    const char* latestVersion;
    // Negative for a release dated in the future: -5 * day gives a release date of now plus five
    // days.
    juce::int64 releaseAge;                  // now minus the release date
    std::optional<juce::int64> changeLogAge; // now minus the last change log; none: never
    bool expectChangeLog;
};

class UpdateFlow : public PluginEditorUpdateTest,
                   public ::testing::WithParamInterface<FlowCase>
{
};

TEST_P (UpdateFlow, FetchesTheChangeLogOnlyWhenANewerReleaseIsYoungOrTheLastLogOld)
{
    const auto& c = GetParam();

    // With no age the preference stays unwritten, which stands for a user who has never been shown
    // a change log.
    if (c.changeLogAge.has_value())
        preferences().setValue ("lastChangeLogTime", juce::String (now() - *c.changeLogAge));

    // Read before the editor opens. It may be "absent", and the comparison at the end then proves
    // that the key was still not written.
    const auto storedChangeLogTime = preference ("lastChangeLogTime");
    server.setReply (versionPage, ScriptedHttpServer::Reply::ok (versionReply (c.latestVersion, now() - c.releaseAge)));
    server.setReply (changeLogPage, ScriptedHttpServer::Reply::ok ("1.6.0\n- Ducking follows the input.\n"));

    auto editor = openEditor();
    ASSERT_NE (editor, nullptr);
    ASSERT_TRUE (waitForVersionCheck());
    // Without this wait, the cases that expect a single request could pass merely because the
    // second one had not arrived yet.
    settle (*editor);

    // The check's time, always; the change log's time and the second request only when due.
    EXPECT_EQ (preference ("lastVersionCheck"), juce::String (now()));

    if (c.expectChangeLog)
    {
        // Compares the whole list, so a repeated request or a change-log request ahead of the
        // version request fails too.
        EXPECT_EQ (server.getRequestedPaths(), (std::vector<std::string> { versionPage, changeLogPage }));
        EXPECT_EQ (preference ("lastChangeLogTime"), juce::String (now()));
        EXPECT_TRUE (editor->changeLogComponent.isVisible());
        EXPECT_EQ (editor->changeLogComponent.changeLogText.editor.getText(), "1.6.0\n- Ducking follows the input.\n");
    }
    else
    {
        EXPECT_EQ (server.getRequestedPaths(), (std::vector<std::string> { versionPage }));
        EXPECT_EQ (preference ("lastChangeLogTime"), storedChangeLogTime);
        EXPECT_FALSE (editor->changeLogComponent.isVisible());
    }

    // The times take effect from the next editor on.
    EXPECT_EQ (editor->getLastVersionCheck(), 0);
}

// The rows sit on both sides of each limit. A release aged day - 1 is young and fetches although a
// log was shown an hour ago; at exactly one day it is no longer young, and the hour-old log blocks
// the fetch. For a release 30 days old, a log aged exactly a week blocks it and week + 1 allows
// it. "1.10.0" must count as newer than 1.5.0, which a comparison as text would get wrong.
INSTANTIATE_TEST_SUITE_P (
    Cases, UpdateFlow,
    ::testing::Values (FlowCase { "SameVersion", "1.5.0", hour, std::nullopt, false },
                       FlowCase { "ABetaOfTheSameVersion", "1.5.0 beta 3", hour, std::nullopt, false },
                       FlowCase { "AnOlderVersion", "1.4.9", hour, std::nullopt, false },
                       FlowCase { "NewerReleasedAnHourAgo", "1.5.1 beta 2", hour, hour, true },
                       FlowCase { "NewerReleasedJustUnderADayAgo", "1.6.0", day - 1, hour, true },
                       FlowCase { "NewerReleasedADayAgoLogShownRecently", "1.6.0", day, hour, false },
                       FlowCase { "NewerReleasedInTheFuture", "1.6.0", -5 * day, hour, true },
                       FlowCase { "NewerOldReleaseLogOverAWeekAgo", "1.10.0", 30 * day, week + 1, true },
                       FlowCase { "NewerOldReleaseLogExactlyAWeekAgo", "1.10.0", 30 * day, week, false },
                       FlowCase { "NewerOldReleaseLogNeverShown", "2.0.0", 30 * day, std::nullopt, true }),
    [] (const ::testing::TestParamInfo<FlowCase>& info)
    { return std::string (info.param.name); });

// The page arrives as a successful reply, so it can be recognised only by its text. The time is
// still recorded, which keeps the following editors from fetching it again straight away.
TEST_F (PluginEditorUpdateTest, TheNotAvailablePageCountsAsAFetchButShowsNothing)
{
    server.setReply (versionPage, ScriptedHttpServer::Reply::ok (versionReply ("1.6.0", now())));
    server.setReply (changeLogPage, ScriptedHttpServer::Reply::ok ("<html><body>Sorry, The Page You're Looking For Is Not Available.</body></html>"));

    auto editor = openEditor();
    ASSERT_TRUE (waitForVersionCheck());
    ASSERT_TRUE (server.waitForRequests (2, 5000));
    settle (*editor);

    EXPECT_EQ (preference ("lastChangeLogTime"), juce::String (now()));
    EXPECT_FALSE (editor->changeLogComponent.isVisible());

    // With no overlay on screen there is no close button to give the states back, so a child
    // disabled here would stay disabled.
    for (auto* child : editor->getChildren())
        EXPECT_TRUE (child->isEnabled()) << child->getName();
}

// A failed check counts as a check: with its time recorded, the one-day gate holds for an offline
// user as well, and opening editors does not retry each time.
TEST_F (PluginEditorUpdateTest, ACheckWithoutAnyServerIsRecordedAndShowsNothing)
{
    processor.notesAddress = "http://127.0.0.1:" + juce::String (ScriptedHttpServer::findClosedPort()) + notesFolder;

    auto editor = openEditor();
    ASSERT_TRUE (waitForVersionCheck());
    settle (*editor);

    EXPECT_EQ (preference ("lastVersionCheck"), juce::String (now()));
    EXPECT_EQ (preference ("lastChangeLogTime"), "absent");
    EXPECT_FALSE (editor->changeLogComponent.isVisible());
}

TEST_F (PluginEditorUpdateTest, AnErrorPageIsRecordedAsACheckWithNoNewerVersion)
{
    // The body names version 9.0.0 on purpose. If it were read despite the 404, the release would
    // be newer and, with no change log ever shown, a second request would follow.
    server.setReply (versionPage, { 404, "<html>macVersion:9.0.0;</html>", {}, 0, false });

    auto editor = openEditor();
    ASSERT_TRUE (waitForVersionCheck());
    settle (*editor);

    EXPECT_EQ (preference ("lastVersionCheck"), juce::String (now()));
    EXPECT_EQ (server.getRequestedPaths(), (std::vector<std::string> { versionPage }));
}

//==============================================================================
// The start-up gate: a day between checks, and the user's preference.

struct GateCase
{
    const char* name;
    // The rows let the check run when this is unwritten or "1". Other text, such as "0" or "yes",
    // turns it off.
    std::optional<juce::String> checkOnStartup; // none: never written
    std::optional<juce::int64> sinceLastCheck;  // none: never checked
    bool expectCheck;
};

class StartupGate : public PluginEditorUpdateTest,
                    public ::testing::WithParamInterface<GateCase>
{
};

TEST_P (StartupGate, AsksTheServerOnlyWhenAllowedAndADayHasPassed)
{
    const auto& c = GetParam();

    if (c.checkOnStartup.has_value())
        preferences().setValue ("checkVersionOnStartup", *c.checkOnStartup);

    if (c.sinceLastCheck.has_value())
        preferences().setValue ("lastVersionCheck", juce::String (now() - *c.sinceLastCheck));

    // Kept so that both branches can tell whether the check wrote a new time, whatever the case
    // had stored beforehand.
    const auto storedCheck = preference ("lastVersionCheck");
    // Version 1.5.0 is not newer, so the reply leads to no change-log request and the gate can be
    // judged on the version request alone.
    server.setReply (versionPage, ScriptedHttpServer::Reply::ok (versionReply ("1.5.0", 0)));

    auto editor = openEditor();

    if (c.expectCheck)
    {
        ASSERT_TRUE (server.waitForRequests (1, 5000));
        ASSERT_TRUE (pumpMessagesUntil ([&]
                                        { return preference ("lastVersionCheck") != storedCheck; },
                                        5000));
        EXPECT_EQ (preference ("lastVersionCheck"), juce::String (now()));
    }
    else
    {
        // Longer than the checker's wait before it asks.
        runMessageLoop (UpdateChecker::waitSteps * UpdateChecker::waitStepMs + 300);
        // No connection and no running thread together show that the check was never started,
        // rather than started and still waiting.
        EXPECT_EQ (server.getNumConnections(), 0);
        EXPECT_FALSE (editor->getUpdateChecker()->isThreadRunning());
        EXPECT_EQ (preference ("lastVersionCheck"), storedCheck);
    }
}

// The limit is inclusive: a check aged 86400000 ms is due again, one aged 86399999 ms is not. The
// two rows that turn the check off use a week, so that the elapsed time would allow it and the
// preference alone must stop it.
INSTANTIATE_TEST_SUITE_P (
    Cases, StartupGate,
    ::testing::Values (GateCase { "NeverChecked", std::nullopt, std::nullopt, true },
                       GateCase { "ADayAgo", juce::String ("1"), day, true },
                       GateCase { "AWeekAgo", std::nullopt, week, true },
                       GateCase { "JustUnderADayAgo", juce::String ("1"), day - 1, false },
                       GateCase { "AMinuteAgo", juce::String ("1"), 60000, false },
                       GateCase { "TurnedOff", juce::String ("0"), week, false },
                       GateCase { "TurnedOffAnyOtherText", juce::String ("yes"), week, false }),
    [] (const ::testing::TestParamInfo<GateCase>& info)
    { return std::string (info.param.name); });

// The clock moves by day - 1 and then by 1, so the third editor opens exactly one day after the
// first check. Had the second editor recorded a time as well, only 1 ms would have passed since
// then and the third would ask nothing.
TEST_F (PluginEditorUpdateTest, TheOneDayGateCountsFromTheRecordedCheck)
{
    server.setReply (versionPage, ScriptedHttpServer::Reply::ok (versionReply ("1.5.0", 0)));

    {
        auto editor = openEditor();
        ASSERT_TRUE (waitForVersionCheck());
        settle (*editor);
    }

    // A second editor a little later asks nothing; one a day after the first check asks again.
    clock.advance (day - 1);
    {
        auto editor = openEditor();
        runMessageLoop (UpdateChecker::waitSteps * UpdateChecker::waitStepMs + 300);
        EXPECT_EQ (server.getNumConnections(), 1);
    }

    clock.advance (1);
    {
        auto editor = openEditor();
        ASSERT_TRUE (server.waitForRequests (2, 5000));
        // The first check already left a time here, so the wait is for the value of the current
        // clock and not just for any value.
        ASSERT_TRUE (pumpMessagesUntil ([&]
                                        { return preference ("lastVersionCheck") == juce::String (now()); },
                                        5000));
    }
}

//==============================================================================
// Closing the editor while the check runs.

TEST_F (PluginEditorUpdateTest, ClosingDuringTheWaitAsksNothingAndRecordsNothing)
{
    // A newer version, so that a check surviving the close would show up as a request and a
    // recorded time.
    server.setReply (versionPage, ScriptedHttpServer::Reply::ok (versionReply ("1.6.0", now())));

    // Only the closing is timed: the check waits before it asks, and closing must not wait for it.
    auto editor = openEditor();
    const auto start = juce::Time::getMillisecondCounterHiRes();
    editor.reset();
    const auto took = juce::Time::getMillisecondCounterHiRes() - start;

    // Runs past the moment at which the check would have asked, so that a thread left behind by
    // the closed editor has time to give itself away.
    runMessageLoop (UpdateChecker::waitSteps * UpdateChecker::waitStepMs + 200);
    EXPECT_EQ (server.getNumConnections(), 0);
    EXPECT_EQ (preference ("lastVersionCheck"), "absent");
    EXPECT_LT (took, 1000.0);
}

TEST_F (PluginEditorUpdateTest, ClosingAgainstASilentServerTakesUnderASecond)
{
    server.setReply (versionPage, ScriptedHttpServer::Reply::silence());

    auto editor = openEditor();
    // Makes sure that the request is under way before the editor closes. Otherwise this would
    // repeat the case of closing during the wait.
    ASSERT_TRUE (server.waitForRequests (1, 5000));

    const auto start = juce::Time::getMillisecondCounterHiRes();
    editor.reset();
    const auto took = juce::Time::getMillisecondCounterHiRes() - start;

    EXPECT_LT (took, 1000.0);
    runMessageLoop (50);
    // An interrupted check records nothing, unlike one that failed by itself, so the next editor
    // is free to ask again.
    EXPECT_EQ (preference ("lastVersionCheck"), "absent");
}

TEST_F (PluginEditorUpdateTest, ClosingWhileTheChangeLogIsFetchedTakesUnderASecond)
{
    server.setReply (versionPage, ScriptedHttpServer::Reply::ok (versionReply ("1.6.0", now())));
    server.setReply (changeLogPage, ScriptedHttpServer::Reply::silence());

    auto editor = openEditor();
    // Pumps messages while waiting, so that the version reply can be handled and the change-log
    // request can follow. The silent second reply then keeps the fetch open while the editor
    // closes.
    ASSERT_TRUE (pumpMessagesUntil ([this]
                                    { return server.getRequests().size() >= 2; },
                                    5000));

    const auto start = juce::Time::getMillisecondCounterHiRes();
    editor.reset();
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 1000.0);
}

//==============================================================================
// The overlay in the shell.

TEST_F (PluginEditorUpdateTest, TheDownloadButtonOpensOnlyTheProductPageWhateverTheServerSends)
{
    // Both replies carry addresses of another site, under extra keys here and in the change log's
    // text below. The button's address comes from the editor's own product page, so none of them
    // may reach it.
    server.setReply (versionPage,
                     ScriptedHttpServer::Reply::ok ("macVersion:1.6.0;macReleaseDate:" + juce::String (now()).toStdString()
                                                    + ";macDownload:https://elsewhere.example/get;url:https://elsewhere.example/"));
    server.setReply (changeLogPage, ScriptedHttpServer::Reply::ok ("Get it from https://elsewhere.example/vantor.zip\n"));

    auto editor = openEditor();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return editor->changeLogComponent.isVisible(); },
                                    5000));
    EXPECT_EQ (editor->changeLogComponent.getDownloadAddress().toString (true), productPage);

    RecordingLauncher launcher;
    // Has to be in place before the click, or the test would open a real browser. JUCE delivers
    // triggerClick through the message queue, hence the wait for the overlay to hide.
    editor->changeLogComponent.setBrowserLauncher (launcher);
    editor->changeLogComponent.downloadButton.triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return ! editor->changeLogComponent.isVisible(); }));

    EXPECT_EQ (launcher.launched, (std::vector<juce::String> { productPage }));
}

// Holds an editor with one enabled button, one disabled button and a fader. Since the starting
// states differ, enabling everything when the overlay closes would be caught as wrong.
class ChangeLogInTheShell : public PluginEditorUpdateTest
{
protected:
    void SetUp() override
    {
        PluginEditorUpdateTest::SetUp();

        editor = std::make_unique<UpdateTestEditor> (processor, processor.notesAddress, processor.displays, processor.host);
        // With the checker gone, nothing but the test's own calls can show the overlay.
        editor->setUpdateChecker (nullptr);

        for (auto* button : { &enabledButton, &disabledButton })
            editor->addAndMakeVisible (*button);

        disabledButton.setEnabled (false);
        enabledButton.setBounds (20, 20, 100, 30);
        disabledButton.setBounds (20, 60, 100, 30);
        // The editor takes ownership and the fixture keeps a plain pointer, which is valid only
        // until the editor is reset. The fader is the widget that setWidgetsLocked acts on; the
        // two buttons are ordinary children that the lock leaves alone.
        fader = editor->addWidget (std::make_unique<brevin::Fader> (processor, "gain", juce::Slider::LinearHorizontal),
                                   editor.get());
        fader->setBounds (20, 100, 200, 30);
        editor->changeLogComponent.setBrowserLauncher (launcher);
    }

    // Closes the editor while the buttons, the launcher and the processor that it refers to still
    // exist.
    void TearDown() override { editor.reset(); }

    // Takes the state of the editor's direct children, keyed by address. Comparing two of these
    // maps also fails when a child was added or removed in between.
    std::map<juce::Component*, bool> enabledStates() const
    {
        std::map<juce::Component*, bool> states;

        for (auto* child : editor->getChildren())
            states[child] = child->isEnabled();

        return states;
    }

    juce::TextButton enabledButton { "enabled" }, disabledButton { "disabled" };
    brevin::Fader* fader = nullptr;
    RecordingLauncher launcher;
    std::unique_ptr<UpdateTestEditor> editor;
};

TEST_F (ChangeLogInTheShell, AnEmptyChangeLogShowsNothingAndDisablesNothing)
{
    const auto before = enabledStates();
    editor->changeLogReceived (nullptr, {});

    EXPECT_FALSE (editor->changeLogComponent.isVisible());
    EXPECT_EQ (enabledStates(), before);
}

TEST_F (ChangeLogInTheShell, ShowsInFrontOverTheDisabledEditorAndGivesEveryStateBack)
{
    const auto before = enabledStates();
    editor->changeLogReceived (nullptr, "1.6.0: faster");

    auto& overlay = editor->changeLogComponent;
    EXPECT_TRUE (overlay.isVisible());
    // In JUCE a component counts as enabled only if its parents are. The editor itself therefore
    // has to stay enabled, and its other children are disabled one by one.
    EXPECT_TRUE (overlay.isEnabled());
    EXPECT_TRUE (overlay.downloadButton.isEnabled());
    EXPECT_TRUE (overlay.closeButton.isEnabled());
    EXPECT_EQ (overlay.changeLogText.editor.getText(), "1.6.0: faster");
    // In front of every child but those kept on top (the resize corner).
    for (int i = editor->getIndexOfChildComponent (&overlay) + 1; i < editor->getNumChildComponents(); ++i)
        EXPECT_TRUE (editor->getChildComponent (i)->isAlwaysOnTop()) << editor->getChildComponent (i)->getName();

    // Later children are drawn in front and get the mouse first, so a higher index means that the
    // overlay lies over the fader.
    EXPECT_GT (editor->getIndexOfChildComponent (&overlay), editor->getIndexOfChildComponent (fader));
    EXPECT_EQ (overlay.getBounds(), editor->getLocalBounds());

    for (auto* child : editor->getChildren())
        if (child != &overlay)
            EXPECT_FALSE (child->isEnabled()) << child->getName();

    // Clicks anywhere land on the overlay, which covers the whole editor.
    editor->setVisible (true);
    // The points lie over the enabled button, over the fader and in the empty bottom left corner.
    // The editor has to be visible for this, because JUCE finds no component under a point of an
    // invisible one.
    for (auto p : { juce::Point<int> (30, 30), juce::Point<int> (50, 110), juce::Point<int> (5, 445) })
    {
        auto* hit = editor->getComponentAt (p);
        EXPECT_TRUE (hit == &overlay || overlay.isParentOf (hit))
            << p.toString() << " " << (hit == nullptr ? juce::String ("none") : hit->getName() + " " + typeid (*hit).name());
    }

    overlay.closeButton.triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return ! overlay.isVisible(); }));

    // Equal to the states from before, not simply all enabled: the button that was disabled at the
    // start has to come back disabled.
    EXPECT_EQ (enabledStates(), before);
    EXPECT_FALSE (disabledButton.isEnabled());
    EXPECT_TRUE (enabledButton.isEnabled());
    EXPECT_TRUE (launcher.launched.empty());

    // The text stays until the next change log; a second one replaces it.
    EXPECT_EQ (overlay.changeLogText.editor.getText(), "1.6.0: faster");
    editor->changeLogReceived (nullptr, "1.7.0");
    EXPECT_EQ (overlay.changeLogText.editor.getText(), "1.7.0");
    EXPECT_TRUE (overlay.isVisible());
}

// The lock and the overlay each hold the fader disabled, and it is enabled again only when both
// have let go. In the first half the holds on it go 1, 2, 1, 0. Restoring a remembered state
// instead would enable it too early or leave it disabled for good.
TEST_F (ChangeLogInTheShell, NestsWithTheMidiLearnLockInEitherOrder)
{
    // Learn starts before the change log and ends while it shows: the fader stays disabled
    // until the overlay closes.
    editor->setWidgetsLocked (true);
    EXPECT_FALSE (fader->isEnabled());
    editor->changeLogReceived (nullptr, "1.6.0");
    editor->setWidgetsLocked (false);
    EXPECT_FALSE (fader->isEnabled());
    editor->changeLogClosed (&editor->changeLogComponent, false, true);
    EXPECT_TRUE (fader->isEnabled());

    // The change log first, learn while it shows and still on after it closes: the fader
    // comes back only when learning ends.
    editor->changeLogReceived (nullptr, "1.6.0");
    editor->setWidgetsLocked (true);
    // The overlay lets go while the lock is still on. The enabled button comes back at once, as
    // nothing else holds it, but the fader has to wait for the lock.
    editor->changeLogClosed (&editor->changeLogComponent, true, false);
    EXPECT_FALSE (fader->isEnabled());
    EXPECT_TRUE (enabledButton.isEnabled());
    EXPECT_FALSE (disabledButton.isEnabled());
    editor->setWidgetsLocked (false);
    EXPECT_TRUE (fader->isEnabled());
}

// Two holds over the same children, released in the reverse order. Closing the change log must
// bring back the states the window had set, not those from before the window.
TEST_F (ChangeLogInTheShell, AWindowsHoldOverTheEditorComesBackRightToo)
{
    // A window that disables the editor's other children, then the change log over it.
    brevin::EnabledStateHold windowHold (brevin::EnabledStateHold::childrenOf (
        *editor, [this] (juce::Component& c)
        { return &c == &editor->dialogWorkaroundTb; }));
    editor->changeLogReceived (nullptr, "1.6.0");
    // The window's hold leaves out nothing but dialogWorkaroundTb, so the overlay has to be usable
    // in spite of that hold, or the user could not close it.
    EXPECT_TRUE (editor->changeLogComponent.isEnabled());

    editor->changeLogClosed (&editor->changeLogComponent, false, true);
    EXPECT_FALSE (enabledButton.isEnabled()); // the window still holds it
    EXPECT_TRUE (editor->dialogWorkaroundTb.isEnabled());

    // With the last hold gone, the children return to the states they had before the window.
    windowHold.release();
    EXPECT_TRUE (enabledButton.isEnabled());
    EXPECT_FALSE (disabledButton.isEnabled());
    EXPECT_TRUE (fader->isEnabled());
}

TEST_F (ChangeLogInTheShell, TheProductPageGoesToTheDownloadButton)
{
    editor->setProductPageAddress (productPage);
    EXPECT_EQ (editor->getProductPageAddress(), productPage);
    EXPECT_EQ (editor->changeLogComponent.getDownloadAddress().toString (true), productPage);

    editor->changeLogReceived (nullptr, "1.6.0");
    editor->changeLogComponent.downloadButton.triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return ! editor->changeLogComponent.isVisible(); }));
    EXPECT_EQ (launcher.launched, (std::vector<juce::String> { productPage }));
    EXPECT_TRUE (enabledButton.isEnabled());

    // No address: the button only closes.
    editor->setProductPageAddress ({});
    // The launcher still holds the one address from the first click, so a count that stays at 1
    // shows that the second click launched nothing.
    editor->changeLogReceived (nullptr, "1.6.0");
    editor->changeLogComponent.downloadButton.triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return ! editor->changeLogComponent.isVisible(); }));
    EXPECT_EQ (launcher.launched.size(), 1u);
}

//==============================================================================
// Pictures

TEST_F (ChangeLogInTheShell, DrawsOverTheEditorAt900By450And1600By800)
{
    // Strong flat colours under the overlay, so that the dimming can be checked against a known
    // value and is easy to see in the pictures.
    editor->painter = [] (juce::Graphics& g, ShellTestEditor& e)
    {
        g.fillAll (juce::Colour (0xff3a6ea5));
        g.setColour (juce::Colour (0xfff2c14e));
        g.fillRect (e.getLocalBounds().removeFromBottom (e.getHeight() / 3));
        g.setColour (juce::Colours::white);
        g.setFont (20.0f);
        g.drawText ("editor underneath", e.getLocalBounds().removeFromTop (60), juce::Justification::centred);
    };

    editor->changeLogReceived (nullptr, "Vantor 1.6.0\n\n"
                                        "- The ducking follows the input more closely.\n"
                                        "- Tempo-synced times keep their note value when the host's tempo changes.\n"
                                        "- Presets load faster from large banks.\n"
                                        "- Fixed: the MIDI bar's learn button could stay lit.\n");

    for (auto size : { juce::Point<int> (900, 450), juce::Point<int> (1600, 800) })
    {
        // The overlay is already open when the size changes, so the second pass also checks that
        // it is laid out again for the larger editor.
        editor->setSize (size.x, size.y);
        const auto image = render::snapshot (*editor);
        render::writePng (image, "update-change-log", "change-log-" + juce::String (size.x) + "x" + juce::String (size.y));

        // The corner: the editor's blue under black at alpha 0x66.
        const auto dimmed = juce::Colour (0xff3a6ea5).overlaidWith (juce::Colour (0x66000000));
        // Alpha 0x66 is 102 of 255, or 40 percent black, which leaves about 60 percent of each
        // channel: 58, 110, 165 become roughly 35, 66, 99. The pixel at 1, 1 lies outside the
        // panel.
        EXPECT_TRUE (render::pixelIs (image, 1, 1, dimmed)) << size.toString();

        // The panel, between the title and the text.
        const auto panel = editor->changeLogComponent.getPanelBounds();
        // Three pixels in from the left edge, at half the height, the panel's plain light grey
        // shows without text or buttons over it.
        EXPECT_TRUE (render::pixelIs (image, panel.getX() + 3, panel.getCentreY(), juce::Colour (0xffd3d3d3)))
            << size.toString();
    }
}

} // namespace
