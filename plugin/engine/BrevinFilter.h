#pragma once

namespace brevin
{

/** The common face of the delay's filters.

    A filter is prepared with the largest block it will see and the sample rate, and then
    processes samples one at a time or a block in place. The concrete kinds keep their own
    coefficients and recompute them only when a setting or the rate changes.
*/
class BrevinFilter
{
public:
    virtual ~BrevinFilter();

    /** Takes the sample rate (and the largest block, for filters that need a work buffer)
        and clears the state. May allocate; never call it while another thread processes. */
    virtual void prepare (int maximumBlockSize, float sampleRate) = 0;

    /** Clears the filter's memory, keeping its settings. */
    virtual void reset() noexcept = 0;

    /** Filters numSamples samples in place. */
    virtual void processBlock (float* samples, int numSamples) noexcept = 0;

    /** Filters one sample. */
    virtual float processSample (float input) noexcept = 0;
};

} // namespace brevin
