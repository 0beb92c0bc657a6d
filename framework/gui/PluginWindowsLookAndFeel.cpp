/*
 * Paints windows, buttons, tick boxes, text editors and combo boxes in a light rounded style, with
 * an accent colour for selections and active parts. The constructor starts from the colours the
 * base class has set, takes the accent from them and writes a table of derived colours over them.
 * After that JUCE calls the draw methods one by one while painting; they keep no state between
 * calls and take everything from their arguments, the component's colours and the inherited font
 * and hairline measures. Disabled controls are mostly shown by lowering alpha, and sizes scale
 * with the height of the control.
 */
#include "framework/gui/PluginWindowsLookAndFeel.h"

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/GenericComponentAnimator.h"

#include <cmath>

namespace brevin
{

namespace
{
using juce::Colour;
namespace Colours = juce::Colours;

/** The colour with its alpha multiplied: round (f alpha), at most 255. */
Colour alphaTimes (Colour c, float f)
{
    // The clamp comes before the narrowing to eight bits, so a factor above 1 saturates instead of
    // wrapping. An alpha of 128 with f = 0.5 gives 64.
    return c.withAlpha ((juce::uint8) juce::jlimit (0, 255, juce::roundToInt ((double) f * (double) c.getAlpha())));
}

/** A rectangle path whose corners are rounded except those on the given flat sides. */
juce::Path roundedExcept (juce::Rectangle<float> r, float corner, bool flatLeft, bool flatRight)
{
    juce::Path path;
    // The four flags run top left, top right, bottom left, bottom right, so each side's flag
    // appears twice and flattens both of its corners.
    path.addRoundedRectangle (r.getX(), r.getY(), r.getWidth(), r.getHeight(), corner, corner, ! flatLeft, ! flatRight,
                              ! flatLeft, ! flatRight);
    return path;
}

/** The component's accent: its own widgetValueColourId, else its look-and-feel's. */
Colour accentOf (const juce::Component& component)
{
    // The false keeps parent components out of the search: an accent set on a parent does not
    // reach its children this way.
    return component.findColour (widgetValueColourId, false);
}
} // namespace

// The accent is the only input, so the same accent gives the same table. Selection and highlight
// rows follow it; the greys, black, white and blue are fixed.
std::vector<std::pair<int, juce::uint32>> PluginWindowsLookAndFeel::getWindowsColourSettings (Colour accent)
{
    const auto argb = [] (Colour c)
    { return c.getARGB(); };
    // Light grey is 211 per channel, and this lifts it to about 226. Text editors, trees and popup
    // menus share it, so they stand out slightly from the plain light grey of the preset table.
    const auto editorBackground = argb (Colours::lightgrey.brighter (0.5f));
    const auto outline = argb (Colours::lightgrey.darker (0.15f));

    return {
        { juce::Label::textColourId, argb (Colours::black) },
        { juce::TextButton::textColourOffId, argb (Colours::white) },
        { juce::TextButton::textColourOnId, argb (Colours::white) },
        { juce::TextButton::textColourOnId, argb (Colours::white) },
        { juce::TextButton::buttonColourId, argb (Colours::darkgrey.darker (0.4f)) },
        { juce::TextEditor::outlineColourId, outline },
        { juce::TextEditor::focusedOutlineColourId, argb (accent) },
        { juce::ListBox::outlineColourId, outline },
        { juce::TextEditor::backgroundColourId, editorBackground },
        { presetsTableBackgroundColourId, argb (Colours::lightgrey) },
        { juce::ListBox::backgroundColourId, argb (Colours::transparentWhite) },
        { presetInfoBackgroundColourId, argb (Colours::lightgrey) },
        { juce::TreeView::backgroundColourId, editorBackground },
        { juce::TextEditor::highlightColourId, argb (accent) },
        { juce::TreeView::selectedItemBackgroundColourId, argb (accent) },
        { juce::DirectoryContentsDisplayComponent::highlightColourId, argb (accent) },
        { presetsTableSelectedCellColourId, argb (accent.brighter (0.3f)) },
        { presetsTableSelectedRowColourId, argb (accent) },
        { juce::PopupMenu::backgroundColourId, editorBackground },
        { juce::PopupMenu::textColourId, argb (Colours::darkgrey.darker (1.0f)) },
        { juce::PopupMenu::highlightedTextColourId, argb (Colours::black) },
        { juce::PopupMenu::highlightedBackgroundColourId, argb (accent) },
        { juce::ComboBox::arrowColourId, argb (Colours::black) },
        { juce::CaretComponent::caretColourId, argb (Colours::grey) },
        { filledPathButtonPathDownColourId, argb (accent.darker (0.4f)) },
        { juce::HyperlinkButton::textColourId, argb (Colours::blue) },
    };
}

// The base constructor has already run, so its colours are there to be read. The derived colours
// are fixed here: changing widgetValueColourId later alters what accentOf returns while painting,
// but not these table entries until they are set again.
PluginWindowsLookAndFeel::PluginWindowsLookAndFeel()
{
    // The accent as the flat settings left it (black when the table lacks it).
    const auto accent = isColourSpecified (widgetValueColourId) ? findColour (widgetValueColourId) : Colours::black;

    for (const auto& [id, argb] : getWindowsColourSettings (accent))
        setColour (id, Colour (argb));
}

PluginWindowsLookAndFeel::~PluginWindowsLookAndFeel() = default;

//==============================================================================
void PluginWindowsLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                     const Colour& backgroundColour, bool shouldDrawButtonAsHighlighted,
                                                     bool shouldDrawButtonAsDown)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    // The half-pixel inset puts the edges on pixel centres, and the lower limit of 0 keeps a
    // button without width or height from giving a negative size.
    const juce::Rectangle<float> r (0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f));
    // A fifth of the height in whole pixels: 24 high gives 4.8, so 5, while a button 2 high gets 0
    // and stays square.
    const auto corner = (float) juce::roundToInt (0.2 * (double) button.getHeight());

    auto colour = backgroundColour.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f);

    if (! button.isEnabled())
        colour = alphaTimes (colour, 0.5f);

    // Down wins over highlighted when both are set. The contrast goes towards black or white
    // depending on the colour's brightness, so the feedback shows on dark and light buttons alike.
    if (shouldDrawButtonAsDown || shouldDrawButtonAsHighlighted)
        colour = colour.contrasting (shouldDrawButtonAsDown ? 0.2f : 0.05f);

    g.setColour (colour);

    // Only a connection on the left or right flattens corners; top and bottom ones are ignored.
    const auto flatLeft = button.isConnectedOnLeft();
    const auto flatRight = button.isConnectedOnRight();

    // A button joined on both sides, in the middle of a row, gets four square corners and so meets
    // its neighbours without notches.
    if (flatLeft || flatRight)
        g.fillPath (roundedExcept (r, corner, flatLeft, flatRight));
    else
        g.fillRoundedRectangle (r, corner);
}

juce::Font PluginWindowsLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return regularFont.withHeight (0.75f * (float) buttonHeight);
}

void PluginWindowsLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                                                 bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // Everything follows from the height. For h = 24 the font height f is 18 and the box side t is
    // 16; the box starts at x = 6 and y = 4 and ends at 22, and the text starts at 9 + 16 = 25.
    const auto h = button.getHeight();
    const auto f = 0.75f * (float) h;
    const auto t = juce::roundToInt (0.9 * (double) f);

    drawTickBox (g, button, f / 3.0f, (float) juce::roundToInt (0.5 * (double) (h - t)), (float) t, (float) t,
                 button.getToggleState(), button.isEnabled(), shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);

    if (button.getButtonText().isEmpty())
        return;

    auto colour = button.findColour (juce::ToggleButton::textColourId, false);

    if (! button.isEnabled())
        colour = colour.withMultipliedAlpha (0.5f);

    const auto x = juce::roundToInt (0.5 * (double) f) + t;
    g.setColour (colour);
    g.setFont (regularFont.withHeight (f));
    // The width leaves out the box and a two-pixel right margin. Long text may wrap to as many as
    // 10 lines, and the minimum scale of 0 selects JUCE's default limit for squeezing it.
    g.drawFittedText (button.getButtonText(), x, 0, button.getWidth() - x - 2, h, juce::Justification::centredLeft, 10,
                      0.0f);
}

void PluginWindowsLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float w,
                                            float h, bool ticked, bool isEnabled, bool shouldDrawButtonAsHighlighted,
                                            bool shouldDrawButtonAsDown)
{
    // The component's own state governs the box, its outline and the animation; the isEnabled
    // argument only picks the colour of the tick.
    const auto enabled = component.isEnabled();
    auto base = accentOf (component).withAlpha ((juce::uint8) (enabled ? 0xff : 0x80));
    base = base.withMultipliedSaturation (component.isMouseButtonDown() ? 1.5f : 1.0f);

    // The unit is an eighth of the height, and c is two units. It serves both as corner radius and
    // as the total margin around the tick: a 16 by 16 box has q = 2, c = 4 and a 12 by 12 room for
    // the tick.
    const auto q = h / 8.0f;
    const auto c = 2.0f * q;
    const auto i = getHairlineInset();
    const auto l = getHairlineThickness();
    const juce::Rectangle<float> box (x, y, w, h);
    const juce::Rectangle<float> inset (x + i, y + i, juce::jmax (0.0f, w - 2.0f * i), juce::jmax (0.0f, h - 2.0f * i));
    // Null for a component that is not a button; it then counts as outside a radio group and as
    // changing on release.
    auto* button = dynamic_cast<juce::Button*> (&component);

    // The box.
    const auto idleAlpha = (juce::uint8) (enabled ? 255 : 128);

    if (! ticked)
    {
        const auto b = Colours::lightgrey.brighter (shouldDrawButtonAsHighlighted ? 0.8f : 0.4f).withAlpha (idleAlpha);
        // The gradient ends after one unit and the plain colour continues below, which leaves a
        // thin shadow along the top and makes the empty box look sunken.
        g.setGradientFill (juce::ColourGradient::vertical (b.darker (0.2f), y, b, y + q));
    }
    else
    {
        // A ticked radio button does not light up under the mouse, since clicking it again leaves
        // it ticked.
        const auto inRadioGroup = button != nullptr && button->getRadioGroupId() != 0;
        g.setColour (shouldDrawButtonAsHighlighted && ! inRadioGroup ? base.brighter (0.2f) : base);
    }

    g.fillRoundedRectangle (box, c);

    // Its outline.
    if (! ticked && ! shouldDrawButtonAsDown)
    {
        g.setColour (Colours::grey.darker (0.15f).withAlpha (idleAlpha));
        g.drawRoundedRectangle (inset, c, l);
    }
    else if (! ticked)
    {
        // An empty box held down takes a full one-pixel accent outline instead of the grey
        // hairline, so the press is visible before the state changes.
        g.setColour (base.darker (0.4f));
        g.drawRoundedRectangle ({ x + 0.5f, y + 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f) }, c, 1.0f);
    }
    else
    {
        g.setColour (base.darker (0.4f));
        g.drawRoundedRectangle (inset, c, l);
    }

    // How far a press or release has gone; a box at rest shows its state (m = 1).
    const auto* animator = GenericComponentAnimator::findAnimator (component);
    const auto animating = animator != nullptr && animator->getState() != ComponentMouseAnimator::idle;
    // This picks the phase to follow: the toggle state changes on press for such a button and on
    // release for the others, and the tick must move along with that change.
    const auto triggeredOnPress = button != nullptr && button->getTriggeredOnMouseDown();
    auto m = 1.0f;

    // With an animator, a disabled or idle box keeps m = 1. Without one, holding an enabled button
    // that changes on release sets m to 0, which the scale below turns into a full tick for an
    // unticked box and none for a ticked one.
    if (animator != nullptr)
    {
        if (enabled && animating)
            m = juce::jlimit (0.0f, 1.0f, animator->getProgress (triggeredOnPress ? ComponentMouseAnimator::down : ComponentMouseAnimator::up));
    }
    else if (! triggeredOnPress && shouldDrawButtonAsDown && enabled)
    {
        // A button that changes on release shows the coming state while it is held.
        m = 0.0f;
    }

    // Ends the call for an unticked box at rest, and also drops the last fifth of a shrinking
    // tick, where it would be a speck.
    if (m > 0.8f && ! ticked)
        return;

    // The tick grows with m when the box is ticked and shrinks with it when it is not. In a room
    // of 12 by 12, m = 0.25 gives a 3 by 3 area while ticking and 9 by 9 while unticking.
    const auto s = ticked ? m : 1.0f - m;
    const juce::Rectangle<float> room (x + q, y + q, juce::jmax (0.0f, w - c), juce::jmax (0.0f, h - c));
    const auto area = room.withSizeKeepingCentre (room.getWidth() * s, room.getHeight() * s);

    // A scale of 0 or a tiny box leaves no area, and the path could not be fitted into it.
    if (area.isEmpty())
        return;

    // The height given here does not matter, because the transform scales the shape to the area
    // with its proportions kept.
    auto tick = getTickShape (1.0f);
    g.setColour (isEnabled ? Colours::black : Colours::grey);
    g.fillPath (tick, tick.getTransformToScaleToFit (area, true));
}

void PluginWindowsLookAndFeel::drawDrawableButton (juce::Graphics&, juce::DrawableButton&, bool, bool)
{
    // The drawables paint themselves.
}

void PluginWindowsLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height,
                                                         juce::TextEditor& editor)
{
    // Rounded: the corners show what lies behind.
    editor.setOpaque (false);
    g.setColour (editor.findColour (juce::TextEditor::backgroundColourId));
    // The radius of 3 is the same as in drawTextEditorOutline; change both together, or the fill
    // shows outside the outline at the corners.
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 3.0f);
}

void PluginWindowsLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height,
                                                      juce::TextEditor& editor)
{
    if (! editor.isEnabled())
        return;

    // A read-only editor never shows the focus colour: it takes no text.
    const auto focused = editor.hasKeyboardFocus (true) && ! editor.isReadOnly();
    const auto i = getHairlineInset();

    g.setColour (editor.findColour (focused ? juce::TextEditor::focusedOutlineColourId : juce::TextEditor::outlineColourId));
    g.drawRoundedRectangle (i, i, juce::jmax (0.0f, (float) width - 2.0f * i), juce::jmax (0.0f, (float) height - 2.0f * i),
                            3.0f, getHairlineThickness());
}

void PluginWindowsLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int buttonX, int buttonY,
                                             int buttonW, int buttonH, juce::ComboBox& box)
{
    const auto enabled = box.isEnabled();
    const auto alpha = (juce::uint8) juce::roundToInt (255.0 * (enabled ? 1.0 : 0.5));
    // A fifth of the height up to 4 pixels: 10 high gives 2, and from 20 upwards it stays 4.
    const auto c = juce::jmin (4.0f, 0.2f * (float) height);
    // Children count too, because the label covers most of the box and would otherwise end the
    // hover.
    const auto hover = box.isMouseOver (true);
    const auto i = getHairlineInset();
    const auto l = getHairlineThickness();
    const auto w = (float) width;
    const auto h = (float) height;

    g.setColour (Colours::lightgrey.brighter (hover ? 0.8f : 0.4f).withAlpha (alpha));
    // The fill stops one pixel short of the bottom, which leaves room for the lighter line.
    g.fillRoundedRectangle (0.0f, 0.0f, w, h - 1.0f, c);

    // The outline, with a lighter line just below its bottom edge.
    const auto o = Colours::grey.darker (0.15f).withAlpha (alpha);

    if (enabled)
    {
        g.setColour (o.brighter (1.5f));
        // Drawn first and 2i taller than the dark outline that follows. For a height of 24 its
        // bottom edge lies at 23 + i and the dark one's at 23 - i; the top and sides coincide and
        // get covered, so only the lower edge stays light.
        g.drawRoundedRectangle (i, i, juce::jmax (0.0f, w - 2.0f * i), juce::jmax (0.0f, h - 1.0f), c, l);
    }

    g.setColour (o);
    g.drawRoundedRectangle (i, i, juce::jmax (0.0f, w - 2.0f * i), juce::jmax (0.0f, h - 1.0f - 2.0f * i), c, l);

    // The arrow button in the accent, rounded on its right.
    const auto accent = accentOf (box).withAlpha (alpha);
    // Placed from the box's right edge and full height, with the same radius c as the box, so that
    // its right corners follow the box outline.
    const juce::Rectangle<float> buttonOutline ((float) (width - buttonW) + i, i, juce::jmax (0.0f, (float) buttonW - 2.0f * i),
                                                juce::jmax (0.0f, h - 1.0f - 2.0f * i));
    g.setColour (accent.darker (0.4f));
    g.strokePath (roundedExcept (buttonOutline, c, true, false), juce::PathStrokeType (l));

    const juce::Rectangle<float> button ((float) buttonX + 0.5f, (float) buttonY + 0.5f, (float) buttonW - 1.0f,
                                         (float) buttonH - 1.0f);
    g.setColour (hover ? accent.brighter (0.2f) : accent);
    g.fillPath (roundedExcept (button, c, true, false));

    const auto bx = (float) buttonX;
    const auto by = (float) buttonY;
    const auto bw = (float) buttonW;
    const auto bh = (float) buttonH;
    juce::Path arrows;
    // Two triangles, one pointing up and one down, mirrored about the middle. In a 20 by 20 button
    // the upper one spans y from 5 to 9, the lower one 11 to 15, and both span x from 6 to 14.
    arrows.addTriangle (bx + 0.5f * bw, by + 0.25f * bh, bx + 0.7f * bw, by + 0.45f * bh, bx + 0.3f * bw, by + 0.45f * bh);
    arrows.addTriangle (bx + 0.5f * bw, by + 0.75f * bh, bx + 0.7f * bw, by + 0.55f * bh, bx + 0.3f * bw, by + 0.55f * bh);
    g.setColour (alphaTimes (box.findColour (juce::ComboBox::arrowColourId, false), enabled ? 1.0f : 0.3f));
    g.fillPath (arrows);
}

void PluginWindowsLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // JUCE hands drawComboBox the space right of this label as the arrow button, so this width
    // also sizes the button. A box of 100 by 24 gets a label 79 wide that ends at x = 80, which
    // leaves 20 for the arrows.
    label.setBounds (1, 1, box.getWidth() - box.getHeight() + 3, box.getHeight() - 3);
    label.setFont (getComboBoxFont (box));
}

void PluginWindowsLookAndFeel::drawCornerResizer (juce::Graphics& g, int w, int h, bool isMouseOver, bool isMouseDragging)
{
    const auto fw = (float) w;
    const auto fh = (float) h;
    // Black at about a tenth of full opacity, so the grip darkens whatever lies behind it.
    const auto shade = Colour (0x1a000000);

    juce::Path corner;
    corner.addTriangle (fw, 4.0f, fw, fh, 4.0f, fh);
    g.setColour (isMouseOver || isMouseDragging ? shade.brighter (0.2f) : shade);
    g.fillPath (corner);

    g.setColour (shade);
    g.drawLine (3.0f, fh, fw, 3.0f, 1.0f);
}

void PluginWindowsLookAndFeel::drawResizableFrame (juce::Graphics& g, int w, int h, const juce::BorderSize<int>& border)
{
    if (border.isEmpty())
        return;

    const juce::Graphics::ScopedSaveState saved (g);
    // Cuts the content area out of the clip so that the outlines touch only the border. The saved
    // state above restores the caller's clip on return, so it must come first.
    g.excludeClipRegion ({ border.getLeft(), border.getTop(), w - border.getLeftAndRight(), h - border.getTopAndBottom() });

    const auto i = getHairlineInset();
    const auto l = getHairlineThickness();
    const auto fw = (float) w;
    const auto fh = (float) h;
    // One pixel more than the content on each side, so the inner outline falls just outside the
    // excluded area. With w = 200 and borders of 4 it is 194 wide and runs from 3 to 197. The
    // limit of -2 makes the width 0, not negative, when the borders exceed the window.
    const auto innerW = (float) (juce::jmax (-2, w - border.getLeftAndRight()) + 2);
    const auto innerH = (float) (juce::jmax (-2, h - border.getTopAndBottom()) + 2);

    g.setColour (Colours::white.withAlpha ((juce::uint8) 0x4c));
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (0.0f, fw - 1.0f), juce::jmax (0.0f, fh - 1.0f), 4.0f, 1.0f);

    g.setColour (Colours::black.withAlpha ((juce::uint8) 0x4c));
    // Lies over the outer part of the white ring just drawn; in the opposite order the white would
    // wash out this dark edge.
    g.drawRoundedRectangle (i, i, juce::jmax (0.0f, fw - 2.0f * i), juce::jmax (0.0f, fh - 2.0f * i), 4.0f, l);

    g.setColour (Colours::white.withAlpha ((juce::uint8) 0x4c));
    g.drawRoundedRectangle ((float) border.getLeft() - 1.0f + i, (float) border.getTop() - 1.0f + i,
                            juce::jmax (0.0f, innerW - 2.0f * i), juce::jmax (0.0f, innerH - 2.0f * i), 4.0f, l);
}

void PluginWindowsLookAndFeel::fillResizableWindowBackground (juce::Graphics& g, int w, int h,
                                                              const juce::BorderSize<int>&, juce::ResizableWindow& window)
{
    g.setColour (window.findColour (juce::ResizableWindow::backgroundColourId));
    // The radius of 4 recurs in the window border, the frame and the title bar's top corners; they
    // must agree for the window's corners to line up.
    g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 4.0f);
}

void PluginWindowsLookAndFeel::drawResizableWindowBorder (juce::Graphics& g, int w, int h, const juce::BorderSize<int>&,
                                                          juce::ResizableWindow& window)
{
    g.setColour (window.findColour (juce::ResizableWindow::backgroundColourId));
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (0.0f, (float) w - 1.0f), juce::jmax (0.0f, (float) h - 1.0f), 4.0f, 1.0f);
}

void PluginWindowsLookAndFeel::drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int w,
                                                           int h, int titleSpaceX, int titleSpaceW,
                                                           const juce::Image* icon, bool drawTitleTextOnLeft)
{
    if (w * h == 0)
        return;

    const auto background = window.findColour (juce::ResizableWindow::backgroundColourId);
    const auto active = window.isActiveWindow();

    // The bar, its top corners rounded, darkening downwards (more while the window is active).
    juce::Path bar;
    // The bottom corners stay square so that the bar meets the content below it without gaps.
    bar.addRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 4.0f, 4.0f, true, true, false, false);
    g.setGradientFill (juce::ColourGradient::vertical (background, 0.0f, background.contrasting (active ? 0.11f : 0.05f),
                                                       (float) h));
    g.fillPath (bar);

    const auto font = regularFont.withHeight (0.65f * (float) h);
    // Rounded up, so that a fraction of a pixel lost does not shorten a title that would fit.
    const auto textWidth = (int) std::ceil (font.getStringWidthFloat (window.getName()));
    auto iconW = 0;
    auto iconH = 0;

    // An invalid image has no height, and the width calculation below divides by it.
    if (icon != nullptr && icon->isValid())
    {
        iconH = (int) font.getHeight();
        // Multiplies before dividing to keep the integer ratio. A 32 by 32 icon at iconH = 16
        // gives 16 + 4 = 20; centred in that width, it has 2 pixels free on either side.
        iconW = icon->getWidth() * iconH / icon->getHeight() + 4;
    }

    // From here to the icon drawing, textW covers icon and title together, so both are placed as
    // one block.
    auto textW = juce::jmin (titleSpaceW, textWidth + iconW);
    // Centres on the whole bar, not on the title space, and then keeps the block inside that
    // space. With w = 300 and a space from 10 to 210, a block of 180 would start at 60 and end at
    // 240, so the next step moves it back to 30. As textW is at most titleSpaceW, that step cannot
    // push it left of titleSpaceX.
    auto textX = drawTitleTextOnLeft ? titleSpaceX : juce::jmax (titleSpaceX, (w - textW) / 2);

    if (textX + textW > titleSpaceX + titleSpaceW)
        textX = titleSpaceX + titleSpaceW - textW;

    if (iconW > 0)
    {
        g.setOpacity (active ? 1.0f : 0.6f);
        g.drawImageWithin (*icon, textX, (h - iconH) / 2, iconW, iconH, juce::RectanglePlacement::centred, false);
        // The title gets what the icon leaves over.
        textX += iconW;
        textW -= iconW;
    }

    // A text colour set on the window or in this look-and-feel is used as it is, active or not;
    // only the fallback, contrasted from the background, fades for an inactive window.
    if (window.isColourSpecified (juce::DocumentWindow::textColourId) || isColourSpecified (juce::DocumentWindow::textColourId))
        g.setColour (window.findColour (juce::DocumentWindow::textColourId));
    else
        g.setColour (background.contrasting (active ? 0.7f : 0.4f));

    g.setFont (font);
    // The last argument lets a title that was cut to the available space end in an ellipsis.
    g.drawText (window.getName(), textX, 0, textW, h, juce::Justification::centredLeft, true);
}

} // namespace brevin
