/*
 * Derives the shifter's coefficients and runs two channels through it at once. prepare() computes
 * the all-pass and output-filter coefficients from the sample rate, while setFrequency() steers
 * the oscillators and the ramp. processPairs() picks a four-lane, two-lane or scalar path for a
 * stereo run. The vector paths copy the all-pass and filter states into locals and write them back
 * at the end, so until then the states in the shifters are stale and nothing else may process or
 * reset them.
 */
#include "plugin/engine/FrequencyShifter.h"

#include <thread>

#if VANTOR_FREQUENCY_SHIFTER_SSE2 && (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
    #include <immintrin.h>
    // The wide path relies on the target attribute and __builtin_cpu_supports, which are GCC and
    // Clang extensions, so other compilers keep to two lanes or scalar code.
    #define VANTOR_FREQUENCY_SHIFTER_AVX 1
#else
    #define VANTOR_FREQUENCY_SHIFTER_AVX 0
#endif

namespace
{

// Corners of the all-pass sections relative to w = 15 pi / fs, as pairs that stay 90 degrees
// apart across the audio band.
constexpr std::array<double, 6> cornersA { 0.3609, 2.7412, 11.1573, 44.7581, 179.6242, 798.4578 };
constexpr std::array<double, 6> cornersB { 1.2524, 5.5671, 22.3423, 89.6271, 364.7914, 2770.1114 };

} // namespace

bool FrequencyShifter::SpinLock::tryEnter() noexcept
{
    // A failed exchange writes the value it found into expected, so it starts from 0 on every
    // call. Acquire pairs with the release in exit(), which makes the previous holder's writes
    // visible here.
    auto expected = 0;
    return flag.compare_exchange_strong (expected, 1, std::memory_order_acquire, std::memory_order_relaxed);
}

// The lock is not recursive: a thread that enters twice waits for itself forever. The callers here
// hold one lock at a time, so the two locks cannot deadlock against each other.
void FrequencyShifter::SpinLock::enter() noexcept
{
    for (int attempt = 0; attempt < 21; ++attempt)
        if (tryEnter())
            return;

    while (! tryEnter())
        std::this_thread::yield();
}

FrequencyShifter::FrequencyShifter() = default;

void FrequencyShifter::clearAllPassStates() noexcept
{
    for (auto& section : sections)
        section.state[0] = section.state[1] = 0.0;
}

void FrequencyShifter::clearFilterStates() noexcept
{
    {
        const ScopedSpinLock lock (highPassLock);
        highPassState.fill (0.0f);
    }
    {
        const ScopedSpinLock lock (lowPassLock);
        lowPassState.fill (0.0f);
    }
}

void FrequencyShifter::restartOscillators() noexcept
{
    // Oscillator 2 runs a quarter of the 1024-point cycle ahead: cosine against sine.
    oscillator1.setPhase (0.0);
    oscillator2.setPhase (256.0);
}

void FrequencyShifter::prepare (int, double newSampleRate) noexcept
{
    // Cleared before the rate is checked, so a rate of 0 or less still empties the all-pass states
    // but leaves the filters, oscillators and coefficients alone.
    clearAllPassStates();
    const auto rate = (float) newSampleRate;

    if (rate <= 0.0f)
        return;

    if (rate != coefficientSampleRate)
    {
        coefficientSampleRate = rate;
        const auto w = 15.0 * juce::MathConstants<double>::pi / (double) rate;

        for (size_t i = 0; i < numSections; ++i)
        {
            // A positive corner gives a coefficient strictly between -1 and 1, which keeps the
            // section stable. At 44100 Hz w is about 0.0010686, so the corner 0.3609 gives about
            // -0.9992 and 2770.1114 gives about 0.495.
            sections[i].coefficient[0] = (cornersA[i] * w - 1.0) / (cornersA[i] * w + 1.0);
            sections[i].coefficient[1] = (cornersB[i] * w - 1.0) / (cornersB[i] * w + 1.0);
        }
    }

    if (rate != sampleRate)
    {
        sampleRate = rate;

        for (auto* oscillator : { &oscillator1, &oscillator2 })
        {
            oscillator->prepare ((double) rate);

            // The stored frequency is the reference, so a shift set before prepare() survives a
            // change of rate.
            if (oscillator->getRate() != frequency)
                oscillator->setRate (frequency);
        }

        designOutputFilters();
    }

    clearAllPassStates();
    clearFilterStates();
    restartOscillators();
}

void FrequencyShifter::designOutputFilters() noexcept
{
    const auto pi = juce::MathConstants<double>::pi;
    const auto root2 = juce::MathConstants<double>::sqrt2;
    const auto rate = (double) sampleRate;

    // Butterworth high-pass at 40 Hz.
    const auto k = std::tan (40.0 * pi / rate);
    const auto a = 1.0 / (1.0 + root2 * k + k * k);
    // The order is b0, b1, b2, a1, a2, already divided by a0; biquad() subtracts the a terms. The
    // numerator a, -2a, a sums to 0, so a constant input dies away completely. At 44100 Hz k is
    // about 0.00285 and a about 0.996.
    computedHighPass = { (float) a, (float) (-2.0 * a), (float) a,
                         (float) (2.0 * a * (k * k - 1.0)), (float) (a * (1.0 - root2 * k + k * k)) };

    // Butterworth low-pass 100 Hz below Nyquist.
    const auto x = 1.0 / std::tan ((0.5 * rate - 100.0) * pi / rate);
    // x is the reciprocal of the pre-warped corner, about 0.00712 at 44100 Hz, which makes c about
    // 0.990. The numerator c, 2c, c is zero at Nyquist, where samples alternate in sign.
    const auto c = 1.0 / (1.0 + root2 * x + x * x);
    computedLowPass = { (float) c, (float) (2.0 * c), (float) c,
                        (float) (2.0 * c * (1.0 - x * x)), (float) (c * (1.0 - root2 * x + x * x)) };

    {
        const ScopedSpinLock lock (highPassLock);
        activeHighPass = computedHighPass;
    }
    {
        const ScopedSpinLock lock (lowPassLock);
        activeLowPass = computedLowPass;
    }
}

void FrequencyShifter::reset() noexcept
{
    clearAllPassStates();
    clearFilterStates();
    restartOscillators();
}

void FrequencyShifter::setFrequency (float hz) noexcept
{
    frequency = hz;
    oscillator1.setRate (hz);
    oscillator2.setRate (hz);
    // Only the target changes here; rampedSum() covers 1/128 of the remaining distance per sample
    // and snaps once within 0.00001. A fade from 1 to 0 therefore still stands at about 0.37 after
    // 128 samples and ends after roughly 1470.
    rampTarget = hz == 0.0f ? 0.0f : 1.0f;
}

//==============================================================================
#if VANTOR_FREQUENCY_SHIFTER_SSE2
/** The two channels of processPairs(): the all-pass chains at either width, and what follows
    them (oscillators, ramps, output filters) with both channels side by side. */
struct FrequencyShifterPairs
{
    /** Oscillators, ramps and output filters of both channels, lane 0 the left channel and lane
        1 the right: the same float operations as FrequencyShifter::biquad(). The filter states
        are held here for the run and written back by store(). */
    class Tail
    {
    public:
        // Both oscillators of a channel must stand still before their values are reused; with one
        // moving, finish() reads the pair afresh for each sample.
        Tail (FrequencyShifter& leftShifter, FrequencyShifter& rightShifter, bool takeShortcuts) noexcept
            : left (leftShifter), right (rightShifter),
              stillL (takeShortcuts && left.oscillator1.isStill() && left.oscillator2.isStill()),
              stillR (takeShortcuts && right.oscillator1.isStill() && right.oscillator2.isStill())
        {
            const auto& hL = left.activeHighPass;
            const auto& hR = right.activeHighPass;
            const auto& pL = left.activeLowPass;
            const auto& pR = right.activeLowPass;
            hp[0] = lanes (hL.b0, hR.b0); hp[1] = lanes (hL.b1, hR.b1); hp[2] = lanes (hL.b2, hR.b2);
            hp[3] = lanes (hL.a1, hR.a1); hp[4] = lanes (hL.a2, hR.a2);
            lp[0] = lanes (pL.b0, pR.b0); lp[1] = lanes (pL.b1, pR.b1); lp[2] = lanes (pL.b2, pR.b2);
            lp[3] = lanes (pL.a1, pR.a1); lp[4] = lanes (pL.a2, pR.a2);
            hp0 = lanes (left.highPassState[0], right.highPassState[0]);
            hp1 = lanes (left.highPassState[1], right.highPassState[1]);
            lp0 = lanes (left.lowPassState[0], right.lowPassState[0]);
            lp1 = lanes (left.lowPassState[1], right.lowPassState[1]);

            if (stillL)
            {
                o1L = left.oscillator1.next();
                o2L = left.oscillator2.next();
            }

            if (stillR)
            {
                o1R = right.oscillator1.next();
                o2R = right.oscillator2.next();
            }
        }

        /** One sample of both channels from the outputs of their chains A and B. */
        void finish (double aL, double bL, double aR, double bR, float& outL, float& outR) noexcept
        {
            // rampedSum() advances each shifter's own ramp, so store() has no ramp to write back.
            const auto vL = left.rampedSum (aL, bL, stillL ? o1L : left.oscillator1.next(), stillL ? o2L : left.oscillator2.next());
            const auto vR = right.rampedSum (aR, bR, stillR ? o1R : right.oscillator1.next(), stillR ? o2R : right.oscillator2.next());
            const auto y = biquadPair (biquadPair (lanes (vL, vR), hp, hp0, hp1), lp, lp0, lp1);
            outL = _mm_cvtss_f32 (y);
            outR = _mm_cvtss_f32 (_mm_shuffle_ps (y, y, 1));
        }

        void store() noexcept
        {
            unpack (hp0, hp1, left.highPassState, right.highPassState);
            unpack (lp0, lp1, left.lowPassState, right.lowPassState);
        }

    private:
        static __m128 lanes (float a, float b) noexcept { return _mm_setr_ps (a, b, 0.0f, 0.0f); }

        static __m128 biquadPair (__m128 x, const __m128* c, __m128& s0, __m128& s1) noexcept
        {
            const auto magnitude = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
            const auto flushLevel = _mm_set1_ps (1.0e-8f);
            auto y = _mm_add_ps (_mm_mul_ps (c[0], x), s0);
            // The compare gives an all-ones mask where |y| is at most 1e-8, and the and-not zeroes
            // those lanes: 5e-9 becomes 0 while 2e-8 passes. The states below use the flushed y,
            // so the flush reaches the feedback as well.
            y = _mm_andnot_ps (_mm_cmple_ps (_mm_and_ps (y, magnitude), flushLevel), y);
            // s0 takes in the old s1, so it has to be updated first.
            s0 = _mm_add_ps (_mm_sub_ps (_mm_mul_ps (c[1], x), _mm_mul_ps (c[3], y)), s1);
            s1 = _mm_sub_ps (_mm_mul_ps (c[2], x), _mm_mul_ps (c[4], y));
            return y;
        }

        static void unpack (__m128 s0, __m128 s1, std::array<float, 2>& a, std::array<float, 2>& b) noexcept
        {
            a = { _mm_cvtss_f32 (s0), _mm_cvtss_f32 (s1) };
            b = { _mm_cvtss_f32 (_mm_shuffle_ps (s0, s0, 1)), _mm_cvtss_f32 (_mm_shuffle_ps (s1, s1, 1)) };
        }

        FrequencyShifter& left;
        FrequencyShifter& right;
        const bool stillL, stillR;
        float o1L = 0.0f, o2L = 0.0f, o1R = 0.0f, o2R = 0.0f;
        __m128 hp[5], lp[5];
        __m128 hp0, hp1, lp0, lp1;
    };

    static constexpr auto numSections = FrequencyShifter::numSections;

    /** Two double lanes: chains A and B of one channel per register. */
    static void narrow (FrequencyShifter& left, FrequencyShifter& right, float* l, float* r, int n, bool takeShortcuts) noexcept
    {
        __m128d stateL[numSections], stateR[numSections];

        for (size_t k = 0; k < numSections; ++k)
        {
            // _mm_load_pd needs 16-byte alignment, which alignas (16) on Section provides:
            // coefficient sits at offset 0 and state at offset 16.
            stateL[k] = _mm_load_pd (left.sections[k].state);
            stateR[k] = _mm_load_pd (right.sections[k].state);
        }

        Tail tail (left, right, takeShortcuts);

        for (int i = 0; i < n; ++i)
        {
            // The same sample goes into both lanes; lane 0 then runs chain A and lane 1 chain B.
            auto xL = _mm_set1_pd ((double) l[i]);
            auto xR = _mm_set1_pd ((double) r[i]);

            for (size_t k = 0; k < numSections; ++k)
            {
                const auto cL = _mm_load_pd (left.sections[k].coefficient);
                const auto cR = _mm_load_pd (right.sections[k].coefficient);
                // The step of allPass(): w is the input less c times the state, the output is c *
                // w plus the old state, and w becomes the new state. With c = -0.5, an impulse of
                // 1 into a zero state gives -0.5, 0.75, 0.375, whose squares sum toward 1.
                const auto wL = _mm_sub_pd (xL, _mm_mul_pd (cL, stateL[k]));
                const auto wR = _mm_sub_pd (xR, _mm_mul_pd (cR, stateR[k]));
                xL = _mm_add_pd (_mm_mul_pd (cL, wL), stateL[k]);
                xR = _mm_add_pd (_mm_mul_pd (cR, wR), stateR[k]);
                stateL[k] = wL;
                stateR[k] = wR;
            }

            tail.finish (_mm_cvtsd_f64 (xL), _mm_cvtsd_f64 (_mm_unpackhi_pd (xL, xL)),
                         _mm_cvtsd_f64 (xR), _mm_cvtsd_f64 (_mm_unpackhi_pd (xR, xR)), l[i], r[i]);
        }

        for (size_t k = 0; k < numSections; ++k)
        {
            _mm_store_pd (left.sections[k].state, stateL[k]);
            _mm_store_pd (right.sections[k].state, stateR[k]);
        }

        tail.store();
    }

   #if VANTOR_FREQUENCY_SHIFTER_AVX
    /** Two pairs of doubles as one register of four. */
    __attribute__ ((target ("avx"))) static __m256d pair (const double* low, const double* high) noexcept
    {
        return _mm256_insertf128_pd (_mm256_castpd128_pd256 (_mm_load_pd (low)), _mm_load_pd (high), 1);
    }

    /** Four double lanes: chains A and B of the left channel, then of the right, in one register. */
    __attribute__ ((target ("avx"))) static void wide (FrequencyShifter& left, FrequencyShifter& right, float* l, float* r,
                                                     int n, bool takeShortcuts) noexcept
    {
        // This function is compiled for AVX whatever the rest of the file targets, so it may run
        // only after hasWideLanes() has returned true.
        __m256d state[numSections], coefficient[numSections];

        for (size_t k = 0; k < numSections; ++k)
        {
            state[k] = pair (left.sections[k].state, right.sections[k].state);
            coefficient[k] = pair (left.sections[k].coefficient, right.sections[k].coefficient);
        }

        Tail tail (left, right, takeShortcuts);

        for (int i = 0; i < n; ++i)
        {
            const auto inL = (double) l[i];
            const auto inR = (double) r[i];
            // setr lists the lanes from the lowest: left A, left B, right A, right B, the layout
            // pair() gives the states and coefficients.
            auto x = _mm256_setr_pd (inL, inL, inR, inR);

            for (size_t k = 0; k < numSections; ++k)
            {
                const auto w = _mm256_sub_pd (x, _mm256_mul_pd (coefficient[k], state[k]));
                x = _mm256_add_pd (_mm256_mul_pd (coefficient[k], w), state[k]);
                state[k] = w;
            }

            const auto chainsL = _mm256_castpd256_pd128 (x);
            const auto chainsR = _mm256_extractf128_pd (x, 1);
            tail.finish (_mm_cvtsd_f64 (chainsL), _mm_cvtsd_f64 (_mm_unpackhi_pd (chainsL, chainsL)),
                         _mm_cvtsd_f64 (chainsR), _mm_cvtsd_f64 (_mm_unpackhi_pd (chainsR, chainsR)), l[i], r[i]);
        }

        for (size_t k = 0; k < numSections; ++k)
        {
            _mm_store_pd (left.sections[k].state, _mm256_castpd256_pd128 (state[k]));
            _mm_store_pd (right.sections[k].state, _mm256_extractf128_pd (state[k], 1));
        }

        tail.store();
        // Clears the upper register halves, because SSE code that follows could otherwise pay a
        // transition penalty on some processors. It has to come after the last use of the 256-bit
        // states.
        _mm256_zeroupper();
    }
   #endif
};
#endif

// Tells whether processPairs() can take the four-lane path. OutputStage::takeBandPassIntoLoop()
// asks too and declines when this is false.
bool FrequencyShifter::hasWideLanes() noexcept
{
   #if VANTOR_FREQUENCY_SHIFTER_AVX
    static const bool available = __builtin_cpu_supports ("avx");
    return available;
   #else
    return false;
   #endif
}

void FrequencyShifter::processPairs (FrequencyShifter& left, FrequencyShifter& right, float* l, float* r, int n,
                                     bool takeShortcuts, Lanes lanes) noexcept
{
   #if VANTOR_FREQUENCY_SHIFTER_SSE2
    #if VANTOR_FREQUENCY_SHIFTER_AVX
    if (lanes == Lanes::best && hasWideLanes())
    {
        FrequencyShifterPairs::wide (left, right, l, r, n, takeShortcuts);
        return;
    }
    #endif

    juce::ignoreUnused (lanes);
    FrequencyShifterPairs::narrow (left, right, l, r, n, takeShortcuts);
   #else
    // Shortcuts change no value, only how often a still oscillator is read, so the scalar path can
    // ignore them.
    juce::ignoreUnused (takeShortcuts, lanes);

    for (int i = 0; i < n; ++i)
    {
        l[i] = left.processSample (l[i]);
        r[i] = right.processSample (r[i]);
    }
   #endif
}
