#pragma once

#include <juce_graphics/juce_graphics.h>

/** The layout grid of the delay's ten modules, in panel coordinates (the origin is the top-left
    corner of the backdrop and of the controls panel, which share one rectangle). The editor
    computes it at every resize; the backdrop and the panels read it when they lay themselves
    out.

    Products and quotients are formed in single precision (the integer operand converted to
    float, the constant the nearest float) and truncated toward zero; a value computed from an
    earlier value uses that value's integer.
*/
struct EditorLayout
{
    int panelWidth = 0;
    int panelHeight = 0;
    int titleHeight = 0;
    int upperHeight = 0;
    int upperHalfHeight = 0;
    int upperThirdHeight = 0;
    int upperQuarterHeight = 0;
    int lowerTitleY = 0;
    int lowerTitleHeight = 0;
    int lowerHeight = 0;
    int inputsWidth = 0;
    int delayWidth = 0;
    int modWidth = 0;
    int feedbackWidth = 0;
    int outputWidth = 0;
    int crossWidth = 0;
    int freqShiftWidth = 0;
    int reverseWidth = 0;
    int driveWidth = 0;
    int filterWidth = 0;

    juce::Rectangle<int> upperTitleArea, upperArea;
    juce::Rectangle<int> inputsTitle, inputsArea;
    juce::Rectangle<int> delayTitle, delayArea;
    juce::Rectangle<int> modTitle, modArea;
    juce::Rectangle<int> feedbackTitle, feedbackArea;
    juce::Rectangle<int> outputTitle, outputArea;
    juce::Rectangle<int> lowerTitleArea, lowerArea;
    juce::Rectangle<int> crossTitle, crossArea;
    juce::Rectangle<int> freqShiftTitle, freqShiftArea;
    juce::Rectangle<int> reverseTitle, reverseArea;
    juce::Rectangle<int> driveTitle, driveArea;
    juce::Rectangle<int> filterTitle, filterArea;

    /** Centre lines of the left- and right-channel rows of the upper modules. */
    int leftChannelY = 0;
    int rightChannelY = 0;

    int captionHeight = 0;
    int rowCaptionHeight = 0;
    int titleCaptionHeight = 0;
    int smallToggleWidth = 0;
    int smallToggleHeight = 0;
    int rowToggleWidth = 0;
    int rowToggleHeight = 0;
    int smallKnobSize = 0;
    int knobCaptionWidth = 0;
    int knobSize = 0;
    int bigKnobSize = 0;
    int lowerRowY = 0;

    /** The grid of a panel of this size. */
    static EditorLayout compute (int panelWidth, int panelHeight);

    /** (int) (factor x value), the product in single precision. */
    static int scaled (float factor, int value) noexcept { return (int) (factor * (float) value); }

    /** The single-precision number widened to double and taken to the nearest integer, halves
        to even; the second form rounds the single-precision product factor x value.
    */
    static int nearest (float product) noexcept;
    static int nearest (float factor, int value) noexcept { return nearest (factor * (float) value); }

    /** The editor's header and footer heights: the single-precision products 0.13 x H and
        0.06 x H, taken to the nearest integer with halves to even.
    */
    static int headerHeightFor (int editorHeight) noexcept;
    static int footerHeightFor (int editorHeight) noexcept;
};
