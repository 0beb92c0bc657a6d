/*
 * Draws every specimen control with the flat look-and-feel in six states, writes the pictures as
 * one contact sheet plus an enlarged sheet, and checks a few pixels. specimens() holds recipes,
 * not components, so picturesIn() can build a fresh Stage for one state, put the controls into
 * that state and snapshot each one. The pictures come back in specimen order, and the test uses
 * that position as the row and the state as the column. Controls are wrapped in a WidgetAround
 * only for the frozen state, which goes through the shared "mix" parameter's flag; that flag has
 * to be set before the snapshots are taken.
 */
#include "support/RenderHarness.h"
#include "support/WidgetFixtures.h"

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinFlatLookAndFeel.h"
#include "framework/gui/FilledPathButton.h"

#include <functional>
#include <memory>
#include <vector>

namespace
{
using namespace vantor::test;
using brevin::BrevinFlatLookAndFeel;
namespace render = vantor::test::render;

// Opaque, and used both to paint the stage and in the pixel checks, so a pixel of this colour
// means that the control left that spot empty.
const juce::Colour stageColour (0xff2b2b2b);

/** A stand-in parameter widget around a control, so that the control is drawn as frozen when
    the widget's parameter is.
*/
class WidgetAround : public brevin::PluginWidget
{
public:
    WidgetAround (brevin::PluginProcessor& owner, const juce::String& paramId, std::unique_ptr<juce::Component> c)
        : brevin::PluginWidget (owner, paramId), control (std::move (c))
    {
        addAndMakeVisible (*control);
    }

    // The constructor sets no size; the bounds given by Stage::add() arrive here and make the
    // control fill the widget, so a frozen specimen has the same size as a bare one.
    void resized() override { control->setBounds (getLocalBounds()); }
    // Left empty so that the control keeps the value its recipe gave it and does not follow "mix".
    void updateFromParam() override {}

    // Owns the control; addAndMakeVisible() only makes it a child.
    std::unique_ptr<juce::Component> control;
};

/** One control of the sheet: how to make it, its size and where the mouse goes over it (as a
    fraction of its size).
*/
struct Specimen
{
    juce::String name;
    // A factory, because each stage takes ownership of its controls and every call of picturesIn()
    // needs new ones.
    std::function<std::unique_ptr<juce::Component>()> make;
    // In unscaled pixels; the snapshot scale is applied later.
    int width, height;
    juce::Point<float> hotSpot { 0.5f, 0.5f };
};

// Builds a slider from 0 to 1. `value` is ignored for a two-value style, which gets the fixed pair
// 0.25 and 0.7 instead.
std::unique_ptr<juce::Slider> slider (juce::Slider::SliderStyle style, double value,
                                      juce::Slider::TextEntryBoxPosition box = juce::Slider::NoTextBox)
{
    auto s = std::make_unique<juce::Slider> (style, box);
    s->setRange (0.0, 1.0);
    // The middle of the range is also where a "centered" track starts its value part, so this
    // matters to the drawing and not only to double-clicks.
    s->setDoubleClickReturnValue (true, 0.5);
    s->setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffd3d3d3));
    s->setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    s->setColour (juce::Slider::textBoxBackgroundColourId, juce::Colours::transparentBlack);
    s->setNumDecimalPlacesToDisplay (2);

    // The minimum and maximum setters are meant for two- and three-value styles only, hence the
    // branch.
    if (s->isTwoValue())
        s->setMinAndMaxValues (0.25, 0.7, juce::dontSendNotification);
    else
        s->setValue (value, juce::dontSendNotification);

    return s;
}

std::unique_ptr<juce::Slider> sliderWith (const char* property, double value)
{
    auto s = slider (juce::Slider::LinearHorizontal, value);
    s->getProperties().set (property, true);
    return s;
}

// The order is part of the contract: the test picks rows 0, 1, 9, 11, 12 and 16 by number, so
// inserting or moving an entry means changing those indices too. Slider hot spots follow the
// thumb: a horizontal one at 0.6 is hovered at x = 0.6, while the vertical one at 0.6 is hovered
// at y = 0.4, because its values grow upwards.
std::vector<Specimen> specimens()
{
    juce::Path triangle;
    triangle.addTriangle (0.0f, 0.0f, 10.0f, 5.0f, 0.0f, 10.0f);

    return {
        { "rotary", []
          { return slider (juce::Slider::RotaryVerticalDrag, 0.6); },
          64, 64 },
        { "rotary, value box", []
          { return slider (juce::Slider::RotaryVerticalDrag, 0.35, juce::Slider::TextBoxBelow); },
          64, 64 },
        { "horizontal", []
          { return slider (juce::Slider::LinearHorizontal, 0.6); },
          160,
          24,
          { 0.6f, 0.5f } },
        { "centered", []
          { return sliderWith ("centered", 0.3); },
          160,
          24,
          { 0.3f, 0.5f } },
        { "reversed", []
          { return sliderWith ("reversed", 0.6); },
          160,
          24,
          { 0.6f, 0.5f } },
        { "thumbOnly", []
          { return sliderWith ("thumbOnly", 0.6); },
          160,
          24,
          { 0.6f, 0.5f } },
        { "two values", []
          { return slider (juce::Slider::TwoValueHorizontal, 0.0); },
          160,
          24,
          { 0.7f, 0.25f } },
        { "vertical", []
          { return slider (juce::Slider::LinearVertical, 0.6); },
          24,
          100,
          { 0.5f, 0.4f } },
        { "bar, value box", []
          { return slider (juce::Slider::LinearBar, 0.6, juce::Slider::TextBoxLeft); },
          160, 24 },
        { "text button",
          []
          {
              // Given a background colour of its own, which the last checks of the test expect to
              // see on hover and not at rest.
              auto b = std::make_unique<juce::TextButton> ("Button");
              b->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff3a3a3a));
              return b;
          },
          100, 28 },
        { "text button, on",
          []
          {
              auto b = std::make_unique<juce::TextButton> ("On");
              b->setClickingTogglesState (true);
              b->setToggleState (true, juce::dontSendNotification);
              return b;
          },
          100, 28 },
        { "tick box, ticked",
          []
          {
              auto b = std::make_unique<juce::ToggleButton> ("Ticked");
              b->setToggleState (true, juce::dontSendNotification);
              b->setColour (juce::ToggleButton::textColourId, juce::Colour (0xffd3d3d3));
              return b;
          },
          110, 28 },
        { "tick box",
          []
          {
              auto b = std::make_unique<juce::ToggleButton> ("Not ticked");
              b->setColour (juce::ToggleButton::textColourId, juce::Colour (0xffd3d3d3));
              return b;
          },
          110, 28 },
        { "label", []
          { return std::make_unique<juce::Label> ("", "Label text"); },
          110, 28 },
        { "label, bold, 1.2",
          []
          {
              auto l = std::make_unique<juce::Label> ("", "Bold label");
              l->getProperties().set ("bold", true);
              l->getProperties().set ("fontScale", 1.2);
              return l;
          },
          110, 28 },
        { "tabs",
          []
          {
              auto bar = std::make_unique<juce::TabbedButtonBar> (juce::TabbedButtonBar::TabsAtTop);
              bar->setColour (juce::TabbedButtonBar::tabTextColourId, juce::Colour (0xffd3d3d3));
              bar->setColour (juce::TabbedButtonBar::frontTextColourId, juce::Colour (0xffffffff));

              for (const auto* name : { "Presets", "MIDI", "Tips" })
                  bar->addTab (name, juce::Colour (0xff3a3a3a), -1);

              // The second tab is in front while the hot spot lies near the bar's left end, so
              // hover and press act on a tab that is not the current one.
              bar->setCurrentTabIndex (1, false);
              return bar;
          },
          240,
          30,
          { 0.15f, 0.5f } },
        { "filled-path button",
          [triangle]
          {
              auto b = std::make_unique<brevin::FilledPathButton> ("play", triangle);
              b->getProperties().set ("rotate", 0.25);
              return b;
          },
          40, 40 },
        { "scroll bar",
          []
          {
              auto bar = std::make_unique<juce::ScrollBar> (true);
              bar->setRangeLimits (0.0, 100.0);
              // Start 20 and length 30, so the thumb covers 20 to 50 of 100 and the hot spot at
              // 0.35 is its middle.
              bar->setCurrentRange (20.0, 30.0);
              bar->setColour (juce::ScrollBar::thumbColourId, juce::Colour (0x50ffffff));
              return bar;
          },
          16,
          100,
          { 0.5f, 0.35f } },
    };
}

/** A dark stage with every specimen on it, one under the other. */
class Stage : public juce::Component
{
public:
    void paint (juce::Graphics& g) override { g.fillAll (stageColour); }

    // Takes ownership and places the control below the previous one. The first sits at y = 10;
    // with a height of 64 the next one starts at 10 + 64 + 20 = 94. The stage grows with each
    // call, so its height is final only after the last one.
    void add (std::unique_ptr<juce::Component> control, int width, int height)
    {
        addAndMakeVisible (*control);
        control->setBounds (10, nextY, width, height);
        nextY += height + 20;
        setSize (280, nextY);
        // Comes last because the lines above still use the pointer. The index here is the
        // specimen's index.
        controls.push_back (std::move (control));
    }

    std::vector<std::unique_ptr<juce::Component>> controls;
    int nextY = 10;
};

class FlatContactSheetTest : public WidgetFixture
{
protected:
    enum class State
    {
        normal,
        hover,
        down,
        disabled,
        frozen,
        hiRes
    };

    /** Pictures of every specimen in one state. */
    std::vector<juce::Image> picturesIn (State state, float zoom = 1.0f)
    {
        const auto all = specimens();
        // Only the hi-res column uses the second look-and-feel, whose flag the test must set
        // before calling this.
        BrevinFlatLookAndFeel& lookAndFeel = state == State::hiRes ? hiRes : flat;
        Stage stage;
        stage.setLookAndFeel (&lookAndFeel);

        for (const auto& s : all)
        {
            auto control = s.make();

            // The wrapper goes on before the control is added, so the stage's entry, and with it
            // the bounds and the snapshot, is the widget.
            if (state == State::frozen)
                control = std::make_unique<WidgetAround> (*processor, "mix", std::move (control));

            stage.add (std::move (control), s.width, s.height);
        }

        // Assigned for every state, so a call does not depend on what an earlier one left behind.
        param ("mix").frozen = state == State::frozen;
        std::vector<juce::Image> pictures;
        const auto scale = (state == State::hiRes ? 2.0f : 1.0f) * zoom;
        // Snapshots the stage and not the control, so the background and anything around the edges
        // are included. The 6 pixel border stays within the stage's margin of 10 and, as 6 + 6 is
        // less than the gap of 20, shows no neighbour. A 64 x 64 knob gives 76 x 76 pixels, or 152
        // x 152 in hi-res.
        const auto picture = [&] (size_t i)
        { return stage.createComponentSnapshot (stage.controls[i]->getBounds().expanded (6), true, scale); };

        if (state == State::hover || state == State::down)
        {
            DesktopMouse desktop (stage, { 100, 100, stage.getWidth(), stage.getHeight() });

            // There is one mouse, so each control is hovered, photographed and left before the
            // next one.
            for (size_t i = 0; i < all.size(); ++i)
            {
                const auto bounds = stage.controls[i]->getBounds().toFloat();
                // In stage coordinates: the "horizontal" slider starts at (10, 178) and measures
                // 160 x 24, so its point is (10 + 96, 178 + 12) = (106, 190).
                const auto at = juce::Point<int> (juce::roundToInt (bounds.getX() + all[i].hotSpot.x * bounds.getWidth()),
                                                  juce::roundToInt (bounds.getY() + all[i].hotSpot.y * bounds.getHeight()));
                auto& control = *stage.controls[i];
                desktop.moveTo (at);
                pumpMessagesUntil ([&]
                                   { return control.isMouseOver (true); },
                                   2000);
                DesktopMouse::settle (20);

                if (state == State::down)
                {
                    desktop.press (at);
                    pumpMessagesUntil ([&]
                                       { return control.isMouseButtonDown (true); },
                                       2000);
                    DesktopMouse::settle (20);
                }

                pictures.push_back (picture (i));

                // Released only after the picture, which must show the button held, and before
                // moving away, so the next control does not start with the button down.
                if (state == State::down)
                    desktop.release (at);

                // An empty corner, as no control starts before (10, 10). Waiting for the exit
                // keeps this control's hover from running into the next one's turn.
                desktop.moveTo ({ 2, 2 });
                pumpMessagesUntil ([&]
                                   { return ! control.isMouseOver (true); },
                                   2000);
            }
        }
        else
        {
            if (state == State::disabled)
                for (auto& control : stage.controls)
                    control->setEnabled (false);

            for (size_t i = 0; i < all.size(); ++i)
                pictures.push_back (picture (i));
        }

        param ("mix").frozen = false;
        stage.setLookAndFeel (nullptr);
        return pictures;
    }

    BrevinFlatLookAndFeel flat;
    BrevinFlatLookAndFeel hiRes;
};

TEST_F (FlatContactSheetTest, EveryControlInEveryState)
{
    hiRes.hiResDisplay = true;

    // The order sets the column numbers used below (0 normal, 1 hover, 4 frozen), and stateNames
    // must match it entry by entry.
    const State states[] = { State::normal, State::hover, State::down, State::disabled, State::frozen, State::hiRes };
    const char* stateNames[] = { "normal", "hover", "down", "disabled", "frozen", "hi-res (x2)" };
    std::vector<std::vector<juce::Image>> columns;

    for (const auto state : states)
        columns.push_back (picturesIn (state));

    // Built again only for the names; the pictures were made from separate but identically ordered
    // lists.
    const auto all = specimens();
    std::vector<render::SheetCell> cells;

    for (size_t row = 0; row < all.size(); ++row)
        for (size_t column = 0; column < columns.size(); ++column)
            cells.push_back ({ all[row].name + ", " + stateNames[column], columns[column][row] });

    render::writePng (render::contactSheet (cells, (int) columns.size()), "flat-look-and-feel", "contact-sheet");

    // The small ones at three times their size, normal and frozen, to see their details.
    {
        const auto normal = picturesIn (State::normal, 3.0f);
        const auto frozen = picturesIn (State::frozen, 3.0f);
        std::vector<render::SheetCell> zoomed;

        // The two rotaries, the two tick boxes and the filled-path button. Each adds two cells, so
        // a sheet four columns wide shows two controls per line.
        for (const auto row : { 0, 1, 11, 12, 16 })
        {
            zoomed.push_back ({ all[(size_t) row].name + ", normal, x3", normal[(size_t) row] });
            zoomed.push_back ({ all[(size_t) row].name + ", frozen, x3", frozen[(size_t) row] });
        }

        render::writePng (render::contactSheet (zoomed, 4), "flat-look-and-feel", "zoomed");
    }

    // A few facts the sheet must show: the frozen colour (0xff0088ee) is on the frozen knob
    // only; the knob's middle is empty.
    const auto frozenPixels = [] (const juce::Image& image)
    {
        auto count = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (render::pixelIs (image, x, y, juce::Colour (0xff0088ee), 8))
                    ++count;

        return count;
    };

    EXPECT_EQ (frozenPixels (columns[0][0]), 0);
    EXPECT_GT (frozenPixels (columns[4][0]), 40);
    // The picture is 76 pixels wide and high, so (38, 38) is the centre of the knob.
    EXPECT_TRUE (render::pixelIs (columns[0][0], 38, 38, stageColour));

    // The text button's background shows only under the mouse (its colour is its own).
    const auto& buttonNormal = columns[0][9];
    const auto& buttonHover = columns[1][9];
    // Less the border of 6, this is (4, 14) in the button: just inside its left edge, at half its
    // height of 28 and away from the centred text.
    EXPECT_TRUE (render::pixelIs (buttonNormal, 10, 20, stageColour));
    EXPECT_FALSE (render::pixelIs (buttonHover, 10, 20, stageColour));
}

} // namespace
