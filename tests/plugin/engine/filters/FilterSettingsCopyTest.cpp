/*
 * Checks that several ways of driving the filters give the same samples as plain setters followed
 * by processSample(). The first group steers one filter, copies its settings into a second each
 * sample and compares both with a third that is steered directly. The second group runs left and
 * right filters together and compares the result with two separate filters, carrying state from
 * one piece of random length to the next, so an error in the state left behind shows in a later
 * piece. The switchable filter is tested likewise, through type crossfades and active ramps, and
 * its paired path is also checked for allocations.
 */
#include <gtest/gtest.h>

#include "plugin/engine/filters/FS1Filter.h"
#include "plugin/engine/filters/SwitchableFilter.h"
#include "plugin/engine/filters/VantorHPLPFiltersSerie12dB.h"
#include "plugin/engine/filters/VantorHiPassFilter.h"
#include "plugin/engine/filters/VantorHiPassFilter12dB.h"
#include "plugin/engine/filters/VantorLowPassFilter.h"
#include "plugin/engine/filters/VantorLowPassFilter12dB.h"
#include "support/AllocationCounter.h"
#include "support/SignalFixtures.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>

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

    // The three filters start in the same state: default settings, prepared alike and fed nothing
    // yet. From here on they differ only in how their settings reach them.
    for (auto* f : { &leader, &follower, &own })
        f->prepare ({ 48000.0f, 512 });

    const auto input = noise (4096, 3, 0.5f);

    for (int i = 0; i < (int) input.size(); ++i)
    {
        // Steering comes before the copy, so the follower gets the settings of this very sample.
        // Copying first would leave it one sample behind and break the comparison with own.
        steer (leader, i);
        steer (own, i);
        follower.copySettingsFrom (leader);

        const auto x = input[(size_t) i];
        const auto a = leader.processSample (x);
        const auto b = follower.processSample (x);
        const auto c = own.processSample (x);
        // Leader and own get identical setter calls, so a mismatch here means that being copied
        // from disturbed the leader. The next check covers the follower, whose settings come from
        // the copy alone.
        ASSERT_EQ (a, c) << i;
        ASSERT_EQ (b, c) << i;
    }
}

// Moves between 300 and 4300 Hz: 300 at i = 0, about 4300 near i = 524, and back to about 300 near
// i = 1047, where the sine changes sign and the absolute value turns it upwards again.
float sweep (int i) { return 300.0f + 4000.0f * (float) std::abs (std::sin (0.003 * i)); }
} // namespace

TEST (FilterSettingsCopy, LowPassFollowsItsLeader)
{
    expectCopiesMatchSetters<brevin::VantorLowPassFilter> ([] (auto& f, int i)
                                                           {
        f.setCutoff (sweep (i));
        // The resonance steps once in mid-signal while the cut-off keeps moving, so the copy has
        // to carry a change of both in the same sample.
        f.setResonance (i < 2000 ? 0.2f : 0.9f); });
}

TEST (FilterSettingsCopy, LowPassCutoffAndResonanceTogetherEqualOneAfterTheOther)
{
    // Stretches in which the cut-off, the resonance, both or neither move.
    brevin::VantorLowPassFilter together, apart;

    for (auto* f : { &together, &apart })
        f->prepare ({ 48000.0f, 512 });

    const auto input = noise (8000, 4, 0.5f);

    for (int i = 0; i < (int) input.size(); ++i)
    {
        const auto stretch = i / 250;
        // Even stretches sweep the cut-off and odd ones hold it; every third stretch ramps the
        // resonance and the others hold it. So stretch 0 moves both, 1 neither, 2 only the cut-off
        // and 3 only the resonance.
        const auto cutoff = stretch % 2 == 0 ? sweep (i) : sweep (250 * stretch);
        const auto resonance = stretch % 3 == 0 ? (float) (i % 128) / 128.0f : 0.1f * (float) (stretch % 5);
        // The combined setter is measured against this order: cut-off first, then resonance.
        together.setCutoffAndResonance (cutoff, resonance);
        apart.setCutoff (cutoff);
        apart.setResonance (resonance);

        const auto x = input[(size_t) i];
        const auto a = together.processSample (x);
        const auto b = apart.processSample (x);
        // Comparing bytes is stricter than comparing floats: 0.0f and -0.0f are equal as floats
        // but differ here.
        ASSERT_EQ (std::memcmp (&a, &b, sizeof (float)), 0) << i;
    }
}

TEST (FilterSettingsCopy, HighPassFollowsItsLeader)
{
    expectCopiesMatchSetters<brevin::VantorHiPassFilter> ([] (auto& f, int i)
                                                          {
        f.setCutoff (sweep (i));
        f.setResonance (i < 1000 ? 0.0f : 0.7f); });
}

TEST (FilterSettingsCopy, BandPassFollowsItsLeader)
{
    expectCopiesMatchSetters<brevin::FS1Filter> ([] (auto& f, int i)
                                                 {
        f.setCentre (sweep (i));
        // The bandwidth setter takes pi times the width in Hz, so the band widens from 200 to 900
        // Hz at sample 3000.
        f.setBandwidth (juce::MathConstants<float>::pi * (i < 3000 ? 200.0f : 900.0f)); });
}

TEST (FilterSettingsCopy, HighThenLowPassFollowsItsLeader)
{
    expectCopiesMatchSetters<brevin::VantorHPLPFiltersSerie12dB> ([] (auto& f, int i)
                                                                  {
        // With these factors the high-pass moves between 30 and 430 Hz and the low-pass between
        // 600 and 8600 Hz, so the two cut-offs never cross.
        f.setHighPassCutoff (0.1f * sweep (i));
        f.setLowPassCutoff (2.0f * sweep (i)); });
}

//==============================================================================
// Stereo pairs side by side

namespace
{
/** A left and a right input with stretches of silence, signed zeros, subnormal and loud
    samples among the noise. */
std::array<Signal, 2> pairInputs (int length)
{
    std::array<Signal, 2> inputs { noise (length, 21, 0.7f), noise (length, 22, 0.7f) };
    // The fixed seed gives the same stretches on every run, so a failure can be repeated.
    juce::Random random (23);

    // Both inputs draw from one generator in turn, so their stretches differ in kind and length
    // and one lane can be silent while the other is loud.
    for (auto& input : inputs)
    {
        for (int start = 0; start < length; start += 500)
        {
            const auto kind = random.nextInt (5);
            // A stretch is 100 to 299 samples long and a new one starts every 500, which leaves at
            // least 201 samples of plain noise between them. The minimum keeps the last stretch
            // inside the buffer.
            const auto end = std::min (length, start + 100 + random.nextInt (200));

            for (int i = start; i < end; ++i)
            {
                auto& x = input[(size_t) i];
                // Scaling by 1.0e-38f makes subnormals, since the smallest normal float is about
                // 1.18e-38. Kind 4 leaves the noise as it is.
                x = kind == 0 ? 0.0f : (kind == 1 ? -0.0f : (kind == 2 ? x * 1.0e-38f : (kind == 3 ? x * 40.0f : x)));
            }
        }
    }

    return inputs;
}

/** Two filters given each sample through processSample(), and two more of the same kind given
    the same samples through processPair(), in pieces of random length (single samples among
    them), sometimes in place; steer (filter, sample, lane) gives the settings before each
    piece, the left and right ones apart. Both pairs must put out the same bits. */
template <typename Filter>
void expectPairMatchesTwoFilters (const std::function<void (Filter&, int, int)>& steer)
{
    Filter scalarLeft, scalarRight, pairLeft, pairRight;

    for (auto* f : { &scalarLeft, &scalarRight, &pairLeft, &pairRight })
        f->prepare ({ 48000.0f, 512 });

    constexpr int length = 12000;
    const auto inputs = pairInputs (length);
    Signal expectedLeft (length), expectedRight (length), left (length), right (length);
    juce::Random random (24);

    for (int start = 0; start < length;)
    {
        // About a quarter of the pieces are forced to one sample; the others have 1 to 300. The
        // count is never 0, so the loop advances, and the minimum stops it at the end of the
        // buffers.
        const auto count = std::min (length - start, random.nextInt (4) == 0 ? 1 : 1 + random.nextInt (300));

        // Settings change only at the start of a piece, as processPair() handles the whole piece
        // in one call. The scalar filters are steered at the same points to stay comparable.
        steer (scalarLeft, start, 0);
        steer (scalarRight, start, 1);
        steer (pairLeft, start, 0);
        steer (pairRight, start, 1);

        for (int i = start; i < start + count; ++i)
        {
            expectedLeft[(size_t) i] = scalarLeft.processSample (inputs[0][(size_t) i]);
            expectedRight[(size_t) i] = scalarRight.processSample (inputs[1][(size_t) i]);
        }

        // One branch writes to separate buffers. The other first copies the input into the output
        // buffers and passes them as both source and destination, so an output written before its
        // input was read would show.
        if (random.nextBool())
        {
            pairLeft.processPair (pairRight, inputs[0].data() + start, inputs[1].data() + start,
                                  left.data() + start, right.data() + start, count);
        }
        else
        {
            std::copy (inputs[0].begin() + start, inputs[0].begin() + start + count, left.begin() + start);
            std::copy (inputs[1].begin() + start, inputs[1].begin() + start + count, right.begin() + start);
            pairLeft.processPair (pairRight, left.data() + start, right.data() + start,
                                  left.data() + start, right.data() + start, count);
        }

        // Only the current piece is compared, byte for byte, so the sign of a zero counts too. The
        // filters are not reset between pieces.
        ASSERT_EQ (std::memcmp (left.data() + start, expectedLeft.data() + start, (size_t) count * sizeof (float)), 0) << "left from " << start;
        ASSERT_EQ (std::memcmp (right.data() + start, expectedRight.data() + start, (size_t) count * sizeof (float)), 0) << "right from " << start;
        start += count;
    }
}

// The lanes get different bases (150 and 170 Hz) and a phase offset of one radian, so settings
// mixed up between them would show. At i = 0 the left is at 150 Hz and the right at about 7743 Hz.
float laneSweep (int i, int lane) { return (lane == 0 ? 150.0f : 170.0f) + 9000.0f * (float) std::abs (std::sin (0.0011 * i + lane)); }
} // namespace

TEST (FilterPairs, LowPassPairMatchesTwoFilters)
{
    expectPairMatchesTwoFilters<brevin::VantorLowPassFilter> ([] (auto& f, int i, int lane)
                                                              {
        // 30 kHz lies above the 24 kHz Nyquist of these filters, so the last part of the run
        // covers a cut-off beyond the usable range.
        f.setCutoff (i > 9000 ? 30000.0f : laneSweep (i, lane));
        // After the stretch without resonance the value is a sawtooth with a period of 4000
        // samples. On the left it enters at 0.95 * 3000 / 4000 = 0.7125, drops to 0 at 4000 and
        // climbs again.
        f.setResonance (i < 3000 ? 0.0f : (lane == 0 ? 0.95f : 0.5f) * (float) (i % 4000) / 4000.0f); });
}

TEST (FilterPairs, HighPassPairMatchesTwoFilters)
{
    expectPairMatchesTwoFilters<brevin::VantorHiPassFilter> ([] (auto& f, int i, int lane)
                                                             {
        f.setCutoff (i > 9000 ? 30000.0f : laneSweep (i, lane));
        f.setResonance (i < 2000 ? 0.0f : (lane == 0 ? 1.0f : 0.3f) * (float) (i % 3000) / 3000.0f); });
}

TEST (FilterPairs, BandPassPairMatchesTwoFilters)
{
    expectPairMatchesTwoFilters<brevin::FS1Filter> ([] (auto& f, int i, int lane)
                                                    {
        f.setCentre (i > 9000 ? 30000.0f : laneSweep (i, lane));
        // The width index moves on every 1700 samples and the right lane is one entry ahead, so
        // the lanes never share a width. The run starts with 0 on the left and 20 on the right,
        // and the table includes the extremes 0 and 1.0e7.
        const float widths[] { 0.0f, 20.0f, 900.0f, 5000.0f, 1.0e7f };
        f.setBandwidth (juce::MathConstants<float>::pi * widths[(i / 1700 + lane) % 5]); });
}

TEST (FilterPairs, TwelveDecibelLowPassPairMatchesTwoFilters)
{
    expectPairMatchesTwoFilters<brevin::VantorLowPassFilter12dB> ([] (auto& f, int i, int lane)
                                                                  { f.setCutoff (i > 9000 ? 30000.0f : laneSweep (i, lane)); });
}

TEST (FilterPairs, TwelveDecibelHighPassPairMatchesTwoFilters)
{
    expectPairMatchesTwoFilters<brevin::VantorHiPassFilter12dB> ([] (auto& f, int i, int lane)
                                                                 { f.setCutoff (i > 9000 ? 30000.0f : laneSweep (i, lane)); });
}

TEST (FilterPairs, HighThenLowPassPairMatchesTwoFilters)
{
    expectPairMatchesTwoFilters<brevin::VantorHPLPFiltersSerie12dB> ([] (auto& f, int i, int lane)
                                                                     {
        f.setHighPassCutoff (0.05f * laneSweep (i, lane));
        // The low-pass follows the other lane's sweep, so within one filter the two cut-offs do
        // not move in proportion.
        f.setLowPassCutoff (i > 9000 ? 30000.0f : 2.0f * laneSweep (i, 1 - lane)); });
}

TEST (FilterPairs, APairOfTwoKindsRunsEachOnItsOwn)
{
    brevin::VantorLowPassFilter lowPass, lowPassAlone;
    brevin::FS1Filter bandPass, bandPassAlone;

    // The list type is spelled out because pointers to two different classes give no common type
    // to deduce from plain braces.
    for (auto* f : std::initializer_list<brevin::BrevinFilter*> { &lowPass, &lowPassAlone, &bandPass, &bandPassAlone })
        f->prepare ({ 48000.0f, 512 });

    for (auto* f : { &lowPass, &lowPassAlone })
    {
        f->setCutoff (700.0f);
        f->setResonance (0.6f);
    }

    for (auto* f : { &bandPass, &bandPassAlone })
        f->setCentre (1200.0f);

    const auto inputs = pairInputs (2000);
    Signal left (2000), right (2000);
    // The partner is of another class than the filter the call is made on. The call also covers
    // 2000 samples at once, more than the 512 given to prepare().
    lowPass.processPair (bandPass, inputs[0].data(), inputs[1].data(), left.data(), right.data(), 2000);

    for (size_t i = 0; i < 2000; ++i)
    {
        const auto expectedLeft = lowPassAlone.processSample (inputs[0][i]);
        const auto expectedRight = bandPassAlone.processSample (inputs[1][i]);
        ASSERT_EQ (std::memcmp (&left[i], &expectedLeft, sizeof (float)), 0) << i;
        ASSERT_EQ (std::memcmp (&right[i], &expectedRight, sizeof (float)), 0) << i;
    }
}

namespace
{
// The order of the addFilter() calls fixes the type numbers: 0 low-pass, 1 band-pass, 2 high-pass,
// 3 high- then low-pass. steerMembers() relies on it.
std::unique_ptr<brevin::SwitchableFilter> switchableOfEveryKind()
{
    auto switchable = std::make_unique<brevin::SwitchableFilter>();
    switchable->addFilter (std::make_unique<brevin::VantorLowPassFilter>());
    switchable->addFilter (std::make_unique<brevin::FS1Filter>());
    switchable->addFilter (std::make_unique<brevin::VantorHiPassFilter>());
    switchable->addFilter (std::make_unique<brevin::VantorHPLPFiltersSerie12dB>());
    switchable->prepare ({ 48000.0f, 512 });
    return switchable;
}

void steerMembers (brevin::SwitchableFilter& f, int i, int lane)
{
    const auto sweep = laneSweep (i, lane);
    // A cast to a reference throws std::bad_cast if the member is of another class, so a changed
    // order fails the test instead of steering the wrong filter. All four members are steered,
    // selected or not, so one that is switched in already has current settings.
    auto& lp = dynamic_cast<brevin::VantorLowPassFilter&> (*f.getFilter (0));
    auto& bp = dynamic_cast<brevin::FS1Filter&> (*f.getFilter (1));
    auto& hp = dynamic_cast<brevin::VantorHiPassFilter&> (*f.getFilter (2));
    auto& hplp = dynamic_cast<brevin::VantorHPLPFiltersSerie12dB&> (*f.getFilter (3));
    lp.setCutoff (sweep);
    lp.setResonance (0.7f);
    bp.setCentre (sweep);
    bp.setBandwidth (300.0f);
    hp.setCutoff (0.3f * sweep);
    hp.setResonance (0.4f);
    hplp.setHighPassCutoff (0.1f * sweep);
    hplp.setLowPassCutoff (sweep);
}
} // namespace

TEST (FilterPairs, SwitchablePairMatchesTwoSwitchablesThroughCrossfadesAndRamps)
{
    // Type switches (some before an earlier crossfade ended, some on one side only), active
    // switches and moving settings, in pieces of random length.
    std::unique_ptr<brevin::SwitchableFilter> scalar[2] { switchableOfEveryKind(), switchableOfEveryKind() };
    std::unique_ptr<brevin::SwitchableFilter> paired[2] { switchableOfEveryKind(), switchableOfEveryKind() };

    constexpr int length = 30000;
    const auto inputs = pairInputs (length);
    Signal expected[2] { Signal (length), Signal (length) }, output[2] { Signal (length), Signal (length) };
    juce::Random random (31);

    for (int start = 0; start < length;)
    {
        const auto count = std::min (length - start, random.nextInt (5) == 0 ? 1 : 1 + random.nextInt (400));
        // Of the eight values, 0 and 1 switch the type, 2 toggles the active state and the rest
        // only move the settings. All draws happen before the loop over lanes, so a scalar filter
        // and its paired twin get the same events.
        const auto event = random.nextInt (8);
        const auto type = random.nextInt (4);
        const auto oneSide = random.nextInt (6) == 0;

        for (int lane = 0; lane < 2; ++lane)
        {
            for (auto* f : { scalar[lane].get(), paired[lane].get() })
            {
                steerMembers (*f, start, lane);

                // A one-sided type switch skips the right lane, so the two sides can run different
                // members until a later switch reaches both. Toggling the active state applies to
                // both lanes.
                if (event < 2 && ! (oneSide && lane == 1))
                    f->setType (type);
                else if (event == 2)
                    f->setActive (! f->isActive());
            }
        }

        for (int lane = 0; lane < 2; ++lane)
            for (int i = start; i < start + count; ++i)
                expected[lane][(size_t) i] = scalar[lane]->processSample (inputs[(size_t) lane][(size_t) i]);

        brevin::SwitchableFilter::processSamplePairs (*paired[0], *paired[1], inputs[0].data() + start, inputs[1].data() + start,
                                                      output[0].data() + start, output[1].data() + start, count);

        for (int lane = 0; lane < 2; ++lane)
        {
            ASSERT_EQ (std::memcmp (output[lane].data() + start, expected[lane].data() + start, (size_t) count * sizeof (float)), 0)
                << "lane " << lane << " from " << start;
            // Equal samples alone would not show a fade counter that is off, so the states are
            // compared after each piece as well.
            EXPECT_EQ (paired[lane]->isCrossfading(), scalar[lane]->isCrossfading());
            EXPECT_EQ (paired[lane]->isBypassed(), scalar[lane]->isBypassed());
        }

        start += count;
    }
}

TEST (FilterPairs, SwitchablePairAllocatesNothing)
{
    auto left = switchableOfEveryKind();
    auto right = switchableOfEveryKind();
    // The buffers and both filters are made before counting starts, so only switching and
    // processing are measured.
    auto l = noise (2048, 41), r = noise (2048, 42);

    const auto counts = countAllocations ([&]
                                          {
        // Each type differs from the one before it, so each round starts a crossfade. The 2048
        // samples exceed both the 256 of a fade and the 512 given to prepare().
        for (auto type : { 1, 3, 0, 2 })
        {
            left->setType (type);
            right->setType (type);
            brevin::SwitchableFilter::processSamplePairs (*left, *right, l.data(), r.data(), l.data(), r.data(), 2048);
        } });

    EXPECT_EQ (counts.allocations, 0u);
}
