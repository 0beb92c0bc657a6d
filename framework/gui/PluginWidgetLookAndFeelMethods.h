#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

/** The hooks of the parameter widgets, reachable as PluginWidget::BrevinLookAndFeelMethods;
    BrevinLookAndFeel implements them.
*/
class PluginWidgetLookAndFeelMethods
{
public:
    virtual ~PluginWidgetLookAndFeelMethods() = default;

    /** The marks over a widget in MIDI-learn mode: a one-pixel L in each corner, highlighted
        while the mouse is over the widget or it is the parameter being learned.
    */
    virtual void drawPluginWidgetMidiLearnOverlay (juce::Graphics&, juce::Component& widget, bool isMouseOver,
                                                   bool isLearning) = 0;

    /** The size of the MIDI-learn call-out, from the width of the editor around the widget. */
    virtual int getMidiCCLearnCallOutWidth (juce::Component& widget) = 0;
    virtual int getMidiCCLearnCallOutHeight (juce::Component& widget) = 0;
};

} // namespace brevin
