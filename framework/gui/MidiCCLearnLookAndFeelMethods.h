#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

/** The layout hook of the MIDI-learn call-out's content, reachable as
    MidiCCLearnComponent::BrevinLookAndFeelMethods; BrevinLookAndFeel implements it.
*/
class MidiCCLearnLookAndFeelMethods
{
public:
    virtual ~MidiCCLearnLookAndFeelMethods() = default;

    /** The label fills the component; the clear button is a square near its right end. */
    virtual void layoutMidiCCLearnComponent (juce::Component& learnComponent, juce::Label& label,
                                             juce::Component& clearButton) = 0;
};

} // namespace brevin
