#include "framework/editor/PluginEditor.h"

#include "framework/editor/MidiCCLearnComponent.h"
#include "framework/model/PluginProcessor.h"

namespace brevin
{

PluginEditor::PluginEditor (PluginProcessor& processorToEdit)
    : juce::AudioProcessorEditor (processorToEdit),
      pluginProcessor (processorToEdit)
{
    setConstrainer (&constrainer);
}

PluginEditor::~PluginEditor()
{
    // No time limit, so the thread is never killed: asked to exit, the update checker cancels
    // its request and ends within about a second.
    if (updateChecker != nullptr)
        updateChecker->stopThread (-1);

    updateChecker.reset();

    setConstrainer (nullptr);
}

void PluginEditor::setUpdateCheckAddress (juce::URL address)
{
    // Moved in: JUCE's copy assignment of a URL hands memcpy a null pointer when it has no data.
    const juce::ScopedLock guard (addressLock);
    updateCheckAddress = std::move (address);
}

juce::URL PluginEditor::getUpdateCheckAddress() const
{
    const juce::ScopedLock guard (addressLock);
    return updateCheckAddress;
}

void PluginEditor::setProductPageAddress (const juce::String& address)
{
    const juce::ScopedLock guard (addressLock);
    productPageAddress = address;
}

juce::String PluginEditor::getProductPageAddress() const
{
    const juce::ScopedLock guard (addressLock);
    return productPageAddress;
}

void PluginEditor::setUpdateChecker (std::unique_ptr<juce::Thread> checker)
{
    if (updateChecker != nullptr)
        updateChecker->stopThread (15000);

    updateChecker = std::move (checker);
}

void PluginEditor::startUpdateCheck()
{
    if (updateChecker != nullptr)
        updateChecker->startThread();
}

void PluginEditor::applySizeLimits (const SizeLimits& limits, double aspectRatio)
{
    constrainer.setSizeLimits (limits.minimumWidth, limits.minimumHeight, limits.maximumWidth, limits.maximumHeight);
    constrainer.setFixedAspectRatio (aspectRatio);
    constrainer.checkComponentBounds (this);
}

std::unique_ptr<juce::Component> PluginEditor::createMidiLearnComponent (const juce::String& paramId)
{
    return std::make_unique<MidiCCLearnComponent> (pluginProcessor.midiMapper.get(), paramId);
}

} // namespace brevin
