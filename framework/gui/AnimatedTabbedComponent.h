#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

/** The framework's tabbed component: its tab buttons fade in and out on hover and press
    (AnimatedComponent<juce::TabBarButton>, 120 ms phases, listening to the button and its
    children). The presets browsers and the preferences window use it.
*/
class AnimatedTabbedComponent : public juce::TabbedComponent
{
public:
    static constexpr int fadeDurationMs = 120;

    explicit AnimatedTabbedComponent (juce::TabbedButtonBar::Orientation orientation)
        : juce::TabbedComponent (orientation)
    {
    }

    juce::TabBarButton* createTabButton (const juce::String& tabName, int tabIndex) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AnimatedTabbedComponent)
};

} // namespace brevin
