#include <gtest/gtest.h>

#include "framework/model/HostParameter.h"
#include "framework/model/ParamChangeSource.h"
#include "plugin/engine/CorvaleAudioProcessor.h"

#include <memory>

// What the host-level validation of the built plug-in found, checked on the processor itself:
// a restored state saves to the very same bytes, a restore sets every switch to what the state
// holds, switches and choices are discrete for the host, and every parameter's texts convert
// both ways.

namespace
{
using Source = brevin::ParamChangeSource;

juce::MemoryBlock stateOf (CorvaleAudioProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return state;
}

class HostRoundTripTest : public ::testing::Test
{
protected:
    void SetUp() override { processor = std::make_unique<CorvaleAudioProcessor>(); }
    void TearDown() override { processor.reset(); }

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    void hostWrite (const char* id, float normalised) { processor->setParameter (processor->paramSet.indexOf (id), normalised); }
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    brevin::Param& param (const char* id) { return *processor->paramSet.getParam (id); }

    std::unique_ptr<CorvaleAudioProcessor> processor;
};
} // namespace

TEST_F (HostRoundTripTest, ARestoredStateSavesToTheSameBytes)
{
    // Values that single precision does not hold exactly, as host automation leaves them.
    juce::Random random (17);
    for (auto* p : processor->paramSet.params)
        if (p->kind == brevin::Param::floatKind)
            hostWrite (p->id.toRawUTF8(), random.nextFloat());

    const auto saved = stateOf (*processor);
    processor->setStateInformation (saved.getData(), (int) saved.getSize());
    const auto again = stateOf (*processor);
    EXPECT_TRUE (again == saved) << again.toString() << "\n"
                                 << saved.toString();

    // And into a new instance.
    CorvaleAudioProcessor other;
    other.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_TRUE (stateOf (other) == saved);
}

TEST_F (HostRoundTripTest, AHostWriteBetweenStepsSetsASwitchOffOrOn)
{
    for (const auto& [written, expected] : { std::pair<float, double> { 0.2f, 0.0 }, { 0.5f, 0.0 }, { 0.7f, 1.0 }, { 1.0f, 1.0 } })
    {
        SCOPED_TRACE (written);
        hostWrite ("duckingActive", 1.0f - (float) expected);
        hostWrite ("duckingActive", written);
        EXPECT_EQ (param ("duckingActive").getValue(), expected);
    }
}

TEST_F (HostRoundTripTest, ARestoreSetsASwitchToWhatTheStateHolds)
{
    ASSERT_EQ (param ("filterInFeedback").getValue(), 0.0);
    const auto saved = stateOf (*processor);

    // A host's write of 0.2 to the switch when on once stayed 0.2: the restore's move back to 0
    // is below a quarter of the switch's interval, and was dropped.
    hostWrite ("filterInFeedback", 1.0f);
    hostWrite ("filterInFeedback", 0.2f);
    processor->setStateInformation (saved.getData(), (int) saved.getSize());

    EXPECT_EQ (param ("filterInFeedback").getValue(), 0.0);
    EXPECT_TRUE (stateOf (*processor) == saved);
}

TEST_F (HostRoundTripTest, SwitchesAndChoicesAreDiscreteForTheHost)
{
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    for (int i = 0; i < processor->paramSet.params.size(); ++i)
    {
        const auto& p = *processor->paramSet.params[i];
        SCOPED_TRACE (p.id.toStdString());
        EXPECT_EQ (processor->isParameterDiscrete (i), p.kind != brevin::Param::floatKind);

        auto* hosted = processor->getParameters()[i];
        ASSERT_NE (hosted, nullptr);
        EXPECT_EQ (hosted->isDiscrete(), p.kind != brevin::Param::floatKind);
        EXPECT_EQ (hosted->isBoolean(), p.kind == brevin::Param::boolKind);
        EXPECT_EQ (hosted->getNumSteps(), processor->getParameterNumSteps (i));
        EXPECT_EQ (hosted->getName (64), processor->getParameterName (i));
        EXPECT_EQ (hosted->getLabel(), processor->getParameterLabel (i));
        EXPECT_EQ (hosted->getDefaultValue(), processor->getParameterDefaultValue (i));
        EXPECT_EQ (hosted->isAutomatable(), processor->isParameterAutomatable (i));
        EXPECT_EQ (hosted->isMetaParameter(), processor->isMetaParameter (i));
        EXPECT_EQ (dynamic_cast<juce::AudioProcessorParameterWithID*> (hosted)->paramID, p.id);
    }
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}

TEST_F (HostRoundTripTest, EveryParameterTextConvertsBothWays)
{
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    const auto& hosted = processor->getParameters();
    ASSERT_EQ (hosted.size(), processor->paramSet.params.size());

    for (int i = 0; i < hosted.size(); ++i)
    {
        auto* h = hosted[i];

        for (const auto normalised : { 0.0f, 0.1f, 0.25f, 0.5f, 0.9f, 1.0f })
        {
            SCOPED_TRACE (h->getName (64) + " at " + juce::String (normalised));

            // The text of any value, not only of the current one, is the bridge's text of it.
            const auto text = h->getText (normalised, 1024);
            auto& p = *processor->paramSet.params[i];
            EXPECT_EQ (text, brevin::HostParameter::textOf (p, p.denormalise (normalised), 1024));

            // Reading the text back gives a value with the same text.
            const auto read = h->getValueForText (text);
            EXPECT_GE (read, 0.0f);
            EXPECT_LE (read, 1.0f);
            EXPECT_EQ (h->getText (read, 1024), text);
        }

        // What the host shows for the current value is the bridge's text.
        EXPECT_EQ (h->getCurrentValueAsText(), processor->getParameterText (i, 1024));
    }
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}

TEST_F (HostRoundTripTest, AHostWriteThroughTheParameterObjectIsTheBridgesWrite)
{
    auto* hosted = processor->getParameters()[processor->paramSet.indexOf ("dryWet")];
    hosted->setValue (0.25f);
    EXPECT_NEAR (param ("dryWet").normalise (param ("dryWet").getValue()), 0.25, 1.0e-6);
    EXPECT_NEAR (hosted->getValue(), 0.25f, 1.0e-6f);

    // Not automatable: a host write changes nothing.
    auto* tap = processor->getParameters()[processor->paramSet.indexOf ("tapLeft")];
    const auto before = param ("tapLeft").getValue();
    tap->setValue (1.0f);
    EXPECT_EQ (param ("tapLeft").getValue(), before);
}
