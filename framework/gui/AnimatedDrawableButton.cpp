/*
 * Makes icon buttons that draw one path in different colours, and keeps pop-up-menu clicks away
 * from JUCE's button handling. mouseDown decides whether a gesture is such a click, mouseDrag and
 * mouseUp follow that decision, and the release clears it. The factories take a path through the
 * same steps: colours from a component or the default look-and-feel, one filled drawable for each
 * state, a button with its animator attached, then the images.
 */
#include "framework/gui/AnimatedDrawableButton.h"

#include "framework/gui/BrevinColourIds.h"

#include <utility>

namespace brevin
{

AnimatedDrawableButton::AnimatedDrawableButton (const juce::String& buttonName,
                                                juce::DrawableButton::ButtonStyle buttonStyle)
    : AnimatedComponent<juce::DrawableButton> (buttonName, buttonStyle)
{
}

void AnimatedDrawableButton::mouseDown (const juce::MouseEvent& e)
{
    // A pop-up-menu click belongs to whoever shows the menu, not to the button.
    ignoringPopupClick = e.mods.isRightButtonDown() || e.mods.isCtrlDown();

    if (ignoringPopupClick)
    {
        // Taking the keyboard focus on the click may have pressed it already.
        setState (isEnabled() && isMouseOver() ? buttonOver : buttonNormal);
        return;
    }

    juce::DrawableButton::mouseDown (e);
}

void AnimatedDrawableButton::mouseDrag (const juce::MouseEvent& e)
{
    // The decision made on the press holds for the whole gesture, so letting go of ctrl halfway
    // does not turn it into a normal drag.
    if (! ignoringPopupClick)
        juce::DrawableButton::mouseDrag (e);
}

void AnimatedDrawableButton::mouseUp (const juce::MouseEvent& e)
{
    // exchange reads the flag and clears it in one step, so the early return below cannot leave it
    // set for the next gesture.
    if (std::exchange (ignoringPopupClick, false))
    {
        setState (isEnabled() && isMouseOver() ? buttonOver : buttonNormal);
        return;
    }

    juce::DrawableButton::mouseUp (e);
}

namespace
{
juce::Colour colourOf (const juce::Component* source, int colourId)
{
    if (source != nullptr)
        return source->findColour (colourId);

    // Without a source component the default look-and-feel answers, but it is asked first whether
    // it knows the id. Black stands in for a colour that nobody has set.
    auto& lookAndFeel = juce::LookAndFeel::getDefaultLookAndFeel();
    return lookAndFeel.isColourSpecified (colourId) ? lookAndFeel.findColour (colourId) : juce::Colours::black;
}

std::unique_ptr<juce::DrawablePath> filledPath (const juce::Path& path, juce::Colour colour)
{
    auto drawable = std::make_unique<juce::DrawablePath>();
    drawable->setPath (path);
    drawable->setFill (colour);
    return drawable;
}

std::unique_ptr<AnimatedDrawableButton> makeButton()
{
    auto button = std::make_unique<AnimatedDrawableButton> (juce::String(), juce::DrawableButton::ImageFitted);
    // The animator gets the general fade length first; the next line then shortens the enter phase
    // alone, from 180 to 90 ms.
    button->animator.attachTo (button.get(), AnimatedDrawableButton::fadeDurationMs, true);
    button->animator.setPhaseDuration (ComponentMouseAnimator::enter, AnimatedDrawableButton::enterDurationMs);
    return button;
}

void setButtonImages (juce::DrawableButton& button, const juce::Drawable& normal, const juce::Drawable& over,
                      const juce::Drawable& down)
{
    // The down image also stands for "on"; no disabled image, no other "on" images.
    button.setImages (&normal, &over, &down, nullptr, &down, nullptr, nullptr, nullptr);
}
} // namespace

std::unique_ptr<AnimatedDrawableButton> createAnimatedDrawableButton (juce::Component* parent,
                                                                      const juce::Path& path,
                                                                      juce::Colour colour)
{
    // setImages takes copies of the drawables, so these three may go when the function returns.
    const auto normal = filledPath (path, colour);
    const auto over = filledPath (path, colourOf (parent, barIconOverColourId));
    const auto down = filledPath (path, colourOf (parent, barAccentColourId));

    auto button = makeButton();

    // The parent only shows the button and does not own it: the returned pointer must be kept for
    // as long as the button is to stay on screen.
    if (parent != nullptr)
        parent->addAndMakeVisible (button.get());
    else
        button->setVisible (true);

    setButtonImages (*button, *normal, *over, *down);
    button->setTriggeredOnMouseDown (true);
    return button;
}

std::unique_ptr<AnimatedDrawableButton> createAnimatedDrawableButtonFromPath (juce::Component* colourSource,
                                                                              const juce::Path& path)
{
    const auto normal = filledPath (path, colourOf (colourSource, barIconColourId));
    const auto over = filledPath (path, colourOf (colourSource, barIconOverColourId));
    const auto down = filledPath (path, colourOf (colourSource, barAccentColourId));
    // Only the down image gets a stroke, so the one-pixel outline appears when the button is
    // pressed or on.
    down->setStrokeFill (colourOf (colourSource, barSeparatorColourId));
    down->setStrokeType (juce::PathStrokeType (1.0f));

    auto button = makeButton();
    button->setVisible (true);
    setButtonImages (*button, *normal, *over, *down);
    return button;
}

std::unique_ptr<AnimatedDrawableButton> makeAnimatedPathButton (juce::Button& model,
                                                                juce::Component* colourSource,
                                                                const juce::Path& path)
{
    auto button = createAnimatedDrawableButtonFromPath (colourSource, path);
    // The state is copied without notification, since taking over the model's state is not a click
    // and must not set off its actions.
    button->setToggleState (model.getToggleState(), juce::dontSendNotification);
    button->setClickingTogglesState (model.getClickingTogglesState());
    button->setTooltip (model.getTooltip());
    button->setRadioGroupId (model.getRadioGroupId());
    return button;
}

} // namespace brevin
