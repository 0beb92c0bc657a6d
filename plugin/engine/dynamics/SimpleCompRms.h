#pragma once

#include "plugin/engine/dsp/ProcessSpec.h"

#include "plugin/engine/dynamics/SimpleCompressor.h"

namespace brevin
{

/**
    The compressor driven by the RMS of a key signal (5 ms window): it turns the key's summed
    squares into an RMS level, then into a linear gain through the attack/release gain computer.
*/
class SimpleCompRms : public SimpleCompressor
{
public:
    static constexpr double rmsTimeMs = 5.0;

    /** A small constant added to every key sample, so that silence has a finite level. */
    static constexpr float rmsFloor = 1.0e-25f;

    SimpleCompRms() noexcept;
    ~SimpleCompRms() override;

    /** Takes a sample rate: the attack, release and RMS coefficients follow it (each only when
        it changed); the envelope and the RMS state start again. */
    void prepare (const ProcessSpec& spec) noexcept;

    /** The envelope and the RMS state start again; settings and coefficients are kept. */
    void reset() noexcept;

    /** One key sample (the sum of the squared input channels) in, its running RMS value out.
        The floor is added here; the caller passes the plain sum of squares. */
    float processRms (float keySumOfSquares) noexcept
    {
        const auto x = static_cast<double> (keySumOfSquares + rmsFloor);
        rmsState = (rmsState - x) * rms.coefficient + x;
        return static_cast<float> (std::sqrt (rmsState));
    }

    /** Turns a block of key samples (sums of squares) into RMS values, in place. */
    void processKey (float* keySumOfSquares, int numSamples) noexcept;

    /** One key sample in, the gain for the ducked signal out (RMS, then the gain computer, which
        takes its shortcuts when asked to: see computeGain()). */
    float processSample (float keySumOfSquares, bool takeShortcuts = false) noexcept
    {
        return computeGain (processRms (keySumOfSquares), takeShortcuts);
    }

    /** processSample() over a block, in place: n key samples in, their gains out, the same to
        the last bit (the RMS of the block first, then the gain computer's computeGains()). */
    void processSamples (float* keyInGainsOut, int numSamples, bool takeShortcuts = false) noexcept
    {
        processKey (keyInGainsOut, numSamples);
        computeGains (keyInGainsOut, numSamples, takeShortcuts);
    }

    double getRmsCoefficient() const noexcept { return rms.coefficient; }
    double getRmsState() const noexcept { return rmsState; }

private:
    TimeConstant rms;
    double rmsState = 1.0e-25;
};

} // namespace brevin
