#pragma once

// Test signals and measurements for the DSP blocks: build a signal, run it through a block, and
// measure what came out (energy, onset, tone level, spectral peak, clicks). Header only; all
// functions allocate freely and are meant for test code, never for an audio path.

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

namespace vantor::test
{

using Signal = std::vector<float>;

//==============================================================================
// Signals

/** Silence of the given length. */
inline Signal silence (int length)
{
    return Signal (static_cast<size_t> (std::max (0, length)), 0.0f);
}

/** A single sample of the given amplitude at position, zeros elsewhere. */
inline Signal impulse (int length, int position = 0, float amplitude = 1.0f)
{
    auto signal = silence (length);

    if (position >= 0 && position < length)
        signal[static_cast<size_t> (position)] = amplitude;

    return signal;
}

/** amplitude * sin (2 pi f n / fs + phase), n = 0 ... length - 1, computed in double. */
inline Signal sine (int length, double frequency, double sampleRate, float amplitude = 1.0f, double phase = 0.0)
{
    auto signal = silence (length);
    const auto w = juce::MathConstants<double>::twoPi * frequency / sampleRate;

    for (size_t n = 0; n < signal.size(); ++n)
        signal[n] = amplitude * static_cast<float> (std::sin (w * static_cast<double> (n) + phase));

    return signal;
}

/** Uniform white noise in [-amplitude, amplitude), the same for the same seed. */
inline Signal noise (int length, std::int64_t seed, float amplitude = 1.0f)
{
    auto signal = silence (length);
    juce::Random random (seed);

    for (auto& sample : signal)
        sample = amplitude * (2.0f * random.nextFloat() - 1.0f);

    return signal;
}

/** A signal whose sample n is its own index (n + offset): a delayed copy tells its delay exactly. */
inline Signal ramp (int length, float offset = 1.0f)
{
    auto signal = silence (length);

    for (size_t n = 0; n < signal.size(); ++n)
        signal[n] = static_cast<float> (n) + offset;

    return signal;
}

//==============================================================================
// Measurements

/** Clamps [start, start + length) to the signal; returns the clamped range. */
inline std::pair<size_t, size_t> clampedWindow (const Signal& signal, int start, int length)
{
    const auto size = static_cast<int> (signal.size());
    const auto begin = std::clamp (start, 0, size);
    const auto end = length < 0 ? size : std::clamp (start + length, begin, size);
    return { static_cast<size_t> (begin), static_cast<size_t> (end) };
}

/** Sum of squares over [start, start + length) (length < 0: to the end). */
inline double windowEnergy (const Signal& signal, int start = 0, int length = -1)
{
    const auto [begin, end] = clampedWindow (signal, start, length);
    double energy = 0.0;

    for (auto n = begin; n < end; ++n)
        energy += static_cast<double> (signal[n]) * static_cast<double> (signal[n]);

    return energy;
}

/** Root mean square over [start, start + length) (length < 0: to the end); 0 for an empty window. */
inline double rms (const Signal& signal, int start = 0, int length = -1)
{
    const auto [begin, end] = clampedWindow (signal, start, length);
    return end > begin ? std::sqrt (windowEnergy (signal, start, length) / static_cast<double> (end - begin)) : 0.0;
}

/** Largest magnitude over [start, start + length) (length < 0: to the end). */
inline float peakMagnitude (const Signal& signal, int start = 0, int length = -1)
{
    const auto [begin, end] = clampedWindow (signal, start, length);
    float peak = 0.0f;

    for (auto n = begin; n < end; ++n)
        peak = std::max (peak, std::abs (signal[n]));

    return peak;
}

/** Index of the first sample whose magnitude exceeds threshold, at or after from; -1 if none. */
inline int onsetIndex (const Signal& signal, float threshold, int from = 0)
{
    for (auto n = static_cast<size_t> (std::max (0, from)); n < signal.size(); ++n)
        if (std::abs (signal[n]) > threshold)
            return static_cast<int> (n);

    return -1;
}

/** Click metric: the largest jump between neighbouring samples over [start, start + length). */
inline float largestStep (const Signal& signal, int start = 0, int length = -1)
{
    const auto [begin, end] = clampedWindow (signal, start, length);
    float step = 0.0f;

    for (auto n = begin + 1; n < end; ++n)
        step = std::max (step, std::abs (signal[n] - signal[n - 1]));

    return step;
}

/** Whether every sample is finite (no NaN, no infinity). */
inline bool allFinite (const Signal& signal)
{
    return std::all_of (signal.begin(), signal.end(), [] (float x)
                        { return std::isfinite (x); });
}

/** Amplitude of the component at frequency over [start, start + length), by Goertzel's algorithm
    with a Hann window (a sine of amplitude A measures about A when the window holds many cycles). */
inline double toneAmplitude (const Signal& signal, double frequency, double sampleRate, int start = 0, int length = -1)
{
    const auto [begin, end] = clampedWindow (signal, start, length);
    const auto count = end - begin;

    if (count < 2)
        return 0.0;

    const auto w = juce::MathConstants<double>::twoPi * frequency / sampleRate;
    const auto coefficient = 2.0 * std::cos (w);
    double s1 = 0.0, s2 = 0.0, windowSum = 0.0;

    for (size_t n = 0; n < count; ++n)
    {
        const auto window = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * static_cast<double> (n) / static_cast<double> (count - 1));
        const auto s0 = static_cast<double> (signal[begin + n]) * window + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
        windowSum += window;
    }

    const auto power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return 2.0 * std::sqrt (std::max (0.0, power)) / windowSum;
}

/** In-place radix-2 FFT (size must be a power of two). */
inline void fft (std::vector<std::complex<double>>& data)
{
    const auto size = data.size();
    jassert (size > 0 && (size & (size - 1)) == 0);

    for (size_t i = 1, j = 0; i < size; ++i)
    {
        auto bit = size >> 1;

        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;

        j ^= bit;

        if (i < j)
            std::swap (data[i], data[j]);
    }

    for (size_t length = 2; length <= size; length <<= 1)
    {
        const auto angle = -juce::MathConstants<double>::twoPi / static_cast<double> (length);
        const std::complex<double> unit (std::cos (angle), std::sin (angle));

        for (size_t i = 0; i < size; i += length)
        {
            std::complex<double> twiddle (1.0, 0.0);

            for (size_t k = 0; k < length / 2; ++k)
            {
                const auto a = data[i + k];
                const auto b = data[i + k + length / 2] * twiddle;
                data[i + k] = a + b;
                data[i + k + length / 2] = a - b;
                twiddle *= unit;
            }
        }
    }
}

struct SpectralPeak
{
    double frequency = 0.0; // Hz, refined between bins
    double amplitude = 0.0; // linear amplitude of the peak's sine (Hann-window corrected)
};

/** The strongest component between minHz and maxHz of the Hann-windowed FFT of the largest
    power-of-two window that fits [start, start + length). */
inline SpectralPeak spectralPeak (const Signal& signal, double sampleRate, double minHz = 0.0, double maxHz = -1.0, int start = 0, int length = -1)
{
    const auto [begin, end] = clampedWindow (signal, start, length);
    size_t size = 1;

    while (size * 2 <= end - begin)
        size *= 2;

    if (size < 4)
        return {};

    std::vector<std::complex<double>> data (size);
    double windowSum = 0.0;

    for (size_t n = 0; n < size; ++n)
    {
        const auto window = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * static_cast<double> (n) / static_cast<double> (size));
        data[n] = static_cast<double> (signal[begin + n]) * window;
        windowSum += window;
    }

    fft (data);

    const auto binWidth = sampleRate / static_cast<double> (size);
    const auto upper = maxHz < 0.0 ? sampleRate * 0.5 : maxHz;
    const auto firstBin = std::max<size_t> (1, static_cast<size_t> (std::ceil (minHz / binWidth)));
    const auto lastBin = std::min (size / 2 - 1, static_cast<size_t> (std::floor (upper / binWidth)));

    size_t best = firstBin;

    for (auto k = firstBin; k <= lastBin; ++k)
        if (std::abs (data[k]) > std::abs (data[best]))
            best = k;

    // Parabolic interpolation on the log magnitudes of the peak bin and its neighbours.
    const auto magnitude = [&data] (size_t k)
    { return std::log (std::max (1.0e-300, std::abs (data[k]))); };
    const auto a = magnitude (best - 1), b = magnitude (best), c = magnitude (best + 1);
    const auto denominator = a - 2.0 * b + c;
    const auto offset = denominator != 0.0 ? 0.5 * (a - c) / denominator : 0.0;

    return { (static_cast<double> (best) + offset) * binWidth,
             2.0 * std::exp (b - 0.25 * (a - c) * offset) / windowSum };
}

/** Linear gain to decibels, floored at -200 dB. */
inline double toDecibels (double gain)
{
    return gain > 1.0e-10 ? 20.0 * std::log10 (gain) : -200.0;
}

} // namespace vantor::test
