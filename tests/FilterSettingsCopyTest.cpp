#include <gtest/gtest.h>

#include "plugin/engine/FS1Filter.h"
#include "plugin/engine/VantorHPLPFiltersSerie12dB.h"
#include "plugin/engine/VantorHiPassFilter.h"
#include "plugin/engine/VantorLowPassFilter.h"
#include "support/SignalFixtures.h"

#include <functional>

using namespace vantor::test;

namespace
{
/** Two filters of a kind: one is given a moving cut-off (and resonance or bandwidth) through
    its setters every sample, the other copies the first one's settings. Both must put out the
    same samples as a third one that is given the settings itself. */
template <typename Filter>
void expectCopiesMatchSetters (const std::function<void (Filter&, int)>& steer)
{
    Filter leader, follower, own;

    for (auto* f : { &leader, &follower, &own })
        f->prepare (512, 48000.0f);

    const auto input = noise (4096, 3, 0.5f);

    for (int i = 0; i < (int) input.size(); ++i)
    {
        steer (leader, i);
        steer (own, i);
        follower.copySettingsFrom (leader);

        const auto x = input[(size_t) i];
        const auto a = leader.processSample (x);
        const auto b = follower.processSample (x);
        const auto c = own.processSample (x);
        ASSERT_EQ (a, c) << i;
        ASSERT_EQ (b, c) << i;
    }
}

float sweep (int i) { return 300.0f + 4000.0f * (float) std::abs (std::sin (0.003 * i)); }
} // namespace

TEST (FilterSettingsCopy, LowPassFollowsItsLeader)
{
    expectCopiesMatchSetters<brevin::VantorLowPassFilter> ([] (auto& f, int i)
    {
        f.setCutoff (sweep (i));
        f.setResonance (i < 2000 ? 0.2f : 0.9f);
    });
}

TEST (FilterSettingsCopy, HighPassFollowsItsLeader)
{
    expectCopiesMatchSetters<brevin::VantorHiPassFilter> ([] (auto& f, int i)
    {
        f.setCutoff (sweep (i));
        f.setResonance (i < 1000 ? 0.0f : 0.7f);
    });
}

TEST (FilterSettingsCopy, BandPassFollowsItsLeader)
{
    expectCopiesMatchSetters<brevin::FS1Filter> ([] (auto& f, int i)
    {
        f.setCentre (sweep (i));
        f.setBandwidth (juce::MathConstants<float>::pi * (i < 3000 ? 200.0f : 900.0f));
    });
}

TEST (FilterSettingsCopy, HighThenLowPassFollowsItsLeader)
{
    expectCopiesMatchSetters<brevin::VantorHPLPFiltersSerie12dB> ([] (auto& f, int i)
    {
        f.setHighPassCutoff (0.1f * sweep (i));
        f.setLowPassCutoff (2.0f * sweep (i));
    });
}
