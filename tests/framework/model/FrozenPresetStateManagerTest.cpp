/*
 * Tests the manager that remembers which parameters are frozen, so that they keep their values
 * when a preset loads. Each test gets a context of five parameters, p0 to p4, a manager bound to
 * it, and an event log that listens to the manager and two of the parameters. Flags are read back
 * from the manager as a string of digits or as saved attributes. Later tests carry them through
 * XML state elements and through a default stored in the preferences, in some cases into a second
 * manager with its own context.
 */
#include <gtest/gtest.h>

#include "support/ParamContextFixtures.h"
#include "support/TestFolders.h"

using brevin::FrozenPresetStateManager;
using brevin::PluginPreferences;
using vantor::test::EventLog;
using vantor::test::TestFolders;
using vantor::test::TestParamContext;

namespace
{
class FrozenPresetStateManagerTest : public ::testing::Test
{
protected:
    FrozenPresetStateManagerTest()
    {
        // Stored preferences live in a file that outlasts a test, so the support folders are reset
        // before each test body runs.
        TestFolders::resetSupportFolders();
        // Only p0 and p3 report to the log. A change to another parameter shows the manager's
        // events but no paramFrozen entry.
        context.param ("p0").addListener (&log);
        context.param ("p3").addListener (&log);
        // The log is registered once under each listener interface, and the casts select which
        // one. This is what yields separate "frozen" and "state" entries.
        frozen.addListener (static_cast<FrozenPresetStateManager::Listener*> (&log));
        frozen.addListener (static_cast<brevin::PresetStateManager::Listener*> (&log));
    }

    ~FrozenPresetStateManagerTest() override
    {
        // The log is declared last and so destroyed first; it has to be unregistered here, while
        // the parameters and the manager still exist.
        context.param ("p0").removeListener (&log);
        context.param ("p3").removeListener (&log);
        frozen.removeListener (static_cast<FrozenPresetStateManager::Listener*> (&log));
        frozen.removeListener (static_cast<brevin::PresetStateManager::Listener*> (&log));
    }

    // Lists the attributes in the order they were written, so a test checks the order as well as
    // the values.
    juce::String savedFlags() const
    {
        juce::XmlElement element ("frozenParams");
        frozen.saveState (element);
        juce::StringArray pairs;
        for (int i = 0; i < element.getNumAttributes(); ++i)
            pairs.add (element.getAttributeName (i) + "=" + element.getAttributeValue (i));
        return pairs.joinIntoString (" ");
    }

    // Gives one digit per parameter in the order of the context's ids: p0 and p2 frozen reads
    // 10100. It asks the manager, not the parameters, so a parameter's own frozen flag needs its
    // own check, and ids outside the set do not show.
    juce::String flagsOf (const FrozenPresetStateManager& manager, TestParamContext& ctx) const
    {
        juce::String flags;
        for (const auto& id : ctx.paramSet.ids)
            flags << (manager.isFrozen (id) ? "1" : "0");
        return flags;
    }

    // The manager is constructed from the context, so the context must be declared before it.
    TestParamContext context { 5 };
    FrozenPresetStateManager frozen { context };
    EventLog log;
};
} // namespace

TEST_F (FrozenPresetStateManagerTest, FlagsAreKeptPerParameterAndMirroredIntoFreezableParameters)
{
    EXPECT_EQ (frozen.name, "frozenParams");
    EXPECT_FALSE (frozen.isFrozen ("p0"));

    frozen.setFrozen ("p0", true);
    frozen.setFrozen ("p2", true);

    EXPECT_EQ (flagsOf (frozen, context), "10100");
    EXPECT_TRUE (context.param ("p0").frozen);
    EXPECT_TRUE (context.param ("p2").frozen);
    EXPECT_FALSE (context.param ("p1").frozen);

    // Identifiers are compared exactly; unknown ones are still recorded.
    frozen.setFrozen ("P1", true);
    frozen.setFrozen ("ghost", true);
    EXPECT_FALSE (context.param ("p1").frozen);
    EXPECT_TRUE (frozen.isFrozen ("ghost"));
    // The two extra entries lie outside the parameter set, so the digits are the same as before.
    EXPECT_EQ (flagsOf (frozen, context), "10100");
}

TEST_F (FrozenPresetStateManagerTest, ChangesNotifyParameterThenManagerThenStateListeners)
{
    frozen.setFrozen ("p0", true);
    EXPECT_EQ (log.take(), juce::StringArray ({ "paramFrozen p0 1", "frozen p0 1", "state frozenParams" }));

    // Setting a flag to the value it already has sends no event at all.
    frozen.setFrozen ("p0", true);
    EXPECT_TRUE (log.take().isEmpty());

    frozen.setFrozen ("p0", false);
    EXPECT_EQ (log.take(), juce::StringArray ({ "paramFrozen p0 0", "frozen p0 0", "state frozenParams" }));

    // An id without an entry counts as unfrozen, so this is no change either.
    frozen.setFrozen ("never set", false);
    EXPECT_TRUE (log.take().isEmpty());
}

TEST_F (FrozenPresetStateManagerTest, NonFreezableParameterIsRecordedButNotFrozen)
{
    context.param ("p3").setFreezable (false);
    // Discards whatever the line above may have logged, so that only the events of setFrozen are
    // compared.
    log.take();

    frozen.setFrozen ("p3", true);

    EXPECT_TRUE (frozen.isFrozen ("p3"));
    EXPECT_FALSE (context.param ("p3").frozen);
    // The log does listen to p3, so the absence of a paramFrozen entry shows that the parameter
    // itself did not change. The manager still records the flag, tells its listeners and saves it.
    EXPECT_EQ (log.take(), juce::StringArray ({ "frozen p3 1", "state frozenParams" }));
    EXPECT_EQ (savedFlags(), "p0=0 p1=0 p2=0 p3=1 p4=0");
}

TEST_F (FrozenPresetStateManagerTest, ClearAllUnfreezesInParameterOrder)
{
    // p4 is frozen before p0, so the expected events can tell parameter order from the order of
    // freezing.
    frozen.setFrozen ("p4", true);
    frozen.setFrozen ("p0", true);
    log.take();

    frozen.clearAllFrozen();

    EXPECT_EQ (flagsOf (frozen, context), "00000");
    EXPECT_FALSE (context.param ("p0").frozen);
    // Each cleared flag sends its own state event, and parameters that were not frozen send
    // nothing. p4 has no paramFrozen entry because the log does not listen to it.
    EXPECT_EQ (log.take(), juce::StringArray ({ "paramFrozen p0 0", "frozen p0 0", "state frozenParams",
                                                "frozen p4 0", "state frozenParams" }));
}

// Unfrozen parameters are written as 0 and not left out. Loading keeps the flag of a missing
// parameter, so an omitted one could stay frozen.
TEST_F (FrozenPresetStateManagerTest, ElementListsEveryParameterInOrder)
{
    frozen.setFrozen ("p1", true);
    frozen.setFrozen ("p4", true);

    EXPECT_EQ (savedFlags(), "p0=0 p1=1 p2=0 p3=0 p4=1");
}

TEST_F (FrozenPresetStateManagerTest, LoadingSetsListedFlagsAndKeepsTheOthers)
{
    struct Case
    {
        const char* description;
        std::vector<std::pair<const char*, const char*>> attributes;
        const char* expected;
    };

    // Every case starts with p1 and p4 frozen, that is 01001. Listing only p0 as 1 therefore gives
    // 11001. Under the boolean rule true, Yes and T count as set while no and 2 do not, which
    // gives 10110.
    const Case cases[] = {
        { "all listed", { { "p0", "0" }, { "p1", "1" }, { "p2", "0" }, { "p3", "1" }, { "p4", "0" } }, "01010" },
        { "missing ones keep their flags", { { "p0", "1" } }, "11001" },
        { "JUCE's boolean rule", { { "p0", "true" }, { "p1", "no" }, { "p2", "Yes" }, { "p3", "T" }, { "p4", "2" } }, "10110" },
        { "unknown and differently cased names are ignored", { { "ghost", "1" }, { "P1", "0" } }, "01001" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        // Loading leaves unlisted flags alone, so those of the previous case have to be cleared
        // first.
        frozen.clearAllFrozen();
        frozen.setFrozen ("p1", true);
        frozen.setFrozen ("p4", true);

        juce::XmlElement element ("frozenParams");
        for (const auto& [name, value] : c.attributes)
            element.setAttribute (name, value);

        frozen.loadState (element);
        EXPECT_EQ (flagsOf (frozen, context), c.expected);
        // An unknown name in a loaded element is dropped, whereas setFrozen would record it.
        EXPECT_FALSE (frozen.isFrozen ("ghost"));
    }
}

TEST_F (FrozenPresetStateManagerTest, LoadingNotifiesEachChangeThenTheLoadItself)
{
    frozen.setFrozen ("p1", true);
    log.take();

    juce::XmlElement element ("frozenParams");
    element.setAttribute ("p0", "1");
    element.setAttribute ("p1", "1");
    frozen.loadState (element);

    // p1 was already frozen, so only p0 counts as a change. The first state event belongs to that
    // change and the second to the load as a whole.
    EXPECT_EQ (log.take(), juce::StringArray ({ "paramFrozen p0 1", "frozen p0 1", "state frozenParams", "state frozenParams" }));
}

TEST_F (FrozenPresetStateManagerTest, FrozenParameterKeepsItsValueWhenParametersLoad)
{
    frozen.setFrozen ("p0", true);
    // Freezing does not block a value set by the host; it takes effect when the preset is read
    // below.
    context.param ("p0").setValue (brevin::ParamChangeSource::host, nullptr, 0.25);
    context.param ("p1").setValue (brevin::ParamChangeSource::host, nullptr, 3.0);

    juce::XmlElement preset ("vantor");
    auto* params = preset.createNewChildElement ("PARAMS");
    params->setAttribute ("p0", 0.75);
    params->setAttribute ("p1", -4.0);
    ASSERT_TRUE (context.paramSet.readStateElement (preset));

    EXPECT_DOUBLE_EQ (context.param ("p0").getValue(), 0.25);
    EXPECT_DOUBLE_EQ (context.param ("p1").getValue(), -4.0);

    // A state round trip brings the same frozen set back.
    juce::XmlElement state ("vantor");
    frozen.writeStateElement (state);
    // A second context starts without frozen parameters, so the flags seen there can only come
    // from the element.
    TestParamContext otherContext { 5 };
    FrozenPresetStateManager other { otherContext };
    ASSERT_TRUE (other.readStateElement (state));
    EXPECT_EQ (flagsOf (other, otherContext), "10000");
    EXPECT_TRUE (otherContext.param ("p0").frozen);
}

TEST_F (FrozenPresetStateManagerTest, DefaultIsStoredLastParameterFirstAndKeepsOtherChildren)
{
    PluginPreferences prefs ("vantor");
    // The existing default holds an unrelated child and two state children whose tags differ only
    // in case. Saving replaces both with one new STATES element and leaves NOTES alone, hence the
    // two children expected afterwards.
    juce::XmlElement earlier ("FROZEN");
    earlier.createNewChildElement ("NOTES")->setAttribute ("keep", "yes");
    earlier.createNewChildElement ("STATES")->setAttribute ("old", "1");
    earlier.createNewChildElement ("states")->setAttribute ("older", "1");
    prefs.setValue ("frozen", &earlier);

    frozen.setFrozen ("p1", true);
    frozen.setFrozen ("p3", true);
    frozen.saveFrozenAsDefault (prefs);

    const auto root = prefs.getXmlValue ("frozen");
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getTagName(), "FROZEN");
    ASSERT_EQ (root->getNumChildElements(), 2);
    EXPECT_EQ (root->getChildElement (0)->getTagName(), "NOTES");

    const auto* states = root->getChildElement (1);
    EXPECT_EQ (states->getTagName(), "STATES");
    juce::StringArray pairs;
    for (int i = 0; i < states->getNumAttributes(); ++i)
        pairs.add (states->getAttributeName (i) + "=" + states->getAttributeValue (i));
    // The default is written from p4 down to p0, the reverse of saveState.
    EXPECT_EQ (pairs.joinIntoString (" "), "p4=0 p3=1 p2=0 p1=1 p0=0");

    // Storing the default tells nobody and changes no flag.
    EXPECT_EQ (flagsOf (frozen, context), "01010");
}

TEST_F (FrozenPresetStateManagerTest, DefaultRecalledThroughThePreferencesFileOnAnotherInstance)
{
    {
        // The inner scope ends the life of this object before the file is checked and before the
        // preferences are opened again.
        PluginPreferences prefs ("vantor");
        frozen.setFrozen ("p0", true);
        frozen.setFrozen ("p4", true);
        frozen.saveFrozenAsDefault (prefs);
    } // the last user saves the file

    ASSERT_TRUE (PluginPreferences::getPreferencesFile ("vantor").existsAsFile());

    TestParamContext otherContext { 5 };
    FrozenPresetStateManager other { otherContext };
    // This flag is not in the default, so recalling must clear it: the result is 10001, not 10101.
    other.setFrozen ("p2", true);

    PluginPreferences prefs ("vantor");
    other.recallFrozenDefault (prefs);

    EXPECT_EQ (flagsOf (other, otherContext), "10001");
    EXPECT_TRUE (otherContext.param ("p0").frozen);
    EXPECT_FALSE (otherContext.param ("p2").frozen);
}

TEST_F (FrozenPresetStateManagerTest, RecallWithoutAUsableDefaultUnfreezesEverything)
{
    struct Case
    {
        const char* description;
        const char* stored;
        const char* expected;
    };
    // Unlike loading a state, recalling unfreezes whatever the default does not list, so p3 alone
    // gives 00010. Only the first child whose tag matches regardless of case is read: p1 from the
    // lower-case element counts and p2 from the second is ignored. Text with a document type
    // declaration is rejected as a whole, even though its STATES element is well formed.
    const Case cases[] = {
        { "no value", nullptr, "00000" },
        { "not XML", "frozen", "00000" },
        { "no STATES child", "<FROZEN><OTHER p0=\"1\"/></FROZEN>", "00000" },
        { "empty STATES", "<FROZEN><STATES/></FROZEN>", "00000" },
        { "missing ones unfreeze", "<FROZEN><STATES p3=\"1\"/></FROZEN>", "00010" },
        { "first STATES counts, tag ignoring case", "<FROZEN><states p1=\"yes\"/><STATES p2=\"1\"/></FROZEN>", "01000" },
        { "declarations are refused", "<!DOCTYPE FROZEN><FROZEN><STATES p3=\"1\"/></FROZEN>", "00000" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        PluginPreferences prefs ("vantor");
        // A null entry means the key is absent, which is a different case from stored text that
        // cannot be parsed.
        if (c.stored != nullptr)
            prefs.setValue ("frozen", juce::String (c.stored));
        else
            prefs.getPropertiesFile().removeValue ("frozen");

        // Everything starts frozen, so each 0 in the expected string proves that the recall
        // cleared a flag.
        for (const auto& id : context.paramSet.ids)
            frozen.setFrozen (id, true);

        frozen.recallFrozenDefault (prefs);
        EXPECT_EQ (flagsOf (frozen, context), c.expected);
    }
}
