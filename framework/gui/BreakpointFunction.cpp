/*
 * Stores breakpoints sorted by x and computes the curve between them. Every function takes the
 * function object's lock first, so points may be edited while another thread reads or evaluates.
 */
#include "framework/gui/BreakpointFunction.h"

#include <cmath>

namespace brevin
{

void BreakpointFunction::addPoint (float x, float y, float curvature)
{
    const juce::ScopedLock sl (lock);

    int index = 0;

    // Equal x values keep their order of insertion: adding x = 0.5 to 0, 0.5, 1 gives index 2.
    while (index < points.size() && points.getUnchecked (index)->x <= x)
        ++index;

    points.insert (index, new Point { x, y, curvature });
}

int BreakpointFunction::getNumPoints() const
{
    const juce::ScopedLock sl (lock);
    return points.size();
}

BreakpointFunction::Point BreakpointFunction::getPoint (int index) const
{
    const juce::ScopedLock sl (lock);

    // An index outside the array yields a null pointer here, and the caller then gets a point of
    // zeros.
    if (auto* p = points[index])
        return *p;

    return {};
}

float evaluateFunctionCurve (const BreakpointFunction& function, float x)
{
    const juce::ScopedLock sl (function.lock);

    const auto& points = function.points;
    const auto n = points.size();

    // The drawing code never asks with fewer than two points; answer without reading past the
    // array.
    if (n == 0)
        return 0.0f;

    if (n == 1)
        return points.getUnchecked (0)->y;

    int i = 1;

    if (n >= 3)
    {
        // The last segment is the answer unless an inner point lies at or beyond x.
        i = n - 1;

        for (int k = 1; k <= n - 2; ++k)
        {
            if (points.getUnchecked (k)->x >= x)
            {
                i = k;
                break;
            }
        }
    }

    const auto& p0 = *points.getUnchecked (i - 1);
    const auto& p1 = *points.getUnchecked (i);

    auto t = p1.x > p0.x ? (x - p0.x) / (p1.x - p0.x) : 0.0f;

    // Outside the points' range t would leave 0..1, where a power of a negative base has no
    // meaning.
    t = juce::jlimit (0.0f, 1.0f, t);

    if (p1.y != p0.y && p0.curvature != 0.0f)
    {
        // With curvature 1 and scale 1 the power is 2: on a rising segment t = 0.5 becomes 1 -
        // 0.25 = 0.75, above the line.
        const auto power = std::abs (p0.curvature) * function.curvatureScale + 1.0f;
        const auto falls = p1.y < p0.y;

        if ((falls && p0.curvature > 0.0f) || (! falls && p0.curvature < 0.0f))
            t = std::pow (t, power);
        else
            t = 1.0f - std::pow (1.0f - t, power);
    }

    return p0.y + t * (p1.y - p0.y);
}

} // namespace brevin
