#include "plugin/editor/CorvaleLogos.h"

namespace
{
/** A "V" of the given width, height and stroke, standing on the base line y = 100 with its
    left edge at x.
*/
void addV (juce::Path& path, float x, float width, float height, float stroke)
{
    const auto top = 100.0f - height;
    const auto half = width * 0.5f;
    path.startNewSubPath (x, top);
    path.lineTo (x + stroke, top);
    path.lineTo (x + half, 100.0f - stroke * 1.6f);
    path.lineTo (x + width - stroke, top);
    path.lineTo (x + width, top);
    path.lineTo (x + half + stroke * 0.5f, 100.0f);
    path.lineTo (x + half - stroke * 0.5f, 100.0f);
    path.closeSubPath();
}
} // namespace

juce::Path CorvaleLogos::createProductLogo()
{
    // The mark and its echoes, each smaller and finer than the one before, as the repeats of a
    // delay fade.
    juce::Path path;
    addV (path, 0.0f, 80.0f, 100.0f, 16.0f);
    addV (path, 92.0f, 48.0f, 60.0f, 9.0f);
    addV (path, 150.0f, 29.0f, 36.0f, 5.0f);
    return path;
}

juce::Path CorvaleLogos::createMakerLogo()
{
    juce::Path path;
    path.addEllipse (0.0f, 0.0f, 100.0f, 100.0f);
    path.addEllipse (9.0f, 9.0f, 82.0f, 82.0f);
    path.setUsingNonZeroWinding (false);

    // The "Z": top bar, diagonal, bottom bar, as one outline.
    path.startNewSubPath (28.0f, 28.0f);
    path.lineTo (72.0f, 28.0f);
    path.lineTo (72.0f, 38.0f);
    path.lineTo (43.0f, 64.0f);
    path.lineTo (72.0f, 64.0f);
    path.lineTo (72.0f, 74.0f);
    path.lineTo (28.0f, 74.0f);
    path.lineTo (28.0f, 64.0f);
    path.lineTo (57.0f, 38.0f);
    path.lineTo (28.0f, 38.0f);
    path.closeSubPath();
    return path;
}
