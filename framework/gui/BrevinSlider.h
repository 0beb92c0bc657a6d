#pragma once

#include "framework/gui/AnimatedComponent.h"

namespace brevin
{

class Param;

/** The Fader's slider: its value texts come from its parameter, and its value pop-up is never
    shadowed. Its mouse animator is never attached, so it stays idle.
*/
class BrevinSlider : public AnimatedComponent<juce::Slider>
{
public:
    explicit BrevinSlider (Param* param);

    /** The decimals of the value text: 0 or more is that many, -1 means the slider's own number
        of decimal places. The slider displays max (decimals, 0).
    */
    void setNumDecimals (int decimals);
    int getNumDecimals() const noexcept { return numDecimals; }

    Param* getParam() const noexcept { return param; }

    /** The parameter's value text for the value when it has one (without the unit); otherwise
        the value with the decimals (whole numbers for an integer parameter) and the unit
        after a space.
    */
    juce::String getTextFromValue (double value) override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    void removePopupShadow();

    Param* const param;
    int numDecimals = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrevinSlider)
};

} // namespace brevin
