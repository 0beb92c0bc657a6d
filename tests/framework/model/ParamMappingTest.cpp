/*
 * Checks how float, int and bool parameters turn plain values into the 0 to 1 range and back, and
 * how they show values as text. Most tests are tables: a case struct holds the inputs and the
 * expected result, and one test body builds a parameter from each row. The skew that bends the
 * float mapping is tested through the mapping and also directly. Halves round to the even
 * neighbour throughout the int cases, in the mapping as well as in the texts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "framework/model/ParamBool.h"
#include "framework/model/ParamFloat.h"
#include "framework/model/ParamInt.h"

using brevin::Param;
using brevin::ParamBool;
using brevin::ParamFloat;
using brevin::ParamInt;

namespace
{
constexpr auto inf = std::numeric_limits<double>::infinity();
const auto nan = std::numeric_limits<double>::quiet_NaN();

// Builds a parameter whose default is its minimum. A bool ignores both bounds, and a NaN centre,
// the default, means that no skew is set.
std::unique_ptr<Param> makeParam (int kind, double minimum, double maximum, double centre = nan)
{
    std::unique_ptr<Param> param;

    if (kind == Param::floatKind)
        param = std::make_unique<ParamFloat> ("p", "P", "", minimum, maximum, 0.01, minimum);
    else if (kind == Param::intKind)
        param = std::make_unique<ParamInt> ("p", "P", "", minimum, maximum, minimum);
    else
        param = std::make_unique<ParamBool> ("p", "P", 0);

    // NaN differs from everything, itself included, so only isnan can recognise the missing
    // centre.
    if (! std::isnan (centre))
        param->setSkewForCentre (centre);

    return param;
}

//==============================================================================
struct MappingCase
{
    const char* description;
    int kind;
    double minimum, maximum, centre;
    // The two directions have separate expectations because they need not be inverse: a bool
    // normalises 0.3 to 0.3 but denormalises 0.3 to 0.
    double plain;      // normalise (plain) == normalised
    double normalised; // denormalise (normalised) == denormalisedBack
    double denormalisedBack;
};

// GoogleTest prints a failing row through this operator, so the description appears instead of raw
// bytes.
std::ostream& operator<< (std::ostream& os, const MappingCase& c) { return os << c.description; }

class ParamMapping : public ::testing::TestWithParam<MappingCase>
{
};

TEST_P (ParamMapping, NormaliseAndDenormalise)
{
    const auto& c = GetParam();
    auto param = makeParam (c.kind, c.minimum, c.maximum, c.centre);

    // The tolerances absorb the rounding of the power and logarithm in skewed mappings; the second
    // is wider because plain values reach 20000.
    EXPECT_NEAR (param->normalise (c.plain), c.normalised, 1.0e-12);
    EXPECT_NEAR (param->denormalise (c.normalised), c.denormalisedBack, 1.0e-9);
}

// Linear rows follow (plain - minimum) / span: -24 in -60 to 12 gives 36 / 72 = 0.5. For 0 to 2
// with centre 0.5 the skew is log (0.5) / log (0.25) = 0.5, so plain 1 gives (1 / 2) to the power
// 0.5, the square root of one half. A zero span has no such quotient and is expected to give 0.
INSTANTIATE_TEST_SUITE_P (
    Table,
    ParamMapping,
    ::testing::Values (
        MappingCase { "float linear", Param::floatKind, 0, 10, nan, 2.5, 0.25, 2.5 },
        MappingCase { "float linear with negative minimum", Param::floatKind, -60, 12, nan, -24, 0.5, -24 },
        MappingCase { "float skewed, centre at one half", Param::floatKind, 0, 2, 0.5, 0.5, 0.5, 0.5 },
        MappingCase { "float skewed, top", Param::floatKind, 0, 2, 0.5, 2, 1, 2 },
        MappingCase { "float skewed, bottom", Param::floatKind, 0, 2, 0.5, 0, 0, 0 },
        MappingCase { "float skewed, inside", Param::floatKind, 0, 2, 0.5, 1, std::sqrt (0.5), 1 },
        MappingCase { "float skewed frequency", Param::floatKind, 20, 20000, 1000, 1000, 0.5, 1000 },
        MappingCase { "float of zero span normalises to 0", Param::floatKind, 1, 1, nan, 1, 0, 1 },
        MappingCase { "int linear", Param::intKind, 0, 10, nan, 3, 0.3, 3 },
        MappingCase { "int 0..1, a half rounds to even", Param::intKind, 0, 1, nan, 0, 0, 0 },
        MappingCase { "int of zero span normalises to 0", Param::intKind, 3, 3, nan, 3, 0, 3 },
        MappingCase { "bool on", Param::boolKind, 0, 1, nan, 1, 1, 1 },
        MappingCase { "bool below a half is off", Param::boolKind, 0, 1, nan, 0.3, 0.3, 0 },
        MappingCase { "bool above a half is on", Param::boolKind, 0, 1, nan, 0.7, 0.7, 1 },
        MappingCase { "bool at a half is off", Param::boolKind, 0, 1, nan, 0.5, 0.5, 0 }));

struct IntDenormaliseCase
{
    double minimum, maximum, normalised, expected;
};

class ParamIntDenormalise : public ::testing::TestWithParam<IntDenormaliseCase>
{
};

TEST_P (ParamIntDenormalise, RoundsHalvesToEven)
{
    const auto& c = GetParam();
    ParamInt param ("p", "P", "", c.minimum, c.maximum, c.minimum);
    // Compared exactly, since a whole number is expected. For -2 to 2, 0.375 gives -2 + 1.5 =
    // -0.5, which rounds to zero; EXPECT_EQ accepts a zero of either sign.
    EXPECT_EQ (param.denormalise (c.normalised), c.expected);
}

// The rows with 1.5 and 2.5 both expect 2, which rounding halves up or away from zero would not
// give.
INSTANTIATE_TEST_SUITE_P (Table,
                          ParamIntDenormalise,
                          ::testing::Values (IntDenormaliseCase { 0, 1, 0.5, 0 },
                                             IntDenormaliseCase { 0, 1, 0.75, 1 },
                                             IntDenormaliseCase { 0, 1, 0.25, 0 },
                                             IntDenormaliseCase { 0, 3, 0.5, 2 },     // 1.5
                                             IntDenormaliseCase { 0, 5, 0.5, 2 },     // 2.5
                                             IntDenormaliseCase { -2, 2, 0.125, -2 }, // -1.5
                                             IntDenormaliseCase { -2, 2, 0.375, 0 },  // -0.5
                                             IntDenormaliseCase { 0, 17, 1, 17 }));

//==============================================================================
struct TextCase
{
    const char* description;
    int kind;
    float value;
    // Zero means no limit. A positive length cuts the finished text of a float, while an int
    // ignores it.
    int maximumLength;
    const char* expected;
};

std::ostream& operator<< (std::ostream& os, const TextCase& c) { return os << c.description; }

class ParamText : public ::testing::TestWithParam<TextCase>
{
};

TEST_P (ParamText, GetText)
{
    const auto& c = GetParam();
    // The range -100 to 10000 covers the values in the table, so no expected text depends on
    // clamping.
    auto param = makeParam (c.kind, -100, 10000);
    EXPECT_EQ (param->getText (c.value, c.maximumLength), juce::String (c.expected));
}

// The cut drops characters without rounding again: 1234.5 becomes "1234.50" and its first five
// characters are "1234.", point included. For ints, -0.4 rounds to zero and must not show a minus
// sign.
INSTANTIATE_TEST_SUITE_P (
    Table,
    ParamText,
    ::testing::Values (
        TextCase { "float, two decimals", Param::floatKind, 3.14159f, 0, "3.14" },
        TextCase { "float, cut to three characters", Param::floatKind, 3.14159f, 3, "3.1" },
        TextCase { "float, whole value", Param::floatKind, 2.0f, 0, "2.00" },
        TextCase { "float, negative", Param::floatKind, -12.5f, 0, "-12.50" },
        TextCase { "float, length above the text", Param::floatKind, 1.5f, 10, "1.50" },
        TextCase { "float, cut after the point", Param::floatKind, 1234.5f, 5, "1234." },
        TextCase { "int, a half rounds down to even", Param::intKind, 2.5f, 0, "2" },
        TextCase { "int, a half rounds up to even", Param::intKind, 3.5f, 0, "4" },
        TextCase { "int, negative half", Param::intKind, -2.5f, 0, "-2" },
        TextCase { "int, no negative zero", Param::intKind, -0.4f, 0, "0" },
        TextCase { "int ignores the maximum length", Param::intKind, 1234.0f, 2, "1234" },
        TextCase { "bool, a half is off", Param::boolKind, 0.5f, 0, "0" },
        TextCase { "bool, above a half is on", Param::boolKind, 0.51f, 0, "1" },
        TextCase { "bool, on", Param::boolKind, 1.0f, 0, "1" }));

struct FormatCase
{
    double value;
    int decimals;
    const char* expected;
};

class FormatValueWithDecimals : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P (FormatValueWithDecimals, WritesExactlyTheDecimals)
{
    const auto& c = GetParam();
    EXPECT_EQ (brevin::formatValueWithDecimals (c.value, c.decimals), juce::String (c.expected));
}

// Rounding may carry into the whole part, as 0.999 with two decimals gives "1.00". Infinity and
// NaN also get the point and zeros, so the number of characters after the point is the same for
// every value.
INSTANTIATE_TEST_SUITE_P (Table,
                          FormatValueWithDecimals,
                          ::testing::Values (FormatCase { 3.14159, 2, "3.14" },
                                             FormatCase { 2.0, 1, "2.0" },
                                             FormatCase { -1.5, 3, "-1.500" },
                                             FormatCase { 0.0, 2, "0.00" },
                                             FormatCase { 1.0e6, 1, "1000000.0" },
                                             FormatCase { 0.999, 2, "1.00" },
                                             FormatCase { inf, 2, "inf.00" },
                                             FormatCase { -inf, 1, "-inf.0" },
                                             FormatCase { nan, 2, "nan.00" }));

//==============================================================================
struct SkewCase
{
    const char* description;
    double minimum, maximum, centre, expectedSkew;
};

std::ostream& operator<< (std::ostream& os, const SkewCase& c) { return os << c.description; }

class ParamSkewForCentre : public ::testing::TestWithParam<SkewCase>
{
};

TEST_P (ParamSkewForCentre, SetsSkewOnlyForACentreInsideTheRange)
{
    const auto& c = GetParam();
    ParamFloat param ("p", "P", "", c.minimum, c.maximum, 0.01, c.minimum);
    // Differs from both 1 and the results expected for usable centres, so a row that expects 0.7
    // proves that the call left the skew unchanged.
    param.skew = 0.7; // an earlier skew, which an unusable centre must leave alone

    param.setSkewForCentre (c.centre);
    EXPECT_DOUBLE_EQ (param.skew, c.expectedSkew);
    // Names the danger at the edges: the formula divides by log ((centre - minimum) / span), which
    // is log (1) = 0 for a centre at the maximum and has no usable value for a zero span.
    EXPECT_TRUE (std::isfinite (param.skew));
}

// The usable rows follow log (0.5) / log ((centre - minimum) / span). A centre of 1 in 0 to 2
// gives log (0.5) / log (0.5) = 1, which is linear; 1000 in 20 to 20000 gives about 0.23.
INSTANTIATE_TEST_SUITE_P (
    Table,
    ParamSkewForCentre,
    ::testing::Values (
        SkewCase { "centre at a quarter", 0, 2, 0.5, 0.5 },
        SkewCase { "centre in the middle is linear", 0, 2, 1, 1.0 },
        SkewCase { "frequency centre", 20, 20000, 1000, std::log (0.5) / std::log (980.0 / 19980.0) },
        SkewCase { "centre at the minimum", 0, 2, 0, 0.7 },
        SkewCase { "centre at the maximum", 0, 2, 2, 0.7 },
        SkewCase { "centre below the range", 0, 2, -1, 0.7 },
        SkewCase { "centre above the range", 0, 2, 3, 0.7 },
        SkewCase { "NaN centre", 0, 2, nan, 0.7 },
        SkewCase { "zero span", 1, 1, 1, 0.7 },
        SkewCase { "reversed bounds", 2, 0, 1, 0.7 }));

//==============================================================================
TEST (ParamValueText, LooksUpTheNearestWholeNumberHalvesToEven)
{
    ParamInt param ("p", "P", "", -91, 17, 0);
    param.setValueText (0, "free");
    param.setValueText (1, "1/4");
    param.setValueText (-91, "-inf");
    param.setValueText (1, "1/8"); // replaces

    // 0.5 lies halfway between 0 and 1 and goes to the even 0, so it finds "free", while 0.6 goes
    // to 1. 1.5 goes to 2, which has no text. The last four cannot be turned into an int, so they
    // have to give an empty text instead of hitting some entry by overflow.
    const std::pair<double, const char*> cases[] = {
        { 0, "free" },
        { 0.4, "free" },
        { -0.4, "free" },
        { 0.5, "free" },
        { 0.6, "1/8" },
        { 1.5, "" },
        { 2, "" },
        { -91, "-inf" },
        { 1.0e12, "" },
        { -1.0e12, "" },
        { nan, "" },
        { inf, "" },
    };

    for (const auto& [value, expected] : cases)
    {
        // Adds the looked-up value to a failure message, which would otherwise not tell the cases
        // apart.
        SCOPED_TRACE (value);
        EXPECT_EQ (param.getValueText (value), juce::String (expected));
    }

    // Three keys remain: the second text for 1 replaced the first, and looking up absent values
    // added none.
    EXPECT_EQ (param.valueTexts.size(), 3u);
}

} // namespace
