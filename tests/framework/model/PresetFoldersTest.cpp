/*
 * Checks where PresetFolders puts its user and system folders, that it creates them, and how its
 * scan lists presets. The layout tests work under two stand-alone base folders from TestFolders
 * and look at the disk after createLayout or a folder call. The scan tests fill the fixture's bank
 * folder and compare names or relative paths, so the order counts as much as the content. The
 * comparison behind that order is also tested directly, on plain strings. Scans of trees with
 * links run under a watchdog that ends the process on a timeout.
 */
#include <gtest/gtest.h>

#include "framework/model/PresetFolders.h"
#include "support/PresetFolderFixtures.h"
#include "support/TestFolders.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

using brevin::PresetFolders;
using vantor::test::TestFolders;
using namespace vantor::test;

namespace
{
// The expected paths below spell maker and product out as literals, so a change here has to be
// made there too.
constexpr const char* maker = "Zentrel";
constexpr const char* product = "vantor";
// Has a leading dot and no wildcard, so tests can also append it to a bare name to form a file
// name.
constexpr const char* extension = ".vnpreset";

class PresetFoldersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must leave both base folders without a maker folder: the first test asserts that nothing
        // exists before it calls createLayout.
        TestFolders::resetSupportFolders();
        bank = TestFolders::root().getChildFile ("scan");
        // There is no TearDown, so leftovers of the previous test are removed here.
        bank.deleteRecursively();
        bank.createDirectory();
    }

    // The empty third argument means that no validity test is passed.
    juce::Array<juce::File> scanBank() const
    {
        return PresetFolders::scan (bank, extension, {});
    }

    juce::File bank;
};

// Runs a scan on its own thread and ends the process when it does not finish: a hung scan must
// fail the test rather than stall the suite.
juce::Array<juce::File> scanOrAbort (const juce::File& folder)
{
    // Shared by two threads, hence atomic.
    std::atomic<bool> finished { false };
    std::thread watchdog ([&finished]
                          {
        // 200 waits of 25 ms allow about 5 seconds; the flag is looked at between waits so that a
        // quick scan is not held up.
        for (int i = 0; i < 200 && ! finished; ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (25));

        if (! finished)
        {
            std::fputs ("scan did not finish\n", stderr);
            // Ends the whole process with status 2, without destructors or exit handlers, because
            // a thread stuck in a scan cannot be cancelled.
            std::_Exit (2);
        } });

    // The scan stays on the calling thread; the other thread only keeps time.
    auto result = PresetFolders::scan (folder, extension, {});
    // Set before join, or the watchdog would run to its limit and end the process after a scan
    // that had succeeded.
    finished = true;
    watchdog.join();
    return result;
}
} // namespace

TEST_F (PresetFoldersTest, FullLayoutIsCreatedUnderBothBasesWhenMissing)
{
    const auto user = TestFolders::userBase().getChildFile ("Zentrel/vantor");
    const auto system = TestFolders::systemBase().getChildFile ("Zentrel/vantor");
    // Without these two checks, folders left from earlier could pass for ones made by
    // createLayout.
    ASSERT_FALSE (user.exists());
    ASSERT_FALSE (system.exists());

    PresetFolders::createLayout (maker, product);

    for (const auto& folder : { user.getChildFile ("presets"), user.getChildFile ("presets/MIDI Programs"),
                                user.getChildFile ("midi"), system.getChildFile ("presets"),
                                system.getChildFile ("DesignersPresets"), system.getChildFile ("midi") })
    {
        SCOPED_TRACE (folder.getFullPathName());
        EXPECT_TRUE (folder.isDirectory());
    }

    // Nothing of the user's tree lands in the system's, and the other way round.
    EXPECT_FALSE (user.getChildFile ("DesignersPresets").exists());
    EXPECT_FALSE (system.getChildFile ("presets/MIDI Programs").exists());
}

TEST_F (PresetFoldersTest, EachOperationGivesItsPlaceAndCreatesIt)
{
    struct Case
    {
        juce::File folder;
        juce::File expected;
    };
    // createLayout is not called here: asking for a folder is itself expected to create it,
    // parents included. The calls run while the table is built, so the folders are on disk before
    // the first check.
    const Case cases[] = {
        { PresetFolders::userApplicationSupportFolder(), TestFolders::userBase() },
        { PresetFolders::systemApplicationSupportFolder(), TestFolders::systemBase() },
        { PresetFolders::userMakerFolder (maker), TestFolders::userBase().getChildFile ("Zentrel") },
        { PresetFolders::userProductFolder (maker, product), TestFolders::userBase().getChildFile ("Zentrel/vantor") },
        { PresetFolders::userPresetsFolder (maker, product), TestFolders::userBase().getChildFile ("Zentrel/vantor/presets") },
        { PresetFolders::midiProgramsFolder (maker, product), TestFolders::userBase().getChildFile ("Zentrel/vantor/presets/MIDI Programs") },
        { PresetFolders::userMidiFolder (maker, product), TestFolders::userBase().getChildFile ("Zentrel/vantor/midi") },
        { PresetFolders::systemMakerFolder (maker), TestFolders::systemBase().getChildFile ("Zentrel") },
        { PresetFolders::systemProductFolder (maker, product), TestFolders::systemBase().getChildFile ("Zentrel/vantor") },
        { PresetFolders::factoryPresetsFolder (maker, product), TestFolders::systemBase().getChildFile ("Zentrel/vantor/presets") },
        { PresetFolders::designersPresetsFolder (maker, product), TestFolders::systemBase().getChildFile ("Zentrel/vantor/DesignersPresets") },
        { PresetFolders::factoryMidiFolder (maker, product), TestFolders::systemBase().getChildFile ("Zentrel/vantor/midi") },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.expected.getFullPathName());
        EXPECT_EQ (c.folder, c.expected);
        EXPECT_TRUE (c.folder.isDirectory());
    }
}

TEST_F (PresetFoldersTest, DeletedUserPresetsFolderComesBackWithAnEmptyMidiProgramsBank)
{
    PresetFolders::createLayout (maker, product);
    // Kept as a plain path and used again below. Calling userPresetsFolder after the deletion
    // would create the folder itself and hide whether createLayout did.
    const auto presets = PresetFolders::userPresetsFolder (maker, product);
    writeTextFile (presets.getChildFile ("Bank/a.vnpreset"));
    ASSERT_TRUE (presets.deleteRecursively());

    PresetFolders::createLayout (maker, product);

    EXPECT_TRUE (presets.getChildFile ("MIDI Programs").isDirectory());
    // The new MIDI Programs folder holds nothing, and folders are not listed, so the scan is
    // empty; a.vnpreset must not come back.
    EXPECT_TRUE (PresetFolders::scan (presets, extension, {}).isEmpty());
}

TEST_F (PresetFoldersTest, FailedCreationsAreSilentAndTheOtherTreeStillWorks)
{
    // The system tree cannot be made (its maker folder's place holds a file); the user tree can.
    writeTextFile (TestFolders::systemBase().getChildFile ("Zentrel"));

    PresetFolders::createLayout (maker, product);

    const auto factory = PresetFolders::factoryPresetsFolder (maker, product);
    // The path is returned even though it could not be created, so callers cannot take a returned
    // folder as proof that it exists.
    EXPECT_EQ (factory, TestFolders::systemBase().getChildFile ("Zentrel/vantor/presets"));
    EXPECT_FALSE (factory.isDirectory());
    EXPECT_FALSE (PresetFolders::designersPresetsFolder (maker, product).isDirectory());
    EXPECT_TRUE (PresetFolders::scan (factory, extension, {}).isEmpty());

    const auto user = PresetFolders::userPresetsFolder (maker, product);
    EXPECT_TRUE (user.isDirectory());
    writeTextFile (user.getChildFile ("mine.vnpreset"));
    // Just the one file: the MIDI Programs folder beside it adds nothing to the count.
    EXPECT_EQ (PresetFolders::scan (user, extension, {}).size(), 1);
}

TEST_F (PresetFoldersTest, MissingEmptyOrFileFoldersScanAsEmpty)
{
    // Its extension matches, so an empty result shows that a file given as the root is not listed
    // as its own content.
    const auto file = writeTextFile (bank.getChildFile ("plain.vnpreset"));

    for (const auto& folder : { juce::File(), bank.getChildFile ("missing"), file })
    {
        SCOPED_TRACE (folder.getFullPathName());
        EXPECT_TRUE (PresetFolders::scan (folder, extension, {}).isEmpty());
    }
}

TEST_F (PresetFoldersTest, ScanRecursesAndSkipsHiddenFilesHiddenFoldersAndOtherExtensions)
{
    // Each kind of skipped entry is placed both at the top and deeper down where it could slip
    // through: .hidden.vnpreset and Bank/.alsoHidden.vnpreset, for example. top.vnpreset.bak
    // contains the extension but does not end with it.
    for (const auto* path : { "top.vnpreset", "Bank/inBank.vnpreset", "Bank/Deeper/twoDeep.vnpreset",
                              ".hidden.vnpreset", ".HiddenBank/inHidden.vnpreset", "Bank/.alsoHidden.vnpreset",
                              "notes.txt", "Bank/top.vnpreset.bak", "Bank/noextension" })
        writeTextFile (bank.getChildFile (path));

    // A folder whose name matches is not listed itself, but its content is.
    writeTextFile (bank.getChildFile ("Folder.vnpreset/inside.vnpreset"));

    EXPECT_EQ (relativePaths (scanBank(), bank),
               juce::StringArray ({ "Bank/Deeper/twoDeep.vnpreset", "Bank/inBank.vnpreset",
                                    "Folder.vnpreset/inside.vnpreset", "top.vnpreset" }));
}

TEST_F (PresetFoldersTest, ScanSortsFullPathsInNaturalOrder)
{
    // The numbers appear in folder names as well as file names, because the order covers the whole
    // path: A2/x has to come before A10/x just as Preset 2 comes before Preset 10. The lower-case
    // preset 3 must still fall between them.
    for (const auto* name : { "Preset 10", "Preset 2", "preset 3", "Preset 1", "B/Preset 1", "A10/x", "A2/x" })
        writeTextFile (bank.getChildFile (juce::String (name) + extension));

    EXPECT_EQ (relativePaths (scanBank(), bank),
               juce::StringArray ({ "A2/x.vnpreset", "A10/x.vnpreset", "B/Preset 1.vnpreset", "Preset 1.vnpreset",
                                    "Preset 2.vnpreset", "preset 3.vnpreset", "Preset 10.vnpreset" }));
}

TEST_F (PresetFoldersTest, NamesDifferingOnlyInCaseKeepOneOrderWhateverTheirCreationOrder)
{
    // Where case is ignored, Lead, lead and LEAD are one file, and the five names would give only
    // three files.
    if (! juce::File::areFileNamesCaseSensitive())
        GTEST_SKIP() << "needs a case-sensitive file system";

    const juce::StringArray names { "Lead.vnpreset", "lead.vnpreset", "LEAD.vnpreset", "Lead 2.vnpreset", "lead 10.vnpreset" };
    // A space sorts before any other character, as JUCE's natural order has it.
    const juce::StringArray expected { "Lead 2.vnpreset", "lead 10.vnpreset", "LEAD.vnpreset", "Lead.vnpreset", "lead.vnpreset" };

    // Each pass starts two names further on and wraps around: at index 0, then 2 (LEAD), then 4
    // (lead 10). As the index is taken modulo five, each pass still writes each name once.
    for (int order = 0; order < 3; ++order)
    {
        SCOPED_TRACE (order);
        bank.deleteRecursively();
        bank.createDirectory();

        // Create the files in a different order each time: the directory lists them differently.
        for (int i = 0; i < names.size(); ++i)
            writeTextFile (bank.getChildFile (names[(i + order * 2) % names.size()]));

        EXPECT_EQ (fileNames (scanBank()), expected);
    }
}

TEST_F (PresetFoldersTest, NaturalComparisonIsAConsistentOrder)
{
    // Chosen to be nearly equal: they differ only in case, in leading zeros or in a space before
    // the digit, where a comparison is most likely to contradict itself.
    const juce::StringArray paths { "/a/Preset 2", "/a/preset 2", "/a/Preset 02", "/a/Preset 10", "/a/PRESET 10",
                                    "/a/b", "/a/B", "/a/b1", "/a/b01", "/a/b 1" };

    for (const auto& a : paths)
        for (const auto& b : paths)
        {
            SCOPED_TRACE (a + " | " + b);
            const auto ab = PresetFolders::compareInNaturalOrder (a, b);
            const auto ba = PresetFolders::compareInNaturalOrder (b, a);
            // Zero is reserved for identical strings. Preset 2 and Preset 02 have the same number
            // but must not tie, or their order would depend on how the directory lists them.
            EXPECT_EQ (ab == 0, a == b);
            // Swapping the arguments must flip the sign.
            EXPECT_EQ (ab<0, ba> 0);

            for (const auto& c : paths)
            {
                // If a comes before b and b before c, then a must come before c; a sort gives no
                // dependable result without this.
                if (ab < 0 && PresetFolders::compareInNaturalOrder (b, c) < 0)
                {
                    EXPECT_LT (PresetFolders::compareInNaturalOrder (a, c), 0) << c;
                }
            }
        }

    // Plain character order would pass the checks above too, so the numeric rule is pinned here: 2
    // before 10.
    EXPECT_LT (PresetFolders::compareInNaturalOrder ("/a/Preset 2", "/a/Preset 10"), 0);
    // The number decides ahead of case: by character code, a capital P would put Preset 10 first.
    EXPECT_LT (PresetFolders::compareInNaturalOrder ("/a/preset 2", "/a/Preset 10"), 0);
}

TEST_F (PresetFoldersTest, SymbolicLinkLoopsEndTheScan)
{
    writeTextFile (bank.getChildFile ("top.vnpreset"));
    writeTextFile (bank.getChildFile ("Bank/inBank.vnpreset"));
    // Relative targets start from the folder holding the link, so ".." in Bank leads to the
    // scanned folder and "." to Bank itself.
    ASSERT_TRUE (makeSymbolicLink (bank.getChildFile ("Bank/backToTop"), ".."));
    ASSERT_TRUE (makeSymbolicLink (bank.getChildFile ("Bank/self"), "."));
    ASSERT_TRUE (makeSymbolicLink (bank.getChildFile ("absoluteLoop"), bank.getFullPathName()));

    // Two folders whose links point at each other.
    writeTextFile (bank.getChildFile ("X/x.vnpreset"));
    writeTextFile (bank.getChildFile ("Y/y.vnpreset"));
    // Following both links without a record of visited folders would go from X to Y and back
    // again.
    ASSERT_TRUE (makeSymbolicLink (bank.getChildFile ("X/toY"), "../Y"));
    ASSERT_TRUE (makeSymbolicLink (bank.getChildFile ("Y/toX"), "../X"));

    // Each real folder once, at its own place: X and Y are not listed again through the links.
    EXPECT_EQ (relativePaths (scanOrAbort (bank), bank),
               juce::StringArray ({ "Bank/inBank.vnpreset", "top.vnpreset", "X/x.vnpreset", "Y/y.vnpreset" }));
}

TEST_F (PresetFoldersTest, LinkedBanksThatAreNoLoopAreFollowed)
{
    const auto elsewhere = TestFolders::root().getChildFile ("elsewhere");
    // SetUp clears bank but not this folder, so leftovers are removed here; writing the file
    // creates it again.
    elsewhere.deleteRecursively();
    writeTextFile (elsewhere.getChildFile ("shared.vnpreset"));
    ASSERT_TRUE (makeSymbolicLink (bank.getChildFile ("Linked"), elsewhere.getFullPathName()));
    // The target is never created. The scan has to pass over such a link without listing it or
    // stopping.
    ASSERT_TRUE (makeSymbolicLink (bank.getChildFile ("dangling"), bank.getChildFile ("gone").getFullPathName()));

    // The file is reported by the route through the link, not by its real location, so it still
    // appears as part of the bank.
    EXPECT_EQ (relativePaths (scanOrAbort (bank), bank), juce::StringArray ({ "Linked/shared.vnpreset" }));
}

TEST_F (PresetFoldersTest, ValidityTestKeepsAcceptedFilesInScanOrder)
{
    for (const auto* name : { "c10", "c2", "bad", "a1" })
        writeTextFile (bank.getChildFile (juce::String (name) + extension), name);

    juce::StringArray asked;
    const auto valid = PresetFolders::scan (bank, extension, [&asked] (const juce::File& f)
                                            {
        // Noted before the verdict, so refused files appear as well.
        asked.add (f.getFileName());
        return f.loadFileAsString() != "bad"; });

    // The test is called once per file and in sorted order, c2 before c10, so a caller may rely on
    // that sequence; dropping bad leaves the others in place.
    EXPECT_EQ (asked, juce::StringArray ({ "a1.vnpreset", "bad.vnpreset", "c2.vnpreset", "c10.vnpreset" }));
    EXPECT_EQ (fileNames (valid), juce::StringArray ({ "a1.vnpreset", "c2.vnpreset", "c10.vnpreset" }));
}
