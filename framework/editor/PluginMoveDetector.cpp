/*
 * Compares the host's foreground state, the native window's position and the scale of the display
 * under the editor with what the last check stored, and calls the listeners only for a difference.
 * A check takes them in that order and stops early, so a display change is looked for only after a
 * move was reported. The timer repeats this until the destructor stops it.
 */
#include "framework/editor/PluginMoveDetector.h"

#include <cmath>

namespace brevin
{

PluginMoveDetector::PluginMoveDetector (juce::Component& componentToWatch)
    : PluginMoveDetector (componentToWatch, HostActivity::system(), DisplaySource::system())
{
}

PluginMoveDetector::PluginMoveDetector (juce::Component& componentToWatch, const HostActivity& activity,
                                        const DisplaySource& displaySource)
    : editor (&componentToWatch),
      hostActivity (activity),
      displays (displaySource)
{
    check();
    startTimer (intervalMs);
}

PluginMoveDetector::~PluginMoveDetector()
{
    stopTimer();
    listeners.clear();
    editor = nullptr;
    topLevel = nullptr;
}

bool PluginMoveDetector::isEvenIntegerScale (double scale) noexcept
{
    // The first test shuts out 0, whose remainder is 0 too: 2.0 and 4.0 pass, while 3.0 leaves 1
    // and 2.5 leaves 0.5.
    return scale > 1.0 && std::fmod (scale, 2.0) == 0.0;
}

void PluginMoveDetector::check()
{
    const auto active = hostActivity.isHostInForeground();

    if (active != hostActive)
    {
        hostActive = active;
        listeners.call ([this] (Listener& l)
                        { l.hostActivationChanged (this, ! hostActive); });
    }

    if (! hostActive)
        return;

    // A safe pointer: once the component found is deleted it reads null, and the next check
    // searches again.
    if (topLevel == nullptr)
    {
        if (editor == nullptr)
            return;

        topLevel = editor->getTopLevelComponent();
    }

    auto* peer = topLevel->getPeer();

    if (peer == nullptr)
        return;

    const auto position = peer->localToGlobal (juce::Point<float>());

    if (position == lastPosition)
        return;

    // Stored before the calls, so a listener that calls check() itself does not get the same move
    // twice.
    lastPosition = position;
    listeners.call ([this] (Listener& l)
                    { l.pluginMoved (this); });

    // A listener may have closed the editor's window meanwhile.
    if (editor == nullptr)
        return;

    const auto onScreen = editor->localAreaToGlobal (editor->getLocalBounds());
    const auto display = DisplaySource::findDisplayForRect (displays.getDisplays(), onScreen);

    if (! display.has_value())
        return;

    const auto evenScale = isEvenIntegerScale (display->scale);

    if (evenScale != hiRes)
    {
        hiRes = evenScale;
        listeners.call ([this] (Listener& l)
                        { l.hiResDisplayChanged (this, hiRes); });
    }
}

} // namespace brevin
