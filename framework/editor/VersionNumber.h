#pragma once

#include <juce_core/juce_core.h>

namespace brevin
{

/** A product version: three numbers and, for a pre-release, a beta number.

    Versions are ordered by major, then minor, then patch number; of two versions with the same
    three numbers, a release outranks every beta, and betas are ordered by their beta number.
    A release carries the beta number 99, which takes no part in the order.
*/
struct VersionNumber
{
    int major = 0;
    int minor = 0;
    int patch = 0;
    int betaNumber = 0;
    bool isBeta = false;

    /** Reads a version text such as "1.5.0" or "1.5.1 beta 2" (see parseVersionString). */
    static VersionNumber fromString (const juce::String& text);

    /** Negative, zero or positive as a is older than, the same as or newer than b. */
    static int compare (const VersionNumber& a, const VersionNumber& b) noexcept;

    /** The version as text, "1.5.0" or "1.5.1 beta 2". */
    juce::String toString() const;

    friend bool operator<(const VersionNumber& a, const VersionNumber& b) noexcept { return compare (a, b) < 0; }
    friend bool operator> (const VersionNumber& a, const VersionNumber& b) noexcept { return compare (a, b) > 0; }
    friend bool operator<= (const VersionNumber& a, const VersionNumber& b) noexcept { return compare (a, b) <= 0; }
    friend bool operator>= (const VersionNumber& a, const VersionNumber& b) noexcept { return compare (a, b) >= 0; }
    friend bool operator== (const VersionNumber& a, const VersionNumber& b) noexcept { return compare (a, b) == 0; }
    friend bool operator!= (const VersionNumber& a, const VersionNumber& b) noexcept { return compare (a, b) != 0; }
};

/** Reads a version text.

    When the text contains the word "beta" (in any case), the version is a beta whose number is
    read from the text after the first "beta", and the three numbers from the text before it.
    Otherwise the version is a release, with beta number 99. The numbers are separated by points
    (double quotes group, so a point inside them does not separate); each is read like the
    standard atoi (leading blanks and a sign allowed, reading stops at the first non-digit, no
    digits give 0), a missing one is 0 and any after the third are ignored. So "2.1" is 2.1.0,
    "1.2.3.4" is 1.2.3 and "1.5.0b3" is the release 1.5.0.
*/
void parseVersionString (const juce::String& text, int& major, int& minor, int& patch, bool& isBeta, int& betaNumber);

} // namespace brevin
