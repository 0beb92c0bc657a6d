#pragma once

namespace brevin
{
class EditorSetup;
}

class CorvaleAudioProcessor;

/** The plug-in's entry: the processor's editor factory (the product editor), which the entry
    point installs before it makes a processor.
*/
struct CorvalePluginEntry
{
    static brevin::EditorSetup* createEditor (CorvaleAudioProcessor& processor);

    /** Makes the processor's createEditor build the product editor. */
    static void installEditorFactory() noexcept;
};
