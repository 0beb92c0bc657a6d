#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

/** The hooks of the preset info panel, reachable as PresetInfoComponent::BrevinLookAndFeelMethods;
    BrevinLookAndFeel implements them.
*/
class PresetInfoLookAndFeelMethods
{
public:
    virtual ~PresetInfoLookAndFeelMethods() = default;

    /** A rounded panel with a hairline outline. */
    virtual void drawPresetInfoBackground (juce::Graphics&, juce::Component& infoPanel) = 0;

    /** The left half holds a caption and its value on each of three rows (name, bank, author),
        then the description's caption on a fourth; the description takes the right half.
    */
    virtual void layoutPresetInfoComponent (juce::Component& infoPanel, juce::Label& nameLabel,
                                            juce::Component& nameValue, juce::Label& bankLabel,
                                            juce::Component& bankValue, juce::Label& authorLabel,
                                            juce::Component& authorValue, juce::Label& descriptionLabel,
                                            juce::Component& description) = 0;
};

} // namespace brevin
