/*
 * Points JUCE's default look-and-feel at the member for this object's lifetime; passing null
 * afterwards brings back JUCE's built-in one.
 */
#include "framework/editor/DefaultLookAndFeelHolder.h"

namespace brevin
{

DefaultLookAndFeelHolder::DefaultLookAndFeelHolder()
{
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
}

DefaultLookAndFeelHolder::~DefaultLookAndFeelHolder()
{
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == &lookAndFeel)
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

} // namespace brevin
