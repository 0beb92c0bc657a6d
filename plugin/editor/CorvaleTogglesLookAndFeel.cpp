/*
 * Paints small buttons in three independent steps: the background, then a text or a filled-path
 * icon on top. The constructor fills the instance's own colour table, and the drawing methods look
 * their colours up through the button, so a colour set on the button itself takes precedence. The
 * static helpers turn button sizes into corner sizes and areas without touching any state. Frozen
 * and disabled states change the background, while the toggle, pressed and hover states affect the
 * text and icon.
 */
#include "plugin/editor/CorvaleTogglesLookAndFeel.h"

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/FilledPathButton.h"
#include "plugin/editor/CorvaleColourIds.h"
#include "plugin/editor/CorvaleThemeColours.h"

CorvaleTogglesLookAndFeel::CorvaleTogglesLookAndFeel (bool dark)
{
    // Comes before the changes below, which would otherwise be overwritten by the theme's own
    // entries.
    setThemeColours (*this, dark ? darkTheme : lightTheme);

    if (dark)
    {
        setColour (juce::BubbleComponent::backgroundColourId, juce::Colours::black);
        setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xff808080));
        // Has to stay light grey, because isDarkTheme recognises the dark variant by this colour
        // when a disabled background is drawn.
        setColour (juce::TooltipWindow::textColourId, juce::Colours::lightgrey);
    }
    else
    {
        // Read back from the theme just written: light grey / 1.25, level 168. It replaces the
        // theme's near-black text, which would hardly show on the dark toggle background.
        const auto idle = findColour (brevin::widgetBackgroundColourId);
        setColour (juce::TextButton::textColourOffId, idle);
        setColour (brevin::filledPathButtonPathColourId, idle);
        setColour (brevin::filledPathButtonPathOverColourId, juce::Colours::lightgrey);
    }
}

CorvaleTogglesLookAndFeel::~CorvaleTogglesLookAndFeel() = default;

float CorvaleTogglesLookAndFeel::getCornerSize (int width, int height)
{
    // The shorter side decides, up to a cap of 6: a 30 x 10 button gets 0.75 x 4 = 3, and once
    // both sides reach 20 the result stays at 6.
    return 0.75f * juce::jmin (0.4f * (float) width, 0.4f * (float) height, 8.0f);
}

juce::Rectangle<int> CorvaleTogglesLookAndFeel::getTextArea (const juce::Button& button)
{
    const auto left = button.isConnectedOnLeft();
    const auto right = button.isConnectedOnRight();
    const auto top = button.isConnectedOnTop();
    const auto bottom = button.isConnectedOnBottom();

    return { right ? 2 : 0, bottom ? 1 : 0, button.getWidth() - (left ? 2 : 0) - (right ? 2 : 0),
             button.getHeight() - (top ? 1 : 0) - (bottom ? 1 : 0) };
}

juce::Rectangle<int> CorvaleTogglesLookAndFeel::getIconArea (int width, int height, juce::BorderSize<int> border)
{
    // A quarter of the width, but about 2 pixels when a quarter is less: width 20 gives 5, while
    // width 6 gives max (1, 2) = 2.
    const auto insetX = juce::jmax (width / 4, juce::jmin (2, juce::roundToInt (0.3 * width)));
    const auto insetY = juce::jmax (height / 4, juce::jmin (2, juce::roundToInt (0.3 * height)));

    // The border comes off after the clamp to zero, so a wide border can make the size negative;
    // drawFilledPathButtonPath checks for that before scaling.
    return { border.getLeft() + insetX, border.getTop() + insetY,
             juce::jmax (0, width - 2 * insetX) - border.getLeftAndRight(),
             juce::jmax (0, height - 2 * insetY) - border.getTopAndBottom() };
}

void CorvaleTogglesLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                      bool, bool)
{
    // The colour passed in is ignored. The lookup also goes through the button's parents, and a
    // frozen button takes the frozen colour whether it is on or off.
    auto c = button.findColour (isFrozen (button) ? (int) brevin::widgetFrozenValueColourId : (int) togglesBackgroundColourId, true);

    // Disabled means a slight shift towards white, weaker in the dark variant: level 34 becomes
    // about 36 there, and level 57 about 67 in the light one.
    if (! button.isEnabled())
        c = c.interpolatedWith (juce::Colours::white, isDarkTheme (*this) ? 0.01f : 0.05f);

    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const auto r = getCornerSize (button.getWidth(), button.getHeight());

    const auto left = button.isConnectedOnLeft();
    const auto right = button.isConnectedOnRight();
    const auto top = button.isConnectedOnTop();
    const auto bottom = button.isConnectedOnBottom();

    juce::Path path;
    // A corner stays round only if neither of its two edges is connected: a button joined on its
    // right alone loses both right-hand corners.
    path.addRoundedRectangle (0.0f, 0.0f, w, h, r, r, ! (left || top), ! (right || top), ! (left || bottom),
                              ! (right || bottom));

    g.setColour (c);
    g.fillPath (path);
}

void CorvaleTogglesLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button,
                                                bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // On or pressed wins over hover, so a switched-on button does not change its text colour under
    // the mouse.
    const auto id = button.getToggleState() || shouldDrawButtonAsDown ? (int) juce::TextButton::textColourOnId
                    : shouldDrawButtonAsHighlighted                   ? (int) togglesTextOverColourId
                                                                      : (int) juce::TextButton::textColourOffId;

    const auto colour = withAlphaTimes (button.findColour (id, true), button.isEnabled() ? 1.0f : 0.5f);

    // The font's own height is replaced, leaving its typeface and style: a button 20 high gets
    // text 14 high.
    g.setFont (getTextButtonFont (button, button.getHeight()).withHeight (0.7f * (float) button.getHeight()));
    g.setColour (colour);
    // At most two lines; the scale of 1.0 forbids squeezing the text horizontally to fit.
    g.drawFittedText (button.getButtonText(), getTextArea (button), juce::Justification::centred, 2, 1.0f);
}

void CorvaleTogglesLookAndFeel::drawFilledPathButtonPath (juce::Graphics& g, brevin::FilledPathButton& button,
                                                          bool isHighlighted, bool isDown, juce::BorderSize<int> border)
{
    const auto area = getIconArea (button.getWidth(), button.getHeight(), border).toFloat();
    const auto enabled = button.isEnabled();

    const auto active = button.getToggleState() || isDown;
    // A disabled button gets no hover look, but one that is on keeps its down path, at half alpha.
    const auto hover = ! active && enabled && isHighlighted;

    const auto& path = active ? button.downPath : hover ? button.overPath
                                                        : button.normalPath;
    const auto id = active  ? brevin::filledPathButtonPathDownColourId
                    : hover ? (int) brevin::filledPathButtonPathOverColourId
                            : brevin::filledPathButtonPathColourId;

    g.setColour (withAlphaTimes (button.findColour (id, false), enabled ? 1.0f : 0.5f));

    const auto bounds = path.getBounds();

    // A path without width or height, such as a straight line, would make the scale divide by
    // zero, so it is filled unscaled, as is any path whose area is under one pixel.
    if (bounds.getWidth() <= 0.0f || bounds.getHeight() <= 0.0f || area.getWidth() < 1.0f || area.getHeight() < 1.0f)
    {
        g.fillPath (path);
        return;
    }

    // Scaled with its proportions kept and centred, so a wide icon leaves space above and below.
    g.fillPath (path, path.getTransformToScaleToFit (area, true, juce::Justification::centred));
}
