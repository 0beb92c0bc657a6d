/*
 * Copies a rectangle of the X root window into a JUCE image, over a display connection opened for
 * this one call. Each stage runs only if the one before it succeeded, from library to symbols to
 * display to image, and a failed stage leaves the result null. Resources are released in reverse
 * order, with the library last.
 */
#include "support/ScreenGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <dlfcn.h>

namespace vantor::test
{

juce::Image grabScreen (juce::Rectangle<int> area)
{
    // Checked before the library is loaded, so a run without a display costs nothing.
    if (std::getenv ("DISPLAY") == nullptr || area.isEmpty())
        return {};

    // Xlib is loaded at run time, as JUCE loads it, so that the tests need no link to it.
    auto* xlib = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (xlib == nullptr)
        return {};

    using OpenDisplay = Display* (*) (const char*);
    using CloseDisplay = int (*) (Display*);
    using DefaultRoot = Window (*) (Display*);
    using Sync = int (*) (Display*, int);
    using GetImage = XImage* (*) (Display*, Drawable, int, int, unsigned int, unsigned int, unsigned long, int);

    auto openDisplay = (OpenDisplay) dlsym (xlib, "XOpenDisplay");
    auto closeDisplay = (CloseDisplay) dlsym (xlib, "XCloseDisplay");
    auto defaultRoot = (DefaultRoot) dlsym (xlib, "XDefaultRootWindow");
    auto sync = (Sync) dlsym (xlib, "XSync");
    auto getImage = (GetImage) dlsym (xlib, "XGetImage");

    juce::Image result;

    // All five symbols must resolve before the first call, since each is called through its
    // pointer without a further check.
    if (openDisplay != nullptr && closeDisplay != nullptr && defaultRoot != nullptr && sync != nullptr && getImage != nullptr)
    {
        if (auto* display = openDisplay (nullptr))
        {
            // Waits for the server to handle this connection's requests; False keeps queued
            // events.
            sync (display, False);

            if (auto* image = getImage (display, defaultRoot (display), area.getX(), area.getY(), (unsigned int) area.getWidth(),
                                        (unsigned int) area.getHeight(), AllPlanes, ZPixmap))
            {
                // The pixels can stay uncleared because the loops below write every one.
                result = juce::Image (juce::Image::ARGB, area.getWidth(), area.getHeight(), false);
                juce::Image::BitmapData pixels (result, juce::Image::BitmapData::writeOnly);

                for (int y = 0; y < area.getHeight(); ++y)
                {
                    for (int x = 0; x < area.getWidth(); ++x)
                    {
                        // Goes through the image's own function pointer, which is what the
                        // XGetPixel macro does, so no Xlib symbol has to be linked.
                        const auto value = image->f.get_pixel (image, x, y);
                        // Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7:
                        // 0x336699 gives 0x33, 0x66, 0x99. The three-argument colour is fully
                        // opaque.
                        pixels.setPixelColour (x, y, juce::Colour ((juce::uint8) ((value >> 16) & 0xff), (juce::uint8) ((value >> 8) & 0xff), (juce::uint8) (value & 0xff)));
                    }
                }

                image->f.destroy_image (image);
            }

            closeDisplay (display);
        }
    }

    dlclose (xlib);
    return result;
}

} // namespace vantor::test
