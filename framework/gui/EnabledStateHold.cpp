/*
 * Disables components by counting: each hold adds one to a component's count, and the recorded
 * state returns when the count is back at zero. Count and state sit in the component's properties,
 * where every hold and the static functions find them, while a hold itself keeps just safe
 * pointers to what it took. That sharing is what lets overlapping holds end in any order.
 */
#include "framework/gui/EnabledStateHold.h"

namespace brevin
{

namespace
{
// The number of holds on a component, and its own state before the first.
const juce::Identifier holdsKey ("brevinEnabledStateHolds");
const juce::Identifier stateBeforeKey ("brevinEnabledStateBeforeHolds");

int holdCount (const juce::Component& component)
{
    return (int) component.getProperties().getWithDefault (holdsKey, 0);
}

/** The component's own flag, which JUCE folds into its parent's. */
bool ownEnabledState (const juce::Component& component)
{
    auto* parent = component.getParentComponent();

    // Under a disabled parent isEnabled answers false whatever the component's own flag is, so its
    // answer counts only when the parent cannot mask it.
    if (parent == nullptr || parent->isEnabled())
        return component.isEnabled();

    return true;
}
} // namespace

EnabledStateHold::EnabledStateHold (const juce::Array<juce::Component*>& components)
{
    for (auto* component : components)
        if (component != nullptr)
            hold (*component);
}

EnabledStateHold::~EnabledStateHold()
{
    release();
}

void EnabledStateHold::hold (juce::Component& component)
{
    // A hold counts once per component, so a component listed twice still has a count of 1 from
    // this hold.
    if (holds (component))
        return;

    auto& properties = component.getProperties();
    const auto count = holdCount (component);

    // Recorded by the first hold alone and before setEnabled below: a second hold would find the
    // component already disabled and record false.
    if (count == 0)
        properties.set (stateBeforeKey, ownEnabledState (component));

    properties.set (holdsKey, count + 1);
    held.add (&component);
    // Comes after the bookkeeping, so that an enablementChanged it triggers already sees the
    // component as held.
    component.setEnabled (false);
}

void EnabledStateHold::release()
{
    // Taken first: a component's enablementChanged may end or take holds of its own.
    auto toRelease = std::move (held);
    // Leaves this hold empty before any callback runs, so a nested release, or the destructor
    // later, finds nothing to give back twice.
    held.clear();

    for (auto& pointer : toRelease)
    {
        auto* component = pointer.getComponent();

        if (component == nullptr)
            continue;

        auto& properties = component->getProperties();
        const auto count = holdCount (*component) - 1;

        // With two holds the count goes from 2 to 1 at the first release and the component stays
        // disabled; the second release reaches 0 and restores it.
        if (count > 0)
        {
            properties.set (holdsKey, count);
            continue;
        }

        const auto stateBefore = (bool) properties.getWithDefault (stateBeforeKey, true);
        // Both entries go before setEnabled, so a hold taken inside enablementChanged starts from
        // zero and records the state afresh.
        properties.remove (holdsKey);
        properties.remove (stateBeforeKey);
        component->setEnabled (stateBefore);
    }
}

bool EnabledStateHold::holds (const juce::Component& component) const
{
    for (auto& pointer : held)
        if (pointer.getComponent() == &component)
            return true;

    return false;
}

juce::Array<juce::Component*> EnabledStateHold::childrenOf (juce::Component& parent,
                                                            const std::function<bool (juce::Component&)>& leaveOut)
{
    juce::Array<juce::Component*> children;

    for (auto* child : parent.getChildren())
        if (! (leaveOut && leaveOut (*child)))
            children.add (child);

    return children;
}

void EnabledStateHold::setEnabled (juce::Component& component, bool shouldBeEnabled)
{
    if (isHeld (component))
        component.getProperties().set (stateBeforeKey, shouldBeEnabled);
    else
        component.setEnabled (shouldBeEnabled);
}

bool EnabledStateHold::isHeld (const juce::Component& component)
{
    return holdCount (component) > 0;
}

bool EnabledStateHold::isEnabledWithoutHolds (const juce::Component& component)
{
    if (isHeld (component))
        return (bool) component.getProperties().getWithDefault (stateBeforeKey, true);

    return ownEnabledState (component);
}

} // namespace brevin
