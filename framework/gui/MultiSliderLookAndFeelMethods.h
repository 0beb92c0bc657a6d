#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

/** The drawing hooks of a multi-slider (a row of bars edited together), reachable as
    MultiSliderComponent::BrevinLookAndFeelMethods; BrevinLookAndFeel implements them.
*/
class MultiSliderLookAndFeelMethods
{
public:
    virtual ~MultiSliderLookAndFeelMethods() = default;

    virtual void drawMultiSliderBackground (juce::Graphics&, juce::Component& multiSlider) = 0;
    virtual float getMultiSliderHorizontalSpacing (juce::Component& multiSlider) = 0;
    virtual float getMultiSliderVerticalSpacing (juce::Component& multiSlider) = 0;
    virtual float getMultiSliderOutlineThickness (juce::Component& multiSlider) = 0;
};

} // namespace brevin
