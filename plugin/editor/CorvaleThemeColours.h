#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor's two colour themes. */
enum CorvaleTheme
{
    darkTheme = 0,
    lightTheme = 1
};

/** Writes a theme into a look-and-feel's colour table: 0 the dark theme, any other value the
    light one. The frozen-parameter colour first, then the theme's colours; each entry is
    replaced or added. The light theme also writes the label's editing background, which the
    dark theme leaves as it is. Nobody is told: the caller repaints or sends a look-and-feel
    change.
*/
void setThemeColours (juce::LookAndFeel& lookAndFeel, int themeFlag);

/** The colour that tells a look-and-feel is in the dark theme: its tooltip text colour is
    light grey there (black in the light theme).
*/
bool isDarkTheme (const juce::LookAndFeel& lookAndFeel);
