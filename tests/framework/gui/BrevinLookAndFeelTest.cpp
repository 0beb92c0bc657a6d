/*
 * Checks a JUCE look-and-feel from the outside: its colour table, the fonts it picks, the tick
 * path, the folder pictures and how it lays out a file browser. The tests build their own instance
 * and compare what it returns with worked-out numbers, or draw into a cleared image and read
 * pixels back. They reach into its public members: referenceHeight and folderImages are written to
 * steer the result, and regularFont is read to measure text. Widgets that borrow the local
 * look-and-feel give it up before the test ends, and the one test that makes it JUCE's
 * process-wide default puts the old state back.
 */
#include <gtest/gtest.h>

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinLookAndFeel.h"
#include "support/RenderHarness.h"

#include <cmath>
#include <map>

namespace
{
using brevin::BrevinLookAndFeel;
using namespace vantor::test;

//==============================================================================
// Colour table

TEST (BrevinLookAndFeelColours, ARepeatedIdKeepsTheLaterRow)
{
    BrevinLookAndFeel lookAndFeel;

    // Rows 15 and 20, 17 and 21, 28 and 47, 52 and 70.
    EXPECT_EQ (lookAndFeel.findColour (juce::Slider::textBoxTextColourId), juce::Colour (0xff949494));
    EXPECT_EQ (lookAndFeel.findColour (juce::Slider::textBoxHighlightColourId), juce::Colour (0xff9babda));
    EXPECT_EQ (lookAndFeel.findColour (juce::DirectoryContentsDisplayComponent::highlightColourId), juce::Colour (0xff9babda));
    EXPECT_EQ (lookAndFeel.findColour (juce::ResizableWindow::backgroundColourId), juce::Colour (0xffd3d3d3));
}

TEST (BrevinLookAndFeelColours, EveryIdAnswersItsLastRowOfTheTable)
{
    // The table is static and read here without an instance, so the expectation comes from the
    // rows themselves and not from a look-and-feel that has already loaded them.
    const auto& table = BrevinLookAndFeel::getDefaultColourTable();
    ASSERT_EQ (table.size(), 121u);

    // Assigning through the map overwrites an earlier value of the same id, so after the loop it
    // holds the later row of each repeated id, which is the rule the look-and-feel has to follow.
    std::map<int, juce::uint32> last;

    for (const auto& [id, argb] : table)
        last[id] = argb;

    // 121 rows less 117 distinct ids leaves the four repeats that the test above looks at. Adding
    // a row changes one or both counts, depending on whether its id is new.
    EXPECT_EQ (last.size(), 117u); // four ids occur twice

    BrevinLookAndFeel lookAndFeel;

    for (const auto& [id, argb] : last)
    {
        SCOPED_TRACE (juce::String::toHexString (id).toStdString());
        // Asked before findColour, because JUCE answers an unknown id with a fallback colour, and
        // the comparison below would then report a wrong value where the id is in fact absent.
        ASSERT_TRUE (lookAndFeel.isColourSpecified (id));
        EXPECT_EQ (lookAndFeel.findColour (id).getARGB(), argb);
    }
}

TEST (BrevinLookAndFeelColours, DerivedColoursHaveTheirPublishedValues)
{
    // Colours worked out from JUCE's named colours; the values a theme designer sees.
    const std::pair<int, juce::uint32> expected[] = {
        { juce::TextButton::textColourOffId, 0xff9c9c9c },     // light grey darker 0.65, brighter 0.3
        { juce::Slider::textBoxTextColourId, 0xff949494 },     // ... brighter 0.2
        { brevin::presetsTableEvenRowColourId, 0xffdedede },   // white smoke darker 0.1
        { brevin::presetsTableOddRowColourId, 0xffd5d5d5 },    // white smoke darker 0.15
        { brevin::barSeparatorColourId, 0xff333333 },          // black contrasting 0.2
        { brevin::headerLogoColourId, 0xff8b8b8b },            // grey brighter 0.1
        { brevin::barIconOverColourId, 0xffa4a4a4 },           // grey brighter 0.4
        { brevin::barTextColourId, 0xff969696 },               // light grey darker 0.4
        { brevin::displayTextBackgroundColourId, 0xffcacaca }, // light grey darker 0.04
        { brevin::buttonsDropDownListTextColourId, 0xff9c9c9c },
        { brevin::draggableComponentsSlotOutlineColourId, 0xff414141 },
        { brevin::draggableComponentsSlotCellColourId, 0xff707070 },
        { brevin::draggableComponentOutlineOverColourId, 0xff4d4d4d },
        { brevin::draggableComponentIconOverColourId, 0xff4d4d4d },
        { juce::ProgressBar::backgroundColourId, 0xffdfdfdf }, // light grey brighter 0.4
        { brevin::textButtonTextOverColourId, 0xffd3d3d3 },
    };

    BrevinLookAndFeel lookAndFeel;

    for (const auto& [id, argb] : expected)
    {
        // The id goes into the failure message in hexadecimal, since the comparison itself would
        // show only two colour numbers.
        SCOPED_TRACE (juce::String::toHexString (id).toStdString());
        EXPECT_EQ (lookAndFeel.findColour (id).getARGB(), argb);
    }
}

// Both an overwritten colour and a newly added id must stay inside the instance they were set on,
// for instances that exist already and for those made afterwards.
TEST (BrevinLookAndFeelColours, EachInstanceHasItsOwnTable)
{
    BrevinLookAndFeel themed;
    BrevinLookAndFeel other;

    themed.setColour (brevin::barBackgroundColourId, juce::Colours::red);
    themed.setColour (0x0C0FFEE0, juce::Colours::green); // an id the table does not have

    EXPECT_EQ (themed.findColour (brevin::barBackgroundColourId), juce::Colours::red);
    EXPECT_EQ (other.findColour (brevin::barBackgroundColourId), juce::Colour (0xff000000));
    EXPECT_FALSE (other.isColourSpecified (0x0C0FFEE0));

    // Made after the changes, so it would pick up red if setColour had written through to the
    // shared default rows.
    BrevinLookAndFeel later;
    EXPECT_EQ (later.findColour (brevin::barBackgroundColourId), juce::Colour (0xff000000));
}

//==============================================================================
// Fonts

TEST (BrevinLookAndFeelFonts, PopupMenuAndSliderPopupFontsFollowTheReferenceHeight)
{
    // 385 is the turning point, as 385 / 35 is exactly 11. Below it the minimum holds (100 / 35
    // would be 2.9), above it the height grows with the reference: 450 gives 12.86 and 700 gives
    // 20.
    struct Case
    {
        int referenceHeight;
        float expectedHeight;
    };

    // max (11, height / 35)
    const Case cases[] = { { 100, 11.0f }, { 385, 11.0f }, { 450, 450.0f / 35.0f }, { 700, 20.0f }, { 800, 800.0f / 35.0f } };

    BrevinLookAndFeel lookAndFeel;
    juce::Slider slider;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.referenceHeight);
        // One instance serves all the cases, so the fonts must be worked out from referenceHeight
        // at each call. A font cached at construction would fail from the second distinct height
        // on.
        lookAndFeel.referenceHeight = c.referenceHeight;

        const auto menuFont = lookAndFeel.getPopupMenuFont();
        EXPECT_FLOAT_EQ (menuFont.getHeight(), c.expectedHeight);
        EXPECT_EQ (menuFont.getTypefaceName(), "Montserrat");
        EXPECT_EQ (menuFont.getTypefaceStyle(), "Regular");

        const auto popupFont = lookAndFeel.getSliderPopupFont (slider);
        EXPECT_FLOAT_EQ (popupFont.getHeight(), c.expectedHeight);
        EXPECT_EQ (popupFont.getTypefaceName(), "Noto Mono");
    }
}

// Two questions decide the font. A label anywhere below a slider gets the monospaced family and
// its bold property is ignored; elsewhere the property chooses between the regular and the bold
// face. The height is the label's own in both situations.
TEST (BrevinLookAndFeelFonts, LabelFontIsChosenByPlaceAndBoldProperty)
{
    BrevinLookAndFeel lookAndFeel;

    juce::Slider slider;
    juce::Component sliderChild;
    juce::Label inSlider, deepInSlider, boldInSlider, plain, bold, notBold;
    // The labels are locals and the parents do not own them. Adding them without showing them is
    // enough, because the choice depends on the chain of parents and not on visibility.
    slider.addChildComponent (inSlider);
    slider.addChildComponent (sliderChild);
    sliderChild.addChildComponent (deepInSlider);
    slider.addChildComponent (boldInSlider);
    boldInSlider.getProperties().set ("bold", true);
    bold.getProperties().set ("bold", true);
    // The property exists but is false, so a check for its mere presence would wrongly give the
    // bold face.
    notBold.getProperties().set ("bold", false);

    struct Case
    {
        const char* name;
        // A reference, because the label asked about must be the very one that sits in the slider;
        // components cannot be copied.
        juce::Label& label;
        // Different in each case, so a fixed height or one left over from an earlier label cannot
        // pass.
        float height;
        const char* family;
        const char* style;
    };

    const Case cases[] = {
        { "in a slider", inSlider, 13.0f, "Noto Mono", "Regular" },
        { "deep in a slider", deepInSlider, 9.5f, "Noto Mono", "Regular" },
        { "bold, in a slider", boldInSlider, 20.0f, "Noto Mono", "Regular" },
        { "plain", plain, 17.0f, "Montserrat", "Regular" },
        { "bold", bold, 11.0f, "Montserrat", "Bold" },
        { "bold set to false", notBold, 30.0f, "Montserrat", "Regular" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.label.setFont (juce::Font (c.height));

        const auto font = lookAndFeel.getLabelFont (c.label);
        EXPECT_EQ (font.getTypefaceName(), c.family);
        EXPECT_EQ (font.getTypefaceStyle(), c.style);
        EXPECT_FLOAT_EQ (font.getHeight(), c.height);
    }
}

TEST (BrevinLookAndFeelFonts, TextButtonFontIsRegularAtSixTenthsOfTheHeightUpTo15)
{
    BrevinLookAndFeel lookAndFeel;
    juce::TextButton button;

    // The limit is reached at 25, where 0.6 x 25 = 15. A height of 40 would give 24 and is held at
    // 15.
    const std::pair<int, float> cases[] = { { 10, 6.0f }, { 20, 12.0f }, { 25, 15.0f }, { 40, 15.0f } };

    for (const auto& [height, expected] : cases)
    {
        SCOPED_TRACE (height);
        const auto font = lookAndFeel.getTextButtonFont (button, height);
        EXPECT_FLOAT_EQ (font.getHeight(), expected);
        EXPECT_EQ (font.getTypefaceName(), "Montserrat");
    }
}

// The font starts from the popup menu font, max (11, reference height / 35), and shrinks when the
// standard height is too small for it. With a standard height of 14 and a reference of 450, 14 /
// 1.3 = 10.77 is less than 12.86 and wins; with 17 the limit is 13.08, so 12.86 stays. The extra
// width for 17 is 2.5 x 17 = 42.5, cut to 42.
TEST (BrevinLookAndFeelFonts, IdealPopupMenuItemSizes)
{
    struct Case
    {
        const char* text;
        bool separator;
        int standardHeight;
        int referenceHeight;
        // Zero for separators, whose branch in the loop ends before a text width is measured.
        float fontHeight; // the font the width is measured in
        int expectedHeight;
        int extraWidth; // trunc (2.5 x height) when a standard height is given
    };

    const Case cases[] = {
        // No standard height: the height is round (1.1 x font height), no extra width.
        { "Preset", false, 0, 100, 11.0f, 12, 0 },
        { "Load MIDI Mapping...", false, 0, 700, 20.0f, 22, 0 },
        // A standard height: the font is at most height / 1.3; 2.5 x height is added.
        { "Preset", false, 20, 700, 20.0f / 1.3f, 20, 50 },
        { "Preset", false, 30, 100, 11.0f, 30, 75 },
        { "Copy", false, 17, 450, 450.0f / 35.0f, 17, 42 }, // 12.86 is below 17 / 1.3
        { "Copy", false, 14, 450, 14.0f / 1.3f, 14, 35 },
        // Separators.
        { "", true, 0, 100, 0.0f, 10, 0 },
        { "", true, 25, 100, 0.0f, 12, 0 },
    };

    BrevinLookAndFeel lookAndFeel;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.text) + " " + juce::String (c.standardHeight) + " " + juce::String (c.referenceHeight));
        lookAndFeel.referenceHeight = c.referenceHeight;

        // Both start at -1, which no case expects, so an output that the call leaves unwritten
        // shows up as a failure.
        int width = -1, height = -1;
        lookAndFeel.getIdealPopupMenuItemSize (c.text, c.separator, c.standardHeight, width, height);

        EXPECT_EQ (height, c.expectedHeight);

        if (c.separator)
        {
            // A separator has a fixed width, whatever the standard height. Only its height varies:
            // 10 without a standard height, and 12 for 25.
            EXPECT_EQ (width, 50);
            continue;
        }

        // Measured with the look-and-feel's own font rather than written down as a number, so the
        // expectation follows the font's metrics. The fraction is rounded up before the extra
        // width is added, so that the text is not cut off.
        const auto textWidth = lookAndFeel.regularFont.withHeight (c.fontHeight).getStringWidthFloat (c.text);
        EXPECT_EQ (width, (int) std::ceil (textWidth) + c.extraWidth);
    }
}

TEST (BrevinLookAndFeelFonts, TheDefaultSansSerifNameFindsAFaceThatDraws)
{
    // The placeholder name must reach a real system face: a face made from the placeholder
    // itself has no outlines on this platform, and while the look-and-feel is JUCE's default
    // (as it is in every editor) every plain juce::Font would draw nothing.
    BrevinLookAndFeel lookAndFeel;

    const juce::Font plain (14.0f);
    // Makes sure the font really carries the placeholder name; otherwise the checks below would
    // pass without the substitution ever being tried.
    ASSERT_EQ (plain.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());

    const auto face = lookAndFeel.getTypefaceForFont (plain);
    ASSERT_NE (face, nullptr);
    EXPECT_FALSE (face->getName().isEmpty());
    EXPECT_NE (face->getName(), juce::Font::getDefaultSansSerifFontName());
    // JUCE gives the ascent as a share of the font height, so a usable face lies between 0 and 1,
    // and in its upper half for ordinary text faces.
    EXPECT_GT (face->getAscent(), 0.5f);
    EXPECT_LT (face->getAscent(), 1.0f);

    // Any other name goes JUCE's way.
    const auto named = lookAndFeel.getTypefaceForFont (juce::Font ("Noto Mono", 14.0f, juce::Font::plain));
    ASSERT_NE (named, nullptr);
    EXPECT_EQ (named->getName(), "Noto Mono");

    // Text in a plain font, drawn while the look-and-feel is the default one.
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    // JUCE keeps the faces it has already resolved. Without clearing them, a face found under the
    // earlier look-and-feel could be reused, and drawing would not ask this one.
    juce::Typeface::clearTypefaceCache();

    // Cleared to transparent, so later any alpha comes from the text alone.
    juce::Image image (juce::Image::ARGB, 200, 40, true);
    {
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (juce::Font (20.0f));
        g.drawText ("Tooltip text", 0, 0, 200, 40, juce::Justification::centred);
    }

    // The default is shared by the whole process, so it is put back before the local look-and-feel
    // is destroyed. The cache is cleared after that, so that faces resolved here do not reach
    // later tests.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();

    int lit = 0;

    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            if (image.getPixelAt (x, y).getAlpha() > 128)
                ++lit;

    // Counts pixels more than half covered. 100 of 8000 is a low bar on purpose: the system face
    // differs between machines, and the question is only whether glyphs were drawn at all.
    EXPECT_GT (lit, 100);
}

TEST (BrevinLookAndFeelFonts, TheSectionHeaderBoldensTheEmbeddedFontIntoItsBoldFace)
{
    // A popup section header is drawn in the menu font with the bold style added; for the
    // embedded regular face that is the embedded bold one, which draws without any system font.
    BrevinLookAndFeel lookAndFeel;
    // White on black makes brightness enough to tell text from band; the theme's own colours might
    // lie too close together for the 0.8 threshold.
    lookAndFeel.setColour (juce::PopupMenu::headerTextColourId, juce::Colours::white);
    lookAndFeel.setColour (brevin::popupMenuSectionHeaderBackgroundColourId, juce::Colours::black);

    juce::Image image (juce::Image::ARGB, 200, 30, true);
    {
        juce::Graphics g (image);
        lookAndFeel.drawPopupMenuSectionHeader (g, { 0, 0, 200, 30 }, "Factory");
    }

    // Some white text on the black band.
    int lit = 0;

    // Leaves out three rows at the top and at the bottom, so that only the middle of the band,
    // where the text stands, is counted.
    for (int y = 3; y < 27; ++y)
        for (int x = 0; x < 200; ++x)
            if (image.getPixelAt (x, y).getBrightness() > 0.8f)
                ++lit;

    EXPECT_GT (lit, 20);
}

//==============================================================================
// Tick shape

TEST (BrevinLookAndFeelShapes, TickFillsItsBoxWithoutKeepingProportions)
{
    BrevinLookAndFeel lookAndFeel;

    // For a height of 10 the box is x 1, y 1.5, width 8 and height 7. The tolerance grows with the
    // height, so small and large ticks are held to the same relative precision.
    for (const auto height : { 1.0f, 10.0f, 33.0f })
    {
        SCOPED_TRACE (height);
        const auto bounds = lookAndFeel.getTickShape (height).getBounds();
        EXPECT_NEAR (bounds.getX(), 0.1f * height, 1.0e-4f * height);
        EXPECT_NEAR (bounds.getY(), 0.15f * height, 1.0e-4f * height);
        EXPECT_NEAR (bounds.getWidth(), 0.8f * height, 1.0e-4f * height);
        EXPECT_NEAR (bounds.getHeight(), 0.7f * height, 1.0e-4f * height);
    }

    // The polygon's long stroke runs from the bottom point up to the right.
    const auto tick = lookAndFeel.getTickShape (100.0f);
    EXPECT_TRUE (tick.isUsingNonZeroWinding());
    // At height 100 the box runs from (10, 15) to (90, 85). Both points lie inside it, but only
    // the first is on a stroke, so a path that merely filled the box would fail.
    EXPECT_TRUE (tick.contains (70.0f, 40.0f));
    EXPECT_FALSE (tick.contains (20.0f, 20.0f));
}

//==============================================================================
// Folder images

TEST (BrevinLookAndFeelFolders, TheFourEmbeddedIconsAreDistinct64By64Pictures)
{
    BrevinLookAndFeel lookAndFeel;

    std::vector<juce::Colour> bodies;

    for (const auto& image : lookAndFeel.folderImages)
    {
        // Stops here for a picture that failed to decode, since the size and pixel checks need a
        // valid one.
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), 64);
        EXPECT_EQ (image.getHeight(), 64);
        // One pixel stands for the whole picture, so the icons must differ in colour at this place
        // and not just in some detail elsewhere.
        bodies.push_back (image.getPixelAt (10, 30));
    }

    for (size_t i = 0; i < bodies.size(); ++i)
        for (size_t j = i + 1; j < bodies.size(); ++j)
            EXPECT_NE (bodies[i], bodies[j]) << i << " and " << j;

    // From JUCE's image cache: a second look-and-feel shares the pictures.
    BrevinLookAndFeel other;

    // Compares the pixel data pointers, not the contents: two separately decoded copies would look
    // alike and still fail.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ (other.folderImages[i].getPixelData(), lookAndFeel.folderImages[i].getPixelData());
}

TEST (BrevinLookAndFeelFolders, IconFolderStyleChoosesTheFolderImage)
{
    BrevinLookAndFeel lookAndFeel;

    // Pictures of one colour each, in the slot order of styles 0, 2, 3, 1.
    const juce::Colour slotColours[] = { juce::Colours::red, juce::Colours::lime, juce::Colours::blue, juce::Colours::yellow };

    // The array index is not the style number: slots 0, 1, 2 and 3 serve styles 0, 2, 3 and 1, so
    // style 1 must come out yellow, from the last slot. Assigning an image swaps this instance's
    // handle and leaves the cached pictures untouched.
    for (size_t i = 0; i < 4; ++i)
    {
        juce::Image solid (juce::Image::ARGB, 64, 64, true);
        solid.clear (solid.getBounds(), slotColours[i]);
        lookAndFeel.folderImages[i] = solid;
    }

    // The thread is not started and no directory is set. The list exists because the tree's
    // constructor needs one; the rows are drawn by direct calls.
    juce::TimeSliceThread thread ("folder style test");
    juce::DirectoryContentsList contents (nullptr, thread);
    juce::FileTreeComponent tree (contents);
    tree.setLookAndFeel (&lookAndFeel);

    struct Case
    {
        const char* name;
        juce::var style;
        juce::Colour expected;
    };

    const Case cases[] = {
        { "style 1", 1, juce::Colours::yellow },
        { "style 2 (presets)", 2, juce::Colours::lime },
        { "style 3 (MIDI presets)", 3, juce::Colours::blue },
        { "style 0", 0, juce::Colours::red },
        { "out of range", 7, juce::Colours::red },
        { "negative", -1, juce::Colours::red },
        { "none", juce::var(), juce::Colours::red },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        // The tree is shared by the cases, so the property has to be removed for the void style,
        // or the value of the case before would still be in force.
        if (c.style.isVoid())
            tree.getProperties().remove ("iconFolderStyle");
        else
            tree.getProperties().set ("iconFolderStyle", c.style);

        // A 40-pixel row: icon column round (1.5 x 40) = 60, picture within (1, 2, 58, 36).
        juce::Image row (juce::Image::ARGB, 300, 40, true);
        {
            juce::Graphics g (row);
            lookAndFeel.drawFileBrowserRow (g, 300, 40, juce::File(), "Bank", nullptr, {}, {}, true, false, 0, tree);
        }

        // The square picture keeps its proportions in the 58 by 36 area and becomes 36 by 36,
        // covering x 12 to 47 and y 2 to 37. This point is well inside it, and the next two lie
        // just outside.
        EXPECT_TRUE (render::pixelIs (row, 30, 20, c.expected));
        EXPECT_TRUE (render::pixelIsClear (row, 30, 1)); // above the picture
        EXPECT_TRUE (render::pixelIsClear (row, 5, 20)); // centred: 36 wide from x = 12
    }

    // A file row shows the icon it is given, not a folder.
    juce::Image fileIcon (juce::Image::ARGB, 16, 16, true);
    // Magenta is none of the slot colours, so a folder picture drawn by mistake cannot pass for
    // it.
    fileIcon.clear (fileIcon.getBounds(), juce::Colours::magenta);
    juce::Image row (juce::Image::ARGB, 300, 40, true);
    {
        juce::Graphics g (row);
        lookAndFeel.drawFileBrowserRow (g, 300, 40, juce::File(), "Preset", &fileIcon, {}, {}, false, false, 0, tree);
    }
    EXPECT_TRUE (render::pixelIs (row, 30, 20, juce::Colours::magenta));

    tree.setLookAndFeel (nullptr);
}

TEST (BrevinLookAndFeelFolders, SelectedRowBandShowsAtTheTreesRowHeights)
{
    // The trees' item heights: the presets browser's round (0.07 x H) is 18 to 36 between the
    // smallest and the largest editor, the save dialog's round (1.5 x 3 x round (0.0167 x H))
    // is 22 to 40.
    BrevinLookAndFeel lookAndFeel;
    juce::TimeSliceThread thread ("selection band test");
    juce::DirectoryContentsList contents (nullptr, thread);
    juce::FileTreeComponent tree (contents);
    tree.setLookAndFeel (&lookAndFeel);
    tree.getProperties().set ("iconFolderStyle", 2);

    // The colour the table gives for the directory display's highlight; the band is expected to
    // take it unchanged.
    const auto highlight = juce::Colour (0xff9babda);
    std::vector<render::SheetCell> cells;

    for (const auto height : { 18, 19, 20, 22, 36, 40 })
    {
        SCOPED_TRACE (height);

        for (const auto selected : { true, false })
        {
            juce::Image row (juce::Image::ARGB, 300, height, true);
            {
                juce::Graphics g (row);
                lookAndFeel.drawFileBrowserRow (g, 300, height, juce::File(), "User Bank", nullptr, {}, {}, true,
                                                selected, 0, tree);
            }

            // Column 290 is near the right end, beyond the icon and the short name, so only the
            // band can colour it. At height 18 the band covers rows 2 to 15, with rows 1 and 16
            // clear.
            if (selected)
            {
                // Two pixels clear above and below, the band between.
                EXPECT_TRUE (render::pixelIsClear (row, 290, 1));
                EXPECT_TRUE (render::pixelIs (row, 290, 2, highlight));
                EXPECT_TRUE (render::pixelIs (row, 290, height / 2, highlight));
                EXPECT_TRUE (render::pixelIs (row, 290, height - 3, highlight));
                EXPECT_TRUE (render::pixelIsClear (row, 290, height - 2));
            }
            else
            {
                EXPECT_TRUE (render::pixelIsClear (row, 290, height / 2));
            }

            cells.push_back ({ juce::String (height) + (selected ? " px, selected" : " px"), row });
        }
    }

    // A picture to look at, with no checks on it. The rows are transparent where nothing is drawn,
    // so the sheet gets the theme's window background behind them.
    render::writePng (render::contactSheet (cells, 2, juce::Colour (0xffd3d3d3)), "brevin-look-and-feel", "file-browser-rows");
    tree.setLookAndFeel (nullptr);
}

//==============================================================================
// File browser layout

class TestPreview : public juce::FilePreviewComponent
{
public:
    // The base class requires this method; the layout tests need just a component to place, so a
    // selection changes nothing.
    void selectedFileChanged (const juce::File&) override {}
};

// Looks at direct children only and returns the first match in child order, or null. An empty
// function means that the type alone decides, and it is tested before the call because calling an
// empty std::function throws.
template <class ChildType>
ChildType* findChild (juce::Component& parent, std::function<bool (ChildType&)> matches = {})
{
    for (auto* child : parent.getChildren())
        if (auto* c = dynamic_cast<ChildType*> (child))
            if (! matches || matches (*c))
                return c;

    return nullptr;
}

// Borrowed pointers into a browser, valid only while that browser lives and keeps these children.
// A part that was not found stays null, so callers check before using it.
struct BrowserParts
{
    juce::ComboBox* pathBox = nullptr;
    juce::Button* upButton = nullptr;
    juce::Component* list = nullptr;
    juce::TextEditor* filenameBox = nullptr;
};

BrowserParts partsOf (juce::FileBrowserComponent& browser)
{
    BrowserParts parts;
    parts.pathBox = findChild<juce::ComboBox> (browser);
    // Told apart by its name, since the type alone could match another button. The name is the one
    // the look-and-feel gives the button it creates.
    parts.upButton = findChild<juce::Button> (browser, [] (juce::Button& b)
                                              { return b.getName() == "up"; });
    parts.list = findChild<juce::ListBox> (browser);
    parts.filenameBox = findChild<juce::TextEditor> (browser);
    return parts;
}

TEST (BrevinLookAndFeelFileBrowser, LayoutWithAndWithoutAPreview)
{
    BrevinLookAndFeel lookAndFeel;
    TestPreview preview;

    struct Case
    {
        const char* name;
        juce::FilePreviewComponent* preview;
        // With the preview, w = 386 gives a path box of 386 - 56 = 330, an up button at 8 + 386 -
        // 50 = 344 and a name box of 193 - 38 = 155. The list ends at 30 + 340 = 370, four pixels
        // above the name box.
        juce::Rectangle<int> pathBox, upButton, list, filenameBox, previewBounds;
    };

    // w = 600 - 16 = 584; with a preview pw = 584 / 3 = 194 at 8 + 584 - 194 = 398, then
    // w = 584 - 198 = 386. Path box (8, 4, w - 56, 22), up button (8 + w - 50, 4, 50, 22),
    // list (8, 30, w, 400 - 60), file name (38, 374, round (0.5 w) - 38, 22).
    const Case cases[] = {
        { "no preview", nullptr, { 8, 4, 528, 22 }, { 542, 4, 50, 22 }, { 8, 30, 584, 340 }, { 38, 374, 254, 22 }, {} },
        { "preview", &preview, { 8, 4, 330, 22 }, { 344, 4, 50, 22 }, { 8, 30, 386, 340 }, { 38, 374, 155, 22 }, { 398, 0, 194, 400 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        juce::FileBrowserComponent browser (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                                            juce::File::getSpecialLocation (juce::File::tempDirectory), nullptr, c.preview);
        // Set before the size, so that the resize runs this look-and-feel's layout.
        browser.setLookAndFeel (&lookAndFeel);
        browser.setSize (600, 400);

        const auto parts = partsOf (browser);
        ASSERT_NE (parts.pathBox, nullptr);
        ASSERT_NE (parts.upButton, nullptr);
        ASSERT_NE (parts.list, nullptr);
        ASSERT_NE (parts.filenameBox, nullptr);

        EXPECT_EQ (parts.pathBox->getBounds(), c.pathBox);
        EXPECT_EQ (parts.upButton->getBounds(), c.upButton);
        EXPECT_EQ (parts.list->getBounds(), c.list);
        EXPECT_EQ (parts.filenameBox->getBounds(), c.filenameBox);

        if (c.preview != nullptr)
        {
            EXPECT_EQ (c.preview->getBounds(), c.previewBounds);
        }

        // An editable name box keeps its caret and menu.
        EXPECT_TRUE (parts.filenameBox->isCaretVisible());
        EXPECT_TRUE (parts.filenameBox->isPopupMenuEnabled());

        browser.setLookAndFeel (nullptr);
    }
}

TEST (BrevinLookAndFeelFileBrowser, AReadOnlyNameBoxLosesCaretAndMenu)
{
    BrevinLookAndFeel lookAndFeel;
    juce::FileBrowserComponent browser (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles | juce::FileBrowserComponent::filenameBoxIsReadOnly,
                                        juce::File::getSpecialLocation (juce::File::tempDirectory), nullptr, nullptr);
    browser.setLookAndFeel (&lookAndFeel);
    browser.setSize (500, 300);

    auto* filenameBox = partsOf (browser).filenameBox;
    ASSERT_NE (filenameBox, nullptr);
    // Confirms that the flag reached the box; the two checks after it say nothing about the
    // read-only case otherwise.
    ASSERT_TRUE (filenameBox->isReadOnly());
    EXPECT_FALSE (filenameBox->isCaretVisible());
    EXPECT_FALSE (filenameBox->isPopupMenuEnabled());

    browser.setLookAndFeel (nullptr);
}

TEST (BrevinLookAndFeelFileBrowser, GoUpButtonIsAnArrowOnAButtonBackground)
{
    BrevinLookAndFeel lookAndFeel;
    // The caller owns the button that is returned, hence the smart pointer around it.
    std::unique_ptr<juce::Button> button (lookAndFeel.createFileBrowserGoUpButton());

    auto* drawable = dynamic_cast<juce::DrawableButton*> (button.get());
    ASSERT_NE (drawable, nullptr);
    EXPECT_EQ (drawable->getName(), "up");
    EXPECT_EQ (drawable->getStyle(), juce::DrawableButton::ImageOnButtonBackground);

    // A missing image or one that is not a path gives the transparent default colour. The expected
    // colours are opaque, so the comparison then fails cleanly instead of dereferencing null.
    const auto fillOf = [] (const juce::Drawable* d)
    {
        auto* path = dynamic_cast<const juce::DrawablePath*> (d);
        return path != nullptr ? path->getFill().colour : juce::Colour();
    };

    EXPECT_EQ (fillOf (drawable->getNormalImage()), juce::Colours::lightgrey);
    EXPECT_EQ (fillOf (drawable->getOverImage()), juce::Colour (0xff9babda));
    EXPECT_EQ (fillOf (drawable->getDownImage()), juce::Colour (0xff808080));
}

} // namespace
