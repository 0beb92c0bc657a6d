/*
 * Checks the reading of a double from the start of a text in two ways. A table fixes single
 * results, including exponents too long for an int, and a random test compares the reader with
 * JUCE's own on thousands of short texts. Both judge equality with the same helper, which is
 * stricter than == about zeros and looser about NaN.
 */
#include <gtest/gtest.h>

#include "framework/model/NumberText.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

namespace
{
using brevin::doubleFromText;

constexpr auto inf = std::numeric_limits<double>::infinity();

// Comparing the bytes tells -0.0 from 0.0, which == treats as equal, so "-1e-999999999" has to
// keep its sign. NaN never equals itself and may have several bit patterns, hence the separate
// test.
bool sameNumber (double a, double b)
{
    return (std::isnan (a) && std::isnan (b)) || std::memcmp (&a, &b, sizeof (a)) == 0;
}

struct TextCase
{
    const char* text;
    double expected;
};

class NumberTextCases : public ::testing::TestWithParam<TextCase>
{
};

TEST_P (NumberTextCases, ReadsTheNumberTheTextBeginsWith)
{
    const auto& c = GetParam();
    const auto read = doubleFromText (c.text);
    EXPECT_TRUE (sameNumber (read, c.expected)) << "'" << c.text << "' read as " << read;
}

INSTANTIATE_TEST_SUITE_P (
    Table,
    NumberTextCases,
    ::testing::Values (
        // As JUCE reads them.
        TextCase { "0.38", 0.38 },
        TextCase { "  -12.5 dB", -12.5 },
        TextCase { "+2.5e+2", 250.0 },
        TextCase { "1E-3", 1.0e-3 },
        TextCase { "7.", 7.0 },
        TextCase { ".5", 0.5 },
        TextCase { "1e", 1.0 },
        TextCase { "1e+", 1.0 },
        TextCase { "abc", 0.0 },
        TextCase { "", 0.0 },
        TextCase { "e999999999999", 0.0 },
        TextCase { "-inf", -inf },
        TextCase { "1e999", inf },
        TextCase { "1e0000000000000000000005", 1.0e5 },
        TextCase { "123456789e-9", 0.123456789 },
        TextCase { "1e999999999", inf },
        TextCase { "-1e-999999999", -0.0 },
        // Exponents of ten digits and more, which overflow JUCE's int: infinite or zero, as
        // they are in full.
        TextCase { "1e36663333333", inf },
        TextCase { "-4.5e1000000000", -inf },
        TextCase { "1e-36663333333", 0.0 },
        TextCase { "-0.5E-99999999999999999999x", -0.0 },
        TextCase { "  +3e+0000012345678901", inf }));

TEST (NumberText, AgreesWithJucesReaderWhereverTheExponentIsShort)
{
    // Texts built from the pieces that matter, none with a run of more than nine digits.
    const char* pieces[] { "0", "1", "5", "9", "00", "123", ".", "e", "E", "-", "+", " ", "x", "nan", "inf", "\xc3\xa9" };
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    juce::Random random (36);

    for (int i = 0; i < 20000; ++i)
    {
        juce::String text;
        const auto length = random.nextInt (12);

        for (int j = 0; j < length; ++j)
            text += juce::String::fromUTF8 (pieces[random.nextInt ((int) std::size (pieces))]);

        int run = 0, longestRun = 0;

        for (const auto c : text)
        {
            run = juce::CharacterFunctions::isDigit (c) ? run + 1 : 0;
            longestRun = juce::jmax (longestRun, run);
        }

        // Pieces can join into longer runs, such as "123" four times for twelve digits. Nine
        // digits at most stay below 2147483647, so JUCE's int exponent cannot overflow and its
        // result can serve as the reference.
        if (longestRun > 9)
            continue;

        EXPECT_TRUE (sameNumber (doubleFromText (text), text.getDoubleValue())) << "'" << text << "'";
    }
}
} // namespace
