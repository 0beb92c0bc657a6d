#pragma once

#include "framework/gui/PluginWindowsLookAndFeel.h"

namespace brevin
{

/** The look-and-feel of the tabbed about and preferences window: the windows' style with a
    two-tone window background (the upper half darker), flat tabs that do not overlap, and
    hairline outline strips. Message thread only.
*/
class AboutAndPrefsLookAndFeel : public PluginWindowsLookAndFeel
{
public:
    /** The windows' colours, then the menu highlight in the accent. */
    AboutAndPrefsLookAndFeel();
    ~AboutAndPrefsLookAndFeel() override;

    void fillResizableWindowBackground (juce::Graphics&, int w, int h, const juce::BorderSize<int>&,
                                        juce::ResizableWindow&) override;
    int getTabButtonOverlap (int tabDepth) override;
    void drawTabButton (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;
    void drawTabAreaBehindFrontButton (juce::TabbedButtonBar&, juce::Graphics&, int w, int h) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutAndPrefsLookAndFeel)
};

} // namespace brevin
