#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include "framework/model/PluginPreferences.h"
#include "plugin/engine/CorvaleAudioProcessor.h"
#include "support/DesktopMouse.h"
#include "support/MessagePump.h"
#include "support/RenderHarness.h"
#include "support/ScreenGrab.h"
#include "support/SignalFixtures.h"
#include "support/TestFolders.h"
#include "support/ValidationHost.h"

#include <cmath>
#include <memory>
#include <vector>

#if defined(VANTOR_VST3_BUNDLE) && defined(VANTOR_LV2_BUNDLE) && defined(VANTOR_LV2_URI)

namespace
{
using Format = vantor::test::ValidationHost::Format;

/** One built plug-in, loaded through JUCE's own hosting classes as a host loads it, played at
    48 kHz in blocks of 512. */
struct HostedPlugin : public vantor::test::ValidationHost
{
    explicit HostedPlugin (Format f) : ValidationHost (f) {}

    void prepare()
    {
        instance->setPlayConfigDetails (2, 2, sampleRate, blockSize);
        instance->prepareToPlay (sampleRate, blockSize);
    }

    void process (juce::AudioBuffer<float>& buffer)
    {
        juce::MidiBuffer midi;
        instance->processBlock (buffer, midi);
    }

    /** Lets parameter changes reach the plug-in's processor, which takes them with the audio. */
    void processSilence (int blocks = 2)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (int i = 0; i < blocks; ++i)
        {
            buffer.clear();
            process (buffer);
        }
    }

    juce::AudioProcessorParameter& parameter (int index) const { return *product[(size_t) index]; }

    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;
};

class CorvalePluginHostingTest : public ::testing::TestWithParam<Format>
{
protected:
    void SetUp() override
    {
        plugin = std::make_unique<HostedPlugin> (GetParam());
        ASSERT_NE (plugin->instance, nullptr) << plugin->error;
        for (size_t i = 0; i < plugin->product.size(); ++i)
            ASSERT_NE (plugin->product[i], nullptr) << "no parameter " << CorvaleParameterTable::rows()[i].id;
    }

    void TearDown() override { plugin.reset(); }

    std::unique_ptr<HostedPlugin> plugin;
};

std::string formatName (const ::testing::TestParamInfo<Format>& info)
{
    return info.param == Format::vst3 ? "VST3" : "LV2";
}
} // namespace

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

TEST_P (CorvalePluginHostingTest, DescribesTheProduct)
{
    const auto& d = plugin->description;
    EXPECT_EQ (d.name, juce::String ("vantor"));
    EXPECT_EQ (d.manufacturerName, juce::String ("Zentrel"));
    if (GetParam() == Format::vst3)
    {
        EXPECT_EQ (d.version, juce::String ("1.5.0")); // LV2 hosting reports no version
    }
    EXPECT_FALSE (d.isInstrument);
    EXPECT_EQ (d.numInputChannels, 2);
    EXPECT_EQ (d.numOutputChannels, 2);
    EXPECT_TRUE (plugin->instance->acceptsMidi());
    EXPECT_FALSE (plugin->instance->producesMidi());
}

TEST_P (CorvalePluginHostingTest, ShowsTheFiftyTwoParametersByIndex)
{
    CorvaleAudioProcessor reference;
    ASSERT_GE (plugin->instance->getParameters().size(), 52);

    for (int i = 0; i < 52; ++i)
    {
        SCOPED_TRACE (juce::String (i) + " " + reference.getParameterName (i));
        ASSERT_NE (plugin->product[(size_t) i], nullptr);
        const auto& p = plugin->parameter (i);
        EXPECT_EQ (p.getName (64), reference.getParameterName (i));
        EXPECT_NEAR (p.getDefaultValue(), reference.getParameterDefaultValue (i), 1.0e-6f);
        // An LV2 host starts every parameter at its default and writes it to the plug-in.
        const auto expectedValue = GetParam() == Format::vst3 ? reference.getParameter (i) : reference.getParameterDefaultValue (i);
        EXPECT_NEAR (p.getValue(), expectedValue, 1.0e-6f);

        // VST3 carries the automatable flag; LV2 has none to carry.
        if (GetParam() == Format::vst3)
        {
            EXPECT_EQ (p.isAutomatable(), reference.isParameterAutomatable (i));
        }
    }
}

TEST_P (CorvalePluginHostingTest, StateSavedThroughTheHostRestoresIntoANewInstance)
{
    plugin->prepare();

    struct Change
    {
        int index;
        float normalised;
    };
    const Change changes[] {
        { 0, 0.25f }, // dryWet
        { 12, 0.5f }, // timeLeft
        { 17, 0.8f }, // feedbackLeft
        { 32, 1.0f }, // filterType HP+LP
        { 48, 0.1f }, // duckingThreshold
    };

    for (const auto& c : changes)
        plugin->parameter (c.index).setValueNotifyingHost (c.normalised);

    plugin->processSilence();

    juce::MemoryBlock state;
    plugin->instance->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);

    HostedPlugin restored (GetParam());
    ASSERT_NE (restored.instance, nullptr) << restored.error;
    ASSERT_NE (restored.product[0], nullptr);
    restored.prepare();
    restored.instance->setStateInformation (state.getData(), (int) state.getSize());
    restored.processSilence();

    for (const auto& c : changes)
    {
        SCOPED_TRACE (c.index);
        EXPECT_NEAR (restored.parameter (c.index).getValue(), c.normalised, 1.0e-3f);
    }

    // An untouched parameter keeps its value.
    EXPECT_NEAR (restored.parameter (19).getValue(), plugin->parameter (19).getValue(), 1.0e-6f);
}

TEST_P (CorvalePluginHostingTest, AudioPassesThroughWhenBypassed)
{
    plugin->prepare();
    plugin->parameter (2).setValueNotifyingHost (1.0f); // "bypass"
    plugin->processSilence();

    juce::AudioBuffer<float> buffer (2, HostedPlugin::blockSize), input (2, HostedPlugin::blockSize);

    for (int block = 0; block < 4; ++block)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < HostedPlugin::blockSize; ++i)
                input.setSample (ch, i, 0.5f * std::sin (0.05f * (float) (i + block * HostedPlugin::blockSize) * (float) (ch + 1)));

        buffer.makeCopyOf (input);
        plugin->process (buffer);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < HostedPlugin::blockSize; ++i)
                ASSERT_EQ (buffer.getSample (ch, i), input.getSample (ch, i)) << "block " << block << " channel " << ch << " sample " << i;
    }
}

TEST_P (CorvalePluginHostingTest, RendersFiniteAudioAtTheDefaults)
{
    plugin->prepare();
    juce::AudioBuffer<float> buffer (2, HostedPlugin::blockSize);

    for (int block = 0; block < 8; ++block)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < HostedPlugin::blockSize; ++i)
                buffer.setSample (ch, i, (block == 0 && i == 0) ? 1.0f : 0.0f);

        plugin->process (buffer);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < HostedPlugin::blockSize; ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i)));
    }
}

TEST_P (CorvalePluginHostingTest, RendersTheEchoOnItsSampleExactlyAsTheProcessorDoes)
{
    using P = CorvaleParameterTable::Index;

    CorvaleAudioProcessor reference;
    reference.setPlayConfigDetails (2, 2, HostedPlugin::sampleRate, HostedPlugin::blockSize);
    reference.prepareToPlay (HostedPlugin::sampleRate, HostedPlugin::blockSize);
    plugin->prepare();

    constexpr int blockSize = HostedPlugin::blockSize;
    juce::AudioBuffer<float> hosted (2, blockSize), own (2, blockSize);
    juce::MidiBuffer midi;
    float largestDifference = 0.0f;
    std::vector<float> hostedLeft, hostedRight;

    // Both get the same host writes and the same blocks; the outputs must agree throughout.
    const auto render = [&] (int blocks, bool keep, float impulse = 0.0f)
    {
        for (int block = 0; block < blocks; ++block)
        {
            hosted.clear();
            own.clear();

            if (block == 0 && impulse != 0.0f)
                for (auto* b : { &hosted, &own })
                    for (int ch = 0; ch < 2; ++ch)
                        b->setSample (ch, 0, impulse);

            plugin->process (hosted);
            reference.processBlock (own, midi);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    largestDifference = std::max (largestDifference, std::abs (hosted.getSample (ch, i) - own.getSample (ch, i)));

            if (keep)
            {
                hostedLeft.insert (hostedLeft.end(), hosted.getReadPointer (0), hosted.getReadPointer (0) + blockSize);
                hostedRight.insert (hostedRight.end(), hosted.getReadPointer (1), hosted.getReadPointer (1) + blockSize);
            }
        }
    };

    const auto write = [&] (P index, float normalised)
    {
        plugin->parameter ((int) index).setValueNotifyingHost (normalised);
        reference.setParameter ((int) index, normalised);
    };

    // The delay time as the host's single-precision value nearest above 250 ms, so that the
    // echo starts on sample 12000.
    const auto quarterSecond = [&reference] (P index)
    {
        const auto& time = reference.getParam (index);
        auto normalised = (float) time.normalise (0.25);
        while (time.denormalise ((double) normalised) < 0.25)
            normalised = std::nextafter (normalised, 1.0f);
        return normalised;
    };

    // First the links and the sync switches (a sync switch converts the time it leaves), then
    // one clean echo per side with every effect off.
    for (auto link : { P::delaysLink, P::inputGainsLink, P::timesLink, P::modLink, P::feedbackLink, P::freqShiftLink, P::syncLeft, P::syncRight })
        write (link, 0.0f);

    render (2, false);

    const std::pair<P, float> neutral[] {
        { P::timeLeft, quarterSecond (P::timeLeft) },
        { P::timeRight, quarterSecond (P::timeRight) },
        { P::dryWet, 1.0f },
        { P::feedbackLeft, 0.0f },
        { P::feedbackRight, 0.0f },
        { P::feedbackCrossing, 0.0f },
        { P::filterActive, 0.0f },
        { P::freqShiftLeft, 0.5f },
        { P::freqShiftRight, 0.5f },
        { P::reverse, 0.0f },
        { P::drive, 0.0f },
        { P::leftModAmp, 0.0f },
        { P::rightModAmp, 0.0f },
        { P::duckingActive, 0.0f },
    };

    for (const auto& [index, normalised] : neutral)
        write (index, normalised);

    // Half a second of silence lets the ramps settle, then an impulse and its echo.
    render (48, false);
    render (26, true, 0.5f);

    EXPECT_LE (largestDifference, 1.0e-6f);

    for (const auto* channel : { &hostedLeft, &hostedRight })
    {
        EXPECT_EQ (vantor::test::onsetIndex (*channel, 0.0f), 12000);
        EXPECT_GT (std::abs ((*channel)[12000]), 0.01f);
    }
}

TEST_P (CorvalePluginHostingTest, OpensTheProductEditorAt900By450AndClosesIt)
{
    // The editor would check for updates on the maker's web host: the user turned it off.
    plugin.reset();
    {
        CorvaleAudioProcessor local;
        local.preferences->setValue ("checkVersionOnStartup", "0");
        local.preferences->getPropertiesFile().saveIfNeeded();
    }
    plugin = std::make_unique<HostedPlugin> (GetParam());
    ASSERT_NE (plugin->instance, nullptr) << plugin->error;

    auto& instance = *plugin->instance;
    ASSERT_TRUE (instance.hasEditor());

    std::unique_ptr<juce::AudioProcessorEditor> editor (instance.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);

    juce::Component hostWindow;
    hostWindow.addAndMakeVisible (*editor);
    {
        vantor::test::DesktopMouse shown (hostWindow, { 50, 50, 1000, 560 });
        vantor::test::runMessageLoop (300);
        EXPECT_EQ (editor->getWidth(), 900);
        EXPECT_EQ (editor->getHeight(), 450);

        // The plug-in draws into a window of its own: the screen shows it, once the plug-in has
        // painted it (which under a sanitizer on a busy machine takes longer than the wait above).
        const auto topLeft = hostWindow.getScreenPosition();
        juce::Image image;

        for (int attempt = 0; attempt < 100; ++attempt)
        {
            image = vantor::test::grabScreen ({ topLeft.x, topLeft.y, 900, 450 });

            if (image.isValid() && ! vantor::test::render::pixelIs (image, 300, 150, juce::Colours::black))
                break;

            vantor::test::runMessageLoop (100);
        }

        ASSERT_TRUE (image.isValid());
        vantor::test::render::writePng (image, "product-editor", GetParam() == Format::vst3 ? "hosted-vst3" : "hosted-lv2");

        // The product editor's black side strip and the light theme's backdrop.
        EXPECT_TRUE (vantor::test::render::pixelIs (image, 3, 200, juce::Colours::black));
        EXPECT_FALSE (vantor::test::render::pixelIs (image, 300, 150, juce::Colours::black));

        // Closed while the host's window is still there, as a host does: the plug-in's own
        // window inside it goes first.
        hostWindow.removeChildComponent (editor.get());
        editor.reset();
        vantor::test::runMessageLoop (50);
    }
    EXPECT_EQ (instance.getActiveEditor(), nullptr);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

INSTANTIATE_TEST_SUITE_P (Formats, CorvalePluginHostingTest, ::testing::Values (Format::vst3, Format::lv2), formatName);

TEST (CorvalePluginBundle, LV2DescriptionNamesTheProductAndItsAuthor)
{
    juce::String turtle;
    for (const auto& file : juce::File (VANTOR_LV2_BUNDLE).findChildFiles (juce::File::findFiles, false, "*.ttl"))
        turtle << file.loadFileAsString();

    EXPECT_TRUE (turtle.contains (VANTOR_LV2_URI));
    EXPECT_TRUE (turtle.contains ("Zentrel"));
    EXPECT_TRUE (turtle.contains ("mailto:"));
    EXPECT_TRUE (juce::String (VANTOR_LV2_URI).startsWith ("https://"));
}

TEST (CorvalePluginBundle, ManifestStepKeptItsFilesInsideTheBuild)
{
    // Writing the LV2 description constructed the processor during the build: its preferences
    // file and preset folders went to the build's own support folders.
    const juce::File base (VANTOR_PLUGIN_BUILD_SUPPORT_DIR);
    EXPECT_TRUE (base.getChildFile ("user/Zentrel/vantor").isDirectory());
    EXPECT_TRUE (base.getChildFile ("system").isDirectory());
}

#endif
