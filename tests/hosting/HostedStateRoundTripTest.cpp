#include <gtest/gtest.h>

#include "plugin/engine/CorvaleAudioProcessor.h"
#include "support/ValidationHost.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

// The built VST3 and LV2 bundles, loaded through JUCE's hosting classes: a state saved by the
// host, every parameter the host may automate then moved to a random value in a random order,
// and the state restored. Every parameter that the state holds must be back where it was, as
// the host sees it. "bypass" and the two tap triggers are in no saved state (hosts keep bypass
// with their session; a tap is an event): they are moved too, but not checked.

namespace
{
using vantor::test::ValidationHost;
using Format = ValidationHost::Format;

class HostedStateRoundTripTest : public ::testing::TestWithParam<Format>
{
protected:
    void SetUp() override
    {
        if (! ValidationHost::bundlesWereBuilt())
            GTEST_SKIP() << "this build makes no plug-in bundles";

        host = std::make_unique<ValidationHost> (GetParam());
        ASSERT_NE (host->instance, nullptr) << host->error;

        for (size_t i = 0; i < host->product.size(); ++i)
            ASSERT_NE (host->product[i], nullptr) << "no parameter " << CorvaleParameterTable::rows()[i].id;

        host->prepare (48000.0, 512);
        host->processNoise (512);
    }

    void TearDown() override { host.reset(); }

    /** Every parameter the host may automate, in an order of the generator's choosing. */
    static std::vector<size_t> automatableInRandomOrder (std::mt19937& generator)
    {
        std::vector<size_t> indices;

        for (size_t i = 0; i < CorvaleParameterTable::rows().size(); ++i)
            if (CorvaleParameterTable::rows()[i].automatable)
                indices.push_back (i);

        std::shuffle (indices.begin(), indices.end(), generator);
        return indices;
    }

    /** Writes a random value to every automatable parameter, one host write after another,
        with a block between some of them, as automation lanes do. */
    void moveEveryParameter (std::mt19937& generator)
    {
        std::uniform_real_distribution<float> value (0.0f, 1.0f);
        std::uniform_int_distribution<int> pause (0, 7);

        for (const auto index : automatableInRandomOrder (generator))
        {
            host->product[index]->setValueNotifyingHost (value (generator));

            if (pause (generator) == 0)
                host->processNoise (512);
        }

        host->processNoise (512);
    }

    static bool isHeldByTheState (size_t index)
    {
        const auto& row = CorvaleParameterTable::rows()[index];
        return row.saveable && row.automatable;
    }

    /** The plug-in's own state inside a state the host returned: the VST3 host keeps it in base
        64 inside XML of its own, the LV2 host as a base-64 string property of its state. */
    juce::MemoryBlock pluginStateOf (const juce::MemoryBlock& hostState) const
    {
        juce::MemoryBlock inner;

        if (GetParam() == Format::vst3)
        {
            if (auto outer = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
                if (auto* component = outer->getChildByName ("IComponent"))
                    inner.fromBase64Encoding (component->getAllSubText());
        }
        else
        {
            const auto text = hostState.toString();
            const auto property = text.fromFirstOccurrenceOf ("StateString>", false, false);
            inner.fromBase64Encoding (property.fromFirstOccurrenceOf ("\"", false, false).upToFirstOccurrenceOf ("\"", false, false));
        }

        return inner;
    }

    /** What a state holds, as normalised values in the product's order: the state restored into
        a processor of the product's own. */
    std::vector<float> valuesHeldBy (const juce::MemoryBlock& hostState) const
    {
        const auto inner = pluginStateOf (hostState);
        EXPECT_GT (inner.getSize(), 8u) << hostState.toString();

        CorvaleAudioProcessor reference;
        reference.setStateInformation (inner.getData(), (int) inner.getSize());

        std::vector<float> values;

        JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
        for (int i = 0; i < CorvaleParameterTable::numParams; ++i)
            values.push_back (reference.getParameter (i));
        JUCE_END_IGNORE_WARNINGS_GCC_LIKE

        return values;
    }

    /** The host's view of every parameter (the LV2 host's view follows the plug-in's reports). */
    std::vector<float> hostValues() const
    {
        std::vector<float> values;

        for (auto* p : host->product)
            values.push_back (p->getValue());

        return values;
    }

    std::unique_ptr<ValidationHost> host;
};

std::string formatName (const ::testing::TestParamInfo<Format>& info)
{
    return info.param == Format::vst3 ? "VST3" : "LV2";
}
} // namespace

TEST_P (HostedStateRoundTripTest, RestoreAfterEveryParameterMovedInRandomOrderBringsEachBack)
{
    int held = 0;
    for (size_t i = 0; i < CorvaleParameterTable::rows().size(); ++i)
        held += isHeldByTheState (i) ? 1 : 0;
    ASSERT_EQ (held, 49); // 52 less "bypass", "tapLeft" and "tapRight"

    for (const unsigned seed : { 1u, 2u, 3u })
    {
        SCOPED_TRACE ("seed " + std::to_string (seed));
        std::mt19937 generator (seed);

        // A saved state away from the defaults, then every parameter moved again.
        moveEveryParameter (generator);
        const auto saved = host->state();
        const auto before = valuesHeldBy (saved);

        moveEveryParameter (generator);

        // At least most of what the state holds has moved, or the restore proves nothing.
        const auto moved = hostValues();
        int changed = 0;
        for (size_t i = 0; i < before.size(); ++i)
            changed += (isHeldByTheState (i) && std::abs (moved[i] - before[i]) > 1.0e-3f) ? 1 : 0;
        EXPECT_GE (changed, 40);

        host->restore (saved);
        host->processNoise (512);

        const auto after = hostValues();
        int missed = 0;

        for (size_t i = 0; i < after.size(); ++i)
        {
            if (! isHeldByTheState (i))
                continue;

            if (std::abs (after[i] - before[i]) > 1.0e-5f)
            {
                ++missed;
                ADD_FAILURE() << CorvaleParameterTable::rows()[i].id << ": " << after[i] << " after the restore, " << before[i] << " saved, "
                              << moved[i] << " set before the restore";
            }
        }

        EXPECT_EQ (missed, 0) << "of " << held << " parameters the state holds";
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedStateRoundTripTest, ::testing::Values (Format::vst3, Format::lv2), formatName);
