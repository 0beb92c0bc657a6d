#include "plugin/engine/DelayEngine.h"

#include "plugin/engine/tempo/TempoDivisions.h"

#include <cmath>

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;
using RenderValues::get;
using RenderValues::put;
} // namespace

//==============================================================================
DelayEngine::DelayEngine()
{
    // Four filters of each kind, the j-th of each for the j-th switchable filter (output-left,
    // output-right, loop-left, loop-right), kind after kind: every switchable filter then holds
    // its members in the value order of "filterType".
    const auto addKind = [this] (auto member, auto make)
    {
        for (size_t j = 0; j < 4; ++j)
        {
            auto& target = sides[j % 2].filters[j / 2];
            auto filter = make();
            target.*member = filter.get();
            target.switchable.addFilter (std::move (filter));
        }
    };

    addKind (&SideFilter::lowPass, []
             { return std::make_unique<brevin::VantorLowPassFilter>(); });
    addKind (&SideFilter::bandPass, []
             { return std::make_unique<brevin::FS1Filter>(); });
    addKind (&SideFilter::highPass, []
             { return std::make_unique<brevin::VantorHiPassFilter>(); });
    addKind (&SideFilter::highLowPass, []
             { return std::make_unique<brevin::VantorHPLPFiltersSerie12dB>(); });

    // Each side's reverse takes what the main line is written with: the line keeps its history.
    // The chunk sizes are held at half the line (ReverseChunkPair::chunkSizeForDelay), which
    // leaves the refills room in it.
    for (int side = 0; side < 2; ++side)
        sides[(size_t) side].reverse.followLine (feedbackLoop.getMainLine(), side);
}

//==============================================================================
void DelayEngine::prepare (const ProcessSpec& spec, RenderParameters& r)
{
    const auto rate = spec.sampleRate > 0.0 ? (float) spec.sampleRate : 44100.0f;
    const auto block = juce::jmax (1, spec.maximumBlockSize);

    // Every preparation takes the current layout and sizes the ducking key for it, also one
    // that changes nothing else: the render must not have to allocate the key for a new block
    // size or channel count, and must read the input channels that exist now.
    state.inputChannelCount = spec.numChannels;
    outputStage.sizeDuckingKey (2 * block, state.inputChannelCount);

    auto capacity = state.blockCapacity.load (relaxed);

    if (state.prepared && rate == state.sampleRate.load (relaxed) && block <= capacity)
        return;

    if (rate != state.sampleRate.load (relaxed))
    {
        state.rateChanged = true;
        state.sampleRate.store (rate, relaxed);

        feedbackLoop.setSampleRate (rate);
        outputStage.setSampleRate (rate, get (r.duckingAttackMs), get (r.duckingReleaseMs));
    }

    const auto lineLength = (double) feedbackLoop.getMainLineLength();
    sides[0].reverse.resize (ReverseChunkPair::chunkSizeForDelay ((double) get (r.effectiveTimeLeft) * rate, lineLength));
    sides[1].reverse.resize (ReverseChunkPair::chunkSizeForDelay ((double) get (r.effectiveTimeRight) * rate, lineLength));
    clearReverseBuffers();

    // The first block applies the delay times that the settings give now, free or synced to the
    // tempo last known: the room for their reverse chunks is made here, not on the audio thread.
    {
        const auto tempo = get (r.tempo);
        const auto metre = get (r.timeSigDenominator);
        const float times[] { get (r.timeLeft), get (r.timeRight),
                              TempoDivisions::divisionSeconds (get (r.divisionLeftNum), get (r.divisionLeftDen), tempo, metre),
                              TempoDivisions::divisionSeconds (get (r.divisionRightNum), get (r.divisionRightDen), tempo, metre) };

        for (auto& side : sides)
            for (const auto seconds : times)
                side.reverse.reserve (ReverseChunkPair::chunkSizeForDelay ((double) (seconds * rate), lineLength));
    }

    if (block > capacity)
    {
        capacity = 2 * block;
        state.blockCapacity.store (capacity, relaxed);

        for (auto* b : { &inputBuffer, &wetBuffer, &reverseBuffer })
            b->setSize (2, capacity);

        spareChannel.setSize (1, capacity);
        feedbackLoop.setCapacity (capacity);
    }

    // What every block of the engine is prepared for: the rate, and the capacity of the work
    // buffers as the largest block.
    const ProcessSpec blocks { (double) rate, capacity, 2 };

    drive.prepare (blocks);

    for (auto& side : sides)
        side.modulationLfo.prepare (blocks);

    filterSteering.prepare (blocks);

    for (auto& side : sides)
        side.frequencyShifter.prepare (blocks);

    RenderParameters::raise (r.filterTypeDirty);

    for (auto& side : sides)
    {
        for (auto& filter : side.filters)
        {
            filter.switchable.prepare (blocks);

            // The handler's current values (each setter acts only when its value changed); the
            // render's glides are not touched.
            filter.lowPass->setResonance (get (r.lpRes));
            filter.bandPass->setBandwidth (juce::MathConstants<float>::pi * get (r.bpBandwidth));
            filter.highPass->setResonance (get (r.hpRes));
        }
    }

    reset();
    clearReverseBuffers();

    state.prepared = true;
}

void DelayEngine::reset() noexcept
{
    for (auto& side : sides)
    {
        side.lastFeedback = 0.0f;

        for (auto& filter : side.filters)
            filter.switchable.reset();

        side.frequencyShifter.reset();
    }

    feedbackLoop.reset();

    // A JUCE buffer clears its samples only when it is not marked clear already.
    for (auto* b : { &inputBuffer, &wetBuffer, &reverseBuffer })
        b->clear();
}

void DelayEngine::clearReverseBuffers() noexcept
{
    for (auto& side : sides)
        side.reverse.clear();
}

void DelayEngine::growWorkBuffers (int numSamples)
{
    // A block longer than any before: the only allocation of the render outside the reverse
    // chunks and the ducking key. The shifters and filters start again from silence.
    const auto capacity = 2 * numSamples;
    const auto rate = state.sampleRate.load (relaxed);
    state.blockCapacity.store (capacity, relaxed);

    for (auto* b : { &inputBuffer, &wetBuffer, &reverseBuffer })
        b->setSize (2, capacity, true, true, true);

    spareChannel.setSize (1, capacity, false, false, true);
    feedbackLoop.setCapacity (capacity);
    outputStage.sizeDuckingKey (capacity, state.inputChannelCount);

    const ProcessSpec blocks { (double) rate, capacity, 2 };
    drive.prepare (blocks);

    for (auto& side : sides)
        side.frequencyShifter.prepare (blocks);

    for (auto& side : sides)
        for (auto& filter : side.filters)
            filter.switchable.prepare (blocks);
}

const brevin::SwitchableFilter& DelayEngine::getSwitchableFilter (int index) const noexcept
{
    const auto j = (size_t) juce::jlimit (0, 3, index);
    return sides[j % 2].filters[j / 2].switchable;
}

//==============================================================================
bool DelayEngine::rendersBlock (const juce::AudioBuffer<float>& buffer, const RenderParameters& r) const noexcept
{
    // Nothing is sized before the first preparation: the audio passes as it is.
    return buffer.getNumSamples() > 0 && buffer.getNumChannels() > 0 && ! get (r.bypassed) && state.prepared;
}

void DelayEngine::process (juce::AudioBuffer<float>& buffer, int numInputChannels,
                           RenderParameters& r, TransportCache& transport) noexcept
{
    if (! rendersBlock (buffer, r))
        return;

    const auto numSamples = buffer.getNumSamples();
    const auto numChannels = buffer.getNumChannels();

    // A block longer than the work buffers grows them first (and the spare channel with them).
    if (numSamples > state.blockCapacity.load (relaxed))
        growWorkBuffers (numSamples);

    // The render works on a stereo view of the host buffer. A one-channel buffer gets the left
    // side; its right side goes to a spare channel that starts as a copy of the input.
    float* channels[2] { buffer.getWritePointer (0), nullptr };

    if (numChannels > 1)
    {
        channels[1] = buffer.getWritePointer (1);
    }
    else
    {
        channels[1] = spareChannel.getWritePointer (0);
        juce::FloatVectorOperations::copy (channels[1], channels[0], numSamples);
    }

    juce::AudioBuffer<float> io (channels, 2, numSamples);

    // A layout without inputs hands over whatever the output channels held: it is silence.
    const auto inputs = juce::jmin (state.inputChannelCount, numChannels);

    if (inputs < 1)
        io.clear();

    // Silent input is marked, so that the stages that follow can skip it.
    if (! io.hasBeenCleared())
    {
        bool silent = true;

        for (int channel = 0; channel < 2 && silent; ++channel)
        {
            const auto* samples = io.getReadPointer (channel);

            for (int i = 0; i < numSamples; ++i)
            {
                if (samples[i] != 0.0f) // a NaN is not silence
                {
                    silent = false;
                    break;
                }
            }
        }

        if (silent)
            io.clear();
    }

    followTransport (r, transport);
    applyDelayTimes (r);

    BlockSettings block;
    block.inputs = inputs;
    block.keyChannels = juce::jmin (numInputChannels, numChannels);
    block.numSamples = numSamples;
    block.length = (float) numSamples;
    block.sampleRate = state.sampleRate.load (relaxed);
    block.shortcuts = shortcutsEnabled;
    beginBlock (block, r, transport);

    // The main line takes the loop's output before the reverse pairs do, and keeps their
    // history for them.
    for (auto& side : sides)
        side.reverse.beginBlock (numSamples);

    // Input stage: the host buffer stays the dry signal. A stereo input that neither input gain
    // nor the drive touches goes into the loop as it is, from the host buffer: the copy would
    // hold the same samples.
    const auto gainLeft = get (r.inputGainLeft), gainRight = get (r.inputGainRight);
    const bool inputAsItIs = block.shortcuts && inputs >= 2 && ! io.hasBeenCleared() && ! block.filterInFeedback
                             && sides[0].inputRamp.isConstantAt (1.0f, numSamples, gainLeft)
                             && sides[1].inputRamp.isConstantAt (1.0f, numSamples, gainRight);

    if (inputAsItIs)
    {
        sides[0].inputRamp.advance (numSamples, gainLeft);
        sides[1].inputRamp.advance (numSamples, gainRight);
    }
    else
    {
        if (io.hasBeenCleared())
        {
            inputBuffer.clear();
        }
        else
        {
            inputBuffer.copyFrom (0, 0, io, 0, 0, numSamples);
            inputBuffer.copyFrom (1, 0, io, inputs < 2 ? 0 : 1, 0, numSamples);
        }

        sides[0].inputRamp.applyToChannel (inputBuffer, 0, numSamples, gainLeft);
        sides[1].inputRamp.applyToChannel (inputBuffer, 1, numSamples, gainRight);

        // With the filter in the loop the drive sits before the loop; otherwise on the echoes.
        if (block.filterInFeedback)
            drive.process (inputBuffer, numSamples, block.shortcuts);
    }

    block.bandPassInLoop = outputStage.takeBandPassIntoLoop (block, sides, filterSteering, r, drive);
    feedbackLoop.process (block, sides, filterSteering, inputAsItIs ? io : inputBuffer, wetBuffer, reverseBuffer);
    outputStage.process (io, block, sides, filterSteering, r, drive, wetBuffer, reverseBuffer);

    state.rateChanged = false;
}

//==============================================================================
void DelayEngine::followTransport (RenderParameters& r, TransportCache& transport) noexcept
{
    // A host tempo that is not a positive number is no tempo: the last one stays.
    const auto hostTempoValid = std::isfinite (transport.tempo) && transport.tempo > 0.0;
    const auto hostTempo = juce::jmax (transport.tempo, 10.0);
    bool jumpTestRan = false;

    if (transport.playing)
    {
        jumpTestRan = true;
        const auto previousTime = transport.previousTimeInSamples;
        transport.previousTimeInSamples = transport.timeInSamples;

        put (r.previousTempo, get (r.tempo));

        if (hostTempoValid)
            put (r.tempo, hostTempo);

        const auto delta = transport.timeInSamples - previousTime;
        const auto limit = 2 * (juce::int64) state.blockCapacity.load (relaxed);
        const bool jumped = delta > limit || (delta < -limit && ! transport.looping);

        using Host = juce::PluginHostType;
        const auto host = state.hostType;
        const bool logic = host == Host::AppleLogic;
        const bool live = host >= Host::AbletonLive6 && host <= Host::AbletonLiveGeneric;
        const bool tempoMoved = get (r.tempo) != get (r.previousTempo);

        if (jumped && ! logic && ! (live && tempoMoved))
        {
            clearReverseBuffers();
            reset();
        }
    }

    if (get (r.syncLeft) || get (r.syncRight))
    {
        bool moved = false;
        const auto numerator = juce::jmax (1, transport.timeSigNumerator);
        const auto denominator = juce::jmax (1, transport.timeSigDenominator);

        moved = r.timeSigNumerator.exchange (numerator, relaxed) != numerator;
        moved = (r.timeSigDenominator.exchange (denominator, relaxed) != denominator) || moved;

        if (hostTempoValid)
        {
            const auto before = jumpTestRan ? get (r.previousTempo) : get (r.tempo);
            put (r.tempo, hostTempo);
            moved = moved || hostTempo != before;
        }

        if (moved)
        {
            RenderParameters::raise (r.recomputeLeft);
            RenderParameters::raise (r.recomputeRight);
        }
    }
}

void DelayEngine::applyDelayTimes (RenderParameters& r) noexcept
{
    const auto tempo = get (r.tempo);
    const auto metre = get (r.timeSigDenominator);

    const auto seconds = [tempo, metre] (const std::atomic<int>& num, const std::atomic<int>& den)
    {
        return TempoDivisions::divisionSeconds (get (num), get (den), tempo, metre);
    };

    auto left = get (r.effectiveTimeLeft);
    auto right = get (r.effectiveTimeRight);

    if (! get (r.timesLinked))
    {
        if (! get (r.syncLeft))
        {
            left = get (r.timeLeft);
        }
        else if (RenderParameters::consume (r.recomputeLeft))
        {
            sides[0].syncedSeconds = seconds (r.divisionLeftNum, r.divisionLeftDen);
            left = sides[0].syncedSeconds;
        }

        if (! get (r.syncRight))
        {
            right = get (r.timeRight);
        }
        else if (RenderParameters::consume (r.recomputeRight))
        {
            sides[1].syncedSeconds = seconds (r.divisionRightNum, r.divisionRightDen);
            right = sides[1].syncedSeconds;
        }
    }
    else if (! get (r.syncLeft))
    {
        left = right = get (r.timeLeft);
    }
    else
    {
        // Both flags go, whichever of them asked.
        const bool leftAsked = RenderParameters::consume (r.recomputeLeft);
        const bool rightAsked = RenderParameters::consume (r.recomputeRight);

        if (leftAsked || rightAsked)
        {
            sides[0].syncedSeconds = sides[1].syncedSeconds = seconds (r.divisionLeftNum, r.divisionLeftDen);
            left = right = sides[0].syncedSeconds;
        }
    }

    const bool leftChanged = r.effectiveTimeLeft.exchange (left, relaxed) != left;
    const bool rightChanged = r.effectiveTimeRight.exchange (right, relaxed) != right;

    if (leftChanged || state.rateChanged)
        applyDelayTime (0, left);

    if (rightChanged || state.rateChanged)
        applyDelayTime (1, right);
}

void DelayEngine::applyDelayTime (int index, float seconds) noexcept
{
    auto& side = sides[(size_t) index];
    const auto x = seconds * state.sampleRate.load (relaxed);
    const auto whole = std::floor (x);
    const auto length = (float) feedbackLoop.getMainLineLength();

    side.fraction = x - whole;
    feedbackLoop.setDelay (index, whole);

    // May allocate when the chunk outgrows its storage.
    side.reverse.resize (ReverseChunkPair::chunkSizeForDelay ((double) x, (double) length));
}

void DelayEngine::beginBlock (BlockSettings& b, RenderParameters& r, const TransportCache& transport) noexcept
{
    const auto n = b.numSamples;

    sides[0].modulationLfo.setRate (get (r.modRateLeft));
    sides[1].modulationLfo.setRate (get (r.modRateRight));
    filterSteering.setLfoRate (get (r.filterLfoRate));

    b.filterActiveChanged = RenderParameters::consume (r.filterActiveDirty);
    b.filterActive = get (r.filterActive);
    b.filterInFeedbackChanged = RenderParameters::consume (r.filterInFeedbackDirty);
    b.filterInFeedback = get (r.filterInFeedback);

    // The filter LFO follows the host's beat: its phase is the position within the synced
    // period, also before the song's start (negative positions) and whatever the host says
    // of the metre.
    if (transport.playing && b.filterActive && r.filterSynced.load (relaxed))
    {
        const auto metre = (double) juce::jmax (1, transport.timeSigDenominator);
        const auto period = (double) get (r.filterSyncNum) * metre / (double) juce::jmax (1, get (r.filterSyncDen));
        const auto beats = transport.ppqPosition / period;

        if (std::isfinite (beats))
        {
            auto fraction = beats - std::floor (beats);

            if (fraction >= 1.0)
                fraction = 0.0;

            filterSteering.setLfoPhase (fraction * (double) WavetableLfo::tableSize);
        }
    }

    // A glide runs over the block; its flag stays raised until the next block finds it ended.
    const auto glideFeedback = [n] (std::atomic<bool>& dirty, const std::atomic<float>& targetField, EngineSide& side)
    {
        if (! RenderParameters::consume (dirty))
            return;

        const auto target = get (targetField);
        side.feedbackStep = (target - side.feedbackGain) / (float) n;

        if (std::abs (side.feedbackStep) <= 0.0001f)
        {
            side.feedbackStep = 0.0f;
            side.feedbackGain = target;
        }
        else
        {
            RenderParameters::raise (dirty);
        }
    };

    glideFeedback (r.feedbackLeftDirty, r.feedbackLeftTarget, sides[0]);
    glideFeedback (r.feedbackRightDirty, r.feedbackRightTarget, sides[1]);

    // While the filter is off its resonance and bandwidth changes wait.
    if (b.filterActive)
    {
        if (RenderParameters::consume (r.lpResDirty))
            filterSteering.setLowPassResonance (get (r.lpRes));

        if (RenderParameters::consume (r.bpBandwidthDirty))
            filterSteering.setBandPassBandwidth (get (r.bpBandwidth));

        if (RenderParameters::consume (r.hpResDirty))
            filterSteering.setHighPassResonance (get (r.hpRes));
    }

    if (b.filterActiveChanged)
        for (auto& side : sides)
            for (auto& filter : side.filters)
                filter.switchable.setActive (b.filterActive);

    if (RenderParameters::consume (r.filterTypeDirty))
        for (auto& side : sides)
            for (auto& filter : side.filters)
                filter.switchable.setType (get (r.filterType));

    b.filterType = get (r.filterType);

    if (RenderParameters::consume (r.freqShiftLeftDirty))
        sides[0].frequencyShifter.setFrequency (get (r.freqShiftLeftHz));

    if (RenderParameters::consume (r.freqShiftRightDirty))
        sides[1].frequencyShifter.setFrequency (get (r.freqShiftRightHz));

    drive.setDrive (get (r.driveAmount));

    outputStage.setDucking (get (r.duckingAttackMs), get (r.duckingReleaseMs),
                            get (r.duckingThresholdDb), get (r.duckingRatioValue));

    // The depth glides only in a block in which the filter LFO runs; otherwise the change waits.
    const bool lfoRuns = b.filterInFeedback || b.filterActive || b.filterActiveChanged;

    if (lfoRuns && RenderParameters::consume (r.filterLfoDepthDirty))
        filterSteering.beginDepthGlide (get (r.filterLfoDepth), n);
    else
        filterSteering.holdDepth();

    b.filterLfoDepth = get (r.filterLfoDepth);

    b.crossing = get (r.crossing);
    b.modulationDepth = { get (r.modAmpLeft) * 0.001f * b.sampleRate, get (r.modAmpRight) * 0.001f * b.sampleRate };
    b.modDiffers = get (r.modDiffers);
    b.filterTargets = { get (r.lpFreq), get (r.bpFreq), get (r.hpFreq), get (r.hplpHpFreq), get (r.hplpLpFreq) };
}
