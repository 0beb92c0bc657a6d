#pragma once

namespace brevin
{

/** The coefficients shared by the one-pole stages of the ladder filters.

    Each stage is a trapezoidal one-pole in the form y = g * x + s, s' = g * x - beta * y, with
    t = tan (pi * fc / fs), g = t / (1 + t) and beta = (t - 1) / (t + 1) (that is 2g - 1). The
    cut-off is pre-warped, so every stage is exactly 3 dB down at fc.
*/
struct OnePoleDesign
{
    double g = 0.0;
    double beta = -1.0;

    /** The stage for a cut-off in Hz, held at or below half the sample rate. */
    static OnePoleDesign forCutoff (double cutoff, double sampleRate) noexcept;
};

} // namespace brevin
