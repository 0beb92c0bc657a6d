/*
 * Renders the look-and-feel's drawings into captioned cells and writes them as PNG sheets for a
 * person to look at, with a few checks on size and colour beside them. ContactSheet::draw sets up
 * one component at a time, and most go through its add lambda, which puts them on a Stage and
 * takes a snapshot. Some cells show real components that paint themselves; others call a drawing
 * method directly from a PaintedComponent's lambda. Every cell shares the one look-and-feel, held
 * by reference, so components let go of it once their picture is taken. The last test draws real
 * file trees, which need a running scan thread and time for messages.
 */
#include <gtest/gtest.h>

#include "framework/gui/AnimatedComponent.h"
#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinLookAndFeel.h"
#include "framework/gui/FilledPathButton.h"
#include "support/DesktopMouse.h"
#include "support/RenderHarness.h"

#include <memory>

namespace
{
using brevin::BrevinLookAndFeel;
using namespace vantor::test;

/** A backdrop in the window colour with one component on it, so that what the component leaves
    transparent looks as it does in a window.
*/
class Stage : public juce::Component
{
public:
    // The content needs its final size before it comes here, because the stage is sized from it
    // once: a 90 x 26 button with margin 6 gives a stage of 102 x 38. The stage does not own the
    // content.
    Stage (juce::Component& content, juce::Colour backdropColour, int margin = 6)
        : backdrop (backdropColour)
    {
        addAndMakeVisible (content);
        setSize (content.getWidth() + 2 * margin, content.getHeight() + 2 * margin);
        content.setTopLeftPosition (margin, margin);
    }

    void paint (juce::Graphics& g) override { g.fillAll (backdrop); }

private:
    juce::Colour backdrop;
};

// BubbleComponent is abstract, so both methods need a body before one can be created. The bubble
// itself is never shown here; it is just an argument for drawBubble.
class BubbleForTest : public juce::BubbleComponent
{
public:
    void getContentSize (int& w, int& h) override
    {
        w = 80;
        h = 24;
    }

    void paintContent (juce::Graphics&, int, int) override {}
};

/** Every drawing of the look-and-feel, each in the states a person sees. */
class ContactSheet
{
public:
    // Keeps a reference and no copy, so the look-and-feel must outlive the sheet, and settings
    // changed on it between two calls of draw take effect in the second.
    explicit ContactSheet (BrevinLookAndFeel& lnf)
        : lookAndFeel (lnf) {}

    // Builds the cells in a fixed order that does not depend on the scale, so cell i of one call
    // and cell i of another show the same thing. The scale multiplies the pixels of the pictures,
    // not the component sizes.
    std::vector<render::SheetCell> draw (float scale)
    {
        std::vector<render::SheetCell> cells;
        const auto windowColour = juce::Colour (0xffd3d3d3);

        // The content belongs to the caller and is just lent to the stage. It is taken off again
        // before the stage ends, and its look-and-feel is cleared so that it keeps no link to it.
        const auto add = [&] (const juce::String& caption, juce::Component& content, juce::Colour backdrop)
        {
            content.setLookAndFeel (&lookAndFeel);
            Stage stage (content, backdrop);
            cells.push_back ({ caption, render::snapshot (stage, scale) });
            stage.removeChildComponent (&content);
            content.setLookAndFeel (nullptr);
        };

        // Text buttons.
        struct ButtonState
        {
            const char* caption;
            juce::Button::ButtonState state;
            bool enabled, on;
            // Bit flags joined with |, naming the sides on which the button adjoins a neighbour; 0
            // is a button on its own.
            int edges;
        };

        const ButtonState buttonStates[] = {
            { "button", juce::Button::buttonNormal, true, false, 0 },
            { "button, hover", juce::Button::buttonOver, true, false, 0 },
            { "button, down", juce::Button::buttonDown, true, false, 0 },
            { "button, disabled", juce::Button::buttonNormal, false, false, 0 },
            { "button, on", juce::Button::buttonNormal, true, true, 0 },
            { "button, connected", juce::Button::buttonNormal, true, false,
              juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight },
        };

        for (const auto& b : buttonStates)
        {
            juce::TextButton button ("Save");
            button.setSize (90, 26);
            button.setEnabled (b.enabled);
            button.setToggleState (b.on, juce::dontSendNotification);
            button.setConnectedEdges (b.edges);
            button.setState (b.state);
            add (b.caption, button, windowColour);
        }

        // Toggles and tick boxes.
        struct ToggleState
        {
            const char* caption;
            const char* text;
            bool on, enabled;
            juce::Button::ButtonState state;
        };

        const ToggleState toggleStates[] = {
            { "toggle", "Sync", false, true, juce::Button::buttonNormal },
            { "toggle, on", "Sync", true, true, juce::Button::buttonNormal },
            { "toggle, hover", "Sync", true, true, juce::Button::buttonOver },
            { "toggle, down", "Sync", false, true, juce::Button::buttonDown },
            { "toggle, disabled", "Sync", true, false, juce::Button::buttonNormal },
            { "tick box", "", false, true, juce::Button::buttonNormal },
            { "tick box, on", "", true, true, juce::Button::buttonNormal },
            { "tick box, disabled", "", true, false, juce::Button::buttonNormal },
        };

        for (const auto& t : toggleStates)
        {
            juce::ToggleButton toggle (t.text);
            // A toggle without text is a bare tick box and gets a 30 x 30 square; one with text
            // needs the 90 pixels for its label.
            toggle.setSize (juce::String (t.text).isEmpty() ? 30 : 90, 30);
            toggle.setToggleState (t.on, juce::dontSendNotification);
            toggle.setEnabled (t.enabled);
            toggle.setState (t.state);
            add (t.caption, toggle, windowColour);
        }

        {
            // Half-way through its hover fade.
            brevin::AnimatedComponent<juce::ToggleButton> toggle ("Sync");
            toggle.setSize (90, 30);
            toggle.animator.attachTo (&toggle, 120, false);
            toggle.animator.mouseEnter (mouseEventFor (toggle));
            // Called by hand because JUCE delivers timer callbacks through the message loop, which
            // does not run between these lines. The order matters: the animator has to be attached
            // and told of the mouse before the step.
            toggle.animator.timerCallback();
            add ("toggle, fading in", toggle, windowColour);
        }

        // Progress bars.
        {
            // ProgressBar keeps a reference to this variable and not its value, so it is declared
            // before both bars and outlives them.
            double progress = 0.4;
            juce::ProgressBar bar (progress);
            bar.setSize (160, 20);
            add ("progress 40 %", bar, windowColour);

            juce::ProgressBar square (progress);
            square.setSize (24, 24);
            add ("square progress", square, windowColour);

            // A value outside 0 to 1 tells a JUCE progress bar that the amount done is not known.
            double unknown = -1.0;
            juce::ProgressBar busy (unknown);
            // Calls the drawing method directly, with busy passed as the bar being drawn. The
            // lambda runs later, when add takes the snapshot, so busy can still be sized and given
            // its look-and-feel after this line.
            render::PaintedComponent stripes ([&] (juce::Graphics& g, juce::Component& c)
                                              { lookAndFeel.drawProgressBar (g, busy, c.getWidth(), c.getHeight(), -1.0, "busy"); });
            busy.setSize (160, 20);
            // busy itself never goes through add, so its look-and-feel is set and cleared here by
            // hand.
            busy.setLookAndFeel (&lookAndFeel);
            stripes.setSize (160, 20);
            add ("progress, unknown", stripes, windowColour);
            busy.setLookAndFeel (nullptr);
        }

        // A pop-up menu.
        {
            struct Item
            {
                const char* text;
                const char* shortcut;
                // These flags are filled by position in the rows below, so their order must not
                // change without the rows. A header row is drawn by another method, which takes
                // none of the other flags.
                bool separator, active, highlighted, ticked, subMenu, header;
            };

            const Item items[] = {
                { "Factory", "", false, true, false, false, false, true },
                { "Load", "", false, true, false, false, false, false },
                { "Save As...", "", false, true, true, false, false, false },
                { "Default", "", false, true, false, true, false, false },
                { "Delete", "", false, false, false, false, false, false },
                { "", "", true, true, false, false, false, false },
                { "Banks", "", false, true, false, false, true, false },
                { "Recent", "", false, true, true, false, true, false },
                { "Undo", "ctrl+Z", false, true, false, false, false, false },
            };

            const auto itemHeight = 24;
            render::PaintedComponent menu ([&] (juce::Graphics& g, juce::Component& c)
                                           {
                // The background comes first because it covers the whole menu and would paint over
                // the items.
                lookAndFeel.drawPopupMenuBackground (g, c.getWidth(), c.getHeight());
                auto y = 0;

                for (const auto& item : items)
                {
                    // Items are stacked from the top, with y moving on by the height of the row
                    // just drawn: 24 for an item and 10 for a separator.
                    const juce::Rectangle<int> area (0, y, c.getWidth(), item.separator ? 10 : itemHeight);

                    // JUCE has a separate method for section headers; separators go through
                    // drawPopupMenuItem like ordinary items. The two null pointers there mean no
                    // icon and no text colour of the item's own.
                    if (item.header)
                        lookAndFeel.drawPopupMenuSectionHeader (g, area, item.text);
                    else
                        lookAndFeel.drawPopupMenuItem (g, area, item.separator, item.active, item.highlighted, item.ticked,
                                                       item.subMenu, item.text, item.shortcut, nullptr, nullptr);

                    y += area.getHeight();
                } });
            // Nine rows, one of them a separator: 8 x 24 + 10 = 202. Adding an item above means
            // changing this sum, or the last rows are cut off.
            menu.setSize (200, 8 * itemHeight + 10);
            add ("menu items", menu, windowColour);
        }

        // Table header.
        {
            juce::TableHeaderComponent header;
            // The second argument is the column id, which JUCE does not allow to be 0. The widths
            // 110 and 150 add up to the header's 260, so the columns fill it exactly.
            header.addColumn ("Bank", 1, 110);
            header.addColumn ("Preset Name", 2, 150);
            header.setSize (260, 22);
            // Sorts by id 2, the "Preset Name" column, so that the picture includes a sorted
            // column beside an unsorted one.
            header.setSortColumnId (2, true);
            add ("table header", header, windowColour);
        }

        // Resizers.
        {
            render::PaintedComponent resizers ([&] (juce::Graphics& g, juce::Component&)
                                               {
                // The drawing methods work from the origin, so it is moved for each piece. The
                // saved state puts it back on return; without that the offsets would add up, and
                // the piece meant for x = 60 would land at 90.
                const auto drawAt = [&g] (int x, int y, std::function<void()> f)
                {
                    const juce::Graphics::ScopedSaveState saved (g);
                    g.setOrigin (x, y);
                    f();
                };

                drawAt (0, 0, [&] { lookAndFeel.drawCornerResizer (g, 20, 20, false, false); });
                drawAt (30, 0, [&] { lookAndFeel.drawCornerResizer (g, 20, 20, true, false); });
                // The three flags are vertical bar, mouse over and dragging. Dragging stays false
                // in these calls, as the sheet shows just the normal and hover states.
                drawAt (60, 0, [&] { lookAndFeel.drawStretchableLayoutResizerBar (g, 8, 40, true, false, false); });
                drawAt (75, 0, [&] { lookAndFeel.drawStretchableLayoutResizerBar (g, 8, 40, true, true, false); });
                drawAt (90, 0, [&] { lookAndFeel.drawStretchableLayoutResizerBar (g, 60, 8, false, false, false); });
                drawAt (90, 20, [&] { lookAndFeel.drawStretchableLayoutResizerBar (g, 60, 8, false, true, false); }); });
            // The horizontal bars start at x = 90 and are 60 wide, which ends at 150; the vertical
            // ones are 40 high. The area holds the pieces without cutting them.
            resizers.setSize (150, 40);
            add ("resizers (normal, hover)", resizers, juce::Colours::black);
        }

        // Call-out box.
        {
            render::PaintedComponent parent;
            parent.setSize (220, 120);
            juce::Label content ({}, "CC : 12");
            content.setColour (juce::Label::textColourId, juce::Colours::lightgrey);
            content.setSize (90, 24);
            content.setLookAndFeel (&lookAndFeel);
            // Set before the box is built: the box becomes a child of this component and takes its
            // look-and-feel from it.
            parent.setLookAndFeel (&lookAndFeel);
            {
                // Given a parent, the call-out box lives inside it and not on the desktop. The
                // rectangle is the spot it points at, in the parent's coordinates. The box refers
                // to content without owning it, so the inner scope ends the box while content is
                // still complete.
                juce::CallOutBox box (content, { 100, 5, 20, 10 }, &parent);
                box.setVisible (true);
                Stage stage (parent, windowColour);
                cells.push_back ({ "call-out box", render::snapshot (stage, scale) });
                stage.removeChildComponent (&parent);
            }
            content.setLookAndFeel (nullptr);
            parent.setLookAndFeel (nullptr);
        }

        // Tooltip and bubble.
        {
            render::PaintedComponent tip ([&] (juce::Graphics& g, juce::Component& c)
                                          { lookAndFeel.drawTooltip (g, "Feedback of the left echoes", c.getWidth(), c.getHeight()); });
            tip.setSize (190, 26);
            add ("tooltip", tip, windowColour);

            BubbleForTest bubble;
            // add looks after the painter alone, so the bubble passed to drawBubble gets its
            // look-and-feel here and gives it up after the snapshot.
            bubble.setLookAndFeel (&lookAndFeel);
            // The first point is the arrow's tip and the rectangle the body. The body ends at x =
            // 110 and y = 38, inside the 120 x 42 painter.
            render::PaintedComponent bubblePainter ([&] (juce::Graphics& g, juce::Component&)
                                                    { lookAndFeel.drawBubble (g, bubble, { 60.0f, 2.0f }, { 10.0f, 12.0f, 100.0f, 26.0f }); });
            bubblePainter.setSize (120, 42);
            add ("bubble", bubblePainter, windowColour);
            bubble.setLookAndFeel (nullptr);
        }

        // Window buttons in a window of the framework's window colour.
        {
            struct WindowButton
            {
                const char* caption;
                int type;
                juce::Button::ButtonState state;
                // For the maximise button, on stands for a window that is already maximised.
                bool on, enabled;
            };

            const WindowButton windowButtons[] = {
                { "close", juce::DocumentWindow::closeButton, juce::Button::buttonNormal, false, true },
                { "close, hover", juce::DocumentWindow::closeButton, juce::Button::buttonOver, false, true },
                { "close, down", juce::DocumentWindow::closeButton, juce::Button::buttonDown, false, true },
                { "close, disabled", juce::DocumentWindow::closeButton, juce::Button::buttonNormal, false, false },
                { "minimise", juce::DocumentWindow::minimiseButton, juce::Button::buttonNormal, false, true },
                { "maximise", juce::DocumentWindow::maximiseButton, juce::Button::buttonNormal, false, true },
                { "maximised", juce::DocumentWindow::maximiseButton, juce::Button::buttonNormal, true, true },
                { "maximised, hover", juce::DocumentWindow::maximiseButton, juce::Button::buttonOver, true, true },
            };

            for (const auto& w : windowButtons)
            {
                // The last argument keeps the window off the desktop. It is rendered directly and
                // needs no Stage, since it brings its own background colour.
                juce::ResizableWindow window ("window", windowColour, false);
                window.setLookAndFeel (&lookAndFeel);
                window.setSize (44, 44);
                // The caller owns the new button. Adding it to the window by pointer does not pass
                // on ownership, so the unique_ptr stays in charge of it.
                std::unique_ptr<juce::Button> button (lookAndFeel.createDocumentWindowButton (w.type));
                window.addAndMakeVisible (button.get());
                button->setBounds (7, 7, 30, 30);
                button->setToggleState (w.on, juce::dontSendNotification);
                button->setEnabled (w.enabled);
                // Set after the button has become visible and had its enablement changed, because
                // on both occasions a JUCE button works out its state from the real mouse and
                // would lose the one forced here.
                button->setState (w.state);
                cells.push_back ({ w.caption, render::snapshot (window, scale) });
                button.reset();
                window.setLookAndFeel (nullptr);
            }
        }

        // A filled-path button.
        {
            juce::Path star;
            star.addStar ({ 10.0f, 10.0f }, 5, 4.0f, 10.0f);

            for (const auto& [caption, state, on] : { std::tuple<const char*, juce::Button::ButtonState, bool> { "path button", juce::Button::buttonNormal, false },
                                                      std::tuple<const char*, juce::Button::ButtonState, bool> { "path button, hover", juce::Button::buttonOver, false },
                                                      std::tuple<const char*, juce::Button::ButtonState, bool> { "path button, on", juce::Button::buttonNormal, true } })
            {
                brevin::FilledPathButton button ("star", star);
                button.setSize (36, 36);
                button.setToggleState (on, juce::dontSendNotification);
                button.setState (state);
                add (caption, button, windowColour);
            }
        }

        return cells;
    }

private:
    BrevinLookAndFeel& lookAndFeel;
};

TEST (BrevinLookAndFeelContactSheet, NormalAndHiRes)
{
    BrevinLookAndFeel lookAndFeel;
    // Stays the same for both passes, so that they differ just in hiResDisplay and the scale.
    lookAndFeel.referenceHeight = 450;
    ContactSheet sheet (lookAndFeel);

    const auto normal = sheet.draw (1.0f);
    // Written before the comparisons below, so the picture is there to look at even when one of
    // them fails.
    const auto normalFile = render::writePng (render::contactSheet (normal, 6), "brevin-look-and-feel", "contact-sheet");
    EXPECT_TRUE (normalFile.existsAsFile());

    // The flag and the scale of 2 go together: one tells the look-and-feel about the display, the
    // other makes the snapshots twice as large.
    lookAndFeel.hiResDisplay = true;
    const auto hiRes = sheet.draw (2.0f);
    const auto hiResFile = render::writePng (render::contactSheet (hiRes, 6), "brevin-look-and-feel", "contact-sheet-hires");
    EXPECT_TRUE (hiResFile.existsAsFile());

    // ASSERT, because the loop uses indices of normal to read hiRes and would run past its end if
    // that were shorter.
    ASSERT_EQ (normal.size(), hiRes.size());

    for (size_t i = 0; i < normal.size(); ++i)
    {
        SCOPED_TRACE (normal[i].caption);
        // The margin is scaled too: the "button" cell is 90 + 2 x 6 = 102 wide at scale 1 and must
        // be 204 at scale 2.
        EXPECT_EQ (hiRes[i].image.getWidth(), 2 * normal[i].image.getWidth());
    }
}

TEST (BrevinLookAndFeelContactSheet, FileTreeRowsAtTheBrowsersAndTheSaveDialogsHeights)
{
    // A real banks tree over a folder of banks, at the presets browser's row height of the
    // default editor (19) and the save dialog's of the largest one (40).
    juce::TemporaryFile root;
    // The TemporaryFile just supplies an unused path; a folder is created there in place of a
    // file.
    const auto folder = root.getFile();
    ASSERT_TRUE (folder.createDirectory());

    for (const auto* bank : { "Factory", "Designers", "User Bank", "MIDI Programs" })
        folder.getChildFile (bank).createDirectory();

    // The directory lists below are read on this thread. It is started before they ask for a scan
    // and declared outside the loop, so it outlives them.
    juce::TimeSliceThread thread ("banks tree render");
    thread.startThread();

    BrevinLookAndFeel lookAndFeel;
    std::vector<render::SheetCell> cells;

    for (const auto& [height, style] : { std::pair<int, int> { 19, 2 }, std::pair<int, int> { 40, 3 } })
    {
        juce::DirectoryContentsList contents (nullptr, thread);
        // Asks for folders and leaves files out, so the four banks are the whole list.
        contents.setDirectory (folder, true, false);

        // The scan runs in the background, so the loop waits until it has finished and all four
        // banks are there. The limit of 200 rounds keeps a scan that never ends from hanging the
        // test; the check after it then fails.
        for (int i = 0; i < 200 && (contents.isStillLoading() || contents.getNumFiles() < 4); ++i)
            DesktopMouse::settle (10);

        ASSERT_EQ (contents.getNumFiles(), 4);

        juce::FileTreeComponent tree (contents);
        tree.setLookAndFeel (&lookAndFeel);
        // The icon style reaches the look-and-feel through the tree's property set, so it is
        // stored before the first picture is taken.
        tree.getProperties().set ("iconFolderStyle", style);
        tree.setColour (juce::FileTreeComponent::backgroundColourId, juce::Colour (0xffd3d3d3));
        tree.setItemHeight (height);
        // Room for five rows with four banks: nothing has to scroll, and the backdrop stays
        // visible under the last row.
        tree.setSize (260, 5 * height);
        // Gives the tree time to build its rows before one is looked up for selection; the second
        // wait lets the selection settle before the snapshot.
        DesktopMouse::settle (50);
        tree.setSelectedFile (folder.getChildFile ("User Bank"));
        DesktopMouse::settle (50);

        const auto image = render::snapshot (tree);
        cells.push_back ({ "row height " + juce::String (height) + ", style " + juce::String (style), image });

        // The selected row shows its band.
        auto* selected = tree.getSelectedItem (0);
        // ASSERT, because the row's position is read through this pointer next.
        ASSERT_NE (selected, nullptr);
        const auto rowTop = selected->getItemPosition (false).getY();
        // Samples the middle of the selected row 10 pixels from the right edge of the 260 wide
        // tree, clear of the short bank name, so the pixel shows the band and not text. For a row
        // 19 high, that is 9 pixels below its top.
        EXPECT_TRUE (render::pixelIs (image, 250, rowTop + height / 2, juce::Colour (0xff9babda)));

        tree.setLookAndFeel (nullptr);
    }

    // By now the lists made in the loop are gone, so nothing still waits for a scan. The call
    // gives the thread up to 2000 ms to end.
    thread.stopThread (2000);
    render::writePng (render::contactSheet (cells, 2), "brevin-look-and-feel", "banks-tree");
}

} // namespace
