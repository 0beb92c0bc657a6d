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
    // No time limit, so the thread is never killed: asked to exit, the update checker cancels
    // its request and ends within about a second.
    if (updateChecker != nullptr)
        updateChecker->stopThread (-1);

    updateChecker.reset();

    setConstrainer (nullptr);
}

} // namespace brevin
