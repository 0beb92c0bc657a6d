#pragma once

#include "framework/editor/VersionNumber.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <optional>

namespace brevin
{

/** Asks the maker's web server whether a newer version of the product exists, and fetches the
    change log to show when one does.

    A thread named "Web Updater" makes one HTTP GET per run, below the release-notes address:
    "lastVersion.php" in version mode (after a short wait, so that opening an editor is not
    slowed down), "changeLogMac.php" in change-log mode. The result reaches the listeners on the
    message thread, through an async update. A check that gets no usable reply still calls
    versionChecked (with no newer version), so that the caller can count it as a check.

    Stopping never kills the thread. Asking it to exit cancels a request that is still waiting
    for the server's answer, so the thread ends within about a second (the HTTP client's polling
    step). Once the answer has begun, the exit request is seen between small reads, and a
    transfer that stalls ends with the connection time-out. Destroying the checker stops it and
    drops a result that has not been delivered yet. A listener must not delete the checker from
    inside its callback.

    Only https addresses are asked (plain http only on the loopback interface), redirects are
    followed only to the same host and never from https to http, and a reply is read up to
    maxReplyBytes. No address read from a reply is ever handed to anyone.
*/
class UpdateChecker : public juce::Thread,
                      public juce::AsyncUpdater,
                      private juce::Thread::Listener
{
public:
    /** Told the results on the message thread. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** A version check ended. newVersionAvailable is false when no reply came; releaseDate
            is the release's time in milliseconds since 1970 (0 when unknown), never below 0
            nor beyond maxReleaseDate.
        */
        virtual void versionChecked (UpdateChecker* checker, bool newVersionAvailable, juce::int64 releaseDate) = 0;

        /** A change-log fetch ended; the text is empty when there is nothing to show. */
        virtual void changeLogReceived (UpdateChecker* checker, const juce::String& changeLog) = 0;
    };

    /** What a version reply says. */
    struct VersionReply
    {
        juce::String versionText { "0.0.0" };
        juce::int64 releaseDate = 0;
    };

    /** The child paths asked below the address in each mode. */
    static constexpr const char* versionPath = "lastVersion.php";
    static constexpr const char* changeLogPath = "changeLogMac.php";

    /** The reply keys of the latest version and its release date. The server names them after
        the macOS build, and the same keys serve every platform.
    */
    static constexpr const char* versionKey = "macVersion";
    static constexpr const char* releaseDateKey = "macReleaseDate";

    /** A change-log reply containing this (in any case) is the server's page for a missing
        change log, and counts as none.
    */
    static constexpr const char* notAvailableSentence = "the page you're looking for is not available";

    /** The longest reply read; the rest is dropped. */
    static constexpr int maxReplyBytes = 32 * 1024;

    /** The connection time-out; a transfer that stalls for as long also ends. */
    static constexpr int connectionTimeoutMs = 1000;

    /** The most redirects followed for one request. */
    static constexpr int maxRedirects = 5;

    /** The latest release date taken from a reply (the end of the year 9999), so that the
        listener can add days to it without overflow.
    */
    static constexpr juce::int64 maxReleaseDate = 253402300799999;

    /** The wait before a version request: waitSteps steps of waitStepMs, left at once when the
        thread is asked to exit.
    */
    static constexpr int waitSteps = 49;
    static constexpr int waitStepMs = 5;

    /** The checker of a product whose own version is currentVersionText (for instance "1.5.0"). */
    explicit UpdateChecker (const juce::String& currentVersionText);

    /** Stops the thread (without killing it) and drops an undelivered result. */
    ~UpdateChecker() override;

    /** Listeners are called last-registered first; adding one twice does nothing. */
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    /** The release-notes address that the pages are asked below. Empty until set; a check
        without an allowed address fails.
    */
    void setAddress (const juce::URL& releaseNotesAddress);
    juce::URL getAddress() const;

    /** Starts a version check. A run still under way is stopped first (never killed), and a
        finished one is waited for, so this may also be called from a listener's callback.
    */
    void startVersionCheck();

    /** Starts the change-log fetch, stopping or waiting for the previous run as
        startVersionCheck does; meant to be called from versionChecked.
    */
    void startChangeLogFetch();

    /** Asks the thread to exit, cancels its request and waits for it to end; never kills it. */
    void stop();

    bool isChangeLogMode() const noexcept { return changeLogMode.load(); }

    const VersionNumber& getCurrentVersion() const noexcept { return currentVersion; }
    VersionNumber getLatestVersion() const;
    bool isNewVersionAvailable() const;
    juce::int64 getLatestReleaseDate() const;
    juce::String getChangeLog() const;

    /** Reads a version reply: items "key:value" separated by ";" (a ";" between double quotes
        does not separate, and the quotes stay in the item), keys matched without regard to case
        and not trimmed, values not trimmed, the later of two equal keys winning.
    */
    static VersionReply parseVersionReply (const juce::String& body);

    /** Reads a release date like atoll, clamped to 0 ... maxReleaseDate. */
    static juce::int64 parseReleaseDate (const juce::String& text) noexcept;

    /** The change log of a change-log reply: the body itself, or empty for the not-available
        page.
    */
    static juce::String parseChangeLogReply (const juce::String& body);

    /** Whether an address may be asked: https with a host, or http to a loopback address
        (127.0.0.0/8 or ::1).
    */
    static bool isAllowedAddress (const juce::URL& address);

    /** Whether a redirect from one address to another may be followed: the target is allowed,
        has the same host and does not go from https to http.
    */
    static bool isAllowedRedirect (const juce::URL& from, const juce::URL& to);

    /** The address a Location header leads to from an address (absolute, scheme-relative,
        absolute-path or relative); an empty URL when there is none.
    */
    static juce::URL resolveRedirect (const juce::URL& from, const juce::String& location);

private:
    void run() override;
    void handleAsyncUpdate() override;
    void exitSignalSent() override;

    void downloadVersionInfos();
    void getChangeLogText();

    /** The body of a successful GET of the page (redirects followed as allowed), or nothing
        when the request failed, was refused or was cancelled.
    */
    std::optional<juce::MemoryBlock> fetch (const juce::String& page);

    juce::ListenerList<Listener> listeners;
    const VersionNumber currentVersion;

    mutable juce::CriticalSection stateLock;
    juce::URL address;
    VersionNumber latestVersion;
    bool newVersionAvailable = false;
    juce::int64 latestReleaseDate = 0;
    juce::String changeLog;

    std::atomic<bool> changeLogMode { false };
    std::atomic<bool> finishedRunWasChangeLog { false };

    // The stream of the run while it connects, so that an exit request can cancel it.
    juce::CriticalSection streamLock;
    juce::WebInputStream* connectingStream = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdateChecker)
};

} // namespace brevin
