#include <gtest/gtest.h>

#include "support/DesktopMouse.h"
#include "support/MessagePump.h"
#include "support/ProcessorTestSupport.h"
#include "support/RenderHarness.h"

#include "framework/gui/NumberSliderLookAndFeel.h"

#include <functional>

namespace
{
using namespace vantor::test;
using brevin::NumberSliderLookAndFeel;
namespace render = vantor::test::render;

const juce::Colour textColour (0xff30c030);
const juce::Colour highlightColour (0xffd03030);
const juce::Colour pressedColour (0xff3030d0);

juce::MouseEvent gestureEvent (juce::Component& component, juce::Point<float> position, juce::Point<float> downAt,
                               bool dragged, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier,
                               int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now, downAt,
                             now - juce::RelativeTime::milliseconds (300), clicks, dragged);
}

/** How many pixels of an image are within a few levels of a colour (alpha included). */
int pixelsOf (const juce::Image& image, juce::Colour colour, int tolerance = 12)
{
    auto count = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (render::pixelIs (image, x, y, colour, tolerance))
                ++count;

    return count;
}

/** The most opaque pixel of an image: the colour of a text's strokes. */
juce::Colour strongest (const juce::Image& image)
{
    juce::Colour best;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > best.getAlpha())
                best = image.getPixelAt (x, y);

    return best;
}

/** The bounding box of the pixels with some alpha. */
juce::Rectangle<int> litArea (const juce::Image& image)
{
    juce::Rectangle<int> area;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 60)
                area = area.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : area.getUnion ({ x, y, 1, 1 });

    return area;
}

class SliderCounter : public juce::Slider::Listener
{
public:
    void sliderValueChanged (juce::Slider*) override { ++changes; }
    void sliderDragStarted (juce::Slider*) override { ++dragStarts; }
    void sliderDragEnded (juce::Slider*) override { ++dragEnds; }

    int changes = 0, dragStarts = 0, dragEnds = 0;
};

class NumberSliderTest : public ::testing::Test
{
protected:
    /** A number slider from 0 to 100 at 42, with distinct text, highlight and press colours. */
    std::unique_ptr<juce::Slider> makeSlider (juce::Slider::SliderStyle style = juce::Slider::LinearVertical,
                                              int width = 90, int height = 30, bool centred = false)
    {
        auto slider = std::make_unique<juce::Slider> (style, juce::Slider::TextBoxBelow);
        slider->setColour (juce::Slider::textBoxTextColourId, textColour);
        slider->setColour (juce::Slider::textBoxHighlightColourId, highlightColour);
        slider->setColour (juce::Slider::rotarySliderFillColourId, pressedColour);
        slider->setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff202020));
        slider->setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff808080));

        if (centred)
            slider->getProperties().set ("centered", true);

        slider->setLookAndFeel (&lookAndFeel);
        slider->setRange (0.0, 100.0, 1.0);
        slider->setValue (42.0, juce::dontSendNotification);
        slider->setDoubleClickReturnValue (true, 10.0);
        slider->setSize (width, height);
        return slider;
    }

    static juce::Label& boxOf (juce::Slider& slider)
    {
        for (auto* child : slider.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return *label;

        throw std::runtime_error ("no text box");
    }

    NumberSliderLookAndFeel lookAndFeel;
};

//==============================================================================
TEST_F (NumberSliderTest, TheNumberBoxCoversTheSliderWithTheSlidersColours)
{
    auto slider = makeSlider();
    auto& box = boxOf (*slider);

    ASSERT_NE (dynamic_cast<NumberSliderLookAndFeel::SliderLabelComp*> (&box), nullptr);
    EXPECT_EQ (box.getBounds(), slider->getLocalBounds());
    EXPECT_EQ (box.getJustificationType(), juce::Justification::bottomRight);
    EXPECT_EQ (box.getFont().getTypefaceName(), lookAndFeel.monospacedFont.getTypefaceName());
    EXPECT_FLOAT_EQ (box.getFont().getHeight(), 30.0f);
    box.showEditor(); // the editor takes the label's keyboard type
    ASSERT_NE (box.getCurrentTextEditor(), nullptr);
    EXPECT_EQ (box.getCurrentTextEditor()->getKeyboardType(), juce::TextInputTarget::decimalKeyboard);
    box.hideEditor (true);

    bool clicks = false, childClicks = true;
    box.getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_TRUE (clicks);
    EXPECT_FALSE (childClicks);

    EXPECT_EQ (box.findColour (juce::Label::textColourId), textColour);
    EXPECT_EQ (box.findColour (juce::TextEditor::textColourId), textColour);
    EXPECT_EQ (box.findColour (juce::Label::backgroundColourId), juce::Colour (0xff202020));
    EXPECT_EQ (box.findColour (juce::Label::backgroundWhenEditingColourId), juce::Colour (0xff202020));
    EXPECT_EQ (box.findColour (juce::Label::outlineColourId), juce::Colour (0xff808080));
    EXPECT_EQ (box.findColour (juce::TextEditor::outlineColourId), juce::Colour (0xff808080));
    EXPECT_EQ (box.findColour (juce::TextEditor::highlightColourId), highlightColour);
    // A dark highlight (red 0xd03030 has a perceived brightness below 0.5) gets white text.
    EXPECT_EQ (box.findColour (juce::TextEditor::highlightedTextColourId), juce::Colours::white);

    // A light highlight gets black text; a bar slider's box has no background.
    auto bar = std::make_unique<juce::Slider> (juce::Slider::LinearBar, juce::Slider::TextBoxLeft);
    bar->setColour (juce::Slider::textBoxHighlightColourId, juce::Colour (0xffe0e0a0));
    bar->setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff202020));
    bar->setLookAndFeel (&lookAndFeel);
    auto& barBox = boxOf (*bar);
    EXPECT_EQ (barBox.findColour (juce::TextEditor::highlightedTextColourId), juce::Colours::black);
    EXPECT_EQ (barBox.findColour (juce::Label::backgroundColourId), juce::Colours::transparentBlack);
    EXPECT_EQ (barBox.findColour (juce::Label::backgroundWhenEditingColourId), juce::Colour (0xff202020));
    bar->setLookAndFeel (nullptr);

    // "centered" puts the number in the middle.
    auto centred = makeSlider (juce::Slider::LinearVertical, 90, 30, true);
    EXPECT_EQ (boxOf (*centred).getJustificationType(), juce::Justification::centred);

    centred->setLookAndFeel (nullptr);
    slider->setLookAndFeel (nullptr);
}

TEST_F (NumberSliderTest, LayoutIsTheWholeSliderForEveryStyleAndBoxPosition)
{
    using S = juce::Slider;

    for (const auto style : { S::LinearHorizontal, S::LinearVertical, S::LinearBar, S::LinearBarVertical, S::Rotary,
                              S::RotaryVerticalDrag, S::IncDecButtons, S::TwoValueHorizontal })
        for (const auto position : { S::NoTextBox, S::TextBoxLeft, S::TextBoxRight, S::TextBoxAbove, S::TextBoxBelow })
        {
            S slider (style, position);
            slider.setSize (70, 25);
            const auto layout = lookAndFeel.getSliderLayout (slider);
            EXPECT_EQ (layout.sliderBounds, juce::Rectangle<int> (0, 0, 70, 25));
            EXPECT_EQ (layout.textBoxBounds, juce::Rectangle<int> (0, 0, 70, 25));
        }
}

TEST_F (NumberSliderTest, NoSliderBodyOnlyTheValueText)
{
    auto slider = makeSlider();
    slider->setTextValueSuffix (" ms");

    // The body draws nothing.
    for (const auto style : { juce::Slider::LinearVertical, juce::Slider::LinearHorizontal })
    {
        juce::Image image (juce::Image::ARGB, 90, 30, true);
        juce::Graphics g (image);
        lookAndFeel.drawLinearSlider (g, 0, 0, 90, 30, 40.0f, 0.0f, 90.0f, style, *slider);
        lookAndFeel.drawRotarySlider (g, 0, 0, 90, 30, 0.5f, 0.0f, 5.0f, *slider);
        EXPECT_TRUE (litArea (image).isEmpty());
    }

    // The box (remade by the slider when its colours change) draws no background and no outline,
    // and shows the slider's value text, not its own.
    slider->setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff202020));
    auto& box = boxOf (*slider);
    box.setText ("not this", juce::dontSendNotification);
    const auto image = render::snapshot (*slider);
    EXPECT_TRUE (render::pixelIsClear (image, 2, 2));
    EXPECT_TRUE (render::pixelIsClear (image, 0, 15));
    EXPECT_GT (pixelsOf (image, textColour), 10);

    juce::Image expected (juce::Image::ARGB, 90, 30, true);
    {
        juce::Graphics g (expected);
        g.setColour (textColour);
        g.setFont (lookAndFeel.monospacedFont.withHeight (30.0f));
        g.drawFittedText ("42 ms", 0, 0, 90, 30, juce::Justification::bottomRight, 1, box.getMinimumHorizontalScale());
    }
    EXPECT_EQ (litArea (image), litArea (expected));

    slider->setLookAndFeel (nullptr);
}

TEST_F (NumberSliderTest, ColourByState)
{
    auto slider = makeSlider();

    // Normal: the text colour.
    auto image = render::snapshot (*slider);
    EXPECT_GT (pixelsOf (image, textColour), 10);
    EXPECT_EQ (pixelsOf (image, highlightColour), 0);

    // Disabled: the text colour at half its alpha (0x80); hover and press change nothing then.
    slider->setEnabled (false);
    image = render::snapshot (*slider);
    EXPECT_TRUE (render::pixelIs (image, 0, 0, juce::Colours::transparentBlack)); // no background
    EXPECT_EQ (strongest (image).getAlpha(), 0x80);
    EXPECT_LE (std::abs (strongest (image).getGreen() - 0xc0), 3);
    EXPECT_LE (std::abs (strongest (image).getRed() - 0x30), 3);
    slider->setEnabled (true);

    // Hover and press, with the real pointer.
    juce::Component window;
    window.setSize (200, 100);
    window.addAndMakeVisible (*slider);
    slider->setBounds (50, 35, 90, 30);
    DesktopMouse desktop (window, { 300, 300, 200, 100 });

    // The window system may take a while under load: wait for what each step must bring.
    desktop.moveTo ({ 95, 50 });
    pumpMessagesUntil ([&]
                       { return boxOf (*slider).isMouseOver (false); },
                       2000);
    ASSERT_TRUE (boxOf (*slider).isMouseOver (false));
    image = render::snapshot (*slider);
    EXPECT_GT (pixelsOf (image, highlightColour), 10);
    EXPECT_EQ (pixelsOf (image, textColour), 0);

    desktop.press ({ 95, 50 });
    pumpMessagesUntil ([&]
                       { return boxOf (*slider).isMouseButtonDown(); },
                       2000);
    ASSERT_TRUE (boxOf (*slider).isMouseButtonDown());
    image = render::snapshot (*slider);
    EXPECT_GT (pixelsOf (image, pressedColour), 10);
    EXPECT_EQ (pixelsOf (image, highlightColour), 0);

    // The click did not drag, so the label's single-click rule opened the editor; closed, then
    // disabled while the mouse is over it: still the faded text colour.
    desktop.release ({ 95, 50 });

    // JUCE takes a press held longer than 300 ms for a drag, which opens no editor; the snapshot
    // above can take that long under a sanitizer. Then a quick click, past the double-click time,
    // does what the first one would have done.
    if (! pumpMessagesUntil ([&]
                             { return boxOf (*slider).isBeingEdited(); },
                             500))
    {
        runMessageLoop (juce::MouseEvent::getDoubleClickTimeout() + 100);
        desktop.click ({ 95, 50 });
        pumpMessagesUntil ([&]
                           { return boxOf (*slider).isBeingEdited(); },
                           2000);
    }

    EXPECT_TRUE (boxOf (*slider).isBeingEdited());
    boxOf (*slider).hideEditor (true);
    slider->setEnabled (false);
    image = render::snapshot (*slider);
    EXPECT_EQ (strongest (image).getAlpha(), 0x80);
    EXPECT_LE (std::abs (strongest (image).getGreen() - 0xc0), 3);
    EXPECT_EQ (pixelsOf (image, highlightColour.withAlpha ((juce::uint8) 0x80), 20), 0);

    window.removeChildComponent (slider.get());
    slider->setLookAndFeel (nullptr);
}

TEST_F (NumberSliderTest, NothingIsDrawnWhileTheValueIsEdited)
{
    auto slider = makeSlider();
    auto& box = boxOf (*slider);
    box.showEditor();
    ASSERT_TRUE (box.isBeingEdited());

    juce::Image image (juce::Image::ARGB, 90, 30, true);
    {
        juce::Graphics g (image);
        lookAndFeel.drawLabel (g, box);
    }
    EXPECT_TRUE (litArea (image).isEmpty());

    // The editor takes the whole box, without a border, with the box's justification.
    auto* editor = box.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getBounds(), box.getLocalBounds());
    EXPECT_EQ (editor->getBorder(), juce::BorderSize<int> (0));
    EXPECT_EQ (editor->getJustificationType(), juce::Justification::bottomRight);

    box.hideEditor (true);
    slider->setLookAndFeel (nullptr);
}

TEST_F (NumberSliderTest, OutsideASliderItDrawsLikeAStockLabelAndForwardsNothing)
{
    // The number's label, put into a plain component.
    juce::Slider donor (juce::Slider::LinearVertical, juce::Slider::TextBoxBelow);
    std::unique_ptr<juce::Label> label (lookAndFeel.createSliderTextBox (donor));
    label->setText ("Stock", juce::dontSendNotification);
    label->setColour (juce::Label::textColourId, juce::Colours::white);
    label->setColour (juce::Label::backgroundColourId, juce::Colour (0xff203040));
    label->setColour (juce::Label::outlineColourId, juce::Colour (0xffa0a0a0));
    label->setFont (juce::Font (16.0f));
    label->setSize (90, 30);

    struct Parent : public juce::Component
    {
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheels; }
        void mouseDown (const juce::MouseEvent&) override { ++downs; }
        int wheels = 0, downs = 0;
    } parent;

    parent.setLookAndFeel (&lookAndFeel);
    parent.setSize (90, 30);
    parent.addAndMakeVisible (*label);

    // JUCE's label drawing (with this look-and-feel's label font): its background, outline and
    // own text, none of which the number inside a slider shows.
    juce::Image ours (juce::Image::ARGB, 90, 30, true), stock (juce::Image::ARGB, 90, 30, true);
    {
        juce::Graphics g (ours);
        lookAndFeel.drawLabel (g, *label);
    }
    {
        juce::Graphics g (stock);
        lookAndFeel.juce::LookAndFeel_V2::drawLabel (g, *label);
    }

    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 90; ++x)
            ASSERT_EQ (ours.getPixelAt (x, y), stock.getPixelAt (x, y)) << x << ", " << y;

    EXPECT_TRUE (render::pixelIs (ours, 45, 0, juce::Colour (0xffa0a0a0)));
    EXPECT_TRUE (render::pixelIs (ours, 2, 15, juce::Colour (0xff203040)));
    EXPECT_GT (pixelsOf (ours, juce::Colours::white, 20), 5);

    const juce::Point<float> at (45.0f, 15.0f);
    label->mouseDown (gestureEvent (*label, at, at, false));
    label->mouseDrag (gestureEvent (*label, at + juce::Point<float> (0.0f, -10.0f), at, true));
    static_cast<juce::Component*> (label.get())->mouseUp (gestureEvent (*label, at, at, true));
    label->mouseWheelMove (gestureEvent (*label, at, at, false, {}), { 0.0f, 0.5f, false, false, false });
    EXPECT_EQ (parent.wheels, 0);
    EXPECT_EQ (parent.downs, 0);

    parent.removeChildComponent (label.get());
    parent.setLookAndFeel (nullptr);
}

TEST_F (NumberSliderTest, TheFontFollowsTheSliderHeight)
{
    // The same value in sliders 20 and 40 high: the digits are about twice as high, whatever
    // the box's own font.
    auto low = makeSlider (juce::Slider::LinearVertical, 120, 20);
    auto high = makeSlider (juce::Slider::LinearVertical, 120, 40);
    boxOf (*high).setFont (juce::Font (8.0f));

    const auto lowDigits = litArea (render::snapshot (*low));
    const auto highDigits = litArea (render::snapshot (*high));
    ASSERT_FALSE (lowDigits.isEmpty());
    EXPECT_NEAR ((double) highDigits.getHeight() / (double) lowDigits.getHeight(), 2.0, 0.25);

    // A resized box takes its height as its font height.
    high->setSize (120, 50);
    EXPECT_FLOAT_EQ (boxOf (*high).getFont().getHeight(), 50.0f);

    low->setLookAndFeel (nullptr);
    high->setLookAndFeel (nullptr);
}

TEST_F (NumberSliderTest, BottomRightUnlessCentred)
{
    auto corner = makeSlider (juce::Slider::LinearVertical, 200, 40);
    auto centred = makeSlider (juce::Slider::LinearVertical, 200, 40, true);

    const auto a = litArea (render::snapshot (*corner));
    const auto b = litArea (render::snapshot (*centred));

    EXPECT_GT (a.getRight(), 190); // at the right edge
    EXPECT_NEAR (b.getCentreX(), 100, 4);
    EXPECT_LT (b.getRight(), 150);

    corner->setLookAndFeel (nullptr);
    centred->setLookAndFeel (nullptr);
}

TEST_F (NumberSliderTest, TheNumberHandsPressDragReleaseDoubleClickAndWheelToTheSlider)
{
    auto slider = makeSlider (juce::Slider::LinearVertical, 90, 30);
    slider->setSliderSnapsToMousePosition (false);
    SliderCounter counter;
    slider->addListener (&counter);
    auto& box = boxOf (*slider);

    // A drag upwards raises the value, one gesture.
    const juce::Point<float> start (45.0f, 15.0f);
    box.mouseDown (gestureEvent (box, start, start, false));
    box.mouseDrag (gestureEvent (box, start + juce::Point<float> (0.0f, -12.0f), start, true));
    static_cast<juce::Component&> (box).mouseUp (gestureEvent (box, start + juce::Point<float> (0.0f, -12.0f), start, true));
    EXPECT_GT (slider->getValue(), 42.0);
    EXPECT_EQ (counter.dragStarts, 1);
    EXPECT_EQ (counter.dragEnds, 1);
    EXPECT_FALSE (box.isBeingEdited());

    // The wheel.
    const auto before = slider->getValue();
    box.mouseWheelMove (gestureEvent (box, start, start, false, {}), { 0.0f, 0.5f, false, false, false });
    EXPECT_GT (slider->getValue(), before);

    // A double click returns to the double-click value (the value's change closes an editor the
    // label opened, JUCE's slider does that). Without a double-click value, a box editable by
    // double click opens its editor and keeps it.
    box.setEditable (false, true);
    const auto doubleClick = [&]
    { static_cast<juce::Component&> (box).mouseDoubleClick (gestureEvent (box, start, start, false, juce::ModifierKeys::leftButtonModifier, 2)); };
    doubleClick();
    EXPECT_EQ (slider->getValue(), 10.0);
    EXPECT_FALSE (box.isBeingEdited());

    slider->setDoubleClickReturnValue (false, 0.0);
    doubleClick();
    EXPECT_EQ (slider->getValue(), 10.0);
    EXPECT_TRUE (box.isBeingEdited());
    box.hideEditor (true);

    slider->removeListener (&counter);
    slider->setLookAndFeel (nullptr);
}

TEST_F (NumberSliderTest, ABarSliderGetsEachEventOnceThroughItsOwnListening)
{
    // JUCE's bar sliders listen to their text box themselves: the number must not hand the
    // events on as well (one press would start two gestures). A vertical slider gets them from
    // the number alone. The real pointer presses each once.
    for (const auto style : { juce::Slider::LinearBar, juce::Slider::LinearBarVertical, juce::Slider::LinearVertical })
    {
        SCOPED_TRACE ((int) style);
        auto slider = makeSlider (style, 90, 30);
        SliderCounter counter;
        slider->addListener (&counter);

        juce::Component window;
        window.setSize (200, 100);
        window.addAndMakeVisible (*slider);
        slider->setBounds (50, 35, 90, 30);

        {
            DesktopMouse desktop (window, { 300, 300, 200, 100 });
            desktop.moveTo ({ 95, 50 });
            DesktopMouse::settle (30);
            desktop.press ({ 95, 50 });
            DesktopMouse::settle (30);
            desktop.drag ({ 95, 40 });
            DesktopMouse::settle (30);
            desktop.release ({ 95, 40 });
            pumpMessagesUntil ([&]
                               { return counter.dragEnds > 0; },
                               2000);
            DesktopMouse::settle (30); // room for a second delivery, which must not come
        }

        EXPECT_EQ (counter.dragStarts, 1);
        EXPECT_EQ (counter.dragEnds, 1);

        slider->removeListener (&counter);
        window.removeChildComponent (slider.get());
        slider->setLookAndFeel (nullptr);
    }
}

//==============================================================================
TEST_F (NumberSliderTest, ContactSheet)
{
    std::vector<render::SheetCell> cells;
    const auto add = [&] (const juce::String& caption, juce::Slider& slider, float scale = 1.0f)
    { cells.push_back ({ caption, render::snapshot (slider, scale) }); };

    auto normal = makeSlider (juce::Slider::LinearVertical, 120, 30);
    normal->setTextValueSuffix (" ms");
    add ("normal", *normal);

    auto centred = makeSlider (juce::Slider::LinearVertical, 120, 30, true);
    add ("centered", *centred);

    auto disabled = makeSlider (juce::Slider::LinearVertical, 120, 30);
    disabled->setEnabled (false);
    add ("disabled", *disabled);

    auto tall = makeSlider (juce::Slider::LinearVertical, 120, 48);
    add ("48 high", *tall);

    juce::Component window;
    window.setSize (300, 100);
    auto hovered = makeSlider (juce::Slider::LinearVertical, 120, 30);
    window.addAndMakeVisible (*hovered);
    hovered->setBounds (20, 30, 120, 30);
    {
        DesktopMouse desktop (window, { 300, 300, 300, 100 });
        desktop.moveTo ({ 80, 45 });
        DesktopMouse::settle (40);
        add ("hover", *hovered);
        desktop.press ({ 80, 45 });
        DesktopMouse::settle (40);
        add ("pressed", *hovered);
        desktop.release ({ 80, 45 });
        DesktopMouse::settle (20);
    }

    auto edited = makeSlider (juce::Slider::LinearVertical, 120, 30);
    boxOf (*edited).showEditor();
    add ("being edited", *edited);
    boxOf (*edited).hideEditor (true);

    lookAndFeel.hiResDisplay = true;
    add ("hi-res x2", *normal, 2.0f);
    lookAndFeel.hiResDisplay = false;

    render::writePng (render::contactSheet (cells, 4, juce::Colour (0xff2b2b2b)), "number-slider", "contact-sheet");

    window.removeChildComponent (hovered.get());

    for (auto* s : { normal.get(), centred.get(), disabled.get(), tall.get(), hovered.get(), edited.get() })
        s->setLookAndFeel (nullptr);
}

} // namespace
