/*
 * Feeds fixed texts to the static functions of UpdateChecker that read server replies and judge
 * addresses. Tables of cases drive the version reply, the release date, the allowed addresses and
 * the redirects, while two plain tests cover the upper date limit and the change log page. Each
 * table type has a stream operator so that a failing case is readable in the output. The redirect
 * test chains two functions: the location text is first resolved against the page it came from,
 * and the result is then judged.
 */
#include <gtest/gtest.h>

#include "framework/editor/UpdateChecker.h"

#include <limits>
#include <ostream>

using brevin::UpdateChecker;

namespace
{
struct ReplyCase
{
    const char* name;
    const char* body;
    // "0.0.0" is expected when the key is absent, and an empty text when the key is there without
    // a colon.
    const char* versionText;
    juce::int64 releaseDate;
};

// GoogleTest finds this by argument-dependent look-up, so it must stay in the namespace of the
// type. Without it a failure would show the raw bytes of the struct.
std::ostream& operator<< (std::ostream& out, const ReplyCase& c)
{
    return out << c.name;
}

class UpdateCheckerVersionReply : public ::testing::TestWithParam<ReplyCase>
{
};

TEST_P (UpdateCheckerVersionReply, ReadsVersionAndDate)
{
    // fromUTF8 is needed because one body holds a two-byte character, which the plain juce::String
    // constructor does not accept.
    const auto reply = UpdateChecker::parseVersionReply (juce::String::fromUTF8 (GetParam().body));

    EXPECT_EQ (reply.versionText, juce::String::fromUTF8 (GetParam().versionText));
    EXPECT_EQ (reply.releaseDate, GetParam().releaseDate);
}

// A body is split at semicolons outside double quotes, and each item at its first colon. Keys
// match whole and without regard to case, and the last match wins. In QuotedSemicolonInOtherItem
// the quoted 9.0.0 stays part of the note, so 1.6.0 is read. In UnclosedQuoteTakesTheRest the open
// quote swallows macVersion, so the version keeps its default while the date before it is still 5.
// In ColonInValue the version keeps ":extra", but the date stops at the second colon and gives 5.
INSTANTIATE_TEST_SUITE_P (
    Bodies,
    UpdateCheckerVersionReply,
    ::testing::Values (
        ReplyCase { "Plain", "macVersion:1.5.1 beta 2;macReleaseDate:1700000000000;", "1.5.1 beta 2", 1700000000000 },
        ReplyCase { "OtherKeysIgnored", "winVersion:9.9.9;macVersion:1.6.0;linuxVersion:8.0.0;macReleaseDate:12", "1.6.0", 12 },
        ReplyCase { "KeysIgnoreCase", "MACVERSION:2.0.0;MacReleaseDate:34;", "2.0.0", 34 },
        ReplyCase { "KeysAreNotTrimmed", " macVersion:2.0.0;macReleaseDate :34;", "0.0.0", 0 },
        ReplyCase { "ValuesAreNotTrimmed", "macVersion: 2.0.0 ;macReleaseDate: 34 ", " 2.0.0 ", 34 },
        ReplyCase { "LaterKeyWins", "macVersion:1.0.0;macReleaseDate:1;macVersion:2.0.0;macreleasedate:2", "2.0.0", 2 },
        // A ";" between double quotes does not separate; the quotes stay in the item.
        ReplyCase { "QuotedSemicolonInOtherItem", "note:\"a;macVersion:9.0.0\";macVersion:1.6.0", "1.6.0", 0 },
        ReplyCase { "QuotedSemicolonInValue", "macVersion:\"1.6;0\";macReleaseDate:7", "\"1.6;0\"", 7 },
        ReplyCase { "UnclosedQuoteTakesTheRest", "macReleaseDate:5;note:\"x;macVersion:3.0.0", "0.0.0", 5 },
        // After ";\n" every later key starts with the line break, so it is not found.
        ReplyCase { "SemicolonAndLineBreak", "macVersion:1.6.0;\nmacReleaseDate:5;\n", "1.6.0", 0 },
        ReplyCase { "LineBreakBeforeFirstKey", "\nmacVersion:1.6.0;macReleaseDate:5", "0.0.0", 5 },
        ReplyCase { "MissingKeys", "version:1.6.0;date:5", "0.0.0", 0 },
        ReplyCase { "Empty", "", "0.0.0", 0 },
        ReplyCase { "KeyWithoutColon", "macVersion;macReleaseDate", "", 0 },
        ReplyCase { "ColonInValue", "macVersion:1.6.0:extra;macReleaseDate:5:6", "1.6.0:extra", 5 },
        ReplyCase { "Html", "<!DOCTYPE html><html><head><title>404 Not Found</title></head><body><h1>Not Found</h1></body></html>", "0.0.0", 0 },
        ReplyCase { "HtmlWithColons", "<html><body style=\"color:red;margin:0\">Error: macVersion</body></html>", "0.0.0", 0 },
        ReplyCase { "NonAsciiAround", "note:caf\xc3\xa9;macVersion:1.7.0;macReleaseDate:+99x", "1.7.0", 99 }));

struct DateCase
{
    const char* text;
    juce::int64 expected;
};

// The quotes make empty texts and leading white space visible in the output.
std::ostream& operator<< (std::ostream& out, const DateCase& c)
{
    return out << '"' << c.text << '"';
}

class UpdateCheckerReleaseDate : public ::testing::TestWithParam<DateCase>
{
};

// Leading white space is skipped, one sign is accepted, and digits are read up to the first other
// character. Without digits the result is 0, and it is then held between 0 and maxReleaseDate.
TEST_P (UpdateCheckerReleaseDate, ReadsLikeAtollWithinRange)
{
    EXPECT_EQ (UpdateChecker::parseReleaseDate (GetParam().text), GetParam().expected);
}

// "1.7e12" stops at the point and gives 1, "0x10" stops at the x and gives 0, and in "+-5" the
// second sign ends the reading before a digit. The value 253402300799999 is the limit itself, and
// one more is clamped back to it. The last two texts do not fit in 64 bits, so the clamp has to
// hold while reading digits, not only on a finished number.
INSTANTIATE_TEST_SUITE_P (
    Texts,
    UpdateCheckerReleaseDate,
    ::testing::Values (
        DateCase { "1700000000000", 1700000000000 },
        DateCase { " \t\r\n\v\f1700000000000", 1700000000000 },
        DateCase { "+42", 42 },
        DateCase { "42abc", 42 },
        DateCase { "42 43", 42 },
        DateCase { "1.7e12", 1 },
        DateCase { "0x10", 0 },
        DateCase { "", 0 },
        DateCase { "abc", 0 },
        DateCase { "-", 0 },
        DateCase { "+-5", 0 },
        DateCase { "\"123\"", 0 },
        // Out of range: clamped, so that adding days to it cannot overflow.
        DateCase { "-5", 0 },
        DateCase { "-9223372036854775808", 0 },
        DateCase { "253402300799999", UpdateChecker::maxReleaseDate },
        DateCase { "253402300800000", UpdateChecker::maxReleaseDate },
        DateCase { "9223372036854775807", UpdateChecker::maxReleaseDate },
        DateCase { "9223372036854775808", UpdateChecker::maxReleaseDate },
        DateCase { "99999999999999999999999999999999", UpdateChecker::maxReleaseDate }));

TEST (UpdateCheckerReleaseDateRange, LeavesRoomForTheListenersArithmetic)
{
    // 7 * 86400000. A thousand such spans can be added to the largest date without passing the end
    // of the 64-bit range.
    constexpr juce::int64 sevenDaysMs = 604800000;
    EXPECT_LT (UpdateChecker::maxReleaseDate, std::numeric_limits<juce::int64>::max() - 1000 * sevenDaysMs);

    // The last millisecond of the year 9999: 2,932,897 days after 1 January 1970 begins the
    // year 10000.
    EXPECT_EQ (UpdateChecker::maxReleaseDate + 1, (juce::int64) 2932897 * 86400000);
}

// If the sentence occurs anywhere in the reply, in any case of letters, the whole reply becomes
// empty, markup included. Other replies come back unchanged, with their final line break.
TEST (UpdateCheckerChangeLogReply, NotAvailablePageCountsAsEmpty)
{
    EXPECT_EQ (UpdateChecker::parseChangeLogReply ("Version 1.6.0\n- faster\n"), "Version 1.6.0\n- faster\n");
    EXPECT_EQ (UpdateChecker::parseChangeLogReply (""), "");
    EXPECT_EQ (UpdateChecker::parseChangeLogReply ("<html><body><p>Sorry, the page you're looking for is not available.</p></body></html>"), "");
    EXPECT_EQ (UpdateChecker::parseChangeLogReply ("THE PAGE YOU'RE LOOKING FOR IS NOT AVAILABLE"), "");
    // Only the whole sentence counts.
    EXPECT_EQ (UpdateChecker::parseChangeLogReply ("the page you're looking for is available"), "the page you're looking for is available");
}

struct AddressCase
{
    const char* address;
    bool allowed;
};

std::ostream& operator<< (std::ostream& out, const AddressCase& c)
{
    return out << c.address;
}

class UpdateCheckerAddress : public ::testing::TestWithParam<AddressCase>
{
};

// Only the text of the address is judged here, so a host name that would resolve to the local
// machine does not count as loopback.
TEST_P (UpdateCheckerAddress, HttpsOrLoopbackHttpOnly)
{
    EXPECT_EQ (UpdateChecker::isAllowedAddress (juce::URL (GetParam().address)), GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P (
    Addresses,
    UpdateCheckerAddress,
    ::testing::Values (
        AddressCase { "https://www.zentrel.com/releaseNotes/vantor/lastVersion.php", true },
        AddressCase { "HTTPS://www.zentrel.com/releaseNotes/vantor", true },
        AddressCase { "https://www.zentrel.com:8443/releaseNotes/vantor", true },
        AddressCase { "http://127.0.0.1:8080/releaseNotes/vantor", true },
        AddressCase { "http://127.1.2.3/releaseNotes/vantor", true },
        AddressCase { "http://[::1]:8080/releaseNotes/vantor", true },
        AddressCase { "http://www.zentrel.com/releaseNotes/vantor", false },
        AddressCase { "http://localhost:8080/releaseNotes/vantor", false },
        AddressCase { "http://127.0.0.1.example.com/releaseNotes/vantor", false },
        AddressCase { "http://128.0.0.1/releaseNotes/vantor", false },
        AddressCase { "http://127.0.0.256/releaseNotes/vantor", false },
        AddressCase { "http://[::2]/releaseNotes/vantor", false },
        AddressCase { "ftp://www.zentrel.com/releaseNotes/vantor", false },
        AddressCase { "file:///etc/passwd", false },
        AddressCase { "https://", false },
        AddressCase { "https://user@www.zentrel.com/releaseNotes", false },
        AddressCase { "http://127.0.0.1@www.zentrel.com/releaseNotes", false },
        AddressCase { "https://www.zentrel.com:port/releaseNotes", false },
        AddressCase { "https://www.zen%74rel.com/releaseNotes", false },
        AddressCase { "www.zentrel.com/releaseNotes", false },
        AddressCase { "", false }));

struct RedirectCase
{
    const char* from;
    // The text as a server would send it: absolute, relative, or with white space around it.
    const char* location;
    const char* resolved; // empty: no address
    bool followed;
};

std::ostream& operator<< (std::ostream& out, const RedirectCase& c)
{
    return out << c.from << " -> " << c.location;
}

class UpdateCheckerRedirect : public ::testing::TestWithParam<RedirectCase>
{
};

// Both steps are checked on their own, because most refused targets still resolve to a full
// address. A failure thus shows whether the resolving or the judging went wrong.
TEST_P (UpdateCheckerRedirect, SameHostAndNoDowngradeOnly)
{
    const juce::URL from (GetParam().from);
    const auto target = UpdateChecker::resolveRedirect (from, GetParam().location);

    EXPECT_EQ (target.toString (true), juce::String (GetParam().resolved));
    EXPECT_EQ (UpdateChecker::isAllowedRedirect (from, target), GetParam().followed);
}

// The base for the relative cases: a bare file name replaces only its last path part, a leading
// slash its whole path.
constexpr const char* page = "https://www.zentrel.com/releaseNotes/vantor/lastVersion.php";

// "//host" takes over the scheme of the page, and white space around the text is dropped. The host
// must be the same apart from upper and lower case, so subdomains, longer names and another
// loopback address are refused, while another port is accepted. Going from HTTPS to HTTP is
// refused even on the same loopback host, although that HTTP address would be allowed by itself.
INSTANTIATE_TEST_SUITE_P (
    Locations,
    UpdateCheckerRedirect,
    ::testing::Values (
        RedirectCase { page, "https://www.zentrel.com/notes/lastVersion.php", "https://www.zentrel.com/notes/lastVersion.php", true },
        RedirectCase { page, "https://WWW.Zentrel.com/notes/lastVersion.php", "https://WWW.Zentrel.com/notes/lastVersion.php", true },
        RedirectCase { page, "  /notes/lastVersion.php\r", "https://www.zentrel.com/notes/lastVersion.php", true },
        RedirectCase { page, "current.php", "https://www.zentrel.com/releaseNotes/vantor/current.php", true },
        RedirectCase { page, "//www.zentrel.com/notes", "https://www.zentrel.com/notes", true },
        RedirectCase { page, "https://www.zentrel.com:8443/notes", "https://www.zentrel.com:8443/notes", true },
        RedirectCase { page, "http://www.zentrel.com/notes", "http://www.zentrel.com/notes", false },
        RedirectCase { page, "https://downloads.zentrel.com/notes", "https://downloads.zentrel.com/notes", false },
        RedirectCase { page, "https://www.zentrel.com.example.net/notes", "https://www.zentrel.com.example.net/notes", false },
        RedirectCase { page, "https://www.zentrel.com@example.net/notes", "https://www.zentrel.com@example.net/notes", false },
        RedirectCase { page, "//example.net/notes", "https://example.net/notes", false },
        RedirectCase { page, "file:///etc/passwd", "file:///etc/passwd", false },
        RedirectCase { page, "", "", false },
        RedirectCase { "http://127.0.0.1:8080/releaseNotes/vantor/lastVersion.php", "/moved.php", "http://127.0.0.1:8080/moved.php", true },
        RedirectCase { "http://127.0.0.1:8080/releaseNotes/vantor/lastVersion.php", "http://127.0.0.1:9090/moved.php", "http://127.0.0.1:9090/moved.php", true },
        RedirectCase { "http://127.0.0.1:8080/releaseNotes/vantor/lastVersion.php", "http://localhost:8080/moved.php", "http://localhost:8080/moved.php", false },
        RedirectCase { "http://127.0.0.1:8080/releaseNotes/vantor/lastVersion.php", "http://127.0.0.2:8080/moved.php", "http://127.0.0.2:8080/moved.php", false },
        RedirectCase { "https://127.0.0.1:8443/releaseNotes/vantor/lastVersion.php", "http://127.0.0.1:8080/moved.php", "http://127.0.0.1:8080/moved.php", false }));
} // namespace
