#include <gtest/gtest.h>

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinLookAndFeel.h"
#include "framework/gui/DraggableComponentsSlot.h"
#include "framework/gui/FunctionComponent.h"
#include "support/DesktopMouse.h"
#include "support/RenderHarness.h"

#include <cstddef>
#include <set>

namespace
{
using brevin::BrevinLookAndFeel;
using namespace vantor::test;
using juce::Colour;

// Handed to every writePng call here, so the pictures of these tests are filed under one name.
const juce::String group = "brevin-drawing-hooks";

/** Counts the pixels of an area that match a colour. */
int countPixels (const juce::Image& image, juce::Rectangle<int> area, Colour colour, int tolerance = 4)
{
    int n = 0;
    // Clipping first keeps the loops inside the image. An area wholly outside it becomes empty and
    // the count is 0.
    area = area.getIntersection (image.getBounds());

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (render::pixelIs (image, x, y, colour, tolerance))
                ++n;

    return n;
}

//==============================================================================
// Preset info panel

TEST (PresetInfoBackgroundHook, ARoundedPanelWithAHairlineOutlineInTheLookAndFeelsColour)
{
    BrevinLookAndFeel lnf;
    lnf.setColour (brevin::presetInfoBackgroundColourId, Colour (0xff8090a0));
    const auto base = Colour (0xff8090a0);

    // The look-and-feel is captured by reference, so switching hiResDisplay further down changes
    // the next snapshot of this same panel.
    render::PaintedComponent panel ([&lnf] (juce::Graphics& g, juce::Component& c)
                                    { lnf.drawPresetInfoBackground (g, c); });
    panel.setSize (100, 40);

    // The panel's own colour does not count: the look-and-feel's does.
    panel.setColour (brevin::presetInfoBackgroundColourId, juce::Colours::red);

    auto image = render::snapshot (panel);
    // The fill is not the plain base colour but slightly darker, and the outline is darker still,
    // which lets one pixel tell the two apart.
    EXPECT_TRUE (render::pixelIs (image, 50, 20, base.darker (0.04f)));
    EXPECT_TRUE (render::pixelIs (image, 0, 20, base.darker (0.185f)));
    // Row 39 is the last of the 40, so the outline has to lie wholly inside the bounds.
    EXPECT_TRUE (render::pixelIs (image, 50, 39, base.darker (0.185f)));
    EXPECT_TRUE (render::pixelIsClear (image, 0, 0)); // a rounded corner

    // Hi-res: the outline halves, one device pixel of two.
    lnf.hiResDisplay = true;
    image = render::snapshot (panel, 2.0f);
    // At scale 2 the image is 200 by 80, so row 40 is half way down and columns 0 and 1 are the
    // two halves of logical column 0. The halved outline takes the first and leaves fill in the
    // second.
    EXPECT_TRUE (render::pixelIs (image, 0, 40, base.darker (0.185f)));
    EXPECT_TRUE (render::pixelIs (image, 1, 40, base.darker (0.04f)));
    lnf.hiResDisplay = false;
    image = render::snapshot (panel, 2.0f);
    // With the flag off again the outline is one whole logical pixel, so device column 1 belongs
    // to it as well. The scale alone must not thin the line; hiResDisplay does.
    EXPECT_TRUE (render::pixelIs (image, 1, 40, base.darker (0.185f)));
}

//==============================================================================
// Presets table

// The table's row hooks never touch the table they are given; until the editor's presets table
// exists, a reference to plain storage stands in for one.
brevin::PresetsTable& presetsTableStandIn()
{
    // Static storage keeps the returned reference valid after the call. The tests pass it on as an
    // argument and do nothing else with it.
    alignas (std::max_align_t) static unsigned char storage[64] = {};
    return *reinterpret_cast<brevin::PresetsTable*> (storage);
}

TEST (PresetsTableHooks, RowsAreFilledOddEvenOrSelected)
{
    BrevinLookAndFeel lnf;
    // Three distinct colours, so a row filled from the wrong colour id cannot pass by chance.
    lnf.setColour (brevin::presetsTableOddRowColourId, Colour (0xff101010));
    lnf.setColour (brevin::presetsTableEvenRowColourId, Colour (0xff202020));
    lnf.setColour (brevin::presetsTableSelectedRowColourId, Colour (0xff3040f0));

    struct Case
    {
        // Decides between the odd and even colours when the row is not selected; selection
        // overrides both parities.
        int row;
        bool selected;
        Colour expected;
    };

    // Row 0 counts as even.
    for (const auto& c : { Case { 3, false, Colour (0xff101010) }, Case { 4, false, Colour (0xff202020) },
                           Case { 0, false, Colour (0xff202020) }, Case { 3, true, Colour (0xff3040f0) },
                           Case { 4, true, Colour (0xff3040f0) } })
    {
        // The loop shares one check, so the trace tells which row and state failed.
        SCOPED_TRACE (juce::String (c.row) + (c.selected ? " selected" : ""));
        render::PaintedComponent row ([&lnf, c] (juce::Graphics& g, juce::Component& r)
                                      { lnf.fillPresetsTableRowBackground (presetsTableStandIn(), g, c.row, r.getWidth(),
                                                                           r.getHeight(), c.selected); });
        row.setSize (60, 12);
        const auto image = render::snapshot (row);
        // All 720 pixels have to match, which rules out a gap at an edge or a separator line as
        // well as a wrong colour.
        EXPECT_EQ (countPixels (image, image.getBounds(), c.expected, 1), 60 * 12);
    }

    // A picture of the default colours.
    BrevinLookAndFeel defaults;
    // One component paints six rows by giving each its own clip and origin, because the hook fills
    // from (0, 0) of the context it gets.
    render::PaintedComponent rows ([&defaults] (juce::Graphics& g, juce::Component& r)
                                   {
                                       for (int i = 0; i < 6; ++i)
                                       {
                                           // Restores clip and origin at the end of each pass.
                                           // Without it the origins would add up (0, 20, 60, ...)
                                           // and each clip would be cut down by the ones before
                                           // it.
                                           const juce::Graphics::ScopedSaveState saved (g);
                                           // The clip comes before the origin shift because it is
                                           // given in the component's coordinates. The other way
                                           // round, row 1 would be clipped at y = 40 instead of
                                           // 20.
                                           g.reduceClipRegion (0, i * 20, r.getWidth(), 20);
                                           g.setOrigin (0, i * 20);
                                           defaults.fillPresetsTableRowBackground (presetsTableStandIn(), g, i,
                                                                                   r.getWidth(), 20, i == 2);
                                           // The row fill and the text share one context, so the
                                           // text colour is set after the hook has done its
                                           // filling.
                                           g.setColour (juce::Colours::black);
                                           g.drawText ("row " + juce::String (i) + (i == 2 ? " (selected)" : ""), 6, 0,
                                                       200, 20, juce::Justification::centredLeft);
                                       } });
    rows.setSize (240, 120);
    render::writePng (render::snapshot (rows), group, "presets-table-rows");
}

TEST (PresetsTableHooks, HeaderGetsItsTwoColumnsHeightAndStretching)
{
    BrevinLookAndFeel lnf;
    juce::TableListBox table;
    auto& header = table.getHeader();

    lnf.setUpPresetsTableHeader (presetsTableStandIn(), header);

    // An assertion that stops the test, since the lines below index the columns. The false
    // argument counts hidden columns too.
    ASSERT_EQ (header.getNumColumns (false), 2);
    // The index is a column's position and the id its lasting key; getColumnName below takes the
    // id.
    EXPECT_EQ (header.getColumnIdOfIndex (0, false), 1);
    EXPECT_EQ (header.getColumnIdOfIndex (1, false), 2);
    EXPECT_EQ (header.getColumnName (1), "Bank");
    EXPECT_EQ (header.getColumnName (2), "Preset Name");
    EXPECT_EQ (header.getHeight(), 22);
    // The same height read through the table, which lays its rows out below the header.
    EXPECT_EQ (table.getHeaderHeight(), 22);
    EXPECT_TRUE (header.isStretchToFitActive());

    // Set up again: still two columns.
    lnf.setUpPresetsTableHeader (presetsTableStandIn(), header);
    // The hook has to be repeatable: appending blindly would leave four columns after the second
    // call.
    EXPECT_EQ (header.getNumColumns (false), 2);
}

//==============================================================================
// MIDI-learn overlay

TEST (MidiLearnOverlayHook, EightOnePixelBarsInTheCorners)
{
    BrevinLookAndFeel lnf;
    lnf.setColour (brevin::midiLearnOverlayColourId, Colour (0xff0000ff));
    lnf.setColour (brevin::midiLearnOverlayActiveColourId, Colour (0xffff8000));

    auto over = false, learning = false;
    // Both flags are captured by reference, so one widget serves every case and the loop below
    // only has to change the variables.
    render::PaintedComponent widget ([&] (juce::Graphics& g, juce::Component& w)
                                     { lnf.drawPluginWidgetMidiLearnOverlay (g, w, over, learning); });
    widget.setSize (100, 50);

    // a = 10, b = 5: along the top (0..9, 0) and (90..99, 0), down the sides (0, 0..4), (99,
    // 0..4), (0, 45..49), (99, 45..49), along the bottom (0..9, 49) and (90..99, 49).
    std::set<std::pair<int, int>> lit;

    // The horizontal bars give 40 pixels and the vertical ones 20. The four corner pixels belong
    // to both, and the set keeps each once, so 56 remain.
    for (int x = 0; x < 10; ++x)
        for (const auto y : { 0, 49 })
        {
            lit.insert ({ x, y });
            // Mirrors the left bar to the right: x = 0 gives 99 and x = 9 gives 90.
            lit.insert ({ 99 - x, y });
        }

    for (int y = 0; y < 5; ++y)
        for (const auto x : { 0, 99 })
        {
            lit.insert ({ x, y });
            // Mirrors the upper bar downwards: y = 0 gives 49 and y = 4 gives 45.
            lit.insert ({ x, 49 - y });
        }

    struct Case
    {
        // Either flag alone is enough for the active colour.
        bool over, learning;
        Colour colour;
    };

    for (const auto& c : { Case { false, false, Colour (0xff0000ff) }, Case { true, false, Colour (0xffff8000) },
                           Case { false, true, Colour (0xffff8000) } })
    {
        SCOPED_TRACE (juce::String (c.over ? "over " : "") + (c.learning ? "learning" : ""));
        // Set before the snapshot, because the paint lambda reads them at that moment.
        over = c.over;
        learning = c.learning;
        const auto image = render::snapshot (widget);

        // Every one of the 5000 pixels is checked, so a stray mark fails as surely as a missing
        // one. ASSERT stops at the first mismatch instead of reporting thousands.
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 100; ++x)
            {
                if (lit.count ({ x, y }) > 0)
                    ASSERT_TRUE (render::pixelIs (image, x, y, c.colour, 0)) << x << ", " << y;
                else
                    ASSERT_TRUE (render::pixelIsClear (image, x, y)) << x << ", " << y;
            }
    }
}

TEST (HairlinesUnderHiRes, TheLearnMarksStayOnePixelWhileSeparatorsAndOutlinesHalve)
{
    BrevinLookAndFeel lnf;
    lnf.hiResDisplay = true;
    lnf.setColour (brevin::midiLearnOverlayColourId, Colour (0xff0000ff));

    // At twice the scale one pixel is two device pixels: the marks cover both.
    render::PaintedComponent widget ([&lnf] (juce::Graphics& g, juce::Component& w)
                                     { lnf.drawPluginWidgetMidiLearnOverlay (g, w, false, false); });
    // The bars keep their logical lengths of 10 and 5, so at scale 2 they reach over 20 and 10
    // device pixels. The points below, (10, 0) and (0, 6), fall about half way along them.
    widget.setSize (100, 50);
    auto image = render::snapshot (widget, 2.0f);
    EXPECT_TRUE (render::pixelIs (image, 10, 0, Colour (0xff0000ff), 0));
    EXPECT_TRUE (render::pixelIs (image, 10, 1, Colour (0xff0000ff), 0));
    EXPECT_TRUE (render::pixelIs (image, 0, 6, Colour (0xff0000ff), 0));
    EXPECT_TRUE (render::pixelIs (image, 1, 6, Colour (0xff0000ff), 0));
    // Device column 2 is logical column 1, just past the vertical bar.
    EXPECT_TRUE (render::pixelIsClear (image, 2, 6));

    // The footer's separator: one device pixel of the two.
    render::PaintedComponent footer ([&lnf] (juce::Graphics& g, juce::Component& f)
                                     { lnf.drawPluginFooterBackground (g, f, f, f); });
    // The footer hook gets the same component for all three of its component arguments, so the
    // colours set below are found whichever one it reads.
    footer.setSize (100, 20);
    footer.setColour (brevin::barBackgroundColourId, juce::Colours::black);
    footer.setColour (brevin::barSeparatorColourId, juce::Colours::white);
    image = render::snapshot (footer, 2.0f);
    // Device rows 0 and 1 make up logical row 0: the separator takes the upper half and the bar
    // background shows in the lower.
    EXPECT_TRUE (render::pixelIs (image, 50, 0, juce::Colours::white));
    EXPECT_TRUE (render::pixelIs (image, 50, 1, juce::Colours::black));

    // A draggable's outline: half a pixel at an inset of a quarter.
    render::PaintedComponent draggable ([&lnf] (juce::Graphics& g, juce::Component& d)
                                        { lnf.drawDraggableComponentOutline (g, d); });
    draggable.setSize (60, 60);
    draggable.setColour (brevin::draggableComponentOutlineColourId, juce::Colours::white);
    image = render::snapshot (draggable, 2.0f);
    // A stroke 0.5 wide centred on 0.25 covers 0 to 0.5, which at scale 2 is exactly device column
    // 0. It therefore comes out in full white with no blending, and column 1 stays empty.
    EXPECT_TRUE (render::pixelIs (image, 0, 60, juce::Colours::white));
    EXPECT_TRUE (render::pixelIsClear (image, 1, 60));
}

//==============================================================================
// Function component

/** A breakpoint editor as far as its look-and-feel reads it: a margin, one selected point and
    one under the mouse.
*/
class FunctionStandIn : public brevin::FunctionComponent
{
public:
    // Keeps a reference, so the look-and-feel has to outlive this component; the tests declare it
    // first.
    FunctionStandIn (BrevinLookAndFeel& lnf)
        : lookAndFeel (lnf)
    {
        // A triangle: up to the top at x = 0.5 and down again. The third argument of the middle
        // point bends the segment that leaves it, while the first segment stays straight.
        function.addPoint (0.0f, 0.0f);
        function.addPoint (0.5f, 1.0f, 1.0f);
        function.addPoint (1.0f, 0.0f);
    }

    // Applies on all four sides: a 500 by 200 component leaves 480 by 180 for the curve.
    int getInnerMargin() const override { return 10; }
    // An exact float comparison, which works because the tests assign the very literals the points
    // were added with.
    bool isPointSelected (const brevin::BreakpointFunction::Point& p) const override { return p.x == selectedX; }
    bool isPointUnderMouse (const brevin::BreakpointFunction::Point& p) const override { return p.x == hoveredX; }

    void paint (juce::Graphics& g) override
    {
        // The order matters: the background would cover anything painted earlier, and the points
        // have to lie on top of the curve.
        lookAndFeel.drawFunctionComponentBackground (g, *this);
        lookAndFeel.drawFunctionCurve (g, *this, function, numPointsToDraw);

        // Goes over all the points whatever numPointsToDraw says, so leaving out the curve does
        // not remove the points.
        for (int i = 0; i < function.getNumPoints(); ++i)
            lookAndFeel.drawFunctionPoint (g, *this, function.getPoint (i));
    }

    BrevinLookAndFeel& lookAndFeel;
    brevin::BreakpointFunction function;
    // Passed to the curve hook alone; 3 matches the points added in the constructor.
    int numPointsToDraw = 3;
    // Points have x from 0 to 1, so -1 matches none and means nothing is selected or hovered.
    float selectedX = -1.0f, hoveredX = -1.0f;
};

// Far enough apart that the wide tolerances used for the antialiased curve, 30 and 60, cannot take
// a point or the background for it.
const Colour functionBackground (0xff000000), functionPoint (0xffa0a000), functionSelected (0xff00a0a0),
    functionCurve (0xffe00000);

void setFunctionColours (juce::Component& c)
{
    // Set on the component itself, which the function hooks are expected to honour, unlike the
    // preset info background.
    c.setColour (brevin::functionBackgroundColourId, functionBackground);
    c.setColour (brevin::functionPointColourId, functionPoint);
    c.setColour (brevin::functionSelectedPointColourId, functionSelected);
    c.setColour (brevin::functionCurveColourId, functionCurve);
}

TEST (FunctionHooks, PointsSitInsideTheMarginAndShowSelectionAndHover)
{
    BrevinLookAndFeel lnf;
    FunctionStandIn function (lnf);
    // Inside the margin, x maps to 10 + 480 x and y to 10 + 180 (1 - y), so (0, 0) lands at (10,
    // 190) and (1, 0) at (490, 190).
    function.setSize (500, 200);
    setFunctionColours (function);

    // Point size round(6.0) = 6. The middle point (0.5, 1) sits at (10 + 240, 10 + 0): (250, 10).
    EXPECT_EQ (lnf.getFunctionPointSize (function), 6);

    auto image = render::snapshot (function);
    EXPECT_TRUE (render::pixelIs (image, 250, 10, functionPoint));
    // Four pixels from the centre is inside the radius of 6 but outside the black centre of a
    // selected point, so this pixel serves for all four states below.
    EXPECT_TRUE (render::pixelIs (image, 254, 10, functionPoint));  // radius 6
    EXPECT_TRUE (render::pixelIs (image, 10, 190, functionPoint));  // (0, 0)
    // One pixel left of the centre at 490, well inside the disc.
    EXPECT_TRUE (render::pixelIs (image, 489, 190, functionPoint)); // (1, 0)

    // Selected: the selected colour with a black centre of radius 3.
    function.selectedX = 0.5f;
    image = render::snapshot (function);
    EXPECT_TRUE (render::pixelIs (image, 250, 10, juce::Colours::black));
    // The black centre ends at 3, so the ring from there to 6 still carries the selected colour.
    EXPECT_TRUE (render::pixelIs (image, 254, 10, functionSelected));

    // Under the mouse: brighter by 0.4.
    function.selectedX = -1.0f;
    // The selection was cleared just above, so the change in colour comes from hovering alone.
    function.hoveredX = 0.5f;
    image = render::snapshot (function);
    EXPECT_TRUE (render::pixelIs (image, 254, 10, functionPoint.brighter (0.4f)));

    // Disabled: half alpha over the background.
    function.hoveredX = -1.0f;
    function.setEnabled (false);
    image = render::snapshot (function);
    // Half of 0xa0 (160) over black is about 80 per channel. The tolerance of 3 allows for
    // rounding in the blend.
    EXPECT_TRUE (render::pixelIs (image, 254, 10, functionBackground.interpolatedWith (functionPoint, 128.0f / 255.0f), 3));
}

TEST (FunctionHooks, TheCurveIsStraightWithoutCurvatureAndFollowsTheModelWithIt)
{
    BrevinLookAndFeel lnf;
    FunctionStandIn function (lnf);
    function.setSize (500, 200);
    setFunctionColours (function);

    // Nothing is selected or hovered here. The curve checks count matches in a small window
    // instead of testing one pixel, because an antialiased line spreads its colour over its
    // neighbours.
    const auto image = render::snapshot (function);

    // (0, 0) to (0.5, 1), straight: its middle (0.25, 0.5) at (130, 100).
    EXPECT_GT (countPixels (image, { 128, 98, 5, 5 }, functionCurve, 30), 2);

    // (0.5, 1) to (1, 0) with curvature 1 on a falling segment: t' = t^2, so at x = 0.75 the
    // curve is at 1 - 0.25 = 0.75, screen (370, 10 + 0.25 * 180 = 55); the straight line would
    // be at y = 100, where there is only background.
    EXPECT_GT (countPixels (image, { 368, 53, 5, 5 }, functionCurve, 30), 3);
    // The window is taller and the tolerance looser than in the checks for presence, so even a
    // faint trace of a straight line between rows 96 and 104 would be counted.
    EXPECT_EQ (countPixels (image, { 368, 96, 5, 9 }, functionCurve, 60), 0);
    EXPECT_TRUE (render::pixelIs (image, 370, 100, functionBackground));

    render::writePng (image, group, "function");

    // Fewer than two points: no curve.
    function.numPointsToDraw = 1;
    const auto single = render::snapshot (function);
    EXPECT_TRUE (render::pixelIs (single, 130, 100, functionBackground));
    // The three points are still painted; their colour is too far from the curve's to be counted,
    // so the whole image can be searched.
    EXPECT_EQ (countPixels (single, single.getBounds(), functionCurve, 30), 0);
}

//==============================================================================
// Multi-slider

TEST (MultiSliderHooks, SpacingsAreClampedProportions)
{
    BrevinLookAndFeel lnf;
    juce::Component slider;

    struct Case
    {
        // Used as both width and height. At 50 the raw values 0.5 and 1 are raised to 1 and 2; at
        // 200 they are 2 and 4 and stay; at 1000 they are 10 and 20 and are cut to 4 and 8.
        int size;
        float horizontal, vertical;
    };

    // Horizontal 0.01 W within 1..4, vertical 0.02 H within 2..8.
    for (const auto& c : { Case { 50, 1.0f, 2.0f }, Case { 200, 2.0f, 4.0f }, Case { 1000, 4.0f, 8.0f } })
    {
        slider.setSize (c.size, c.size);
        EXPECT_FLOAT_EQ (lnf.getMultiSliderHorizontalSpacing (slider), c.horizontal);
        EXPECT_FLOAT_EQ (lnf.getMultiSliderVerticalSpacing (slider), c.vertical);
        // Does not depend on the size, unlike the two spacings.
        EXPECT_FLOAT_EQ (lnf.getMultiSliderOutlineThickness (slider), 1.0f);
    }
}

TEST (MultiSliderHooks, BackgroundWithTwoOutlinesInTheSlidersOwnCorner)
{
    BrevinLookAndFeel lnf;
    juce::Component parent;
    render::PaintedComponent slider ([&lnf] (juce::Graphics& g, juce::Component& s)
                                     { lnf.drawMultiSliderBackground (g, s); });
    // The slider needs a parent so that it can sit away from the origin.
    parent.addAndMakeVisible (slider);
    parent.setSize (300, 200);

    const Colour background (0xff000000), outline (0xff405060);
    slider.setColour (brevin::multiSliderBackgroundColourId, background);
    slider.setColour (brevin::multiSliderOutlineColourId, outline);

    // At its parent's origin and away from it alike: the bright rectangle (2, 2, 38, 28) and the
    // outline (1, 1, 38, 28) over it.
    for (const auto position : { juce::Point<int> (0, 0), juce::Point<int> (100, 50) })
    {
        SCOPED_TRACE (position.toString());
        // Painting starts from the component's own corner wherever it sits. A hook that drew with
        // its bounds in the parent would pass at (0, 0) and miss by (100, 50) in the second round.
        slider.setBounds (position.x, position.y, 40, 30);
        const auto image = render::snapshot (slider);

        // The upper outline covers columns 1 to 38 and rows 1 to 28, the bright one columns 2 to
        // 39 and rows 2 to 29. They sit one pixel apart diagonally, so each edge shows the two
        // lines side by side.
        EXPECT_TRUE (render::pixelIs (image, 20, 1, outline));
        EXPECT_TRUE (render::pixelIs (image, 20, 2, outline.brighter (0.8f)));
        EXPECT_TRUE (render::pixelIs (image, 1, 15, outline));
        EXPECT_TRUE (render::pixelIs (image, 2, 15, outline.brighter (0.8f)));
        EXPECT_TRUE (render::pixelIs (image, 38, 15, outline));
        // On the right and at the bottom the order turns round: the bright line is the outer one,
        // at column 39 and row 29.
        EXPECT_TRUE (render::pixelIs (image, 39, 15, outline.brighter (0.8f)));
        EXPECT_TRUE (render::pixelIs (image, 20, 28, outline));
        EXPECT_TRUE (render::pixelIs (image, 20, 29, outline.brighter (0.8f)));
        EXPECT_TRUE (render::pixelIs (image, 20, 15, background));
        // The corner lies outside both rectangles and still has to be filled, so the background
        // reaches the full bounds.
        EXPECT_TRUE (render::pixelIs (image, 0, 0, background));
    }

    slider.setBounds (0, 0, 120, 60);
    render::writePng (render::snapshot (slider, 2.0f), group, "multi-slider");
}

//==============================================================================
// Draggable components

/** A draggable component as far as its hooks go, with one child in its content area. */
class DraggableStandIn : public juce::Component
{
public:
    explicit DraggableStandIn (BrevinLookAndFeel& lnf)
        : lookAndFeel (lnf)
    {
        // The child paints nothing, so the body shows through it. It is there to take the mouse,
        // which lets a test tell hovering over the content from hovering over the band.
        addAndMakeVisible (content);
        setColour (brevin::draggableComponentBackgroundColourId, Colour (0xff202020));
        setColour (brevin::draggableComponentIconColourId, Colour (0xff406080));
        setColour (brevin::draggableComponentIconOverColourId, Colour (0xff60a0e0));
        setColour (brevin::draggableComponentOutlineColourId, Colour (0xff808080));
        setColour (brevin::draggableComponentOutlineOverColourId, Colour (0xfff0f0f0));
    }

    // At 100 by 400 the content area is (0, 24, 100, 376) and the child (4, 28, 92, 368), so the
    // band stays free of the child and the mouse there hits the draggable itself.
    void resized() override { content.setBounds (lookAndFeel.getDraggableComponentContentArea (*this).reduced (4)); }

    void paint (juce::Graphics& g) override
    {
        lookAndFeel.drawDraggableComponent (g, *this, lookAndFeel.getDraggableComponentContentArea (*this));
    }

    // Painted after the children, so content reaching the edge could not cover the outline.
    void paintOverChildren (juce::Graphics& g) override { lookAndFeel.drawDraggableComponentOutline (g, *this); }

    BrevinLookAndFeel& lookAndFeel;
    juce::Component content;
};

TEST (DraggableHooks, ContentAreaIsBelowTheBand)
{
    BrevinLookAndFeel lnf;
    juce::Component draggable;

    struct Case
    {
        int w, h;
        juce::Rectangle<int> area;
    };

    // (0, trunc(0.06 H), W, trunc(0.94 H)).
    for (const auto& c : { Case { 100, 200, { 0, 12, 100, 188 } }, Case { 80, 50, { 0, 3, 80, 47 } }, Case { 10, 10, { 0, 0, 10, 9 } } })
    {
        // Band and content are truncated separately and need not add up to the height: 10 gives
        // 0.6 and 9.4, so 0 and 9, and the last row is left over.
        draggable.setSize (c.w, c.h);
        EXPECT_EQ (lnf.getDraggableComponentContentArea (draggable), c.area);
    }
}

/** How many pixels of an area are clearly lighter than a colour. */
int countLighter (const juce::Image& image, juce::Rectangle<int> area, Colour than)
{
    // Brightness is the largest colour channel on a scale of 0 to 1. For the band colour
    // 0xff406080 it is about 0.50, so a pixel counts from above 0.70; the margin keeps small
    // blending differences out.
    int n = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getBrightness() > than.getBrightness() + 0.2f)
                ++n;

    return n;
}

TEST (DraggableHooks, BandOutlineAndGripFollowTheMouse)
{
    BrevinLookAndFeel lnf;
    DraggableStandIn draggable (lnf);
    draggable.setSize (100, 400);

    // The band is 24 high, its corners rounded by trunc(0.02 * 376) = 7. The grip goes at the
    // band's right end: m = 2.4, s = 24, into (78.4, 4.8, 14.4, 14.4), in the band colour made
    // contrasting (light on this dark blue); the outline runs along the top row.
    const Colour band (0xff406080), bandOver (0xff60a0e0), body (0xff202020), outline (0xff808080),
        outlineOver (0xfff0f0f0);
    // The grip spans 78.4 to 92.8 across and 4.8 to 19.2 down, which rounds outwards to this 16 by
    // 16 area. The area beside it starts clear of the rounded corner and stops two columns short
    // of the grip.
    const juce::Rectangle<int> gripArea (78, 4, 16, 16), leftOfGrip (8, 2, 68, 22);

    // Each state adds its image as it is checked, so the contact sheet shows them in test order.
    std::vector<render::SheetCell> cells;

    // Nobody near it.
    auto image = render::snapshot (draggable);
    EXPECT_TRUE (render::pixelIs (image, 50, 12, band));
    // Row 200 is inside the child.
    EXPECT_TRUE (render::pixelIs (image, 50, 200, body));
    EXPECT_TRUE (render::pixelIs (image, 0, 200, outline));
    EXPECT_EQ (countLighter (image, gripArea, band), 0);
    cells.push_back ({ "normal", image });

    {
        // The hover states need a component on the desktop with a mouse over it; the first
        // snapshot above was taken without either. Mouse positions below count from the stage's
        // corner, which is also the draggable's.
        juce::Component stage;
        stage.setSize (100, 400);
        stage.addAndMakeVisible (draggable);
        DesktopMouse mouse (stage, { 300, 200, 100, 400 });

        // Over the band, the component itself: the over colour, no grip; the outline lights.
        mouse.moveTo ({ 50, 12 });
        // Confirms the set-up before any pixel is judged. With false, isMouseOver leaves the
        // children out, so the mouse is on the draggable itself.
        ASSERT_TRUE (draggable.isMouseOver (false));
        image = render::snapshot (draggable);
        EXPECT_TRUE (render::pixelIs (image, 50, 12, bandOver));
        // The outline lights for the component and for its child alike, while the band's over
        // colour is kept for the component itself.
        EXPECT_TRUE (render::pixelIs (image, 0, 200, outlineOver));
        EXPECT_EQ (countLighter (image, gripArea, bandOver), 0);
        cells.push_back ({ "over the band", image });

        // Over the child: the band keeps its colour and shows the grip at its right end.
        mouse.moveTo ({ 50, 200 });
        ASSERT_TRUE (draggable.isMouseOver (true));
        // Together with the line above this proves that the mouse is on the child and not on the
        // band.
        ASSERT_FALSE (draggable.isMouseOver (false));
        image = render::snapshot (draggable);
        EXPECT_TRUE (render::pixelIs (image, 50, 12, band));
        EXPECT_TRUE (render::pixelIs (image, 0, 200, outlineOver));
        EXPECT_GT (countLighter (image, gripArea, band), 20);
        // The rest of the band has to stay plain, so the grip is confined to the right end.
        EXPECT_EQ (countLighter (image, leftOfGrip, band), 0);
        cells.push_back ({ "over the content", image });

        // Disabled: only the body.
        draggable.setEnabled (false);
        // The mouse has not moved from the content, so the band and grip vanish because of the
        // disabling alone.
        image = render::snapshot (draggable);
        EXPECT_TRUE (render::pixelIs (image, 50, 12, body));
        EXPECT_EQ (countLighter (image, gripArea, body), 0);
        cells.push_back ({ "disabled", image });
        draggable.setEnabled (true);

        // The draggable belongs to the outer scope and outlives the stage, so it is taken out
        // before the stage goes.
        stage.removeChildComponent (&draggable);
    }

    render::writePng (render::contactSheet (cells, 4), group, "draggable");
}

/** A slot with two cells. */
class SlotStandIn : public brevin::DraggableComponentsSlot
{
public:
    // Fixed cells whatever the slot's size: rows 10 to 49 and 60 to 99, with a gap of ten rows
    // between them.
    juce::Array<juce::Rectangle<int>> getCellBounds() const override
    {
        juce::Array<juce::Rectangle<int>> cells;
        cells.add ({ 10, 10, 80, 40 });
        cells.add ({ 10, 60, 80, 40 });
        return cells;
    }
};

TEST (DraggableHooks, SlotFillsItsCellsAndOutlinesThem)
{
    BrevinLookAndFeel lnf;
    SlotStandIn slot;
    slot.setSize (100, 110);

    const Colour background (0xff101010), cell (0xff404040), outline (0xffc0c0c0);
    slot.setColour (brevin::draggableComponentsSlotBackgroundColourId, background);
    slot.setColour (brevin::draggableComponentsSlotCellColourId, cell);
    slot.setColour (brevin::draggableComponentsSlotOutlineColourId, outline);

    // The slot itself is not painted. It supplies cells and colours while a separate component of
    // the same size provides the drawing context.
    render::PaintedComponent painter ([&lnf, &slot] (juce::Graphics& g, juce::Component&)
                                      { lnf.drawDraggableComponentsSlot (g, slot); });
    painter.setSize (100, 110);

    const auto image = render::snapshot (painter);
    EXPECT_TRUE (render::pixelIs (image, 5, 5, background));
    EXPECT_TRUE (render::pixelIs (image, 50, 30, cell));
    // Column 10 is the first of a cell and column 89 the last (10 + 80 - 1), so the outline lies
    // inside the cell bounds. The two checks take one edge from each cell.
    EXPECT_TRUE (render::pixelIs (image, 10, 30, outline));
    EXPECT_TRUE (render::pixelIs (image, 89, 80, outline));
    // Row 55 is in the gap, where no cell fill may spill over.
    EXPECT_TRUE (render::pixelIs (image, 50, 55, background));
    EXPECT_TRUE (render::pixelIs (image, 50, 80, cell));

    render::writePng (render::snapshot (painter, 2.0f), group, "draggable-slot");
}

//==============================================================================
// Pictures with the default colours.

TEST (PanelDrawingHooksPictures, InfoPanelOverlayAndFunctionInTheDefaultColours)
{
    BrevinLookAndFeel lnf;
    std::vector<render::SheetCell> cells;

    // Each round adds one info panel and two overlays, so on a sheet three cells wide every
    // resolution fills a row of its own and the two function pictures form the last.
    for (const auto hiRes : { false, true })
    {
        lnf.hiResDisplay = hiRes;
        // The flag and the snapshot scale change together, so the hi-res row shows the hairlines
        // at the scale they are meant for.
        const auto scale = hiRes ? 2.0f : 1.0f;
        const juce::String suffix = hiRes ? ", hi-res x2" : "";

        render::PaintedComponent info ([&lnf] (juce::Graphics& g, juce::Component& c)
                                       { lnf.drawPresetInfoBackground (g, c); });
        info.setSize (160, 70);
        cells.push_back ({ "info panel" + suffix, render::snapshot (info, scale) });

        for (const auto active : { false, true })
        {
            render::PaintedComponent widget ([&lnf, active] (juce::Graphics& g, juce::Component& c)
                                             {
                                                 // The overlay leaves everything but its bars clear,
                                                 // so a grey ground is laid down first to make them
                                                 // stand out.
                                                 g.fillAll (Colour (0xff303030));
                                                 lnf.drawPluginWidgetMidiLearnOverlay (g, c, active, false); });
            widget.setSize (80, 80);
            cells.push_back ({ juce::String (active ? "learn overlay, hovered" : "learn overlay") + suffix,
                               render::snapshot (widget, scale) });
        }
    }

    lnf.hiResDisplay = false;

    FunctionStandIn function (lnf);
    // No colours are set on this component, so its lookups have to reach the look-and-feel to find
    // the defaults.
    function.setLookAndFeel (&lnf);
    function.setSize (240, 120);
    // Different points are selected and hovered, so one picture shows both states beside a plain
    // point.
    function.selectedX = 1.0f;
    function.hoveredX = 0.5f;
    cells.push_back ({ "function", render::snapshot (function) });
    function.setEnabled (false);
    cells.push_back ({ "function, disabled", render::snapshot (function) });
    // JUCE expects no component to hold on to a look-and-feel that is being destroyed, so the link
    // is cut before both go out of scope.
    function.setLookAndFeel (nullptr);

    render::writePng (render::contactSheet (cells, 3), group, "panels");
}

} // namespace
