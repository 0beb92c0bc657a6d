#pragma once

#include "framework/gui/BrevinFlatLookAndFeel.h"

/** The product's look-and-feel: the knobs of the controls panel, captions and labels, the fonts
    of pop-up menus and of the value bubble, and the editor's corner resizer. Everything else is
    the framework's flat look.

    Its colours are those of the theme last applied (setThemeColours); it starts in the light
    theme. The editor applies the dark or the light theme to its own instance and then tells
    the components.

    Component properties: "centered" on a knob anchors its value arc at the parameter's default,
    "reverse" at the end of the travel; "title" on a label draws it in the title colour, looked
    up through its parents. Message thread only.
*/
class CorvaleLookAndFeel : public brevin::BrevinFlatLookAndFeel
{
public:
    /** The flat look-and-feel, then the light theme. */
    CorvaleLookAndFeel();
    ~CorvaleLookAndFeel() override;

    /** The monospaced font, max (11, reference height / 50) high. */
    juce::Font getPopupMenuFont() override;

    /** The monospaced font, max (11, H / 60) high, H the height of the editor around the target;
        20 high outside an editor.
    */
    juce::Font getPopupBubbleFont (juce::BubbleComponent& bubble, juce::Component& target) override;

    void drawLabel (juce::Graphics&, juce::Label&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
    void drawCornerResizer (juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;

    /** The geometry of a knob drawn into a width × height area (all in the component's pixels):
        the stroke unit t, the body's inset and diameter, and the square of the track ring.
    */
    struct KnobGeometry
    {
        float size, half, t, inset, diameter;
        juce::Rectangle<float> trackSquare, bodySquare;
    };

    static KnobGeometry getKnobGeometry (int width, int height);

    /** The colour with its alpha byte multiplied by a factor: rounded, at most 255. */
    static juce::Colour withAlphaTimes (juce::Colour colour, float factor);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorvaleLookAndFeel)
};
