#include "framework/gui/ExtendedComboBox.h"

namespace brevin
{

// No mouse listener of its own: juce::ComboBox listens to its label already, and listening to
// itself as well would run every mouse handler twice.
ExtendedComboBox::ExtendedComboBox()
    : juce::ComboBox (juce::String())
{
}

void ExtendedComboBox::mouseEnter (const juce::MouseEvent& e)
{
    juce::ComboBox::mouseEnter (e);
    repaint();
}

void ExtendedComboBox::mouseExit (const juce::MouseEvent& e)
{
    juce::ComboBox::mouseExit (e);
    repaint();
}

} // namespace brevin
