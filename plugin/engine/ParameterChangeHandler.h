#pragma once

#include "framework/model/Param.h"

#include "plugin/engine/CorvaleParameterTable.h"
#include "plugin/engine/EngineState.h"
#include "plugin/engine/RenderParameters.h"
#include "plugin/engine/tempo/TapTempo.h"

#include <array>

/** Turns every change of one of the delay's 52 parameters into the values the render reads
    (RenderParameters): it converts values, applies the link rules between the left and right
    twins, converts delay times and filter-LFO rates between free and synced form, and turns
    taps into times.

    It runs on whatever thread changed a parameter (host, editor, MIDI on the audio thread, tap
    tempo) and never blocks: it stores with atomic exchanges and raises the dirty flags the
    render consumes at its next block. Copies to twins record undo only when the change that
    started them was a user gesture on the message thread.
*/
class ParameterChangeHandler
{
public:
    using ParamIndex = CorvaleParameterTable::Index;
    using Params = std::array<brevin::Param*, CorvaleParameterTable::numParams>;

    /** params: the delay's parameters in table order (set before the first change arrives);
        the engine's state gives the rate and block capacity that the filter's countdown needs;
        the tap tempos are tapped by the "tapLeft" and "tapRight" triggers. */
    ParameterChangeHandler (const Params& params, RenderParameters& render, const EngineState& engine,
                            brevin::TapTempo& tapTempoLeft, brevin::TapTempo& tapTempoRight,
                            juce::UndoManager& undoManager);

    /** One parameter changed (the processor's parameter listener); any thread. */
    void paramValueChanged (brevin::Param* param, int source, double value, double normalisedValue);

    /** A tapped interval becomes the side's free time, or its nearest division when synced. */
    void tempoTapped (brevin::TapTempo* source, double intervalSeconds);

private:
    brevin::Param& getParam (ParamIndex index) const noexcept { return *params[(size_t) index]; }
    int indexOfParam (const brevin::Param* param) const noexcept;

    /** The undo manager that copies pass: the one of the processor only while the change that
        started the current chain of changes on this thread was a user gesture on the message
        thread. */
    juce::UndoManager* undoManagerForCopies() noexcept;

    void copyToTwin (ParamIndex twin, double value);
    void syncSwitched (bool left, bool nowSynced, double value, int source);

    const Params& params;
    RenderParameters& render;
    const EngineState& engine;
    brevin::TapTempo& tapTempoLeft;
    brevin::TapTempo& tapTempoRight;
    juce::UndoManager& undoManager;

    JUCE_DECLARE_NON_COPYABLE (ParameterChangeHandler)
};
