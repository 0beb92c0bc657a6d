#include <gtest/gtest.h>

#include "plugin/engine/shifter/FrequencyShifter.h"
#include "support/AllocationCounter.h"
#include "support/SignalFixtures.h"

#include <cstring>
#include <memory>

namespace
{

using namespace vantor::test;

constexpr double rate = 44100.0;
constexpr int settle = 4096;  // samples left for the all-passes and output filters to settle
constexpr int window = 16384; // samples measured after that

std::unique_ptr<FrequencyShifter> makeShifter (float shift, double sampleRate = rate)
{
    auto shifter = std::make_unique<FrequencyShifter>();
    shifter->prepare ({ sampleRate, 512 });
    shifter->setFrequency (shift);
    return shifter;
}

Signal runThrough (FrequencyShifter& shifter, Signal signal)
{
    for (auto& sample : signal)
        sample = shifter.processSample (sample);

    return signal;
}

/** Gain from input to output at frequency, both measured over the same settled window. */
double measuredGainDb (FrequencyShifter& shifter, double frequency, double sampleRate = rate)
{
    const auto input = sine (settle + window, frequency, sampleRate, 0.5f);
    const auto output = runThrough (shifter, input);
    return toDecibels (toneAmplitude (output, frequency, sampleRate, settle, window)
                       / toneAmplitude (input, frequency, sampleRate, settle, window));
}

//==============================================================================

struct ShiftCase
{
    double input;
    float shift;
    double sampleRate;
};

void PrintTo (const ShiftCase& c, std::ostream* os) { *os << c.input << " Hz shifted " << c.shift << " Hz at " << c.sampleRate << " Hz"; }

class Shifts : public ::testing::TestWithParam<ShiftCase>
{};

TEST_P (Shifts, MovesTheToneByTheShiftAndCancelsItsImage)
{
    const auto [frequency, shift, sampleRate] = GetParam();
    auto shifter = makeShifter (shift, sampleRate);
    const auto output = runThrough (*shifter, sine (settle + window, frequency, sampleRate, 0.5f));

    const auto wanted = frequency + shift;
    const auto image = frequency - shift;
    const auto peak = spectralPeak (output, sampleRate, 0.5 * std::min (wanted, image), 2.0 * std::max (wanted, image), settle, window);
    EXPECT_NEAR (peak.frequency, wanted, 0.5);

    const auto level = toneAmplitude (output, wanted, sampleRate, settle, window);
    EXPECT_NEAR (toDecibels (level / 0.5), 0.0, 0.2);
    EXPECT_LT (toDecibels (toneAmplitude (output, image, sampleRate, settle, window) / level), -45.0);
    EXPECT_LT (toDecibels (toneAmplitude (output, frequency, sampleRate, settle, window) / level), -60.0);
}

INSTANTIATE_TEST_SUITE_P (FrequencyShifter, Shifts,
                          ::testing::Values (ShiftCase { 1000.0, 50.0f, rate }, ShiftCase { 1000.0, -50.0f, rate },
                                             ShiftCase { 300.0, 100.0f, rate }, ShiftCase { 5000.0, -100.0f, rate },
                                             ShiftCase { 8000.0, 25.0f, rate }, ShiftCase { 1000.0, 50.0f, 96000.0 },
                                             ShiftCase { 1000.0, -50.0f, 48000.0 }));

TEST (FrequencyShifter, AtZeroHertzTheResponseIsFlatApartFromThe40HzHighPass)
{
    const auto highPassDb = [] (double f)
    {
        return -10.0 * std::log10 (1.0 + std::pow (std::tan (juce::MathConstants<double>::pi * 40.0 / rate) / std::tan (juce::MathConstants<double>::pi * f / rate), 4.0));
    };

    for (const auto f : { 100.0, 150.0, 200.0, 300.0, 500.0, 700.0, 1000.0, 1500.0, 2000.0, 3000.0, 5000.0, 7000.0, 10000.0 })
    {
        SCOPED_TRACE (f);
        auto shifter = makeShifter (0.0f);
        const auto gain = measuredGainDb (*shifter, f);

        // The all-pass branch itself is flat; what remains is the high-pass, which is still
        // 0.11 dB down at 100 Hz (a second-order Butterworth at 40 Hz) and under 0.1 dB above.
        EXPECT_NEAR (gain - highPassDb (f), 0.0, 0.02);

        if (f >= 105.0)
        {
            EXPECT_NEAR (gain, 0.0, 0.1);
        }
    }

    auto atCorner = makeShifter (0.0f);
    EXPECT_NEAR (measuredGainDb (*atCorner, 40.0), -3.01, 0.05);
}

TEST (FrequencyShifter, RumbleAndContentNearNyquistLoseLevelOnEveryPass)
{
    auto low = makeShifter (0.0f);
    EXPECT_LT (measuredGainDb (*low, 20.0), -12.0);

    auto high = makeShifter (0.0f);
    EXPECT_LT (measuredGainDb (*high, 22000.0), -12.0);

    auto shifted = makeShifter (30.0f);
    const auto output = runThrough (*shifted, sine (settle + window, 15.0, rate, 0.5f));
    EXPECT_LT (toDecibels (toneAmplitude (output, 45.0, rate, settle, window) / 0.5), -2.0);
    EXPECT_LT (toDecibels (toneAmplitude (output, 15.0, rate, settle, window) / 0.5), -20.0);
}

TEST (FrequencyShifter, SwitchingToZeroFadesTheShiftedSumOutSmoothly)
{
    auto shifter = makeShifter (50.0f);
    const auto input = sine (settle + 2 * window, 1000.0, rate, 0.5f);
    Signal output;

    for (size_t n = 0; n < input.size(); ++n)
    {
        if (n == (size_t) settle)
            shifter->setFrequency (0.0f);

        output.push_back (shifter->processSample (input[n]));
    }

    // A one-pole approach of 1/128 per sample: a few hundred samples to fade, with no step.
    const auto toneStep = 0.5f * (float) (juce::MathConstants<double>::twoPi * 1050.0 / rate);
    EXPECT_LT (largestStep (output, settle - 100, 2000), 1.1f * toneStep);

    const auto lateStart = settle + 1000;
    EXPECT_LT (toDecibels (toneAmplitude (output, 1050.0, rate, lateStart, window) / 0.5), -60.0);
    EXPECT_NEAR (toDecibels (toneAmplitude (output, 1000.0, rate, lateStart, window) / 0.5), 0.0, 0.05);

    // And back: a non-zero shift fades the shifted sum in again.
    shifter->setFrequency (-50.0f);
    const auto back = runThrough (*shifter, sine (settle + window, 1000.0, rate, 0.5f));
    EXPECT_NEAR (toDecibels (toneAmplitude (back, 950.0, rate, settle, window) / 0.5), 0.0, 0.2);
}

TEST (FrequencyShifter, ResetAndPreparationRestartFromRest)
{
    const auto input = noise (6000, 81, 0.5f);

    auto reference = makeShifter (37.0f);
    const auto expected = runThrough (*reference, input);

    // Used, then reset: it must give exactly what a fresh one gives.
    auto used = makeShifter (37.0f);
    runThrough (*used, noise (5000, 82));
    used->reset();
    EXPECT_EQ (runThrough (*used, input), expected);

    // Prepared again at the same rate: the same.
    runThrough (*used, noise (5000, 83));
    used->prepare ({ rate, 1024 });
    EXPECT_EQ (runThrough (*used, input), expected);

    // Moved to another rate and back: coefficients and oscillators follow the rate.
    used->prepare ({ 96000.0, 512 });
    used->prepare ({ rate, 512 });
    EXPECT_EQ (runThrough (*used, input), expected);
}

TEST (FrequencyShifter, SilenceAfterSoundEndsInExactZeros)
{
    // The output filters flush tiny values, so the loop carries no denormals once a sound has
    // died away.
    auto shifter = makeShifter (20.0f);
    runThrough (*shifter, sine (8000, 500.0, rate, 0.9f));
    const auto tail = runThrough (*shifter, silence (3 * (int) rate));

    EXPECT_TRUE (allFinite (tail));
    EXPECT_EQ (peakMagnitude (tail, 2 * (int) rate), 0.0f);
}

TEST (FrequencyShifter, ProcessingAllocatesNothing)
{
    auto shifter = makeShifter (10.0f);
    auto block = noise (4096, 91);

    const auto counts = countAllocations ([&]
                                          {
        for (auto& sample : block)
            sample = shifter->processSample (sample);

        shifter->setFrequency (-80.0f);
        shifter->reset();

        for (auto& sample : block)
            sample = shifter->processSample (sample); });

    EXPECT_EQ (counts.allocations, 0u);
    EXPECT_TRUE (allFinite (block));
}

} // namespace

//==============================================================================
namespace
{
struct PairsCase
{
    FrequencyShifter::Lanes lanes;
    bool takeShortcuts;
};

void PrintTo (const PairsCase& c, std::ostream* os)
{
    const auto* name = c.lanes == FrequencyShifter::Lanes::best ? "best lanes" : c.lanes == FrequencyShifter::Lanes::avxOnly ? "AVX lanes"
                                                                                                                             : "narrow lanes";
    *os << name << (c.takeShortcuts ? ", shortcuts" : "");
}

class ShifterPairs : public ::testing::TestWithParam<PairsCase>
{};

} // namespace

TEST_P (ShifterPairs, GiveExactlyWhatEachChannelGivesAlone)
{
    // Two channels with different shifts (and stretches at 0 Hz, where the oscillators stand
    // still), in runs of odd lengths: the pair path must give the per-sample results bit for bit,
    // and leave the same states behind.
    const auto [lanes, takeShortcuts] = GetParam();
    FrequencyShifter pairLeft, pairRight, aloneLeft, aloneRight;

    for (auto* s : { &pairLeft, &pairRight, &aloneLeft, &aloneRight })
        s->prepare ({ rate, 512 });

    auto inputLeft = noise (40000, 3, 0.7f);
    auto inputRight = noise (40000, 4, 0.7f);

    // Near the end, a stretch of zeros of both signs (silence as the loop can deliver it), then
    // values so large that the branches overflow a float, where the shortcut at 0 Hz must step
    // aside.
    for (size_t i = 36000; i < 39000; ++i)
        inputLeft[i] = inputRight[i] = (i % 3 == 0) ? -0.0f : 0.0f;

    for (size_t i = 39500; i < inputLeft.size(); ++i)
    {
        inputLeft[i] *= 3.0e38f;
        inputRight[i] = i % 2 == 0 ? 3.0e38f : -3.0e38f;
    }

    const float shifts[][2] { { 0.0f, 0.0f }, { 12.5f, 0.0f }, { 0.0f, -30.0f }, { 80.0f, -80.0f }, { 0.0f, 0.0f } };
    auto left = inputLeft;
    auto right = inputRight;
    juce::Random random (11);

    for (size_t start = 0, run = 0; start < left.size(); ++run)
    {
        const auto n = juce::jmin ((size_t) (1 + random.nextInt (900)), left.size() - start);
        const auto& shift = shifts[(run / 6) % std::size (shifts)];
        pairLeft.setFrequency (shift[0]);
        aloneLeft.setFrequency (shift[0]);
        pairRight.setFrequency (shift[1]);
        aloneRight.setFrequency (shift[1]);

        FrequencyShifter::processPairs (pairLeft, pairRight, left.data() + start, right.data() + start, (int) n, takeShortcuts, lanes);

        for (auto i = start; i < start + n; ++i)
        {
            const auto l = aloneLeft.processSample (inputLeft[i]);
            const auto r = aloneRight.processSample (inputRight[i]);
            ASSERT_EQ (std::memcmp (&l, &left[i], sizeof (float)), 0) << "left at " << i;
            ASSERT_EQ (std::memcmp (&r, &right[i], sizeof (float)), 0) << "right at " << i;
        }

        start += n;
    }
}

TEST_P (ShifterPairs, GiveExactlyWhatEachChannelGivesAloneWhileSoundDiesAway)
{
    // Sound, then silence long enough for the output filters' outputs to shrink to the flush
    // level and below, and sound again, at a steady shift (the oscillators moving) and at 0 Hz
    // (branch B alone), in runs of odd lengths: bit for bit what each channel gives alone.
    const auto [lanes, takeShortcuts] = GetParam();
    const float shifts[][2] { { 12.5f, -30.0f }, { 0.0f, 0.0f } };

    for (const auto& shift : shifts)
    {
        FrequencyShifter pairLeft, pairRight, aloneLeft, aloneRight;

        for (auto* s : { &pairLeft, &pairRight, &aloneLeft, &aloneRight })
            s->prepare ({ rate, 512 });

        pairLeft.setFrequency (shift[0]);
        aloneLeft.setFrequency (shift[0]);
        pairRight.setFrequency (shift[1]);
        aloneRight.setFrequency (shift[1]);

        auto inputLeft = noise (60000, 5, 0.5f);
        auto inputRight = noise (60000, 6, 0.5f);

        for (size_t i = 4000; i < 56000; ++i)
            inputLeft[i] = inputRight[i] = 0.0f;

        auto left = inputLeft;
        auto right = inputRight;
        juce::Random random (13);

        for (size_t start = 0; start < left.size();)
        {
            const auto n = juce::jmin ((size_t) (1 + random.nextInt (700)), left.size() - start);
            FrequencyShifter::processPairs (pairLeft, pairRight, left.data() + start, right.data() + start, (int) n, takeShortcuts, lanes);

            for (auto i = start; i < start + n; ++i)
            {
                const auto l = aloneLeft.processSample (inputLeft[i]);
                const auto r = aloneRight.processSample (inputRight[i]);
                ASSERT_EQ (std::memcmp (&l, &left[i], sizeof (float)), 0) << "left at " << i << ", shift " << shift[0];
                ASSERT_EQ (std::memcmp (&r, &right[i], sizeof (float)), 0) << "right at " << i << ", shift " << shift[1];
            }

            start += n;
        }
    }
}

TEST_P (ShifterPairs, AndABandPassPairBesideThemGiveWhatEachGivesAlone)
{
    // The shifters with a band-pass pair on samples of its own: sound, a silence long enough for
    // the shifters' outputs to reach the flush level (their chunks' tails then run again), and
    // sound again, at moving shifts, at 0 Hz and while the ramps hand over, in runs of odd
    // lengths down to single samples. The band-pass takes stretches of zeros of both signs,
    // from rest, at a centre where the rotation's cosine is negative (a -0 input then leaves
    // other signed zeros than +0 does), and tiny values. Bit for bit: the shifters as each
    // channel gives alone, the band-pass as each filter's processSample() gives on x + 0.0f.
    const auto [lanes, takeShortcuts] = GetParam();
    FrequencyShifter pairLeft, pairRight, aloneLeft, aloneRight;

    for (auto* s : { &pairLeft, &pairRight, &aloneLeft, &aloneRight })
        s->prepare ({ rate, 512 });

    brevin::FS1Filter bandLeft, bandRight, referenceLeft, referenceRight;

    for (auto* f : { &bandLeft, &bandRight, &referenceLeft, &referenceRight })
        f->prepare ({ rate, 512 });

    for (auto* f : { &bandLeft, &referenceLeft })
    {
        f->setCentre (15000.0f);
        f->setBandwidth (juce::MathConstants<float>::pi * 600.0f);
    }

    for (auto* f : { &bandRight, &referenceRight })
    {
        f->setCentre (700.0f);
        f->setBandwidth (juce::MathConstants<float>::pi * 90.0f);
    }

    const auto length = 70000;
    auto inputLeft = noise (length, 7, 0.5f);
    auto inputRight = noise (length, 8, 0.5f);
    auto echoLeft = noise (length, 9, 0.5f);
    auto echoRight = noise (length, 10, 0.5f);

    for (size_t i = 0; i < 3000; ++i)
        echoLeft[i] = echoRight[i] = (i % 3 == 0) ? -0.0f : 0.0f;

    for (size_t i = 4000; i < 56000; ++i)
    {
        inputLeft[i] = inputRight[i] = 0.0f;
        echoLeft[i] = i % 2 == 0 ? -0.0f : 1.0e-30f * echoLeft[i];
        echoRight[i] = i % 5 == 0 ? -0.0f : 0.0f;
    }

    const float shifts[][2] { { 12.5f, -30.0f }, { 0.0f, 0.0f }, { 12.5f, 0.0f }, { 0.0f, 0.0f }, { 80.0f, -80.0f } };
    auto left = inputLeft, right = inputRight, bandOutLeft = echoLeft, bandOutRight = echoRight;
    juce::Random random (17);

    for (size_t start = 0, run = 0; start < left.size(); ++run)
    {
        const auto n = juce::jmin ((size_t) (random.nextInt (4) == 0 ? 1 + random.nextInt (12) : 1 + random.nextInt (700)),
                                   left.size() - start);
        const auto& shift = shifts[(run / 9) % std::size (shifts)];
        pairLeft.setFrequency (shift[0]);
        aloneLeft.setFrequency (shift[0]);
        pairRight.setFrequency (shift[1]);
        aloneRight.setFrequency (shift[1]);

        const FrequencyShifter::BandPassPair band { bandLeft, bandRight, bandOutLeft.data() + start, bandOutRight.data() + start };
        FrequencyShifter::processPairs (pairLeft, pairRight, left.data() + start, right.data() + start, (int) n, takeShortcuts, lanes, band);

        for (auto i = start; i < start + n; ++i)
        {
            const auto l = aloneLeft.processSample (inputLeft[i]);
            const auto r = aloneRight.processSample (inputRight[i]);
            const auto bl = referenceLeft.processSample (echoLeft[i] + 0.0f);
            const auto br = referenceRight.processSample (echoRight[i] + 0.0f);
            ASSERT_EQ (std::memcmp (&l, &left[i], sizeof (float)), 0) << "left at " << i;
            ASSERT_EQ (std::memcmp (&r, &right[i], sizeof (float)), 0) << "right at " << i;
            ASSERT_EQ (std::memcmp (&bl, &bandOutLeft[i], sizeof (float)), 0) << "band-pass left at " << i;
            ASSERT_EQ (std::memcmp (&br, &bandOutRight[i], sizeof (float)), 0) << "band-pass right at " << i;
        }

        start += n;
    }
}

INSTANTIATE_TEST_SUITE_P (FrequencyShifter, ShifterPairs,
                          ::testing::Values (PairsCase { FrequencyShifter::Lanes::best, true }, PairsCase { FrequencyShifter::Lanes::best, false },
                                             PairsCase { FrequencyShifter::Lanes::avxOnly, true }, PairsCase { FrequencyShifter::Lanes::avxOnly, false },
                                             PairsCase { FrequencyShifter::Lanes::narrow, true }, PairsCase { FrequencyShifter::Lanes::narrow, false }));
