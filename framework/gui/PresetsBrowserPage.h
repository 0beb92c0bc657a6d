#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

/** A page of the presets browser (a bank tab or the recent presets), as the browser's layout
    hook sizes it: the page's banks tree, the list box of its presets table and its preset panel's
    fonts follow the browser's height.
*/
class PresetsBrowserPage
{
public:
    virtual ~PresetsBrowserPage() = default;

    /** The page's banks tree (a component holding a tree view, or a tree view), or null when the
        page has none.
    */
    virtual juce::Component* getBanksTree() = 0;

    /** The list box that shows the page's presets. */
    virtual juce::ListBox& getPresetsList() = 0;

    /** Gives the caption and value texts of the page's preset panel a font of this height. */
    virtual void setPanelFonts (int fontHeight) = 0;
};

} // namespace brevin
