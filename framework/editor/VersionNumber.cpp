/*
 * Reads version texts into numbers, orders versions and writes them back as text. Parsing first
 * cuts the text at "beta", then splits the part before it at the points. What toString writes for
 * non-negative numbers parses back to an equal version.
 */
#include "framework/editor/VersionNumber.h"

#include "framework/editor/LeadingInteger.h"

namespace brevin
{

namespace
{
constexpr int releaseBetaNumber = 99;

// Compares instead of subtracting, because a - b could overflow for numbers far apart.
int compareNumbers (int a, int b) noexcept
{
    return a < b ? -1 : (a > b ? 1 : 0);
}
} // namespace

void parseVersionString (const juce::String& text, int& major, int& minor, int& patch, bool& isBeta, int& betaNumber)
{
    auto numbers = text;
    const auto betaStart = text.indexOfIgnoreCase ("beta");

    if (betaStart >= 0)
    {
        isBeta = true;
        // Skips the four letters of "beta": "1.5.1 beta 2" gives beta number 2 and leaves "1.5.1"
        // for the split below.
        betaNumber = parseLeadingInt (text.substring (betaStart + 4).trim());
        numbers = text.substring (0, betaStart).trim();
    }
    else
    {
        isBeta = false;
        betaNumber = releaseBetaNumber;
        numbers = text.trim();
    }

    juce::StringArray pieces;
    pieces.addTokens (numbers, ".", "\"");

    major = pieces.size() > 0 ? parseLeadingInt (pieces[0]) : 0;
    minor = pieces.size() > 1 ? parseLeadingInt (pieces[1]) : 0;
    patch = pieces.size() > 2 ? parseLeadingInt (pieces[2]) : 0;
}

VersionNumber VersionNumber::fromString (const juce::String& text)
{
    VersionNumber version;
    parseVersionString (text, version.major, version.minor, version.patch, version.isBeta, version.betaNumber);
    return version;
}

int VersionNumber::compare (const VersionNumber& a, const VersionNumber& b) noexcept
{
    // A non-zero result decides at once, so a later number counts only when all earlier ones are
    // equal.
    if (const auto c = compareNumbers (a.major, b.major))
        return c;
    if (const auto c = compareNumbers (a.minor, b.minor))
        return c;
    if (const auto c = compareNumbers (a.patch, b.patch))
        return c;

    // Same three numbers: a release outranks its betas, whatever their number.
    if (a.isBeta != b.isBeta)
        return a.isBeta ? -1 : 1;

    // Two releases are equal whatever their beta numbers, so a default-constructed version (beta
    // number 0) equals a parsed "0.0.0" (99).
    return a.isBeta ? compareNumbers (a.betaNumber, b.betaNumber) : 0;
}

juce::String VersionNumber::toString() const
{
    juce::String text;
    text << major << '.' << minor << '.' << patch;

    if (isBeta)
        text << " beta " << betaNumber;

    return text;
}

} // namespace brevin
