#pragma once

namespace vantor::test
{

/** Names the window-manager atoms on the test's private X server before JUCE opens it.

    JUCE asks the server for WM_PROTOCOLS and its kin without creating them, expecting a window
    manager to have done so, and uses them when it makes a window; the bare server that the
    test command starts has no window manager, and a window (a pop-up menu, a call-out box, a
    document window) would end the process with an X error. The connection that names them
    stays open until the process ends. Does nothing without a display.
*/
void nameWindowManagerAtoms();

} // namespace vantor::test
