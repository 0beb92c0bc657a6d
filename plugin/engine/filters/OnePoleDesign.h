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

    /** The angle pi * fc / fs whose tangent t gives the stage. Written for any number type
        with the arithmetic of double (double, or two of them side by side). */
    template <typename Number>
    static Number angleFor (Number cutoff, Number sampleRate) noexcept
    {
        return static_cast<double> (3.141592653589793238L) * cutoff / sampleRate;
    }

    /** g and beta from t, in the same way for any number type (see angleFor()). */
    template <typename Number>
    static void fromTangent (Number t, Number& g, Number& beta) noexcept
    {
        // At fc = fs / 2 t is huge and both terms approach 1, which keeps the stage bounded.
        g = 2.0 * t / (2.0 * t + 2.0);
        beta = (2.0 * t - 2.0) / (2.0 * t + 2.0);
    }
};

} // namespace brevin
