/*
 * Drives a PresetFileManager against real files on disk and checks the outcome in several places
 * at once: parameter values, current file, modified flag, recent list, listener events and folder
 * contents. A typical test writes presets into the fixture's folders, builds the manager, acts and
 * compares. That order matters, since the manager fills its lists and reads the preferences when
 * it is built, and files written later need a refresh to be listed. Events are recorded as short
 * strings, so their order is checked along with their content. For refused operations, a snapshot
 * taken with everything() before the call must equal one taken after it. The manager works on a
 * shared paramSet that outlives it, so tests that build a second manager reset the values first
 * where leftovers would hide a failure.
 */
#include <gtest/gtest.h>

#include "framework/model/ParamBool.h"
#include "framework/model/ParamChangeSource.h"
#include "framework/model/ParamFloat.h"
#include "framework/model/ParamSet.h"
#include "framework/model/ParamsMidiMapper.h"
#include "framework/model/PluginPreferences.h"
#include "framework/model/PresetFileManager.h"
#include "framework/model/PresetFolders.h"
#include "support/PresetFileManagerFixture.h"
#include "support/PresetManagerFixtures.h"
#include "support/TestFolders.h"

#include <atomic>
#include <functional>
#include <thread>
#include <map>

using brevin::PresetFileManager;
using brevin::PresetFolders;
using vantor::test::FolderSnapshot;
using vantor::test::RecordingPresetListener;
using vantor::test::PresetFileManagerTest;
using vantor::test::TestFolders;
using vantor::test::Values;
using vantor::test::lines;
using vantor::test::readBytes;

namespace
{
//==============================================================================
TEST_F (PresetFileManagerTest, SavedPresetMatchesTheGoldenFileByteForByte)
{
    auto& m = makeManager();
    setValues ({ { "timeLeft", 0.25 }, { "feedbackLeft", 2.0 }, { "mix", 0.5 }, { "syncLeft", 1.0 }, { "inputGainLeft", -12.5 }, { "duckingThreshold", -30.0 }, { "tapLeft", 1.0 } });
    // The text holds a two-byte UTF-8 character and an ampersand, which XML has to escape, so the
    // byte comparison covers encoding and escaping as well as the numbers.
    m.setAuthor (juce::String (juce::CharPointer_UTF8 ("Zo\xc3\xa9 & Co")));
    m.setDescription ("Warm tape echo");

    const auto file = userFolder.getChildFile ("Tape").getChildFile ("Golden.vnpreset");
    // Saving does not create the bank folder: a save into a folder that does not exist is refused,
    // as SaveOntoAFolderIsRefused shows. Without this line the save below would fail.
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (m.savePresetFile (file));

    const auto golden = juce::File (VANTOR_TEST_DATA_DIR).getChildFile ("GoldenPreset.vnpreset");
    ASSERT_TRUE (golden.existsAsFile());
    // Comparing raw bytes rather than parsed XML makes attribute order, white space and number
    // formatting part of the contract. A change to the writer that still yields equivalent XML
    // fails here.
    EXPECT_EQ (readBytes (file).toStdString(), readBytes (golden).toStdString());
}

TEST_F (PresetFileManagerTest, GoldenFileLoadsWithItsValuesAuthorAndDescription)
{
    const auto file = userFolder.getChildFile ("Golden.vnpreset");
    // Copied before the manager is built, because the list checked below is filled at
    // construction.
    juce::File (VANTOR_TEST_DATA_DIR).getChildFile ("GoldenPreset.vnpreset").copyFileTo (file);

    auto& m = makeManager();
    ASSERT_TRUE (m.userPresets().contains (file.getFullPathName()));
    m.loadPresetFile (file, nullptr);

    EXPECT_EQ (m.currentFile(), file);
    EXPECT_FALSE (m.modified());
    // Stored values pass through single precision on loading. The values checked here, such as
    // 0.25 and -12.5, are exact in binary, so they compare equal without a cast; a value such as
    // 0.4 would need to be compared with (double) 0.4f.
    EXPECT_DOUBLE_EQ (value ("timeLeft"), 0.25);
    EXPECT_DOUBLE_EQ (value ("feedbackLeft"), 2.0);
    EXPECT_DOUBLE_EQ (value ("syncLeft"), 1.0);
    EXPECT_DOUBLE_EQ (value ("inputGainLeft"), -12.5);
    EXPECT_DOUBLE_EQ (value ("duckingThreshold"), -30.0);
    EXPECT_EQ (m.author(), juce::String (juce::CharPointer_UTF8 ("Zo\xc3\xa9 & Co")));
    EXPECT_EQ (m.description(), "Warm tape echo");
}

// Pins the smallest file a save produces. Empty author and description texts are left out instead
// of being written as empty attributes, and the two remaining attributes have a fixed order
// because they are checked by index.
TEST_F (PresetFileManagerTest, SavingWithoutAuthorOrDescriptionWritesOnlyCompanyAndVersion)
{
    auto& m = makeManager();
    const auto file = userFolder.getChildFile ("Plain.vnpreset");
    ASSERT_TRUE (m.savePresetFile (file));

    const auto root = juce::parseXML (file);
    ASSERT_NE (root, nullptr);
    // Asserted rather than expected, since the indexed reads below make sense only with exactly
    // these two attributes present.
    ASSERT_EQ (root->getNumAttributes(), 2);
    EXPECT_EQ (root->getAttributeName (0), "company");
    EXPECT_EQ (root->getAttributeValue (0), "Zentrel");
    EXPECT_EQ (root->getAttributeName (1), "version");
    EXPECT_EQ (root->getAttributeValue (1), "1.5.0");
    ASSERT_EQ (root->getNumChildElements(), 1);
    EXPECT_EQ (root->getChildElement (0)->getTagName(), "PARAMS");
    // No parameter was touched in this test, so this fixes that a save from the default state
    // leaves tapLeft out of PARAMS.
    EXPECT_FALSE (root->getChildElement (0)->hasAttribute ("tapLeft"));
}

//==============================================================================
TEST_F (PresetFileManagerTest, ValidityTable)
{
    auto& m = makeManager();
    // Writes the content as it stands, which allows malformed and hand-made files that writePreset
    // would not produce. It returns the file so that a table row can use it as its result.
    const auto text = [this] (const juce::String& name, const juce::String& content)
    {
        const auto file = userFolder.getChildFile (name);
        file.replaceWithText (content);
        return file;
    };
    const juce::String header ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");

    // The file is made by a function instead of being stored, so nothing is on disk until the loop
    // reaches the row. The functions capture locals by reference and must not outlive this test.
    struct Case
    {
        const char* what;
        std::function<juce::File()> make;
        bool valid;
    };
    // The rows pin these rules. The root tag must match, ignoring case. With the preset extension
    // the right root is enough, so a bare root without children is valid; with another extension a
    // PARAMS child is needed too, so Exported.xml passes while Bare.xml and Mapping.xml do not. A
    // DOCTYPE makes a file invalid even when the rest of it would be accepted. Hidden files,
    // directories, missing files and an empty path are invalid whatever their name.
    const std::vector<Case> cases {
        { "a saved preset", [&]
          { return writePreset (userFolder.getChildFile ("Good.vnpreset"), warmValues); },
          true },
        { "root tag in other case", [&]
          { return writePreset (userFolder.getChildFile ("Upper.vnpreset"), warmValues, "VANTOR"); },
          true },
        { "another product's root", [&]
          { return writePreset (userFolder.getChildFile ("Other.vnpreset"), warmValues, "otherdelay"); },
          false },
        { "right root, no children", [&]
          { return text ("Bare.vnpreset", header + "<vantor company=\"Zentrel\"/>"); },
          true },
        { "other extension with PARAMS", [&]
          { return writePreset (userFolder.getChildFile ("Exported.xml"), warmValues); },
          true },
        { "other extension, no children", [&]
          { return text ("Bare.xml", header + "<vantor/>"); },
          false },
        { "other extension, other child", [&]
          { return text ("Mapping.xml", header + "<vantor><MIDImapping/></vantor>"); },
          false },
        { "not XML", [&]
          { return text ("Text.vnpreset", "just some words"); },
          false },
        { "truncated XML", [&]
          { return text ("Cut.vnpreset", header + "<vantor><PARAMS mix=\"0.5\""); },
          false },
        { "empty file", [&]
          { return text ("Empty.vnpreset", {}); },
          false },
        { "DOCTYPE", [&]
          { return text ("Doctype.vnpreset", header + "<!DOCTYPE vantor><vantor><PARAMS/></vantor>"); },
          false },
        { "external entity", [&]
          { return text ("Entity.vnpreset", header + "<!DOCTYPE vantor [<!ENTITY e SYSTEM \"/etc/passwd\">]><vantor><PARAMS mix=\"&e;\"/></vantor>"); },
          false },
        { "hidden file", [&]
          { return writePreset (userFolder.getChildFile (".Hidden.vnpreset"), warmValues); },
          false },
        { "directory named like a preset", [&]
          { auto d = userFolder.getChildFile ("Folder.vnpreset"); d.createDirectory(); return d; },
          false },
        { "missing file", [&]
          { return userFolder.getChildFile ("Missing.vnpreset"); },
          false },
        { "empty path", [&]
          { return juce::File(); },
          false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto file = c.make();
        EXPECT_EQ (m.isValidPresetFile (file), c.valid);

        if (! c.valid)
        {
            // An invalid file is never loaded.
            m.setCurrentFile (juce::File());
            // One manager serves the whole table. With the current file set to none just before, a
            // load that got through would show up as a non-empty current file.
            m.loadPresetFile (file, nullptr);
            EXPECT_EQ (m.currentFile(), juce::File());
        }
    }
}

TEST_F (PresetFileManagerTest, ListsHoldValidVisibleFilesAtAnyDepthInNaturalOrder)
{
    // Three of these entries may be listed. The rest are each wrong in one way: a hidden file, a
    // file inside a hidden folder, another root tag, a directory with the preset extension, and
    // truncated XML. The numbers 2 and 10 tell natural order from plain text order, which would
    // put "Preset 10" before "Preset 2".
    writePreset (factoryFolder.getChildFile ("Preset 10.vnpreset"), warmValues);
    writePreset (factoryFolder.getChildFile ("Preset 2.vnpreset"), warmValues);
    writePreset (factoryFolder.getChildFile ("Bank").getChildFile ("Deep").getChildFile ("Nested.vnpreset"), warmValues);
    writePreset (factoryFolder.getChildFile (".Hidden.vnpreset"), warmValues);
    writePreset (factoryFolder.getChildFile (".hiddenBank").getChildFile ("Inside.vnpreset"), warmValues);
    writePreset (factoryFolder.getChildFile ("Other.vnpreset"), warmValues, "otherdelay");
    factoryFolder.getChildFile ("Folder.vnpreset").createDirectory();
    factoryFolder.getChildFile ("Broken.vnpreset").replaceWithText ("<vantor><PARAMS mix=\"0.5\"");
    writePreset (designersFolder.getChildFile ("Ann").getChildFile ("Signature.vnpreset"), warmValues);

    auto& m = makeManager();

    // The lists hold absolute paths. Making them relative to their root keeps the expected text
    // independent of where the test folders live, and shows the depth of nested files.
    const auto names = [] (const juce::StringArray& paths, const juce::File& root)
    {
        juce::StringArray result;
        for (const auto& p : paths)
            result.add (juce::File (p).getRelativePathFrom (root));
        return result;
    };

    EXPECT_EQ (lines (names (m.factoryPresets(), factoryFolder)), lines (juce::StringArray ({ "Bank/Deep/Nested.vnpreset", "Preset 2.vnpreset", "Preset 10.vnpreset" })));
    EXPECT_EQ (lines (names (m.designersPresets(), designersFolder)), lines (juce::StringArray ({ "Ann/Signature.vnpreset" })));
    EXPECT_TRUE (m.userPresets().isEmpty());

    // The user list was empty when the manager was built, so the new file is expected in it after
    // an explicit refresh.
    writePreset (userFolder.getChildFile ("Mine.vnpreset"), warmValues);
    m.refreshPresetList();
    EXPECT_EQ (lines (names (m.userPresets(), userFolder)), lines (juce::StringArray ({ "Mine.vnpreset" })));
}

//==============================================================================
TEST_F (PresetFileManagerTest, FirstChangeAfterALoadIsReportedOnce)
{
    const auto warm = writePreset (userFolder.getChildFile ("Warm.vnpreset"), warmValues);
    auto& m = makeListenedManager();
    m.loadPresetFile (warm, nullptr);
    EXPECT_FALSE (m.modified());
    // Drops the events of the load itself, which ends with a cleared flag, so that what remains
    // comes from the three changes below.
    listener.clear();

    setValue ("mix", 0.1);
    setValue ("mix", 0.2);
    setValue ("timeLeft", 1.0);

    EXPECT_TRUE (m.modified());
    // An event names the current preset and then the flag. Three changes to two parameters give
    // one event, because the flag is already up when the second and third arrive.
    EXPECT_EQ (lines (listener.events), lines (juce::StringArray ({ "dirty Warm 1" })));
}

TEST_F (PresetFileManagerTest, ChangesFromSeveralThreadsAreReportedOnce)
{
    // Counts the transitions of the flag instead of recording text. The callback can run on
    // whichever writer thread makes the first change, hence the atomic counters.
    struct CountingListener : RecordingPresetListener
    {
        void presetDirtyChanged (PresetFileManager*, const juce::File&, bool isModified) override
        {
            (isModified ? raised : cleared)++;
        }
        std::atomic<int> raised { 0 }, cleared { 0 };
    } counting;

    // No current file, so adding a listener replays nothing.
    auto& m = makeManager();
    // The count of one at the end holds only if the flag starts cleared.
    ASSERT_FALSE (m.modified());
    m.addListener (&counting);

    // Automation and MIDI change parameters on their own threads while an editor comes and goes.
    std::atomic<bool> go { false };
    // Each writer has its own parameter, index 0 to 2, and captures t by value because the loop
    // variable moves on while the threads run.
    std::vector<std::thread> writers;
    for (int t = 0; t < 3; ++t)
        writers.emplace_back ([this, &go, t]
                              {
            // The writers spin until go is set, so they start close together and compete for the
            // first change. Without it the first thread could be well ahead before the last one
            // exists.
            while (! go.load()) {}
            for (int i = 0; i < 2000; ++i)
                paramSet.params[t]->setValue (brevin::ParamChangeSource::host, nullptr, (i % 2 == 0) ? paramSet.params[t]->minimum : paramSet.params[t]->maximum); });

    go = true;
    // Adding and removing listeners overlaps with the notifications from the writers. Each passing
    // listener is removed before it goes out of scope, so the manager never keeps a pointer to a
    // dead one.
    for (int i = 0; i < 200; ++i)
    {
        RecordingPresetListener passing;
        m.addListener (&passing);
        m.removeListener (&passing);
    }

    // Joined before the checks, so the flag and the counter are final when read; destroying a
    // std::thread that is still joinable would also end the program.
    for (auto& w : writers)
        w.join();

    EXPECT_TRUE (m.modified());
    // Three writers with 2000 calls each make 6000 calls, and one of them raises the flag. A
    // separate check and set of the flag could let two threads both report it.
    EXPECT_EQ (counting.raised.load(), 1);
    m.removeListener (&counting);
}

TEST_F (PresetFileManagerTest, ReloadingTheCurrentFileOnlyHappensWhenModified)
{
    const auto warm = writePreset (userFolder.getChildFile ("Warm.vnpreset"), warmValues);
    auto& m = makeListenedManager();
    // Loaded with the undo manager first, to show that such a load is recorded. The history is
    // then emptied, so a later canUndo() can only stem from the second load.
    m.loadPresetFile (warm, &context.undoManager);
    ASSERT_TRUE (context.undoManager.canUndo());
    context.undoManager.clearUndoHistory();
    const auto recent = m.recentFiles();
    listener.clear();

    // The file is current and unmodified, so this call returns without an undo step, an event or a
    // change to the recent list.
    m.loadPresetFile (warm, &context.undoManager);
    EXPECT_FALSE (context.undoManager.canUndo());
    EXPECT_TRUE (listener.events.isEmpty());
    EXPECT_EQ (lines (m.recentFiles()), lines (recent));

    // Now the flag is up, and the same call reads the file again: mix goes from 0.9 back to the
    // 0.25 in the file.
    setValue ("mix", 0.9);
    ASSERT_TRUE (m.modified());
    m.loadPresetFile (warm, nullptr);
    EXPECT_FALSE (m.modified());
    EXPECT_DOUBLE_EQ (value ("mix"), 0.25);
}

TEST_F (PresetFileManagerTest, SavingMakesTheFileCurrentAndUnmodified)
{
    auto& m = makeManager();
    // The flag can be raised without a current file. The save must then both name a file and clear
    // the flag.
    setValue ("mix", 0.9);
    ASSERT_TRUE (m.modified());

    const auto file = userFolder.getChildFile ("Saved.vnpreset");
    ASSERT_TRUE (m.savePresetFile (file));
    EXPECT_EQ (m.currentFile(), file);
    EXPECT_FALSE (m.modified());
    EXPECT_TRUE (m.userPresets().contains (file.getFullPathName()));
    EXPECT_EQ (m.recentFiles()[0], file.getFullPathName());
}

//==============================================================================
TEST_F (PresetFileManagerTest, RecentListKeepsTheLastTenNewestFirstWithoutDuplicates)
{
    auto& m = makeManager();
    // Written after the manager was built, so this path is not loaded. It puts a DEFAULT entry
    // into the same preferences value that holds the recent list, which every update of that list
    // has to keep.
    PresetFileManager::setDefaultPresetName (preferences.get(), "PARAMS", "/somewhere/Default.vnpreset");

    juce::StringArray paths;
    for (int i = 1; i <= 11; ++i)
    {
        const auto file = writePreset (userFolder.getChildFile ("P" + juce::String (i) + ".vnpreset"), { { "mix", i / 20.0 } });
        paths.add (file.getFullPathName());
        m.loadPresetFile (file, nullptr);
    }

    juce::StringArray expected;
    // Eleven files were loaded, so paths has indexes 0 to 10. Counting from 10 down to 1 gives P11
    // to P2, newest first, and P1 at index 0 has dropped off the end.
    for (int i = 10; i >= 1; --i)
        expected.add (paths[i]);
    EXPECT_EQ (lines (m.recentFiles()), lines (expected));

    // paths[4] is P5, which is already listed. It moves to the front and its old entry goes, so
    // the size stays at 10 and no other file is pushed out.
    m.loadPresetFile (juce::File (paths[4]), nullptr);
    EXPECT_EQ (m.recentFiles().size(), 10);
    EXPECT_EQ (m.recentFiles()[0], paths[4]);
    // The search starts at index 1, just behind the entry checked above, so -1 means that no
    // second copy is left.
    EXPECT_EQ (m.recentFiles().indexOf (paths[4], false, 1), -1);

    // Stored in the preferences, next to the default preset that was already there.
    const auto stored = juce::parseXML (preferences->getPropertiesFile().getValue ("PARAMS"));
    ASSERT_NE (stored, nullptr);
    ASSERT_EQ (stored->getNumChildElements(), 2);
    EXPECT_EQ (stored->getChildElement (0)->getTagName(), "DEFAULT");
    // The whole list is a single attribute with one path per line, in list order. The next test
    // builds the same shape by hand, so both must change together if the format does.
    EXPECT_EQ (stored->getChildElement (1)->getStringAttribute ("recentFiles"), m.recentFiles().joinIntoString ("\n"));
    EXPECT_EQ (PresetFileManager::getDefaultPresetName (preferences.get(), "PARAMS"), "/somewhere/Default.vnpreset");
}

TEST_F (PresetFileManagerTest, RecentListFromThePreferencesIsOnlyCutToTen)
{
    const auto a = writePreset (userFolder.getChildFile ("A.vnpreset"), warmValues).getFullPathName();
    const auto gone = userFolder.getChildFile ("Gone.vnpreset").getFullPathName();
    // Holds a duplicate and a path without a file on purpose. With the nine paths added below it
    // has 12 entries, two more than are kept.
    juce::StringArray stored { a, gone, a };
    for (int i = 0; i < 9; ++i)
        stored.add (userFolder.getChildFile ("X" + juce::String (i) + ".vnpreset").getFullPathName());

    // This local hides the fixture's value() function for the rest of the test, so parameter
    // values cannot be read here by that name.
    juce::XmlElement value ("PARAMS");
    value.createNewChildElement ("RECENT")->setAttribute ("recentFiles", stored.joinIntoString ("\n"));
    // Has to be stored before the manager is built, because the recent list is read at
    // construction.
    preferences->getPropertiesFile().setValue ("PARAMS", &value);

    auto& m = makeManager();
    juce::StringArray expected (stored);
    // Removes indexes 10 and 11, the paths of X7 and X8. The duplicate and the missing file are
    // expected to stay: reading cuts the length and filters nothing.
    expected.removeRange (10, 2);
    EXPECT_EQ (lines (m.recentFiles()), lines (expected));

    // A file that disappeared stays listed but loads nothing; loading a listed file drops its
    // duplicates.
    m.loadPresetFile (juce::File (gone), nullptr);
    EXPECT_EQ (m.currentFile(), juce::File());
    // Both copies of this path are taken out and one is put in front, so the list goes from A,
    // Gone, A, X0 to A, Gone, X0. That is why Gone is still at index 1 below.
    m.loadPresetFile (juce::File (a), nullptr);
    EXPECT_EQ (m.recentFiles()[0], a);
    EXPECT_EQ (m.recentFiles().indexOf (a, false, 1), -1);
    EXPECT_EQ (m.recentFiles()[1], gone);
}

TEST_F (PresetFileManagerTest, WithoutPreferencesTheRecentListStillChangesAndIsAnnounced)
{
    // The argument false builds the manager without preferences. The list then lives in the
    // manager alone, and the last check makes sure that nothing was written to the preferences.
    auto& m = makeManager (false);
    m.addListener (&listener);
    listener.clear();
    const auto warm = writePreset (userFolder.getChildFile ("Warm.vnpreset"), warmValues);
    m.loadPresetFile (warm, nullptr);

    EXPECT_EQ (lines (m.recentFiles()), lines (juce::StringArray ({ warm.getFullPathName() })));
    EXPECT_EQ (lines (listener.only ("recent")), lines (juce::StringArray ({ "recent 1" })));
    EXPECT_FALSE (preferences->getPropertiesFile().containsKey ("PARAMS"));
}

//==============================================================================
TEST_F (PresetFileManagerTest, DefaultPresetLoadsAtConstructionWithoutUndoAndUnmodified)
{
    const auto warm = writePreset (userFolder.getChildFile ("Bank").getChildFile ("Warm.vnpreset"), warmValues);
    // Set before the manager is built, since the default preset is looked up and loaded during
    // construction.
    PresetFileManager::setDefaultPresetName (preferences.get(), "PARAMS", warm.getFullPathName());

    auto& m = makeManager();
    EXPECT_EQ (m.currentFile(), warm);
    EXPECT_FALSE (m.modified());
    EXPECT_DOUBLE_EQ (value ("mix"), 0.25);
    // The default load must not leave a step in the history, otherwise the user's first undo would
    // take back something they never did.
    EXPECT_FALSE (context.undoManager.canUndo());
    EXPECT_EQ (m.recentFiles()[0], warm.getFullPathName());

    // Registered after the default load: the next change marks the preset.
    setValue ("mix", 0.6);
    EXPECT_TRUE (m.modified());
}

TEST_F (PresetFileManagerTest, MissingDefaultPresetLoadsNothing)
{
    EXPECT_TRUE (PresetFileManager::getDefaultPresetName (preferences.get(), "PARAMS").isEmpty());
    EXPECT_TRUE (PresetFileManager::getDefaultPresetName (nullptr, "PARAMS").isEmpty());

    // The name points into the user folder but the file was never written. The manager has to come
    // up with no current file and with mix at its default of 0.5.
    PresetFileManager::setDefaultPresetName (preferences.get(), "PARAMS", userFolder.getChildFile ("Gone.vnpreset").getFullPathName());
    auto& m = makeManager();
    EXPECT_EQ (m.currentFile(), juce::File());
    EXPECT_DOUBLE_EQ (value ("mix"), 0.5);

    // Without preferences no default is read at all.
    const auto warm = writePreset (userFolder.getChildFile ("Warm.vnpreset"), warmValues);
    // The stored default is a valid file this time, so the empty result below can only be due to
    // the absent preferences.
    PresetFileManager::setDefaultPresetName (preferences.get(), "PARAMS", warm.getFullPathName());
    EXPECT_EQ (makeManager (false).currentFile(), juce::File());
}

//==============================================================================
TEST_F (PresetFileManagerTest, LoadIsOneUndoStepAndUndoRestoresThePreviousPreset)
{
    const auto warm = writePreset (userFolder.getChildFile ("Warm.vnpreset"), warmValues);
    const auto dark = writePreset (factoryFolder.getChildFile ("Dark.vnpreset"), darkValues);
    auto& m = makeManager();
    m.loadPresetFile (warm, nullptr);
    setValue ("mix", 0.4);
    m.setAuthor ("Someone");
    ASSERT_TRUE (m.modified());
    // Neither the load without an undo manager nor the single parameter change may have left a
    // step, so the one undo below belongs to the load of Dark.
    ASSERT_FALSE (context.undoManager.canUndo());

    m.loadPresetFile (dark, &context.undoManager);
    EXPECT_EQ (m.currentFile(), dark);
    EXPECT_DOUBLE_EQ (value ("mix"), 0.75);
    EXPECT_FALSE (m.modified());

    ASSERT_TRUE (context.undoManager.undo());
    EXPECT_FALSE (context.undoManager.canUndo());
    EXPECT_EQ (m.currentFile(), warm);
    EXPECT_TRUE (m.modified());
    // Undo goes through stored state, which has single precision, so 0.4 comes back as about
    // 0.400000006. The cast makes the expected value take the same path.
    EXPECT_DOUBLE_EQ (value ("mix"), (double) 0.4f);
    // Comes from Warm and was not changed by hand, so the undo restored the whole previous state
    // and not just the parameter that was edited.
    EXPECT_DOUBLE_EQ (value ("timeLeft"), 0.75);
    // The author set before the load does not come back with the undo. After it both texts are
    // empty, although the values, the file and the flag are restored.
    EXPECT_TRUE (m.author().isEmpty());
    EXPECT_TRUE (m.description().isEmpty());

    ASSERT_TRUE (context.undoManager.redo());
    EXPECT_EQ (m.currentFile(), dark);
    EXPECT_DOUBLE_EQ (value ("mix"), 0.75);
    EXPECT_FALSE (m.modified());
}

// Passing a null undo manager is how a load is kept out of the history. Other tests rely on this
// when they load a starting preset and later count undo steps.
TEST_F (PresetFileManagerTest, LoadWithoutUndoManagerRecordsNothing)
{
    const auto warm = writePreset (userFolder.getChildFile ("Warm.vnpreset"), warmValues);
    auto& m = makeManager();
    m.loadPresetFile (warm, nullptr);
    EXPECT_EQ (m.currentFile(), warm);
    EXPECT_FALSE (context.undoManager.canUndo());
}

TEST_F (PresetFileManagerTest, ClearingTheCurrentFileLeavesTheValuesAndNoReference)
{
    const auto warm = writePreset (userFolder.getChildFile ("Warm.vnpreset"), warmValues);
    auto& m = makeListenedManager();
    m.loadPresetFile (warm, nullptr);
    setValue ("mix", 0.4);
    ASSERT_TRUE (m.modified());
    listener.clear();

    // Forgets the file without touching the parameters: mix stays at the edited 0.4. The flag is
    // cleared and no listener is told, unlike after a load, a save or a rename.
    m.clearCurrentFile();
    EXPECT_EQ (m.currentFile(), juce::File());
    EXPECT_FALSE (m.modified());
    EXPECT_DOUBLE_EQ (value ("mix"), 0.4);
    EXPECT_TRUE (listener.events.isEmpty());

    juce::XmlElement parent ("state");
    // With no current file, the manager writes its state but no reference beside it, so a later
    // restore has no file to follow.
    m.writeLastPresetElement (parent);
    EXPECT_EQ (parent.getChildByName (PresetFileManager::lastPresetTag), nullptr);

    // A load of the current, unmodified file is ignored; once it is no longer current, the
    // same load loads it.
    m.loadPresetFile (warm, nullptr);
    EXPECT_DOUBLE_EQ (value ("mix"), 0.25);
    m.clearCurrentFile();
    listener.clear();
    m.loadPresetFile (warm, nullptr);
    EXPECT_EQ (m.currentFile(), warm);
    EXPECT_EQ (listener.only ("loaded").joinIntoString (","), "loaded Warm|Warm");
}

//==============================================================================
TEST_F (PresetFileManagerTest, LastPresetElementNamesTheFileRelativeToItsFolder)
{
    auto& m = makeManager();
    // The state element is child 0 and the reference, if there is one, child 1. The lambda returns
    // a copy because parent owns its children and is destroyed on return; a missing second child
    // gives null.
    const auto reference = [&m]
    {
        juce::XmlElement parent ("state");
        m.writeLastPresetElement (parent);
        EXPECT_EQ (parent.getChildElement (0)->getTagName(), "PARAMS");
        auto* last = parent.getChildElement (1);
        return last != nullptr ? std::make_unique<juce::XmlElement> (*last) : nullptr;
    };

    EXPECT_EQ (reference(), nullptr); // no current file, no reference

    const auto warm = writePreset (userFolder.getChildFile ("Bank").getChildFile ("Warm.vnpreset"), warmValues);
    m.loadPresetFile (warm, nullptr);
    // Raises the flag after the load, which is what turns the dirty attribute below into 1.
    setValue ("mix", 0.9);
    auto user = reference();
    ASSERT_NE (user, nullptr);
    EXPECT_EQ (user->getTagName(), "lastPreset");
    ASSERT_EQ (user->getNumAttributes(), 3);
    EXPECT_EQ (user->getAttributeName (0) + "=" + user->getAttributeValue (0), "root=USER");
    // The path is relative to the folder named by root and includes the bank, so the reference
    // still works when the user folder is somewhere else.
    EXPECT_EQ (user->getAttributeName (1) + "=" + user->getAttributeValue (1), "path=Bank/Warm.vnpreset");
    EXPECT_EQ (user->getAttributeName (2) + "=" + user->getAttributeValue (2), "dirty=1");

    m.loadPresetFile (writePreset (factoryFolder.getChildFile ("Dark.vnpreset"), darkValues), nullptr);
    auto factory = reference();
    EXPECT_EQ (factory->getStringAttribute ("root"), "FACTORY");
    EXPECT_EQ (factory->getStringAttribute ("path"), "Dark.vnpreset");
    EXPECT_EQ (factory->getStringAttribute ("dirty"), "0");

    // This file lies in none of the known folders. Its reference has no root and an empty path, so
    // no absolute path of this machine ends up in the host state.
    m.loadPresetFile (writePreset (TestFolders::home().getChildFile ("Desktop").getChildFile ("Loose.vnpreset"), warmValues), nullptr);
    auto loose = reference();
    ASSERT_EQ (loose->getNumAttributes(), 2);
    EXPECT_FALSE (loose->hasAttribute ("root"));
    // The fallback "missing" tells an absent attribute from an empty one: the path must be there
    // and be empty.
    EXPECT_EQ (loose->getStringAttribute ("path", "missing"), "");
    EXPECT_EQ (loose->getStringAttribute ("dirty"), "0");
}

TEST_F (PresetFileManagerTest, LastPresetRoundTripRestoresFileValuesAndFlag)
{
    const auto warm = writePreset (userFolder.getChildFile ("Bank").getChildFile ("Warm.vnpreset"), warmValues);
    juce::XmlElement saved ("state");
    {
        auto& m = makeManager();
        m.loadPresetFile (warm, nullptr);
        setValue ("feedbackLeft", 12.0);
        m.writeLastPresetElement (saved);
    }

    // Destroys the first manager and puts the parameters back to their defaults, so the values
    // found below must come from the restored state and not be left over from the first half.
    manager.reset();
    resetToDefaults();
    auto& m = makeListenedManager();
    m.restoreState (saved, {});

    EXPECT_EQ (m.currentFile(), warm);
    EXPECT_TRUE (m.modified());
    // Warm was edited to 12.0 before the state was written. The state's values are therefore
    // applied after the referenced file is loaded, or the file's own value would win.
    EXPECT_DOUBLE_EQ (value ("feedbackLeft"), 12.0);
    EXPECT_DOUBLE_EQ (value ("timeLeft"), 0.75);
    // Listeners hear of the preset twice. When the reference leads to no file, a restore with a
    // current preset gives one such event, as the test with the deleted file shows; following the
    // reference adds the other.
    EXPECT_EQ (lines (listener.only ("loaded")), lines (juce::StringArray ({ "loaded Warm|Warm", "loaded Warm|Warm" })));
    // The flag is announced last, so a listener that resets its display on a loaded event still
    // ends up showing the preset as modified.
    EXPECT_EQ (listener.events[listener.events.size() - 1], "dirty Warm 1");
}

TEST_F (PresetFileManagerTest, ReferencesThatEscapeTheirFolderResolveToNoFile)
{
    // The targets are real, valid presets, so a row cannot pass just because its file is missing
    // or broken. Their timeLeft of 1.9 differs from the default 0.5 and would reveal a load.
    const auto evil = writePreset (outsideFolder.getChildFile ("Evil.vnpreset"), { { "timeLeft", 1.9 } });
    const auto homeEvil = writePreset (TestFolders::home().getChildFile ("Evil.vnpreset"), { { "timeLeft", 1.9 } });
    const auto userPreset = writePreset (userFolder.getChildFile ("Mine.vnpreset"), warmValues);
    const auto factoryPreset = writePreset (factoryFolder.getChildFile ("Factory.vnpreset"), darkValues);
    const auto fromUser = evil.getRelativePathFrom (userFolder);
    // Makes sure the relative path really climbs out of the user folder; if the folders were
    // nested differently, the rows built from it would test nothing.
    ASSERT_TRUE (fromUser.startsWith ("../"));

    struct Case
    {
        const char* what;
        juce::StringPairArray attributes;
        juce::String tag;
    };
    const auto ref = [] (std::initializer_list<std::pair<const char*, juce::String>> pairs)
    {
        juce::StringPairArray a;
        for (const auto& [k, v] : pairs)
            a.set (k, v);
        return a;
    };
    const juce::String legacyTag ("PARAMSLastLoadedPreset");

    // Rows with the first tag use the current form, a root name and a relative path. The root name
    // is matched exactly, so "user" is refused although the root tag of a preset file may differ
    // in case. Being in another known folder does not help either: a FACTORY reference may not
    // reach a user preset. Rows with legacyTag have one path, which must be absolute. The Windows
    // rows start with the prefixes that are mapped to the known folders and then climb out with
    // "..", so the check has to cover the mapped result as well.
    const std::vector<Case> cases {
        { "dot-dot out of the user folder", ref ({ { "root", "USER" }, { "path", fromUser }, { "dirty", "0" } }), "lastPreset" },
        { "dot-dot through a bank", ref ({ { "root", "USER" }, { "path", "Bank/../" + fromUser }, { "dirty", "0" } }), "lastPreset" },
        { "absolute path", ref ({ { "root", "USER" }, { "path", evil.getFullPathName() }, { "dirty", "0" } }), "lastPreset" },
        { "home-relative path", ref ({ { "root", "USER" }, { "path", "~/Evil.vnpreset" }, { "dirty", "0" } }), "lastPreset" },
        { "factory root into user folder", ref ({ { "root", "FACTORY" }, { "path", userPreset.getRelativePathFrom (factoryFolder) }, { "dirty", "0" } }), "lastPreset" },
        { "designers root into factory", ref ({ { "root", "DESIGNER" }, { "path", factoryPreset.getRelativePathFrom (designersFolder) }, { "dirty", "0" } }), "lastPreset" },
        { "the folder itself", ref ({ { "root", "USER" }, { "path", "" }, { "dirty", "0" } }), "lastPreset" },
        { "root in other case", ref ({ { "root", "user" }, { "path", "Mine.vnpreset" }, { "dirty", "0" } }), "lastPreset" },
        { "unknown root", ref ({ { "root", "SYSTEM" }, { "path", "Mine.vnpreset" }, { "dirty", "0" } }), "lastPreset" },
        { "no root", ref ({ { "path", "Mine.vnpreset" }, { "dirty", "0" } }), "lastPreset" },
        { "legacy absolute outside", ref ({ { "preset", evil.getFullPathName() } }), legacyTag },
        { "legacy relative path", ref ({ { "preset", "Mine.vnpreset" } }), legacyTag },
        { "legacy Windows system escape", ref ({ { "preset", "C:\\ProgramData\\Zentrel\\..\\..\\outside\\Evil.vnpreset" } }), legacyTag },
        { "legacy Windows user escape", ref ({ { "preset", "C:\\Users\\me\\AppData\\Roaming\\Zentrel\\..\\..\\outside\\Evil.vnpreset" } }), legacyTag },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The previous row left mix at 0.125. Without the reset, this row could pass without its
        // state having been applied.
        resetToDefaults();
        auto& m = makeListenedManager();
        const auto before = everything();

        m.restoreState (*makeState ({ { "mix", 0.125 } }, makeReference (c.attributes, c.tag)), {});

        EXPECT_EQ (m.currentFile(), juce::File());
        EXPECT_TRUE (listener.only ("loaded").isEmpty());
        // The preferences are shared by the rows, so a file wrongly loaded in an earlier row could
        // show up here too.
        EXPECT_TRUE (m.recentFiles().isEmpty());
        // The stored values still apply, over the live state rather than over a loaded file.
        EXPECT_DOUBLE_EQ (value ("mix"), 0.125);
        EXPECT_DOUBLE_EQ (value ("timeLeft"), 0.5);
        EXPECT_TRUE (before == everything());
    }
}

TEST_F (PresetFileManagerTest, LegacyReferencesInsideTheKnownFoldersAreFollowed)
{
    const auto factoryPreset = writePreset (factoryFolder.getChildFile ("A.vnpreset"), darkValues);
    const auto userPreset = writePreset (userFolder.getChildFile ("Bank").getChildFile ("B.vnpreset"), warmValues);

    // A Windows path is followed by its known prefix. The ProgramData path ends in
    // "presets\A.vnpreset" and gives A.vnpreset in the factory folder; the Roaming path keeps its
    // bank and gives Bank/B.vnpreset in the user folder. The user name inside the path plays no
    // part. The third row is an absolute path of the current system inside the user folder.
    const std::vector<std::pair<juce::String, juce::File>> cases {
        { "C:\\ProgramData\\Zentrel\\vantor\\presets\\A.vnpreset", factoryPreset },
        { "C:\\Users\\me\\AppData\\Roaming\\Zentrel\\vantor\\presets\\Bank\\B.vnpreset", userPreset },
        { userPreset.getFullPathName(), userPreset },
    };

    for (const auto& [path, expected] : cases)
    {
        SCOPED_TRACE (path);
        auto& m = makeManager();
        juce::StringPairArray a;
        a.set ("preset", path);
        a.set ("dirty", "1");
        m.restoreState (*makeState ({ { "mix", 0.125 } }, makeReference (a, "PARAMSLastLoadedPreset")), {});

        EXPECT_EQ (m.currentFile(), expected);
        EXPECT_TRUE (m.modified());
        // The files hold 0.75 or 0.25 for mix, the state 0.125. The state wins, applied on top of
        // the file that was loaded first.
        EXPECT_DOUBLE_EQ (value ("mix"), 0.125);
    }
}

TEST_F (PresetFileManagerTest, ReferenceToADeletedFileKeepsTheCurrentFileAndAppliesTheValues)
{
    const auto warm = writePreset (userFolder.getChildFile ("Warm.vnpreset"), warmValues);
    auto& m = makeListenedManager();
    m.loadPresetFile (warm, nullptr);
    listener.clear();

    juce::StringPairArray a;
    a.set ("root", "USER");
    // The reference is well formed and stays inside the user folder, but no such file was written.
    // It must not clear the current preset, and the state's values apply all the same.
    a.set ("path", "Deleted.vnpreset");
    a.set ("dirty", "1");
    m.restoreState (*makeState ({ { "mix", 0.125 } }, makeReference (a)), {});

    EXPECT_EQ (m.currentFile(), warm);
    EXPECT_DOUBLE_EQ (value ("mix"), 0.125);
    EXPECT_TRUE (m.modified());
    EXPECT_EQ (lines (listener.only ("loaded")), lines (juce::StringArray ({ "loaded Warm|Warm" })));
    EXPECT_EQ (listener.events[listener.events.size() - 1], "dirty Warm 1");
}

TEST_F (PresetFileManagerTest, EachManagerFindsItsOwnReferenceInTheHostState)
{
    // The smallest context a mapper needs. It holds a reference to the fixture's paramSet, so the
    // mapper and the preset manager work on the same parameters.
    struct Context : brevin::ParamContext
    {
        explicit Context (brevin::ParamSet& s) : set (s) {}
        brevin::ParamSet& getParamSet() noexcept override { return set; }
        brevin::ParamSet& set;
    } paramContext (paramSet);
    brevin::ParamsMidiMapper mapper (paramContext);

    const auto midiFolder = PresetFolders::userMidiFolder ("Zentrel", "vantor");
    // The mapping file has the same extension and root tag as a preset; only its MIDImapping child
    // tells it apart. It maps mix to controller 7.
    const auto mapping = midiFolder.getChildFile ("Map.vnpreset");
    {
        juce::XmlElement root ("vantor");
        root.createNewChildElement ("MIDImapping")->setAttribute ("mix", 7);
        root.writeTo (mapping);
    }
    const auto warm = writePreset (userFolder.getChildFile ("Warm.vnpreset"), warmValues);
    // A second manager whose state is the mapper instead of the parameters, with the same context,
    // extension and preferences. The two must not take each other's references from a shared
    // parent element.
    const auto makeMidiManager = [&]
    {
        return std::make_unique<PresetFileManager> (context, &mapper, PresetFolders::factoryMidiFolder ("Zentrel", "vantor"),
                                                    juce::File(), midiFolder, ".vnpreset", preferences.get());
    };

    // The counter is a pair of bits: 1 means only the preset is current, 2 only the mapping, 3
    // both.
    for (int currentFiles = 1; currentFiles <= 3; ++currentFiles)
    {
        const bool presetCurrent = (currentFiles & 1) != 0, mappingCurrent = (currentFiles & 2) != 0;
        SCOPED_TRACE (juce::String ("preset current ") + (presetCurrent ? "yes" : "no") + ", mapping current " + (mappingCurrent ? "yes" : "no"));

        // Children as the host state holds them: PARAMS, its reference, MIDImapping, its reference.
        juce::XmlElement hostState ("vantor");
        {
            auto& presets = makeManager();
            auto midi = makeMidiManager();
            if (presetCurrent)
                presets.loadPresetFile (warm, nullptr);
            if (mappingCurrent)
                midi->loadPresetFile (mapping, nullptr);
            // Both managers write a reference with the same tag into one parent, so position is
            // what tells them apart. With only the mapping current, the children are PARAMS,
            // MIDImapping, lastPreset. Taking the first lastPreset in the parent would hand the
            // mapping's reference to the preset manager; each manager has to take the one that
            // belongs to its own state element.
            presets.writeLastPresetElement (hostState);
            midi->writeLastPresetElement (hostState);
        }

        // The mapper outlives the managers, so the mapping loaded above is removed. If 7 is found
        // below, the restore put it there.
        mapper.removeMapping ("mix");
        auto& presets = makeManager();
        auto midi = makeMidiManager();
        presets.restoreState (hostState, {});
        midi->restoreState (hostState, {});

        EXPECT_EQ (presets.currentFile(), presetCurrent ? warm : juce::File());
        EXPECT_EQ (midi->currentFile(), mappingCurrent ? mapping : juce::File());
        EXPECT_EQ (mapper.getCCForParam ("mix"), mappingCurrent ? 7 : brevin::ParamsMidiMapper::noController);
    }
}

TEST_F (PresetFileManagerTest, ReferencePlantedInAPresetFileIsIgnored)
{
    // Two files naming each other would otherwise load each other without end.
    const auto a = userFolder.getChildFile ("A.vnpreset");
    const auto b = userFolder.getChildFile ("B.vnpreset");
    // Each file gets a valid reference to the other and its own mix, 0.1 in A and 0.2 in B. If the
    // reference in A were followed, B would become current or its value would show.
    for (const auto& [file, other] : { std::pair (a, b), std::pair (b, a) })
    {
        juce::XmlElement root ("vantor");
        root.createNewChildElement ("PARAMS")->setAttribute ("mix", file == a ? 0.1 : 0.2);
        auto* reference = root.createNewChildElement ("lastPreset");
        reference->setAttribute ("root", "USER");
        reference->setAttribute ("path", other.getFileName());
        reference->setAttribute ("dirty", 0);
        root.writeTo (file);
    }

    auto& m = makeManager();
    m.loadPresetFile (a, nullptr);
    EXPECT_EQ (m.currentFile(), a);
    EXPECT_DOUBLE_EQ (value ("mix"), (double) 0.1f); // stored values pass through single precision
}

TEST_F (PresetFileManagerTest, DescriptionAndAuthorFallBackToTheStateElement)
{
    auto& m = makeManager();
    juce::XmlElement root ("vantor");
    auto* params = root.createNewChildElement ("PARAMS");
    params->setAttribute ("author", "Inner");
    params->setAttribute ("description", "Inner text");
    EXPECT_EQ (m.readAuthor (root), "Inner");
    EXPECT_EQ (m.readDescription (root), "Inner text");

    // The attribute on the root goes before the one on the state element; the inner one is used
    // when the root has none. With neither present the result is an empty text.
    root.setAttribute ("author", "Outer");
    EXPECT_EQ (m.readAuthor (root), "Outer");

    juce::XmlElement noState ("vantor");
    EXPECT_TRUE (m.readAuthor (noState).isEmpty());
}

//==============================================================================
TEST_F (PresetFileManagerTest, RenameOntoAnExistingPresetIsRefused)
{
    const auto a = writePreset (userFolder.getChildFile ("Bank").getChildFile ("A.vnpreset"), warmValues);
    writePreset (userFolder.getChildFile ("Bank").getChildFile ("B.vnpreset"), darkValues);
    auto& m = makeListenedManager();
    m.loadPresetFile (a, nullptr);
    listener.clear();
    const auto before = everything();

    // Both spellings lead to B.vnpreset, since a typed extension is not added again. Each must be
    // refused, or the existing preset would be overwritten.
    EXPECT_FALSE (m.renamePreset (a, "B"));
    EXPECT_FALSE (m.renamePreset (a, "B.vnpreset"));

    EXPECT_TRUE (before == everything());
    EXPECT_TRUE (listener.events.isEmpty());
    EXPECT_EQ (m.currentFile(), a);
}

TEST_F (PresetFileManagerTest, ADeletedUserPresetLeavesTheListsAndStopsBeingCurrent)
{
    const auto a = writePreset (userFolder.getChildFile ("Bank").getChildFile ("A.vnpreset"), warmValues);
    const auto b = writePreset (userFolder.getChildFile ("B.vnpreset"), darkValues);
    const auto factory = writePreset (factoryFolder.getChildFile ("F.vnpreset"), darkValues);
    auto& m = makeListenedManager();
    m.refreshPresetList();
    // B is loaded before A, so A is current and the recent list holds both. Forgetting A must
    // leave B as the one recent entry.
    m.loadPresetFile (b, nullptr);
    m.loadPresetFile (a, nullptr);
    listener.clear();

    // What the preset browser does once it moved the file to the Trash.
    ASSERT_TRUE (a.deleteFile());
    m.forgetDeletedPreset (a);

    EXPECT_FALSE (m.userPresets().contains (a.getFullPathName()));
    EXPECT_TRUE (m.userPresets().contains (b.getFullPathName()));
    EXPECT_EQ (m.currentFile(), juce::File());
    EXPECT_EQ (lines (m.recentFiles()), lines (juce::StringArray ({ b.getFullPathName() })));
    // The user list has already lost the file when it is checked above, yet no separate "userList"
    // event is sent: listeners learn of the change from "deleted".
    EXPECT_EQ (lines (listener.events), lines (juce::StringArray ({ "deleted A", "recent 1" })));

    // Another preset than the current one leaves the current file alone; a factory preset is
    // not the browser's to delete.
    m.loadPresetFile (b, nullptr);
    listener.clear();
    m.forgetDeletedPreset (factory);
    EXPECT_TRUE (listener.events.isEmpty());
    EXPECT_EQ (m.currentFile(), b);
}

TEST_F (PresetFileManagerTest, RenameKeepsEveryDotOfTheNewName)
{
    const auto bank = userFolder.getChildFile ("Bank");
    auto& m = makeManager();
    // Written after the manager was built and without a refresh, so a rename does not depend on
    // the file being in the list.
    const auto a = writePreset (bank.getChildFile ("A.vnpreset"), warmValues);

    // Everything after a dot could be taken for an extension: replacing it would turn "Lead 1.5"
    // into "Lead 1.vnpreset". The extension has to be appended instead.
    ASSERT_TRUE (m.renamePreset (a, "Lead 1.5"));
    EXPECT_TRUE (bank.getChildFile ("Lead 1.5.vnpreset").existsAsFile());
    EXPECT_FALSE (a.exists());

    // A typed extension is not doubled.
    ASSERT_TRUE (m.renamePreset (bank.getChildFile ("Lead 1.5.vnpreset"), "Pad v2.vnpreset"));
    EXPECT_TRUE (bank.getChildFile ("Pad v2.vnpreset").existsAsFile());
}

TEST_F (PresetFileManagerTest, RenamingTheCurrentPresetMakesTheNewFileCurrentInOrder)
{
    // The file holds what it held before the move: the live values and the modified flag stay,
    // modified or not, and the listeners hear of the new name as after a load.
    for (const bool modified : { false, true })
    {
        SCOPED_TRACE (modified ? "modified" : "unmodified");
        // Both rounds start from an empty user folder and empty preferences. Otherwise the second
        // would find the renamed file in its way and the old entries in the recent list.
        userFolder.deleteRecursively();
        userFolder.createDirectory();
        preferences->getPropertiesFile().clear();
        resetToDefaults();

        const auto a = writePreset (userFolder.getChildFile ("Bank").getChildFile ("A.vnpreset"), warmValues);
        auto& m = makeListenedManager();
        m.loadPresetFile (a, nullptr);
        if (modified)
            setValue ("mix", 0.9);
        listener.clear();

        ASSERT_TRUE (m.renamePreset (a, "Renamed"));
        const auto renamed = userFolder.getChildFile ("Bank").getChildFile ("Renamed.vnpreset");

        EXPECT_EQ (m.currentFile(), renamed);
        EXPECT_EQ (m.modified(), modified);
        EXPECT_DOUBLE_EQ (value ("mix"), modified ? 0.9 : 0.25);
        EXPECT_FALSE (m.recentFiles().contains (a.getFullPathName()));
        EXPECT_EQ (m.recentFiles()[0], renamed.getFullPathName());
        // The order is part of the contract. The new list and name come first, then the old path
        // leaves the recent list, which is empty for a moment, then the new file is announced as
        // after a load and added. The flag comes last and is sent even when it is 0.
        EXPECT_EQ (lines (listener.events), lines (juce::StringArray ({ "userList", "renamed A>Renamed", "recent 0",
                                                                        "loaded Renamed|Renamed", "recent 1",
                                                                        modified ? "dirty Renamed 1" : "dirty Renamed 0" })));

        // The host state and the undo snapshots now name the new file, with the same flag.
        juce::XmlElement state ("state");
        m.writeLastPresetElement (state);
        auto* reference = state.getChildByName ("lastPreset");
        ASSERT_NE (reference, nullptr);
        EXPECT_EQ (reference->getStringAttribute ("path"), "Bank/Renamed.vnpreset");
        EXPECT_EQ (reference->getIntAttribute ("dirty"), modified ? 1 : 0);

        // A later change or load goes on from there.
        listener.clear();
        // In the modified round the flag is already up, so another change reports nothing. In the
        // other round this is the first change and is reported under the new name.
        setValue ("timeLeft", 1.5);
        if (modified)
            EXPECT_TRUE (listener.events.isEmpty());
        else
            EXPECT_EQ (lines (listener.events), "dirty Renamed 1");

        // The flag is up in both rounds now, so the load really reads the file. Getting 0.25 shows
        // that the rename moved the file without writing the live value 0.9 into it.
        m.loadPresetFile (renamed, nullptr);
        EXPECT_FALSE (m.modified());
        EXPECT_DOUBLE_EQ (value ("mix"), 0.25);
    }
}

TEST_F (PresetFileManagerTest, FactoryAndDesignersPresetsAreNotRenamed)
{
    const auto f = writePreset (factoryFolder.getChildFile ("F.vnpreset"), warmValues);
    const auto d = writePreset (designersFolder.getChildFile ("D.vnpreset"), warmValues);
    auto& m = makeListenedManager();
    const auto before = everything();

    // A rename works on files in the user folder only. Refusal means false, an untouched disk and
    // no event.
    EXPECT_FALSE (m.renamePreset (f, "G"));
    EXPECT_FALSE (m.renamePreset (d, "E"));
    EXPECT_TRUE (before == everything());
    EXPECT_TRUE (listener.events.isEmpty());
}

TEST_F (PresetFileManagerTest, UnsafeNamesAreRefusedForSaveRenameAndBank)
{
    const auto bank = userFolder.getChildFile ("Bank");
    const auto a = writePreset (bank.getChildFile ("A.vnpreset"), warmValues);
    auto& m = makeListenedManager();
    m.loadPresetFile (a, nullptr);
    // Leaves the preset modified, so the checks at the end can also show that no refused save has
    // cleared the flag.
    setValue ("mix", 0.9);
    listener.clear();
    const auto before = everything();

    for (const juce::String name : { "", ".", "..", ".hidden", "../Escape", "..\\Escape", "a/b", "a\\b",
                                     "Bank/../../Escape", "/absolute", "~/Escape", "~", "~Escape" })
    {
        SCOPED_TRACE ("name \"" + name + "\"");
        EXPECT_FALSE (PresetFileManager::isSafePresetName (name));
        EXPECT_FALSE (m.renamePreset (a, name));
        EXPECT_EQ (m.getPresetFileInBank (bank, name), juce::File());
        // getPresetFileInBank answers an unsafe name with an empty File, and saving to that is
        // refused too. A caller may therefore chain the two calls without checking in between.
        EXPECT_FALSE (m.savePresetFile (m.getPresetFileInBank (bank, name)));
    }

    // Files whose own name is unsafe are refused by the save itself.
    for (const juce::String fileName : { ".vnpreset", "..vnpreset", ".hidden.vnpreset" })
    {
        // Without the extension these names are empty, "." and ".hidden". The save applies the
        // rule to that part, so a File built by the caller does not get round it.
        SCOPED_TRACE ("file \"" + fileName + "\"");
        EXPECT_FALSE (m.savePresetFile (bank.getChildFile (fileName)));
    }

    // Bank names are first cleaned of the characters file names may not hold.
    for (const juce::String name : { "", ".", "..", ".hidden", "/", "..\\", "./." })
    {
        SCOPED_TRACE ("bank \"" + name + "\"");
        // The check must come after the cleaning. "./." looks harmless until the slash is removed
        // and it becomes "..", and "/" becomes an empty name.
        EXPECT_EQ (m.createBank (userFolder, name), juce::File());
    }

    EXPECT_TRUE (before == everything());
    EXPECT_TRUE (listener.events.isEmpty());
    EXPECT_EQ (m.currentFile(), a);
    EXPECT_TRUE (m.modified());

    EXPECT_TRUE (PresetFileManager::isSafePresetName ("Lead 1.5"));
    EXPECT_EQ (m.getPresetFileInBank (bank, "Lead 1.5"), bank.getChildFile ("Lead 1.5.vnpreset"));
}

TEST_F (PresetFileManagerTest, BanksAreMadeOnlyInsideTheUserFolderAndAnnouncedOnlyWhenMade)
{
    auto& m = makeListenedManager();

    // The colon and the slash are removed, not replaced, which gives "Lead SynthsPads". The slash
    // therefore does not create a folder inside a folder; nesting is done by passing a bank as the
    // parent, as below.
    const auto made = m.createBank (userFolder, "Lead: Synths/Pads");
    EXPECT_EQ (made, userFolder.getChildFile ("Lead SynthsPads"));
    EXPECT_TRUE (made.isDirectory());
    const auto nested = m.createBank (made, "Soft");
    EXPECT_TRUE (nested.isDirectory());
    EXPECT_EQ (lines (listener.events), lines (juce::StringArray ({ "bank Lead SynthsPads", "bank Soft" })));
    listener.clear();

    EXPECT_EQ (m.createBank (factoryFolder, "Mine"), juce::File());
    EXPECT_EQ (m.createBank (outsideFolder, "Mine"), juce::File());

    // A file standing where the bank should go: the folder cannot be made.
    writePreset (userFolder.getChildFile ("Taken"), warmValues);
    // Taken after the successful banks and the blocking file were made, so it covers only the
    // failing call.
    const auto withFile = everything();
    EXPECT_EQ (m.createBank (userFolder, "Taken"), juce::File());
    EXPECT_TRUE (withFile == everything());
    EXPECT_FALSE (factoryFolder.getChildFile ("Mine").exists());
    EXPECT_FALSE (outsideFolder.getChildFile ("Mine").exists());
    EXPECT_TRUE (listener.events.isEmpty());
}

TEST_F (PresetFileManagerTest, SaveAndRenameInAReadOnlyFolderFailAndChangeNothing)
{
    const auto bank = userFolder.getChildFile ("Bank");
    const auto a = writePreset (bank.getChildFile ("A.vnpreset"), warmValues);
    auto& m = makeListenedManager();
    m.loadPresetFile (a, nullptr);
    setValue ("mix", 0.9);
    listener.clear();

    vantor::test::ReadOnlyFolder readOnly (bank);
    // Some processes can write regardless of permissions, for example one running as root. The
    // test would then fail for reasons outside the manager, so it is skipped.
    if (! readOnly.isReadOnly())
        GTEST_SKIP() << "this system cannot make a folder read-only for this process";

    const auto before = everything();
    // Overwriting, creating and renaming are tried in turn. All three must return false and leave
    // the current file, its flag and the listeners as they were.
    EXPECT_FALSE (m.savePresetFile (a));
    EXPECT_FALSE (m.savePresetFile (bank.getChildFile ("New.vnpreset")));
    EXPECT_FALSE (m.renamePreset (a, "C"));

    EXPECT_TRUE (before == everything());
    EXPECT_TRUE (listener.events.isEmpty());
    EXPECT_EQ (m.currentFile(), a);
    EXPECT_TRUE (m.modified());
}

TEST_F (PresetFileManagerTest, FailedWriteLeavesThePreviousFileIntact)
{
    auto& m = makeManager();
    const auto file = userFolder.getChildFile ("Kept.vnpreset");
    ASSERT_TRUE (m.savePresetFile (file));
    // The snapshot holds the complete file from the first save, which is what must still be there
    // after the failed one.
    const auto before = everything();
    m.addListener (&listener);
    listener.clear();

    setValue ("mix", 0.9);
    // This text alone has 65 characters, so the new file cannot fit within the limit of 64 set
    // below and the write has to fail part of the way through.
    m.setDescription ("a description long enough to need more room than the limit allows");
    listener.clear();
    {
        // The inner block ends the limit's lifetime right after the save, so the checks that
        // follow run without it.
        vantor::test::FileSizeLimit limit (64);
        ASSERT_TRUE (limit.isActive());
        EXPECT_FALSE (m.savePresetFile (file));
    }

    EXPECT_TRUE (before == everything()); // no truncated file, no temporary left behind
    EXPECT_TRUE (listener.events.isEmpty());
    // The edits were not stored, so the flag has to stay up; clearing it would tell the user that
    // their work was saved.
    EXPECT_TRUE (m.modified());
}

TEST_F (PresetFileManagerTest, SaveOntoAFolderIsRefused)
{
    auto& m = makeListenedManager();
    const auto folder = userFolder.getChildFile ("Folder.vnpreset");
    folder.createDirectory();
    EXPECT_FALSE (m.savePresetFile (folder));
    EXPECT_TRUE (folder.isDirectory());
    // A save does not create missing folders, so the bank has to exist before a preset is saved
    // into it.
    EXPECT_FALSE (m.savePresetFile (userFolder.getChildFile ("NoSuchBank").getChildFile ("X.vnpreset")));
    EXPECT_TRUE (listener.events.isEmpty());
}

//==============================================================================
TEST_F (PresetFileManagerTest, SaveAndLoadNotifyInOrder)
{
    auto& m = makeListenedManager();
    setValue ("mix", 0.9);
    // There are two spaces because the preset name between them is empty: a change was made with
    // no file current.
    EXPECT_EQ (lines (listener.events), lines (juce::StringArray ({ "dirty  1" })));
    listener.clear();

    const auto saved = userFolder.getChildFile ("Saved.vnpreset");
    ASSERT_TRUE (m.savePresetFile (saved));
    // A save to a new file ends in a load of that file, which is where the last three events come
    // from. The flag was up, so clearing it is announced at the end.
    EXPECT_EQ (lines (listener.events), lines (juce::StringArray ({ "userList", "saved Saved|Saved", "loaded Saved|Saved", "recent 1", "dirty Saved 0" })));
    listener.clear();

    // Saving over the current, unmodified preset writes it but does not re-read it.
    ASSERT_TRUE (m.savePresetFile (saved));
    // The load at the end of the save finds the file current and unmodified and does nothing,
    // which leaves only the two events of the write.
    EXPECT_EQ (lines (listener.events), lines (juce::StringArray ({ "userList", "saved Saved|Saved" })));
    listener.clear();

    const auto warm = writePreset (userFolder.getChildFile ("Warm.vnpreset"), warmValues);
    m.loadPresetFile (warm, nullptr);
    // Applying the values of Warm changes parameters while Saved is still current, so its flag
    // goes up first. Then the new file is announced, it joins Saved in the recent list, and the
    // flag is cleared under the new name.
    EXPECT_EQ (lines (listener.events), lines (juce::StringArray ({ "dirty Saved 1", "loaded Warm|Warm", "recent 2", "dirty Warm 0" })));
    listener.clear();

    m.refreshPresetList();
    EXPECT_EQ (lines (listener.events), lines (juce::StringArray ({ "userList" })));
}

TEST_F (PresetFileManagerTest, AddingAListenerReplaysTheCurrentPresetToEveryListener)
{
    const auto warm = writePreset (userFolder.getChildFile ("Warm.vnpreset"), warmValues);
    auto& m = makeManager();

    RecordingPresetListener first, second, third;
    m.addListener (&first);
    EXPECT_TRUE (first.events.isEmpty()); // nothing current yet

    m.loadPresetFile (warm, nullptr);
    setValue ("mix", 0.9);
    first.clear();

    m.addListener (&second);
    // Adding one listener replays the current preset to those already there as well, so a listener
    // has to cope with hearing of the same preset again.
    const juce::StringArray replay { "loaded Warm|Warm", "dirty Warm 1" };
    EXPECT_EQ (lines (first.events), lines (replay));
    EXPECT_EQ (lines (second.events), lines (replay));

    m.addListener (&second); // already there: replayed, not added twice
    // Two events from the first call and two from this one. A listener stored twice would have
    // received the second replay twice and would hold six.
    EXPECT_EQ (second.events.size(), 4);

    // The manager was not told about the deletion. The replay depends on the file still being
    // there, so the third listener hears nothing.
    warm.deleteFile();
    first.clear();
    m.addListener (&third);
    EXPECT_TRUE (first.events.isEmpty());
    EXPECT_TRUE (third.events.isEmpty());

    // These listeners are locals of the test, while the manager belongs to the fixture and
    // outlives them, so they are taken off before they are destroyed.
    m.removeListener (&first);
    m.removeListener (&second);
    m.removeListener (&third);
}

TEST_F (PresetFileManagerTest, ListenersAreCalledMostRecentFirst)
{
    auto& m = makeManager();
    juce::StringArray order;
    struct Named : RecordingPresetListener
    {
        Named (juce::StringArray& o, const char* n) : out (o), name (n) {}
        // Both listeners append to one shared list, which turns the order of the calls into the
        // order of the names. The later one, b, comes first.
        void userPresetsListChanged (PresetFileManager*) override { out.add (name); }
        juce::StringArray& out;
        juce::String name;
    } a (order, "a"), b (order, "b");

    m.addListener (&a);
    m.addListener (&b);
    m.refreshPresetList();
    EXPECT_EQ (lines (order), lines (juce::StringArray ({ "b", "a" })));
    m.removeListener (&a);
    m.removeListener (&b);
}

TEST_F (PresetFileManagerTest, DestroyedManagerStopsListeningToItsState)
{
    makeManager();
    // Destroys the manager while the parameters it listened to live on, so its destructor has to
    // unregister it before the change below.
    manager.reset();
    setValue ("mix", 0.9); // would reach a deleted manager otherwise
    EXPECT_DOUBLE_EQ (value ("mix"), 0.9);
}
} // namespace
