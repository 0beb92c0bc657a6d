#pragma once

#include "plugin/engine/dsp/SimdSupport.h"

namespace brevin
{

/** Two doubles side by side, the left channel's in lane 0 and the right channel's in lane 1,
    with the arithmetic of double applied lane by lane.

    Every operator performs in each lane exactly the IEEE operation that the same expression on
    a double performs (SSE2 packed add, subtract, multiply and divide round each lane on its own,
    and there is no fused multiply-add), and the float conversions round as the scalar ones do.
    A filter kernel written once for a number type therefore gives, on a DoublePair, the same
    bits in each lane as on a double for each channel: the stereo pairs of filters run both
    channels at once with it.
*/
struct DoublePair
{
#if VANTOR_SSE2
    __m128d lanes;

    DoublePair() noexcept : lanes (_mm_setzero_pd()) {}
    explicit DoublePair (__m128d v) noexcept : lanes (v) {}

    /** The same value in both lanes (constants of the kernels). */
    DoublePair (double both) noexcept : lanes (_mm_set1_pd (both)) {} // NOLINT: implicit on purpose

    static DoublePair of (double left, double right) noexcept { return DoublePair (_mm_setr_pd (left, right)); }

    /** The two samples, each widened exactly as (double) does. */
    static DoublePair fromFloats (float left, float right) noexcept
    {
        return DoublePair (_mm_cvtps_pd (_mm_setr_ps (left, right, 0.0f, 0.0f)));
    }

    /** Each lane rounded to float, as (float) does. */
    void toFloats (float& left, float& right) const noexcept
    {
        const auto narrowed = _mm_cvtpd_ps (lanes);
        left = _mm_cvtss_f32 (narrowed);
        right = _mm_cvtss_f32 (_mm_shuffle_ps (narrowed, narrowed, 1));
    }

    double left() const noexcept { return _mm_cvtsd_f64 (lanes); }
    double right() const noexcept { return _mm_cvtsd_f64 (_mm_unpackhi_pd (lanes, lanes)); }

    friend DoublePair operator+ (DoublePair a, DoublePair b) noexcept { return DoublePair (_mm_add_pd (a.lanes, b.lanes)); }
    friend DoublePair operator- (DoublePair a, DoublePair b) noexcept { return DoublePair (_mm_sub_pd (a.lanes, b.lanes)); }
    friend DoublePair operator* (DoublePair a, DoublePair b) noexcept { return DoublePair (_mm_mul_pd (a.lanes, b.lanes)); }
    friend DoublePair operator/ (DoublePair a, DoublePair b) noexcept { return DoublePair (_mm_div_pd (a.lanes, b.lanes)); }
#else
    double l = 0.0, r = 0.0;

    DoublePair() noexcept = default;
    DoublePair (double both) noexcept : l (both), r (both) {} // NOLINT: implicit on purpose
    DoublePair (double left, double right) noexcept : l (left), r (right) {}

    static DoublePair of (double left, double right) noexcept { return { left, right }; }
    static DoublePair fromFloats (float left, float right) noexcept { return { (double) left, (double) right }; }

    void toFloats (float& left, float& right) const noexcept
    {
        left = (float) l;
        right = (float) r;
    }

    double left() const noexcept { return l; }
    double right() const noexcept { return r; }

    friend DoublePair operator+ (DoublePair a, DoublePair b) noexcept { return { a.l + b.l, a.r + b.r }; }
    friend DoublePair operator- (DoublePair a, DoublePair b) noexcept { return { a.l - b.l, a.r - b.r }; }
    friend DoublePair operator* (DoublePair a, DoublePair b) noexcept { return { a.l * b.l, a.r * b.r }; }
    friend DoublePair operator/ (DoublePair a, DoublePair b) noexcept { return { a.l / b.l, a.r / b.r }; }
#endif

    /** Splits the lanes into the two filters' fields. */
    void split (double& leftValue, double& rightValue) const noexcept
    {
        leftValue = left();
        rightValue = right();
    }
};

/** The four integrator states of a ladder filter. */
struct LadderStates
{
    double s1 = 0.0, s2 = 0.0, s3 = 0.0, s4 = 0.0;
};

/** n samples of a stereo pair of ladder filters, both channels at once: the two filters' states
    held in lanes for the run and written back after it. step (input, s1, s2, s3, s4) is the
    filter's kernel on a DoublePair, with its coefficients in lanes. */
template <typename Step>
void runLadderPair (LadderStates& left, LadderStates& right, const float* inLeft, const float* inRight,
                    float* outLeft, float* outRight, int numSamples, Step&& step) noexcept
{
    auto p1 = DoublePair::of (left.s1, right.s1);
    auto p2 = DoublePair::of (left.s2, right.s2);
    auto p3 = DoublePair::of (left.s3, right.s3);
    auto p4 = DoublePair::of (left.s4, right.s4);

    for (int i = 0; i < numSamples; ++i)
        step (DoublePair::fromFloats (inLeft[i], inRight[i]), p1, p2, p3, p4).toFloats (outLeft[i], outRight[i]);

    p1.split (left.s1, right.s1);
    p2.split (left.s2, right.s2);
    p3.split (left.s3, right.s3);
    p4.split (left.s4, right.s4);
}

} // namespace brevin
