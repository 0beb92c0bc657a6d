#pragma once

#include "plugin/engine/dsp/ProcessSpec.h"

#include <typeinfo>

namespace brevin
{

/** The common face of the delay's filters.

    A filter is prepared for a sample rate and the largest block it will see, and then
    processes samples one at a time or a block in place. The concrete kinds keep their own
    coefficients and recompute them only when a setting or the rate changes.
*/
class BrevinFilter
{
public:
    virtual ~BrevinFilter();

    /** Takes the sample rate (and the largest block, for filters that need a work buffer)
        and clears the state. May allocate; never call it while another thread processes. */
    virtual void prepare (const ProcessSpec& spec) = 0;

    /** Clears the filter's memory, keeping its settings. */
    virtual void reset() noexcept = 0;

    /** Filters numSamples samples in place. */
    virtual void processBlock (float* samples, int numSamples) noexcept = 0;

    /** Filters one sample. */
    virtual float processSample (float input) noexcept = 0;

    /** Filters the two channels of a stereo pair side by side: this filter takes the left
        channel and right, the pair's other filter, the right one. Each output is exactly what
        processSample() on its own filter gives; input and output may be the same arrays.

        By default the two filters run one after the other. The kinds override it to run both
        channels at once, in the two lanes of SSE2 registers, when right is of the same kind;
        each lane keeps its own filter's coefficients and state. */
    virtual void processPair (BrevinFilter& right, const float* inLeft, const float* inRight,
                              float* outLeft, float* outRight, int numSamples) noexcept;

protected:
    /** For a kind's processPair(): right as that kind when it is one, so that both channels can
        run at once. Otherwise the default processPair() runs the two filters one after the other,
        and the result is nullptr: the pair is done. */
    template <typename Kind>
    Kind* twinOfKind (BrevinFilter& right, const float* inLeft, const float* inRight,
                      float* outLeft, float* outRight, int numSamples) noexcept
    {
        if (typeid (right) == typeid (Kind))
            return static_cast<Kind*> (&right);

        BrevinFilter::processPair (right, inLeft, inRight, outLeft, outRight, numSamples);
        return nullptr;
    }
};

} // namespace brevin
