#pragma once

#include <juce_core/juce_core.h>

/** One note value of the tempo-division table: a ratio of a whole note, stored as listed
    (not reduced), and its label. */
struct TempoDivision
{
    const char* label;
    int num;
    int den;
};

/** The 18 note values shared by delay sync, tap tempo and the filter LFO's sync, from "1/16T"
    to "2/1d", each as triplet, plain and dotted. The lengths are therefore not ascending.

    The beat of the host tempo is one over the time-signature denominator, not a quarter note:
    at 120 BPM a "1/4" lasts 0.5 s in 4/4 and 1.0 s in 6/8. All conversions are pure and may run
    on any thread. */
class TempoDivisions
{
public:
    static constexpr int count = 18;

    /** The index that an out-of-range value falls back to ("1/4"). */
    static constexpr int quarterIndex = 7;

    /** The entry at a valid index (0..17). */
    static const TempoDivision& get (int index) noexcept;

    /** The ratio of an index; an index outside 0..17 gives 1/4. */
    static TempoDivision ratioOf (int index) noexcept;

    /** The division index of a parameter value: truncated toward zero; anything that is not a
        number inside 0..17 once truncated gives -1 (which ratioOf turns into 1/4). */
    static int indexOfValue (double value) noexcept;

    /** Seconds of num/den whole notes at a tempo (BPM) and time-signature denominator, in single
        precision. Tempos at or below 1 BPM count as 1; a den below 1 counts as 1. */
    static float divisionSeconds (int num, int den, double tempo, int timeSigDenominator) noexcept;

    /** The index of the division nearest to a duration in seconds; ties go to the lower index,
        and a duration that is not a number gives 0. */
    static int nearestDivision (double seconds, double tempo, int timeSigDenominator) noexcept;

    /** The first index whose ratio is exactly num/den; "1/4" when none is. */
    static int divisionIndexOf (int num, int den) noexcept;

    /** The 18 labels, made once per process on first use (thread-safe) and shared. */
    static const juce::StringArray& labels();

private:
    TempoDivisions() = delete;
};
