#pragma once

#include "plugin/engine/BlockSettings.h"
#include "plugin/engine/EngineSide.h"
#include "plugin/engine/FilterSteering.h"
#include "plugin/engine/RenderParameters.h"
#include "plugin/engine/dynamics/DriveStage.h"
#include "plugin/engine/dynamics/GainRamp.h"
#include "plugin/engine/dynamics/SimpleCompRms.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** From the loop's echoes to the host buffer: the direct and reversed echoes mixed, the drive
    (while the filter is out of the loop), the output filter with its fades, the phase, the
    ducking by the input, the wet and dry gains, the output gain and the output limiters.
*/
class OutputStage
{
public:
    /** The ducking compressor takes a new rate, with the attack and release it is to use;
        its envelope and RMS state start again. */
    void setSampleRate (float sampleRate, float attackMs, float releaseMs) noexcept;

    /** Room in the ducking key for blocks of numSamples from numInputChannels inputs; grows
        only (may allocate). */
    void sizeDuckingKey (int numSamples, int numInputChannels);

    /** The ducking's settings for the block. */
    void setDucking (float attackMs, float releaseMs, float thresholdDb, float ratio) noexcept;

    /** One block: io holds the untouched input and receives the output; echoes holds the loop's
        echoes and reverse the loop's output, both used up as work buffers. */
    void process (juce::AudioBuffer<float>& io, const BlockSettings& block, EngineSides& sides,
                  FilterSteering& steering, RenderParameters& parameters, DriveStage& drive,
                  juce::AudioBuffer<float>& echoes, juce::AudioBuffer<float>& reverse) noexcept;

    /** Decides, before the loop runs, whether this block's output filter can run beside the
        loop's shifters, on the echoes as the loop reads them into the wet buffer. That holds
        when its input would be exactly each echo plus 0.0f and its settings are fixed for the
        block: shortcuts taken; the filter on, out of the loop, in this block and the last, no
        fade; the band-pass playing alone on both sides; the steering holding for every piece
        of the block; the drive transparent; the direct mix settled at 1 and the reverse
        settled unheard. (A block whose echoes are all zeros of either sign, which process()
        clears, gives the filter +0 either way.) When it holds, the steering's work up to the
        filter's first sample is done here, and process() skips the filter and the drive's
        zeros; the filter LFO's values taken here are kept for process() either way. Only
        where the shifters take four lanes; never with the filter in the loop, where the
        steering belongs to the loop. */
    bool takeBandPassIntoLoop (const BlockSettings& block, EngineSides& sides, FilterSteering& steering,
                               RenderParameters& parameters, const DriveStage& drive) noexcept;

private:
    /** The output filter for the block, with its fades and the countdown after a move into the
        loop. */
    void filterEchoes (const BlockSettings& block, EngineSides& sides, FilterSteering& steering,
                       RenderParameters& parameters, juce::AudioBuffer<float>& echoes) noexcept;

    /** The echoes ducked by the input's level (the key is the untouched input in io). */
    void duck (const juce::AudioBuffer<float>& io, const BlockSettings& block, juce::AudioBuffer<float>& echoes) noexcept;

    GainRamp directRamp, reverseRamp, wetRamp, dryRamp, outputRamp;

    brevin::SimpleCompRms duckingCompressor;
    juce::AudioBuffer<float> sidechainBuffer { 2, 512 };

    /** True when the output filter's last block ended filtering fully. */
    bool outputFilterEngaged = false;

    /** The filter LFO's values of the block's first pieces, taken by takeBandPassIntoLoop()
        ahead of process(): modulationsAhead of them. */
    static constexpr int pieceLength = 256;
    static constexpr int maxBlockAhead = 8 * pieceLength;
    float modulationAhead[maxBlockAhead] {};
    int modulationsAhead = 0;
};
