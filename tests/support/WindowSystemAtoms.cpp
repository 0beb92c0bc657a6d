#include "support/WindowSystemAtoms.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <initializer_list>
#include <thread>

namespace vantor::test
{

// The connection that names the atoms, held until the process ends (and seen by the leak
// checker).
void* windowSystemConnection = nullptr;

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
    // last client starts afresh and forgets every atom. While it starts afresh it drops the
    // connections being made, so a refused or broken first attempt is tried again, with a
    // broken pipe answered by an error rather than the signal that would end the process.
    if (windowSystemConnection != nullptr)
        return;

    windowSystemConnection = [&]() -> void*
    {
        struct sigaction ignore = {}, previous = {};
        ignore.sa_handler = SIG_IGN;
        sigaction (SIGPIPE, &ignore, &previous);

        void* opened = nullptr;

        for (int attempt = 0; attempt < 10 && opened == nullptr; ++attempt)
        {
            opened = openDisplay (nullptr);

            if (opened == nullptr)
                std::this_thread::sleep_for (std::chrono::milliseconds (20));
        }

        if (opened != nullptr)
            for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE",
                                      "WM_STATE", "_NET_WM_PING" })
                internAtom (opened, name, 0);

        sigaction (SIGPIPE, &previous, nullptr);
        return opened;
    }();
}

} // namespace vantor::test
