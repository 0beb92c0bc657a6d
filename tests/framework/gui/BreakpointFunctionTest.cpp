#include <gtest/gtest.h>

#include "framework/gui/BreakpointFunction.h"

#include <initializer_list>
#include <thread>

namespace
{
using brevin::BreakpointFunction;
using brevin::evaluateFunctionCurve;

struct P
{
    float x, y, curvature;
};

void fill (BreakpointFunction& f, std::initializer_list<P> points, float scale = 1.0f)
{
    for (const auto& p : points)
        f.addPoint (p.x, p.y, p.curvature);

    f.curvatureScale = scale;
}

TEST (FunctionCurve, Evaluation)
{
    struct Case
    {
        const char* name;
        std::initializer_list<P> points;
        float scale;
        float x;
        float expected;
    };

    const Case cases[] = {
        { "straight", { { 0, 0, 0 }, { 1, 1, 0 } }, 1.0f, 0.25f, 0.25f },
        // Rising, curvature 1, scale 1: p = 2, t' = 1 - 0.75^2.
        { "positive curvature, rising", { { 0, 0, 1 }, { 1, 1, 0 } }, 1.0f, 0.25f, 0.4375f },
        // Curvature -1: t' = 0.25^2.
        { "negative curvature, rising", { { 0, 0, -1 }, { 1, 1, 0 } }, 1.0f, 0.25f, 0.0625f },
        // Falling, curvature 1: t' = t^2, y = 1 - 0.0625.
        { "positive curvature, falling", { { 0, 1, 1 }, { 1, 0, 0 } }, 1.0f, 0.25f, 0.9375f },
        // Falling, curvature -1: t' = 1 - 0.75^2, y = 1 - 0.4375.
        { "negative curvature, falling", { { 0, 1, -1 }, { 1, 0, 0 } }, 1.0f, 0.25f, 0.5625f },
        // The scale multiplies the curvature: p = 0.5 x 2 + 1 = 2.
        { "scaled curvature", { { 0, 0, 0.5f }, { 1, 1, 0 } }, 2.0f, 0.25f, 0.4375f },
        // Only the left point's curvature counts; a flat segment stays flat.
        { "flat curved segment", { { 0, 0.5f, 3 }, { 1, 0.5f, 0 } }, 1.0f, 0.7f, 0.5f },
        { "right point's curvature", { { 0, 0, 0 }, { 1, 1, 5 } }, 1.0f, 0.25f, 0.25f },
        // Three points: an inner point's own x uses the segment ending there.
        { "inner point's x", { { 0, 0, 0 }, { 0.5f, 0.8f, 2 }, { 1, 0.2f, 0 } }, 1.0f, 0.5f, 0.8f },
        { "second segment", { { 0, 0, 0 }, { 0.5f, 0.8f, 0 }, { 1, 0.2f, 0 } }, 1.0f, 0.75f, 0.5f },
        { "first segment", { { 0, 0, 0 }, { 0.5f, 0.8f, 0 }, { 1, 0.2f, 0 } }, 1.0f, 0.25f, 0.4f },
        // Four points, the last segment found when no inner point lies at or after x.
        { "last segment", { { 0, 0, 0 }, { 0.2f, 1, 0 }, { 0.4f, 0, 0 }, { 1, 0.6f, 0 } }, 1.0f, 0.7f, 0.3f },
        // Equal x: t = 0, the left point's y.
        { "equal x", { { 0.5f, 0.3f, 0 }, { 0.5f, 0.9f, 0 } }, 1.0f, 0.5f, 0.3f },
        { "equal x, curved", { { 0.5f, 0.3f, 2 }, { 0.5f, 0.9f, 0 } }, 1.0f, 0.7f, 0.3f },
        // Ends.
        { "at the first point", { { 0, 0.2f, 1 }, { 1, 1, 0 } }, 1.0f, 0.0f, 0.2f },
        { "at the last point", { { 0, 0.2f, 1 }, { 1, 1, 0 } }, 1.0f, 1.0f, 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        BreakpointFunction f;
        fill (f, c.points, c.scale);
        EXPECT_NEAR (evaluateFunctionCurve (f, c.x), c.expected, 1.0e-6f);
    }
}

TEST (FunctionCurve, OutsideThePointsTheEndValueHolds)
{
    BreakpointFunction f;
    fill (f, { { 0.2f, 0.1f, 1.5f }, { 0.8f, 0.9f, 0 } });

    // A curved segment would take a power of a negative number out there.
    EXPECT_NEAR (evaluateFunctionCurve (f, 0.0f), 0.1f, 1.0e-6f);
    EXPECT_NEAR (evaluateFunctionCurve (f, 1.0f), 0.9f, 1.0e-6f);
}

TEST (FunctionCurve, FewerThanTwoPointsAnswerWithoutReadingPastThem)
{
    BreakpointFunction empty;
    EXPECT_EQ (evaluateFunctionCurve (empty, 0.5f), 0.0f);

    BreakpointFunction one;
    one.addPoint (0.3f, 0.7f);
    EXPECT_EQ (evaluateFunctionCurve (one, 0.5f), 0.7f);
}

TEST (FunctionCurve, PointsStayInIncreasingX)
{
    BreakpointFunction f;
    f.addPoint (0.5f, 0.5f);
    f.addPoint (0.0f, 0.0f);
    f.addPoint (1.0f, 1.0f);
    f.addPoint (0.5f, 0.9f); // after the point of equal x

    ASSERT_EQ (f.getNumPoints(), 4);
    EXPECT_EQ (f.getPoint (0).x, 0.0f);
    EXPECT_EQ (f.getPoint (1).y, 0.5f);
    EXPECT_EQ (f.getPoint (2).y, 0.9f);
    EXPECT_EQ (f.getPoint (3).x, 1.0f);
}

TEST (FunctionCurve, EvaluationIsSafeWhileAnotherThreadEditsThePoints)
{
    BreakpointFunction f;
    fill (f, { { 0, 0, 1 }, { 1, 1, 0 } });

    std::thread editor ([&f]
                        {
        for (int i = 0; i < 2000; ++i)
        {
            {
                const juce::ScopedLock sl (f.lock);
                f.points.insert (1, new BreakpointFunction::Point { 0.5f, 0.5f, 0.0f });
            }
            {
                const juce::ScopedLock sl (f.lock);
                f.points.remove (1);
            }
        } });

    for (int i = 0; i < 2000; ++i)
    {
        const auto y = evaluateFunctionCurve (f, 0.25f);
        ASSERT_GE (y, 0.0f);
        ASSERT_LE (y, 1.0f);
    }

    editor.join();
}

} // namespace
