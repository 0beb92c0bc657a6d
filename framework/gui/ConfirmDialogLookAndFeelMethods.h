#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

class ConfirmDialogComponent;

/** The layout hook of the confirm dialog, reachable as
    ConfirmDialogComponent::BrevinLookAndFeelMethods; BrevinLookAndFeel implements it.
*/
class ConfirmDialogLookAndFeelMethods
{
public:
    virtual ~ConfirmDialogLookAndFeelMethods() = default;

    /** The message across the top and the two buttons side by side below it; sets the
        message's font.
    */
    virtual void layoutConfirmDialog (ConfirmDialogComponent& dialog, juce::Label& messageLabel,
                                      juce::TextButton& firstButton, juce::TextButton& secondButton) = 0;
};

} // namespace brevin
