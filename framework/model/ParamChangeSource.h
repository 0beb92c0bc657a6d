#pragma once

namespace brevin
{

/** Who made a parameter change; passed as a plain int with every change.

    Only widget, linkCopy and pluginControl (and any other value above stateLoad) may record
    an undo step, and only when the caller passes an undo manager.
*/
struct ParamChangeSource
{
    enum : int
    {
        host = 0,         // the host's parameter writes
        widget = 1,       // the framework widgets
        midi = 2,         // mapped MIDI control changes
        undoRedo = 3,     // an undo or redo of a parameter change
        stateLoad = 4,    // state and preset loads, initial values, listener registration
        linkCopy = 5,     // the plug-in copying a change to linked or converted parameters
        pluginControl = 6 // the plug-in panel's own controls and tap tempo
    };
};

} // namespace brevin
