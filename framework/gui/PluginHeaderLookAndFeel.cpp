/*
 * Overrides a few flat-style menu colours after the base constructor has set them, and scales the
 * menu font with the editor.
 */
#include "framework/gui/PluginHeaderLookAndFeel.h"

#include "framework/gui/BrevinColourIds.h"

namespace brevin
{

PluginHeaderLookAndFeel::PluginHeaderLookAndFeel()
{
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff191919));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff191919));
    setColour (juce::PopupMenu::headerTextColourId, juce::Colour (0xff191919));
    setColour (juce::PopupMenu::textColourId, juce::Colour (0xffaeaeae));
    setColour (popupMenuSectionHeaderBackgroundColourId, juce::Colour (0xffaaaaaa));
}

PluginHeaderLookAndFeel::~PluginHeaderLookAndFeel() = default;

// Heights up to 330 give the minimum of 11; a height of 600 gives 20.
juce::Font PluginHeaderLookAndFeel::getPopupMenuFont()
{
    return regularFont.withHeight (juce::jmax (11.0f, (float) referenceHeight * popupMenuFontRatio));
}

} // namespace brevin
