/*
 * Paints the two-tone window background and the flat tabs, with outlines one hairline thick.
 * Hovering a tab that is not in front fades its fill lighter and its text darker by the same
 * animated amount. With no overlap between tabs, the line at a tab's right edge also serves as its
 * neighbour's left border.
 */
#include "framework/gui/AboutAndPrefsLookAndFeel.h"

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/GenericComponentAnimator.h"

namespace brevin
{

AboutAndPrefsLookAndFeel::AboutAndPrefsLookAndFeel()
{
    // The base constructor has already run, so this lookup sees the colours it set. The value is
    // copied: changing widgetValueColourId later does not move the highlight.
    setColour (juce::PopupMenu::highlightedBackgroundColourId, findColour (widgetValueColourId));
}

AboutAndPrefsLookAndFeel::~AboutAndPrefsLookAndFeel() = default;

void AboutAndPrefsLookAndFeel::fillResizableWindowBackground (juce::Graphics& g, int w, int h,
                                                              const juce::BorderSize<int>&, juce::ResizableWindow& window)
{
    // The upper half (the tabs and the title) a shade darker than the lower.
    const auto background = window.findColour (juce::ResizableWindow::backgroundColourId);
    // Kept as a float so that both halves meet exactly at odd heights, for instance at 150.5 for a
    // height of 301.
    const auto half = 0.5f * (float) h;

    g.setColour (background.darker (0.15f));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) w, half, 4.0f);
    g.setColour (background);
    g.fillRoundedRectangle (0.0f, half, (float) w, half, 4.0f);
}

int AboutAndPrefsLookAndFeel::getTabButtonOverlap (int)
{
    return 0;
}

void AboutAndPrefsLookAndFeel::drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver,
                                              bool isMouseDown)
{
    const auto area = button.getActiveArea();
    const auto tabColour = button.getTabBackgroundColour();
    const auto orientation = button.getTabbedButtonBar().getOrientation();
    // Divisor for the text's colour channels; it stays 1 for the front tab, whose text is not
    // darkened.
    auto k = 1.0f;

    if (button.getToggleState())
    {
        g.setColour (tabColour);
    }
    else
    {
        // With t going from 0 to 1, the fill goes from the darkened tab colour to a brighter one,
        // and k from 1 to 1.5.
        const auto t = GenericComponentAnimator::getHoverAmount (button, isMouseOver);
        g.setColour (tabColour.darker (0.1f).brighter (0.2f * t));
        k = 1.0f + 0.5f * t;
    }

    g.fillRect (area);

    // Hairlines on the top, bottom and right where they do not face the tab area; none on the
    // left, so that neighbouring tabs share one line.
    g.setColour (button.findColour (juce::TabbedButtonBar::tabOutlineColourId, false));
    const auto l = getHairlineThickness();
    // Each strip is cut off this rectangle, so a later strip starts where the earlier ones end and
    // no corner is painted twice, which would show with a translucent outline colour.
    auto edges = area.toFloat();

    if (orientation != juce::TabbedButtonBar::TabsAtBottom)
        g.fillRect (edges.removeFromTop (juce::jmin (l, edges.getHeight())));

    if (orientation != juce::TabbedButtonBar::TabsAtTop)
        g.fillRect (edges.removeFromBottom (juce::jmin (l, edges.getHeight())));

    if (orientation != juce::TabbedButtonBar::TabsAtLeft)
        g.fillRect (edges.removeFromRight (juce::jmin (l, edges.getWidth())));

    auto colour = getTabTextColour (button, tabColour);

    const auto factor = ! button.isEnabled() ? 0.3f : (isMouseOver || isMouseDown ? 1.0f : 0.8f);
    // At full hover k is 1.5, so a channel of 240 becomes 160. Alpha is left out here and scaled
    // on its own below.
    colour = juce::Colour ((juce::uint8) ((float) colour.getRed() / k), (juce::uint8) ((float) colour.getGreen() / k),
                           (juce::uint8) ((float) colour.getBlue() / k), colour.getAlpha());
    // An opaque text gets alpha 204 at rest (0.8 of 255) and 255 under the mouse; a disabled tab
    // stays at 0.3 even when hovered.
    colour = colour.withAlpha ((juce::uint8) juce::jlimit (0, 255, juce::roundToInt ((double) factor * colour.getAlpha())));

    drawTabText (g, button, colour);
}

void AboutAndPrefsLookAndFeel::drawTabAreaBehindFrontButton (juce::TabbedButtonBar& bar, juce::Graphics& g, int w, int h)
{
    const auto l = getHairlineThickness();
    const auto fw = (float) w;
    const auto fh = (float) h;

    // The false stops the lookup from going to parent components; the bar's own colour or the
    // look-and-feel's is used.
    g.setColour (bar.findColour (juce::TabbedButtonBar::tabOutlineColourId, false));

    // The strips run along the bar's two long sides: left and right when it is vertical, otherwise
    // top and bottom. Subtracting l keeps the far strip inside the bounds.
    if (bar.isVertical())
    {
        g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, l, fh));
        g.fillRect (juce::Rectangle<float> (fw - l, 0.0f, l, fh));
    }
    else
    {
        g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, fw, l));
        g.fillRect (juce::Rectangle<float> (0.0f, fh - l, fw, l));
    }
}

} // namespace brevin
