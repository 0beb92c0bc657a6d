#include "support/CorvaleRenderFixture.h"

#include "plugin/engine/dynamics/DriveStage.h"
#include "plugin/engine/filters/FS1Filter.h"
#include "plugin/engine/filters/VantorHiPassFilter.h"
#include "plugin/engine/filters/VantorLowPassFilter.h"

#include <cstring>
#include <map>

using namespace vantor::test;

namespace
{
using P = CorvaleParameterTable::Index;
using Source = brevin::ParamChangeSource;
constexpr double rate = 48000.0;

template <typename Target>
void load (Target& p, P index, double value)
{
    p.getParam (index).setValue (Source::stateLoad, nullptr, value);
}

using Settings = std::vector<std::pair<P, double>>;

/** Sets the settings on an engine rig or a processor. */
auto with (Settings settings)
{
    return [settings] (auto& p)
    {
        for (const auto& [index, value] : settings)
            load (p, index, value);
    };
}

Signal sum (const Signal& a, const Signal& b)
{
    auto s = a;
    for (size_t i = 0; i < s.size(); ++i)
        s[i] += b[i];
    return s;
}

/** A burst of a tone, Hann-windowed. */
Signal toneBurst (int length, double frequency, int burstLength, float amplitude)
{
    auto s = silence (length);

    for (int i = 0; i < burstLength && i < length; ++i)
    {
        const auto window = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * i / (burstLength - 1));
        s[(size_t) i] = amplitude * (float) (window * std::sin (juce::MathConstants<double>::twoPi * frequency * i / rate));
    }

    return s;
}

// Windows of the echo of a signal that starts at sample 0: from half a second in.
constexpr int steadyStart = 24000;
constexpr int steadyLength = 8192;
} // namespace

//==============================================================================
struct FilterCase
{
    const char* name;
    Settings settings;
    std::vector<double> passes, stops; // tones that pass (within 3 dB) or are stopped
    double stopDecibels;               // how far down the stopped tones are at least
};

class CorvaleFilterTypeTest : public CorvaleRenderFixture,
                              public ::testing::WithParamInterface<FilterCase>
{
};

TEST_P (CorvaleFilterTypeTest, TheOutputFilterShapesTheEchoes)
{
    auto settings = GetParam().settings;
    settings.push_back ({ P::filterActive, 1.0 });
    processor = makeNeutralProcessor (with (settings));

    const auto length = steadyStart + steadyLength;
    const auto input = sum (sum (sine (length, 200.0, rate, 0.25f), sine (length, 1000.0, rate, 0.25f)), sine (length, 8000.0, rate, 0.25f));
    const auto out = run (Stereo::both (input));

    for (const auto* channel : { &out.left, &out.right })
    {
        for (auto f : GetParam().passes)
            EXPECT_GT (toDecibels (toneAmplitude (*channel, f, rate, steadyStart, steadyLength) / 0.25), -3.0) << f;

        for (auto f : GetParam().stops)
            EXPECT_LT (toDecibels (toneAmplitude (*channel, f, rate, steadyStart, steadyLength) / 0.25), GetParam().stopDecibels) << f;
    }
}

INSTANTIATE_TEST_SUITE_P (
    Types, CorvaleFilterTypeTest,
    ::testing::Values (
        // Four poles: 24 dB an octave; the two-pole resonator and the 12 dB pair fall slower.
        FilterCase { "LowPass", { { P::filterType, 0.0 }, { P::lpFilterFreq, 3000.0 } }, { 200.0, 1000.0 }, { 8000.0 }, -30.0 },
        FilterCase { "BandPass", { { P::filterType, 1.0 }, { P::bpFilterFreq, 1000.0 }, { P::bpFilterBandwidth, 100.0 } }, { 1000.0 }, { 200.0, 8000.0 }, -15.0 },
        FilterCase { "HighPass", { { P::filterType, 2.0 }, { P::hpFilterFreq, 2500.0 } }, { 8000.0 }, { 200.0, 1000.0 }, -30.0 },
        FilterCase { "HighThenLowPass", { { P::filterType, 3.0 }, { P::hplpHpFilterFreq, 300.0 }, { P::hplpLpFilterFreq, 3000.0 } }, { 1000.0 }, { 8000.0 }, -15.0 }),
    [] (const auto& testInfo)
    { return std::string (testInfo.param.name); });

TEST_F (CorvaleRenderFixture, TheResonantFiltersAreMadeUpOnTheWetLevel)
{
    // The wet level is the filter's output times 1 + 4 r for the low- and high-pass.
    const auto input = Stereo::both (noise (steadyStart, 21, 0.2f));
    const auto echo = run (input).left;

    for (auto [type, resonance, expectedGain] : { std::tuple { 0.0, 1.0, 5.0f }, std::tuple { 0.0, 0.25, 2.0f },
                                                  std::tuple { 2.0, 0.5, 3.0f }, std::tuple { 1.0, 0.0, 1.0f } })
    {
        SCOPED_TRACE (type);
        processor = makeNeutralProcessor (with ({ { P::filterActive, 1.0 }, { P::filterType, type }, { P::lpFilterFreq, 5000.0 }, { P::lpFilterRes, resonance }, { P::hpFilterFreq, 500.0 }, { P::hpFilterRes, resonance } }));
        const auto out = run (input).left;

        std::unique_ptr<brevin::BrevinFilter> filter;

        if (type == 0.0)
        {
            auto lp = std::make_unique<brevin::VantorLowPassFilter>();
            lp->prepare ({ rate, blockSize });
            lp->setCutoff (5000.0f);
            lp->setResonance ((float) resonance);
            filter = std::move (lp);
        }
        else if (type == 2.0)
        {
            auto hp = std::make_unique<brevin::VantorHiPassFilter>();
            hp->prepare ({ rate, blockSize });
            hp->setCutoff (500.0f);
            hp->setResonance ((float) resonance);
            filter = std::move (hp);
        }
        else
        {
            auto bp = std::make_unique<brevin::FS1Filter>();
            bp->prepare ({ rate, blockSize });
            bp->setCentre (1000.0f);
            bp->setBandwidth (juce::MathConstants<float>::pi * 1000.0f);
            filter = std::move (bp);
        }

        for (size_t i = 0; i < echo.size(); ++i)
        {
            const auto expected = expectedGain * filter->processSample (echo[i]);
            ASSERT_NEAR (out[i], expected, 1.0e-5f * (1.0f + std::abs (expected))) << i;
        }
    }
}

TEST_F (CorvaleRenderFixture, InTheLoopTheFilterShapesEveryPass)
{
    const Settings common { { P::filterActive, 1.0 }, { P::filterType, 0.0 }, { P::lpFilterFreq, 2000.0 }, { P::feedbackLeft, 80.0 }, { P::feedbackRight, 80.0 } };
    auto inLoop = common;
    inLoop.push_back ({ P::filterInFeedback, 1.0 });

    const auto length = 3 * echoSamples + 4000;
    const auto input = Stereo::both (toneBurst (length, 3000.0, 2048, 0.4f));
    const auto echo = [] (const Signal& s, int k)
    { return windowEnergy (s, k * 12000 - 200, 4000); };

    processor = makeNeutralProcessor (with (common));
    const auto outside = run (input);
    processor = makeNeutralProcessor (with (inLoop));
    const auto inside = run (input);

    const auto inputEnergy = windowEnergy (input.left);

    // Outside, the filter shapes each echo once: every echo keeps the feedback's share.
    EXPECT_NEAR (echo (outside.left, 2) / echo (outside.left, 1), 0.64, 0.02);

    // Inside, every pass goes through it again: the first echo is filtered as much as outside,
    // and each further echo loses the filter's share once more.
    const auto filterShare = echo (inside.left, 1) / inputEnergy;
    EXPECT_LT (filterShare, 0.5);
    EXPECT_NEAR (echo (inside.left, 1), echo (outside.left, 1), 0.05 * echo (outside.left, 1));
    EXPECT_NEAR (echo (inside.left, 2) / echo (inside.left, 1), 0.64 * filterShare, 0.1 * 0.64 * filterShare);
}

//==============================================================================
// Transitions of the filter, watched on a 200 Hz tone that a 4 kHz high-pass removes: a level
// change shows the filter's share, a jump between samples would show a click.
class CorvaleFilterTransitionTest : public CorvaleRenderFixture
{
protected:
    void SetUp() override
    {
        processor = makeNeutralProcessor (with (highPass));
        reference = makeNeutralProcessor (with (highPass));
        load (*reference, P::filterActive, 0.0);
        settle (*reference);

        // The echo of the tone reaches the output from the first block on.
        const auto start = Stereo::both (sine (echoSamples, 200.0, rate, 0.25f));
        run (start);
        run (*reference, start);
        phase = echoSamples;
    }

    /** Plays blocks of the tone; before block k, changes[k] runs when there is one. The
        unfiltered echo of the same tone goes to unfilteredEcho. */
    Signal play (int blocks, const std::map<int, std::function<void()>>& changes)
    {
        const auto input = Stereo::both (sine (blocks * blockSize + phase, 200.0, rate, 0.25f));
        Stereo part { Signal (input.left.begin() + phase, input.left.end()), Signal (input.right.begin() + phase, input.right.end()) };
        phase += blocks * blockSize;

        unfilteredEcho = run (*reference, part).left;

        return run (part, blockSize, [&changes] (int start)
                    {
            const auto found = changes.find (start / blockSize);
            if (found != changes.end())
                found->second(); })
            .left;
    }

    static double blockLevel (const Signal& s, int block)
    {
        return rms (s, block * blockSize, blockSize);
    }

    const Settings highPass { { P::filterType, 2.0 }, { P::hpFilterFreq, 4000.0 }, { P::filterActive, 1.0 } };

    // The tone's largest step between neighbouring samples is 0.25 * 2 pi 200 / 48000 = 0.0065.
    static constexpr float clickFree = 0.02f;
    static constexpr double unfiltered = 0.17; // rms of the tone, 0.25 / sqrt 2, with some room
    static constexpr double filtered = 0.005;

    std::unique_ptr<EngineRig> reference;
    Signal unfilteredEcho;
    int phase = 0;
};

TEST_F (CorvaleFilterTransitionTest, SwitchingTheFilterFadesItOverOneBlock)
{
    const auto out = play (12, { { 2, [this]
                                   { set (P::filterActive, 0.0); } },
                                 { 8, [this]
                                   { set (P::filterActive, 1.0); } } });

    EXPECT_LT (blockLevel (out, 1), filtered);
    EXPECT_GT (blockLevel (out, 3), unfiltered);
    EXPECT_LT (blockLevel (out, 9), filtered);
    EXPECT_LT (largestStep (out), clickFree);

    // Over each fading block the filter's share moves linearly from one end to the other (the
    // filtered tone itself is a hundred decibels down).
    for (int i = 0; i < blockSize; ++i)
    {
        const auto t = (float) i / (float) blockSize;
        const auto off = (size_t) (2 * blockSize + i), on = (size_t) (8 * blockSize + i);
        ASSERT_NEAR (out[off], unfilteredEcho[off] * t, 1.0e-3f) << i;
        ASSERT_NEAR (out[on], unfilteredEcho[on] * (1.0f - t), 1.0e-3f) << i;
    }
}

TEST_F (CorvaleFilterTransitionTest, MovedIntoTheLoopTheOutputFilterHoldsTheOldEchoesThenFadesOut)
{
    // The echoes already in the lines went through unfiltered: the output filter keeps them
    // filtered until they have played (the longest delay plus the work buffers), then hands over.
    const auto out = play (40, { { 1, [this]
                                   { set (P::filterInFeedback, 1.0); } } });

    for (int block = 0; block < 40; ++block)
        EXPECT_LT (blockLevel (out, block), filtered) << block;

    EXPECT_LT (largestStep (out), clickFree);
    EXPECT_LE (processor->getRenderParameters().filterCountdown.load(), 0);
}

TEST_F (CorvaleFilterTransitionTest, MovedIntoTheLoopAndBackOutTheOutputFilterStaysOn)
{
    // Back out before the old echoes have played: the countdown ends with the move, so the
    // output filter neither fades out later nor drops out at the move.
    const auto out = play (60, { { 1, [this]
                                   { set (P::filterInFeedback, 1.0); } },
                                 { 9, [this]
                                   { set (P::filterInFeedback, 0.0); } } });

    for (int block = 0; block < 60; ++block)
        EXPECT_LT (blockLevel (out, block), filtered) << block;

    EXPECT_LT (largestStep (out), clickFree);
    EXPECT_EQ (processor->getRenderParameters().filterCountdown.load(), 0);
}

TEST_F (CorvaleFilterTransitionTest, SwitchedOffWhileTheOutputHoldsItFadesOutOnce)
{
    const auto out = play (60, { { 1, [this]
                                   { set (P::filterInFeedback, 1.0); } },
                                 { 9, [this]
                                   { set (P::filterActive, 0.0); } } });

    EXPECT_LT (blockLevel (out, 8), filtered);
    EXPECT_LT (largestStep (out), clickFree);
    EXPECT_EQ (processor->getRenderParameters().filterCountdown.load(), 0);

    // The echoes that the loop filtered while it was in come back filtered; after them the
    // tone plays unfiltered again and stays so.
    for (int block = 40; block < 60; ++block)
        EXPECT_GT (blockLevel (out, block), unfiltered) << block;
}

//==============================================================================
class CorvaleShifterTest : public CorvaleRenderFixture,
                           public ::testing::WithParamInterface<double>
{
};

TEST_P (CorvaleShifterTest, EachPassMovesTheSpectrumByTheShift)
{
    const auto shift = GetParam();
    processor = makeNeutralProcessor (with ({ { P::freqShiftLeft, shift }, { P::freqShiftRight, shift } }));

    const auto out = run (Stereo::both (sine (steadyStart + steadyLength, 1000.0, rate, 0.3f)));

    for (const auto* channel : { &out.left, &out.right })
    {
        const auto peak = spectralPeak (*channel, rate, 700.0, 1300.0, steadyStart, steadyLength);
        EXPECT_NEAR (peak.frequency, 1000.0 + shift, 2.0);
        EXPECT_NEAR (peak.amplitude, 0.3, 0.03);

        // The mirror image is suppressed.
        EXPECT_LT (toDecibels (toneAmplitude (*channel, 1000.0 - shift, rate, steadyStart, steadyLength) / 0.3), -30.0);
    }
}

INSTANTIATE_TEST_SUITE_P (Shifts, CorvaleShifterTest, ::testing::Values (50.0, -50.0, 12.5));

TEST_F (CorvaleRenderFixture, AtNoShiftTheEchoKeepsItsSpectrum)
{
    const auto out = run (Stereo::both (sine (steadyStart + steadyLength, 1000.0, rate, 0.3f)));
    const auto peak = spectralPeak (out.left, rate, 700.0, 1300.0, steadyStart, steadyLength);
    EXPECT_NEAR (peak.frequency, 1000.0, 0.5);
    EXPECT_NEAR (toneAmplitude (out.left, 1000.0, rate, steadyStart, steadyLength), 0.3, 0.003);
}

//==============================================================================
namespace
{
/** A 1 kHz tone whose level doubles every 6000 samples (half the 250 ms delay). */
Signal risingTone (int length)
{
    auto s = sine (length, 1000.0, rate, 1.0f);
    for (int i = 0; i < length; ++i)
        s[(size_t) i] *= 0.002f * std::pow (2.0f, (float) i / 6000.0f);
    return s;
}
} // namespace

TEST_F (CorvaleRenderFixture, FullReverseReplacesTheEchoesByReversedChunks)
{
    // Chunks of half the delay time: 6000 samples.
    const auto chunk = 6000;
    const auto length = 8 * chunk;
    const auto input = Stereo::both (risingTone (length));

    const auto forward = run (input);
    processor = makeNeutralProcessor (with ({ { P::reverse, 100.0 } }));
    const auto backward = run (input);

    // Each chunk of the reversed output falls where the input rises; the echoes rise.
    for (int k = 2; k < 8; ++k)
    {
        SCOPED_TRACE (k);
        const auto start = k * chunk;
        EXPECT_GT (rms (backward.left, start + 300, 1500), 1.3 * rms (backward.left, start + chunk - 1800, 1500));
        EXPECT_GT (rms (forward.left, start + chunk - 1800, 1500), 1.3 * rms (forward.left, start + 300, 1500));
    }
}

TEST_F (CorvaleRenderFixture, HalfReverseMixesEchoesAndReversedChunksLinearly)
{
    const auto input = Stereo::both (noise (5 * echoSamples, 4, 0.3f));

    const auto direct = run (input);
    processor = makeNeutralProcessor (with ({ { P::reverse, 100.0 } }));
    const auto reversed = run (input);
    processor = makeNeutralProcessor (with ({ { P::reverse, 50.0 } }));
    const auto half = run (input);

    for (size_t i = 0; i < half.left.size(); ++i)
    {
        ASSERT_NEAR (half.left[i], 0.5f * direct.left[i] + 0.5f * reversed.left[i], 1.0e-6f) << i;
        ASSERT_NEAR (half.right[i], 0.5f * direct.right[i] + 0.5f * reversed.right[i], 1.0e-6f) << i;
    }
}

//==============================================================================
class CorvaleDriveTest : public CorvaleRenderFixture,
                         public ::testing::WithParamInterface<double>
{
};

TEST_P (CorvaleDriveTest, TheDriveSaturatesTheEchoes)
{
    const auto d = (float) GetParam();
    const auto input = Stereo::both (sine (3 * echoSamples, 700.0, rate, 0.6f));

    const auto clean = run (input);
    processor = makeNeutralProcessor (with ({ { P::drive, 100.0 * d } }));
    const auto driven = run (input);

    // (1 - d) x + d S (S (S (4 d x))) of every echo sample.
    for (size_t i = 0; i < clean.left.size(); ++i)
    {
        const auto x = clean.left[i];
        const auto expected = (1.0f - d) * x + d * DriveStage::shape (DriveStage::shape (DriveStage::shape (4.0f * d * x)));
        ASSERT_NEAR (driven.left[i], expected, 1.0e-6f) << i;
    }

    // A full drive squeezes the tone and makes odd harmonics.
    if (d == 1.0f)
    {
        EXPECT_LT (peakMagnitude (driven.left, echoSamples), 0.61f);
        EXPECT_GT (toDecibels (toneAmplitude (driven.left, 2100.0, rate, steadyStart, steadyLength)), -40.0);
        EXPECT_LT (toDecibels (toneAmplitude (clean.left, 2100.0, rate, steadyStart, steadyLength)), -80.0);
    }
}

INSTANTIATE_TEST_SUITE_P (Amounts, CorvaleDriveTest, ::testing::Values (1.0, 0.5, 0.1));

TEST_F (CorvaleRenderFixture, WithTheFilterInTheLoopTheDriveShapesTheInputOfTheLoop)
{
    const Settings inLoop { { P::filterActive, 1.0 }, { P::filterInFeedback, 1.0 }, { P::lpFilterFreq, 20000.0 } };
    auto driven = inLoop;
    driven.push_back ({ P::drive, 100.0 });

    // Feedback 0: the drive before the loop gives the same echo as the drive after it would,
    // but the dry signal is never driven.
    processor = makeNeutralProcessor (with (driven));
    const auto input = Stereo::both (sine (3 * echoSamples, 700.0, rate, 0.6f));
    const auto out = run (input);
    EXPECT_GT (toDecibels (toneAmplitude (out.left, 2100.0, rate, steadyStart, steadyLength)), -40.0);

    processor = makeNeutralProcessor (with (inLoop));
    const auto clean = run (input);
    EXPECT_LT (toDecibels (toneAmplitude (clean.left, 2100.0, rate, steadyStart, steadyLength)), -80.0);
}

//==============================================================================
TEST_F (CorvaleRenderFixture, DuckingLowersTheEchoesWhileTheInputPlaysAndLetsThemGoAfter)
{
    const Settings ducking { { P::duckingActive, 1.0 }, { P::duckingThreshold, -30.0 }, { P::duckingRatio, 10.0 }, { P::duckingAttack, 1.0 }, { P::duckingRelease, 50.0 } };

    // One second of tone, then silence: the echo plays on for a quarter of a second after it.
    const auto toneLength = 48000, length = 2 * 48000;
    auto tone = sine (length, 1000.0, rate, 0.5f);
    std::fill (tone.begin() + toneLength, tone.end(), 0.0f);
    const auto input = Stereo::both (tone);

    const auto free = run (input);
    processor = makeNeutralProcessor (with (ducking));
    const auto ducked = run (input);

    // The key is the summed squares of both inputs: an rms of 0.5, -6 dB, 24 dB over the
    // threshold; ratio 10 takes 90 % of that away.
    const auto expected = (20.0 * std::log10 (0.5) + 30.0) * (1.0 / 10.0 - 1.0);
    const auto measured = toDecibels (rms (ducked.left, 30000, 12000) / rms (free.left, 30000, 12000));
    EXPECT_NEAR (measured, expected, 1.5);

    // After the input stops the ducking lets go with its 50 ms release: little is left of it
    // 0.2 s later, while the echo still plays.
    const auto released = [&] (int from)
    { return toDecibels (rms (ducked.left, toneLength + from, 2400) / rms (free.left, toneLength + from, 2400)); };
    EXPECT_GT (released (4800), released (0) + 3.0);
    EXPECT_GT (released (9600), released (4800));
    EXPECT_NEAR (released (9600), 0.0, 0.6);
}

TEST_F (CorvaleRenderFixture, DuckingOffLeavesTheEchoesAsTheyAre)
{
    auto other = makeNeutralProcessor (with ({ { P::duckingThreshold, -60.0 }, { P::duckingRatio, 100.0 } }));
    const auto input = Stereo::both (noise (3 * echoSamples, 8, 0.5f));
    EXPECT_EQ (run (input).left, run (*other, input).left);
}

//==============================================================================
TEST_F (CorvaleRenderFixture, PolarityInvertsTheEchoOfOneSideOnly)
{
    auto inverted = makeNeutralProcessor (with ({ { P::phaseLeft, 1.0 } }));
    const auto input = Stereo::both (noise (3 * echoSamples, 5, 0.5f));
    const auto a = run (input), b = run (*inverted, input);

    for (size_t i = 0; i < a.left.size(); ++i)
    {
        ASSERT_EQ (b.left[i], -a.left[i]) << i;
        ASSERT_EQ (b.right[i], a.right[i]) << i;
    }
}

TEST_F (CorvaleRenderFixture, PolarityNeverReachesTheDrySignal)
{
    processor = makeNeutralProcessor (with ({ { P::phaseLeft, 1.0 }, { P::phaseRight, 1.0 }, { P::dryWet, 0.0 } }));
    const auto input = Stereo::both (noise (2 * echoSamples, 6, 0.5f));
    const auto out = run (input);
    EXPECT_EQ (out.left, input.left);
    EXPECT_EQ (out.right, input.right);
}

TEST_F (CorvaleRenderFixture, APolarityChangePassesThroughZeroOverARamp)
{
    const auto input = Stereo::both (sine (2 * echoSamples, 300.0, rate, 0.5f));
    auto reference = makeNeutralProcessor();
    const auto expected = run (*reference, input);
    const auto at = 26 * blockSize; // in the echo
    const auto out = run (input, blockSize, [this, at] (int start)
                          { if (start == at) set (P::phaseLeft, 1.0); });

    for (int i = 0; i < 256; ++i)
        ASSERT_NEAR (out.left[(size_t) (at + i)], expected.left[(size_t) (at + i)] * (1.0f - 2.0f * (float) i / 256.0f), 1.0e-6f) << i;

    for (int i = 256; i < 1024; ++i)
        ASSERT_EQ (out.left[(size_t) (at + i)], -expected.left[(size_t) (at + i)]) << i;
}

//==============================================================================
TEST_F (CorvaleRenderFixture, DryWetMixesTheUntouchedInputWithTheEchoes)
{
    const auto input = Stereo { noise (2 * echoSamples, 1, 0.5f), noise (2 * echoSamples, 2, 0.5f) };

    // 0 %: the input, bit for bit.
    processor = makeNeutralProcessor (with ({ { P::dryWet, 0.0 }, { P::leftInputGain, -20.0 }, { P::drive, 50.0 } }));
    auto out = run (input);
    EXPECT_EQ (std::memcmp (out.left.data(), input.left.data(), out.left.size() * sizeof (float)), 0);
    EXPECT_EQ (std::memcmp (out.right.data(), input.right.data(), out.right.size() * sizeof (float)), 0);

    // 100 %: nothing of the input before the echo.
    processor = makeNeutralProcessor();
    out = run (input);
    EXPECT_TRUE (exactlySilent (out.left, 0, echoSamples));

    // 50 %: equal power, sqrt 0.5 of the input before the echo.
    processor = makeNeutralProcessor (with ({ { P::dryWet, 50.0 } }));
    out = run (input);
    const auto dry = (float) std::sqrt (0.5);
    for (int i = 0; i < echoSamples; ++i)
        ASSERT_EQ (out.left[(size_t) i], input.left[(size_t) i] * dry) << i;
}

TEST_F (CorvaleRenderFixture, InputGainsReachTheEchoesOnly)
{
    processor = makeNeutralProcessor (with ({ { P::dryWet, 50.0 }, { P::leftInputGain, -6.0 }, { P::rightInputGain, -91.0 } }));
    const auto input = impulseInput (echoSamples + 2000);
    const auto out = run (input);
    const auto dry = (float) std::sqrt (0.5);

    EXPECT_EQ (out.left[0], 0.5f * dry);
    EXPECT_EQ (out.right[0], 0.5f * dry);

    auto reference = makeNeutralProcessor (with ({ { P::dryWet, 50.0 } }));
    const auto plain = run (*reference, input);
    EXPECT_NEAR (windowEnergy (out.left, echoSamples, 2000) / windowEnergy (plain.left, echoSamples, 2000), std::pow (10.0, -6.0 / 10.0), 1.0e-4);
    EXPECT_TRUE (exactlySilent (out.right, 1, echoSamples + 1999));
}

TEST_F (CorvaleRenderFixture, OutputGainAndLimitersShapeTheSum)
{
    processor = makeNeutralProcessor (with ({ { P::dryWet, 0.0 }, { P::outputGain, -6.0 } }));
    const auto input = Stereo::both (noise (4096, 3, 0.9f));
    const auto out = run (input);
    const auto gain = (float) std::pow (10.0, -6.0 / 20.0);
    for (size_t i = 0; i < input.left.size(); ++i)
        ASSERT_EQ (out.left[i], input.left[i] * gain) << i;

    // Below 4.0 the limiters do nothing; a sustained 5.0 is pulled toward 0.99, 1/64 of the way
    // per sample.
    processor = makeNeutralProcessor (with ({ { P::dryWet, 0.0 } }));
    auto loud = Stereo::both (Signal (4096, 3.99f));
    EXPECT_EQ (run (loud).left, loud.left);

    loud = Stereo::both (Signal (4096, 5.0f));
    const auto limited = run (loud).left;
    EXPECT_NEAR (limited[0], 5.0f * (1.0f + (0.99f / 5.0f - 1.0f) / 64.0f), 1.0e-5f);
    EXPECT_NEAR (limited.back(), 0.99f, 1.0e-3f);
}

TEST_F (CorvaleProcessorRenderFixture, AMonoInputFeedsBothSidesAndBothDryChannels)
{
    const Settings settings { { P::dryWet, 50.0 }, { P::timeRight, 0.125 }, { P::feedbackLeft, 40.0 } };

    processor = std::make_unique<CorvaleAudioProcessor>();
    setNeutral (*processor);
    with (settings) (*processor);
    processor->setPlayConfigDetails (1, 2, rate, blockSize);
    processor->prepareToPlay (rate, blockSize);
    settle (*processor);

    // The same as a stereo input with the signal on both sides, whatever the host left in the
    // output-only channel.
    auto stereo = makeNeutralProcessor (with (settings));
    const auto signal = noise (3 * echoSamples, 9, 0.5f);
    const auto expected = run (*stereo, Stereo::both (signal));
    const auto out = run (Stereo { signal, Signal (signal.size(), 0.7f) });

    EXPECT_EQ (out.left, expected.left);
    EXPECT_EQ (out.right, expected.right);
}
