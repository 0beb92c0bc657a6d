/*
 * Compares the processor's 52 parameters with a table written out by hand, so that a change of
 * order, range, default, text or flag fails a test. A row's position in the table is also the
 * host's parameter index, and one test walks both lists together and checks each property. The
 * other tests use literal indices and values of their own for what a row cannot show: the meta and
 * automatable sets, the mapping at halfway, starting values, host texts, saved attributes and
 * labels shared between processors. They work on the processor that the fixture supplies, and some
 * load values into it before reading texts back.
 */
#include <gtest/gtest.h>

#include "support/CorvaleProcessorFixture.h"

#include "framework/model/ParamSet.h"
#include "plugin/engine/tempo/TempoDivisions.h"

#include <cmath>
#include <map>
#include <vector>

namespace
{
using vantor::test::CorvaleProcessorFixture;

// Apart from meta, each bit takes an ability away, so a row with flags 0 is a plain parameter:
// automatable, saved, learnable, freezable and not meta. Bits combine with |, as in notSaved |
// notLearnable, which is 4 + 8 = 12.
enum Flag : unsigned
{
    meta = 1u << 0,
    notAutomatable = 1u << 1,
    notSaved = 1u << 2,
    notLearnable = 1u << 3,
    notFreezable = 1u << 4,
};

// The rows are filled by position, so the order of these fields must match the order of the values
// in the table.
struct Expected
{
    const char* id;
    const char* name;
    int kind; // 0 float, 1 int, 2 bool
    double minimum, maximum, interval, defaultValue;
    // The value expected at normalised position 0.5. Since 0 stands for linear, a skewed range
    // centred on 0 cannot be written here; the -100 to 100 shifts are linear, so their 0 is right
    // in both senses.
    double centre; // 0: linear
    const char* unit;
    // Keys are plain parameter values, not normalised ones. An empty map means the parameter must
    // have no value texts at all.
    std::map<int, const char*> texts;
    unsigned flags;
};

const std::map<int, const char*> linked { { 0, "unlinked" }, { 1, "linked" } };
const std::map<int, const char*> phase { { 0, "normal" }, { 1, "inverted" } };
const std::map<int, const char*> sync { { 0, "free" }, { 1, "sync" } };
// Only the bottom of the input gain range has a text; other gains are shown as numbers.
const std::map<int, const char*> minusInf { { -91, "-inf" } };
// Three entries for each note value: triplet, straight, dotted. The order is therefore not
// strictly by length: 1/16d lasts 3/32 of a whole note, and 1/8T after it only 1/12.
const std::map<int, const char*> divisions {
    { 0, "1/16T" },
    { 1, "1/16" },
    { 2, "1/16d" },
    { 3, "1/8T" },
    { 4, "1/8" },
    { 5, "1/8d" },
    { 6, "1/4T" },
    { 7, "1/4" },
    { 8, "1/4d" },
    { 9, "1/2T" },
    { 10, "1/2" },
    { 11, "1/2d" },
    { 12, "1/1T" },
    { 13, "1/1" },
    { 14, "1/1d" },
    { 15, "2/1T" },
    { 16, "2/1" },
    { 17, "2/1d" },
};

// Mirrors the keys, so the longest divisions come first. The 17 is the last key of the divisions,
// so this fits only maps whose keys run from 0 to 17. Key 11 gets the text of key 6, "1/4T": the
// default of 11 for filterSyncedTime names the same division as the default of 6 for the delay
// times.
std::map<int, const char*> reversed (const std::map<int, const char*>& m)
{
    std::map<int, const char*> out;
    for (const auto& [k, text] : m)
        out[17 - k] = text;
    return out;
}

// The table is built on the first call, which comes from a running test, when the maps it copies
// already exist. The reference stays valid for later calls.
const std::vector<Expected>& expectedParameters()
{
    // Insert or move a row only together with the processor's own order, because the row number is
    // the host index. The leftModRate row, for example, reads: float, 0 to 10 in steps of 0.01,
    // default 0, halfway at 2, Hz, no texts, no flags.
    static const std::vector<Expected> table {
        { "dryWet", "Dry/Wet", 0, 0, 100, 0.1, 100, 0, "%", {}, 0 },
        { "outputGain", "Output Gain", 0, -12, 12, 0.1, 0, 0, "dB", {}, 0 },
        { "bypass", "Bypass", 2, 0, 1, 1, 0, 0, "", {}, notSaved | notLearnable },
        { "delaysLink", "Delays Link", 2, 0, 1, 1, 0, 0, "", linked, meta },
        { "phaseLeft", "Phase Left", 2, 0, 1, 1, 0, 0, "", phase, 0 },
        { "phaseRight", "Phase Right", 2, 0, 1, 1, 0, 0, "", phase, 0 },
        { "inputGainsLink", "Input Gains Link", 2, 0, 1, 1, 0, 0, "", linked, meta },
        { "leftInputGain", "Left Input Gain", 0, -91, 0, 0.1, 0, 0, "dB", minusInf, 0 },
        { "rightInputGain", "Right Input Gain", 0, -91, 0, 0.1, 0, 0, "dB", minusInf, meta },
        { "timesLink", "Times Link", 2, 0, 1, 1, 0, 0, "", linked, meta },
        { "syncLeft", "Sync Left", 1, 0, 1, 1, 1, 0, "", sync, 0 },
        { "syncRight", "Sync Right", 1, 0, 1, 1, 1, 0, "", sync, meta },
        { "timeLeft", "Time Left", 0, 0.001, 2, 0.001, 0.33, 0, "sec", {}, 0 },
        { "timeRight", "Time Right", 0, 0.001, 2, 0.001, 0.33, 0, "sec", {}, meta },
        { "timeSyncedLeft", "Time Synced Left", 1, 0, 17, 1, 6, 0, "", divisions, 0 },
        { "timeSyncedRight", "Time Synced Right", 1, 0, 17, 1, 6, 0, "", divisions, meta },
        { "feedbackLink", "Feedback Link", 2, 0, 1, 1, 1, 0, "", linked, meta },
        { "feedbackLeft", "Feedback Left", 0, 0, 100, 0.1, 50, 0, "%", {}, 0 },
        { "feedbackRight", "Feedback Right", 0, 0, 100, 0.1, 50, 0, "%", {}, meta },
        { "feedbackCrossing", "Feedback Crossing", 0, 0, 100, 0.1, 0, 0, "%", {}, 0 },
        { "tapLeft", "Tap Left", 2, 0, 1, 1, 0, 0, "", {}, notAutomatable | notSaved | notFreezable },
        { "tapRight", "Tap Right", 2, 0, 1, 1, 0, 0, "", {}, notAutomatable | notSaved | notFreezable },
        { "modLink", "Mod Link", 2, 0, 1, 1, 0, 0, "", linked, meta },
        { "leftModRate", "Left Mod Rate", 0, 0, 10, 0.01, 0, 2, "Hz", {}, 0 },
        { "leftModAmp", "Left Mod Amp", 0, 0, 10, 0.1, 0, 0, "ms", {}, 0 },
        { "rightModRate", "Right Mod Rate", 0, 0, 10, 0.01, 0, 2, "Hz", {}, meta },
        { "rightModAmp", "Right Mod Amp", 0, 0, 10, 0.1, 0, 0, "ms", {}, meta },
        { "reverse", "Reverse", 0, 0, 100, 0.1, 0, 0, "%", {}, 0 },
        { "drive", "Drive", 0, 0, 100, 0.1, 0, 0, "%", {}, 0 },
        { "freqShiftLink", "Freq Shift Link", 2, 0, 1, 1, 0, 0, "", linked, meta },
        { "freqShiftLeft", "Freq Shift Left", 0, -100, 100, 0.1, 0, 0, "Hz", {}, 0 },
        { "freqShiftRight", "Freq Shift Right", 0, -100, 100, 0.1, 0, 0, "Hz", {}, 0 },
        { "filterType", "Filter Type", 1, 0, 3, 1, 1, 0, "", { { 0, "LP" }, { 1, "BP" }, { 2, "HP" }, { 3, "HP+LP" } }, 0 },
        { "filterActive", "Filter Active", 2, 0, 1, 1, 1, 0, "", { { 0, "bypassed" }, { 1, "active" } }, 0 },
        { "filterInFeedback", "Filter In Feedback", 2, 0, 1, 1, 0, 0, "", { { 0, "out fdbk" }, { 1, "in fdbk" } }, 0 },
        { "lpFilterFreq", "LP Filter Freq", 0, 20, 20000, 1, 8000, 2000, "Hz", {}, 0 },
        { "lpFilterRes", "LP Filter Res", 0, 0, 1, 0.01, 0, 0, "", {}, 0 },
        { "bpFilterFreq", "BP Filter Freq", 0, 50, 10000, 1, 1000, 1000, "Hz", {}, 0 },
        { "bpFilterBandwidth", "BP Filter Bandwidth", 0, 20, 5000, 1, 1000, 1000, "Hz", {}, 0 },
        { "hpFilterFreq", "HP Filter Freq", 0, 20, 20000, 1, 100, 1000, "Hz", {}, 0 },
        { "hpFilterRes", "HP Filter Res", 0, 0, 1, 0.01, 0, 0, "", {}, 0 },
        { "hplp_hpFilterFreq", "HPLP Filter HP Freq", 0, 20, 20000, 1, 100, 2000, "Hz", {}, 0 },
        { "hplp_lpFilterFreq", "HPLP Filter LP Freq", 0, 20, 20000, 1, 10000, 2000, "Hz", {}, 0 },
        { "filterLFORate", "Filter LFO Rate", 0, 0, 10, 0.01, 0, 2, "Hz", {}, 0 },
        { "filterLFODepth", "Filter LFO Depth", 0, 0, 5000, 1, 0, 500, "Hz", {}, 0 },
        { "filterSync", "Filter Sync", 1, 0, 1, 1, 0, 0, "", sync, meta },
        { "filterSyncedTime", "Filter Synced Time", 1, 0, 17, 1, 11, 0, "", reversed (divisions), meta },
        { "duckingActive", "Ducking Active", 2, 0, 1, 1, 0, 0, "", { { 0, "off" }, { 1, "on" } }, 0 },
        { "duckingThreshold", "Ducking Threshold", 0, -60, 0, 0.1, 0, 0, "dB", {}, 0 },
        { "duckingRatio", "Ducking Ratio", 0, 1, 100, 0.1, 100, 10, ": 1", {}, 0 },
        { "duckingAttack", "Ducking Attack", 0, 0, 500, 0.1, 0, 100, "ms", {}, 0 },
        { "duckingRelease", "Ducking Release", 0, 0, 500, 0.1, 200, 100, "ms", {}, 0 },
    };
    return table;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class CorvaleParameterTableTest : public CorvaleProcessorFixture
{
};
} // namespace

// The host calls that take a parameter index are deprecated in JUCE, and these tests use them on
// purpose. The matching end macro closes the file.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

TEST_F (CorvaleParameterTableTest, EveryParameterInHostOrderWithItsRangeDefaultTextsAndFlags)
{
    const auto& expected = expectedParameters();
    // These sizes are asserted, not expected, because the loop below indexes both lists up to 51.
    ASSERT_EQ (expected.size(), 52u);
    ASSERT_EQ (processor->paramSet.params.size(), 52);
    ASSERT_EQ (processor->getNumParameters(), 52);

    for (int i = 0; i < 52; ++i)
    {
        const auto& e = expected[(size_t) i];
        SCOPED_TRACE (juce::String (i) + " " + e.id);
        const auto& p = *processor->paramSet.params[i];

        // Compares addresses: the enum value i and list position i must lead to the same object,
        // which ties the enum's order to the host's.
        EXPECT_EQ (&p, &processor->getParam ((CorvaleParameterTable::Index) i));
        EXPECT_EQ (p.id, juce::String (e.id));
        EXPECT_EQ (processor->paramSet.ids[i], juce::String (e.id));
        EXPECT_EQ (p.name, juce::String (e.name));
        EXPECT_EQ (processor->getParameterName (i), juce::String (e.name));
        EXPECT_EQ (p.kind, e.kind);
        EXPECT_DOUBLE_EQ (p.minimum, e.minimum);
        EXPECT_DOUBLE_EQ (p.maximum, e.maximum);
        EXPECT_DOUBLE_EQ (p.interval, e.interval);
        EXPECT_DOUBLE_EQ (p.defaultValue, e.defaultValue);
        EXPECT_EQ (p.unit, juce::String (e.unit));
        EXPECT_EQ (processor->getParameterLabel (i), juce::String (e.unit));

        // The meta bit is compared directly, the other bits inverted, since they say what a
        // parameter cannot do.
        EXPECT_EQ (p.meta, (e.flags & meta) != 0);
        EXPECT_EQ (processor->isMetaParameter (i), (e.flags & meta) != 0);
        EXPECT_EQ (p.automatable, (e.flags & notAutomatable) == 0);
        EXPECT_EQ (processor->isParameterAutomatable (i), (e.flags & notAutomatable) == 0);
        EXPECT_EQ (p.saveable, (e.flags & notSaved) == 0);
        EXPECT_EQ (p.midiLearnable, (e.flags & notLearnable) == 0);
        EXPECT_EQ (p.freezable, (e.flags & notFreezable) == 0);
        EXPECT_FALSE (p.locked.load());
        EXPECT_FALSE (p.frozen.load());

        // Equal counts, together with a match for each expected key, leave no room for an extra
        // text.
        ASSERT_EQ (p.valueTexts.size(), e.texts.size());
        for (const auto& [key, text] : e.texts)
            EXPECT_EQ (p.getValueText (key), juce::String (text)) << "key " << key;

        // The host's default is the normalised default, with the skew.
        EXPECT_FLOAT_EQ (processor->getParameterDefaultValue (i), (float) p.normalise (e.defaultValue));

        if (e.centre != 0.0)
        {
            EXPECT_NEAR (p.denormalise (0.5), e.centre, e.centre * 1.0e-9);
            EXPECT_NEAR (p.normalise (e.centre), 0.5, 1.0e-12);
            // The skew is the power that turns the centre's share of the range into 0.5. For
            // leftModRate the share is 2 / 10 = 0.2, and log 0.5 / log 0.2 is about 0.431.
            EXPECT_NEAR (p.skew, std::log (0.5) / std::log ((e.centre - e.minimum) / (e.maximum - e.minimum)), 1.0e-12);
        }
        else
        {
            EXPECT_EQ (p.skew, 1.0);
        }
    }
}

TEST_F (CorvaleParameterTableTest, FifteenMetaAndFiftyAutomatable)
{
    std::vector<int> metaIndices;
    int automatable = 0;

    for (int i = 0; i < processor->getNumParameters(); ++i)
    {
        if (processor->isMetaParameter (i))
            metaIndices.push_back (i);
        if (processor->isParameterAutomatable (i))
            ++automatable;
    }

    // Indices are collected in rising order, so this compares the whole set and not just its size.
    EXPECT_EQ (metaIndices, (std::vector<int> { 3, 6, 8, 9, 11, 13, 15, 16, 18, 22, 25, 26, 29, 45, 46 }));
    // All 52 except the two tap triggers, at 20 and 21. Bypass, at 2, is not saved but can still
    // be automated.
    EXPECT_EQ (automatable, 50);
    EXPECT_FALSE (processor->isParameterAutomatable (20));
    EXPECT_FALSE (processor->isParameterAutomatable (21));
    EXPECT_TRUE (processor->isParameterAutomatable (2));
    // freqShiftRight is not meta, unlike the right-hand gain, time, feedback and modulation
    // parameters.
    EXPECT_FALSE (processor->isMetaParameter (31));
}

TEST_F (CorvaleParameterTableTest, SkewedAndLinearPositionsAtHalfway)
{
    struct Case
    {
        P index;
        double atHalf;
    };
    // timeLeft is the linear case: 0.001 + 0.5 * 1.999 = 1.0005. The others give the centre from
    // their table row.
    const Case cases[] {
        { P::lpFilterFreq, 2000.0 },
        { P::hpFilterFreq, 1000.0 },
        { P::duckingRatio, 10.0 },
        { P::filterLfoDepth, 500.0 },
        { P::timeLeft, 1.0005 },
        { P::hplpLpFilterFreq, 2000.0 },
        { P::leftModRate, 2.0 },
        { P::duckingRelease, 100.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (param (c.index).id);
        EXPECT_NEAR (param (c.index).denormalise (0.5), c.atHalf, 1.0e-9);
    }

    // Other positions of a skewed range: ends stay ends, and the mapping rises.
    const auto& lp = param (P::lpFilterFreq);
    EXPECT_NEAR (lp.denormalise (0.0), 20.0, 1.0e-9);
    EXPECT_NEAR (lp.denormalise (1.0), 20000.0, 1.0e-6);
    EXPECT_LT (lp.denormalise (0.25), 2000.0);
    EXPECT_GT (lp.denormalise (0.75), 2000.0);
    EXPECT_NEAR (lp.normalise (lp.denormalise (0.25)), 0.25, 1.0e-12);
}

TEST_F (CorvaleParameterTableTest, InitialValuesDifferFromTheHostDefaults)
{
    // Of these four, only the left side starts away from its default: 0.38 instead of 0.33, and
    // division 5 instead of 6.
    EXPECT_DOUBLE_EQ (value (P::timeLeft), 0.38);
    EXPECT_DOUBLE_EQ (value (P::timeSyncedLeft), 5.0);
    EXPECT_DOUBLE_EQ (value (P::timeSyncedRight), 6.0);
    EXPECT_DOUBLE_EQ (value (P::timeRight), 0.33);

    EXPECT_FLOAT_EQ (processor->getParameterDefaultValue ((int) P::timeLeft), (float) param (P::timeLeft).normalise (0.33));
    // A linear range from 0 to 17 normalises by dividing by 17, so default and current value
    // differ by one step of 1/17.
    EXPECT_FLOAT_EQ (processor->getParameterDefaultValue ((int) P::timeSyncedLeft), (float) (6.0 / 17.0));
    EXPECT_FLOAT_EQ (processor->getParameter ((int) P::timeSyncedLeft), (float) (5.0 / 17.0));
}

TEST_F (CorvaleParameterTableTest, HostTextsOfDivisionsAndMinusInfinity)
{
    load (P::timeSyncedLeft, 7.0);
    EXPECT_EQ (processor->getParameterText ((int) P::timeSyncedLeft, 16), juce::String ("1/4"));

    struct Case
    {
        double value;
        const char* text;
    };
    // The reversed order as the host sees it: value 6 shows the text of division 17 - 6 = 11,
    // "1/2d".
    for (const auto& c : { Case { 0.0, "2/1d" }, Case { 6.0, "1/2d" }, Case { 17.0, "1/16T" }, Case { 11.0, "1/4T" } })
    {
        load (P::filterSyncedTime, c.value);
        EXPECT_EQ (processor->getParameterText ((int) P::filterSyncedTime, 16), juce::String (c.text)) << c.value;
    }

    load (P::leftInputGain, -91.0);
    EXPECT_EQ (processor->getParameterText ((int) P::leftInputGain, 16), juce::String ("-inf"));
    // A value without a text of its own falls back to a number with two decimals, without the
    // unit.
    load (P::leftInputGain, -45.0);
    EXPECT_EQ (processor->getParameterText ((int) P::leftInputGain, 16), juce::String ("-45.00"));
}

TEST_F (CorvaleParameterTableTest, SavedStateHoldsNeitherBypassNorTapTriggers)
{
    juce::XmlElement element ("PARAMS");
    processor->paramSet.saveState (element);

    EXPECT_FALSE (element.hasAttribute ("bypass"));
    EXPECT_FALSE (element.hasAttribute ("tapLeft"));
    EXPECT_FALSE (element.hasAttribute ("tapRight"));
    // 52 parameters less the three above: nothing else is left out, and no further attribute is
    // added.
    EXPECT_EQ (element.getNumAttributes(), 49);
    EXPECT_EQ (element.getAttributeName (0), "dryWet");
    // The state holds the current value in seconds, neither normalised nor the default of 0.33.
    EXPECT_DOUBLE_EQ (element.getDoubleAttribute ("timeLeft"), 0.38);
}

TEST_F (CorvaleParameterTableTest, SecondProcessorSharesTheLabels)
{
    // The address is taken before the second processor exists, so the comparison shows that
    // constructing one does not replace the labels.
    const auto* first = &TempoDivisions::labels();
    CorvaleAudioProcessor second;
    EXPECT_EQ (&TempoDivisions::labels(), first);
    EXPECT_EQ (second.getParam (P::timeSyncedRight).getValueText (17), "2/1d");
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
