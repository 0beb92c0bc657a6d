/*
 * Checks that an editor's size turns into exact whole-pixel layout numbers. The fixture opens an
 * editor, and setting its size refreshes e.layout, whose areas are relative to the panel, while
 * component bounds and the black region are in editor coordinates. EditorLayout's static functions
 * are also called directly for single values. Fixed figures pin three sizes and one full grid, and
 * a random sweep checks the sums that must hold in between.
 */
#include "plugin/editor/CorValeBackgroundComponent.h"
#include "support/CorvaleEditorFixture.h"

#include <random>

namespace
{
using namespace vantor::test;

using EditorLayoutTest = CorvaleEditorFixture;

// Both width lists run from left to right and add up to panelWidth: 140 + 167 + 149 + 140 + 284 =
// 880. The heights add up too: 2 x 29 + 192 + 115 = 365, and 58 + 365 + 27 = 450.
struct SizeCase
{
    int width, height;
    int header, footer, panelWidth, panelHeight;
    int title, upper, lower, knob, bigKnob;
    int upperWidths[5];
    int lowerWidths[5];
};

// Worked out by hand from the single-precision products (see the float traps below).
const SizeCase sizeCases[] = {
    { 900, 450, 58, 27, 880, 365, 29, 192, 115, 57, 77, { 140, 167, 149, 140, 284 }, { 149, 162, 132, 132, 305 } },
    { 636, 318, 41, 19, 616, 258, 20, 135, 83, 39, 54, { 98, 117, 104, 98, 199 }, { 104, 113, 92, 92, 215 } },
    { 1600, 800, 104, 48, 1580, 648, 51, 341, 205, 104, 140, { 252, 300, 268, 252, 508 }, { 268, 292, 237, 237, 546 } },
};

TEST_F (EditorLayoutTest, LaysOutTheEditorAtItsThreeReferenceSizes)
{
    auto& e = openEditor();

    for (const auto& c : sizeCases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        e.setSize (c.width, c.height);
        // Ends the test if the editor did not take the requested width, as the figures after this
        // depend on it.
        ASSERT_EQ (e.getWidth(), c.width);
        const auto& l = e.layout;

        EXPECT_EQ (EditorLayout::headerHeightFor (c.height), c.header);
        EXPECT_EQ (EditorLayout::footerHeightFor (c.height), c.footer);
        EXPECT_EQ (e.background->getBounds(), juce::Rectangle<int> (10, c.header, c.panelWidth, c.panelHeight));
        EXPECT_EQ (e.controlsPanel->getBounds(), e.background->getBounds());
        EXPECT_EQ (e.aboutBox.getBounds(), juce::Rectangle<int> (0, 0, c.width, c.height));
        EXPECT_EQ (l.panelWidth, c.panelWidth);
        EXPECT_EQ (l.panelHeight, c.panelHeight);
        EXPECT_EQ (l.titleHeight, c.title);
        EXPECT_EQ (l.upperHeight, c.upper);
        EXPECT_EQ (l.lowerHeight, c.lower);
        // Knob sizes are cut to whole pixels twice: 0.0633f x 880 = 55.7 gives 55, then 55 x 1.05f
        // = 57.75 gives 57.
        EXPECT_EQ (l.knobSize, c.knob);
        EXPECT_EQ (l.bigKnobSize, c.bigKnob);

        const int upper[] = { l.inputsWidth, l.delayWidth, l.modWidth, l.feedbackWidth, l.outputWidth };
        const int lower[] = { l.crossWidth, l.freqShiftWidth, l.reverseWidth, l.driveWidth, l.filterWidth };
        for (int i = 0; i < 5; ++i)
        {
            EXPECT_EQ (upper[i], c.upperWidths[i]) << "upper " << i;
            EXPECT_EQ (lower[i], c.lowerWidths[i]) << "lower " << i;
        }
    }
}

TEST_F (EditorLayoutTest, TheWholeGridAt900By450)
{
    auto& e = openEditor();
    // No size is set here, so the figures below need the editor to open at this one.
    ASSERT_EQ (e.getHeight(), 450);
    const auto& l = e.layout;

    EXPECT_EQ (l.upperHalfHeight, 96);
    EXPECT_EQ (l.upperThirdHeight, 64);
    EXPECT_EQ (l.upperQuarterHeight, 48);
    EXPECT_EQ (l.lowerTitleY, 221);
    EXPECT_EQ (l.lowerTitleHeight, 29);
    // Title height plus a quarter of the row, 29 + 48 = 77; the right channel lies half a row
    // lower, 77 + 96 = 173.
    EXPECT_EQ (l.leftChannelY, 77);
    EXPECT_EQ (l.rightChannelY, 173);
    EXPECT_EQ (l.captionHeight, 20);
    EXPECT_EQ (l.rowCaptionHeight, 27);
    EXPECT_EQ (l.titleCaptionHeight, 31);
    EXPECT_EQ (l.smallToggleWidth, 19);
    EXPECT_EQ (l.smallToggleHeight, 16);
    EXPECT_EQ (l.rowToggleWidth, 19);
    EXPECT_EQ (l.rowToggleHeight, 16);
    EXPECT_EQ (l.smallKnobSize, 43);
    EXPECT_EQ (l.knobCaptionWidth, 62);
    EXPECT_EQ (l.lowerRowY, 337);

    using R = juce::Rectangle<int>;
    // Each x is the sum of the widths to its left, as in 140 + 167 = 307 for modArea. Titles and
    // areas of one column share x and width.
    EXPECT_EQ (l.upperTitleArea, R (0, 0, 880, 29));
    EXPECT_EQ (l.upperArea, R (0, 29, 880, 192));
    EXPECT_EQ (l.inputsArea, R (0, 29, 140, 192));
    EXPECT_EQ (l.delayTitle, R (140, 0, 167, 29));
    EXPECT_EQ (l.modArea, R (307, 29, 149, 192));
    EXPECT_EQ (l.feedbackTitle, R (456, 0, 140, 29));
    EXPECT_EQ (l.outputArea, R (596, 29, 284, 192));
    EXPECT_EQ (l.lowerTitleArea, R (0, 221, 880, 29));
    EXPECT_EQ (l.lowerArea, R (0, 250, 880, 115));
    EXPECT_EQ (l.crossTitle, R (0, 221, 149, 29));
    EXPECT_EQ (l.freqShiftArea, R (149, 250, 162, 115));
    EXPECT_EQ (l.reverseArea, R (311, 250, 132, 115));
    EXPECT_EQ (l.driveTitle, R (443, 221, 132, 29));
    EXPECT_EQ (l.filterArea, R (575, 250, 305, 115));
}

TEST_F (EditorLayoutTest, KeepsTheSinglePrecisionProductsThatDoubleArithmeticWouldRoundUp)
{
    // 0.0633f x 1580 = 100.01..., then 100 x 1.05f = 104.99999 -> 104 (in double 105).
    EXPECT_EQ (EditorLayout::compute (1580, 648).knobSize, 104);
    // 0.085f x 1180 = 100.3, then 100 x 1.05f -> 104 (in double 105).
    EXPECT_EQ (EditorLayout::compute (1180, 465).bigKnobSize, 104);

    auto& e = openEditor();
    // Leaves a panel 1200 - 20 = 1180 wide, so the same product is reached through a resize.
    e.setSize (1200, 600);
    EXPECT_EQ (e.layout.bigKnobSize, 104);
    // The header: nearest (0.13f x 450) = nearest (58.49999...) = 58, not the 59 of a
    // rounding of 58.5 up; 0.13f x 50 = 6.5 exactly goes to the even 6.
    EXPECT_EQ (EditorLayout::headerHeightFor (450), 58);
    EXPECT_EQ (EditorLayout::headerHeightFor (50), 6);
    EXPECT_EQ (EditorLayout::footerHeightFor (25), 2); // 1.5 -> 2
    EXPECT_EQ (EditorLayout::footerHeightFor (75), 4); // 4.5 -> 4
}

TEST_F (EditorLayoutTest, TheRowsFillThePanelAtAnySize)
{
    auto& e = openEditor();
    // The fixed seed gives the same sizes on each run, so a failing size comes up again.
    std::mt19937 random (31);
    std::uniform_int_distribution<int> heights (318, 800);

    for (int i = 0; i < 60; ++i)
    {
        const auto h = heights (random);
        const auto w = 2 * h + (i % 3) - 1; // off the ratio by one pixel too
        SCOPED_TRACE (juce::String (w) + " x " + juce::String (h));
        e.setSize (w, h);
        const auto& l = e.layout;
        const auto header = EditorLayout::headerHeightFor (h);
        const auto footer = EditorLayout::footerHeightFor (h);

        EXPECT_EQ (l.panelWidth, w - 20);
        EXPECT_EQ (l.panelHeight, h - header - footer);
        // Columns are whole pixels yet must add up exactly, or a gap or overlap would appear at
        // the panel's right edge.
        EXPECT_EQ (l.inputsWidth + l.delayWidth + l.modWidth + l.feedbackWidth + l.outputWidth, l.panelWidth);
        EXPECT_EQ (l.crossWidth + l.freqShiftWidth + l.reverseWidth + l.driveWidth + l.filterWidth, l.panelWidth);
        EXPECT_EQ (l.upperHeight + l.lowerHeight + 2 * l.titleHeight, l.panelHeight);
        EXPECT_EQ (l.outputArea.getRight(), l.panelWidth);
        EXPECT_EQ (l.filterArea.getRight(), l.panelWidth);
        EXPECT_EQ (l.lowerArea.getBottom(), l.panelHeight);

        // The black region is the two side strips and the footer's strip.
        juce::RectangleList<int> expected;
        expected.add ({ 0, header, 10, h - header });
        expected.add ({ w - 10, header, 10, h - header });
        expected.add ({ 10, header + l.panelHeight, w - 20, h - header - l.panelHeight });
        // The same region can be split into different rectangles, so the lists are not compared
        // directly. Subtracting each from the other leaves nothing only when both cover the same
        // pixels.
        juce::RectangleList<int> extra (e.backgroundRegion), missing (expected);
        extra.subtract (expected);
        missing.subtract (e.backgroundRegion);
        EXPECT_TRUE (extra.isEmpty());
        EXPECT_TRUE (missing.isEmpty());
    }
}

TEST_F (EditorLayoutTest, IsAllZeroUntilTheFirstLayout)
{
    // Built without compute or an editor, so these are the default member values.
    const EditorLayout empty;
    EXPECT_EQ (empty.panelWidth, 0);
    EXPECT_TRUE (empty.filterArea.isEmpty());
    EXPECT_EQ (empty.knobSize, 0);
}

} // namespace
