#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

class ButtonsListBox;

/** The layout hook of a preferences panel, reachable as
    PreferencesComponent::BrevinLookAndFeelMethods; BrevinLookAndFeel implements it.
*/
class PreferencesLookAndFeelMethods
{
public:
    virtual ~PreferencesLookAndFeelMethods() = default;

    /** The list of pages at the left, one row per page, and the page's content at the right. */
    virtual void layoutPreferencesComponent (juce::Component& preferences, ButtonsListBox& pagesList,
                                             juce::Component* contentPanel) = 0;
};

} // namespace brevin
