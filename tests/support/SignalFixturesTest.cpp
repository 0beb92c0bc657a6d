/*
 * Checks the measuring helpers against signals whose answers follow from arithmetic: a sine's
 * amplitude and frequency, an impulse's position and energy, the level of noise. Each test builds
 * its own signals.
 */
#include <gtest/gtest.h>

#include "support/SignalFixtures.h"

namespace
{

using namespace vantor::test;

// The measurements other DSP tests rely on must themselves measure right.

TEST (SignalFixtures, ToneAmplitudeMeasuresASineAndRejectsOthers)
{
    const auto tone = sine (8192, 1000.0, 48000.0, 0.5f);
    EXPECT_NEAR (toneAmplitude (tone, 1000.0, 48000.0), 0.5, 0.005);
    EXPECT_LT (toneAmplitude (tone, 3000.0, 48000.0), 0.001);
}

TEST (SignalFixtures, SpectralPeakFindsTheFrequencyBetweenBins)
{
    for (const auto frequency : { 440.0, 950.0, 1050.0, 5123.4 })
    {
        SCOPED_TRACE (frequency);
        const auto tone = sine (16384, frequency, 44100.0, 0.25f, 0.3);
        const auto peak = spectralPeak (tone, 44100.0);
        // With a transform as long as the tone, bins lie 44100 / 16384 = 2.69 Hz apart, so naming
        // the nearest bin could miss by more than this tolerance.
        EXPECT_NEAR (peak.frequency, frequency, 0.5);
        EXPECT_NEAR (peak.amplitude, 0.25, 0.01);
    }
}

TEST (SignalFixtures, OnsetEnergyAndStepsOfAnImpulse)
{
    const auto signal = impulse (100, 37, -0.8f);
    EXPECT_EQ (onsetIndex (signal, 0.5f), 37);
    EXPECT_EQ (onsetIndex (signal, 0.9f), -1);
    EXPECT_NEAR (windowEnergy (signal), 0.64, 1.0e-6);
    // Starts one sample past the impulse at 37, so the sum is exactly zero.
    EXPECT_EQ (windowEnergy (signal, 38), 0.0);
    EXPECT_FLOAT_EQ (largestStep (signal), 0.8f);
    EXPECT_FLOAT_EQ (peakMagnitude (signal), 0.8f);
}

TEST (SignalFixtures, NoiseIsRepeatableAndBounded)
{
    const auto a = noise (4096, 42, 0.5f), b = noise (4096, 42, 0.5f), c = noise (4096, 43, 0.5f);
    EXPECT_EQ (a, b);
    EXPECT_NE (a, c);
    EXPECT_LE (peakMagnitude (a), 0.5f);
    // Uniform noise within ±0.5 has an RMS of 0.5 / sqrt (3), about 0.289.
    EXPECT_NEAR (rms (a), 0.5 / std::sqrt (3.0), 0.01);
}

} // namespace
