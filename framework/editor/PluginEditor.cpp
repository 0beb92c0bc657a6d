#include "framework/editor/PluginEditor.h"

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
    if (updateChecker != nullptr)
        updateChecker->stopThread (15000);

    setConstrainer (nullptr);
}

} // namespace brevin
