#pragma once

#include "framework/gui/GenericComponentAnimator.h"

#include <utility>

namespace brevin
{

/** A JUCE component joined with a mouse animator.

    The animator starts detached; the owner attaches it to the component itself with the fade
    duration it wants. The animator goes first on destruction (it stops listening to the
    component), then the component.
*/
template <class ComponentType>
class AnimatedComponent : public ComponentType, public GenericComponentAnimator
{
public:
    template <typename... Args>
    explicit AnimatedComponent (Args&&... args)
        : ComponentType (std::forward<Args> (args)...)
    {
    }

    ~AnimatedComponent() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE (AnimatedComponent)
};

} // namespace brevin
