/*
 * Draws the plug-in's controls in both themes and writes labelled contact-sheet PNGs for viewing;
 * no colour is asserted here. Each test calls sheet(), which creates the four look-and-feels,
 * takes real widgets through their states and collects the pictures in five groups, written at the
 * end. Snapshots can be transparent, so helpers first lay them on a flat theme colour. The states
 * share the same widgets and parameters, so the order matters: a flag, property or value that is
 * set for one picture is undone before a picture that must not show it. Hover and menu pictures
 * use the real mouse and a running message loop, so they need a desktop.
 */
#include <gtest/gtest.h>

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/Fader.h"
#include "framework/gui/FilledPathButton.h"
#include "framework/gui/Toggle.h"
#include "plugin/editor/ArrowTextButtonLookAndFeel.h"
#include "plugin/editor/CorvaleLookAndFeel.h"
#include "plugin/editor/CorvaleThemeColours.h"
#include "plugin/editor/CorvaleTogglesLookAndFeel.h"
#include "plugin/editor/CorvaleTransparentButtonLookAndFeel.h"
#include "support/DesktopMouse.h"
#include "support/MessagePump.h"
#include "support/RenderHarness.h"
#include "support/TestEditorServices.h"
#include "support/WidgetFixtures.h"

namespace
{
namespace render = vantor::test::render;
using juce::Colour;
using Edge = juce::Button::ConnectedEdgeFlags;

/** What the controls sit on in each theme: the backdrop's module blocks. */
Colour moduleColour (bool dark)
{
    // Opaque, so that translucent drawing blends as it would on the panel: a disabled dark knob's
    // track, 0x20 at alpha 128, becomes (32 x 128 + 22 x 127) / 255 = 27, or 0x1b.
    return Colour (dark ? 0xff161616 : 0xffa2a2a2);
}

/** The backdrop's background, under the column titles and the value bubble. */
Colour backdrop (bool dark)
{
    // The contrast with the module blocks is reversed: the backdrop is the lighter of the two in
    // the dark theme and the darker in the light one, so a picture on the wrong one misjudges the
    // text's legibility.
    return Colour (dark ? 0xff999999 : 0xff333333);
}

/** A snapshot of a component at a scale on a plain colour. */
juce::Image onColour (juce::Component& component, Colour colour, float scale = 2.0f)
{
    const auto picture = render::snapshot (component, scale);
    // The size comes from the snapshot, which is already scaled, so it is drawn pixel for pixel: a
    // 140 x 24 label at scale 2 gives a 280 x 48 picture.
    juce::Image image (juce::Image::ARGB, picture.getWidth(), picture.getHeight(), true);
    juce::Graphics g (image);
    g.fillAll (colour);
    g.drawImageAt (picture, 0, 0);
    return image;
}

/** A snapshot of a control on the module blocks' colour. */
juce::Image onBackground (juce::Component& component, bool dark, float scale = 2.0f)
{
    const auto picture = render::snapshot (component, scale);
    juce::Image image (juce::Image::ARGB, picture.getWidth(), picture.getHeight(), true);
    juce::Graphics g (image);
    g.fillAll (moduleColour (dark));
    g.drawImageAt (picture, 0, 0);
    return image;
}

// A right-pointing triangle in a 10 x 10 box, with its tip halfway down at (10, 5).
juce::Path playIcon()
{
    juce::Path path;
    path.addTriangle (0.0f, 0.0f, 10.0f, 5.0f, 0.0f, 10.0f);
    return path;
}

/** A desktop window holding one component, with the real mouse over a point of it. */
juce::Image hovered (juce::Component& component, juce::Point<int> at, bool dark, float scale = 2.0f)
{
    juce::Component window;
    // The component may inherit its look from its present parent. The window takes over that look
    // before the move, because the move would otherwise change how the component is drawn.
    window.setLookAndFeel (&component.getLookAndFeel());
    auto* oldParent = component.getParentComponent();
    // Parent and bounds are read before addAndMakeVisible, which takes the component out of its
    // old parent.
    const auto oldBounds = component.getBounds();
    window.addAndMakeVisible (component);
    // At the window's origin, the point "at" means the same in the component's and the window's
    // coordinates.
    component.setTopLeftPosition (0, 0);

    juce::Image image;
    {
        // The snapshot has to be taken inside this scope, while the mouse object still holds the
        // pointer over the component.
        vantor::test::DesktopMouse mouse (window, { 300, 300, component.getWidth(), component.getHeight() });
        mouse.moveTo (at);
        mouse.settle (60);
        image = onBackground (component, dark, scale);
    }

    window.removeChildComponent (&component);
    // A component without a parent stays without one, as with the widgets passed in here. One with
    // a parent goes back on top of its siblings, since addChildComponent appends it. The bounds
    // follow last, because they are relative to the parent.
    if (oldParent != nullptr)
        oldParent->addChildComponent (component);
    component.setBounds (oldBounds);
    window.setLookAndFeel (nullptr);
    return image;
}

// The fixture base supplies the processor and param() that the parameter widgets are built on.
class CorvaleLookAndFeelsSheet : public vantor::test::WidgetFixture
{
protected:
    // Builds one theme's pictures from start to end. The look-and-feels are declared before the
    // widgets and so outlive them; JUCE asserts when a look-and-feel is destroyed while a
    // component still refers to it, which is also why the blocks below reset theirs to nullptr.
    void sheet (bool dark)
    {
        const auto theme = dark ? darkTheme : lightTheme;
        const juce::String name = dark ? "dark" : "light";

        CorvaleLookAndFeel editorLookAndFeel;
        setThemeColours (editorLookAndFeel, theme);
        // This look takes its theme in the constructor; the other three get theirs from
        // setThemeColours.
        CorvaleTogglesLookAndFeel togglesLookAndFeel (dark);
        CorvaleTransparentButtonLookAndFeel noteMenusLookAndFeel;
        setThemeColours (noteMenusLookAndFeel, theme);
        ArrowTextButtonLookAndFeel filterTypeLookAndFeel;
        setThemeColours (filterTypeLookAndFeel, theme);

        std::vector<render::SheetCell> knobs, labels, toggles, buttons, others;

        //==========================================================================
        // Knobs, in a parameter widget (so that freezing shows).
        {
            auto fader = std::make_unique<brevin::Fader> (*processor, "mix", juce::Slider::RotaryHorizontalVerticalDrag);
            fader->setLookAndFeel (&editorLookAndFeel);
            fader->setSize (64, 64);
            param ("mix").setValue (brevin::ParamChangeSource::host, nullptr, 70.0);
            // Called after each setValue, so that the slider holds the new value before the next
            // snapshot is drawn.
            fader->updateFromParam();

            knobs.push_back ({ "idle", onBackground (*fader, dark) });
            knobs.push_back ({ "hot", hovered (*fader, { 32, 32 }, dark) });

            // The flag is looked up when the knob is painted, so the next snapshot shows it
            // without updateFromParam.
            param ("mix").frozen = true;
            knobs.push_back ({ "frozen", onBackground (*fader, dark) });
            // Disabled while still frozen: the frozen arc keeps its full alpha, whereas the plain
            // disabled arc two pictures on has half. The knob is enabled again afterwards for the
            // remaining pictures.
            fader->setEnabled (false);
            knobs.push_back ({ "frozen disabled", onBackground (*fader, dark) });
            param ("mix").frozen = false;
            knobs.push_back ({ "disabled", onBackground (*fader, dark) });
            fader->setEnabled (true);

            auto* slider = &fader->getSlider();
            // With this property the arc runs between the default and the value instead of from
            // the start of the range, so at the default itself there is no arc.
            slider->getProperties().set ("centered", true);
            knobs.push_back ({ "centred", onBackground (*fader, dark) });
            param ("mix").setValue (brevin::ParamChangeSource::host, nullptr, 50.0);
            fader->updateFromParam();
            knobs.push_back ({ "centred at default", onBackground (*fader, dark) });
            // Removed before "reverse" is set, so that the next picture shows one mode alone. The
            // value also returns to 70, since the previous picture moved it to 50.
            slider->getProperties().remove ("centered");
            slider->getProperties().set ("reverse", true);
            param ("mix").setValue (brevin::ParamChangeSource::host, nullptr, 70.0);
            fader->updateFromParam();
            knobs.push_back ({ "reverse", onBackground (*fader, dark) });
            slider->getProperties().remove ("reverse");

            // Two sizes, because the stroke follows the knob's size in whole steps: a 40 px knob
            // has t = ceil (40 / 25) = 2, inset ceil (3.2) + 2 = 6 and a body of 40 - 12 = 28; a
            // 100 px knob has t = 4, inset 12 and a body of 76.
            fader->setSize (40, 40);
            knobs.push_back ({ "40 px", onBackground (*fader, dark) });
            fader->setSize (100, 100);
            knobs.push_back ({ "100 px", onBackground (*fader, dark) });
            fader->setLookAndFeel (nullptr);
        }

        //==========================================================================
        // Labels.
        {
            juce::Component parent;
            // The look is set on the parent and the label inherits it. Text is 0.7 of the label's
            // height, so 24 px gives a font of 16.8.
            parent.setLookAndFeel (&editorLookAndFeel);
            parent.setSize (140, 24);
            juce::Label label;
            parent.addAndMakeVisible (label);
            label.setBounds (0, 0, 140, 24);
            label.setJustificationType (juce::Justification::centred);

            label.setText ("Feedback", juce::dontSendNotification);
            labels.push_back ({ "label", onBackground (label, dark) });
            label.getProperties().set ("title", true);
            label.setText ("LEFT DELAY", juce::dontSendNotification);
            // On the module blocks the light theme's title, 0xa4 grey on 0xa2, would hardly show.
            labels.push_back ({ "title (on the backdrop)", onColour (label, backdrop (dark)) });
            // Without this the disabled picture would show the title colour, not the ordinary text
            // colour, at the disabled alpha of 0.4.
            label.getProperties().remove ("title");
            label.setEnabled (false);
            label.setText ("Disabled", juce::dontSendNotification);
            labels.push_back ({ "disabled", onBackground (label, dark) });
            parent.removeChildComponent (&label);
            parent.setLookAndFeel (nullptr);
        }

        //==========================================================================
        // Toggles: icon toggles in their states, text tabs joined on each side, tap buttons.
        {
            auto toggle = std::make_unique<brevin::Toggle> (*processor, "enabled", playIcon(), false);
            toggle->setLookAndFeel (&togglesLookAndFeel);
            toggle->setSize (22, 22);
            auto& button = *toggle->getButton();

            param ("enabled").setValue (brevin::ParamChangeSource::host, nullptr, 0.0);
            toggle->updateFromParam();
            toggles.push_back ({ "icon off", onBackground (*toggle, dark, 3.0f) });
            toggles.push_back ({ "icon hover", hovered (*toggle, { 11, 11 }, dark, 3.0f) });
            param ("enabled").setValue (brevin::ParamChangeSource::host, nullptr, 1.0);
            toggle->updateFromParam();
            toggles.push_back ({ "icon on", onBackground (*toggle, dark, 3.0f) });
            // The parameter is still at 1, so both this and the disabled picture show the toggle
            // switched on.
            param ("enabled").frozen = true;
            toggles.push_back ({ "icon frozen", onBackground (*toggle, dark, 3.0f) });
            param ("enabled").frozen = false;
            toggle->setEnabled (false);
            toggles.push_back ({ "icon disabled", onBackground (*toggle, dark, 3.0f) });
            juce::ignoreUnused (button);
            toggle->setLookAndFeel (nullptr);

            // The two tabs are drawn in one snapshot of their parent, as the join between them
            // would not show in separate pictures. They meet at x = 60, and each names the edge it
            // shares with the other.
            juce::Component row;
            row.setLookAndFeel (&togglesLookAndFeel);
            row.setSize (120, 22);
            juce::TextButton free ("Free"), sync ("Sync"), tap ("TAP");
            row.addAndMakeVisible (free);
            row.addAndMakeVisible (sync);
            free.setBounds (0, 0, 60, 22);
            sync.setBounds (60, 0, 60, 22);
            free.setConnectedEdges (Edge::ConnectedOnRight);
            sync.setConnectedEdges (Edge::ConnectedOnLeft);
            // One tab on and one off, so that the sheet shows both fills side by side at the join.
            sync.setToggleState (true, juce::dontSendNotification);
            toggles.push_back ({ "tabs joined", onBackground (row, dark) });

            juce::Component column;
            column.setLookAndFeel (&togglesLookAndFeel);
            column.setSize (60, 44);
            juce::TextButton upper ("Up"), lower ("Down");
            column.addAndMakeVisible (upper);
            column.addAndMakeVisible (lower);
            upper.setBounds (0, 0, 60, 22);
            lower.setBounds (0, 22, 60, 22);
            upper.setConnectedEdges (Edge::ConnectedOnBottom);
            lower.setConnectedEdges (Edge::ConnectedOnTop);
            toggles.push_back ({ "joined top/bottom", onBackground (column, dark) });

            tap.setLookAndFeel (&togglesLookAndFeel);
            tap.setSize (50, 22);
            toggles.push_back ({ "tap", onBackground (tap, dark) });
            toggles.push_back ({ "tap hover", hovered (tap, { 25, 11 }, dark) });
            // Sets the pressed look directly, without a mouse click. It goes back to normal before
            // the button is disabled, so that the last picture does not start from a pressed one.
            tap.setState (juce::Button::buttonDown);
            toggles.push_back ({ "tap down", onBackground (tap, dark) });
            tap.setState (juce::Button::buttonNormal);
            tap.setEnabled (false);
            toggles.push_back ({ "tap disabled", onBackground (tap, dark) });
            tap.setLookAndFeel (nullptr);

            // Takes the buttons out without deleting them; they are local objects of this block.
            row.removeAllChildren();
            column.removeAllChildren();
            row.setLookAndFeel (nullptr);
            column.setLookAndFeel (nullptr);
        }

        //==========================================================================
        // Note-menu buttons and the filter-type button.
        {
            juce::TextButton note ("1/8D");
            note.setLookAndFeel (&noteMenusLookAndFeel);
            note.setSize (60, 20);
            buttons.push_back ({ "note", onBackground (note, dark) });
            buttons.push_back ({ "note hover", hovered (note, { 30, 10 }, dark) });
            note.setToggleState (true, juce::dontSendNotification);
            buttons.push_back ({ "note on", onBackground (note, dark) });
            note.setLookAndFeel (nullptr);

            juce::TextButton filter ("Low Pass");
            filter.setLookAndFeel (&filterTypeLookAndFeel);
            filter.setSize (100, 20);
            // The themes' button colour is transparent: text and arrow only, as the panel shows
            // it unless it gives the button a fill; one picture with a fill shows the outline.
            buttons.push_back ({ "filter type", onBackground (filter, dark) });
            // Set on the button itself, so it overrides the look's transparent colour. The fill
            // stays for the rest of this button's pictures, and the one above is the single
            // picture without it.
            filter.setColour (juce::TextButton::buttonColourId, Colour (dark ? 0xff303030 : 0xff8a8a8a));
            buttons.push_back ({ "filter with a fill", onBackground (filter, dark) });
            buttons.push_back ({ "filter hover", hovered (filter, { 50, 10 }, dark) });
            filterTypeLookAndFeel.hiResDisplay = true;
            buttons.push_back ({ "filter hi-res (fill)", onBackground (filter, dark) });
            // Reset at once, because the same look-and-feel also draws the pictures that follow,
            // including those of the framed button.
            filterTypeLookAndFeel.hiResDisplay = false;
            filter.setState (juce::Button::buttonDown);
            buttons.push_back ({ "filter down", onBackground (filter, dark) });
            filter.setState (juce::Button::buttonNormal);
            filter.setEnabled (false);
            buttons.push_back ({ "filter disabled", onBackground (filter, dark) });
            filter.setLookAndFeel (nullptr);

            // In a parameter widget whose parameter is frozen: the text's hue turned.
            auto* framed = new juce::TextButton ("Low Pass");
            brevin::Toggle widget (*processor, "link", framed, false);
            widget.setSize (100, 20);
            framed->setLookAndFeel (&filterTypeLookAndFeel);
            param ("link").frozen = true;
            buttons.push_back ({ "filter frozen", onBackground (widget, dark) });
            widget.setEnabled (false);
            buttons.push_back ({ "filter frozen disabled", onBackground (widget, dark) });
            // The parameter belongs to the fixture's processor and outlives this widget, so the
            // flag is not left set.
            param ("link").frozen = false;
            framed->setLookAndFeel (nullptr);
        }

        //==========================================================================
        // Resizer, value bubble, an opened menu.
        {
            render::PaintedComponent corner ([&] (juce::Graphics& g, juce::Component& c)
                                             { editorLookAndFeel.drawCornerResizer (g, c.getWidth(), c.getHeight(), false, false); });
            corner.setSize (16, 16);
            others.push_back ({ "resizer", onBackground (corner, dark, 3.0f) });

            others.push_back ({ "value bubble", bubblePicture (editorLookAndFeel, dark) });
            others.push_back ({ "menu", menuPicture (editorLookAndFeel, dark) });
        }

        for (auto* group : { &knobs, &labels, &toggles, &buttons, &others })
        {
            // The order must match the index chain below: &toggles gives 2, hence "toggles", and
            // the dark sheet is named "toggles-dark". The theme suffix keeps the two tests from
            // writing over each other's pictures.
            static const char* names[] = { "knobs", "labels", "toggles", "buttons", "others" };
            const auto index = (size_t) (group == &knobs ? 0 : group == &labels ? 1
                                                           : group == &toggles  ? 2
                                                           : group == &buttons  ? 3
                                                                                : 4);
            // A failure here returns from sheet() at once, so the groups after the empty one are
            // not written.
            ASSERT_FALSE (group->empty());
            render::writePng (render::contactSheet (*group, 5), "product-look-and-feel",
                              juce::String (names[index]) + "-" + name);
        }
    }

    /** A value bubble over a knob-sized target in a 900 x 450 editor. */
    juce::Image bubblePicture (CorvaleLookAndFeel& lookAndFeel, bool dark)
    {
        // A minimal value bubble that takes its font from the look-and-feel under test, for both
        // its size and its text, so that the measured box fits what is drawn.
        struct Bubble : juce::BubbleComponent
        {
            void getContentSize (int& w, int& h) override
            {
                const auto font = font_();
                // The centred text gets 6 px on each side and 3 px above and below. In a 450 px
                // high editor the font is 11, so the content is 17 px high.
                w = (int) font.getStringWidthFloat (text) + 12;
                h = (int) font.getHeight() + 6;
            }

            void paintContent (juce::Graphics& g, int w, int h) override
            {
                g.setColour (findColour (juce::TooltipWindow::textColourId));
                g.setFont (font_());
                g.drawText (text, 0, 0, w, h, juce::Justification::centred);
            }

            juce::Font font_()
            {
                // Falls back to a plain 12 px font when the inherited look is of another type or
                // no target is set, so the cast needs no check elsewhere.
                auto* lf = dynamic_cast<CorvaleLookAndFeel*> (&getLookAndFeel());
                return lf != nullptr && target != nullptr ? lf->getPopupBubbleFont (*this, *target) : juce::Font (12.0f);
            }

            juce::String text { "0.330 sec" };
            juce::Component* target = nullptr;
        };

        vantor::test::TestEditorServices editor (900, 450);
        editor.setLookAndFeel (&lookAndFeel);
        juce::Component knob;
        // The knob must be inside the editor: the bubble font is scaled from the height of the
        // editor around the target, and outside one it would be 20 instead of 11.
        editor.addAndMakeVisible (knob);
        knob.setBounds (60, 80, 40, 40);

        Bubble bubble;
        bubble.target = &knob;
        // Added before setPosition, which asks for the content size and therefore the font.
        // Without the editor as parent, the bubble would not yet inherit the look and would be
        // measured with the fallback font.
        editor.addAndMakeVisible (bubble);
        bubble.setAllowedPlacement (juce::BubbleComponent::above);
        // A gap of 2 px to the knob and an arrow of 10 px. Above is the one placement allowed, and
        // the knob's top at y = 80 leaves room for it.
        bubble.setPosition (&knob, 2, 10);

        // The bubble at scale 3 on the backdrop, with a margin.
        const auto picture = render::snapshot (bubble, 3.0f);
        // 60 px more each way leaves 30 px on each side, which is 10 px at the bubble's own scale.
        juce::Image image (juce::Image::ARGB, picture.getWidth() + 60, picture.getHeight() + 60, true);
        {
            juce::Graphics g (image);
            g.fillAll (backdrop (dark));
            g.drawImageAt (picture, 30, 30);
        }

        editor.removeAllChildren();
        editor.setLookAndFeel (nullptr);
        return image;
    }

    /** A real pop-up menu drawn by the look-and-feel, with the pointer on its second item. */
    juce::Image menuPicture (CorvaleLookAndFeel& lookAndFeel, bool dark)
    {
        juce::Component menuHost;
        menuHost.setLookAndFeel (&lookAndFeel);
        // Sets the menu font, which is 11 px at this reference height.
        lookAndFeel.referenceHeight = 450;

        juce::PopupMenu menu;
        menu.setLookAndFeel (&lookAndFeel);
        menu.addSectionHeader ("FACTORY Presets:");
        menu.addItem (1, "Tape Echo");
        menu.addItem (2, "Ping Pong");
        // Enabled and ticked; the next item is disabled. Together with the header, separator and
        // submenu, the picture covers the different kinds of row.
        menu.addItem (3, "Dub Space", true, true);
        menu.addItem (4, "Disabled item", false);
        menu.addSeparator();
        juce::PopupMenu sub;
        // JUCE shows a submenu entry as inactive when the submenu is empty, so it needs an item
        // although it is not opened.
        sub.addItem (10, "Inside");
        menu.addSubMenu ("Bank", sub);

        juce::Image image;
        {
            vantor::test::DesktopMouse mouse (menuHost, { 200, 200, 200, 40 });
            juce::Component* window = nullptr;

            // A menu closes itself while no window of the process has the keyboard focus: the
            // host takes it (another test process may take it back meanwhile: try again).
            for (int attempt = 0; attempt < 3 && window == nullptr; ++attempt)
            {
                menuHost.setWantsKeyboardFocus (true);
                menuHost.grabKeyboardFocus();
                vantor::test::pumpMessagesUntil ([]
                                                 { return juce::Process::isForegroundProcess(); },
                                                 500);

                // Returns without waiting for a choice. The message loop then runs for a while
                // before the search, so that a menu which closes itself for lack of focus is not
                // taken for an open one.
                menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&menuHost));
                vantor::test::runMessageLoop (150);

                auto& desktop = juce::Desktop::getInstance();

                // The host is on the desktop as well and has to be skipped. The last other visible
                // component wins, so this relies on no further window being open in the process.
                for (int i = 0; i < desktop.getNumComponents(); ++i)
                    if (auto* c = desktop.getComponent (i); c != &menuHost && c->isVisible())
                        window = c;

                if (window == nullptr)
                {
                    // Clears away what is left of the failed attempt, and lets the loop process
                    // the closing, before the menu is shown again.
                    juce::PopupMenu::dismissAllActiveMenus();
                    vantor::test::runMessageLoop (50);
                }
            }

            if (window != nullptr)
            {
                // The pointer on the second item ("Ping Pong") highlights it.
                mouse.moveTo (*window, { window->getWidth() / 2, 0 });
                // Moves down in steps of 4 px with the loop running in between, so that the menu
                // receives a series of mouse moves. The limit is 2 x 11 + 14 = 36, which y = 36
                // does not exceed, so the pointer stops at y = 40, or earlier in a shorter window.
                for (int y = 4; y < window->getHeight(); y += 4)
                {
                    mouse.moveTo (*window, { window->getWidth() / 2, y });
                    vantor::test::runMessageLoop (5);
                    if (y > 2 * 11 + 14)
                        break;
                }
                vantor::test::runMessageLoop (100);
                // Taken before the menu is dismissed, as its window goes away with it.
                image = onColour (*window, backdrop (dark));
            }

            // Runs whether or not a window was found. The loop lets the menu close while the
            // mouse, the host and its look still exist.
            juce::PopupMenu::dismissAllActiveMenus();
            vantor::test::runMessageLoop (60);
        }

        menuHost.setLookAndFeel (nullptr);
        // A non-fatal check, since a function that returns a value cannot use ASSERT. If no menu
        // opened, the test fails but a blank 10 x 10 picture is returned, so the remaining sheets
        // are still written.
        EXPECT_TRUE (image.isValid());
        return image.isValid() ? image : juce::Image (juce::Image::ARGB, 10, 10, true);
    }
};

// GoogleTest creates a new fixture object for each TEST_F, so the members one theme changes do not
// carry over to the other.
TEST_F (CorvaleLookAndFeelsSheet, DarkTheme)
{
    sheet (true);
}

TEST_F (CorvaleLookAndFeelsSheet, LightTheme)
{
    sheet (false);
}
} // namespace
