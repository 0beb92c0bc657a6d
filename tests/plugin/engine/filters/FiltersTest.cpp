/*
 * Measures the filters against figures worked out from theory and checks how they behave while
 * their settings change. Most response tests prepare a filter, set it, record its impulse response
 * and evaluate that at chosen frequencies, giving gains at DC, the cut-off, the band edges and
 * Nyquist. Others compare two filters sample by sample or coefficient by coefficient, where one
 * takes a different route to the same settings. The switchable filter is checked against a
 * crossfade rebuilt from separately run members, and the linear glide by counting its steps.
 */
#include <gtest/gtest.h>

#include "plugin/engine/filters/FS1Filter.h"
#include "plugin/engine/dsp/LinearGlide.h"
#include "plugin/engine/filters/SwitchableFilter.h"
#include "plugin/engine/filters/VantorHPLPFiltersSerie12dB.h"
#include "plugin/engine/filters/VantorHiPassFilter.h"
#include "plugin/engine/filters/VantorHiPassFilter12dB.h"
#include "plugin/engine/filters/VantorLowPassFilter.h"
#include "plugin/engine/filters/VantorLowPassFilter12dB.h"
#include "support/AllocationCounter.h"
#include "support/SignalFixtures.h"

#include <complex>
#include <cstring>
#include <limits>
#include <memory>

namespace
{

using namespace vantor::test;

constexpr double rate = 44100.0;
// 65536 samples, about 1.5 s at 44.1 kHz and 0.34 s at 192 kHz. That is long enough for a 20 Hz
// filter to die away, so cutting the response off there does not affect the measured gains.
constexpr int responseLength = 1 << 16;

// The signal is taken by value and overwritten, so the caller's copy stays as it was. The filter
// keeps its state afterwards; a second call continues from where the first ended.
Signal runThrough (brevin::BrevinFilter& filter, Signal signal)
{
    for (auto& sample : signal)
        sample = filter.processSample (sample);

    return signal;
}

/** The filter's frequency response, measured from its impulse response. */
struct Response
{
    std::vector<double> h;

    // The reset before the impulse keeps earlier samples out of the measurement, and the one after
    // it hands the filter back at rest. Settings must be made before construction, because later
    // changes do not reach the stored response.
    explicit Response (brevin::BrevinFilter& filter, int length = responseLength)
    {
        filter.reset();
        const auto out = runThrough (filter, impulse (length));
        h.assign (out.begin(), out.end());
        filter.reset();
    }

    // Evaluates the Fourier sum of h at a single frequency. The sample rate has to be the one the
    // filter was prepared with, since h itself carries no rate.
    double gainAt (double frequency, double sampleRate = rate) const
    {
        const auto w = -juce::MathConstants<double>::twoPi * frequency / sampleRate;
        const std::complex<double> rotation (std::cos (w), std::sin (w));
        std::complex<double> phasor (1.0, 0.0), sum (0.0, 0.0);

        for (const auto value : h)
        {
            sum += value * phasor;
            // Turning the phasor by a fixed angle per sample replaces a sine and cosine per term.
            // At 0 Hz the rotation is 1 and the result is the plain sum of h; at Nyquist it is -1
            // and the signs alternate.
            phasor *= rotation;
        }

        return std::abs (sum);
    }

    double dbAt (double frequency, double sampleRate = rate) const { return toDecibels (gainAt (frequency, sampleRate)); }

    /** The largest gain on a logarithmic grid from 5 Hz to Nyquist. */
    double largestGain (double sampleRate = rate) const
    {
        double largest = 0.0;

        for (double f = 5.0; f < 0.5 * sampleRate; f *= 1.02)
            largest = std::max (largest, gainAt (f, sampleRate));

        // The grid starts at 5 Hz and stops short of Nyquist, so both ends are added by hand. A
        // high-pass has its largest gain at Nyquist, a low-pass at DC.
        return std::max ({ largest, gainAt (0.0, sampleRate), gainAt (0.5 * sampleRate, sampleRate) });
    }
};

template <typename Filter>
std::unique_ptr<Filter> preparedAt (double sampleRate)
{
    auto filter = std::make_unique<Filter>();
    filter->prepare ({ sampleRate, 512 });
    return filter;
}

//==============================================================================
// 24 dB ladders

struct CutoffCase
{
    double sampleRate;
    float cutoff;
};

// GoogleTest finds this overload through the namespace of the argument and uses it to name the
// case in failure messages. It has to stay in the same namespace as CutoffCase.
void PrintTo (const CutoffCase& c, std::ostream* os) { *os << c.cutoff << " Hz at " << c.sampleRate << " Hz"; }

class LadderCutoffs : public ::testing::TestWithParam<CutoffCase>
{};

TEST_P (LadderCutoffs, LowPassIsUnityAtDcAndTwelveDecibelsDownAtTheCutoff)
{
    const auto [sampleRate, cutoff] = GetParam();
    auto filter = preparedAt<brevin::VantorLowPassFilter> (sampleRate);
    filter->setCutoff (cutoff);
    const Response response (*filter);

    EXPECT_NEAR (response.dbAt (0.0, sampleRate), 0.0, 0.001);
    // Each of the four poles passes 1 / sqrt (2) at the cut-off, so together they pass 1/4, and 20
    // * log10 (0.25) = -12.041 dB.
    EXPECT_NEAR (response.dbAt (cutoff, sampleRate), -12.041, 0.01);
    EXPECT_LE (response.largestGain (sampleRate), 1.0 + 1.0e-6);

    // Four poles: about 24 dB per octave once well past the cut-off, and nothing at Nyquist.
    if (4.0 * cutoff < 0.25 * sampleRate)
    {
        // Two octaves up, four plain poles give 1 / (1 + 4^2)^2 = 1 / 289, or about -49 dB, so the
        // limit leaves some 5 dB. The condition skips cut-offs such as 5000 Hz at 44.1 kHz, whose
        // fourfold is too close to Nyquist.
        EXPECT_LT (response.dbAt (4.0 * cutoff, sampleRate), -44.0);
    }

    EXPECT_LT (response.dbAt (0.5 * sampleRate, sampleRate), -120.0);
}

TEST_P (LadderCutoffs, HighPassMirrorsTheLowPass)
{
    const auto [sampleRate, cutoff] = GetParam();
    auto filter = preparedAt<brevin::VantorHiPassFilter> (sampleRate);
    filter->setCutoff (cutoff);
    const Response response (*filter);

    // The pass band of a high-pass ends at Nyquist, so unity is checked there and the deep zero at
    // DC, the reverse of the low-pass test.
    EXPECT_NEAR (response.dbAt (0.5 * sampleRate, sampleRate), 0.0, 0.001);
    EXPECT_NEAR (response.dbAt (cutoff, sampleRate), -12.041, 0.01);
    EXPECT_LE (response.largestGain (sampleRate), 1.0 + 1.0e-6);

    // Skips the 20 Hz cases, where a quarter of the cut-off would be 5 Hz. From 100 Hz upwards the
    // check runs, at 25 Hz for that case.
    if (0.25 * cutoff > 10.0)
    {
        EXPECT_LT (response.dbAt (0.25 * cutoff, sampleRate), -44.0);
    }

    EXPECT_LT (response.dbAt (0.0, sampleRate), -120.0);
}

INSTANTIATE_TEST_SUITE_P (Filters, LadderCutoffs,
                          ::testing::Values (CutoffCase { 44100.0, 20.0f }, CutoffCase { 44100.0, 100.0f },
                                             CutoffCase { 44100.0, 1000.0f }, CutoffCase { 44100.0, 5000.0f },
                                             CutoffCase { 44100.0, 15000.0f }, CutoffCase { 96000.0, 1000.0f },
                                             CutoffCase { 192000.0, 20.0f }));

TEST (Filters, LowPassStopBandIsDeep)
{
    // With the input term short of one factor g the stop band would floor near -30 dB.
    auto filter = preparedAt<brevin::VantorLowPassFilter> (rate);
    filter->setCutoff (1000.0f);
    const Response response (*filter);

    // With pre-warped poles, 5 kHz lies at tan (pi * 5000 / 44100) / tan (pi * 1000 / 44100),
    // about 5.21 times the cut-off. Four poles then give 1 / (1 + 5.21^2)^2, or about -58 dB; the
    // same sum gives about -87 dB at 10 kHz.
    EXPECT_LT (response.dbAt (5000.0), -50.0);
    EXPECT_LT (response.dbAt (10000.0), -80.0);
    EXPECT_LT (response.dbAt (20000.0), -110.0);
}

TEST (Filters, FullResonanceScalesTheInputAndPeaksAtTheCutoff)
{
    // k = 3.8 and an input gain of 1 / 4.8: DC passes at 1 / 4.8^2, and at the cut-off, where
    // four stages give a quarter of the level and half a turn of phase, the loop lifts it to
    // (1 / 4.8) * 0.25 / (1 - 0.95).
    for (const auto useHighPass : { false, true })
    {
        SCOPED_TRACE (useHighPass ? "high-pass" : "low-pass");
        // The two kinds share only the base class here, so each is set up through its own type and
        // then moved into this pointer for measuring.
        std::unique_ptr<brevin::BrevinFilter> filter;

        if (useHighPass)
        {
            auto hp = preparedAt<brevin::VantorHiPassFilter> (rate);
            hp->setCutoff (1000.0f);
            hp->setResonance (1.0f);
            filter = std::move (hp);
        }
        else
        {
            auto lp = preparedAt<brevin::VantorLowPassFilter> (rate);
            lp->setCutoff (1000.0f);
            lp->setResonance (1.0f);
            filter = std::move (lp);
        }

        const Response response (*filter);
        const auto passBand = useHighPass ? 0.5 * rate : 0.0;
        // 1 / (4.8 * 4.8) is about 0.0434. The high-pass is measured at Nyquist instead of DC, and
        // both kinds must give the same figure.
        EXPECT_NEAR (response.gainAt (passBand), 1.0 / (4.8 * 4.8), 1.0e-4);
        // The expected peak is 0.25 / 0.05 / 4.8, about 1.04, so even at full resonance the
        // cut-off comes out close to unity.
        EXPECT_NEAR (response.gainAt (1000.0), 0.25 / 0.05 / 4.8, 0.01);
    }
}

TEST (Filters, SettersRecomputeOnlyOnChangeAndKeepTheirState)
{
    // Setting the same cut-off again mid-signal must leave the output identical to not setting it.
    auto a = preparedAt<brevin::VantorLowPassFilter> (rate);
    auto b = preparedAt<brevin::VantorLowPassFilter> (rate);
    a->setCutoff (800.0f);
    b->setCutoff (800.0f);
    const auto input = noise (2000, 7);

    for (size_t n = 0; n < input.size(); ++n)
    {
        b->setCutoff (800.0f);
        // Only b is given a resonance, so the match also requires an untouched filter to behave as
        // if its resonance were 0.
        b->setResonance (0.0f);
        ASSERT_EQ (a->processSample (input[n]), b->processSample (input[n]));
    }
}

TEST (Filters, LowPassSteeredOverAPieceGivesEachSetterCallsCoefficients)
{
    // Pieces of settings against setCutoffAndResonance() sample by sample: sweeps, held
    // stretches, cut-offs above Nyquist that clamp to the one in use, zeros of either sign and
    // NaN, with the resonance held, moving and flipping the sign of zero; odd lengths and
    // pieces longer than a chunk. Every coefficient and the filter left behind must match.
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    juce::Random random (17);

    for (int round = 0; round < 40; ++round)
    {
        const auto n = 1 + random.nextInt (150);
        std::vector<float> cutoffs ((size_t) n), resonances ((size_t) n);

        for (int i = 0; i < n; ++i)
        {
            // Pick 0 asks for more than the 22050 Hz Nyquist, 1 repeats the previous value, 2
            // gives a zero of random sign. Pick 3 gives NaN in every fifth round only; in the
            // others it falls through to a random cut-off from 20 to about 15020 Hz, as the
            // remaining picks do.
            const auto pick = random.nextInt (10);
            cutoffs[(size_t) i] = pick == 0                     ? 30000.0f
                                  : pick == 1                   ? (i > 0 ? cutoffs[(size_t) i - 1] : 500.0f)
                                  : pick == 2                   ? (random.nextBool() ? 0.0f : -0.0f)
                                  : pick == 3 && round % 5 == 0 ? nan
                                                                : 20.0f + 15000.0f * random.nextFloat();
            const auto held = round % 3 == 0;
            // NaN resonances can occur only in rounds divisible by 7 that are not held, which
            // leaves 7, 14, 28 and 35. That keeps most rounds free of NaN, so ordinary values are
            // compared as well.
            resonances[(size_t) i] = held                                         ? 0.4f
                                     : random.nextInt (4) == 0                    ? (random.nextBool() ? 0.0f : -0.0f)
                                     : random.nextInt (20) == 0 && round % 7 == 0 ? nan
                                                                                  : random.nextFloat();
        }

        brevin::VantorLowPassFilter single, piece;

        for (auto* f : { &single, &piece })
        {
            f->prepare ({ 44100.0f, 512 });
            // Even rounds start at the Nyquist limit, so a first pick of 30000 Hz clamps to the
            // cut-off already in use. Odd rounds start from an ordinary one.
            f->setCutoffAndResonance (round % 2 == 0 ? 30000.0f : 1000.0f, 0.0f);
        }

        std::vector<brevin::VantorLowPassFilter::Coefficients> steered ((size_t) n);
        // One call takes the whole piece and writes one set of coefficients per sample. The loop
        // below replays the same settings through the setter and compares after each one.
        piece.steer (cutoffs.data(), resonances.data(), steered.data(), n);

        for (int i = 0; i < n; ++i)
        {
            single.setCutoffAndResonance (cutoffs[(size_t) i], resonances[(size_t) i]);
            const auto expected = single.getCoefficients();
            // Bytes are compared because NaN never equals itself as a float, and because zeros of
            // opposite sign would pass as equal.
            ASSERT_EQ (std::memcmp (&expected, &steered[(size_t) i], sizeof (expected)), 0) << "round " << round << ", sample " << i;
        }

        const auto a = single.getCoefficients(), b = piece.getCoefficients();
        EXPECT_EQ (std::memcmp (&a, &b, sizeof (a)), 0) << "round " << round;
        const auto ca = single.getCutoff(), cb = piece.getCutoff();
        const auto ra = single.getResonance(), rb = piece.getResonance();
        EXPECT_EQ (std::memcmp (&ca, &cb, sizeof (ca)), 0);
        EXPECT_EQ (std::memcmp (&ra, &rb, sizeof (ra)), 0);

        // What the filters derive later (the stage power behind the normaliser) matches too.
        single.setResonance (0.9f);
        // A new resonance with an unchanged cut-off makes both filters work from what they kept of
        // the earlier settings. A stale value left by the piecewise route would show only now.
        piece.setResonance (0.9f);
        const auto after = single.getCoefficients(), pieceAfter = piece.getCoefficients();
        EXPECT_EQ (std::memcmp (&after, &pieceAfter, sizeof (after)), 0) << "round " << round;
    }
}

TEST (Filters, CutoffsAboveNyquistAreHeldAtNyquist)
{
    auto filter = preparedAt<brevin::VantorLowPassFilter> (rate);
    filter->setCutoff (40000.0f);
    EXPECT_EQ (filter->getCutoff(), 22050.0f);

    const auto out = runThrough (*filter, noise (4096, 3));
    EXPECT_TRUE (allFinite (out));
    // A loose bound: it catches a filter that becomes unstable at the limit, not small deviations
    // in level.
    EXPECT_LT (peakMagnitude (out), 2.0f);
}

//==============================================================================
// 12 dB kinds

TEST (Filters, TwelveDecibelPairIsSixDecibelsDownAtEachCutoff)
{
    auto lowPass = preparedAt<brevin::VantorLowPassFilter12dB> (rate);
    lowPass->setCutoff (2000.0f);
    const Response lp (*lowPass);
    EXPECT_NEAR (lp.dbAt (0.0), 0.0, 0.001);
    // Two poles pass (1 / sqrt (2))^2 = 1/2 at the cut-off, and 20 * log10 (0.5) = -6.021 dB.
    EXPECT_NEAR (lp.dbAt (2000.0), -6.021, 0.01);
    EXPECT_LT (lp.dbAt (8000.0), -20.0);
    EXPECT_LT (lp.dbAt (0.5 * rate), -120.0);
    EXPECT_LE (lp.largestGain(), 1.0 + 1.0e-6);

    auto highPass = preparedAt<brevin::VantorHiPassFilter12dB> (rate);
    highPass->setCutoff (2000.0f);
    const Response hp (*highPass);
    EXPECT_NEAR (hp.dbAt (0.5 * rate), 0.0, 0.001);
    EXPECT_NEAR (hp.dbAt (2000.0), -6.021, 0.01);
    EXPECT_LT (hp.dbAt (500.0), -22.0);
    EXPECT_LT (hp.dbAt (0.0), -120.0);
    EXPECT_LE (hp.largestGain(), 1.0 + 1.0e-6);
}

/** The gain of one pre-warped one-pole stage at f, for a cut-off fc. */
double onePoleGain (double f, double fc, bool highPass, double sampleRate = rate)
{
    // The ratio of the two tangents stands in for f / fc, as the bilinear transform bends the
    // frequency axis. At f = fc it is 1, so low-pass and high-pass both give 1 / sqrt (2); towards
    // Nyquist it grows without bound.
    const auto ratio = std::tan (juce::MathConstants<double>::pi * f / sampleRate)
                       / std::tan (juce::MathConstants<double>::pi * fc / sampleRate);
    return highPass ? ratio / std::sqrt (1.0 + ratio * ratio) : 1.0 / std::sqrt (1.0 + ratio * ratio);
}

TEST (Filters, HighPassThenLowPassPassesTheBandBetweenAtTwoPoleSlopes)
{
    auto filter = preparedAt<brevin::VantorHPLPFiltersSerie12dB> (rate);
    filter->setHighPassCutoff (100.0f);
    filter->setLowPassCutoff (10000.0f);
    const Response response (*filter);

    for (const auto f : { 10.0, 50.0, 100.0, 300.0, 1000.0, 3000.0, 10000.0, 15000.0, 20000.0 })
    {
        SCOPED_TRACE (f);
        // Each side has two poles, hence the squares, and gains in series multiply. At 100 Hz the
        // high-pass part gives 0.5 and the low-pass part nearly 1, so about -6 dB is expected.
        const auto expected = std::pow (onePoleGain (f, 100.0, true), 2.0) * std::pow (onePoleGain (f, 10000.0, false), 2.0);
        EXPECT_NEAR (response.dbAt (f), toDecibels (expected), 0.01);
    }

    EXPECT_NEAR (response.dbAt (1000.0), 0.0, 0.2);
    EXPECT_NEAR (response.dbAt (25.0) - response.dbAt (12.5), 12.0, 0.5); // two poles below the band
    EXPECT_LE (response.largestGain(), 1.0 + 1.0e-6);
}

TEST (Filters, HighPassThenLowPassInAFullFeedbackLoopNeverGrows)
{
    // An echo recirculating through the filter at unity feedback can only lose energy.
    auto filter = preparedAt<brevin::VantorHPLPFiltersSerie12dB> (rate);
    filter->setHighPassCutoff (20.0f);
    filter->setLowPassCutoff (20000.0f);

    constexpr int loopLength = 441;
    std::vector<float> line (loopLength, 0.0f);
    const auto burst = noise (loopLength, 11, 0.5f);
    double firstPass = 0.0, previousPass = 0.0;

    for (int pass = 0; pass < 60; ++pass)
    {
        double energy = 0.0;

        for (int n = 0; n < loopLength; ++n)
        {
            // The line holds one pass of 441 samples, or 10 ms. Each slot is read before it is
            // overwritten, so the echo is what the filter put out one pass earlier.
            const auto echo = line[(size_t) n];
            const auto input = pass == 0 ? burst[(size_t) n] : 0.0f;
            line[(size_t) n] = filter->processSample (input + echo);
            // The energy is taken from the echo being read, not from the new output, so pass 0
            // sums the zeros the line started with. Pass 1 is the first to see the burst, which is
            // why comparisons begin with pass 2.
            energy += (double) echo * echo;
        }

        if (pass == 1)
            firstPass = energy;

        if (pass > 1)
        {
            EXPECT_LE (energy, previousPass * (1.0 + 1.0e-6)) << "pass " << pass;
        }

        previousPass = energy;
    }

    // Guards against an empty test: if the filter put out silence, the energies would all be 0 and
    // the checks in the loop would pass.
    EXPECT_GT (firstPass, 0.0);
}

//==============================================================================
// Band-pass

struct BandCase
{
    // Both values are in Hz. The tests multiply the bandwidth by pi before handing it to the
    // filter.
    float centre, bandwidth;
};

void PrintTo (const BandCase& c, std::ostream* os) { *os << c.centre << " Hz, " << c.bandwidth << " Hz wide"; }

class BandPass : public ::testing::TestWithParam<BandCase>
{};

TEST_P (BandPass, PeaksAtItsCentreWithMinusThreeDecibelPointsFromItsBandwidth)
{
    const auto [centre, bandwidth] = GetParam();
    auto filter = preparedAt<brevin::FS1Filter> (rate);
    filter->setCentre (centre);
    filter->setBandwidth (juce::MathConstants<float>::pi * bandwidth);
    // 16384 samples are enough here: the narrowest band, 30 Hz, decays by exp (-pi * 30 * 0.37),
    // about 1.0e-15, in that time. The shorter response also speeds up the fine frequency scan
    // below.
    const Response response (*filter, 1 << 14);

    // The mirror pole below 0 Hz pulls the peak a little low; it stays well inside the band.
    const auto resolution = 0.002 * bandwidth;
    double peakFrequency = 0.0, peakGain = 0.0;

    // The step is 0.002 of the bandwidth, so the scan takes about 500 steps whatever the case. For
    // a 100 Hz band that is 0.2 Hz, well below the 1.5 Hz tolerance on the peak.
    for (double f = centre - 0.5 * bandwidth; f <= centre + 0.5 * bandwidth; f += resolution)
    {
        const auto gain = response.gainAt (f);

        if (gain > peakGain)
        {
            peakGain = gain;
            peakFrequency = f;
        }
    }

    EXPECT_NEAR (peakFrequency, centre, 0.015 * bandwidth);
    EXPECT_NEAR (toDecibels (peakGain), 0.0, 0.1);

    // The half-power points, searched outward from the peak.
    const auto halfPower = peakGain / std::sqrt (2.0);
    auto lower = peakFrequency, upper = peakFrequency;

    // Walks down from the peak until the gain is no longer above half power, then does the same
    // upwards. The edges are thus found to within one step.
    while (response.gainAt (lower) > halfPower)
        lower -= resolution;

    while (response.gainAt (upper) > halfPower)
        upper += resolution;

    EXPECT_NEAR (upper - lower, bandwidth, 0.03 * bandwidth);
    EXPECT_NEAR (lower, centre - 0.5 * bandwidth, 0.03 * bandwidth);
    EXPECT_NEAR (upper, centre + 0.5 * bandwidth, 0.03 * bandwidth);

    // Four bandwidths away a single resonance is down by about 18 dB.
    EXPECT_LT (response.dbAt (centre + 4.0 * bandwidth), -17.0);
    EXPECT_LT (response.dbAt (centre - 4.0 * bandwidth), -16.0);
}

// In each case the points four bandwidths from the centre stay above 0 Hz and below Nyquist, for
// example 8 and 16 kHz for the last one. New cases have to keep to that.
INSTANTIATE_TEST_SUITE_P (Filters, BandPass,
                          ::testing::Values (BandCase { 1000.0f, 100.0f }, BandCase { 300.0f, 30.0f },
                                             BandCase { 5000.0f, 500.0f }, BandCase { 12000.0f, 1000.0f }));

TEST (Filters, BandPassPoleRadiusFollowsTheBandwidth)
{
    auto filter = preparedAt<brevin::FS1Filter> (rate);
    filter->setCentre (1000.0f);
    filter->setBandwidth (juce::MathConstants<float>::pi * 100.0f);
    // The radius is exp (-pi * 100 / 44100) = 0.99290, so the factor pi in the setter's argument
    // goes straight into the exponent.
    EXPECT_NEAR (filter->getPoleRadius(), 0.99290, 1.0e-5);

    // A new rate recomputes the radius and the rotation, so the band stays where it was in Hz.
    filter->prepare ({ 96000.0f, 512 });
    EXPECT_NEAR (filter->getPoleRadius(), std::exp (-juce::MathConstants<double>::pi * 100.0 / 96000.0), 1.0e-7);
    const Response response (*filter, 1 << 14);
    EXPECT_NEAR (response.dbAt (1000.0, 96000.0), 0.0, 0.1);
    EXPECT_LT (response.dbAt (1400.0, 96000.0), -10.0);
}

TEST (Filters, DegenerateBandwidthsSilenceTheBandPass)
{
    // A negative bandwidth counts as 0 (no band at all); one so wide that the pole radius
    // falls to 1e-6 or below leaves nothing to resonate.
    for (const auto bandwidth : { -100.0f, 0.0f, 1.0e7f })
    {
        // The widths are passed without the factor pi. For 1.0e7 the exponent is -1.0e7 / 44100,
        // about -227, which puts the radius far below 1e-6.
        SCOPED_TRACE (bandwidth);
        auto filter = preparedAt<brevin::FS1Filter> (rate);
        filter->setCentre (1000.0f);
        filter->setBandwidth (bandwidth);
        const auto out = runThrough (*filter, sine (4096, 1000.0, rate));
        EXPECT_TRUE (allFinite (out));
        // Exact zero is required, not merely a low level.
        EXPECT_EQ (peakMagnitude (out), 0.0f);
    }
}

TEST (Filters, BandPassBlockDoesNothingBeforePreparation)
{
    brevin::FS1Filter filter;
    auto block = sine (256, 1000.0, rate);
    const auto original = block;
    // Without a prepare() call the block has to come back unchanged. The second call after
    // prepare() shows that the filter does alter this signal, so the first comparison means
    // something.
    filter.processBlock (block.data(), (int) block.size());
    EXPECT_EQ (block, original);

    filter.prepare ({ rate, 256 });
    filter.processBlock (block.data(), (int) block.size());
    EXPECT_NE (block, original);
}

//==============================================================================
// Switchable filter

std::unique_ptr<brevin::SwitchableFilter> makeSwitchable (float sampleRate)
{
    // Settings are made while the members are still held by their own type, before ownership moves
    // to the switchable filter. The order of adding gives types 0 to 3, and the settings have to
    // survive the prepare() at the end.
    auto switchable = std::make_unique<brevin::SwitchableFilter>();
    auto lp = std::make_unique<brevin::VantorLowPassFilter>();
    auto bp = std::make_unique<brevin::FS1Filter>();
    auto hp = std::make_unique<brevin::VantorHiPassFilter>();
    auto hplp = std::make_unique<brevin::VantorHPLPFiltersSerie12dB>();
    lp->setCutoff (1000.0f);
    bp->setCentre (1000.0f);
    bp->setBandwidth (juce::MathConstants<float>::pi * 200.0f);
    hp->setCutoff (1000.0f);
    hplp->setHighPassCutoff (200.0f);
    hplp->setLowPassCutoff (5000.0f);
    switchable->addFilter (std::move (lp));
    switchable->addFilter (std::move (bp));
    switchable->addFilter (std::move (hp));
    switchable->addFilter (std::move (hplp));
    switchable->prepare ({ sampleRate, 512 });
    return switchable;
}

TEST (Filters, TypeSwitchCrossfadesOver256SamplesWithoutAStep)
{
    const auto input = sine (6000, 1000.0, rate, 0.8f);

    // Switch near a crest, where the high-pass starting from rest jumps furthest.
    int switchAt = 3000;

    // The 1 kHz tone has a period of 44.1 samples and a peak of 0.8, so a value of 0.75 turns up
    // within about one period of sample 3000.
    while (input[(size_t) switchAt] < 0.75f)
        ++switchAt;

    auto switchable = makeSwitchable ((float) rate);
    Signal output;

    for (int n = 0; n < (int) input.size(); ++n)
    {
        // The switch is made before this sample is processed, so sample switchAt is the first of
        // the fade and still carries the full low-pass output.
        if (n == switchAt)
            switchable->setType (2);

        output.push_back (switchable->processSample (input[(size_t) n]));
    }

    // References: the low-pass all along, the high-pass started from rest at the switch.
    brevin::VantorLowPassFilter lp;
    brevin::VantorHiPassFilter hp;
    lp.prepare ({ rate, 512 });
    hp.prepare ({ rate, 512 });
    lp.setCutoff (1000.0f);
    hp.setCutoff (1000.0f);
    const auto lpOut = runThrough (lp, input);
    // The high-pass reference is fed only from the switch onwards, so its index 0 matches output
    // sample switchAt. The low-pass reference runs over the whole input and keeps the full index.
    const auto hpOut = runThrough (hp, Signal (input.begin() + switchAt, input.end()));

    for (int k = 0; k < 400; ++k)
    {
        const auto n = (size_t) (switchAt + k);
        // The weight of the new member is 0 at k = 0, 0.5 at k = 128 and 255/256 at k = 255. From
        // k = 256 on the output has to be the high-pass alone.
        const auto weight = std::min (k, 256) / 256.0f;
        const auto expected = k < 256 ? lpOut[n] + (hpOut[(size_t) k] - lpOut[n]) * weight : hpOut[(size_t) k];
        ASSERT_NEAR (output[n], expected, 1.0e-6f) << "sample " << k << " after the switch";
    }

    // The new member starts from rest, with a jump that the fade hides: the output moves no
    // faster than the 1 kHz tone itself does.
    const auto toneStep = 0.8f * (float) (juce::MathConstants<double>::twoPi * 1000.0 / rate);
    const auto abruptJump = std::abs (hpOut[0] - lpOut[(size_t) switchAt - 1]);
    // Shows first that a bare switch would jump: the tone moves by at most about 0.114 per sample,
    // and the jump has to exceed three times that. The next check then allows the faded output
    // only 5 % more than the tone's own step.
    EXPECT_GT (abruptJump, 3.0f * toneStep);
    EXPECT_LT (largestStep (output, switchAt - 10, 300), 1.05f * toneStep);
    EXPECT_FALSE (switchable->isCrossfading());
}

TEST (Filters, SwitchableBlockMatchesPerSampleAndRampsItsActiveState)
{
    const auto input = noise (3000, 5, 0.5f);

    // Type crossfade in a block equals the per-sample crossfade.
    auto bySample = makeSwitchable ((float) rate);
    auto byBlock = makeSwitchable ((float) rate);
    bySample->setType (3);
    byBlock->setType (3);
    auto blockOut = input;

    // Blocks of 100 do not divide the 256-sample fade, so it runs across block borders and ends
    // inside the third block.
    for (int start = 0; start < 3000; start += 100)
        byBlock->processBlock (blockOut.data() + start, 100);

    const auto sampleOut = runThrough (*bySample, input);

    for (size_t n = 0; n < input.size(); ++n)
        ASSERT_NEAR (blockOut[n], sampleOut[n], 1.0e-6f) << n;

    // Switching off mixes back to the input over 256 samples, then passes it through untouched.
    auto fading = makeSwitchable ((float) rate);
    auto reference = makeSwitchable ((float) rate);
    // The reference stays active and gives the fully filtered signal, from which the expected mix
    // is rebuilt below.
    const auto filtered = runThrough (*reference, input);
    fading->setActive (false);
    auto faded = input;

    for (int start = 0; start < 3000; start += 64)
        fading->processBlock (faded.data() + start, std::min (64, 3000 - start));

    for (int k = 0; k < 256; ++k)
    {
        // This ramp moves before the first sample is mixed: the filtered share is 255/256 at k = 0
        // and reaches 0 at k = 255. The type crossfade differs, as its first sample still has a
        // weight of 0.
        const auto share = 1.0f - (float) (k + 1) / 256.0f;
        const auto expected = input[(size_t) k] + (filtered[(size_t) k] - input[(size_t) k]) * share;
        ASSERT_NEAR (faded[(size_t) k], expected, 1.0e-5f) << k;
    }

    EXPECT_TRUE (fading->isBypassed());
    // From sample 256 on the input must pass bit-exact values, so a mix that merely comes close to
    // the input would fail.
    EXPECT_TRUE (std::equal (faded.begin() + 256, faded.end(), input.begin() + 256));
}

TEST (Filters, SwitchableProcessingAllocatesNothing)
{
    auto switchable = makeSwitchable ((float) rate);
    auto block = noise (2048, 9);

    const auto counts = countAllocations ([&]
                                          {
        switchable->setType (1);
        switchable->processBlock (block.data(), 2048); // longer than its work buffers
        switchable->setType (3);

        // Takes the new crossfade along the per-sample path, so both ways of processing are
        // covered while allocations are counted.
        for (auto& sample : block)
            sample = switchable->processSample (sample);

        switchable->setActive (false);
        switchable->processBlock (block.data(), 2048); });

    EXPECT_EQ (counts.allocations, 0u);
    EXPECT_TRUE (allFinite (block));
}

TEST (Filters, SwitchToAMissingMemberIsIgnored)
{
    auto switchable = makeSwitchable ((float) rate);
    // The four members have the numbers 0 to 3, so 7 and -1 lie beyond either end. Neither call
    // may change the type or start a fade.
    switchable->setType (7);
    switchable->setType (-1);
    EXPECT_EQ (switchable->getType(), 0);
    EXPECT_FALSE (switchable->isCrossfading());

    brevin::SwitchableFilter empty;
    empty.prepare ({ rate, 256 });
    // With no members at all, the sample has to come back unchanged.
    EXPECT_EQ (empty.processSample (0.25f), 0.25f);
}

//==============================================================================
// Linear glide

TEST (LinearGlide, GlidesLinearlyIn128SamplesAndEndsOnTheTarget)
{
    LinearGlide glide (0.001f);
    glide.setTarget (1.0f);
    Signal values;

    // The size limit ends the loop if the glide never arrives, so an error shows as a wrong count
    // and not as a hang.
    while (! glide.hasArrived() && values.size() < 1000)
        values.push_back (glide.advance());

    // The last step snaps onto the target, so 128 steps of a 128th take 127 samples.
    ASSERT_EQ (values.size(), 127u);
    // Index 63 holds the value after 64 steps, and 64/128 is half way from the starting value 0 to
    // 1.
    EXPECT_NEAR (values[63], 0.5f, 1.0e-5f);
    EXPECT_EQ (values.back(), 1.0f);
    // The range leaves out the last step, which goes from 126/128 straight to 1 and is therefore
    // twice as large as the others.
    EXPECT_NEAR (largestStep (values, 0, 126), 1.0f / 128.0f, 1.0e-6f);
}

TEST (LinearGlide, StepIsNeverSmallerThanEpsilon)
{
    // A bandwidth glide (epsilon 1 Hz) of 50 Hz moves 1 Hz a sample: 50 samples, not 128.
    LinearGlide glide (1.0f, 1000.0f);
    // A 128th of the 50 Hz distance would be about 0.39 Hz, less than epsilon, so the step is
    // raised to 1 Hz and the glide gets shorter.
    glide.setTarget (1050.0f);
    int samples = 0;

    while (! glide.hasArrived())
    {
        glide.advance();
        ++samples;
    }

    EXPECT_EQ (samples, 49); // the last step snaps
    EXPECT_EQ (glide.getValue(), 1050.0f);
}

TEST (LinearGlide, RetargetWithinEpsilonJumps)
{
    LinearGlide glide (0.001f, 0.5f);
    // The distance of 0.0005 is below the epsilon of 0.001, so the target is reached without a
    // call to advance().
    glide.setTarget (0.5005f);
    EXPECT_TRUE (glide.hasArrived());
    EXPECT_EQ (glide.getValue(), 0.5005f);

    // Mid-glide retarget: the new glide starts where the old one was.
    glide.setTarget (0.0f);

    for (int i = 0; i < 64; ++i)
        glide.advance();

    const auto midway = glide.getValue();
    glide.setTarget (1.0f);
    // After 64 of 128 steps from 0.5005 to 0 the value is about 0.25. The new step is a 128th of
    // the remaining distance, about 0.0059, and not a leftover of the old downward step.
    EXPECT_NEAR (glide.advance(), midway + (1.0f - midway) / 128.0f, 1.0e-6f);
}

} // namespace
