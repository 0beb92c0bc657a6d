/*
 * Gives the processor a function that builds the product editor, then makes the processor for
 * JUCE's format wrappers.
 */
#include "plugin/editor/CorvalePluginEntry.h"

#include "plugin/editor/CorvaleAudioProcessorEditor.h"
#include "plugin/engine/CorvaleAudioProcessor.h"

brevin::EditorSetup* CorvalePluginEntry::createEditor (CorvaleAudioProcessor& processor)
{
    return new CorvaleAudioProcessorEditor (processor);
}

void CorvalePluginEntry::installEditorFactory() noexcept
{
    CorvaleAudioProcessor::setEditorFactory (&CorvalePluginEntry::createEditor);
}

//==============================================================================
// The plug-in factory that JUCE's format wrappers call.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // Must come before the processor is made, so that the new instance already has its editor
    // factory in place.
    CorvalePluginEntry::installEditorFactory();
    return new CorvaleAudioProcessor();
}
