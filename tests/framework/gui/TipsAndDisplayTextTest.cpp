/*
 * Checks a framed read-only text panel and the tips page built on it. The panel holds a text
 * editor inset by one pixel, paints the frame around it and passes its own colours on to it;
 * rendered pixels confirm the result. The tips page keeps a list of strings, turns it into one
 * bulleted text, shows that in its panel and scales the font with its height. Translation mappings
 * are global to the process, so the tests that compare tips with fixed wording set them before
 * they build the component.
 */
#include "support/LocalisationFixtures.h"
#include "support/RenderHarness.h"

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinFlatLookAndFeel.h"
#include "framework/gui/DisplayTextComponent.h"
#include "framework/gui/TipsComponent.h"
#include "framework/model/LocalisedStringsManager.h"

namespace
{
using brevin::DisplayTextComponent;
using brevin::TipsComponent;
namespace render = vantor::test::render;

// Written as UTF-8 bytes and wrapped in CharPointer_UTF8, because a juce::String made from a plain
// char pointer is meant for ASCII only.
const juce::String bullet (juce::CharPointer_UTF8 ("\xe2\x80\xa2"));

// Builds the page text independently of the component: a bullet, two spaces, the tip and a blank
// line. The blank line follows the last tip too, so the text ends in two newlines, and an empty
// list gives an empty text.
juce::String expectedText (const juce::StringArray& tips)
{
    juce::String text;

    for (const auto& tip : tips)
        text << bullet << "  " << tip << "\n\n";

    return text;
}

//==============================================================================
// Display text

TEST (DisplayTextComponent, IsAReadOnlyWrappedEditorWithoutCaretInsideAFrame)
{
    DisplayTextComponent panel;

    ASSERT_EQ (panel.getNumChildComponents(), 1);
    EXPECT_EQ (panel.getChildComponent (0), &panel.editor);
    EXPECT_TRUE (panel.editor.isVisible());
    EXPECT_TRUE (panel.editor.isReadOnly());
    EXPECT_TRUE (panel.editor.isMultiLine());
    EXPECT_TRUE (panel.editor.isCaretVisible() == false);
    // Character 0 means that the text is shown as it is, not masked.
    EXPECT_EQ (panel.editor.getPasswordCharacter(), (juce::juce_wchar) 0);
    EXPECT_EQ (panel.editor.getFont().getTypefaceName(), "arial");
    EXPECT_FLOAT_EQ (panel.editor.getFont().getHeight(), 12.0f);
    EXPECT_FALSE (panel.isOpaque());
    // The editor's own outline is invisible, so the panel's frame is the only one seen.
    EXPECT_EQ (panel.editor.findColour (juce::TextEditor::outlineColourId), juce::Colours::transparentBlack);

    // Word wrap: a long line breaks into several at the editor's width.
    panel.setSize (100, 200);
    panel.editor.setText ("one two three four five six seven eight nine ten eleven twelve", false);
    // Without wrapping the text would stay one line of roughly the font height, 12, well below the
    // 24 asked for here.
    EXPECT_GT (panel.editor.getTextHeight(), 2 * (int) panel.editor.getFont().getHeight());
}

TEST (DisplayTextComponent, EditorIsInsetByOnePixelAndNeverNegative)
{
    // Each side loses one pixel: 100 x 40 gives 98 x 38. A 1 x 1 panel would give -1, which is
    // held at 0, while the origin stays at (1, 1).
    struct Case
    {
        int width, height;
        juce::Rectangle<int> editor;
    };

    for (const auto& c : { Case { 100, 40, { 1, 1, 98, 38 } }, Case { 0, 0, { 1, 1, 0, 0 } },
                           Case { 1, 1, { 1, 1, 0, 0 } }, Case { 3, 300, { 1, 1, 1, 298 } } })
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        DisplayTextComponent panel;
        // A new component is already 0 x 0, and JUCE does not call resized when the size stays the
        // same. Without this first size the 0 x 0 case would never be laid out.
        panel.setSize (50, 50);
        panel.setSize (c.width, c.height);
        EXPECT_EQ (panel.editor.getBounds(), c.editor);
    }
}

TEST (DisplayTextComponent, FrameFillAndOutlineInNormalAndHiRes)
{
    const juce::Colour fill (0xff204060);
    const juce::Colour outline (0xffe0e0e0);

    for (const auto hiRes : { false, true })
    {
        SCOPED_TRACE (hiRes ? "hi-res" : "normal");
        brevin::BrevinLookAndFeel lookAndFeel;
        // Set before the panel is painted, since the outline's thickness depends on it.
        lookAndFeel.hiResDisplay = hiRes;
        DisplayTextComponent panel;
        panel.setLookAndFeel (&lookAndFeel);
        panel.setColour (brevin::displayTextBackgroundColourId, fill);
        panel.setColour (juce::TextEditor::outlineColourId, outline);
        panel.setSize (100, 40);

        // At scale 2: the outline covers (0, 1) logical (device rows and columns 0 and 1)
        // without hi-res, (0, 0.5) (device 0 only) with it; the fill (from 0.5) shows in
        // device column 1 then; the editor (from 1, in the fill colour) from device 2.
        const auto image = render::snapshot (panel, 2.0f);
        // The image is 200 x 80 device pixels, so y 40 and x 100 lie midway along an edge, clear
        // of the corners, and 199 is the last column.
        EXPECT_TRUE (render::pixelIs (image, 0, 40, outline));
        EXPECT_TRUE (render::pixelIs (image, 100, 0, outline));
        EXPECT_TRUE (render::pixelIs (image, 1, 40, hiRes ? fill : outline));
        EXPECT_TRUE (render::pixelIs (image, 100, 1, hiRes ? fill : outline));
        EXPECT_TRUE (render::pixelIs (image, 199, 40, outline));
        // The right edge mirrors the left: column 198 is the inner half of the outline, as column
        // 1 is on the other side.
        EXPECT_TRUE (render::pixelIs (image, 198, 40, hiRes ? fill : outline));
        EXPECT_TRUE (render::pixelIs (image, 100, 40, fill));
        // Column 3 is already inside the editor, so this shows that the editor's background blends
        // with the fill around it.
        EXPECT_TRUE (render::pixelIs (image, 3, 40, fill));

        panel.setLookAndFeel (nullptr);
    }

    // Under a look-and-feel that is not the framework's, the frame's outline is 1 thick.
    juce::LookAndFeel_V4 plain;
    DisplayTextComponent panel;
    panel.setLookAndFeel (&plain);
    panel.setColour (brevin::displayTextBackgroundColourId, fill);
    panel.setColour (juce::TextEditor::outlineColourId, outline);
    panel.setSize (100, 40);
    const auto image = render::snapshot (panel, 2.0f);
    // Column 1 still has the outline colour, the same result as with the framework's look-and-feel
    // when hi-res is off.
    EXPECT_TRUE (render::pixelIs (image, 1, 40, outline));
    panel.setLookAndFeel (nullptr);
}

TEST (DisplayTextComponent, ColourChangesRecolourTheEditorAndItsText)
{
    brevin::BrevinLookAndFeel lookAndFeel;
    DisplayTextComponent panel;
    panel.setLookAndFeel (&lookAndFeel);
    panel.setSize (200, 60);
    // Large letters have strokes several pixels wide, so some pixels are pure text colour instead
    // of a blend at an antialiased edge.
    panel.editor.setFont (juce::Font (30.0f));
    panel.editor.setText ("MMMM", false);

    // The look-and-feel's colours first (displayTextColourId black in the framework's table).
    EXPECT_EQ (panel.editor.findColour (juce::TextEditor::textColourId), lookAndFeel.findColour (brevin::displayTextColourId));
    EXPECT_EQ (panel.editor.findColour (juce::TextEditor::backgroundColourId),
               lookAndFeel.findColour (brevin::displayTextBackgroundColourId));

    const juce::Colour red (0xffff0000), blue (0xff0000ff);
    // Set on the panel, not on the editor: the checks below pass only if the panel hands the
    // colours on.
    panel.setColour (brevin::displayTextColourId, red);
    panel.setColour (brevin::displayTextBackgroundColourId, blue);
    EXPECT_EQ (panel.editor.findColour (juce::TextEditor::textColourId), red);
    EXPECT_EQ (panel.editor.findColour (juce::TextEditor::backgroundColourId), blue);

    // The text already shown is drawn in the new colour: some pixel is pure red.
    const auto image = render::snapshot (panel);
    // Pixels are counted instead of one being probed, because where the strokes fall depends on
    // the font.
    auto reds = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (render::pixelIs (image, x, y, red, 10))
                ++reds;

    EXPECT_GT (reds, 20);
    // This point is near the bottom right of the 200 x 60 panel, beyond the four letters, so it
    // shows plain background.
    EXPECT_TRUE (render::pixelIs (image, 190, 50, blue));

    // A new look-and-feel's colours reach the editor too.
    brevin::BrevinLookAndFeel other;
    other.setColour (brevin::displayTextColourId, juce::Colour (0xff00ff00));
    // A colour set on the component itself wins over the look-and-feel's, so the red has to go
    // before the green of the new one can show.
    panel.removeColour (brevin::displayTextColourId);
    panel.setLookAndFeel (&other);
    EXPECT_EQ (panel.editor.findColour (juce::TextEditor::textColourId), juce::Colour (0xff00ff00));

    // The second look-and-feel is declared after the panel and so is destroyed before it; the
    // panel must let go of it first.
    panel.setLookAndFeel (nullptr);
}

//==============================================================================
// Tips

TEST (TipsComponent, StartsWithTheSixFrameworkTipsOnATransparentDisplay)
{
    // With no mappings installed, translation returns its input, so the English wording below
    // holds whatever was set earlier in the process.
    juce::LocalisedStrings::setCurrentMappings (nullptr);
    TipsComponent tips;

    ASSERT_EQ (tips.tips.size(), 6);
    EXPECT_EQ (tips.tips, TipsComponent::getFrameworkTips());
    EXPECT_EQ (tips.tips[0], "The interface is fully resizable (drag the bottom-right corner)");
    EXPECT_TRUE (tips.tips[5].startsWith ("In the presets browser : right click on a preset"));
    EXPECT_EQ (tips.getText(), expectedText (tips.tips));
    EXPECT_EQ (tips.display.editor.getText(), tips.getText());
    EXPECT_EQ (tips.bullet, bullet);

    EXPECT_EQ (tips.display.getParentComponent(), &tips);
    EXPECT_TRUE (tips.display.isVisible());
    // Transparent white is not equal to juce::Colours::transparentBlack: the comparison takes in
    // the colour bits even at alpha 0.
    EXPECT_EQ (tips.display.findColour (juce::TextEditor::outlineColourId), juce::Colour (0x00ffffff));
    EXPECT_EQ (tips.display.findColour (brevin::displayTextBackgroundColourId), juce::Colour (0x00ffffff));
    EXPECT_FLOAT_EQ (tips.getFontHeightRatio(), 0.06f);
    // setBufferedToImage is what gives a component a cached image, so a null here would mean that
    // the page is redrawn on each repaint.
    EXPECT_NE (tips.getCachedComponentImage(), nullptr); // buffered to an image
}

TEST (TipsComponent, TipsAtTheFrontShowInTheReverseOrderOfTheirInsertion)
{
    TipsComponent tips;
    // A copy taken before anything is added, since the component's own list changes below.
    const auto framework = tips.tips;

    // Each tip added at the front goes to index 0 and pushes the earlier ones down, so "second"
    // ends up above "first".
    tips.addTip ("first", true);
    tips.addTip ("second", true);
    tips.addTip ("last", false);
    // An empty tip would show as a bullet with nothing after it, so neither end of the list
    // accepts one.
    tips.addTip ({}, true); // ignored
    tips.addTip ({}, false);

    juce::StringArray expected { "second", "first" };
    expected.addArray (framework);
    expected.add ("last");

    EXPECT_EQ (tips.tips, expected);
    EXPECT_EQ (tips.getText(), expectedText (expected));
    // Nothing but addTip was called, so the call itself must bring the editor's text up to date.
    EXPECT_TRUE (tips.display.editor.getText().startsWith (bullet + "  second\n\n" + bullet + "  first\n\n" + bullet + "  The interface"));
    EXPECT_TRUE (tips.display.editor.getText().endsWith (bullet + "  last\n\n"));
}

TEST (TipsComponent, FontHeightFollowsTheRatio)
{
    struct Case
    {
        float ratio;
        int height;
        float expected;
    };

    // 0.06 x 400 = 24; 0.06 x 100 = 6; 0.06 x 10 = 0.6, to 1; 0.06 x 5 = 0.3, to 0 and JUCE's
    // least height, 0.1; 0.5 x 45 = 22.5, to 22 and 0.5 x 47 = 23.5, to 24 (halves to even).
    const Case cases[] = { { 0.06f, 400, 24.0f }, { 0.06f, 100, 6.0f }, { 0.06f, 10, 1.0f }, { 0.06f, 5, 0.1f }, { 0.5f, 45, 22.0f }, { 0.5f, 47, 24.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.ratio) + " x " + juce::String (c.height));
        TipsComponent tips;
        tips.setFontHeightRatio (c.ratio);
        // The resize is what applies the ratio to the new height and sets the font.
        tips.setSize (300, c.height);
        EXPECT_EQ (tips.display.getBounds(), tips.getLocalBounds());
        EXPECT_FLOAT_EQ (tips.display.editor.getFont().getHeight(), c.expected);
    }

    // The ratio applies at once; 0 leaves the display's font as it is.
    TipsComponent tips;
    tips.setSize (300, 400);
    tips.setFontHeightRatio (0.1f);
    // 0.1 x 400 = 40, reached without another resize.
    EXPECT_FLOAT_EQ (tips.display.editor.getFont().getHeight(), 40.0f);
    tips.setFontHeightRatio (0.0f);
    tips.setSize (300, 200);
    // 40 shows that the ratio 0 was taken as a setting of its own: the old ratio would give 0.1 x
    // 200 = 20, and a plain product with 0 would give the least height.
    EXPECT_FLOAT_EQ (tips.display.editor.getFont().getHeight(), 40.0f);
}

// GoogleTest does not allow TEST and TEST_F under one suite name, so the test that needs the
// translation fixture gets a suite of its own.
class TipsInFrench : public vantor::test::TranslationTest
{
};

TEST_F (TipsInFrench, TheFrameworkTipsAreTranslated)
{
    // This has to come before the component is built, because the tips are already in the current
    // language once it is constructed. JUCE takes ownership of the mappings; the false keeps the
    // lookup of keys case-sensitive.
    juce::LocalisedStrings::setCurrentMappings (
        new juce::LocalisedStrings (brevin::LocalisedStringsManager::getFrameworkTranslationText ("fr"), false));

    TipsComponent tips;
    ASSERT_EQ (tips.tips.size(), 6);
    EXPECT_EQ (tips.tips[0], juce::String (juce::CharPointer_UTF8 ("L'interface est enti\xc3\xa8rement redimensionnable "
                                                                   "(faites glisser le coin inf\xc3\xa9rieur droit)")));

    // juce::translate returns its argument when it finds no entry, so comparing with its result
    // alone would pass for a tip without a translation. Requiring a difference from the English
    // catches that.
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE (i);
        const auto& english = TipsComponent::getFrameworkTips()[i];
        EXPECT_NE (tips.tips[i], english);
        EXPECT_EQ (tips.tips[i], juce::translate (english));
    }

    EXPECT_EQ (tips.display.editor.getText(), expectedText (tips.tips));
}

TEST (TipsComponent, PictureOfATipsPage)
{
    brevin::BrevinFlatLookAndFeel flat;
    flat.setColour (brevin::displayTextColourId, juce::Colour (0xff202020));

    // The page on the preferences window's tab colour.
    render::PaintedComponent page ([] (juce::Graphics& g, juce::Component&)
                                   { g.fillAll (juce::Colour (0xffd3d3d3)); });
    // Only the page gets the look-and-feel. A child without one of its own uses its parent's, so
    // the tips find the dark text colour through the page.
    page.setLookAndFeel (&flat);
    TipsComponent tips;
    tips.addTip ("Delay times can also be set by dragging the displayed values (in free mode) or through menus", true);
    page.addAndMakeVisible (tips);
    page.setSize (600, 400);
    // At a height of 400 the default ratio gives a font of 0.06 x 400 = 24.
    tips.setBounds (page.getLocalBounds());

    const auto image = render::snapshot (page);
    // The corner and the left edge are where a frame would be drawn, so the page's grey there
    // proves that the display leaves its background alone.
    EXPECT_TRUE (render::pixelIs (image, 599, 399, juce::Colour (0xffd3d3d3))); // no frame, no fill
    EXPECT_TRUE (render::pixelIs (image, 0, 200, juce::Colour (0xffd3d3d3)));
    render::writePng (image, "tips", "tips-page");

    page.setLookAndFeel (nullptr);
}

} // namespace
