/*
 * Checks the colours, mouse behaviour and painting of three kinds of widget: animated drawable
 * buttons, a button that fills a path, and an extended combo box. Colours are read from the
 * button's drawables or from single pixels of a snapshot, and clicks come from a simulated desktop
 * mouse acting on a real window. Look-and-feels are locals of the tests, so each is detached from
 * its component before it ends. The combo box tests also let the message loop settle, since menus
 * and repaints come later than the event that causes them.
 */
#include <gtest/gtest.h>

#include "framework/gui/AnimatedDrawableButton.h"
#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinLookAndFeel.h"
#include "framework/gui/ExtendedComboBox.h"
#include "framework/gui/FilledPathButton.h"
#include "support/DesktopMouse.h"
#include "support/RenderHarness.h"

#include <memory>

namespace
{
using brevin::AnimatedDrawableButton;
using brevin::BrevinLookAndFeel;
using brevin::ComponentMouseAnimator;
using brevin::FilledPathButton;
using namespace vantor::test;

juce::Path squarePath()
{
    juce::Path p;
    p.addRectangle (0.0f, 0.0f, 10.0f, 10.0f);
    return p;
}

// A null drawable, or one that is not a path, gives the default transparent colour. The comparison
// then fails with a readable message instead of a crash.
juce::Colour fillOf (const juce::Drawable* drawable)
{
    auto* path = dynamic_cast<const juce::DrawablePath*> (drawable);
    return path != nullptr ? path->getFill().colour : juce::Colour();
}

//==============================================================================
// Drawable buttons

TEST (AnimatedDrawableButtons, TheParentsColoursForOverAndDownAndTheGivenOneNormally)
{
    BrevinLookAndFeel lookAndFeel;
    juce::Component header;
    header.setLookAndFeel (&lookAndFeel);
    // Set on the parent itself, so it wins over the look-and-feel. The accent colour is not set
    // here and has to be found through the look-and-feel, which shows that both ways are searched.
    header.setColour (brevin::barIconOverColourId, juce::Colours::orange);

    {
        // The inner scope ends the button before the look-and-feel is detached from its parent.
        const auto button = brevin::createAnimatedDrawableButton (&header, squarePath(), juce::Colours::cyan);

        EXPECT_EQ (button->getParentComponent(), &header);
        EXPECT_TRUE (button->isVisible());
        EXPECT_TRUE (button->getName().isEmpty());
        EXPECT_EQ (button->getStyle(), juce::DrawableButton::ImageFitted);
        EXPECT_TRUE (button->getTriggeredOnMouseDown());

        EXPECT_EQ (fillOf (button->getNormalImage()), juce::Colours::cyan);
        EXPECT_EQ (fillOf (button->getOverImage()), juce::Colours::orange);     // set on the parent
        EXPECT_EQ (fillOf (button->getDownImage()), juce::Colour (0xffa56b2a)); // the look-and-feel's accent

        // The down picture stands for "on".
        button->setToggleState (true, juce::dontSendNotification);
        EXPECT_EQ (fillOf (button->getNormalImage()), juce::Colour (0xffa56b2a));
        EXPECT_EQ (fillOf (button->getOverImage()), juce::Colour (0xffa56b2a));
    }

    header.setLookAndFeel (nullptr);
}

TEST (AnimatedDrawableButtons, FromAPathTheBarIconColoursAndAnOutlinedDownPicture)
{
    BrevinLookAndFeel lookAndFeel;
    juce::Component footer;
    footer.setLookAndFeel (&lookAndFeel);

    {
        // The component passed in is where the colours come from. Unlike the other factory, this
        // one does not add the button to it, so the caller has to do that.
        const auto button = brevin::createAnimatedDrawableButtonFromPath (&footer, squarePath());

        EXPECT_EQ (button->getParentComponent(), nullptr);
        EXPECT_FALSE (button->getTriggeredOnMouseDown());
        EXPECT_EQ (fillOf (button->getNormalImage()), juce::Colour (0xff808080));
        EXPECT_EQ (fillOf (button->getOverImage()), juce::Colour (0xffa4a4a4));
        EXPECT_EQ (fillOf (button->getDownImage()), juce::Colour (0xffa56b2a));

        auto* down = dynamic_cast<const juce::DrawablePath*> (button->getDownImage());
        ASSERT_NE (down, nullptr);
        EXPECT_EQ (down->getStrokeFill().colour, juce::Colour (0xff333333));
        EXPECT_FLOAT_EQ (down->getStrokeType().getStrokeThickness(), 1.0f);

        auto* normal = dynamic_cast<const juce::DrawablePath*> (button->getNormalImage());
        ASSERT_NE (normal, nullptr);
        // A thickness of 0 means no outline, so the outline belongs to the down picture and not to
        // the normal one.
        EXPECT_FLOAT_EQ (normal->getStrokeType().getStrokeThickness(), 0.0f);
    }

    footer.setLookAndFeel (nullptr);
}

TEST (AnimatedDrawableButtons, APathButtonTakesOverTheModelsSettings)
{
    juce::Component parent;
    juce::TextButton model ("MIDI");
    model.setClickingTogglesState (true);
    model.setToggleState (true, juce::dontSendNotification);
    model.setTooltip ("MIDI on/off");
    model.setRadioGroupId (7);

    // The settings are read from the model at this point. The parent is used for the new button's
    // colours; the test adds the button to it further down.
    const auto button = brevin::makeAnimatedPathButton (model, &parent, squarePath());
    EXPECT_TRUE (button->getToggleState());
    EXPECT_TRUE (button->getClickingTogglesState());
    EXPECT_EQ (button->getTooltip(), "MIDI on/off");
    EXPECT_EQ (button->getRadioGroupId(), 7);
    EXPECT_TRUE (button->isToggleable());

    // In a group, it turns the others off when it comes in on.
    juce::TextButton other ("other");
    other.setRadioGroupId (7);
    other.setToggleState (true, juce::dontSendNotification);
    // JUCE looks for the other members of a radio group among the children of the same parent, so
    // both buttons have to be in there before the group can act.
    parent.addAndMakeVisible (other);
    parent.addAndMakeVisible (button.get());
    // The button came in already on, and setting it on again would be no change and leave the
    // group alone. Turning it off first makes the next call a real one.
    button->setToggleState (false, juce::dontSendNotification);
    button->setToggleState (true, juce::dontSendNotification);
    EXPECT_FALSE (other.getToggleState());
}

TEST (AnimatedDrawableButtons, APopupMenuClickNeitherPressesNorClicksButStartsTheDownPhase)
{
    // clicksOnMouseDown picks the factory, and presses says whether this mouse button should count
    // as a press at all.
    struct Case
    {
        const char* name;
        juce::ModifierKeys mods;
        bool clicksOnMouseDown;
        bool presses;
    };

    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    const auto ctrlLeft = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);

    // Both kinds of button: the header's (click on mouse-down) and the footer's (on release).
    const Case cases[] = {
        { "left button, mouse-down button", left, true, true },
        { "right button, mouse-down button", right, true, false },
        { "ctrl-click, mouse-down button", ctrlLeft, true, false },
        { "left button, mouse-up button", left, false, true },
        { "right button, mouse-up button", right, false, false },
        { "ctrl-click, mouse-up button", ctrlLeft, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        juce::Component window;
        auto button = c.clicksOnMouseDown ? brevin::createAnimatedDrawableButton (&window, squarePath(), juce::Colours::white)
                                          : brevin::createAnimatedDrawableButtonFromPath (&window, squarePath());
        // Needed for the footer's kind, which comes without a parent. The header's kind is in the
        // window already, and adding it again changes nothing.
        window.addAndMakeVisible (button.get());
        button->setBounds (10, 10, 30, 30);
        int clicks = 0;
        button->onClick = [&clicks]
        { ++clicks; };

        DesktopMouse desktop (window, { 400, 200, 60, 60 });

        // Steps the animation by hand until it is idle, so the state seen after the press comes
        // from the press. The limit of 25 keeps a stuck animator from hanging the test.
        for (int i = 0; i < 25 && button->animator.getState() != ComponentMouseAnimator::idle; ++i)
            button->animator.timerCallback();

        desktop.moveTo ({ 20, 20 });
        desktop.press ({ 20, 20 }, c.mods);

        // The animation goes down for each mouse button, while isDown follows the press alone. For
        // a right click the two differ, and the test holds them apart on purpose.
        EXPECT_EQ (button->animator.getState(), ComponentMouseAnimator::down);
        EXPECT_EQ (button->isDown(), c.presses);
        // Just after the press, a mouse-down button has clicked once and a mouse-up button not
        // yet. A popup-menu click gives 0 for both.
        EXPECT_EQ (clicks, c.presses && c.clicksOnMouseDown ? 1 : 0);

        // The hand moves a little while the button is held.
        desktop.drag ({ 22, 21 }, c.mods);
        // JUCE works out a button's state again on a drag, so a click that was refused on
        // mouse-down could turn into a press here.
        EXPECT_EQ (button->isDown(), c.presses);

        desktop.release ({ 22, 21 });
        // The count is for the whole gesture: the mouse-down button must not click a second time
        // on release, and the mouse-up button clicks now.
        EXPECT_EQ (clicks, c.presses ? 1 : 0);
        EXPECT_FALSE (button->isDown());
        EXPECT_EQ (button->animator.getState(), ComponentMouseAnimator::up);

        // The pointer leaves before the button is destroyed, so the next case does not start with
        // the mouse over a component that is gone.
        desktop.moveTo (desktop.outside());
        button.reset();
    }
}

TEST (AnimatedDrawableButtons, AnOrdinaryClickOnAMouseUpButtonClicksOnRelease)
{
    juce::Component window;
    auto button = brevin::createAnimatedDrawableButtonFromPath (&window, squarePath());
    window.addAndMakeVisible (button.get());
    button->setBounds (10, 10, 30, 30);
    int clicks = 0;
    button->onClick = [&clicks]
    { ++clicks; };

    DesktopMouse desktop (window, { 400, 300, 60, 60 });
    desktop.moveTo ({ 20, 20 });
    desktop.press ({ 20, 20 });
    // Pressed but not yet clicked; the header's kind would have counted one click by now.
    EXPECT_TRUE (button->isDown());
    EXPECT_EQ (clicks, 0);
    desktop.release ({ 20, 20 });
    EXPECT_EQ (clicks, 1);

    desktop.moveTo (desktop.outside());
    button.reset();
}

//==============================================================================
// Filled-path button

/** Paths with the same bounds: the down one fills the top-left and bottom-right quarters, the
    normal one the other two, the over one everything.
*/
struct QuarterPaths
{
    // Each path covers a 2 x 2 square, so all three are scaled and placed alike. A point in one
    // quarter then tells which path was drawn.
    QuarterPaths()
    {
        down.addRectangle (0.0f, 0.0f, 1.0f, 1.0f);
        down.addRectangle (1.0f, 1.0f, 1.0f, 1.0f);
        normal.addRectangle (1.0f, 0.0f, 1.0f, 1.0f);
        normal.addRectangle (0.0f, 1.0f, 1.0f, 1.0f);
        over.addRectangle (0.0f, 0.0f, 2.0f, 2.0f);
    }

    juce::Path normal, down, over;
};

class FilledPathButtonTest : public ::testing::Test
{
protected:
    FilledPathButtonTest()
        : button ("freeze", {})
    {
        // Replaces the empty path given to the constructor, which had been used for each of the
        // three states.
        button.normalPath = paths.normal;
        button.downPath = paths.down;
        button.overPath = paths.over;
        button.setSize (40, 40);
    }

    // A 40 x 40 button: margin max (40 / 4, min (12, 3)) = 10, so the path fills (10, 10, 20, 20),
    // shrunk by 4 % each side (0.8) while down.
    static constexpr int topLeftQuarter = 14, topRightQuarter = 25;

    // The path runs from 10 to 30 in both directions with its middle at 20, so 14 lies in the
    // first half and 25 in the second. Shrunk while down, it still runs from 10.8 to 29.2 and the
    // points stay inside.
    QuarterPaths paths;
    FilledPathButton button;
};

TEST_F (FilledPathButtonTest, PressedAndOnDrawsTheDownPathOnTheDownBackground)
{
    BrevinLookAndFeel lookAndFeel;
    button.setLookAndFeel (&lookAndFeel);
    button.setClickingTogglesState (true);
    button.setToggleState (true, juce::dontSendNotification);
    button.setState (juce::Button::buttonDown);

    const auto image = render::snapshot (button);

    // The down path in 0xffffa500; the background 0xff555555 pressed: contrasting 0.2 lifts the
    // dark grey towards white, 0x55 + 0.2 x 0xaa = 0x77.
    EXPECT_TRUE (render::pixelIs (image, topLeftQuarter, topLeftQuarter, juce::Colour (0xffffa500)));
    EXPECT_TRUE (render::pixelIs (image, topRightQuarter, topRightQuarter, juce::Colour (0xffffa500)));
    // The top right quarter belongs to the normal path and not to the down one, so background here
    // shows that the normal path was not drawn as well.
    EXPECT_TRUE (render::pixelIs (image, topRightQuarter, topLeftQuarter, juce::Colour (0xff777777)));
    // Lies in the 10 pixel margin, where no path reaches and the background shows.
    EXPECT_TRUE (render::pixelIs (image, 5, 20, juce::Colour (0xff777777)));

    // The button belongs to the fixture and outlives this local look-and-feel, so it must let go
    // of it here.
    button.setLookAndFeel (nullptr);
}

TEST_F (FilledPathButtonTest, EachStateDrawsItsPath)
{
    BrevinLookAndFeel lookAndFeel;
    button.setLookAndFeel (&lookAndFeel);

    // The two points tell the paths apart: the down path covers the top left, the normal path the
    // top right, and the over path both.
    struct Case
    {
        const char* name;
        juce::Button::ButtonState state;
        bool on, enabled;
        juce::Colour topLeft, topRight;
    };

    // Background 0xff555555: normal 0x55, over contrasting 0.1 = 0x66; disabled at half alpha.
    const juce::Colour bgNormal (0xff555555), bgOver (0xff666666);
    // For the disabled button, the path's 0xd3 at half alpha lies on the background's 0x55 at half
    // alpha. The alpha becomes 0.5 + 0.5 x 0.5 = 0.75, or 0xbf, and the grey (0.5 x 211 + 0.25 x
    // 85) / 0.75 = 169, or 0xa9. When the button is on, hovering keeps the down path and changes
    // just the background.
    const Case cases[] = {
        { "normal", juce::Button::buttonNormal, false, true, bgNormal, juce::Colour (0xffd3d3d3) },
        { "over", juce::Button::buttonOver, false, true, juce::Colour (0xffadd8e6), juce::Colour (0xffadd8e6) },
        { "on", juce::Button::buttonNormal, true, true, juce::Colour (0xffffa500), bgNormal },
        { "on and over", juce::Button::buttonOver, true, true, juce::Colour (0xffffa500), bgOver },
        { "disabled", juce::Button::buttonNormal, false, false, juce::Colour (0x80555555), juce::Colour (0xbfa9a9a9) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        button.setEnabled (c.enabled);
        button.setToggleState (c.on, juce::dontSendNotification);
        // Set last, because enabling or disabling makes a JUCE button work out its state from the
        // mouse again, which would undo a state forced earlier.
        button.setState (c.state);

        const auto image = render::snapshot (button);
        EXPECT_TRUE (render::pixelIs (image, 14, 14, c.topLeft, 3));
        EXPECT_TRUE (render::pixelIs (image, 25, 14, c.topRight, 3));
    }

    button.setLookAndFeel (nullptr);
}

TEST_F (FilledPathButtonTest, TheBorderNarrowsThePathsArea)
{
    BrevinLookAndFeel lookAndFeel;
    button.setLookAndFeel (&lookAndFeel);
    button.pathBorder = juce::BorderSize<int> (0, 0, 0, 10); // right 10: the path fills (10, 10, 10, 20)

    // Fitted with its proportions into 10 x 20, the 2 x 2 path is 10 x 10 from y 15.
    const auto image = render::snapshot (button);
    // The path covers x 10 to 20 and y 15 to 25, so its top right quarter is x 15 to 20 and y 15
    // to 20.
    EXPECT_TRUE (render::pixelIs (image, 17, 16, juce::Colour (0xffd3d3d3))); // normal, top right quarter
    // Without the border the path would reach x 30 and cover this point.
    EXPECT_TRUE (render::pixelIs (image, 25, 16, juce::Colour (0xff555555))); // right of the path
    EXPECT_TRUE (render::pixelIs (image, 17, 12, juce::Colour (0xff555555))); // above it

    button.setLookAndFeel (nullptr);
}

TEST_F (FilledPathButtonTest, AnotherLookAndFeelDrawsNothing)
{
    juce::LookAndFeel_V4 plain;
    button.setLookAndFeel (&plain);
    button.setToggleState (true, juce::dontSendNotification);
    button.setState (juce::Button::buttonDown);

    const auto image = render::snapshot (button);

    // Looks at each pixel, so neither a background nor the edge of a path can slip through. The
    // assertion stops at the first one that is not clear, to avoid up to 1600 messages.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ASSERT_TRUE (render::pixelIsClear (image, x, y));

    button.setLookAndFeel (nullptr);
}

TEST (FilledPathButton, ThePathGivenIsEveryStatesShape)
{
    const auto path = squarePath();
    FilledPathButton button ("link", path);
    EXPECT_EQ (button.getName(), "link");
    // Paths are compared as text, which shows that each state holds the same outline as the one
    // passed in.
    EXPECT_EQ (button.normalPath.toString(), path.toString());
    EXPECT_EQ (button.downPath.toString(), path.toString());
    EXPECT_EQ (button.overPath.toString(), path.toString());
    EXPECT_TRUE (button.pathBorder.isEmpty());
}

//==============================================================================
// Extended combo box

class CountingComboBox : public brevin::ExtendedComboBox
{
public:
    void mouseDown (const juce::MouseEvent& e) override
    {
        // Counts at the entry of the virtual handler and then passes the event on, so the box
        // works as usual while a second call for the same click would show.
        ++mouseDowns;
        brevin::ExtendedComboBox::mouseDown (e);
    }

    void mouseEnter (const juce::MouseEvent& e) override
    {
        ++enters;
        brevin::ExtendedComboBox::mouseEnter (e);
    }

    void paint (juce::Graphics& g) override
    {
        ++paints;
        brevin::ExtendedComboBox::paint (g);
    }

    int mouseDowns = 0, enters = 0, paints = 0;
};

class ExtendedComboBoxTest : public ::testing::Test
{
protected:
    ExtendedComboBoxTest()
    {
        box.addItem ("one", 1);
        box.addItem ("two", 2);
        box.setSelectedId (1, juce::dontSendNotification);
    }

    ~ExtendedComboBoxTest() override
    {
        // A menu left open by a test would still refer to the box. It is dismissed and the message
        // loop run before the members are destroyed.
        juce::PopupMenu::dismissAllActiveMenus();
        DesktopMouse::settle (50);
    }

    // JUCE's combo box keeps its label to itself, so it is looked up by type among the children.
    // As it is a direct child, its bounds are in the box's coordinates and can serve as mouse
    // positions. Null means there is none, so callers check before use.
    juce::Label* label()
    {
        for (auto* child : box.getChildren())
            if (auto* l = dynamic_cast<juce::Label*> (child))
                return l;

        return nullptr;
    }

    CountingComboBox box;
};

TEST_F (ExtendedComboBoxTest, EachClickRunsTheMouseDownHandlerOnce)
{
    DesktopMouse desktop (box, { 500, 500, 200, 30 });
    ASSERT_NE (label(), nullptr);
    const auto onLabel = label()->getBounds().getCentre();
    // 5 pixels from the right edge and at half of the height of 30. At the width of 200 given
    // above this is (195, 15), right of the label.
    const juce::Point<int> onArrow (box.getWidth() - 5, 15);
    ASSERT_FALSE (label()->getBounds().contains (onArrow));

    for (const auto& [name, point] : { std::pair<const char*, juce::Point<int>> { "on the label", onLabel },
                                       std::pair<const char*, juce::Point<int>> { "on the arrow", onArrow } })
    {
        SCOPED_TRACE (name);
        box.mouseDowns = 0;
        desktop.moveTo (point);
        desktop.click (point);
        // A click on the label reaches the box by way of its child, a click on the arrow directly.
        // Either way the handler has to run once, neither skipped nor doubled.
        EXPECT_EQ (box.mouseDowns, 1);

        // The box opens its menu asynchronously; let it open, then close it.
        DesktopMouse::settle (100);
        juce::PopupMenu::dismissAllActiveMenus();
        DesktopMouse::settle (100);
    }
}

TEST_F (ExtendedComboBoxTest, HoveringTheLabelRepaints)
{
    DesktopMouse desktop (box, { 500, 560, 200, 30 });
    ASSERT_NE (label(), nullptr);

    // Lets the first paints of the new window finish, so that those counted afterwards come from
    // the hover.
    DesktopMouse::settle (200);
    box.paints = 0;
    box.enters = 0;

    desktop.moveTo (label()->getBounds().getCentre());
    DesktopMouse::settle (200);

    // The pointer goes onto the label, a child component, and the box has to hear of it exactly
    // once.
    EXPECT_EQ (box.enters, 1);
    // A lower bound, since one hover may lead to more than one paint.
    EXPECT_GE (box.paints, 1);
}

} // namespace
