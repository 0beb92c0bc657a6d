#include "plugin/engine/OutputStage.h"

#include "plugin/engine/dsp/SumOntoZero.h"
#include "plugin/engine/shifter/FrequencyShifter.h"

#include <algorithm>

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;
using RenderValues::get;

bool isSilent (const juce::AudioBuffer<float>& buffer, int numSamples) noexcept
{
    if (buffer.hasBeenCleared())
        return true;

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        const auto* samples = buffer.getReadPointer (channel);

        for (int i = 0; i < numSamples; ++i)
            if (samples[i] != 0.0f)
                return false;
    }

    return true;
}
} // namespace

void OutputStage::setSampleRate (float rate, float attackMs, float releaseMs) noexcept
{
    // New coefficients for the rate, the envelope and the RMS state from the start.
    duckingCompressor.setAttackTime ((double) attackMs);
    duckingCompressor.setReleaseTime ((double) releaseMs);
    duckingCompressor.prepare ({ (double) rate, 0, 2 }); // the rate is all it needs
}

void OutputStage::sizeDuckingKey (int numSamples, int numInputChannels)
{
    const auto channels = juce::jmax (2, numInputChannels);

    if (sidechainBuffer.getNumChannels() < channels || sidechainBuffer.getNumSamples() < numSamples)
        sidechainBuffer.setSize (channels, juce::jmax (numSamples, sidechainBuffer.getNumSamples()), false, false, true);
}

void OutputStage::setDucking (float attackMs, float releaseMs, float thresholdDb, float ratio) noexcept
{
    duckingCompressor.setAttackTime ((double) attackMs);
    duckingCompressor.setReleaseTime ((double) releaseMs);
    duckingCompressor.setThreshold ((double) thresholdDb);
    duckingCompressor.setRatio ((double) juce::jmax (1.0f, ratio));
}

bool OutputStage::takeBandPassIntoLoop (const BlockSettings& b, EngineSides& sides, FilterSteering& steering,
                                        RenderParameters& r, const DriveStage& drive) noexcept
{
    modulationsAhead = 0;
    const auto n = b.numSamples;
    const auto& left = sides[0].filterAt (FilterPlace::output);
    const auto& right = sides[1].filterAt (FilterPlace::output);

    // Nothing is touched before every fixed condition is known to hold.
    const bool fixed = FrequencyShifter::hasWideLanes() && b.shortcuts && n <= maxBlockAhead
                       && ! b.filterInFeedback && ! b.filterInFeedbackChanged && b.filterActive && outputFilterEngaged
                       && b.filterType == 1 && left.bandPass != nullptr && right.bandPass != nullptr
                       && left.switchable.playsOnly (*left.bandPass) && right.switchable.playsOnly (*right.bandPass)
                       && drive.isTransparent() && get (r.directMix) == 1.0f && directRamp.getCurrentGain() == 1.0f
                       && get (r.reverseMix) == 0.0f && reverseRamp.getCurrentGain() == 0.0f;

    if (! fixed)
        return false;

    // What filterEchoes() does on the way to the filter's first sample: the bases snapped, each
    // piece's filter LFO values, and whether the steering holds for it. While it holds, steer()
    // changes nothing that holds() or the LFO reads, so the pieces can be taken in a row, up to
    // the first that does not hold (whose values then wait for process() with the rest).
    steering.snapBases (b);

    bool holds = true;

    for (int start = 0; start < n && holds; start += pieceLength)
    {
        const auto count = juce::jmin (pieceLength, n - start);
        steering.nextModulations (b, modulationAhead + start, count);
        modulationsAhead = start + count;
        holds = steering.holds (b, FilterPlace::output, modulationAhead + start, count);
    }

    if (! holds)
        return false;

    // The first piece's steering, which gives the filter its settings for the block.
    steering.steer (b, FilterPlace::output, sides, modulationAhead[0]);
    return true;
}

void OutputStage::process (juce::AudioBuffer<float>& io, const BlockSettings& b, EngineSides& sides,
                           FilterSteering& steering, RenderParameters& r, DriveStage& drive,
                           juce::AudioBuffer<float>& wetBuffer, juce::AudioBuffer<float>& reverseBuffer) noexcept
{
    const auto n = b.numSamples;

    steering.snapBases (b);

    // With the band-pass in the loop the echoes are already filtered; their silence test only
    // chose between two ways to the filter's same input.
    if (! b.bandPassInLoop && isSilent (wetBuffer, n))
        wetBuffer.clear();

    // Reverse: both pairs keep running on the modulation-line output, heard or not. A reverse
    // mix settled at 0 (the ramp at 0 and staying there) adds nothing to the echoes, not even
    // zeros; then the shortcut only feeds the pairs, whose output the ramp would zero. With the
    // band-pass in the loop the mixes stay as they were found before the loop.
    const auto reverseMix = b.bandPassInLoop ? 0.0f : get (r.reverseMix);
    const auto directMix = b.bandPassInLoop ? 1.0f : get (r.directMix);
    const bool reverseUnheard = reverseMix == 0.0f && reverseRamp.getCurrentGain() == 0.0f;

    if (b.shortcuts && reverseUnheard)
    {
        for (int side = 0; side < 2; ++side)
            sides[(size_t) side].reverse.push (reverseBuffer.getReadPointer (side), n);
    }
    else
    {
        for (int side = 0; side < 2; ++side)
            sides[(size_t) side].reverse.process (reverseBuffer.getWritePointer (side), n);

        if (isSilent (reverseBuffer, n))
            reverseBuffer.clear();
    }

    directRamp.applyToBuffer (wetBuffer, n, directMix);

    // An unheard reverse is read no further: the ramp would only zero what the loop overwrites.
    if (b.shortcuts && reverseUnheard)
        reverseRamp.advance (n, reverseMix);
    else
        reverseRamp.applyToBuffer (reverseBuffer, n, reverseMix);

    if (! reverseUnheard && ! reverseBuffer.hasBeenCleared())
        for (int channel = 0; channel < 2; ++channel)
            wetBuffer.addFrom (channel, 0, reverseBuffer, channel, 0, n);

    // The drive's zeros went into the band-pass in the loop.
    if (! b.filterInFeedback && ! b.bandPassInLoop)
        drive.process (wetBuffer, n, b.shortcuts);

    filterEchoes (b, sides, steering, r, wetBuffer);

    sides[0].phaseRamp.applyToChannel (wetBuffer, 0, n, get (r.phaseLeftSign));
    sides[1].phaseRamp.applyToChannel (wetBuffer, 1, n, get (r.phaseRightSign));

    // The resonant filters lose level as their resonance rises; the wet gain makes it up.
    auto compensation = 1.0f;

    if (b.filterActive && b.filterType == 0)
        compensation = 1.0f + 4.0f * get (r.lpRes);
    else if (b.filterActive && b.filterType == 2)
        compensation = 1.0f + 4.0f * get (r.hpRes);

    if (get (r.duckingOn))
        duck (io, b, wetBuffer);

    wetRamp.applyToBuffer (wetBuffer, n, compensation * get (r.wetGain));

    // Without the dry signal (its ramp settled at 0) the host buffer would be zeroed and the
    // echoes added to the zeros: one pass gives each sample that same sum, 0 + echo.
    const auto dryGain = get (r.dryGain);

    if (b.shortcuts && ! io.hasBeenCleared() && ! wetBuffer.hasBeenCleared() && dryRamp.isConstantAt (0.0f, n, dryGain))
    {
        dryRamp.advance (n, dryGain);

        for (int channel = 0; channel < 2; ++channel)
            SumOntoZero::process (io.getWritePointer (channel), wetBuffer.getReadPointer (channel), n);
    }
    else
    {
        dryRamp.applyToBuffer (io, n, dryGain);

        if (b.inputs == 1 && ! io.hasBeenCleared())
            io.copyFrom (1, 0, io, 0, 0, n);

        if (! wetBuffer.hasBeenCleared())
            for (int channel = 0; channel < 2; ++channel)
                io.addFrom (channel, 0, wetBuffer, channel, 0, n);
    }

    outputRamp.applyToBuffer (io, n, get (r.outputGainLinear));

    io.setNotClear();

    for (int side = 0; side < 2; ++side)
        sides[(size_t) side].outputLimiter.process (io.getWritePointer (side), n);
}

void OutputStage::filterEchoes (const BlockSettings& b, EngineSides& sides, FilterSteering& steering,
                                RenderParameters& r, juce::AudioBuffer<float>& wetBuffer) noexcept
{
    const auto n = b.numSamples;
    auto& filterLeft = sides[0].filterAt (FilterPlace::output).switchable;
    auto& filterRight = sides[1].filterAt (FilterPlace::output).switchable;

    // The output filter: fully on while the filter is on outside the loop, and after a move
    // into the loop while the echoes that went through the lines unfiltered still play (the
    // countdown); off otherwise. Between the two it fades across one block, from where the last
    // block ended, so that no combination of switching and moving makes it jump.
    const auto countdown = r.filterCountdown.load (relaxed);
    const bool wasOn = outputFilterEngaged;
    const bool on = b.filterActive && (! b.filterInFeedback || countdown > n);

    if (! b.filterInFeedback || b.filterInFeedbackChanged || countdown > 0 || wasOn)
        wetBuffer.setNotClear();

    if (wasOn || on)
    {
        auto* left = wetBuffer.getWritePointer (0);
        auto* right = wetBuffer.getWritePointer (1);

        if (! b.shortcuts)
        {
            for (int i = 0; i < n; ++i)
            {
                // Out of the loop the filter LFO advances here instead of in the loop.
                const auto m = b.filterInFeedback ? 0.0f : steering.nextModulation (b);
                steering.steer (b, FilterPlace::output, sides, m);

                const auto xL = left[i], xR = right[i];
                const auto fL = filterLeft.processSample (xL);
                const auto fR = filterRight.processSample (xR);

                if (wasOn && on)
                {
                    left[i] = fL;
                    right[i] = fR;
                }
                else
                {
                    const auto t = (float) i / b.length;
                    left[i] = FilterSteering::fade (xL, fL, t, on);
                    right[i] = FilterSteering::fade (xR, fR, t, on);
                }
            }
        }
        else
        {
            // The same work a piece at a time: the filter LFO's values first (the LFO, the
            // steering and the filters keep apart states, so their order across samples does not
            // matter), then the steering and the filters. When the steering would give the
            // filters the same settings for the whole piece it runs once, and the two channels
            // take the piece side by side in one go.
            const bool fading = ! (wasOn && on);

            float modulationHere[pieceLength], filteredLeft[pieceLength], filteredRight[pieceLength];

            for (int start = 0; start < n; start += pieceLength)
            {
                const auto count = juce::jmin (pieceLength, n - start);
                auto* inLeft = left + start;
                auto* inRight = right + start;
                auto* outLeft = fading ? filteredLeft : inLeft;
                auto* outRight = fading ? filteredRight : inRight;

                // Out of the loop the filter LFO advances here instead of in the loop (or
                // advanced before the loop, for the pieces whose values were taken then).
                const bool ahead = start < modulationsAhead;
                auto* modulation = ahead ? modulationAhead + start : modulationHere;

                if (b.filterInFeedback)
                    std::fill (modulation, modulation + count, 0.0f);
                else if (! ahead)
                    steering.nextModulations (b, modulation, count);

                if (b.bandPassInLoop)
                {
                    // The pair ran in the loop; the first piece's steering ran before it. The
                    // later pieces' steering changes nothing (it holds), as the pieces showed.
                    if (start > 0)
                        steering.steer (b, FilterPlace::output, sides, modulation[0]);
                }
                else if (steering.holds (b, FilterPlace::output, modulation, count))
                {
                    steering.steer (b, FilterPlace::output, sides, modulation[0]);
                    brevin::SwitchableFilter::processSamplePairs (filterLeft, filterRight,
                                                                  inLeft, inRight, outLeft, outRight, count);
                }
                else
                {
                    // Sample by sample the pair path would cost more than it saves.
                    for (int i = 0; i < count; ++i)
                    {
                        steering.steer (b, FilterPlace::output, sides, modulation[i]);
                        outLeft[i] = filterLeft.processSample (inLeft[i]);
                        outRight[i] = filterRight.processSample (inRight[i]);
                    }
                }

                if (fading)
                {
                    for (int i = 0; i < count; ++i)
                    {
                        const auto xL = inLeft[i], xR = inRight[i];
                        const auto fL = filteredLeft[i], fR = filteredRight[i];
                        const auto t = (float) (start + i) / b.length;
                        inLeft[i] = FilterSteering::fade (xL, fL, t, on);
                        inRight[i] = FilterSteering::fade (xR, fR, t, on);
                    }
                }
            }
        }

        // Counts down toward 0 and stops there; the handler may set it meanwhile.
        auto remaining = r.filterCountdown.load (relaxed);

        while (remaining > 0 && ! r.filterCountdown.compare_exchange_weak (remaining, juce::jmax (0, remaining - n), relaxed))
        {
        }

        steering.snapBases (b);
    }

    outputFilterEngaged = on;
    modulationsAhead = 0;
}

void OutputStage::duck (const juce::AudioBuffer<float>& io, const BlockSettings& b, juce::AudioBuffer<float>& wetBuffer) noexcept
{
    const auto n = b.numSamples;

    // The key is the input, still untouched in the host buffer: its summed squares.
    const auto inputs = b.keyChannels;
    sizeDuckingKey (n, inputs);

    auto* key = sidechainBuffer.getWritePointer (0);

    if (io.hasBeenCleared() || inputs < 1)
    {
        juce::FloatVectorOperations::clear (key, n);
    }
    else
    {
        juce::FloatVectorOperations::multiply (key, io.getReadPointer (0), io.getReadPointer (0), n);

        for (int channel = 1; channel < inputs; ++channel)
        {
            const auto* samples = io.getReadPointer (channel);

            for (int i = 0; i < n; ++i)
                key[i] += samples[i] * samples[i];
        }
    }

    wetBuffer.setNotClear();
    auto* left = wetBuffer.getWritePointer (0);
    auto* right = wetBuffer.getWritePointer (1);

    // The key becomes the gains, which both channels take.
    duckingCompressor.processSamples (key, n, b.shortcuts);
    juce::FloatVectorOperations::multiply (left, key, n);
    juce::FloatVectorOperations::multiply (right, key, n);
}
