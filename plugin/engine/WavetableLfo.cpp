/*
 * Tabulates one sine cycle between a minimum and a maximum, with the slopes between neighbouring
 * entries, and keeps a position and a step for reading it. prepare() and reset() return to the
 * start phase; setRate() changes the step alone, so the wave goes on from where it is.
 */
#include "plugin/engine/WavetableLfo.h"

WavetableLfo::WavetableLfo (float startPhaseToUse, float minimumToUse, float maximumToUse)
    : minimum (minimumToUse), maximum (maximumToUse), startPhase (startPhaseToUse)
{
    const auto range = static_cast<double> (maximum) - static_cast<double> (minimum);

    for (size_t i = 0; i < static_cast<size_t> (tableSize); ++i)
    {
        const auto angle = juce::MathConstants<double>::twoPi * static_cast<double> (i) / static_cast<double> (tableSize);
        table[i] = static_cast<float> (static_cast<double> (minimum) + range * (0.5 + 0.5 * std::sin (angle)));
    }

    // The extra entry repeats the first, so the last slope leads back to the start of the cycle
    // without a special case.
    table[static_cast<size_t> (tableSize)] = table[0];

    for (size_t i = 0; i < static_cast<size_t> (tableSize); ++i)
        slope[i] = table[i + 1] - table[i];

    phase = startPosition();
}

double WavetableLfo::startPosition() const noexcept
{
    // The fractional part of the start phase, reduced below 1 (and, for a negative start, into
    // the cycle), as a table position.
    auto fractionOfCycle = static_cast<double> (startPhase);
    // trunc() rounds toward zero, so the sign stays: 1.25 leaves 0.25, while -1.25 leaves -0.25
    // for wrapPhase() to bring into the table.
    fractionOfCycle -= std::trunc (fractionOfCycle);
    return wrapPhase (fractionOfCycle * static_cast<double> (tableSize));
}

void WavetableLfo::prepare (double newSampleRate) noexcept
{
    sampleRate = static_cast<float> (newSampleRate);
    // At 48000 Hz, a rate of 1 Hz steps tableSize / 48000 positions per sample; without a positive
    // sample rate the step is 0.
    incrementPerHertz = sampleRate > 0.0f ? static_cast<float> (tableSize) / sampleRate : 0.0f;
    increment = static_cast<double> (rate) * static_cast<double> (incrementPerHertz);
    phase = startPosition();
}

void WavetableLfo::reset() noexcept
{
    phase = startPosition();
}

void WavetableLfo::setRate (float hz) noexcept
{
    if (hz == rate)
        return;

    rate = hz;
    increment = static_cast<double> (hz) * static_cast<double> (incrementPerHertz);
}
