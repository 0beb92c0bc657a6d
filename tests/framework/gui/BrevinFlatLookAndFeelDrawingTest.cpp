#include "support/RenderHarness.h"
#include "support/WidgetFixtures.h"

#include "framework/gui/AnimatedComponent.h"
#include "framework/gui/AnimatedTextButton.h"
#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinFlatLookAndFeel.h"
#include "framework/gui/Fader.h"
#include "framework/gui/FilledPathButton.h"
#include "framework/gui/Toggle.h"

#include <cmath>
#include <functional>

namespace
{
using namespace vantor::test;
using brevin::BrevinFlatLookAndFeel;
namespace render = vantor::test::render;

const juce::Colour trackColour (0xff1a1a1a);
const juce::Colour valueColour (0xff94b3d4);
const juce::Colour frozenColour (0xff0088ee);
const juce::Colour outlineColour (0xff121212);

std::string hex (juce::Colour c)
{
    return juce::String::toHexString ((int) c.getARGB()).paddedLeft ('0', 8).toStdString();
}

/** A mouse event at a point of a component; `downAt` is where the button went down, and
    `dragged` says whether the mouse moved since (what a label's single-click rule reads).
*/
juce::MouseEvent gestureEvent (juce::Component& component, juce::Point<float> position, juce::Point<float> downAt,
                               bool dragged, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position,
                             mods, juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now, downAt,
                             now - juce::RelativeTime::milliseconds (300), 1, dragged);
}

/** A stand-in parameter widget around any control, so that the control has a widget (and its
    parameter's frozen flag) above it.
*/
class WidgetAround : public brevin::PluginWidget
{
public:
    WidgetAround (brevin::PluginProcessor& owner, const juce::String& paramId, std::unique_ptr<juce::Component> c)
        : brevin::PluginWidget (owner, paramId), control (std::move (c))
    {
        setSize (control->getWidth(), control->getHeight());
        addAndMakeVisible (*control);
    }

    void resized() override { control->setBounds (getLocalBounds()); }
    void updateFromParam() override {}

    std::unique_ptr<juce::Component> control;
};

class FlatDrawingTest : public WidgetFixture
{
protected:
    BrevinFlatLookAndFeel flat;
};

//==============================================================================
TEST_F (FlatDrawingTest, ATransparentButtonColourDrawsNoBackgroundEvenOnHoverOrPressed)
{
    brevin::AnimatedTextButton button ("Text");
    button.setLookAndFeel (&flat);
    button.setSize (80, 24);
    button.animator.attachTo (&button, 400, false);

    // Nine ticks into a 400 ms fade-in: hover amount 0.9, the animator still running (so the
    // background would be drawn if it had a colour).
    button.animator.mouseEnter (mouseEventFor (button));

    for (int i = 0; i < 9; ++i)
        button.animator.timerCallback();

    ASSERT_NE (button.animator.getState(), brevin::ComponentMouseAnimator::idle);

    for (const auto state : { juce::Button::buttonOver, juce::Button::buttonDown })
    {
        SCOPED_TRACE (state == juce::Button::buttonOver ? "hover" : "down");
        button.setState (state);
        const auto image = render::snapshot (button);
        EXPECT_TRUE (render::pixelIsClear (image, 3, 12)); // inside the rounded body
        EXPECT_TRUE (render::pixelIsClear (image, 0, 12)); // on its outline
        EXPECT_TRUE (render::pixelIsClear (image, 70, 3));
    }

    // The same button with a colour of its own shows its body at the hover amount:
    // contrasting (0.02) at alpha round (0.9 x 255) = 230 (229.5, halves to even), and
    // contrasting (0.01) while pressed.
    const juce::Colour own (0xff2060a0);
    button.setColour (juce::TextButton::buttonColourId, own);
    button.setState (juce::Button::buttonOver);
    EXPECT_TRUE (render::pixelIs (render::snapshot (button), 3, 12, own.contrasting (0.02f).withAlpha ((juce::uint8) 230)));
    button.setState (juce::Button::buttonDown);
    EXPECT_TRUE (render::pixelIs (render::snapshot (button), 3, 12, own.contrasting (0.01f).withAlpha ((juce::uint8) 230)));

    button.setLookAndFeel (nullptr);
}

//==============================================================================
struct TrackCase
{
    const char* name;
    const char* property; // nullptr: none
    juce::Colour at30, at120, at180;
};

TEST_F (FlatDrawingTest, HorizontalTrackPartsByProperty)
{
    // A 200 x 20 slider from 0 to 100 at 75, double-click value 50. Radius 5 (4 made odd), so the
    // slider's bounds run from 5 to 195 and the thumb is at 5 + 0.75 x 190 = 147.5, drawn from
    // round (147.5) = 148. Track thickness 1 (the integer part of 1.1, odd), on row 9 (the
    // middle, 9.5, moved up half a pixel for an even height), from X0 = 4 to X1 = 196. The
    // centred value part runs from 4 + int (192 x 0.5) = 100 to 148.
    const TrackCase cases[] = {
        { "value from the left", nullptr, valueColour, valueColour, trackColour },
        { "centered", "centered", trackColour, valueColour, trackColour },
        { "reversed", "reversed", trackColour, trackColour, valueColour },
        { "thumbOnly", "thumbOnly", trackColour, trackColour, trackColour },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
        slider.setLookAndFeel (&flat);
        slider.setRange (0.0, 100.0);
        slider.setDoubleClickReturnValue (true, 50.0);
        slider.setValue (75.0, juce::dontSendNotification);
        slider.setSize (200, 20);

        if (c.property != nullptr)
            slider.getProperties().set (c.property, true);

        const auto image = render::snapshot (slider);
        EXPECT_TRUE (render::pixelIs (image, 30, 9, c.at30));
        EXPECT_TRUE (render::pixelIs (image, 120, 9, c.at120));
        EXPECT_TRUE (render::pixelIs (image, 180, 9, c.at180));
        EXPECT_TRUE (render::pixelIsClear (image, 30, 8)); // one row thick
        EXPECT_TRUE (render::pixelIsClear (image, 30, 10));
        EXPECT_TRUE (render::pixelIsClear (image, 2, 9)); // not before X0

        slider.setLookAndFeel (nullptr);
    }
}

TEST_F (FlatDrawingTest, ThumbOnlyShowsNoValuePartWhateverTheValue)
{
    juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    slider.setLookAndFeel (&flat);
    slider.setRange (0.0, 100.0);
    slider.setSize (200, 20);
    slider.getProperties().set ("thumbOnly", true);
    // "centered" would win, so it is not set; "reversed" after "thumbOnly" would not.

    for (const auto value : { 0.0, 30.0, 100.0 })
    {
        SCOPED_TRACE (value);
        slider.setValue (value, juce::dontSendNotification);
        const auto image = render::snapshot (slider);
        const auto thumb = 5 + juce::roundToInt (value / 100.0 * 190.0);

        for (int x = 4; x < 196; ++x)
            if (std::abs (x - thumb) > 6)
            {
                EXPECT_TRUE (render::pixelIs (image, x, 9, trackColour)) << x;
            }
    }

    slider.setLookAndFeel (nullptr);
}

//==============================================================================
TEST_F (FlatDrawingTest, AFrozenParameterColoursTheArcTheThumbDotAndTheTick)
{
    // A rotary fader 100 x 100 on "mix" at its maximum: the whole ring is the value part and the
    // thumb sits at the end angle. R = 0.45 x 99 = 44.55, T = 0.026 x 99 = 2.574; the thumb's
    // centre lies R - T / 2 from the centre (50, 50), its dot of radius 0.55 x round (3 T) = 4.4.
    brevin::Fader fader (*processor, "mix", juce::Slider::RotaryVerticalDrag);
    fader.setLookAndFeel (&flat);
    fader.setBounds (0, 0, 100, 100);
    param ("mix").setValue (brevin::ParamChangeSource::host, nullptr, 100.0);
    fader.refreshIfChanged();

    const auto rotary = fader.getSlider().getRotaryParameters();
    const auto pointAt = [] (float angle, float distance)
    {
        return juce::Point<int> ((int) std::floor (50.0f + distance * std::sin (angle)),
                                 (int) std::floor (50.0f - distance * std::cos (angle)));
    };
    const auto arcPoint = pointAt (rotary.startAngleRadians + 0.1f, 43.26f);
    const auto dotPoint = pointAt (rotary.endAngleRadians, 43.26f);

    // A ticked box 32 x 32 on "enabled" (on by default).
    brevin::Toggle toggle (*processor, "enabled", nullptr, false);
    toggle.setButton (new juce::ToggleButton(), false);
    toggle.setLookAndFeel (&flat);
    toggle.setBounds (0, 0, 32, 32);
    toggle.refreshIfChanged();
    ASSERT_TRUE (toggle.getButton()->getToggleState());

    for (const auto frozen : { false, true })
    {
        SCOPED_TRACE (frozen ? "frozen" : "not frozen");
        param ("mix").frozen = frozen;
        param ("enabled").frozen = frozen;
        const auto expected = frozen ? frozenColour : valueColour;

        const auto knob = render::snapshot (fader);
        EXPECT_TRUE (render::pixelIs (knob, arcPoint.x, arcPoint.y, expected)) << arcPoint.toString();
        EXPECT_TRUE (render::pixelIs (knob, dotPoint.x, dotPoint.y, expected)) << dotPoint.toString();
        EXPECT_TRUE (render::pixelIs (render::snapshot (toggle), 16, 16, expected));
    }

    // The track of a frozen knob below its maximum keeps the track colour.
    param ("mix").setValue (brevin::ParamChangeSource::host, nullptr, 0.0);
    fader.refreshIfChanged();
    const auto arcAtHalf = pointAt (0.5f * (rotary.startAngleRadians + rotary.endAngleRadians), 43.26f);
    EXPECT_TRUE (render::pixelIs (render::snapshot (fader), arcAtHalf.x, arcAtHalf.y, trackColour));

    param ("mix").frozen = false;
    param ("enabled").frozen = false;
    fader.setLookAndFeel (nullptr);
    toggle.setLookAndFeel (nullptr);
}

//==============================================================================
struct TickCase
{
    const char* name;
    bool triggeredOnMouseDown, animated, ticked, down;
    bool dotShows;
};

TEST_F (FlatDrawingTest, TheTickBoxDotShowsTheStateAtRestForBothKindsOfButton)
{
    // The box is drawn into (0, 0, 32, 32); its middle pixel is the dot when it shows, else the
    // innermost layer in widgetOutlineColourId. A button that triggers on mouse-down changes its
    // state on the press, so its dot shows the state at rest and while held; one that triggers on
    // release shows the coming state while held (no dot for a ticked one, a full dot otherwise).
    const TickCase cases[] = {
        { "release button, ticked, at rest", false, false, true, false, true },
        { "release button, unticked, at rest", false, false, false, false, false },
        { "press button, ticked, at rest", true, false, true, false, true },
        { "press button, unticked, at rest", true, false, false, false, false },
        { "animated release button, ticked, at rest", false, true, true, false, true },
        { "animated release button, unticked, at rest", false, true, false, false, false },
        { "animated press button, ticked, at rest", true, true, true, false, true },
        { "animated press button, unticked, at rest", true, true, false, false, false },
        { "release button, ticked, held", false, false, true, true, false },
        { "release button, unticked, held", false, false, false, true, true },
        { "press button, ticked, held", true, false, true, true, true },
        { "press button, unticked, held", true, false, false, true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Only a component joined with an animator counts as animated; this one rests (idle).
        juce::ToggleButton plain;
        brevin::AnimatedComponent<juce::ToggleButton> animated;
        animated.animator.attachTo (&animated, 120, false);
        juce::ToggleButton& button = c.animated ? animated : plain;
        button.setTriggeredOnMouseDown (c.triggeredOnMouseDown);
        button.setSize (32, 32);

        juce::Image image (juce::Image::ARGB, 32, 32, true);
        {
            juce::Graphics g (image);
            flat.drawTickBox (g, button, 0.0f, 0.0f, 32.0f, 32.0f, c.ticked, true, false, c.down);
        }

        EXPECT_TRUE (render::pixelIs (image, 16, 16, c.dotShows ? valueColour : outlineColour));
    }
}

TEST_F (FlatDrawingTest, TheTickBoxDotShrinksAndGrowsWithAnAnimatedPressAndRelease)
{
    // An animated button that triggers on release, ticked: while its release phase runs the dot
    // is the release progress of the box's size. At 40 of 120 ms it is a third: 32 / 3 = 10.7 px
    // around the middle, so (16, 16) shows it and (16, 8) does not; at rest it is full size.
    brevin::AnimatedComponent<juce::ToggleButton> button;
    button.animator.attachTo (&button, 120, false);
    button.setSize (32, 32);

    const auto draw = [&]
    {
        juce::Image image (juce::Image::ARGB, 32, 32, true);
        juce::Graphics g (image);
        flat.drawTickBox (g, button, 0.0f, 0.0f, 32.0f, 32.0f, true, true, false, false);
        return image;
    };

    button.animator.mouseDown (mouseEventFor (button));
    button.animator.mouseUp (mouseEventFor (button));
    button.animator.timerCallback();
    ASSERT_NEAR (button.animator.getProgress (brevin::ComponentMouseAnimator::up), 1.0f / 3.0f, 1.0e-6f);

    auto image = draw();
    EXPECT_TRUE (render::pixelIs (image, 16, 16, valueColour));
    EXPECT_TRUE (render::pixelIs (image, 16, 8, outlineColour));

    for (int i = 0; i < 5; ++i)
        button.animator.timerCallback();

    ASSERT_EQ (button.animator.getState(), brevin::ComponentMouseAnimator::idle);
    image = draw();
    EXPECT_TRUE (render::pixelIs (image, 16, 8, valueColour));
}

//==============================================================================
juce::Label* textBoxOf (juce::Slider& slider)
{
    for (auto* child : slider.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;

    return nullptr;
}

TEST_F (FlatDrawingTest, TheValueBoxHandsGesturesOnToRotarySlidersOnly)
{
    struct Case
    {
        const char* name;
        juce::Slider::SliderStyle style;
        juce::Slider::TextEntryBoxPosition position;
        bool forwards;
    };

    const Case cases[] = {
        { "rotary, vertical drag", juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow, true },
        { "rotary, both drags", juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow, true },
        { "linear horizontal", juce::Slider::LinearHorizontal, juce::Slider::TextBoxLeft, false },
        { "linear vertical", juce::Slider::LinearVertical, juce::Slider::TextBoxBelow, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::Slider slider (c.style, c.position);
        slider.setLookAndFeel (&flat);
        slider.setRange (0.0, 100.0);
        slider.setValue (50.0, juce::dontSendNotification);
        slider.setSize (120, 120);

        auto* box = textBoxOf (slider);
        ASSERT_NE (dynamic_cast<BrevinFlatLookAndFeel::SliderLabelComp*> (box), nullptr);
        const auto start = box->getLocalBounds().getCentre().toFloat();

        // Press on the number, drag it 40 px up and 40 px right, release.
        const auto end = start + juce::Point<float> (40.0f, -40.0f);
        box->mouseDown (gestureEvent (*box, start, start, false));
        box->mouseDrag (gestureEvent (*box, end, start, true));
        static_cast<juce::Component*> (box)->mouseUp (gestureEvent (*box, end, start, true));

        if (c.forwards)
            EXPECT_GT (slider.getValue(), 50.0);
        else
            EXPECT_EQ (slider.getValue(), 50.0);

        EXPECT_FALSE (box->isBeingEdited()); // a drag opens no editor

        // The wheel over the number: turns the knob, and goes nowhere else (not to the
        // slider as a parent would get it).
        const auto before = slider.getValue();
        juce::MouseWheelDetails wheel { 0.0f, 0.5f, false, false, false };
        box->mouseWheelMove (gestureEvent (*box, start, start, false, {}), wheel);

        if (c.forwards)
            EXPECT_GT (slider.getValue(), before);
        else
            EXPECT_EQ (slider.getValue(), before);

        slider.setLookAndFeel (nullptr);
    }
}

TEST_F (FlatDrawingTest, AClickOnAnEditableValueBoxOpensItsEditorWithTheFlatIndents)
{
    juce::Slider slider (juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow);
    slider.setLookAndFeel (&flat);
    slider.setRange (0.0, 100.0);
    slider.setValue (50.0, juce::dontSendNotification);
    slider.setTextBoxIsEditable (true);

    // A label's click rule asks whether the release point lies inside it, which only a
    // component on the desktop answers.
    DesktopMouse desktop (slider, { 200, 200, 120, 120 });

    auto* box = textBoxOf (slider);
    ASSERT_NE (box, nullptr);
    const auto at = box->getLocalBounds().getCentre().toFloat();
    box->mouseDown (gestureEvent (*box, at, at, false));
    static_cast<juce::Component*> (box)->mouseUp (gestureEvent (*box, at, at, false));

    ASSERT_TRUE (box->isBeingEdited());
    auto* editor = box->getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);

    // The box is 96 x 30 (0.8 and 0.25 of the slider); its font in a slider is 0.7 x 30 = 21,
    // so the top indent is round (0.5 x (30 - 21)) = round (4.5) = 4, halves to even.
    EXPECT_EQ (box->getBounds(), juce::Rectangle<int> (12, 45, 96, 30));
    EXPECT_EQ (editor->getLeftIndent(), 4);
    EXPECT_EQ (editor->getTopIndent(), 4);
    EXPECT_EQ (editor->getBorder(), juce::BorderSize<int> (0));
    EXPECT_EQ (editor->getJustificationType(), box->getJustificationType());

    box->hideEditor (true);
    slider.setLookAndFeel (nullptr);
}

//==============================================================================
TEST_F (FlatDrawingTest, LabelsFadeWhenDisabledAndKeepOnlyTheirBackgroundWhileEditedDisabled)
{
    juce::Component parent;
    juce::Label label ({}, "Text");
    parent.setLookAndFeel (&flat);
    parent.setSize (100, 30);
    parent.addAndMakeVisible (label);
    label.setBounds (0, 0, 100, 30);
    label.setColour (juce::Label::backgroundColourId, juce::Colour (0xff203040));
    label.setColour (juce::Label::outlineColourId, juce::Colour (0xffc0c0c0));

    // Outline at full alpha when enabled, 0.4 of it (102) when disabled.
    auto image = render::snapshot (label);
    EXPECT_TRUE (render::pixelIs (image, 50, 0, juce::Colour (0xffc0c0c0)));
    EXPECT_TRUE (render::pixelIs (image, 3, 15, juce::Colour (0xff203040)));

    parent.setEnabled (false);
    image = render::snapshot (label);
    // The outline at 0.4 of its alpha over the background: 0xc0 x 0.4 + the background x 0.6.
    EXPECT_TRUE (render::pixelIs (image, 50, 0, juce::Colour (0xff203040).interpolatedWith (juce::Colour (0xffc0c0c0), 0.4f)));

    // Edited while disabled: the background only.
    parent.setEnabled (true);
    label.setEditable (true);
    label.showEditor();
    parent.setEnabled (false);
    ASSERT_TRUE (label.isBeingEdited());
    juce::Image direct (juce::Image::ARGB, 100, 30, true);
    {
        juce::Graphics g (direct);
        flat.drawLabel (g, label);
    }
    EXPECT_TRUE (render::pixelIs (direct, 50, 0, juce::Colour (0xff203040)));
    EXPECT_TRUE (render::pixelIs (direct, 0, 15, juce::Colour (0xff203040)));

    label.hideEditor (true);
    parent.setLookAndFeel (nullptr);
}

TEST_F (FlatDrawingTest, ScrollBarWithoutAThumbShowsOnlyItsBackground)
{
    juce::ScrollBar bar (true);
    bar.setLookAndFeel (&flat);
    bar.setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0xff102030));
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0x40ffffff));
    bar.setSize (16, 100);

    juce::Image image (juce::Image::ARGB, 16, 100, true);
    {
        juce::Graphics g (image);
        flat.drawScrollbar (g, bar, 0, 0, 16, 100, true, 0, 0, false, false);
    }

    for (const auto y : { 2, 50, 97 })
        EXPECT_TRUE (render::pixelIs (image, 8, y, juce::Colour (0xff102030)));

    // With a thumb from 20, 40 long: inset by m = 4, corners 4, alpha 0x40 unless hovered.
    juce::Image withThumb (juce::Image::ARGB, 16, 100, true);
    {
        juce::Graphics g (withThumb);
        flat.drawScrollbar (g, bar, 0, 0, 16, 100, true, 20, 40, false, false);
    }
    EXPECT_TRUE (render::pixelIs (withThumb, 8, 40, juce::Colour (0xff102030).interpolatedWith (juce::Colours::white, 0x40 / 255.0f), 3));
    EXPECT_TRUE (render::pixelIs (withThumb, 8, 22, juce::Colour (0xff102030))); // within m of the thumb's start
    EXPECT_TRUE (render::pixelIs (withThumb, 2, 40, juce::Colour (0xff102030)));

    bar.setLookAndFeel (nullptr);
}

//==============================================================================
TEST_F (FlatDrawingTest, TabTextTakesTheBarsColourThenTheLookAndFeels)
{
    struct Case
    {
        const char* name;
        juce::Colour background;
        bool barColour;
        bool lookAndFeelColour;
        juce::Colour expectedText; // before the idle fade (0.8)
    };

    // JUCE's look-and-feels (and so the framework's table) carry a tab text colour, black: the
    // black-or-white rule only applies to a table without one, which a framework look-and-feel
    // never is.
    const Case cases[] = {
        { "the table's black on a light tab", juce::Colour (0xffe0e0e0), false, false, juce::Colours::black },
        { "the table's black on a mid-grey tab", juce::Colour (0xff808080), false, false, juce::Colours::black },
        { "the bar's colour", juce::Colours::black, true, false, juce::Colour (0xffff4000) },
        { "a colour set in the look-and-feel", juce::Colours::black, false, true, juce::Colour (0xff00c040) },
        { "the bar's colour before the look-and-feel's", juce::Colours::black, true, true, juce::Colour (0xffff4000) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        BrevinFlatLookAndFeel lookAndFeel;
        juce::TabbedButtonBar bar (juce::TabbedButtonBar::TabsAtTop);
        bar.setLookAndFeel (&lookAndFeel);
        bar.addTab ("MMMMMMMM", c.background, -1);
        bar.addTab ("Other", c.background, -1);
        bar.setCurrentTabIndex (1, false);
        bar.setSize (400, 40);

        if (c.barColour)
            bar.setColour (juce::TabbedButtonBar::tabTextColourId, c.expectedText);

        if (c.lookAndFeelColour)
            lookAndFeel.setColour (juce::TabbedButtonBar::tabTextColourId, juce::Colour (0xff00c040));

        // The first tab is not the front one: its text is the colour at 0.8 of its alpha; the
        // pixel nearest to that over the background shows it.
        auto* tab = bar.getTabButton (0);
        const auto image = render::snapshot (*tab);
        const auto target = c.background.isTransparent() ? c.expectedText
                                                         : c.background.interpolatedWith (c.expectedText, 0.8f);
        auto best = juce::Colour();
        auto bestDistance = 1.0e9;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto p = image.getPixelAt (x, y);
                const auto d = std::abs ((double) p.getRed() - target.getRed())
                               + std::abs ((double) p.getGreen() - target.getGreen())
                               + std::abs ((double) p.getBlue() - target.getBlue());

                if (p.getAlpha() > 100 && d < bestDistance)
                {
                    bestDistance = d;
                    best = p;
                }
            }

        EXPECT_LT (bestDistance, 30.0) << hex (best);
        bar.setLookAndFeel (nullptr);
    }
}

} // namespace
