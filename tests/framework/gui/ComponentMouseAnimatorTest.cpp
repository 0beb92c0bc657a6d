/*
 * Puts the mouse animator of the animated components through its phases and checks the state,
 * elapsed time and progress that result. Many tests call the mouse handlers and timerCallback()
 * directly, so that a tick counts as 40 ms whatever the real clock does. The desktop tests move a
 * mouse over a real window instead, because the order in which JUCE sends enter and exit events
 * between parent and child is what they are about. The lifetime tests destroy the animator and its
 * target in both orders. Tests that count ticks start from an idle animator, as being shown starts
 * a phase too.
 */
#include <gtest/gtest.h>

#include "framework/gui/AnimatedComponent.h"
#include "framework/gui/AnimatedDrawableButton.h"
#include "framework/gui/AnimatedTextButton.h"
#include "framework/gui/ComponentMouseAnimator.h"
#include "support/DesktopMouse.h"

#include <memory>

namespace
{
using brevin::AnimatedComponent;
using brevin::AnimatedDrawableButton;
using brevin::ComponentMouseAnimator;
using brevin::GenericComponentAnimator;
using namespace vantor::test;

using Phase = ComponentMouseAnimator;

/** Ticks until the animator is idle (at most a second's worth). */
void runToIdle (ComponentMouseAnimator& animator)
{
    // Ticks are made by hand rather than awaited: 25 of 40 ms are the second. The bound ends the
    // loop even if a phase does not finish, and an idle animator gets no tick.
    for (int i = 0; i < 25 && animator.getState() != ComponentMouseAnimator::idle; ++i)
        animator.timerCallback();
}

/** An animated drawable button as the factories make it, settled after being shown. */
std::unique_ptr<AnimatedDrawableButton> settledDrawableButton()
{
    juce::Path path;
    path.addRectangle (0.0f, 0.0f, 10.0f, 10.0f);
    auto button = brevin::createAnimatedDrawableButtonFromPath (nullptr, path);
    button->setSize (30, 30);
    // Being shown starts a 180 ms phase, which takes five ticks (200 ms) to finish. Left running,
    // it would mix with the states the tests look at.
    runToIdle (button->animator);
    return button;
}

// Attaching sets the elapsed time to the full duration, 120 of 120, so progress reads 1 for phases
// that have not run yet. Idle is the exception, with 0 for both, which is why the loop starts at
// enter.
TEST (ComponentMouseAnimator, AttachingCountsEveryPhaseAsComplete)
{
    juce::Component target;
    ComponentMouseAnimator animator;
    animator.attachTo (&target, 120, false);

    EXPECT_EQ (animator.getTarget(), &target);
    EXPECT_EQ (animator.getState(), Phase::idle);
    EXPECT_EQ (animator.getTickInterval(), 40);
    EXPECT_EQ (animator.getDuration (Phase::idle), 0);
    EXPECT_EQ (animator.getElapsed (Phase::idle), 0);

    for (int k = Phase::enter; k < Phase::numPhases; ++k)
    {
        SCOPED_TRACE (k);
        EXPECT_EQ (animator.getDuration (k), 120);
        EXPECT_EQ (animator.getElapsed (k), 120);
        EXPECT_GE (animator.getProgress (k), 1.0f);
    }

    EXPECT_FALSE (animator.isTimerRunning());
}

TEST (ComponentMouseAnimator, TheFactoriesGiveA180msFadeWithA90msEnter)
{
    const auto button = settledDrawableButton();
    const auto& animator = button->animator;

    // The tick counts in the tests below rest on these durations: enter ends on the third tick
    // (120 >= 90), the others on the fifth (200 >= 180).
    EXPECT_EQ (animator.getDuration (Phase::enter), 90);

    for (const auto k : { Phase::exit, Phase::down, Phase::up, Phase::shown })
        EXPECT_EQ (animator.getDuration (k), 180);
}

TEST (ComponentMouseAnimator, EnterProgressGrowsByATickAtATimeAndGoesIdleOnTheThirdTick)
{
    const auto button = settledDrawableButton();
    auto& animator = button->animator;

    // The phase starts at 0 and does not advance until the first tick.
    animator.mouseEnter (mouseEventFor (*button));
    EXPECT_EQ (animator.getState(), Phase::enter);
    EXPECT_TRUE (animator.isHovered());
    EXPECT_TRUE (animator.isTimerRunning());
    EXPECT_FLOAT_EQ (animator.getProgress (Phase::enter), 0.0f);

    // 40, 80 and 120 ms of a 90 ms phase.
    const float expected[] = { 40.0f / 90.0f, 80.0f / 90.0f, 120.0f / 90.0f };

    // The state is checked before the tick: after two ticks 80 < 90 keeps the phase going, and the
    // third makes 120 >= 90 and ends it.
    for (int tick = 0; tick < 3; ++tick)
    {
        SCOPED_TRACE (tick + 1);
        EXPECT_EQ (animator.getState(), Phase::enter);
        animator.timerCallback();
        EXPECT_NEAR (animator.getProgress (Phase::enter), expected[tick], 1.0e-6f);
    }

    // Progress is not cut off at 1 but rests at 120 / 90. Code that draws from it needs the limit
    // that getHoverAmount() applies. Idle means that no phase is running, not that the mouse has
    // gone: the hover flag stays set.
    EXPECT_NEAR (animator.getProgress (Phase::enter), 1.33f, 0.01f);
    EXPECT_EQ (animator.getState(), Phase::idle);
    EXPECT_FALSE (animator.isTimerRunning());
    EXPECT_TRUE (animator.isHovered());

    // The hover amount of a look-and-feel: 0.44, 0.89, then 1 while the mouse stays.
    EXPECT_FLOAT_EQ (GenericComponentAnimator::getHoverAmount (*button, false), 1.0f);
}

TEST (ComponentMouseAnimator, LeavingCompletesTheExitOnTheFifthTick)
{
    const auto button = settledDrawableButton();
    auto& animator = button->animator;

    animator.mouseEnter (mouseEventFor (*button));
    runToIdle (animator);

    // The position is outside the 30 x 30 button, so the mouse has really left. An exit event
    // alone is not enough, as the move onto a child further down shows.
    animator.mouseExit (mouseEventFor (*button, { -10.0f, -10.0f }));
    EXPECT_FALSE (animator.isHovered());
    EXPECT_EQ (animator.getState(), Phase::exit);
    EXPECT_TRUE (animator.isTimerRunning());

    // The hover amount falls as the exit progresses: 0.78, 0.56, 0.33 and 0.11 after 40, 80, 120
    // and 160 ms, still short of 180.
    for (int tick = 1; tick <= 4; ++tick)
    {
        SCOPED_TRACE (tick);
        animator.timerCallback();
        EXPECT_EQ (animator.getState(), Phase::exit);
        EXPECT_NEAR (GenericComponentAnimator::getHoverAmount (*button, false), 1.0f - (float) (40 * tick) / 180.0f, 1.0e-6f);
    }

    animator.timerCallback(); // 200 ms
    EXPECT_EQ (animator.getState(), Phase::idle);
    EXPECT_FALSE (animator.isTimerRunning());
    // The flag passed is true here and false above, yet the result follows the animator's
    // progress.
    EXPECT_FLOAT_EQ (GenericComponentAnimator::getHoverAmount (*button, true), 0.0f);
}

TEST (ComponentMouseAnimator, EnteringAgainWhileEnteringDoesNotRestart)
{
    const auto button = settledDrawableButton();
    auto& animator = button->animator;

    animator.mouseEnter (mouseEventFor (*button));
    animator.timerCallback();
    // The mouse already counts as inside, so the running counter stays at 40 instead of going back
    // to 0.
    animator.mouseEnter (mouseEventFor (*button));
    EXPECT_EQ (animator.getElapsed (Phase::enter), 40);

    // After leaving, entering again starts a fresh enter phase.
    juce::Component elsewhere;
    animator.mouseExit (mouseEventFor (elsewhere));
    ASSERT_EQ (animator.getState(), Phase::exit);
    animator.mouseEnter (mouseEventFor (*button));
    EXPECT_EQ (animator.getState(), Phase::enter);
    EXPECT_EQ (animator.getElapsed (Phase::enter), 0);
}

TEST (ComponentMouseAnimator, PressAndReleaseStartTheirPhasesOnce)
{
    const auto button = settledDrawableButton();
    auto& animator = button->animator;

    animator.mouseDown (mouseEventFor (*button));
    EXPECT_EQ (animator.getState(), Phase::down);
    animator.timerCallback();
    animator.mouseDown (mouseEventFor (*button));
    EXPECT_EQ (animator.getElapsed (Phase::down), 40);

    // The release starts its own counter at 0 and leaves that of the press at 40; from here both
    // grow together.
    animator.mouseUp (mouseEventFor (*button));
    EXPECT_EQ (animator.getState(), Phase::up);
    EXPECT_EQ (animator.getElapsed (Phase::up), 0);
    EXPECT_EQ (animator.getElapsed (Phase::down), 40);

    // Every counter runs until the last phase started has run its 180 ms.
    for (int tick = 1; tick <= 4; ++tick)
        animator.timerCallback();

    // Four ticks put up at 160 of 180, so the animator is still busy, while down has gone from 40
    // to 200, past its own duration. The fifth tick takes up to 200 and ends the run.
    EXPECT_EQ (animator.getState(), Phase::up);
    EXPECT_EQ (animator.getElapsed (Phase::down), 200);
    animator.timerCallback();
    EXPECT_EQ (animator.getState(), Phase::idle);
}

TEST (ComponentMouseAnimator, HidingStartsNothingShowingStartsTheShownPhase)
{
    juce::Component target;
    // JUCE components start invisible, and setVisible() notifies listeners only when the value
    // changes. Showing the target before attaching makes the hide below a real change, and the
    // animator does not hear this first one.
    target.setVisible (true);
    ComponentMouseAnimator animator;
    animator.attachTo (&target, 120, false);

    target.setVisible (false);
    EXPECT_EQ (animator.getState(), Phase::idle);
    EXPECT_FALSE (animator.isTimerRunning());

    target.setVisible (true);
    EXPECT_EQ (animator.getState(), Phase::shown);
    EXPECT_EQ (animator.getElapsed (Phase::shown), 0);
    EXPECT_TRUE (animator.isTimerRunning());

    runToIdle (animator);
    // Three ticks make exactly 120, so reaching the duration is enough to end a phase; a fourth
    // tick would give 160.
    EXPECT_EQ (animator.getElapsed (Phase::shown), 120);
}

TEST (ComponentMouseAnimator, RefreshingRepaintsTheTarget)
{
    struct Counting : juce::Component
    {
        void paint (juce::Graphics&) override { ++paints; }
        int paints = 0;
    };

    // A window on the desktop, so that repaints reach paint().
    Counting target;
    DesktopMouse desktop (target, { 100, 100, 50, 50 });
    ComponentMouseAnimator animator;
    animator.attachTo (&target, 120, false);
    // With the timer stopped no tick can ask for a repaint, so the count below depends on the
    // explicit refresh.
    animator.stopTimer();

    // The paints caused by opening the window have to arrive before the count is zeroed. The
    // second wait is needed because repaint() only marks the area, and paint() is called later
    // from the message loop.
    DesktopMouse::settle (100);
    target.paints = 0;
    animator.refreshAnimatedComponent();
    DesktopMouse::settle (100);
    EXPECT_GE (target.paints, 1);
}

//==============================================================================
// The mouse over a real window

class AnimatorOnTheDesktop : public ::testing::Test
{
protected:
    AnimatorOnTheDesktop()
    {
        // The child covers 20 to 40 both ways, so (30, 30) is on it while (5, 5) and (70, 70) are
        // on the parent alone. The last argument of attachTo() makes the animator hear the mouse
        // events of nested children too.
        parent.addAndMakeVisible (child);
        child.setBounds (20, 20, 20, 20);
        parent.animator.attachTo (&parent, 120, true);
    }

    // Declared before the child, so the child is destroyed first and leaves a parent that still
    // exists.
    AnimatedComponent<juce::Component> parent;
    juce::Component child;
};

TEST_F (AnimatorOnTheDesktop, MovingOntoAChildStartsNoExit)
{
    DesktopMouse desktop (parent, { 200, 200, 100, 100 });
    // A phase left from showing the window must be over, so that the enter state below comes from
    // the mouse.
    runToIdle (parent.animator);

    desktop.moveTo ({ 5, 5 });
    ASSERT_TRUE (parent.animator.isHovered());
    ASSERT_EQ (parent.animator.getState(), Phase::enter);

    // JUCE tells the parent the mouse left it, then tells the child (and, through the deep
    // listener, the animator) that the mouse came in.
    desktop.moveTo ({ 30, 30 });
    ASSERT_TRUE (child.isMouseOver());
    EXPECT_TRUE (parent.animator.isHovered());
    EXPECT_EQ (parent.animator.getState(), Phase::enter);

    // Back onto the parent, still no exit; off the parent, the exit.
    desktop.moveTo ({ 70, 70 });
    EXPECT_TRUE (parent.animator.isHovered());
    // Exit alone is ruled out, so an enter phase that has meanwhile run out to idle passes as
    // well.
    EXPECT_NE (parent.animator.getState(), Phase::exit);

    desktop.moveTo (desktop.outside());
    EXPECT_FALSE (parent.animator.isHovered());
    EXPECT_EQ (parent.animator.getState(), Phase::exit);
}

TEST_F (AnimatorOnTheDesktop, LeavingStraightFromAChildStartsTheExit)
{
    DesktopMouse desktop (parent, { 200, 200, 100, 100 });
    runToIdle (parent.animator);

    // The mouse goes off from the child's area, so the exit event belongs to the child and reaches
    // the animator through the deep listener.
    desktop.moveTo ({ 30, 30 });
    EXPECT_TRUE (parent.animator.isHovered());
    desktop.moveTo (desktop.outside());
    EXPECT_FALSE (parent.animator.isHovered());
    EXPECT_EQ (parent.animator.getState(), Phase::exit);
}

//==============================================================================
// Lifetime

TEST (ComponentMouseAnimatorLifetime, AnAnimatedComponentDiesWithItsAnimatorCleanly)
{
    // The component's own destructor notifies its listeners (the animator among them) after the
    // animator is gone, unless the animator has stopped listening.
    for (int i = 0; i < 3; ++i)
    {
        auto parent = std::make_unique<juce::Component>();
        auto button = std::make_unique<brevin::AnimatedTextButton> ("preset");
        button->animator.attachTo (button.get(), 120, true);
        parent->addAndMakeVisible (button.get());
        button->animator.mouseEnter (mouseEventFor (*button));
        EXPECT_TRUE (button->animator.isTimerRunning());

        // The button goes while its enter phase is running and while it is still a child of the
        // parent. addAndMakeVisible() takes no ownership, so both have to be reset here.
        button.reset();
        parent.reset();
    }

    // With the mouse really over it, and hidden by its parent first.
    AnimatedComponent<juce::Component> host;
    auto toggle = std::make_unique<AnimatedComponent<juce::ToggleButton>>();
    toggle->animator.attachTo (toggle.get(), 120, true);
    host.addAndMakeVisible (toggle.get());
    toggle->setBounds (10, 10, 40, 20);

    DesktopMouse desktop (host, { 300, 300, 100, 100 });
    desktop.moveTo ({ 20, 20 });
    EXPECT_TRUE (toggle->animator.isHovered());
    toggle->setVisible (false);
    toggle.reset();
    // Gives messages still queued for the toggle time to run now that it is gone.
    DesktopMouse::settle();
}

TEST (ComponentMouseAnimatorLifetime, AnAnimatorDestroyedFirstNoLongerHearsItsTarget)
{
    // Whatever the target does after the animator is gone (show, move, hover, die) must not
    // reach the freed animator.
    juce::Component host;
    juce::Component target;
    host.addAndMakeVisible (target);
    target.setBounds (10, 10, 50, 50);

    auto animator = std::make_unique<ComponentMouseAnimator>();
    animator->attachTo (&target, 120, true);
    // The animator has to take itself off the target's component and mouse listeners here. The
    // steps below set off both kinds of callback, and the test passes if none of them touches the
    // freed object.
    animator.reset();

    DesktopMouse desktop (host, { 300, 300, 100, 100 });
    target.setVisible (false);
    target.setVisible (true);
    target.setBounds (5, 5, 60, 60);
    desktop.moveTo ({ 20, 20 });
    desktop.click ({ 20, 20 });
    desktop.moveTo (desktop.outside());
    host.removeChildComponent (&target);
}

TEST (ComponentMouseAnimatorLifetime, AnAnimatorOutlivingItsTargetDoesNothing)
{
    ComponentMouseAnimator animator;

    {
        juce::Component target;
        animator.attachTo (&target, 120, true);
        // Starts a phase, so the target dies with the animator in the middle of it.
        animator.mouseEnter (mouseEventFor (target));
    }

    // The animator does not own its target; it hears of the deletion and clears its pointer, which
    // the calls below depend on.
    EXPECT_EQ (animator.getTarget(), nullptr);

    // Ticks, exits and repaints with the target gone.
    animator.timerCallback();
    juce::Component other;
    animator.mouseExit (mouseEventFor (other));
    animator.refreshAnimatedComponent();
    runToIdle (animator);

    // Attaching elsewhere afterwards works.
    juce::Component next;
    animator.attachTo (&next, 60, false);
    next.setVisible (true);
    EXPECT_EQ (animator.getState(), Phase::shown);
}

TEST (ComponentMouseAnimatorLifetime, ReattachingMovesTheListener)
{
    juce::Component first, second;
    ComponentMouseAnimator animator;
    animator.attachTo (&first, 120, false);
    animator.attachTo (&second, 120, false);

    // Still listening to the first component, the animator would go to the shown phase here.
    first.setVisible (true);
    EXPECT_EQ (animator.getState(), Phase::idle);

    second.setVisible (true);
    EXPECT_EQ (animator.getState(), Phase::shown);
}

} // namespace
