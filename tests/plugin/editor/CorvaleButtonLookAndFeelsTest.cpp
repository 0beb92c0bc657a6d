#include <gtest/gtest.h>

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/Toggle.h"
#include "plugin/editor/ArrowTextButtonLookAndFeel.h"
#include "plugin/editor/CorvaleThemeColours.h"
#include "plugin/editor/CorvaleTransparentButtonLookAndFeel.h"
#include "support/RenderHarness.h"
#include "support/WidgetFixtures.h"

#include <cmath>

namespace
{
namespace render = vantor::test::render;
using juce::Colour;
using Edge = juce::Button::ConnectedEdgeFlags;

using vantor::test::render::countPixels;

/** A text button drawn by a look-and-feel, released before it dies. */
struct Button : juce::TextButton
{
    Button (juce::LookAndFeel& buttonLookAndFeel, const juce::String& buttonText, int w, int h) : juce::TextButton (buttonText)
    {
        setLookAndFeel (&buttonLookAndFeel);
        setSize (w, h);
    }

    ~Button() override { setLookAndFeel (nullptr); }
};

//==============================================================================
TEST (CorvaleTransparentButton, TextIndentsByHeightAndConnectedEdges)
{
    CorvaleTransparentButtonLookAndFeel lookAndFeel;

    struct Case
    {
        int w, h, flags;
        juce::Rectangle<int> area;
    };

    // yIndent = min (4, round (0.3 h)); corner = min (w, h) / 4; fh = round (0.6 x 0.9 h);
    // indent = min (fh, 2 + corner / (4 when connected on that side, else 2)); the area is
    // (left, yIndent + 1, w - left - right, h - 2 yIndent).
    const Case cases[] = {
        // 20 high: yIndent 4, corner 5, fh round (10.8) = 11: indents 4, connected 3.
        { 60, 20, 0, { 4, 5, 52, 12 } },
        { 60, 20, Edge::ConnectedOnLeft, { 3, 5, 53, 12 } },
        { 60, 20, Edge::ConnectedOnRight, { 4, 5, 53, 12 } },
        { 60, 20, Edge::ConnectedOnLeft | Edge::ConnectedOnRight, { 3, 5, 54, 12 } },
        // 10 high: yIndent 3, corner 2, fh round (5.4) = 5: indents 3, connected 2.
        { 60, 10, 0, { 3, 4, 54, 4 } },
        { 60, 10, Edge::ConnectedOnLeft | Edge::ConnectedOnRight, { 2, 4, 56, 4 } },
        // 40 high: yIndent 4, corner 10, fh round (21.6) = 22: indents 7, connected 4.
        { 100, 40, 0, { 7, 5, 86, 32 } },
        { 100, 40, Edge::ConnectedOnRight, { 7, 5, 89, 32 } },
        // 4 high: yIndent 1, corner 1, fh round (2.16) = 2: indents min (2, 2) = 2.
        { 30, 4, 0, { 2, 2, 26, 2 } },
    };

    for (const auto& c : cases)
    {
        juce::TextButton button;
        button.setSize (c.w, c.h);
        button.setConnectedEdges (c.flags);
        EXPECT_EQ (lookAndFeel.getTextArea (button), c.area) << c.w << " x " << c.h << " edges " << c.flags;
    }
}

TEST (CorvaleTransparentButton, PlainFillAndTextColours)
{
    CorvaleTransparentButtonLookAndFeel lookAndFeel; // light theme

    {
        // The themes' button colour is transparent black: nothing but the text.
        Button button (lookAndFeel, "", 60, 20);
        EXPECT_EQ (countPixels (render::snapshot (button), Colour (0x00000000), 0), 60 * 20);

        button.setColour (juce::TextButton::buttonColourId, Colour (0xff203040));
        button.setColour (juce::TextButton::buttonOnColourId, Colour (0xff405060));
        EXPECT_EQ (countPixels (render::snapshot (button), Colour (0xff203040), 0), 60 * 20);
        button.setToggleState (true, juce::dontSendNotification);
        EXPECT_EQ (countPixels (render::snapshot (button), Colour (0xff405060), 0), 60 * 20);
    }

    struct Case
    {
        bool on, over, enabled;
        juce::uint32 colour;
    };

    // Light theme: text 0xff222222, under the mouse 0x01320105 = 0xff555555, on 0xffb07200.
    const Case cases[] = {
        { false, false, true, 0xff222222 },
        { false, true, true, 0xff555555 },
        { true, true, true, 0xffb07200 },
        { false, false, false, 0x80222222 },
    };

    for (const auto& c : cases)
    {
        Button button (lookAndFeel, "IIIIII", 120, 40);
        button.setToggleState (c.on, juce::dontSendNotification);
        button.setEnabled (c.enabled);

        juce::Image image (juce::Image::ARGB, 120, 40, true);
        {
            juce::Graphics g (image);
            lookAndFeel.drawButtonText (g, button, c.over, false);
        }

        EXPECT_GT (countPixels (image, Colour (c.colour)), 20) << c.on << c.over << c.enabled;
    }

    // Its own colours only: a parent's are not asked.
    juce::Component parent;
    Button button (lookAndFeel, "IIIIII", 120, 40);
    parent.addAndMakeVisible (button);
    parent.setColour (juce::TextButton::textColourOffId, Colour (0xffff0000));
    EXPECT_EQ (countPixels (render::snapshot (button), Colour (0xffff0000), 40), 0);
    parent.removeChildComponent (&button);
}

//==============================================================================
TEST (ArrowTextButton, ArrowGeometry)
{
    // 100 x 20, text 40 wide in a 17.6 font: a = 10.56, xm = 70, ay = 10 - 1.584 = 8.416.
    const auto arrow = ArrowTextButtonLookAndFeel::getArrow (100, 20, 40.0f, 17.6f);
    const auto bounds = arrow.getBounds();
    EXPECT_NEAR (bounds.getX(), 70.0f, 1e-4);
    EXPECT_NEAR (bounds.getRight(), 80.56f, 1e-4);
    EXPECT_NEAR (bounds.getY(), 8.416f, 1e-4);
    EXPECT_NEAR (bounds.getBottom(), 8.416f + 5.28f, 1e-4);
    EXPECT_TRUE (arrow.contains (75.28f, 8.5f));
    EXPECT_FALSE (arrow.contains (71.0f, 13.0f));

    EXPECT_FLOAT_EQ (ArrowTextButtonLookAndFeel::getArrowButtonFont (20).getHeight(), 17.6f);
    EXPECT_FLOAT_EQ (ArrowTextButtonLookAndFeel::getArrowButtonFont (0).getHeight(), 0.1f);
    EXPECT_FALSE (ArrowTextButtonLookAndFeel::getArrowButtonFont (20).isBold());
}

TEST (ArrowTextButton, ArrowFollowsTheMeasuredText)
{
    ArrowTextButtonLookAndFeel lookAndFeel;
    setThemeColours (lookAndFeel, lightTheme);
    Button button (lookAndFeel, "Low Pass", 100, 20);

    // The text measured in the same font as the drawing: the arrow starts at (100 + tw) / 2.
    const auto font = ArrowTextButtonLookAndFeel::getArrowButtonFont (20);
    const auto tw = font.getStringWidthFloat ("Low Pass");
    ASSERT_GT (tw, 20.0f);
    ASSERT_LT (tw, 80.0f);
    const auto xm = (100.0f + tw) / 2.0f;
    const auto a = 0.6f * 17.6f;
    const auto ay = 10.0f - 0.15f * a;

    const auto image = render::snapshot (button, 4.0f);
    const auto text = Colour (0xff222222);

    // Inside the triangle, near its top middle; just above its top; just right of its end.
    EXPECT_TRUE (render::pixelIs (image, (int) (4.0f * (xm + a / 2.0f)), (int) (4.0f * (ay + 0.8f)), text));
    EXPECT_TRUE (render::pixelIsClear (image, (int) (4.0f * (xm + a / 2.0f)), (int) (4.0f * (ay - 0.5f))));
    EXPECT_TRUE (render::pixelIsClear (image, (int) (4.0f * (xm + a + 0.5f)), (int) (4.0f * (ay + 0.3f))));

    // The text is centred half an arrow-width (trunc (a / 2) = 5) left of the middle: its ink
    // ends before the arrow and starts about (100 - tw) / 2 - 5 from the left.
    int firstInk = -1, lastInk = -1;

    for (int x = 0; x < image.getWidth(); ++x)
        for (int y = 0; y < (int) (4.0f * ay) - 8; ++y)
            if (image.getPixelAt (x, y).getAlpha() > 128)
            {
                if (firstInk < 0)
                    firstInk = x;
                lastInk = x;
            }

    EXPECT_NEAR (firstInk / 4.0, (100.0 - tw) / 2.0 - 5.0, 2.0);
    EXPECT_LT (lastInk / 4.0, xm);
}

TEST (ArrowTextButton, OutlineByStateAndHiRes)
{
    ArrowTextButtonLookAndFeel lookAndFeel;
    setThemeColours (lookAndFeel, lightTheme);

    // Fill c = 0xff404040; outline c brighter 0.4 = 255 - 191 / 1.4 = 118.6 -> 0x76 idle, brighter
    // 0.2 = 95.8 -> 0x5f under the mouse. At scale 2 the 1-px outline at inset 0.5 covers device
    // columns 0 and 1, the hi-res 0.5-px one at 0.25 only column 0.
    const auto fill = Colour (0xff404040);

    struct Case
    {
        bool hiRes, over, down, enabled;
        juce::uint32 column0, column1;
    };

    const Case cases[] = {
        { false, false, false, true, 0xff767676, 0xff767676 },
        { false, true, false, true, 0xff5f5f5f, 0xff5f5f5f },
        { true, false, false, true, 0xff767676, 0xff404040 },
        { true, true, false, true, 0xff5f5f5f, 0xff404040 },
        { false, false, true, true, 0xff404040, 0xff404040 },
        { false, false, false, false, 0xff404040, 0xff404040 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.hiRes ? "hi-res" : "normal") + (c.over ? " over" : "") + (c.down ? " down" : "")
                      + (c.enabled ? "" : " disabled"));
        lookAndFeel.hiResDisplay = c.hiRes;
        Button button (lookAndFeel, "", 100, 20);
        button.setColour (juce::TextButton::buttonColourId, fill);
        button.setEnabled (c.enabled);

        render::PaintedComponent painted ([&] (juce::Graphics& g, juce::Component&)
                                          { lookAndFeel.drawButtonBackground (g, button, fill, c.over, c.down); });
        painted.setSize (100, 20);
        const auto image = render::snapshot (painted, 2.0f);

        EXPECT_TRUE (render::pixelIs (image, 0, 20, Colour (c.column0)));
        EXPECT_TRUE (render::pixelIs (image, 1, 20, Colour (c.column1)));
        EXPECT_TRUE (render::pixelIs (image, 100, 20, fill));
        // Corner size 4: the corner pixel is clear.
        EXPECT_TRUE (render::pixelIsClear (image, 0, 0));
    }
}

class ArrowTextButtonInWidget : public vantor::test::WidgetFixture
{
};

TEST_F (ArrowTextButtonInWidget, FrozenTurnsTheHueAndDisabledHalvesTheAlpha)
{
    ArrowTextButtonLookAndFeel lookAndFeel;
    setThemeColours (lookAndFeel, lightTheme);

    auto* button = new juce::TextButton ("Band");
    brevin::Toggle toggle (*processor, "enabled", button, false);
    toggle.setSize (100, 20);
    button->setSize (100, 20);
    button->setLookAndFeel (&lookAndFeel);
    button->setColour (juce::TextButton::textColourOffId, Colour (0xffff0000));

    struct Case
    {
        bool frozen, enabled;
        juce::uint32 colour;
    };

    // Red turned half a turn is cyan; disabled halves the alpha, and once more when frozen.
    const Case cases[] = {
        { false, true, 0xffff0000 },
        { false, false, 0x80ff0000 },
        { true, true, 0xff00ffff },
        { true, false, 0x4000ffff },
    };

    for (const auto& c : cases)
    {
        param ("enabled").frozen = c.frozen;
        toggle.setEnabled (c.enabled);

        juce::Image image (juce::Image::ARGB, 100, 20, true);
        {
            juce::Graphics g (image);
            lookAndFeel.drawButtonText (g, *button, false, false);
        }

        EXPECT_GT (countPixels (image, Colour (c.colour), 3), 10) << c.frozen << c.enabled;
    }

    // Under the mouse: the framework's default 0x0c322ada (0xffd3d3d3); on: the theme's accent.
    param ("enabled").frozen = false;
    toggle.setEnabled (true);

    for (const auto& [over, on, colour] : { std::tuple { true, false, 0xffd3d3d3u }, std::tuple { false, true, 0xffb07200u } })
    {
        button->setToggleState (on, juce::dontSendNotification);
        juce::Image image (juce::Image::ARGB, 100, 20, true);
        {
            juce::Graphics g (image);
            lookAndFeel.drawButtonText (g, *button, over, false);
        }
        EXPECT_GT (countPixels (image, Colour (colour), 3), 10) << over << on;
    }

    button->setLookAndFeel (nullptr);
}
} // namespace
