#include "plugin/engine/filters/OnePoleCutoff.h"

#include "plugin/engine/dsp/DoublePair.h"

#include <algorithm>
#include <cmath>

namespace brevin
{

OnePoleCutoff::OnePoleCutoff() noexcept
{
    updateStage();
}

bool OnePoleCutoff::setSampleRate (float newSampleRate) noexcept
{
    if (! (newSampleRate > 0.0f) || newSampleRate == sampleRate)
        return false;

    sampleRate = newSampleRate;
    halfSampleRate = 0.5f * newSampleRate;
    cutoffInUse = std::min (requestedCutoff, halfSampleRate);
    updateStage();
    return true;
}

bool OnePoleCutoff::setCutoff (float newCutoff) noexcept
{
    requestedCutoff = newCutoff;
    const auto clamped = std::min (newCutoff, halfSampleRate);

    if (clamped == cutoffInUse)
        return false;

    cutoffInUse = clamped;
    updateStage();
    return true;
}

void OnePoleCutoff::steer (const float* cutoffs, OnePoleDesign* stages, int n) noexcept
{
    if (n < 1)
        return;

    constexpr int chunk = 64;
    double values[chunk];
    bool moved[chunk];
    const DoublePair rate ((double) sampleRate);

    for (int start = 0; start < n; start += chunk)
    {
        const auto count = std::min (chunk, n - start);
        auto* out = stages + start;

        // setCutoff()'s test: a cut-off that clamps to the one in use keeps the stage.
        for (int i = 0; i < count; ++i)
        {
            const auto clamped = std::min (cutoffs[start + i], halfSampleRate);
            moved[i] = ! (clamped == cutoffInUse);

            if (moved[i])
                cutoffInUse = clamped;

            values[i] = (double) cutoffInUse;
        }

        // forCutoff() for every sample: the angles and the stages two at a time, the tangents
        // one by one where the cut-off moved. An odd last sample takes both lanes.
        const auto lanes = [&values, count] (int i)
        {
            return i + 1 < count ? DoublePair::of (values[i], values[i + 1]) : DoublePair (values[i]);
        };

        for (int i = 0; i < count; i += 2)
            OnePoleDesign::angleFor (lanes (i), rate).split (values[i], values[std::min (i + 1, count - 1)]);

        for (int i = 0; i < count; ++i)
            if (moved[i])
                values[i] = std::tan (values[i]);

        for (int i = 0; i < count; i += 2)
        {
            DoublePair g, beta;
            OnePoleDesign::fromTangent (lanes (i), g, beta);
            out[i] = { g.left(), beta.left() };

            if (i + 1 < count)
                out[i + 1] = { g.right(), beta.right() };
        }

        // A sample whose cut-off did not move keeps the stage before it.
        for (int i = 0; i < count; ++i)
        {
            if (! moved[i])
                out[i] = i == 0 ? stage : out[i - 1];

            stage = out[i];
        }
    }

    requestedCutoff = cutoffs[n - 1];
}

void OnePoleCutoff::updateStage() noexcept
{
    stage = OnePoleDesign::forCutoff (cutoffInUse, sampleRate);
}

} // namespace brevin
