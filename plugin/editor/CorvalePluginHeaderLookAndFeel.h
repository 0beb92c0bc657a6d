#pragma once

#include "framework/gui/PluginHeaderLookAndFeel.h"

/** The look-and-feel of the editor's header and footer: the framework's, with the left logo
    moved down by half of its distance from the header's top edge.
*/
class CorvalePluginHeaderLookAndFeel : public brevin::PluginHeaderLookAndFeel
{
public:
    CorvalePluginHeaderLookAndFeel();
    ~CorvalePluginHeaderLookAndFeel() override;

    /** The framework's header layout, then the left logo's y times 1.5 (halves to even). */
    void layoutPluginHeader (juce::Component& header, juce::Component* leftLogo, juce::Component* rightLogo,
                             juce::Component* presetNameButton, juce::Component* previousPresetButton,
                             juce::Component* nextPresetButton, juce::Component* undoButton, juce::Component* redoButton,
                             juce::Component* stateAButton, juce::Component* stateBButton,
                             juce::Component* copyStateButton, juce::Component* randomizeButton) override;

    /** Where the left logo goes down to from the framework's y. */
    static int lowerLogoY (int frameworkY);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorvalePluginHeaderLookAndFeel)
};
