/*
 * Checks how version texts are read, ordered and written back, with tables of cases run through
 * the same few tests. The parse table feeds both the free parse function and
 * VersionNumber::fromString, which have to agree. The order and equality tests build their
 * versions through fromString as well, so a reading error can show up there too; look at the parse
 * cases first when several fail.
 */
#include <gtest/gtest.h>

#include "framework/editor/VersionNumber.h"

#include <ostream>

using brevin::VersionNumber;

namespace
{
struct ParseCase
{
    const char* text;
    int major, minor, patch;
    bool isBeta;
    int betaNumber;
};

// Names the case by its text in a failure message, where GoogleTest would otherwise print raw
// bytes.
std::ostream& operator<< (std::ostream& out, const ParseCase& c)
{
    return out << '"' << c.text << '"';
}

class UpdateCheckerVersionParse : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P (UpdateCheckerVersionParse, ReadsNumbersAndBeta)
{
    const auto& c = GetParam();

    // Start values that no case expects, and for the flag the opposite of the expected one. An
    // output the parser leaves unwritten therefore fails, even where the right result is 0 or
    // false.
    int major = -7, minor = -7, patch = -7, betaNumber = -7;
    bool isBeta = ! c.isBeta;
    brevin::parseVersionString (c.text, major, minor, patch, isBeta, betaNumber);

    EXPECT_EQ (major, c.major);
    EXPECT_EQ (minor, c.minor);
    EXPECT_EQ (patch, c.patch);
    EXPECT_EQ (isBeta, c.isBeta);
    EXPECT_EQ (betaNumber, c.betaNumber);

    const auto version = VersionNumber::fromString (c.text);
    EXPECT_EQ (version.major, c.major);
    EXPECT_EQ (version.minor, c.minor);
    EXPECT_EQ (version.patch, c.patch);
    EXPECT_EQ (version.isBeta, c.isBeta);
    EXPECT_EQ (version.betaNumber, c.betaNumber);
}

// A text without the word beta gives false and the beta number 99, while a bare "beta" gives true
// and 0. Missing numbers read as 0, so "2.1" is 2.1.0, and a fourth number is ignored. Case and
// spaces around the text make no difference.
INSTANTIATE_TEST_SUITE_P (
    Texts,
    UpdateCheckerVersionParse,
    ::testing::Values (
        ParseCase { "1.5.0", 1, 5, 0, false, 99 },
        ParseCase { "1.5.0 beta 3", 1, 5, 0, true, 3 },
        ParseCase { "1.5.1 beta 2", 1, 5, 1, true, 2 },
        ParseCase { "1.5.0 BETA 12", 1, 5, 0, true, 12 },
        ParseCase { "  2.0.0Beta7  ", 2, 0, 0, true, 7 },
        // Without the word, the "b3" is where reading the third number stops.
        ParseCase { "1.5.0b3", 1, 5, 0, false, 99 },
        ParseCase { "1.5.0 beta", 1, 5, 0, true, 0 },
        ParseCase { "2.1", 2, 1, 0, false, 99 },
        ParseCase { "3", 3, 0, 0, false, 99 },
        ParseCase { "1.2.3.4", 1, 2, 3, false, 99 },
        ParseCase { "1.10.0", 1, 10, 0, false, 99 },
        ParseCase { " 1.5.1 ", 1, 5, 1, false, 99 },
        ParseCase { "", 0, 0, 0, false, 99 },
        ParseCase { "garbage", 0, 0, 0, false, 99 },
        ParseCase { "0.0.0", 0, 0, 0, false, 99 },
        // Double quotes group, so the points inside them do not separate.
        ParseCase { "\"1.6\".2", 0, 2, 0, false, 99 },
        // Numbers beyond int saturate instead of wrapping.
        ParseCase { "99999999999.1.2", 2147483647, 1, 2, false, 99 },
        ParseCase { "1.2.3 beta 99999999999", 1, 2, 3, true, 2147483647 }));

struct OrderCase
{
    const char* older;
    const char* newer;
};

std::ostream& operator<< (std::ostream& out, const OrderCase& c)
{
    return out << '"' << c.older << "\" < \"" << c.newer << '"';
}

class UpdateCheckerVersionOrder : public ::testing::TestWithParam<OrderCase>
{
};

// Each pair is tried in both directions and through the operators as well as compare, so an
// operator that disagrees with the others shows up.
TEST_P (UpdateCheckerVersionOrder, OlderComesFirst)
{
    const auto older = VersionNumber::fromString (GetParam().older);
    const auto newer = VersionNumber::fromString (GetParam().newer);

    EXPECT_TRUE (older < newer);
    EXPECT_TRUE (newer > older);
    EXPECT_TRUE (older != newer);
    EXPECT_FALSE (newer < older);
    EXPECT_FALSE (older == newer);
    EXPECT_LT (VersionNumber::compare (older, newer), 0);
    EXPECT_GT (VersionNumber::compare (newer, older), 0);
}

// With such weights 1.10.0 gives 10000 + 10 x 1000 = 20000, the same as 2.0.0, so the numbers have
// to be compared one after the other. A release carries the beta number 99, so comparing that
// number alone would tie it with beta 99 and put beta 150 above it. Hence the cases with 99 and
// 150: the beta flag has to decide first.
INSTANTIATE_TEST_SUITE_P (
    Pairs,
    UpdateCheckerVersionOrder,
    ::testing::Values (
        // Weights of the form major * 10000 + minor * 1000 + ... would make these equal.
        OrderCase { "1.10.0", "2.0.0" },
        OrderCase { "1.9.9", "1.10.0" },
        OrderCase { "1.0.10", "1.1.0" },
        OrderCase { "1.0.9", "1.0.10" },
        OrderCase { "1.5.0 beta 150", "1.5.1 beta 1" },
        // A release outranks every beta of the same numbers; betas go by their number.
        OrderCase { "1.5.0 beta 3", "1.5.0" },
        OrderCase { "1.5.0 beta 99", "1.5.0" },
        OrderCase { "1.5.0 beta 150", "1.5.0" },
        OrderCase { "1.5.0 beta 3", "1.5.0 beta 10" },
        OrderCase { "1.5.0", "1.5.1 beta 2" },
        OrderCase { "1.99.99", "2.0.0 beta 1" },
        OrderCase { "0.0.0", "0.0.1 beta 1" },
        OrderCase { "1.5.0", "2.1" }));

TEST (UpdateCheckerVersionOrderEqual, SameVersionsCompareEqual)
{
    // Different texts that read as the same version: a missing third number is 0, a fourth is
    // ignored, and "b3" without the word beta is no beta.
    const std::pair<const char*, const char*> pairs[] = {
        { "1.5.0", "1.5.0" },
        { "1.5.0", "1.5" },
        { "1.5.0", "1.5.0b3" },
        { "1.5.0", "1.5.0.7" },
        { "1.5.0 beta 3", "1.5.0 Beta 3" },
        { "", "0.0.0" },
    };

    for (const auto& [a, b] : pairs)
    {
        SCOPED_TRACE (std::string (a) + " / " + b);
        const auto va = VersionNumber::fromString (a);
        const auto vb = VersionNumber::fromString (b);
        EXPECT_TRUE (va == vb);
        EXPECT_FALSE (va < vb);
        EXPECT_FALSE (vb < va);
        // Both have to hold at once for equal versions, which catches an operator that was written
        // as a strict one.
        EXPECT_TRUE (va <= vb && va >= vb);
    }

    // An all-zero version (what the checker holds before any reply) is the release 0.0.0.
    EXPECT_TRUE (VersionNumber() == VersionNumber::fromString ("0.0.0"));
}

TEST (UpdateCheckerVersionText, WritesReleasesAndBetas)
{
    // All three numbers are written, so "2.1" comes back as "2.1.0", not as the text it was read
    // from. The beta number 99 of a release does not appear.
    EXPECT_EQ (VersionNumber::fromString ("1.5.0").toString(), "1.5.0");
    EXPECT_EQ (VersionNumber::fromString ("1.5.1 beta 2").toString(), "1.5.1 beta 2");
    EXPECT_EQ (VersionNumber::fromString ("2.1").toString(), "2.1.0");
}
} // namespace
