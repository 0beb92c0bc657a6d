#include "bench/passthrough/PassThroughProcessor.h"

// The plug-in factory that JUCE's format wrappers call.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new PassThroughProcessor();
}
