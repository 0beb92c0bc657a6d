#pragma once

#include "plugin/engine/dsp/ProcessSpec.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cmath>

/**
    A sine oscillator read from a 1024-point table with a precomputed slope table, so that each
    sample costs one multiply-add of interpolation. Its output spans minimum ... maximum and is
    scaled by a depth that is smoothed over 256 samples.

    The phase is a position in the table, kept in [0, 1024) whatever the rate: negative rates run
    the oscillator backward and rates above the sample rate wrap as many times as needed.
*/
class WavetableLfo
{
public:
    static constexpr int tableSize = 1024;
    static constexpr int depthSmoothingLength = 256;

    /** startPhase is a fraction of a cycle; the table spans minimum ... maximum, starting at
        its middle value for a start phase of 0. */
    WavetableLfo (float startPhase, float minimum, float maximum);

    /** Takes a sample rate: the increment follows the current rate and the phase returns to the
        start phase. */
    void prepare (const ProcessSpec& spec) noexcept;

    /** Returns the phase to the start phase. */
    void reset() noexcept;

    /** Sets the rate in hertz (negative runs backward); acts only when it differs. */
    void setRate (float hz) noexcept;

    /** One oscillator step: the table value at the current phase, then the phase advances. */
    float next() noexcept { return step (phase, increment, phaseOffset); }

    /** Exactly what numSamples calls of next() return, into out, with the phase kept in a
        register over the block. */
    void next (float* out, int numSamples) noexcept
    {
        auto p = phase;
        const auto by = increment;
        const auto offset = phaseOffset;

        for (int i = 0; i < numSamples; ++i)
            out[i] = step (p, by, offset);

        phase = p;
    }

    /** Exactly what numSamples calls of next() on each of four oscillators return, into
        out[k] for lfos[k]. Where the processor has AVX and no phase offset is in use, the four
        phases advance side by side in one register, each lane with the same operations as
        next(); otherwise each oscillator runs its own block. */
    static void nextFour (const std::array<WavetableLfo*, 4>& lfos, const std::array<float*, 4>& out,
                          int numSamples) noexcept;

    /** One oscillator step scaled by the smoothed depth; the result is also kept as the last output. */
    float next (float depth) noexcept
    {
        const auto value = next();
        auto depthUsed = smoothedDepth;

        if (depth != smoothedDepth)
        {
            depthUsed = smoothedDepth + (depth - smoothedDepth) * (1.0f / static_cast<float> (depthSmoothingLength));
            smoothedDepth = std::abs (smoothedDepth - depth) > 0.00001f ? depthUsed : depth;
        }

        lastOutput = value * depthUsed;
        return lastOutput;
    }

    /** Exactly what numSamples calls of next (depth) return, into out, with the phase and the
        smoothed depth kept in registers over the block. */
    void next (float depth, float* out, int numSamples) noexcept
    {
        if (numSamples < 1)
            return;

        auto p = phase;
        auto s = smoothedDepth;
        const auto by = increment;
        const auto offset = phaseOffset;

        int i = 0;

        // The smoothing, until the depth has arrived or the smoothed depth can move no further:
        // a step that leaves it where it is (a depth far above 1 stops a few ulps short of the
        // 0.00001 snap) leaves it there for every later sample too.
        for (; i < numSamples && depth != s; ++i)
        {
            const auto value = step (p, by, offset);
            const auto depthUsed = s + (depth - s) * (1.0f / static_cast<float> (depthSmoothingLength));
            const auto stalled = depthUsed == s;
            s = std::abs (s - depth) > 0.00001f ? depthUsed : depth;
            out[i] = value * depthUsed;

            if (stalled && s == depthUsed)
            {
                ++i;
                break;
            }
        }

        for (; i < numSamples; ++i)
            out[i] = step (p, by, offset) * s;

        phase = p;
        smoothedDepth = s;
        lastOutput = out[numSamples - 1];
    }

    /** Sets the phase as a table position (wrapped into the table), e.g. to lock it to a beat. */
    void setPhase (double tablePosition) noexcept { phase = wrapPhase (tablePosition); }
    double getPhase() const noexcept { return phase; }

    /** Adds an offset to the read position when it is above 0 (wrapped like the phase). */
    void setPhaseOffset (double tablePositions) noexcept { phaseOffset = tablePositions; }

    /** True when the phase does not move: every next() then returns the same value. */
    bool isStill() const noexcept { return increment == 0.0; }

    /** True when every next (depth) returns the same value and leaves the oscillator as it was:
        the phase does not move (a phase of -0 would turn into +0 on the first step) and the
        smoothed depth has reached this depth. */
    bool isStillAt (float depth) const noexcept
    {
        return isStill() && ! std::signbit (phase) && smoothedDepth == depth;
    }

    float getRate() const noexcept { return rate; }
    float getSampleRate() const noexcept { return sampleRate; }
    double getIncrement() const noexcept { return increment; }
    float getLastOutput() const noexcept { return lastOutput; }
    float getSmoothedDepth() const noexcept { return smoothedDepth; }

    /** Any position, however far outside the table (or not a number), brought into [0, 1024). */
    static double wrapPhase (double position) noexcept
    {
        constexpr auto size = static_cast<double> (tableSize);

        if (position >= 0.0 && position < size)
            return position;

        // A wrap can round to exactly the table size (a tiny negative phase plus the size):
        // that is the start of the next cycle, position 0, never an index past the table.
        position -= size * std::floor (position / size);
        return position >= 0.0 && position < size ? position : 0.0;
    }

private:
    /** The table value at phase p (read offset ahead when the offset is above 0), then p
        advances by one increment. */
    float step (double& p, double by, double offset) const noexcept
    {
        const auto position = p;
        p = wrapPhase (p + by);

        const auto readPosition = offset > 0.0 ? wrapPhase (position + offset) : position;
        const auto index = static_cast<int> (readPosition);
        return readAt (static_cast<size_t> (index), static_cast<float> (readPosition - static_cast<double> (index)));
    }

    /** The table between index and the next point, fraction of the way. */
    float readAt (size_t index, float fraction) const noexcept { return table[index] + fraction * slope[index]; }

    float sampleRate = 0.0f;
    float rate = 0.0f;
    float minimum, maximum;
    float smoothedDepth = 1.0f;
    float startPhase;
    double phase = 0.0;
    double phaseOffset = 0.0;
    double increment = 0.0;
    float incrementPerHertz = 0.0f;
    float lastOutput = 0.0f;
    std::array<float, tableSize + 1> table {};
    std::array<float, tableSize> slope {};

    double startPosition() const noexcept;

    /** The longest piece that stepFour() works out at once. */
    static constexpr int fourPieceLength = 64;

    /** count steps of the phases of four oscillators without phase offsets: for each step, the
        table index and the float fraction that step() reads at, oscillator k in lane k. */
    static void stepFour (const std::array<WavetableLfo*, 4>& lfos, int (*indices)[4], float (*fractions)[4],
                          int count) noexcept;

    JUCE_LEAK_DETECTOR (WavetableLfo)
};
