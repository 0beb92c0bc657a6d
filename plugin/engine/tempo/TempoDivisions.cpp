/*
 * Converts between note values, table indices and seconds. A length is first worked out in beats
 * and then multiplied by the seconds per beat, in single precision both in divisionSeconds() and
 * in nearestDivision(). The order of the table is the index order that the lookups and labels()
 * share.
 */
#include "plugin/engine/tempo/TempoDivisions.h"

#include <array>
#include <cmath>

namespace
{
constexpr std::array<TempoDivision, TempoDivisions::count> table { {
    { "1/16T", 2, 48 },
    { "1/16", 1, 16 },
    { "1/16d", 3, 32 },
    { "1/8T", 2, 24 },
    { "1/8", 1, 8 },
    { "1/8d", 3, 16 },
    { "1/4T", 2, 12 },
    { "1/4", 1, 4 },
    { "1/4d", 3, 8 },
    { "1/2T", 1, 3 },
    { "1/2", 1, 2 },
    { "1/2d", 3, 4 },
    { "1/1T", 2, 3 },
    { "1/1", 1, 1 },
    { "1/1d", 3, 2 },
    { "2/1T", 4, 3 },
    { "2/1", 2, 1 },
    { "2/1d", 3, 1 },
} };

// Seconds per beat; a NaN tempo counts as the floor too.
float secondsPerBeat (double tempo) noexcept
{
    return 60.0f / (float) (tempo > 1.0 ? tempo : 1.0);
}

float wholeNoteBeats (int num, int den, int timeSigDenominator) noexcept
{
    // A 3/16 in 6/8 is 3 * 8 / 16 = 1.5 beats, which lasts 0.75 s at 120 BPM.
    return (float) (num * timeSigDenominator) / (float) juce::jmax (den, 1);
}
} // namespace

const TempoDivision& TempoDivisions::get (int index) noexcept
{
    jassert (juce::isPositiveAndBelow (index, count));
    return table[(size_t) juce::jlimit (0, count - 1, index)];
}

TempoDivision TempoDivisions::ratioOf (int index) noexcept
{
    // Falls back to 1/4 where get() would clamp to the nearer end, so the -1 of indexOfValue()
    // does not become 1/16T.
    return table[(size_t) (juce::isPositiveAndBelow (index, count) ? index : quarterIndex)];
}

int TempoDivisions::indexOfValue (double value) noexcept
{
    // Compare before converting: a NaN or huge double must never reach the integer cast.
    if (! (value > -1.0 && value < (double) count))
        return -1;

    // -0.5 becomes 0 and 17.9 becomes 17.
    return (int) value;
}

float TempoDivisions::divisionSeconds (int num, int den, double tempo, int timeSigDenominator) noexcept
{
    return wholeNoteBeats (num, den, timeSigDenominator) * secondsPerBeat (tempo);
}

int TempoDivisions::nearestDivision (double seconds, double tempo, int timeSigDenominator) noexcept
{
    const auto k = secondsPerBeat (tempo);
    auto best = 1.0e6f;
    auto result = 0;

    for (int i = 0; i < count; ++i)
    {
        const auto& d = table[(size_t) i];
        const auto s = wholeNoteBeats (d.num, d.den, timeSigDenominator) * k;
        const auto dist = std::abs ((float) ((double) s - seconds));

        // Tested before best is lowered, or no entry could win. The strict comparison keeps the
        // earlier entry on a tie and fails for a NaN distance, leaving result at 0.
        if (best > dist)
            result = i;

        best = juce::jmin (best, dist);
    }

    return result;
}

int TempoDivisions::divisionIndexOf (int num, int den) noexcept
{
    // Both numbers must match as listed: 2/48 finds index 0, but the equal ratio 1/24 gives
    // quarterIndex.
    for (int i = 0; i < count; ++i)
        if (table[(size_t) i].num == num && table[(size_t) i].den == den)
            return i;

    return quarterIndex;
}

const juce::StringArray& TempoDivisions::labels()
{
    static const juce::StringArray shared = []
    {
        juce::StringArray s;
        for (const auto& d : table)
            s.add (d.label);
        return s;
    }();

    return shared;
}
