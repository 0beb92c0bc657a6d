/*
 * Turns a slider into its number by emptying the body-drawing hooks and stretching the text box
 * over the whole slider. The box is a label that passes its mouse events to the slider, which
 * changes the value, while drawLabel paints the slider's own value text in a colour chosen from
 * the current mouse and enabled state. The label therefore repaints itself on mouse changes, and
 * editing swaps the painted number for a borderless text editor of the same size.
 */
#include "framework/gui/NumberSliderLookAndFeel.h"

namespace brevin
{

namespace
{
// In these two styles JUCE's Slider listens to its own text box, so both the event forwarding and
// the background colour treat them apart.
bool isBarStyle (juce::Slider::SliderStyle style)
{
    return style == juce::Slider::LinearBar || style == juce::Slider::LinearBarVertical;
}
} // namespace

NumberSliderLookAndFeel::NumberSliderLookAndFeel() = default;
NumberSliderLookAndFeel::~NumberSliderLookAndFeel() = default;

//==============================================================================
void NumberSliderLookAndFeel::drawTextEditorOutline (juce::Graphics&, int, int, juce::TextEditor&)
{
}

// Empty on purpose: the text box covers the same area, so a drawn track or thumb would show behind
// the number.
void NumberSliderLookAndFeel::drawLinearSlider (juce::Graphics&, int, int, int, int, float, float, float,
                                                const juce::Slider::SliderStyle, juce::Slider&)
{
}

void NumberSliderLookAndFeel::drawRotarySlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider&)
{
}

juce::Slider::SliderLayout NumberSliderLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    // The number covers the slider, so that events have the same positions in both.
    juce::Slider::SliderLayout layout;
    // The slider area stays full size too, although nothing is drawn in it, because the slider
    // works out its drags from this rectangle.
    layout.sliderBounds = slider.getLocalBounds();
    layout.textBoxBounds = slider.getLocalBounds();
    return layout;
}

// The slider takes ownership of the returned label. Colours and justification are read from the
// slider now, whereas drawLabel looks its colours up again at each paint.
juce::Label* NumberSliderLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    auto* label = new SliderLabelComp();
    // With false the lookup stops at the slider and its look-and-feel, so a colour set on a parent
    // component has no effect here.
    const auto own = [&slider] (int id)
    { return slider.findColour (id, false); };
    const auto text = own (juce::Slider::textBoxTextColourId);
    const auto background = own (juce::Slider::textBoxBackgroundColourId);
    const auto outline = own (juce::Slider::textBoxOutlineColourId);
    const auto highlight = own (juce::Slider::textBoxHighlightColourId);
    const auto centred = (bool) slider.getProperties().getWithDefault ("centered", false);

    label->setFont (monospacedFont.withHeight ((float) slider.getHeight()));
    label->setJustificationType (centred ? juce::Justification::centred : juce::Justification::bottomRight);
    label->setKeyboardType (juce::TextInputTarget::decimalKeyboard);

    label->setColour (juce::Label::textColourId, text);
    label->setColour (juce::Label::backgroundColourId,
                      isBarStyle (slider.getSliderStyle()) ? juce::Colours::transparentBlack : background);
    label->setColour (juce::Label::outlineColourId, outline);
    label->setColour (juce::TextEditor::textColourId, text);
    label->setColour (juce::Label::backgroundWhenEditingColourId, background);
    label->setColour (juce::TextEditor::outlineColourId, outline);
    label->setColour (juce::TextEditor::highlightColourId, highlight);
    // Selected text is black on a light highlight and white on a dark one, so it stays readable
    // with whatever colour the user installs.
    label->setColour (juce::TextEditor::highlightedTextColourId,
                      highlight.getPerceivedBrightness() >= 0.5f ? juce::Colours::black : juce::Colours::white);

    // The label takes the mouse itself but its children do not, so even an open text editor leaves
    // clicks to the label's handlers.
    label->setInterceptsMouseClicks (true, false);
    return label;
}

// Paints text only, without background or outline, for a label inside a slider; a label elsewhere
// gets the stock V2 drawing. The states are tested in order of priority: disabled, pressed,
// hovered, normal.
void NumberSliderLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // While it is edited, the editor shows the text.
    if (label.isBeingEdited())
        return;

    auto* slider = label.findParentComponentOfClass<juce::Slider>();

    if (slider == nullptr)
    {
        juce::LookAndFeel_V2::drawLabel (g, label);
        return;
    }

    const auto own = [slider] (int id)
    { return slider->findColour (id, false); };
    juce::Colour colour;

    if (! slider->isEnabled())
    {
        const auto text = own (juce::Slider::textBoxTextColourId);
        // Halves the alpha of the text colour: an opaque 255 gives 127.5, rounded to 128, and an
        // already faint 100 gives 50.
        colour = text.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (0.5 * (double) text.getAlpha())));
    }
    else if (label.isMouseButtonDown())
    {
        colour = own (juce::Slider::rotarySliderFillColourId);
    }
    else if (label.isMouseOver (false) || slider->isMouseOver (false))
    {
        // Both are tested without their children, as the mouse may count as over the label or over
        // the slider around it.
        colour = own (juce::Slider::textBoxHighlightColourId);
    }
    else
    {
        colour = own (juce::Slider::textBoxTextColourId);
    }

    // The slider's own text for its value (a subclass's value text applies), not the label's.
    g.setColour (colour);
    // The height is taken from the slider at each paint, so the number follows a resize even if
    // the label's stored font is older.
    g.setFont (getLabelFont (label).withHeight ((float) slider->getHeight()));
    g.drawFittedText (slider->getTextFromValue (slider->getValue()), 0, 0, label.getWidth(), label.getHeight(),
                      label.getJustificationType(), 1, label.getMinimumHorizontalScale());
}

//==============================================================================
NumberSliderLookAndFeel::SliderLabelComp::SliderLabelComp()
    : juce::Label (juce::String(), juce::String())
{
}

// Searched on each event rather than stored, since the label has no parent yet when it is
// constructed. Null means the event is not forwarded.
juce::Slider* NumberSliderLookAndFeel::SliderLabelComp::findTargetSlider() const
{
    // A bar slider listens to its text box already: handing the events on as well would give it
    // each of them twice.
    if (auto* slider = findParentComponentOfClass<juce::Slider>())
        if (! isBarStyle (slider->getSliderStyle()))
            return slider;

    return nullptr;
}

void NumberSliderLookAndFeel::SliderLabelComp::mouseEnter (const juce::MouseEvent&)
{
    // The colour depends on the hover state, which is read only while painting, so without a
    // repaint the old colour would stay.
    repaint();
}

void NumberSliderLookAndFeel::SliderLabelComp::mouseExit (const juce::MouseEvent&)
{
    repaint();
}

void NumberSliderLookAndFeel::SliderLabelComp::mouseDown (const juce::MouseEvent& e)
{
    // The slider needs this press to start a drag; the positions in later mouseDrag events are
    // measured against it.
    if (auto* slider = findTargetSlider())
        slider->mouseDown (e.getEventRelativeTo (slider));

    repaint();
}

void NumberSliderLookAndFeel::SliderLabelComp::mouseDrag (const juce::MouseEvent& e)
{
    if (auto* slider = findTargetSlider())
        slider->mouseDrag (e.getEventRelativeTo (slider));
}

void NumberSliderLookAndFeel::SliderLabelComp::mouseUp (const juce::MouseEvent& e)
{
    // A click that did not drag opens the editor as on any label.
    juce::Label::mouseUp (e);

    // Completes the press passed on in mouseDown, so the slider can finish its drag even when the
    // label has just opened its editor.
    if (auto* slider = findTargetSlider())
        slider->mouseUp (e.getEventRelativeTo (slider));

    repaint();
}

void NumberSliderLookAndFeel::SliderLabelComp::mouseDoubleClick (const juce::MouseEvent& e)
{
    juce::Label::mouseDoubleClick (e);

    if (auto* slider = findTargetSlider())
        slider->mouseDoubleClick (e.getEventRelativeTo (slider));
}

void NumberSliderLookAndFeel::SliderLabelComp::mouseWheelMove (const juce::MouseEvent& e,
                                                               const juce::MouseWheelDetails& wheel)
{
    // Not to the parent: without a slider to turn, the wheel goes nowhere.
    if (auto* slider = findTargetSlider())
        slider->mouseWheelMove (e.getEventRelativeTo (slider), wheel);
}

// Replaces the label's own resizing, so an open editor must be fitted here. The font set at
// creation used the slider's height at that time, and is brought up to date here.
void NumberSliderLookAndFeel::SliderLabelComp::resized()
{
    if (auto* textEditor = getCurrentTextEditor())
        textEditor->setBounds (getLocalBounds());

    setFont (getFont().withHeight ((float) getHeight()));
}

juce::TextEditor* NumberSliderLookAndFeel::SliderLabelComp::createEditorComponent()
{
    auto* textEditor = juce::Label::createEditorComponent();
    // Without a border, and with the label's justification, the edited text sits where the painted
    // number was instead of jumping.
    textEditor->setBorder (juce::BorderSize<int> (0));
    textEditor->setJustification (getJustificationType());
    return textEditor;
}

} // namespace brevin
