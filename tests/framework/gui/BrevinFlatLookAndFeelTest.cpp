/*
 * Asks the flat look-and-feel for colours, slider geometry, fonts and the about layout and
 * compares the answers with values worked out by hand; nothing is painted. The tests build their
 * look-and-feel as a local, so a change such as a new accent colour ends with its test. Most are
 * table driven: a row holds the inputs and the expected answer, a loop builds fresh components
 * from it, and SCOPED_TRACE puts the row's name in a failure message. Components are handed to the
 * look-and-feel as arguments and need not have it installed. Expected text widths are measured at
 * run time, because they depend on the fonts in use.
 */
#include <gtest/gtest.h>

#include "framework/gui/AnimatedTextButton.h"
#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinFlatLookAndFeel.h"
#include "framework/gui/PresetNameButtonMarker.h"
#include "framework/gui/TooltipDisplayComponent.h"

#include <cmath>
#include <tuple>

namespace
{
using brevin::BrevinFlatLookAndFeel;
using Style = juce::Slider::SliderStyle;

// Colours are compared as text so that a failed check prints readable ARGB digits in place of raw
// bytes.
std::string hex (juce::Colour c)
{
    // Hex conversion drops leading zeros, so transparent black would come out as "0"; the padding
    // makes it "00000000", the form used in the comparisons below.
    return juce::String::toHexString ((int) c.getARGB()).paddedLeft ('0', 8).toStdString();
}

//==============================================================================
// Colour settings and the accent colour

TEST (BrevinFlatLookAndFeelColours, SettingsGoOverTheBaseTable)
{
    BrevinFlatLookAndFeel lookAndFeel;

    struct Expected
    {
        int id;
        // Unsigned because a value such as 0xffd3d3d3 is too large for int, and the brace
        // initialisation below would reject the narrowing.
        juce::uint32 argb;
    };

    // The settings as the flat style gives them; 0xff646464 is 0xff555555 brightened by 0.1:
    // 255 - (255 - 85) / 1.1 = 100.45, whose integer part is 100 = 0x64.
    const Expected expected[] = {
        { juce::Label::textColourId, 0xffd3d3d3 },
        { juce::CaretComponent::caretColourId, 0xffd3d3d3 },
        { juce::TextButton::buttonColourId, 0x00000000 },
        { juce::TextButton::buttonOnColourId, 0x00000000 },
        { juce::TextButton::textColourOffId, 0xff808080 },
        { juce::TextButton::textColourOnId, 0xffaa8800 },
        { juce::ToggleButton::textColourId, 0xff000000 },
        { brevin::buttonsDropDownListButtonColourId, 0x00000000 },
        { brevin::buttonsDropDownListTextColourId, 0xff808080 },
        { brevin::filledPathButtonBackgroundDownColourId, 0x00000000 },
        { brevin::filledPathButtonBackgroundColourId, 0x00000000 },
        { brevin::filledPathButtonBackgroundOverColourId, 0x00000000 },
        { brevin::filledPathButtonPathDownColourId, 0xffaa8800 },
        { brevin::filledPathButtonPathColourId, 0xff555555 },
        { brevin::filledPathButtonPathOverColourId, 0xff646464 },
        { brevin::sliderThumbColourId, 0xff333333 },
        { brevin::widgetBackgroundColourId, 0xff1a1a1a },
        { brevin::widgetOutlineColourId, 0xff121212 },
        { brevin::widgetValueColourId, 0xff94b3d4 },
        { brevin::widgetFrozenValueColourId, 0xff0088ee },
        { brevin::barAccentColourId, 0xffff0000 },
        { juce::PopupMenu::highlightedTextColourId, 0xffff0000 },
        { brevin::tooltipDisplayTextColourId, 0xff808080 },
        { brevin::tooltipDisplayEmptyTextColourId, 0xff8b0000 },
        { juce::PopupMenu::backgroundColourId, 0xff191919 },
        // Untouched rows of the base table.
        { brevin::displayTextColourId, 0xff000000 },
        { brevin::midiLearnIndicatorOnColourId, 0xffa56b2a },
        { brevin::tooltipDisplayBoldTextColourId, 0xffd3d3d3 },
    };

    for (const auto& e : expected)
    {
        // The id is wrapped in a Colour just to print it as eight hex digits; it is not used as a
        // colour here.
        SCOPED_TRACE (hex (juce::Colour ((juce::uint32) e.id)));
        EXPECT_EQ (hex (lookAndFeel.findColour (e.id)), hex (juce::Colour (e.argb)));
    }

    // The table above has 28 rows, 25 settings and three base colours. A setting added to or taken
    // from the style without a matching row here breaks this count.
    EXPECT_EQ (BrevinFlatLookAndFeel::getFlatColourSettings().size(), 25u);
    // Comparing the addresses shows that both calls return the same object, so the table is shared
    // and not built anew per call.
    EXPECT_EQ (&BrevinFlatLookAndFeel::getFlatColourSettings(), &BrevinFlatLookAndFeel::getFlatColourSettings());
}

TEST (BrevinFlatLookAndFeelColours, AccentColourReplacesItsFiveIdsAndNothingElse)
{
    BrevinFlatLookAndFeel lookAndFeel;
    // A second instance built beside the first is the control: it must keep its own colours when
    // the first one is changed.
    BrevinFlatLookAndFeel other;
    // None of the five ids has this colour by default; otherwise the check that the other instance
    // differs would fail for a reason unrelated to the accent.
    const juce::Colour accent (0xff12ab34);

    lookAndFeel.setAccentColour (accent);

    // The ids are written out and not taken from getAccentColourIds(), so a change to that list is
    // noticed here. The casts give enumerators of different types the single element type that the
    // initializer list needs.
    for (const auto id : { (int) juce::PopupMenu::highlightedTextColourId, (int) brevin::widgetValueColourId,
                           (int) juce::TextButton::textColourOnId, (int) brevin::barAccentColourId,
                           (int) brevin::midiLearnIndicatorOnColourId })
    {
        SCOPED_TRACE (hex (juce::Colour ((juce::uint32) id)));
        EXPECT_EQ (hex (lookAndFeel.findColour (id)), hex (accent));
        EXPECT_NE (hex (other.findColour (id)), hex (accent)); // one instance's table only
    }

    // Two ids that lie close to the accent ones must stay as they were.
    // filledPathButtonPathDownColourId starts with the same 0xffaa8800 as
    // TextButton::textColourOnId, which shows that colours are replaced by id and not by value.
    EXPECT_EQ (hex (lookAndFeel.findColour (brevin::widgetFrozenValueColourId)), "ff0088ee");
    EXPECT_EQ (hex (lookAndFeel.findColour (brevin::filledPathButtonPathDownColourId)), "ffaa8800");
}

TEST (BrevinFlatLookAndFeelColours, AccentColourInsertsTheIdsATableLacks)
{
    // JUCE's own look-and-feel knows the pop-up menu and text-button ids but none of the
    // framework's.
    juce::LookAndFeel_V4 plain;
    // Preconditions for the test: if the ids were already in the table, the checks below would
    // show replacement and not insertion. ASSERT ends the test in that case.
    ASSERT_FALSE (plain.isColourSpecified (brevin::widgetValueColourId));
    ASSERT_FALSE (plain.isColourSpecified (brevin::barAccentColourId));
    ASSERT_FALSE (plain.isColourSpecified (brevin::midiLearnIndicatorOnColourId));

    const juce::Colour accent (0xff5599cc);
    // The static form works on a look-and-feel passed to it, here one that is not a
    // BrevinFlatLookAndFeel.
    BrevinFlatLookAndFeel::setAccentColour (plain, accent);

    for (const auto id : BrevinFlatLookAndFeel::getAccentColourIds())
    {
        SCOPED_TRACE (hex (juce::Colour ((juce::uint32) id)));
        EXPECT_TRUE (plain.isColourSpecified (id));
        EXPECT_EQ (hex (plain.findColour (id)), hex (accent));
    }
}

//==============================================================================
// Slider geometry

struct RadiusCase
{
    const char* name;
    Style style;
    int width, height, radius;
};

TEST (BrevinFlatLookAndFeelSliders, ThumbRadiusIsAFractionOfTheSmallerSideMadeOdd)
{
    BrevinFlatLookAndFeel lookAndFeel;

    // r = round (min (f h, f w)), plus 1 when even; f = 0.1 for vertical styles, else 0.2.
    const RadiusCase cases[] = {
        { "rotary 50 x 50: 10 made odd", juce::Slider::RotaryVerticalDrag, 50, 50, 11 },
        { "linear vertical 30 x 100: 3", juce::Slider::LinearVertical, 30, 100, 3 },
        { "linear horizontal 200 x 20: 4 made odd", juce::Slider::LinearHorizontal, 200, 20, 5 },
        { "linear horizontal 200 x 35: 7", juce::Slider::LinearHorizontal, 200, 35, 7 },
        { "linear horizontal 200 x 32: 6.4 rounds to 6, made odd", juce::Slider::LinearHorizontal, 200, 32, 7 },
        { "bar vertical 60 x 100: 6 made odd", juce::Slider::LinearBarVertical, 60, 100, 7 },
        { "two-value vertical 40 x 300: 4 made odd", juce::Slider::TwoValueVertical, 40, 300, 5 },
        { "three-value vertical 90 x 200: 9", juce::Slider::ThreeValueVertical, 90, 200, 9 },
        { "two-value horizontal 300 x 40: 8 made odd", juce::Slider::TwoValueHorizontal, 300, 40, 9 },
        { "inc-dec 100 x 30: 6 made odd", juce::Slider::IncDecButtons, 100, 30, 7 },
        { "rotary 13 x 40: 2.6 rounds to 3", juce::Slider::Rotary, 13, 40, 3 },
        { "nothing: 0 made odd", juce::Slider::LinearHorizontal, 0, 0, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::Slider slider (c.style, juce::Slider::NoTextBox);
        slider.setSize (c.width, c.height);
        // Take the 200 x 32 horizontal row: the smaller of 0.2 x 32 = 6.4 and 0.2 x 200 = 40 is
        // 6.4, which rounds to 6 and becomes 7. With no size at all, 0 counts as even and gives 1,
        // so the thumb keeps a radius of at least 1.
        EXPECT_EQ (lookAndFeel.getSliderThumbRadius (slider), c.radius);
    }
}

struct LayoutCase
{
    const char* name;
    Style style;
    juce::Slider::TextEntryBoxPosition position;
    int width, height;
    // Both are relative to the slider's own top left corner. Empty braces in a row stand for
    // Rectangle<int>(), position and size zero, which is the answer expected where no text box is
    // laid out.
    juce::Rectangle<int> sliderBounds, textBoxBounds;
};

TEST (BrevinFlatLookAndFeelSliders, LayoutByStyleAndTextBoxPosition)
{
    // The thumb radius is taken off both ends of the track: 200 - 2 x 9 = 182 wide from x = 9. A
    // box at the left or right of a horizontal slider still takes the top 20 rows, with the track
    // below it. For a vertical slider, left and right give the same result as above: the track
    // starts at 30 + 5 = 35 and is 200 - 30 - 10 = 160 high. Bars are inset by 1 and let the box
    // cover the whole slider.
    BrevinFlatLookAndFeel lookAndFeel;
    using S = juce::Slider;

    // Horizontal 200 x 40: box 70 x 20 (0.35 W, 0.5 H), radius 9. Horizontal 200 x 45: box
    // height round (22.5) = 22 (halves to even). Vertical 40 x 200: box 40 x 30 (W, 0.15 H),
    // radius 5. Rotary 100 x 80: the whole slider, the box 80 x 20 in its middle.
    // Inc-dec 100 x 40: box 100 x 6, no room kept for a thumb.
    const LayoutCase cases[] = {
        { "horizontal, no box", S::LinearHorizontal, S::NoTextBox, 200, 40, { 9, 0, 182, 40 }, {} },
        { "horizontal, left", S::LinearHorizontal, S::TextBoxLeft, 200, 40, { 9, 20, 182, 20 }, { 0, 0, 70, 20 } },
        { "horizontal, right", S::LinearHorizontal, S::TextBoxRight, 200, 40, { 9, 20, 182, 20 }, { 130, 0, 70, 20 } },
        { "horizontal, above", S::LinearHorizontal, S::TextBoxAbove, 200, 40, { 9, 20, 182, 20 }, { 65, 0, 70, 20 } },
        { "horizontal, below", S::LinearHorizontal, S::TextBoxBelow, 200, 40, { 9, 0, 182, 20 }, { 65, 20, 70, 20 } },
        { "horizontal 45 high, below", S::LinearHorizontal, S::TextBoxBelow, 200, 45, { 9, 0, 182, 23 }, { 65, 23, 70, 22 } },
        { "two-value horizontal, no box", S::TwoValueHorizontal, S::NoTextBox, 200, 40, { 9, 0, 182, 20 }, {} },
        { "three-value horizontal, no box", S::ThreeValueHorizontal, S::NoTextBox, 200, 40, { 9, 0, 182, 20 }, {} },
        { "bar, left", S::LinearBar, S::TextBoxLeft, 200, 40, { 1, 1, 198, 38 }, { 0, 0, 200, 40 } },
        { "bar, no box", S::LinearBar, S::NoTextBox, 200, 40, { 1, 1, 198, 38 }, {} },
        { "bar vertical, below", S::LinearBarVertical, S::TextBoxBelow, 40, 200, { 1, 1, 38, 198 }, { 0, 0, 40, 200 } },
        { "vertical, no box", S::LinearVertical, S::NoTextBox, 40, 200, { 0, 5, 40, 190 }, {} },
        { "vertical, below", S::LinearVertical, S::TextBoxBelow, 40, 200, { 0, 5, 40, 160 }, { 0, 170, 40, 30 } },
        { "vertical, above", S::LinearVertical, S::TextBoxAbove, 40, 200, { 0, 35, 40, 160 }, { 0, 0, 40, 30 } },
        { "vertical, left", S::LinearVertical, S::TextBoxLeft, 40, 200, { 0, 35, 40, 160 }, { 0, 0, 40, 30 } },
        { "vertical, right", S::LinearVertical, S::TextBoxRight, 40, 200, { 0, 35, 40, 160 }, { 0, 0, 40, 30 } },
        { "rotary, below", S::RotaryVerticalDrag, S::TextBoxBelow, 100, 80, { 0, 0, 100, 80 }, { 10, 30, 80, 20 } },
        { "rotary, no box", S::Rotary, S::NoTextBox, 100, 80, { 0, 0, 100, 80 }, { 10, 30, 80, 20 } },
        { "rotary, left", S::RotaryHorizontalVerticalDrag, S::TextBoxLeft, 100, 80, { 0, 0, 100, 80 }, { 10, 30, 80, 20 } },
        { "inc-dec, left", S::IncDecButtons, S::TextBoxLeft, 100, 40, { 0, 6, 100, 34 }, { 0, 0, 100, 6 } },
        { "horizontal, narrower than its thumbs", S::LinearHorizontal, S::NoTextBox, 1, 40, { 1, 0, 0, 40 }, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // In the last row the slider is 1 wide: 0.2 rounds to 0, the radius becomes 1, and 1 - 2 x
        // 1 would be negative. The expected width is 0, so the layout has to clamp it.
        juce::Slider slider (c.style, c.position);
        slider.setSize (c.width, c.height);
        const auto layout = lookAndFeel.getSliderLayout (slider);
        // The rectangle is streamed as text because gtest has no printer for it and would show its
        // bytes.
        EXPECT_EQ (layout.sliderBounds, c.sliderBounds) << layout.sliderBounds.toString();
        EXPECT_EQ (layout.textBoxBounds, c.textBoxBounds) << layout.textBoxBounds.toString();
    }
}

TEST (BrevinFlatLookAndFeelSliders, TextBoxIsTheForwardingLabelWithTheSlidersColours)
{
    BrevinFlatLookAndFeel lookAndFeel;
    juce::Slider rotary (juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow);
    // Width and height differ so that the font check below can tell them apart: 50 is expected,
    // and a font taken from the width would be 60.
    rotary.setSize (60, 50);
    // Four distinct colours, so that two ids mixed up while copying give a wrong value. They are
    // set before the box is created because the box takes them over at that moment.
    rotary.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xff102030));
    rotary.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff405060));
    rotary.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff708090));
    rotary.setColour (juce::Slider::textBoxHighlightColourId, juce::Colour (0xffa0b0c0));

    // createSliderTextBox returns a new label that the caller owns. Normally the slider takes it;
    // here the unique_ptr deletes it.
    std::unique_ptr<juce::Label> box (lookAndFeel.createSliderTextBox (rotary));
    // ASSERT, because the lines below dereference the box; a null pointer also fails this cast and
    // ends the test first.
    ASSERT_NE (dynamic_cast<BrevinFlatLookAndFeel::SliderLabelComp*> (box.get()), nullptr);
    EXPECT_EQ (box->getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (box->getBorderSize(), juce::BorderSize<int> (0));
    EXPECT_FLOAT_EQ (box->getFont().getHeight(), 50.0f);
    EXPECT_EQ (box->getFont().getTypefaceName(), lookAndFeel.monospacedFont.getTypefaceName());
    // Text and outline colours are expected under both the Label and the TextEditor ids: while its
    // text is edited, a JUCE label shows a TextEditor, which takes the colours set explicitly on
    // the label.
    EXPECT_EQ (hex (box->findColour (juce::Label::textColourId)), "ff102030");
    EXPECT_EQ (hex (box->findColour (juce::TextEditor::textColourId)), "ff102030");
    EXPECT_EQ (hex (box->findColour (juce::Label::backgroundColourId)), "ff405060");
    EXPECT_EQ (hex (box->findColour (juce::Label::backgroundWhenEditingColourId)), "ff405060");
    EXPECT_EQ (hex (box->findColour (juce::Label::outlineColourId)), "ff708090");
    EXPECT_EQ (hex (box->findColour (juce::TextEditor::outlineColourId)), "ff708090");
    EXPECT_EQ (hex (box->findColour (juce::TextEditor::highlightColourId)), "ffa0b0c0");

    juce::Slider bar (juce::Slider::LinearBar, juce::Slider::TextBoxLeft);
    bar.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff405060));
    std::unique_ptr<juce::Label> barBox (lookAndFeel.createSliderTextBox (bar));
    EXPECT_EQ (barBox->getJustificationType(), juce::Justification::centredRight);
    // A bar's text box covers the whole slider, as the layout rows show, so an opaque background
    // would hide the bar. It is therefore transparent until editing starts, when the slider's own
    // background colour applies again.
    EXPECT_EQ (hex (barBox->findColour (juce::Label::backgroundColourId)), "00000000");
    EXPECT_EQ (hex (barBox->findColour (juce::Label::backgroundWhenEditingColourId)), "ff405060");
}

//==============================================================================
// Fonts

struct LabelFontCase
{
    const char* name;
    int width, height;
    const char* parentKind; // "", "slider" or "tooltip"
    double fontScale;
    bool vertical, bold;
    float expectedHeight;
    const char* expectedFace; // "regular", "bold" or "own"
};

TEST (BrevinFlatLookAndFeelFonts, LabelFontHeights)
{
    BrevinFlatLookAndFeel lookAndFeel;
    // The height of 9 equals none of the expected heights, so a label font handed back unchanged
    // fails. The face need not be installed, since just its name and style are compared.
    const juce::Font own ("Own Face", 9.0f, juce::Font::plain);

    // 0.7 s of the height (of the width for a "vertical" label in a slider); 0.6 s in the
    // tooltip strip; the label's own face inside a slider or the strip.
    const LabelFontCase cases[] = {
        { "plain label", 100, 20, "", 1.0, false, false, 14.0f, "regular" },
        { "bold label", 100, 20, "", 1.0, false, true, 14.0f, "bold" },
        { "scaled label", 100, 20, "", 1.5, false, false, 21.0f, "regular" },
        { "vertical outside a slider", 60, 20, "", 1.0, true, false, 14.0f, "regular" },
        { "in a slider", 60, 20, "slider", 1.0, false, true, 14.0f, "own" },
        { "vertical in a slider", 60, 20, "slider", 1.0, true, false, 42.0f, "own" },
        { "scaled in a slider", 60, 20, "slider", 2.0, false, false, 28.0f, "own" },
        { "in the tooltip strip", 100, 20, "tooltip", 1.0, false, true, 12.0f, "own" },
        { "scaled in the tooltip strip", 100, 20, "tooltip", 0.5, false, false, 6.0f, "own" },
        { "no height: JUCE's least", 100, 0, "", 1.0, false, false, 0.1f, "regular" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::Slider slider;
        brevin::TooltipDisplayComponent strip;
        juce::Component plainParent;
        juce::Label label;
        label.setFont (own);
        label.setSize (c.width, c.height);
        // The look-and-feel takes these three settings from the label's property set, so the names
        // must match the ones it looks up. In the "vertical in a slider" row the width counts, 0.7
        // x 60 = 42, while outside a slider the same flag leaves 0.7 x 20 = 14.
        label.getProperties().set ("fontScale", c.fontScale);
        label.getProperties().set ("vertical", c.vertical);
        label.getProperties().set ("bold", c.bold);

        // The casts give the branches the common type Component&. The real parent type still
        // matters, because the look-and-feel treats sliders and the tooltip strip differently.
        auto& parent = juce::String (c.parentKind) == "slider"    ? (juce::Component&) slider
                       : juce::String (c.parentKind) == "tooltip" ? (juce::Component&) strip
                                                                  : plainParent;
        // The label is added without being made visible: its font depends on what its parent is,
        // not on being shown.
        parent.addChildComponent (label);

        const auto font = lookAndFeel.getLabelFont (label);
        EXPECT_NEAR (font.getHeight(), c.expectedHeight, 1.0e-4f);

        const auto face = juce::String (c.expectedFace) == "regular" ? lookAndFeel.regularFont
                          : juce::String (c.expectedFace) == "bold"  ? lookAndFeel.boldFont
                                                                     : own;
        EXPECT_EQ (font.getTypefaceName(), face.getTypefaceName());
        // Regular and bold faces of one family can share a typeface name, so the style is needed
        // to tell them apart.
        EXPECT_EQ (font.getTypefaceStyle(), face.getTypefaceStyle());

        parent.removeChildComponent (&label);
    }
}

/** The header's name button as the preset bar builds it: marked for the look-and-feel. */
class PresetNameButtonStandIn : public brevin::AnimatedTextButton,
                                public brevin::PresetNameButtonMarker
{
};

TEST (BrevinFlatLookAndFeelFonts, TextButtonFontShrinksWithTheWidthOfItsText)
{
    BrevinFlatLookAndFeel lookAndFeel;
    // The width of this text differs between platforms and fonts, so the button widths below are
    // derived from a measurement and not written as fixed pixels.
    const juce::String text ("A rather long button text");

    // The text's width in the regular font at the button height, rounded up (worked out here
    // with the font alone).
    const auto textWidth = [&] (int height)
    { return std::ceil (lookAndFeel.regularFont.withHeight ((float) height).getStringWidthFloat (text)); };

    struct Case
    {
        const char* name;
        int width, height;
        double expected; // font height
    };

    const auto tw40 = textWidth (40);
    // Button widths are whole pixels, so 60 % of the text width is rounded first and the expected
    // height is computed from the rounded value.
    const auto narrow = (int) std::round (0.6 * tw40);
    // h = trunc (narrow / tw x 40): about 24, so 0.8 h is about 19. Truncating the ratio first
    // would make h 0 and the font the minimum, 8.
    const auto shrunk = std::trunc ((double) narrow / tw40 * 40.0);

    // The font is 0.8 of the height but at least 8: 0.8 x 40 = 32, while the low button's 0.8 x 8
    // = 6.4 is raised to 8. The "exactly wide enough" row fixes the boundary: a button as wide as
    // its text must not shrink it. The cast of tw40 loses nothing, as it is already a whole
    // number.
    const Case cases[] = {
        { "wide enough", (int) tw40 + 10, 40, 32.0 },
        { "exactly wide enough", (int) tw40, 40, 32.0 },
        { "narrower than the text", narrow, 40, 0.8 * shrunk },
        { "very narrow: the minimum", 4, 40, 8.0 },
        { "low button: the minimum", 500, 8, 8.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::TextButton button (text);
        button.setSize (c.width, c.height);
        const auto font = lookAndFeel.getTextButtonFont (button, c.height);
        EXPECT_NEAR (font.getHeight(), c.expected, 1.0e-4);
        EXPECT_EQ (font.getTypefaceName(), lookAndFeel.regularFont.getTypefaceName());
    }

    // Guards the "narrower than the text" row: above 20, the expected font is over 16 and well
    // clear of the minimum of 8, so that row really tests the ratio.
    EXPECT_GT (shrunk, 20.0);
}

TEST (BrevinFlatLookAndFeelFonts, PresetNameButtonKeepsItsFontWhateverItsWidth)
{
    BrevinFlatLookAndFeel lookAndFeel;

    // The marker switches off shrinking by width but not the other rules: 0.8 x 40 = 32 at both
    // widths, and 0.8 x 5 = 4 is still raised to 8.
    for (const auto& [width, height, expected] : { std::tuple { 4, 40, 32.0f }, std::tuple { 400, 40, 32.0f },
                                                   std::tuple { 4, 5, 8.0f } })
    {
        SCOPED_TRACE (juce::String (width) + " x " + juce::String (height));
        PresetNameButtonStandIn nameButton;
        nameButton.setButtonText ("A rather long preset name that does not fit");
        nameButton.setSize (width, height);
        EXPECT_FLOAT_EQ (lookAndFeel.getTextButtonFont (nameButton, height).getHeight(), expected);

        // A plain text button of the same size shrinks.
        juce::TextButton plain (nameButton.getButtonText());
        plain.setSize (width, height);

        // Compared at width 4 alone, where the text is sure not to fit. Whether it fits into 400
        // pixels depends on the font.
        if (width == 4)
        {
            EXPECT_FLOAT_EQ (lookAndFeel.getTextButtonFont (plain, height).getHeight(), 8.0f);
        }
    }
}

//==============================================================================
// Small answers

TEST (BrevinFlatLookAndFeelMisc, BordersOverlapsAndTheAboutLayout)
{
    BrevinFlatLookAndFeel lookAndFeel;
    EXPECT_EQ (lookAndFeel.getPopupMenuBorderSize(), 1);

    // Three different depths with one answer: the overlap does not grow with the tab bar.
    for (const auto depth : { 0, 20, 100 })
        EXPECT_EQ (lookAndFeel.getTabButtonOverlap (depth), 1);

    // About 700 x 500: mx = round (20.02) = 20, my = 40, iw = 660, ih = 420, th = 120; title
    // (20, 40, 660, 300) at 40; m1 = 25: second label (20, 435, 660, 25) at round (22.5) = 22;
    // the other component (20, 340, 660, min (50, 95)).
    juce::Component about, other, first, second, third;
    juce::Label title, footnote;
    about.setSize (700, 500);
    // An unlikely rectangle that no layout step would produce, so that a button the layout has
    // moved or resized shows up below.
    const juce::Rectangle<int> buttonBounds (1, 2, 3, 4);
    first.setBounds (buttonBounds);
    second.setBounds (buttonBounds);
    third.setBounds (buttonBounds);

    lookAndFeel.layoutAboutComponent (about, title, other, first, second, third, footnote);

    EXPECT_EQ (title.getBounds(), juce::Rectangle<int> (20, 40, 660, 300));
    EXPECT_FLOAT_EQ (title.getFont().getHeight(), 40.0f);
    // The 120 pixels under the title are shared out from the bottom: the footnote takes 25 and
    // starts at 40 + 420 - 25 = 435, which leaves 95, and the other component takes 50 of them.
    // Rounding halves to even turns 22.5 into a font height of 22.
    EXPECT_EQ (footnote.getBounds(), juce::Rectangle<int> (20, 435, 660, 25));
    EXPECT_FLOAT_EQ (footnote.getFont().getHeight(), 22.0f);
    EXPECT_EQ (other.getBounds(), juce::Rectangle<int> (20, 340, 660, 50));

    for (auto* button : { &first, &second, &third })
        EXPECT_EQ (button->getBounds(), buttonBounds);

    // Nothing to lay out: no negative sizes, fonts at JUCE's least.
    about.setSize (0, 0);
    // The same components are laid out again, so bounds left over from the 700 x 500 pass would
    // fail the checks that follow.
    lookAndFeel.layoutAboutComponent (about, title, other, first, second, third, footnote);
    EXPECT_EQ (title.getBounds(), juce::Rectangle<int>());
    EXPECT_FLOAT_EQ (title.getFont().getHeight(), 0.1f);
    EXPECT_EQ (other.getBounds(), juce::Rectangle<int>());
}

} // namespace
