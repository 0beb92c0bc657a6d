/*
 * Checks that four kinds of widget, once disabled and put in learn mode, open the learn call-out
 * on a click and draw the learn overlay. Both tests build the widgets on the fixture's processor,
 * add them to a test editor and lock them one at a time. The first sends real mouse clicks and
 * compares the call-out, the processor's learn state and the parameter with what they were before.
 * The second takes a picture of each widget before and after the lock and looks for the overlay
 * colour at chosen pixels.
 */
#include "support/RenderHarness.h"
#include "support/WidgetFixtures.h"

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/ButtonsDropDownListWidget.h"
#include "framework/gui/Fader.h"
#include "framework/gui/TabWidget.h"
#include "framework/gui/Toggle.h"

namespace
{
using namespace vantor::test;

using WidgetLearnClicksTest = WidgetFixture;

/** In learn mode the editor disables every widget; a real click on any kind still reaches the
    widget (through its control) and opens the learn call-out, and the control does nothing.
*/
TEST_F (WidgetLearnClicksTest, AClickOnALockedWidgetOfEveryKindOpensTheLearnCallOut)
{
    TestEditorServices editor (1000, 500);
    editor.setLookAndFeel (&lnf);

    juce::Path icon;
    icon.addEllipse (0.0f, 0.0f, 10.0f, 10.0f);
    juce::Array<juce::Button*> items;

    for (auto* name : { "a", "b", "c" })
        items.add (new juce::TextButton (name));

    std::vector<std::unique_ptr<brevin::PluginWidget>> widgets;
    // The fader has to stay first: the unlocked click after the loop takes it by index 0.
    widgets.push_back (std::make_unique<brevin::Fader> (*processor, "gain", juce::Slider::LinearHorizontal));
    widgets.push_back (std::make_unique<brevin::Toggle> (*processor, "enabled", icon, false));
    widgets.push_back (std::make_unique<brevin::TabWidget> (*processor, "link"));
    widgets.push_back (std::make_unique<brevin::ButtonsDropDownListWidget> (*processor, param ("division"), items));

    for (size_t k = 0; k < widgets.size(); ++k)
    {
        editor.addAndMakeVisible (*widgets[k]);
        // Rows start at 20, 80, 140 and 200 and are 40 high, so the widgets do not overlap and a
        // click can reach only the one it is meant for.
        widgets[k]->setBounds (20, 20 + 60 * (int) k, 200, 40);
        widgets[k]->refreshIfChanged();
    }

    DesktopMouse desktop (editor, { 300, 200, 1000, 500 });

    for (auto& widget : widgets)
    {
        SCOPED_TRACE (widget->getName());
        auto* p = widget->getParam();
        const auto valueBefore = p->getValue();

        // What the editor's lock does.
        widget->setEnabled (false);
        widget->setLearnMode (true);

        // Bounds are relative to the editor, and so is the point: the centre at x = 120 plus 40
        // gives 160, well inside a widget that spans 20 to 220.
        const auto point = widget->getBounds().getCentre() + juce::Point<int> (40, 0);
        desktop.moveTo (point);
        desktop.click (point);
        DesktopMouse::settle();

        // The box is deleted after its dismissal, so it is held by a safe pointer that the wait
        // below can test for null.
        juce::Component::SafePointer<juce::CallOutBox> box (widget->getLearnCallOut());
        ASSERT_NE (box, nullptr);
        EXPECT_EQ (box->getParentComponent(), &editor);
        // The processor is now learning this widget's parameter and no other: the count would be
        // higher if an earlier widget's learning were still active.
        EXPECT_EQ (processor->midiLearnParam(), p);
        EXPECT_EQ (processor->midiLearnCount(), 1);
        EXPECT_EQ (editor.lastLearnContent->paramId, p->id);

        // The control itself did nothing.
        EXPECT_DOUBLE_EQ (p->getValue(), valueBefore);
        // An unchanged value is not enough, since a gesture could set the same value again. The
        // list is not cleared between widgets, so it also covers the earlier ones.
        EXPECT_TRUE (host.gestures.empty());

        box->dismiss();
        // The box goes away only while messages are handled. Its closing also ends the learning,
        // which brings the count back to 0 for the next widget.
        EXPECT_TRUE (pumpMessagesUntil ([&]
                                        { return box == nullptr; }));
        EXPECT_EQ (processor->midiLearnCount(), 0);

        widget->setLearnMode (false);
        widget->setEnabled (true);
    }

    // Unlocked, the same click works the control and opens nothing.
    auto& fader = *widgets[0];
    // x = 120 + 60 = 180 is far from the fader's left end, so a working click there must give a
    // value above 0.
    const auto point = fader.getBounds().getCentre() + juce::Point<int> (60, 0);
    desktop.moveTo (point);
    desktop.click (point);
    DesktopMouse::settle();
    EXPECT_EQ (fader.getLearnCallOut(), nullptr);
    EXPECT_GT (param ("gain").getValue(), 0.0);

    // The editor does not own its children, so they are taken out before the vector deletes them.
    for (auto& widget : widgets)
        editor.removeChildComponent (widget.get());

    widgets.clear();
    editor.setLookAndFeel (nullptr);
}

} // namespace

namespace
{
using namespace vantor::test;

TEST_F (WidgetLearnClicksTest, EveryKindShowsTheLearnOverlayInLearnMode)
{
    TestEditorServices editor (1000, 500);
    editor.setLookAndFeel (&lnf);

    juce::Path icon;
    icon.addTriangle (0.0f, 0.0f, 10.0f, 5.0f, 0.0f, 10.0f);
    juce::Array<juce::Button*> items;

    for (auto* name : { "low-pass", "band-pass" })
        items.add (new juce::TextButton (name));

    // A widget with its caption and size. The bounds all start at the origin, which works because
    // only one widget is in the editor at a time.
    struct Shot
    {
        const char* caption;
        std::unique_ptr<brevin::PluginWidget> widget;
        juce::Rectangle<int> bounds;
    };

    Shot shots[] = {
        { "fader", std::make_unique<brevin::Fader> (*processor, "mix", juce::Slider::RotaryHorizontalVerticalDrag), { 0, 0, 80, 80 } },
        { "toggle", std::make_unique<brevin::Toggle> (*processor, "enabled", icon, false), { 0, 0, 40, 40 } },
        { "tabs", std::make_unique<brevin::TabWidget> (*processor, "link"), { 0, 0, 120, 30 } },
        { "drop-down", std::make_unique<brevin::ButtonsDropDownListWidget> (*processor, param ("division"), items), { 0, 0, 110, 26 } },
    };

    const auto overlay = lnf.findColour (brevin::midiLearnOverlayColourId);
    std::vector<render::SheetCell> cells;

    for (auto& shot : shots)
    {
        SCOPED_TRACE (shot.caption);
        auto& widget = *shot.widget;
        editor.addAndMakeVisible (widget);
        widget.sendLookAndFeelChange(); // as the editor's theme switch does once its widgets are in
        widget.setBounds (shot.bounds);
        widget.refreshIfChanged();
        // Taken before the lock, so that each widget adds a pair of pictures to the sheet: first
        // as usual, then in learn mode.
        cells.push_back ({ juce::String (shot.caption), render::snapshot (widget) });

        widget.setEnabled (false);
        widget.setLearnMode (true);
        const auto image = render::snapshot (widget);
        cells.push_back ({ juce::String (shot.caption) + ", learn mode", image });

        // The marks show over the control: the top-left L, one pixel in from the corner.
        const auto w = widget.getWidth();
        const auto h = widget.getHeight();
        // These two pixels lie about a tenth of the side along the arms of the mark, so its length
        // has to follow the widget's size. The 80 x 80 fader is read at (7, 0) and (0, 7), the 110
        // x 26 drop-down at (10, 0) and (0, 2).
        EXPECT_TRUE (render::pixelIs (image, juce::roundToInt (0.1 * w) - 1, 0, overlay));
        EXPECT_TRUE (render::pixelIs (image, 0, juce::roundToInt (0.1 * h) - 1, overlay));
        // The opposite corner is marked too, which shows that the overlay reaches the widget's
        // full width and height.
        EXPECT_TRUE (render::pixelIs (image, w - 1, h - 1, overlay));

        // Makes room for the next widget, which is placed at the same origin.
        editor.removeChildComponent (&widget);
    }

    render::writePng (render::contactSheet (cells, 2), "widgets", "learn-mode-kinds");
    editor.setLookAndFeel (nullptr);
}

} // namespace
