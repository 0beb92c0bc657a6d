/*
 * Paints controls, menu items, resizers and boxes with a BrevinLookAndFeel and checks single
 * pixels, or counts of pixels, against colours worked out by hand. Some tests give the
 * look-and-feel to a component and take a snapshot; others call its draw methods straight on a
 * cleared ARGB image, where whatever stays unpainted reads as transparent. A component refers to
 * its look-and-feel without owning it, so the look-and-feel is declared first and the component is
 * detached at the end. The checks are EXPECTs, not ASSERTs, so a failed one doesn't skip that
 * detaching. Many expected values come from coverage: a line over part of a pixel mixes with what
 * lies beneath in that proportion.
 */
#include <gtest/gtest.h>

#include "framework/gui/AnimatedComponent.h"
#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinLookAndFeel.h"
#include "support/DesktopMouse.h"
#include "support/RenderHarness.h"

namespace
{
using brevin::BrevinLookAndFeel;
using namespace vantor::test;

/** The red, green and blue of a pixel (its alpha aside) within a tolerance. */
::testing::AssertionResult rgbIs (const juce::Image& image, int x, int y, juce::Colour expected, int tolerance = 3)
{
    const auto actual = image.getPixelAt (x, y);

    // A transparent pixel must fail here: the comparison below takes over the pixel's own alpha,
    // so with alpha 0 it would say nothing about the colour.
    if (actual.getAlpha() == 0)
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is transparent";

    // Giving the expected colour the actual alpha leaves only red, green and blue to compare,
    // which suits antialiased lines whose coverage isn't worth working out.
    return render::pixelIs (image, x, y, expected.withAlpha (actual.getAlpha()), tolerance);
}

//==============================================================================
// Button background

TEST (BrevinLookAndFeelButtons, BackgroundIsAFlatFillWithABlackSquareOutline)
{
    BrevinLookAndFeel lookAndFeel;
    juce::TextButton button;
    button.setLookAndFeel (&lookAndFeel);
    button.setSize (40, 20);
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff808080));

    // The disabled edge worked through: 0.4 of black over a half-alpha grey gives alpha 0.4 + 0.6
    // x 0.5 = 0.7 (0xb2), and a grey of 128 x 0.3 / 0.7 = 55 (0x37). The normal edge is simply 128
    // x 0.3 = 38 (0x26).
    struct Case
    {
        const char* name;
        juce::Button::ButtonState state;
        bool enabled;
        juce::Colour fill; // grey keeps its saturation; contrasting darkens a mid grey
        juce::Colour edge; // the outline's pixel at the right edge
    };

    // Normal: outline 0.7 wide inset 0.35, so the edge pixel is 70 % black over 0x80.
    // Over: fill contrasting 0.1 (0x73), outline 1.2 wide inset 0.6: the edge pixel is black.
    // Down: fill contrasting 0.2 (0x66). Disabled: half alpha, outline 0.4 wide.
    const Case cases[] = {
        { "normal", juce::Button::buttonNormal, true, juce::Colour (0xff808080), juce::Colour (0xff262626) },
        { "over", juce::Button::buttonOver, true, juce::Colour (0xff737373), juce::Colour (0xff000000) },
        { "down", juce::Button::buttonDown, true, juce::Colour (0xff666666), juce::Colour (0xff000000) },
        { "disabled", juce::Button::buttonNormal, false, juce::Colour (0x80808080), juce::Colour (0xb2373737) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Enablement goes first: a JUCE button works out its state afresh when its enablement
        // changes, which would overwrite a state set before it.
        button.setEnabled (c.enabled);
        button.setState (c.state);

        const auto image = render::snapshot (button);
        EXPECT_TRUE (render::pixelIs (image, 20, 10, c.fill));
        // The right edge and the top edge must show the same shade, as the inset is equal on both
        // sides; the wider tolerance allows for rounding in the antialiasing.
        EXPECT_TRUE (render::pixelIs (image, 39, 10, c.edge, 4));
        EXPECT_TRUE (render::pixelIs (image, 20, 0, c.edge, 4));
    }

    button.setLookAndFeel (nullptr);
}

TEST (BrevinLookAndFeelButtons, AConnectedEdgeHasItsOutlineInsetByATenth)
{
    BrevinLookAndFeel lookAndFeel;
    juce::TextButton button;
    button.setLookAndFeel (&lookAndFeel);
    button.setSize (40, 20);
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff808080));
    // Only the left edge is connected. Its line runs from -0.25 to 0.45, and the part before 0 is
    // cut off, which leaves 128 x 0.55 = 70 (0x46) in the first column. The right and top edges
    // act as controls that must keep the ordinary inset.
    button.setConnectedEdges (juce::Button::ConnectedOnLeft);

    const auto image = render::snapshot (button);

    // Left: the 0.7-wide line is centred 0.1 from the edge, so 0.45 of the first column is
    // black; right: 0.7 of the last column.
    EXPECT_TRUE (render::pixelIs (image, 0, 10, juce::Colour (0xff464646), 4));
    EXPECT_TRUE (render::pixelIs (image, 39, 10, juce::Colour (0xff262626), 4));
    EXPECT_TRUE (render::pixelIs (image, 20, 0, juce::Colour (0xff262626), 4));

    button.setLookAndFeel (nullptr);
}

TEST (BrevinLookAndFeelButtons, TextIsInTheOnOrOffColour)
{
    BrevinLookAndFeel lookAndFeel;
    // Wide, heavy letters give plenty of fully covered pixels, so the count below doesn't hang on
    // one glyph's exact shape.
    juce::TextButton button ("MMMMMMMM");
    button.setLookAndFeel (&lookAndFeel);
    button.setSize (120, 30);
    // This colour is for the off state; JUCE hands over buttonOnColourId as the background once
    // the button is toggled on.
    button.setColour (juce::TextButton::buttonColourId, juce::Colours::black);
    button.setColour (juce::TextButton::textColourOffId, juce::Colours::red);
    button.setColour (juce::TextButton::textColourOnId, juce::Colours::lime);

    // Counts the pixels near a colour. A tolerance of 40 lets in slightly dimmed glyph edges, yet
    // can't confuse red with lime, which differ by 255 in two channels.
    const auto countOf = [] (const juce::Image& image, juce::Colour colour)
    {
        int n = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (render::pixelIs (image, x, y, colour, 40))
                    ++n;

        return n;
    };

    const auto off = render::snapshot (button);
    EXPECT_GT (countOf (off, juce::Colours::red), 30);
    EXPECT_EQ (countOf (off, juce::Colours::lime), 0);

    // Sets the state directly, without telling listeners, so that only the drawing changes between
    // the two snapshots.
    button.setToggleState (true, juce::dontSendNotification);
    const auto on = render::snapshot (button);
    EXPECT_GT (countOf (on, juce::Colours::lime), 30);
    EXPECT_EQ (countOf (on, juce::Colours::red), 0);

    button.setLookAndFeel (nullptr);
}

//==============================================================================
// Toggle and tick box

TEST (BrevinLookAndFeelToggles, TickBoxWithoutTextIsCentredAndCrossedWhenTicked)
{
    BrevinLookAndFeel lookAndFeel;
    juce::ToggleButton toggle;
    toggle.setLookAndFeel (&lookAndFeel);
    toggle.setSize (30, 30);

    // Box side 0.95 x 0.85 x 30 = 24.2 from 2.89; in its 9-unit space the box is (0, 1.5, 6, 6),
    // so it spans x 2.9 to 19.0 and y 6.9 to 23.1, its centre (11.0, 15.0).
    const auto unticked = render::snapshot (toggle);
    EXPECT_TRUE (render::pixelIs (unticked, 10, 14, juce::Colour (0x1a0000ff), 3));
    // Both clear points lie inside the 24.2-wide square but outside the box: x 23 is past its
    // right edge at 19.0, and y 4 is above its top at 6.9. Painting the whole square would fail
    // here.
    EXPECT_TRUE (render::pixelIsClear (unticked, 23, 15));
    EXPECT_TRUE (render::pixelIsClear (unticked, 10, 4));

    toggle.setToggleState (true, juce::dontSendNotification);
    const auto ticked = render::snapshot (toggle);
    // The pixel is next to the box's centre, where the strokes of the cross meet, so it is fully
    // covered and shows the cross's colour rather than the faint fill.
    EXPECT_TRUE (render::pixelIs (ticked, 10, 14, juce::Colours::black, 3));

    // The toggle is still ticked, so this checks the colour of the cross on a disabled box.
    toggle.setEnabled (false);
    const auto disabled = render::snapshot (toggle);
    EXPECT_TRUE (render::pixelIs (disabled, 10, 14, juce::Colours::grey, 3));

    toggle.setLookAndFeel (nullptr);
}

TEST (BrevinLookAndFeelToggles, TheBoxGrowsWithTheAnimatorsHover)
{
    BrevinLookAndFeel lookAndFeel;
    brevin::AnimatedComponent<juce::ToggleButton> toggle;
    toggle.setLookAndFeel (&lookAndFeel);
    toggle.setSize (100, 100);
    toggle.animator.attachTo (&toggle, 120, false);

    // Finds the last visible column of the middle row, which cuts through the box because the box
    // is centred vertically. The threshold of 20 lies just under the fill's alpha of 0x1a (26).
    // The result is -1 if nothing shows, so two empty images would fail the strict comparison
    // below.
    const auto rightEdgeOfBox = [&]
    {
        const auto image = render::snapshot (toggle);
        int edge = -1;

        for (int x = 0; x < 100; ++x)
            if (image.getPixelAt (x, 50).getAlpha() > 20)
                edge = x;

        return edge;
    };

    const auto atRest = rightEdgeOfBox();

    toggle.animator.mouseEnter (mouseEventFor (toggle));

    // The timer callback is run by hand, so the hover advances without waiting for real time to
    // pass.
    for (int tick = 0; tick < 3; ++tick)
        toggle.animator.timerCallback();

    // On this 100-pixel square the box starts at (100 - 80.75) / 2 = 9.6 and ends at 63.5 at rest;
    // fully hovered it runs from 7.5 to 64.2. The gain is under one pixel, so only a strict
    // increase is asked for, not an amount.
    const auto hovered = rightEdgeOfBox();

    // Box side 0.95 x 85 = 80.75 at rest, 85 fully hovered: its right edge (6/9 of the side
    // from its left) moves out by about a pixel.
    EXPECT_GT (hovered, atRest);

    toggle.setLookAndFeel (nullptr);
}

TEST (BrevinLookAndFeelToggles, TextFollowsTheBoxAtItsFontSize)
{
    BrevinLookAndFeel lookAndFeel;
    juce::ToggleButton toggle ("WWWWWW");
    toggle.setLookAndFeel (&lookAndFeel);
    toggle.setSize (200, 30);
    toggle.setColour (juce::ToggleButton::textColourId, juce::Colours::red);

    // Font size round (15) = 15, tick width 16.5: the text starts at 25.5 and the box (x 4)
    // ends before 4 + 6/9 x 15.7.
    const auto image = render::snapshot (toggle);
    int firstText = -1;

    // Scans column by column for the first strongly red pixel; the box's blue and black can't
    // match. The break leaves only the inner loop, and the condition on firstText then ends the
    // outer one.
    for (int x = 0; x < 200 && firstText < 0; ++x)
        for (int y = 0; y < 30; ++y)
            if (image.getPixelAt (x, y).getRed() > 150 && image.getPixelAt (x, y).getGreen() < 80)
            {
                firstText = x;
                break;
            }

    // The lower bound also catches missing text, as firstText is then still -1. The upper bound
    // leaves room for the blank space before the first glyph and its soft edge.
    EXPECT_GE (firstText, 25);
    EXPECT_LE (firstText, 30);

    toggle.setLookAndFeel (nullptr);
}

//==============================================================================
// Progress bar

TEST (BrevinLookAndFeelProgressBar, ATrackFilledUpToTheProgress)
{
    BrevinLookAndFeel lookAndFeel;
    // The bar keeps a reference to this variable, not a copy, so it has to outlive the bar.
    double progress = 0.5;
    juce::ProgressBar bar (progress);
    bar.setLookAndFeel (&lookAndFeel);
    // Without this the percentage text would be drawn over the bar and could disturb the sampled
    // pixels.
    bar.setPercentageDisplay (false);
    bar.setSize (200, 20);

    const auto image = render::snapshot (bar);
    // Half of 200 puts the boundary at x 100, so x 50 is well inside the filled part and x 150
    // well inside the bare track.
    EXPECT_TRUE (render::pixelIs (image, 50, 10, juce::Colour (0xff555555)));
    EXPECT_TRUE (render::pixelIs (image, 150, 10, juce::Colour (0xffdfdfdf)));

    // Corner 0.2 x 20 = 4: the corners are left to what lies beneath, so the bar is not opaque.
    EXPECT_FALSE (bar.isOpaque());
    EXPECT_TRUE (render::pixelIsClear (image, 0, 0));
    EXPECT_TRUE (render::pixelIsClear (image, 199, 19));

    bar.setLookAndFeel (nullptr);
}

TEST (BrevinLookAndFeelProgressBar, IndeterminateBarsShowStripes)
{
    BrevinLookAndFeel lookAndFeel;
    double progress = -1.0;
    juce::ProgressBar bar (progress);
    bar.setLookAndFeel (&lookAndFeel);
    bar.setSize (200, 20);

    // Draws through the look-and-feel with -1.0 passed in, so the picture doesn't depend on the
    // value the bar itself holds at that moment. The lambda captures the look-and-feel and the bar
    // by reference; both are declared before the painter and outlive it.
    render::PaintedComponent painter ([&] (juce::Graphics& g, juce::Component&)
                                      { lookAndFeel.drawProgressBar (g, bar, 200, 20, -1.0, {}); });
    painter.setSize (200, 20);

    // Stripes of the foreground over the background along the middle row.
    const auto image = render::snapshot (painter);
    // Counting instead of sampling fixed columns lets the stripes start at any offset. Blended
    // columns on a stripe's border match neither colour and are left out, so the two counts
    // needn't add up to 200.
    int foreground = 0, background = 0;

    for (int x = 0; x < 200; ++x)
    {
        if (render::pixelIs (image, x, 10, juce::Colour (0xff555555), 4))
            ++foreground;
        else if (render::pixelIs (image, x, 10, juce::Colour (0xffdfdfdf), 4))
            ++background;
    }

    EXPECT_GT (foreground, 60);
    EXPECT_GT (background, 60);

    bar.setLookAndFeel (nullptr);
}

//==============================================================================
// Pop-up menus

class MenuTest : public ::testing::Test
{
protected:
    // The four colours are chosen to be told apart by channel: text is lime or red, bands are blue
    // and the background is black, so a count of red or lime pixels picks up text, tick and arrow
    // but not what lies beneath.
    void SetUp() override
    {
        lookAndFeel.setColour (juce::PopupMenu::textColourId, juce::Colours::lime);
        lookAndFeel.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colours::red);
        lookAndFeel.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colours::blue);
        lookAndFeel.setColour (juce::PopupMenu::backgroundColourId, juce::Colours::black);
    }

    // Paints the menu background and then one item over it, as the faint band needs a known colour
    // underneath. The Graphics object is gone by the time a caller reads the returned image.
    juce::Image drawItem (bool highlighted, bool ticked, bool hasSubMenu, bool active = true,
                          const juce::String& text = "Item")
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        lookAndFeel.drawPopupMenuBackground (g, width, height);
        // The false after the area says that this isn't a separator. The last null is JUCE's
        // optional text colour, left out so that the colours from SetUp decide.
        lookAndFeel.drawPopupMenuItem (g, { 0, 0, width, height }, false, active, highlighted, ticked, hasSubMenu, text,
                                       {}, nullptr, nullptr);
        return image;
    }

    // Counts the pixels in an area that satisfy a test; the right and bottom edges are exclusive,
    // as usual for juce::Rectangle.
    static int count (const juce::Image& image, juce::Rectangle<int> area, std::function<bool (juce::Colour)> matches)
    {
        int n = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (matches (image.getPixelAt (x, y)))
                    ++n;

        return n;
    }

    // Blue isn't looked at, so red text on a blue band still counts. Over black, a value above 180
    // needs about 71 % coverage, which drops the faint edges of the glyphs.
    static bool isRed (juce::Colour c) { return c.getRed() > 180 && c.getGreen() < 70; }
    static bool isLime (juce::Colour c) { return c.getGreen() > 180 && c.getRed() < 70; }

    // GoogleTest builds a new fixture for each test, so a colour or referenceHeight changed in one
    // doesn't reach the next.
    BrevinLookAndFeel lookAndFeel;
    const int width = 200, height = 24;
};

TEST_F (MenuTest, HighlightedItemsGetAFaintBandTickedOnesASolidOne)
{
    // The band fills the item less a pixel all round; over the black background a blue of
    // alpha 51 gives (0, 0, 51).
    const auto plain = drawItem (false, false, false);
    // x 190 is far to the right of the short text, so the pixel shows the band or the background
    // alone.
    EXPECT_TRUE (render::pixelIs (plain, 190, 12, juce::Colours::black));

    const auto highlighted = drawItem (true, false, false);
    EXPECT_TRUE (render::pixelIs (highlighted, 190, 12, juce::Colour (0xff000033)));
    // Column 0 belongs to the one-pixel margin around the band and must stay in the background
    // colour.
    EXPECT_TRUE (render::pixelIs (highlighted, 0, 12, juce::Colours::black));

    const auto ticked = drawItem (false, true, false);
    EXPECT_TRUE (render::pixelIs (ticked, 190, 12, juce::Colours::blue));
}

TEST_F (MenuTest, TextTakesTheHighlightedColourWhenHighlightedOrTicked)
{
    const juce::Rectangle<int> textArea (23, 1, 170, 22); // right of the icon column (22 wide)

    // Leaving out the icon column matters for the ticked case: the tick is red too, and would
    // satisfy the count even if the text had the wrong colour.
    EXPECT_GT (count (drawItem (false, false, false), textArea, isLime), 10);
    EXPECT_EQ (count (drawItem (false, false, false), textArea, isRed), 0);
    EXPECT_GT (count (drawItem (true, false, false), textArea, isRed), 10);
    EXPECT_GT (count (drawItem (false, true, false), textArea, isRed), 10);
}

TEST_F (MenuTest, AHighlightedSubMenuKeepsItsArrowInTheNormalColour)
{
    // Must be set before the font is asked for, since the arrow's size and position below are
    // derived from that font.
    lookAndFeel.referenceHeight = 700; // menu font 20: arrow height 0.6 x ascent
    const auto arrowHeight = 0.6f * lookAndFeel.getPopupMenuFont().getAscent();
    const auto arrowX = (float) (width - 1) - arrowHeight;
    // Rounding outwards makes the area end exactly at the image's right edge. With an arrow height
    // of 9.6, for example, it starts at 189 and is 11 wide, which gives 200.
    const juce::Rectangle<int> arrowArea ((int) arrowX, 4, (int) std::ceil (arrowHeight) + 1, 16);
    // Starts after the icon column and stops 7 pixels short of the arrow (23 + arrowX - 30), so
    // that text and arrow are counted apart. With the arrow at 189 it ends at 182.
    const juce::Rectangle<int> textArea (23, 1, (int) arrowX - 30, 22);

    const auto highlighted = drawItem (true, false, true);
    EXPECT_GT (count (highlighted, arrowArea, isLime), 3);
    EXPECT_EQ (count (highlighted, arrowArea, isRed), 0);
    EXPECT_GT (count (highlighted, textArea, isRed), 10);

    // Ticking changes the rule: the item now has the solid band, and its arrow follows the text
    // into the highlighted colour.
    const auto ticked = drawItem (true, true, true);
    EXPECT_GT (count (ticked, arrowArea, isRed), 3);
    EXPECT_EQ (count (ticked, arrowArea, isLime), 0);
}

TEST_F (MenuTest, ATickedItemWithoutSubMenuShowsTheTick)
{
    // Covers x 1 to 22, directly before the text areas used above, which start at 23; red found
    // here comes from the tick and not from the text.
    const juce::Rectangle<int> iconColumn (1, 1, 22, 22);
    EXPECT_GT (count (drawItem (false, true, false), iconColumn, isRed), 10);
    EXPECT_EQ (count (drawItem (false, false, false), iconColumn, isRed), 0);
    EXPECT_EQ (count (drawItem (false, true, true), iconColumn, isRed), 0); // a sub-menu item shows no tick
}

TEST_F (MenuTest, SeparatorIsAOnePixelLineInTheMiddle)
{
    // No menu background is painted, so the line keeps its own alpha of 0x66 and the rows around
    // it stay clear. For this size it lies at y 24 / 2 - 1 = 11 and covers x 2 to 197, which makes
    // x 1 and x 198 the first clear pixels on either side.
    juce::Image image (juce::Image::ARGB, width, height, true);
    {
        juce::Graphics g (image);
        lookAndFeel.drawPopupMenuItem (g, { 0, 0, width, height }, true, true, false, false, false, {}, {}, nullptr, nullptr);
    }

    // (x + 2, y + h / 2 - 1, w - 4, 1) in 0x66999999.
    EXPECT_TRUE (render::pixelIs (image, 100, 11, juce::Colour (0x66999999)));
    EXPECT_TRUE (render::pixelIsClear (image, 100, 10));
    EXPECT_TRUE (render::pixelIsClear (image, 100, 12));
    EXPECT_TRUE (render::pixelIsClear (image, 1, 11));
    EXPECT_TRUE (render::pixelIs (image, 2, 11, juce::Colour (0x66999999)));
    EXPECT_TRUE (render::pixelIsClear (image, 198, 11));
}

TEST_F (MenuTest, BackgroundIsOneFlatColour)
{
    juce::Image image (juce::Image::ARGB, 50, 50, true);
    {
        juce::Graphics g (image);
        lookAndFeel.drawPopupMenuBackground (g, 50, 50);
    }

    // Two opposite corners and the centre together rule out a border, rounded corners or a
    // gradient between them.
    EXPECT_TRUE (render::pixelIs (image, 0, 0, juce::Colours::black));
    EXPECT_TRUE (render::pixelIs (image, 25, 25, juce::Colours::black));
    EXPECT_TRUE (render::pixelIs (image, 49, 49, juce::Colours::black));
}

TEST_F (MenuTest, SectionHeaderBandLeavesATenthAboveAndBelow)
{
    juce::Image image (juce::Image::ARGB, 200, 30, true);
    {
        juce::Graphics g (image);
        lookAndFeel.drawPopupMenuSectionHeader (g, { 0, 0, 200, 30 }, "");
    }

    // d = round (3) = 3: the band runs from y 3 to 26.
    EXPECT_TRUE (render::pixelIsClear (image, 100, 2));
    // The band is 30 - 2 x 3 = 24 rows high, so row 26 is its last; the checks take the rows on
    // both sides of each border.
    EXPECT_TRUE (render::pixelIs (image, 100, 3, juce::Colour (0xff555555)));
    EXPECT_TRUE (render::pixelIs (image, 100, 26, juce::Colour (0xff555555)));
    EXPECT_TRUE (render::pixelIsClear (image, 100, 27));
}

//==============================================================================
// Table header

TEST (BrevinLookAndFeelTableHeader, BackgroundColumnLinesAndSortArrow)
{
    BrevinLookAndFeel lookAndFeel;
    // The header takes its lines from the text editor's outline colour; red can't be mistaken for
    // the grey background or the dark arrow.
    lookAndFeel.setColour (juce::TextEditor::outlineColourId, juce::Colours::red);

    juce::TableHeaderComponent header;
    header.setLookAndFeel (&lookAndFeel);
    // The widths add up to the header's 300, so the columns end at 100, 180 and 300 and their
    // lines fall on the last pixel before, 99 and 179.
    header.addColumn ("Bank", 1, 100);
    header.addColumn ("Preset Name", 2, 80);
    header.addColumn ("Author", 3, 120);
    header.setSize (300, 22);
    // The arrow is checked in this column, which starts at x 100: 62.25 + 5.5 = 67.75 falls in
    // pixel 167. Its black at alpha 0x99 is 60 %, so the background's 191 drops to 191 x 0.4 = 76
    // (0x4c).
    header.setSortColumnId (2, true);

    const auto image = render::snapshot (header);

    EXPECT_TRUE (render::pixelIs (image, 90, 4, juce::Colour (0xffbfbfbf)));
    EXPECT_TRUE (render::pixelIs (image, 99, 4, juce::Colours::red));         // right edge of column 1
    EXPECT_TRUE (render::pixelIs (image, 179, 4, juce::Colours::red));        // right edge of column 2
    EXPECT_TRUE (render::pixelIs (image, 299, 4, juce::Colour (0xffbfbfbf))); // none after the last
    EXPECT_TRUE (render::pixelIs (image, 150, 21, juce::Colours::red));       // along the bottom

    // Column 2 sorted forwards: x0 = (80 - 4) - 0.625 x 22 = 62.25; the arrow's centroid lies at
    // (x0 + 5.5, 12.1) in the column, 0x99000000 over the background.
    EXPECT_TRUE (render::pixelIs (image, 100 + 67, 12, juce::Colour (0xff4c4c4c), 4));

    header.setLookAndFeel (nullptr);
}

//==============================================================================
// Resizers

TEST (BrevinLookAndFeelResizers, CornerResizerLinesInTheBarBackgroundsContrast)
{
    BrevinLookAndFeel lookAndFeel;

    for (const auto over : { false, true })
    {
        SCOPED_TRACE (over ? "mouse over" : "normal");
        // A new image for each pass keeps the first pass's lines from showing through in the
        // second.
        juce::Image image (juce::Image::ARGB, 40, 40, true);
        {
            juce::Graphics g (image);
            lookAndFeel.drawCornerResizer (g, 40, 40, over, false);
        }

        // Black contrasting 0.3 is 0x4c; brighter 0.4 under the mouse is 0x7f. The first line
        // runs from (0, 41) to (41, 0).
        const auto expected = over ? juce::Colour (0xff7f7f7f) : juce::Colour (0xff4c4c4c);
        // The sampled pixels lie on the diagonal, where the centre of (n, n) has x + y = 2n + 1.
        // The lines have x + y = 41, 53, 65 and 77, which gives n = 20, 26, 32 and 38. The lines
        // are slanted and antialiased, so only the colour is compared, not the alpha.
        EXPECT_TRUE (rgbIs (image, 20, 20, expected));
        EXPECT_TRUE (rgbIs (image, 26, 26, expected)); // i = 0.3: (12, 41) to (41, 12)
        EXPECT_TRUE (rgbIs (image, 32, 32, expected)); // i = 0.6
        EXPECT_TRUE (rgbIs (image, 38, 38, expected)); // i = 0.9
        // Lies on the far side of the first line (5.5 + 5.5 = 11, well short of 41), so it shows
        // that nothing fills the corner's empty half.
        EXPECT_TRUE (render::pixelIsClear (image, 5, 5));
    }

    // While dragging the colour stays as it is.
    juce::Image dragging (juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g (dragging);
        lookAndFeel.drawCornerResizer (g, 40, 40, true, true);
    }
    // The call says both mouse over and dragging, yet the expected shade is the normal 0x4c and
    // not 0x7f: dragging takes precedence over the hover.
    EXPECT_TRUE (rgbIs (dragging, 20, 20, juce::Colour (0xff4c4c4c)));
}

TEST (BrevinLookAndFeelResizers, ResizerBarOrientationFollowsItsShape)
{
    BrevinLookAndFeel lookAndFeel;
    const auto grip = juce::Colour (0xff959595); // grey brighter 0.2
    const auto hover = juce::Colour (0x999babda);

    struct Case
    {
        const char* name;
        int w, h;
        // The flag is JUCE's orientation argument. The tall bar gives the same grip with either
        // value, and the wide one is drawn with true here and with false in the hairline test, so
        // the shape alone decides.
        bool flag, over;
        // A row leaves as {} the points that its branch in the loop doesn't read: the hover points
        // when over is false, offGrip when it is true.
        juce::Point<int> onGrip, offGrip, inHoverBand, outsideHoverBand;
    };

    // Tall: grip (round (w / 2), h / 2 - 6, hairline, 12); hover band (round (w / 4), 0,
    // round (0.75 w) - round (0.25 w), h). Wide: the same turned.
    const Case cases[] = {
        { "tall, flag false", 10, 100, false, false, { 5, 50 }, { 5, 40 }, {}, {} },
        { "tall, flag true", 10, 100, true, false, { 5, 50 }, { 4, 50 }, {}, {} },
        { "wide, flag true", 100, 10, true, false, { 50, 5 }, { 40, 5 }, {}, {} },
        { "tall, hovered", 10, 100, false, true, { 5, 50 }, {}, { 3, 10 }, { 8, 10 } },
        { "wide, hovered", 100, 10, true, true, { 50, 5 }, {}, { 10, 3 }, { 10, 8 } },
    };

    // For the 10 x 100 bar the grip covers column 5, rows 44 to 55, so (5, 40) is above it and (4,
    // 50) beside it. The hover band ends before column 8, as round (7.5) = 8, and is sampled at
    // row 10, away from the grip.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::Image image (juce::Image::ARGB, c.w, c.h, true);
        {
            juce::Graphics g (image);
            lookAndFeel.drawStretchableLayoutResizerBar (g, c.w, c.h, c.flag, c.over, false);
        }

        if (! c.over)
        {
            EXPECT_TRUE (render::pixelIs (image, c.onGrip.x, c.onGrip.y, grip));
            EXPECT_TRUE (render::pixelIsClear (image, c.offGrip.x, c.offGrip.y));
        }
        else
        {
            // The band is painted on a clear image, so its alpha of 0x99 is part of the
            // comparison.
            EXPECT_TRUE (render::pixelIs (image, c.inHoverBand.x, c.inHoverBand.y, hover));
            EXPECT_TRUE (render::pixelIsClear (image, c.outsideHoverBand.x, c.outsideHoverBand.y));
        }
    }
}

TEST (BrevinLookAndFeelResizers, TheGripIsAHairlineThatHalvesOnHiRes)
{
    BrevinLookAndFeel lookAndFeel;

    for (const auto hiRes : { false, true })
    {
        SCOPED_TRACE (hiRes ? "hi-res" : "normal");
        // Set on both passes, so the normal case doesn't rely on the field's default.
        lookAndFeel.hiResDisplay = hiRes;

        juce::Image image (juce::Image::ARGB, 100, 10, true);
        {
            juce::Graphics g (image);
            lookAndFeel.drawStretchableLayoutResizerBar (g, 100, 10, false, false, false);
        }

        // A hairline one pixel thick covers row 5 fully (255); at half the thickness it covers
        // half of the row, so the alpha falls to about 128. Row 6 stays clear in both cases.
        EXPECT_NEAR (image.getPixelAt (50, 5).getAlpha(), hiRes ? 128 : 255, 3);
        EXPECT_TRUE (render::pixelIsClear (image, 50, 6));
    }
}

//==============================================================================
// Tooltip and call-out box

TEST (BrevinLookAndFeelTooltip, ARoundedBoxInTheTooltipColours)
{
    BrevinLookAndFeel lookAndFeel;
    render::PaintedComponent painter ([&] (juce::Graphics& g, juce::Component& c)
                                      { lookAndFeel.drawTooltip (g, "A tip", c.getWidth(), c.getHeight()); });
    painter.setSize (120, 30);

    const auto image = render::snapshot (painter);
    EXPECT_TRUE (render::pixelIsClear (image, 0, 0));
    EXPECT_TRUE (render::pixelIs (image, 10, 15, juce::Colours::black));
    EXPECT_TRUE (rgbIs (image, 0, 15, juce::Colour (0xff808080))); // half of the outline

    // The text (light grey) sits in the middle.
    int lit = 0;

    // The scan keeps 30 pixels from the sides and 5 from the top and bottom, so the outline isn't
    // counted; the fill is black, which leaves the text as the source of bright pixels.
    for (int x = 30; x < 90; ++x)
        for (int y = 5; y < 25; ++y)
            if (image.getPixelAt (x, y).getBrightness() > 0.5f)
                ++lit;

    EXPECT_GT (lit, 10);
}

TEST (BrevinLookAndFeelCallOut, TheBoxIsDarkWithALightOutline)
{
    BrevinLookAndFeel lookAndFeel;
    // The box is slightly translucent, so its colour can only be predicted over a known backdrop.
    // Alpha 0xfc is 98.8 %: 36 x 0.988 + 255 x 0.012 = 39, or 0x27.
    render::PaintedComponent parent ([] (juce::Graphics& g, juce::Component&)
                                     { g.fillAll (juce::Colours::white); });
    // The box is never given the look-and-feel itself; as a child of this parent it inherits it.
    parent.setLookAndFeel (&lookAndFeel);
    parent.setSize (300, 200);

    // The box holds its content by reference, so the content is declared first and outlives it. A
    // plain Component paints nothing and lets the box's own fill show at the centre.
    juce::Component content;
    content.setSize (120, 60);
    juce::CallOutBox box (content, { 140, 10, 20, 20 }, &parent);
    box.setVisible (true);

    const auto image = render::snapshot (parent);
    // The box chooses its own position near the target area, so its centre is looked up and
    // converted to the coordinates of the parent, whose snapshot is being read.
    const auto centre = parent.getLocalPoint (&box, box.getLocalBounds().getCentre());

    // 0xfc242424 over white.
    EXPECT_TRUE (render::pixelIs (image, centre.x, centre.y, juce::Colour (0xff272727), 3));

    box.setVisible (false);
    parent.removeChildComponent (&box);
    parent.setLookAndFeel (nullptr);
}

} // namespace
