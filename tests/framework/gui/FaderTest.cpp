/*
 * Checks a slider widget bound to a processor parameter in both directions: a change of the
 * parameter reaches the slider when refreshIfChanged() polls, and slider input reaches the
 * parameter along with host gestures and undo steps. The tests send made-up mouse events straight
 * to the inner slider, then read the parameter, the gestures the host recorded and the undo
 * history. Those records live in the fixture and outlast a single action, so a test that repeats
 * actions empties them before each one. The last test renders the fader's looks to an image sheet.
 */
#include "support/RenderHarness.h"
#include "support/WidgetFixtures.h"

#include "framework/gui/Fader.h"
#include "framework/model/ParamFloat.h"
#include "framework/model/ParamInt.h"

namespace
{
using namespace vantor::test;
using brevin::Fader;
using brevin::ParamChangeSource;

// The inherited fixture holds the processor, host and parameters; faders are local to each test,
// so they go before the parameters they are bound to.
class FaderTest : public WidgetFixture
{
protected:
    /** A fader on a processor parameter, 200 x 40, horizontal. */
    std::unique_ptr<Fader> makeFader (const juce::String& id, juce::Slider::SliderStyle style = juce::Slider::LinearHorizontal)
    {
        auto fader = std::make_unique<Fader> (*processor, id, style);
        fader->setBounds (0, 0, 200, 40);
        // One poll up front brings the slider to the parameter's value, so a later poll reports
        // only what changed since.
        fader->refreshIfChanged();
        return fader;
    }

    /** A press, moves and a release on the fader's slider, as the mouse would send them. */
    static void drag (Fader& fader, std::initializer_list<float> xs)
    {
        auto& slider = fader.getSlider();
        // The list needs at least one x. The first is the press, the last is both the final move
        // and the release: { 100, 120, 140 } presses at 100, drags to 120 and 140 and releases at
        // 140.
        auto it = xs.begin();
        slider.mouseDown (eventAt (slider, { *it, 20.0f }));

        for (++it; it != xs.end(); ++it)
            slider.mouseDrag (eventAt (slider, { *it, 20.0f }));

        slider.mouseUp (eventAt (slider, { *(xs.end() - 1), 20.0f }));
    }
};

TEST_F (FaderTest, SetsItsSliderUpFromTheParameter)
{
    auto fader = makeFader ("mix", juce::Slider::RotaryHorizontalVerticalDrag);
    auto& slider = fader->getSlider();
    const auto& mix = param ("mix");

    EXPECT_EQ (fader->getName(), "mixWidget");
    EXPECT_EQ (slider.getName(), "mixSlider");
    EXPECT_EQ (slider.getParentComponent(), fader.get());
    EXPECT_TRUE (slider.isVisible());
    EXPECT_EQ (slider.getBounds(), fader->getLocalBounds());
    EXPECT_EQ (slider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);

    EXPECT_EQ (slider.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_FALSE (slider.isTextBoxEditable());
    EXPECT_EQ (slider.getTextBoxWidth(), 0);
    EXPECT_EQ (slider.getTextBoxHeight(), 0);
    EXPECT_EQ (slider.getTextValueSuffix(), "%");

    // The range at single precision.
    EXPECT_EQ (slider.getMinimum(), (double) 0.0f);
    EXPECT_EQ (slider.getMaximum(), (double) 100.0f);
    // 0.1f widened to double is about 0.1000000015, so the expected value has to go through float
    // too; a plain 0.1 would not compare equal.
    EXPECT_EQ (slider.getInterval(), (double) 0.1f);
    EXPECT_DOUBLE_EQ (slider.getSkewFactor(), mix.skew);
    EXPECT_FALSE (slider.isSymmetricSkew());

    EXPECT_TRUE (slider.isDoubleClickReturnEnabled());
    EXPECT_DOUBLE_EQ (slider.getDoubleClickReturnValue(), mix.defaultValue);

    // The first poll shows the parameter's value, writing nothing back.
    processor->takeChanges();
    // The change comes from the host, so the widget's own writes, checked below, stay empty unless
    // the poll echoes the value back.
    param ("mix").setValue (ParamChangeSource::host, nullptr, 42.0);
    EXPECT_TRUE (fader->refreshIfChanged());
    EXPECT_NEAR (slider.getValue(), 42.0, 1.0e-5); // on the slider's single-precision steps
    EXPECT_TRUE (widgetWrites ("mix").empty());
    EXPECT_TRUE (host.gestures.empty());
}

// Traced: 0.05 gives 1 / 0.05 = 20, whose log10 is 1.30, so 1 decimal; 0.25 gives 4, log10 0.60,
// so none. The rounding matters for 0.001: as a float it lies slightly above 0.001, its reciprocal
// falls just short of 1000, and rounding restores the full 1000 and so 3 decimals.
TEST_F (FaderTest, DecimalsComeFromTheIntervalAtSinglePrecision)
{
    struct Case
    {
        double interval;
        int decimals;
    };

    // d = integer part of log10 (round (1 / i)); 1/3 rounds to 0, which gives 0; no interval
    // leaves the slider's own (-1).
    const Case cases[] = { { 0.1, 1 }, { 0.01, 2 }, { 0.001, 3 }, { 0.0001, 4 }, { 0.05, 1 }, { 0.02, 1 }, { 0.25, 0 }, { 0.5, 0 }, { 1.0, 0 }, { 3.0, 0 }, { 0.0, -1 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.interval);
        // Declared before the fader bound to it, so it is destroyed after it.
        brevin::ParamFloat p ("p", "P", "", 0.0, 10.0, c.interval, 0.0);
        Fader fader (*processor, p, juce::Slider::LinearHorizontal);
        EXPECT_EQ (fader.getSlider().getNumDecimals(), c.decimals);
        // With no count set, getNumDecimals() says -1 while the slider still displays its default
        // of 7 places.
        EXPECT_EQ (fader.getSlider().getNumDecimalPlacesToDisplay(), c.decimals >= 0 ? c.decimals : 7);
    }
}

TEST_F (FaderTest, ValueTextsFollowTheParameter)
{
    // The sixth argument of a ParamFloat is the interval the decimals come from: 0.001 gives 3,
    // 0.1 gives 1 and 0.5 gives 0. A ParamInt takes no interval.
    brevin::ParamFloat seconds ("time", "Time", "sec", 0.001, 2.0, 0.001, 0.3);
    brevin::ParamFloat percent ("amount", "Amount", "%", 0.0, 100.0, 0.1, 50.0);
    brevin::ParamFloat level ("level", "Level", "dB", -91.0, 12.0, 0.1, 0.0);
    level.setValueText (-91, "-inf");
    brevin::ParamInt steps ("steps", "Steps", "", -8.0, 8.0, 0.0);
    brevin::ParamInt delay ("delay", "Delay", "ms", 0.0, 500.0, 0.0);
    brevin::ParamFloat coarse ("coarse", "Coarse", "", 0.0, 10.0, 0.5, 0.0);

    struct Case
    {
        // A reference to the common base lets one table hold both kinds without slicing them.
        brevin::Param& p;
        int decimals; // -2: leave the fader's own
        double value;
        const char* text;
    };

    const Case cases[] = {
        { seconds, -2, 0.33, "0.330 sec" },
        { seconds, -2, 2.0, "2.000 sec" },
        { percent, -2, 50.0, "50.0 %" },
        { percent, -2, 0.0, "0.0 %" },
        { percent, 0, 50.0, "50 %" },     // 0 decimals: a whole number
        { percent, 3, 12.5, "12.500 %" }, // the owner's decimals
        { level, -2, -91.0, "-inf" },     // a value text replaces number and unit
        { level, -2, -90.96, "-inf" },    // the text of the nearest whole value
        { level, -2, -12.0, "-12.0 dB" },
        { steps, -2, -3.0, "-3" },
        { steps, 2, 5.0, "5" }, // the integer kind ignores decimals
        { delay, 3, 120.0, "120 ms" },
        { coarse, -2, 2.5, "2" }, // no decimals: halves to even
        { param ("division"), -2, 1.0, "1/16T" },
        { param ("division"), -2, 4.0, "4" },
        { param ("smooth"), -2, 0.25, "0.2500000 s" }, // no interval: the slider's 7 places
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.p.id + " " + juce::String (c.value));
        Fader fader (*processor, c.p, juce::Slider::LinearHorizontal);

        // -1 is itself a setting, the slider's "no count", so the mark for leaving the fader alone
        // has to lie below it.
        if (c.decimals >= -1)
            fader.getSlider().setNumDecimals (c.decimals);

        // Formats the given value without moving the slider, so the parameter's current value
        // plays no part.
        EXPECT_EQ (fader.getSlider().getTextFromValue (c.value), juce::String (c.text));
    }
}

//==============================================================================
// Writes

TEST_F (FaderTest, OneDragIsOneUndoStepAndOneHostGesture)
{
    auto fader = makeFader ("gain");
    const auto i = indexOf ("gain");

    // One press and four moves, each move to a new position: several writes that must still count
    // as a single gesture and undo step.
    drag (*fader, { 100.0f, 120.0f, 140.0f, 160.0f, 180.0f });

    // Nothing the fader wrote comes back to it through the poll.
    EXPECT_FALSE (fader->isChanged());

    const auto writes = widgetWrites ("gain");
    // A lower bound, because a slider that jumps to the mouse can write on the press as well as on
    // the four moves.
    EXPECT_GE (writes.size(), 4u);
    EXPECT_FALSE (fader->isDragging());
    EXPECT_EQ (takeGestures(), (std::vector<RecordingHost::Gesture> { { i, true }, { i, false } }));
    EXPECT_EQ (countUndoSteps(), 1);
    EXPECT_GT (param ("gain").getValue(), 10.0);

    processor->undoManager.undo();
    // The single undo goes back across the whole drag to the value before the press, not just to
    // the previous move.
    EXPECT_DOUBLE_EQ (param ("gain").getValue(), 0.0);
}

TEST_F (FaderTest, AFaderDestroyedInTheMiddleOfADragEndsItsGesture)
{
    auto fader = makeFader ("gain");
    const auto i = indexOf ("gain");
    auto& slider = fader->getSlider();

    // Sent by hand because drag() would also release the mouse, and here the gesture has to stay
    // open.
    slider.mouseDown (eventAt (slider, { 100.0f, 20.0f }));
    slider.mouseDrag (eventAt (slider, { 150.0f, 20.0f }));
    // Without an open drag the destructor would have nothing to end and the check below would
    // prove nothing.
    ASSERT_TRUE (fader->isDragging());

    // The slider reference dangles from here on; only the host's record is read afterwards.
    fader.reset();

    EXPECT_EQ (takeGestures(), (std::vector<RecordingHost::Gesture> { { i, true }, { i, false } }));
}

TEST_F (FaderTest, DoubleClickAltClickAndTheWheelAreEachOneStepAndOneGesture)
{
    auto fader = makeFader ("mix");
    auto& slider = fader->getSlider();
    const auto i = indexOf ("mix");
    const std::vector<RecordingHost::Gesture> oneGesture { { i, true }, { i, false } };

    struct Case
    {
        const char* name;
        std::function<void()> act;
        // The exact result, or a negative number where a rise above 80 is enough, as for the
        // wheel.
        double expected;
    };

    const Case cases[] = {
        { "double-click", [&]
          { slider.mouseDoubleClick (eventAt (slider, { 50.0f, 20.0f })); },
          50.0 },
        { "alt-click", [&]
          { slider.mouseDown (eventAt (slider, { 50.0f, 20.0f }, juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier)); 
            slider.mouseUp (eventAt (slider, { 50.0f, 20.0f }, juce::ModifierKeys::altModifier)); },
          50.0 },
        { "wheel", [&]
          { slider.mouseWheelMove (eventAt (slider, { 50.0f, 20.0f }), juce::MouseWheelDetails { 0.0f, 0.5f, false, false, false }); },
          -1.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // 80 is neither the default of 50 nor the top of the range, so all three actions have
        // something to change and to undo.
        param ("mix").setValue (ParamChangeSource::host, nullptr, 80.0);
        // Brings the slider to 80 as well; otherwise the wheel would step from whatever the
        // previous case left there.
        fader->refreshIfChanged();
        // Clearing comes after the reset, so the counts below belong to the action alone and not
        // to the setup or the previous case.
        processor->undoManager.clearUndoHistory();
        processor->takeChanges();
        takeGestures();

        c.act();

        EXPECT_EQ (takeGestures(), oneGesture);
        EXPECT_EQ (countUndoSteps(), 1);

        // The default, on the slider's single-precision steps.
        if (c.expected >= 0.0)
            EXPECT_NEAR (param ("mix").getValue(), c.expected, 1.0e-5);
        else
            EXPECT_GT (param ("mix").getValue(), 80.0);

        processor->undoManager.undo();
        // Undo brings back the stored 80, not a value rounded to the slider's steps, so no
        // tolerance is needed.
        EXPECT_DOUBLE_EQ (param ("mix").getValue(), 80.0);
    }
}

TEST_F (FaderTest, AValueWithinATenthOfTheIntervalOfZeroIsWrittenAsZero)
{
    auto fader = makeFader ("gain");
    // Starts away from 0, because a JUCE slider set to the value it already has sends no
    // notification and nothing would be written.
    param ("gain").setValue (ParamChangeSource::host, nullptr, 5.0);
    fader->refreshIfChanged();

    // The slider counts its steps from -24 in single precision: its "0" is a few millionths
    // off, which the parameter would keep.
    fader->getSlider().setValue (0.0, juce::sendNotificationSync);
    const auto sliderValue = fader->getSlider().getValue();
    EXPECT_LT (std::abs (sliderValue), 0.01);

    // Compared exactly, since a tolerance would also accept the slider's small remainder. The
    // synchronous notification has already carried the write, so no message loop has to run.
    EXPECT_EQ (param ("gain").getValue(), 0.0);

    // The other side of the rule: 0.1 is far enough from zero to be written as it is.
    fader->getSlider().setValue (0.1, juce::sendNotificationSync);
    EXPECT_NEAR (param ("gain").getValue(), 0.1, 1.0e-6);
}

//==============================================================================
// Enablement and the learn click

TEST_F (FaderTest, ADisabledFadersClicksReachTheFaderAndNestedDisablesComeBackRight)
{
    juce::Component editor, panel;
    editor.setSize (400, 200);
    // getComponentAt() finds visible components only, and a new component starts hidden.
    editor.setVisible (true);
    editor.addAndMakeVisible (panel);
    panel.setBounds (editor.getLocalBounds());
    auto fader = makeFader ("gain");
    panel.addAndMakeVisible (*fader);
    const juce::Point<int> centre (100, 20);

    // Looks up afresh at each call which component a click in the middle of the fader would land
    // on.
    const auto target = [&]
    { return editor.getComponentAt (centre); };

    EXPECT_EQ (target(), &fader->getSlider());

    fader->setEnabled (false); // the learn lock
    // The slider covers the whole fader, so it has to let clicks through while disabled for the
    // fader to get them.
    EXPECT_EQ (target(), fader.get());

    panel.setEnabled (false); // a window over the locked editor
    EXPECT_EQ (target(), fader.get());

    fader->setEnabled (true); // learning ends under the window
    // The fader's own flag is on again, but a component counts as disabled while a parent is, so
    // the slider must still let clicks through.
    EXPECT_EQ (target(), fader.get());

    panel.setEnabled (true); // the window goes
    EXPECT_EQ (target(), &fader->getSlider());

    // The other order.
    panel.setEnabled (false);
    // Now the panel comes back first: enabling it must not undo the fader's own disable.
    fader->setEnabled (false);
    panel.setEnabled (true);
    EXPECT_EQ (target(), fader.get());
    fader->setEnabled (true);
    EXPECT_EQ (target(), &fader->getSlider());

    // A disabled slider ignores a press.
    fader->setEnabled (false);
    auto& slider = fader->getSlider();
    // Goes straight to the slider, past the hit test. At x = 190 of 200 a press that got through
    // would move the value well away from 0.
    slider.mouseDown (eventAt (slider, { 190.0f, 20.0f }));
    slider.mouseUp (eventAt (slider, { 190.0f, 20.0f }));
    EXPECT_DOUBLE_EQ (param ("gain").getValue(), 0.0);
    EXPECT_TRUE (host.gestures.empty());

    panel.removeChildComponent (fader.get());
}

// Both need the text: the mouse is over the slider while the fader is enabled and over the fader
// itself while it is disabled.
TEST_F (FaderTest, TheTooltipGoesOnTheFaderAndItsSlider)
{
    auto fader = makeFader ("gain");
    fader->setTooltip ("the gain");
    EXPECT_EQ (fader->getTooltip(), "the gain");
    EXPECT_EQ (fader->getSlider().getTooltip(), "the gain");
}

TEST_F (FaderTest, TheValuePopUpHasNoShadow)
{
    TestEditorServices editor (400, 200);
    auto fader = makeFader ("mix");
    editor.addAndMakeVisible (*fader);
    fader->setTopLeftPosition (50, 50);
    auto& slider = fader->getSlider();
    // Shown on a drag, not on hover, and as a child of the editor rather than as a window on the
    // desktop.
    slider.setPopupDisplayEnabled (true, false, &editor);

    slider.mouseDown (eventAt (slider, { 100.0f, 20.0f }));
    // The press brings up the pop-up, so it is fetched while the button is still down.
    auto* popup = slider.getCurrentPopupDisplay();
    ASSERT_NE (popup, nullptr);
    EXPECT_EQ (popup->getComponentEffect(), nullptr);

    // JUCE's own slider keeps the bubble's shadow: what is tested above is the framework's.
    juce::Slider plain;
    editor.addAndMakeVisible (plain);
    plain.setBounds (50, 120, 200, 40);
    plain.setRange (0.0, 1.0);
    plain.setPopupDisplayEnabled (true, false, &editor);
    plain.mouseDown (eventAt (plain, { 100.0f, 20.0f }));
    ASSERT_NE (plain.getCurrentPopupDisplay(), nullptr);
    EXPECT_NE (plain.getCurrentPopupDisplay()->getComponentEffect(), nullptr);

    // Both presses end while the editor that holds the pop-ups still exists.
    plain.mouseUp (eventAt (plain, { 100.0f, 20.0f }));
    slider.mouseUp (eventAt (slider, { 100.0f, 20.0f }));
    editor.removeAllChildren();
}

//==============================================================================
TEST_F (FaderTest, Renders)
{
    TestEditorServices editor (900, 450);
    // The faders inherit this look from their parent, so each is added to the editor before its
    // snapshot.
    editor.setLookAndFeel (&lnf);

    struct Shot
    {
        const char* caption;
        const char* id;
        juce::Slider::SliderStyle style;
        int width, height;
        std::function<void (Fader&)> setUp;
    };

    const Shot shots[] = {
        { "rotary", "mix", juce::Slider::RotaryHorizontalVerticalDrag, 80, 80, {} },
        { "rotary disabled", "mix", juce::Slider::RotaryHorizontalVerticalDrag, 80, 80, [] (Fader& f)
          { f.setEnabled (false); } },
        { "rotary learn mode", "mix", juce::Slider::RotaryHorizontalVerticalDrag, 80, 80, [] (Fader& f)
          { f.setEnabled (false); f.setLearnMode (true); } },
        { "horizontal", "gain", juce::Slider::LinearHorizontal, 200, 30, {} },
        { "vertical", "gain", juce::Slider::LinearVertical, 30, 120, {} },
    };

    param ("mix").setValue (ParamChangeSource::host, nullptr, 30.0);
    param ("gain").setValue (ParamChangeSource::host, nullptr, 12.0);

    std::vector<render::SheetCell> cells;

    for (const auto& shot : shots)
    {
        Fader fader (*processor, shot.id, shot.style);
        editor.addAndMakeVisible (fader);
        fader.setBounds (10, 10, shot.width, shot.height);
        // These faders bypass makeFader(), so they need their own first poll to show the values
        // set above.
        fader.refreshIfChanged();

        // The plain shots have an empty function here, and calling one would throw.
        if (shot.setUp)
            shot.setUp (fader);

        const auto image = render::snapshot (fader);
        // The test only checks that an image came out; how it looks is left to whoever opens the
        // sheet.
        EXPECT_FALSE (image.isNull());
        cells.push_back ({ shot.caption, image });
        editor.removeChildComponent (&fader);
    }

    render::writePng (render::contactSheet (cells, 3), "widgets", "fader");
    editor.setLookAndFeel (nullptr);
}

} // namespace
