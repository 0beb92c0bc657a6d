/*
 * Keeps a slider and a parameter in step in both directions. A move of the slider arrives in
 * sliderValueChanged and goes on to setParamValue; updateFromParam moves the slider without
 * notification, so that a parameter change is not written back. Drag start and end open and close
 * the gesture around the writes between them. Both constructors finish in setUpSlider, which must
 * run before any other method since they use the slider unchecked.
 */
#include "framework/gui/Fader.h"

#include "framework/model/PluginProcessor.h"

#include <cmath>

namespace brevin
{

Fader::Fader (PluginProcessor& processorToUse, Param& param, juce::Slider::SliderStyle style)
    : PluginWidget (processorToUse, param),
      undoManager (&processorToUse.undoManager)
{
    setUpSlider (style);
}

Fader::Fader (PluginProcessor& processorToUse, const juce::String& paramId, juce::Slider::SliderStyle style)
    : PluginWidget (processorToUse, paramId),
      undoManager (&processorToUse.undoManager)
{
    setUpSlider (style);
}

Fader::~Fader()
{
    // Once the slider's listener is removed below, no sliderDragEnded can arrive to close the
    // gesture.
    if (dragging)
        endParamGesture();

    getParam()->removeListener (this);
    slider->removeMouseListener (this);
    slider->removeListener (this);
    slider.reset();
}

void Fader::setUpSlider (juce::Slider::SliderStyle style)
{
    auto& param = *getParam();

    slider = std::make_unique<BrevinSlider> (&param);
    slider->setName (param.id + "Slider");

    if (slider->getTextBoxPosition() != juce::Slider::NoTextBox || slider->isTextBoxEditable()
        || slider->getTextBoxWidth() != 0 || slider->getTextBoxHeight() != 0)
        slider->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);

    if (slider->getTextValueSuffix() != param.unit)
        slider->setTextValueSuffix (param.unit);

    slider->setDoubleClickReturnValue (true, param.defaultValue, juce::ModifierKeys::altModifier);

    addAndMakeVisible (*slider);
    // With true the Fader also hears the mouse events of the slider's own children.
    slider->addMouseListener (this, true);

    const auto interval = (float) param.interval;
    slider->setRange ((float) param.minimum, (float) param.maximum, interval);

    if (interval > 0.0f)
    {
        // Decimals follow from the interval: 0.01 gives r = 100 and two decimals. An interval of 5
        // gives r = 0, which the test keeps away from the logarithm, and so no decimals.
        const auto r = juce::roundToInt (1.0f / interval);
        slider->setNumDecimals (r >= 1 ? (int) std::log10 ((double) r) : 0);
    }

    slider->setSkewFactor (param.skew, false);
    // Added after the range and skew are set, so those steps cannot call back into
    // sliderValueChanged.
    slider->addListener (this);
    param.addListener (this);

    if (slider->getSliderStyle() != style)
        slider->setSliderStyle (style);
}

void Fader::enablementChanged()
{
    // Recorded from the Fader itself, which nothing here changes: the slider's own settings
    // are "none" while any ancestor keeps it disabled, and recording those at a second,
    // nested disable would leave the slider dead once everything is enabled again.
    if (! isEnabled())
    {
        getInterceptsMouseClicks (sliderInterceptsClicks, sliderInterceptsChildClicks);
        slider->setInterceptsMouseClicks (false, false);
    }
    else
    {
        // If no disable came first, the two members still hold their initial true and the slider
        // takes clicks.
        slider->setInterceptsMouseClicks (sliderInterceptsClicks, sliderInterceptsChildClicks);
    }
}

void Fader::resized()
{
    slider->setBounds (getLocalBounds());
}

void Fader::updateFromParam()
{
    slider->setValue (getParam()->getValue(), juce::dontSendNotification);
}

void Fader::sliderValueChanged (juce::Slider*)
{
    auto v = slider->getValue();

    // Clears the small remainder that floating-point steps can leave near zero: with an interval
    // of 0.01, a value of -0.0004 is below the 0.001 limit and becomes 0. With an interval of 0
    // the limit is 0 and nothing changes.
    if (std::abs (v) < 0.1 * slider->getInterval())
        v = 0.0;

    setParamValue (v);
}

void Fader::sliderDragStarted (juce::Slider*)
{
    dragging = true;
    beginParamGesture();
}

void Fader::sliderDragEnded (juce::Slider*)
{
    dragging = false;
    endParamGesture();
}

void Fader::setTooltip (const juce::String& newTooltip)
{
    PluginWidget::setTooltip (newTooltip);
    // The slider covers the whole Fader, so while it takes the mouse it is the component a tooltip
    // window asks.
    slider->setTooltip (newTooltip);
}

} // namespace brevin
