#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

#include "framework/model/SupportFolders.h"
#include "support/TestFolders.h"

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    // Every test process gets its own temporary home and support folders, so that no test reads
    // or writes the real user's files. The environment variables also reach plug-in binaries
    // that a test loads into this process.
    vantor::test::TestFolders::initialiseForProcess();

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juceInitialiser;
        result = RUN_ALL_TESTS();
    }

    vantor::test::TestFolders::cleanUpForProcess();
    return result;
}
