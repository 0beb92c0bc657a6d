/*
 * Runs the registered benchmarks under an initialised JUCE, with the support folders redirected to
 * temporary paths that are deleted after the run.
 */
#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include "framework/model/SupportFolders.h"

int main (int argc, char** argv)
{
    // Benchmarks never write into the user's real folders.
    juce::TemporaryFile userRoot, systemRoot;
    // The roots are set before any benchmark can build a processor.
    brevin::SupportFolders::setRoots (userRoot.getFile(), systemRoot.getFile());

    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    userRoot.getFile().deleteRecursively();
    systemRoot.getFile().deleteRecursively();
    return 0;
}
