#include "plugin/engine/OnePoleDesign.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace brevin
{

OnePoleDesign OnePoleDesign::forCutoff (double cutoff, double sampleRate) noexcept
{
    OnePoleDesign design;

    if (sampleRate <= 0.0)
        return design;

    const auto t = std::tan (juce::MathConstants<double>::pi * cutoff / sampleRate);

    // At fc = fs / 2 t is huge and both terms approach 1, which keeps the stage bounded.
    design.g = 2.0 * t / (2.0 * t + 2.0);
    design.beta = (2.0 * t - 2.0) / (2.0 * t + 2.0);
    return design;
}

} // namespace brevin
