/*
 * Turns attack and release times into the one-pole coefficients that followEnvelope() uses. The
 * constructor stores only default times, so both coefficients stay 0 until a setter runs, and the
 * envelope then jumps straight to its input.
 */
#include "plugin/engine/dynamics/AttackReleaseEnvelope.h"

namespace brevin
{

double AttackReleaseEnvelope::TimeConstant::coefficientFor (double timeMs, double rate) noexcept
{
    // The product is a thousand times the time constant in samples, hence the -1000 below: 10 ms
    // at 48000 Hz gives 480000 and exp (-1/480), about 0.9979. The floor of 1 keeps a zero time or
    // rate from dividing by zero; exp (-1000) then underflows to 0.
    const auto samplesTimesThousand = juce::jmax (1.0, std::nearbyint (timeMs * rate));
    return std::exp (-1000.0 / samplesTimesThousand);
}

void AttackReleaseEnvelope::TimeConstant::set (double newTimeMs, double newSampleRate) noexcept
{
    if (newTimeMs == timeMs && newSampleRate == sampleRate)
        return;

    timeMs = newTimeMs;
    sampleRate = newSampleRate;
    coefficient = coefficientFor (timeMs, sampleRate);
}

AttackReleaseEnvelope::AttackReleaseEnvelope() noexcept
{
    attack.timeMs = 10.0;
    release.timeMs = 100.0;
}

AttackReleaseEnvelope::~AttackReleaseEnvelope() = default;

void AttackReleaseEnvelope::setSampleRate (double sampleRate) noexcept
{
    attack.set (attack.timeMs, sampleRate);
    release.set (release.timeMs, sampleRate);
}

void AttackReleaseEnvelope::setAttackTime (double milliseconds) noexcept
{
    attack.set (milliseconds, attack.sampleRate);
}

void AttackReleaseEnvelope::setReleaseTime (double milliseconds) noexcept
{
    release.set (milliseconds, release.sampleRate);
}

} // namespace brevin
