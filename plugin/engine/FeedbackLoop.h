#pragma once

#include "plugin/engine/BlockSettings.h"
#include "plugin/engine/EngineSide.h"
#include "plugin/engine/FilterSteering.h"
#include "plugin/engine/delay/CrossfadeDelayLine.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** The delay's feedback loop: the main line's echoes, fed back with the feedback gains and the
    crossing, plus the input, through each side's limiter, frequency shifter and (while it sits
    in the loop) filter, then the modulation line with its time modulation, back into the main
    line. Each side is a channel of both lines (0 left, 1 right).

    For every sample it leaves the echo it read in the echoes buffer and the sample it wrote back
    into the main line in the loop-output buffer, which the reverse stage plays from.
*/
class FeedbackLoop
{
public:
    /** Both lines take the lengths for a sample rate (their contents are lost, every delay
        returns to 0): the main line about 16 s, the modulation line 50 ms. */
    void setSampleRate (float sampleRate);

    /** Room for blocks of up to capacity samples. */
    void setCapacity (int capacity);

    /** Clears both lines' samples; positions, delays and crossfades stay as they are. */
    void reset() noexcept;

    /** The main line's delay for a side, in whole samples, held within the line. */
    void setDelay (int side, float wholeSamples) noexcept;

    int getMainLineLength() const noexcept { return mainLine.getLength(); }

    /** The main line, which the loop writes with its output, sample by sample. */
    const CrossfadeDelayLine& getMainLine() const noexcept { return mainLine; }

    /** One block of the loop: input holds what enters it, echoes and loopOutput take what it
        leaves (see above). */
    void process (const BlockSettings& block, EngineSides& sides, FilterSteering& steering,
                  const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& echoes,
                  juce::AudioBuffer<float>& loopOutput) noexcept;

private:
    CrossfadeDelayLine modulationLine, mainLine;

    /** The modulation line's extra delay for each sample of a run of the loop, left and right. */
    juce::AudioBuffer<float> modulationTaps { 2, 0 };

    /** How far the right side's modulation follows its own LFO (1) rather than the left one (0). */
    float modDiffersCurrent = 1.0f;
};
