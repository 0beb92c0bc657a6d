/*
 * Creates the tab buttons with their mouse animators attached; the tab bar takes ownership of the
 * raw pointer it gets back.
 */
#include "framework/gui/AnimatedTabbedComponent.h"

#include "framework/gui/AnimatedComponent.h"

namespace brevin
{

juce::TabBarButton* AnimatedTabbedComponent::createTabButton (const juce::String& tabName, int)
{
    auto* button = new AnimatedComponent<juce::TabBarButton> (tabName, getTabbedButtonBar());
    button->animator.attachTo (button, fadeDurationMs, true);
    return button;
}

} // namespace brevin
