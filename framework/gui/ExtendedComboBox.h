#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

/** A combo box that repaints when the mouse enters or leaves it, so that its look-and-feel can
    draw a hover state. JUCE's combo box already hears its text label's mouse events, so hovering
    the label repaints too.
*/
class ExtendedComboBox : public juce::ComboBox
{
public:
    ExtendedComboBox();

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ExtendedComboBox)
};

} // namespace brevin
