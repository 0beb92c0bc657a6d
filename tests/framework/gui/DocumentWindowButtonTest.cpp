/*
 * Checks the title-bar buttons and the text caret that the look-and-feel creates. Buttons are
 * tested in two ways: by the properties and shapes they hold, and by rendering them to an image
 * and reading single pixels. The disc behind a symbol takes its shade from the window around the
 * button, so the drawing tests build a small window, with one test leaving it out to see the
 * fallback. The caret tests check the component alone and then inside a text editor.
 */
#include <gtest/gtest.h>

#include "framework/gui/BrevinLookAndFeel.h"
#include "framework/gui/BrevinLookAndFeel_DocumentWindowButton.h"
#include "support/RenderHarness.h"

#include <memory>

namespace
{
using brevin::BrevinLookAndFeel;
using brevin::BrevinLookAndFeel_DocumentWindowButton;
using namespace vantor::test;

TEST (DocumentWindowButtons, CloseMinimiseAndMaximiseAndNothingElse)
{
    BrevinLookAndFeel lookAndFeel;

    struct Case
    {
        int type;
        const char* name;
        juce::uint32 colour;
        bool toggledDiffers;
    };

    const Case cases[] = {
        { juce::DocumentWindow::closeButton, "close", 0xffdd11ee, false },
        { juce::DocumentWindow::minimiseButton, "minimise", 0xffaa8811, false },
        { juce::DocumentWindow::maximiseButton, "maximise", 0xff119911, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The look-and-feel returns a plain pointer that the caller owns, hence the unique_ptr.
        std::unique_ptr<juce::Button> button (lookAndFeel.createDocumentWindowButton (c.type));
        auto* windowButton = dynamic_cast<BrevinLookAndFeel_DocumentWindowButton*> (button.get());
        ASSERT_NE (windowButton, nullptr);
        EXPECT_EQ (windowButton->getName(), c.name);
        EXPECT_EQ (windowButton->getColour().getARGB(), c.colour);
        EXPECT_FALSE (windowButton->getNormalShape().isEmpty());
        // Paths are compared through their text form. For maximise the two must differ, as its
        // toggled shape is the symbol of a maximised window.
        EXPECT_EQ (windowButton->getToggledShape().toString() != windowButton->getNormalShape().toString(), c.toggledDiffers);
    }

    // JUCE's button types are single bits, 1, 2 and 4, so 3 and 5 are combinations of two buttons
    // and 8 is the next unused bit. None of them names one button, and the result is null.
    for (const auto unknown : { 0, 3, 5, 8, -1 })
    {
        SCOPED_TRACE (unknown);
        EXPECT_EQ (lookAndFeel.createDocumentWindowButton (unknown), nullptr);
    }
}

TEST (DocumentWindowButtons, TheMaximisedSquareIsAnOpenSquareBehindAFullOne)
{
    BrevinLookAndFeel lookAndFeel;
    std::unique_ptr<juce::Button> button (lookAndFeel.createDocumentWindowButton (juce::DocumentWindow::maximiseButton));
    auto* windowButton = dynamic_cast<BrevinLookAndFeel_DocumentWindowButton*> (button.get());
    ASSERT_NE (windowButton, nullptr);

    // The outlines stroked 30 thick: from -15 to 160 both ways.
    const auto& square = windowButton->getToggledShape();
    const auto bounds = square.getBounds();
    EXPECT_NEAR (bounds.getX(), -15.0f, 0.5f);
    EXPECT_NEAR (bounds.getY(), -15.0f, 0.5f);
    EXPECT_NEAR (bounds.getRight(), 160.0f, 0.5f);
    EXPECT_NEAR (bounds.getBottom(), 160.0f, 0.5f);

    // The points follow from the half width of 15: x = 0 is in the middle of the left side, while
    // (20, 20) is 5 past the inner edge of the two sides nearest to it.
    EXPECT_TRUE (square.contains (0.0f, 50.0f));    // the open square's left side
    EXPECT_TRUE (square.contains (100.0f, 20.0f));  // its right side, above the gap
    EXPECT_TRUE (square.contains (145.0f, 100.0f)); // the full square's right side
    EXPECT_FALSE (square.contains (95.0f, 95.0f));  // inside the full square
    EXPECT_FALSE (square.contains (20.0f, 20.0f));  // inside the open one
}

/** A window of the given background holding one title-bar button of 30 x 30. */
struct WindowWithButton
{
    // The look-and-feel goes on the window first, then the button is created and placed as its
    // child, which is where it finds the background colour. The false keeps the window off the
    // desktop; rendering to an image needs no real one.
    explicit WindowWithButton (int type, juce::Colour background = juce::Colour (0xffd3d3d3))
        : window ("test", background, false)
    {
        window.setLookAndFeel (&lookAndFeel);
        window.setSize (200, 100);
        button.reset (lookAndFeel.createDocumentWindowButton (type));
        window.addAndMakeVisible (button.get());
        button->setBounds (10, 10, 30, 30);
    }

    // Takes the button out of the window before it goes, then detaches the look-and-feel. That
    // member is declared first and so is destroyed last, after the window that used it.
    ~WindowWithButton()
    {
        button.reset();
        window.setLookAndFeel (nullptr);
    }

    BrevinLookAndFeel lookAndFeel;
    juce::ResizableWindow window;
    std::unique_ptr<juce::Button> button;
};

TEST (DocumentWindowButtons, TheCloseDiscIsABrighterShadeOfTheWindow)
{
    WindowWithButton w (juce::DocumentWindow::closeButton);
    auto& button = *w.button;

    // d = 2 x round (0.65 x 15) = 20: the disc (5, 5, 20, 20), in 0xffd3d3d3 brighter 0.2.
    const auto normal = render::snapshot (button);
    // brighter (0.2) divides the distance to white by 1.2: 0xd3 is 211, 44 below 255, and 255 - 44
    // / 1.2 gives 218, or 0xda. The point (15, 7) is on the disc but above the cross; (15, 3) and
    // (27, 15) are just outside it.
    EXPECT_TRUE (render::pixelIs (normal, 15, 7, juce::Colour (0xffdadada)));
    EXPECT_TRUE (render::pixelIs (normal, 7, 15, juce::Colour (0xffdadada)));
    EXPECT_TRUE (render::pixelIsClear (normal, 1, 1));
    EXPECT_TRUE (render::pixelIsClear (normal, 15, 3));
    EXPECT_TRUE (render::pixelIsClear (normal, 27, 15));
    // The cross, in 0xff3c3c3c, through the middle of a square 11 wide.
    EXPECT_TRUE (render::pixelIs (normal, 15, 15, juce::Colour (0xff3c3c3c)));

    // Under the mouse: an indian-red disc and a white cross.
    button.setState (juce::Button::buttonOver);
    const auto over = render::snapshot (button);
    EXPECT_TRUE (render::pixelIs (over, 15, 7, juce::Colour (0xffcd5c5c)));
    EXPECT_TRUE (render::pixelIs (over, 15, 15, juce::Colours::white));

    // Pressed: indian red darker by 0.2.
    button.setState (juce::Button::buttonDown);
    const auto down = render::snapshot (button);
    EXPECT_TRUE (render::pixelIs (down, 15, 7, juce::Colour (0xffcd5c5c).darker (0.2f)));

    // Disabled: the cross fades.
    button.setState (juce::Button::buttonNormal);
    button.setEnabled (false);
    const auto disabled = render::snapshot (button);
    // The cross is blended over the disc at alpha 0x99, or 60 %: (60 x 153 + 218 x 102) / 255 =
    // 123. The disc itself keeps its shade.
    EXPECT_NEAR (disabled.getPixelAt (15, 15).getRed(), (0x3c * 0x99 + 0xda * (255 - 0x99)) / 255, 3);
}

TEST (DocumentWindowButtons, WithoutAWindowTheDiscIsGreyBased)
{
    BrevinLookAndFeel lookAndFeel;
    std::unique_ptr<juce::Button> button (lookAndFeel.createDocumentWindowButton (juce::DocumentWindow::minimiseButton));
    button->setSize (30, 30);

    // Grey brighter 0.2 = 0xff959595.
    const auto image = render::snapshot (*button);
    EXPECT_TRUE (render::pixelIs (image, 15, 7, juce::Colour (0xff959595)));
}

TEST (DocumentWindowButtons, AMaximisedWindowShowsTheSquare)
{
    WindowWithButton w (juce::DocumentWindow::maximiseButton);
    auto& button = *w.button;

    // Normal: a plus; the point (11, 11) off its arms shows the disc.
    const auto plus = render::snapshot (button);
    EXPECT_TRUE (render::pixelIs (plus, 15, 15, juce::Colour (0xff3c3c3c)));
    EXPECT_TRUE (render::pixelIs (plus, 11, 11, juce::Colour (0xffdadada)));

    // Toggled: the square symbol, fitted into the 11-pixel square from 9.5: its outline passes
    // the top left corner, its middle is empty.
    button.setToggleState (true, juce::dontSendNotification);
    const auto square = render::snapshot (button);
    // The symbol's 175 units shrink to 11 pixels, which makes a 30-unit stroke about 1.9 pixels
    // wide, from 9.5 to 11.4 on the left. Edges this thin are smoothed, hence the wide tolerance
    // of 40.
    EXPECT_TRUE (render::pixelIs (square, 10, 13, juce::Colour (0xff3c3c3c), 40));
    EXPECT_TRUE (render::pixelIs (square, 17, 17, juce::Colour (0xffdadada), 40));
}

//==============================================================================
TEST (Caret, IsOnePixelWideAndAsHighAsTheLine)
{
    BrevinLookAndFeel lookAndFeel;
    juce::TextEditor editor;

    std::unique_ptr<juce::CaretComponent> caret (lookAndFeel.createCaretComponent (&editor));
    ASSERT_NE (dynamic_cast<BrevinLookAndFeel::MyCaretComponent*> (caret.get()), nullptr);

    // The width asked for is ignored, be it 2 or 0 as below; position and height are taken over.
    caret->setCaretPosition ({ 12, 3, 2, 16 });
    EXPECT_EQ (caret->getBounds(), juce::Rectangle<int> (12, 3, 1, 16));

    caret->setCaretPosition ({ 0, 0, 0, 9 });
    EXPECT_EQ (caret->getBounds(), juce::Rectangle<int> (0, 0, 1, 9));
}

TEST (Caret, ATextEditorOfThisLookAndFeelGetsTheNarrowCaret)
{
    BrevinLookAndFeel lookAndFeel;
    juce::TextEditor editor;
    editor.setFont (juce::Font (16.0f));
    // The editor was built under the default look-and-feel, so a caret of the new type shows that
    // it made a new one on the change.
    editor.setLookAndFeel (&lookAndFeel);
    editor.setSize (200, 30);
    editor.setText ("text");

    juce::CaretComponent* caret = nullptr;

    // The caret is not a direct child of the editor but sits deeper, so the search goes down the
    // whole tree. A std::function is used because the lambda has to call itself by name.
    std::function<void (juce::Component&)> find = [&] (juce::Component& c)
    {
        for (auto* child : c.getChildren())
        {
            if (auto* found = dynamic_cast<BrevinLookAndFeel::MyCaretComponent*> (child))
                caret = found;

            find (*child);
        }
    };

    find (editor);
    ASSERT_NE (caret, nullptr);
    EXPECT_EQ (caret->getWidth(), 1);
    // The caret is as high as the line, here the font's 16.
    EXPECT_EQ (caret->getHeight(), 16);

    editor.setLookAndFeel (nullptr);
}

} // namespace
