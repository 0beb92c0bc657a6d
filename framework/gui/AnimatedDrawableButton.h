#pragma once

#include "framework/gui/AnimatedComponent.h"

namespace brevin
{

/** A drawable button with a mouse animator that ignores pop-up-menu clicks (right button or
    ctrl): such a press neither presses nor clicks it, though its mouse listeners (the animator
    among them) still see the press. The whole gesture is ignored: JUCE's button would otherwise
    press itself when the click gives it the keyboard focus or the mouse moves a little while
    held, and click on the release.
*/
class AnimatedDrawableButton : public AnimatedComponent<juce::DrawableButton>
{
public:
    AnimatedDrawableButton (const juce::String& buttonName, juce::DrawableButton::ButtonStyle buttonStyle);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    /** The fade length of the buttons that the factories make, and the shorter enter phase. */
    static constexpr int fadeDurationMs = 180;
    static constexpr int enterDurationMs = 90;

private:
    bool ignoringPopupClick = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AnimatedDrawableButton)
};

/** A new animated drawable button (owned by the caller) showing the path: filled with the colour
    normally, with the parent's barIconOverColourId under the mouse and its barAccentColourId
    when down or on. It is added to the parent as a visible child and clicks on mouse-down.
*/
std::unique_ptr<AnimatedDrawableButton> createAnimatedDrawableButton (juce::Component* parent,
                                                                      const juce::Path& path,
                                                                      juce::Colour colour);

/** As createAnimatedDrawableButton, in the colour source's barIconColourId, with the down image
    also outlined in its barSeparatorColourId; added to no parent and clicking on mouse-up.
*/
std::unique_ptr<AnimatedDrawableButton> createAnimatedDrawableButtonFromPath (juce::Component* colourSource,
                                                                              const juce::Path& path);

/** An animated path button that takes over the model button's toggle state, whether clicking
    toggles it, its tooltip and its radio group.
*/
std::unique_ptr<AnimatedDrawableButton> makeAnimatedPathButton (juce::Button& model,
                                                                juce::Component* colourSource,
                                                                const juce::Path& path);

} // namespace brevin
