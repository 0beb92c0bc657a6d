#include <gtest/gtest.h>

#include "support/DesktopMouse.h"
#include "support/MessagePump.h"
#include "support/RenderHarness.h"

#include "framework/gui/AboutAndPrefsLookAndFeel.h"
#include "framework/gui/AnimatedComponent.h"
#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/PluginHeaderLookAndFeel.h"
#include "framework/gui/PluginWindowsLookAndFeel.h"

#include <functional>

namespace
{
using namespace vantor::test;
using brevin::AboutAndPrefsLookAndFeel;
using brevin::PluginHeaderLookAndFeel;
using brevin::PluginWindowsLookAndFeel;
namespace render = vantor::test::render;

std::string hex (juce::Colour c)
{
    return juce::String::toHexString ((int) c.getARGB()).paddedLeft ('0', 8).toStdString();
}

/** A picture drawn by a function into a transparent image. */
juce::Image draw (int w, int h, const std::function<void (juce::Graphics&)>& painter, float scale = 1.0f)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) w * scale), juce::roundToInt ((float) h * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    painter (g);
    return image;
}

/** Lit pixels (any alpha above a threshold) in a rectangle of an image. */
int litPixels (const juce::Image& image, juce::Rectangle<int> area, int threshold = 40)
{
    auto count = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > threshold)
                ++count;

    return count;
}

//==============================================================================
// Header

TEST (PluginHeaderLookAndFeel, MenuFontFollowsTheEditorHeight)
{
    PluginHeaderLookAndFeel lookAndFeel;

    // Never told the editor's size (100): 11. 318 / 30 = 10.6, raised to 11; 600 / 30 = 20;
    // 900 / 30 = 30.
    for (const auto& [height, expected] : { std::pair { 100, 11.0f }, std::pair { 318, 11.0f }, std::pair { 600, 20.0f },
                                            std::pair { 900, 30.0f }, std::pair { 345, 11.5f } })
    {
        SCOPED_TRACE (height);
        lookAndFeel.referenceHeight = height;
        const auto font = lookAndFeel.getPopupMenuFont();
        EXPECT_FLOAT_EQ (font.getHeight(), expected);
        EXPECT_EQ (font.getTypefaceName(), lookAndFeel.regularFont.getTypefaceName());
    }

    EXPECT_FLOAT_EQ (lookAndFeel.popupMenuFontRatio, 1.0f / 30.0f);
}

TEST (PluginHeaderLookAndFeel, DarkMenuColoursOverTheFlatOnes)
{
    PluginHeaderLookAndFeel lookAndFeel;

    EXPECT_EQ (hex (lookAndFeel.findColour (juce::PopupMenu::backgroundColourId)), "ff191919");
    EXPECT_EQ (hex (lookAndFeel.findColour (juce::PopupMenu::highlightedBackgroundColourId)), "ff191919");
    EXPECT_EQ (hex (lookAndFeel.findColour (juce::PopupMenu::headerTextColourId)), "ff191919");
    EXPECT_EQ (hex (lookAndFeel.findColour (juce::PopupMenu::textColourId)), "ffaeaeae");
    EXPECT_EQ (hex (lookAndFeel.findColour (brevin::popupMenuSectionHeaderBackgroundColourId)), "ffaaaaaa");
    // The flat settings stay underneath.
    EXPECT_EQ (hex (lookAndFeel.findColour (brevin::widgetValueColourId)), "ff94b3d4");
    EXPECT_EQ (hex (lookAndFeel.findColour (juce::PopupMenu::highlightedTextColourId)), "ffff0000");
}

//==============================================================================
// Windows: colours

TEST (PluginWindowsLookAndFeel, ColourTableFromTheFlatAccent)
{
    PluginWindowsLookAndFeel lookAndFeel;

    // With the flat accent 0xff94b3d4: brighter (0.3) gives 255 - (255 - c) / 1.3 per channel,
    // 0xffacc4dd; darker (0.4) gives c / 1.4, 0xff697f97.
    const std::pair<int, juce::uint32> expected[] = {
        { juce::Label::textColourId, 0xff000000 },
        { juce::TextButton::textColourOffId, 0xffffffff },
        { juce::TextButton::textColourOnId, 0xffffffff },
        { juce::TextButton::buttonColourId, 0xff3c3c3c },
        { juce::TextEditor::outlineColourId, 0xffb7b7b7 },
        { juce::TextEditor::focusedOutlineColourId, 0xff94b3d4 },
        { juce::ListBox::outlineColourId, 0xffb7b7b7 },
        { juce::TextEditor::backgroundColourId, 0xffe1e1e1 },
        { brevin::presetsTableBackgroundColourId, 0xffd3d3d3 },
        { juce::ListBox::backgroundColourId, 0x00ffffff },
        { brevin::presetInfoBackgroundColourId, 0xffd3d3d3 },
        { juce::TreeView::backgroundColourId, 0xffe1e1e1 },
        { juce::TextEditor::highlightColourId, 0xff94b3d4 },
        { juce::TreeView::selectedItemBackgroundColourId, 0xff94b3d4 },
        { juce::DirectoryContentsDisplayComponent::highlightColourId, 0xff94b3d4 },
        { brevin::presetsTableSelectedCellColourId, 0xffacc4dd },
        { brevin::presetsTableSelectedRowColourId, 0xff94b3d4 },
        { juce::PopupMenu::backgroundColourId, 0xffe1e1e1 },
        { juce::PopupMenu::textColourId, 0xff2a2a2a },
        { juce::PopupMenu::highlightedTextColourId, 0xff000000 },
        { juce::PopupMenu::highlightedBackgroundColourId, 0xff94b3d4 },
        { juce::ComboBox::arrowColourId, 0xff000000 },
        { juce::CaretComponent::caretColourId, 0xff808080 },
        { brevin::filledPathButtonPathDownColourId, 0xff697f97 },
        { juce::HyperlinkButton::textColourId, 0xff0000ff },
    };

    for (const auto& [id, argb] : expected)
    {
        SCOPED_TRACE (hex (juce::Colour ((juce::uint32) id)));
        EXPECT_EQ (hex (lookAndFeel.findColour (id)), hex (juce::Colour (argb)));
    }

    // The about and preferences look-and-feel: the same, with the menu highlight in the accent.
    AboutAndPrefsLookAndFeel about;
    EXPECT_EQ (hex (about.findColour (juce::PopupMenu::highlightedBackgroundColourId)), "ff94b3d4");
    EXPECT_EQ (hex (about.findColour (brevin::presetsTableSelectedCellColourId)), "ffacc4dd");
}

TEST (PluginWindowsLookAndFeel, ColourTableFromAGivenAccent)
{
    // Accent 0xff3366cc: brighter (0.3) = (255 - 204 / 1.3, 255 - 153 / 1.3, 255 - 51 / 1.3)
    // truncated = (98, 137, 215) = 0xff6289d7; darker (0.4) = (51, 102, 204) / 1.4 truncated
    // = (36, 72, 145) = 0xff244891.
    const juce::Colour accent (0xff3366cc);
    const auto settings = PluginWindowsLookAndFeel::getWindowsColourSettings (accent);
    ASSERT_EQ (settings.size(), 26u); // the "on" text colour is set twice

    const auto valueOf = [&] (int id)
    {
        juce::uint32 value = 0;

        for (const auto& [settingId, argb] : settings)
            if (settingId == id)
                value = argb; // the last row wins

        return hex (juce::Colour (value));
    };

    EXPECT_EQ (valueOf (juce::TextEditor::focusedOutlineColourId), "ff3366cc");
    EXPECT_EQ (valueOf (juce::TextEditor::highlightColourId), "ff3366cc");
    EXPECT_EQ (valueOf (juce::TreeView::selectedItemBackgroundColourId), "ff3366cc");
    EXPECT_EQ (valueOf (juce::DirectoryContentsDisplayComponent::highlightColourId), "ff3366cc");
    EXPECT_EQ (valueOf (brevin::presetsTableSelectedRowColourId), "ff3366cc");
    EXPECT_EQ (valueOf (juce::PopupMenu::highlightedBackgroundColourId), "ff3366cc");
    EXPECT_EQ (valueOf (brevin::presetsTableSelectedCellColourId), "ff6289d7");
    EXPECT_EQ (valueOf (brevin::filledPathButtonPathDownColourId), "ff244891");
    EXPECT_EQ (valueOf (juce::TextButton::buttonColourId), "ff3c3c3c");
}

//==============================================================================
// Windows: drawing

TEST (PluginWindowsLookAndFeel, ButtonCornersFlattenOnlyOnLeftAndRightConnections)
{
    PluginWindowsLookAndFeel lookAndFeel;
    const juce::Colour colour (0xff3060c0);

    struct Case
    {
        const char* name;
        int edges;
        bool leftFlat, rightFlat;
    };

    // A 100 x 30 button: corner round (6) = 6 from (0.5, 0.5); the pixel (1, 1) lies outside a
    // rounded corner and inside a square one.
    const Case cases[] = {
        { "not connected", 0, false, false },
        { "connected on top only", juce::Button::ConnectedOnTop, false, false },
        { "connected on the bottom only", juce::Button::ConnectedOnBottom, false, false },
        { "connected on the left", juce::Button::ConnectedOnLeft, true, false },
        { "connected on the right", juce::Button::ConnectedOnRight, false, true },
        { "connected on both sides and the top", juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight | juce::Button::ConnectedOnTop, true, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::TextButton button;
        button.setSize (100, 30);
        button.setConnectedEdges (c.edges);
        const auto image = draw (100, 30, [&] (juce::Graphics& g)
                                 { lookAndFeel.drawButtonBackground (g, button, colour, false, false); });

        // Saturation times 0.9 (no keyboard focus).
        const auto fill = colour.withMultipliedSaturation (0.9f);
        EXPECT_TRUE (render::pixelIs (image, 50, 15, fill));
        EXPECT_EQ (image.getPixelAt (1, 1).getAlpha() > 200, c.leftFlat);
        EXPECT_EQ (image.getPixelAt (1, 28).getAlpha() > 200, c.leftFlat);
        EXPECT_EQ (image.getPixelAt (98, 1).getAlpha() > 200, c.rightFlat);
        EXPECT_EQ (image.getPixelAt (98, 28).getAlpha() > 200, c.rightFlat);
    }

    // Down and hover contrast the colour; disabled halves its alpha.
    juce::TextButton button;
    button.setSize (100, 30);
    const auto base = colour.withMultipliedSaturation (0.9f);
    auto image = draw (100, 30, [&] (juce::Graphics& g)
                       { lookAndFeel.drawButtonBackground (g, button, colour, true, false); });
    EXPECT_TRUE (render::pixelIs (image, 50, 15, base.contrasting (0.05f)));
    image = draw (100, 30, [&] (juce::Graphics& g)
                  { lookAndFeel.drawButtonBackground (g, button, colour, true, true); });
    EXPECT_TRUE (render::pixelIs (image, 50, 15, base.contrasting (0.2f)));
    button.setEnabled (false);
    image = draw (100, 30, [&] (juce::Graphics& g)
                  { lookAndFeel.drawButtonBackground (g, button, colour, false, false); });
    EXPECT_TRUE (render::pixelIs (image, 50, 15, base.withAlpha ((juce::uint8) 128)));

    EXPECT_FLOAT_EQ (lookAndFeel.getTextButtonFont (button, 40).getHeight(), 30.0f);
}

TEST (PluginWindowsLookAndFeel, TextEditorOutlineRules)
{
    PluginWindowsLookAndFeel lookAndFeel;
    const juce::Colour outline (0xffb7b7b7);
    const juce::Colour focused (0xff94b3d4);

    juce::Component window;
    window.setLookAndFeel (&lookAndFeel);
    window.setSize (300, 100);
    juce::TextEditor editor, other;
    window.addAndMakeVisible (editor);
    window.addAndMakeVisible (other);
    editor.setBounds (10, 10, 200, 30);
    other.setBounds (10, 50, 200, 30);

    const auto outlineOf = [&]
    { return draw (200, 30, [&] (juce::Graphics& g)
                   { lookAndFeel.drawTextEditorOutline (g, 200, 30, editor); }); };

    // Not focused: the plain outline on its hairline (the middle of the top edge).
    EXPECT_TRUE (render::pixelIs (outlineOf(), 100, 0, outline));

    // Disabled: nothing at all.
    editor.setEnabled (false);
    EXPECT_EQ (litPixels (outlineOf(), { 0, 0, 200, 30 }, 0), 0);
    editor.setEnabled (true);

    // Focused: the accent; focused and read-only: the plain outline again.
    DesktopMouse desktop (window, { 300, 300, 300, 100 });
    editor.grabKeyboardFocus();

    for (int i = 0; i < 50 && ! editor.hasKeyboardFocus (true); ++i)
        runMessageLoop (10);

    ASSERT_TRUE (editor.hasKeyboardFocus (true));
    EXPECT_TRUE (render::pixelIs (outlineOf(), 100, 0, focused));

    editor.setReadOnly (true);
    editor.grabKeyboardFocus();
    runMessageLoop (20);
    EXPECT_TRUE (render::pixelIs (outlineOf(), 100, 0, outline));

    // The background: a rounded fill, and the editor no longer opaque.
    editor.setOpaque (true);
    const auto background = draw (200, 30, [&] (juce::Graphics& g)
                                  { lookAndFeel.fillTextEditorBackground (g, 200, 30, editor); });
    EXPECT_FALSE (editor.isOpaque());
    EXPECT_TRUE (render::pixelIs (background, 100, 15, juce::Colour (0xffe1e1e1)));
    EXPECT_LT (background.getPixelAt (0, 0).getAlpha(), 100);

    window.setLookAndFeel (nullptr);
}

TEST (PluginWindowsLookAndFeel, ComboBoxCornerFollowsItsHeight)
{
    PluginWindowsLookAndFeel lookAndFeel;

    // Corner min (4, 0.2 h): 4 at 20 px, 2 at 10 px. The box's fill and outline reach the pixel
    // (0, 1) only with the smaller corner.
    const auto alphaAtCorner = [&] (int height)
    {
        juce::ComboBox box;
        box.setLookAndFeel (&lookAndFeel);
        box.setSize (120, height);
        const auto image = draw (120, height, [&] (juce::Graphics& g)
                                 { lookAndFeel.drawComboBox (g, 120, height, false, 120 - height, 0, height, height, box); });
        box.setLookAndFeel (nullptr);
        return image.getPixelAt (0, 1).getAlpha();
    };

    EXPECT_LT (alphaAtCorner (20), 100);
    EXPECT_GT (alphaAtCorner (10), 150);
    EXPECT_LT (alphaAtCorner (30), 100); // corner 4 again, not 6

    // The arrow button in the accent, the arrows in the arrow colour.
    juce::ComboBox box;
    box.setLookAndFeel (&lookAndFeel);
    box.setSize (120, 24);
    const auto image = draw (120, 24, [&] (juce::Graphics& g)
                             { lookAndFeel.drawComboBox (g, 120, 24, false, 96, 0, 24, 24, box); });
    EXPECT_TRUE (render::pixelIs (image, 100, 12, juce::Colour (0xff94b3d4)));
    EXPECT_TRUE (render::pixelIs (image, 108, 8, juce::Colours::black, 10)); // upper arrow
    EXPECT_TRUE (render::pixelIs (image, 40, 12, juce::Colours::lightgrey.brighter (0.4f)));

    juce::Label label;
    lookAndFeel.positionComboBoxText (box, label);
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (1, 1, 99, 21));
    box.setLookAndFeel (nullptr);
}

TEST (PluginWindowsLookAndFeel, FramesBordersAndResizers)
{
    PluginWindowsLookAndFeel lookAndFeel;

    // No border: nothing.
    auto image = draw (100, 80, [&] (juce::Graphics& g)
                       { lookAndFeel.drawResizableFrame (g, 100, 80, juce::BorderSize<int> (0)); });
    EXPECT_EQ (litPixels (image, { 0, 0, 100, 80 }, 0), 0);

    // A border of 4: lines near the edges and around the inner area, nothing inside it.
    image = draw (100, 80, [&] (juce::Graphics& g)
                  { lookAndFeel.drawResizableFrame (g, 100, 80, juce::BorderSize<int> (4)); });
    EXPECT_GT (litPixels (image, { 0, 30, 4, 20 }, 0), 0);
    EXPECT_EQ (litPixels (image, { 4, 4, 92, 72 }, 0), 0);

    // The corner resizer: a faint triangle, lighter under the mouse.
    image = draw (20, 20, [&] (juce::Graphics& g)
                  { lookAndFeel.drawCornerResizer (g, 20, 20, false, false); });
    EXPECT_TRUE (render::pixelIs (image, 18, 18, juce::Colour (0x1a000000), 3));
    EXPECT_TRUE (render::pixelIsClear (image, 2, 2));
    image = draw (20, 20, [&] (juce::Graphics& g)
                  { lookAndFeel.drawCornerResizer (g, 20, 20, true, false); });
    EXPECT_TRUE (render::pixelIs (image, 18, 18, juce::Colour (0x1a2a2a2a), 3));
}

TEST (PluginWindowsLookAndFeel, TitleBarClipsALongNameToItsSpace)
{
    PluginWindowsLookAndFeel lookAndFeel;
    juce::DocumentWindow window ("A window name far too long for the little space its title bar leaves",
                                 juce::Colour (0xffd3d3d3), 0, false);
    window.setLookAndFeel (&lookAndFeel);

    // Title space from 20, 120 wide: centred text would start left of it, so it starts at 20 and
    // ends (with an ellipsis) by 140.
    const auto image = draw (300, 24, [&] (juce::Graphics& g)
                             { lookAndFeel.drawDocumentWindowTitleBar (window, g, 300, 24, 20, 120, nullptr, false); });

    // The text (grey, the bar's colour contrasting by 0.4 for a window that is not active):
    // pixels clearly darker than the bar's gradient.
    const auto textPixels = [&] (int x0, int x1)
    {
        auto count = 0;

        for (int y = 2; y < 22; ++y)
            for (int x = x0; x < x1; ++x)
                if (image.getPixelAt (x, y).getBrightness() < 0.65f)
                    ++count;

        return count;
    };

    EXPECT_GT (textPixels (20, 40), 5);
    EXPECT_EQ (textPixels (0, 19), 0);
    EXPECT_EQ (textPixels (141, 300), 0);
    EXPECT_GT (textPixels (120, 141), 0); // the ellipsis or the last letters reach the end

    // Rounded top corners, square bottom ones.
    EXPECT_LT (image.getPixelAt (0, 0).getAlpha(), 100);
    EXPECT_EQ (image.getPixelAt (0, 23).getAlpha(), 255);

    // Nothing for an empty bar.
    const auto empty = draw (300, 24, [&] (juce::Graphics& g)
                             { lookAndFeel.drawDocumentWindowTitleBar (window, g, 300, 0, 20, 120, nullptr, false); });
    EXPECT_EQ (litPixels (empty, { 0, 0, 300, 24 }, 0), 0);

    window.setLookAndFeel (nullptr);
}

//==============================================================================
struct WindowsTickCase
{
    const char* name;
    bool enabled, ticked, down;
    const char* tick; // "black", "grey" or "none"
};

TEST (PluginWindowsLookAndFeel, TickBoxStatesByProbe)
{
    PluginWindowsLookAndFeel lookAndFeel;

    // A 40 x 40 box: q = 5, the tick fitted in (5, 5, 30, 30); the tick shape passes through
    // the box's middle region. A button that changes on release shows the coming state while
    // it is held.
    const WindowsTickCase cases[] = {
        { "ticked", true, true, false, "black" },
        { "unticked", true, false, false, "none" },
        { "disabled, ticked", false, true, false, "grey" },
        { "disabled, unticked", false, false, false, "none" },
        { "held, ticked", true, true, true, "none" },
        { "held, unticked", true, false, true, "black" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::ToggleButton button;
        button.setLookAndFeel (&lookAndFeel); // the accent comes from it
        button.setSize (40, 40);
        button.setEnabled (c.enabled);

        const auto image = draw (40, 40, [&] (juce::Graphics& g)
                                 { lookAndFeel.drawTickBox (g, button, 0.0f, 0.0f, 40.0f, 40.0f, c.ticked, c.enabled, false, c.down); });

        auto black = 0, grey = 0;

        for (int y = 5; y < 35; ++y)
            for (int x = 5; x < 35; ++x)
            {
                if (render::pixelIs (image, x, y, juce::Colours::black, 6))
                    ++black;

                if (render::pixelIs (image, x, y, juce::Colours::grey, 6))
                    ++grey;
            }

        const juce::String expected (c.tick);
        EXPECT_EQ (black > 30, expected == "black") << black;
        EXPECT_EQ (grey > 30, expected == "grey") << grey;

        // The box itself: the accent when ticked (half alpha when disabled), light grey when not.
        const auto middleOfEdge = image.getPixelAt (20, 3);

        if (c.ticked)
            EXPECT_TRUE (render::pixelIs (image, 20, 3, juce::Colour (0xff94b3d4).withAlpha ((juce::uint8) (c.enabled ? 255 : 128)))) << hex (middleOfEdge);
        else
            EXPECT_GT (middleOfEdge.getBrightness(), 0.8f);

        button.setLookAndFeel (nullptr);
    }

    // A button that changes on the press shows its state at rest, held or not.
    for (const auto ticked : { false, true })
    {
        juce::ToggleButton button;
        button.setLookAndFeel (&lookAndFeel);
        button.setTriggeredOnMouseDown (true);
        button.setSize (40, 40);

        for (const auto down : { false, true })
        {
            const auto image = draw (40, 40, [&] (juce::Graphics& g)
                                     { lookAndFeel.drawTickBox (g, button, 0.0f, 0.0f, 40.0f, 40.0f, ticked, true, false, down); });
            EXPECT_EQ (litPixels (image, { 5, 5, 30, 30 }, 0) > 0, true);
            auto black = 0;

            for (int y = 5; y < 35; ++y)
                for (int x = 5; x < 35; ++x)
                    if (render::pixelIs (image, x, y, juce::Colours::black, 6))
                        ++black;

            EXPECT_EQ (black > 30, ticked) << (down ? "held" : "at rest");
        }

        button.setLookAndFeel (nullptr);
    }
}

//==============================================================================
TEST (AboutAndPrefsLookAndFeel, TwoToneBackgroundFlatTabsAndOutlineStrips)
{
    AboutAndPrefsLookAndFeel lookAndFeel;
    EXPECT_EQ (lookAndFeel.getTabButtonOverlap (30), 0);

    juce::DocumentWindow window ("About", juce::Colour (0xffd3d3d3), 0, false);
    const auto background = draw (200, 100, [&] (juce::Graphics& g)
                                  { lookAndFeel.fillResizableWindowBackground (g, 200, 100, {}, window); });
    EXPECT_TRUE (render::pixelIs (background, 100, 25, juce::Colour (0xffd3d3d3).darker (0.15f)));
    EXPECT_TRUE (render::pixelIs (background, 100, 75, juce::Colour (0xffd3d3d3)));

    // Tabs at the top: the strips behind the front tab are one hairline at the top and one at the
    // bottom (half a pixel on a hi-res display).
    for (const auto hiRes : { false, true })
    {
        SCOPED_TRACE (hiRes ? "hi-res" : "normal");
        lookAndFeel.hiResDisplay = hiRes;
        juce::TabbedButtonBar bar (juce::TabbedButtonBar::TabsAtTop);
        bar.setColour (juce::TabbedButtonBar::tabOutlineColourId, juce::Colour (0xff202020));
        bar.setSize (200, 30);
        const auto strips = draw (
            200, 30, [&] (juce::Graphics& g)
            { lookAndFeel.drawTabAreaBehindFrontButton (bar, g, 200, 30); },
            2.0f);
        EXPECT_TRUE (render::pixelIs (strips, 200, 0, juce::Colour (0xff202020)));
        EXPECT_TRUE (render::pixelIs (strips, 200, 59, juce::Colour (0xff202020)));
        EXPECT_EQ (strips.getPixelAt (200, 1).getAlpha() == 255, ! hiRes);
        EXPECT_TRUE (render::pixelIsClear (strips, 200, 30));
    }

    lookAndFeel.hiResDisplay = false;

    // A tab that is not the front one: its colour darkened by 0.1, no left strip, a right one.
    // The strips take the tab button's own outline colour, else the look-and-feel's (not the
    // bar's).
    juce::TabbedButtonBar bar (juce::TabbedButtonBar::TabsAtTop);
    bar.setLookAndFeel (&lookAndFeel);
    bar.setColour (juce::TabbedButtonBar::tabOutlineColourId, juce::Colours::red);
    lookAndFeel.setColour (juce::TabbedButtonBar::tabOutlineColourId, juce::Colour (0xff202020));
    bar.addTab ("Preferences", juce::Colour (0xffd3d3d3), -1);
    bar.addTab ("Tips", juce::Colour (0xffd3d3d3), -1);
    bar.setCurrentTabIndex (0, false);
    bar.setSize (300, 30);

    auto* tab = bar.getTabButton (1);
    const auto image = render::snapshot (*tab);
    const auto area = tab->getActiveArea();
    EXPECT_TRUE (render::pixelIs (image, area.getX() + 3, 15, juce::Colour (0xffd3d3d3).darker (0.1f)));
    EXPECT_TRUE (render::pixelIs (image, area.getX(), 15, juce::Colour (0xffd3d3d3).darker (0.1f)));  // no left strip
    EXPECT_TRUE (render::pixelIs (image, area.getRight() - 1, 15, juce::Colour (0xff202020)));        // right strip
    EXPECT_TRUE (render::pixelIs (image, area.getCentreX(), area.getY(), juce::Colour (0xff202020))); // top strip
    bar.setLookAndFeel (nullptr);
}

} // namespace
