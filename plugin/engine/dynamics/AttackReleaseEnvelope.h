#pragma once

#include <juce_core/juce_core.h>

namespace brevin
{

/**
    A one-pole envelope follower with separate attack and release times: a rising input is
    followed with the attack coefficient, a falling one with the release coefficient.
*/
class AttackReleaseEnvelope
{
public:
    /** A time constant in milliseconds turned into a one-pole coefficient for a sample rate;
        the coefficient is recomputed only when the time or the rate changed. */
    struct TimeConstant
    {
        double sampleRate = 0.0;
        double timeMs = 0.0;
        double coefficient = 0.0;

        void set (double newTimeMs, double newSampleRate) noexcept;

        /** exp (-1000 / max (1, nearest integer to timeMs * sampleRate)). */
        static double coefficientFor (double timeMs, double sampleRate) noexcept;
    };

    AttackReleaseEnvelope() noexcept;
    virtual ~AttackReleaseEnvelope();

    /** Takes a sample rate: both coefficients follow it. */
    void setSampleRate (double sampleRate) noexcept;

    void setAttackTime (double milliseconds) noexcept;
    void setReleaseTime (double milliseconds) noexcept;

    double getAttackCoefficient() const noexcept { return attack.coefficient; }
    double getReleaseCoefficient() const noexcept { return release.coefficient; }

    /** The envelope returns to 0. */
    void resetEnvelope() noexcept { envelope = 0.0; }
    double getEnvelope() const noexcept { return envelope; }

    /** A small constant kept above 0 inside the envelope, so that it never settles on exact 0. */
    static constexpr float offset = 1.0e-25f;

protected:
    /** Moves the envelope one sample toward v and returns it. */
    double followEnvelope (double v) noexcept
    {
        const auto coefficient = v > envelope ? attack.coefficient : release.coefficient;
        envelope = (envelope - v) * coefficient + v;
        return envelope;
    }

    TimeConstant attack, release;
    double envelope = 0.0;
};

} // namespace brevin
