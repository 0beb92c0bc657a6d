/*
 * Counts elapsed milliseconds per phase so that a component can be painted in fades. Mouse and
 * visibility events call startPhase, which zeroes one counter and runs the timer. Each tick
 * advances all the counters, so a new phase does not stop an earlier one, and the timer stops once
 * all have reached their durations. The exit phase starts from the hover guard's destructor rather
 * than directly in mouseExit.
 */
#include "framework/gui/ComponentMouseAnimator.h"

namespace brevin
{

namespace
{
// Counters keep growing while any phase runs; this bound keeps a long session from overflowing
// them (every phase is far longer complete by then).
constexpr int maximumElapsed = 1 << 30;
} // namespace

ComponentMouseAnimator::~ComponentMouseAnimator()
{
    // Releasing the guard can start the exit phase and with it the timer, so this must come before
    // stopTimer.
    hoverGuard.reset();
    stopTimer();
    detach();
}

void ComponentMouseAnimator::detach()
{
    if (auto* t = target.get())
    {
        t->removeMouseListener (this);
        t->removeComponentListener (this);
    }
}

void ComponentMouseAnimator::attachTo (juce::Component* component, int durationMs, bool deep)
{
    stopTimer();
    detach();

    if (component != nullptr)
    {
        target = component;
        component->addMouseListener (this, deep);
        component->addComponentListener (this);
    }

    for (int k = enter; k < numPhases; ++k)
        setPhaseDuration (k, durationMs);
}

void ComponentMouseAnimator::setPhaseDuration (int phase, int durationMs)
{
    if (phase <= idle || phase >= numPhases)
        return;

    durations[(size_t) phase] = durationMs;
    elapsed[(size_t) phase] = durationMs;
}

void ComponentMouseAnimator::refreshAnimatedComponent()
{
    if (auto* t = target.get())
        t->repaint();
}

void ComponentMouseAnimator::startPhase (int phase)
{
    // Asking again for the phase last started does not rewind its counter; it restarts once
    // another phase or idle has come between.
    if (state == phase)
        return;

    elapsed[(size_t) phase] = 0;
    state = phase;
    startTimer (tickInterval);
}

void ComponentMouseAnimator::timerCallback()
{
    bool allComplete = true;

    for (size_t k = 0; k < (size_t) numPhases; ++k)
    {
        elapsed[k] = juce::jmin (elapsed[k] + tickInterval, maximumElapsed);
        // With a duration of 100 and ticks of 40, a phase completes at the third tick, at 120.
        // Idle has no duration and never holds this back.
        allComplete = allComplete && elapsed[k] >= durations[k];
    }

    if (allComplete && state != idle)
    {
        state = idle;
        stopTimer();
    }

    refreshAnimatedComponent();
}

void ComponentMouseAnimator::mouseEnter (const juce::MouseEvent&)
{
    // A deep attachment also delivers the enters of child components; the existing guard keeps
    // them from restarting the fade.
    if (hoverGuard != nullptr)
        return;

    hoverGuard = std::make_unique<HoverGuard> (*this);
    startPhase (enter);
}

void ComponentMouseAnimator::mouseExit (const juce::MouseEvent&)
{
    // Moving from the target onto one of its children sends the target an exit; the mouse is
    // still over the target then, and the fade carries on.
    if (auto* t = target.get())
        if (! t->isMouseOver (true))
            hoverGuard.reset();
}

void ComponentMouseAnimator::mouseDown (const juce::MouseEvent&)
{
    startPhase (down);
}

void ComponentMouseAnimator::mouseUp (const juce::MouseEvent&)
{
    startPhase (up);
}

void ComponentMouseAnimator::componentVisibilityChanged (juce::Component& component)
{
    if (component.isVisible())
        startPhase (shown);
}

int ComponentMouseAnimator::getElapsed (int phase) const noexcept
{
    return juce::isPositiveAndBelow (phase, (int) numPhases) ? elapsed[(size_t) phase] : 0;
}

int ComponentMouseAnimator::getDuration (int phase) const noexcept
{
    return juce::isPositiveAndBelow (phase, (int) numPhases) ? durations[(size_t) phase] : 0;
}

float ComponentMouseAnimator::getProgress (int phase) const noexcept
{
    const auto duration = getDuration (phase);

    if (duration <= 0)
        return 1.0f;

    // The ratio is not clamped: 120 of 100 ms gives 1.2.
    return (float) getElapsed (phase) / (float) duration;
}

} // namespace brevin
