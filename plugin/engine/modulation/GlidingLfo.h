#pragma once

#include "plugin/engine/modulation/WavetableLfo.h"

/**
    A wavetable sine LFO that does not stop abruptly at rate 0: it glides (up to glideLength
    samples) from where the wave stopped to a static value, which is the depth itself, or 0 for
    an LFO made to glide to zero. When the rate returns it glides back to the value at which the
    wave stopped and resumes the sine from the frozen phase.
*/
class GlidingLfo
{
public:
    static constexpr int glideLength = 512;
    static constexpr float glideEpsilon = 0.01f;

    /** startPhase is a fraction of a cycle; the wave spans minimum ... maximum times the depth. */
    GlidingLfo (float startPhase, float minimum, float maximum, bool glidesToZero);

    /** Takes a sample rate: the increment follows the current rate, the phase restarts at the
        start phase. The glide is kept. */
    void prepare (const ProcessSpec& spec) noexcept;

    /** Sets the rate in hertz; acts only when it differs from the last rate given. */
    void setRate (float hz) noexcept;

    /** The next output for this depth: the wave, the return glide, or the static value. */
    float next (float depth) noexcept
    {
        if (cachedRate != 0.0f)
        {
            if (! returning)
            {
                lastValue = oscillator.next (depth);
                return lastValue;
            }

            lastValue = advanceGlide();

            // The wave resumes at the next sample, from the phase at which it stopped.
            if (lastValue == oscillator.getLastOutput())
                returning = false;

            return lastValue;
        }

        if (! glidesToZero)
            retargetGlide (depth);

        lastValue = advanceGlide();
        return lastValue;
    }

    /** Exactly what numSamples calls of next (depth) return, into out: the glides sample by
        sample, the running wave in one block call of the oscillator. */
    void next (float depth, float* out, int numSamples) noexcept
    {
        int i = 0;

        for (; i < numSamples && (cachedRate == 0.0f || returning); ++i)
            out[i] = next (depth);

        if (i < numSamples)
        {
            oscillator.next (depth, out + i, numSamples - i);
            lastValue = out[numSamples - 1];
        }
    }

    /** True when every next (depth) returns the same value and changes nothing else: at rate 0
        once the glide has arrived at its static value (the depth itself, or 0 for an LFO that
        glides to zero), or while the wave runs with a phase that does not move at a settled
        depth. A caller may then take one value for a whole stretch. */
    bool isResting (float depth) const noexcept
    {
        if (cachedRate == 0.0f)
            return arrived && (glidesToZero || target == depth);

        return ! returning && oscillator.isStillAt (depth);
    }

    /** The oscillator's table position (e.g. to lock the phase to the host's beat). */
    void setPhase (double tablePosition) noexcept { oscillator.setPhase (tablePosition); }
    double getPhase() const noexcept { return oscillator.getPhase(); }

    float getRate() const noexcept { return cachedRate; }
    bool isGliding() const noexcept { return ! arrived; }
    bool isReturning() const noexcept { return returning; }

    const WavetableLfo& getOscillator() const noexcept { return oscillator; }

private:
    void retargetGlide (float newTarget) noexcept;

    float advanceGlide() noexcept
    {
        if (arrived)
            return target;

        current += step;

        if (std::abs (step) >= std::abs (current - target))
        {
            current = target;
            step = 0.0f;
            arrived = true;
        }

        return current;
    }

    WavetableLfo oscillator;
    float current = 0.0f, target = 0.0f, step = 0.0f;
    bool arrived = true;
    bool glidesToZero;
    float cachedRate = -1.0f;
    bool returning = false;
    bool stopped = false;
    float lastValue = 0.0f; // the last value next() gave

    JUCE_LEAK_DETECTOR (GlidingLfo)
};
