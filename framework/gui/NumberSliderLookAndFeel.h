#pragma once

#include "framework/gui/BrevinLookAndFeel.h"

namespace brevin
{

/** Shows a slider as a bare number: the slider's body is not drawn, its text box covers the
    whole slider and shows the slider's value text, and presses, drags, double-clicks and the
    wheel on the number reach the slider, so the user drags or wheels the number itself.

    The number takes the text-box text colour, the highlight colour while the mouse is over it,
    the rotary fill colour while pressed, and half the text colour's alpha when the slider is
    disabled. It sits at the bottom right, or in the middle when the slider's property
    "centered" is true, in the monospaced font at the slider's height. It sets no colours of its
    own: its users install the ones they want. Message thread only.
*/
class NumberSliderLookAndFeel : public BrevinLookAndFeel
{
public:
    NumberSliderLookAndFeel();
    ~NumberSliderLookAndFeel() override;

    /** The text box of a number slider: hands the mouse on to the slider and repaints itself as
        the mouse enters, leaves, presses and releases.
    */
    class SliderLabelComp : public juce::Label
    {
    public:
        SliderLabelComp();

        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void mouseDoubleClick (const juce::MouseEvent&) override;
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
        void resized() override;

    protected:
        juce::TextEditor* createEditorComponent() override;

    private:
        /** The slider the events go to: the nearest enclosing one, unless it is a bar slider,
            which already listens to its text box itself.
        */
        juce::Slider* findTargetSlider() const;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderLabelComp)
    };

    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, const juce::Slider::SliderStyle, juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NumberSliderLookAndFeel)
};

} // namespace brevin
