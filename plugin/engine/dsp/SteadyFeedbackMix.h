#pragma once

/**
    The feedback of a run whose gains hold and whose channels do not cross: each channel's echo
    times its gain, plus its input. Every sample takes the same two operations in the same order
    (the product, then the sum), whichever width the processor runs them at.
*/
class SteadyFeedbackMix
{
public:
    /** out[i] = gain * echo[i] + input[i] on each side, for numSamples samples. */
    static void process (const float* echoLeft, const float* echoRight, float gainLeft, float gainRight,
                         const float* inputLeft, const float* inputRight, float* outLeft, float* outRight,
                         int numSamples) noexcept;
};
