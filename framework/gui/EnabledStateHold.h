#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace brevin
{

/** Disables components while it lasts, and then gives each one back exactly the enabled state
    it had: a component that was disabled before stays disabled.

    Holds nest in any order. A modal window over an editor that MIDI learn has locked, or the
    change-log overlay over an open window, each take their own hold; a component comes back
    only when the last hold on it ends, and then to the state it had before the first. While a
    component is held, what its own code decides (a widget whose parameter was locked or
    unlocked meanwhile) goes through setEnabled below, which records the decision and applies
    it when the last hold ends.

    The state before a hold is the component's own enabled flag. JUCE reports it only while
    the component's parent is enabled; when the parent is disabled too, the component counts
    as enabled before the hold.

    The bookkeeping lives in each component's properties, so it goes with the component; a
    component deleted while held is skipped. Message thread.
*/
class EnabledStateHold
{
public:
    /** Holds nothing yet. */
    EnabledStateHold() = default;

    /** Holds every component of the list (null entries skipped). */
    explicit EnabledStateHold (const juce::Array<juce::Component*>& components);

    /** Ends the hold (release). */
    ~EnabledStateHold();

    /** Disables the component while this hold lasts (nothing when this hold has it already). */
    void hold (juce::Component& component);

    /** Ends this hold on every component it has: each one whose last hold this was gets back
        the state it had before the first.
    */
    void release();

    /** Whether this hold has the component. */
    bool holds (const juce::Component& component) const;

    /** Whether this hold has any component. */
    bool isHolding() const noexcept { return ! held.isEmpty(); }

    //==============================================================================
    /** The children of the parent, in child order, leaving out those for which leaveOut
        answers true.
    */
    static juce::Array<juce::Component*> childrenOf (juce::Component& parent,
                                                     const std::function<bool (juce::Component&)>& leaveOut = {});

    /** Enables or disables the component as its own code decides: at once when nothing holds
        it; else the state it gets back when the last hold ends.
    */
    static void setEnabled (juce::Component& component, bool shouldBeEnabled);

    /** Whether any hold has the component. */
    static bool isHeld (const juce::Component& component);

    /** The state the component has, or will get back once no hold has it. */
    static bool isEnabledWithoutHolds (const juce::Component& component);

private:
    juce::Array<juce::Component::SafePointer<juce::Component>> held;

    JUCE_DECLARE_NON_COPYABLE (EnabledStateHold)
};

} // namespace brevin
