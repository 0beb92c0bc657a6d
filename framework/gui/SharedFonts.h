#pragma once

#include <juce_graphics/juce_graphics.h>

namespace brevin
{

/** The process-wide holder of the three embedded typefaces (Montserrat Regular and Bold, Noto
    Mono), as fonts of JUCE's default height.

    Every look-and-feel acquires it when built and releases it when destroyed: the first one
    parses the typefaces, the last one frees them, and a later one parses them anew. The count of
    users and the holder pointer change only under a spin lock, so look-and-feels of several
    editors may come and go in any order.
*/
class SharedFonts
{
public:
    /** Counts one more user, creating the holder for the first; never null. */
    static SharedFonts* acquire();

    /** Counts one user less; the last one deletes the holder. */
    static void release();

    /** The number of users and whether the holder exists (for diagnostics and tests). */
    static int getNumUsers();
    static bool exists();

    const juce::Font regular, bold, monospaced;

private:
    SharedFonts();

    static juce::SpinLock lock;
    static int numUsers;
    static SharedFonts* holder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedFonts)
};

} // namespace brevin
