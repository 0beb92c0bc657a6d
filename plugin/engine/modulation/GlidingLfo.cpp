#include "plugin/engine/modulation/GlidingLfo.h"

GlidingLfo::GlidingLfo (float startPhase, float minimum, float maximum, bool shouldGlideToZero)
    : oscillator (startPhase, minimum, maximum), glidesToZero (shouldGlideToZero)
{
}

void GlidingLfo::prepare (const ProcessSpec& spec) noexcept
{
    oscillator.prepare (spec);
}

void GlidingLfo::setRate (float hz) noexcept
{
    if (hz == cachedRate)
        return;

    cachedRate = hz;
    oscillator.setRate (hz);

    if (hz != 0.0f)
    {
        if (stopped)
        {
            returning = true;
            retargetGlide (oscillator.getLastOutput());
        }
    }
    else
    {
        // The static value starts where the output is: where the wave stopped, or where an
        // unfinished return glide had got to. A glide to zero starts there too; from the glide's
        // stale state (an earlier stop, or the initial 0) it would jump instead of gliding.
        target = current = lastValue;
        arrived = true;
        step = 0.0f;

        if (glidesToZero)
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

    if (std::abs (step) < glideEpsilon)
        step = distance > 0.0f ? glideEpsilon : -glideEpsilon;
}
