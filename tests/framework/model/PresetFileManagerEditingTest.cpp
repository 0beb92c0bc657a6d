/*
 * Checks how the preset manager renames, deletes, saves and lists presets and creates banks,
 * working on real folders and symbolic links. The refusal tests mostly follow one pattern: set up
 * files, make a manager, snapshot everything, try the operation, then compare the snapshot and the
 * recorded events. A change that succeeds must show on disk, in the manager's lists and in the
 * events alike. Events from the setup are cleared first where a test loads presets or changes
 * values, since they would be counted with those under test. The last test renames the current
 * preset while another thread changes a parameter.
 */
#include <gtest/gtest.h>

#include "framework/model/PresetFileManager.h"
#include "framework/model/PresetNameCheck.h"
#include "support/PresetFileManagerFixture.h"
#include "support/PresetFolderFixtures.h"
#include "support/PresetManagerFixtures.h"
#include "support/TestFolders.h"

#include <atomic>
#include <thread>

using brevin::PresetFileManager;
using brevin::PresetNameCheck;
using vantor::test::lines;
using vantor::test::PresetFileManagerTest;
using vantor::test::TestFolders;
using Problem = PresetNameCheck::Problem;

namespace
{
/** The visible names in a folder, exactly as the file system spells them, sorted. */
juce::StringArray namesIn (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        names.add (entry.getFile().getFileName());
    // The sort respects case, so capitals come before small letters. Expected lists have to follow
    // this: B.vnpreset stands before a.vnpreset.
    names.sort (false);
    return names;
}

/** The full paths of the files, in order. */
std::string pathsOf (std::initializer_list<juce::File> files)
{
    // The order is kept as given, without sorting, because the listing tests check the order as
    // well as the content.
    juce::StringArray paths;
    for (const auto& f : files)
        paths.add (f.getFullPathName());
    return lines (paths);
}

/** The Trash that JUCE moves files into on Linux (its "files" folder), for one test. */
struct TrashFolder
{
    // The member below is initialised before this body runs, so the path is ready here. JUCE needs
    // the folder to exist already before it can move a file into it.
    TrashFolder() { files.createDirectory(); }
    // The whole Trash folder goes, not just its files part, so the next test starts without one.
    ~TrashFolder() { TestFolders::home().getChildFile (".local/share/Trash").deleteRecursively(); }

    juce::File files { TestFolders::home().getChildFile (".local/share/Trash/files") };
};

// Adds a bank path and a home folder without a Trash to the shared preset fixture. A test that
// expects a delete to move a file has to create a TrashFolder first.
class PresetEditingTest : public PresetFileManagerTest
{
protected:
    void SetUp() override
    {
        PresetFileManagerTest::SetUp();
        // Both places where JUCE looks for a Trash on Linux are removed. One left over would let
        // the test of a failing delete succeed in moving its file.
        TestFolders::home().getChildFile (".local/share/Trash").deleteRecursively();
        TestFolders::home().getChildFile (".Trash").deleteRecursively();
        bank = userFolder.getChildFile ("Bank");
    }

    /** A user folder with links out of it: to the factory folder and to a folder outside. */
    void linkOutOfTheUserFolder()
    {
        ASSERT_TRUE (vantor::test::makeSymbolicLink (userFolder.getChildFile ("Factory link"), factoryFolder.getFullPathName()));
        ASSERT_TRUE (vantor::test::makeSymbolicLink (userFolder.getChildFile ("Outside link"), outsideFolder.getFullPathName()));
    }

    // Just a path after SetUp. The folder comes into being when a test writes a preset into it or
    // creates it, and the banks that tests expect to be missing rely on that.
    juce::File bank;
};
} // namespace

//==============================================================================
TEST_F (PresetEditingTest, RenameTableCheckedOnTheDisk)
{
    struct Case
    {
        const char* typed;
        juce::StringArray namesAfter; // empty: refused, nothing changed anywhere
    };

    // Only the preset extension is dropped from a typed name: Lead 1.5 keeps its .5, and x.txt
    // becomes x.txt.vnpreset. Even ../Bank/x is refused, although it would lead back into the same
    // bank, because a name may not be a path.
    const Case cases[] = {
        { "B", {} },          // another preset's name
        { "B.vnpreset", {} }, // the same, with the extension typed
        { "b", juce::File::areFileNamesCaseSensitive() ? juce::StringArray ({ "B.vnpreset", "b.vnpreset" }) : juce::StringArray() },
        { "a", { "B.vnpreset", "a.vnpreset" } }, // its own name in another case
        { "Lead 1.5", { "B.vnpreset", "Lead 1.5.vnpreset" } },
        { "Lead 1.5.vnpreset", { "B.vnpreset", "Lead 1.5.vnpreset" } },
        { "x.txt", { "B.vnpreset", "x.txt.vnpreset" } },
        { "../x", {} },
        { "../Bank/x", {} },
        { "/abs", {} },
        { "", {} },
        { ".", {} },
        { "..", {} },
        { ".hidden", {} },
        { "~", {} },
        { "~x", {} },
        { "a/b", {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("\"") + c.typed + "\"");
        // Each case starts from the same two files. Without this, the file renamed in one case
        // would still be there as a further name in the next.
        userFolder.deleteRecursively();
        const auto a = writePreset (bank.getChildFile ("A.vnpreset"), warmValues);
        const auto b = writePreset (bank.getChildFile ("B.vnpreset"), darkValues);
        // The texts are read before the rename, since the old path of the first preset no longer
        // leads to it afterwards.
        const auto aText = a.loadFileAsString(), bText = b.loadFileAsString();
        auto& m = makeListenedManager();
        const auto before = everything();

        const bool renamed = m.renamePreset (a, c.typed);

        EXPECT_EQ (renamed, ! c.namesAfter.isEmpty());
        EXPECT_EQ (b.loadFileAsString(), bText);

        // A refusal must leave files and listeners as they were, and the remaining checks apply
        // only to a rename that took place.
        if (! renamed)
        {
            EXPECT_TRUE (before == everything());
            EXPECT_TRUE (listener.events.isEmpty());
            continue;
        }

        EXPECT_EQ (namesIn (bank), c.namesAfter);
        // The bank holds two names after a rename, and the new one is whichever is not B.vnpreset.
        // For the typed name b on a case-sensitive system that is b.vnpreset, the second entry.
        const auto newName = c.namesAfter[0] == "B.vnpreset" ? c.namesAfter[1] : c.namesAfter[0];
        // The text must match the old file exactly: a rename moves the preset and does not write
        // it anew from the current parameters.
        EXPECT_EQ (bank.getChildFile (newName).loadFileAsString(), aText);
        EXPECT_TRUE (m.userPresets().contains (bank.getChildFile (newName).getFullPathName()));
        EXPECT_FALSE (m.userPresets().contains (a.getFullPathName()));
        // Events name presets without the extension, so typing x.txt is reported as "renamed
        // A>x.txt". Just the final .vnpreset is cut off.
        EXPECT_EQ (lines (listener.only ("renamed")), "renamed A>" + newName.upToLastOccurrenceOf (".vnpreset", false, false));
    }
}

TEST_F (PresetEditingTest, ACaseChangeOfTheSameFileGoesThroughWhereTheSystemSaysTheNameIsTaken)
{
    // A second name for the same file, as a case-insensitive file system answers for the name
    // in another case: the rename must neither refuse nor lose the file.
    const auto a = writePreset (bank.getChildFile ("Warm.vnpreset"), warmValues);
    const auto text = a.loadFileAsString();
    const auto sameFile = bank.getChildFile ("WARM.vnpreset");
    // The link stands in for the second spelling, and the test only makes sense where both paths
    // report one file identifier. Where the link cannot be made, for example because the file
    // system already treats both names as one, the test is skipped.
    if (! a.createSymbolicLink (sameFile, false) || sameFile.getFileIdentifier() != a.getFileIdentifier())
        GTEST_SKIP() << "no second name for one file here";

    // A symbolic link reports the identity of what it points at: the check sees one file.
    auto& m = makeListenedManager();
    ASSERT_TRUE (m.renamePreset (a, "WARM"));
    EXPECT_EQ (namesIn (bank), juce::StringArray ({ "WARM.vnpreset" }));
    EXPECT_EQ (sameFile.loadFileAsString(), text);
    // What remains must be the preset itself. A link left behind would point at the old name,
    // which is gone after the rename.
    EXPECT_FALSE (sameFile.isSymbolicLink());
}

TEST_F (PresetEditingTest, OnlyValidPresetsInsideTheUserFolderAreRenamedOrDeleted)
{
    linkOutOfTheUserFolder();
    // With a working Trash in place, the refused deletes below cannot be put down to a move that
    // failed.
    const TrashFolder trash;
    const auto factory = writePreset (factoryFolder.getChildFile ("F.vnpreset"), warmValues);
    const auto designers = writePreset (designersFolder.getChildFile ("D.vnpreset"), warmValues);
    const auto desktop = writePreset (TestFolders::home().getChildFile ("Desktop/Loose.vnpreset"), warmValues);
    const auto outside = writePreset (outsideFolder.getChildFile ("O.vnpreset"), warmValues);
    // The text breaks off inside a tag, so it does not parse as XML. Together with the next two
    // entries it covers files that carry the right extension in the right folder and still are not
    // presets of this product.
    const auto broken = vantor::test::writeTextFile (bank.getChildFile ("Broken.vnpreset"), "<vantor><PARAMS");
    const auto other = writePreset (bank.getChildFile ("Other.vnpreset"), warmValues, "otherdelay");
    const auto folder = bank.getChildFile ("Folder.vnpreset");
    folder.createDirectory();
    const auto mine = writePreset (bank.getChildFile ("Mine.vnpreset"), warmValues);

    auto& m = makeListenedManager();
    // Loading accepts a file from outside the user folder, but being current and recent must not
    // make it editable. It is among the refused files for that reason.
    m.loadPresetFile (desktop, nullptr); // a dropped file: current and in the recent list
    listener.clear();
    const auto before = everything();

    // The last two paths start inside the user folder but pass through a link. They have to be
    // judged by where they lead and not by their text.
    const juce::File refused[] = { factory, designers, desktop, outside, broken, other, folder,
                                   userFolder.getChildFile ("Factory link/F.vnpreset"),
                                   userFolder.getChildFile ("Outside link/O.vnpreset") };

    for (const auto& file : refused)
    {
        SCOPED_TRACE (file.getFullPathName());
        EXPECT_FALSE (m.canEditPreset (file));
        EXPECT_FALSE (m.renamePreset (file, "Renamed"));
        EXPECT_FALSE (m.deletePreset (file));
    }

    EXPECT_TRUE (before == everything());
    EXPECT_TRUE (listener.events.isEmpty());
    EXPECT_EQ (m.currentFile(), desktop);
    // A valid preset in the same bank is accepted, which shows that the refusals do not come from
    // the folder or from the manager's state.
    EXPECT_TRUE (m.canEditPreset (mine));
}

//==============================================================================
TEST_F (PresetEditingTest, DeleteMovesTheCurrentPresetToTheTrashAndForgetsIt)
{
    const TrashFolder trash;
    const auto a = writePreset (bank.getChildFile ("A.vnpreset"), warmValues);
    const auto b = writePreset (userFolder.getChildFile ("B.vnpreset"), darkValues);
    const auto text = a.loadFileAsString();
    auto& m = makeListenedManager();
    // Loading B before A leaves A current and both in the recent list. Deleting A then has to
    // clear the current file and keep B's entry.
    m.loadPresetFile (b, nullptr);
    m.loadPresetFile (a, nullptr);
    listener.clear();

    ASSERT_TRUE (m.deletePreset (a));

    EXPECT_FALSE (a.exists());
    EXPECT_EQ (namesIn (trash.files), juce::StringArray ({ "A.vnpreset" }));
    EXPECT_EQ (trash.files.getChildFile ("A.vnpreset").loadFileAsString(), text);
    EXPECT_EQ (m.currentFile(), juce::File());
    EXPECT_FALSE (m.userPresets().contains (a.getFullPathName()));
    EXPECT_TRUE (m.userPresets().contains (b.getFullPathName()));
    EXPECT_EQ (lines (m.recentFiles()), lines (juce::StringArray ({ b.getFullPathName() })));
    // The deletion is reported before the changed recent list, and the 1 is the number of entries
    // left, here B alone.
    EXPECT_EQ (lines (listener.events), lines (juce::StringArray ({ "deleted A", "recent 1" })));

    // A second preset of the same name goes beside the first one in the Trash.
    writePreset (a, warmValues);
    // The file was written without the manager's knowledge, so the list is read again before the
    // delete.
    m.refreshPresetList();
    ASSERT_TRUE (m.deletePreset (a));
    // Only the number is checked, since the name under which the second file lands in the Trash is
    // left to JUCE.
    EXPECT_EQ (namesIn (trash.files).size(), 2);
    EXPECT_EQ (m.currentFile(), juce::File());
}

// This test makes no TrashFolder, and SetUp removed any earlier one. The delete must then fail as
// a whole: forgetting the preset while its file stays would leave list and disk at odds.
TEST_F (PresetEditingTest, DeleteKeepsEverythingWhenTheTrashCannotTakeTheFile)
{
    const auto a = writePreset (bank.getChildFile ("A.vnpreset"), warmValues);
    auto& m = makeListenedManager();
    m.refreshPresetList();
    m.loadPresetFile (a, nullptr);
    listener.clear();
    const auto before = everything();
    const auto recent = m.recentFiles();

    // No Trash in the home folder: JUCE's move fails.
    EXPECT_FALSE (m.deletePreset (a));

    EXPECT_TRUE (before == everything());
    EXPECT_TRUE (listener.events.isEmpty());
    EXPECT_EQ (m.currentFile(), a);
    EXPECT_TRUE (m.userPresets().contains (a.getFullPathName()));
    EXPECT_EQ (lines (m.recentFiles()), lines (recent));
}

TEST_F (PresetEditingTest, DeletingAPresetThatVanishedOnlyForgetsIt)
{
    const auto a = writePreset (bank.getChildFile ("A.vnpreset"), warmValues);
    auto& m = makeListenedManager();
    m.loadPresetFile (a, nullptr);
    listener.clear();
    // The file goes behind the manager's back, so it is still current and recent when deletePreset
    // is called.
    ASSERT_TRUE (a.deleteFile());

    // The result is true although nothing could be moved, and there is no Trash in this test. A
    // preset that is already gone needs only to be forgotten.
    EXPECT_TRUE (m.deletePreset (a));
    EXPECT_EQ (m.currentFile(), juce::File());
    EXPECT_TRUE (m.recentFiles().isEmpty());
    EXPECT_EQ (lines (listener.events), lines (juce::StringArray ({ "deleted A", "recent 0" })));

    // A factory path is never the browser's to forget, vanished or not.
    listener.clear();
    EXPECT_FALSE (m.deletePreset (factoryFolder.getChildFile ("Gone.vnpreset")));
    EXPECT_TRUE (listener.events.isEmpty());
}

//==============================================================================
TEST_F (PresetEditingTest, SavesOutsideTheUserFolderAreRefusedAndWriteNothing)
{
    linkOutOfTheUserFolder();
    const auto factory = writePreset (factoryFolder.getChildFile ("F.vnpreset"), warmValues);
    const auto designers = writePreset (designersFolder.getChildFile ("D.vnpreset"), warmValues);
    const auto desktop = writePreset (TestFolders::home().getChildFile ("Desktop/Loose.vnpreset"), warmValues);
    auto& m = makeListenedManager();
    // An unsaved change is made first, so that the check of modified() below shows that a refused
    // save does not mark the state as saved.
    setValue ("mix", 0.9);
    listener.clear();
    const auto before = everything();

    // The targets cover existing files and new names, in foreign folders and through links. A bank
    // that does not exist is refused too, so saving does not create folders on the way.
    const juce::File targets[] = { factory, designers, desktop, factoryFolder.getChildFile ("New.vnpreset"),
                                   outsideFolder.getChildFile ("New.vnpreset"),
                                   userFolder.getChildFile ("Factory link/F.vnpreset"),
                                   userFolder.getChildFile ("Outside link/New.vnpreset"),
                                   userFolder.getChildFile ("Missing bank/New.vnpreset"),
                                   userFolder.getParentDirectory().getChildFile ("New.vnpreset") };

    for (const auto& target : targets)
    {
        SCOPED_TRACE (target.getFullPathName());
        EXPECT_FALSE (m.isInsideUserFolder (target));
        EXPECT_FALSE (m.savePresetFile (target));
    }

    EXPECT_TRUE (before == everything());
    EXPECT_TRUE (listener.events.isEmpty());
    EXPECT_TRUE (m.modified());

    // The user folder itself and its banks take new presets.
    bank.createDirectory();
    // The bank had to be created just before this: the same save into a missing bank was refused
    // above.
    EXPECT_TRUE (m.savePresetFile (userFolder.getChildFile ("Top.vnpreset")));
    EXPECT_TRUE (m.savePresetFile (bank.getChildFile ("In bank.vnpreset")));
}

TEST_F (PresetEditingTest, AFailedSaveOfANewPresetLeavesNoFile)
{
    auto& m = makeListenedManager();
    // The description has 20 times 19, so 380, characters. The preset is then far larger than the
    // limit of 64 bytes set below, and writing it has to fail.
    m.setDescription (juce::String::repeatedString ("a long description ", 20));
    listener.clear();
    const auto before = everything();
    const auto target = userFolder.getChildFile ("New.vnpreset");

    {
        // The limit applies only inside this block, so the checks after it run under normal
        // conditions.
        vantor::test::FileSizeLimit limit (64);
        // If the limit did not take hold, the save would simply succeed, so the test stops here
        // instead of blaming the manager.
        ASSERT_TRUE (limit.isActive());
        EXPECT_FALSE (m.savePresetFile (target));
    }

    EXPECT_FALSE (target.exists());
    EXPECT_TRUE (before == everything()); // no empty file, no temporary one
    EXPECT_TRUE (listener.events.isEmpty());
    EXPECT_EQ (m.currentFile(), juce::File());
}

//==============================================================================
TEST_F (PresetEditingTest, CheckNewNameGivesTheFirstReasonToRefuse)
{
    linkOutOfTheUserFolder();
    bank.createDirectory();

    // Where several reasons apply, the table fixes which one is given. The name .. counts as a dot
    // name before a leading dot, ../x as a leading dot before a separator, and a bad name comes
    // before a bad folder.
    const struct
    {
        juce::File folder;
        const char* name;
        Problem expected;
    } cases[] = {
        { userFolder, "New", Problem::none },
        { bank, "Lead 1.5", Problem::none },
        { bank, "A", Problem::none }, // an existing name is the replace question, not a refusal
        { bank, "", Problem::empty },
        { bank, "..", Problem::dotName },
        { bank, ".hidden", Problem::leadingDot },
        { bank, "../x", Problem::leadingDot },
        { bank, "a/b", Problem::pathSeparator },
        { bank, "~x", Problem::leavesFolder },
        { outsideFolder, "..", Problem::dotName }, // the name's own problem comes first
        { outsideFolder, "New", Problem::outsideUserFolder },
        { factoryFolder, "New", Problem::outsideUserFolder },
        { designersFolder, "New", Problem::outsideUserFolder },
        { userFolder.getChildFile ("Outside link"), "New", Problem::outsideUserFolder },
        { userFolder.getChildFile ("Factory link"), "New", Problem::outsideUserFolder },
        { userFolder.getChildFile ("Missing"), "New", Problem::outsideUserFolder },
        { userFolder.getParentDirectory(), "presets2", Problem::outsideUserFolder },
        { juce::File(), "New", Problem::outsideUserFolder },
    };

    auto& m = makeManager();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.folder.getFullPathName() + " | " + c.name);
        EXPECT_EQ (m.checkNewName (c.folder, c.name), c.expected);
        // The description is empty exactly when there is no problem, so a caller can show the text
        // and use its emptiness as approval.
        EXPECT_EQ (PresetNameCheck::describe (m.checkNewName (c.folder, c.name)).isEmpty(), c.expected == Problem::none);
    }
}

TEST_F (PresetEditingTest, BanksAreRefusedOutsideTheUserFolderThroughLinksAndInAReadOnlyFolder)
{
    linkOutOfTheUserFolder();
    bank.createDirectory();
    auto& m = makeListenedManager();
    const auto before = everything();

    // An empty File is the sign of refusal. The first three calls fail for their folder, the
    // fourth for its name in a valid folder.
    EXPECT_EQ (m.createBank (userFolder.getChildFile ("Outside link"), "Mine"), juce::File());
    EXPECT_EQ (m.createBank (userFolder.getChildFile ("Factory link"), "Mine"), juce::File());
    EXPECT_EQ (m.createBank (userFolder.getChildFile ("Missing"), "Mine"), juce::File());
    EXPECT_EQ (m.createBank (bank, "~Mine"), juce::File());
    EXPECT_TRUE (before == everything());
    EXPECT_TRUE (listener.events.isEmpty());

    {
        vantor::test::ReadOnlyFolder readOnly (bank);
        // Removing write permission does not bind every account, an administrator's for example.
        // The checks run only where the folder really refuses writing.
        if (readOnly.isReadOnly())
        {
            EXPECT_EQ (m.createBank (bank, "Mine"), juce::File());
            EXPECT_FALSE (bank.getChildFile ("Mine").exists());
            EXPECT_TRUE (listener.events.isEmpty());
        }
    }

    // An existing bank is there afterwards: announced, so that trees rescan and select it.
    EXPECT_EQ (m.createBank (userFolder, "Bank"), bank);
    // The read-only attempts reported nothing, so this single event belongs to the call for the
    // existing bank.
    EXPECT_EQ (lines (listener.events), "bank Bank");
}

//==============================================================================
TEST_F (PresetEditingTest, CollectionListsTheValidPresetsOfABankDepthFirst)
{
    // The names mix cases on purpose. The expected order a, B/c, d ignores case and sorts folders
    // among files; with capitals first, c would lead the list.
    const auto a = writePreset (bank.getChildFile ("a.vnpreset"), warmValues);
    const auto c = writePreset (bank.getChildFile ("B/c.vnpreset"), warmValues);
    const auto d = writePreset (bank.getChildFile ("d.vnpreset"), warmValues);
    writePreset (bank.getChildFile ("B/.hidden.vnpreset"), warmValues);
    writePreset (bank.getChildFile ("B/other.vnpreset"), warmValues, "otherdelay");
    vantor::test::writeTextFile (bank.getChildFile ("B/notes.txt"), "notes");
    // The relative target .. is resolved from B, so the link leads back to the bank. A walk that
    // followed it without remembering visited folders would go round in circles.
    ASSERT_TRUE (vantor::test::makeSymbolicLink (bank.getChildFile ("B/loop"), ".."));
    auto& m = makeManager();

    EXPECT_EQ (lines (m.collectPresetFiles (bank)), pathsOf ({ a, c, d }));
    // From B, the link leads to a folder not yet visited: its presets are listed through it, once.
    EXPECT_EQ (lines (m.collectPresetFiles (bank.getChildFile ("B"))),
               pathsOf ({ c, bank.getChildFile ("B/loop/a.vnpreset"), bank.getChildFile ("B/loop/d.vnpreset") }));
    // A missing folder gives an empty list, the same answer as for an empty one, so callers need
    // no check beforehand.
    EXPECT_TRUE (m.collectPresetFiles (bank.getChildFile ("Missing")).isEmpty());

    userFolder.getChildFile ("Empty").createDirectory();
    EXPECT_TRUE (m.collectPresetFiles (userFolder.getChildFile ("Empty")).isEmpty());
}

TEST_F (PresetEditingTest, UserListRescanListsEachPresetOnceThroughLinks)
{
    const auto a = writePreset (bank.getChildFile ("A.vnpreset"), warmValues);
    const auto shared = writePreset (outsideFolder.getChildFile ("Shared/S.vnpreset"), warmValues);
    ASSERT_TRUE (vantor::test::makeSymbolicLink (userFolder.getChildFile ("Bank again"), bank.getFullPathName()));
    // This link leads from the bank back to the root of the scan, so the walk meets a folder it is
    // already inside.
    ASSERT_TRUE (vantor::test::makeSymbolicLink (bank.getChildFile ("Loop"), userFolder.getFullPathName()));
    ASSERT_TRUE (vantor::test::makeSymbolicLink (userFolder.getChildFile ("Linked 1"), shared.getParentDirectory().getFullPathName()));
    ASSERT_TRUE (vantor::test::makeSymbolicLink (userFolder.getChildFile ("Linked 2"), shared.getParentDirectory().getFullPathName()));

    auto& m = makeManager();
    // Of several ways to one folder, the first in order supplies the path: Bank comes before Bank
    // again, and Linked 1 before Linked 2. Four links and two presets therefore give two entries.
    EXPECT_EQ (lines (m.userPresets()), pathsOf ({ a, userFolder.getChildFile ("Linked 1/S.vnpreset") }));
}

//==============================================================================
TEST_F (PresetEditingTest, RenamingTheCurrentPresetWhileAnotherThreadChangesParameters)
{
    const auto a = writePreset (bank.getChildFile ("A.vnpreset"), warmValues);
    auto& m = makeManager();
    m.loadPresetFile (a, nullptr);

    // Automation on the host's thread reads the current file through the first change's report.
    std::atomic<bool> stop { false };
    // Counts finished changes, so the main thread can tell that the automation is really running
    // before it starts to rename.
    std::atomic<int> changes { 0 };
    std::thread automation ([this, &stop, &changes, &m]
                            {
        for (int i = 0; ! stop.load(); ++i)
        {
            // The value alternates between 0.1 and 1.9, so every round is a real change and not a
            // repeat of the value already set.
            paramSet.params[0]->setValue (brevin::ParamChangeSource::host, nullptr, (i % 2 == 0) ? 0.1 : 1.9);
            // Reads the path on this thread while the main thread replaces it, which is the
            // overlap the test is after. The value itself is not needed.
            [[maybe_unused]] const auto current = m.currentFile();
            ++changes;
        } });

    // On a loaded machine the thread may start late: the renames must overlap its changes.
    while (changes.load() == 0)
        std::this_thread::yield();

    auto current = a;
    // The file goes from A to A0, A1 and so on up to A49. Each rename starts from the path the
    // last one produced, so one lost step makes the next assertion fail.
    for (int i = 0; i < 50; ++i)
    {
        const auto next = bank.getChildFile ("A" + juce::String (i) + ".vnpreset");
        ASSERT_TRUE (m.renamePreset (current, next.getFileNameWithoutExtension()));
        current = next;
    }

    // The thread loops until it sees this flag, so setting it has to come before the join.
    stop = true;
    automation.join();

    EXPECT_EQ (m.currentFile(), current);
    EXPECT_TRUE (current.existsAsFile());
    EXPECT_EQ (namesIn (bank), juce::StringArray ({ current.getFileName() }));
    // The preset was loaded before the parameter changes began. Renaming its file must not pass
    // for saving them.
    EXPECT_TRUE (m.modified());
}
