#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

class FilledPathButton;

/** The drawing hook of FilledPathButton (reachable as FilledPathButton::BrevinLookAndFeelMethods);
    BrevinLookAndFeel implements it.
*/
class FilledPathButtonLookAndFeelMethods
{
public:
    virtual ~FilledPathButtonLookAndFeelMethods() = default;

    /** Draws the button's path for its state inside its bounds less the border. */
    virtual void drawFilledPathButtonPath (juce::Graphics&, FilledPathButton&, bool isHighlighted, bool isDown,
                                           juce::BorderSize<int> border) = 0;
};

} // namespace brevin
