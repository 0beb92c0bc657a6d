#pragma once

#include <gtest/gtest.h>

#include "framework/model/ParamChangeSource.h"
#include "plugin/engine/CorvaleAudioProcessor.h"
#include "support/EngineRig.h"
#include "support/SignalFixtures.h"

#include <functional>
#include <memory>
#include <vector>

namespace vantor::test
{

/** Two channels of test signal. */
struct Stereo
{
    Signal left, right;

    Stereo() = default;
    Stereo (Signal l, Signal r) : left (std::move (l)), right (std::move (r)) {}

    /** The same signal on both channels. */
    static Stereo both (const Signal& s) { return { s, s }; }
    static Stereo silence (int length) { return { vantor::test::silence (length), vantor::test::silence (length) }; }

    int length() const { return (int) left.size(); }
};

/** A host transport the test sets by hand; the processor asks it at every block. */
class TestPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! describes)
            return {};

        return info;
    }

    /** Playing at a position, tempo and metre; the position moves on by itself with advance(). */
    void play (juce::int64 samples, double bpm = 120.0, int numerator = 4, int denominator = 4, double sampleRate = 48000.0)
    {
        describes = true;
        rate = sampleRate;
        info.setIsPlaying (true);
        info.setBpm (bpm);
        info.setTimeSignature (juce::AudioPlayHead::TimeSignature { numerator, denominator });
        moveTo (samples);
    }

    void moveTo (juce::int64 samples)
    {
        info.setTimeInSamples (samples);
        const auto bpm = info.getBpm().orFallback (120.0);
        info.setPpqPosition ((double) samples / rate * bpm / 60.0);
    }

    void advance (int numSamples) { moveTo (*info.getTimeInSamples() + numSamples); }

    PositionInfo info;
    bool describes = false;
    double rate = 48000.0;
};

/** The neutral state: wet only, one clean echo per side (250 ms, no feedback), every effect off,
    all links off. Set as a state load sets values (no undo, no gesture). */
template <typename Target>
void setNeutralState (Target& p)
{
    using P = CorvaleParameterTable::Index;

    const std::pair<P, double> values[] {
        { P::delaysLink, 0.0 },
        { P::inputGainsLink, 0.0 },
        { P::timesLink, 0.0 },
        { P::modLink, 0.0 },
        { P::feedbackLink, 0.0 },
        { P::freqShiftLink, 0.0 },
        { P::dryWet, 100.0 },
        { P::outputGain, 0.0 },
        { P::bypass, 0.0 },
        { P::phaseLeft, 0.0 },
        { P::phaseRight, 0.0 },
        { P::leftInputGain, 0.0 },
        { P::rightInputGain, 0.0 },
        { P::syncLeft, 0.0 },
        { P::syncRight, 0.0 },
        { P::timeLeft, 0.25 },
        { P::timeRight, 0.25 },
        { P::feedbackLeft, 0.0 },
        { P::feedbackRight, 0.0 },
        { P::feedbackCrossing, 0.0 },
        { P::leftModRate, 0.0 },
        { P::leftModAmp, 0.0 },
        { P::rightModRate, 0.0 },
        { P::rightModAmp, 0.0 },
        { P::reverse, 0.0 },
        { P::drive, 0.0 },
        { P::freqShiftLeft, 0.0 },
        { P::freqShiftRight, 0.0 },
        { P::filterActive, 0.0 },
        { P::filterInFeedback, 0.0 },
        { P::filterType, 0.0 },
        { P::filterSync, 0.0 },
        { P::filterLfoRate, 0.0 },
        { P::filterLfoDepth, 0.0 },
        { P::duckingActive, 0.0 },
    };

    for (const auto& [index, value] : values)
        p.getParam (index).setValue (brevin::ParamChangeSource::stateLoad, nullptr, value);
}

/** A delay at 48 kHz in a neutral state: wet only, one clean echo per side (250 ms, no
    feedback), every effect off, all links off; its ramps have settled on silence. Target is the
    engine rig (CorvaleRenderFixture), or the whole processor where a test is about the host's
    side of the render (CorvaleProcessorRenderFixture). */
template <typename Target>
class RenderFixtureFor : public ::testing::Test
{
protected:
    using P = CorvaleParameterTable::Index;
    using Source = brevin::ParamChangeSource;

    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

    /** 250 ms at 48 kHz. */
    static constexpr int echoSamples = 12000;

    void SetUp() override
    {
        processor = makeNeutralProcessor();
    }

    void TearDown() override { processor.reset(); }

    /** The neutral values, set as a state load sets them. */
    static void setNeutral (Target& p) { setNeutralState (p); }

    /** A new delay in the neutral state, changed by setUp, prepared and settled. */
    static std::unique_ptr<Target> makeNeutralProcessor (const std::function<void (Target&)>& setUp = {},
                                                         double rate = sampleRate, int block = blockSize)
    {
        auto p = std::make_unique<Target>();
        setNeutral (*p);

        if (setUp)
            setUp (*p);

        p->prepareToPlay (rate, block);
        settle (*p, block);
        return p;
    }

    /** Half a second of silence, a multiple of every block size the tests use: the gain ramps,
        glides and the shifters' switch-off ramps reach their targets. */
    static void settle (Target& p, int block = blockSize)
    {
        constexpr int settleSamples = 24576;
        run (p, Stereo::silence (settleSamples), block);
    }

    brevin::Param& param (P index) const { return processor->getParam (index); }

    /** Sets a value as a state load does (no undo, no gesture). */
    void set (P index, double value) { param (index).setValue (Source::stateLoad, nullptr, value); }

    /** Runs a signal through the processor in blocks of the given size (the last may be
        shorter); the processor's own processBlock, with its denormal guard. */
    static Stereo run (Target& p, const Stereo& input, int block = blockSize,
                       const std::function<void (int blockStart)>& beforeEachBlock = {})
    {
        Stereo output { Signal (input.left.size()), Signal (input.right.size()) };
        juce::AudioBuffer<float> buffer (2, block);
        juce::MidiBuffer midi;

        for (int start = 0; start < input.length(); start += block)
        {
            const auto n = juce::jmin (block, input.length() - start);

            if (beforeEachBlock)
                beforeEachBlock (start);

            buffer.setSize (2, n, false, false, true);

            for (int i = 0; i < n; ++i)
            {
                buffer.setSample (0, i, input.left[(size_t) (start + i)]);
                buffer.setSample (1, i, input.right[(size_t) (start + i)]);
            }

            p.processBlock (buffer, midi);

            for (int i = 0; i < n; ++i)
            {
                output.left[(size_t) (start + i)] = buffer.getSample (0, i);
                output.right[(size_t) (start + i)] = buffer.getSample (1, i);
            }
        }

        return output;
    }

    Stereo run (const Stereo& input, int block = blockSize, const std::function<void (int)>& beforeEachBlock = {})
    {
        return run (*processor, input, block, beforeEachBlock);
    }

    /** An impulse of the given height at sample 0 on both channels, then silence. */
    static Stereo impulseInput (int length, float height = 0.5f)
    {
        return Stereo::both (impulse (length, 0, height));
    }

    /** The first sample whose magnitude exceeds threshold, or -1. */
    static int firstAbove (const Signal& s, float threshold, int from = 0) { return onsetIndex (s, threshold, from); }

    /** True when every sample in [start, start + length) is exactly 0. */
    static bool exactlySilent (const Signal& s, int start, int length)
    {
        for (int i = juce::jmax (0, start); i < juce::jmin ((int) s.size(), start + length); ++i)
            if (s[(size_t) i] != 0.0f)
                return false;

        return true;
    }

    std::unique_ptr<Target> processor;
};

using CorvaleRenderFixture = RenderFixtureFor<EngineRig>;
using CorvaleProcessorRenderFixture = RenderFixtureFor<CorvaleAudioProcessor>;

} // namespace vantor::test
