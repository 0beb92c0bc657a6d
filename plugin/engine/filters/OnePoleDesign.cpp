/*
 * Chains angleFor(), tan and fromTangent() into one stage; a rate of zero or less yields the
 * defaults, g 0 and beta -1.
 */
#include "plugin/engine/filters/OnePoleDesign.h"

#include <cmath>

namespace brevin
{

OnePoleDesign OnePoleDesign::forCutoff (double cutoff, double sampleRate) noexcept
{
    OnePoleDesign design;

    if (sampleRate <= 0.0)
        return design;

    fromTangent (std::tan (angleFor (cutoff, sampleRate)), design.g, design.beta);
    return design;
}

} // namespace brevin
