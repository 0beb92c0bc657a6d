/*
 * Checks the table of note values and the conversions around it: from ratio, tempo and time
 * signature to seconds, and from seconds, ratios or raw values back to an index. A table written
 * out by hand serves as the reference, and each row is converted to a length and back to its
 * index. The other tests cover ties, out-of-range input, NaN and first use from several threads.
 */
#include <gtest/gtest.h>

#include "plugin/engine/tempo/TempoDivisions.h"

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace
{
struct Row
{
    const char* label;
    int num, den;
    // Worked out as num / den * 4 beats * 0.5 s per beat: 3/16 gives 0.375. Values are rounded to
    // seven decimals, hence the tolerance of 1e-6 in the comparison.
    double secondsAt120In4;
};

// The order is triplet, plain, dotted for each note, so lengths do not rise steadily with the
// index: "1/16d" (0.1875 s) stands before "1/8T" (0.1667 s). A nearest search cannot rely on
// sorted lengths.
const Row expectedTable[] = {
    { "1/16T", 2, 48, 0.0833333 },
    { "1/16", 1, 16, 0.125 },
    { "1/16d", 3, 32, 0.1875 },
    { "1/8T", 2, 24, 0.1666667 },
    { "1/8", 1, 8, 0.25 },
    { "1/8d", 3, 16, 0.375 },
    { "1/4T", 2, 12, 0.3333333 },
    { "1/4", 1, 4, 0.5 },
    { "1/4d", 3, 8, 0.75 },
    { "1/2T", 1, 3, 0.6666667 },
    { "1/2", 1, 2, 1.0 },
    { "1/2d", 3, 4, 1.5 },
    { "1/1T", 2, 3, 1.3333333 },
    { "1/1", 1, 1, 2.0 },
    { "1/1d", 3, 2, 3.0 },
    { "2/1T", 4, 3, 2.6666667 },
    { "2/1", 2, 1, 4.0 },
    { "2/1d", 3, 1, 6.0 },
};
} // namespace

TEST (TempoDivisions, TableHoldsTheEighteenNoteValuesInOrder)
{
    // Fatal checks, because the loop uses this count to index the expected rows.
    ASSERT_EQ (TempoDivisions::count, 18);
    ASSERT_EQ (TempoDivisions::labels().size(), 18);

    for (int i = 0; i < TempoDivisions::count; ++i)
    {
        SCOPED_TRACE (i);
        const auto& row = expectedTable[i];
        const auto& d = TempoDivisions::get (i);
        EXPECT_STREQ (d.label, row.label);
        EXPECT_EQ (TempoDivisions::labels()[i], juce::String (row.label));
        EXPECT_EQ (d.num, row.num);
        EXPECT_EQ (d.den, row.den);
        EXPECT_NEAR (TempoDivisions::divisionSeconds (d.num, d.den, 120.0, 4), row.secondsAt120In4, 1.0e-6);
        // At 120 BPM in 6/8 the beat is an eighth note: everything lasts twice as long.
        EXPECT_NEAR (TempoDivisions::divisionSeconds (d.num, d.den, 120.0, 8), 2.0 * row.secondsAt120In4, 2.0e-6);
        // Every exact length finds its own index, in both metres.
        EXPECT_EQ (TempoDivisions::nearestDivision (row.secondsAt120In4, 120.0, 4), i);
        EXPECT_EQ (TempoDivisions::nearestDivision (2.0 * row.secondsAt120In4, 120.0, 8), i);
        EXPECT_EQ (TempoDivisions::divisionIndexOf (d.num, d.den), i);
    }
}

TEST (TempoDivisions, QuarterNoteFollowsTheTimeSignatureDenominator)
{
    // The denominator names the note that gets the beat. At 0.5 s per beat a quarter is one beat
    // in 4, two in 8 and half of one in 2.
    EXPECT_FLOAT_EQ (TempoDivisions::divisionSeconds (1, 4, 120.0, 4), 0.5f);
    EXPECT_FLOAT_EQ (TempoDivisions::divisionSeconds (1, 4, 120.0, 8), 1.0f);
    EXPECT_FLOAT_EQ (TempoDivisions::divisionSeconds (1, 4, 120.0, 2), 0.25f);
}

TEST (TempoDivisions, NearestDivisionAt120In4)
{
    struct Case
    {
        double seconds;
        int expected;
    };
    // For 0.3 the distances are 0.033 to "1/4T" and 0.05 to "1/8", so index 6 wins.
    const Case cases[] = {
        { 0.38, 5 }, // "1/8d"
        { 0.5, 7 },  // "1/4"
        { 0.3, 6 },  // "1/4T"
        { 0.33, 6 },
        { 10.0, 17 },  // longer than any: the longest
        { 0.0, 0 },    // shorter than any: the shortest
        { 0.4375, 5 }, // halfway between "1/8d" and "1/4": the lower index wins
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.seconds);
        EXPECT_EQ (TempoDivisions::nearestDivision (c.seconds, 120.0, 4), c.expected);
    }
}

TEST (TempoDivisions, NearestDivisionIn6Of8)
{
    // 0.5 s is an eighth note at 120 BPM when the beat is an eighth.
    EXPECT_EQ (TempoDivisions::nearestDivision (0.5, 120.0, 8), 4);
    EXPECT_EQ (TempoDivisions::nearestDivision (1.0, 120.0, 8), 7);
}

TEST (TempoDivisions, TempoAtOrBelowOneBpmCountsAsOne)
{
    const auto atOne = TempoDivisions::divisionSeconds (1, 4, 1.0, 4);
    EXPECT_FLOAT_EQ (atOne, 60.0f);

    // NaN belongs to this rule too. Comparisons with NaN are false, so a lower limit on the tempo
    // must be written so that NaN also ends up at one.
    for (const double tempo : { 0.5, 0.0, -120.0, std::numeric_limits<double>::quiet_NaN() })
    {
        SCOPED_TRACE (tempo);
        EXPECT_FLOAT_EQ (TempoDivisions::divisionSeconds (1, 4, tempo, 4), atOne);
        // At one BPM a beat lasts 60 s, so 60 s is a quarter note, index 7.
        EXPECT_EQ (TempoDivisions::nearestDivision (60.0, tempo, 4), 7);
    }
}

TEST (TempoDivisions, ZeroDenominatorCountsAsOne)
{
    // Both sides come to 2 s, a whole note at 120 BPM.
    EXPECT_FLOAT_EQ (TempoDivisions::divisionSeconds (1, 0, 120.0, 4), TempoDivisions::divisionSeconds (1, 1, 120.0, 4));
}

TEST (TempoDivisions, NotANumberDurationGivesFirstIndex)
{
    EXPECT_EQ (TempoDivisions::nearestDivision (std::numeric_limits<double>::quiet_NaN(), 120.0, 4), 0);
    // A finite but enormous duration also gives index 0, unlike the 10 s above, which gives the
    // longest note.
    EXPECT_EQ (TempoDivisions::nearestDivision (1.0e9, 120.0, 4), 0);
}

TEST (TempoDivisions, IndicesOutsideTheTableMeanAQuarterNote)
{
    for (const int index : { -1, 18, 1000, std::numeric_limits<int>::min() })
    {
        SCOPED_TRACE (index);
        const auto d = TempoDivisions::ratioOf (index);
        EXPECT_EQ (d.num, 1);
        EXPECT_EQ (d.den, 4);
    }

    // The first and last rows still return their own ratios, so the fallback starts just outside
    // them.
    EXPECT_EQ (TempoDivisions::ratioOf (17).num, 3);
    EXPECT_EQ (TempoDivisions::ratioOf (0).den, 48);
    EXPECT_EQ (TempoDivisions::divisionIndexOf (5, 7), TempoDivisions::quarterIndex);
    EXPECT_EQ (TempoDivisions::divisionIndexOf (1, 12), TempoDivisions::quarterIndex); // not reduced: 2/24 is "1/8T"
}

TEST (TempoDivisions, ValuesTruncateToIndices)
{
    struct Case
    {
        double value;
        int index;
    };
    // Values strictly between -1 and 18 are cut towards zero, which is why -0.5 gives 0; the rest
    // give -1. The range has to be tested before the conversion, since casting NaN or 1.0e300 to
    // int is undefined.
    const Case cases[] = {
        { 0.0, 0 },
        { 5.9, 5 },
        { 17.0, 17 },
        { 17.99, 17 },
        { -0.5, 0 },
        { 18.0, -1 },
        { -1.0, -1 },
        { 1.0e300, -1 },
        { -1.0e300, -1 },
        { std::numeric_limits<double>::quiet_NaN(), -1 },
        { std::numeric_limits<double>::infinity(), -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        EXPECT_EQ (TempoDivisions::indexOfValue (c.value), c.index);
    }
}

TEST (TempoDivisions, LabelsAreMadeOnceForAllThreads)
{
    // Sized before the threads start: each one writes only its own element and nothing
    // reallocates, so no lock is needed.
    std::vector<const juce::StringArray*> seen (8, nullptr);
    std::vector<std::thread> threads;

    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back ([&seen, i]
                              { seen[i] = &TempoDivisions::labels(); });

    // Joining makes the writes visible here, so the pointers may be read only after this loop.
    for (auto& t : threads)
        t.join();

    // Equal addresses mean that all threads got the same array, not just equal text.
    for (const auto* s : seen)
        EXPECT_EQ (s, &TempoDivisions::labels());
}
