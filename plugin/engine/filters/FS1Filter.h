#pragma once

#include "plugin/engine/dsp/DoublePair.h"
#include "plugin/engine/filters/BrevinFilter.h"

#include <juce_core/juce_core.h>

namespace brevin
{

/** Band-pass: a complex one-pole resonator at the centre frequency, whose imaginary part is
    the output.

    The pole radius comes from the bandwidth parameter w as exp (-w / fs); with w = pi times
    a bandwidth in Hz, the -3 dB points lie about half that bandwidth either side of the
    centre, and the output is scaled so that the peak is close to 0 dB.
*/
class FS1Filter final : public BrevinFilter
{
public:
    FS1Filter();

    void prepare (const ProcessSpec& spec) override;
    void reset() noexcept override;

    /** Does nothing before the first preparation. */
    void processBlock (float* samples, int numSamples) noexcept override;
    float processSample (float input) noexcept override;

    /** Both channels at once when right is an FS1Filter too (see BrevinFilter). */
    void processPair (BrevinFilter& right, const float* inLeft, const float* inRight,
                      float* outLeft, float* outRight, int numSamples) noexcept override;

    /** Centre in Hz; held at or below half the sample rate. Recomputes only on change. */
    void setCentre (float newCentre) noexcept;

    /** Bandwidth parameter (pi times the bandwidth in Hz); below 0 counts as 0. Recomputes
        only on change. */
    void setBandwidth (float newBandwidthParameter) noexcept;

    /** Takes over another filter's settings and coefficients, keeping its own signal state:
        the same as giving this filter the other's settings, without working the coefficients
        out a second time (the two filters of a stereo pair always share them). */
    void copySettingsFrom (const FS1Filter& other) noexcept;

    float getCentre() const noexcept { return centreInUse; }
    float getBandwidth() const noexcept { return bandwidth; }
    double getPoleRadius() const noexcept { return radius; }

    /** processPair() a sample at a time, for a caller that interleaves the pair's recursion
        with other work: the states of both filters are held here from construction to store(),
        and each step() is one sample of processPair() (the same operations, so the same bits).
        Neither filter may be used otherwise meanwhile. */
    class PairRun
    {
    public:
        PairRun (FS1Filter& leftFilter, FS1Filter& rightFilter) noexcept
            : left (leftFilter), right (rightFilter),
              c (DoublePair::of (left.radiusCos, right.radiusCos)),
              s (DoublePair::of (left.radiusSin, right.radiusSin)),
              gains (DoublePair::of (left.outputGain, right.outputGain)),
              re (DoublePair::of (left.re, right.re)),
              im (DoublePair::of (left.im, right.im)),
              input (DoublePair::of (left.previousInput, right.previousInput))
        {
        }

        /** One sample of both channels. */
        forcedinline void step (float inLeft, float inRight, float& outLeft, float& outRight) noexcept
        {
            resonate (DoublePair::fromFloats (inLeft, inRight), re, im, input, c, s, gains).toFloats (outLeft, outRight);
        }

        /** Writes the states back to the two filters. */
        void store() noexcept
        {
            re.split (left.re, right.re);
            im.split (left.im, right.im);
            input.split (left.previousInput, right.previousInput);
        }

    private:
        FS1Filter& left;
        FS1Filter& right;
        const DoublePair c, s, gains;
        DoublePair re, im, input;
    };

private:
    /** One step of the resonator, for one channel (double) or a stereo pair (DoublePair). */
    template <typename Number>
    static forcedinline Number resonate (Number input, Number& re, Number& im, Number& previousInput,
                                         Number radiusCos, Number radiusSin, Number outputGain) noexcept
    {
        const auto newRe = radiusCos * re - radiusSin * im + previousInput;
        const auto newIm = radiusCos * im + radiusSin * re;
        re = newRe;
        im = newIm;
        previousInput = input;
        return newIm * outputGain;
    }


private:
    void updateRadius() noexcept;
    void updateRotation() noexcept;

    float requestedCentre = 100.0f, centreInUse = 100.0f;
    float sampleRate = 44100.0f, halfSampleRate = 22050.0f;
    double radiansPerHz = 0.0;
    bool prepared = false;

    float bandwidth = 5000.0f;
    static constexpr double gain = 1.0;
    double radius = 0.0, radiusTerm = 0.0, outputGain = 0.0;
    double omega = 0.0, radiusCos = 0.0, radiusSin = 0.0;

    double re = 0.0, im = 0.0, previousInput = 0.0;
};

} // namespace brevin
