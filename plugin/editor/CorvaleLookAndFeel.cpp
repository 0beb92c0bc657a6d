/*
 * Paints the editor's rotary knobs, labels and corner resizer, and chooses the fonts of popup
 * menus and bubbles. Colours are looked up by id at each paint, so a theme written into this
 * object shows from the next repaint on; the knob also asks whether the theme is dark, since some
 * of its shades and outlines differ in kind. Components choose variants through boolean
 * properties: "centered" and "reverse" on sliders, "title" on labels. The knob's measures come
 * from one geometry function, and disabled parts are faded by multiplying their alpha.
 */
#include "plugin/editor/CorvaleLookAndFeel.h"

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/EditorServices.h"
#include "framework/gui/TooltipDisplayComponent.h"
#include "plugin/editor/CorvaleColourIds.h"
#include "plugin/editor/CorvaleThemeColours.h"

#include <cmath>

namespace
{
using juce::Colour;

bool property (const juce::Component& component, const char* name)
{
    // A component that never set the property counts as false, so variants are opt-in.
    return (bool) component.getProperties().getWithDefault (name, false);
}

/** A closed ring segment in a square, from one angle to another (0 up, clockwise), its inner
    circle at 0.8 of the outer radius.
*/
juce::Path ringSegment (juce::Rectangle<float> square, float fromAngle, float toAngle)
{
    juce::Path path;
    path.addPieSegment (square, fromAngle, toAngle, 0.8f);
    path.closeSubPath();
    return path;
}
} // namespace

CorvaleLookAndFeel::CorvaleLookAndFeel()
{
    // Fills in the colour ids before any painting; the light theme holds until another one is
    // written over it.
    setThemeColours (*this, lightTheme);
}

CorvaleLookAndFeel::~CorvaleLookAndFeel() = default;

juce::Colour CorvaleLookAndFeel::withAlphaTimes (Colour colour, float factor)
{
    // Multiplies the colour's own alpha instead of replacing it, so a transparent colour stays
    // transparent: 255 at 0.4 gives 102. The limit comes before the narrowing to 8 bits, where a
    // factor above 1 could otherwise wrap round to a faint colour.
    const auto alpha = juce::jlimit (0, 255, juce::roundToInt ((double) factor * (double) colour.getAlpha()));
    return colour.withAlpha ((juce::uint8) alpha);
}

juce::Font CorvaleLookAndFeel::getPopupMenuFont()
{
    // The floor of 11 keeps small editors readable: a reference height of 450 would give 9, and
    // the text grows only above 550.
    return monospacedFont.withHeight (juce::jmax (11.0f, (float) referenceHeight / 50.0f));
}

juce::Font CorvaleLookAndFeel::getPopupBubbleFont (juce::BubbleComponent&, juce::Component& target)
{
    // The editor is found among the target's parents, the target itself not counted.
    if (auto* editor = brevin::EditorServices::findEnclosing (target))
        return monospacedFont.withHeight (juce::jmax (11.0f, (float) editor->getEditorComponent().getHeight() / 60.0f));

    // With no enclosing editor there is no height to scale from, so the size is fixed.
    return monospacedFont.withHeight (20.0f);
}

//==============================================================================
CorvaleLookAndFeel::KnobGeometry CorvaleLookAndFeel::getKnobGeometry (int width, int height)
{
    // The knob is a square of the shorter side, but the stroke unit t follows the height alone,
    // between 1 and 4. For 80 x 80, t is 4, the inset 7 + 4 = 11 and the body 58 wide, while the
    // track starts at 6 and is 68 wide. Sides are held at 0 or more because t never drops below 1,
    // even in a tiny component.
    KnobGeometry k {};
    k.size = (float) juce::jmin (width, height);
    k.half = k.size / 2.0f;
    k.t = std::ceil (juce::jlimit (1.0f, 4.0f, (float) height / 25.0f));
    k.inset = std::ceil (0.08f * k.size) + k.t;
    k.diameter = juce::jmax (0.0f, k.size - 2.0f * k.inset);

    const auto trackSide = juce::jmax (0.0f, k.size - 3.0f * k.t);
    k.trackSquare = { 1.5f * k.t, 1.5f * k.t, trackSide, trackSide };
    k.bodySquare = { k.inset, k.inset, k.diameter, k.diameter };
    return k;
}

void CorvaleLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    // 1. State and angles.
    const auto enabled = slider.isEnabled();
    // A disabled knob never lights up, even under the mouse.
    const auto hot = enabled && slider.isMouseOverOrDragging();
    const auto alphaScale = enabled ? 1.0f : 0.5f;
    const auto dark = isDarkTheme (*this);

    const auto span = rotaryEndAngle - rotaryStartAngle;
    const auto valueAngle = rotaryStartAngle + sliderPos * span;
    // Goes through the slider's own value mapping, so on a skewed range the default angle matches
    // where the pointer stands at that value.
    const auto defaultProportion = (float) slider.valueToProportionOfLength (slider.getDoubleClickReturnValue());
    const auto defaultAngle = rotaryStartAngle + defaultProportion * span;

    // "centered" wins over "reverse". With angles from 1 to 5 and a position of 0.25, the value
    // angle is 2: a plain arc covers 1 to 2, a reversed one 5 to 2, and a centred one with its
    // default halfway 3 to 2.
    const auto anchorAngle = property (slider, "centered")  ? defaultAngle
                             : property (slider, "reverse") ? rotaryEndAngle
                                                            : rotaryStartAngle;

    // 2. Geometry. The track square starts at the component's corner; x and y are 0 for the
    // whole-component layout the flat look-and-feel gives rotary sliders.
    const auto k = getKnobGeometry (width, height);
    const auto centre = juce::Point<float> ((float) x + k.half, (float) y + k.half);
    const auto t = k.t;
    const auto s = k.size;

    // 3. Colours.
    const auto base = Colour (dark ? 0xff111111 : 0xff555555);
    auto highlight = withAlphaTimes (findColour (juce::Slider::textBoxHighlightColourId), alphaScale);

    // The frozen colour replaces the faded one, so a disabled frozen knob keeps its arc at full
    // strength.
    if (isFrozen (slider))
        highlight = findColour (brevin::widgetFrozenValueColourId);

    // Asked of the slider, not of this object, so a colour set on a single slider takes effect.
    const auto pointerBase = slider.findColour (brevin::widgetBackgroundColourId, false);

    // 4. The default-value dot, at the outer edge towards the default.
    if (slider.isDoubleClickReturnEnabled() && hot)
    {
        // The rotation must end with the dot; the track and body below are placed in unrotated
        // coordinates.
        juce::Graphics::ScopedSaveState saved (g);
        g.addTransform (juce::AffineTransform::rotation (defaultAngle).translated (centre));
        g.setColour (dark ? pointerBase : base);
        g.fillEllipse (-t / 2.0f, -(float) height / 2.0f, t, t);
    }

    // 5. Track.
    const auto track = ringSegment (k.trackSquare, rotaryStartAngle, rotaryEndAngle);
    const auto trackFill = withAlphaTimes (base.brighter (dark ? 0.07f : 0.55f), alphaScale);
    const auto trackOutline = dark ? trackFill.brighter (hot ? 0.08f : 0.02f) : trackFill.darker (hot ? 0.4f : 0.1f);

    g.setColour (trackFill);
    g.fillPath (track);
    g.setColour (trackOutline);
    g.strokePath (track, juce::PathStrokeType (0.5f));

    // 6. Value arc, from the anchor to the value. An arc of no length is not drawn: its outline
    // would otherwise show as a radial hairline on a centred knob at its default.
    if (anchorAngle != valueAngle)
    {
        const auto arc = ringSegment (k.trackSquare, anchorAngle, valueAngle);
        g.setColour (dark && hot ? highlight.brighter (0.1f) : highlight);
        g.fillPath (arc);

        if (! dark)
        {
            g.setColour (highlight.darker (hot ? 0.4f : 0.1f));
            g.strokePath (arc, juce::PathStrokeType (0.5f));
        }
    }

    // 7. Body.
    const auto thumb = findColour (juce::Slider::thumbColourId);
    auto thumbEnd = thumb;

    if (! enabled)
        thumbEnd = thumb.interpolatedWith (juce::Colours::white, dark ? 0.01f : 0.05f);
    else if (hot)
        thumbEnd = thumb.withBrightness (juce::jmin (1.0f, thumb.getBrightness() * 1.07f));

    // The gradient spans the component's height, not the body's, so the body shows only the part
    // it covers.
    g.setGradientFill (juce::ColourGradient::vertical (thumb, 0.0f, thumbEnd.brighter (0.03f), (float) height));
    g.fillEllipse (k.bodySquare);

    // 8. Rim.
    g.setGradientFill (juce::ColourGradient (withAlphaTimes (findColour (knobRimBottomColourId), alphaScale), k.half, s,
                                             withAlphaTimes (findColour (knobRimTopColourId), alphaScale), k.half, 0.0f,
                                             false));

    const auto inset = k.inset;
    const auto d = k.diameter;

    // A stroke is centred on its ellipse, so each is drawn inwards to stay within the body: the
    // light rim, 0.5 thick, ends flush with the body's edge.
    if (dark)
        g.drawEllipse (inset + 1.0f, inset + 1.0f, juce::jmax (0.0f, d - 2.0f), juce::jmax (0.0f, d - 2.0f), 1.0f);
    else
        g.drawEllipse (inset + 0.25f, inset + 0.25f, juce::jmax (0.0f, d - 0.5f), juce::jmax (0.0f, d - 0.5f), 0.5f);

    // 9. Pointer, running radially inside the body.
    g.addTransform (juce::AffineTransform::rotation (valueAngle).translated (centre));

    auto pointer = withAlphaTimes (pointerBase, alphaScale);

    if (hot)
        pointer = pointer.brighter (0.5f);

    g.setColour (pointer);
    // The origin is now the knob's centre, with up pointing at the value. For a size of 80 and t
    // of 4 the bar runs from 26.4 to 16.4 above the centre, inside the body's radius of 29.
    // Nothing is drawn afterwards, so the transform is not undone here.
    g.fillRoundedRectangle (-s / 60.0f, t - 0.38f * s, s / 30.0f, 0.125f * s, 1.0f);
}

//==============================================================================
void CorvaleLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto bounds = label.getLocalBounds();

    g.fillAll (label.findColour (juce::Label::backgroundColourId, false));

    // The text is left out during editing, as the label's text editor shows it.
    if (label.isBeingEdited())
    {
        if (label.isEnabled())
        {
            g.setColour (label.findColour (juce::Label::outlineColourId, false));
            g.drawRect (bounds, 1);
        }

        return;
    }

    const auto f = label.isEnabled() ? 1.0f : 0.4f;
    const auto inTooltipStrip = label.findParentComponentOfClass<brevin::TooltipDisplayComponent>() != nullptr;
    const auto font = regularFont.withHeight ((inTooltipStrip ? 0.6f : 0.7f) * (float) label.getHeight());

    // The title colour may be inherited from a parent component; the ordinary text colour is not.
    const auto textColour = property (label, "title") ? label.findColour (titleLabelTextColourId, true)
                                                      : label.findColour (juce::Label::textColourId, false);

    const auto area = label.getBorderSize().subtractedFrom (bounds);
    // A label 20 high gets a 14 high font, which fits once; the minimum of 2 lets long text wrap
    // and be squeezed.
    const auto lines = juce::jmax (2, (int) std::floor ((float) area.getHeight() / font.getHeight()));

    g.setColour (withAlphaTimes (textColour, f));
    g.setFont (font);
    g.drawFittedText (label.getText(), area, label.getJustificationType(), lines);

    g.setColour (withAlphaTimes (label.findColour (juce::Label::outlineColourId, false), f));
    g.drawRect (bounds, 1);
}

//==============================================================================
void CorvaleLookAndFeel::drawCornerResizer (juce::Graphics& g, int w, int h, bool isMouseOver, bool isMouseDragging)
{
    // The contrast step moves away from the bar's own brightness, so the grip stands out on dark
    // and light bars.
    const auto colour = findColour (brevin::barBackgroundColourId)
                            .contrasting (0.1f)
                            .brighter (isMouseOver || isMouseDragging ? 0.3f : 0.2f);

    juce::Path triangle;
    triangle.addTriangle ((float) w, 0.0f, (float) w, (float) h, 0.0f, (float) h);

    g.setColour (colour);
    g.fillPath (triangle);
}
