#pragma once

#include "plugin/engine/dsp/ProcessSpec.h"

#include "plugin/engine/dsp/SimdSupport.h"
#include "plugin/engine/filters/FS1Filter.h"
#include "plugin/engine/modulation/WavetableLfo.h"

#include <array>
#include <atomic>
#include <cmath>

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
    void prepare (const ProcessSpec& spec) noexcept;

    /** Clears the all-pass and filter states and restarts the oscillators. */
    void reset() noexcept;

    /** Shift in Hz (negative shifts down). Exactly 0 fades the shifted sum out. */
    void setFrequency (float hz) noexcept;
    float getFrequency() const noexcept { return frequency; }

    float processSample (float input) noexcept
    {
        double a, b;

#if VANTOR_SSE2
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
        const auto v = rampedSum ((float) a, (float) b, o1, o2);
        return biquad (biquad (v, activeHighPass, highPassState), activeLowPass, lowPassState);
    }

    /** The shifted sum of the two branches, handed over to branch B by the ramp. */
    float rampedSum (float branchA, float branchB, float o1, float o2) noexcept
    {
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
    /** Which vector width processPairs() works with. */
    enum class Lanes
    {
        best,    // four double lanes where the processor has them (in the AVX-512 encodings where it has those), two otherwise
        avxOnly, // four double lanes in the AVX encodings alone where the processor has them, two otherwise
        narrow   // two double lanes (SSE2)
    };

    /** Both channels' shifters over n samples each, in place: the same arithmetic as
        processSample() on each, with the two channels' all-pass chains side by side so that they
        overlap (four chains in one register where the processor has AVX, which changes no
        result: every lane does the same IEEE operations in the same order), the states held
        locally for the run and the two channels' output filters side by side. With shortcuts
        taken, an oscillator that stands still (a shift of 0) is read once for the run: every
        read would return the same value; and with four lanes, while both channels rest at 0 Hz
        with their ramps arrived, branch B goes to the output filters without the shifted sums,
        which the ramp then multiplies by 0 (the outputs are the same to the last bit). With four
        lanes the output filters take each sample as soon as the chains have it, in the same
        loop, so that their sample-to-sample dependence overlaps the chains' work. */
    static void processPairs (FrequencyShifter& left, FrequencyShifter& right, float* l, float* r, int n,
                              bool takeShortcuts, Lanes lanes = Lanes::best) noexcept;

    /** A stereo pair of band-pass resonators and the n samples of each channel (apart from the
        shifters' own) that they filter in place, each sample x taken as x + 0.0f: a zero of
        either sign goes in as +0, as it does after a stage that adds zeros. */
    struct BandPassPair
    {
        brevin::FS1Filter& left;
        brevin::FS1Filter& right;
        float* l;
        float* r;
    };

    /** processPairs(), and the band-pass pair over its own n samples beside it: the pair's
        outputs and states are exactly what FS1Filter::processPair() gives on the samples plus
        0.0f. With four lanes the resonators take each sample in the shifters' loop, so that
        their sample-to-sample dependence overlaps the shifters' work; otherwise they follow. */
    static void processPairs (FrequencyShifter& left, FrequencyShifter& right, float* l, float* r, int n,
                              bool takeShortcuts, Lanes lanes, const BandPassPair& bandPass) noexcept;

    /** True when processPairs() can use four double lanes on this processor. */
    static bool hasWideLanes() noexcept;

    static constexpr int rampLength = 128;

private:
    friend struct FrequencyShifterPairs;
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

    /** Whether the output filters flushed a tiny output lately (as the left channel of a pair):
        the pairs then take the flush from the start of a run instead of trying without it. It
        decides only how the same results are reached. */
    bool outputFiltersFlushing = false;

    Biquad computedHighPass, activeHighPass, computedLowPass, activeLowPass;
    std::array<float, 2> highPassState {}, lowPassState {};
    SpinLock highPassLock, lowPassLock;
};
