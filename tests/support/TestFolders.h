#pragma once

#include <juce_core/juce_core.h>

namespace vantor::test
{

/** The temporary folders of one test process: a home folder and the two support bases. */
struct TestFolders
{
    static void initialiseForProcess();
    static void cleanUpForProcess();

    static juce::File root();
    static juce::File home();
    static juce::File userBase();
    static juce::File systemBase();

    /** Empties both support bases (a test that wants a fresh machine calls it in its SetUp). */
    static void resetSupportFolders();
};

} // namespace vantor::test
