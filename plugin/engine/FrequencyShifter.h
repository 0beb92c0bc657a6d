#pragma once

#include "plugin/engine/WavetableLfo.h"

#include <array>
#include <atomic>
#include <cmath>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
    #include <emmintrin.h>
    #define VANTOR_FREQUENCY_SHIFTER_SSE2 1
#else
    #define VANTOR_FREQUENCY_SHIFTER_SSE2 0
#endif

/** Single-sideband frequency shifter for one channel of the feedback loop.

    Two chains of six first-order all-passes split the signal into branches about 90 degrees
    apart (branch B leads A) from about 20 Hz to 10 kHz at 44.1 kHz; a quadrature oscillator pair
    turns them into the shifted sum o1 * B + o2 * A, which moves every component up by the shift
    frequency (down for a negative one) with the mirror image cancelled. At 0 Hz a 128-sample
    ramp hands over to branch B alone, which has the input's magnitude. A 40 Hz Butterworth
    high-pass and a Butterworth low-pass 100 Hz below Nyquist follow, so that rumble and content
    near Nyquist die away on every pass through the loop.

    prepare() and reset() swap coefficient sets and clear filter states under two small spin
    locks, so that a preparation on one thread cannot interleave with a reset on another; the
    per-sample processing takes no lock and never allocates.
*/
class FrequencyShifter
{
public:
    FrequencyShifter();

    /** Clears the states and restarts the oscillators; recomputes the coefficients for a new
        rate. The block size is not needed: processing is per sample. */
    void prepare (int maximumBlockSize, double sampleRate) noexcept;

    /** Clears the all-pass and filter states and restarts the oscillators. */
    void reset() noexcept;

    /** Shift in Hz (negative shifts down). Exactly 0 fades the shifted sum out. */
    void setFrequency (float hz) noexcept;
    float getFrequency() const noexcept { return frequency; }

    float processSample (float input) noexcept
    {
        double a, b;

       #if VANTOR_FREQUENCY_SHIFTER_SSE2
        // The two chains side by side, one lane each: the same operations, half the instructions.
        auto x = _mm_set1_pd ((double) input);

        for (auto& section : sections)
        {
            const auto c = _mm_load_pd (section.coefficient);
            const auto state = _mm_load_pd (section.state);
            const auto w = _mm_sub_pd (x, _mm_mul_pd (c, state));
            x = _mm_add_pd (_mm_mul_pd (c, w), state);
            _mm_store_pd (section.state, w);
        }

        a = _mm_cvtsd_f64 (x);
        b = _mm_cvtsd_f64 (_mm_unpackhi_pd (x, x));
       #else
        a = b = (double) input;

        for (auto& section : sections)
        {
            a = allPass (a, section.coefficient[0], section.state[0]);
            b = allPass (b, section.coefficient[1], section.state[1]);
        }
       #endif

        return finishSample (a, b);
    }

private:
    /** The oscillators, the ramp and the output filters, after the all-pass chains. */
    float finishSample (double a, double b) noexcept
    {
        const auto o1 = oscillator1.next();
        const auto o2 = oscillator2.next();
        const auto v = rampedSum (a, b, o1, o2);
        return biquad (biquad (v, activeHighPass, highPassState), activeLowPass, lowPassState);
    }

    /** The shifted sum of the two branches, handed over to branch B by the ramp. */
    float rampedSum (double a, double b, float o1, float o2) noexcept
    {
        const auto branchA = (float) a;
        const auto branchB = (float) b;
        const auto shifted = o1 * branchB + o2 * branchA;

        if (rampCurrent != rampTarget)
        {
            rampCurrent = std::abs (rampCurrent - rampTarget) > 0.00001f
                              ? rampCurrent + (rampTarget - rampCurrent) / (float) rampLength
                              : rampTarget;
        }

        return branchB + (shifted - branchB) * rampCurrent;
    }

public:
    /** Both channels' shifters over n samples each, in place: the same arithmetic as
        processSample() on each, with the two channels' all-pass chains interleaved so that they
        overlap, the states held locally for the run and the two channels' output filters side
        by side. With shortcuts taken, an oscillator that stands still (a shift of 0) is read
        once for the run: every read would return the same value. */
    static void processPairs (FrequencyShifter& left, FrequencyShifter& right, float* l, float* r, int n,
                              bool takeShortcuts) noexcept
    {
       #if VANTOR_FREQUENCY_SHIFTER_SSE2
        __m128d stateL[numSections], stateR[numSections];

        for (size_t k = 0; k < numSections; ++k)
        {
            stateL[k] = _mm_load_pd (left.sections[k].state);
            stateR[k] = _mm_load_pd (right.sections[k].state);
        }

        // Lane 0 the left channel, lane 1 the right: the same float operations as biquad().
        const auto lanes = [] (float a, float b) { return _mm_setr_ps (a, b, 0.0f, 0.0f); };
        const auto& hL = left.activeHighPass;
        const auto& hR = right.activeHighPass;
        const auto& pL = left.activeLowPass;
        const auto& pR = right.activeLowPass;
        const __m128 hp[5] { lanes (hL.b0, hR.b0), lanes (hL.b1, hR.b1), lanes (hL.b2, hR.b2), lanes (hL.a1, hR.a1), lanes (hL.a2, hR.a2) };
        const __m128 lp[5] { lanes (pL.b0, pR.b0), lanes (pL.b1, pR.b1), lanes (pL.b2, pR.b2), lanes (pL.a1, pR.a1), lanes (pL.a2, pR.a2) };
        auto hp0 = lanes (left.highPassState[0], right.highPassState[0]);
        auto hp1 = lanes (left.highPassState[1], right.highPassState[1]);
        auto lp0 = lanes (left.lowPassState[0], right.lowPassState[0]);
        auto lp1 = lanes (left.lowPassState[1], right.lowPassState[1]);
        const auto magnitude = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
        const auto flushLevel = _mm_set1_ps (1.0e-8f);

        const auto biquadPair = [magnitude, flushLevel] (__m128 x, const __m128* c, __m128& s0, __m128& s1)
        {
            auto y = _mm_add_ps (_mm_mul_ps (c[0], x), s0);
            y = _mm_andnot_ps (_mm_cmple_ps (_mm_and_ps (y, magnitude), flushLevel), y);
            s0 = _mm_add_ps (_mm_sub_ps (_mm_mul_ps (c[1], x), _mm_mul_ps (c[3], y)), s1);
            s1 = _mm_sub_ps (_mm_mul_ps (c[2], x), _mm_mul_ps (c[4], y));
            return y;
        };

        const bool stillL = takeShortcuts && left.oscillator1.isStill() && left.oscillator2.isStill();
        const bool stillR = takeShortcuts && right.oscillator1.isStill() && right.oscillator2.isStill();
        const auto o1L = stillL ? left.oscillator1.next() : 0.0f;
        const auto o2L = stillL ? left.oscillator2.next() : 0.0f;
        const auto o1R = stillR ? right.oscillator1.next() : 0.0f;
        const auto o2R = stillR ? right.oscillator2.next() : 0.0f;

        for (int i = 0; i < n; ++i)
        {
            auto xL = _mm_set1_pd ((double) l[i]);
            auto xR = _mm_set1_pd ((double) r[i]);

            for (size_t k = 0; k < numSections; ++k)
            {
                const auto cL = _mm_load_pd (left.sections[k].coefficient);
                const auto cR = _mm_load_pd (right.sections[k].coefficient);
                const auto wL = _mm_sub_pd (xL, _mm_mul_pd (cL, stateL[k]));
                const auto wR = _mm_sub_pd (xR, _mm_mul_pd (cR, stateR[k]));
                xL = _mm_add_pd (_mm_mul_pd (cL, wL), stateL[k]);
                xR = _mm_add_pd (_mm_mul_pd (cR, wR), stateR[k]);
                stateL[k] = wL;
                stateR[k] = wR;
            }

            const auto vL = left.rampedSum (_mm_cvtsd_f64 (xL), _mm_cvtsd_f64 (_mm_unpackhi_pd (xL, xL)),
                                            stillL ? o1L : left.oscillator1.next(), stillL ? o2L : left.oscillator2.next());
            const auto vR = right.rampedSum (_mm_cvtsd_f64 (xR), _mm_cvtsd_f64 (_mm_unpackhi_pd (xR, xR)),
                                             stillR ? o1R : right.oscillator1.next(), stillR ? o2R : right.oscillator2.next());

            const auto y = biquadPair (biquadPair (lanes (vL, vR), hp, hp0, hp1), lp, lp0, lp1);
            l[i] = _mm_cvtss_f32 (y);
            r[i] = _mm_cvtss_f32 (_mm_shuffle_ps (y, y, 1));
        }

        for (size_t k = 0; k < numSections; ++k)
        {
            _mm_store_pd (left.sections[k].state, stateL[k]);
            _mm_store_pd (right.sections[k].state, stateR[k]);
        }

        const auto unpack = [] (__m128 s0, __m128 s1, std::array<float, 2>& a, std::array<float, 2>& b)
        {
            a = { _mm_cvtss_f32 (s0), _mm_cvtss_f32 (s1) };
            b = { _mm_cvtss_f32 (_mm_shuffle_ps (s0, s0, 1)), _mm_cvtss_f32 (_mm_shuffle_ps (s1, s1, 1)) };
        };

        unpack (hp0, hp1, left.highPassState, right.highPassState);
        unpack (lp0, lp1, left.lowPassState, right.lowPassState);
       #else
        juce::ignoreUnused (takeShortcuts);

        for (int i = 0; i < n; ++i)
        {
            l[i] = left.processSample (l[i]);
            r[i] = right.processSample (r[i]);
        }
       #endif
    }

    static constexpr int rampLength = 128;

private:
    static constexpr size_t numSections = 6;

    struct Biquad
    {
        float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    };

    /** A small lock for the rare coefficient swaps: a few quick tries, then yielding. */
    class SpinLock
    {
    public:
        void enter() noexcept;
        void exit() noexcept { flag.store (0, std::memory_order_release); }

    private:
        bool tryEnter() noexcept;
        std::atomic<int> flag { 0 };
    };

    struct ScopedSpinLock
    {
        explicit ScopedSpinLock (SpinLock& l) noexcept : lock (l) { lock.enter(); }
        ~ScopedSpinLock() { lock.exit(); }
        SpinLock& lock;
    };

    static double allPass (double x, double coefficient, double& state) noexcept
    {
        const auto w = x - coefficient * state;
        const auto out = coefficient * w + state;
        state = w;
        return out;
    }

    /** Transposed direct form II; tiny outputs are flushed so no denormal enters the loop. */
    static float biquad (float x, const Biquad& c, std::array<float, 2>& state) noexcept
    {
        auto y = c.b0 * x + state[0];

        if (std::abs (y) <= 1.0e-8f)
            y = 0.0f;

        state[0] = c.b1 * x - c.a1 * y + state[1];
        state[1] = c.b2 * x - c.a2 * y;
        return y;
    }

    void clearAllPassStates() noexcept;
    void clearFilterStates() noexcept;
    void restartOscillators() noexcept;
    void designOutputFilters() noexcept;

    float sampleRate = 0.0f;
    float coefficientSampleRate = 0.0f;

    /** One all-pass section of each chain: chain A's coefficient and state first, chain B's
        second, so that both chains run together. */
    struct alignas (16) Section
    {
        double coefficient[2] {};
        double state[2] {};
    };

    std::array<Section, numSections> sections {};

    WavetableLfo oscillator1 { 0.0f, -1.0f, 1.0f };
    WavetableLfo oscillator2 { 0.25f, -1.0f, 1.0f };
    float frequency = 0.0f;

    float rampCurrent = 1.0f, rampTarget = 1.0f;

    Biquad computedHighPass, activeHighPass, computedLowPass, activeLowPass;
    std::array<float, 2> highPassState {}, lowPassState {};
    SpinLock highPassLock, lowPassLock;
};
