#include "plugin/engine/FrequencyShifter.h"

#include <thread>

namespace
{

// Corners of the all-pass sections relative to w = 15 pi / fs, as pairs that stay 90 degrees
// apart across the audio band.
constexpr std::array<double, 6> cornersA { 0.3609, 2.7412, 11.1573, 44.7581, 179.6242, 798.4578 };
constexpr std::array<double, 6> cornersB { 1.2524, 5.5671, 22.3423, 89.6271, 364.7914, 2770.1114 };

} // namespace

bool FrequencyShifter::SpinLock::tryEnter() noexcept
{
    auto expected = 0;
    return flag.compare_exchange_strong (expected, 1, std::memory_order_acquire, std::memory_order_relaxed);
}

void FrequencyShifter::SpinLock::enter() noexcept
{
    for (int attempt = 0; attempt < 21; ++attempt)
        if (tryEnter())
            return;

    while (! tryEnter())
        std::this_thread::yield();
}

FrequencyShifter::FrequencyShifter() = default;

void FrequencyShifter::clearAllPassStates() noexcept
{
    for (auto& section : sections)
        section.state[0] = section.state[1] = 0.0;
}

void FrequencyShifter::clearFilterStates() noexcept
{
    {
        const ScopedSpinLock lock (highPassLock);
        highPassState.fill (0.0f);
    }
    {
        const ScopedSpinLock lock (lowPassLock);
        lowPassState.fill (0.0f);
    }
}

void FrequencyShifter::restartOscillators() noexcept
{
    // Oscillator 2 runs a quarter of the 1024-point cycle ahead: cosine against sine.
    oscillator1.setPhase (0.0);
    oscillator2.setPhase (256.0);
}

void FrequencyShifter::prepare (int, double newSampleRate) noexcept
{
    clearAllPassStates();
    const auto rate = (float) newSampleRate;

    if (rate <= 0.0f)
        return;

    if (rate != coefficientSampleRate)
    {
        coefficientSampleRate = rate;
        const auto w = 15.0 * juce::MathConstants<double>::pi / (double) rate;

        for (size_t i = 0; i < numSections; ++i)
        {
            sections[i].coefficient[0] = (cornersA[i] * w - 1.0) / (cornersA[i] * w + 1.0);
            sections[i].coefficient[1] = (cornersB[i] * w - 1.0) / (cornersB[i] * w + 1.0);
        }
    }

    if (rate != sampleRate)
    {
        sampleRate = rate;

        for (auto* oscillator : { &oscillator1, &oscillator2 })
        {
            oscillator->prepare ((double) rate);

            if (oscillator->getRate() != frequency)
                oscillator->setRate (frequency);
        }

        designOutputFilters();
    }

    clearAllPassStates();
    clearFilterStates();
    restartOscillators();
}

void FrequencyShifter::designOutputFilters() noexcept
{
    const auto pi = juce::MathConstants<double>::pi;
    const auto root2 = juce::MathConstants<double>::sqrt2;
    const auto rate = (double) sampleRate;

    // Butterworth high-pass at 40 Hz.
    const auto k = std::tan (40.0 * pi / rate);
    const auto a = 1.0 / (1.0 + root2 * k + k * k);
    computedHighPass = { (float) a, (float) (-2.0 * a), (float) a,
                         (float) (2.0 * a * (k * k - 1.0)), (float) (a * (1.0 - root2 * k + k * k)) };

    // Butterworth low-pass 100 Hz below Nyquist.
    const auto x = 1.0 / std::tan ((0.5 * rate - 100.0) * pi / rate);
    const auto c = 1.0 / (1.0 + root2 * x + x * x);
    computedLowPass = { (float) c, (float) (2.0 * c), (float) c,
                        (float) (2.0 * c * (1.0 - x * x)), (float) (c * (1.0 - root2 * x + x * x)) };

    {
        const ScopedSpinLock lock (highPassLock);
        activeHighPass = computedHighPass;
    }
    {
        const ScopedSpinLock lock (lowPassLock);
        activeLowPass = computedLowPass;
    }
}

void FrequencyShifter::reset() noexcept
{
    clearAllPassStates();
    clearFilterStates();
    restartOscillators();
}

void FrequencyShifter::setFrequency (float hz) noexcept
{
    frequency = hz;
    oscillator1.setRate (hz);
    oscillator2.setRate (hz);
    rampTarget = hz == 0.0f ? 0.0f : 1.0f;
}
