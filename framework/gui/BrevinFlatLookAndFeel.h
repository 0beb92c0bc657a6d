#pragma once

#include "framework/gui/BrevinLookAndFeel.h"

#include <array>
#include <utility>
#include <vector>

namespace brevin
{

/** The framework's flat drawing style, the base of the header, window and product
    look-and-feels.

    Buttons, tick boxes, labels, sliders, scroll bars and tabs are drawn as flat shapes in a
    small set of framework colours. Hover and press states fade with the mouse animator of
    animated components (and follow JUCE's highlighted and down flags for the others). The value
    parts (filled track, arc, thumb dot, tick) of a control inside a parameter widget whose
    parameter is frozen take widgetFrozenValueColourId.

    Per-component options are component properties: "fontScale", "vertical" and "bold" on
    labels; "centered", "reversed" and "thumbOnly" on horizontal sliders (the first that is set
    wins); "rotate" and "animateOnMouseDown" on filled-path buttons.

    Colour lookups are made on the component drawn: its own colour, else this look-and-feel's,
    without asking its parents, except where a drawing says it inherits (button text, scroll
    bars). Message thread only.
*/
class BrevinFlatLookAndFeel : public BrevinLookAndFeel
{
public:
    /** The base's colours, then the flat settings (getFlatColourSettings). */
    BrevinFlatLookAndFeel();
    ~BrevinFlatLookAndFeel() override;

    /** The colours the constructor sets over the base's table, in order. Built once per
        process.
    */
    static const std::vector<std::pair<int, juce::uint32>>& getFlatColourSettings();

    /** Writes one accent colour into this look-and-feel's own table: the pop-up menu's
        highlighted text, widgetValueColourId, the text buttons' "on" text, barAccentColourId and
        the MIDI-learn indicator's "on" colour, each replaced or inserted. Nothing is repainted
        or told: the caller sends the look-and-feel change.
    */
    void setAccentColour (juce::Colour colour);

    /** The same for any look-and-feel's table. */
    static void setAccentColour (juce::LookAndFeel& lookAndFeel, juce::Colour colour);

    /** The ids setAccentColour writes, in order. */
    static const std::array<int, 5>& getAccentColourIds();

    //==============================================================================
    /** The text box of sliders drawn by this look-and-feel: on a rotary slider, presses, drags
        and the wheel over the number turn the knob.
    */
    class SliderLabelComp : public juce::Label
    {
    public:
        SliderLabelComp();

        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    protected:
        juce::TextEditor* createEditorComponent() override;

    private:
        /** The nearest slider this label lies in, when it is a rotary one. */
        juce::Slider* findRotarySlider() const;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderLabelComp)
    };

    //==============================================================================
    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                        bool isMouseDown) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h, bool ticked,
                      bool isEnabled, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawDrawableButton (juce::Graphics&, juce::DrawableButton&, bool shouldDrawButtonAsHighlighted,
                             bool shouldDrawButtonAsDown) override;

    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    int getPopupMenuBorderSize() override;

    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label&) override;

    void drawLinearSliderBackground (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                                     float minSliderPos, float maxSliderPos, const juce::Slider::SliderStyle,
                                     juce::Slider&) override;
    void drawLinearSliderThumb (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                                float minSliderPos, float maxSliderPos, const juce::Slider::SliderStyle,
                                juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
    int getSliderThumbRadius (juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

    int getTabButtonOverlap (int tabDepth) override;
    void drawTabButton (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;
    void drawTabAreaBehindFrontButton (juce::TabbedButtonBar&, juce::Graphics&, int w, int h) override;

    //==============================================================================
    void layoutAboutComponent (juce::Component& about, juce::Label& titleLabel, juce::Component& otherComponent,
                               juce::Component& firstButton, juce::Component& secondButton, juce::Component& thirdButton,
                               juce::Label& secondLabel) override;
    void drawFilledPathButtonPath (juce::Graphics&, FilledPathButton&, bool isHighlighted, bool isDown,
                                   juce::BorderSize<int> border) override;

    //==============================================================================
    /** One slider thumb into an area: a disc in sliderThumbColourId with a dot in the value
        colour (the frozen colour for a frozen parameter). Thumb 0 is a single-value slider's,
        1 and 2 the minimum and maximum thumbs of a two-value slider.
    */
    virtual void drawFlatSliderThumb (juce::Graphics&, juce::Slider&, int thumbIndex, juce::Rectangle<float> area);

    /** A tick box into an area, in the colours of the colour source's table: three rounded
        layers and a dot that shows the state, shrinking or growing with the press or release.
    */
    virtual void drawFlatTickBox (juce::Graphics&, juce::Component&, juce::LookAndFeel& colourSource, bool highlighted,
                                  bool ticked, juce::Rectangle<float> area, bool down);

    //==============================================================================
    /** Whether a component's nearest enclosing parameter widget has a frozen main parameter. */
    static bool isFrozen (const juce::Component& component);

    /** Press and release progress of an animated component (0 to 1); 1 for any other. */
    static float getPressProgress (const juce::Component& component);
    static float getReleaseProgress (const juce::Component& component);

    /** A tab's text colour: the bar's tab text colour (the front one for the front tab), else
        this look-and-feel's, else black or white, whichever reads on the tab's colour.
    */
    juce::Colour getTabTextColour (const juce::TabBarButton& button, juce::Colour tabColour) const;

    /** A tab's text in a colour, laid out in its text area and turned with the bar. */
    void drawTabText (juce::Graphics&, juce::TabBarButton&, juce::Colour colour);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrevinFlatLookAndFeel)
};

} // namespace brevin
