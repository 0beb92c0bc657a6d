#pragma once

#include "framework/gui/BrevinFlatLookAndFeel.h"

namespace brevin
{

/** The look-and-feel of the editor's header and footer bars: the flat style with a dark pop-up
    menu whose font grows with the editor (referenceHeight, which the editor keeps equal to its
    height). The product's own header look-and-feel derives from it. Message thread only.
*/
class PluginHeaderLookAndFeel : public BrevinFlatLookAndFeel
{
public:
    /** The flat colours, then the dark menu's. */
    PluginHeaderLookAndFeel();
    ~PluginHeaderLookAndFeel() override;

    /** The regular font at max (11, referenceHeight / 30). */
    juce::Font getPopupMenuFont() override;

    /** The menu font's height as a fraction of the editor's height. */
    const float popupMenuFontRatio = 1.0f / 30.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginHeaderLookAndFeel)
};

} // namespace brevin
