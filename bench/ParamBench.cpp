#include <benchmark/benchmark.h>

#include "framework/model/ParamFloat.h"

namespace
{
struct NullListener : public brevin::Param::Listener
{
    void paramChanged (brevin::Param*, int, double value, double) override { benchmark::DoNotOptimize (value); }
};
} // namespace

// The cost of one accepted change on the audio path (MIDI source, no undo) with the given
// number of listeners, as the processor, the parameter set and a widget would be.
static void BM_ParamSetValue (benchmark::State& state)
{
    brevin::ParamFloat param ("p", "P", "", 0.0, 1.0, 0.001, 0.0);
    std::vector<NullListener> listeners ((size_t) state.range (0));

    for (auto& l : listeners)
        param.addListener (&l);

    int i = 0;

    for (auto _ : state)
        param.setValue (brevin::ParamChangeSource::midi, nullptr, (++i & 1) != 0 ? 0.25 : 0.75);

    for (auto& l : listeners)
        param.removeListener (&l);
}
BENCHMARK (BM_ParamSetValue)->Arg (0)->Arg (3)->Arg (8);
