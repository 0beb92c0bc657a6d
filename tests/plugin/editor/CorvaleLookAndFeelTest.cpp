#include <gtest/gtest.h>

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/Fader.h"
#include "framework/gui/TooltipDisplayComponent.h"
#include "plugin/editor/CorvaleColourIds.h"
#include "plugin/editor/CorvaleLookAndFeel.h"
#include "plugin/editor/CorvaleThemeColours.h"
#include "support/DesktopMouse.h"
#include "support/RenderHarness.h"
#include "support/TestEditorServices.h"
#include "support/WidgetFixtures.h"

#include <cmath>

namespace
{
namespace render = vantor::test::render;
using juce::Colour;
using juce::MathConstants;

constexpr auto pi = MathConstants<float>::pi;

/** A 0..1 knob with JUCE's default rotary angles (1.2 pi to 2.8 pi, 0 up). */
struct Knob : juce::Slider
{
    Knob (juce::LookAndFeel& knobLookAndFeel, double value, double defaultValue = 0.75, int w = 100, int h = 100)
        : juce::Slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox)
    {
        setRange (0.0, 1.0);
        setValue (value, juce::dontSendNotification);
        setDoubleClickReturnValue (true, defaultValue);
        setSize (w, h);
        setLookAndFeel (&knobLookAndFeel);
    }

    ~Knob() override { setLookAndFeel (nullptr); }
};

/** The pixel whose centre lies nearest a point at a radius and angle (0 up, clockwise) from a
    centre.
*/
juce::Point<int> polar (float cx, float cy, float radius, float angle)
{
    return { (int) std::floor (cx + radius * std::sin (angle)), (int) std::floor (cy - radius * std::cos (angle)) };
}

::testing::AssertionResult pixelAt (const juce::Image& image, juce::Point<int> p, Colour expected, int tolerance = 2)
{
    return render::pixelIs (image, p.x, p.y, expected, tolerance);
}

// A 100 x 100 knob: s = 100, t = ceil (100 / 25) = 4, inset = ceil (8) + 4 = 12, body diameter
// 76 (radius 38) about (50, 50); the track ring lies in the square (6, 6, 88, 88): radii 35.2 to
// 44. At value 0.5 the pointer points straight up and the value arc runs from 1.2 pi to 2 pi.
// Probes: the track alone at 3 o'clock (0.5 pi), the arc at 1.4 pi, both at radius 41 (between
// the body and the ring's edge); the pointer at (49..50, 22) (x from 48.33 to 51.67, y from 16
// to 28.5); the body at (44, 18) and (44, 82), clear of pointer and rim. Outlines are 0.5 px
// wide: at scale 4 they are 2 px wide, centred on radius 176, so the pixel just outside the
// ring (radius 176.5) is the outline alone.
constexpr float trackAngle = 0.5f * pi;
constexpr float arcAngle = 1.4f * pi;

Colour bodyAt (Colour top, Colour bottom, int y, int height)
{
    return top.interpolatedWith (bottom, ((float) y + 0.5f) / (float) height);
}

struct KnobExpectation
{
    const char* name;
    int theme;
    bool hot;
    juce::uint32 track, trackOutline, arc, arcOutline, bodyTop, bodyBottom, pointer;
};

// From the themes' colours: dark B = 0xff111111, T = B brighter 0.07 = 255 - 238 / 1.07 = 32.57
// -> 0x20; outline T brighter 0.02 = 36.37 -> 0x24, hot brighter 0.08 = 48.5 -> 0x30; body
// 0xff141414 to brighter 0.03 = 26.8 -> 0x1a, hot 0x14 x 1.07 = 21.4 -> 0x15 then brighter 0.03
// -> 27.9 -> 0x1b; arc 0xffa56b2a, hot brighter 0.1 -> 0xad783d; pointer 0xff919191, hot
// brighter 0.5 = 255 - 110 / 1.5 = 181.7 -> 0xb5. Light B = 0xff555555, T brighter 0.55 = 145.3
// -> 0x91, outline darker 0.1 = 131.8 -> 0x83, hot darker 0.4 = 103.6 -> 0x67; arc 0xffb07200
// with outline darker 0.1 = 0xa06700, hot darker 0.4 = 0x7d5100; body 0xff353535 to brighter
// 0.03 = 58.9 -> 0x3a, hot 53 x 1.07 = 56.7 -> 0x38 then 61.6 -> 0x3d; pointer 0xffa8a8a8, hot
// brighter 0.5 = 255 - 87 / 1.5 = 197 -> 0xc5. (Dark theme draws no arc outline: 0 = none.)
const KnobExpectation knobCases[] = {
    { "dark idle", 0, false, 0xff202020, 0xff242424, 0xffa56b2a, 0, 0xff141414, 0xff1a1a1a, 0xff919191 },
    { "dark hot", 0, true, 0xff202020, 0xff303030, 0xffad783d, 0, 0xff141414, 0xff1b1b1b, 0xffb5b5b5 },
    { "light idle", 1, false, 0xff919191, 0xff838383, 0xffb07200, 0xffa06700, 0xff353535, 0xff3a3a3a, 0xffa8a8a8 },
    { "light hot", 1, true, 0xff919191, 0xff676767, 0xffb07200, 0xff7d5100, 0xff353535, 0xff3d3d3d, 0xffc5c5c5 },
};

/** Snapshots of a knob at scales 1 and 4, with the real mouse over it when hot. */
struct KnobPictures
{
    juce::Image normal, large;
};

KnobPictures takeKnobPictures (juce::Slider& knob, bool hot)
{
    if (! hot)
        return { render::snapshot (knob), render::snapshot (knob, 4.0f) };

    juce::Component window;
    window.addAndMakeVisible (knob);
    knob.setTopLeftPosition (0, 0);
    vantor::test::DesktopMouse mouse (window, { 200, 200, knob.getWidth(), knob.getHeight() });
    mouse.moveTo ({ 50, 50 });
    mouse.settle();

    EXPECT_TRUE (knob.isMouseOverOrDragging());
    KnobPictures pictures { render::snapshot (knob), render::snapshot (knob, 4.0f) };
    window.removeChildComponent (&knob);
    return pictures;
}

TEST (CorvaleKnob, ColoursByThemeAndMouse)
{
    std::vector<render::SheetCell> cells;

    for (const auto& c : knobCases)
    {
        SCOPED_TRACE (c.name);
        CorvaleLookAndFeel lookAndFeel;
        setThemeColours (lookAndFeel, c.theme);

        Knob knob (lookAndFeel, 0.5);
        const auto pictures = takeKnobPictures (knob, c.hot);
        const auto& image = pictures.normal;
        const auto& large = pictures.large;

        EXPECT_TRUE (pixelAt (image, polar (50.0f, 50.0f, 41.5f, trackAngle), Colour (c.track)));
        EXPECT_TRUE (pixelAt (image, polar (50.0f, 50.0f, 41.5f, arcAngle), Colour (c.arc)));
        // Just inside the ring's outer edge the outline covers the fill; where the dark theme
        // draws no arc outline, the arc's fill is there.
        EXPECT_TRUE (pixelAt (large, polar (200.0f, 200.0f, 175.5f, trackAngle), Colour (c.trackOutline)));
        // (The fill's own edge shows a little of the track outline under it: a wider tolerance
        // there, still far from a darkened outline, 0x96612x.)
        if (c.arcOutline != 0)
            EXPECT_TRUE (pixelAt (large, polar (200.0f, 200.0f, 175.5f, 1.5f * pi), Colour (c.arcOutline)));
        else
            EXPECT_TRUE (pixelAt (large, polar (200.0f, 200.0f, 175.5f, 1.5f * pi), Colour (c.arc), 8));

        EXPECT_TRUE (render::pixelIs (image, 44, 18, bodyAt (Colour (c.bodyTop), Colour (c.bodyBottom), 18, 100)));
        EXPECT_TRUE (render::pixelIs (image, 44, 82, bodyAt (Colour (c.bodyTop), Colour (c.bodyBottom), 82, 100)));
        EXPECT_TRUE (render::pixelIs (image, 49, 22, Colour (c.pointer)));
        EXPECT_TRUE (render::pixelIs (image, 50, 22, Colour (c.pointer)));

        // The default-value dot (default 0.75: angle 2.4 pi, at radius 48, diameter t = 4) shows
        // only while hot: the pointer colour in the dark theme, the body base in the light one.
        const auto dot = polar (50.0f, 50.0f, 48.0f, 2.4f * pi);

        if (c.hot)
            EXPECT_TRUE (pixelAt (image, dot, Colour (c.theme == 0 ? 0xff919191 : 0xff555555)));
        else
            EXPECT_TRUE (render::pixelIsClear (image, dot.x, dot.y));

        cells.push_back ({ c.name, large });
    }

    render::writePng (render::contactSheet (cells, 4), "product-look-and-feel", "knobs-by-theme");
}

TEST (CorvaleKnob, DisabledHalvesAlphaWhitensTheBodyAndHidesTheDot)
{
    for (const auto theme : { 0, 1 })
    {
        SCOPED_TRACE (theme);
        CorvaleLookAndFeel lookAndFeel;
        setThemeColours (lookAndFeel, theme);

        Knob knob (lookAndFeel, 0.5);
        knob.setEnabled (false);
        const auto image = render::snapshot (knob);

        const auto track = Colour (theme == 0 ? 0xff202020 : 0xff919191).withAlpha ((juce::uint8) 128);
        const auto arc = Colour (theme == 0 ? 0xffa56b2a : 0xffb07200).withAlpha ((juce::uint8) 128);
        const auto pointer = Colour (theme == 0 ? 0xff919191 : 0xffa8a8a8).withAlpha ((juce::uint8) 128);

        EXPECT_TRUE (pixelAt (image, polar (50.0f, 50.0f, 41.5f, trackAngle), track, 3));
        // The half-alpha arc lies over the half-alpha track.
        EXPECT_TRUE (pixelAt (image, polar (50.0f, 50.0f, 41.5f, arcAngle), track.overlaidWith (arc), 3));

        // The body stays opaque; its lower end is mixed towards white (1 % dark, 5 % light)
        // before the 0.03 brightening: dark 0x14 + 0.01 x 235 = 22.35 -> 0x16, brighter 0.03 ->
        // 28.7 -> 0x1c; light 0x35 + 0.05 x 202 = 63.1 -> 0x3f, brighter 0.03 -> 68.7 -> 0x44.
        const auto top = Colour (theme == 0 ? 0xff141414 : 0xff353535);
        const auto bottom = Colour (theme == 0 ? 0xff1c1c1c : 0xff444444);
        EXPECT_TRUE (render::pixelIs (image, 44, 82, bodyAt (top, bottom, 82, 100)));

        // The pointer at half alpha over the opaque body.
        EXPECT_TRUE (render::pixelIs (image, 50, 22, bodyAt (top, bottom, 22, 100).overlaidWith (pointer), 3));

        const auto dot = polar (50.0f, 50.0f, 48.0f, 2.4f * pi);
        EXPECT_TRUE (render::pixelIsClear (image, dot.x, dot.y));
    }
}

TEST (CorvaleKnob, CenteredAndReverseAnchors)
{
    CorvaleLookAndFeel lookAndFeel; // light
    const auto track = Colour (0xff919191);
    const auto arc = Colour (0xffb07200);

    {
        // Centred at its default: no arc anywhere, not even its outline along the radius.
        Knob knob (lookAndFeel, 0.75, 0.75);
        knob.getProperties().set ("centered", true);
        const auto large = render::snapshot (knob, 4.0f);

        EXPECT_TRUE (pixelAt (large, polar (200.0f, 200.0f, 164.0f, arcAngle), track));
        EXPECT_TRUE (pixelAt (large, polar (200.0f, 200.0f, 164.0f, 2.4f * pi), track));
        EXPECT_TRUE (pixelAt (large, polar (200.0f, 200.0f, 164.0f, 2.4f * pi - 0.003f), track));
    }
    {
        // Centred below its default: the arc runs from the value (2 pi) up to the default.
        Knob knob (lookAndFeel, 0.5, 0.75);
        knob.getProperties().set ("centered", true);
        const auto image = render::snapshot (knob);

        EXPECT_TRUE (pixelAt (image, polar (50.0f, 50.0f, 41.5f, 2.2f * pi), arc));
        EXPECT_TRUE (pixelAt (image, polar (50.0f, 50.0f, 41.5f, arcAngle), track));
    }
    {
        // Reverse: from the end (2.8 pi) back to the value.
        Knob knob (lookAndFeel, 0.5);
        knob.getProperties().set ("reverse", true);
        const auto image = render::snapshot (knob);

        EXPECT_TRUE (pixelAt (image, polar (50.0f, 50.0f, 41.5f, trackAngle), arc));
        EXPECT_TRUE (pixelAt (image, polar (50.0f, 50.0f, 41.5f, arcAngle), track));
    }
}

class CorvaleKnobInWidget : public vantor::test::WidgetFixture
{
};

TEST_F (CorvaleKnobInWidget, FrozenArcTakesTheFrozenColourWithItsOwnAlpha)
{
    CorvaleLookAndFeel lookAndFeel;
    const auto frozen = Colour (0xff337cae);

    for (const auto enabled : { true, false })
    {
        SCOPED_TRACE (enabled);
        auto fader = std::make_unique<brevin::Fader> (*processor, "mix", juce::Slider::RotaryHorizontalVerticalDrag);
        fader->setLookAndFeel (&lookAndFeel);
        fader->setSize (100, 100);
        param ("mix").setValue (brevin::ParamChangeSource::host, nullptr, 50.0);
        fader->updateFromParam();
        fader->setEnabled (enabled);

        param ("mix").frozen = true;
        auto image = render::snapshot (*fader);
        EXPECT_TRUE (pixelAt (image, polar (50.0f, 50.0f, 41.5f, arcAngle), frozen));

        param ("mix").frozen = false;
        image = render::snapshot (*fader);
        const auto half = [enabled] (juce::uint32 argb)
        { return Colour (argb).withAlpha ((juce::uint8) (enabled ? 255 : 128)); };
        EXPECT_TRUE (pixelAt (image, polar (50.0f, 50.0f, 41.5f, arcAngle), half (0xff919191).overlaidWith (half (0xffb07200)), 3));

        fader->setLookAndFeel (nullptr);
    }
}

TEST (CorvaleKnob, GeometryFromTheSmallerSideAndTheHeight)
{
    struct Case
    {
        int w, h;
        float t, inset, diameter, trackCorner, trackSide;
    };

    // t = ceil (clamp (h / 25, 1, 4)); inset = ceil (0.08 s) + t; d = max (0, s - 2 inset);
    // track square at 1.5 t, side max (0, s - 3 t).
    const Case cases[] = {
        { 100, 100, 4, 12, 76, 6, 88 },
        { 60, 80, 4, 9, 42, 6, 48 },
        { 80, 60, 3, 8, 44, 4.5f, 51 },
        { 20, 20, 1, 3, 14, 1.5f, 17 },
        { 3, 3, 1, 2, 0, 1.5f, 0 },
        { 200, 200, 4, 20, 160, 6, 188 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h));
        const auto k = CorvaleLookAndFeel::getKnobGeometry (c.w, c.h);
        EXPECT_FLOAT_EQ (k.t, c.t);
        EXPECT_FLOAT_EQ (k.inset, c.inset);
        EXPECT_FLOAT_EQ (k.diameter, c.diameter);
        EXPECT_FLOAT_EQ (k.trackSquare.getX(), c.trackCorner);
        EXPECT_FLOAT_EQ (k.trackSquare.getY(), c.trackCorner);
        EXPECT_FLOAT_EQ (k.trackSquare.getWidth(), c.trackSide);
        EXPECT_FLOAT_EQ (k.bodySquare.getX(), c.inset);
        EXPECT_FLOAT_EQ (k.bodySquare.getWidth(), c.diameter);
    }

    // A 60 x 80 knob draws as 60 x 60 at the top, centred at (30, 30): body radius 21, ring
    // from 19.2 to 24.
    CorvaleLookAndFeel lookAndFeel;
    Knob knob (lookAndFeel, 0.5, 0.75, 60, 80);
    const auto image = render::snapshot (knob);

    EXPECT_TRUE (render::pixelIs (image, 40, 30, bodyAt (Colour (0xff353535), Colour (0xff3a3a3a), 30, 80)));
    EXPECT_TRUE (pixelAt (image, polar (30.0f, 30.0f, 22.5f, trackAngle), Colour (0xff919191)));
    EXPECT_TRUE (render::pixelIsClear (image, 56, 30));
    EXPECT_TRUE (render::pixelIsClear (image, 30, 62));
    EXPECT_TRUE (render::pixelIsClear (image, 30, 75));
}

//==============================================================================
TEST (CorvaleLookAndFeelFonts, MenuAndBubbleFonts)
{
    CorvaleLookAndFeel lookAndFeel;
    const auto mono = lookAndFeel.monospacedFont.getTypefaceName();

    struct MenuCase
    {
        int referenceHeight;
        float height;
    };

    for (const auto& c : { MenuCase { 100, 11.0f }, MenuCase { 450, 11.0f }, MenuCase { 800, 16.0f },
                           MenuCase { 1000, 20.0f } })
    {
        lookAndFeel.referenceHeight = c.referenceHeight;
        const auto font = lookAndFeel.getPopupMenuFont();
        EXPECT_FLOAT_EQ (font.getHeight(), c.height) << c.referenceHeight;
        EXPECT_EQ (font.getTypefaceName(), mono);
    }

    struct Bubble : juce::BubbleComponent
    {
        void getContentSize (int& w, int& h) override { w = h = 10; }
        void paintContent (juce::Graphics&, int, int) override {}
    };

    Bubble bubble;
    juce::Component target;

    struct BubbleCase
    {
        int editorHeight;
        float height;
    };

    // Outside an editor: 20.
    EXPECT_FLOAT_EQ (lookAndFeel.getPopupBubbleFont (bubble, target).getHeight(), 20.0f);

    for (const auto& c : { BubbleCase { 450, 11.0f }, BubbleCase { 800, 13.3333333f }, BubbleCase { 1200, 20.0f } })
    {
        vantor::test::TestEditorServices editor (2 * c.editorHeight, c.editorHeight);
        juce::Component panel;
        editor.addAndMakeVisible (panel);
        panel.addAndMakeVisible (target);

        const auto font = lookAndFeel.getPopupBubbleFont (bubble, target);
        EXPECT_FLOAT_EQ (font.getHeight(), c.height) << c.editorHeight;
        EXPECT_EQ (font.getTypefaceName(), mono);

        panel.removeChildComponent (&target);
        editor.removeChildComponent (&panel);
    }
}

//==============================================================================
using vantor::test::render::countPixels;

struct LabelRig
{
    explicit LabelRig (juce::LookAndFeel& lookAndFeel)
    {
        parent.setLookAndFeel (&lookAndFeel);
        parent.setSize (200, 60);
        parent.addAndMakeVisible (label);
        label.setBounds (0, 0, 200, 60);
        label.setText ("IHIH", juce::dontSendNotification);
        label.setJustificationType (juce::Justification::centred);
    }

    ~LabelRig()
    {
        parent.removeChildComponent (&label);
        parent.setLookAndFeel (nullptr);
    }

    juce::Component parent;
    juce::Label label;
};

TEST (CorvaleLabels, TitleColourIsInheritedAndTextColourIsNot)
{
    CorvaleLookAndFeel lookAndFeel; // light: text 0xff222222, title 0xffa4a4a4
    const auto parentTitle = Colour (0xff20c040);
    const auto parentText = Colour (0xffc02040);

    {
        LabelRig rig (lookAndFeel);
        rig.parent.setColour (titleLabelTextColourId, parentTitle);
        rig.parent.setColour (juce::Label::textColourId, parentText);

        const auto plain = render::snapshot (rig.label);
        EXPECT_GT (countPixels (plain, Colour (0xff222222)), 100);
        EXPECT_EQ (countPixels (plain, parentText, 20), 0);

        rig.label.getProperties().set ("title", true);
        const auto title = render::snapshot (rig.label);
        EXPECT_GT (countPixels (title, parentTitle), 100);
        EXPECT_EQ (countPixels (title, Colour (0xff222222), 20), 0);
    }
    {
        // Without a parent's colour the title takes the theme's.
        LabelRig rig (lookAndFeel);
        rig.label.getProperties().set ("title", true);
        EXPECT_GT (countPixels (render::snapshot (rig.label), Colour (0xffa4a4a4)), 100);

        // Disabled: alpha 0.4 (102 of 255).
        rig.label.setEnabled (false);
        EXPECT_GT (countPixels (render::snapshot (rig.label), Colour (0xffa4a4a4).withAlpha ((juce::uint8) 102)), 100);
    }
}

TEST (CorvaleLabels, FontAndBackgroundAndOutline)
{
    CorvaleLookAndFeel lookAndFeel;

    LabelRig rig (lookAndFeel);
    rig.label.setColour (juce::Label::backgroundColourId, Colour (0xff102030));
    rig.label.setColour (juce::Label::outlineColourId, Colour (0xffe0e0e0));
    rig.label.setText ("", juce::dontSendNotification);

    const auto image = render::snapshot (rig.label);
    EXPECT_TRUE (render::pixelIs (image, 100, 30, Colour (0xff102030)));
    EXPECT_TRUE (render::pixelIs (image, 0, 30, Colour (0xffe0e0e0)));
    EXPECT_TRUE (render::pixelIs (image, 199, 59, Colour (0xffe0e0e0)));

    // Text height: 0.7 of the label's height, 0.6 inside the tooltip strip. Measured by the
    // rows a capital "I" covers: Montserrat's cap height is 0.7 of the font's height.
    const auto inkRows = [] (const juce::Image& picture)
    {
        int first = -1, last = -1;

        for (int y = 0; y < picture.getHeight(); ++y)
            for (int x = 1; x < picture.getWidth() - 1; ++x)
                if (picture.getPixelAt (x, y).getAlpha() > 128 && picture.getPixelAt (x, y).getRed() < 0x40)
                {
                    if (first < 0)
                        first = y;
                    last = y;
                }

        return last - first + 1;
    };

    LabelRig plain (lookAndFeel);
    plain.label.setText ("I", juce::dontSendNotification);
    const auto plainRows = inkRows (render::snapshot (plain.label));

    brevin::TooltipDisplayComponent strip;
    strip.setLookAndFeel (&lookAndFeel);
    juce::Label inStrip;
    strip.addAndMakeVisible (inStrip);
    strip.setSize (200, 60);
    inStrip.setBounds (0, 0, 200, 60);
    inStrip.setText ("I", juce::dontSendNotification);
    inStrip.setJustificationType (juce::Justification::centred);
    const auto stripRows = inkRows (render::snapshot (inStrip));
    strip.removeChildComponent (&inStrip);
    strip.setLookAndFeel (nullptr);

    EXPECT_GT (plainRows, 0);
    EXPECT_NEAR ((double) stripRows / (double) plainRows, 0.6 / 0.7, 0.06);
}

TEST (CorvaleLabels, ShortAreaStillAllowsTwoLines)
{
    CorvaleLookAndFeel lookAndFeel;

    // 20 high: font 14, area 20 holds one font height, yet two lines are allowed: a long text
    // breaks instead of being squashed onto one line.
    juce::Label label;
    label.setLookAndFeel (&lookAndFeel);
    label.setSize (60, 20);
    label.setText ("Feedback Crossing", juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);

    const auto image = render::snapshot (label);
    label.setLookAndFeel (nullptr);

    // Ink in the top and in the bottom half: two lines.
    const auto inkIn = [&image] (int y0, int y1)
    {
        int n = 0;

        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                n += image.getPixelAt (x, y).getAlpha() > 100 ? 1 : 0;

        return n;
    };

    EXPECT_GT (inkIn (1, 9), 5);
    EXPECT_GT (inkIn (11, 19), 5);
}

//==============================================================================
TEST (CorvaleResizer, FillsTheLowerRightTriangle)
{
    CorvaleLookAndFeel lookAndFeel;

    // The bar background (black in the framework's table) contrasting 0.1: black under white at
    // alpha 26 of 255 gives 26 = 0x1a; brighter 0.2 = 255 - 229 / 1.2 = 64.2 -> 0x40, brighter
    // 0.3 under the mouse = 255 - 229 / 1.3 = 78.8 -> 0x4e.
    ASSERT_EQ (lookAndFeel.findColour (brevin::barBackgroundColourId), Colour (0xff000000));

    std::vector<render::SheetCell> cells;

    for (const auto over : { false, true })
    {
        render::PaintedComponent corner ([&lookAndFeel, over] (juce::Graphics& g, juce::Component& c)
                                         { lookAndFeel.drawCornerResizer (g, c.getWidth(), c.getHeight(), over, false); });
        corner.setSize (20, 20);
        const auto image = render::snapshot (corner);

        EXPECT_TRUE (render::pixelIs (image, 18, 18, Colour (over ? 0xff4e4e4e : 0xff404040)));
        EXPECT_TRUE (render::pixelIs (image, 18, 3, Colour (over ? 0xff4e4e4e : 0xff404040)));
        EXPECT_TRUE (render::pixelIsClear (image, 1, 1));
        EXPECT_TRUE (render::pixelIsClear (image, 3, 15));

        cells.push_back ({ over ? "over" : "normal", render::snapshot (corner, 4.0f) });
    }

    render::writePng (render::contactSheet (cells, 2), "product-look-and-feel", "corner-resizer");
}
} // namespace
