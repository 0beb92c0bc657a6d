/*
 * Checks how CorvaleTogglesLookAndFeel colours, measures and paints toggle buttons in its dark
 * (true) and light (false) variants. Text areas, corner sizes and icon areas come from static
 * functions; painting is checked on pixels in two ways. Either render::snapshot pictures a button
 * with the look-and-feel attached, or drawn() runs chosen draw calls on a clear image, with the
 * mouse state passed as plain arguments. Each look-and-feel lives on the stack, so a button using
 * it is detached before the test or loop pass ends.
 */
#include <gtest/gtest.h>

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/FilledPathButton.h"
#include "framework/gui/Toggle.h"
#include "plugin/editor/CorvaleColourIds.h"
#include "plugin/editor/CorvaleTogglesLookAndFeel.h"
#include "support/RenderHarness.h"
#include "support/WidgetFixtures.h"

namespace
{
namespace render = vantor::test::render;
using juce::Colour;
using Edge = juce::Button::ConnectedEdgeFlags;

// The shape fills its own bounds, so once fitted to an icon area it paints that area up to its
// first and last pixel. The edge samples below rely on this.
juce::Path square()
{
    juce::Path path;
    path.addRectangle (0.0f, 0.0f, 10.0f, 10.0f);
    return path;
}

/** A drawing of one look-and-feel operation on a transparent image. */
template <typename Draw>
juce::Image drawn (int w, int h, Draw&& draw)
{
    // The last argument clears the image to transparent, which lets a test tell untouched pixels
    // from painted ones and read a half-transparent colour with no background mixed in.
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    draw (g);
    return image;
}

using vantor::test::render::countPixels;

TEST (CorvaleToggles, VariantColoursGoOverTheTheme)
{
    CorvaleTogglesLookAndFeel dark (true), light (false);

    EXPECT_EQ (dark.findColour (juce::BubbleComponent::backgroundColourId), Colour (0xff000000));
    EXPECT_EQ (dark.findColour (juce::BubbleComponent::outlineColourId), Colour (0xff808080));
    EXPECT_EQ (dark.findColour (juce::TooltipWindow::textColourId), Colour (0xffd3d3d3));
    EXPECT_EQ (dark.findColour (juce::TextButton::textColourOffId), Colour (0xffafafaf));
    EXPECT_EQ (dark.findColour (brevin::filledPathButtonPathColourId), Colour (0xffafafaf));
    EXPECT_EQ (dark.findColour (brevin::filledPathButtonPathOverColourId), Colour (0xffd3d3d3));

    EXPECT_EQ (light.findColour (juce::TextButton::textColourOffId), Colour (0xffa8a8a8));
    EXPECT_EQ (light.findColour (brevin::filledPathButtonPathColourId), Colour (0xffa8a8a8));
    EXPECT_EQ (light.findColour (brevin::filledPathButtonPathOverColourId), Colour (0xffd3d3d3));
    EXPECT_EQ (light.findColour (juce::TooltipWindow::textColourId), Colour (0xff000000));
    EXPECT_EQ (light.findColour (juce::BubbleComponent::backgroundColourId), Colour (0xffbfbfbf));
}

TEST (CorvaleToggles, TextAreaByConnectedEdges)
{
    struct Case
    {
        // A sum of JUCE edge flags: left 1, right 2, top 4, bottom 8. The last case, 15, is all
        // four: x = 2, y = 1, width 60 - 4 = 56, height 20 - 2 = 18.
        int flags;
        juce::Rectangle<int> area;
    };

    // 60 x 20: x = 2 when connected on the right, y = 1 when at the bottom; 2 px narrower per
    // connected side, 1 px lower per connected top or bottom.
    const Case cases[] = {
        { 0, { 0, 0, 60, 20 } },
        { Edge::ConnectedOnRight, { 2, 0, 58, 20 } },
        { Edge::ConnectedOnLeft, { 0, 0, 58, 20 } },
        { Edge::ConnectedOnLeft | Edge::ConnectedOnRight, { 2, 0, 56, 20 } },
        { Edge::ConnectedOnTop, { 0, 0, 60, 19 } },
        { Edge::ConnectedOnBottom, { 0, 1, 60, 19 } },
        { Edge::ConnectedOnTop | Edge::ConnectedOnBottom, { 0, 1, 60, 18 } },
        { 15, { 2, 1, 56, 18 } },
    };

    for (const auto& c : cases)
    {
        juce::TextButton button;
        button.setSize (60, 20);
        button.setConnectedEdges (c.flags);
        EXPECT_EQ (CorvaleTogglesLookAndFeel::getTextArea (button), c.area) << c.flags;
    }
}

// A border moves and shrinks the icon area but does not change the inset, which comes from the
// full size: 20 x 20 with (1, 2, 3, 4) keeps an inset of 5, so x = 2 + 5 = 7, y = 1 + 5 = 6, width
// 20 - 6 - 10 = 4 and height 20 - 4 - 10 = 6.
TEST (CorvaleToggles, CornerAndIconInsets)
{
    // 0.75 min (0.4 w, 0.4 h, 8).
    EXPECT_FLOAT_EQ (CorvaleTogglesLookAndFeel::getCornerSize (20, 20), 6.0f);
    // Below the cap of 8 the smaller side decides: 0.4 x 6 = 2.4 and 0.75 x 2.4 = 1.8. At 100 x 30
    // the cap still holds, because 0.4 x 30 = 12.
    EXPECT_FLOAT_EQ (CorvaleTogglesLookAndFeel::getCornerSize (6, 6), 1.8f);
    EXPECT_FLOAT_EQ (CorvaleTogglesLookAndFeel::getCornerSize (100, 30), 6.0f);
    EXPECT_FLOAT_EQ (CorvaleTogglesLookAndFeel::getCornerSize (100, 10), 3.0f);

    // insets max (w / 4, min (2, round (0.3 w))): 20 -> 5, 6 -> max (1, 2) = 2, 3 -> max (0, 1).
    EXPECT_EQ (CorvaleTogglesLookAndFeel::getIconArea (20, 20, {}), juce::Rectangle<int> (5, 5, 10, 10));
    EXPECT_EQ (CorvaleTogglesLookAndFeel::getIconArea (6, 6, {}), juce::Rectangle<int> (2, 2, 2, 2));
    EXPECT_EQ (CorvaleTogglesLookAndFeel::getIconArea (3, 3, {}), juce::Rectangle<int> (1, 1, 1, 1));
    EXPECT_EQ (CorvaleTogglesLookAndFeel::getIconArea (40, 20, {}), juce::Rectangle<int> (10, 5, 20, 10));
    // Border (top 1, left 2, bottom 3, right 4).
    EXPECT_EQ (CorvaleTogglesLookAndFeel::getIconArea (20, 20, juce::BorderSize<int> (1, 2, 3, 4)),
               juce::Rectangle<int> (7, 6, 4, 6));

    // Drawn: a 20 x 20 toggle with a square icon fills exactly (5, 5, 10, 10) with the icon.
    CorvaleTogglesLookAndFeel lookAndFeel (true);
    brevin::FilledPathButton button ("icon", square());
    button.setLookAndFeel (&lookAndFeel);
    button.setSize (20, 20);

    const auto image = render::snapshot (button);
    const auto icon = Colour (0xffafafaf);
    const auto background = Colour (0xff222222);
    // The icon starts at 5 and is 10 wide, so it covers pixels 5 to 14; 4 and 15 are the first
    // ones outside it.
    EXPECT_TRUE (render::pixelIs (image, 5, 5, icon));
    EXPECT_TRUE (render::pixelIs (image, 14, 14, icon));
    EXPECT_TRUE (render::pixelIs (image, 4, 10, background));
    EXPECT_TRUE (render::pixelIs (image, 15, 10, background));
    // Rounded corners (r = 6): the corner pixel is clear, the middle of an edge is not.
    EXPECT_TRUE (render::pixelIsClear (image, 0, 0));
    EXPECT_TRUE (render::pixelIsClear (image, 19, 19));
    EXPECT_TRUE (render::pixelIs (image, 0, 10, background));

    // A 6 x 6 one: icon in (2, 2, 2, 2).
    button.setSize (6, 6);
    // At scale 4 the icon's span from 2 to 4 becomes image pixels 8 to 15. The samples at 9 and 14
    // lie one pixel inside the edge, those at 6 and 17 one pixel beyond the first outside.
    const auto small = render::snapshot (button, 4.0f);
    EXPECT_TRUE (render::pixelIs (small, 9, 9, icon));
    EXPECT_TRUE (render::pixelIs (small, 14, 14, icon));
    EXPECT_TRUE (render::pixelIs (small, 6, 12, background));
    EXPECT_TRUE (render::pixelIs (small, 17, 12, background));

    button.setLookAndFeel (nullptr);
}

// A corner is square as soon as one of the two edges meeting there is connected. Left and bottom
// together therefore square three corners and leave only the top right one rounded.
TEST (CorvaleToggles, ConnectedCornersAreSquare)
{
    CorvaleTogglesLookAndFeel lookAndFeel (false);
    const auto background = Colour (0xff393939);

    struct Case
    {
        int flags;
        bool topLeft, topRight, bottomLeft, bottomRight; // square (filled) corners
    };

    const Case cases[] = {
        { 0, false, false, false, false },
        { Edge::ConnectedOnLeft, true, false, true, false },
        { Edge::ConnectedOnRight, false, true, false, true },
        { Edge::ConnectedOnTop, true, true, false, false },
        { Edge::ConnectedOnBottom, false, false, true, true },
        { Edge::ConnectedOnLeft | Edge::ConnectedOnBottom, true, false, true, true },
    };

    std::vector<render::SheetCell> cells;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.flags);
        juce::TextButton button ("Sync");
        button.setLookAndFeel (&lookAndFeel);
        button.setSize (40, 20);
        button.setConnectedEdges (c.flags);

        const auto image = render::snapshot (button);
        // Filled means exactly the background colour, and rounded means nothing was painted there
        // at all. The label sits away from the corners, so it does not disturb the samples.
        const auto check = [&image, &background] (int x, int y, bool filled)
        { return filled ? render::pixelIs (image, x, y, background) : render::pixelIsClear (image, x, y); };

        EXPECT_TRUE (check (0, 0, c.topLeft));
        EXPECT_TRUE (check (39, 0, c.topRight));
        EXPECT_TRUE (check (0, 19, c.bottomLeft));
        EXPECT_TRUE (check (39, 19, c.bottomRight));

        // Taken before the look-and-feel is detached, or the cell would show the default look. No
        // expectation reads the sheet made from these cells.
        cells.push_back ({ juce::String ("edges ") + juce::String (c.flags), render::snapshot (button, 3.0f) });
        button.setLookAndFeel (nullptr);
    }

    render::writePng (render::contactSheet (cells, 6), "product-look-and-feel", "toggles-connected-edges");
}

TEST (CorvaleToggles, TextColourByStateAndVariant)
{
    struct Case
    {
        bool dark, on, over, enabled;
        juce::uint32 colour;
    };

    // Idle: the variant's text colour; over: 0xffd3d3d3; on: the accent; disabled: half alpha.
    const Case cases[] = {
        { true, false, false, true, 0xffafafaf },
        { false, false, false, true, 0xffa8a8a8 },
        { true, false, true, true, 0xffd3d3d3 },
        { false, false, true, true, 0xffd3d3d3 },
        { true, true, false, true, 0xffa56b2a },
        { false, true, true, true, 0xffb07200 },
        { false, false, false, false, 0x80a8a8a8 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.dark ? "dark" : "light") + (c.on ? " on" : "") + (c.over ? " over" : "")
                      + (c.enabled ? "" : " disabled"));
        CorvaleTogglesLookAndFeel lookAndFeel (c.dark);
        juce::TextButton button ("IIII");
        button.setSize (80, 30);
        button.setToggleState (c.on, juce::dontSendNotification);
        button.setEnabled (c.enabled);
        button.setLookAndFeel (&lookAndFeel);

        const auto image = drawn (80, 30, [&] (juce::Graphics& g)
                                  { lookAndFeel.drawButtonText (g, button, c.over, false); });
        // Glyph edges are antialiased, so only fully covered pixels carry the exact colour.
        // Counting them avoids depending on where the font puts its strokes.
        EXPECT_GT (countPixels (image, Colour (c.colour)), 20);
        button.setLookAndFeel (nullptr);
    }
}

// Google Test allows one fixture class per suite, so a test that needs the widget fixture cannot
// share the CorvaleToggles name, which is used with plain TEST.
class CorvaleTogglesInWidget : public vantor::test::WidgetFixture
{
};

TEST_F (CorvaleTogglesInWidget, FrozenBeatsHoverAndDisabledWhitens)
{
    for (const auto dark : { true, false })
    {
        SCOPED_TRACE (dark);
        CorvaleTogglesLookAndFeel lookAndFeel (dark);
        auto toggle = std::make_unique<brevin::Toggle> (*processor, "enabled", square(), false);
        toggle->setSize (20, 20);
        toggle->setLookAndFeel (&lookAndFeel);
        auto& button = *toggle->getButton();
        button.setSize (20, 20);

        // Paints only the background and reads its middle pixel. The colour passed in is a
        // default, fully transparent one, so the opaque results expected below come from the
        // look-and-feel itself.
        const auto background = [&] (bool over)
        {
            return drawn (20, 20, [&] (juce::Graphics& g)
                          { lookAndFeel.drawButtonBackground (g, button, Colour(), over, false); })
                .getPixelAt (10, 10);
        };

        const auto idle = Colour (dark ? 0xff222222 : 0xff393939);
        EXPECT_EQ (background (false), idle);
        EXPECT_EQ (background (true), idle);

        // The flag takes effect at the next draw, so changing it between two calls is enough. It
        // is put back so that the disabled check starts from the idle colour.
        param ("enabled").frozen = true;
        EXPECT_EQ (background (false), Colour (0xff337cae));
        EXPECT_EQ (background (true), Colour (0xff337cae));
        param ("enabled").frozen = false;

        // Disabled: 1 % (dark) or 5 % (light) towards white: 0x22 + 2.21 -> 0x24, 0x39 + 9.9 ->
        // 0x43; the icon at half alpha over it.
        toggle->setEnabled (false);
        const auto whiter = Colour (dark ? 0xff242424 : 0xff434343);
        const auto image = drawn (20, 20, [&] (juce::Graphics& g)
                                  {
                                      lookAndFeel.drawButtonBackground (g, button, Colour(), false, false);
                                      // The cast is unchecked and relies on a toggle built from a
                                      // path holding a FilledPathButton. The background goes
                                      // first, since the half-transparent icon has to blend over
                                      // it.
                                      lookAndFeel.drawFilledPathButtonPath (g, static_cast<brevin::FilledPathButton&> (button),
                                                                            false, false, {}); });
        EXPECT_TRUE (render::pixelIs (image, 2, 10, whiter));
        const auto iconIdle = Colour (dark ? 0xffafafaf : 0xffa8a8a8).withAlpha ((juce::uint8) 128);
        EXPECT_TRUE (render::pixelIs (image, 10, 10, whiter.overlaidWith (iconIdle)));
        toggle->setLookAndFeel (nullptr);
    }
}

TEST (CorvaleToggles, IconPathAndColourByState)
{
    CorvaleTogglesLookAndFeel lookAndFeel (false);
    brevin::FilledPathButton button ("icon", square());
    button.setSize (20, 20);
    button.setLookAndFeel (&lookAndFeel);

    // Three different shapes tell which path was drawn: the down path a thin bar at the top of a
    // square frame of reference, the over path one at the bottom.
    juce::Path downPath, overPath;
    // Drawing fits a path's bounds to the icon area, so each bar gets a speck at the opposite edge
    // that stretches its bounds to 10 x 10. In the area (5, 5, 10, 10) the down bar then covers
    // rows 5 and 6 and the over bar rows 13 and 14, leaving row 10 clear.
    downPath.addRectangle (0.0f, 0.0f, 10.0f, 2.0f);
    downPath.addRectangle (0.0f, 9.99f, 0.01f, 0.01f);
    overPath.addRectangle (0.0f, 8.0f, 10.0f, 2.0f);
    overPath.addRectangle (0.0f, 0.0f, 0.01f, 0.01f);
    button.downPath = downPath;
    button.overPath = overPath;

    const auto draw = [&] (bool over, bool down)
    {
        return drawn (20, 20, [&] (juce::Graphics& g)
                      { lookAndFeel.drawFilledPathButtonPath (g, button, over, down, {}); });
    };

    auto image = draw (false, false);
    EXPECT_TRUE (render::pixelIs (image, 10, 10, Colour (0xffa8a8a8)));

    image = draw (true, false);
    EXPECT_TRUE (render::pixelIs (image, 10, 14, Colour (0xffd3d3d3)));
    EXPECT_TRUE (render::pixelIsClear (image, 10, 10));

    image = draw (false, true);
    EXPECT_TRUE (render::pixelIs (image, 10, 5, Colour (0xffb07200)));
    EXPECT_TRUE (render::pixelIsClear (image, 10, 10));

    // The on state wins over the mouse; a disabled button under the mouse shows the normal path.
    button.setToggleState (true, juce::dontSendNotification);
    image = draw (true, false);
    EXPECT_TRUE (render::pixelIs (image, 10, 5, Colour (0xffb07200)));
    // Back to off, so that the on state does not decide the disabled drawing below.
    button.setToggleState (false, juce::dontSendNotification);

    button.setEnabled (false);
    image = draw (true, false);
    EXPECT_TRUE (render::pixelIs (image, 10, 10, Colour (0xffa8a8a8).withAlpha ((juce::uint8) 128)));

    // A button's own colour counts, its parents' do not.
    button.setEnabled (true);
    // The button joins a parent with a green path colour and must keep its idle colour; a lookup
    // through the parents would give green. Blue set on the button itself does take effect.
    juce::Component parent;
    parent.addAndMakeVisible (button);
    parent.setColour (brevin::filledPathButtonPathColourId, Colour (0xff00ff00));
    EXPECT_TRUE (render::pixelIs (draw (false, false), 10, 10, Colour (0xffa8a8a8)));
    button.setColour (brevin::filledPathButtonPathColourId, Colour (0xff0000ff));
    EXPECT_TRUE (render::pixelIs (draw (false, false), 10, 10, Colour (0xff0000ff)));
    parent.removeChildComponent (&button);

    // An empty path is drawn as it is (nothing), a tiny area untransformed.
    button.normalPath.clear();
    EXPECT_TRUE (render::pixelIsClear (draw (false, false), 10, 10));
    button.setLookAndFeel (nullptr);
}
} // namespace
