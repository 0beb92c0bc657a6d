#pragma once

#include "framework/gui/BrevinSlider.h"
#include "framework/gui/PluginWidget.h"

namespace brevin
{

/** A slider bound to a parameter: its range, interval, skew, unit and default (double-click or
    alt-click) come from the parameter, it has no text box, and one drag is one undo step and
    one host gesture however many values it writes.
*/
class Fader : public PluginWidget,
              public juce::Slider::Listener
{
public:
    Fader (PluginProcessor& processor, Param& param, juce::Slider::SliderStyle style);
    Fader (PluginProcessor& processor, const juce::String& paramId, juce::Slider::SliderStyle style);

    /** Ends the host gesture of a drag under way first. */
    ~Fader() override;

    /** The slider, for the owner's further settings (value pop-up, decimals). */
    BrevinSlider& getSlider() noexcept { return *slider; }

    /** While the Fader is disabled (itself or through an ancestor) its slider takes no clicks,
        so that a click reaches the Fader (where the learn call-out opens). Enabled again, the
        slider takes clicks as the Fader itself does.
    */
    void enablementChanged() override;
    void resized() override;
    void updateFromParam() override;

    /** Every value change of the slider is written; a value within a tenth of the interval of
        0 is written as 0.
    */
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;

    /** On the Fader and its slider. */
    void setTooltip (const juce::String& newTooltip) override;

    bool isDragging() const noexcept { return dragging; }

private:
    void setUpSlider (juce::Slider::SliderStyle style);

    bool sliderInterceptsClicks = true;
    bool sliderInterceptsChildClicks = true;
    std::unique_ptr<BrevinSlider> slider;
    juce::UndoManager* const undoManager;
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Fader)
};

} // namespace brevin
