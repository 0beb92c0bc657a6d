#include "plugin/engine/shifter/FrequencyShifter.h"

#include <algorithm>
#include <thread>
#include <type_traits>

#define VANTOR_FREQUENCY_SHIFTER_AVX (VANTOR_SSE2 && VANTOR_AVX_TARGETS)

namespace
{

// Corners of the all-pass sections relative to w = 15 pi / fs, as pairs that stay 90 degrees
// apart across the audio band.
constexpr std::array<double, 6> cornersA { 0.3609, 2.7412, 11.1573, 44.7581, 179.6242, 798.4578 };
constexpr std::array<double, 6> cornersB { 1.2524, 5.5671, 22.3423, 89.6271, 364.7914, 2770.1114 };

} // namespace

bool FrequencyShifter::SpinLock::tryEnter() noexcept
{
    auto expected = 0;
    return flag.compare_exchange_strong (expected, 1, std::memory_order_acquire, std::memory_order_relaxed);
}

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

void FrequencyShifter::prepare (const ProcessSpec& spec) noexcept
{
    clearAllPassStates();
    const auto rate = (float) spec.sampleRate;

    if (rate <= 0.0f)
        return;

    if (rate != coefficientSampleRate)
    {
        coefficientSampleRate = rate;
        const auto w = 15.0 * juce::MathConstants<double>::pi / (double) rate;

        for (size_t i = 0; i < numSections; ++i)
        {
            sections[i].coefficient[0] = (cornersA[i] * w - 1.0) / (cornersA[i] * w + 1.0);
            sections[i].coefficient[1] = (cornersB[i] * w - 1.0) / (cornersB[i] * w + 1.0);
        }
    }

    if (rate != sampleRate)
    {
        sampleRate = rate;

        for (auto* oscillator : { &oscillator1, &oscillator2 })
        {
            oscillator->prepare ({ (double) rate, spec.maximumBlockSize, 1 });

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
    computedHighPass = { (float) a, (float) (-2.0 * a), (float) a,
                         (float) (2.0 * a * (k * k - 1.0)), (float) (a * (1.0 - root2 * k + k * k)) };

    // Butterworth low-pass 100 Hz below Nyquist.
    const auto x = 1.0 / std::tan ((0.5 * rate - 100.0) * pi / rate);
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
    rampTarget = hz == 0.0f ? 0.0f : 1.0f;
}

//==============================================================================
#if VANTOR_SSE2
/** The two channels of processPairs(): the all-pass chains at either width, and what follows
    them (oscillators, ramps, output filters) with both channels side by side. */
struct FrequencyShifterPairs
{
    /** The output filters' states of both channels for a run, lane 0 the left channel and lane 1
        the right; a local of the run, apart from the Tail, so that they stay in registers. */
    struct FilterStates
    {
        __m128 hp0, hp1, lp0, lp1;
    };

    /** Oscillators, ramps and output filters of both channels, lane 0 the left channel and lane
        1 the right: the same float operations as FrequencyShifter::biquad(). The filter states
        are read by load() and written back by store(). */
    class Tail
    {
    public:
        Tail (FrequencyShifter& leftShifter, FrequencyShifter& rightShifter, bool takeShortcuts) noexcept
            : left (leftShifter), right (rightShifter),
              stillL (takeShortcuts && left.oscillator1.isStill() && left.oscillator2.isStill()),
              stillR (takeShortcuts && right.oscillator1.isStill() && right.oscillator2.isStill())
        {
            const auto& hL = left.activeHighPass;
            const auto& hR = right.activeHighPass;
            const auto& pL = left.activeLowPass;
            const auto& pR = right.activeLowPass;
            hp[0] = lanes (hL.b0, hR.b0);
            hp[1] = lanes (hL.b1, hR.b1);
            hp[2] = lanes (hL.b2, hR.b2);
            hp[3] = lanes (hL.a1, hR.a1);
            hp[4] = lanes (hL.a2, hR.a2);
            lp[0] = lanes (pL.b0, pR.b0);
            lp[1] = lanes (pL.b1, pR.b1);
            lp[2] = lanes (pL.b2, pR.b2);
            lp[3] = lanes (pL.a1, pR.a1);
            lp[4] = lanes (pL.a2, pR.a2);

            for (size_t k = 0; k < 5; ++k)
                skewed[k] = _mm_movelh_ps (hp[k], lp[k]);

            if (stillL)
            {
                held[0][0] = left.oscillator1.next();
                held[0][1] = left.oscillator2.next();
            }

            if (stillR)
            {
                held[1][0] = right.oscillator1.next();
                held[1][1] = right.oscillator2.next();
            }
        }

        FilterStates load() const noexcept
        {
            return { lanes (left.highPassState[0], right.highPassState[0]), lanes (left.highPassState[1], right.highPassState[1]),
                     lanes (left.lowPassState[0], right.lowPassState[0]), lanes (left.lowPassState[1], right.lowPassState[1]) };
        }

        /** True when shortcuts are taken and both channels play branch B alone: a shift of 0
            whose ramp has arrived at 0 (it stays so for the run), with the oscillators still. */
        bool branchBAlone() const noexcept
        {
            return stillL && stillR && left.rampCurrent == 0.0f && left.rampTarget == 0.0f
                   && right.rampCurrent == 0.0f && right.rampTarget == 0.0f;
        }

        /** True when every chain output of the run is below 1e37 in magnitude (none is NaN), so
            that every shifted sum and its difference from branch B are finite. */
        static bool chainsBounded (const float (*chains)[4], int count) noexcept
        {
            const auto magnitude = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
            const auto limit = _mm_set1_ps (1.0e37f);
            auto below = _mm_castsi128_ps (_mm_set1_epi32 (-1));

            for (int i = 0; i < count; ++i)
                below = _mm_and_ps (below, _mm_cmplt_ps (_mm_and_ps (_mm_load_ps (chains[i]), magnitude), limit));

            return _mm_movemask_ps (below) == 0xf;
        }

        /** finishSettled() for the count samples of a run while branchBAlone() and
            chainsBounded(): branch B straight into the output filters. The ramped sum
            b + (shifted - b) * 0 is then b itself, or for b = -0 possibly +0; a zero of either
            sign gives the filters the same outputs, since an output that comes to a zero is
            flushed to +0, and leaves states that differ at most in the sign of a zero. */
        void finishBranchB (FilterStates& f, const float (*chains)[4], float* outL, float* outR, int count) noexcept
        {
            jassert (branchBAlone());
            const auto zero = _mm_setzero_ps();

            for (int i = 0; i < count; ++i)
            {
                const auto x = _mm_load_ps (chains[i]);
                const auto b = _mm_shuffle_ps (x, zero, _MM_SHUFFLE (0, 0, 3, 1)); // bL bR 0 0
                filter (f, b, outL[i], outR[i]);
            }
        }

        /** What finishBranchB() gives the output filters for one sample of a run, from its
            chain outputs: only right where the run's chain outputs turn out to be bounded
            (chainsBounded()). */
        forcedinline __m128 branchBInput (const float* chain) const noexcept
        {
            jassert (branchBAlone());
            const auto x = _mm_load_ps (chain);
            return _mm_shuffle_ps (x, _mm_setzero_ps(), _MM_SHUFFLE (0, 0, 3, 1));
        }

        /** True while neither channel's ramp moves: it stays so for the run. */
        bool rampsSettled() const noexcept
        {
            return left.rampCurrent == left.rampTarget && right.rampCurrent == right.rampTarget;
        }

        /** finish() for the count samples of a run while rampsSettled(), from the chains'
            outputs (A and B of the left channel, then of the right, per sample): the shifted sums
            of both channels side by side, with the operations of FrequencyShifter::rampedSum(). */
        void finishSettled (FilterStates& f, const float (*chains)[4], float* outL, float* outR, int count) noexcept
        {
            jassert (rampsSettled());
            const auto ramps = lanes (left.rampCurrent, right.rampCurrent);
            const auto low = _mm_castsi128_ps (_mm_setr_epi32 (-1, -1, 0, 0));
            const auto* o1L = oscillators[0][0];
            const auto* o2L = oscillators[0][1];
            const auto* o1R = oscillators[1][0];
            const auto* o2R = oscillators[1][1];

            for (int i = 0; i < count; ++i)
            {
                const auto x = _mm_load_ps (chains[i]);
                const auto pairs = _mm_shuffle_ps (x, x, _MM_SHUFFLE (3, 1, 2, 0)); // aL aR bL bR
                const auto a = _mm_and_ps (pairs, low);
                const auto b = _mm_movehl_ps (_mm_setzero_ps(), pairs);
                const auto o1 = _mm_unpacklo_ps (_mm_load_ss (o1L + i), _mm_load_ss (o1R + i));
                const auto o2 = _mm_unpacklo_ps (_mm_load_ss (o2L + i), _mm_load_ss (o2R + i));
                const auto shifted = _mm_add_ps (_mm_mul_ps (o1, b), _mm_mul_ps (o2, a));
                const auto v = _mm_add_ps (b, _mm_mul_ps (_mm_sub_ps (shifted, b), ramps));
                filter (f, v, outL[i], outR[i]);
            }
        }

        /** What finishSettled() gives the output filters for sample i of the run read last,
            from its chain outputs. */
        forcedinline __m128 settledInput (const float* chain, int i) const noexcept
        {
            jassert (rampsSettled());
            const auto ramps = lanes (left.rampCurrent, right.rampCurrent);
            const auto low = _mm_castsi128_ps (_mm_setr_epi32 (-1, -1, 0, 0));
            const auto x = _mm_load_ps (chain);
            const auto pairs = _mm_shuffle_ps (x, x, _MM_SHUFFLE (3, 1, 2, 0)); // aL aR bL bR
            const auto a = _mm_and_ps (pairs, low);
            const auto b = _mm_movehl_ps (_mm_setzero_ps(), pairs);
            const auto o1 = _mm_unpacklo_ps (_mm_load_ss (oscillators[0][0] + i), _mm_load_ss (oscillators[1][0] + i));
            const auto o2 = _mm_unpacklo_ps (_mm_load_ss (oscillators[0][1] + i), _mm_load_ss (oscillators[1][1] + i));
            const auto shifted = _mm_add_ps (_mm_mul_ps (o1, b), _mm_mul_ps (o2, a));
            return _mm_add_ps (b, _mm_mul_ps (_mm_sub_ps (shifted, b), ramps));
        }

        void store (const FilterStates& f) noexcept
        {
            unpack (f.hp0, f.hp1, left.highPassState, right.highPassState);
            unpack (f.lp0, f.lp1, left.lowPassState, right.lowPassState);
        }

        /** The longest run read by readOscillators(). */
        static constexpr int chunkLength = 128;

        /** Reads both channels' oscillators for the next count samples (at most chunkLength),
            ahead of finish(): they do not depend on the signal. */
        void readOscillators (int count) noexcept
        {
            jassert (count <= chunkLength);

            if (! stillL && ! stillR)
            {
                WavetableLfo::nextFour ({ &left.oscillator1, &left.oscillator2, &right.oscillator1, &right.oscillator2 },
                                        { oscillators[0][0], oscillators[0][1], oscillators[1][0], oscillators[1][1] }, count);
                return;
            }

            read (left, stillL, held[0], oscillators[0], count);
            read (right, stillR, held[1], oscillators[1], count);
        }

        /** Sample i of the run read last, from the outputs of both channels' chains A and B. */
        forcedinline void finish (FilterStates& f, int i, float aL, float bL, float aR, float bR, float& outL, float& outR) noexcept
        {
            const auto vL = left.rampedSum (aL, bL, oscillators[0][0][i], oscillators[0][1][i]);
            const auto vR = right.rampedSum (aR, bR, oscillators[1][0][i], oscillators[1][1][i]);
            filter (f, lanes (vL, vR), outL, outR);
        }

    private:
        static __m128 lanes (float a, float b) noexcept { return _mm_setr_ps (a, b, 0.0f, 0.0f); }

        static void read (FrequencyShifter& shifter, bool still, const float (&values)[2], float (&out)[2][chunkLength],
                          int count) noexcept
        {
            if (still)
            {
                std::fill (out[0], out[0] + count, values[0]);
                std::fill (out[1], out[1] + count, values[1]);
            }
            else
            {
                shifter.oscillator1.next (out[0], count);
                shifter.oscillator2.next (out[1], count);
            }
        }

        /** Both channels' output filters on their shifted sums v (left in lane 0, right in 1). */
        forcedinline void filter (FilterStates& f, __m128 v, float& outL, float& outR) const noexcept
        {
            const auto y = biquadPair (biquadPair (v, hp, f.hp0, f.hp1), lp, f.lp0, f.lp1);
            outL = _mm_cvtss_f32 (y);
            outR = _mm_cvtss_f32 (_mm_shuffle_ps (y, y, 1));
        }

    public:
        /** The output filters' states while a run takes them skewed: the high-pass's in lanes 0
            and 1, the low-pass's in lanes 2 and 3, which are a sample behind; and the high-pass
            outputs of the last step, which the low-pass takes next. */
        struct SkewedStates
        {
            __m128 s0, s1, highPassed;
        };

        /** filter() on a run's samples with the low-pass a sample behind the high-pass in one
            register, which keeps the two filters' sample-to-sample dependences apart at half
            the operations: skewedBegin() on the run's first input, skewedStep() on each input
            after it, then skewedEnd(). Every lane does what biquadPairGathering() does on its
            own filter, so the outputs and the states are filter()'s; like it, each marks in
            small the lanes where an output was small enough for the flush (without flush the
            outputs stay as they are). */
        template <bool flush>
        forcedinline SkewedStates skewedBegin (const FilterStates& f, __m128 v, __m128& small) const noexcept
        {
            auto hp0 = f.hp0, hp1 = f.hp1;
            const auto y = biquadPairGathering<flush> (v, hp, hp0, hp1, small);
            return { _mm_movelh_ps (hp0, f.lp0), _mm_movelh_ps (hp1, f.lp1), y };
        }

        /** The high-pass on input v and the low-pass on the sample before it, whose outputs
            (left, right) it leaves in outL and outR; marks every lane of smallSkewed it flags. */
        template <bool flush>
        forcedinline void skewedStep (SkewedStates& s, __m128 v, __m128& smallSkewed, float& outL, float& outR) const noexcept
        {
            const auto y = biquadPairGathering<flush> (_mm_movelh_ps (v, s.highPassed), skewed, s.s0, s.s1, smallSkewed);
            s.highPassed = y;
            outL = _mm_cvtss_f32 (_mm_movehl_ps (y, y));
            outR = _mm_cvtss_f32 (_mm_shuffle_ps (y, y, _MM_SHUFFLE (3, 3, 3, 3)));
        }

        /** The low-pass on the last sample, whose outputs it leaves in outL and outR; the
            states go back to f. */
        template <bool flush>
        forcedinline void skewedEnd (FilterStates& f, const SkewedStates& s, __m128& small, float& outL, float& outR) const noexcept
        {
            const auto zero = _mm_setzero_ps();
            f.hp0 = _mm_movelh_ps (s.s0, zero);
            f.hp1 = _mm_movelh_ps (s.s1, zero);
            f.lp0 = _mm_movehl_ps (zero, s.s0);
            f.lp1 = _mm_movehl_ps (zero, s.s1);
            const auto y = biquadPairGathering<flush> (_mm_movelh_ps (s.highPassed, zero), lp, f.lp0, f.lp1, small);
            outL = _mm_cvtss_f32 (y);
            outR = _mm_cvtss_f32 (_mm_shuffle_ps (y, y, 1));
        }

    private:
        template <bool flush>
        static forcedinline __m128 biquadPairGathering (__m128 x, const __m128* c, __m128& s0, __m128& s1, __m128& small) noexcept
        {
            const auto magnitude = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
            const auto flushLevel = _mm_set1_ps (1.0e-8f);
            auto y = _mm_add_ps (_mm_mul_ps (c[0], x), s0);
            const auto tiny = _mm_cmple_ps (_mm_and_ps (y, magnitude), flushLevel);
            small = _mm_or_ps (small, tiny);

            if constexpr (flush)
                y = _mm_andnot_ps (tiny, y);

            s0 = _mm_add_ps (_mm_sub_ps (_mm_mul_ps (c[1], x), _mm_mul_ps (c[3], y)), s1);
            s1 = _mm_sub_ps (_mm_mul_ps (c[2], x), _mm_mul_ps (c[4], y));
            return y;
        }

    public:
        /** True when small marks the left or the right lane. */
        static bool marksAnyChannel (__m128 small) noexcept { return (_mm_movemask_ps (small) & 3) != 0; }

        /** True when smallSkewed (of skewedStep()) marks any lane. */
        static bool marksAnyFilter (__m128 smallSkewed) noexcept { return _mm_movemask_ps (smallSkewed) != 0; }

    private:
        static __m128 biquadPair (__m128 x, const __m128* c, __m128& s0, __m128& s1) noexcept
        {
            const auto magnitude = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
            const auto flushLevel = _mm_set1_ps (1.0e-8f);
            auto y = _mm_add_ps (_mm_mul_ps (c[0], x), s0);
            y = _mm_andnot_ps (_mm_cmple_ps (_mm_and_ps (y, magnitude), flushLevel), y);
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
        float held[2][2] {};                  // per channel, each oscillator's value while it stands still
        float oscillators[2][2][chunkLength]; // per channel, each oscillator's values for the run (read only once written)
        __m128 hp[5], lp[5];
        __m128 skewed[5]; // the high-pass's coefficients in lanes 0 and 1, the low-pass's in 2 and 3
    };

    static constexpr auto numSections = FrequencyShifter::numSections;

    /** Two double lanes: chains A and B of one channel per register. */
    static void narrow (FrequencyShifter& left, FrequencyShifter& right, float* l, float* r, int n, bool takeShortcuts) noexcept
    {
        __m128d stateL[numSections], stateR[numSections];

        for (size_t k = 0; k < numSections; ++k)
        {
            stateL[k] = _mm_load_pd (left.sections[k].state);
            stateR[k] = _mm_load_pd (right.sections[k].state);
        }

        Tail tail (left, right, takeShortcuts);
        auto filters = tail.load();

        for (int start = 0; start < n; start += Tail::chunkLength)
        {
            const auto count = juce::jmin (Tail::chunkLength, n - start);
            tail.readOscillators (count);

            for (int j = 0; j < count; ++j)
            {
                const auto i = start + j;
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

                tail.finish (filters, j, (float) _mm_cvtsd_f64 (xL), (float) _mm_cvtsd_f64 (_mm_unpackhi_pd (xL, xL)),
                             (float) _mm_cvtsd_f64 (xR), (float) _mm_cvtsd_f64 (_mm_unpackhi_pd (xR, xR)), l[i], r[i]);
            }
        }

        for (size_t k = 0; k < numSections; ++k)
        {
            _mm_store_pd (left.sections[k].state, stateL[k]);
            _mm_store_pd (right.sections[k].state, stateR[k]);
        }

        tail.store (filters);
    }

    #if VANTOR_FREQUENCY_SHIFTER_AVX
    /** Two pairs of doubles as one register of four. */
    __attribute__ ((target ("avx"), always_inline)) static inline __m256d pair (const double* low, const double* high) noexcept
    {
        return _mm256_insertf128_pd (_mm256_castpd128_pd256 (_mm_load_pd (low)), _mm_load_pd (high), 1);
    }

    /** The four chains' sections as AVX registers, with the input each section takes next
        while they run skewed. */
    struct WideChains
    {
        __m256d state[numSections], coefficient[numSections], pending[numSections];
    };

    /** Per sample of a run, the chains' outputs: A and B of the left channel, then of the right. */
    using ChainOutputs = float (*)[4];

    static constexpr auto lastSection = (int) numSections - 1;

    /** Section k on sample i: the same operations as processSample(). The last section leaves
        the four chains' outputs of sample i as floats in out[i]. */
    template <int k>
    __attribute__ ((target ("avx"), always_inline)) static inline void wideSection (WideChains& c, ChainOutputs out, int i) noexcept
    {
        const auto w = _mm256_sub_pd (c.pending[k], _mm256_mul_pd (c.coefficient[k], c.state[k]));
        const auto y = _mm256_add_pd (_mm256_mul_pd (c.coefficient[k], w), c.state[k]);
        c.state[k] = w;

        if constexpr (k == lastSection)
            _mm_store_ps (out[i], _mm256_cvtpd_ps (y));
        else
            c.pending[k + 1] = y;
    }

    /** One skewed step t for sections high down to low, section k on sample t - k. Descending,
        so that a section reads what the section before it left at the last step before that
        section overwrites it. */
    template <int low, int high>
    __attribute__ ((target ("avx"), always_inline)) static inline void wideStep (WideChains& c, ChainOutputs out, int t) noexcept
    {
        if constexpr (high >= low)
        {
            wideSection<high> (c, out, t - high);
            wideStep<low, high - 1> (c, out, t);
        }
    }

    __attribute__ ((target ("avx"), always_inline)) static inline void takeInput (WideChains& c, const float* l, const float* r,
                                                                                  int t) noexcept
    {
        const auto inL = (double) l[t];
        const auto inR = (double) r[t];
        c.pending[0] = _mm256_setr_pd (inL, inL, inR, inR);
    }

    /** The first steps t = 0 to lastSection - 1 of a run, where only sections 0 to t hold a
        sample. */
    template <int t>
    __attribute__ ((target ("avx"), always_inline)) static inline void wideFill (WideChains& c, ChainOutputs out, const float* l, const float* r) noexcept
    {
        if constexpr (t < lastSection)
        {
            takeInput (c, l, r, t);
            wideStep<0, t> (c, out, t);
            wideFill<t + 1> (c, out, l, r);
        }
    }

    /** The last steps n + e of a run of n, e = 0 to lastSection - 1, where sections e + 1 up
        finish the samples still in the chains. */
    template <int e>
    __attribute__ ((target ("avx"), always_inline)) static inline void wideDrain (WideChains& c, ChainOutputs out, int n) noexcept
    {
        if constexpr (e < lastSection)
        {
            wideStep<e + 1, lastSection> (c, out, n + e);
            wideDrain<e + 1> (c, out, n);
        }
    }

    /** Tail::chainsBounded() four samples a step, in the AVX encodings. */
    __attribute__ ((target ("avx"), always_inline)) static inline bool wideChainsBounded (const float (*chains)[4], int count) noexcept
    {
        const auto magnitude = _mm256_castsi256_ps (_mm256_set1_epi32 (0x7fffffff));
        const auto limit = _mm256_set1_ps (1.0e37f);
        auto belowEven = _mm256_castsi256_ps (_mm256_set1_epi32 (-1));
        auto belowOdd = belowEven;
        int i = 0;

        for (; i + 4 <= count; i += 4)
        {
            const auto first = _mm256_and_ps (_mm256_loadu_ps (chains[i]), magnitude);
            const auto second = _mm256_and_ps (_mm256_loadu_ps (chains[i + 2]), magnitude);
            belowEven = _mm256_and_ps (belowEven, _mm256_cmp_ps (first, limit, _CMP_LT_OQ));
            belowOdd = _mm256_and_ps (belowOdd, _mm256_cmp_ps (second, limit, _CMP_LT_OQ));
        }

        return _mm256_movemask_ps (_mm256_and_ps (belowEven, belowOdd)) == 0xff && Tail::chainsBounded (chains + i, count - i);
    }

    /** What the output filters take for sample i in wideFused(). */
    template <bool branchB>
    __attribute__ ((target ("avx"), always_inline)) static inline __m128 fusedInput (const Tail& tail, const float (*chains)[4], int i) noexcept
    {
        if constexpr (branchB)
            return tail.branchBInput (chains[i]);
        else
            return tail.settledInput (chains[i], i);
    }

    /** One chunk of a run with the chains skewed (count > 2 * lastSection) and the tail
        finishing each sample as soon as its chain outputs are out, so that the output filters'
        sample-to-sample dependence overlaps the chains' work instead of following it. With
        branchB (the tail's branchBAlone()) the samples take finishBranchB(); should any chain
        output then turn out unbounded, the chunk's tail runs again from its saved filter states
        through finishSettled(), as it would have without the shortcut. Otherwise the ramps are
        settled and every sample takes finishSettled().

        Without flush the output filters leave their tiny outputs unflushed, which keeps the
        flush out of their sample-to-sample dependence; should any output of the chunk turn out
        small enough for the flush, the chunk's tail runs again as above, with it. Returns true
        when an output was that small (a signal dying away, or silence), so that the next chunk
        can take the flush at once. */
    /** The band-pass pair of processPairs() during a run: its resonators and the samples. */
    struct BandPassRun
    {
        brevin::FS1Filter::PairRun resonators;
        float* l;
        float* r;
        int offset = 0; // where the current chunk starts

        /** Sample i of the current chunk, plus the zeros. */
        forcedinline void step (int i) noexcept
        {
            auto& x = l[offset + i];
            auto& y = r[offset + i];
            resonators.step (x + 0.0f, y + 0.0f, x, y);
        }

        /** Samples start to end - 1 of the current chunk. */
        forcedinline void steps (int start, int end) noexcept
        {
            for (int i = start; i < end; ++i)
                step (i);
        }
    };

    /** wideRun() without a band-pass pair. */
    struct NoBandPass
    {
    };

    template <typename Band>
    static constexpr bool hasBandPass = std::is_same_v<Band, BandPassRun>;

    template <bool branchB, bool flush, typename Band>
    __attribute__ ((target ("avx"), always_inline)) static inline bool wideFused (WideChains& c, Tail& tail, FilterStates& f, float (*chains)[4],
                                                                                  float* l, float* r, int count, Band& band) noexcept
    {
        const auto saved = f;
        auto small = _mm_setzero_ps();

        if constexpr (! branchB)
            tail.readOscillators (count);

        auto smallSkewed = _mm_setzero_ps();

        wideFill<0> (c, chains, l, r);

        // Step t leaves sample t - lastSection's chain outputs, whose input was taken before;
        // the output filters give sample t - lastSection - 1 (the low-pass a sample behind).
        takeInput (c, l, r, lastSection);
        wideStep<0, lastSection> (c, chains, lastSection);
        auto skewed = tail.skewedBegin<flush> (f, fusedInput<branchB> (tail, chains, 0), small);

        if constexpr (hasBandPass<Band>)
            band.step (0);

        for (int t = lastSection + 1; t < count; ++t)
        {
            const auto i = t - lastSection;
            takeInput (c, l, r, t);
            wideStep<0, lastSection> (c, chains, t);
            tail.skewedStep<flush> (skewed, fusedInput<branchB> (tail, chains, i), smallSkewed, l[i - 1], r[i - 1]);

            if constexpr (hasBandPass<Band>)
                band.step (i);
        }

        wideDrain<0> (c, chains, count);

        for (int i = count - lastSection; i < count; ++i)
        {
            tail.skewedStep<flush> (skewed, fusedInput<branchB> (tail, chains, i), smallSkewed, l[i - 1], r[i - 1]);

            if constexpr (hasBandPass<Band>)
                band.step (i);
        }

        tail.skewedEnd<flush> (f, skewed, small, l[count - 1], r[count - 1]);

        const auto anySmall = Tail::marksAnyChannel (small) || Tail::marksAnyFilter (smallSkewed);
        auto again = ! flush && anySmall;

        if constexpr (branchB)
            again = again || ! wideChainsBounded (chains, count);

        if (again)
        {
            // Only the shifters' tail runs again: the band-pass pair has its own samples.
            // The oscillators' values for the chunk were read at its start, apart from branch B's.
            f = saved;

            if constexpr (branchB)
                tail.readOscillators (count);

            tail.finishSettled (f, chains, l, r, count);
        }

        return anySmall;
    }

    /** Four double lanes: chains A and B of the left channel, then of the right, in one register.

        Within one sample every section waits for the one before it, so runs long enough run
        the chains skewed: at step t section k takes sample t - k, and the sections of a step
        are independent of each other. Each section still sees its samples in order, with the
        same operations as processSample(). The tail then finishes the run's samples from the
        chains' outputs. */
    template <typename Band>
    __attribute__ ((target ("avx"), always_inline)) static inline void wideRun (FrequencyShifter& left, FrequencyShifter& right,
                                                                                float* l, float* r, int n, bool takeShortcuts,
                                                                                Band& band) noexcept
    {
        WideChains c;

        for (size_t k = 0; k < numSections; ++k)
        {
            c.state[k] = pair (left.sections[k].state, right.sections[k].state);
            c.coefficient[k] = pair (left.sections[k].coefficient, right.sections[k].coefficient);
        }

        Tail tail (left, right, takeShortcuts);
        auto f = tail.load();

        alignas (16) float chains[Tail::chunkLength][4];

        for (int start = 0; start < n; start += Tail::chunkLength)
        {
            const auto count = juce::jmin (Tail::chunkLength, n - start);
            auto* chunkL = l + start;
            auto* chunkR = r + start;

            if constexpr (hasBandPass<Band>)
                band.offset = start;

            if (count > 2 * lastSection && (tail.branchBAlone() || tail.rampsSettled()))
            {
                auto& flushing = left.outputFiltersFlushing;

                if (tail.branchBAlone())
                    flushing = flushing ? wideFused<true, true> (c, tail, f, chains, chunkL, chunkR, count, band)
                                        : wideFused<true, false> (c, tail, f, chains, chunkL, chunkR, count, band);
                else
                    flushing = flushing ? wideFused<false, true> (c, tail, f, chains, chunkL, chunkR, count, band)
                                        : wideFused<false, false> (c, tail, f, chains, chunkL, chunkR, count, band);

                continue;
            }

            // Otherwise the band-pass pair takes the chunk by itself.
            if constexpr (hasBandPass<Band>)
                band.steps (0, count);

            if (count > 2 * lastSection)
            {
                wideFill<0> (c, chains, chunkL, chunkR);

                for (int t = lastSection; t < count; ++t)
                {
                    takeInput (c, chunkL, chunkR, t);
                    wideStep<0, lastSection> (c, chains, t);
                }

                wideDrain<0> (c, chains, count);
            }
            else
            {
                // Too short for the skew to pay: each sample through the whole chains in turn.
                for (int i = 0; i < count; ++i)
                {
                    takeInput (c, chunkL, chunkR, i);
                    wideSection<0> (c, chains, i);
                    wideSection<1> (c, chains, i);
                    wideSection<2> (c, chains, i);
                    wideSection<3> (c, chains, i);
                    wideSection<4> (c, chains, i);
                    wideSection<5> (c, chains, i);
                }
            }

            if (tail.branchBAlone() && wideChainsBounded (chains, count))
            {
                tail.finishBranchB (f, chains, chunkL, chunkR, count);
                continue;
            }

            tail.readOscillators (count);

            if (tail.rampsSettled())
                tail.finishSettled (f, chains, chunkL, chunkR, count);
            else
                for (int i = 0; i < count; ++i)
                    tail.finish (f, i, chains[i][0], chains[i][1], chains[i][2], chains[i][3], chunkL[i], chunkR[i]);
        }

        for (size_t k = 0; k < numSections; ++k)
        {
            _mm_store_pd (left.sections[k].state, _mm256_castpd256_pd128 (c.state[k]));
            _mm_store_pd (right.sections[k].state, _mm256_extractf128_pd (c.state[k], 1));
        }

        tail.store (f);

        _mm256_zeroupper();
    }

    /** wideRun() as AVX code. */
    __attribute__ ((target ("avx"))) static void wide (FrequencyShifter& left, FrequencyShifter& right, float* l, float* r,
                                                       int n, bool takeShortcuts) noexcept
    {
        NoBandPass none;
        wideRun (left, right, l, r, n, takeShortcuts, none);
    }

    /** wideRun() as AVX code, with the band-pass pair. */
    __attribute__ ((target ("avx"))) static void wideBandPass (FrequencyShifter& left, FrequencyShifter& right, float* l, float* r,
                                                               int n, bool takeShortcuts, const FrequencyShifter::BandPassPair& pair) noexcept
    {
        BandPassRun band { { pair.left, pair.right }, pair.l, pair.r };
        wideRun (left, right, l, r, n, takeShortcuts, band);
        band.resonators.store();
    }

    /** wideRun() with the AVX-512 encodings of the same AVX operations, where the processor has
        them: the same IEEE operations on the same lanes, with sixteen more registers, so that
        the chains' and the output filters' states all stay in registers. */
    __attribute__ ((target ("avx512f,avx512vl"))) static void wideEvex (FrequencyShifter& left, FrequencyShifter& right,
                                                                        float* l, float* r, int n, bool takeShortcuts) noexcept
    {
        NoBandPass none;
        wideRun (left, right, l, r, n, takeShortcuts, none);
    }

    /** wideEvex() with the band-pass pair. */
    __attribute__ ((target ("avx512f,avx512vl"))) static void wideEvexBandPass (FrequencyShifter& left, FrequencyShifter& right,
                                                                                float* l, float* r, int n, bool takeShortcuts,
                                                                                const FrequencyShifter::BandPassPair& pair) noexcept
    {
        BandPassRun band { { pair.left, pair.right }, pair.l, pair.r };
        wideRun (left, right, l, r, n, takeShortcuts, band);
        band.resonators.store();
    }
    #endif
};
#endif

bool FrequencyShifter::hasWideLanes() noexcept
{
    return VANTOR_FREQUENCY_SHIFTER_AVX && processorHasAvx();
}

void FrequencyShifter::processPairs (FrequencyShifter& left, FrequencyShifter& right, float* l, float* r, int n,
                                     bool takeShortcuts, Lanes lanes) noexcept
{
#if VANTOR_SSE2
    #if VANTOR_FREQUENCY_SHIFTER_AVX
    if (lanes != Lanes::narrow && hasWideLanes())
    {
        if (lanes == Lanes::best && processorHasAvx512())
            FrequencyShifterPairs::wideEvex (left, right, l, r, n, takeShortcuts);
        else
            FrequencyShifterPairs::wide (left, right, l, r, n, takeShortcuts);

        return;
    }
    #endif

    juce::ignoreUnused (lanes);
    FrequencyShifterPairs::narrow (left, right, l, r, n, takeShortcuts);
#else
    juce::ignoreUnused (takeShortcuts, lanes);

    for (int i = 0; i < n; ++i)
    {
        l[i] = left.processSample (l[i]);
        r[i] = right.processSample (r[i]);
    }
#endif
}

void FrequencyShifter::processPairs (FrequencyShifter& left, FrequencyShifter& right, float* l, float* r, int n,
                                     bool takeShortcuts, Lanes lanes, const BandPassPair& bandPass) noexcept
{
#if VANTOR_FREQUENCY_SHIFTER_AVX
    if (lanes != Lanes::narrow && hasWideLanes())
    {
        if (lanes == Lanes::best && processorHasAvx512())
            FrequencyShifterPairs::wideEvexBandPass (left, right, l, r, n, takeShortcuts, bandPass);
        else
            FrequencyShifterPairs::wideBandPass (left, right, l, r, n, takeShortcuts, bandPass);

        return;
    }
#endif

    processPairs (left, right, l, r, n, takeShortcuts, lanes);

    brevin::FS1Filter::PairRun resonators (bandPass.left, bandPass.right);

    for (int i = 0; i < n; ++i)
        resonators.step (bandPass.l[i] + 0.0f, bandPass.r[i] + 0.0f, bandPass.l[i], bandPass.r[i]);

    resonators.store();
}
