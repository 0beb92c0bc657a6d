#pragma once

#include <juce_core/juce_core.h>

namespace brevin
{

/** A breakpoint function on 0..1: points in increasing x, each with a y and the curvature of the
    segment that starts at it (0 straight, the sign choosing the bend). The lock guards the
    points; it is held while the curve is evaluated, so another thread may edit them.
*/
class BreakpointFunction
{
public:
    struct Point
    {
        float x = 0.0f;
        float y = 0.0f;
        float curvature = 0.0f;
    };

    BreakpointFunction() = default;

    /** Inserts a point after every point whose x is not greater. */
    void addPoint (float x, float y, float curvature = 0.0f);

    int getNumPoints() const;
    Point getPoint (int index) const;

    juce::CriticalSection lock;
    juce::OwnedArray<Point> points;

    /** Multiplies the absolute curvature when it becomes an exponent. */
    float curvatureScale = 1.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BreakpointFunction)
};

/** The function's value at x: on the segment that holds x (the one ending at an inner point's
    own x), t runs from 0 to 1; a curved segment raises t, or 1 - t, to the power
    |curvature| * scale + 1, so that a positive curvature bows the segment above its straight
    line and a negative one below it. x outside the points' range gives the end segment's nearer
    value.
*/
float evaluateFunctionCurve (const BreakpointFunction& function, float x);

} // namespace brevin
