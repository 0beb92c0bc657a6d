/*
 * Drives a plug-in processor through the index-based host parameter calls and checks names, step
 * counts, texts and values. A recording host listens to the processor, so a test can set a
 * parameter from inside and see what was reported, or write from the host side and see that
 * nothing comes back. The processor also logs parameter changes, which takeChanges() hands over
 * and empties. Between the two directions stands a guard, read through getHostChangeSource(),
 * which must be 0 again after each operation checked here. Step counts are also checked on bare
 * parameter objects, without a processor.
 */
#include <gtest/gtest.h>

#include "framework/model/ParamChangeSource.h"
#include "support/ProcessorTestSupport.h"
#include "support/TestFolders.h"
#include "support/TestPluginProcessor.h"

#include <cmath>

// The index-based parameter calls of juce::AudioProcessor are marked deprecated, and these tests
// call them on purpose. The matching end macro closes the file.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
using brevin::ParamChangeSource;
using vantor::test::RecordingHost;
using vantor::test::TestPluginProcessor;

// The largest 32-bit int, which JUCE also uses as its default step count for a parameter without
// discrete steps.
constexpr int continuousSteps = 0x7fffffff;

class HostParameterBridge : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Done before the processor is built, so that it starts without files from an earlier
        // test.
        vantor::test::TestFolders::resetSupportFolders();
        processor = std::make_unique<TestPluginProcessor>();
        processor->addListener (&host);
        // Drops whatever was logged during construction, so that the tests can count exactly their
        // own changes.
        processor->takeChanges();
    }

    void TearDown() override
    {
        // The host is unhooked while the processor still exists; after the reset there is nothing
        // left to unhook it from.
        processor->removeListener (&host);
        processor.reset();
    }

    int indexOf (const juce::String& id) const { return processor->paramSet.indexOf (id); }

    // Declared before the processor and so destroyed after it, which keeps the listener alive for
    // as long as the processor could call it.
    RecordingHost host;
    std::unique_ptr<TestPluginProcessor> processor;
};

struct ExpectedHostParam
{
    const char* id;
    const char* name;
    const char* unit;
    int steps;
    bool automatable;
    bool meta;
};

TEST_F (HostParameterBridge, SeesEveryParameterByCreationIndex)
{
    // A row's position is the host's index for that parameter, so the order here must match the
    // order of creation. Inserting a parameter in the middle shifts the later indexes, and this
    // table has to shift with it.
    const ExpectedHostParam expected[] = {
        { "gain", "Gain", "dB", 481, true, false },
        { "fine", "Fine", "", 4, true, false },
        { "mix", "Mix", "%", 1001, true, false },
        { "division", "Division", "", 18, true, false },
        { "enabled", "Enabled", "", 2, true, false },
        { "link", "Link", "", 2, true, true },
        { "tap", "Tap", "", 2, false, false },
        { "smooth", "Smooth", "s", continuousSteps, true, false },
    };

    // An assertion that stops the test, because the loop below indexes params by the row number
    // and would run past the end if there were fewer.
    ASSERT_EQ (processor->getNumParameters(), (int) std::size (expected));

    for (int i = 0; i < (int) std::size (expected); ++i)
    {
        const auto& e = expected[i];
        SCOPED_TRACE (e.id);
        auto& param = *processor->paramSet.params[i];

        EXPECT_EQ (param.id, e.id);
        EXPECT_EQ (processor->getParameterName (i), e.name);
        EXPECT_EQ (processor->getParameterLabel (i), e.unit);
        EXPECT_EQ (processor->getParameterNumSteps (i), e.steps);
        EXPECT_EQ (processor->isParameterAutomatable (i), e.automatable);
        EXPECT_EQ (processor->isMetaParameter (i), e.meta);
        // The host sees positions from 0 to 1 in single precision, while the parameter keeps its
        // real value as a double; hence the normalising first and the cast after it.
        EXPECT_FLOAT_EQ (processor->getParameterDefaultValue (i), (float) param.normalise (param.defaultValue));
        EXPECT_FLOAT_EQ (processor->getParameter (i), (float) param.normalise (param.getValue()));
    }
}

TEST_F (HostParameterBridge, DefaultIncludesTheSkew)
{
    const auto i = indexOf ("mix");
    auto& mix = processor->param ("mix");
    // This skew puts the point at 20 % of the range in the middle of the host's travel: 0.2 to the
    // power 0.4307 is 0.5.
    const auto skew = std::log (0.5) / std::log (0.2);

    ASSERT_NEAR (mix.skew, skew, 1e-12);
    // The default lies halfway through the range, so the host must see 0.5 to the power 0.4307,
    // about 0.742.
    EXPECT_NEAR (processor->getParameterDefaultValue (i), std::pow (0.5, skew), 1e-6);
    EXPECT_GT (processor->getParameterDefaultValue (i), 0.55f); // not the linear 0.5
}

// The count is the number of whole intervals that fit in the range, plus one for the minimum
// itself. The division needs some tolerance, since a quotient just below a whole number would
// otherwise lose a step.
TEST (HostStepCount, IsExactForDecimalIntervals)
{
    struct Case
    {
        double minimum, maximum, interval;
        int steps;
    };

    // From 0 to 1 by 0.3 the values are 0, 0.3, 0.6 and 0.9, so 4. From 0.001 to 2 by 0.001 there
    // are 1999 intervals and 2000 values. A zero or negative interval means continuous, and so
    // does a count too large for an int: 1e12 / 1e-6 is 1e18.
    const Case cases[] = {
        { 0.0, 0.3, 0.1, 4 }, // 0.3 / 0.1 is 2.9999999999999996 in binary
        { 0.0, 0.7, 0.1, 8 },
        { 0.0, 100.0, 0.1, 1001 },
        { -24.0, 24.0, 0.1, 481 },
        { 0.0, 1.0, 0.3, 4 }, // a last partial step counts no value
        { 0.0, 1.0, 0.25, 5 },
        { 0.001, 2.0, 0.001, 2000 },
        { 0.0, 1.0, 0.0, continuousSteps },
        { 0.0, 1.0, -0.5, continuousSteps },
        { 0.0, 1.0e12, 1.0e-6, continuousSteps },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.minimum) + ".." + juce::String (c.maximum) + " by " + juce::String (c.interval));
        const brevin::ParamFloat param ("p", "P", "", c.minimum, c.maximum, c.interval, c.minimum);
        EXPECT_EQ (brevin::PluginProcessor::getHostNumSteps (param), c.steps);
    }

    // Whole-number parameters count both ends, so 0 to 17 gives 18 even though the interval passed
    // is 0. A switch has 2 states.
    EXPECT_EQ (brevin::PluginProcessor::getHostNumSteps (brevin::ParamInt ("i", "I", "", 0.0, 17.0, 0.0)), 18);
    EXPECT_EQ (brevin::PluginProcessor::getHostNumSteps (brevin::ParamBool ("b", "B", 0.0)), 2);
}

// The text is looked up by the value rounded to a whole number, and a value without a text of its
// own falls back to the number: 0.4 rounds to 0 and reads "free", 1 reads "1/16T", 5 reads "5".
TEST_F (HostParameterBridge, TextPrefersTheValueTextOfTheRoundedValue)
{
    const auto division = indexOf ("division");
    auto& param = processor->param ("division");

    EXPECT_EQ (processor->getParameterText (division, 32), "free");

    param.setValue (ParamChangeSource::widget, nullptr, 0.4);
    // Setting does not snap the value to a whole number. The rounding therefore has to happen when
    // the text is made, which is what the next check relies on.
    ASSERT_DOUBLE_EQ (param.getValue(), 0.4);
    EXPECT_EQ (processor->getParameterText (division, 32), "free");

    param.setValue (ParamChangeSource::widget, nullptr, 1.0);
    EXPECT_EQ (processor->getParameterText (division, 32), "1/16T");

    param.setValue (ParamChangeSource::widget, nullptr, 5.0);
    EXPECT_EQ (processor->getParameterText (division, 32), "5");

    const auto gain = indexOf ("gain");
    processor->param ("gain").setValue (ParamChangeSource::widget, nullptr, 3.14159);
    // A maximum length of 0 sets no limit, so 3.14159 appears with its two decimals. A limit of 3
    // cuts that to three characters, "3.1".
    EXPECT_EQ (processor->getParameterText (gain, 0), "3.14");
    EXPECT_EQ (processor->getParameterText (gain, 3), "3.1");
}

// A host write takes the path inwards: it is logged once with the host as its source, and is
// neither reported back nor put on the undo stack. Reporting it back could make a host record its
// own automation again.
TEST_F (HostParameterBridge, HostWriteReachesTheParameterOnceAndIsNotSentBack)
{
    const auto gain = indexOf ("gain");
    auto& param = processor->param ("gain");

    processor->setParameter (gain, 0.75f);

    EXPECT_NEAR (param.getValue(), param.denormalise (0.75), 1e-6);
    const auto changes = processor->takeChanges();
    ASSERT_EQ (changes.size(), 1u);
    EXPECT_EQ (changes[0].param, gain);
    EXPECT_EQ (changes[0].source, ParamChangeSource::host);
    EXPECT_TRUE (host.reports.empty());
    // 0 means that no change is in progress. A value left behind here could make later changes
    // look as if they belonged to this write.
    EXPECT_EQ (processor->getHostChangeSource(), 0);
    EXPECT_FALSE (processor->undoManager.canUndo());
}

// "tap" is not automatable, so the write is dropped before it reaches the value or the change log.
TEST_F (HostParameterBridge, HostWriteToANonAutomatableParameterChangesNothing)
{
    const auto tap = indexOf ("tap");
    auto& param = processor->param ("tap");

    processor->setParameter (tap, 1.0f);

    EXPECT_EQ (param.getValue(), 0.0);
    EXPECT_TRUE (processor->takeChanges().empty());
    EXPECT_TRUE (host.reports.empty());
}

TEST_F (HostParameterBridge, EveryOtherChangeIsReportedToTheHostExactlyOnce)
{
    // The host itself is left out, since its writes are the ones that must not be reported.
    const int sources[] = { ParamChangeSource::widget, ParamChangeSource::midi, ParamChangeSource::undoRedo,
                            ParamChangeSource::stateLoad, ParamChangeSource::linkCopy, ParamChangeSource::pluginControl };

    // "smooth" is continuous: an echo of its report, rounded through float, would be a new
    // value and reach the hook a second time.
    for (const auto* id : { "mix", "smooth" })
    {
        const auto index = indexOf (id);
        auto& param = processor->param (id);
        // Raised by 0.1 before each write, so the six sources write 0.2 to 0.7 and none of them
        // repeats the current value, which might not count as a change.
        double value = 0.1;

        for (const auto source : sources)
        {
            SCOPED_TRACE (juce::String (id) + " source " + juce::String (source));
            // Reports pile up in the host, so they are cleared on each pass; the change log is
            // emptied by takeChanges() at the end of the pass.
            host.reports.clear();
            value += 0.1;

            param.setValue (source, nullptr, value);

            ASSERT_EQ (host.reports.size(), 1u);
            EXPECT_EQ (host.reports[0].index, index);
            EXPECT_FLOAT_EQ (host.reports[0].value, (float) param.normalise (value));
            // Compared as a double on purpose: had the echo been applied, the value would have
            // gone through float and back, and would differ in its last digits.
            EXPECT_DOUBLE_EQ (param.getValue(), value);
            EXPECT_EQ (processor->getHostChangeSource(), 0);

            // The report's echo sets nothing: the hook saw one change, with the caller's source.
            const auto changes = processor->takeChanges();
            ASSERT_EQ (changes.size(), 1u);
            EXPECT_EQ (changes[0].source, source);
        }
    }
}

// The echo of this report concerns a parameter that refuses host writes. The guard must be cleared
// on that path too, or the following host write to another parameter would be swallowed as an
// echo.
TEST_F (HostParameterBridge, AReportOfANonAutomatableParameterLeavesTheGuardClear)
{
    processor->param ("tap").setValue (ParamChangeSource::pluginControl, nullptr, 1.0);
    ASSERT_EQ (host.reports.size(), 1u);
    EXPECT_EQ (host.reports[0].index, indexOf ("tap"));
    EXPECT_EQ (processor->getHostChangeSource(), 0);

    // The next genuine host write is not taken for an echo.
    processor->takeChanges();
    processor->setParameter (indexOf ("gain"), 1.0f);
    // Position 1.0 is the top of the gain range, 24 dB, so this shows that the write arrived in
    // full.
    EXPECT_DOUBLE_EQ (processor->param ("gain").getValue(), 24.0);
    EXPECT_EQ (processor->takeChanges().size(), 1u);
}

// Passing an undo manager sends the change through an undoable action. That detour must not add a
// second report or a second log entry.
TEST_F (HostParameterBridge, WidgetChangeWithUndoIsReportedOnceAndUndoable)
{
    const auto gain = indexOf ("gain");
    auto& param = processor->param ("gain");

    processor->undoManager.beginNewTransaction();
    param.setValue (ParamChangeSource::widget, &processor->undoManager, 6.0);

    ASSERT_EQ (host.reports.size(), 1u);
    EXPECT_EQ (host.reports[0].index, gain);
    EXPECT_FLOAT_EQ (host.reports[0].value, (float) param.normalise (6.0));
    EXPECT_EQ (processor->takeChanges().size(), 1u);

    // After the report, a genuine host write is applied again.
    processor->setParameter (gain, 0.25f);
    EXPECT_NEAR (param.getValue(), param.denormalise (0.25), 1e-6);
    // Still the one report from the widget change; the host write above added none.
    EXPECT_EQ (host.reports.size(), 1u);
}

// With 8 parameters the indexes tried are -1, 8 and 108: before the start, just past the end and
// far past it. Writes are ignored, reads give 0 or an empty name, and the guard stays clear.
TEST_F (HostParameterBridge, OutOfRangeIndexesAreHarmless)
{
    const auto count = processor->getNumParameters();

    for (const auto index : { -1, count, count + 100 })
    {
        SCOPED_TRACE (index);
        processor->setParameter (index, 0.5f);
        EXPECT_EQ (processor->getParameter (index), 0.0f);
        EXPECT_TRUE (processor->getParameterName (index).isEmpty());
    }

    EXPECT_TRUE (processor->takeChanges().empty());
    EXPECT_EQ (processor->getHostChangeSource(), 0);
}

} // namespace

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
