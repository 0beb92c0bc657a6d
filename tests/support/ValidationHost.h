#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "plugin/engine/CorvaleParameterTable.h"
#include "support/TestFolders.h"

#include <cmath>
#include <memory>
#include <vector>

namespace vantor::test
{

/** One built plug-in bundle loaded through JUCE's hosting classes, with the checks a plug-in
    validator runs on a host's side: noise in, every output sample finite and not subnormal.
*/
struct ValidationHost
{
    enum class Format
    {
        vst3,
        lv2
    };

    /** True when this build made the bundles (the sanitizer builds make none). */
    static constexpr bool bundlesWereBuilt()
    {
#if defined(VANTOR_VST3_BUNDLE) && defined(VANTOR_LV2_BUNDLE) && defined(VANTOR_LV2_URI)
        return true;
#else
        return false;
#endif
    }

    explicit ValidationHost (Format f) : format (f)
    {
#if defined(VANTOR_VST3_BUNDLE) && defined(VANTOR_LV2_BUNDLE) && defined(VANTOR_LV2_URI)
        juce::OwnedArray<juce::PluginDescription> types;

        if (format == Format::vst3)
        {
            pluginFormat = std::make_unique<juce::VST3PluginFormat>();
            pluginFormat->findAllTypesForFile (types, VANTOR_VST3_BUNDLE);
        }
        else
        {
            // JUCE's LV2 hosting finds bundles only in ~/.lv2 and the system folders, once, when
            // the format is made: the test's home gets a link to the built bundle first.
            const auto lv2Folder = TestFolders::home().getChildFile (".lv2");
            lv2Folder.createDirectory();
            const auto link = lv2Folder.getChildFile ("vantor.lv2");
            if (! link.exists())
                juce::File (VANTOR_LV2_BUNDLE).createSymbolicLink (link, true);

            pluginFormat = std::make_unique<juce::LV2PluginFormat>();
            pluginFormat->findAllTypesForFile (types, VANTOR_LV2_URI);
        }

        if (types.isEmpty())
        {
            error = "the bundle holds no plug-in";
            return;
        }

        description = *types[0];
        instance = pluginFormat->createInstanceFromDescription (description, 44100.0, 512, error);

        if (instance != nullptr)
            findProductParameters();
#endif
    }

    /** The product's parameters in the product's order. VST3 hosts see them by index, followed
        by what the wrapper adds; LV2 has no order of its own (JUCE's hosting sorts them by
        address), only the identifier that ends each address.
    */
    void findProductParameters()
    {
        const auto& hosted = instance->getParameters();

        for (const auto& row : CorvaleParameterTable::rows())
        {
            juce::AudioProcessorParameter* found = nullptr;

            if (format == Format::vst3)
                found = hosted[(int) product.size()];
            else
                for (auto* p : hosted)
                    if (auto* withId = dynamic_cast<juce::AudioPluginInstance::HostedParameter*> (p))
                        if (withId->getParameterID().fromLastOccurrenceOf (":", false, false) == row.id)
                            found = p;

            product.push_back (found);
        }
    }

    ~ValidationHost()
    {
        instance.reset();
        pluginFormat.reset();
    }

    /** As a host prepares: prepareToPlay alone. (Setting the rate and block size on the instance
        first would make JUCE's VST3 host take the call for a repeat of the last one and skip it.)
    */
    void prepare (double sampleRate, int blockSize) { instance->prepareToPlay (sampleRate, blockSize); }

    /** One block of noise at -6 dBFS through the plug-in; the number of output samples that are
        NaN, infinite or subnormal.
    */
    int processNoise (int numSamples)
    {
        const auto channels = juce::jmax (instance->getTotalNumInputChannels(), instance->getTotalNumOutputChannels());
        juce::AudioBuffer<float> buffer (juce::jmax (1, channels), numSamples);

        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (ch, i, random.nextFloat() - 0.5f);

        juce::MidiBuffer midi;
        instance->processBlock (buffer, midi);
        return countAbnormalSamples (buffer);
    }

    static int countAbnormalSamples (const juce::AudioBuffer<float>& buffer)
    {
        int bad = 0;

        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                const auto x = buffer.getSample (ch, i);
                if (! std::isfinite (x) || std::fpclassify (x) == FP_SUBNORMAL)
                    ++bad;
            }

        return bad;
    }

    /** Every parameter the host sees, the wrapper's own included. */
    const juce::Array<juce::AudioProcessorParameter*>& parameters() const { return instance->getParameters(); }

    juce::MemoryBlock state() const
    {
        juce::MemoryBlock block;
        instance->getStateInformation (block);
        return block;
    }

    void restore (const juce::MemoryBlock& block) { instance->setStateInformation (block.getData(), (int) block.getSize()); }

    Format format;
    std::unique_ptr<juce::AudioPluginFormat> pluginFormat;
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::String error;
    std::vector<juce::AudioProcessorParameter*> product;
    juce::Random random { 42 };
};

} // namespace vantor::test
