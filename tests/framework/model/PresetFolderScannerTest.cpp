/*
 * Builds small folder trees on disk, with hidden entries, links and loops, and checks what
 * PresetFolderScanner reports for them. Each test fills the fixture's bank folder, calls a scanner
 * function on it and compares the result, usually as paths relative to bank, so that order and
 * route are visible. A second folder outside bank serves as a target for links. Walks that links
 * could trap run under a watchdog that ends the whole process on a timeout. The last test asks
 * about paths instead: whether a file lies within a folder once links are resolved.
 */
#include <gtest/gtest.h>

#include "framework/model/PresetFolderScanner.h"
#include "support/PresetFolderFixtures.h"
#include "support/TestFolders.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

using brevin::PresetFolderScanner;
using namespace vantor::test;

namespace
{
// collectPresetFiles takes no pattern, so this goes only to folderContainsFiles and findFiles.
constexpr const char* wildcard = "*.vnpreset";

// Gives each test two empty sibling folders. The paths are the same for each test, so tests that
// run at the same time must not share one test root.
class PresetFolderScannerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bank = TestFolders::root().getChildFile ("scanner");
        elsewhere = TestFolders::root().getChildFile ("scanner-elsewhere");
        // The list holds copies, which is enough: a juce::File is only a path, so deleting through
        // a copy acts on the same folder. Deleting first clears what an aborted run left behind.
        for (const auto& folder : { bank, elsewhere })
        {
            folder.deleteRecursively();
            folder.createDirectory();
        }
    }

    void TearDown() override
    {
        bank.deleteRecursively();
        elsewhere.deleteRecursively();
    }

    // Paths are relative to bank and may name folders that do not exist yet; the tests rely on
    // writeTextFile to make them.
    void write (std::initializer_list<const char*> paths) const
    {
        for (const auto* path : paths)
            writeTextFile (bank.getChildFile (path));
    }

    // A relative target such as "../Y" is resolved by the system from the folder that holds the
    // link, not from bank. A failed ASSERT_TRUE returns from this helper only: the test is marked
    // as failed but carries on.
    void link (const char* path, const juce::String& target) const
    {
        ASSERT_TRUE (makeSymbolicLink (bank.getChildFile (path), target)) << path;
    }

    juce::StringArray collected (const std::function<bool (const juce::File&)>& isValid = {}) const
    {
        return relativePaths (PresetFolderScanner::collectPresetFiles (bank, isValid), bank);
    }

    juce::File bank, elsewhere;
};

// Runs a walk on its own thread and ends the process when it does not finish: a walk that hangs
// or takes exponential time must fail the test rather than stall the suite.
template <typename Result>
Result finishesOrAbort (const std::function<Result()>& walk)
{
    // Atomic because the watchdog reads it while the calling thread writes it; a plain bool would
    // be a data race.
    std::atomic<bool> finished { false };
    std::thread watchdog ([&finished]
                          {
        // 400 waits of 25 ms allow about 10 seconds. Polling in short steps lets the watchdog
        // leave soon after the walk ends, so quick tests stay quick.
        for (int i = 0; i < 400 && ! finished; ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (25));

        if (! finished)
        {
            // A stuck walk cannot be stopped from another thread, so the process ends with status
            // 2. std::_Exit runs no destructors or exit handlers, and TearDown is skipped as well.
            std::fputs ("folder walk did not finish\n", stderr);
            std::_Exit (2);
        } });

    // The walk runs on the calling thread; only the watchdog has a thread of its own. The walk
    // must not throw, as unwinding past a thread that is not joined ends the process.
    auto result = walk();
    // This has to come before join: otherwise the watchdog would wait out its time and end the
    // process although the walk had finished.
    finished = true;
    watchdog.join();
    return result;
}
} // namespace

//==============================================================================
TEST_F (PresetFolderScannerTest, FolderContainsFilesTable)
{
    struct Case
    {
        const char* what;
        // Runs when its row is reached, after both folders were emptied, so building the table
        // creates no files.
        std::function<void()> make;
        juce::String pattern;
        bool expected;
    };

    // In the row of other extensions, b.vnpreset.bak and c.vnpresets both contain .vnpreset, but
    // the pattern has to match up to the end of the name. The row in capitals expects a match just
    // where the platform ignores case in file names. A matching name counts only for a real,
    // visible file, hence false for the folder and the dangling link.
    const std::vector<Case> cases {
        { "empty folder", [] {}, wildcard, false },
        { "a preset at the top", [this]
          { write ({ "a.vnpreset" }); },
          wildcard, true },
        { "a preset four levels down", [this]
          { write ({ "A/B/C/D/deep.vnpreset" }); },
          wildcard, true },
        { "only other extensions", [this]
          { write ({ "a.txt", "A/b.vnpreset.bak", "c.vnpresets" }); },
          wildcard, false },
        { "extension in other case", [this]
          { write ({ "A/LOUD.VNPRESET" }); },
          wildcard, ! juce::File::areFileNamesCaseSensitive() },
        { "only a hidden preset", [this]
          { write ({ "A/.hidden.vnpreset" }); },
          wildcard, false },
        { "only inside a hidden folder", [this]
          { write ({ ".Hidden/a.vnpreset" }); },
          wildcard, false },
        { "a folder named like a preset, empty", [this]
          { bank.getChildFile ("Folder.vnpreset").createDirectory(); },
          wildcard, false },
        { "only a dangling link named like a preset", [this]
          { link ("gone.vnpreset", bank.getChildFile ("nothing").getFullPathName()); },
          wildcard, false },
        { "a preset in a linked folder elsewhere", [this]
          { writeTextFile (elsewhere.getChildFile ("shared.vnpreset")); link ("Linked", elsewhere.getFullPathName()); },
          wildcard, true },
        { "links looping back, no preset", [this]
          { write ({ "A/notes.txt" }); link ("A/up", ".."); link ("A/self", "."); link ("loop", bank.getFullPathName()); },
          wildcard, false },
        { "second of two patterns", [this]
          { write ({ "map.vnmap" }); },
          "*.vnpreset;*.vnmap", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Start each row from nothing: a.vnpreset left over from the second row would turn the
        // false expected of later rows into true.
        bank.deleteRecursively();
        bank.createDirectory();
        elsewhere.deleteRecursively();
        elsewhere.createDirectory();
        c.make();

        EXPECT_EQ (finishesOrAbort<bool> ([&]
                                          { return PresetFolderScanner::folderContainsFiles (bank, c.pattern); }),
                   c.expected);
    }

    // The file's own name matches the pattern, yet a file passed as the folder must give false.
    const auto file = writeTextFile (bank.getChildFile ("plain.vnpreset"));
    for (const auto& notAFolder : { juce::File(), bank.getChildFile ("missing"), file })
    {
        SCOPED_TRACE (notAFolder.getFullPathName());
        EXPECT_FALSE (PresetFolderScanner::folderContainsFiles (notAFolder, wildcard));
    }
}

//==============================================================================
TEST_F (PresetFolderScannerTest, CollectionIsDepthFirstWithFoldersAndFilesMixedInNaturalOrder)
{
    write ({ "a.vnpreset", "B/c.vnpreset", "d.vnpreset" });
    // B sorts between a and d, so its content stands between the two files: folders are not
    // grouped before or after files.
    EXPECT_EQ (collected(), juce::StringArray ({ "a.vnpreset", "B/c.vnpreset", "d.vnpreset" }));

    bank.deleteRecursively();
    write ({ "Lead 10.vnpreset", "Lead 2.vnpreset", "Beta.vnpreset", "alpha.vnpreset", "Bank 10/x.vnpreset",
             "Bank 2/Deep/z.vnpreset", "Bank 2/y.vnpreset", "Bank 2/Deep/a.vnpreset" });
    // Bank 2 precedes Bank 10 because digits compare as numbers, and alpha precedes Bank because
    // case does not decide. Deep and both its files come before y.vnpreset, as D sorts before y,
    // and Bank 2 is finished before Bank 10 starts.
    EXPECT_EQ (collected(), juce::StringArray ({ "alpha.vnpreset", "Bank 2/Deep/a.vnpreset", "Bank 2/Deep/z.vnpreset",
                                                 "Bank 2/y.vnpreset", "Bank 10/x.vnpreset", "Beta.vnpreset",
                                                 "Lead 2.vnpreset", "Lead 10.vnpreset" }));
}

TEST_F (PresetFolderScannerTest, CollectionSkipsHiddenEntriesAndKeepsWhatTheTestAccepts)
{
    write ({ "keep.vnpreset", ".hidden.vnpreset", ".Hidden/in.vnpreset", "B/notes.txt", "B/bad.vnpreset" });
    bank.getChildFile ("Folder.vnpreset").createDirectory();

    // Every visible file reaches the test, whatever its extension; folders never do.
    juce::StringArray asked;
    const auto kept = collected ([&asked, this] (const juce::File& f)
                                 {
        // Recorded before the verdict, so the list also shows the refused file and the order of
        // the calls.
        asked.add (f.getRelativePathFrom (bank));
        return f.getFileName() != "bad.vnpreset"; });

    EXPECT_EQ (asked, juce::StringArray ({ "B/bad.vnpreset", "B/notes.txt", "keep.vnpreset" }));
    // notes.txt stays: choosing by extension is left to the caller's test.
    EXPECT_EQ (kept, juce::StringArray ({ "B/notes.txt", "keep.vnpreset" }));

    EXPECT_TRUE (PresetFolderScanner::collectPresetFiles (bank.getChildFile ("missing"), {}).isEmpty());
    EXPECT_TRUE (PresetFolderScanner::collectPresetFiles (bank.getChildFile ("keep.vnpreset"), {}).isEmpty());
}

TEST_F (PresetFolderScannerTest, LinkLoopsEndAndEveryRealFolderIsListedOnceAtItsOwnPlace)
{
    write ({ "top.vnpreset", "Bank/inBank.vnpreset", "X/x.vnpreset", "Y/y.vnpreset" });
    link ("Bank/backToTop", "..");
    link ("Bank/self", ".");
    link ("absoluteLoop", bank.getFullPathName());
    // X and Y point at each other, so a walk that followed links blindly would circle through
    // X/toY/toX/toY.
    link ("X/toY", "../Y");
    link ("Y/toX", "../X");
    // This name sorts ahead of Bank, yet the preset is expected under Bank: a real folder inside
    // the tree wins over a link to it, even when the link comes first.
    link ("A shortcut to Bank", "Bank");

    // A folder outside, linked twice: listed once, through the first link in natural order.
    writeTextFile (elsewhere.getChildFile ("shared.vnpreset"));
    // Natural order puts Z2 before Z10, while plain character order would put Z10 first and list
    // the file under that name.
    link ("Z2", elsewhere.getFullPathName());
    link ("Z10", elsewhere.getFullPathName());

    const juce::StringArray expected { "Bank/inBank.vnpreset", "top.vnpreset", "X/x.vnpreset", "Y/y.vnpreset",
                                       "Z2/shared.vnpreset" };
    EXPECT_EQ (finishesOrAbort<juce::StringArray> ([this]
                                                   { return collected(); }),
               expected);

    auto found = finishesOrAbort<juce::Array<juce::File>> ([this]
                                                           { return PresetFolderScanner::findFiles (bank, wildcard); });
    EXPECT_EQ (relativePaths (found, bank), expected);
}

TEST_F (PresetFolderScannerTest, LinksThatMultiplyThePathsCostOneVisitPerFolder)
{
    // Thirty levels, each linking twice to the next: 2^30 paths, 31 real folders.
    constexpr int levels = 30;
    // The links of level i are made before level i + 1 exists, so they dangle until the next pass
    // creates their target.
    for (int i = 0; i < levels; ++i)
    {
        const auto folder = elsewhere.getChildFile ("L" + juce::String (i));
        folder.createDirectory();
        const auto next = elsewhere.getChildFile ("L" + juce::String (i + 1)).getFullPathName();
        ASSERT_TRUE (makeSymbolicLink (folder.getChildFile ("a"), next));
        ASSERT_TRUE (makeSymbolicLink (folder.getChildFile ("b"), next));
    }
    // The last level gets no links; writing its file also creates the folder, which ends the
    // chain.
    writeTextFile (elsewhere.getChildFile ("L" + juce::String (levels)).getChildFile ("bottom.vnpreset"));
    link ("Start", elsewhere.getChildFile ("L0").getFullPathName());

    // Listing by path instead of by folder would give the same file 2^30 times, about a billion
    // entries.
    EXPECT_EQ (finishesOrAbort<juce::StringArray> ([this]
                                                   { return collected(); })
                   .size(),
               1);
    EXPECT_EQ (finishesOrAbort<juce::Array<juce::File>> ([this]
                                                         { return PresetFolderScanner::findFiles (bank, wildcard); })
                   .size(),
               1);
    EXPECT_TRUE (finishesOrAbort<bool> ([this]
                                        { return PresetFolderScanner::folderContainsFiles (bank, wildcard); }));

    // With no preset left, the search cannot stop at a first match and has to cover the whole
    // chain before it answers false.
    elsewhere.getChildFile ("L" + juce::String (levels)).getChildFile ("bottom.vnpreset").deleteFile();
    EXPECT_FALSE (finishesOrAbort<bool> ([this]
                                         { return PresetFolderScanner::folderContainsFiles (bank, wildcard); }));
}

//==============================================================================
TEST_F (PresetFolderScannerTest, WithinIsJudgedOnRealLocations)
{
    write ({ "Bank/Deep/a.vnpreset" });
    writeTextFile (elsewhere.getChildFile ("outside.vnpreset"));
    link ("Out", elsewhere.getFullPathName());
    link ("Bank/outLink.vnpreset", elsewhere.getChildFile ("outside.vnpreset").getFullPathName());

    const auto linkedRoot = TestFolders::root().getChildFile ("scanner-link");
    // The link lies outside bank and elsewhere, so the fixture does not clear it. One left by an
    // aborted run must go first, because createSymbolicLink is told not to overwrite.
    linkedRoot.deleteFile();
    ASSERT_TRUE (juce::File::createSymbolicLink (linkedRoot, bank.getFullPathName(), false));

    // The expected values follow the real location of the folder holding the entry, not the
    // entry's own target. Bank/outLink.vnpreset is inside because Bank is, though it points
    // outside; Out/new.vnpreset is not, because Out leads elsewhere. The file itself need not
    // exist, but its folder must. scanner-other and scanner-elsewhere begin with the same text as
    // bank's path, so comparing path prefixes alone would be wrong.
    const std::pair<juce::File, bool> cases[] = {
        { bank.getChildFile ("Bank/Deep/a.vnpreset"), true },
        { bank.getChildFile ("Bank/Deep/not yet.vnpreset"), true }, // a new file in an existing bank
        { bank.getChildFile ("new.vnpreset"), true },               // directly in the folder
        { bank.getChildFile ("Bank"), true },                       // a bank
        { bank.getChildFile ("Missing/new.vnpreset"), false },      // its folder does not exist
        { bank.getChildFile ("Out/outside.vnpreset"), false },      // through a linked folder
        { bank.getChildFile ("Out/new.vnpreset"), false },
        { bank.getChildFile ("Bank/outLink.vnpreset"), true }, // the link itself is inside
        { elsewhere.getChildFile ("outside.vnpreset"), false },
        { bank, false }, // the folder itself is not in it
        { bank.getParentDirectory().getChildFile ("scanner-other/x"), false },
        { linkedRoot.getChildFile ("Bank/Deep/a.vnpreset"), true }, // the folder reached by a link
        { juce::File(), false },
    };

    for (const auto& [file, expected] : cases)
    {
        SCOPED_TRACE (file.getFullPathName());
        EXPECT_EQ (PresetFolderScanner::isWithin (bank, file), expected);
    }

    // The containing folder may be given through a link too.
    EXPECT_TRUE (PresetFolderScanner::isWithin (linkedRoot, bank.getChildFile ("new.vnpreset")));
    EXPECT_FALSE (PresetFolderScanner::isWithin (juce::File(), bank.getChildFile ("new.vnpreset")));
    EXPECT_FALSE (PresetFolderScanner::isWithin (bank.getChildFile ("Missing"), bank.getChildFile ("Missing/x")));

    // Both sides are resolved, since a link higher up in the path of the test root would otherwise
    // make them differ.
    EXPECT_EQ (PresetFolderScanner::resolveLinks (linkedRoot.getChildFile ("Bank")), PresetFolderScanner::resolveLinks (bank).getChildFile ("Bank"));
    EXPECT_FALSE (PresetFolderScanner::resolveLinks (linkedRoot).isSymbolicLink());
    // A path that does not exist resolves to an empty File, which callers have to expect.
    EXPECT_EQ (PresetFolderScanner::resolveLinks (bank.getChildFile ("Missing")), juce::File());
    linkedRoot.deleteFile();
}
