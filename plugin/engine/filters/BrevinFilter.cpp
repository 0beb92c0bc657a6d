/*
 * Gives the filters' base class its destructor and a plain stereo path that alternates left and
 * right, one sample at a time.
 */
#include "plugin/engine/filters/BrevinFilter.h"

namespace brevin
{

BrevinFilter::~BrevinFilter() = default;

void BrevinFilter::processPair (BrevinFilter& right, const float* inLeft, const float* inRight,
                                float* outLeft, float* outRight, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        outLeft[i] = processSample (inLeft[i]);
        outRight[i] = right.processSample (inRight[i]);
    }
}

} // namespace brevin
