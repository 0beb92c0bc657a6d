/*
 * Holds the editor's two colour tables and writes one of them into a look-and-feel. Each table
 * function works out a few shared shades, then returns pairs of colour id and colour;
 * setThemeColours picks a table by the flag and copies it over whatever the previous theme left.
 * The look-and-feel stores no theme flag: isDarkTheme recovers the theme from one of the written
 * colours, so that entry ties the tables and the test together.
 */
#include "plugin/editor/CorvaleThemeColours.h"

#include "framework/gui/BrevinColourIds.h"
#include "plugin/editor/CorvaleColourIds.h"

#include <utility>
#include <vector>

namespace
{
using juce::Colour;
namespace Colours = juce::Colours;

using ColourList = std::vector<std::pair<int, Colour>>;

// Opaque ARGB, shared by both themes, so a frozen control keeps its colour when the theme changes.
constexpr juce::uint32 frozenParameterColour = 0xff337cae;

// Carries the same ids as lightColours except the label's editing background. An id added to one
// table alone would keep its old value when the same look-and-feel switches to the other theme, so
// a new colour normally belongs in both.
ColourList darkColours()
{
    // Shared by switched-on text, pressed icons, rotary fills and highlighted menu items among
    // others, so a change here moves them together.
    const auto accent = Colour (0xffa56b2a);
    // darker divides each channel by 1 plus the amount: light grey is level 211, and 211 / 1.2
    // truncates to 175.
    const auto text = Colours::lightgrey.darker (0.2f);
    // The base is a pure grey, so withBrightness replaces its level altogether: 0.1 x 255 rounds
    // to 26, whatever grey the hex value gives.
    const auto menu = Colour (0xff191919).withBrightness (0.1f);

    // The menu's plain and highlighted backgrounds are the same shade here, so a highlighted item
    // differs by its accent text alone.
    return {
        { juce::TextButton::buttonColourId, Colours::transparentBlack },
        { juce::TextButton::buttonOnColourId, Colours::transparentBlack },
        { juce::TextButton::textColourOffId, text },
        { juce::TextButton::textColourOnId, accent },
        { juce::Label::backgroundColourId, Colours::transparentBlack },
        { juce::Label::textColourId, Colours::lightgrey.darker (0.35f).brighter (0.15f) },
        { juce::PopupMenu::textColourId, Colour (0xffaeaeae) },
        { juce::PopupMenu::headerTextColourId, menu },
        { juce::PopupMenu::backgroundColourId, menu },
        { juce::PopupMenu::highlightedTextColourId, accent },
        { juce::PopupMenu::highlightedBackgroundColourId, menu },
        { juce::BubbleComponent::backgroundColourId, Colour (0xff191919) },
        { juce::BubbleComponent::outlineColourId, Colours::grey },
        { juce::Slider::thumbColourId, Colour (0xff141414) },
        { juce::Slider::rotarySliderFillColourId, accent },
        { juce::Slider::textBoxTextColourId, text },
        { juce::Slider::textBoxHighlightColourId, accent },
        { juce::TooltipWindow::backgroundColourId, Colours::darkgrey },
        { juce::TooltipWindow::textColourId, Colours::lightgrey },
        { juce::TooltipWindow::outlineColourId, Colours::grey },
        { brevin::filledPathButtonBackgroundDownColourId, Colours::transparentBlack },
        { brevin::filledPathButtonBackgroundColourId, Colours::transparentBlack },
        { brevin::filledPathButtonBackgroundOverColourId, Colours::transparentBlack },
        { brevin::filledPathButtonPathDownColourId, accent },
        { brevin::filledPathButtonPathColourId, text },
        { brevin::filledPathButtonPathOverColourId, Colours::lightgrey },
        { brevin::buttonsDropDownListButtonColourId, Colours::transparentBlack },
        { brevin::buttonsDropDownListTextColourId, text },
        { brevin::widgetBackgroundColourId, Colours::lightgrey.darker (0.2f).darker (0.2f) },
        { titleLabelTextColourId, Colours::black.brighter (0.08f) },
        { backdropAreaSeparatorColourId, Colour (0xff303030) },
        { backdropBackgroundColourId, Colour (0xff999999) },
        { backdropModuleColourId, Colour (0xff161616) },
        { brevin::midiLearnOverlayActiveColourId, accent },
        { brevin::barAccentColourId, accent },
        { togglesBackgroundColourId, Colour (0xff222222) },
        { togglesTextOverColourId, Colours::lightgrey },
        { backdropSignalLineColourId, Colour (0xff202020) },
        { knobRimTopColourId, Colour (0xff282828) },
        { backdropTitleSeparatorColourId, Colour (0xff8a8a8a) },
        { knobRimBottomColourId, Colour (0xff202020) },
        { backdropLfoColourId, Colours::darkgrey.brighter (0.1f) },
        { brevin::midiLearnOverlayColourId, Colours::lightgrey },
    };
}

ColourList lightColours()
{
    const auto accent = Colour (0xffb07200);
    const auto text = Colour (0xff222222);
    // Used for the header text and for the highlighted item's background: 0.15 x 255 gives level
    // 38, against 162 (211 / 1.3) for the menu's own background.
    const auto menuHeader = Colour (0xff191919).withBrightness (0.15f);
    // Fills both the value bubble and the tooltip, level 191 (211 / 1.1); in the dark table the
    // two fills differ.
    const auto bubble = Colours::lightgrey.darker (0.1f);
    // brighter shrinks the distance to white: 255 - 255 / 1.4 leaves level 72, so black becomes a
    // dark grey.
    const auto outline = Colours::black.brighter (0.4f);

    return {
        { juce::TextButton::buttonColourId, Colours::transparentBlack },
        { juce::TextButton::buttonOnColourId, Colours::transparentBlack },
        { juce::TextButton::textColourOffId, text },
        { juce::TextButton::textColourOnId, accent },
        { juce::Label::backgroundColourId, Colours::transparentBlack },
        { juce::Label::textColourId, text },
        { juce::Label::backgroundWhenEditingColourId, Colours::grey },
        { juce::PopupMenu::textColourId, Colour (0xffaeaeae) },
        { juce::PopupMenu::headerTextColourId, menuHeader },
        { juce::PopupMenu::backgroundColourId, Colours::lightgrey.darker (0.3f) },
        { juce::PopupMenu::highlightedTextColourId, accent },
        { juce::PopupMenu::highlightedBackgroundColourId, menuHeader },
        { juce::BubbleComponent::backgroundColourId, bubble },
        { juce::BubbleComponent::outlineColourId, outline },
        { juce::Slider::thumbColourId, Colour (0xff353535) },
        { juce::Slider::rotarySliderFillColourId, accent },
        { juce::Slider::textBoxTextColourId, text },
        { juce::Slider::textBoxHighlightColourId, accent },
        { juce::TooltipWindow::backgroundColourId, bubble },
        { juce::TooltipWindow::textColourId, Colours::black },
        { juce::TooltipWindow::outlineColourId, outline },
        { brevin::filledPathButtonBackgroundDownColourId, Colours::transparentBlack },
        { brevin::filledPathButtonBackgroundColourId, Colours::transparentBlack },
        { brevin::filledPathButtonBackgroundOverColourId, Colours::transparentBlack },
        { brevin::filledPathButtonPathDownColourId, accent },
        { brevin::filledPathButtonPathColourId, text },
        { brevin::filledPathButtonPathOverColourId, Colours::darkgrey },
        { brevin::buttonsDropDownListButtonColourId, Colours::transparentBlack },
        { brevin::buttonsDropDownListTextColourId, text },
        { brevin::widgetBackgroundColourId, Colours::lightgrey.darker (0.25f) },
        { titleLabelTextColourId, Colours::grey.brighter (0.4f) },
        { backdropAreaSeparatorColourId, Colour (0xff909090) },
        { backdropBackgroundColourId, Colour (0xff333333) },
        { backdropModuleColourId, Colours::lightgrey.darker (0.3f) },
        { brevin::midiLearnOverlayActiveColourId, accent },
        { brevin::barAccentColourId, accent },
        { togglesBackgroundColourId, Colour (0xff393939) },
        { togglesTextOverColourId, Colours::lightgrey },
        { backdropSignalLineColourId, Colour (0xffaaaaaa) },
        { knobRimTopColourId, Colour (0xff444444) },
        { backdropTitleSeparatorColourId, Colour (0xff4a4a4a) },
        { knobRimBottomColourId, Colour (0xff404040) },
        { backdropLfoColourId, Colours::grey.darker (0.3f) },
        { brevin::midiLearnOverlayColourId, Colour (0xff4169dd) },
    };
}
} // namespace

// May be called again on the same instance to switch themes. Colours that the caller changed after
// an earlier call are overwritten if their id is in the table, so such changes have to be made
// again afterwards.
void setThemeColours (juce::LookAndFeel& lookAndFeel, int themeFlag)
{
    // Neither table contains this id, so the loop below cannot replace it.
    lookAndFeel.setColour (brevin::widgetFrozenValueColourId, Colour (frozenParameterColour));

    // The chosen table is a temporary that the range-for keeps alive until the loop ends, so the
    // references into it stay valid.
    for (const auto& [id, colour] : themeFlag == darkTheme ? darkColours() : lightColours())
        lookAndFeel.setColour (id, colour);
}

// Compares for exact equality. Changing the dark table's tooltip text, or giving the light table
// the same light grey, would make this answer wrong for every caller unless the test changes too.
bool isDarkTheme (const juce::LookAndFeel& lookAndFeel)
{
    return lookAndFeel.findColour (juce::TooltipWindow::textColourId) == Colours::lightgrey;
}
