/*
 * Tests how a parameter set reads, writes and saves the parameters of a JUCE processor, once with
 * the parameters added directly and once with them held by a value-tree state. The set works in
 * plain values such as decibels, while the host parameters store 0 to 1, so the tests write
 * through the set and read back through the processor's plain(). A recorder listening to the
 * processor notes which parameter indices were announced to the host, and in what order. Tests
 * that examine those notices clear the record first, because their own setup calls also add to it.
 */
#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <limits>
#include <set>

#include "framework/model/ProcessorParamsSet.h"
#include "support/ParamFixtures.h"

using brevin::ProcessorParamsSet;
using vantor::test::CountingStateListener;

namespace
{
// Stands for a parameter that may move others, which is what the meta flag means to JUCE; the load
// test uses it to see that such parameters are set before the rest.
struct MetaParameter : public juce::AudioParameterFloat
{
    using juce::AudioParameterFloat::AudioParameterFloat;
    bool isMetaParameter() const override { return true; }
};

/** The least processor that holds JUCE host parameters, optionally through a value-tree state. */
/** Records which host parameters told their processor's listeners. */
struct ParameterChangeRecorder : public juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { changedIndices.push_back (index); }
    void audioProcessorChanged (juce::AudioProcessor*, const juce::AudioProcessorListener::ChangeDetails&) override {}

    std::vector<int> changedIndices;
};

// Both construction branches must declare the same three parameters in the same order, since the
// tests address them by index: 0 is gain, 1 is link, 2 is mix.
struct HostParamsProcessor : public juce::AudioProcessor
{
    explicit HostParamsProcessor (bool useValueTreeState)
    {
        if (useValueTreeState)
        {
            juce::AudioProcessorValueTreeState::ParameterLayout layout;
            layout.add (std::make_unique<juce::AudioParameterFloat> ("gain", "Gain", juce::NormalisableRange<float> (-60.0f, 12.0f), 0.0f));
            layout.add (std::make_unique<MetaParameter> ("link", "Link", juce::NormalisableRange<float> (0.0f, 1.0f), 1.0f));
            layout.add (std::make_unique<juce::AudioParameterFloat> ("mix", "Mix", juce::NormalisableRange<float> (0.0f, 100.0f), 50.0f));
            // The state's constructor adds the layout's parameters to this processor, so
            // getParameters() is filled here just as by addParameter below.
            valueTreeState = std::make_unique<juce::AudioProcessorValueTreeState> (*this, nullptr, "STATE", std::move (layout));
        }
        else
        {
            // addParameter takes ownership of the raw pointer, so nothing here deletes it.
            addParameter (new juce::AudioParameterFloat ("gain", "Gain", juce::NormalisableRange<float> (-60.0f, 12.0f), 0.0f));
            addParameter (new MetaParameter ("link", "Link", juce::NormalisableRange<float> (0.0f, 1.0f), 1.0f));
            addParameter (new juce::AudioParameterFloat ("mix", "Mix", juce::NormalisableRange<float> (0.0f, 100.0f), 50.0f));
        }

        addListener (&recorder);
    }

    // Runs before the members are destroyed, so the recorder is detached while it still exists.
    ~HostParamsProcessor() override { removeListener (&recorder); }

    // The index must be 0, 1 or 2; the cast result is dereferenced without a test for null.
    juce::RangedAudioParameter& parameter (int index) { return *dynamic_cast<juce::RangedAudioParameter*> (getParameters()[index]); }
    float plain (int index) { return parameter (index).convertFrom0to1 (parameter (index).getValue()); }

    const juce::String getName() const override { return "HostParams"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    std::unique_ptr<juce::AudioProcessorValueTreeState> valueTreeState;
    ParameterChangeRecorder recorder;
    // A shorthand bound to the recorder's own vector, so it must stay declared after recorder.
    // Clearing it clears the record itself.
    std::vector<int>& changedIndices = recorder.changedIndices;
};

class ProcessorParamsSetTest : public ::testing::TestWithParam<bool>
{
protected:
    HostParamsProcessor processor { GetParam() };
    // Declared after processor because it is built from it; destruction runs in reverse, so the
    // set goes first. The last argument is null in the run without a value-tree state.
    ProcessorParamsSet set { "PARAMS", {}, processor, processor.valueTreeState.get() };
};

TEST_P (ProcessorParamsSetTest, SavesPlainValuesInParameterOrder)
{
    set.setParameterValue ("gain", -6.0f);

    juce::XmlElement element ("PARAMS");
    set.saveState (element);

    ASSERT_EQ (element.getNumAttributes(), 3);
    EXPECT_EQ (element.getAttributeName (0), "gain");
    EXPECT_EQ (element.getAttributeName (1), "link");
    EXPECT_EQ (element.getAttributeName (2), "mix");
    EXPECT_DOUBLE_EQ (element.getDoubleAttribute ("gain"), -6.0);
    // Compared as text to pin the written form: a whole number keeps its decimal, "1.0" and not
    // "1".
    EXPECT_EQ (element.getStringAttribute ("link"), "1.0");
    EXPECT_DOUBLE_EQ (element.getDoubleAttribute ("mix"), 50.0);
}

TEST_P (ProcessorParamsSetTest, LoadSetsMetaFirstDefaultsMissingAndTellsTheHost)
{
    set.setParameterValue ("gain", -6.0f);
    set.setParameterValue ("mix", 20.0f);
    // Drops the notices caused by the two calls above, leaving those of loadState.
    processor.changedIndices.clear();

    juce::XmlElement element ("PARAMS");
    element.setAttribute ("mix", 75.0);
    element.setAttribute ("link", 0.0);
    set.loadState (element);

    EXPECT_FLOAT_EQ (processor.plain (0), 0.0f) << "missing: the default";
    EXPECT_FLOAT_EQ (processor.plain (1), 0.0f);
    EXPECT_FLOAT_EQ (processor.plain (2), 75.0f);
    // The attributes were written mix first, yet link (1) leads because it is a meta parameter;
    // gain (0) and mix (2) follow in parameter order. Gain is listed although absent from the
    // element, since it moved from -6 back to its default of 0.
    EXPECT_EQ (processor.changedIndices, (std::vector<int> { 1, 0, 2 }));
}

TEST_P (ProcessorParamsSetTest, LoadSkipsFrozenParameters)
{
    set.isFrozen = [] (const juce::String& id)
    { return id == "mix"; };
    // Freezing holds back loading but not a direct set: mix moves from 50 to 20 here and then
    // stays at 20 despite the 75 in the element.
    set.setParameterValue ("mix", 20.0f);

    juce::XmlElement element ("PARAMS");
    element.setAttribute ("mix", 75.0);
    element.setAttribute ("gain", 3.0);
    set.loadState (element);

    EXPECT_FLOAT_EQ (processor.plain (2), 20.0f);
    EXPECT_FLOAT_EQ (processor.plain (0), 3.0f);
}

TEST_P (ProcessorParamsSetTest, SetParameterValueClampsIgnoresNaNAndUnknownIdentifiers)
{
    const std::pair<float, float> cases[] = {
        { 6.0f, 6.0f },
        { 100.0f, 12.0f },
        { -1000.0f, -60.0f },
        { std::numeric_limits<float>::quiet_NaN(), -60.0f },
        { std::numeric_limits<float>::infinity(), 12.0f },
    };

    // The order of the cases matters: NaN is ignored, so its expected -60 is what the case before
    // it left behind. The last case leaves gain at 12, which the no-move check below relies on.
    for (const auto& [input, expected] : cases)
    {
        SCOPED_TRACE (input);
        set.setParameterValue ("gain", input);
        EXPECT_FLOAT_EQ (processor.plain (0), expected);
    }

    processor.changedIndices.clear();
    set.setParameterValue ("nothing", 1.0f);
    set.setParameterValue ("gain", 12.0f); // no move: the host is not told
    EXPECT_TRUE (processor.changedIndices.empty());
}

TEST_P (ProcessorParamsSetTest, HostParameterChangesSendStateChanged)
{
    CountingStateListener listener;
    set.addListener (&listener);

    // The value is normalised, so 0.25 on the 0 to 100 range means a mix of 25.
    processor.parameter (2).setValueNotifyingHost (0.25f);
    EXPECT_EQ (listener.count, 1);
    EXPECT_EQ (listener.lastManager, &set);

    set.setParameterValue ("gain", 1.0f);
    EXPECT_EQ (listener.count, 2);

    // The listener is a local and the set outlives it, so it has to be detached before the test
    // returns.
    set.removeListener (&listener);
}

TEST_P (ProcessorParamsSetTest, LoadedStateRoundTrips)
{
    set.setParameterValue ("gain", -12.0f);
    set.setParameterValue ("link", 0.0f);
    set.setParameterValue ("mix", 33.0f);

    juce::XmlElement root ("Vantor");
    set.writeStateElement (root);

    // A fresh processor starts at 0, 1 and 50, which differ from the saved -12, 0 and 33, so a
    // parameter that was not loaded would show up below.
    HostParamsProcessor other (GetParam());
    ProcessorParamsSet otherSet ("PARAMS", {}, other, other.valueTreeState.get());
    EXPECT_TRUE (otherSet.readStateElement (root));

    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ (other.plain (i), processor.plain (i)) << i;
}

// Bool() supplies false and true, so each test above runs without and with the value-tree state.
INSTANTIATE_TEST_SUITE_P (WithAndWithoutValueTreeState, ProcessorParamsSetTest, ::testing::Bool());

} // namespace
