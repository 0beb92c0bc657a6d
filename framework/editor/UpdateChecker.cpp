/*
 * Fetches a version reply or a change log on a background thread and reports the end of the run on
 * the message thread. The two start functions end any earlier run, choose the mode and start
 * run(), which stores results under stateLock and triggers handleAsyncUpdate(). A failed fetch
 * keeps the earlier values and is still reported; a run asked to exit normally reports nothing.
 * fetch() follows redirects itself so that each target is checked, and streamLock guards the
 * pointer through which an exit request cancels a connection.
 */
#include "framework/editor/UpdateChecker.h"

#include "framework/editor/LeadingInteger.h"

#include <vector>

namespace brevin
{

namespace
{
/** Small reads, so that an exit request is seen soon even while a slow server trickles. */
constexpr int readChunkBytes = 128;

/** The scheme, host and port of an address, or nothing when the address is not a plain
    "scheme://host[:port]/..." one (user information, odd characters in the host).
*/
struct AddressParts
{
    // Both are in lower case once splitAddress() returns them, so callers can compare them
    // directly.
    juce::String scheme, host;
    // Stays -1 when the address names no port.
    int port = -1;
};

bool isHostCharacter (juce::juce_wchar c, bool bracketed) noexcept
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.')
        return true;

    // Colons belong to a bracketed IPv6 host and hyphens to a host name. Characters such as "@",
    // "%" and "_" are in neither set and make the whole address fail.
    return bracketed ? c == ':' : c == '-';
}

std::optional<AddressParts> splitAddress (const juce::URL& address)
{
    const auto text = address.toString (false);
    const auto schemeEnd = text.indexOf ("://");

    if (schemeEnd <= 0)
        return std::nullopt;

    AddressParts parts;
    parts.scheme = text.substring (0, schemeEnd).toLowerCase();

    const auto rest = text.substring (schemeEnd + 3);
    auto authorityEnd = rest.length();

    // The earliest of the four ends the authority: in "host?a/b" that is the question mark at 4,
    // not the slash at 6.
    for (auto stop : { '/', '?', '#', '\\' })
        if (const auto i = rest.indexOfChar (stop); i >= 0)
            authorityEnd = juce::jmin (authorityEnd, i);

    const auto authority = rest.substring (0, authorityEnd);
    juce::String portText;
    bool bracketed = false;

    if (authority.startsWithChar ('['))
    {
        const auto close = authority.indexOfChar (']');

        if (close < 0)
            return std::nullopt;

        bracketed = true;
        parts.host = authority.substring (1, close);
        // Anything behind the bracket counts as port text, so "[::1]x" is refused below for
        // lacking a colon.
        portText = authority.substring (close + 1);
    }
    else
    {
        // Splits at the first colon, which also catches user information: "user:pw@host" leaves
        // ":pw@host" as port text, and that fails the digit test. Without a colon, "user@host"
        // fails on the "@".
        const auto colon = authority.indexOfChar (':');
        parts.host = colon < 0 ? authority : authority.substring (0, colon);
        portText = colon < 0 ? juce::String() : authority.substring (colon);
    }

    if (parts.host.isEmpty())
        return std::nullopt;

    for (auto p = parts.host.getCharPointer(); ! p.isEmpty(); ++p)
        if (! isHostCharacter (*p, bracketed))
            return std::nullopt;

    if (portText.isNotEmpty())
    {
        // Five digits at most keep the value well within an int. A colon with nothing behind it is
        // refused.
        const auto digits = portText.substring (1);

        if (! portText.startsWithChar (':') || digits.isEmpty() || digits.length() > 5 || ! digits.containsOnly ("0123456789"))
            return std::nullopt;

        parts.port = digits.getIntValue();
    }

    parts.host = parts.host.toLowerCase();
    return parts;
}

// Accepts only a literal address and looks up no names, so "localhost" is not loopback here, and
// neither is the short form "127.1", which has two pieces instead of four.
bool isLoopbackHost (const juce::String& host)
{
    if (host == "::1")
        return true;

    juce::StringArray pieces;
    pieces.addTokens (host, ".", {});

    if (pieces.size() != 4)
        return false;

    for (const auto& piece : pieces)
        if (piece.isEmpty() || piece.length() > 3 || ! piece.containsOnly ("0123456789") || piece.getIntValue() > 255)
            return false;

    return pieces[0].getIntValue() == 127;
}

/** The reply's items: split at ";" outside double quotes, quotes kept. */
juce::StringArray splitItems (const juce::String& body)
{
    juce::StringArray items;
    // The index counts characters rather than bytes, because substring() takes character
    // positions.
    int itemStart = 0, index = 0;
    bool quoted = false;

    for (auto p = body.getCharPointer(); ! p.isEmpty(); ++p, ++index)
    {
        if (*p == '"')
            quoted = ! quoted;
        else if (*p == ';' && ! quoted)
        {
            items.add (body.substring (itemStart, index));
            itemStart = index + 1;
        }
    }

    // The last item has no semicolon behind it. An empty body gives one empty item, and a quote
    // left open makes the rest of the body a single item.
    items.add (body.substring (itemStart));
    return items;
}

/** Drops the first bytes of a character that the size cap cut off before its end. */
void dropCutCharacter (juce::MemoryBlock& body)
{
    const auto* bytes = static_cast<const juce::uint8*> (body.getData());
    const auto size = body.getSize();

    if (size == 0)
        return;

    // Back over at most three continuation bytes to the character's first byte.
    auto first = size - 1;

    for (int i = 0; i < 3 && first > 0 && (bytes[first] & 0xc0) == 0x80; ++i)
        --first;

    const auto lead = bytes[first];
    // The lead byte tells how long the character should be. A body ending in E2 82 has two of
    // three bytes, so both are dropped; E2 82 AC is complete and stays.
    const size_t length = (lead & 0xe0) == 0xc0 ? 2 : (lead & 0xf0) == 0xe0 ? 3
                                                  : (lead & 0xf8) == 0xf0   ? 4
                                                                            : 1;

    if (size - first < length)
        body.setSize (first);
}

/** The body as text: UTF-8 (or UTF-16 with a byte-order mark) when it is, else Latin-1. */
juce::String bodyToText (const juce::MemoryBlock& body)
{
    const auto* data = static_cast<const char*> (body.getData());
    const auto size = (int) body.getSize();

    if (size <= 0)
        return {};

    // UTF-16 is recognised by its mark alone, so this test comes before the bytes are tried as
    // UTF-8.
    if (size >= 2 && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (data) || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (data)))
        return juce::String::createStringFromData (data, size);

    auto offset = (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (data)) ? 3 : 0;

    // One broken character fails the whole text, which is why fetch() trims a character cut by the
    // size cap; otherwise a long UTF-8 reply would be read as Latin-1.
    if (juce::CharPointer_UTF8::isValidString (data + offset, size - offset))
        return juce::String::fromUTF8 (data + offset, size - offset);

    std::vector<juce::juce_wchar> characters;
    characters.reserve ((size_t) size + 1);

    for (int i = 0; i < size; ++i)
        characters.push_back ((juce::juce_wchar) (juce::uint8) data[i]);

    // The string constructor below reads up to a zero, so the terminator is required.
    characters.push_back (0);
    return juce::String (juce::CharPointer_UTF32 (characters.data()));
}

/** Lets a waiting request end once the thread is asked to exit (where the platform's HTTP
    client asks this listener; where it does not, the exit request cancels the stream).
*/
struct ExitWatcher : public juce::WebInputStream::Listener
{
    explicit ExitWatcher (const juce::Thread& threadToWatch)
        : thread (threadToWatch) {}

    // Returning false tells the stream to give up the request.
    bool postDataSendProgress (juce::WebInputStream&, int, int) override { return ! thread.threadShouldExit(); }

    const juce::Thread& thread;
};
} // namespace

//==============================================================================
UpdateChecker::UpdateChecker (const juce::String& currentVersionText)
    : juce::Thread ("Web Updater"),
      currentVersion (VersionNumber::fromString (currentVersionText))
{
    // Registers with the thread itself, so that exitSignalSent() is called on an exit request. The
    // qualifier is needed because this class has its own addListener().
    juce::Thread::addListener (this);
}

UpdateChecker::~UpdateChecker()
{
    // The thread must end while the members it uses are alive, and the thread listener stays until
    // then so that it can cancel a connection. The pending update goes last, since a run may post
    // one right up to its end.
    stop();
    juce::Thread::removeListener (this);
    cancelPendingUpdate();
}

void UpdateChecker::addListener (Listener* listener)
{
    listeners.add (listener);
}

void UpdateChecker::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

void UpdateChecker::setAddress (const juce::URL& releaseNotesAddress)
{
    // URLs are moved, never copy-assigned: JUCE copies their empty post data with a null
    // memcpy, which the sanitizers rightly report.
    juce::URL copy (releaseNotesAddress);
    const juce::ScopedLock sl (stateLock);
    address = std::move (copy);
}

juce::URL UpdateChecker::getAddress() const
{
    const juce::ScopedLock sl (stateLock);
    return address;
}

void UpdateChecker::startVersionCheck()
{
    // Blocks until an earlier run has ended, so the mode below never changes under a running
    // thread.
    stop();
    changeLogMode = false;
    startThread (juce::Thread::Priority::normal);
}

void UpdateChecker::startChangeLogFetch()
{
    stop();
    changeLogMode = true;
    startThread (juce::Thread::Priority::normal);
}

void UpdateChecker::stop()
{
    // The exit request cancels a connection under way (exitSignalSent), so this wait is short;
    // with no time limit, stopThread never kills the thread.
    stopThread (-1);
}

// This getter and the three after it copy under stateLock, because the worker thread writes these
// fields. Separate calls may see different runs.
VersionNumber UpdateChecker::getLatestVersion() const
{
    const juce::ScopedLock sl (stateLock);
    return latestVersion;
}

bool UpdateChecker::isNewVersionAvailable() const
{
    const juce::ScopedLock sl (stateLock);
    return newVersionAvailable;
}

juce::int64 UpdateChecker::getLatestReleaseDate() const
{
    const juce::ScopedLock sl (stateLock);
    return latestReleaseDate;
}

juce::String UpdateChecker::getChangeLog() const
{
    const juce::ScopedLock sl (stateLock);
    return changeLog;
}

//==============================================================================
UpdateChecker::VersionReply UpdateChecker::parseVersionReply (const juce::String& body)
{
    VersionReply reply;
    // A reply without a date counts as 0.
    juce::String dateText ("0");

    for (const auto& item : splitItems (body))
    {
        // Splits at the first colon only, so a value may contain more of them. Keys match in any
        // case but are not trimmed, unknown keys are skipped, and a repeated key takes its last
        // value.
        const auto colon = item.indexOfChar (':');
        const auto key = colon < 0 ? item : item.substring (0, colon);
        const auto value = colon < 0 ? juce::String() : item.substring (colon + 1);

        if (key.equalsIgnoreCase (versionKey))
            reply.versionText = value;
        else if (key.equalsIgnoreCase (releaseDateKey))
            dateText = value;
    }

    reply.releaseDate = parseReleaseDate (dateText);
    return reply;
}

juce::int64 UpdateChecker::parseReleaseDate (const juce::String& text) noexcept
{
    // Negative numbers become 0 and large ones stop at maxReleaseDate.
    return juce::jlimit ((juce::int64) 0, maxReleaseDate, parseLeadingInteger (text));
}

juce::String UpdateChecker::parseChangeLogReply (const juce::String& body)
{
    // The sentence anywhere in the body turns the whole reply into an empty change log.
    return body.containsIgnoreCase (notAvailableSentence) ? juce::String() : body;
}

bool UpdateChecker::isAllowedAddress (const juce::URL& addressToCheck)
{
    const auto parts = splitAddress (addressToCheck);

    if (! parts)
        return false;

    // Plain http is accepted only for the local machine; https is accepted for any host that
    // splitAddress() can read.
    return parts->scheme == "https" || (parts->scheme == "http" && isLoopbackHost (parts->host));
}

bool UpdateChecker::isAllowedRedirect (const juce::URL& from, const juce::URL& to)
{
    const auto fromParts = splitAddress (from);
    const auto toParts = splitAddress (to);

    // An empty address from resolveRedirect() has no scheme and so is refused here.
    if (! fromParts || ! toParts || ! isAllowedAddress (to))
        return false;

    if (fromParts->host != toParts->host)
        return false;

    // A redirect may go from http up to https but not back down.
    return ! (fromParts->scheme == "https" && toParts->scheme != "https");
}

juce::URL UpdateChecker::resolveRedirect (const juce::URL& from, const juce::String& location)
{
    const auto target = location.trim();

    // A reply with no Location header arrives here as empty text.
    if (target.isEmpty())
        return {};

    // An absolute address: a scheme of letters, digits, "+", "-" or "." before "://".
    if (const auto schemeEnd = target.indexOf ("://"); schemeEnd > 0)
    {
        const auto scheme = target.substring (0, schemeEnd);

        if (juce::CharacterFunctions::isLetter (scheme[0]) && scheme.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-."))
            return juce::URL (target);
    }

    const auto base = from.toString (false);
    const auto schemeEnd = base.indexOf ("://");

    if (schemeEnd <= 0)
        return {};

    // Keeps the base's scheme together with its colon and takes the host from the target.
    if (target.startsWith ("//"))
        return juce::URL (base.substring (0, schemeEnd + 1) + target);

    const auto pathStart = base.indexOfChar (schemeEnd + 3, '/');
    const auto origin = pathStart < 0 ? base : base.substring (0, pathStart);

    if (target.startsWithChar ('/'))
        return juce::URL (origin + target);

    // A relative target replaces what follows the last slash: "/a/b" with "c" gives "/a/c". A base
    // without a path counts as "/".
    const auto path = pathStart < 0 ? juce::String ("/") : base.substring (pathStart);
    return juce::URL (origin + path.upToLastOccurrenceOf ("/", true, false) + target);
}

//==============================================================================
void UpdateChecker::run()
{
    // Read once, so the choice of work and the report below agree.
    const bool changeLogRun = changeLogMode.load();

    if (changeLogRun)
        getChangeLogText();
    else
        downloadVersionInfos();

    if (! threadShouldExit())
    {
        // Set before the update is triggered, so the message thread knows which kind of run it is
        // reporting.
        finishedRunWasChangeLog = changeLogRun;
        triggerAsyncUpdate();
    }
}

void UpdateChecker::downloadVersionInfos()
{
    // The delay is cut into steps with an exit check in each, so stop() need not sit out the whole
    // wait.
    for (int i = 0; i < waitSteps; ++i)
    {
        if (threadShouldExit())
            return;

        wait (waitStepMs);
    }

    if (threadShouldExit())
        return;

    // The fetch is done before the lock is taken; otherwise the getters would block for as long as
    // the network does.
    const auto body = fetch (versionPath);
    const juce::ScopedLock sl (stateLock);

    if (body)
    {
        const auto reply = parseVersionReply (bodyToText (*body));
        latestVersion = VersionNumber::fromString (reply.versionText);
        latestReleaseDate = reply.releaseDate;
    }

    // Also runs after a failed fetch, and then compares with the latest version already held.
    newVersionAvailable = currentVersion < latestVersion;
}

void UpdateChecker::getChangeLogText()
{
    if (threadShouldExit())
        return;

    // On failure the earlier text stays, and handleAsyncUpdate() passes that on.
    if (const auto body = fetch (changeLogPath))
    {
        const auto text = parseChangeLogReply (bodyToText (*body));
        const juce::ScopedLock sl (stateLock);
        changeLog = text;
    }
}

std::optional<juce::MemoryBlock> UpdateChecker::fetch (const juce::String& page)
{
    // Works on a copy, so an address set during the run counts from the next fetch.
    const auto base = getAddress();

    if (base.isEmpty())
        return std::nullopt;

    auto url = base.getChildURL (page);

    if (! isAllowedAddress (url))
        return std::nullopt;

    // Each pass opens a new stream. With a limit of 2, two redirects are followed and a third one
    // ends the fetch.
    for (int redirects = 0;; ++redirects)
    {
        juce::WebInputStream stream (url, false);
        stream.withConnectionTimeout (connectionTimeoutMs);
        stream.withNumRedirectsToFollow (0); // followed below, where the target is checked

        {
            const juce::ScopedLock sl (streamLock);

            // Checked under the lock that exitSignalSent() takes: a request is either seen here or
            // finds the pointer set and cancels. Outside the lock it could fall between the two
            // and leave connect() waiting.
            if (threadShouldExit())
                return std::nullopt;

            connectingStream = &stream;
        }

        ExitWatcher exitWatcher (*this);
        const bool connected = stream.connect (&exitWatcher);

        {
            // Taken after a cancel in progress has finished; from here on only this thread
            // touches the stream.
            const juce::ScopedLock sl (streamLock);
            connectingStream = nullptr;
        }

        if (! connected || threadShouldExit())
            return std::nullopt;

        const auto status = stream.getStatusCode();

        if (status == 301 || status == 302 || status == 303 || status == 307 || status == 308)
        {
            if (redirects >= maxRedirects)
                return std::nullopt;

            auto target = resolveRedirect (url, stream.getResponseHeaders()["Location"]);

            if (! isAllowedRedirect (url, target))
                return std::nullopt;

            url = std::move (target);
            continue;
        }

        if (status < 200 || status >= 300)
            return std::nullopt;

        juce::MemoryBlock body;
        char chunk[readChunkBytes];

        while (! threadShouldExit() && (int) body.getSize() < maxReplyBytes)
        {
            // The last read shrinks to what is left, so the body cannot pass the cap: with a cap
            // of 1000 and 896 bytes read, 104 are asked for instead of 128.
            const auto wanted = juce::jmin (readChunkBytes, maxReplyBytes - (int) body.getSize());
            const auto numRead = stream.read (chunk, wanted);

            // Covers both the normal end and a read error; isError() tells them apart below.
            if (numRead <= 0)
                break;

            body.append (chunk, (size_t) numRead);
        }

        if (threadShouldExit())
            return std::nullopt;

        // A body that reaches the cap is accepted as a shortened reply, and only a shorter one is
        // tested for a broken transfer.
        if ((int) body.getSize() >= maxReplyBytes)
            dropCutCharacter (body);
        else if (stream.isError())
            return std::nullopt; // the transfer broke off or timed out before its end

        return body;
    }
}

// Runs on the thread that asks for the exit. The pointer is set only around connect(); during the
// reads the loop in fetch() notices the request by itself.
void UpdateChecker::exitSignalSent()
{
    const juce::ScopedLock sl (streamLock);

    if (connectingStream != nullptr)
        connectingStream->cancel();
}

void UpdateChecker::handleAsyncUpdate()
{
    if (finishedRunWasChangeLog.load())
    {
        changeLogMode = false;
        const auto text = getChangeLog();
        listeners.call (&Listener::changeLogReceived, this, text);
        return;
    }

    bool available = false;
    juce::int64 releaseDate = 0;

    {
        const juce::ScopedLock sl (stateLock);
        available = newVersionAvailable;
        releaseDate = latestReleaseDate;
    }

    listeners.call (&Listener::versionChecked, this, available, releaseDate);
}

} // namespace brevin
