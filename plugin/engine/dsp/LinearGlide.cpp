/*
 * Chooses the per-sample step with which advance() carries the value to its target.
 */
#include "plugin/engine/dsp/LinearGlide.h"

LinearGlide::LinearGlide (float epsilonToUse, float initialValue) noexcept
    : epsilon (epsilonToUse), current (initialValue), target (initialValue)
{
}

void LinearGlide::setTarget (float newTarget) noexcept
{
    if (newTarget == target)
        return;

    const auto oldTarget = target;
    target = newTarget;

    if (std::abs (newTarget - oldTarget) <= epsilon)
    {
        current = newTarget;
        step = 0.0f;
        arrived = true;
        return;
    }

    const auto distance = newTarget - current;
    arrived = std::abs (distance) <= epsilon;

    if (arrived)
    {
        // current keeps its value, up to epsilon away from target, since advance() no longer moves
        // it.
        step = 0.0f;
        return;
    }

    step = distance / (float) length;

    // With epsilon 0.001, a distance of 0.064 gives 0.0005, raised to 0.001: about 64 samples
    // instead of 128.
    if (std::abs (step) < epsilon)
        step = distance > 0.0f ? epsilon : -epsilon;
}
