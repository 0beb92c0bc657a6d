/*
 * Exercises a two-way table between MIDI controllers and parameter identifiers, checking that both
 * directions agree after each kind of change. Mappings enter by a direct call, by learning from a
 * control change, or by loading XML, and they leave as parameter values, listener events and saved
 * attributes. The fixture's log listens on two interfaces, so one change appears as a mapping
 * entry followed by a state entry. Taking the log also empties it, so a test takes it after its
 * setup to see only the events of the step it examines.
 */
#include <gtest/gtest.h>

#include "support/ParamContextFixtures.h"

#include <atomic>
#include <thread>

using brevin::ParamsMidiMapper;
using vantor::test::EventLog;
using vantor::test::TestParamContext;

namespace
{
class ParamsMidiMapperTest : public ::testing::Test
{
protected:
    // The log implements both listener interfaces, and the casts select which registration is
    // meant. Both are needed for the pairs of entries that the tests expect.
    ParamsMidiMapperTest()
    {
        mapper.addListener (static_cast<ParamsMidiMapper::Listener*> (&log));
        mapper.addListener (static_cast<brevin::PresetStateManager::Listener*> (&log));
    }

    // Members are destroyed in reverse order, so the log would go before the mapper that points to
    // it. One test ends with both registrations already removed, so this relies on a repeated
    // removal being harmless.
    ~ParamsMidiMapperTest() override
    {
        mapper.removeListener (static_cast<ParamsMidiMapper::Listener*> (&log));
        mapper.removeListener (static_cast<brevin::PresetStateManager::Listener*> (&log));
    }

    std::unique_ptr<juce::XmlElement> saved() const
    {
        auto element = std::make_unique<juce::XmlElement> ("MIDImapping");
        mapper.saveState (*element);
        return element;
    }

    // Every mapped parameter is listed exactly once, under its own controller, and nowhere else.
    void expectTablesAgree() const
    {
        // Collects identifiers over all 128 controllers, keeping repeats so that the size
        // comparison at the end can find them.
        juce::StringArray listed;

        for (int controller = 0; controller < 128; ++controller)
        {
            for (const auto& paramId : mapper.getParamsForController (controller))
            {
                EXPECT_EQ (mapper.getCCForParam (paramId), controller) << paramId;
                listed.add (paramId);
            }
        }

        // The opposite direction: a parameter is in some list exactly when its own lookup gives a
        // controller. If p0 claimed 8 but no list held it, the two sides would be false and true.
        for (const auto& paramId : context.paramSet.ids)
            EXPECT_EQ (listed.indexOf (paramId) >= 0, mapper.getCCForParam (paramId) != ParamsMidiMapper::noController) << paramId;

        // Passing false keeps the comparison case sensitive, so p0 and P0 count as two. A
        // parameter left under both 7 and 8 would give two entries listed but one unique.
        auto unique = listed;
        unique.removeDuplicates (false);
        EXPECT_EQ (unique.size(), listed.size());
    }

    // The context must be declared before the mapper, which is constructed from it and is
    // destroyed before it.
    TestParamContext context { 6 };
    ParamsMidiMapper mapper { context };
    EventLog log;
};
} // namespace

TEST_F (ParamsMidiMapperTest, StartsEmptyAndIsNamedMidiMapping)
{
    EXPECT_EQ (mapper.name, "MIDImapping");
    EXPECT_TRUE (mapper.type.isEmpty());
    EXPECT_EQ (mapper.getCCForParam ("p0"), -1);
    EXPECT_TRUE (mapper.getParamsForController (7).isEmpty());
    // An unmapped parameter is left out of the saved element instead of being written as -1.
    EXPECT_EQ (saved()->getNumAttributes(), 0);
}

TEST_F (ParamsMidiMapperTest, OneControllerDrivesSeveralParametersEachInItsOwnRange)
{
    mapper.setMapping (7, "p0");
    mapper.setMapping (7, "p1");

    EXPECT_EQ (mapper.getParamsForController (7), juce::StringArray ({ "p0", "p1" }));
    EXPECT_EQ (mapper.getCCForParam ("p0"), 7);
    EXPECT_EQ (mapper.getCCForParam ("p1"), 7);
    // Each mapping is announced on its own, with the state entry following its mapping entry, so
    // two calls give four entries.
    EXPECT_EQ (log.take(), juce::StringArray ({ "mapping p0 7", "state MIDImapping", "mapping p1 7", "state MIDImapping" }));

    // The ends of the controller range reach the ends of each parameter's own range: 127 gives 1.0
    // for p0 and 10.0 for p1, while 0 gives 0.0 and -10.0.
    mapper.handleControlChange (7, 127);
    EXPECT_DOUBLE_EQ (context.param ("p0").getValue(), 1.0);
    EXPECT_DOUBLE_EQ (context.param ("p1").getValue(), 10.0);

    mapper.handleControlChange (7, 0);
    EXPECT_DOUBLE_EQ (context.param ("p0").getValue(), 0.0);
    EXPECT_DOUBLE_EQ (context.param ("p1").getValue(), -10.0);

    // Another controller moves nothing of theirs.
    mapper.handleControlChange (8, 127);
    EXPECT_DOUBLE_EQ (context.param ("p0").getValue(), 0.0);
}

TEST_F (ParamsMidiMapperTest, RemappingMovesTheParameterAndLeavesTheOthers)
{
    mapper.setMapping (7, "p0");
    mapper.setMapping (7, "p1");
    log.take();

    // A parameter has at most one controller, so the new mapping must also take p0 out of the list
    // of 7. The move is announced once with the new number, without a separate -1 for the old one.
    mapper.setMapping (8, "p0");

    EXPECT_EQ (mapper.getParamsForController (7), juce::StringArray ({ "p1" }));
    EXPECT_EQ (mapper.getParamsForController (8), juce::StringArray ({ "p0" }));
    EXPECT_EQ (mapper.getCCForParam ("p0"), 8);
    EXPECT_EQ (log.take(), juce::StringArray ({ "mapping p0 8", "state MIDImapping" }));
    expectTablesAgree();
}

TEST_F (ParamsMidiMapperTest, MappingToTheCurrentControllerTellsNobody)
{
    mapper.setMapping (7, "p0");
    log.take();

    // The repeated call must neither notify nor append p0 a second time to the list of 7.
    mapper.setMapping (7, "p0");

    EXPECT_TRUE (log.take().isEmpty());
    EXPECT_EQ (mapper.getParamsForController (7), juce::StringArray ({ "p0" }));
}

TEST_F (ParamsMidiMapperTest, RemovingTellsOnceAndLeavesAnEmptyList)
{
    mapper.setMapping (7, "p0");
    log.take();

    // Listeners learn of a removal through the same mapping callback, with -1 as the controller.
    mapper.removeMapping ("p0");
    EXPECT_EQ (log.take(), juce::StringArray ({ "mapping p0 -1", "state MIDImapping" }));
    EXPECT_EQ (mapper.getCCForParam ("p0"), -1);
    EXPECT_TRUE (mapper.getParamsForController (7).isEmpty());

    // Removing what is not mapped, whether a known parameter or an unknown name, changes nothing
    // and so sends nothing.
    mapper.removeMapping ("p0");
    mapper.removeMapping ("never mapped");
    EXPECT_TRUE (log.take().isEmpty());

    // Mapping to "no controller" is a removal, never a stored -1.
    mapper.setMapping (9, "p1");
    log.take();
    mapper.setMapping (-1, "p1");
    EXPECT_EQ (log.take(), juce::StringArray ({ "mapping p1 -1", "state MIDImapping" }));
    // A lookup outside the controller range answers with an empty list.
    EXPECT_TRUE (mapper.getParamsForController (-1).isEmpty());
    expectTablesAgree();
}

TEST_F (ParamsMidiMapperTest, IdentifiersAreCaseSensitive)
{
    mapper.setMapping (7, "p0");
    mapper.setMapping (7, "P0");
    // Moving P0 from 7 to 8 must not take p0 along, which would happen if the old entry were
    // searched for without regard to case.
    mapper.setMapping (8, "P0");

    EXPECT_EQ (mapper.getParamsForController (7), juce::StringArray ({ "p0" }));
    EXPECT_EQ (mapper.getCCForParam ("p0"), 7);
    EXPECT_EQ (mapper.getCCForParam ("P0"), 8);
}

TEST_F (ParamsMidiMapperTest, SavingWritesMappedParametersLastFirst)
{
    mapper.setMapping (10, "p0");
    mapper.setMapping (20, "p5");
    mapper.setMapping (30, "not a parameter"); // only parameters are written

    const auto element = saved();
    ASSERT_EQ (element->getNumAttributes(), 2);
    // Attributes follow the parameter indices downwards and not the order of mapping: p0 was
    // mapped first, yet p5 comes out first.
    EXPECT_EQ (element->getAttributeName (0), "p5");
    EXPECT_EQ (element->getAttributeValue (0), "20");
    EXPECT_EQ (element->getAttributeName (1), "p0");
    EXPECT_EQ (element->getAttributeValue (1), "10");
}

TEST_F (ParamsMidiMapperTest, SaveAndLoadRoundTripIntoAnotherMapper)
{
    mapper.setMapping (74, "p0");
    mapper.setMapping (74, "p3");
    // Controllers 0 and 127 are the ends of the range, and 0 in particular must not be confused
    // with "not mapped".
    mapper.setMapping (0, "p2");
    mapper.setMapping (127, "p5");

    juce::XmlElement parent ("vantor");
    mapper.writeStateElement (parent);

    TestParamContext otherContext { 6 };
    ParamsMidiMapper other { otherContext };
    // This mapping exists only in the target. The source has none for p1, so the comparison below
    // expects -1 and fails if loading merely adds.
    other.setMapping (5, "p1");
    ASSERT_TRUE (other.readStateElement (parent));

    for (const auto& paramId : context.paramSet.ids)
        EXPECT_EQ (other.getCCForParam (paramId), mapper.getCCForParam (paramId)) << paramId;

    // Saving writes p3 before p0, yet the loaded list has p0 first, because loading visits the
    // parameters in their order and not the attributes in theirs.
    EXPECT_EQ (other.getParamsForController (74), juce::StringArray ({ "p0", "p3" }));
}

TEST_F (ParamsMidiMapperTest, LoadingReplacesTheWholeMapping)
{
    // The expected vector is indexed by parameter number and needs six entries, because the loop
    // below reads all of them.
    struct Case
    {
        const char* description;
        std::vector<std::pair<const char*, const char*>> attributes;
        std::vector<int> expected; // controller of p0..p5 afterwards
    };

    // Every row starts from p0..p5 on 10..15, so a parameter missing from the element must end at
    // -1. Values are read up to the first character that does not fit: "7.9" gives 7 and "
    // +12xyz" gives 12, while "abc" and the empty text give 0, which is a real controller. In the
    // last row p0 and p1 already have their values, and p4 moves from 14 to 1.
    const Case cases[] = {
        { "only p5", { { "p5", "20" } }, { -1, -1, -1, -1, -1, 20 } },
        { "empty element clears all", {}, { -1, -1, -1, -1, -1, -1 } },
        { "-1 removes", { { "p0", "-1" }, { "p1", "3" } }, { -1, 3, -1, -1, -1, -1 } },
        { "text that is no number maps to 0", { { "p0", "abc" }, { "p1", "" } }, { 0, 0, -1, -1, -1, -1 } },
        { "C integer reading", { { "p0", "  +12xyz" }, { "p1", "7.9" }, { "p2", "\t64" } }, { 12, 7, 64, -1, -1, -1 } },
        { "unknown and differently cased names are ignored", { { "ghost", "5" }, { "P0", "6" }, { "p3", "9" } }, { -1, -1, -1, 9, -1, -1 } },
        { "unchanged mappings stay", { { "p0", "10" }, { "p1", "11" }, { "p4", "1" } }, { 10, 11, -1, -1, 1, -1 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);

        // Start from a known mapping each time.
        for (int i = 0; i < 6; ++i)
            mapper.setMapping (10 + i, "p" + juce::String (i));

        juce::XmlElement element ("MIDImapping");
        for (const auto& [name, value] : c.attributes)
            element.setAttribute (name, value);

        mapper.loadState (element);

        for (int i = 0; i < 6; ++i)
            EXPECT_EQ (mapper.getCCForParam ("p" + juce::String (i)), c.expected[(size_t) i]) << "p" << i;

        // Loading takes up only names the context knows. A direct setMapping is less strict and
        // stores unknown names too, as the case-sensitivity test shows with P0.
        EXPECT_EQ (mapper.getCCForParam ("ghost"), -1);
        expectTablesAgree();
    }
}

TEST_F (ParamsMidiMapperTest, LoadingNotifiesOnlyWhatChanged)
{
    mapper.setMapping (10, "p0");
    mapper.setMapping (20, "p1");
    log.take();

    juce::XmlElement element ("MIDImapping");
    // Of the three attributes only two are changes: p1 goes from 20 to 21 and p4 from unmapped to
    // 40, while p0 already has 10.
    element.setAttribute ("p1", 21);
    element.setAttribute ("p0", 10);
    element.setAttribute ("p4", 40);
    mapper.loadState (element);

    // Parameters are visited in their order; p0 keeps its controller and sends nothing.
    EXPECT_EQ (log.take(), juce::StringArray ({ "mapping p1 21", "state MIDImapping", "mapping p4 40", "state MIDImapping" }));
}

TEST_F (ParamsMidiMapperTest, ControllerNumbersAreReadAsCDoesWithoutOverflow)
{
    // Leading white space is skipped, then one sign and the digits after it are read, and text
    // without digits there gives 0. In "- 5" the space after the sign ends the number, and "0012"
    // is decimal 12. Values too large for an int stop at its limits. The parser does not confine
    // results to controller numbers: "-12" stays -12.
    const std::pair<const char*, int> cases[] = {
        { "74", 74 },
        { " 74", 74 },
        { "+74", 74 },
        { "-1", -1 },
        { "-12", -12 },
        { "7x", 7 },
        { "x7", 0 },
        { "", 0 },
        { "- 5", 0 },
        { "\n\r\v\f 3", 3 },
        { "0012", 12 },
        { "99999999999999999999", std::numeric_limits<int>::max() },
        { "-99999999999999999999", std::numeric_limits<int>::min() },
    };

    for (const auto& [text, expected] : cases)
        EXPECT_EQ (ParamsMidiMapper::parseControllerNumber (text), expected) << "\"" << text << "\"";
}

TEST_F (ParamsMidiMapperTest, ListenersAreCalledLastAddedFirst)
{
    EventLog shared;
    // Both logs pass their entries on to the shared one with their name in front, which makes the
    // order between the two listeners visible.
    EventLog first ("first", &shared), second ("second", &shared);
    mapper.addListener (static_cast<ParamsMidiMapper::Listener*> (&first));
    mapper.addListener (static_cast<ParamsMidiMapper::Listener*> (&second));
    // The repeated registration neither doubles the calls nor moves the listener: second is still
    // called before first.
    mapper.addListener (static_cast<ParamsMidiMapper::Listener*> (&first)); // no duplicate

    mapper.setMapping (3, "p0");
    EXPECT_EQ (shared.take(), juce::StringArray ({ "second mapping p0 3", "first mapping p0 3" }));

    mapper.removeListener (static_cast<ParamsMidiMapper::Listener*> (&second));
    mapper.removeMapping ("p0");
    EXPECT_EQ (shared.take(), juce::StringArray ({ "first mapping p0 -1" }));
    // The local logs end with the test body while the mapper lives on in the fixture, so both must
    // be unregistered by here.
    mapper.removeListener (static_cast<ParamsMidiMapper::Listener*> (&first));
}

TEST_F (ParamsMidiMapperTest, MappingFromInsideAListenerCompletesBeforeTheOuterCallGoesOn)
{
    // The plug-in gives the twin of a learned parameter the same controller from its listener.
    struct TwinMapper : ParamsMidiMapper::Listener
    {
        explicit TwinMapper (EventLog& logToUse) : log (logToUse) {}

        // Testing for p0 ends the recursion, since the nested call arrives here with p1 and maps
        // nothing further. Testing the controller keeps a removal, reported as -1, from being
        // passed on to the twin.
        void midiMappingChanged (ParamsMidiMapper* m, const juce::String& paramId, int controller) override
        {
            log.add ("twin sees " + paramId + " " + juce::String (controller));
            if (paramId == "p0" && controller >= 0)
                m->setMapping (controller, "p1");
        }

        EventLog& log;
    };

    mapper.removeListener (static_cast<ParamsMidiMapper::Listener*> (&log));
    mapper.removeListener (static_cast<brevin::PresetStateManager::Listener*> (&log));

    EventLog shared;
    EventLog earlier ("earlier", &shared);
    EventLog state ("", &shared);
    TwinMapper twin (shared);
    mapper.addListener (static_cast<ParamsMidiMapper::Listener*> (&earlier));
    // Listeners are called last added first, so the twin, added after the earlier log, reacts
    // before that log has heard of p0.
    mapper.addListener (&twin);
    mapper.addListener (static_cast<brevin::PresetStateManager::Listener*> (&state));

    mapper.setMapping (5, "p0");

    // The nested mapping of p1 runs through all its listeners and its state entry while the call
    // for p0 is still at its first listener. The earlier log therefore hears of p1 before p0. A
    // mapper that held a non-recursive lock while notifying would hang here.
    EXPECT_EQ (shared.take(), juce::StringArray ({ "twin sees p0 5",
                                                   "twin sees p1 5", "earlier mapping p1 5", "state MIDImapping",
                                                   "earlier mapping p0 5", "state MIDImapping" }));
    // p0 comes first because it was already stored when its listeners were called.
    EXPECT_EQ (mapper.getParamsForController (5), juce::StringArray ({ "p0", "p1" }));

    mapper.removeListener (static_cast<ParamsMidiMapper::Listener*> (&earlier));
    mapper.removeListener (&twin);
    mapper.removeListener (static_cast<brevin::PresetStateManager::Listener*> (&state));
    mapper.addListener (static_cast<ParamsMidiMapper::Listener*> (&log));
    mapper.addListener (static_cast<brevin::PresetStateManager::Listener*> (&log));
}

TEST_F (ParamsMidiMapperTest, LearningMapsTheControllerAndMovesTheParameterWithTheSameMessage)
{
    // As long as this pointer is set, a control change maps its controller to that parameter.
    context.learnParam = &context.param ("p1");

    // The mapping is made before the value is applied, so this first message already moves p1 to
    // the top of its range.
    mapper.handleControlChange (21, 127);

    EXPECT_EQ (mapper.getCCForParam ("p1"), 21);
    EXPECT_DOUBLE_EQ (context.param ("p1").getValue(), 10.0);
    EXPECT_EQ (log.take(), juce::StringArray ({ "mapping p1 21", "state MIDImapping" }));

    // Every accepted control change while learning maps again; the old controller lets go.
    mapper.handleControlChange (22, 0);
    EXPECT_EQ (mapper.getCCForParam ("p1"), 22);
    EXPECT_TRUE (mapper.getParamsForController (21).isEmpty());
    EXPECT_DOUBLE_EQ (context.param ("p1").getValue(), -10.0);

    context.learnParam = nullptr;
    // With learning off, an unmapped controller is ignored and p1 stays on 22.
    mapper.handleControlChange (23, 64);
    EXPECT_EQ (mapper.getCCForParam ("p1"), 22);
}

TEST_F (ParamsMidiMapperTest, MappedIdentifierWithoutParameterIsSkipped)
{
    // The name without a parameter stands first in the list of 7, so applying the value must go on
    // past it to reach p0.
    mapper.setMapping (7, "ghost");
    mapper.setMapping (7, "p0");

    mapper.handleControlChange (7, 127);
    EXPECT_DOUBLE_EQ (context.param ("p0").getValue(), 1.0);
}

TEST_F (ParamsMidiMapperTest, AParameterThatIsNotMidiLearnableIsNeverMapped)
{
    // Like the product's bypass switch: no controller may ever drive it.
    auto& bypass = context.param ("p2");
    // The flag changes after the mapper was built and still takes effect, so it has to be
    // consulted when a mapping is attempted.
    bypass.midiLearnable = false;

    // Asked directly, as the editors and the time twins do.
    mapper.setMapping (7, "p2");
    EXPECT_EQ (mapper.getCCForParam ("p2"), -1);
    EXPECT_TRUE (mapper.getParamsForController (7).isEmpty());
    EXPECT_TRUE (log.take().isEmpty());

    // From a mapping preset or the host's state: the others load, it stays unmapped.
    juce::XmlElement element ("MIDImapping");
    element.setAttribute ("p2", 7);
    element.setAttribute ("p0", 7);
    mapper.loadState (element);
    EXPECT_EQ (mapper.getCCForParam ("p2"), -1);
    EXPECT_EQ (mapper.getParamsForController (7), juce::StringArray ({ "p0" }));
    EXPECT_EQ (log.take(), juce::StringArray ({ "mapping p0 7", "state MIDImapping" }));
    EXPECT_EQ (saved()->getNumAttributes(), 1);

    // Learning it maps nothing and moves nothing.
    context.learnParam = &bypass;
    // The refused learning must leave no trace: no mapping, no entry in the list of 9, no
    // notification and, as checked further down, no change of value.
    mapper.handleControlChange (9, 127);
    context.learnParam = nullptr;
    EXPECT_EQ (mapper.getCCForParam ("p2"), -1);
    EXPECT_TRUE (mapper.getParamsForController (9).isEmpty());
    EXPECT_TRUE (log.take().isEmpty());

    mapper.handleControlChange (7, 127);
    EXPECT_DOUBLE_EQ (bypass.getValue(), 0.0);
    EXPECT_DOUBLE_EQ (context.param ("p0").getValue(), 1.0);
    expectTablesAgree();
}

TEST_F (ParamsMidiMapperTest, HostParameterIdentifiersTakePrecedenceByIndex)
{
    TestParamContext hostContext { 2 };
    // The host parameter takes over index 0, so no index is named p0 any more.
    hostContext.addHostParameter ("h0");
    ParamsMidiMapper hostMapper { hostContext };

    // Index 0 is named by its host parameter, index 1 by the parameter set.
    hostMapper.setMapping (1, "h0");
    hostMapper.setMapping (2, "p1");
    hostMapper.setMapping (3, "p0");

    juce::XmlElement element ("MIDImapping");
    hostMapper.saveState (element);
    // Three mappings were made but only two are saved: saving goes by index, and p0 is no longer
    // the name of one.
    EXPECT_EQ (element.getNumAttributes(), 2);
    EXPECT_EQ (element.getStringAttribute ("h0"), "1");
    EXPECT_EQ (element.getStringAttribute ("p1"), "2");

    // Without framework parameters the host parameters alone give the indices.
    TestParamContext onlyHost;
    onlyHost.addHostParameter ("a");
    onlyHost.addHostParameter ("b");
    EXPECT_EQ (onlyHost.getNumParamIndices(), 2);
    EXPECT_EQ (onlyHost.getParamIdentifier (1), "b");
    // An index past the end gives an empty identifier.
    EXPECT_EQ (onlyHost.getParamIdentifier (2), "");
}

TEST_F (ParamsMidiMapperTest, LearningOnOneThreadWhileLoadsRunOnAnotherKeepsTheTablesWhole)
{
    // With the log attached, its callbacks would come from both threads at once.
    mapper.removeListener (static_cast<ParamsMidiMapper::Listener*> (&log));
    mapper.removeListener (static_cast<brevin::PresetStateManager::Listener*> (&log));

    std::atomic<bool> stop { false };
    // Counts the other thread's passes, so that the main loop cannot finish before that thread has
    // really run alongside it.
    std::atomic<int> lookups { 0 };

    std::thread audio ([this, &stop, &lookups]
                       {
        for (int i = 0; ! stop; ++i)
        {
            // Reads the list after the one just written, so lookups also meet lists that the other
            // thread is rebuilding.
            mapper.setMapping (i % 4, "p" + juce::String (i % 6));
            for (const auto& paramId : mapper.getParamsForController ((i + 1) % 4))
                if (paramId.isEmpty())
                    ADD_FAILURE() << "empty identifier read";
            ++lookups;
        } });

    // The full element maps p0..p5 to 0, 3, 2, 1, 0, 3, the same four controllers the other thread
    // uses, so both keep changing the same lists.
    juce::XmlElement full ("MIDImapping");
    for (int i = 0; i < 6; ++i)
        full.setAttribute ("p" + juce::String (i), (i * 3) % 4);
    const juce::XmlElement empty ("MIDImapping");

    // Runs at least 2000 rounds, and longer until 2000 lookups are done. Alternating the elements
    // makes the loads fill and clear the tables in turn.
    for (int round = 0; round < 2000 || lookups < 2000; ++round)
    {
        mapper.loadState ((round % 2) == 0 ? full : empty);
        mapper.removeMapping ("p" + juce::String (round % 6));
        mapper.getCCForParam ("p0");
    }

    // The flag must be set before the join, which would otherwise wait for ever. The tables are
    // compared only after it, since a running thread could change them between two lookups.
    stop = true;
    audio.join();
    expectTablesAgree();
}
