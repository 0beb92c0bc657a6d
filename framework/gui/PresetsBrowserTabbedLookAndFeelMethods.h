#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

/** The layout hook of the tabbed presets browser, reachable as
    PresetsBrowserTabbedComponent::BrevinLookAndFeelMethods; BrevinLookAndFeel implements it.
*/
class PresetsBrowserTabbedLookAndFeelMethods
{
public:
    virtual ~PresetsBrowserTabbedLookAndFeelMethods() = default;

    /** Called after the tabbed component's own layout: the search field, its clear button and
        its icon at the right of the tab bar; the trees, tables and preset panels of every page
        (the tabs' contents and the recent tab that are PresetsBrowserPages) sized from the
        browser's height.
    */
    virtual void layoutPresetsBrowserTabbedComponent (juce::Component& browser, juce::TextEditor& searchEditor,
                                                      juce::Component& clearSearchButton, juce::Drawable& searchIcon,
                                                      juce::Component& recentTab) = 0;
};

} // namespace brevin
