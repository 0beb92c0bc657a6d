#pragma once

/**
    What adding samples to a cleared buffer gives, in one pass: destination[i] = 0 + source[i]
    (a -0 becomes +0, a NaN stays a NaN), whichever width the processor runs it at.
*/
class SumOntoZero
{
public:
    static void process (float* destination, const float* source, int numSamples) noexcept;
};
