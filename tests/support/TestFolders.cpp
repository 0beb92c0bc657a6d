/*
 * Gives the process one temporary root and derives the home and both support folders from it by
 * name. Initialising comes first, since until then the root is an empty path; resets may follow
 * between tests, and cleaning up comes last and deletes the whole tree.
 */
#include "support/TestFolders.h"

#include "framework/model/SupportFolders.h"

#include <cstdlib>

namespace vantor::test
{

namespace
{
juce::File& rootFolder()
{
    static juce::File folder;
    return folder;
}
} // namespace

void TestFolders::initialiseForProcess()
{
    auto base = juce::File::getSpecialLocation (juce::File::tempDirectory);
    if (! base.isDirectory())
        base = juce::File ("/tmp");

    // The random number keeps test processes that run at once apart. This only picks a free name;
    // the folder is made next.
    rootFolder() = base.getNonexistentChildFile ("vantor-tests-" + juce::String (juce::Random::getSystemRandom().nextInt64()), {}, false);
    rootFolder().createDirectory();
    home().createDirectory();
    userBase().createDirectory();
    systemBase().createDirectory();

    ::setenv ("HOME", home().getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_CONFIG_HOME", home().getChildFile (".config").getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_DATA_HOME", home().getChildFile (".local/share").getFullPathName().toRawUTF8(), 1);
    ::setenv (brevin::SupportFolders::userEnvironmentVariable, userBase().getFullPathName().toRawUTF8(), 1);
    ::setenv (brevin::SupportFolders::systemEnvironmentVariable, systemBase().getFullPathName().toRawUTF8(), 1);

    brevin::SupportFolders::setRoots (userBase(), systemBase());
}

void TestFolders::cleanUpForProcess()
{
    // The root stays an empty File until initialised, so cleaning up before that deletes nothing.
    if (rootFolder() != juce::File() && rootFolder().isDirectory())
        rootFolder().deleteRecursively();
}

juce::File TestFolders::root() { return rootFolder(); }
juce::File TestFolders::home() { return rootFolder().getChildFile ("home"); }
juce::File TestFolders::userBase() { return rootFolder().getChildFile ("user-support"); }
juce::File TestFolders::systemBase() { return rootFolder().getChildFile ("system-support"); }

// The home folder is left alone, so what one test writes there remains for later tests in the
// process.
void TestFolders::resetSupportFolders()
{
    userBase().deleteRecursively();
    systemBase().deleteRecursively();
    userBase().createDirectory();
    systemBase().createDirectory();
}

} // namespace vantor::test
