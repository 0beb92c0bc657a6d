#pragma once

#include <cmath>

/** A value that glides linearly to its target in about 128 samples.

    Used for the filters' resonance (epsilon 0.001) and bandwidth (epsilon 1 Hz). A retarget
    within epsilon of the previous target jumps; otherwise the step is a 128th of the distance,
    but never smaller than epsilon, so that a glide always ends.
*/
class LinearGlide
{
public:
    explicit LinearGlide (float epsilon, float initialValue = 0.0f) noexcept;

    void setTarget (float newTarget) noexcept;

    /** One sample forward; returns the new value. */
    float advance() noexcept
    {
        if (! arrived)
        {
            current += step;

            if (std::abs (current - target) <= std::abs (step))
            {
                current = target;
                step = 0.0f;
                arrived = true;
            }
        }

        return current;
    }

    float getValue() const noexcept { return current; }
    float getTarget() const noexcept { return target; }
    bool hasArrived() const noexcept { return arrived; }

    static constexpr int length = 128;

private:
    float epsilon;
    float current, target;
    float step = 0.0f;
    bool arrived = true;
};
