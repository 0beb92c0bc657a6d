/*
 * Wraps an oscillator so that a rate of 0 leads to a steady value, either the last output held or
 * a linear glide to 0, and a later restart glides back toward the wave.
 */
#include "plugin/engine/GlidingLfo.h"

GlidingLfo::GlidingLfo (float startPhase, float minimum, float maximum, bool shouldGlideToZero)
    : oscillator (startPhase, minimum, maximum), glidesToZero (shouldGlideToZero)
{
}

void GlidingLfo::prepare (double sampleRate) noexcept
{
    oscillator.prepare (sampleRate);
}

void GlidingLfo::setRate (float hz) noexcept
{
    if (hz == cachedRate)
        return;

    cachedRate = hz;
    oscillator.setRate (hz);

    if (hz != 0.0f)
    {
        // stopped still describes the time before this call, which is why it is updated last.
        if (stopped)
        {
            returning = true;
            retargetGlide (oscillator.getLastOutput());
        }
    }
    else if (! glidesToZero)
    {
        // The static value starts where the wave stopped.
        target = current = oscillator.getLastOutput();
        arrived = true;
        step = 0.0f;
    }
    else
    {
        retargetGlide (0.0f);
    }

    stopped = (hz == 0.0f);
}

void GlidingLfo::retargetGlide (float newTarget) noexcept
{
    if (newTarget == target)
        return;

    const auto oldTarget = target;
    target = newTarget;

    if (std::abs (newTarget - oldTarget) <= glideEpsilon)
    {
        current = newTarget;
        arrived = true;
        step = 0.0f;
        return;
    }

    const auto distance = newTarget - current;

    if (std::abs (distance) <= glideEpsilon)
    {
        arrived = true;
        step = 0.0f;
        return;
    }

    arrived = false;
    step = distance / static_cast<float> (glideLength);

    // The step is kept at least glideEpsilon in size with its sign, so a short distance needs
    // fewer than glideLength steps.
    if (std::abs (step) < glideEpsilon)
        step = distance > 0.0f ? glideEpsilon : -glideEpsilon;
}
