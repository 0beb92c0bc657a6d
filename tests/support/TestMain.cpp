#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

#include "framework/model/SupportFolders.h"
#include "support/TestFolders.h"
#include "support/WindowSystemAtoms.h"

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    // Every test process gets its own temporary home and support folders, so that no test reads
    // or writes the real user's files. The environment variables also reach plug-in binaries
    // that a test loads into this process.
    vantor::test::TestFolders::initialiseForProcess();

    // Windows need a few atoms that a window manager would have made (see the function).
    vantor::test::nameWindowManagerAtoms();

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juceInitialiser;
        result = RUN_ALL_TESTS();
    }

    vantor::test::TestFolders::cleanUpForProcess();
    return result;
}
