/*
 * Lets the framework lay out the header, then lowers the left logo from the place it was given.
 */
#include "plugin/editor/CorvalePluginHeaderLookAndFeel.h"

#include <cmath>

CorvalePluginHeaderLookAndFeel::CorvalePluginHeaderLookAndFeel() = default;
CorvalePluginHeaderLookAndFeel::~CorvalePluginHeaderLookAndFeel() = default;

// Halves go to the even neighbour, not always up: 3 gives 4.5 and so 4, while 5 gives 7.5 and so
// 8.
int CorvalePluginHeaderLookAndFeel::lowerLogoY (int frameworkY)
{
    // To the nearest integer, halves to the even neighbour (the default rounding mode).
    return (int) std::nearbyint (1.5 * (double) frameworkY);
}

void CorvalePluginHeaderLookAndFeel::layoutPluginHeader (
    juce::Component& header, juce::Component* leftLogo, juce::Component* rightLogo, juce::Component* presetNameButton,
    juce::Component* previousPresetButton, juce::Component* nextPresetButton, juce::Component* undoButton,
    juce::Component* redoButton, juce::Component* stateAButton, juce::Component* stateBButton,
    juce::Component* copyStateButton, juce::Component* randomizeButton)
{
    // Has to run first: the step below reads the y set here. Repeated without a fresh layout, that
    // step would move the logo again, from 10 to 15 to 22.
    brevin::BrevinLookAndFeel::layoutPluginHeader (header, leftLogo, rightLogo, presetNameButton, previousPresetButton,
                                                   nextPresetButton, undoButton, redoButton, stateAButton, stateBButton,
                                                   copyStateButton, randomizeButton);

    if (leftLogo != nullptr)
        leftLogo->setTopLeftPosition (leftLogo->getX(), lowerLogoY (leftLogo->getY()));
}
