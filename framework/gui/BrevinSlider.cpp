/*
 * Turns slider values into text, asking the parameter first and formatting the number itself when
 * that gives nothing, and strips the effect from the value pop-up after mouse events.
 */
#include "framework/gui/BrevinSlider.h"

#include "framework/model/Param.h"

#include <cmath>

namespace brevin
{

BrevinSlider::BrevinSlider (Param* paramToShow) : param (paramToShow)
{
}

void BrevinSlider::setNumDecimals (int decimals)
{
    // Stored before the base call, which refreshes the text box and so comes back through
    // getTextFromValue.
    numDecimals = decimals;
    setNumDecimalPlacesToDisplay (juce::jmax (decimals, 0));
}

juce::String BrevinSlider::getTextFromValue (double value)
{
    if (param != nullptr)
    {
        const auto text = param->getValueText (value);

        if (text.isNotEmpty())
            return text;
    }

    const auto suffix = getTextValueSuffix();
    const auto tail = suffix.isNotEmpty() ? " " + suffix : juce::String();

    if (param == nullptr || param->kind != Param::intKind)
    {
        const auto decimals = numDecimals >= 0 ? numDecimals : getNumDecimalPlacesToDisplay();

        if (decimals > 0)
            return formatValueWithDecimals (value, decimals) + tail;
    }

    // Converting an infinity or NaN to an integer is undefined, so these are printed as doubles.
    if (! std::isfinite (value))
        return juce::String (value) + tail;

    return juce::String ((juce::int64) roundHalfToEven (value)) + tail;
}

void BrevinSlider::mouseMove (const juce::MouseEvent& e)
{
    // The base class may create the pop-up during this call, so the shadow can only be removed
    // afterwards.
    juce::Slider::mouseMove (e);
    removePopupShadow();
}

void BrevinSlider::mouseDown (const juce::MouseEvent& e)
{
    juce::Slider::mouseDown (e);
    removePopupShadow();
}

void BrevinSlider::removePopupShadow()
{
    // JUCE's bubble gives itself a drop shadow; a framework slider's pop-up has none.
    if (auto* popup = getCurrentPopupDisplay())
    {
        if (popup->getComponentEffect() != nullptr)
        {
            popup->setComponentEffect (nullptr);
            popup->repaint();
        }
    }
}

} // namespace brevin
