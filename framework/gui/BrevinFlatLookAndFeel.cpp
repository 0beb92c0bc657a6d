/*
 * Draws JUCE's standard widgets and the framework's path buttons in a flat style, and lays out
 * sliders and the about box. The constructor loads a colour table, and the drawing methods look
 * the colours up again through the component, so a colour set on a single component wins. Hover,
 * press and release effects take their progress from the component's GenericComponentAnimator. A
 * widget whose parameter is frozen swaps its value colour for the frozen one. Slider layout, track
 * and thumb all rely on getSliderThumbRadius, so a change there moves all three together.
 */
#include "framework/gui/BrevinFlatLookAndFeel.h"

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinSlider.h"
#include "framework/gui/FilledPathButton.h"
#include "framework/gui/GenericComponentAnimator.h"
#include "framework/gui/PluginWidget.h"
#include "framework/gui/PresetNameButtonMarker.h"
#include "framework/gui/TooltipDisplayComponent.h"

#include <cmath>

namespace brevin
{

namespace
{
using juce::Colour;
namespace Colours = juce::Colours;
using Style = juce::Slider::SliderStyle;

/** The colour with its alpha byte replaced: round (255 a), 0 at or below 0, 255 at or above 1. */
Colour atOpacity (Colour c, float a)
{
    // The two ends are dealt with first, so the cast below only sees values that fit a byte. The
    // colour's former alpha is lost: a transparent colour at opacity 1 comes out opaque.
    if (a <= 0.0f)
        return c.withAlpha ((juce::uint8) 0);

    if (a >= 1.0f)
        return c.withAlpha ((juce::uint8) 255);

    // An opacity of 0.5 gives 127.5, which rounds to 128.
    return c.withAlpha ((juce::uint8) juce::roundToInt (255.0 * (double) a));
}

/** The colour with its alpha multiplied: round (f alpha), at most 255. */
Colour alphaTimes (Colour c, float f)
{
    // In contrast to atOpacity this keeps a transparent colour transparent. An alpha of 128 times
    // 0.5 gives 64.
    return c.withAlpha ((juce::uint8) juce::jlimit (0, 255, juce::roundToInt ((double) f * (double) c.getAlpha())));
}

/** The component's own colour, else its look-and-feel's; its parents are not asked. */
Colour ownColour (const juce::Component& component, int colourId)
{
    return component.findColour (colourId, false);
}

/** round (f · v), to the nearest integer with halves to even. */
int proportion (double f, int v)
{
    // For example 0.25 of 10 is 2.5 and gives 2, while 0.25 of 14 is 3.5 and gives 4.
    return juce::roundToInt (f * (double) v);
}

float hoverAmount (const juce::Component& component, bool flag)
{
    return GenericComponentAnimator::getHoverAmount (component, flag);
}

bool isAnimating (const juce::Component& component)
{
    // A component without an animator counts as not animating.
    const auto* animator = GenericComponentAnimator::findAnimator (component);
    return animator != nullptr && animator->getState() != ComponentMouseAnimator::idle;
}

/** A rectangle shrunk by the same amount on every side, its sizes not below 0. */
juce::Rectangle<float> insetBy (juce::Rectangle<float> area, float inset)
{
    // The corner moves by the full inset even when the size runs out: a width of 4 with an inset
    // of 3 gives x + 3 and width 0.
    return { area.getX() + inset, area.getY() + inset, juce::jmax (0.0f, area.getWidth() - 2.0f * inset),
             juce::jmax (0.0f, area.getHeight() - 2.0f * inset) };
}

bool isVerticalStyle (Style style)
{
    return style == juce::Slider::LinearVertical || style == juce::Slider::LinearBarVertical
           || style == juce::Slider::TwoValueVertical || style == juce::Slider::ThreeValueVertical;
}

bool isHorizontalStyle (Style style)
{
    return style == juce::Slider::LinearHorizontal || style == juce::Slider::LinearBar
           || style == juce::Slider::TwoValueHorizontal || style == juce::Slider::ThreeValueHorizontal;
}

bool isMultiValueStyle (Style style)
{
    // These are the styles drawn between a minimum and a maximum position instead of from one end
    // to a single position.
    return style == juce::Slider::TwoValueHorizontal || style == juce::Slider::TwoValueVertical
           || style == juce::Slider::ThreeValueHorizontal || style == juce::Slider::ThreeValueVertical;
}

bool isBarStyle (Style style)
{
    return style == juce::Slider::LinearBar || style == juce::Slider::LinearBarVertical;
}

bool property (const juce::Component& component, const char* name)
{
    // A property that was never set reads as false, so components opt in to each of these flags.
    return (bool) component.getProperties().getWithDefault (name, false);
}

/** The middle of a span for drawing: its centre, moved to a pixel's centre when it falls on a
    pixel boundary (an even size).
*/
float pixelCentre (int start, int size)
{
    // A span of 9 from 0 has its centre at 4.5; a span of 10 has it at 5, which moves to 4.5. Both
    // are the middle of pixel 4, so a line of odd thickness around it covers whole pixels.
    return (float) start + (float) size / 2.0f - (size % 2 == 0 ? 0.5f : 0.0f);
}
} // namespace

//==============================================================================
const std::vector<std::pair<int, juce::uint32>>& BrevinFlatLookAndFeel::getFlatColourSettings()
{
    // Built on the first call and shared from then on. Callers get a reference to the one table,
    // which stays valid until the program ends.
    static const std::vector<std::pair<int, juce::uint32>> settings = []
    {
        const auto argb = [] (Colour c)
        { return c.getARGB(); };
        // The same accent serves the text of buttons that are on and the path of filled path
        // buttons that are down.
        const auto accent = 0xffaa8800;

        return std::vector<std::pair<int, juce::uint32>> {
            { juce::Label::textColourId, argb (Colours::lightgrey) },
            { juce::CaretComponent::caretColourId, argb (Colours::lightgrey) },
            { juce::TextButton::buttonColourId, argb (Colours::transparentBlack) },
            { juce::TextButton::buttonOnColourId, argb (Colours::transparentBlack) },
            { juce::TextButton::textColourOffId, argb (Colours::grey) },
            { juce::TextButton::textColourOnId, accent },
            { juce::ToggleButton::textColourId, argb (Colours::black) },
            { buttonsDropDownListButtonColourId, argb (Colours::transparentBlack) },
            { buttonsDropDownListTextColourId, argb (Colours::grey) },
            { filledPathButtonBackgroundDownColourId, argb (Colours::transparentBlack) },
            { filledPathButtonBackgroundColourId, argb (Colours::transparentBlack) },
            { filledPathButtonBackgroundOverColourId, argb (Colours::transparentBlack) },
            { filledPathButtonPathDownColourId, accent },
            { filledPathButtonPathColourId, argb (Colours::darkgrey) },
            { filledPathButtonPathOverColourId, argb (Colours::darkgrey.brighter (0.1f)) },
            { sliderThumbColourId, 0xff333333 },
            { widgetBackgroundColourId, 0xff1a1a1a },
            { widgetOutlineColourId, 0xff121212 },
            { widgetValueColourId, 0xff94b3d4 },
            { widgetFrozenValueColourId, 0xff0088ee },
            { barAccentColourId, argb (Colours::red) },
            { juce::PopupMenu::highlightedTextColourId, argb (Colours::red) },
            { tooltipDisplayTextColourId, argb (Colours::grey) },
            { tooltipDisplayEmptyTextColourId, argb (Colours::darkred) },
            { juce::PopupMenu::backgroundColourId, 0xff191919 },
        };
    }();

    return settings;
}

const std::array<int, 5>& BrevinFlatLookAndFeel::getAccentColourIds()
{
    // The frozen colour and filledPathButtonPathDownColourId are not in this list, so they keep
    // their values when the accent changes.
    static const std::array<int, 5> ids { juce::PopupMenu::highlightedTextColourId, widgetValueColourId,
                                          juce::TextButton::textColourOnId, barAccentColourId,
                                          midiLearnIndicatorOnColourId };
    return ids;
}

BrevinFlatLookAndFeel::BrevinFlatLookAndFeel()
{
    // This runs after the base class's constructor, so these entries replace whatever it set under
    // the same ids.
    for (const auto& [id, argb] : getFlatColourSettings())
        setColour (id, Colour (argb));
}

BrevinFlatLookAndFeel::~BrevinFlatLookAndFeel() = default;

void BrevinFlatLookAndFeel::setAccentColour (Colour colour)
{
    // Uses the two-argument form on this object; that form can give any other look-and-feel the
    // same accent. Nothing is repainted here, so components on screen show the new colour when
    // they next paint.
    setAccentColour (*this, colour);
}

void BrevinFlatLookAndFeel::setAccentColour (juce::LookAndFeel& lookAndFeel, Colour colour)
{
    // setColour replaces an id that is there and inserts one that is not.
    for (const auto id : getAccentColourIds())
        lookAndFeel.setColour (id, colour);
}

//==============================================================================
bool BrevinFlatLookAndFeel::isFrozen (const juce::Component& component)
{
    // The search begins at the parent and stops at the nearest PluginWidget. A component outside
    // any widget, or in a widget without a parameter, counts as not frozen.
    if (auto* widget = component.findParentComponentOfClass<PluginWidget>())
        if (auto* param = widget->getParam())
            return param->frozen.load();

    return false;
}

float BrevinFlatLookAndFeel::getPressProgress (const juce::Component& component)
{
    if (const auto* animator = GenericComponentAnimator::findAnimator (component))
        return juce::jlimit (0.0f, 1.0f, animator->getProgress (ComponentMouseAnimator::down));

    // Without an animator the press counts as complete, so callers draw the end state at once.
    return 1.0f;
}

float BrevinFlatLookAndFeel::getReleaseProgress (const juce::Component& component)
{
    if (const auto* animator = GenericComponentAnimator::findAnimator (component))
        return juce::jlimit (0.0f, 1.0f, animator->getProgress (ComponentMouseAnimator::up));

    // As for the press: no animator means a release that is already over.
    return 1.0f;
}

//==============================================================================
void BrevinFlatLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int y, int width,
                                           int height, bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                                           bool isMouseOver, bool isMouseDown)
{
    g.setColour (scrollbar.findColour (juce::ScrollBar::backgroundColourId, true));
    g.fillRect (x, y, width, height);

    // With no thumb to show, the background alone is the whole scrollbar.
    if (thumbSize <= 0)
        return;

    // A quarter of the bar's thickness is left free on each side and at both ends of the thumb. In
    // a bar 12 wide m is 3, so a thumb of 30 is drawn 6 wide and 24 long.
    const auto m = proportion (0.25, isScrollbarVertical ? width : height);
    const auto thumb = isScrollbarVertical
                           ? juce::Rectangle<float> ((float) (x + m), (float) (thumbStartPosition + m),
                                                     (float) juce::jmax (0, width - 2 * m),
                                                     (float) juce::jmax (0, thumbSize - 2 * m))
                           : juce::Rectangle<float> ((float) (thumbStartPosition + m), (float) (y + m),
                                                     (float) juce::jmax (0, thumbSize - 2 * m),
                                                     (float) juce::jmax (0, height - 2 * m));
    // Half the thumb's thickness as the corner gives it fully round ends.
    const auto corner = 0.5f * (isScrollbarVertical ? thumb.getWidth() : thumb.getHeight());

    auto colour = scrollbar.findColour (juce::ScrollBar::thumbColourId, true);

    if (isMouseOver || isMouseDown)
    {
        const auto h = hoverAmount (scrollbar, isMouseOver);
        // Under the mouse the thumb's alpha is tripled, then weighted from 0.9 to 1 by the hover
        // fade: 60 becomes 162 at h = 0 and 180 at h = 1. The limit of 255 keeps the cast from
        // wrapping around to a faint colour.
        colour = colour.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt ((double) colour.getAlpha() * 3.0 * (0.9 + 0.1 * (double) h))));
    }

    g.setColour (colour);
    g.fillRoundedRectangle (thumb, corner);
}

//==============================================================================
void BrevinFlatLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const Colour&,
                                                  bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // The animator is asked as well as the mouse, so that the fade-out is still painted after the
    // pointer has left the button.
    if (! button.isMouseOverOrDragging (false) && ! isAnimating (button))
        return;

    // The button's own colour, whatever the caller passed: by default it is transparent, so a
    // button shows a background only where its colour was set.
    const auto c = ownColour (button, juce::TextButton::buttonColourId);

    // atOpacity replaces the alpha, so without this test a button with a transparent colour would
    // get a visible background while hovered.
    if (c.getAlpha() == 0)
        return;

    const auto a = hoverAmount (button, shouldDrawButtonAsHighlighted);
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    // Low buttons get a smaller radius: 2.5 at a height of 10, and 3 from a height of 12 up.
    const auto corner = juce::jmin (0.25f * h, 3.0f);
    const auto i = getHairlineInset();

    // The fill differs from the button's colour only slightly, and the outline below differs more
    // (0.18 against 0.02). A press lowers both contrasts, which makes the button look flatter.
    g.setColour (atOpacity (c.contrasting (shouldDrawButtonAsDown ? 0.01f : 0.02f), a));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, corner);

    g.setColour (atOpacity (c.contrasting (shouldDrawButtonAsDown ? 0.13f : 0.18f), a));
    g.drawRoundedRectangle (i, i, juce::jmax (0.0f, w - 2.0f * i), juce::jmax (0.0f, h - 2.0f * i), corner,
                            getHairlineThickness());
}

juce::Font BrevinFlatLookAndFeel::getTextButtonFont (juce::TextButton& button, int buttonHeight)
{
    // The preset name's font depends on the height alone, so it keeps its size when a longer name
    // is shown.
    if (dynamic_cast<PresetNameButtonMarker*> (&button) != nullptr)
        return regularFont.withHeight (juce::jmax (8.0f, 0.8f * (float) buttonHeight));

    // The text is measured at the full button height although it is drawn at 0.8 of it, which
    // leaves some margin at the sides. An empty text has width 0 and never gets to the division
    // below.
    const auto textWidth = std::ceil (regularFont.withHeight ((float) buttonHeight)
                                          .withHorizontalScale (1.0f)
                                          .getStringWidthFloat (button.getButtonText()));
    auto h = (double) buttonHeight;

    // A text wider than the button shrinks the font by the ratio of the widths; the product is
    // truncated, not the ratio (which would drop every such font to the minimum).
    if ((float) button.getWidth() < textWidth)
        h = std::trunc ((double) button.getWidth() / (double) textWidth * (double) buttonHeight);

    // A button 60 wide and 20 high whose text measures 90 gives h = trunc (13.33) = 13 and a font
    // of 10.4. Below 8 the font shrinks no further.
    return regularFont.withHeight (juce::jmax (8.0f, 0.8f * (float) h));
}

void BrevinFlatLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button,
                                            bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // A button held down takes the "on" colour before its state has changed.
    const auto on = button.getToggleState() || shouldDrawButtonAsDown;
    auto colour = button.findColour (on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId, true);

    // Only the "off" colour is brightened by hovering; the "on" colour stays as it was set.
    if (! on && shouldDrawButtonAsHighlighted)
        colour = colour.brighter (0.4f);

    g.setFont (getTextButtonFont (button, button.getHeight()));
    g.setColour (alphaTimes (colour, button.isEnabled() ? 1.0f : 0.5f));
    // The text may wrap onto two lines, but a minimum scale of 1 means that it is not squeezed
    // horizontally.
    g.drawFittedText (button.getButtonText(), 0, 0, button.getWidth(), button.getHeight(),
                      juce::Justification::centred, 2, 1.0f);
}

void BrevinFlatLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float w,
                                         float h, bool ticked, bool, bool shouldDrawButtonAsHighlighted,
                                         bool shouldDrawButtonAsDown)
{
    // Enabled-ness comes from the component itself.
    drawFlatTickBox (g, component, *this, shouldDrawButtonAsHighlighted, ticked, { x, y, w, h }, shouldDrawButtonAsDown);
}

void BrevinFlatLookAndFeel::drawFlatTickBox (juce::Graphics& g, juce::Component& component,
                                             juce::LookAndFeel& colourSource, bool highlighted, bool ticked,
                                             juce::Rectangle<float> area, bool down)
{
    // A disabled box halves the opacity of its background, outline and dot, while the disc keeps
    // its full colour.
    const auto enabled = component.isEnabled();
    const auto o = enabled ? 1.0f : 0.5f;
    const auto frozen = isFrozen (component);
    const auto background = atOpacity (colourSource.findColour (widgetBackgroundColourId), o);
    const auto outline = atOpacity (colourSource.findColour (widgetOutlineColourId), o);
    const auto frozenColour = atOpacity (colourSource.findColour (widgetFrozenValueColourId), o);
    const auto dot = frozen ? frozenColour : atOpacity (colourSource.findColour (widgetValueColourId), o);
    // The colours come from the look-and-feel that was passed in, not from the component, so a
    // colour set on the component itself has no effect here.
    const auto disc = colourSource.findColour (sliderThumbColourId);

    const auto x = area.getX();
    const auto y = area.getY();
    const auto w = area.getWidth();
    const auto h = area.getHeight();
    const auto corner = w / 4.0f;

    // Every inset follows the width, also in an area that is not square.
    const auto layer = [&] (float inset, Colour colour)
    {
        g.setColour (colour);
        g.fillRoundedRectangle (x + inset, y + inset, juce::jmax (0.0f, w - 2.0f * inset),
                                juce::jmax (0.0f, h - 2.0f * inset), corner);
    };

    // Three layers, each covering the middle of the one before, leave rings visible at the edge.
    // In a box 16 wide the insets are 1, 2 and 4, so the layers are 14, 12 and 8 wide. A frozen
    // parameter colours the outermost ring.
    layer (w / 16.0f, frozen ? frozenColour : background);
    layer (w / 8.0f, disc);
    layer (w / 4.0f, highlighted ? background : outline);

    // How far a press or release has gone: the dot shrinks or grows with it. A box at rest
    // shows its state (m = 1): a ticked box a full dot, an unticked one none.
    const auto* animator = GenericComponentAnimator::findAnimator (component);
    const auto animating = animator != nullptr && animator->getState() != ComponentMouseAnimator::idle;
    auto* button = dynamic_cast<juce::Button*> (&component);
    float m;

    // Which phase matters depends on when the button changes its state: on the press here, on the
    // release in the branch after it. Following the wrong phase would animate the dot before or
    // after the actual change.
    if (button != nullptr && button->getTriggeredOnMouseDown())
    {
        // The state changes on the press itself, so it shows while the button is held too.
        if (animator != nullptr)
            m = ! enabled || ! animating ? 1.0f : getPressProgress (component);
        else
            m = 1.0f;
    }
    else if (animator != nullptr)
    {
        // The state changes on the release, so the dot follows the release phase. A disabled or
        // resting box goes straight to m = 1.
        m = enabled && animating ? getReleaseProgress (component) : 1.0f;
    }
    else
    {
        // With nothing to animate, a held box previews the state that the release will bring: m =
        // 0 hides the dot of a ticked box and shows a full one in an unticked box.
        m = down && enabled ? 0.0f : 1.0f;
    }

    // For an unticked box the last fifth of the way is skipped, so a dot smaller than 0.2 of the
    // box disappears instead of shrinking to a speck. The box at rest (m = 1) leaves here too.
    if (m > 0.8f && ! ticked)
        return;

    // At m = 0.25 a box that was just ticked shows a dot a quarter of its size and growing, and
    // one that was just unticked shows three quarters and shrinking.
    const auto s = ticked ? m : 1.0f - m;
    g.setColour (highlighted && enabled ? dot.brighter (0.4f) : dot);
    g.fillRoundedRectangle (area.withSizeKeepingCentre (s * w, s * h), corner);
}

void BrevinFlatLookAndFeel::drawDrawableButton (juce::Graphics& g, juce::DrawableButton& button,
                                                bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto on = button.getToggleState();
    const auto background = ownColour (button, shouldDrawButtonAsDown || on ? juce::DrawableButton::backgroundOnColourId
                                                                            : juce::DrawableButton::backgroundColourId);
    drawButtonBackground (g, button, background, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);

    // The other styles have no text of their own to draw, so the background is all they need.
    if (button.getStyle() != juce::DrawableButton::ImageAboveTextLabel)
        return;

    // A quarter of the height, at most 16: a button 40 high gets text of 10, and one 100 high gets
    // 16.
    const auto t = juce::jmin (16, proportion (0.25, button.getHeight()));

    if (t < 1)
        return;

    const auto colour = ownColour (button, on ? juce::DrawableButton::textColourOnId : juce::DrawableButton::textColourId);
    g.setFont (regularFont.withHeight ((float) t));
    g.setColour (alphaTimes (colour, button.isEnabled() ? 1.0f : 0.4f));
    // The text occupies the bottom strip, one pixel above the lower edge and two pixels in from
    // each side.
    g.drawFittedText (button.getButtonText(), 2, button.getHeight() - t - 1, button.getWidth() - 4, t,
                      juce::Justification::centred, 1);
}

// Left empty so that text editors get no outline, whatever outline colour they have been given.
void BrevinFlatLookAndFeel::drawTextEditorOutline (juce::Graphics&, int, int, juce::TextEditor&)
{
}

int BrevinFlatLookAndFeel::getPopupMenuBorderSize()
{
    return 1;
}

//==============================================================================
void BrevinFlatLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (ownColour (label, juce::Label::backgroundColourId));

    const juce::Rectangle<float> frame (0.0f, 0.0f, (float) label.getWidth(), (float) label.getHeight());

    // While the label is being edited, its editor shows the text; drawing it here too would put a
    // second copy behind the editor.
    if (! label.isBeingEdited())
    {
        const auto f = label.isEnabled() ? 1.0f : 0.4f;
        const auto font = getLabelFont (label);
        const auto textArea = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
        // Two lines are allowed even where only one fits by height. An area 60 high with a font of
        // 14 allows 4.
        const auto lines = juce::jmax (2, (int) ((float) textArea.getHeight() / font.getHeight()));

        g.setColour (alphaTimes (ownColour (label, juce::Label::textColourId), f));
        g.setFont (font);
        g.drawFittedText (label.getText(), textArea, label.getJustificationType(), lines, 1.0f);

        g.setColour (alphaTimes (ownColour (label, juce::Label::outlineColourId), f));
        g.drawRect (frame, 1.0f);
    }
    else if (label.isEnabled())
    {
        // During editing an enabled label keeps its outline at full strength, and a disabled one
        // shows none.
        g.setColour (ownColour (label, juce::Label::outlineColourId));
        g.drawRect (frame, 1.0f);
    }
}

juce::Font BrevinFlatLookAndFeel::getLabelFont (juce::Label& label)
{
    // A label can scale its font through this property. Without it the factor is 1, and the
    // heights below follow from the label's size alone.
    const auto s = (float) (double) label.getProperties().getWithDefault ("fontScale", 1.0);
    const auto height = (float) label.getHeight();

    // The number boxes of sliders keep their own typeface and only have the height replaced: a box
    // 20 high gives 14. With the "vertical" property the width takes the place of the height. This
    // test comes first, so a slider's label inside a tooltip display is still treated as a
    // slider's.
    if (label.findParentComponentOfClass<juce::Slider>() != nullptr)
        return label.getFont().withHeight (0.7f * s * (property (label, "vertical") ? (float) label.getWidth() : height));

    if (label.findParentComponentOfClass<TooltipDisplayComponent>() != nullptr)
        return label.getFont().withHeight (0.6f * s * height);

    // Any other label loses the typeface it was given and uses the look-and-feel's bold or regular
    // font.
    return (property (label, "bold") ? boldFont : regularFont).withHeight (0.7f * s * height);
}

//==============================================================================
int BrevinFlatLookAndFeel::getSliderThumbRadius (juce::Slider& slider)
{
    // The smaller side decides. A horizontal slider of 100 by 30 gives 0.2 × 30 = 6, which becomes
    // 7; a vertical one gets half that factor. A result of 0 becomes 1, so the radius does not
    // vanish on tiny sliders.
    const auto f = isVerticalStyle (slider.getSliderStyle()) ? 0.1 : 0.2;
    const auto r = juce::roundToInt (juce::jmin (f * (double) slider.getHeight(), f * (double) slider.getWidth()));

    // Always odd, so that the thumb has a middle pixel.
    return r % 2 == 0 ? r + 1 : r;
}

void BrevinFlatLookAndFeel::drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width, int height,
                                                        float sliderPos, float minSliderPos, float maxSliderPos,
                                                        const Style style, juce::Slider& slider)
{
    const auto horizontal = isHorizontalStyle (style);

    // Only the linear styles have a track to draw here.
    if (! horizontal && ! isVerticalStyle (style))
        return;

    // The track's thickness, again made odd: a thumb radius of 7 gives 1.54 and so 1, and a radius
    // of 19 gives 4.18, cut to 4 and raised to 5.
    auto t = (int) (0.22 * (double) getSliderThumbRadius (slider));

    if (t % 2 == 0)
        ++t;

    const auto o = slider.isEnabled() ? 1.0f : 0.5f;
    const auto trackColour = atOpacity (ownColour (slider, widgetBackgroundColourId), o);
    const auto valueColour = atOpacity (ownColour (slider, isFrozen (slider) ? widgetFrozenValueColourId : widgetValueColourId), o);
    const auto half = (float) t / 2.0f;

    // The track is longer than the slider's area by half its thickness at each end, so it still
    // reaches under a thumb at the very start or end.
    const auto track = horizontal ? juce::Rectangle<float> ((float) x - half, pixelCentre (y, height) - half,
                                                            (float) (width + t), (float) t)
                                  : juce::Rectangle<float> (pixelCentre (x, width) - half, (float) y - half,
                                                            (float) t, (float) (height + t));
    // Widened to whole pixels.
    const auto left = (int) std::floor (track.getX());
    // Across the track the odd thickness around a pixel's centre already falls on whole pixels: t
    // = 3 in a height of 21 gives 9 to 12. Along it the ends widen: x = 10 and a width of 100 give
    // 8.5 to 111.5, which becomes 8 to 112.
    const auto top = (int) std::floor (track.getY());
    const auto right = (int) std::ceil (track.getRight());
    const auto bottom = (int) std::ceil (track.getBottom());

    // A part of the track between two positions along it; an empty part draws nothing.
    const auto fill = [&] (int from, int to, Colour colour)
    {
        if (to <= from)
            return;

        g.setColour (colour);

        if (horizontal)
            g.fillRect (from, top, to - from, bottom - top);
        else
            g.fillRect (left, from, right - left, to - from);
    };

    const auto multiValue = isMultiValueStyle (style);
    // Every position is rounded once, and neighbouring parts share that number as their border.
    // This leaves no gap or overlap, which would show on a disabled slider with its translucent
    // colours.
    const auto lower = juce::roundToInt (minSliderPos);
    const auto upper = juce::roundToInt (maxSliderPos);
    const auto p = juce::roundToInt (sliderPos);

    if (horizontal)
    {
        if (multiValue)
        {
            fill (left, lower, trackColour);
            fill (upper, right, trackColour);
            fill (lower, juce::jmax (left, upper), valueColour);
        }
        else if (property (slider, "centered"))
        {
            // A centred slider fills from its double-click value to the thumb, on either side.
            // With the track from 0 to 100 and the default in the middle, c is 50; a thumb at 30
            // fills 30 to 50 and one at 80 fills 50 to 80.
            const auto defaultProportion = (float) slider.valueToProportionOfLength (slider.getDoubleClickReturnValue());
            const auto c = left + (int) ((float) (right - left) * defaultProportion);
            fill (left, right, trackColour);
            fill (juce::jmin (c, p), juce::jmax (c, p), valueColour);
        }
        else if (property (slider, "reversed"))
        {
            // The value is drawn to the right of the thumb. The properties are tested in a fixed
            // order, so "centered" wins over "reversed" and "reversed" over "thumbOnly". Vertical
            // and multi-value sliders do not look at them.
            fill (left, p, trackColour);
            fill (p, right, valueColour);
        }
        else if (property (slider, "thumbOnly"))
        {
            // The position is shown by the thumb alone, with no part of the track in the value
            // colour.
            fill (left, right, trackColour);
        }
        else
        {
            fill (p, right, trackColour);
            fill (left, p, valueColour);
        }
    }
    else if (multiValue)
    {
        // Vertical positions grow downwards: the maximum thumb is the upper one.
        fill (top, upper, trackColour);
        fill (lower, bottom, trackColour);
        fill (upper, lower, valueColour);
    }
    else
    {
        fill (top, p, trackColour);
        // The value fills from the bottom up to the thumb, because larger values lie higher, at
        // smaller y positions.
        fill (p, bottom, valueColour);
    }
}

void BrevinFlatLookAndFeel::drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height,
                                                   float sliderPos, float minSliderPos, float maxSliderPos,
                                                   const Style style, juce::Slider& slider)
{
    // The same radius that getSliderLayout kept free at the ends of the slider, so the thumb stays
    // in line with the layout.
    const auto r = (float) getSliderThumbRadius (slider);
    const auto h = hoverAmount (slider, slider.isMouseOverOrDragging (false));
    const auto cx = pixelCentre (x, width);
    const auto cy = pixelCentre (y, height);

    const auto thumbAround = [] (juce::Point<float> centre, float radius)
    { return juce::Rectangle<float> (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius); };

    // The bar and three-value styles match neither branch and get no thumb from this method.
    if (style == juce::Slider::LinearHorizontal || style == juce::Slider::LinearVertical)
    {
        const auto centre = style == juce::Slider::LinearHorizontal ? juce::Point<float> (sliderPos, cy)
                                                                    : juce::Point<float> (cx, sliderPos);
        // A hovered thumb grows by up to a tenth: a radius of 7 becomes 7.7. Index 0 marks the
        // single thumb.
        drawFlatSliderThumb (g, slider, 0, thumbAround (centre, r * (1.0f + 0.1f * h)));
    }
    else if (style == juce::Slider::TwoValueHorizontal || style == juce::Slider::TwoValueVertical)
    {
        // The framework's own slider keeps its two thumbs at their size.
        const auto factor = dynamic_cast<BrevinSlider*> (&slider) != nullptr ? 1.0f : 1.0f + 0.1f * h;
        const auto horizontal = style == juce::Slider::TwoValueHorizontal;
        const auto minimum = horizontal ? juce::Point<float> (minSliderPos, cy) : juce::Point<float> (cx, minSliderPos);
        const auto maximum = horizontal ? juce::Point<float> (maxSliderPos, cy) : juce::Point<float> (cx, maxSliderPos);
        // The minimum thumb has index 1 and the maximum thumb index 2. When the two meet, the
        // maximum is drawn on top.
        drawFlatSliderThumb (g, slider, 1, thumbAround (minimum, r * factor));
        drawFlatSliderThumb (g, slider, 2, thumbAround (maximum, r * factor));
    }
}

void BrevinFlatLookAndFeel::drawFlatSliderThumb (juce::Graphics& g, juce::Slider& slider, int thumbIndex,
                                                 juce::Rectangle<float> area)
{
    const auto enabled = slider.isEnabled();
    const auto o = enabled ? 1.0f : 0.5f;
    const auto disc = ownColour (slider, sliderThumbColourId);
    // Only the dot loses opacity on a disabled slider; the disc stays solid, so the track does not
    // show through the thumb.
    auto dot = atOpacity (ownColour (slider, isFrozen (slider) ? widgetFrozenValueColourId : widgetValueColourId), o);
    const auto r = juce::jmin (area.getWidth(), area.getHeight()) / 2.0f;

    g.setColour (disc);
    // The insets are fractions of the thumb's radius: at r = 10 the disc has a radius of 8.3 and
    // the dot one of 5.5.
    g.fillEllipse (insetBy (area, 0.17f * r));

    // The mouse over a child, such as the number box, counts as well. The index test leaves out
    // the thumbs of two-value sliders, where it would not be clear which of them is meant.
    if (enabled && slider.isMouseOverOrDragging (true) && dynamic_cast<BrevinSlider*> (&slider) != nullptr && thumbIndex == 0)
        dot = dot.brighter (0.4f);

    g.setColour (dot);
    g.fillEllipse (insetBy (area, 0.45f * r));
}

void BrevinFlatLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                              float sliderPosProportional, float rotaryStartAngle,
                                              float rotaryEndAngle, juce::Slider& slider)
{
    const auto o = slider.isEnabled() ? 1.0f : 0.5f;
    const auto trackColour = atOpacity (ownColour (slider, widgetBackgroundColourId), o);
    const auto valueColour = atOpacity (ownColour (slider, isFrozen (slider) ? widgetFrozenValueColourId : widgetValueColourId), o);

    // One pixel less than the smaller side, which leaves room for the hover effect: a full hover
    // adds one to the size again.
    const auto size = (float) (juce::jmin (width, height) - 1);
    const auto h = hoverAmount (slider, slider.isMouseOverOrDragging (false));
    const auto radius = 0.45f * (size + h);
    const auto thickness = 0.026f * (size + h);
    const auto cx = (float) x + (float) width / 2.0f;
    const auto cy = (float) y + (float) height / 2.0f;
    // A proportion of 0 gives the start angle, 1 the end angle, and 0.5 the angle halfway between
    // them.
    const auto angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);

    // A slider without size gives a size of -1 and a negative radius. Leaving here also keeps the
    // division in the ring below from meeting a radius of 0.
    if (radius <= 0.0f || thickness <= 0.0f)
        return;

    const auto ring = [&] (float from, float to)
    {
        juce::Path segment;
        // The last argument is the size of the hole relative to the outer radius. For a size of
        // 100 at rest the radius is 45 and the thickness 2.6, so the hole is 42.4 / 45, about
        // 0.94.
        segment.addPieSegment (cx - radius, cy - radius, 2.0f * radius, 2.0f * radius, from, to,
                               juce::jmax (0.0f, radius - thickness) / radius);
        return segment;
    };

    g.setColour (trackColour);
    // The whole ring is drawn first, and the part up to the current angle is then drawn over it.
    g.fillPath (ring (rotaryStartAngle, rotaryEndAngle));
    g.setColour (valueColour);
    g.fillPath (ring (rotaryStartAngle, angle));

    // The thumb sits on the ring, turned with the angle (0 points up, clockwise). The transform
    // is undone afterwards, so that whatever the caller draws next is not turned too.
    const juce::Graphics::ScopedSaveState saved (g);
    // The middle of the ring's thickness, so the thumb sits evenly across it.
    const auto distance = radius - thickness / 2.0f;
    // Rotation comes first, around the thumb's own centre, and then the move to its place on the
    // ring. In the opposite order the thumb would swing away from the ring. At angle 0 the offset
    // is straight up, at a quarter turn it is to the right.
    g.addTransform (juce::AffineTransform::rotation (angle).translated (cx + distance * std::sin (angle),
                                                                        cy - distance * std::cos (angle)));

    // The thumb's half side is three times the ring's thickness in whole pixels: 2.6 gives 7.8 and
    // so 8. The rectangle is centred on the origin, which the transform has moved onto the ring.
    const auto k = (float) juce::roundToInt (3.0 * (double) thickness);
    drawFlatSliderThumb (g, slider, 0, { -k, -k, 2.0f * k, 2.0f * k });
}

juce::Label* BrevinFlatLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    // The slider that asks for the box becomes its owner.
    auto* label = new SliderLabelComp();
    const auto style = slider.getSliderStyle();

    // The height is only provisional: getLabelFont keeps the typeface set here and works out the
    // height from the label's size on each call.
    label->setFont (monospacedFont.withHeight ((float) slider.getHeight()));
    label->setJustificationType (slider.isHorizontal() ? juce::Justification::centredRight : juce::Justification::centred);
    label->setKeyboardType (juce::TextInputTarget::decimalKeyboard);
    label->setBorderSize (juce::BorderSize<int> (0));

    const auto text = ownColour (slider, juce::Slider::textBoxTextColourId);
    const auto background = ownColour (slider, juce::Slider::textBoxBackgroundColourId);
    const auto outline = ownColour (slider, juce::Slider::textBoxOutlineColourId);

    label->setColour (juce::Label::textColourId, text);
    // On a bar the number lies over the whole slider, so its background must be transparent or it
    // would cover the bar. The background set for editing below is not affected by this.
    label->setColour (juce::Label::backgroundColourId, isBarStyle (style) ? Colours::transparentBlack : background);
    label->setColour (juce::Label::outlineColourId, outline);
    // The text editor's ids are set on the label because JUCE's label passes its own colours on to
    // the editor it opens.
    label->setColour (juce::TextEditor::textColourId, text);
    label->setColour (juce::Label::backgroundWhenEditingColourId, background);
    label->setColour (juce::TextEditor::outlineColourId, outline);
    label->setColour (juce::TextEditor::highlightColourId, ownColour (slider, juce::Slider::textBoxHighlightColourId));

    return label;
}

juce::Slider::SliderLayout BrevinFlatLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    const auto w = slider.getWidth();
    const auto h = slider.getHeight();
    const auto style = slider.getSliderStyle();
    const auto position = slider.getTextBoxPosition();
    juce::Slider::SliderLayout layout;

    if (slider.isRotary())
    {
        // The knob takes the whole slider, the number sits in its middle.
        const auto bw = proportion (0.8, w);
        // In a knob of 100 by 100 the number gets 80 by 25 at x = 10, y = 37.
        const auto bh = proportion (0.25, h);
        layout.sliderBounds = { 0, 0, w, h };
        layout.textBoxBounds = { (w - bw) / 2, (h - bh) / 2, bw, bh };
        return layout;
    }

    const auto horizontal = isHorizontalStyle (style);
    // The height of the text row: half of a horizontal slider, but only 15 percent of a vertical
    // one.
    const auto bh = proportion (horizontal ? 0.5 : 0.15, h);

    if (position != juce::Slider::NoTextBox)
    {
        if (isBarStyle (style))
        {
            // A bar carries its number on itself, so the text box covers the whole slider.
            layout.textBoxBounds = { 0, 0, w, h };
        }
        else
        {
            const auto bw = proportion (horizontal ? 0.35 : 1.0, w);
            // Left and right put the box at that edge, and above and below centre it. For a
            // horizontal slider of 200 by 40 with the box on the right, the box is 70 wide at x =
            // 130 and 20 high.
            const auto bx = position == juce::Slider::TextBoxLeft    ? 0
                            : position == juce::Slider::TextBoxRight ? w - bw
                                                                     : (w - bw) / 2;
            layout.textBoxBounds = { bx, position == juce::Slider::TextBoxBelow ? h - bh : 0, bw, bh };
        }
    }

    auto bounds = juce::Rectangle<int> (0, 0, w, h);

    if (isBarStyle (style))
    {
        // A bar has no thumb and needs no room for one, so it returns before the thumb radius is
        // taken off.
        layout.sliderBounds = { 1, 1, juce::jmax (0, w - 2), juce::jmax (0, h - 2) };
        return layout;
    }

    if (position == juce::Slider::TextBoxBelow)
    {
        bounds.setHeight (juce::jmax (0, h - bh));
    }
    else if (position == juce::Slider::NoTextBox)
    {
        // Even without a text box, the horizontal two- and three-value styles leave the text row
        // at the bottom free. Other styles use the full height.
        if (style == juce::Slider::TwoValueHorizontal || style == juce::Slider::ThreeValueHorizontal)
            bounds.setHeight (juce::jmax (0, h - bh));
    }
    else
    {
        // For a box above, left or right, the text row is at the top and the slider takes the full
        // width beneath it, so a box at the side does not shorten the track.
        const auto top = juce::jmin (bh, h);
        bounds = { 0, top, w, h - top };
    }

    // Room for the thumb at both ends.
    const auto r = getSliderThumbRadius (slider);

    // The slider of 200 by 40 has a thumb radius of 9, so its area becomes x = 9, y = 20, 182 wide
    // and 20 high. Without this margin the thumb would be cut off at both ends of its travel.
    if (horizontal)
        bounds = { bounds.getX() + r, bounds.getY(), juce::jmax (0, bounds.getWidth() - 2 * r), bounds.getHeight() };
    else if (isVerticalStyle (style))
        bounds = { bounds.getX(), bounds.getY() + r, bounds.getWidth(), juce::jmax (0, bounds.getHeight() - 2 * r) };

    layout.sliderBounds = bounds;
    return layout;
}

//==============================================================================
BrevinFlatLookAndFeel::SliderLabelComp::SliderLabelComp()
    : juce::Label (juce::String(), juce::String())
{
}

juce::Slider* BrevinFlatLookAndFeel::SliderLabelComp::findRotarySlider() const
{
    // Looked up at each event, so the label keeps no pointer to its slider. On linear sliders the
    // answer is null and the gestures are not passed on.
    if (auto* slider = findParentComponentOfClass<juce::Slider>())
        if (slider->isRotary())
            return slider;

    return nullptr;
}

// The gestures reach the knob in its own coordinates, so that a knob that follows the pointer's
// angle turns as if it had been pressed itself.
void BrevinFlatLookAndFeel::SliderLabelComp::mouseDown (const juce::MouseEvent& e)
{
    // The number covers the middle of the knob, so without this a press there would not turn it.
    if (auto* slider = findRotarySlider())
        slider->mouseDown (e.getEventRelativeTo (slider));
}

void BrevinFlatLookAndFeel::SliderLabelComp::mouseDrag (const juce::MouseEvent& e)
{
    if (auto* slider = findRotarySlider())
        slider->mouseDrag (e.getEventRelativeTo (slider));
}

void BrevinFlatLookAndFeel::SliderLabelComp::mouseUp (const juce::MouseEvent& e)
{
    // A click that did not drag opens the editor as on any label.
    juce::Label::mouseUp (e);

    // The knob has to see the release for every press it was given, or the drag that began in
    // mouseDown would stay open. This holds even when the label has just opened its editor.
    if (auto* slider = findRotarySlider())
        slider->mouseUp (e.getEventRelativeTo (slider));
}

void BrevinFlatLookAndFeel::SliderLabelComp::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The wheel over the number then changes the value just as it does over the rest of the knob.
    if (auto* slider = findRotarySlider())
        slider->mouseWheelMove (e.getEventRelativeTo (slider), wheel);
}

juce::TextEditor* BrevinFlatLookAndFeel::SliderLabelComp::createEditorComponent()
{
    auto* textEditor = juce::Label::createEditorComponent();
    // The same font as drawLabel uses, so the text does not jump when editing starts.
    const auto fontHeight = getLookAndFeel().getLabelFont (*this).getHeight();

    textEditor->setBorder (juce::BorderSize<int> (0));
    textEditor->setJustification (getJustificationType());
    // Half of the space left over goes above the text to centre it vertically: a box 25 high with
    // a font of 17.5 gives 3.75, so 4.
    textEditor->setIndents (4, juce::roundToInt (0.5 * ((double) getHeight() - (double) fontHeight)));
    return textEditor;
}

//==============================================================================
int BrevinFlatLookAndFeel::getTabButtonOverlap (int)
{
    return 1;
}

void BrevinFlatLookAndFeel::drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver,
                                           bool isMouseDown)
{
    const auto area = button.getActiveArea();
    const auto background = button.getTabBackgroundColour();
    const auto orientation = button.getTabbedButtonBar().getOrientation();
    // The divisor that darkens the text further down. It stays 1 for the front tab, which does not
    // react to hovering.
    auto k = 1.0f;

    if (button.getToggleState())
    {
        g.setColour (background);
    }
    else
    {
        // A fully hovered back tab is brightened by 0.2, and k reaches 1.5, so the text darkens as
        // the background lightens.
        const auto h = hoverAmount (button, isMouseOver);
        g.setColour (background.brighter (0.2f * h));
        k = 1.0f + 0.5f * h;
    }

    g.fillRect (area);

    // Hairlines on the sides that do not face the tab area.
    g.setColour (ownColour (button, juce::TabbedButtonBar::tabOutlineColourId));
    const auto l = getHairlineThickness();
    auto edges = area.toFloat();

    // Each strip is cut off the remaining rectangle, so the later strips do not paint the corners
    // again. The limits by height and width keep a strip inside a very small tab.
    if (orientation != juce::TabbedButtonBar::TabsAtBottom)
        g.fillRect (edges.removeFromTop (juce::jmin (l, edges.getHeight())));

    if (orientation != juce::TabbedButtonBar::TabsAtTop)
        g.fillRect (edges.removeFromBottom (juce::jmin (l, edges.getHeight())));

    if (orientation != juce::TabbedButtonBar::TabsAtRight)
        g.fillRect (edges.removeFromLeft (juce::jmin (l, edges.getWidth())));

    if (orientation != juce::TabbedButtonBar::TabsAtLeft)
        g.fillRect (edges.removeFromRight (juce::jmin (l, edges.getWidth())));

    // The text: black or white for the background, unless the bar or this look-and-feel sets
    // the tab text colour; darker while hovered, fainter when idle or disabled.
    auto colour = getTabTextColour (button, background);
    const auto factor = button.isEnabled() ? (isMouseOver || isMouseDown ? 1.0f : 0.8f) : 0.3f;

    // White text in full hover goes from 255 to 170 in each channel, and an idle tab lowers its
    // alpha from 255 to 204. Black text stays black, since 0 divided by k is 0.
    colour = alphaTimes (Colour ((juce::uint8) ((float) colour.getRed() / k), (juce::uint8) ((float) colour.getGreen() / k),
                                 (juce::uint8) ((float) colour.getBlue() / k), colour.getAlpha()),
                         factor);

    drawTabText (g, button, colour);
}

juce::Colour BrevinFlatLookAndFeel::getTabTextColour (const juce::TabBarButton& button, juce::Colour tabColour) const
{
    // This is the fallback that contrasts with the tab; a colour that was set explicitly replaces
    // it below.
    auto colour = tabColour.getPerceivedBrightness() >= 0.5f ? juce::Colours::black : juce::Colours::white;

    if (auto* bar = button.findParentComponentOfClass<juce::TabbedButtonBar>())
    {
        const auto id = button.isFrontTab() ? juce::TabbedButtonBar::frontTextColourId : juce::TabbedButtonBar::tabTextColourId;

        // The bar's own setting comes before this look-and-feel's. Both are asked whether the
        // colour is set, because findColour alone would also answer for an id that nobody set and
        // so hide the fallback.
        if (bar->isColourSpecified (id))
            colour = bar->findColour (id);
        else if (isColourSpecified (id))
            colour = findColour (id);
    }

    return colour;
}

void BrevinFlatLookAndFeel::drawTabText (juce::Graphics& g, juce::TabBarButton& button, juce::Colour colour)
{
    const auto orientation = button.getTabbedButtonBar().getOrientation();
    const auto textArea = button.getTextArea().toFloat();
    auto length = textArea.getWidth();
    auto depth = textArea.getHeight();

    // The text is laid out as if it were horizontal and turned afterwards. On a vertical bar a
    // text area 30 wide and 100 high therefore gives a layout 100 long and 30 deep.
    if (button.getTabbedButtonBar().isVertical())
        std::swap (length, depth);

    juce::TextLayout textLayout;
    createTabTextLayout (button, length, depth, colour, textLayout);

    juce::AffineTransform transform;

    switch (orientation)
    {
        case juce::TabbedButtonBar::TabsAtLeft:
            // A quarter turn anticlockwise, starting at the bottom left corner, so the text reads
            // upwards.
            transform = transform.rotated (-juce::MathConstants<float>::halfPi).translated (textArea.getX(), textArea.getBottom());
            break;
        case juce::TabbedButtonBar::TabsAtRight:
            // A quarter turn clockwise, starting at the top right corner, so the text reads
            // downwards.
            transform = transform.rotated (juce::MathConstants<float>::halfPi).translated (textArea.getRight(), textArea.getY());
            break;
        case juce::TabbedButtonBar::TabsAtTop:
        case juce::TabbedButtonBar::TabsAtBottom:
        default:
            transform = transform.translated (textArea.getX(), textArea.getY());
            break;
    }

    // Restores the graphics context on return, so the rotation does not reach what is drawn next.
    const juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (transform);
    textLayout.draw (g, juce::Rectangle<float> (length, depth));
}

void BrevinFlatLookAndFeel::drawTabAreaBehindFrontButton (juce::TabbedButtonBar& bar, juce::Graphics& g, int w, int h)
{
    const auto l = getHairlineThickness();
    const auto fw = (float) w;
    const auto fh = (float) h;

    // The line runs along the bar's edge towards the tab area, the one side that drawTabButton
    // leaves without a hairline.
    g.setColour (ownColour (bar, juce::TabbedButtonBar::tabOutlineColourId));

    switch (bar.getOrientation())
    {
        case juce::TabbedButtonBar::TabsAtTop:
            g.fillRect (juce::Rectangle<float> (0.0f, fh - l, fw, l));
            break;
        case juce::TabbedButtonBar::TabsAtBottom:
            g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, fw, l));
            break;
        case juce::TabbedButtonBar::TabsAtLeft:
            g.fillRect (juce::Rectangle<float> (fw - l, 0.0f, l, fh));
            break;
        case juce::TabbedButtonBar::TabsAtRight:
        default:
            g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, l, fh));
            break;
    }
}

//==============================================================================
void BrevinFlatLookAndFeel::layoutAboutComponent (juce::Component& about, juce::Label& titleLabel,
                                                  juce::Component& otherComponent, juce::Component&, juce::Component&,
                                                  juce::Component&, juce::Label& secondLabel)
{
    const auto w = about.getWidth();
    const auto h = about.getHeight();
    const auto mx = proportion (0.0286, w);
    const auto my = proportion (0.08, h);
    const auto iw = juce::jmax (0, w - 2 * mx);
    const auto ih = juce::jmax (0, h - 2 * my);
    // The lower block, at most all of the inner height. In a box of 500 by 300 the margins are 14
    // and 24, the inner area is 472 by 252 and th is 72, which leaves 180 for the title.
    const auto th = juce::jmin (proportion (0.24, h), ih);

    // Font heights keep to JUCE's limits (0.1 at least).
    titleLabel.setBounds (mx, my, iw, ih - th);
    titleLabel.setFont (titleLabel.getFont().withHeight ((float) (th / 3)));

    // The second label's strip at the very bottom: 15 high in that example, at y = 261, with a
    // font of 14.
    const auto m1 = juce::jmin (proportion (0.05, h), th);
    secondLabel.setBounds (mx, my + ih - m1, iw, m1);
    secondLabel.setFont (secondLabel.getFont().withHeight ((float) proportion (0.9, m1)));

    // The three buttons keep their places.
    otherComponent.setBounds (mx, my + ih - th, iw, juce::jmin (proportion (0.1, h), th - m1));
}

void BrevinFlatLookAndFeel::drawFilledPathButtonPath (juce::Graphics& g, FilledPathButton& button, bool isHighlighted,
                                                      bool isDown, juce::BorderSize<int> border)
{
    const auto w = button.getWidth();
    const auto h = button.getHeight();
    // A tenth of the size, but not more than 3: a width of 20 gives 2, and a width of 100 gives 3.
    const auto mx = juce::jmin (proportion (0.1, w), 3);
    const auto my = juce::jmin (proportion (0.1, h), 3);

    auto area = juce::Rectangle<float> ((float) (mx + border.getLeft()), (float) (my + border.getTop()),
                                        (float) juce::jmax (0, juce::jmax (0, w - 2 * mx) - border.getLeftAndRight()),
                                        (float) juce::jmax (0, juce::jmax (0, h - 2 * my) - border.getTopAndBottom()));

    const auto hover = hoverAmount (button, isHighlighted);

    // The path is drawn at 90 percent of the area at rest and grows to all of it as the hover
    // fades in.
    if (hover != 1.0f)
        area = area.withSizeKeepingCentre (area.getWidth() * (0.9f + 0.1f * hover), area.getHeight() * (0.9f + 0.1f * hover));

    const auto enabled = button.isEnabled();
    // A button that triggers on the press has already changed its state by then, so being held
    // adds nothing. Others show the down look while held, ahead of the change.
    const auto active = button.getToggleState() || (isDown && ! button.getTriggeredOnMouseDown());

    // Freezing shows only on an active button. Otherwise the colour glides from the normal one to
    // the hover one with the animation.
    auto colour = active ? ownColour (button, isFrozen (button) ? widgetFrozenValueColourId : filledPathButtonPathDownColourId)
                         : ownColour (button, filledPathButtonPathColourId)
                               .interpolatedWith (ownColour (button, filledPathButtonPathOverColourId), hover);
    colour = alphaTimes (colour, enabled ? 1.0f : 0.5f);

    // The shape, unlike colour and size, switches at once. A disabled button keeps its normal path
    // under the mouse.
    const auto& path = active                     ? button.downPath
                       : isHighlighted && enabled ? button.overPath
                                                  : button.normalPath;

    // A path without size, or a button with no room left for it, shows nothing.
    if (path.isEmpty() || area.isEmpty())
        return;

    // The path keeps its proportions, so it may leave part of the area free.
    auto transform = path.getTransformToScaleToFit (area, true);
    // The property counts whole turns: 0.25 stands for a quarter turn clockwise, and 0 leaves the
    // path as it is.
    const auto turns = (double) button.getProperties().getWithDefault ("rotate", 0.0);

    if (turns != 0.0)
    {
        const auto* animator = GenericComponentAnimator::findAnimator (button);
        auto t = 1.0f;

        // With this property the turn runs during the press, and at rest the path stands fully
        // turned. Without it the turn follows the hover fade, and a button that has no animator is
        // drawn fully turned.
        if (property (button, "animateOnMouseDown"))
        {
            if (animator != nullptr && enabled && animator->getState() != ComponentMouseAnimator::idle)
                t = getPressProgress (button);
        }
        else if (animator != nullptr)
        {
            t = hover;
        }

        // The turn comes after the scaling and goes around the area's centre, so the path spins in
        // place. Half a turn at t = 0.5 gives a quarter turn.
        transform = transform.rotated ((float) ((double) t * turns * juce::MathConstants<double>::twoPi),
                                       area.getCentreX(), area.getCentreY());
    }

    g.setColour (colour);
    g.fillPath (path, transform);

    // The thin stroke in the same colour makes the active path look slightly heavier than the idle
    // one.
    if (active)
        g.strokePath (path, juce::PathStrokeType (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt), transform);
}

} // namespace brevin
