#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vantor::test
{

/** A small HTTP/1.1 server inside the test process, on 127.0.0.1 and a port the system picks.

    Each path gets a scripted reply (status, headers, body, an optional delay, or silence: the
    request is read and never answered). Paths without a script get a 404. Every request is
    recorded. The server handles one connection at a time on its own thread; it accepts at most
    maxConnections connections, and every read and write it makes is bounded in time, so a
    test can neither hang it nor be hung by it.
*/
class ScriptedHttpServer
{
public:
    struct Reply
    {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        int delayMs = 0;
        bool silent = false;

        static Reply ok (std::string body);
        static Reply redirect (int status, std::string location);
        static Reply silence();
    };

    struct Request
    {
        std::string method, path;
        std::map<std::string, std::string> headers; // names in lower case
        double receivedAtMs = 0;                    // juce::Time's high-resolution counter

        std::string header (const std::string& lowerCaseName) const;
    };

    static constexpr int maxConnections = 32;

    ScriptedHttpServer();
    ~ScriptedHttpServer();

    int getPort() const noexcept { return port; }

    /** "http://127.0.0.1:<port>" followed by the path. */
    juce::String address (const std::string& path = {}) const;

    void setReply (const std::string& path, Reply reply);

    std::vector<Request> getRequests() const;
    std::vector<std::string> getRequestedPaths() const;
    int getNumConnections() const noexcept { return numConnections.load(); }

    /** Connections held open without an answer that the client has since closed. */
    int getNumClosedByClient() const noexcept { return numClosedByClient.load(); }

    /** Waits until at least count requests have arrived; false after the time-out. */
    bool waitForRequests (size_t count, int timeoutMs) const;

    /** When the client last closed a silent connection, on juce::Time's high-resolution
        millisecond counter (0 before any).
    */
    double getLastClosedByClientTimeMs() const;

    /** Waits until the client has closed at least count silent connections. */
    bool waitForClosedByClient (int count, int timeoutMs) const;

    /** A port on 127.0.0.1 on which nothing listens (it was free a moment ago). */
    static int findClosedPort();

    ScriptedHttpServer (const ScriptedHttpServer&) = delete;
    ScriptedHttpServer& operator= (const ScriptedHttpServer&) = delete;

private:
    void serve();
    void handleConnection (int socket);
    bool readRequest (int socket, Request& request);
    void writeReply (int socket, const Reply& reply);
    void pollSilentConnections (int timeoutMs);
    bool sleepUnlessStopping (int ms);

    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping { false };
    std::atomic<int> numConnections { 0 }, numClosedByClient { 0 };

    mutable std::mutex lock;
    mutable std::condition_variable changed;
    std::map<std::string, Reply> replies;
    std::vector<Request> requests;
    double lastClosedByClientTimeMs = 0;
    std::vector<int> silentConnections; // only the server thread touches these

    std::thread thread;
};

} // namespace vantor::test
