/*
 * Checks how a set of parameters and other state managers write themselves into XML and read
 * themselves back. Writing puts a child element into a parent; reading finds that child by name or
 * by the parent's type, passes it to loadState and then tells the state listeners. Parameter
 * changes also reach those listeners through the set, so many tests count notifications. Listeners
 * are registered by pointer and are often destroyed before what they listen to, so the tests
 * remove them at the end.
 */
#include <gtest/gtest.h>

#include <map>

#include "framework/model/ParamBool.h"
#include "framework/model/ParamFloat.h"
#include "framework/model/ParamInt.h"
#include "framework/model/ParamSet.h"
#include "framework/model/PreferencesStateManager.h"
#include "framework/model/XmlReader.h"
#include "support/ParamFixtures.h"

using brevin::Param;
using brevin::ParamBool;
using brevin::ParamChangeSource;
using brevin::ParamFloat;
using brevin::ParamInt;
using brevin::ParamSet;
using brevin::PreferencesStateManager;
using brevin::PresetStateManager;
using vantor::test::CountingStateListener;
using vantor::test::RecordingParamListener;

namespace
{
/** A set like the plug-in's: a meta switch, plain parameters, a frozen and a non-saveable one. */
struct ParamSetFixture : public ::testing::Test
{
    // Frozen and non-saveable parameters get values away from their default of 0.5, so a load that
    // reset them by mistake would show.
    ParamSetFixture()
    {
        link = new ParamBool ("link", "Link", 1);
        link->meta = true;
        time = new ParamFloat ("time", "Time", "s", 0, 10, 0.001, 1);
        mode = new ParamInt ("mode", "Mode", "", 0, 3, 2);
        frozenOne = new ParamFloat ("frozenOne", "Frozen", "", 0, 1, 0.01, 0.5);
        hidden = new ParamFloat ("hidden", "Hidden", "", 0, 1, 0.01, 0.5);
        hidden->saveable = false;

        // The casts give the list one element type, which a braced list of different pointer types
        // could not deduce. The order here is also the order of the saved attributes.
        for (auto* p : { static_cast<Param*> (link), static_cast<Param*> (time), static_cast<Param*> (mode),
                         static_cast<Param*> (frozenOne), static_cast<Param*> (hidden) })
            set.addParam (p);

        frozenOne->setValue (ParamChangeSource::host, nullptr, 0.7);
        frozenOne->frozen = true;
        hidden->setValue (ParamChangeSource::host, nullptr, 0.8);
    }

    // The map sorts its keys, so the attributes arrive as link, mode, time however a test lists
    // them. The order in which a load applies them therefore comes from the set, not from the
    // element.
    static juce::XmlElement paramsElement (const std::map<juce::String, juce::String>& attributes)
    {
        juce::XmlElement element ("PARAMS");

        for (const auto& [key, value] : attributes)
            element.setAttribute (key, value);

        return element;
    }

    // The set owns the parameters added to it; the pointers below only refer to them and end with
    // it.
    ParamSet set;
    ParamBool* link;
    ParamFloat* time;
    ParamInt* mode;
    ParamFloat* frozenOne;
    ParamFloat* hidden;
};

TEST_F (ParamSetFixture, SavesOneAttributePerSaveableParameterInCreationOrder)
{
    time->setValue (ParamChangeSource::host, nullptr, 0.3);
    juce::XmlElement element ("PARAMS");
    set.saveState (element);

    // Four of five parameters are written: being frozen does not keep a value out of the state,
    // but saveable = false does. Whole values carry one decimal, as in "1.0".
    ASSERT_EQ (element.getNumAttributes(), 4);
    EXPECT_EQ (element.getAttributeName (0), "link");
    EXPECT_EQ (element.getAttributeName (1), "time");
    EXPECT_EQ (element.getAttributeName (2), "mode");
    EXPECT_EQ (element.getAttributeName (3), "frozenOne");
    EXPECT_EQ (element.getAttributeValue (0), "1.0");
    EXPECT_EQ (element.getAttributeValue (1), "0.3");
    EXPECT_EQ (element.getAttributeValue (2), "2.0");
    EXPECT_EQ (element.getAttributeValue (3), "0.7");
    EXPECT_FALSE (element.hasAttribute ("hidden"));
}

TEST_F (ParamSetFixture, WritesItsElementAsTheLastChild)
{
    juce::XmlElement root ("Vantor");
    root.createNewChildElement ("first");
    set.writeStateElement (root);

    // The set appends its element and leaves existing children in place. It has no element type,
    // so no type attribute is written.
    ASSERT_EQ (root.getNumChildElements(), 2);
    auto* element = root.getChildElement (1);
    EXPECT_EQ (element->getTagName(), "PARAMS");
    EXPECT_FALSE (element->hasAttribute ("type"));
    EXPECT_EQ (element->getStringAttribute ("mode"), "2.0");
}

struct LoadCase
{
    const char* description;
    std::map<juce::String, juce::String> attributes;
    // Expected values after the load. The frozen and the hidden parameter need no fields, because
    // their values must be the same in every case.
    double link, time, mode;
};

std::ostream& operator<< (std::ostream& os, const LoadCase& c) { return os << c.description; }

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ParamSetLoad : public ParamSetFixture,
                     public ::testing::WithParamInterface<LoadCase>
{
};

TEST_P (ParamSetLoad, AppliesTheElement)
{
    const auto& c = GetParam();
    // 3 differs from the default 1, which separates "the value stays", as with nan, from "back to
    // the default", as with a missing attribute.
    time->setValue (ParamChangeSource::host, nullptr, 3);

    set.loadState (paramsElement (c.attributes));

    EXPECT_EQ (link->getValue(), c.link);
    EXPECT_EQ (time->getValue(), c.time);
    EXPECT_EQ (mode->getValue(), c.mode);
    EXPECT_EQ (frozenOne->getValue(), 0.7) << "frozen parameters keep their values";
    EXPECT_EQ (hidden->getValue(), 0.8) << "non-saveable parameters keep their values";
}

// Stored numbers pass through a float, so the text 0.3 comes back as the double nearest to what a
// float can hold, not as 0.3.
const auto float03 = (double) 0.3f;

// A missing link gives 0, its minimum, although its default is 1, because it is a meta parameter.
// Overflow works through clamping: "1e300" is beyond a float and becomes infinite, so mode ends at
// 3, while "5e-0000036663333333" shrinks to 0. Text that is no number reads as 0 and is applied,
// but nan is dropped.
INSTANTIATE_TEST_SUITE_P (
    Table,
    ParamSetLoad,
    ::testing::Values (
        LoadCase { "every attribute", { { "link", "0" }, { "time", "2.5" }, { "mode", "1" }, { "frozenOne", "0.1" }, { "hidden", "0.1" } }, 0, 2.5, 1 },
        LoadCase { "missing attributes: meta to its minimum, others to their defaults", {}, 0, 1, 2 },
        LoadCase { "unknown attributes are ignored", { { "link", "1" }, { "time", "4" }, { "mode", "3" }, { "unknown", "7" } }, 1, 4, 3 },
        LoadCase { "attribute names are case-sensitive", { { "Time", "4" }, { "MODE", "0" } }, 0, 1, 2 },
        LoadCase { "nan is dropped: the value stays", { { "link", "1" }, { "time", "nan" }, { "mode", "2" } }, 1, 3, 2 },
        LoadCase { "text that is no number reads as 0", { { "link", "1" }, { "time", "abc" }, { "mode", "x" } }, 1, 0, 0 },
        LoadCase { "an overflowing number clamps to the maximum", { { "link", "1" }, { "time", "1e999" }, { "mode", "1e300" } }, 1, 10, 3 },
        LoadCase { "a negative overflow clamps to the minimum", { { "link", "-1e999" }, { "time", "-1e999" }, { "mode", "-1e39" } }, 0, 0, 0 },
        LoadCase { "exponents too long for an int clamp too", { { "link", "1e36663333333" }, { "time", "-2e99999999999999999999" }, { "mode", "5e-0000036663333333" } }, 1, 0, 0 },
        LoadCase { "values pass through single precision", { { "link", "1" }, { "time", "0.3" }, { "mode", "2" } }, 1, float03, 2 },
        LoadCase { "out-of-range values clamp", { { "link", "5" }, { "time", "-2" }, { "mode", "9" } }, 1, 0, 3 }));

TEST_F (ParamSetFixture, SinglePrecisionRoundingIsExact)
{
    set.loadState (paramsElement ({ { "time", "0.3" } }));
    // This is 0.3f written out as a double. The interval of 0.001 given to the parameter does not
    // snap it back to 0.3.
    EXPECT_EQ (time->getValue(), 0.30000001192092896);
}

TEST_F (ParamSetFixture, MetaParametersAreSetFirstAndTheStoredValuesOfOthersWin)
{
    // Like the plug-in's link switch: turning it on copies into another parameter.
    RecordingParamListener linker;
    linker.onChanged = [this] (RecordingParamListener& self, Param*)
    {
        // Reacts only to the load itself, and only when link was switched on. It reads the last
        // entry of changes, so the listener has to record a change before it calls onChanged.
        if (self.changes.back().source == ParamChangeSource::stateLoad && link->getValue() > 0.5)
            time->setValue (ParamChangeSource::linkCopy, nullptr, 9);
    };

    std::vector<juce::String> order;
    RecordingParamListener recorder;
    recorder.onChanged = [&order] (auto&, Param* p)
    { order.push_back (p->id); };

    // link starts at 1, and setting an equal value notifies nobody. It is switched off first so
    // that the load turns it on and triggers the linker.
    link->setValue (ParamChangeSource::host, nullptr, 0);
    link->addListener (&linker);

    for (auto* p : set.params)
        p->addListener (&recorder);

    // Whatever was reported while the listeners were set up is dropped, so the list holds only
    // what the load causes.
    order.clear();
    set.loadState (paramsElement ({ { "mode", "0" }, { "time", "2.5" }, { "link", "1" } }));

    // Loading link makes the linker copy 9 into time; the stored 2.5 is applied afterwards and
    // wins. If time were loaded before link, 9 would remain.
    EXPECT_EQ (time->getValue(), 2.5);
    EXPECT_EQ (link->getValue(), 1);
    // A lower bound, because time can be reported twice: once for the copied 9 and once for the
    // stored 2.5.
    ASSERT_GE (order.size(), 3u);
    EXPECT_EQ (order.front(), "link");
    EXPECT_EQ (order.back(), "mode");

    // The recorder and the linker are locals and die before the fixture's parameters, which would
    // otherwise keep pointers to them.
    for (auto* p : set.params)
        p->removeListener (&recorder);

    link->removeListener (&linker);
}

TEST_F (ParamSetFixture, LoadSetsWithTheStateLoadSourceAndRecordsNoUndo)
{
    RecordingParamListener recorder;
    time->addListener (&recorder);
    recorder.clear();

    set.loadState (paramsElement ({ { "time", "5" } }));

    // link and mode are missing from the element and are handled too, but the recorder listens to
    // time alone, so a single change is seen.
    ASSERT_EQ (recorder.changes.size(), 1u);
    EXPECT_EQ (recorder.changes[0].source, ParamChangeSource::stateLoad);
    time->removeListener (&recorder);
}

//==============================================================================
TEST_F (ParamSetFixture, ReadStateElementWithoutTheChildChangesNothing)
{
    CountingStateListener listener;
    set.addListener (&listener);

    juce::XmlElement root ("Vantor");
    root.createNewChildElement ("MIDImapping");

    // A missing element differs from an empty one: an empty PARAMS would send the parameters
    // without attributes to their defaults or minimums, while here the values stay and nobody is
    // notified.
    EXPECT_FALSE (set.readStateElement (root));
    EXPECT_EQ (listener.count, 0);
    EXPECT_EQ (time->getValue(), 1);

    set.removeListener (&listener);
}

TEST_F (ParamSetFixture, ReadStateElementNotifiesOncePerChangeAndOnceForTheSet)
{
    CountingStateListener listener;
    set.addListener (&listener);

    juce::XmlElement root ("Vantor");
    auto* element = root.createNewChildElement ("PARAMS");
    // These are the values the fixture starts with. The frozen and the hidden parameter can be
    // left out, since a load does not touch them.
    element->setAttribute ("link", 1);
    element->setAttribute ("time", 1);
    element->setAttribute ("mode", 2);

    // Every stored value equals the current one: only the set's own notification.
    EXPECT_TRUE (set.readStateElement (root));
    EXPECT_EQ (listener.count, 1);
    EXPECT_EQ (listener.lastManager, &set);

    // Two values differ: one notification per change, then the set's.
    element->setAttribute ("time", 4);
    element->setAttribute ("mode", 0);
    listener.count = 0;
    EXPECT_TRUE (set.readStateElement (root));
    // time goes from 1 to 4 and mode from 2 to 0, which makes two notifications, and the set adds
    // its own at the end.
    EXPECT_EQ (listener.count, 3);

    set.removeListener (&listener);
}

TEST_F (ParamSetFixture, ReadStateElementFindsTheTagIgnoringCase)
{
    juce::XmlElement root ("Vantor");
    // Only the tag is matched without regard to case; the attribute names inside it are
    // case-sensitive.
    root.createNewChildElement ("params")->setAttribute ("time", 6);

    EXPECT_TRUE (set.readStateElement (root));
    EXPECT_EQ (time->getValue(), 6);
}

TEST_F (ParamSetFixture, EveryParameterChangeFromAnySourceSendsStateChanged)
{
    CountingStateListener listener;
    set.addListener (&listener);

    int expected = 0;

    // Relies on the sources being consecutive integers from host to pluginControl, so a source
    // placed outside these two would go untested.
    for (int source = ParamChangeSource::host; source <= ParamChangeSource::pluginControl; ++source)
    {
        // Adding the source gives a new value each time, since an equal one would be dropped
        // without a notification. The range ends at 10, so sources above 8 would clamp to the same
        // value.
        time->setValue (source, nullptr, source + 1.5);
        EXPECT_EQ (listener.count, ++expected);
    }

    time->setValue (ParamChangeSource::host, nullptr, time->getValue()); // dropped
    EXPECT_EQ (listener.count, expected);

    set.removeListener (&listener);
}

TEST (ParamSet, AddParamOwnsListensAndNotifiesAtOnce)
{
    ParamSet set;
    CountingStateListener listener;
    set.addListener (&listener);

    auto* a = new ParamFloat ("a", "A", "", 0, 1, 0.01, 0);
    set.addParam (a);
    EXPECT_EQ (listener.count, 1);

    auto* b = new ParamFloat ("b", "B", "", 0, 1, 0.01, 0);
    set.addParam (b);
    // The set deletes what it owns, so holding the same object twice would delete it twice. The
    // refusal also sends no notification, which keeps the count at 2.
    set.addParam (b); // the same object again is refused
    EXPECT_EQ (listener.count, 2);
    EXPECT_EQ (set.params.size(), 2);
    EXPECT_EQ (set.ids, juce::StringArray ({ "a", "b" }));

    set.removeListener (&listener);
}

TEST (ParamSet, FindsTheFirstParameterWithExactlyThatIdentifier)
{
    ParamSet set;
    // Two parameters may share an identifier. Both stay in the list, which is why mix has index 2,
    // but the second gain can be reached only by position.
    auto* first = new ParamFloat ("gain", "Gain", "", 0, 1, 0.01, 0);
    auto* second = new ParamFloat ("gain", "Gain 2", "", 0, 1, 0.01, 0);
    auto* other = new ParamFloat ("mix", "Mix", "", 0, 1, 0.01, 0);
    set.addParam (first);
    set.addParam (second);
    set.addParam (other);

    EXPECT_EQ (set.getParam ("gain"), first);
    EXPECT_EQ (set.indexOf ("gain"), 0);
    EXPECT_EQ (set.getParam ("mix"), other);
    EXPECT_EQ (set.indexOf ("mix"), 2);
    EXPECT_EQ (set.getParam ("Gain"), nullptr);
    EXPECT_EQ (set.indexOf ("Gain"), -1);
    EXPECT_EQ (set.getParam ({}), nullptr);
}

TEST (ParamSet, DestructionClearsWeakReferences)
{
    juce::WeakReference<PresetStateManager> reference;

    {
        // The inner block ends the set's life while the reference is still in scope, so the check
        // after it sees what the destructor leaves behind.
        ParamSet set;
        set.addParam (new ParamFloat ("a", "A", "", 0, 1, 0.01, 0));
        reference = &set;
        EXPECT_EQ (reference.get(), &set);
    }

    EXPECT_EQ (reference.get(), nullptr);
}

//==============================================================================
/** A manager of a typed element, for the type rule of canLoadState. */
struct TypedManager : public PresetStateManager
{
    // The name is fixed to "thing"; an empty element type switches the type rule off.
    TypedManager (const juce::String& elementType, bool restoresAnyway = false)
        : PresetStateManager ("thing", elementType), restores (restoresAnyway) {}

    void saveState (juce::XmlElement& element) const override { element.setAttribute ("x", 1); }
    // Keeps only the tag names, which is enough to show which child readStateElement chose and how
    // often it loaded.
    void loadState (const juce::XmlElement& element) override { loaded.push_back (element.getTagName()); }
    bool restoresWithoutElement() const override { return restores; }

    bool restores;
    std::vector<juce::String> loaded;
};

TEST (PresetStateManager, TypedManagerLoadsTheFirstChildOfAParentOfItsType)
{
    TypedManager manager ("X");
    CountingStateListener listener;
    manager.addListener (&listener);

    juce::XmlElement parent ("root");
    parent.setAttribute ("type", "X");
    parent.createNewChildElement ("other");
    parent.createNewChildElement ("more");

    // No child is called "thing", so the parent's type decides: it equals "X", and the first
    // child, "other", is loaded whatever its name. "more" is ignored.
    EXPECT_TRUE (manager.canLoadState (parent));
    EXPECT_TRUE (manager.readStateElement (parent));
    EXPECT_EQ (manager.loaded, (std::vector<juce::String> { "other" }));
    EXPECT_EQ (listener.count, 1);

    juce::XmlElement empty ("root");
    empty.setAttribute ("type", "X");
    // With the right type but no child, reading counts as successful although nothing is loaded,
    // so the list and the notification count stay at 1.
    EXPECT_TRUE (manager.readStateElement (empty));
    EXPECT_EQ (manager.loaded.size(), 1u);
    EXPECT_EQ (listener.count, 1);

    juce::XmlElement wrongType ("root");
    // The type is compared with regard to case, unlike the tag names, so "x" does not match "X".
    wrongType.setAttribute ("type", "x");
    wrongType.createNewChildElement ("other");
    EXPECT_FALSE (manager.readStateElement (wrongType));
    EXPECT_EQ (listener.count, 1);

    manager.removeListener (&listener);
}

TEST (PresetStateManager, NamedChildWinsOverTheTypeRule)
{
    TypedManager manager ("X");
    juce::XmlElement parent ("root");
    parent.createNewChildElement ("other");
    parent.createNewChildElement ("THING");

    // THING matches the name "thing" without regard to case and is chosen although it stands
    // second.
    EXPECT_TRUE (manager.readStateElement (parent));
    EXPECT_EQ (manager.loaded, (std::vector<juce::String> { "THING" }));
}

TEST (PresetStateManager, ManagerThatRestoresWithoutElementNotifiesOnly)
{
    TypedManager manager ({}, true);
    CountingStateListener listener;
    manager.addListener (&listener);

    juce::XmlElement parent ("root");
    // There is neither a matching child nor a type, which for other managers means false and
    // silence. This one reports success and notifies once, but loadState is not called because
    // there is no element to pass.
    EXPECT_TRUE (manager.readStateElement (parent));
    EXPECT_TRUE (manager.loaded.empty());
    EXPECT_EQ (listener.count, 1);

    manager.removeListener (&listener);
}

TEST (PresetStateManager, WritesTheTypeAttributeOnlyWhenTyped)
{
    juce::XmlElement parent ("root");
    TypedManager ("X").writeStateElement (parent);
    TypedManager ({}).writeStateElement (parent);

    // Both managers share the name "thing", yet each writes an element of its own; the second does
    // not reuse or replace the first.
    ASSERT_EQ (parent.getNumChildElements(), 2);
    EXPECT_EQ (parent.getChildElement (0)->getStringAttribute ("type"), "X");
    EXPECT_EQ (parent.getChildElement (0)->getIntAttribute ("x"), 1);
    EXPECT_FALSE (parent.getChildElement (1)->hasAttribute ("type"));
}

TEST (PresetStateManager, ListenersAreCalledLastAddedFirstAndOnlyOnce)
{
    TypedManager manager ({});
    std::vector<int> order;

    struct OrderListener : public PresetStateManager::Listener
    {
        OrderListener (std::vector<int>& o, int n) : order (o), number (n) {}
        void stateChanged (PresetStateManager*) override { order.push_back (number); }
        std::vector<int>& order;
        int number;
    };

    OrderListener a (order, 1), b (order, 2);
    manager.addListener (&a);
    manager.addListener (&b);
    // Adding a again is ignored altogether: it is neither called twice nor moved. Had it become
    // the last one added, the order would be 1, 2.
    manager.addListener (&a);
    manager.sendStateChanged();
    EXPECT_EQ (order, (std::vector<int> { 2, 1 }));

    // The listeners are declared after the manager and so are destroyed before it; removing them
    // first leaves it no dangling pointers.
    manager.removeListener (&a);
    manager.removeListener (&b);
}

//==============================================================================
TEST (PreferencesStateManager, LoadMergesWithCaseInsensitiveKeys)
{
    PreferencesStateManager prefs;
    EXPECT_EQ (prefs.name, "instancePrefs");
    prefs.values.set ("theme", "dark");
    prefs.values.set ("language", "en");

    juce::XmlElement element ("instancePrefs");
    element.setAttribute ("LANGUAGE", "fr");
    prefs.loadState (element);

    // LANGUAGE overwrites language instead of adding a key, so the size stays at 2. theme is
    // absent from the element and keeps its value, whereas a parameter set would go back to a
    // default.
    EXPECT_EQ (prefs.values.size(), 2);
    EXPECT_EQ (prefs.values["language"], "fr");
    EXPECT_EQ (prefs.values["theme"], "dark");

    juce::XmlElement more ("instancePrefs");
    more.setAttribute ("syncTimesStyle", "notes");
    prefs.loadState (more);
    EXPECT_EQ (prefs.values.size(), 3);
    EXPECT_EQ (prefs.values["theme"], "dark");
}

TEST (PreferencesStateManager, SavesEveryKeyInOrderAndRoundTripsThroughTheHostState)
{
    PreferencesStateManager prefs;
    prefs.values.set ("theme", "light");
    prefs.values.set ("empty", "");
    // Quotes, angle brackets and the ampersand have a meaning in XML, so this value survives only
    // if writing escapes them and parsing restores them.
    prefs.values.set ("odd", "a \"quoted\" <value> & more");

    juce::XmlElement root ("Vantor");
    prefs.writeStateElement (root);
    auto* element = root.getChildByName ("instancePrefs");
    ASSERT_NE (element, nullptr);
    ASSERT_EQ (element->getNumAttributes(), 3);
    EXPECT_EQ (element->getAttributeName (0), "theme");
    EXPECT_EQ (element->getAttributeName (1), "empty");
    EXPECT_TRUE (element->hasAttribute ("empty"));

    PreferencesStateManager restored;
    CountingStateListener listener;
    restored.addListener (&listener);
    // Going through text, instead of handing over the element in memory, is what tests the
    // escaping.
    auto parsed = brevin::XmlReader::parse (root.toString());
    ASSERT_NE (parsed, nullptr);
    EXPECT_TRUE (restored.readStateElement (*parsed));
    EXPECT_EQ (restored.values, prefs.values);
    // Three keys were loaded but one notification is sent, since it stands for the whole element.
    EXPECT_EQ (listener.count, 1);
    restored.removeListener (&listener);
}

} // namespace
