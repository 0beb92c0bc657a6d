#pragma once

#include "framework/gui/ComponentMouseAnimator.h"

namespace brevin
{

/** The non-polymorphic base through which look-and-feels find a component's mouse animator:
    they cast the component they paint to it and read the animator's phases.
*/
class GenericComponentAnimator
{
public:
    GenericComponentAnimator() = default;

    /** The animator of a component that has one, else null. */
    static const ComponentMouseAnimator* findAnimator (const juce::Component& component)
    {
        if (auto* animated = dynamic_cast<const GenericComponentAnimator*> (&component))
            return &animated->animator;

        return nullptr;
    }

    /** How far a component shows its hover state, 0 to 1. For an animated component: 0 when
        disabled; while idle, 1 when the mouse is over it and 0 otherwise; else the enter
        progress while it is below 1, else 1 minus the exit progress while that is below 1,
        else the idle value. For another component: 1 when the flag is set and the component is
        enabled, else 0.
    */
    static float getHoverAmount (const juce::Component& component, bool flag)
    {
        const auto* a = findAnimator (component);

        if (a == nullptr)
            return flag && component.isEnabled() ? 1.0f : 0.0f;

        if (! component.isEnabled())
            return 0.0f;

        const auto idleValue = a->isHovered() ? 1.0f : 0.0f;

        if (a->getState() == ComponentMouseAnimator::idle)
            return idleValue;

        const auto enterProgress = a->getProgress (ComponentMouseAnimator::enter);

        if (enterProgress < 1.0f)
            return enterProgress;

        const auto exitProgress = a->getProgress (ComponentMouseAnimator::exit);

        if (exitProgress < 1.0f)
            return 1.0f - exitProgress;

        return idleValue;
    }

    ComponentMouseAnimator animator;
};

} // namespace brevin
