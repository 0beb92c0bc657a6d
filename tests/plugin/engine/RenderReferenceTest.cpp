#include <gtest/gtest.h>

#include "framework/model/ParamChangeSource.h"
#include "plugin/engine/CorvaleAudioProcessor.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// The plug-in's output, to the last bit, against a recording of it: long random automations
// (host parameter writes at random blocks of random sizes, a transport that plays, stops,
// jumps, loops and changes tempo and metre, inputs of noise, tones, clicks and silence) at
// several sample rates, from the default preset and from a heavy setting. The recording holds,
// for each case, a hash of every output bit, a hash of each stretch of the output (to tell
// where two renders part) and every 401st sample of both channels (to tell by how much).
//
// Regenerate the recordings only when the output is meant to change:
//     VANTOR_WRITE_RENDER_REFERENCE=1 build/tests/tests/vantor_tests --gtest_filter='RenderReference*'

namespace
{
using P = CorvaleParameterTable::Index;
using Source = brevin::ParamChangeSource;

constexpr int stretchLength = 16384;                  // stereo samples per stretch hash
constexpr int sampleStep = 401;                       // every sampleStep-th stereo sample is kept
constexpr juce::int64 fileMagic = 0x31464552524e5456; // "VTNRREF1"

struct ReferenceCase
{
    const char* name;
    double sampleRate;
    bool heavy;
    double seconds;
    bool shortcuts = true;
    const char* recording = nullptr; // another case's recording, when it must agree with it
};

void PrintTo (const ReferenceCase& c, std::ostream* os) { *os << c.name; }

std::uint64_t fnv1a (std::uint64_t hash, std::uint32_t bits) noexcept
{
    for (int byte = 0; byte < 4; ++byte)
    {
        hash ^= (bits >> (8 * byte)) & 0xffu;
        hash *= 0x100000001b3ull;
    }

    return hash;
}

constexpr std::uint64_t fnvStart = 0xcbf29ce484222325ull;

std::uint32_t bitsOf (float x) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &x, sizeof (bits));
    return bits;
}

/** What a render leaves for comparison. */
struct Recording
{
    juce::int64 numSamples = 0;
    std::uint64_t hash = fnvStart;
    std::vector<std::uint64_t> stretches;
    std::vector<float> samples; // left, right, left, right ...

    void add (float left, float right)
    {
        const auto l = bitsOf (left), r = bitsOf (right);
        hash = fnv1a (fnv1a (hash, l), r);

        if (numSamples % stretchLength == 0)
            stretches.push_back (fnvStart);

        stretches.back() = fnv1a (fnv1a (stretches.back(), l), r);

        if (numSamples % sampleStep == 0)
        {
            samples.push_back (left);
            samples.push_back (right);
        }

        ++numSamples;
    }

    void write (juce::OutputStream& out) const
    {
        out.writeInt64 (fileMagic);
        out.writeInt64 (numSamples);
        out.writeInt64 ((juce::int64) hash);
        out.writeInt ((int) stretches.size());

        for (auto h : stretches)
            out.writeInt64 ((juce::int64) h);

        out.writeInt ((int) samples.size());

        for (auto x : samples)
            out.writeInt ((int) bitsOf (x));
    }

    static bool read (juce::InputStream& in, Recording& r)
    {
        if (in.readInt64() != fileMagic)
            return false;

        r.numSamples = in.readInt64();
        r.hash = (std::uint64_t) in.readInt64();
        r.stretches.resize ((size_t) juce::jmax (0, in.readInt()));

        for (auto& h : r.stretches)
            h = (std::uint64_t) in.readInt64();

        r.samples.resize ((size_t) juce::jmax (0, in.readInt()));

        for (auto& x : r.samples)
        {
            const auto bits = (std::uint32_t) in.readInt();
            std::memcpy (&x, &bits, sizeof (x));
        }

        return in.getPosition() == in.getTotalLength();
    }
};

/** A host transport that the automation moves: it plays or stops, jumps, loops, and changes
    tempo and metre. */
class AutomatedPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! describes)
            return {};

        PositionInfo info;
        info.setIsPlaying (playing);
        info.setIsLooping (looping);
        info.setBpm (bpm);
        info.setTimeSignature (juce::AudioPlayHead::TimeSignature { numerator, denominator });
        info.setTimeInSamples (time);
        info.setPpqPosition ((double) time / rate * bpm / 60.0);
        return info;
    }

    bool describes = true, playing = true, looping = false;
    double bpm = 120.0, rate = 48000.0;
    int numerator = 4, denominator = 4;
    juce::int64 time = 0;
};

/** Everything on: shift, reverse, drive, the filter in the loop with its LFO, modulation,
    ducking, crossing and high feedback. The benchmarks' heavy setting as it was when the
    recordings were made: they depend on it, so it stays as it is here whatever the benchmarks
    measure later. */
void applyHeavySetting (CorvaleAudioProcessor& processor)
{
    const std::pair<P, double> values[] {
        { P::dryWet, 60.0 },
        { P::syncLeft, 0.0 },
        { P::syncRight, 0.0 },
        { P::feedbackLink, 0.0 },
        { P::timeLeft, 0.41 },
        { P::timeRight, 0.29 },
        { P::feedbackLeft, 90.0 },
        { P::feedbackRight, 85.0 },
        { P::feedbackCrossing, 40.0 },
        { P::leftModRate, 0.8 },
        { P::leftModAmp, 3.0 },
        { P::rightModRate, 1.1 },
        { P::rightModAmp, 4.0 },
        { P::reverse, 50.0 },
        { P::drive, 40.0 },
        { P::freqShiftLeft, 6.0 },
        { P::freqShiftRight, -4.0 },
        { P::filterActive, 1.0 },
        { P::filterInFeedback, 1.0 },
        { P::filterType, 0.0 },
        { P::lpFilterFreq, 2500.0 },
        { P::lpFilterRes, 0.5 },
        { P::filterLfoRate, 0.5 },
        { P::filterLfoDepth, 1500.0 },
        { P::duckingActive, 1.0 },
        { P::duckingThreshold, -24.0 },
        { P::duckingRatio, 4.0 },
        { P::duckingAttack, 5.0 },
        { P::duckingRelease, 150.0 },
    };

    for (const auto& [index, value] : values)
        processor.getParam (index).setValue (Source::stateLoad, nullptr, value);
}

/** The parameters that the heavy case moves: its stages stay on, their settings wander. */
const P heavyMoves[] {
    P::dryWet,
    P::timeLeft,
    P::timeRight,
    P::feedbackLeft,
    P::feedbackRight,
    P::feedbackCrossing,
    P::leftModRate,
    P::leftModAmp,
    P::rightModRate,
    P::rightModAmp,
    P::reverse,
    P::drive,
    P::freqShiftLeft,
    P::freqShiftRight,
    P::filterType,
    P::lpFilterFreq,
    P::lpFilterRes,
    P::bpFilterFreq,
    P::bpFilterBandwidth,
    P::hpFilterFreq,
    P::hpFilterRes,
    P::hplpHpFilterFreq,
    P::hplpLpFilterFreq,
    P::filterLfoRate,
    P::filterLfoDepth,
    P::duckingThreshold,
    P::duckingRatio,
    P::duckingAttack,
    P::duckingRelease,
    P::outputGain,
    P::leftInputGain,
    P::rightInputGain,
};

/** A host write of a normalised value, through the index-based bridge. */
void hostWrite (CorvaleAudioProcessor& processor, P index, float normalised)
{
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    processor.setParameter ((int) index, normalised);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}

Recording render (const ReferenceCase& c)
{
    auto processor = std::make_unique<CorvaleAudioProcessor>();
    processor->setShortcutsEnabled (c.shortcuts);

    if (c.heavy)
        applyHeavySetting (*processor);

    AutomatedPlayHead playHead;
    playHead.rate = c.sampleRate;
    processor->setPlayHead (&playHead);
    processor->prepareToPlay (c.sampleRate, 512);

    juce::Random random (c.heavy ? 4242 : 1717);
    const auto total = (juce::int64) (c.seconds * c.sampleRate);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    Recording recording;
    double phase = 0.0;
    bool grewOnce = false, preparedAgain = false;

    for (int block = 0; recording.numSamples < total; ++block)
    {
        // Parameter writes: a few in most blocks, a burst now and then.
        const auto writes = random.nextInt (6) == 0 ? random.nextInt (12) : random.nextInt (2);

        for (int w = 0; w < writes; ++w)
        {
            const auto index = c.heavy ? heavyMoves[random.nextInt ((int) std::size (heavyMoves))]
                                       : (P) random.nextInt ((int) P::numParams);

            // Tap tempo reads the wall clock; bypass is switched on rarely and off soon after.
            if (index == P::tapLeft || index == P::tapRight || index == P::bypass)
                continue;

            hostWrite (*processor, index, random.nextFloat());
        }

        const bool bypassed = processor->getParam (P::bypass).getValue() > 0.5;

        if (! c.heavy && (bypassed ? random.nextInt (4) == 0 : random.nextInt (150) == 0))
            hostWrite (*processor, P::bypass, bypassed ? 0.0f : 1.0f);

        // The transport.
        if (random.nextInt (40) == 0)
        {
            const double tempos[] { 90.0, 120.0, 133.3, 174.0 };
            const int metres[][2] { { 4, 4 }, { 6, 8 }, { 3, 4 }, { 7, 8 } };
            const auto metre = random.nextInt (4);
            playHead.bpm = tempos[random.nextInt (4)];
            playHead.numerator = metres[metre][0];
            playHead.denominator = metres[metre][1];
        }

        if (random.nextInt (60) == 0)
            playHead.playing = ! playHead.playing;

        if (random.nextInt (80) == 0)
            playHead.looping = ! playHead.looping;

        if (random.nextInt (200) == 0)
            playHead.describes = ! playHead.describes;

        if (random.nextInt (70) == 0)
            playHead.time += (juce::int64) ((random.nextDouble() - 0.6) * 10.0 * c.sampleRate);

        // Blocks of every size up to 1024, short ones often; once one longer than any before,
        // and once a preparation again with a larger block.
        auto n = 1 + random.nextInt (random.nextInt (3) == 0 ? 32 : 1024);

        if (! grewOnce && recording.numSamples > total / 3)
        {
            n = 3000;
            grewOnce = true;
        }

        if (! preparedAgain && recording.numSamples > 2 * total / 3)
        {
            processor->prepareToPlay (c.sampleRate, 4096);
            preparedAgain = true;
        }

        // Now and then a one-channel block (the render then takes the left side).
        const auto channels = ! c.heavy && random.nextInt (250) == 0 ? 1 : 2;

        // Noise, a tone, clicks or silence, at levels up to full scale.
        const auto kind = random.nextInt (5);
        const auto level = random.nextFloat();
        buffer.setSize (channels, n, false, false, true);

        for (int i = 0; i < n; ++i)
        {
            phase += juce::MathConstants<double>::twoPi * 220.0 / c.sampleRate;
            const auto tone = level * (float) std::sin (phase);

            for (int channel = 0; channel < channels; ++channel)
            {
                float x = 0.0f;

                switch (kind)
                {
                    case 0: x = 0.0f; break;
                    case 1: x = tone; break;
                    case 2: x = level * (2.0f * random.nextFloat() - 1.0f); break;
                    case 3: x = random.nextInt (500) == 0 ? level : 0.0f; break;
                    default: x = channel == 0 ? tone : 0.5f * level * (2.0f * random.nextFloat() - 1.0f); break;
                }

                buffer.setSample (channel, i, x);
            }
        }

        processor->processBlock (buffer, midi);

        if (playHead.playing)
            playHead.time += n;

        for (int i = 0; i < n && recording.numSamples < total; ++i)
            recording.add (buffer.getSample (0, i), buffer.getSample (channels - 1, i));
    }

    return recording;
}

juce::File recordingFile (const char* name)
{
    return juce::File (VANTOR_TEST_DATA_DIR).getChildFile ("render-reference").getChildFile (juce::String (name) + ".bin");
}

class RenderReference : public ::testing::TestWithParam<ReferenceCase>
{};
} // namespace

TEST_P (RenderReference, OutputMatchesTheRecordingBitForBit)
{
    const auto c = GetParam();
    const auto rendered = render (c);
    const auto file = recordingFile (c.recording != nullptr ? c.recording : c.name);

    if (std::getenv ("VANTOR_WRITE_RENDER_REFERENCE") != nullptr && c.recording == nullptr)
    {
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk()) << file.getFullPathName();
        rendered.write (out);
        out.flush();
        ASSERT_TRUE (out.getStatus().wasOk());
        GTEST_SKIP() << "recorded " << file.getFullPathName();
    }

    juce::FileInputStream in (file);
    ASSERT_TRUE (in.openedOk()) << "no recording at " << file.getFullPathName();

    Recording recorded;
    ASSERT_TRUE (Recording::read (in, recorded)) << "unreadable recording " << file.getFullPathName();
    ASSERT_EQ (rendered.numSamples, recorded.numSamples);
    ASSERT_EQ (rendered.stretches.size(), recorded.stretches.size());
    ASSERT_EQ (rendered.samples.size(), recorded.samples.size());

    // Where the two part, and by how much.
    for (size_t k = 0; k < rendered.stretches.size(); ++k)
    {
        if (rendered.stretches[k] != recorded.stretches[k])
        {
            float largest = 0.0f;
            size_t first = rendered.samples.size();

            for (size_t i = 0; i < rendered.samples.size(); ++i)
            {
                if (bitsOf (rendered.samples[i]) != bitsOf (recorded.samples[i]))
                {
                    first = std::min (first, i);
                    largest = std::max (largest, std::abs (rendered.samples[i] - recorded.samples[i]));
                }
            }

            FAIL() << "the output parts from the recording in stretch " << k << " (stereo samples from "
                   << k * (size_t) stretchLength << "); first kept sample that differs: "
                   << (first / 2) * (size_t) sampleStep << ", largest difference among the kept samples " << largest;
        }
    }

    EXPECT_EQ (rendered.hash, recorded.hash);
    EXPECT_EQ (0, std::memcmp (rendered.samples.data(), recorded.samples.data(), rendered.samples.size() * sizeof (float)));
}

INSTANTIATE_TEST_SUITE_P (Cases, RenderReference,
                          ::testing::Values (ReferenceCase { "default-44100", 44100.0, false, 20.0 },
                                             ReferenceCase { "default-48000", 48000.0, false, 20.0 },
                                             ReferenceCase { "default-96000", 96000.0, false, 12.0 },
                                             ReferenceCase { "heavy-44100", 44100.0, true, 20.0 },
                                             ReferenceCase { "heavy-48000", 48000.0, true, 20.0 },
                                             ReferenceCase { "heavy-96000", 96000.0, true, 12.0 },
                                             ReferenceCase { "heavy-48000-without-shortcuts", 48000.0, true, 20.0, false, "heavy-48000" },
                                             ReferenceCase { "default-48000-without-shortcuts", 48000.0, false, 20.0, false, "default-48000" }),
                          [] (const auto& testInfo)
                          {
                              auto name = std::string (testInfo.param.name);

                              for (auto& ch : name)
                                  if (! std::isalnum ((unsigned char) ch))
                                      ch = '_';

                              return name;
                          });
