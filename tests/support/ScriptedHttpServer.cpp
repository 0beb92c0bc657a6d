/*
 * Serves scripted HTTP replies from one background thread, which accepts a connection, reads the
 * request head, looks up its path, records the request and then answers or parks the socket. Test
 * threads set replies and read the records under one mutex, and a condition variable wakes them
 * when a request is recorded or a parked client leaves. Waits on the server thread are cut into
 * short steps that check the stop flag, so destruction doesn't sit out a long delay or time-out.
 */
#include "support/ScriptedHttpServer.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vantor::test
{

namespace
{
using Clock = std::chrono::steady_clock;

// The longest single wait of the server thread, and so roughly how late it notices that it should
// stop.
constexpr int pollStepMs = 10;
// Covers the whole request head, not each read, so a client that trickles bytes can't extend it.
constexpr int requestTimeoutMs = 2000;
constexpr int writeTimeoutMs = 5000;
// Tested before each read of up to 1024 bytes, so the buffer can pass this limit by one read.
constexpr size_t maxRequestBytes = 16 * 1024;

#ifdef MSG_NOSIGNAL
// Without this flag, writing to a connection the client has closed would raise SIGPIPE, which by
// default ends the whole test process.
constexpr int sendFlags = MSG_NOSIGNAL;
#else
constexpr int sendFlags = 0;
#endif

// Never negative, so the result can go straight to poll, where a negative time-out means waiting
// for ever. Fractions are cut off: 0.9 ms left counts as 0.
int msLeft (Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (deadline - Clock::now()).count();
    return (int) std::max<long long> (0, left);
}

bool waitFor (int socket, short events, int timeoutMs)
{
    pollfd fd { socket, events, 0 };
    // A hang-up or error also counts as ready, so that the caller's next recv or send reports it.
    // A poll that fails, for example when interrupted, reads as not ready and the callers' loops
    // try again.
    return ::poll (&fd, 1, timeoutMs) > 0 && (fd.revents & (events | POLLHUP | POLLERR)) != 0;
}

sockaddr_in loopbackAddress (int portNumber)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons ((uint16_t) portNumber);
    address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
    return address;
}

// Needed after binding to port 0, where the system chooses the number. Returns 0 when the socket
// can't be queried.
int boundPort (int socket)
{
    sockaddr_in address {};
    socklen_t length = sizeof (address);

    if (::getsockname (socket, reinterpret_cast<sockaddr*> (&address), &length) != 0)
        return 0;

    return ntohs (address.sin_port);
}

const char* reasonPhrase (int status)
{
    switch (status)
    {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 303:
            return "See Other";
        case 307:
            return "Temporary Redirect";
        case 308:
            return "Permanent Redirect";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

std::string toLower (std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char above 127 can be.
    std::transform (text.begin(), text.end(), text.begin(), [] (unsigned char c)
                    { return (char) std::tolower (c); });
    return text;
}

std::string trimmed (const std::string& text)
{
    const auto first = text.find_first_not_of (" \t");
    const auto last = text.find_last_not_of (" \t\r");
    // Text of blanks only has no first character to keep and gives an empty string.
    return first == std::string::npos ? std::string() : text.substr (first, last - first + 1);
}
} // namespace

//==============================================================================
ScriptedHttpServer::Reply ScriptedHttpServer::Reply::ok (std::string body)
{
    Reply reply;
    reply.body = std::move (body);
    return reply;
}

ScriptedHttpServer::Reply ScriptedHttpServer::Reply::redirect (int status, std::string location)
{
    Reply reply;
    reply.status = status;
    reply.headers.emplace_back ("Location", std::move (location));
    return reply;
}

ScriptedHttpServer::Reply ScriptedHttpServer::Reply::silence()
{
    Reply reply;
    reply.silent = true;
    return reply;
}

std::string ScriptedHttpServer::Request::header (const std::string& lowerCaseName) const
{
    // The stored names are in lower case and the lookup is exact, so "Location" finds nothing
    // where "location" does. A missing header and an empty one both give an empty string.
    const auto found = headers.find (lowerCaseName);
    return found == headers.end() ? std::string() : found->second;
}

//==============================================================================
ScriptedHttpServer::ScriptedHttpServer()
{
    listener = ::socket (AF_INET, SOCK_STREAM, 0);

    // After a failed setup there is no thread and the port stays 0; the object can still be
    // queried and destroyed.
    if (listener < 0)
        return;

    const int yes = 1;
    ::setsockopt (listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof (yes));

    auto address = loopbackAddress (0);

    if (::bind (listener, reinterpret_cast<sockaddr*> (&address), sizeof (address)) != 0 || ::listen (listener, 16) != 0)
    {
        ::close (listener);
        // Marks the socket as gone so that the destructor doesn't close the same descriptor again.
        listener = -1;
        return;
    }

    // Read before the thread starts and not written afterwards, so getPort needs no lock.
    port = boundPort (listener);
    thread = std::thread ([this]
                          { serve(); });
}

ScriptedHttpServer::~ScriptedHttpServer()
{
    // The order matters: the flag ends the loop, the join waits for it, and only then may the
    // listener close, since the thread polls it until the end.
    stopping = true;

    if (thread.joinable())
        thread.join();

    if (listener >= 0)
        ::close (listener);
}

juce::String ScriptedHttpServer::address (const std::string& path) const
{
    return "http://127.0.0.1:" + juce::String (port) + juce::String (path);
}

void ScriptedHttpServer::setReply (const std::string& path, Reply reply)
{
    const std::lock_guard<std::mutex> guard (lock);
    // Replaces an earlier reply for the path and applies to requests looked up from now on. The
    // key must equal the request target exactly, query included: "/a" doesn't answer "/a?x=1".
    replies[path] = std::move (reply);
}

std::vector<ScriptedHttpServer::Request> ScriptedHttpServer::getRequests() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return requests;
}

std::vector<std::string> ScriptedHttpServer::getRequestedPaths() const
{
    std::vector<std::string> paths;

    // Works on the copy from getRequests, which takes the lock itself; holding the lock here as
    // well would deadlock, as the mutex isn't recursive.
    for (const auto& request : getRequests())
        paths.push_back (request.path);

    return paths;
}

bool ScriptedHttpServer::waitForRequests (size_t count, int timeoutMs) const
{
    std::unique_lock<std::mutex> guard (lock);
    // The condition is tested before waiting, so requests that arrived earlier count and the call
    // returns at once. The count runs over the server's whole life, not from this call.
    return changed.wait_for (guard, std::chrono::milliseconds (timeoutMs), [&]
                             { return requests.size() >= count; });
}

double ScriptedHttpServer::getLastClosedByClientTimeMs() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return lastClosedByClientTimeMs;
}

bool ScriptedHttpServer::waitForClosedByClient (int count, int timeoutMs) const
{
    std::unique_lock<std::mutex> guard (lock);
    return changed.wait_for (guard, std::chrono::milliseconds (timeoutMs), [&]
                             { return numClosedByClient.load() >= count; });
}

int ScriptedHttpServer::findClosedPort()
{
    const auto probe = ::socket (AF_INET, SOCK_STREAM, 0);

    if (probe < 0)
        return 0;

    auto address = loopbackAddress (0);
    // The probe is bound but never listens, and its port has to be read before the socket is
    // closed.
    const auto found = ::bind (probe, reinterpret_cast<sockaddr*> (&address), sizeof (address)) == 0 ? boundPort (probe) : 0;
    ::close (probe);
    return found;
}

//==============================================================================
void ScriptedHttpServer::serve()
{
    while (! stopping)
    {
        // A zero time-out only looks; the pause of each round is in the wait for the listener
        // below.
        pollSilentConnections (0);

        if (! waitFor (listener, POLLIN, pollStepMs))
            continue;

        const auto connection = ::accept (listener, nullptr, nullptr);

        if (connection < 0)
            continue;

        // Counts connections accepted over the server's whole life, not those open now: after 32,
        // the next is closed unread and isn't counted.
        if (numConnections.load() >= maxConnections)
        {
            ::close (connection);
            continue;
        }

        ++numConnections;
        // Hands over the descriptor: handleConnection closes it or puts it in silentConnections.
        handleConnection (connection);
    }

    // These are closed by the server, so they don't add to the count of connections closed by the
    // client.
    for (auto connection : silentConnections)
        ::close (connection);

    silentConnections.clear();
}

void ScriptedHttpServer::handleConnection (int socket)
{
    Request request;

    // An incomplete or malformed request is dropped without an answer and isn't recorded.
    if (! readRequest (socket, request))
    {
        ::close (socket);
        return;
    }

    Reply reply;
    reply.status = 404;
    reply.body = "Not Found";

    {
        // Looking up and recording share one lock. The reply is copied out, so the delay and the
        // write below run without the lock and setReply can't change a reply in progress.
        const std::lock_guard<std::mutex> guard (lock);
        const auto found = replies.find (request.path);

        if (found != replies.end())
            reply = found->second;

        request.receivedAtMs = juce::Time::getMillisecondCounterHiRes();
        requests.push_back (request);
    }

    // Comes before the delay and the answer, so waitForRequests can return while the client is
    // still waiting for its reply.
    changed.notify_all();

    if (reply.silent)
    {
        // The descriptor stays open and serve watches it from here on, which leaves the thread
        // free for other connections.
        silentConnections.push_back (socket);
        return;
    }

    if (reply.delayMs > 0 && ! sleepUnlessStopping (reply.delayMs))
    {
        ::close (socket);
        return;
    }

    writeReply (socket, reply);
    ::shutdown (socket, SHUT_WR);
    ::close (socket);
}

bool ScriptedHttpServer::readRequest (int socket, Request& request)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds (requestTimeoutMs);
    std::string received;

    // Reads until the blank line that ends the head, which may arrive split over several reads. A
    // request body isn't waited for or parsed.
    while (received.find ("\r\n\r\n") == std::string::npos)
    {
        if (stopping || received.size() > maxRequestBytes || msLeft (deadline) == 0)
            return false;

        if (! waitFor (socket, POLLIN, std::min (pollStepMs, msLeft (deadline))))
            continue;

        char buffer[1024];
        const auto numRead = ::recv (socket, buffer, sizeof (buffer), 0);

        // Zero means the client closed before finishing its head, negative means an error; neither
        // leaves a request to answer.
        if (numRead <= 0)
            return false;

        received.append (buffer, (size_t) numRead);
    }

    const auto head = received.substr (0, received.find ("\r\n\r\n"));
    size_t lineStart = 0;
    bool firstLine = true;

    while (lineStart <= head.size())
    {
        // The last line has no line break after it, so find gives npos and the minimum turns that
        // into the end of the head. The step of 2 then moves lineStart past the end and stops the
        // loop.
        const auto lineEnd = std::min (head.find ("\r\n", lineStart), head.size());
        const auto line = head.substr (lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 2;

        if (firstLine)
        {
            firstLine = false;
            const auto space1 = line.find (' ');
            const auto space2 = line.find (' ', space1 + 1);

            // Two spaces are required: "GET /a HTTP/1.1" gives the method "GET" and the path "/a",
            // while "GET /a" is refused.
            if (space1 == std::string::npos || space2 == std::string::npos)
                return false;

            request.method = line.substr (0, space1);
            request.path = line.substr (space1 + 1, space2 - space1 - 1);
            continue;
        }

        // Splits at the first colon, so "Host: a:80" keeps "a:80" as its value. Lines without a
        // colon are skipped, and a repeated name keeps the last value.
        if (const auto colon = line.find (':'); colon != std::string::npos)
            request.headers[toLower (line.substr (0, colon))] = trimmed (line.substr (colon + 1));
    }

    return true;
}

void ScriptedHttpServer::writeReply (int socket, const Reply& reply)
{
    // JUCE's curl client drops the first header line of a reply, so the scripted headers come
    // after a Server line, as they do from real servers (which start with Server or Date).
    std::string text = "HTTP/1.1 " + std::to_string (reply.status) + " " + reasonPhrase (reply.status) + "\r\n" + "Server: ScriptedHttpServer\r\n" + "Content-Length: " + std::to_string (reply.body.size()) + "\r\n" + "Connection: close\r\n";

    for (const auto& [name, value] : reply.headers)
        text += name + ": " + value + "\r\n";

    text += "\r\n" + reply.body;

    const auto deadline = Clock::now() + std::chrono::milliseconds (writeTimeoutMs);
    size_t sent = 0;

    // Send may take only part of the text, so the loop goes on from sent until all is out, the
    // server stops or the time is up.
    while (sent < text.size() && ! stopping && msLeft (deadline) > 0)
    {
        if (! waitFor (socket, POLLOUT, std::min (pollStepMs, msLeft (deadline))))
            continue;

        // The socket is a blocking one; MSG_DONTWAIT keeps a large body from holding the thread in
        // send beyond the deadline and the stop flag.
        const auto numSent = ::send (socket, text.data() + sent, text.size() - sent, sendFlags | MSG_DONTWAIT);

        // These errors mean only that nothing could be sent just now, so the loop polls again.
        if (numSent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            continue;

        if (numSent <= 0)
            return; // the client has gone

        sent += (size_t) numSent;
    }
}

void ScriptedHttpServer::pollSilentConnections (int timeoutMs)
{
    if (silentConnections.empty())
        return;

    std::vector<pollfd> fds;

    for (auto connection : silentConnections)
        fds.push_back ({ connection, POLLIN, 0 });

    // With nothing to report, or on an error, the list stays as it was.
    if (::poll (fds.data(), (nfds_t) fds.size(), timeoutMs) <= 0)
        return;

    std::vector<int> stillOpen;

    for (const auto& fd : fds)
    {
        bool closed = false;

        if ((fd.revents & (POLLIN | POLLHUP | POLLERR)) != 0)
        {
            char buffer[256];
            const auto numRead = ::recv (fd.fd, buffer, sizeof (buffer), MSG_DONTWAIT);
            // A read of 0 bytes is the client's orderly close, and a lasting error counts as one
            // too. Bytes that a waiting client still sends are read and ignored, and its
            // connection stays open.
            closed = numRead == 0 || (numRead < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
        }

        if (closed)
        {
            ::close (fd.fd);
            {
                // The counter is atomic for getNumClosedByClient, but it still changes under the
                // lock: otherwise a waiter could test the old count, miss the notification and
                // sleep on. The time is when this thread notices the close.
                const std::lock_guard<std::mutex> guard (lock);
                ++numClosedByClient;
                lastClosedByClientTimeMs = juce::Time::getMillisecondCounterHiRes();
            }
            changed.notify_all();
        }
        else
        {
            stillOpen.push_back (fd.fd);
        }
    }

    // Replaced only after the loop, once closed descriptors are out, since the system may give
    // their numbers to new connections.
    silentConnections = stillOpen;
}

bool ScriptedHttpServer::sleepUnlessStopping (int ms)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds (ms);

    // Sleeps in steps of at most 10 ms: a delay of 25 takes two full steps and a shorter last one,
    // and a stop request cuts it off after the current step.
    while (! stopping && msLeft (deadline) > 0)
        std::this_thread::sleep_for (std::chrono::milliseconds (std::min (pollStepMs, msLeft (deadline))));

    // False tells handleConnection to close the socket without a reply.
    return ! stopping;
}

} // namespace vantor::test
