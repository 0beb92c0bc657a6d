// Prints the values a new delay processor starts with, one parameter a line: identifier, plain
// value (as a saved state writes it), and whether a saved state holds the parameter (1) or not
// (0). The check that runs the LV2 in a real host compares what the plug-in holds there with
// these. (Two of them, the left side's free and synced times, start away from the defaults
// that hosts are told, so that the two sides begin as a matching pair.)
//
// The processor keeps preferences and preset folders: run it with the support folders pointed
// at a temporary folder (VANTOR_USER_SUPPORT_DIR, VANTOR_SYSTEM_SUPPORT_DIR).

#include "plugin/engine/CorvaleAudioProcessor.h"

#include <cstdio>

int main()
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const CorvaleAudioProcessor processor;

    for (size_t i = 0; i < CorvaleParameterTable::rows().size(); ++i)
    {
        const auto& row = CorvaleParameterTable::rows()[i];
        const auto& param = processor.getParam ((CorvaleParameterTable::Index) i);
        std::printf ("%s %.9g %d\n", row.id, param.getValue(), row.saveable ? 1 : 0);
    }

    return 0;
}
