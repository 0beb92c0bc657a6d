#include <gtest/gtest.h>

#include "support/ValidationHost.h"

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

// The built VST3 and LV2 bundles, loaded as a host loads them, put through what a standard
// plug-in validator runs at its strictest level. A build without the bundles
// (VANTOR_BUILD_PLUGIN off) skips these tests.

namespace
{
using vantor::test::ValidationHost;
using Format = ValidationHost::Format;

const double sampleRates[] { 44100.0, 48000.0, 96000.0 };
const int blockSizes[] { 64, 128, 256, 512, 1024 };

class PluginValidationTest : public ::testing::TestWithParam<Format>
{
protected:
    void SetUp() override
    {
        if (! ValidationHost::bundlesWereBuilt())
            GTEST_SKIP() << "this build makes no plug-in bundles";

        host = std::make_unique<ValidationHost> (GetParam());
        ASSERT_NE (host->instance, nullptr) << host->error;
    }

    void TearDown() override { host.reset(); }

    /** Sets up to ten parameters to random values, as automation does within one block. */
    void automateRandomParameters()
    {
        const auto& params = host->parameters();
        const auto changes = host->random.nextInt (11);

        for (int i = 0; i < changes; ++i)
            params[host->random.nextInt (params.size())]->setValueNotifyingHost (host->random.nextFloat());
    }

    std::unique_ptr<ValidationHost> host;
};

/** The readable text of a state the host returned: the plug-in's own XML inside it (the VST3
    host wraps the plug-in's blob in base 64 inside XML of its own).
*/
std::string xmlOf (const juce::MemoryBlock& state)
{
    const auto textAfterHeader = [] (const juce::MemoryBlock& block)
    {
        return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, juce::jmax (0, (int) block.getSize() - 9));
    };

    if (state.getSize() <= 9)
        return std::to_string (state.getSize()) + " bytes";

    if (auto outer = juce::parseXML (textAfterHeader (state)))
        if (auto* component = outer->getChildByName ("IComponent"))
        {
            juce::MemoryBlock inner;
            inner.fromBase64Encoding (component->getAllSubText());

            if (inner.getSize() > 9)
                return textAfterHeader (inner).toStdString();
        }

    return textAfterHeader (state).toStdString();
}

std::string formatName (const ::testing::TestParamInfo<Format>& info)
{
    return info.param == Format::vst3 ? "VST3" : "LV2";
}
} // namespace

TEST_P (PluginValidationTest, NoiseAtEveryRateAndBlockSizeStaysFiniteAndNormal)
{
    for (const auto rate : sampleRates)
        for (const auto block : blockSizes)
        {
            SCOPED_TRACE (juce::String (rate) + " Hz, " + juce::String (block) + " samples");
            host->prepare (rate, block);

            int bad = 0;
            for (int i = 0; i < 20; ++i)
                bad += host->processNoise (block);

            host->instance->releaseResources();
            EXPECT_EQ (bad, 0);
        }
}

TEST_P (PluginValidationTest, AutomationInBlocksOf32StaysFiniteAndNormal)
{
    for (const auto rate : sampleRates)
    {
        SCOPED_TRACE (rate);
        host->prepare (rate, 32);

        int bad = 0;
        for (int block = 0; block < 500; ++block)
        {
            automateRandomParameters();
            bad += host->processNoise (32);
        }

        host->instance->releaseResources();
        EXPECT_EQ (bad, 0);
    }
}

TEST_P (PluginValidationTest, RateAndBlockSizeChangeWithoutARelease)
{
    const std::pair<double, int> steps[] { { 44100.0, 512 }, { 96000.0, 64 }, { 48000.0, 1024 }, { 44100.0, 32 }, { 96000.0, 1024 }, { 48000.0, 128 }, { 44100.0, 2048 } };
    int bad = 0;

    for (const auto& [rate, block] : steps)
    {
        host->prepare (rate, block);

        // Full blocks, then smaller ones, as hosts send them around loops and automation.
        for (const auto size : { block, block, block / 2, 1, block - 1 })
            bad += host->processNoise (juce::jmax (1, size));
    }

    EXPECT_EQ (bad, 0);
}

TEST_P (PluginValidationTest, StateRestoreBringsEveryParameterBackAfterARandomChange)
{
    host->prepare (44100.0, 512);
    host->processNoise (512);
    const auto& product = host->product;

    // The parameters the state holds: the product's, less "bypass" (never saved: hosts keep
    // bypass with their session, and validators leave it out here too) and the tap triggers.
    // What the VST3 wrapper adds after them (stand-ins for MIDI controllers, its own bypass and
    // program switch) is no state of the plug-in.
    std::vector<size_t> held;
    for (size_t i = 0; i < CorvaleParameterTable::rows().size(); ++i)
    {
        ASSERT_NE (product[i], nullptr) << CorvaleParameterTable::rows()[i].id;
        if (CorvaleParameterTable::rows()[i].saveable && CorvaleParameterTable::rows()[i].automatable)
            held.push_back (i);
    }
    ASSERT_EQ (held.size(), 49u);

    const auto valuesHeld = [&]
    {
        std::vector<float> v;
        for (const auto i : held)
            v.push_back (product[i]->getValue());
        return v;
    };

    for (const auto index : held)
    {
        SCOPED_TRACE (CorvaleParameterTable::rows()[index].id);

        const auto saved = host->state();
        const auto before = valuesHeld();

        // A value the parameter can hold: switches and choices get one of their steps. (An
        // LV2 host keeps the value it wrote to a switch, say 0.3, as its own view of it; the
        // plug-in holds "off", and a restore to "off" changes nothing that could correct it.)
        auto* p = product[index];
        auto value = host->random.nextFloat();
        if (const auto steps = p->getNumSteps(); steps >= 2 && steps < 1000)
            value = std::round (value * (float) (steps - 1)) / (float) (steps - 1);

        p->setValueNotifyingHost (value);
        host->processNoise (512);

        host->restore (saved);
        host->processNoise (512);

        const auto after = valuesHeld();
        for (size_t k = 0; k < held.size(); ++k)
            EXPECT_NEAR (after[k], before[k], 0.1f) << CorvaleParameterTable::rows()[held[k]].id;

        const auto returned = host->state();
        EXPECT_TRUE (returned == saved) << "returned " << xmlOf (returned) << "\ngiven " << xmlOf (saved);
    }
}

TEST_P (PluginValidationTest, ParameterTextsRoundTrip)
{
    host->prepare (44100.0, 512);

    // The product's parameters (the LV2 host's own switch for the bypass port, which it shows
    // next to them, is the host's).
    for (auto* p : host->product)
    {
        ASSERT_NE (p, nullptr);

        for (const auto normalised : { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f })
        {
            SCOPED_TRACE (p->getName (64) + " at " + juce::String (normalised));
            p->setValueNotifyingHost (normalised);
            host->processNoise (64);

            // The text the parameter shows now is the text of its value, and reading that text
            // back gives a value that shows the same text.
            const auto shown = p->getCurrentValueAsText();
            EXPECT_EQ (p->getText (p->getValue(), 1024), shown);

            const auto read = p->getValueForText (shown);
            EXPECT_GE (read, 0.0f);
            EXPECT_LE (read, 1.0f);
            EXPECT_EQ (p->getText (read, 1024), shown);
        }
    }
}

TEST_P (PluginValidationTest, ThreadedParameterChangesWhileRendering500Blocks)
{
    host->prepare (48000.0, 256);
    std::atomic<bool> done { false };

    std::thread writer ([this, &done]
                        {
        juce::Random random (3);
        const auto& params = host->parameters();

        while (! done.load())
            for (auto* p : params)
                p->setValueNotifyingHost (random.nextFloat()); });

    int bad = 0;
    for (int block = 0; block < 500; ++block)
        bad += host->processNoise (256);

    done = true;
    writer.join();
    EXPECT_EQ (bad, 0);
}

TEST_P (PluginValidationTest, RepeatedPrepareAndRelease)
{
    int bad = 0;

    for (int round = 0; round < 10; ++round)
    {
        host->prepare (sampleRates[round % 3], blockSizes[round % 5]);
        bad += host->processNoise (blockSizes[round % 5]);
        host->instance->releaseResources();
    }

    // Released and prepared again, it still renders.
    host->prepare (44100.0, 512);
    bad += host->processNoise (512);
    EXPECT_EQ (bad, 0);
}

TEST_P (PluginValidationTest, EveryAcceptedBusLayoutRenders)
{
    using Set = juce::AudioChannelSet;
    const std::pair<Set, Set> layouts[] { { Set::stereo(), Set::stereo() }, { Set::mono(), Set::stereo() }, { Set::mono(), Set::mono() }, { Set::stereo(), Set::mono() }, { Set::create5point1(), Set::create5point1() }, { Set::disabled(), Set::stereo() } };

    // The layout the plug-in starts with is stereo in, stereo out.
    EXPECT_EQ (host->instance->getTotalNumInputChannels(), 2);
    EXPECT_EQ (host->instance->getTotalNumOutputChannels(), 2);

    int accepted = 0;

    for (const auto& [in, out] : layouts)
    {
        SCOPED_TRACE (in.getDescription() + " to " + out.getDescription());
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (in);
        layout.outputBuses.add (out);

        const auto previous = host->instance->getBusesLayout();

        if (! host->instance->setBusesLayout (layout))
        {
            // A refused layout leaves the one in use.
            EXPECT_TRUE (host->instance->getBusesLayout() == previous);
            continue;
        }

        ++accepted;
        host->prepare (48000.0, 256);

        int bad = 0;
        for (int i = 0; i < 8; ++i)
            bad += host->processNoise (256);

        host->instance->releaseResources();
        EXPECT_EQ (bad, 0);
    }

    EXPECT_GE (accepted, 1);
}

INSTANTIATE_TEST_SUITE_P (Formats, PluginValidationTest, ::testing::Values (Format::vst3, Format::lv2), formatName);
