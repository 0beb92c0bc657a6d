#pragma once

#include <juce_core/juce_core.h>

namespace brevin
{

/** The number that a text from outside (a preset file, a host's state, a host's text entry)
    begins with, read as juce::String::getDoubleValue reads it: blanks, a sign, digits with at
    most one point and an exponent, or "nan" and "inf"; 0 when the text begins with no number.

    One difference: an exponent of more than nine digits (leading zeros aside) counts as the
    largest nine-digit one of its sign, so that the value is infinite or zero, as it would be in
    full. JUCE's reader overflows an int on such an exponent, which is undefined.
*/
double doubleFromText (const juce::String& text);

} // namespace brevin
