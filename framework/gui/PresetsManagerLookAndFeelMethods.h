#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

/** The layout hook of a presets manager panel, reachable as
    PresetsManagerComponent::BrevinLookAndFeelMethods; BrevinLookAndFeel implements it.
*/
class PresetsManagerLookAndFeelMethods
{
public:
    virtual ~PresetsManagerLookAndFeelMethods() = default;

    /** The main child fills the panel within a margin; two labels and a button run along the
        bottom.
    */
    virtual void layoutPresetsManagerComponent (juce::Component& manager, juce::Component& mainComponent,
                                                juce::Label& firstLabel, juce::Label& secondLabel,
                                                juce::Component& button) = 0;
};

} // namespace brevin
