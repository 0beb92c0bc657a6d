#include "plugin/engine/CorvaleAudioProcessor.h"

#include "framework/model/ParamBool.h"
#include "framework/model/ParamChangeSource.h"
#include "framework/model/ParamFloat.h"
#include "framework/model/ParamInt.h"

#include "plugin/engine/TempoDivisions.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
using P = CorvaleParameterTable::Index;
using Source = brevin::ParamChangeSource;
constexpr auto relaxed = std::memory_order_relaxed;

/** The chain of changes running on this thread: a change, the copies it makes, their copies.
    Whether copies record undo is decided once, by the change that started the chain: only a
    widget, panel or tap gesture on the message thread does. The undo manager belongs to the
    message thread, and a host or MIDI change must leave no undo step behind, however many
    copies it sets off. */
struct ChangeChain
{
    int depth = 0;
    bool recordsUndo = false;
};

thread_local ChangeChain changeChain;

bool startsUndoableChain (int source)
{
    const bool gesture = source == Source::widget || source > Source::stateLoad;
    return gesture && juce::MessageManager::existsAndIsCurrentThread();
}

class ChainScope
{
public:
    explicit ChainScope (int source)
    {
        if (changeChain.depth == 0)
            changeChain.recordsUndo = startsUndoableChain (source);

        ++changeChain.depth;
    }

    ~ChainScope() { --changeChain.depth; }

    JUCE_DECLARE_NON_COPYABLE (ChainScope)
};

bool isOn (double normalised) noexcept { return normalised > 0.5; }

float gainFromDecibels (double decibels, double silenceAtOrBelow) noexcept
{
    return decibels <= silenceAtOrBelow ? 0.0f : (float) std::pow (10.0, decibels / 20.0);
}

template <typename Type>
void put (std::atomic<Type>& field, Type value) noexcept
{
    field.store (value, relaxed);
}

template <typename Type>
Type get (const std::atomic<Type>& field) noexcept
{
    return field.load (relaxed);
}

float divisionSecondsOf (const RenderParameters& r, int num, int den) noexcept
{
    return TempoDivisions::divisionSeconds (num, den, get (r.tempo), get (r.timeSigDenominator));
}
} // namespace

//==============================================================================
CorvaleAudioProcessor::CorvaleAudioProcessor()
    : brevin::PluginProcessor ("vantor")
{
    // The framework's texts first, then the product's merged over them.
    localisation = std::make_unique<CorvaleLocalisedStringsManager> (preferences.get());

    // Four switchable filters of four kinds each; every switchable filter holds its members in
    // the value order of "filterType": 0 LP, 1 BP, 2 HP, 3 HP+LP.
    brevin::SwitchableFilter* switchable[] { &outputFilterLeft, &outputFilterRight, &loopFilterLeft, &loopFilterRight };

    const auto addMember = [&switchable] (auto& pointers, size_t j, auto filter)
    {
        pointers[j] = filter.get();
        switchable[j]->addFilter (std::move (filter));
    };

    for (size_t j = 0; j < 4; ++j)
        addMember (lowPassFilters, j, std::make_unique<brevin::VantorLowPassFilter>());
    for (size_t j = 0; j < 4; ++j)
        addMember (bandPassFilters, j, std::make_unique<brevin::FS1Filter>());
    for (size_t j = 0; j < 4; ++j)
        addMember (highPassFilters, j, std::make_unique<brevin::VantorHiPassFilter>());
    for (size_t j = 0; j < 4; ++j)
        addMember (highLowPassFilters, j, std::make_unique<brevin::VantorHPLPFiltersSerie12dB>());

    createParams();

    // Each registration calls back at once with the current value: the render fields are
    // complete from here on.
    for (auto* p : paramSet.params)
        p->addListener (this);

    tapTempoLeft.addListener (this);
    tapTempoRight.addListener (this);
    midiMapper->addListener (this);

    initialisePresetSystem();
}

CorvaleAudioProcessor::~CorvaleAudioProcessor()
{
    for (auto* p : paramSet.params)
        p->removeListener (this);

    tapTempoLeft.removeListener (this);
    tapTempoRight.removeListener (this);
    midiMapper->removeListener (this);
}

void CorvaleAudioProcessor::createParams()
{
    using Kind = CorvaleParameterTable::Kind;
    const auto& rows = CorvaleParameterTable::rows();

    for (size_t i = 0; i < rows.size(); ++i)
    {
        const auto& row = rows[i];
        std::unique_ptr<brevin::Param> created;

        switch (row.kind)
        {
            case Kind::floating:
                created = std::make_unique<brevin::ParamFloat> (row.id, row.name, row.unit, row.minimum, row.maximum, row.interval, row.defaultValue);
                break;
            case Kind::integer:
                created = std::make_unique<brevin::ParamInt> (row.id, row.name, row.unit, row.minimum, row.maximum, row.defaultValue);
                break;
            case Kind::boolean:
                created = std::make_unique<brevin::ParamBool> (row.id, row.name, row.defaultValue);
                break;
        }

        auto* p = created.get();
        paramSet.addParam (created.release());
        params[i] = p;

        p->meta = row.meta;
        p->automatable = row.automatable;
        p->saveable = row.saveable;
        p->midiLearnable = row.midiLearnable;

        if (! row.freezable)
            p->setFreezable (false);

        for (const auto& text : CorvaleParameterTable::fixedTexts (row.texts))
            p->setValueText (text.value, text.text);

        if (row.centre != 0.0)
            p->setSkewForCentre (row.centre);
    }

    // The two sides start as matching pairs at 120 BPM in 4/4: 0.38 s lies nearest to "1/8d"
    // and 0.33 s nearest to "1/4T". The host's defaults stay those of the table.
    getParam (P::timeLeft).setValue (Source::stateLoad, nullptr, 0.38);
    getParam (P::timeSyncedLeft).setValue (Source::stateLoad, nullptr, 5.0);
    getParam (P::timeSyncedRight).setValue (Source::stateLoad, nullptr, 6.0);
}

void CorvaleAudioProcessor::initialiseParamTexts()
{
    const auto& labels = TempoDivisions::labels();

    for (int k = 0; k < TempoDivisions::count; ++k)
    {
        getParam (P::timeSyncedLeft).setValueText (k, labels[k]);
        getParam (P::timeSyncedRight).setValueText (k, labels[k]);
        // The filter's synced period runs from the longest division at 0 to the shortest at 17.
        getParam (P::filterSyncedTime).setValueText (TempoDivisions::count - 1 - k, labels[k]);
    }
}

//==============================================================================
void CorvaleAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    // The LV2 wrapper prepares once it listens: the host learns every value from here.
    reportValuesToHost();

    const auto rate = sampleRate > 0.0 ? (float) sampleRate : 44100.0f;
    const auto block = juce::jmax (1, maximumExpectedSamplesPerBlock);

    // Every preparation takes the current layout and sizes the ducking key for it, also one
    // that changes nothing else: the render must not have to allocate the key for a new block
    // size or channel count, and must read the input channels that exist now.
    engine.inputChannelCount = getTotalNumInputChannels();
    sizeDuckingKey (2 * block, engine.inputChannelCount);

    auto capacity = engine.blockCapacity.load (relaxed);

    if (engine.prepared && rate == engine.sampleRate.load (relaxed) && block <= capacity)
        return;

    if (rate != engine.sampleRate.load (relaxed))
    {
        engine.rateChanged = true;
        engine.sampleRate.store (rate, relaxed);

        modulationLine.prepare (2, juce::roundToInt (0.05f * rate + 1.0f));
        mainLine.prepare (2, 16 * juce::roundToInt (rate + 1.0f));

        for (int channel = 0; channel < 2; ++channel)
        {
            modulationLine.setDelay (channel, 0.0f);
            mainLine.setDelay (channel, 0.0f);
        }

        // New coefficients for the rate, the envelope and the RMS state from the start.
        duckingCompressor.setAttackTime ((double) get (render.duckingAttackMs));
        duckingCompressor.setReleaseTime ((double) get (render.duckingReleaseMs));
        duckingCompressor.prepare ((double) rate);
    }

    const auto lineLength = (double) mainLine.getLength();
    reverseLeft.resize (ReverseChunkPair::chunkSizeForDelay ((double) get (render.effectiveTimeLeft) * rate, lineLength));
    reverseRight.resize (ReverseChunkPair::chunkSizeForDelay ((double) get (render.effectiveTimeRight) * rate, lineLength));
    clearReverseBuffers();

    if (block > capacity)
    {
        capacity = 2 * block;
        engine.blockCapacity.store (capacity, relaxed);

        for (auto* b : { &inputBuffer, &wetBuffer, &reverseBuffer })
            b->setSize (2, capacity);

        spareChannel.setSize (1, capacity);
        modulationTaps.setSize (2, capacity);
        drive.prepare (2, capacity);
    }

    for (auto* lfo : { &modLfoLeft, &modLfoRight, &filterLfo })
        lfo->prepare (rate);

    frequencyShifterLeft.prepare (capacity, rate);
    frequencyShifterRight.prepare (capacity, rate);

    RenderParameters::raise (render.filterTypeDirty);

    for (auto* f : { &outputFilterLeft, &outputFilterRight, &loopFilterLeft, &loopFilterRight })
        f->prepare (capacity, rate);

    for (size_t j = 0; j < 4; ++j)
    {
        lowPassFilters[j]->setResonance (get (render.lpRes));
        bandPassFilters[j]->setBandwidth (juce::MathConstants<float>::pi * get (render.bpBandwidth));
        highPassFilters[j]->setResonance (get (render.hpRes));
    }

    resetDelayState();
    clearReverseBuffers();

    engine.prepared = true;
}

void CorvaleAudioProcessor::releaseResources()
{
    // The memory stays allocated until the processor goes.
}

void CorvaleAudioProcessor::resetDelayState() noexcept
{
    lastFeedbackLeft = lastFeedbackRight = 0.0f;

    for (auto* f : { &outputFilterLeft, &outputFilterRight, &loopFilterLeft, &loopFilterRight })
        f->reset();

    frequencyShifterLeft.reset();
    frequencyShifterRight.reset();

    modulationLine.clear();
    mainLine.clear();

    // A JUCE buffer clears its samples only when it is not marked clear already.
    for (auto* b : { &inputBuffer, &wetBuffer, &reverseBuffer })
        b->clear();
}

void CorvaleAudioProcessor::runDrive (juce::AudioBuffer<float>& buffer, int numSamples) noexcept
{
    if (shortcutsEnabled && drive.isTransparent())
        DriveStage::addZeros (buffer, numSamples);
    else
        drive.process (buffer, numSamples);
}

void CorvaleAudioProcessor::clearReverseBuffers() noexcept
{
    reverseLeft.clear();
    reverseRight.clear();
}

void CorvaleAudioProcessor::sizeDuckingKey (int numSamples, int numInputChannels)
{
    const auto channels = juce::jmax (2, numInputChannels);

    if (sidechainBuffer.getNumChannels() < channels || sidechainBuffer.getNumSamples() < numSamples)
        sidechainBuffer.setSize (channels, juce::jmax (numSamples, sidechainBuffer.getNumSamples()), false, false, true);
}

void CorvaleAudioProcessor::growWorkBuffers (int numSamples)
{
    // A block longer than any before: the only allocation of the render outside the reverse
    // chunks and the ducking key. The shifters and filters start again from silence.
    const auto capacity = 2 * numSamples;
    const auto rate = engine.sampleRate.load (relaxed);
    engine.blockCapacity.store (capacity, relaxed);

    for (auto* b : { &inputBuffer, &wetBuffer, &reverseBuffer })
        b->setSize (2, capacity, true, true, true);

    spareChannel.setSize (1, capacity, false, false, true);
    modulationTaps.setSize (2, capacity, false, false, true);
    drive.prepare (2, capacity);
    sizeDuckingKey (capacity, engine.inputChannelCount);

    frequencyShifterLeft.prepare (capacity, rate);
    frequencyShifterRight.prepare (capacity, rate);

    for (auto* f : { &outputFilterLeft, &outputFilterRight, &loopFilterLeft, &loopFilterRight })
        f->prepare (capacity, rate);
}

//==============================================================================
/** What one block takes from the handler's record at its start. The transitions of the filter
    (switched on or off, moved into or out of the loop) are taken over here as well, so that a
    change made while the block renders waits for the next block instead of being lost. */
struct CorvaleAudioProcessor::Block
{
    int numSamples = 0;
    float length = 0.0f; // numSamples, for the per-sample glides
    float sampleRate = 0.0f;

    float crossing = 0.0f;
    float modDepthLeft = 0.0f, modDepthRight = 0.0f; // samples
    float modDiffers = 0.0f;

    int inputs = 0;        // input channels of the host buffer
    int keyChannels = 0;   // channels of the ducking key: the processor's inputs now

    int filterType = 0;
    bool filterActive = false, filterActiveChanged = false;
    bool filterInFeedback = false, filterInFeedbackChanged = false;
    std::array<float, 5> filterTargets {};
    float filterLfoDepth = 0.0f;
};

void CorvaleAudioProcessor::processAudio (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const auto numSamples = buffer.getNumSamples();
    const auto numChannels = buffer.getNumChannels();

    // Nothing is sized before the first preparation: the audio passes as it is.
    if (numSamples < 1 || numChannels < 1 || get (render.bypassed) || ! engine.prepared)
        return;

    // A block longer than the work buffers grows them first (and the spare channel with them).
    if (numSamples > engine.blockCapacity.load (relaxed))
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
    const auto inputs = juce::jmin (engine.inputChannelCount, numChannels);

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

    followTransport();
    applyDelayTimes();

    Block block;
    block.inputs = inputs;
    block.keyChannels = juce::jmin (getTotalNumInputChannels(), numChannels);
    block.numSamples = numSamples;
    block.length = (float) numSamples;
    block.sampleRate = engine.sampleRate.load (relaxed);
    beginBlock (block);

    // Input stage: the host buffer stays the dry signal.
    if (io.hasBeenCleared())
    {
        inputBuffer.clear();
    }
    else
    {
        inputBuffer.copyFrom (0, 0, io, 0, 0, numSamples);
        inputBuffer.copyFrom (1, 0, io, inputs < 2 ? 0 : 1, 0, numSamples);
    }

    inputRampLeft.applyToChannel (inputBuffer, 0, numSamples, get (render.inputGainLeft));
    inputRampRight.applyToChannel (inputBuffer, 1, numSamples, get (render.inputGainRight));

    // With the filter in the loop the drive sits before the loop; otherwise on the echoes.
    if (block.filterInFeedback)
        runDrive (inputBuffer, numSamples);

    renderFeedbackLoop (block);
    renderOutputStage (io, block);

    engine.rateChanged = false;
}

//==============================================================================
void CorvaleAudioProcessor::followTransport() noexcept
{
    if (auto* host = getPlayHead())
        if (const auto position = host->getPosition())
            transport.update (*position);

    auto& r = render;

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
        const auto limit = 2 * (juce::int64) engine.blockCapacity.load (relaxed);
        const bool jumped = delta > limit || (delta < -limit && ! transport.looping);

        using Host = juce::PluginHostType;
        const auto host = engine.hostType;
        const bool logic = host == Host::AppleLogic;
        const bool live = host >= Host::AbletonLive6 && host <= Host::AbletonLiveGeneric;
        const bool tempoMoved = get (r.tempo) != get (r.previousTempo);

        if (jumped && ! logic && ! (live && tempoMoved))
        {
            clearReverseBuffers();
            resetDelayState();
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

void CorvaleAudioProcessor::applyDelayTimes()
{
    auto& r = render;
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
            syncedSecondsLeft = seconds (r.divisionLeftNum, r.divisionLeftDen);
            left = syncedSecondsLeft;
        }

        if (! get (r.syncRight))
        {
            right = get (r.timeRight);
        }
        else if (RenderParameters::consume (r.recomputeRight))
        {
            syncedSecondsRight = seconds (r.divisionRightNum, r.divisionRightDen);
            right = syncedSecondsRight;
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
            syncedSecondsLeft = syncedSecondsRight = seconds (r.divisionLeftNum, r.divisionLeftDen);
            left = right = syncedSecondsLeft;
        }
    }

    const bool leftChanged = r.effectiveTimeLeft.exchange (left, relaxed) != left;
    const bool rightChanged = r.effectiveTimeRight.exchange (right, relaxed) != right;

    if (leftChanged || engine.rateChanged)
        applyDelayTime (true, left);

    if (rightChanged || engine.rateChanged)
        applyDelayTime (false, right);
}

void CorvaleAudioProcessor::applyDelayTime (bool left, float seconds)
{
    const auto channel = left ? 0 : 1;
    const auto x = seconds * engine.sampleRate.load (relaxed);
    const auto whole = std::floor (x);
    const auto length = (float) mainLine.getLength();

    (left ? fractionLeft : fractionRight) = x - whole;
    mainLine.setDelay (channel, juce::jlimit (0.0f, length, whole));

    // May allocate when the chunk outgrows its storage.
    (left ? reverseLeft : reverseRight).resize (ReverseChunkPair::chunkSizeForDelay ((double) x, (double) length));
}

void CorvaleAudioProcessor::beginBlock (Block& b) noexcept
{
    auto& r = render;
    const auto n = b.numSamples;

    modLfoLeft.setRate (get (r.modRateLeft));
    modLfoRight.setRate (get (r.modRateRight));
    filterLfo.setRate (get (r.filterLfoRate));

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

            filterLfo.setPhase (fraction * (double) WavetableLfo::tableSize);
        }
    }

    const auto glideStep = [n] (float target, float current) { return (target - current) / (float) n; };

    // A glide runs over the block; its flag stays raised until the next block finds it ended.
    const auto glideFeedback = [&glideStep] (std::atomic<bool>& dirty, const std::atomic<float>& targetField, float& current, float& step)
    {
        if (! RenderParameters::consume (dirty))
            return;

        const auto target = get (targetField);
        step = glideStep (target, current);

        if (std::abs (step) <= 0.0001f)
        {
            step = 0.0f;
            current = target;
        }
        else
        {
            RenderParameters::raise (dirty);
        }
    };

    glideFeedback (r.feedbackLeftDirty, r.feedbackLeftTarget, feedbackLeftCurrent, feedbackLeftStep);
    glideFeedback (r.feedbackRightDirty, r.feedbackRightTarget, feedbackRightCurrent, feedbackRightStep);

    // While the filter is off its resonance and bandwidth changes wait.
    if (b.filterActive)
    {
        if (RenderParameters::consume (r.lpResDirty))
        {
            lpResonanceOutput.setTarget (get (r.lpRes));
            lpResonanceLoop.setTarget (get (r.lpRes));
        }

        if (RenderParameters::consume (r.bpBandwidthDirty))
        {
            bpBandwidthOutput.setTarget (get (r.bpBandwidth));
            bpBandwidthLoop.setTarget (get (r.bpBandwidth));
        }

        if (RenderParameters::consume (r.hpResDirty))
        {
            hpResonanceOutput.setTarget (get (r.hpRes));
            hpResonanceLoop.setTarget (get (r.hpRes));
        }
    }

    if (b.filterActiveChanged)
        for (auto* f : { &outputFilterLeft, &outputFilterRight, &loopFilterLeft, &loopFilterRight })
            f->setActive (b.filterActive);

    if (RenderParameters::consume (r.filterTypeDirty))
        for (auto* f : { &outputFilterLeft, &loopFilterLeft, &outputFilterRight, &loopFilterRight })
            f->setType (get (r.filterType));

    b.filterType = get (r.filterType);

    if (RenderParameters::consume (r.freqShiftLeftDirty))
        frequencyShifterLeft.setFrequency (get (r.freqShiftLeftHz));

    if (RenderParameters::consume (r.freqShiftRightDirty))
        frequencyShifterRight.setFrequency (get (r.freqShiftRightHz));

    drive.setDrive (get (r.driveAmount));

    duckingCompressor.setAttackTime ((double) get (r.duckingAttackMs));
    duckingCompressor.setReleaseTime ((double) get (r.duckingReleaseMs));
    duckingCompressor.setThreshold ((double) get (r.duckingThresholdDb));
    duckingCompressor.setRatio ((double) juce::jmax (1.0f, get (r.duckingRatioValue)));

    // The depth glides only in a block in which the filter LFO runs; otherwise the change waits.
    const bool lfoRuns = b.filterInFeedback || b.filterActive || b.filterActiveChanged;

    if (lfoRuns && RenderParameters::consume (r.filterLfoDepthDirty))
        filterLfoDepthStep = glideStep (get (r.filterLfoDepth), filterLfoDepthCurrent.load (relaxed));
    else
        filterLfoDepthStep = 0.0f;

    b.filterLfoDepth = get (r.filterLfoDepth);

    b.crossing = get (r.crossing);
    b.modDepthLeft = get (r.modAmpLeft) * 0.001f * b.sampleRate;
    b.modDepthRight = get (r.modAmpRight) * 0.001f * b.sampleRate;
    b.modDiffers = get (r.modDiffers);
    b.filterTargets = { get (r.lpFreq), get (r.bpFreq), get (r.hpFreq), get (r.hplpHpFreq), get (r.hplpLpFreq) };
}

//==============================================================================
namespace
{
/** The cut-off the filters are given: the base plus the modulation, kept between 20 Hz and
    just under half the sample rate. */
float steeredCutoff (float base, float modulation, float limit) noexcept
{
    const auto f = base + modulation;
    return f < 20.0f ? 20.0f : juce::jmin (f, limit);
}
} // namespace

void CorvaleAudioProcessor::steerLowPassLoop (const Block& b, float* modulationsInCutoffsOut, float* resonances, int n) noexcept
{
    const auto limit = 0.499f * b.sampleRate;

    for (int i = 0; i < n; ++i)
    {
        modulationsInCutoffsOut[i] = nextCutoff (b, 0, modulationsInCutoffsOut[i], limit);
        resonances[i] = lpResonanceLoop.advance();
    }
}

float CorvaleAudioProcessor::nextCutoff (const Block& b, size_t kind, float modulation, float limit) noexcept
{
    // The cut-off for this sample, from the base before the base glides on.
    auto& base = filterBaseFrequency[kind];
    const auto f = steeredCutoff (base, modulation, limit);
    base += (b.filterTargets[kind] - base) / b.length;
    return f;
}

void CorvaleAudioProcessor::steerFilterPair (const Block& b, size_t first, float modulation) noexcept
{
    const auto limit = 0.499f * b.sampleRate;
    const auto cutoff = [&] (size_t kind) { return nextCutoff (b, kind, modulation, limit); };

    const bool output = first == 0;
    const auto twin = first + 1;

    // The two filters of a pair take the same settings: the first works the coefficients out,
    // the second copies them.
    switch (b.filterType)
    {
        case 0:
        {
            const auto f = cutoff (0);
            lowPassFilters[first]->setCutoffAndResonance (f, (output ? lpResonanceOutput : lpResonanceLoop).advance());
            lowPassFilters[twin]->copySettingsFrom (*lowPassFilters[first]);
            break;
        }

        case 1:
        {
            const auto f = cutoff (1);
            bandPassFilters[first]->setCentre (f);
            bandPassFilters[first]->setBandwidth (juce::MathConstants<float>::pi * (output ? bpBandwidthOutput : bpBandwidthLoop).advance());
            bandPassFilters[twin]->copySettingsFrom (*bandPassFilters[first]);
            break;
        }

        case 2:
        {
            const auto f = cutoff (2);
            highPassFilters[first]->setCutoff (f);
            highPassFilters[first]->setResonance ((output ? hpResonanceOutput : hpResonanceLoop).advance());
            highPassFilters[twin]->copySettingsFrom (*highPassFilters[first]);
            break;
        }

        case 3:
        {
            const auto highPass = cutoff (3);
            const auto lowPass = cutoff (4);
            highLowPassFilters[first]->setHighPassCutoff (highPass);
            highLowPassFilters[first]->setLowPassCutoff (lowPass);
            highLowPassFilters[twin]->copySettingsFrom (*highLowPassFilters[first]);
            break;
        }

        default:
            break;
    }
}

bool CorvaleAudioProcessor::filterSteeringHolds (const Block& b, size_t first, const float* modulation, int numSamples) const noexcept
{
    // True when steerFilterPair() with these modulation values would, after its first call,
    // give the filters nothing new: the bases sit on their targets (the glide then adds exactly
    // 0), every sample gets the same cut-off, and the resonance or bandwidth has arrived (its
    // advance() then returns the same value). The setters ignore a repeated value and the twin
    // copies the same settings again, so the later calls change nothing.
    const auto limit = 0.499f * b.sampleRate;

    // Zeros of either sign leave every sample the base itself (a quick test, before the full one).
    std::uint32_t magnitudes = 0;

    for (int i = 0; i < numSamples; ++i)
    {
        std::uint32_t bits;
        std::memcpy (&bits, modulation + i, sizeof (bits));
        magnitudes |= bits << 1;
    }

    const auto holds = [&] (size_t kind)
    {
        const auto base = filterBaseFrequency[kind];

        if (! (base == b.filterTargets[kind] && std::isfinite (base)))
            return false;

        if (magnitudes == 0)
            return true;

        const auto cutoff = steeredCutoff (base, modulation[0], limit);

        for (int i = 1; i < numSamples; ++i)
            if (! (steeredCutoff (base, modulation[i], limit) == cutoff))
                return false;

        return true;
    };

    const bool output = first == 0;

    switch (b.filterType)
    {
        case 0:  return (output ? lpResonanceOutput : lpResonanceLoop).hasArrived() && holds (0);
        case 1:  return (output ? bpBandwidthOutput : bpBandwidthLoop).hasArrived() && holds (1);
        case 2:  return (output ? hpResonanceOutput : hpResonanceLoop).hasArrived() && holds (2);
        case 3:  return holds (3) && holds (4);
        default: return true; // no kind to steer
    }
}

void CorvaleAudioProcessor::snapFilterBases (const Block& b) noexcept
{
    const auto snap = [this, &b] (size_t kind)
    {
        if (std::abs (filterBaseFrequency[kind] - b.filterTargets[kind]) <= 1.0f)
            filterBaseFrequency[kind] = b.filterTargets[kind];
    };

    if (b.filterType == 3)
    {
        snap (3);
        snap (4);
    }
    else if (juce::isPositiveAndBelow (b.filterType, 3))
    {
        snap ((size_t) b.filterType);
    }
}

namespace
{
/** One sample of the filter LFO at the depth in use, which then glides a step toward the
    target and lands on it within 1 Hz. */
inline float advanceFilterLfo (GlidingLfo& lfo, float& depth, float& step, float target) noexcept
{
    const auto m = lfo.next (depth);

    if (step != 0.0f)
        depth += step;

    if (std::abs (depth - target) <= 1.0f)
    {
        depth = target;
        step = 0.0f;
    }

    return m;
}

/** A filter fading in (from the unfiltered sample x to the filtered f) or out, t of the way. */
inline float filterFade (float x, float f, float t, bool fadingIn) noexcept
{
    return fadingIn ? x + (f - x) * t : f + (x - f) * t;
}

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
} // namespace

float CorvaleAudioProcessor::nextFilterModulation (const Block& b) noexcept
{
    auto depth = filterLfoDepthCurrent.load (relaxed);
    const auto m = advanceFilterLfo (filterLfo, depth, filterLfoDepthStep, b.filterLfoDepth);
    filterLfoDepthCurrent.store (depth, relaxed);
    return m;
}

void CorvaleAudioProcessor::nextFilterModulations (const Block& b, float* modulation, int numSamples) noexcept
{
    // The same steps as nextFilterModulation() for each sample, the depth held locally meanwhile
    // (only the render touches it).
    auto depth = filterLfoDepthCurrent.load (relaxed);
    auto step = filterLfoDepthStep;

    // At rest (the LFO resting at this depth, the depth arrived) every sample takes the same
    // value and leaves everything as it is: one step gives them all. With the depth arrived but
    // the LFO moving, the LFO's block read gives what its reads one by one would.
    const bool depthHolds = shortcutsEnabled && step == 0.0f && depth == b.filterLfoDepth;

    if (depthHolds && filterLfo.isResting (depth))
        std::fill (modulation, modulation + numSamples, advanceFilterLfo (filterLfo, depth, step, b.filterLfoDepth));
    else if (depthHolds)
        filterLfo.next (depth, modulation, numSamples);
    else
        for (int i = 0; i < numSamples; ++i)
            modulation[i] = advanceFilterLfo (filterLfo, depth, step, b.filterLfoDepth);

    filterLfoDepthStep = step;
    filterLfoDepthCurrent.store (depth, relaxed);
}

void CorvaleAudioProcessor::renderFeedbackLoop (const Block& b) noexcept
{
    const auto n = b.numSamples;
    const auto c = b.crossing;

    const bool loopFilterRuns = (b.filterInFeedback || b.filterInFeedbackChanged)
                                && (b.filterActive || b.filterActiveChanged);
    const bool loopFilterFades = b.filterInFeedbackChanged || b.filterActiveChanged;
    const bool loopFilterEnters = (b.filterActiveChanged && b.filterActive)
                                  || (b.filterInFeedbackChanged && b.filterInFeedback);

    const auto* inLeft = inputBuffer.getReadPointer (0);
    const auto* inRight = inputBuffer.getReadPointer (1);
    auto* wetLeft = wetBuffer.getWritePointer (0);
    auto* wetRight = wetBuffer.getWritePointer (1);
    auto* reverseInLeft = reverseBuffer.getWritePointer (0);
    auto* reverseInRight = reverseBuffer.getWritePointer (1);
    auto* tapsLeft = modulationTaps.getWritePointer (0);
    auto* tapsRight = modulationTaps.getWritePointer (1);

    const auto sameBits = [] (float x, float y)
    {
        uint32_t u, v;
        std::memcpy (&u, &x, sizeof (u));
        std::memcpy (&v, &y, sizeof (v));
        return u == v;
    };

    auto yL = lastFeedbackLeft, yR = lastFeedbackRight;

    // In the loop the filter LFO runs every sample, whether or not the loop filter does. The
    // loop filter works in place on the reverse input.
    const auto filterSample = [&] (int i)
    {
        const auto m = b.filterInFeedback ? nextFilterModulation (b) : 0.0f;

        if (! loopFilterRuns)
            return;

        steerFilterPair (b, 2, m);

        const auto xL = reverseInLeft[i], xR = reverseInRight[i];
        const auto fL = loopFilterLeft.processSample (xL);
        const auto fR = loopFilterRight.processSample (xR);
        float outL, outR;

        if (! loopFilterFades)
        {
            outL = fL;
            outR = fR;
        }
        else
        {
            const auto t = (float) i / b.length;
            outL = filterFade (xL, fL, t, loopFilterEnters);
            outR = filterFade (xR, fR, t, loopFilterEnters);
        }

        reverseInLeft[i] = outL;
        reverseInRight[i] = outR;
    };

    // The main line's taps lie at least a delay behind its writes, so a run of that many samples
    // can go through the loop stage by stage instead of sample by sample: the same arithmetic in
    // the same order for each sample, in passes over the run. The two channels are apart
    // everywhere except in the crossing, and the lines, LFOs, limiters and filters each keep
    // their own state, so the passes may take the channels one after the other. The shifter
    // input waits in the reverse input, which the last stage overwrites.
    for (int start = 0; start < n;)
    {
        auto run = 1;

        if (shortcutsEnabled)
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

            crossFeedback (dL, dR, feedbackLeftCurrent, feedbackRightCurrent, c, yL, yR);
            feedbackLeftCurrent += feedbackLeftStep;
            feedbackRightCurrent += feedbackRightStep;

            yL += inLeft[i];
            yR += inRight[i];

            reverseInLeft[i] = feedbackLimiterLeft.processSample (yL);
            reverseInRight[i] = feedbackLimiterRight.processSample (yR);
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
                auto gL = feedbackLeftCurrent, gR = feedbackRightCurrent;
                const auto stepL = feedbackLeftStep, stepR = feedbackRightStep;
                const bool gainsHold = shortcutsEnabled && sameBits (gL + stepL, gL) && sameBits (gR + stepR, gR);

                if (gainsHold)
                {
                    for (int i = start; i < end; ++i)
                    {
                        float l, r;
                        crossFeedback (wetLeft[i], wetRight[i], gL, gR, c, l, r);
                        reverseInLeft[i] = l + inLeft[i];
                        reverseInRight[i] = r + inRight[i];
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
                        reverseInLeft[i] = l;
                        reverseInRight[i] = r;
                    }

                    feedbackLeftCurrent = gL;
                    feedbackRightCurrent = gR;
                }
            }

            feedbackLimiterLeft.process (reverseInLeft + start, run);
            feedbackLimiterRight.process (reverseInRight + start, run);
        }

        FrequencyShifter::processPairs (frequencyShifterLeft, frequencyShifterRight,
                                        reverseInLeft + start, reverseInRight + start, run, shortcutsEnabled);

        if (loopFilterRuns && ! loopFilterFades && ! single && b.filterType == 0
            && loopFilterLeft.playsOnly (*lowPassFilters[2]) && loopFilterRight.playsOnly (*lowPassFilters[3]))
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

                // steerFilterPair() for the piece: the glides sample by sample, then the
                // coefficients that the settings give, together.
                nextFilterModulations (b, cutoffs, count);
                steerLowPassLoop (b, cutoffs, resonances, count);
                lowPassFilters[2]->steer (cutoffs, resonances, coefficients, count);
                lowPassFilters[3]->copySettingsFrom (*lowPassFilters[2]);

                brevin::VantorLowPassFilter::processPairSteered (*lowPassFilters[2], *lowPassFilters[3], coefficients,
                                                                 reverseInLeft + pieceStart, reverseInRight + pieceStart, count);
            }
        }
        else if (b.filterInFeedback || loopFilterRuns)
        {
            for (int i = start; i < end; ++i)
                filterSample (i);
        }

        if (single)
        {
            const auto i = start;

            modulationLine.write (0, reverseInLeft[i]);
            modulationLine.write (1, reverseInRight[i]);

            auto mL = modLfoLeft.next (b.modDepthLeft);
            auto mR = modLfoRight.next (b.modDepthRight);

            if (std::abs (b.modDiffers - modDiffersCurrent) > 0.00001f)
                modDiffersCurrent += (b.modDiffers - modDiffersCurrent) / 256.0f;
            else
                modDiffersCurrent = b.modDiffers;

            // Equal settings on both sides: the right line follows the left LFO.
            mR = mL + (mR - mL) * modDiffersCurrent;

            const auto zL = modulationLine.read (0, fractionLeft + mL);
            const auto zR = modulationLine.read (1, fractionRight + mR);

            mainLine.write (0, zL);
            mainLine.write (1, zR);

            reverseInLeft[i] = yL = zL;
            reverseInRight[i] = yR = zR;

            start = end;
            continue;
        }

        // The modulation LFOs. At rest (rate 0 and arrived, the sides' difference settled) every
        // sample would take the same values: one step gives them for the run.
        const bool modulationRests = shortcutsEnabled && modDiffersCurrent == b.modDiffers
                                     && modLfoLeft.isResting (b.modDepthLeft) && modLfoRight.isResting (b.modDepthRight);
        const auto modulated = modulationRests ? 1 : run;

        modLfoLeft.next (b.modDepthLeft, tapsLeft + start, modulated);
        modLfoRight.next (b.modDepthRight, tapsRight + start, modulated);

        // Equal settings on both sides: the right line follows the left LFO, through a glide of
        // the difference that, once settled, stays where it is.
        if (shortcutsEnabled && modDiffersCurrent == b.modDiffers)
        {
            const auto differs = modDiffersCurrent;

            for (int i = start; i < start + modulated; ++i)
            {
                const auto mL = tapsLeft[i], mR = tapsRight[i];
                tapsLeft[i] = fractionLeft + mL;
                tapsRight[i] = fractionRight + (mL + (mR - mL) * differs);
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

                tapsLeft[i] = fractionLeft + mL;
                tapsRight[i] = fractionRight + mR;
            }
        }

        const auto restingTapLeft = tapsLeft[start], restingTapRight = tapsRight[start];

        // The modulation line: written, then read at the modulated delay, sample by sample while
        // either side crossfades, in stretches once both are steady.
        if (modulationLine.isSteady (0) && modulationLine.isSteady (1))
        {
            if (modulationRests)
            {
                modulationLine.writeThenReadBlock (0, reverseInLeft + start, reverseInLeft + start, run, restingTapLeft);
                modulationLine.writeThenReadBlock (1, reverseInRight + start, reverseInRight + start, run, restingTapRight);
            }
            else
            {
                modulationLine.writeThenReadBlock (0, reverseInLeft + start, reverseInLeft + start, run, tapsLeft + start);
                modulationLine.writeThenReadBlock (1, reverseInRight + start, reverseInRight + start, run, tapsRight + start);
            }
        }
        else
        {
            for (int i = start; i < end; ++i)
            {
                modulationLine.write (0, reverseInLeft[i]);
                modulationLine.write (1, reverseInRight[i]);
                reverseInLeft[i] = modulationLine.read (0, modulationRests ? restingTapLeft : tapsLeft[i]);
                reverseInRight[i] = modulationLine.read (1, modulationRests ? restingTapRight : tapsRight[i]);
            }
        }

        mainLine.writeBlock (0, reverseInLeft + start, run);
        mainLine.writeBlock (1, reverseInRight + start, run);

        yL = reverseInLeft[end - 1];
        yR = reverseInRight[end - 1];

        start = end;
    }

    lastFeedbackLeft = yL;
    lastFeedbackRight = yR;
}

//==============================================================================
namespace
{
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

void CorvaleAudioProcessor::renderOutputStage (juce::AudioBuffer<float>& io, const Block& b) noexcept
{
    auto& r = render;
    const auto n = b.numSamples;

    snapFilterBases (b);

    if (isSilent (wetBuffer, n))
        wetBuffer.clear();

    // Reverse: both pairs keep running on the modulation-line output, heard or not. A reverse
    // mix settled at 0 (the ramp at 0 and staying there) adds nothing to the echoes, not even
    // zeros; then the shortcut only feeds the pairs, whose output the ramp would zero.
    const auto reverseMix = get (r.reverseMix);
    const bool reverseUnheard = reverseMix == 0.0f && reverseRamp.getCurrentGain() == 0.0f;

    if (shortcutsEnabled && reverseUnheard)
    {
        reverseLeft.push (reverseBuffer.getReadPointer (0), n);
        reverseRight.push (reverseBuffer.getReadPointer (1), n);
    }
    else
    {
        reverseLeft.process (reverseBuffer.getWritePointer (0), n);
        reverseRight.process (reverseBuffer.getWritePointer (1), n);

        if (isSilent (reverseBuffer, n))
            reverseBuffer.clear();
    }

    directRamp.applyToBuffer (wetBuffer, n, get (r.directMix));
    reverseRamp.applyToBuffer (reverseBuffer, n, reverseMix);

    if (! reverseUnheard && ! reverseBuffer.hasBeenCleared())
        for (int channel = 0; channel < 2; ++channel)
            wetBuffer.addFrom (channel, 0, reverseBuffer, channel, 0, n);

    if (! b.filterInFeedback)
        runDrive (wetBuffer, n);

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

        if (! shortcutsEnabled)
        {
            for (int i = 0; i < n; ++i)
            {
                // Out of the loop the filter LFO advances here instead of in the loop.
                const auto m = b.filterInFeedback ? 0.0f : nextFilterModulation (b);
                steerFilterPair (b, 0, m);

                const auto xL = left[i], xR = right[i];
                const auto fL = outputFilterLeft.processSample (xL);
                const auto fR = outputFilterRight.processSample (xR);

                if (wasOn && on)
                {
                    left[i] = fL;
                    right[i] = fR;
                }
                else
                {
                    const auto t = (float) i / b.length;
                    left[i] = filterFade (xL, fL, t, on);
                    right[i] = filterFade (xR, fR, t, on);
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

            constexpr int pieceLength = 256;
            float modulation[pieceLength], filteredLeft[pieceLength], filteredRight[pieceLength];

            for (int start = 0; start < n; start += pieceLength)
            {
                const auto count = juce::jmin (pieceLength, n - start);
                auto* inLeft = left + start;
                auto* inRight = right + start;
                auto* outLeft = fading ? filteredLeft : inLeft;
                auto* outRight = fading ? filteredRight : inRight;

                // Out of the loop the filter LFO advances here instead of in the loop.
                if (b.filterInFeedback)
                    std::fill (modulation, modulation + count, 0.0f);
                else
                    nextFilterModulations (b, modulation, count);

                if (filterSteeringHolds (b, 0, modulation, count))
                {
                    steerFilterPair (b, 0, modulation[0]);
                    brevin::SwitchableFilter::processSamplePairs (outputFilterLeft, outputFilterRight,
                                                                  inLeft, inRight, outLeft, outRight, count);
                }
                else
                {
                    // Sample by sample the pair path would cost more than it saves.
                    for (int i = 0; i < count; ++i)
                    {
                        steerFilterPair (b, 0, modulation[i]);
                        outLeft[i] = outputFilterLeft.processSample (inLeft[i]);
                        outRight[i] = outputFilterRight.processSample (inRight[i]);
                    }
                }

                if (fading)
                {
                    for (int i = 0; i < count; ++i)
                    {
                        const auto xL = inLeft[i], xR = inRight[i];
                        const auto fL = filteredLeft[i], fR = filteredRight[i];
                        const auto t = (float) (start + i) / b.length;
                        inLeft[i] = filterFade (xL, fL, t, on);
                        inRight[i] = filterFade (xR, fR, t, on);
                    }
                }
            }
        }

        // Counts down toward 0 and stops there; the handler may set it meanwhile.
        auto remaining = r.filterCountdown.load (relaxed);

        while (remaining > 0 && ! r.filterCountdown.compare_exchange_weak (remaining, juce::jmax (0, remaining - n), relaxed))
        {
        }

        snapFilterBases (b);
    }

    outputFilterEngaged = on;

    phaseRampLeft.applyToChannel (wetBuffer, 0, n, get (r.phaseLeftSign));
    phaseRampRight.applyToChannel (wetBuffer, 1, n, get (r.phaseRightSign));

    // The resonant filters lose level as their resonance rises; the wet gain makes it up.
    auto compensation = 1.0f;

    if (b.filterActive && b.filterType == 0)
        compensation = 1.0f + 4.0f * get (r.lpRes);
    else if (b.filterActive && b.filterType == 2)
        compensation = 1.0f + 4.0f * get (r.hpRes);

    if (get (r.duckingOn))
    {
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
        duckingCompressor.processSamples (key, n, shortcutsEnabled);
        juce::FloatVectorOperations::multiply (left, key, n);
        juce::FloatVectorOperations::multiply (right, key, n);
    }

    wetRamp.applyToBuffer (wetBuffer, n, compensation * get (r.wetGain));
    dryRamp.applyToBuffer (io, n, get (r.dryGain));

    if (b.inputs == 1 && ! io.hasBeenCleared())
        io.copyFrom (1, 0, io, 0, 0, n);

    if (! wetBuffer.hasBeenCleared())
        for (int channel = 0; channel < 2; ++channel)
            io.addFrom (channel, 0, wetBuffer, channel, 0, n);

    outputRamp.applyToBuffer (io, n, get (r.outputGainLinear));

    io.setNotClear();
    outputLimiterLeft.process (io.getWritePointer (0), n);
    outputLimiterRight.process (io.getWritePointer (1), n);
}

juce::int32 CorvaleAudioProcessor::getAAXPluginIDForMainBusConfig (const juce::AudioChannelSet& mainInputLayout,
                                                                   const juce::AudioChannelSet&,
                                                                   bool idForAudioSuite) const
{
    const bool mono = mainInputLayout == juce::AudioChannelSet::mono();

    if (idForAudioSuite)
        return mono ? 0x6a796162 /* jyab */ : 0x6a796161 /* jyaa */;

    return mono ? 0x6a636162 /* jcab */ : 0x6a636161 /* jcaa */;
}

juce::String CorvaleAudioProcessor::getAboutText()
{
    return "v" + getVersionString() + " - " + juce::String (juce::AudioProcessor::getWrapperTypeDescription (wrapperType));
}

juce::String CorvaleAudioProcessor::getParameterID (int index)
{
    return juce::isPositiveAndBelow (index, paramSet.params.size()) ? paramSet.params[index]->id : juce::String (index);
}

brevin::PluginEditor* CorvaleAudioProcessor::createPluginEditor()
{
    return nullptr;
}

const brevin::SwitchableFilter& CorvaleAudioProcessor::getSwitchableFilter (int index) const noexcept
{
    const brevin::SwitchableFilter* filters[] { &outputFilterLeft, &outputFilterRight, &loopFilterLeft, &loopFilterRight };
    return *filters[juce::jlimit (0, 3, index)];
}

//==============================================================================
int CorvaleAudioProcessor::indexOfParam (const brevin::Param* param) const noexcept
{
    for (size_t i = 0; i < params.size(); ++i)
        if (params[i] == param)
            return (int) i;

    return -1;
}

juce::UndoManager* CorvaleAudioProcessor::undoManagerForCopies() noexcept
{
    return changeChain.recordsUndo ? &undoManager : nullptr;
}

void CorvaleAudioProcessor::copyToTwin (ParamIndex twin, double value)
{
    getParam (twin).setValue (Source::linkCopy, undoManagerForCopies(), value);
}

void CorvaleAudioProcessor::paramValueChanged (brevin::Param* param, int source, double v, double n)
{
    const auto index = indexOfParam (param);

    if (index < 0)
        return;

    const ChainScope scope (source);
    auto& r = render;

    // Link copies go to the twin only for a change made from outside the handler: an undo
    // restores each twin itself, and a copy never copies back.
    const bool mayCopy = source != Source::undoRedo && source != Source::linkCopy;

    switch ((P) index)
    {
        case P::dryWet:
            put (r.wetGain, (float) std::sqrt (n));
            put (r.dryGain, (float) std::sqrt (1.0 - n));
            break;

        case P::outputGain:
            put (r.outputGainLinear, gainFromDecibels (v, -100.0));
            break;

        case P::bypass:
            put (r.bypassed, isOn (n));
            break;

        case P::delaysLink:
        {
            // Only a real switch moves the four links: the call-back that registration makes
            // with the current value must leave "feedbackLink" (linked by default) alone.
            const bool wasLinked = r.delaysLinked.exchange (isOn (n), relaxed);

            if (wasLinked != isOn (n))
                for (auto link : { P::inputGainsLink, P::timesLink, P::modLink, P::feedbackLink })
                    getParam (link).setValue (Source::linkCopy, nullptr, n); // never recorded
            break;
        }

        case P::phaseLeft:
            put (r.phaseLeftSign, n < 0.5 ? 1.0f : -1.0f);
            break;

        case P::phaseRight:
            put (r.phaseRightSign, n < 0.5 ? 1.0f : -1.0f);
            break;

        case P::inputGainsLink:
        {
            const bool wasLinked = get (r.inputGainsLinked);
            put (r.inputGainsLinked, isOn (n));

            const auto left = get (r.inputGainLeft);

            if (isOn (n) && ! wasLinked && std::abs (left - get (r.inputGainRight)) >= FLT_EPSILON)
            {
                const auto decibels = left > 0.0f ? juce::jmax (-90.0, 20.0 * std::log10 ((double) left)) : -90.0;
                copyToTwin (P::rightInputGain, decibels);
            }
            break;
        }

        case P::leftInputGain:
            put (r.inputGainLeft, gainFromDecibels (v, -90.0));
            if (get (r.inputGainsLinked) && mayCopy)
                copyToTwin (P::rightInputGain, v);
            break;

        case P::rightInputGain:
            put (r.inputGainRight, gainFromDecibels (v, -90.0));
            if (get (r.inputGainsLinked) && mayCopy)
                copyToTwin (P::leftInputGain, v);
            break;

        case P::timesLink:
            if (isOn (n))
            {
                if (get (r.syncRight) != get (r.syncLeft))
                    copyToTwin (P::syncRight, get (r.syncLeft) ? 1.0 : 0.0);

                if (get (r.timeSyncedRight) != get (r.timeSyncedLeft))
                {
                    put (r.timeSyncedRight, get (r.timeSyncedLeft));
                    copyToTwin (P::timeSyncedRight, getParam (P::timeSyncedLeft).getValue());
                }

                if (get (r.timeRight) != get (r.timeLeft))
                {
                    put (r.timeRight, get (r.timeLeft));
                    copyToTwin (P::timeRight, getParam (P::timeLeft).getValue());
                }
            }
            // Stored last, so that the copies above do not copy back.
            put (r.timesLinked, isOn (n));
            break;

        case P::syncLeft:
        case P::syncRight:
            syncSwitched (index == P::syncLeft, v > 0.5, v, source);
            break;

        case P::timeLeft:
            put (r.timeLeft, (float) v);
            if (get (r.timesLinked) && mayCopy)
                copyToTwin (P::timeRight, v);
            break;

        case P::timeRight:
            put (r.timeRight, (float) v);
            if (get (r.timesLinked) && mayCopy)
                copyToTwin (P::timeLeft, v);
            break;

        case P::timeSyncedLeft:
        case P::timeSyncedRight:
        {
            const bool left = index == P::timeSyncedLeft;
            const auto division = TempoDivisions::indexOfValue (v);
            const auto ratio = TempoDivisions::ratioOf (division);

            put (left ? r.timeSyncedLeft : r.timeSyncedRight, division);
            put (left ? r.divisionLeftNum : r.divisionRightNum, ratio.num);
            put (left ? r.divisionLeftDen : r.divisionRightDen, ratio.den);

            if (get (r.timesLinked) && mayCopy)
                copyToTwin (left ? P::timeSyncedRight : P::timeSyncedLeft, v);

            RenderParameters::raise (left ? r.recomputeLeft : r.recomputeRight);
            break;
        }

        case P::tapLeft:
            if (isOn (n))
                tapTempoLeft.tap();
            break;

        case P::tapRight:
            if (isOn (n))
                tapTempoRight.tap();
            break;

        case P::feedbackLink:
        {
            const bool wasLinked = get (r.feedbackLinked);
            put (r.feedbackLinked, isOn (n));

            if (isOn (n) && ! wasLinked && get (r.feedbackLeftTarget) != get (r.feedbackRightTarget))
                copyToTwin (P::feedbackRight, (double) get (r.feedbackLeftTarget) * 100.0);
            break;
        }

        case P::feedbackLeft:
        case P::feedbackRight:
        {
            const bool left = index == P::feedbackLeft;
            put (left ? r.feedbackLeftTarget : r.feedbackRightTarget, (float) n);
            RenderParameters::raise (left ? r.feedbackLeftDirty : r.feedbackRightDirty);

            if (get (r.feedbackLinked) && mayCopy)
                copyToTwin (left ? P::feedbackRight : P::feedbackLeft, v);
            break;
        }

        case P::feedbackCrossing:
            put (r.crossing, (float) n);
            break;

        case P::modLink:
            if (isOn (n))
            {
                if (! get (r.modLinked))
                {
                    put (r.modLinked, true);

                    // The stored value goes first, so that the copy finds nothing to change.
                    if (get (r.modAmpRight) != get (r.modAmpLeft))
                    {
                        put (r.modAmpRight, get (r.modAmpLeft));
                        copyToTwin (P::rightModAmp, getParam (P::leftModAmp).getValue());
                    }

                    if (get (r.modRateRight) != get (r.modRateLeft))
                    {
                        put (r.modRateRight, get (r.modRateLeft));
                        copyToTwin (P::rightModRate, getParam (P::leftModRate).getValue());
                    }

                    put (r.modDiffers, 0.0f);
                }
            }
            else
            {
                put (r.modLinked, false);
            }
            break;

        case P::leftModRate:
        case P::rightModRate:
        case P::leftModAmp:
        case P::rightModAmp:
        {
            const bool left = index == P::leftModRate || index == P::leftModAmp;
            const bool isRate = index == P::leftModRate || index == P::rightModRate;
            auto& own = isRate ? (left ? r.modRateLeft : r.modRateRight) : (left ? r.modAmpLeft : r.modAmpRight);
            auto& twin = isRate ? (left ? r.modRateRight : r.modRateLeft) : (left ? r.modAmpRight : r.modAmpLeft);

            if (! isRate && (float) v == get (own))
                break;

            put (own, (float) v);

            if (get (r.modLinked) && mayCopy)
            {
                put (twin, (float) v);
                copyToTwin (isRate ? (left ? P::rightModRate : P::leftModRate) : (left ? P::rightModAmp : P::leftModAmp), v);
            }
            else
            {
                const bool equal = get (r.modRateLeft) == get (r.modRateRight) && get (r.modAmpLeft) == get (r.modAmpRight);
                put (r.modDiffers, equal ? 0.0f : 1.0f);
            }
            break;
        }

        case P::reverse:
            put (r.reverseMix, (float) n);
            put (r.directMix, (float) (1.0 - n));
            break;

        case P::drive:
            put (r.driveAmount, (float) n);
            break;

        case P::freqShiftLink:
            put (r.freqShiftLinked, isOn (n));
            if (isOn (n))
            {
                put (r.freqShiftRightHz, get (r.freqShiftLeftHz));
                copyToTwin (P::freqShiftRight, (double) get (r.freqShiftLeftHz));
            }
            break;

        case P::freqShiftLeft:
        case P::freqShiftRight:
        {
            const bool left = index == P::freqShiftLeft;
            // A shift too small to hear switches the shifter off.
            put (left ? r.freqShiftLeftHz : r.freqShiftRightHz, std::abs (v) <= 0.001 ? 0.0f : (float) v);
            RenderParameters::raise (left ? r.freqShiftLeftDirty : r.freqShiftRightDirty);

            if (get (r.freqShiftLinked) && mayCopy)
                copyToTwin (left ? P::freqShiftRight : P::freqShiftLeft, v);
            break;
        }

        case P::filterType:
            for (int type = 0; type < 4; ++type)
            {
                if (v == (double) type)
                {
                    if (type != get (r.filterType))
                    {
                        put (r.filterType, type);
                        RenderParameters::raise (r.filterTypeDirty);
                    }
                    break;
                }
            }
            break;

        case P::filterActive:
            if (isOn (n) != get (r.filterActive))
            {
                // Switched off, the output filter has nothing left to hold: it fades out now
                // rather than after the echoes of a move into the loop.
                if (! isOn (n))
                    put (r.filterCountdown, 0);

                put (r.filterActive, isOn (n));
                RenderParameters::raise (r.filterActiveDirty);
            }
            break;

        case P::filterInFeedback:
            // Out of the loop again, the output filter takes over at once: a countdown left
            // running would fade it out later and snap it back.
            if (! isOn (n))
                put (r.filterCountdown, 0);

            put (r.filterInFeedback, isOn (n));
            RenderParameters::raise (r.filterInFeedbackDirty);

            if (isOn (n) && get (r.filterActive))
            {
                const auto longest = juce::jmax (get (r.effectiveTimeLeft), get (r.effectiveTimeRight));
                put (r.filterCountdown, juce::roundToInt (longest * engine.sampleRate.load (relaxed)));
                r.filterCountdown.fetch_add (engine.blockCapacity.load (relaxed), relaxed);
            }
            break;

        case P::lpFilterFreq:       put (r.lpFreq, (float) v); break;
        case P::bpFilterFreq:       put (r.bpFreq, (float) v); break;
        case P::hpFilterFreq:       put (r.hpFreq, (float) v); break;
        case P::hplpHpFilterFreq:   put (r.hplpHpFreq, (float) v); break;
        case P::hplpLpFilterFreq:   put (r.hplpLpFreq, (float) v); break;

        case P::lpFilterRes:
        case P::hpFilterRes:
        case P::bpFilterBandwidth:
        {
            auto& field = index == P::lpFilterRes ? r.lpRes : (index == P::hpFilterRes ? r.hpRes : r.bpBandwidth);
            auto& dirty = index == P::lpFilterRes ? r.lpResDirty : (index == P::hpFilterRes ? r.hpResDirty : r.bpBandwidthDirty);

            if ((float) v != get (field))
            {
                put (field, (float) v);
                RenderParameters::raise (dirty);
            }
            break;
        }

        case P::filterLfoRate:
            put (r.filterLfoRate, (float) v);
            break;

        case P::filterLfoDepth:
            if ((float) v != get (r.filterLfoDepth))
            {
                put (r.filterLfoDepth, (float) v);
                RenderParameters::raise (r.filterLfoDepthDirty);
            }
            break;

        case P::filterSync:
        {
            const bool wasSynced = get (r.filterSynced);
            const bool synced = v > 0.5;
            put (r.filterSynced, synced);

            // The conversions pass on the incoming source, not that of a link copy.
            if (wasSynced && ! synced)
            {
                const auto seconds = divisionSecondsOf (r, get (r.filterSyncNum), get (r.filterSyncDen));
                getParam (P::filterLfoRate).setValue (source, undoManagerForCopies(), 1.0 / (double) seconds);
            }
            else if (synced && ! wasSynced)
            {
                const auto period = 1.0 / juce::jmax (getParam (P::filterLfoRate).getValue(), 0.01);
                const auto k = TempoDivisions::nearestDivision (period, get (r.tempo), get (r.timeSigDenominator));
                getParam (P::filterSyncedTime).setValue (source, undoManagerForCopies(), (double) (TempoDivisions::count - 1 - k));
            }
            break;
        }

        case P::filterSyncedTime:
        {
            // The parameter's values run from the longest division to the shortest.
            const auto truncated = TempoDivisions::indexOfValue (v);
            const auto division = truncated < 0 ? -1 : TempoDivisions::count - 1 - truncated;
            const auto ratio = TempoDivisions::ratioOf (division);

            put (r.filterSyncNum, ratio.num);
            put (r.filterSyncDen, ratio.den);

            if (get (r.filterSynced))
            {
                const auto seconds = divisionSecondsOf (r, ratio.num, ratio.den);
                getParam (P::filterLfoRate).setValue (source, undoManagerForCopies(), 1.0 / (double) seconds);
            }
            break;
        }

        case P::duckingActive:      put (r.duckingOn, isOn (n)); break;
        case P::duckingThreshold:   put (r.duckingThresholdDb, (float) v); break;
        case P::duckingRatio:       put (r.duckingRatioValue, (float) v); break;
        case P::duckingAttack:      put (r.duckingAttackMs, (float) v); break;
        case P::duckingRelease:     put (r.duckingReleaseMs, (float) v); break;

        case P::numParams:
            break;
    }
}

void CorvaleAudioProcessor::syncSwitched (bool left, bool nowSynced, double value, int source)
{
    auto& r = render;
    auto& synced = left ? r.syncLeft : r.syncRight;
    const bool wasSynced = get (synced);
    put (synced, nowSynced);

    if (wasSynced && ! nowSynced)
    {
        // Free again: the time takes the length of the division it played.
        const auto num = get (left ? r.divisionLeftNum : r.divisionRightNum);
        const auto den = get (left ? r.divisionLeftDen : r.divisionRightDen);
        copyToTwin (left ? P::timeLeft : P::timeRight, (double) divisionSecondsOf (r, num, den));
    }
    else if (nowSynced && ! wasSynced)
    {
        const auto seconds = getParam (left ? P::timeLeft : P::timeRight).getValue();
        const auto k = TempoDivisions::nearestDivision (seconds, get (r.tempo), get (r.timeSigDenominator));
        copyToTwin (left ? P::timeSyncedLeft : P::timeSyncedRight, (double) k);
    }

    const bool mayCopy = source != Source::undoRedo && source != Source::linkCopy;

    if (get (r.timesLinked) && mayCopy && get (r.syncLeft) != get (r.syncRight))
        copyToTwin (left ? P::syncRight : P::syncLeft, value);

    RenderParameters::raise (left ? r.recomputeLeft : r.recomputeRight);
}

//==============================================================================
void CorvaleAudioProcessor::tempoTapped (brevin::TapTempo* source, double intervalSeconds)
{
    const bool left = source == &tapTempoLeft;

    if (! left && source != &tapTempoRight)
        return;

    // A tap from the editor is one undo step; a tap from a mapped controller (audio thread)
    // is a MIDI change and records nothing.
    const bool records = changeChain.depth > 0 ? changeChain.recordsUndo
                                               : juce::MessageManager::existsAndIsCurrentThread();
    const auto changeSource = records ? Source::pluginControl : Source::midi;
    auto* undo = records ? &undoManager : nullptr;

    if (get (left ? render.syncLeft : render.syncRight))
    {
        const auto nearest = TempoDivisions::nearestDivision (intervalSeconds, get (render.tempo), get (render.timeSigDenominator));
        const auto ratio = TempoDivisions::ratioOf (nearest);
        const auto division = TempoDivisions::divisionIndexOf (ratio.num, ratio.den);
        getParam (left ? P::timeSyncedLeft : P::timeSyncedRight).setValue (changeSource, undo, (double) division);
    }
    else
    {
        getParam (left ? P::timeLeft : P::timeRight).setValue (changeSource, undo, intervalSeconds);
    }
}

void CorvaleAudioProcessor::midiMappingChanged (brevin::ParamsMidiMapper*, const juce::String& paramId, int controller)
{
    // A removal is not mirrored.
    if (controller == -1)
        return;

    static const std::pair<const char*, const char*> twins[] {
        { "timeLeft", "timeSyncedLeft" }, { "timeSyncedLeft", "timeLeft" },
        { "timeRight", "timeSyncedRight" }, { "timeSyncedRight", "timeRight" },
    };

    for (const auto& [from, to] : twins)
    {
        if (paramId == from)
        {
            // The mapper ignores a mapping it already has, which ends the echo from the twin.
            midiMapper->setMapping (controller, to);
            return;
        }
    }
}

//==============================================================================
// The plug-in factory that JUCE's format wrappers call.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new CorvaleAudioProcessor();
}
