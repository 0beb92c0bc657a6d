#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

/** The drawing and layout hooks of the editor's footer (the MIDI bar), reachable as
    PluginFooterComponent::BrevinLookAndFeelMethods; BrevinLookAndFeel implements them.
*/
class PluginFooterLookAndFeelMethods
{
public:
    virtual ~PluginFooterLookAndFeelMethods() = default;

    /** Places the tooltip strip on the left and the four controls from the right edge; the MIDI
        menu button and the learn indicator share one place.
    */
    virtual void layoutPluginFooter (juce::Component& footer, juce::Component& tooltipDisplay,
                                     juce::Component& midiToggleButton, juce::Component& midiMenuButton,
                                     juce::Component& midiLearnIndicator, juce::Component& freezeButton,
                                     juce::Component& preferencesButton) = 0;

    /** The bar's background and its top separator. */
    virtual void drawPluginFooterBackground (juce::Graphics&, juce::Component& footer, juce::Component& midiMenuButton,
                                             juce::Component& midiLearnIndicator) = 0;
};

} // namespace brevin
