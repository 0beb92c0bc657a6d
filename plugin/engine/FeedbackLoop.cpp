#include "plugin/engine/FeedbackLoop.h"

#include "plugin/engine/dsp/SteadyFeedbackMix.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
/** One sample of the feedback: each channel's echo times its gain, the share c of each crossed
    over to the other channel. */
inline void crossFeedback (float dL, float dR, float gL, float gR, float c, float& l, float& r) noexcept
{
    if (c != 0.0f)
    {
        l = (gL - c * gL) * dL + c * gR * dR;
        r = c * gL * dL + (gR - c * gR) * dR;
    }
    else
    {
        l = gL * dL;
        r = gR * dR;
    }
}

inline bool sameBits (float x, float y) noexcept
{
    std::uint32_t u, v;
    std::memcpy (&u, &x, sizeof (u));
    std::memcpy (&v, &y, sizeof (v));
    return u == v;
}
} // namespace

void FeedbackLoop::setSampleRate (float rate)
{
    modulationLine.setSize (2, juce::roundToInt (0.05f * rate + 1.0f));
    mainLine.setSize (2, 16 * juce::roundToInt (rate + 1.0f));

    for (int channel = 0; channel < 2; ++channel)
    {
        modulationLine.setDelay (channel, 0.0f);
        mainLine.setDelay (channel, 0.0f);
    }
}

void FeedbackLoop::setCapacity (int capacity)
{
    // The taps are written before they are read in every run: nothing needs keeping.
    modulationTaps.setSize (2, capacity, false, false, true);
}

void FeedbackLoop::reset() noexcept
{
    modulationLine.clear();
    mainLine.clear();
}

void FeedbackLoop::setDelay (int side, float wholeSamples) noexcept
{
    mainLine.setDelay (side, juce::jlimit (0.0f, (float) mainLine.getLength(), wholeSamples));
}

void FeedbackLoop::process (const BlockSettings& b, EngineSides& sides, FilterSteering& steering,
                            const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& echoes,
                            juce::AudioBuffer<float>& loopOutput) noexcept
{
    const auto n = b.numSamples;
    const auto c = b.crossing;
    const auto shortcuts = b.shortcuts;

    auto& left = sides[0];
    auto& right = sides[1];
    auto& loopFilterLeft = left.filterAt (FilterPlace::loop);
    auto& loopFilterRight = right.filterAt (FilterPlace::loop);

    const bool loopFilterRuns = (b.filterInFeedback || b.filterInFeedbackChanged)
                                && (b.filterActive || b.filterActiveChanged);
    const bool loopFilterFades = b.filterInFeedbackChanged || b.filterActiveChanged;
    const bool loopFilterEnters = (b.filterActiveChanged && b.filterActive)
                                  || (b.filterInFeedbackChanged && b.filterInFeedback);

    const auto* inLeft = input.getReadPointer (0);
    const auto* inRight = input.getReadPointer (1);
    auto* wetLeft = echoes.getWritePointer (0);
    auto* wetRight = echoes.getWritePointer (1);
    auto* loopLeft = loopOutput.getWritePointer (0);
    auto* loopRight = loopOutput.getWritePointer (1);
    auto* tapsLeft = modulationTaps.getWritePointer (0);
    auto* tapsRight = modulationTaps.getWritePointer (1);

    auto yL = left.lastFeedback, yR = right.lastFeedback;

    // In the loop the filter LFO runs every sample, whether or not the loop filter does. The
    // loop filter works in place on the loop output.
    const auto filterSample = [&] (int i)
    {
        const auto m = b.filterInFeedback ? steering.nextModulation (b) : 0.0f;

        if (! loopFilterRuns)
            return;

        steering.steer (b, FilterPlace::loop, sides, m);

        const auto xL = loopLeft[i], xR = loopRight[i];
        const auto fL = loopFilterLeft.switchable.processSample (xL);
        const auto fR = loopFilterRight.switchable.processSample (xR);
        float outL, outR;

        if (! loopFilterFades)
        {
            outL = fL;
            outR = fR;
        }
        else
        {
            const auto t = (float) i / b.length;
            outL = FilterSteering::fade (xL, fL, t, loopFilterEnters);
            outR = FilterSteering::fade (xR, fR, t, loopFilterEnters);
        }

        loopLeft[i] = outL;
        loopRight[i] = outR;
    };

    // The main line's taps lie at least a delay behind its writes, so a run of that many samples
    // can go through the loop stage by stage instead of sample by sample: the same arithmetic in
    // the same order for each sample, in passes over the run. The two channels are apart
    // everywhere except in the crossing, and the lines, LFOs, limiters and filters each keep
    // their own state, so the passes may take the channels one after the other. The shifter
    // input waits in the loop output, which the last stage overwrites.
    for (int start = 0; start < n;)
    {
        auto run = 1;

        if (shortcuts)
            run = juce::jlimit (1, n - start, juce::jmin (mainLine.getReadAheadRoom (0), mainLine.getReadAheadRoom (1)));

        const auto end = start + run;

        // One sample (while a line crossfades, or without the shortcuts) goes through the loop
        // as it always has, without the calls of the passes.
        const bool single = run == 1;

        if (single)
        {
            const auto i = start;
            const auto dL = mainLine.read (0, 0.0f);
            const auto dR = mainLine.read (1, 0.0f);

            crossFeedback (dL, dR, left.feedbackGain, right.feedbackGain, c, yL, yR);
            left.feedbackGain += left.feedbackStep;
            right.feedbackGain += right.feedbackStep;

            yL += inLeft[i];
            yR += inRight[i];

            loopLeft[i] = left.feedbackLimiter.processSample (yL);
            loopRight[i] = right.feedbackLimiter.processSample (yR);
            wetLeft[i] = dL;
            wetRight[i] = dR;
        }
        else
        {
            // The echoes, straight into the wet buffer. A run longer than one sample has both
            // channels steady, so neither read can change what the other sees.
            mainLine.readBlock (0, wetLeft + start, run, 0.0f);
            mainLine.readBlock (1, wetRight + start, run, 0.0f);

            // The feedback gains, the crossing and the input. A glide whose step leaves a gain
            // as it is, to the last bit, holds it for the whole run.
            {
                auto gL = left.feedbackGain, gR = right.feedbackGain;
                const auto stepL = left.feedbackStep, stepR = right.feedbackStep;
                const bool gainsHold = shortcuts && sameBits (gL + stepL, gL) && sameBits (gR + stepR, gR);

                if (gainsHold && c == 0.0f)
                {
                    SteadyFeedbackMix::process (wetLeft + start, wetRight + start, gL, gR, inLeft + start, inRight + start,
                                                loopLeft + start, loopRight + start, run);
                }
                else if (gainsHold)
                {
                    for (int i = start; i < end; ++i)
                    {
                        float l, r;
                        crossFeedback (wetLeft[i], wetRight[i], gL, gR, c, l, r);
                        loopLeft[i] = l + inLeft[i];
                        loopRight[i] = r + inRight[i];
                    }
                }
                else
                {
                    for (int i = start; i < end; ++i)
                    {
                        float l, r;
                        crossFeedback (wetLeft[i], wetRight[i], gL, gR, c, l, r);
                        gL += stepL;
                        gR += stepR;

                        l += inLeft[i];
                        r += inRight[i];
                        loopLeft[i] = l;
                        loopRight[i] = r;
                    }

                    left.feedbackGain = gL;
                    right.feedbackGain = gR;
                }
            }

            left.feedbackLimiter.process (loopLeft + start, run);
            right.feedbackLimiter.process (loopRight + start, run);
        }

        if (b.bandPassInLoop)
        {
            // The echoes' band-pass takes the run's echoes beside the shifters (the feedback has
            // read them above).
            const FrequencyShifter::BandPassPair bandPass { *left.filterAt (FilterPlace::output).bandPass,
                                                            *right.filterAt (FilterPlace::output).bandPass,
                                                            wetLeft + start, wetRight + start };
            FrequencyShifter::processPairs (left.frequencyShifter, right.frequencyShifter, loopLeft + start, loopRight + start,
                                            run, shortcuts, FrequencyShifter::Lanes::best, bandPass);
        }
        else
        {
            FrequencyShifter::processPairs (left.frequencyShifter, right.frequencyShifter,
                                            loopLeft + start, loopRight + start, run, shortcuts);
        }

        if (loopFilterRuns && ! loopFilterFades && ! single && b.filterType == 0
            && loopFilterLeft.switchable.playsOnly (*loopFilterLeft.lowPass)
            && loopFilterRight.switchable.playsOnly (*loopFilterRight.lowPass))
        {
            // The low-pass pair steered sample by sample (in the loop, neither fading: the
            // filter LFO runs): each piece's filter LFO values and coefficients first, as
            // filterSample() would set them, then the ladders over the piece with them.
            constexpr int pieceLength = 64;
            brevin::VantorLowPassFilter::Coefficients coefficients[pieceLength];
            float cutoffs[pieceLength], resonances[pieceLength];

            for (int pieceStart = start; pieceStart < end; pieceStart += pieceLength)
            {
                const auto count = juce::jmin (pieceLength, end - pieceStart);

                // steer() for the piece: the glides sample by sample, then the coefficients
                // that the settings give, together.
                steering.nextModulations (b, cutoffs, count);
                steering.steerLowPassLoop (b, cutoffs, resonances, count);
                loopFilterLeft.lowPass->steer (cutoffs, resonances, coefficients, count);
                loopFilterRight.lowPass->copySettingsFrom (*loopFilterLeft.lowPass);

                brevin::VantorLowPassFilter::processPairSteered (*loopFilterLeft.lowPass, *loopFilterRight.lowPass, coefficients,
                                                                 loopLeft + pieceStart, loopRight + pieceStart, count);
            }
        }
        else if (b.filterInFeedback || loopFilterRuns)
        {
            for (int i = start; i < end; ++i)
                filterSample (i);
        }

        const auto& depth = b.modulationDepth;

        if (single)
        {
            const auto i = start;

            modulationLine.write (0, loopLeft[i]);
            modulationLine.write (1, loopRight[i]);

            auto mL = left.modulationLfo.next (depth[0]);
            auto mR = right.modulationLfo.next (depth[1]);

            if (std::abs (b.modDiffers - modDiffersCurrent) > 0.00001f)
                modDiffersCurrent += (b.modDiffers - modDiffersCurrent) / 256.0f;
            else
                modDiffersCurrent = b.modDiffers;

            // Equal settings on both sides: the right line follows the left LFO.
            mR = mL + (mR - mL) * modDiffersCurrent;

            const auto zL = modulationLine.read (0, left.fraction + mL);
            const auto zR = modulationLine.read (1, right.fraction + mR);

            mainLine.write (0, zL);
            mainLine.write (1, zR);

            loopLeft[i] = yL = zL;
            loopRight[i] = yR = zR;

            start = end;
            continue;
        }

        // The modulation LFOs. At rest (rate 0 and arrived, the sides' difference settled) every
        // sample would take the same values: one step gives them for the run.
        const bool modulationRests = shortcuts && modDiffersCurrent == b.modDiffers
                                     && left.modulationLfo.isResting (depth[0]) && right.modulationLfo.isResting (depth[1]);
        const auto modulated = modulationRests ? 1 : run;

        left.modulationLfo.next (depth[0], tapsLeft + start, modulated);
        right.modulationLfo.next (depth[1], tapsRight + start, modulated);

        // Equal settings on both sides: the right line follows the left LFO, through a glide of
        // the difference that, once settled, stays where it is.
        if (shortcuts && modDiffersCurrent == b.modDiffers)
        {
            const auto differs = modDiffersCurrent;

            for (int i = start; i < start + modulated; ++i)
            {
                const auto mL = tapsLeft[i], mR = tapsRight[i];
                tapsLeft[i] = left.fraction + mL;
                tapsRight[i] = right.fraction + (mL + (mR - mL) * differs);
            }
        }
        else
        {
            for (int i = start; i < start + modulated; ++i)
            {
                const auto mL = tapsLeft[i];
                auto mR = tapsRight[i];

                if (std::abs (b.modDiffers - modDiffersCurrent) > 0.00001f)
                    modDiffersCurrent += (b.modDiffers - modDiffersCurrent) / 256.0f;
                else
                    modDiffersCurrent = b.modDiffers;

                mR = mL + (mR - mL) * modDiffersCurrent;

                tapsLeft[i] = left.fraction + mL;
                tapsRight[i] = right.fraction + mR;
            }
        }

        const auto restingTapLeft = tapsLeft[start], restingTapRight = tapsRight[start];

        // The modulation line: written, then read at the modulated delay, sample by sample while
        // either side crossfades, in stretches once both are steady.
        if (modulationLine.isSteady (0) && modulationLine.isSteady (1))
        {
            if (modulationRests)
            {
                modulationLine.writeThenReadBlock (0, loopLeft + start, loopLeft + start, run, restingTapLeft);
                modulationLine.writeThenReadBlock (1, loopRight + start, loopRight + start, run, restingTapRight);
            }
            else
            {
                modulationLine.writeThenReadBlock (0, loopLeft + start, loopLeft + start, run, tapsLeft + start);
                modulationLine.writeThenReadBlock (1, loopRight + start, loopRight + start, run, tapsRight + start);
            }
        }
        else
        {
            for (int i = start; i < end; ++i)
            {
                modulationLine.write (0, loopLeft[i]);
                modulationLine.write (1, loopRight[i]);
                loopLeft[i] = modulationLine.read (0, modulationRests ? restingTapLeft : tapsLeft[i]);
                loopRight[i] = modulationLine.read (1, modulationRests ? restingTapRight : tapsRight[i]);
            }
        }

        mainLine.writeBlock (0, loopLeft + start, run);
        mainLine.writeBlock (1, loopRight + start, run);

        yL = loopLeft[end - 1];
        yR = loopRight[end - 1];

        start = end;
    }

    left.lastFeedback = yL;
    right.lastFeedback = yR;
}
