/*
 * Turns a panel size into the module grid and the sizes of its controls. compute settles the row
 * heights and column widths first, then places the title and area rectangles from them, and
 * finally derives the channel lines, knobs and captions. Because later values use earlier
 * truncated ones, reordering or merging steps can shift results by a pixel.
 */
#include "plugin/editor/EditorLayout.h"

#include <cmath>

namespace
{
/** The float product widened to double, then the nearest integer with halves to even. */
int nearestOf (float product) noexcept
{
    return (int) std::nearbyint ((double) product);
}

/** (int) ((int) (factor x width) x 1.05), both products in single precision. */
int knobOf (float factor, int width) noexcept
{
    // Truncates twice: factor 0.0633 at width 1010 gives 63.9, so 63, then 66.15, so 66. A single
    // product would give 67.
    return (int) ((float) EditorLayout::scaled (factor, width) * 1.05f);
}
} // namespace

int EditorLayout::nearest (float product) noexcept
{
    return nearestOf (product);
}

int EditorLayout::headerHeightFor (int editorHeight) noexcept
{
    return nearestOf (0.13f * (float) editorHeight);
}

int EditorLayout::footerHeightFor (int editorHeight) noexcept
{
    // Rounds where compute truncates: height 610 gives 36.6 and so 37, not 36.
    return nearestOf (0.06f * (float) editorHeight);
}

EditorLayout EditorLayout::compute (int w, int h)
{
    EditorLayout l;
    l.panelWidth = w;
    l.panelHeight = h;

    l.titleHeight = scaled (0.08f, h);
    l.upperHeight = scaled (0.5267f, h);
    l.upperHalfHeight = scaled (0.5f, l.upperHeight);
    l.upperThirdHeight = (int) ((float) l.upperHeight / 3.0f);
    l.upperQuarterHeight = scaled (0.25f, l.upperHeight);
    l.lowerTitleY = l.upperHeight + l.titleHeight;
    l.lowerTitleHeight = l.titleHeight;
    // Takes the remainder, so the four rows fill the height exactly: 510 splits into 40 + 268 + 40
    // + 162.
    l.lowerHeight = h - l.upperHeight - 2 * l.titleHeight;

    l.inputsWidth = scaled (0.16f, w);
    l.delayWidth = scaled (0.19f, w);
    l.modWidth = scaled (0.17f, w);
    l.feedbackWidth = l.inputsWidth;
    // The last column absorbs what truncation dropped: width 1010 gives 161 + 191 + 171 + 161,
    // leaving 326. filterWidth does the same for the lower row.
    l.outputWidth = w - (2 * l.inputsWidth + l.delayWidth + l.modWidth);
    l.crossWidth = scaled (0.17f, w);
    l.freqShiftWidth = scaled (0.185f, w);
    l.reverseWidth = scaled (0.15f, w);
    l.driveWidth = l.reverseWidth;
    l.filterWidth = w - (l.crossWidth + l.freqShiftWidth + 2 * l.reverseWidth);

    const auto th = l.titleHeight;
    const auto upperY = th;
    const auto lowerY = l.lowerTitleY + th;

    l.upperTitleArea = { 0, 0, w, th };
    l.upperArea = { 0, upperY, w, l.upperHeight };

    // Both lambdas advance this x by reference, so their calls must follow the modules'
    // left-to-right order, and it returns to zero before the lower row.
    auto x = 0;
    const auto upperCell = [&] (juce::Rectangle<int>& title, juce::Rectangle<int>& area, int width)
    {
        title = { x, 0, width, th };
        area = { x, upperY, width, l.upperHeight };
        x += width;
    };
    upperCell (l.inputsTitle, l.inputsArea, l.inputsWidth);
    upperCell (l.delayTitle, l.delayArea, l.delayWidth);
    upperCell (l.modTitle, l.modArea, l.modWidth);
    upperCell (l.feedbackTitle, l.feedbackArea, l.feedbackWidth);
    upperCell (l.outputTitle, l.outputArea, l.outputWidth);

    l.lowerTitleArea = { 0, l.lowerTitleY, w, th };
    l.lowerArea = { 0, lowerY, w, l.lowerHeight };

    x = 0;
    const auto lowerCell = [&] (juce::Rectangle<int>& title, juce::Rectangle<int>& area, int width)
    {
        title = { x, l.lowerTitleY, width, th };
        area = { x, lowerY, width, l.lowerHeight };
        x += width;
    };
    lowerCell (l.crossTitle, l.crossArea, l.crossWidth);
    lowerCell (l.freqShiftTitle, l.freqShiftArea, l.freqShiftWidth);
    lowerCell (l.reverseTitle, l.reverseArea, l.reverseWidth);
    lowerCell (l.driveTitle, l.driveArea, l.driveWidth);
    lowerCell (l.filterTitle, l.filterArea, l.filterWidth);

    // The rows sit at one and three quarters of the upper area: with height 510, at 107 and 241.
    l.leftChannelY = th + l.upperQuarterHeight;
    l.rightChannelY = l.leftChannelY + l.upperHalfHeight;

    l.captionHeight = scaled (0.057f, h);
    l.rowCaptionHeight = scaled (0.076f, h);
    l.titleCaptionHeight = scaled (0.0857f, h);
    l.smallToggleWidth = scaled (0.022f, w);
    // Follows the truncated width: 22 gives 18.7 and so 18.
    l.smallToggleHeight = scaled (0.85f, l.smallToggleWidth);
    l.rowToggleWidth = l.smallToggleWidth;
    l.rowToggleHeight = scaled (0.045f, h);
    l.smallKnobSize = knobOf (0.0467f, w);
    l.knobSize = knobOf (0.0633f, w);
    // The caption width is the one product taken in double precision.
    l.knobCaptionWidth = (int) ((double) l.knobSize * 1.1);
    l.bigKnobSize = knobOf (0.085f, w);
    // Measured up from the panel's bottom edge: 510 - 40 = 470 for a lower area 162 high.
    l.lowerRowY = h - scaled (0.25f, l.lowerHeight);
    return l;
}
