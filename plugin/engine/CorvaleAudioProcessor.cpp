#include "plugin/engine/CorvaleAudioProcessor.h"

#include "plugin/engine/tempo/TempoDivisions.h"

#include <atomic>

namespace
{
using P = CorvaleParameterTable::Index;
} // namespace

//==============================================================================
CorvaleAudioProcessor::CorvaleAudioProcessor()
    : brevin::PluginProcessor ("vantor")
{
    // The framework's texts first, then the product's merged over them.
    localisation = std::make_unique<CorvaleLocalisedStringsManager> (preferences.get());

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
    for (int i = 0; i < CorvaleParameterTable::numParams; ++i)
    {
        auto created = CorvaleParameterTable::createParam ((ParamIndex) i);
        params[(size_t) i] = created.get();
        paramSet.addParam (created.release());
    }

    CorvaleParameterTable::setInitialValues (params);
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

    engine.prepare ({ sampleRate, maximumExpectedSamplesPerBlock, getTotalNumInputChannels() }, render);
}

void CorvaleAudioProcessor::releaseResources()
{
    // The memory stays allocated until the processor goes.
}

void CorvaleAudioProcessor::processAudio (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // The host's transport is read only for a block that the engine renders.
    if (! engine.rendersBlock (buffer, render))
        return;

    transport.follow (getPlayHead());

    engine.process (buffer, getTotalNumInputChannels(), render, transport);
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

namespace
{
std::atomic<CorvaleAudioProcessor::EditorFactory> editorFactory { nullptr };
} // namespace

void CorvaleAudioProcessor::setEditorFactory (EditorFactory factory) noexcept
{
    editorFactory.store (factory);
}

CorvaleAudioProcessor::EditorFactory CorvaleAudioProcessor::getEditorFactory() noexcept
{
    return editorFactory.load();
}

brevin::EditorSetup* CorvaleAudioProcessor::createPluginEditor()
{
    const auto factory = getEditorFactory();
    return factory != nullptr ? factory (*this) : nullptr;
}

//==============================================================================
void CorvaleAudioProcessor::paramValueChanged (brevin::Param* param, int source, double value, double normalisedValue)
{
    handler.paramValueChanged (param, source, value, normalisedValue);
}

void CorvaleAudioProcessor::tempoTapped (brevin::TapTempo* source, double intervalSeconds)
{
    handler.tempoTapped (source, intervalSeconds);
}

void CorvaleAudioProcessor::midiMappingChanged (brevin::ParamsMidiMapper*, const juce::String& paramId, int controller)
{
    // A removal is not mirrored.
    if (controller == -1)
        return;

    static const std::pair<const char*, const char*> twins[] {
        { "timeLeft", "timeSyncedLeft" },
        { "timeSyncedLeft", "timeLeft" },
        { "timeRight", "timeSyncedRight" },
        { "timeSyncedRight", "timeRight" },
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
