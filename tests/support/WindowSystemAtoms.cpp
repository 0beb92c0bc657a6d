#include "support/WindowSystemAtoms.h"

#include <cstdlib>
#include <dlfcn.h>
#include <initializer_list>

namespace vantor::test
{

void nameWindowManagerAtoms()
{
    if (std::getenv ("DISPLAY") == nullptr)
        return;

    // Xlib is loaded as JUCE loads it, at run time, so that the tests need no link to it.
    auto* xlib = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);

    if (xlib == nullptr)
        return;

    using OpenDisplay = void* (*) (const char*);
    using InternAtom = unsigned long (*) (void*, const char*, int);

    auto openDisplay = reinterpret_cast<OpenDisplay> (dlsym (xlib, "XOpenDisplay"));
    auto internAtom = reinterpret_cast<InternAtom> (dlsym (xlib, "XInternAtom"));

    if (openDisplay == nullptr || internAtom == nullptr)
        return;

    // The connection stays open for the life of the process: a bare X server that loses its
    // last client starts afresh and forgets every atom.
    static void* display = openDisplay (nullptr);

    if (display != nullptr)
        for (const auto* name : {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE", "WM_STATE",
                                 "_NET_WM_PING"})
            internAtom (display, name, 0);
}

} // namespace vantor::test
