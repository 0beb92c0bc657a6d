#pragma once

#include <juce_core/juce_core.h>

#include <cstdio>
#include <cstdlib>

namespace vantor::fuzz
{

/** A failed check of a fuzz target: says what failed and aborts, which libFuzzer reports as a
    crash (and keeps the input), and which fails the test that replayed the input.
*/
[[noreturn]] inline void failFuzzCheck (const juce::String& what)
{
    std::fprintf (stderr, "fuzz check failed: %s\n", what.toRawUTF8());
    std::fflush (stderr);
    std::abort();
}

} // namespace vantor::fuzz
