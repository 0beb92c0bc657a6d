/*
 * Renders the plugin's header menu, window controls and preferences tabs in their various states
 * and writes them out as captioned contact sheets to be looked at; the tests set no expectations
 * of their own. Real controls go through pictureOf, while look-and-feel drawing methods that need
 * no live control go through painted, which wraps the call in a component and passes it on to
 * pictureOf. The picture is finished before either helper returns, so the painters can capture
 * locals by reference. A hi-res cell needs two settings that agree: the look-and-feel's
 * hiResDisplay flag and a picture scale of 2.
 */
#include <gtest/gtest.h>

#include "support/RenderHarness.h"

#include "framework/gui/AboutAndPrefsLookAndFeel.h"
#include "framework/gui/PluginHeaderLookAndFeel.h"
#include "framework/gui/PluginWindowsLookAndFeel.h"

#include <functional>
#include <memory>
#include <vector>

namespace
{
namespace render = vantor::test::render;
using Painter = std::function<void (juce::Graphics&, juce::Component&)>;

/** A picture of a component under a look-and-feel, on a background, at a scale. */
juce::Image pictureOf (juce::Component& component, juce::LookAndFeel& lookAndFeel, float scale = 1.0f,
                       juce::Colour background = juce::Colour (0xffd3d3d3), std::function<void()> once = {})
{
    render::PaintedComponent stage ([background] (juce::Graphics& g, juce::Component&)
                                    { g.fillAll (background); });
    // Set on the stage rather than on the component, which finds it through its parent. Doing this
    // before the component is added means it never sits on the stage under the default
    // look-and-feel.
    stage.setLookAndFeel (&lookAndFeel);
    // Leaves a 6 pixel margin on each side: a 90 x 26 button gets a 102 x 38 stage, and the margin
    // shows anything drawn at its very edge against the background.
    stage.setSize (component.getWidth() + 12, component.getHeight() + 12);
    stage.addAndMakeVisible (component);
    component.setTopLeftPosition (6, 6);

    // What must come after the component is shown (a button resets its state when it becomes
    // visible).
    if (once)
        once();

    auto image = render::snapshot (stage, scale);
    // The caller owns the component and may picture it again, as the tab bar cells do, so it
    // leaves the stage before the stage is destroyed.
    stage.removeChildComponent (&component);
    stage.setLookAndFeel (nullptr);
    return image;
}

// The painter draws in the wrapped component's own coordinates, so (0, 0) is its corner inside the
// margin and w and h are unscaled sizes. Sizes repeated inside a painter must match the ones
// passed here.
juce::Image painted (int w, int h, juce::LookAndFeel& lookAndFeel, Painter painter, float scale = 1.0f,
                     juce::Colour background = juce::Colour (0xffd3d3d3))
{
    render::PaintedComponent component (std::move (painter));
    component.setSize (w, h);
    return pictureOf (component, lookAndFeel, scale, background);
}

/** The windows' controls in their states, under one look-and-feel at one scale. */
void addWindowsCells (std::vector<render::SheetCell>& cells, brevin::PluginWindowsLookAndFeel& lookAndFeel,
                      float scale, const juce::String& suffix)
{
    const auto add = [&] (const juce::String& caption, juce::Image image)
    { cells.push_back ({ caption + suffix, image }); };

    // The edge flags are cast to int so that every tuple has the same type, which the braced list
    // needs.
    for (const auto& [name, state, enabled, edges] :
         { std::tuple { "button", juce::Button::buttonNormal, true, 0 },
           std::tuple { "button, hover", juce::Button::buttonOver, true, 0 },
           std::tuple { "button, down", juce::Button::buttonDown, true, 0 },
           std::tuple { "button, disabled", juce::Button::buttonNormal, false, 0 },
           std::tuple { "button, connected right", juce::Button::buttonNormal, true, (int) juce::Button::ConnectedOnRight },
           std::tuple { "button, connected top", juce::Button::buttonNormal, true, (int) juce::Button::ConnectedOnTop } })
    {
        juce::TextButton button ("Save");
        button.setSize (90, 26);
        button.setEnabled (enabled);
        // Connecting an edge does not always square its corners: drawButtonBackground is expected
        // to flatten them for left and right connections, so the "connected top" button stays
        // round.
        button.setConnectedEdges (edges);
        // The state is copied with "state = state" because a C++17 lambda cannot capture a
        // structured binding by its name.
        add (name, pictureOf (button, lookAndFeel, scale, juce::Colour (0xffd3d3d3), [&button, state = state]
                              { button.setState (state); }));
    }

    // The held cells read the other way round: drawTickBox shows the state that a release would
    // bring, so "tick, off, held" carries a tick and "tick, on, held" has none.
    for (const auto& [name, ticked, enabled, state] :
         { std::tuple { "tick, on", true, true, juce::Button::buttonNormal },
           std::tuple { "tick, off", false, true, juce::Button::buttonNormal },
           std::tuple { "tick, on, hover", true, true, juce::Button::buttonOver },
           std::tuple { "tick, off, held", false, true, juce::Button::buttonDown },
           std::tuple { "tick, on, held", true, true, juce::Button::buttonDown },
           std::tuple { "tick, on, disabled", true, false, juce::Button::buttonNormal } })
    {
        juce::ToggleButton toggle ("Option");
        toggle.setColour (juce::ToggleButton::textColourId, juce::Colours::black);
        toggle.setSize (110, 24);
        toggle.setToggleState (ticked, juce::dontSendNotification);
        toggle.setEnabled (enabled);
        add (name, pictureOf (toggle, lookAndFeel, scale, juce::Colour (0xffd3d3d3), [&toggle, state = state]
                              { toggle.setState (state); }));
    }

    for (const auto& [name, enabled] : { std::pair { "text editor", true }, std::pair { "text editor, disabled", false } })
    {
        juce::TextEditor editor;
        editor.setSize (140, 24);
        editor.setEnabled (enabled);
        // The text after the editor is under the look-and-feel: an editor keeps the colour its
        // text was written in.
        add (name, pictureOf (editor, lookAndFeel, scale, juce::Colour (0xffd3d3d3), [&editor]
                              { editor.setText ("Preset name", false); }));
    }

    for (const auto& [name, enabled] : { std::pair { "combo box", true }, std::pair { "combo box, disabled", false } })
    {
        juce::ComboBox box;
        box.addItem ("Factory", 1);
        box.addItem ("User", 2);
        // The items must exist before one is selected. Ids start at 1 because JUCE keeps 0 for
        // "nothing selected".
        box.setSelectedId (2, juce::dontSendNotification);
        box.setSize (140, 22);
        box.setEnabled (enabled);
        add (name, pictureOf (box, lookAndFeel, scale));
    }

    add ("resizer", painted (
                        20, 20, lookAndFeel, [&lookAndFeel] (juce::Graphics& g, juce::Component&)
                        { lookAndFeel.drawCornerResizer (g, 20, 20, false, false); },
                        scale));
    // The hover flag is the first of the two booleans, the second being dragging. Expect a slight
    // difference from the cell before: the faint triangle goes from 0x1a000000 to 0x1a2a2a2a.
    add ("resizer, hover", painted (
                               20, 20, lookAndFeel, [&lookAndFeel] (juce::Graphics& g, juce::Component&)
                               { lookAndFeel.drawCornerResizer (g, 20, 20, true, false); },
                               scale));
    // The border of 4 leaves an inner area of 112 x 62 that the frame does not touch, so the
    // darker background shows through there.
    add ("frame, border 4", painted (
                                120, 70, lookAndFeel, [&lookAndFeel] (juce::Graphics& g, juce::Component&)
                                { lookAndFeel.drawResizableFrame (g, 120, 70, juce::BorderSize<int> (4)); },
                                scale, juce::Colour (0xff707070)));

    // Serves as an argument to the drawing methods. It has no title bar buttons and is not added
    // to the desktop, so it never becomes the active window.
    juce::DocumentWindow window ("Presets browser", juce::Colour (0xffd3d3d3), 0, false);
    add ("window background and border", painted (
                                             160, 70, lookAndFeel, [&] (juce::Graphics& g, juce::Component&)
                                             {
                                                      // The fill comes first, since it would cover the
                                                      // border if drawn after it.
                                                      lookAndFeel.fillResizableWindowBackground (g, 160, 70, {}, window);
                                                      lookAndFeel.drawResizableWindowBorder (g, 160, 70, {}, window); },
                                             scale, juce::Colour (0xff505050)));
    // The title space starts at 30 and is 160 wide, so the text has x from 30 to 190 of the 220
    // pixel bar.
    add ("title bar (inactive)", painted (
                                     220, 24, lookAndFeel, [&] (juce::Graphics& g, juce::Component&)
                                     { lookAndFeel.drawDocumentWindowTitleBar (window, g, 220, 24, 30, 160, nullptr, false); },
                                     scale, juce::Colour (0xff505050)));

    juce::DocumentWindow longName ("A window name far too long for its title bar", juce::Colour (0xffd3d3d3), 0, false);
    add ("title bar, long name", painted (
                                     220, 24, lookAndFeel, [&] (juce::Graphics& g, juce::Component&)
                                     { lookAndFeel.drawDocumentWindowTitleBar (longName, g, 220, 24, 30, 160, nullptr, false); },
                                     scale, juce::Colour (0xff505050)));

    // Cleared to transparent on creation, so the bar shows around the disc.
    juce::Image icon (juce::Image::ARGB, 16, 16, true);
    {
        // The inner scope ends the graphics context, and with it any pending drawing, before the
        // icon is used.
        juce::Graphics g (icon);
        g.setColour (juce::Colour (0xff3366cc));
        g.fillEllipse (1.0f, 1.0f, 14.0f, 14.0f);
    }
    add ("title bar, icon, on the left", painted (
                                             220, 24, lookAndFeel, [&] (juce::Graphics& g, juce::Component&)
                                             { lookAndFeel.drawDocumentWindowTitleBar (window, g, 220, 24, 30, 160, &icon, true); },
                                             scale, juce::Colour (0xff505050)));
}

//==============================================================================
TEST (WindowLookAndFeelsContactSheet, HeaderMenu)
{
    std::vector<render::SheetCell> cells;

    // The menu font is a thirtieth of the editor height and at least 11: 318 gives 10.6, raised to
    // 11, 450 gives 15 and 900 gives 30.
    for (const auto height : { 318, 450, 900 })
    {
        brevin::PluginHeaderLookAndFeel lookAndFeel;
        // Must precede the measuring below, because the menu font is worked out from this height.
        lookAndFeel.referenceHeight = height;

        const juce::StringArray items { "Save", "Save as...", "Rename", "Delete" };
        int itemW = 0, itemH = 0;
        // Measures the item with the longest text, so that one width serves all rows; -1 asks for
        // no standard item height.
        lookAndFeel.getIdealPopupMenuItemSize ("Save as...", false, -1, itemW, itemH);
        const auto width = itemW + 40;
        const auto sectionH = itemH;
        // One header, four rows and 8 spare pixels: with itemH 20 that is 20 + 80 + 8 = 108. The 4
        // is the number of items, so a longer list needs it raised or its last rows fall outside
        // the picture.
        const auto totalH = sectionH + 4 * itemH + 8;

        cells.push_back ({ "header menu, editor " + juce::String (height) + " high",
                           painted (
                               width, totalH, lookAndFeel, [&] (juce::Graphics& g, juce::Component&)
                               {
                                        lookAndFeel.drawPopupMenuBackground (g, width, totalH);
                                        lookAndFeel.drawPopupMenuSectionHeader (g, { 0, 0, width, sectionH }, "USER Presets:");
                                        auto y = sectionH;

                                        for (int i = 0; i < items.size(); ++i)
                                        {
                                            // The index picks the state: "Save" is ticked, "Save
                                            // as..." highlighted, "Rename" plain and "Delete"
                                            // inactive.
                                            lookAndFeel.drawPopupMenuItem (g, { 0, y, width, itemH }, false, i != 3, i == 1, i == 0,
                                                                           false, items[i], {}, nullptr, nullptr);
                                            y += itemH;
                                        } },
                               1.0f, juce::Colour (0xff303030)) });
    }

    render::writePng (render::contactSheet (cells, 3), "window-look-and-feels", "header-menu");
}

TEST (WindowLookAndFeelsContactSheet, WindowsControlsNormalAndHiRes)
{
    brevin::PluginWindowsLookAndFeel normal;
    brevin::PluginWindowsLookAndFeel hiRes;
    hiRes.hiResDisplay = true;

    std::vector<render::SheetCell> cells;
    addWindowsCells (cells, normal, 1.0f, "");
    // Taken between the two passes, so it is the size of one set. Both passes add the same cells
    // in the same order, which makes cells[i + perRow] the hi-res twin of cells[i]: with 23 cells
    // a set, 0 pairs with 23. A cell added for one scale alone would break the pairing.
    const auto perRow = cells.size();
    addWindowsCells (cells, hiRes, 2.0f, ", hi-res x2");

    // Normal and hi-res side by side.
    std::vector<render::SheetCell> sideBySide;

    for (size_t i = 0; i < perRow; ++i)
    {
        sideBySide.push_back (cells[i]);
        sideBySide.push_back (cells[i + perRow]);
    }

    render::writePng (render::contactSheet (sideBySide, 4), "window-look-and-feels", "windows");
}

TEST (WindowLookAndFeelsContactSheet, AboutAndPreferences)
{
    std::vector<render::SheetCell> cells;

    for (const auto hiRes : { false, true })
    {
        brevin::AboutAndPrefsLookAndFeel lookAndFeel;
        lookAndFeel.hiResDisplay = hiRes;
        // The outline colour is needed here as well as on the bar: the tab buttons' strips look it
        // up in the look-and-feel and not in the bar, while the area behind the front tab uses the
        // bar's.
        lookAndFeel.setColour (juce::TabbedButtonBar::tabOutlineColourId, juce::Colour (0xff808080));
        const auto scale = hiRes ? 2.0f : 1.0f;
        const juce::String suffix (hiRes ? ", hi-res x2" : "");

        juce::DocumentWindow window ("Preferences", juce::Colour (0xffd3d3d3), 0, false);
        cells.push_back ({ "window background" + suffix,
                           painted (
                               240, 120, lookAndFeel, [&] (juce::Graphics& g, juce::Component&)
                               { lookAndFeel.fillResizableWindowBackground (g, 240, 120, {}, window); },
                               scale, juce::Colour (0xff505050)) });

        juce::TabbedButtonBar bar (juce::TabbedButtonBar::TabsAtTop);
        bar.setColour (juce::TabbedButtonBar::tabOutlineColourId, juce::Colour (0xff808080));

        // An index of -1 appends, so the tabs keep this order.
        for (const auto* name : { "About", "Preferences", "Tips" })
            bar.addTab (name, juce::Colour (0xffd3d3d3), -1);

        // Comes after the tabs are added, as an index without a tab selects none. Index 1 is
        // "Preferences", which has a neighbour on each side; false sends no change message.
        bar.setCurrentTabIndex (1, false);
        bar.setSize (300, 30);
        cells.push_back ({ "tabs, front in the middle" + suffix, pictureOf (bar, lookAndFeel, scale, juce::Colour (0xffb3b3b3)) });

        // The bar is reused with its tabs and selection. Disabling it also disables the tab
        // buttons, as a JUCE component counts as enabled only if its parents are.
        bar.setEnabled (false);
        cells.push_back ({ "tabs, disabled" + suffix, pictureOf (bar, lookAndFeel, scale, juce::Colour (0xffb3b3b3)) });
    }

    render::writePng (render::contactSheet (cells, 3), "window-look-and-feels", "about-and-preferences");
}

} // namespace
