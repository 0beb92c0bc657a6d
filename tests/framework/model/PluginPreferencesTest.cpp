/*
 * Checks a settings store that users in one process share and that is kept in one XML file per
 * product, comparing the values in memory with what reaches the disk. The support folders are
 * reset before each test, so a settings file is there only if the test or a save made it. A change
 * reaches the file through a short timer, which needs a running message loop, through an explicit
 * save, or when the last user goes, and nested scopes decide when that happens. Further tests
 * start from damaged, blocked or declaration-bearing files and check what is kept, dropped or set
 * aside.
 */
#include <gtest/gtest.h>

#include "framework/model/PluginPreferences.h"
#include "support/MessagePump.h"
#include "support/PresetFolderFixtures.h"
#include "support/TestFolders.h"

#include <juce_events/juce_events.h>

#include <csignal>
#include <sys/resource.h>

using brevin::PluginPreferences;
using vantor::test::TestFolders;

namespace
{
constexpr const char* product = "vantor";

class PluginPreferencesTest : public ::testing::Test
{
protected:
    void SetUp() override { TestFolders::resetSupportFolders(); }

    static juce::File expectedFile()
    {
        return TestFolders::userBase().getChildFile ("Zentrel/vantor/vantor.settings");
    }

    // The stored pairs of the file as written on disk.
    static juce::StringPairArray readBack (const juce::File& file)
    {
        juce::StringPairArray pairs;
        if (auto root = juce::parseXML (file))
        {
            EXPECT_EQ (root->getTagName(), "PROPERTIES");
            for (auto* value : root->getChildWithTagNameIterator ("VALUE"))
                pairs.set (value->getStringAttribute ("name"), value->getStringAttribute ("val"));
        }
        return pairs;
    }

    // Runs the message loop until the condition holds or a generous limit passes.
    template <typename Condition>
    static bool runMessageLoopUntil (Condition condition)
    {
        // The condition is asked before each of at most 400 turns and once more at the end, so a
        // change during the last turn still counts.
        for (int i = 0; i < 400 && ! condition(); ++i)
            vantor::test::runMessageLoop (5);
        return condition();
    }
};
} // namespace

TEST_F (PluginPreferencesTest, FileLiesInTheUserBaseUnderMakerAndProduct)
{
    // The path is available without creating an instance.
    EXPECT_EQ (PluginPreferences::getPreferencesFile (product), expectedFile());

    PluginPreferences prefs (product);
    EXPECT_EQ (prefs.getFile(), expectedFile());
    EXPECT_EQ (prefs.getPropertiesFile().getFile(), expectedFile());
    EXPECT_FALSE (TestFolders::systemBase().getChildFile ("Zentrel").exists());
}

TEST_F (PluginPreferencesTest, OptionsAreThoseOfTheProduct)
{
    const auto options = PluginPreferences::getDefaultOptions (product);
    EXPECT_EQ (options.applicationName, "vantor");
    EXPECT_EQ (options.folderName, "Zentrel/vantor");
    EXPECT_EQ (options.filenameSuffix, "settings");
    EXPECT_EQ (options.osxLibrarySubFolder, "Application Support");
    EXPECT_FALSE (options.commonToAllUsers);
    // With false here, keys that differ only in case stay separate.
    EXPECT_FALSE (options.ignoreCaseOfKeyNames);
    EXPECT_FALSE (options.doNotSave);
    // A change starts a timer of 10 ms, so changes that follow each other closely end up in one
    // write.
    EXPECT_EQ (options.millisecondsBeforeSaving, 10);
    EXPECT_EQ (options.storageFormat, juce::PropertiesFile::storeAsXML);
    EXPECT_EQ (options.processLock, nullptr);
}

TEST_F (PluginPreferencesTest, ChangeIsSavedShortlyAfterAsXmlProperties)
{
    PluginPreferences prefs (product);
    prefs.setValue ("language", "fr");
    // The element stays with the caller; the preferences keep its content as a value.
    juce::XmlElement frozen ("FROZEN");
    frozen.createNewChildElement ("STATES")->setAttribute ("mix", "1");
    prefs.setValue ("frozen", &frozen);

    // Nothing asks for a save here. The timer does it, and it fires only while the message loop
    // runs.
    ASSERT_TRUE (runMessageLoopUntil ([]
                                      { return expectedFile().existsAsFile(); }));
    EXPECT_TRUE (runMessageLoopUntil ([&prefs]
                                      { return ! prefs.getPropertiesFile().needsToBeSaved(); }));

    const auto root = juce::parseXML (expectedFile());
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getTagName(), "PROPERTIES");
    EXPECT_EQ (readBack (expectedFile())["language"], "fr");

    // An XML value is kept as an element inside its VALUE.
    auto* frozenValue = root->getChildByAttribute ("name", "frozen");
    ASSERT_NE (frozenValue, nullptr);
    ASSERT_NE (frozenValue->getChildByName ("FROZEN"), nullptr);
    EXPECT_EQ (frozenValue->getChildByName ("FROZEN")->getChildByName ("STATES")->getStringAttribute ("mix"), "1");
}

TEST_F (PluginPreferencesTest, ExistingFileIsLoadedAtOnceAndKeyNamesAreCaseSensitive)
{
    // The file has to be in place before the preferences are created, because that is when it is
    // read.
    vantor::test::writeTextFile (expectedFile(),
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>"
                                 "<VALUE name=\"language\" val=\"es\"/><VALUE name=\"Language\" val=\"pt\"/></PROPERTIES>");

    PluginPreferences prefs (product);
    EXPECT_EQ (prefs.getValue ("language"), "es");
    EXPECT_EQ (prefs.getValue ("Language"), "pt");
    EXPECT_EQ (prefs.getValue ("LANGUAGE", "none"), "none");
}

TEST_F (PluginPreferencesTest, UsersInOneProcessShareOneFile)
{
    PluginPreferences first (product);
    PluginPreferences second (product);

    // Both users hold the same object, so a value set through one is visible to the other without
    // any save in between.
    EXPECT_EQ (&first.getPropertiesFile(), &second.getPropertiesFile());
    first.setValue ("language", "fr");
    EXPECT_EQ (second.getValue ("language"), "fr");
}

TEST_F (PluginPreferencesTest, TwoUsersBothKeepTheirChangesAfterBothSave)
{
    {
        auto first = std::make_unique<PluginPreferences> (product);
        auto second = std::make_unique<PluginPreferences> (product);

        first->setValue ("language", "fr");
        second->setValue ("defaultTheme", "dark");
        EXPECT_TRUE (first->saveIfNeeded());
        second->setValue ("hideTapTempo", "1");
        EXPECT_TRUE (second->saveIfNeeded());

        // The first leaves last: whatever it writes must still hold the second's changes.
        second.reset();
        // With separate copies, this last write would hold only language and syncTimesStyle and
        // would wipe out the second user's defaultTheme and hideTapTempo.
        first->setValue ("syncTimesStyle", "notes");
        first.reset();
    }

    const auto stored = readBack (expectedFile());
    EXPECT_EQ (stored["language"], "fr");
    EXPECT_EQ (stored["defaultTheme"], "dark");
    EXPECT_EQ (stored["hideTapTempo"], "1");
    EXPECT_EQ (stored["syncTimesStyle"], "notes");

    // Both earlier users are gone, so this one has to load its values from the file.
    PluginPreferences later (product);
    EXPECT_EQ (later.getValue ("defaultTheme"), "dark");
    EXPECT_EQ (later.getValue ("syncTimesStyle"), "notes");
}

TEST_F (PluginPreferencesTest, LastUserToLeaveSavesWhatIsUnsaved)
{
    {
        PluginPreferences first (product);
        {
            // The second user's change lives in the shared store, so it outlasts this scope. No
            // message loop runs in this test, so the timer cannot write the file either.
            PluginPreferences second (product);
            second.setValue ("language", "es");
        }
        EXPECT_FALSE (expectedFile().exists()); // the file is still in use: nothing forced yet
        first.setValue ("defaultWidth", "900");
    }

    const auto stored = readBack (expectedFile());
    EXPECT_EQ (stored["language"], "es");
    EXPECT_EQ (stored["defaultWidth"], "900");
}

TEST_F (PluginPreferencesTest, UnreadableFileLeavesThePreferencesEmpty)
{
    // The text breaks off inside a tag. Loading reports no error, and reads fall back to the
    // caller's default.
    vantor::test::writeTextFile (expectedFile(), "<PROPERTIES><VALUE name=\"language\" val=\"fr\"");

    PluginPreferences prefs (product);
    EXPECT_EQ (prefs.getValue ("language", "none"), "none");
    EXPECT_TRUE (prefs.getPropertiesFile().getAllProperties().size() == 0);
}

TEST_F (PluginPreferencesTest, FolderThatCannotBeMadeFailsTheSaveSilently)
{
    // A plain file takes the name of the folder, so the directory for the settings cannot be
    // created.
    vantor::test::writeTextFile (TestFolders::userBase().getChildFile ("Zentrel"), "not a folder");

    PluginPreferences prefs (product);
    prefs.setValue ("language", "fr");
    EXPECT_FALSE (prefs.saveIfNeeded());
    // A failed save reports false but keeps the value in memory.
    EXPECT_EQ (prefs.getValue ("language"), "fr");
    EXPECT_FALSE (expectedFile().exists());
}

TEST_F (PluginPreferencesTest, FailedWriteLeavesThePreviousFileIntact)
{
    {
        // This scope ends before the limit is set, so the preferences created later load the good
        // file afresh.
        PluginPreferences prefs (product);
        prefs.setValue ("language", "fr");
        ASSERT_TRUE (prefs.saveIfNeeded());
    }
    const auto before = expectedFile().loadFileAsString();
    ASSERT_TRUE (before.contains ("fr"));

    // Limit the size of any file this process writes, so that the next save runs out of room
    // halfway. (The limit binds every user, root included.)
    rlimit previous {};
    ASSERT_EQ (::getrlimit (RLIMIT_FSIZE, &previous), 0);
    // Exceeding the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write fails with an error instead, so this has to come before the limit is
    // lowered.
    const auto previousHandler = std::signal (SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // Only the soft limit is lowered. An ordinary user could not raise a lowered hard limit again.
    small.rlim_cur = 4096;
    ASSERT_EQ (::setrlimit (RLIMIT_FSIZE, &small), 0);

    bool saved = true;
    {
        PluginPreferences prefs (product);
        prefs.setValue ("language", "es");
        // Ten characters repeated 4000 times make 40,000, far beyond the 4096 bytes allowed.
        prefs.setValue ("recent", juce::String::repeatedString ("0123456789", 4000));
        saved = prefs.saveIfNeeded();
        prefs.getPropertiesFile().setNeedsToBeSaved (false); // no second try when it goes
    }

    ::setrlimit (RLIMIT_FSIZE, &previous);
    // The handler returns only after the old limit is back, so the default action cannot meet the
    // small one. Both are restored before the checks, which may themselves write output.
    std::signal (SIGXFSZ, previousHandler);

    EXPECT_FALSE (saved);
    // The old content survives in full because the new one goes to a temporary file first and
    // replaces the old file only after a complete write.
    EXPECT_EQ (expectedFile().loadFileAsString(), before);
    EXPECT_EQ (expectedFile().getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1)
        << "the half-written temporary file was left behind";
}

TEST_F (PluginPreferencesTest, XmlValuesRoundTripAndAreReadThroughTheGuardedReader)
{
    PluginPreferences prefs (product);
    juce::XmlElement recent ("RECENT");
    // The ampersand has to be escaped when written and restored when read.
    recent.setAttribute ("path", "/a/b & c.vnpreset");
    prefs.setValue ("PARAMS", &recent);

    auto back = prefs.getXmlValue ("PARAMS");
    ASSERT_NE (back, nullptr);
    // Passing false makes the order of the attributes count as well.
    EXPECT_TRUE (back->isEquivalentTo (&recent, false));

    prefs.setValue ("plain", "not xml");
    // This is well-formed XML, but it carries a document type declaration and is refused for that.
    // Refused, malformed and absent values all come back as null, so a caller cannot tell them
    // apart.
    prefs.setValue ("declared", "<!DOCTYPE r [<!ENTITY a \"x\">]><r v=\"&a;\"/>");
    EXPECT_EQ (prefs.getXmlValue ("plain"), nullptr);
    EXPECT_EQ (prefs.getXmlValue ("declared"), nullptr);
    EXPECT_EQ (prefs.getXmlValue ("absent"), nullptr);
}

TEST_F (PluginPreferencesTest, FileWithDeclarationsIsNeverParsedAndIsKeptAside)
{
    // Entities a and b refer to each other and secret names another file, so expanding them would
    // mean following a loop or reading outside the settings.
    const juce::String hostile = "<?xml version=\"1.0\"?>\n<!DOCTYPE PROPERTIES [<!ENTITY a \"&b;&b;\"><!ENTITY b \"&a;\">"
                                 "<!ENTITY secret SYSTEM \"/etc/hostname\">]>\n"
                                 "<PROPERTIES><VALUE name=\"language\" val=\"&secret;&a;\"/></PROPERTIES>";
    vantor::test::writeTextFile (expectedFile(), hostile);
    // Read back from disk, so that the later comparison is between two texts loaded in the same
    // way.
    const auto original = expectedFile().loadFileAsString();

    {
        PluginPreferences prefs (product);
        EXPECT_EQ (prefs.getPropertiesFile().getAllProperties().size(), 0);
        // The file is moved away as soon as the preferences are created, before any save, which
        // leaves its place free for a new one.
        EXPECT_FALSE (expectedFile().exists());

        prefs.setValue ("language", "en");
        EXPECT_TRUE (prefs.saveIfNeeded());
    }

    EXPECT_EQ (expectedFile().getSiblingFile ("vantor.settings.rejected").loadFileAsString(), original);
    EXPECT_EQ (readBack (expectedFile())["language"], "en");
}

TEST_F (PluginPreferencesTest, StoredValueWithEscapedDeclarationsIsDropped)
{
    // The declaration is escaped, so the file itself has none and parses normally. It appears only
    // once the value is unescaped, and then that one entry is dropped while language stays.
    vantor::test::writeTextFile (expectedFile(),
                                 "<PROPERTIES><VALUE name=\"language\" val=\"fr\"/>"
                                 "<VALUE name=\"frozen\" val=\"&lt;!DOCTYPE x [&lt;!ENTITY a &quot;b&quot;&gt;]&gt;&lt;x/&gt;\"/>"
                                 "</PROPERTIES>");

    PluginPreferences prefs (product);
    EXPECT_EQ (prefs.getValue ("language"), "fr");
    EXPECT_FALSE (prefs.getPropertiesFile().containsKey ("frozen"));
    EXPECT_TRUE (prefs.saveIfNeeded());
    // The dropped value is gone from the disk too, so dropping it must count as a change that the
    // save writes out.
    EXPECT_FALSE (expectedFile().loadFileAsString().containsIgnoreCase ("doctype"));
}
