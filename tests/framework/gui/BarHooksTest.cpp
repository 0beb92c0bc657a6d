#include <gtest/gtest.h>

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinLookAndFeel.h"
#include "support/RenderHarness.h"
#include "support/TestEditorServices.h"

#include <memory>

namespace
{
using brevin::BrevinLookAndFeel;
using namespace vantor::test;
using juce::Rectangle;

/** A coloured block with a caption: a bar's child in the pictures. */
class Block : public juce::Component
{
public:
    explicit Block (const juce::String& captionToShow, juce::Colour colourToUse = juce::Colour (0xff3a5f8a))
        : caption (captionToShow), colour (colourToUse)
    {
    }

    void paint (juce::Graphics& g) override
    {
        g.setColour (colour);
        g.fillRect (getLocalBounds());
        g.setColour (juce::Colours::white);
        g.setFont (juce::Font (juce::jmax (6.0f, 0.45f * (float) getHeight())));
        g.drawFittedText (caption, getLocalBounds(), juce::Justification::centred, 1);
    }

private:
    juce::String caption;
    juce::Colour colour;
};

/** A footer as the editor shell builds it, as far as its hooks go: it paints and lays out only
    through its look-and-feel, and only when that is the framework's.
*/
class FooterStandIn : public juce::Component
{
public:
    FooterStandIn()
    {
        for (auto* child : { &tooltip, &toggle, &menu, &learn, &freeze, &preferences })
            addAndMakeVisible (child);

        learn.setVisible (false);
    }

    void paint (juce::Graphics& g) override
    {
        if (auto* lnf = dynamic_cast<BrevinLookAndFeel*> (&getLookAndFeel()))
            lnf->drawPluginFooterBackground (g, *this, menu, learn);
    }

    void resized() override
    {
        if (auto* lnf = dynamic_cast<BrevinLookAndFeel*> (&getLookAndFeel()))
            lnf->layoutPluginFooter (*this, tooltip, toggle, menu, learn, freeze, preferences);
    }

    Block tooltip { "tooltip strip", juce::Colour (0xff2b2b2b) }, toggle { "M" }, menu { "MIDI : preset" }, learn { "Stop" },
        freeze { "F" }, preferences { "P" };
};

/** A header as the editor shell builds it, as far as its hooks go. */
class HeaderStandIn : public juce::Component
{
public:
    explicit HeaderStandIn (bool withRandomize = false)
    {
        for (auto* child : { &leftLogo, &rightLogo, &presetName, &stateA, &stateB, &copy })
            addAndMakeVisible (child);

        if (withRandomize)
        {
            randomize = std::make_unique<Block> ("R");
            addAndMakeVisible (*randomize);
        }
    }

    ~HeaderStandIn() override { setLookAndFeel (nullptr); }

    /** The arrows and undo/redo from the look-and-feel's factories, as the header makes them. */
    void makeFactoryButtons()
    {
        if (auto* lnf = dynamic_cast<BrevinLookAndFeel*> (&getLookAndFeel()))
        {
            previous = lnf->createPreviousPresetButton (*this);
            next = lnf->createNextPresetButton (*this);
            undo = lnf->createUndoButton (*this);
            redo = lnf->createRedoButton (*this);
            resized();
        }
    }

    void paint (juce::Graphics& g) override
    {
        if (auto* lnf = dynamic_cast<BrevinLookAndFeel*> (&getLookAndFeel()))
            lnf->drawPluginHeaderBackground (g, *this, &leftLogo, &rightLogo, &presetName, previous.get(), next.get(),
                                             undo.get(), redo.get());
    }

    void resized() override
    {
        if (auto* lnf = dynamic_cast<BrevinLookAndFeel*> (&getLookAndFeel()))
            lnf->layoutPluginHeader (*this, &leftLogo, &rightLogo, &presetName, previous.get(), next.get(), undo.get(),
                                     redo.get(), &stateA, &stateB, &copy, randomize.get());
    }

    Block leftLogo { "left logo", juce::Colour (0xff555555) }, rightLogo { "right logo", juce::Colour (0xff555555) },
        presetName { "Presets..." }, stateA { "A" }, stateB { "B" }, copy { "C" };
    std::unique_ptr<juce::Component> randomize;
    std::unique_ptr<brevin::AnimatedDrawableButton> previous, next, undo, redo;
};

/** The header's children, each placed by the layout hook. */
struct HeaderPlaces
{
    Rectangle<int> name, next, previous, undo, redo, stateA, copy, stateB, randomize, left, right;
};

/** Lays a header out with the look-and-feel, on plain components for every child. */
HeaderPlaces layOutHeader (BrevinLookAndFeel& lnf, juce::Component& header, bool withRandomize)
{
    juce::Component left, right, name, previous, next, undo, redo, stateA, stateB, copy, randomize;
    lnf.layoutPluginHeader (header, &left, &right, &name, &previous, &next, &undo, &redo, &stateA, &stateB, &copy,
                            withRandomize ? &randomize : nullptr);
    return { name.getBounds(), next.getBounds(), previous.getBounds(), undo.getBounds(),
             redo.getBounds(), stateA.getBounds(), copy.getBounds(), stateB.getBounds(),
             randomize.getBounds(), left.getBounds(), right.getBounds() };
}

void expectPlaces (const HeaderPlaces& actual, const HeaderPlaces& expected, bool withRandomize)
{
    EXPECT_EQ (actual.name, expected.name);
    EXPECT_EQ (actual.next, expected.next);
    EXPECT_EQ (actual.previous, expected.previous);
    EXPECT_EQ (actual.undo, expected.undo);
    EXPECT_EQ (actual.redo, expected.redo);
    EXPECT_EQ (actual.stateA, expected.stateA);
    EXPECT_EQ (actual.copy, expected.copy);
    EXPECT_EQ (actual.stateB, expected.stateB);
    EXPECT_EQ (actual.left, expected.left);
    EXPECT_EQ (actual.right, expected.right);

    if (withRandomize)
        EXPECT_EQ (actual.randomize, expected.randomize);
    else
        EXPECT_TRUE (actual.randomize.isEmpty()) << actual.randomize.toString();
}

//==============================================================================
// Footer

TEST (FooterLayoutHook, At1000By40TheControlsStand27PixelsFromTheRightEdge)
{
    BrevinLookAndFeel lnf;
    juce::Component footer, tooltip, toggle, menu, learn, freeze, preferences;
    footer.setSize (1000, 40);

    lnf.layoutPluginFooter (footer, tooltip, toggle, menu, learn, freeze, preferences);

    // H1 = 39; tooltip width round(700) = 700; squares s = round(26) = 26, half = 13; the right
    // part holds r = 300 - 27 = 273. Preferences: x = 700 + 273 - 26 = 947, y = (39 - 26) / 2 + 1
    // = 7; r = 273 - 27 = 246. Freeze: x = 920; r = 246 - 26 - 13 = 207. MIDI toggle: x = 881;
    // r = 207 - 39 = 168. MIDI menu and learn indicator: w = min(168, round(117)) = 117,
    // q = round(6.5) = 6 (halves to even): (700 + 168 - 117, 7, 117, 39 - 12).
    EXPECT_EQ (tooltip.getBounds(), Rectangle<int> (0, 1, 700, 39));
    EXPECT_EQ (preferences.getBounds(), Rectangle<int> (947, 7, 26, 26));
    EXPECT_EQ (freeze.getBounds(), Rectangle<int> (920, 7, 26, 26));
    EXPECT_EQ (toggle.getBounds(), Rectangle<int> (881, 7, 26, 26));
    EXPECT_EQ (menu.getBounds(), Rectangle<int> (751, 7, 117, 27));
    EXPECT_EQ (learn.getBounds(), menu.getBounds());
    EXPECT_EQ (footer.getWidth() - preferences.getRight(), 27);
}

TEST (FooterLayoutHook, ANarrowFooterShrinksTheMenuFirstAndNothingGoesNegative)
{
    BrevinLookAndFeel lnf;
    juce::Component footer, tooltip, toggle, menu, learn, freeze, preferences;

    // 200 x 40: tooltip 140, r = 60 - 27 = 33. Preferences (947-style): w = 26, x = 140 + 33 - 26
    // = 147; r = 33 - 27 = 6. Freeze: w = min(6, 26) = 6, x = 140 + 6 - 6 + (6 - 26) / 2 = 130
    // (C division rounds towards zero); r = max(0, 6 - 6 - 13) = 0. Toggle: w = 0, x = 140 - 13 =
    // 127; r = 0. Menu: width 0 at x = 140.
    footer.setSize (200, 40);
    lnf.layoutPluginFooter (footer, tooltip, toggle, menu, learn, freeze, preferences);

    EXPECT_EQ (tooltip.getBounds(), Rectangle<int> (0, 1, 140, 39));
    EXPECT_EQ (preferences.getBounds(), Rectangle<int> (147, 7, 26, 26));
    EXPECT_EQ (freeze.getBounds(), Rectangle<int> (130, 7, 26, 26));
    EXPECT_EQ (toggle.getBounds(), Rectangle<int> (127, 7, 26, 26));
    EXPECT_EQ (menu.getBounds(), Rectangle<int> (140, 7, 0, 27));

    // Nothing at all: every size stays at 0 or above.
    footer.setSize (0, 0);
    lnf.layoutPluginFooter (footer, tooltip, toggle, menu, learn, freeze, preferences);

    for (auto* c : { &tooltip, &toggle, &menu, &learn, &freeze, &preferences })
        EXPECT_TRUE (c->getWidth() >= 0 && c->getHeight() >= 0);
}

TEST (FooterBackgroundHook, FillsTheBarAndDrawsTheTopSeparatorAsAHairline)
{
    BrevinLookAndFeel lnf;
    FooterStandIn footer;
    footer.setLookAndFeel (&lnf);
    footer.setSize (200, 30);
    footer.setColour (brevin::barBackgroundColourId, juce::Colour (0xff202020));
    footer.setColour (brevin::barSeparatorColourId, juce::Colour (0xffe0e0e0));

    const auto background = juce::Colour (0xff202020);
    const auto separator = juce::Colour (0xffe0e0e0);

    // Probe where no child is: the tooltip strip starts at y = 1, the buttons further right.
    auto image = render::snapshot (footer);
    EXPECT_TRUE (render::pixelIs (image, 20, 0, separator));
    EXPECT_TRUE (render::pixelIs (image, 180, 1, background));

    // Twice the scale: a two-row line, and one row while hi-res drawing is on.
    image = render::snapshot (footer, 2.0f);
    EXPECT_TRUE (render::pixelIs (image, 40, 1, separator));
    lnf.hiResDisplay = true;
    image = render::snapshot (footer, 2.0f);
    EXPECT_TRUE (render::pixelIs (image, 40, 0, separator));
    EXPECT_TRUE (render::pixelIs (image, 390, 1, background));
    lnf.hiResDisplay = false;

    // Disabled: the separator at half alpha over the bar (alpha 128: 0x20 + (0xe0 - 0x20) / 2).
    footer.setEnabled (false);
    image = render::snapshot (footer);
    EXPECT_TRUE (render::pixelIs (image, 20, 0, juce::Colour (0xff808080)));
    footer.setEnabled (true);

    // A transparent separator draws no line.
    footer.setColour (brevin::barSeparatorColourId, juce::Colours::transparentWhite);
    image = render::snapshot (footer);
    EXPECT_TRUE (render::pixelIs (image, 20, 0, background));

    footer.setLookAndFeel (nullptr);
}

TEST (FooterHooks, APlainLookAndFeelLeavesTheFooterAlone)
{
    juce::LookAndFeel_V4 plain;
    FooterStandIn footer;
    footer.setLookAndFeel (&plain);
    footer.freeze.setBounds (3, 4, 5, 6);
    footer.setSize (1000, 40);

    EXPECT_EQ (footer.freeze.getBounds(), Rectangle<int> (3, 4, 5, 6));
    EXPECT_TRUE (render::pixelIsClear (render::snapshot (footer), 990, 1));

    footer.setLookAndFeel (nullptr);
}

//==============================================================================
// Header

// A header 60 high across an 800-wide editor that is wider than high: c = 0.3, d = 0.5.
// Name: w = 160, l = 30 at (320, 18). Next (484, 18), previous (286, 18). bottom = 48,
// u = round(29.4) = 29, v = 286 - round(87) = 199: undo (199, 19), redo (228, 19). o = 514 + 29 =
// 543, A = 27, B = round(22.5) = 22 (halves to even): A (543, 21), copy (570, 26), B (592, 21).
// Randomize: (54 + 592 + (27 - 30) / 2, 21 + (27 - 30) / 2) = (645, 20). Left logo (16, 6,
// round(0.15 * 800), 48); right logo (640, 15, 160, 36).
const HeaderPlaces wideHeader { { 320, 18, 160, 30 }, { 484, 18, 30, 30 }, { 286, 18, 30, 30 }, { 199, 19, 29, 29 }, { 228, 19, 29, 29 }, { 543, 21, 27, 27 }, { 570, 26, 22, 22 }, { 592, 21, 27, 27 }, { 645, 20, 30, 30 }, { 16, 6, 120, 48 }, { 640, 15, 160, 36 } };

// A header 60 high across a 600-wide editor that is 800 high: c = 0.35, d = 0.4. Name: w = 120,
// l = 24 at (240, 21). Next (364, 21), previous (212, 21). bottom = 45, u = round(23.52) = 24,
// v = 212 - round(57.6) = 154: undo (154, 21), redo (178, 21). o = 388 + 24 / 2 = 400,
// A = round(21.6) = 22, B = 18: A (400, 23), copy (422, 27), B (440, 23). Randomize: (44 + 440 -
// 1, 23 - 1) = (483, 22). Left logo (16, 6, round(0.2 * 600), 48); right logo 16 further left:
// (480 - 16, 15, 120, 36).
const HeaderPlaces tallHeader { { 240, 21, 120, 24 }, { 364, 21, 24, 24 }, { 212, 21, 24, 24 }, { 154, 21, 24, 24 }, { 178, 21, 24, 24 }, { 400, 23, 22, 22 }, { 422, 27, 18, 18 }, { 440, 23, 22, 22 }, { 483, 22, 24, 24 }, { 16, 6, 120, 48 }, { 464, 15, 120, 36 } };

TEST (HeaderLayoutHook, InAWideEditorTheWideProportionsHold)
{
    BrevinLookAndFeel lnf;
    TestEditorServices editor (800, 600);
    juce::Component header;
    editor.addAndMakeVisible (header);
    header.setSize (800, 60);

    for (const auto withRandomize : { true, false })
    {
        SCOPED_TRACE (withRandomize ? "with randomize" : "without randomize");
        expectPlaces (layOutHeader (lnf, header, withRandomize), wideHeader, withRandomize);
    }
}

TEST (HeaderLayoutHook, InAnEditorAtLeastAsHighAsWideTheTallProportionsHold)
{
    BrevinLookAndFeel lnf;
    TestEditorServices editor (600, 800);
    juce::Component panel, header;
    editor.addAndMakeVisible (panel);
    panel.addAndMakeVisible (header); // the editor is found further up
    header.setSize (600, 60);

    for (const auto withRandomize : { true, false })
    {
        SCOPED_TRACE (withRandomize ? "with randomize" : "without randomize");
        expectPlaces (layOutHeader (lnf, header, withRandomize), tallHeader, withRandomize);
    }

    // Undo stands 2.4 undo widths left of the previous arrow (3 in a wide editor).
    EXPECT_EQ (tallHeader.previous.getX() - tallHeader.undo.getX(), juce::roundToInt (2.4 * 24));
    EXPECT_EQ (wideHeader.previous.getX() - wideHeader.undo.getX(), 3 * 29);

    // A square editor counts as tall.
    editor.setSize (600, 600);
    expectPlaces (layOutHeader (lnf, header, true), tallHeader, true);
}

TEST (HeaderLayoutHook, WithoutAnEditorTheWideProportionsHold)
{
    BrevinLookAndFeel lnf;
    juce::Component header;
    header.setSize (800, 60);
    expectPlaces (layOutHeader (lnf, header, true), wideHeader, true);

    // The header itself is no editor: only its parents count.
    TestEditorServices editorItself (800, 60);
    expectPlaces (layOutHeader (lnf, editorItself, true), wideHeader, true);
}

TEST (HeaderLayoutHook, MissingChildrenAreSkippedAndTheOthersPlacedTheSame)
{
    BrevinLookAndFeel lnf;
    juce::Component header, name, stateB;
    header.setSize (800, 60);

    lnf.layoutPluginHeader (header, nullptr, nullptr, &name, nullptr, nullptr, nullptr, nullptr, nullptr, &stateB,
                            nullptr, nullptr);

    EXPECT_EQ (name.getBounds(), wideHeader.name);
    EXPECT_EQ (stateB.getBounds(), wideHeader.stateB);
}

TEST (HeaderBackgroundHook, FillsTheBarAndDrawsTheBottomSeparator)
{
    BrevinLookAndFeel lnf;
    HeaderStandIn header;
    header.setLookAndFeel (&lnf);
    header.setSize (200, 40);
    header.setColour (brevin::barBackgroundColourId, juce::Colour (0xff202020));
    header.setColour (brevin::barSeparatorColourId, juce::Colour (0xffe0e0e0));

    const auto background = juce::Colour (0xff202020);
    const auto separator = juce::Colour (0xffe0e0e0);

    // Probe at x = 2: left of the left logo, which starts at 16.
    auto image = render::snapshot (header);
    EXPECT_TRUE (render::pixelIs (image, 2, 39, separator));
    EXPECT_TRUE (render::pixelIs (image, 2, 38, background));

    // Hi-res: half a pixel at the very bottom (y = 39.5), so one row of two at twice the scale.
    image = render::snapshot (header, 2.0f);
    EXPECT_TRUE (render::pixelIs (image, 4, 78, separator));
    lnf.hiResDisplay = true;
    image = render::snapshot (header, 2.0f);
    EXPECT_TRUE (render::pixelIs (image, 4, 79, separator));
    EXPECT_TRUE (render::pixelIs (image, 4, 78, background));
    lnf.hiResDisplay = false;

    header.setEnabled (false);
    image = render::snapshot (header);
    EXPECT_TRUE (render::pixelIs (image, 2, 39, juce::Colour (0xff808080)));
}

//==============================================================================
// Header buttons

/** The mean x and y of the pixels that are not transparent, in 0..1 of the image. */
juce::Point<float> inkCentre (const juce::Image& image, int row = -1)
{
    double sx = 0, sy = 0, n = 0;

    for (int y = 0; y < image.getHeight(); ++y)
    {
        if (row >= 0 && y != row)
            continue;

        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto a = image.getPixelAt (x, y).getAlpha();
            sx += a * x;
            sy += a * y;
            n += a;
        }
    }

    if (n == 0)
        return { -1.0f, -1.0f };

    return { (float) (sx / n / image.getWidth()), (float) (sy / n / image.getHeight()) };
}

/** Where the ink of the leftmost (or rightmost) ink column lies, 0..1 of the height. */
float rowOfOuterInk (const juce::Image& image, bool leftmost)
{
    for (int i = 0; i < image.getWidth(); ++i)
    {
        const auto x = leftmost ? i : image.getWidth() - 1 - i;
        double sy = 0, n = 0;

        for (int y = 0; y < image.getHeight(); ++y)
        {
            const auto a = image.getPixelAt (x, y).getAlpha();
            sy += a * y;
            n += a;
        }

        if (n > 200)
            return (float) (sy / n / image.getHeight());
    }

    return -1.0f;
}

TEST (HeaderButtonFactories, MakeAnimatedButtonsInTheHeadersColours)
{
    BrevinLookAndFeel lnf;
    juce::Component header;
    header.setLookAndFeel (&lnf);
    header.setColour (brevin::presetArrowColourId, juce::Colours::red);
    header.setColour (brevin::barIconColourId, juce::Colours::lime);

    struct Case
    {
        const char* name;
        std::unique_ptr<brevin::AnimatedDrawableButton> button;
        juce::Colour colour;
    };

    Case cases[] = { { "next", lnf.createNextPresetButton (header), juce::Colours::red },
                     { "previous", lnf.createPreviousPresetButton (header), juce::Colours::red },
                     { "undo", lnf.createUndoButton (header), juce::Colours::lime },
                     { "redo", lnf.createRedoButton (header), juce::Colours::lime } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_NE (c.button, nullptr);
        EXPECT_EQ (c.button->getParentComponent(), &header);
        EXPECT_EQ (c.button->getStyle(), juce::DrawableButton::ImageFitted);

        c.button->setBounds (0, 0, 40, 40);
        const auto image = render::snapshot (*c.button);
        int inColour = 0, other = 0;

        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
            {
                const auto p = image.getPixelAt (x, y);

                if (p.getAlpha() == 255)
                    (render::pixelIs (image, x, y, c.colour, 4) ? inColour : other)++;
            }

        EXPECT_GT (inColour, 60);
        EXPECT_EQ (other, 0);
    }

    // Each button is the caller's: destroying it takes it out of the header.
    for (auto& c : cases)
        c.button.reset();

    EXPECT_EQ (header.getNumChildComponents(), 0);
    header.setLookAndFeel (nullptr);
}

TEST (HeaderButtonFactories, TheArrowsPointOppositeWaysAndRedoMirrorsUndo)
{
    BrevinLookAndFeel lnf;
    juce::Component header;
    header.setLookAndFeel (&lnf);

    const auto picture = [&header] (std::unique_ptr<brevin::AnimatedDrawableButton> button)
    {
        button->setBounds (0, 0, 60, 60);
        return render::snapshot (*button);
    };

    const auto next = picture (lnf.createNextPresetButton (header));
    const auto previous = picture (lnf.createPreviousPresetButton (header));
    const auto undo = picture (lnf.createUndoButton (header));
    const auto redo = picture (lnf.createRedoButton (header));

    // On the middle row only the chevron's point has ink: on the right for next.
    EXPECT_GT (inkCentre (next, 30).x, 0.6f);
    EXPECT_LT (inkCentre (previous, 30).x, 0.4f);

    // Undo's head points left at the top: its leftmost ink is in the upper half; redo's
    // rightmost.
    EXPECT_LT (rowOfOuterInk (undo, true), 0.5f);
    EXPECT_GT (rowOfOuterInk (undo, false), 0.5f);
    EXPECT_LT (rowOfOuterInk (redo, false), 0.5f);
    EXPECT_NEAR (inkCentre (undo).x, 1.0f - inkCentre (redo).x, 0.02f);
    EXPECT_NEAR (inkCentre (undo).y, inkCentre (redo).y, 0.02f);

    render::writePng (render::contactSheet ({ { "next", next }, { "previous", previous }, { "undo", undo }, { "redo", redo } }, 4,
                                            juce::Colours::black),
                      "brevin-drawing-hooks", "header-buttons");
    header.setLookAndFeel (nullptr);
}

//==============================================================================
// Pictures of the bars as the shell will show them.

TEST (BarHooksPictures, HeaderAndFooterInAWideAndATallEditor)
{
    BrevinLookAndFeel lnf;
    std::vector<render::SheetCell> cells;

    for (const auto tall : { false, true })
    {
        for (const auto hiRes : { false, true })
        {
            TestEditorServices editor (tall ? 600 : 900, tall ? 800 : 450);
            HeaderStandIn header (true);
            header.setLookAndFeel (&lnf);
            editor.addAndMakeVisible (header);
            header.makeFactoryButtons();
            header.setSize (editor.getWidth(), juce::roundToInt (0.13 * editor.getHeight() * (tall ? 0.5 : 1.0)));
            lnf.hiResDisplay = hiRes;

            const auto scale = hiRes ? 2.0f : 1.0f;
            cells.push_back ({ juce::String (tall ? "header, tall editor" : "header, wide editor") + (hiRes ? ", hi-res x2" : ""),
                               render::snapshot (header, scale) });

            FooterStandIn footer;
            footer.setLookAndFeel (&lnf);
            editor.addAndMakeVisible (footer);
            footer.setSize (editor.getWidth(), juce::roundToInt (0.06 * editor.getHeight()));
            cells.push_back ({ juce::String ("footer") + (hiRes ? ", hi-res x2" : ""), render::snapshot (footer, scale) });

            footer.setEnabled (false);
            cells.push_back ({ "footer disabled", render::snapshot (footer, scale) });

            footer.setLookAndFeel (nullptr);
            header.setLookAndFeel (nullptr);
            header.previous.reset();
            header.next.reset();
            header.undo.reset();
            header.redo.reset();
        }
    }

    lnf.hiResDisplay = false;
    render::writePng (render::contactSheet (cells, 1), "brevin-drawing-hooks", "bars");
}

} // namespace
