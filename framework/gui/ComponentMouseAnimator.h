#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace brevin
{

/** The clock of a component's hover and press fades.

    Attached to one component, it listens to that component's mouse and visibility events, keeps
    one elapsed-time counter per phase, advances all of them on a 40 ms timer while any phase is
    incomplete and repaints the component at every tick. It draws nothing: look-and-feels read
    its counters while painting (through GenericComponentAnimator) and turn them into alpha
    values. Message thread only.
*/
class ComponentMouseAnimator : public juce::Timer,
                               public juce::MouseListener,
                               public juce::ComponentListener
{
public:
    /** The phases; a phase's index addresses its counter and duration. */
    enum Phase
    {
        idle = 0,
        enter = 1,
        exit = 2,
        down = 3,
        up = 4,
        shown = 5,
        numPhases = 6
    };

    ComponentMouseAnimator() = default;

    /** Releases the hover guard, stops the timer and stops listening to the target. */
    ~ComponentMouseAnimator() override;

    /** Listens to a component (and, when deep, to its children's mouse events too) and gives
        every phase the duration, counting each as complete. A null component only detaches.
    */
    void attachTo (juce::Component* component, int durationMs, bool deep);

    /** Sets one phase's duration and counts that phase as complete. */
    void setPhaseDuration (int phase, int durationMs);

    /** Repaints the target while it exists. */
    virtual void refreshAnimatedComponent();

    /** One tick: every counter grows by the tick interval; once every phase has run its length
        the animator goes idle and the timer stops; the target is repainted.
    */
    void timerCallback() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void componentVisibilityChanged (juce::Component&) override;

    /** The phase last started, idle (0) once every phase is complete. */
    int getState() const noexcept { return state; }

    int getElapsed (int phase) const noexcept;
    int getDuration (int phase) const noexcept;

    /** elapsed / duration of a phase: 1 or more once it is complete (1 for a phase without
        length).
    */
    float getProgress (int phase) const noexcept;

    /** True while the mouse is over the target or one of its children. */
    bool isHovered() const noexcept { return hoverGuard != nullptr; }

    int getTickInterval() const noexcept { return tickInterval; }
    juce::Component* getTarget() const noexcept { return target.get(); }

private:
    /** Present while the mouse is over the target; releasing it starts the exit phase. */
    struct HoverGuard
    {
        explicit HoverGuard (ComponentMouseAnimator& o)
            : owner (o) {}
        ~HoverGuard() { owner.startPhase (exit); }

        ComponentMouseAnimator& owner;
    };

    void startPhase (int phase);
    void detach();

    juce::WeakReference<juce::Component> target;
    int tickInterval = 40;
    std::array<int, numPhases> elapsed {};
    std::array<int, numPhases> durations {};
    int state = idle;
    std::unique_ptr<HoverGuard> hoverGuard;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComponentMouseAnimator)
};

} // namespace brevin
