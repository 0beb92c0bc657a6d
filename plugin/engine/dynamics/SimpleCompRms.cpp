/*
 * Keeps the running mean of the key's squares that feeds the gain computer. Until prepare() has
 * set the rate, the RMS coefficient is 0 and each level is just the root of its own key sample.
 */
#include "plugin/engine/dynamics/SimpleCompRms.h"

namespace brevin
{

SimpleCompRms::SimpleCompRms() noexcept
{
    rms.timeMs = rmsTimeMs;
}

SimpleCompRms::~SimpleCompRms() = default;

void SimpleCompRms::prepare (const ProcessSpec& spec) noexcept
{
    setSampleRate (spec.sampleRate);
    rms.set (rmsTimeMs, spec.sampleRate);
    reset();
}

void SimpleCompRms::reset() noexcept
{
    resetEnvelope();
    // Starting at the size of rmsFloor rather than at 0 puts silence at its resting level, about
    // 3.2e-13, from the first sample.
    rmsState = 1.0e-25;
}

void SimpleCompRms::processKey (float* keySumOfSquares, int numSamples) noexcept
{
    // Each value builds on the state left by the one before, so the samples must be taken in
    // order.
    for (int i = 0; i < numSamples; ++i)
        keySumOfSquares[i] = processRms (keySumOfSquares[i]);
}

} // namespace brevin
