/*
 * Checks the peak limiter and the RMS-keyed compressor against closed formulas, and their block or
 * shortcut paths against the plain per-sample ones. The limiter tests follow one gain through
 * attack, hold and release by feeding samples in order, so each assertion depends on the samples
 * before it. The compressor tests feed a squared key, whose running RMS goes to a gain computer
 * that smooths in decibels; some enter at the gain computer directly to leave the RMS window out.
 * Where two paths must agree to the last bit, both get the same samples in the same order, because
 * the state they carry would otherwise drift apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "plugin/engine/dynamics/PeakLimiter.h"
#include "plugin/engine/dynamics/SimpleCompRms.h"
#include "support/SignalFixtures.h"

namespace
{

using namespace vantor::test;

//==============================================================================
TEST (PeakLimiter, SignalsBelowTheThresholdPassUntouched)
{
    for (const auto threshold : { 1.0f, 4.0f })
    {
        SCOPED_TRACE (threshold);
        PeakLimiter limiter (threshold);
        // The noise is scaled to stay just under the threshold, so the gain must stay at exactly 1
        // and the output must equal the input without any tolerance.
        auto signal = noise (20000, 5, threshold * 0.999f);
        const auto input = signal;
        limiter.process (signal.data(), static_cast<int> (signal.size()));
        EXPECT_EQ (signal, input);
        EXPECT_EQ (limiter.getGain(), 1.0f);
    }
}

TEST (PeakLimiter, APeakPullsTheGainTowardTheCeilingOverItByOneSixtyFourthPerSample)
{
    PeakLimiter limiter (1.0f);
    double gain = 1.0;

    for (int i = 0; i < 300; ++i)
    {
        // The target is 0.99 / 1.5 = 0.66, and the gain moves before it is applied. The first
        // output is therefore already reduced: 1.5 * (1 - 0.34 / 64), about 1.492.
        gain += (0.99 / 1.5 - gain) / 64.0;
        const auto out = limiter.processSample (1.5f);
        ASSERT_NEAR (out, 1.5 * gain, 1.0e-5) << "sample " << i;
    }

    EXPECT_NEAR (limiter.getGain(), gain, 1.0e-5);

    // After 300 samples about 0.003 of the distance is still left. It falls below the snap
    // distance of 0.0001 after some 516 samples, so by sample 1000 the gain must equal the target
    // exactly.
    for (int i = 0; i < 700; ++i)
        limiter.processSample (1.5f);

    EXPECT_EQ (limiter.getGain(), limiter.getTargetGain());
    EXPECT_NEAR (limiter.getTargetGain(), 0.66f, 1.0e-6f);
}

TEST (PeakLimiter, HoldsBelowTheThresholdThenReleasesSlowly)
{
    PeakLimiter limiter (1.0f);

    // Twenty loud samples leave the gain part-way, at about 0.908, with the target still at 0.66.
    // The quiet samples that follow must not carry it on toward that target.
    for (int i = 0; i < 20; ++i)
        limiter.processSample (1.5f);

    const auto heldGain = limiter.getGain();
    ASSERT_LT (heldGain, 1.0f);

    // 4095 quiet samples: the gain holds.
    for (int i = 1; i < PeakLimiter::holdLength; ++i)
    {
        ASSERT_EQ (limiter.processSample (0.5f), 0.5f * heldGain) << "quiet sample " << i;
    }

    // The 4096th: one release step of 1/256 of the way to unity, then the hold starts again.
    const auto released = heldGain + (1.0f - heldGain) / 256.0f;
    EXPECT_NEAR (limiter.processSample (0.5f), 0.5f * released, 1.0e-6f);
    EXPECT_NEAR (limiter.getGain(), released, 1.0e-6f);

    // The release step has restarted the count: another 4095 quiet samples change nothing, and the
    // one after them takes the second step, again 1/256 of what is left to unity.
    for (int i = 1; i < PeakLimiter::holdLength; ++i)
        limiter.processSample (0.5f);

    EXPECT_NEAR (limiter.getGain(), released, 1.0e-6f);
    limiter.processSample (0.5f);
    EXPECT_NEAR (limiter.getGain(), released + (1.0f - released) / 256.0f, 1.0e-6f);
}

TEST (PeakLimiter, ALowerPeakDoesNotRetargetButAHigherOneDoes)
{
    PeakLimiter limiter (1.0f);

    for (int i = 0; i < 10; ++i)
        limiter.processSample (2.0f);

    EXPECT_NEAR (limiter.getTargetGain(), 0.99f / 2.0f, 1.0e-6f);

    // A peak of 1.2 alone would ask for 0.99 / 1.2 = 0.825, which is more gain than the 0.495
    // already aimed at, so the lower target stays.
    for (int i = 0; i < 10; ++i)
        limiter.processSample (1.2f);

    EXPECT_NEAR (limiter.getTargetGain(), 0.99f / 2.0f, 1.0e-6f);

    // The magnitude counts, not the sign: -3 asks for 0.33, which is below 0.495 and so becomes
    // the new target.
    limiter.processSample (-3.0f);
    EXPECT_NEAR (limiter.getTargetGain(), 0.99f / 3.0f, 1.0e-6f);
}

TEST (PeakLimiter, SustainedOutputAboveFourIsHeldNearTheCeiling)
{
    // The threshold only decides when limiting starts; the ceiling stays at 0.99 even for a
    // threshold of 4. A level of 5 gives the target 0.99 / 5 = 0.198, and the first sample comes
    // out at about 4.937.
    PeakLimiter limiter (4.0f);
    Signal signal (5000, 5.0f);
    limiter.process (signal.data(), static_cast<int> (signal.size()));

    EXPECT_NEAR (signal.back(), 0.99f, 1.0e-4f);
    EXPECT_NEAR (signal[0], 5.0f * (1.0f + (0.198f - 1.0f) / 64.0f), 1.0e-5f);
    EXPECT_EQ (limiter.getGain(), limiter.getTargetGain()); // snapped once within 0.0001
}

TEST (PeakLimiter, RecoversOnlyOver4096SampleSteps)
{
    PeakLimiter limiter (1.0f);

    for (int i = 0; i < 2000; ++i)
        limiter.processSample (2.0f);

    // After ten seconds at 44.1 kHz of quiet, the gain has taken 107 release steps.
    auto gain = static_cast<double> (limiter.getGain());

    // 441000 / 4096 is 107.67, and an unfinished hold releases nothing, hence 107 whole steps.
    // From 0.495 they bring the gain only to about 0.668.
    for (int step = 0; step < 107; ++step)
        gain += (1.0 - gain) / 256.0;

    for (int i = 0; i < 441000; ++i)
        limiter.processSample (0.1f);

    EXPECT_NEAR (limiter.getGain(), gain, 1.0e-4);
    EXPECT_LT (limiter.getGain(), 0.9f);
}

TEST (PeakLimiter, ResetReturnsToUnity)
{
    PeakLimiter limiter (1.0f);
    // One sample of 3 already lowers the gain to 1 - 0.67 / 64, about 0.99. Without the reset the
    // 0.9 below would come out smaller.
    limiter.processSample (3.0f);
    limiter.reset();
    EXPECT_EQ (limiter.getGain(), 1.0f);
    EXPECT_EQ (limiter.processSample (0.9f), 0.9f);
}

//==============================================================================
TEST (PeakLimiter, BlockProcessingGivesWhatProcessSampleGives)
{
    // Quiet stretches at rest, peaks, holds and releases, levels exactly at the threshold,
    // infinities, NaNs and signed zeros, in blocks of every size: process() must leave the same
    // bits and the same state as processSample() on each sample.
    for (const auto threshold : { 1.0f, 4.0f })
    {
        SCOPED_TRACE (threshold);
        PeakLimiter single (threshold), blocks (threshold);
        juce::Random random (static_cast<juce::int64> (threshold * 10.0f));
        Signal signal;

        for (int stretch = 0; stretch < 400; ++stretch)
        {
            // Each seventh stretch can run to 6000 samples, longer than the hold of 4096, so that
            // releases take place as well as holds.
            const auto n = 1 + random.nextInt (stretch % 7 == 0 ? 6000 : 600);
            // Kinds 4 to 9 add nothing to the quiet noise, so more than half of the stretches on
            // average stay below the threshold throughout.
            const auto kind = random.nextInt (10);

            for (int i = 0; i < n; ++i)
            {
                auto x = threshold * 0.999f * (2.0f * random.nextFloat() - 1.0f);

                if (kind == 0 && random.nextInt (50) == 0)
                    x = threshold * (1.0f + 2.0f * random.nextFloat());
                else if (kind == 1 && random.nextInt (200) == 0)
                    x = random.nextBool() ? threshold : -threshold;
                else if (kind == 2 && random.nextInt (300) == 0)
                    x = random.nextBool() ? std::numeric_limits<float>::quiet_NaN() : -std::numeric_limits<float>::infinity();
                else if (kind == 3)
                    x = random.nextBool() ? 0.0f : -0.0f;

                signal.push_back (x);
            }
        }

        auto expected = signal;

        // The reference runs through the whole signal first, on a copy, because the block loop
        // below overwrites the signal in place.
        for (auto& x : expected)
            x = single.processSample (x);

        for (size_t done = 0; done < signal.size();)
        {
            // Block sizes have nothing to do with the stretches, so peaks, holds and releases fall
            // across block borders and the state must carry over. The last block is cut to what is
            // left.
            const auto n = juce::jmin (signal.size() - done, static_cast<size_t> (1 + random.nextInt (1100)));
            blocks.process (signal.data() + done, static_cast<int> (n));
            done += n;

            // Comparing from the very start each time also catches a block that writes into
            // samples already done.
            ASSERT_EQ (std::memcmp (signal.data(), expected.data(), done * sizeof (float)), 0) << "after " << done << " samples";
        }

        EXPECT_EQ (blocks.getGain(), single.getGain());
        EXPECT_EQ (blocks.getTargetGain(), single.getTargetGain());
    }
}

TEST (PeakLimiter, CountBelowStopsAtTheFirstSampleThatIsNotBelowTheThreshold)
{
    // Lengths around the scan's strides (8 and 32 samples), the loud sample anywhere, quiet
    // samples far below and just below the threshold.
    const auto justBelow = std::nextafter (1.0f, 0.0f);

    for (int length : { 0, 1, 7, 8, 9, 31, 32, 33, 63, 64, 65, 100 })
    {
        // The last value of at, equal to the length, stands for no loud sample at all; the count
        // must then be the full length.
        for (int at = 0; at <= length; ++at)
        {
            for (const auto quiet : { 0.5f, -justBelow })
            {
                // A level equal to the threshold is not below it, in either sign. NaN is not below
                // it either, since a comparison with NaN is false; a scan that tested for "at or
                // above" would run past it.
                for (const auto loud : { 1.0f, -1.0f, 2.0f, std::numeric_limits<float>::infinity(),
                                         std::numeric_limits<float>::quiet_NaN() })
                {
                    Signal signal (static_cast<size_t> (length), quiet);

                    if (at < length)
                        signal[static_cast<size_t> (at)] = loud;

                    ASSERT_EQ (PeakLimiter::countBelow (signal.data(), length, 1.0f), at)
                        << length << " samples of " << quiet << ", " << loud << " at " << at;
                }
            }
        }
    }
}

TEST (SimpleCompRms, TimeConstantCoefficientFollowsTheFormula)
{
    using TimeConstant = brevin::AttackReleaseEnvelope::TimeConstant;
    // The formula is exp (-1000 / (milliseconds * sample rate)), the share of the old value kept
    // per sample. For 10 ms at 48 kHz the divisor is 480000.
    EXPECT_DOUBLE_EQ (TimeConstant::coefficientFor (10.0, 48000.0), std::exp (-1000.0 / 480000.0));
    EXPECT_DOUBLE_EQ (TimeConstant::coefficientFor (5.0, 44100.0), std::exp (-1000.0 / 220500.0));
    // A time of zero must not give NaN or infinity. exp (-1000) is far below the smallest double
    // and so comes out as 0, which keeps nothing of the old value.
    EXPECT_DOUBLE_EQ (TimeConstant::coefficientFor (0.0, 44100.0), std::exp (-1000.0));
    EXPECT_LT (TimeConstant::coefficientFor (0.0, 44100.0), 1.0e-300);
}

// Levels in decibels and the gain they should settle on: minus the overshoot times (1 - 1 /
// ratio), or 0 at and below the threshold. For -20, 4 and -10 the overshoot is 10 and the gain -10
// * 0.75 = -7.5.
struct DuckingCase
{
    double thresholdDb, ratio, rmsDb, expectedGainDb;
};

class CompressorGain : public ::testing::TestWithParam<DuckingCase>
{
};

TEST_P (CompressorGain, SettlesOnTheGainForTheKeyLevel)
{
    const auto c = GetParam();
    brevin::SimpleCompRms compressor;
    compressor.setAttackTime (10.0);
    compressor.setReleaseTime (100.0);
    compressor.prepare ({ 48000.0 });
    compressor.setThreshold (c.thresholdDb);
    compressor.setRatio (c.ratio);

    // A constant key: its running RMS is the square root of the constant.
    const auto rms = std::pow (10.0, c.rmsDb / 20.0);
    // processSample() takes the key already squared and takes the root itself, so an RMS of -10 dB
    // (0.316) needs a key of 0.1.
    const auto key = static_cast<float> (rms * rms);
    float gain = 0.0f;

    // One second is 100 attack times and 10 release times, long enough for the gain to settle
    // within the 0.001 dB allowed.
    for (int i = 0; i < 48000; ++i)
        gain = compressor.processSample (key);

    EXPECT_NEAR (toDecibels (gain), c.expectedGainDb, 1.0e-3);
}

INSTANTIATE_TEST_SUITE_P (Ducking, CompressorGain,
                          ::testing::Values (DuckingCase { -20.0, 4.0, -10.0, -7.5 },
                                             DuckingCase { -30.0, 2.0, -6.0, -12.0 },
                                             DuckingCase { -40.0, 100.0, 0.0, -39.6 },
                                             DuckingCase { 0.0, 4.0, 0.0, 0.0 },
                                             DuckingCase { -10.0, 10.0, -20.0, 0.0 }, // below the threshold
                                             DuckingCase { -60.0, 1.0, -3.0, 0.0 }),  // ratio 1: never
                          [] (const auto& paramInfo)
                          {
                              const auto& c = paramInfo.param;
                              // Test names may hold only letters, digits and underscores, so a
                              // minus sign is spelled out and fractions are cut off. Names must
                              // also be unique: two cases that differ only in a fraction would
                              // clash.
                              const auto number = [] (double v)
                              { return (v < 0 ? "minus" : "") + std::to_string (static_cast<int> (std::abs (v))); };
                              return "threshold_" + number (c.thresholdDb) + "_ratio_" + number (c.ratio) + "_rms_" + number (c.rmsDb);
                          });

TEST (SimpleCompRms, SilenceGivesUnityGainAndNoInfinities)
{
    brevin::SimpleCompRms compressor;
    compressor.prepare ({ 44100.0 });
    // The threshold is as low as the level floor, and a plain logarithm of zero would be minus
    // infinity. Silence must still count as not above the threshold and give exactly 1.
    compressor.setThreshold (-100.0);
    compressor.setRatio (10.0);

    for (int i = 0; i < 10000; ++i)
    {
        const auto gain = compressor.processSample (0.0f);
        ASSERT_TRUE (std::isfinite (gain));
        ASSERT_EQ (gain, 1.0f);
    }
}

TEST (SimpleCompRms, AttackAndReleaseFollowTheirTimeConstants)
{
    // Straight into the gain computer, so that only the envelope's time constants act.
    brevin::SimpleCompressor compressor;
    compressor.setAttackTime (10.0);
    compressor.setReleaseTime (100.0);
    compressor.setSampleRate (48000.0);
    compressor.setThreshold (-20.0);
    compressor.setRatio (2.0); // gain (dB) = -over / 2

    float gain = 1.0f;

    for (int i = 0; i < 480; ++i) // 10 ms of a level 20 dB over
        gain = compressor.computeGain (1.0f);

    // 480 samples are one attack time constant, so 1 - 1/e of the way is done: -6.32 dB. The
    // smoothing acts on decibels; smoothing the linear gain from 1 to 0.316 would give about -4.9
    // dB here.
    EXPECT_NEAR (toDecibels (gain), -10.0 * (1.0 - std::exp (-1.0)), 0.01);

    for (int i = 0; i < 48000; ++i)
        gain = compressor.computeGain (1.0f);

    EXPECT_NEAR (toDecibels (gain), -10.0, 1.0e-3);

    for (int i = 0; i < 4800; ++i) // 100 ms of silence
        gain = compressor.computeGain (0.0f);

    // The release starts from the settled -10 dB, and after one time constant 1/e of it is left:
    // -3.68 dB.
    EXPECT_NEAR (toDecibels (gain), -10.0 * std::exp (-1.0), 0.01);
}

TEST (SimpleCompRms, ShortcutsGiveTheSameGainsToTheLastBit)
{
    // Keys that sweep from silence through levels near the threshold to far above it, for a
    // few thresholds (one at the -100 dB floor, where no level is known to be quiet) and
    // ratios: every gain with the shortcuts taken must have the bits of the plain one.
    juce::Random random (23);

    for (const auto threshold : { -100.0, -60.0, -24.0, -3.0, 0.0 })
    {
        for (const auto ratio : { 1.0, 1.5, 4.0, 20.0 })
        {
            brevin::SimpleCompRms plain, quick;

            for (auto* c : { &plain, &quick })
            {
                c->setAttackTime (2.0);
                c->setReleaseTime (40.0);
                c->setThreshold (threshold);
                c->setRatio (ratio);
                c->prepare ({ 48000.0 });
            }

            const auto thresholdLevel = (float) std::pow (10.0, threshold / 20.0);

            for (int i = 0; i < 60000; ++i)
            {
                // The level changes its kind after 3000 samples, and kinds 3 and 4 are both loud.
                // Silence follows the loud part, so the release decays through the quiet
                // stretches, where a shortcut that ignored a remaining envelope would show.
                const auto stretch = (i / 3000) % 5;
                // The second kind stays within 5 parts in a million of the threshold, on both
                // sides of it, where a wrong early decision that the level is quiet would change
                // the gain.
                const auto level = stretch == 0   ? 0.0f
                                   : stretch == 1 ? thresholdLevel * (1.0f + 1.0e-5f * (random.nextFloat() - 0.5f))
                                   : stretch == 2 ? thresholdLevel * 0.5f * random.nextFloat()
                                                  : 4.0f * random.nextFloat();
                const auto key = level * level;
                const auto a = plain.processSample (key, false);
                const auto b = quick.processSample (key, true);
                ASSERT_EQ (std::memcmp (&a, &b, sizeof (float)), 0)
                    << "threshold " << threshold << ", ratio " << ratio << ", sample " << i << ": " << a << " against " << b;
            }
        }
    }
}

TEST (SimpleCompRms, QuickPowerOfTenIsTheFloatOfPow)
{
    // Where it answers, exactly the float of std::pow; it answers almost always.
    juce::Random random (5);
    int answered = 0;
    constexpr int tries = 200000;

    for (int i = 0; i < tries; ++i)
    {
        // Even tries stay within 10^-5 to 10^5. Odd ones reach 10^290, far outside the float
        // range, so the quick result must also turn into infinity or zero exactly where the cast
        // does.
        const auto exponent = (random.nextDouble() * 2.0 - 1.0) * (i % 2 == 0 ? 5.0 : 290.0);
        float quick = 0.0f;

        if (brevin::SimpleCompressor::powerOfTenAsFloat (exponent, quick))
        {
            ++answered;
            const auto expected = static_cast<float> (std::pow (10.0, exponent));
            ASSERT_EQ (std::memcmp (&expected, &quick, sizeof (float)), 0) << "10^" << exponent;
        }
    }

    // Declining is allowed, since false tells the caller to use another way, but fewer than 200 of
    // the 200000 tries may do so.
    EXPECT_GT (answered, tries - tries / 1000);

    float unused = 0.0f;
    // 10^400 is beyond even a double, and NaN has no power to give. Both must be declined rather
    // than answered.
    EXPECT_FALSE (brevin::SimpleCompressor::powerOfTenAsFloat (400.0, unused));
    EXPECT_FALSE (brevin::SimpleCompressor::powerOfTenAsFloat (std::numeric_limits<double>::quiet_NaN(), unused));
}

TEST (SimpleCompRms, BlockGainsAreThePerSampleGainsToTheLastBit)
{
    // Blocks of changing sizes, with and without shortcuts, against processSample() on each
    // sample: silence, levels at the threshold, below it and far above, for two ratios.
    juce::Random random (31);

    for (const auto shortcuts : { false, true })
    {
        for (const auto ratio : { 1.0, 4.0 })
        {
            brevin::SimpleCompRms single, block;

            for (auto* c : { &single, &block })
            {
                c->setAttackTime (1.0);
                c->setReleaseTime (30.0);
                c->setThreshold (-24.0);
                c->setRatio (ratio);
                c->prepare ({ 44100.0 });
            }

            // Holds the largest block: n is at most 200.
            std::vector<float> key (200);
            int sample = 0;

            for (int round = 0; round < 300; ++round)
            {
                const auto n = 1 + random.nextInt (200);
                const auto stretch = round % 4;

                for (int i = 0; i < n; ++i)
                {
                    // A level of 0.063 is -24.01 dB, just under the threshold of -24, and the
                    // jitter of 0.005 % keeps it there.
                    const auto level = stretch == 0   ? 0.0f
                                       : stretch == 1 ? 0.063f * (1.0f + 1.0e-4f * (random.nextFloat() - 0.5f))
                                       : stretch == 2 ? 0.01f * random.nextFloat()
                                                      : 3.0f * random.nextFloat();
                    key[(size_t) i] = level * level;
                }

                // processSamples() replaces the keys by gains in place, so the keys are kept for
                // the reference, which reads them afterwards.
                auto gains = key;
                block.processSamples (gains.data(), n, shortcuts);

                for (int i = 0; i < n; ++i, ++sample)
                {
                    const auto expected = single.processSample (key[(size_t) i], shortcuts);
                    ASSERT_EQ (std::memcmp (&expected, &gains[(size_t) i], sizeof (float)), 0)
                        << "shortcuts " << shortcuts << ", ratio " << ratio << ", sample " << sample;
                }
            }
        }
    }
}

TEST (SimpleCompRms, GainsSideBySideAreTheSingleGains)
{
    // The lanes that must not take the quick power (the floor, 0 dB of either sign, exponents
    // beyond its range, NaN) next to ones that do, in both lanes and at an odd end.
    juce::Random random (8);
    // Neighbours matter here, as two values are computed at once: -100 sits beside -3, and -6
    // beside -100.000001, so the special lane comes first in one pair and second in the other.
    // 7000 dB is 10^350, beyond a double. With the 4000 values added below, the 13 here make an
    // odd total, which leaves one value without a partner.
    std::vector<double> decibels { -100.0, -3.0, 0.0, -0.0, -6.0, -100.000001, -99.999999, 7000.0,
                                   -7000.0, std::numeric_limits<double>::quiet_NaN(), 5999.9, -12.5, -0.5 };

    for (int i = 0; i < 4000; ++i)
        decibels.push_back (-100.0 * random.nextDouble());

    std::vector<float> gains (decibels.size());
    brevin::SimpleCompressor::gainsFromDecibels (decibels.data(), gains.data(), (int) decibels.size());

    for (size_t i = 0; i < decibels.size(); ++i)
    {
        const auto expected = brevin::SimpleCompressor::gainFromDecibels (decibels[i], true);
        ASSERT_EQ (std::memcmp (&expected, &gains[i], sizeof (float)), 0) << decibels[i] << " dB";
    }
}

TEST (SimpleCompRms, ZeroAttackFollowsAtOnce)
{
    brevin::SimpleCompressor compressor;
    compressor.setAttackTime (0.0);
    compressor.setSampleRate (44100.0);
    compressor.setThreshold (-20.0);
    compressor.setRatio (4.0);
    // The level is -10 dB, 10 over the threshold, so the full -7.5 dB must be there on the very
    // first sample.
    EXPECT_NEAR (toDecibels (compressor.computeGain (std::pow (10.0f, -0.5f))), -7.5, 1.0e-4);
}

TEST (SimpleCompRms, RmsOfASineKeyIsItsAmplitudeOverRootTwo)
{
    brevin::SimpleCompRms compressor;
    compressor.prepare ({ 48000.0 });
    const auto tone = sine (48000, 1000.0, 48000.0, 0.8f);
    Signal rmsValues (tone.size());

    for (size_t i = 0; i < tone.size(); ++i)
        rmsValues[i] = compressor.processRms (tone[i] * tone[i]);

    // A 5 ms window ripples at twice the tone frequency; on average it reads the RMS.
    double mean = 0.0;

    // The first half second is left out so that the rise from the initial state does not pull the
    // mean down. The expected value is 0.8 / 1.414, about 0.566.
    for (size_t i = 24000; i < 48000; ++i)
        mean += rmsValues[i];

    EXPECT_NEAR (mean / 24000.0, 0.8 / std::sqrt (2.0), 0.01);
}

TEST (SimpleCompRms, BlockKeyProcessingMatchesPerSample)
{
    brevin::SimpleCompRms a, b;
    a.prepare ({ 44100.0 });
    b.prepare ({ 44100.0 });
    auto key = noise (1000, 11);

    for (auto& k : key)
        k *= k;

    auto block = key;
    // The running mean square is carried from sample to sample, so a and b both start fresh from
    // the same preparation, and their results must then be equal without a tolerance.
    a.processKey (block.data(), static_cast<int> (block.size()));

    for (size_t i = 0; i < key.size(); ++i)
        ASSERT_EQ (block[i], b.processRms (key[i]));
}

TEST (SimpleCompRms, PreparationRestartsTheEnvelopeAndTheRms)
{
    brevin::SimpleCompRms compressor;
    compressor.prepare ({ 44100.0 });
    compressor.setThreshold (-30.0);
    compressor.setRatio (4.0);

    for (int i = 0; i < 10000; ++i)
        compressor.processSample (1.0f);

    // Makes sure the envelope has really moved; otherwise finding it at 0 after the second
    // preparation would prove nothing.
    ASSERT_GT (compressor.getEnvelope(), 1.0);
    compressor.prepare ({ 48000.0 });
    EXPECT_EQ (compressor.getEnvelope(), 0.0);
    // The mean square restarts at a tiny positive value, not at zero.
    EXPECT_EQ (compressor.getRmsState(), 1.0e-25);
    // No times were set, so these are the defaults of 5, 10 and 100 ms, recomputed for the new
    // rate: 5 * 48000 = 240000, and likewise for the other two.
    EXPECT_DOUBLE_EQ (compressor.getRmsCoefficient(), std::exp (-1000.0 / 240000.0));
    EXPECT_DOUBLE_EQ (compressor.getAttackCoefficient(), std::exp (-1000.0 / 480000.0));
    EXPECT_DOUBLE_EQ (compressor.getReleaseCoefficient(), std::exp (-1000.0 / 4800000.0));
}

} // namespace
