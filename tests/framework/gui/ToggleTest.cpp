/*
 * Checks a widget that ties one button to a switch parameter, either latching, where a click
 * writes the button's new state, or momentary, where a click writes on and then off. An inversion
 * flag reverses the link between value and button state in both directions. Most tests set the
 * value as the host, poll the widget, empty the logs and then click, so that the gestures, changes
 * and undo steps they read belong to that click alone.
 */
#include "support/RenderHarness.h"
#include "support/WidgetFixtures.h"

#include "framework/gui/FilledPathButton.h"
#include "framework/gui/Toggle.h"

namespace
{
using namespace vantor::test;
using brevin::ParamChangeSource;
using brevin::Toggle;

class ToggleTest : public WidgetFixture
{
protected:
    // Builds a new path on each call, so a test can pass one to the toggle and compare what the
    // button holds with another.
    static juce::Path icon()
    {
        juce::Path p;
        p.addTriangle (2.0f, 2.0f, 18.0f, 10.0f, 2.0f, 18.0f);
        return p;
    }

    // The begin and end reports expected from one click, under the parameter's index, which is how
    // the recording host identifies it.
    std::vector<RecordingHost::Gesture> oneGesture (const juce::String& id) const
    {
        const auto i = processor->paramSet.indexOf (id);
        return { { i, true }, { i, false } };
    }

    /** The values the change handler saw, of any source, since the last call. */
    std::vector<std::pair<int, double>> changesOf (const juce::String& id)
    {
        std::vector<std::pair<int, double>> seen;

        // Taking the changes empties the log for all parameters, not just this one, so what
        // belongs to the others is dropped here.
        for (const auto& change : processor->takeChanges())
            if (change.param == indexOf (id))
                seen.emplace_back (change.source, change.value);

        return seen;
    }
};

TEST_F (ToggleTest, BuildsAFilledPathButtonOrTakesTheGivenButton)
{
    Toggle fromPath (*processor, "enabled", icon(), false);
    auto* pathButton = dynamic_cast<brevin::FilledPathButton*> (fromPath.getButton());
    ASSERT_NE (pathButton, nullptr);
    EXPECT_EQ (pathButton->getName(), "enabledButton");
    // The paths are separate objects, so their text forms are compared.
    EXPECT_EQ (pathButton->normalPath.toString(), icon().toString());
    EXPECT_EQ (pathButton->getParentComponent(), &fromPath);
    EXPECT_TRUE (pathButton->isVisible());
    EXPECT_TRUE (pathButton->getClickingTogglesState());
    EXPECT_TRUE (fromPath.isLatching());
    EXPECT_FALSE (fromPath.isInverted());
    // Both backgrounds are clear, so switching on shows only through the path itself and not as a
    // filled box behind it.
    EXPECT_EQ (pathButton->findColour (juce::DrawableButton::backgroundColourId), juce::Colours::transparentBlack);
    EXPECT_EQ (pathButton->findColour (juce::DrawableButton::backgroundOnColourId), juce::Colours::transparentBlack);

    // Not deleted here: the toggle owns the button it is given.
    auto* given = new juce::TextButton ("Link");
    Toggle fromButton (*processor, "link", given, true);
    EXPECT_EQ (fromButton.getButton(), given);
    EXPECT_EQ (fromButton.getName(), "linkWidget");
    EXPECT_TRUE (fromButton.isInverted());

    fromButton.setSize (60, 20);
    EXPECT_EQ (given->getBounds(), juce::Rectangle<int> (0, 0, 60, 20));

    // Registration raised the flag; the poll shows the value (link is 0: on when inverted).
    EXPECT_TRUE (fromButton.refreshIfChanged());
    EXPECT_TRUE (given->getToggleState());

    // The cast gives the null a button type, so that the constructor taking a button is chosen.
    // The toggle then makes a button of its own, and the later calls can rely on there being one.
    Toggle withoutButton (*processor, "link", static_cast<juce::TextButton*> (nullptr), false);
    ASSERT_NE (withoutButton.getButton(), nullptr);
    EXPECT_TRUE (withoutButton.refreshIfChanged());
}

TEST_F (ToggleTest, SetButtonReplacesTheButtonAndIgnoresNull)
{
    Toggle toggle (*processor, "enabled", icon(), false);
    toggle.setSize (40, 40);
    juce::Component::SafePointer<juce::Button> old (toggle.getButton());

    // A null button makes the whole call void: the inversion passed with it is not applied either.
    toggle.setButton (nullptr, true);
    EXPECT_EQ (toggle.getButton(), old.getComponent());
    EXPECT_FALSE (toggle.isInverted());

    auto* replacement = new juce::TextButton ("On");
    // Made momentary first, to show that setButton returns the toggle to latching and does not
    // carry the old mode over.
    toggle.setClickingTogglesState (false);
    toggle.setButton (replacement, true);

    EXPECT_EQ (old, nullptr);
    EXPECT_EQ (toggle.getButton(), replacement);
    EXPECT_TRUE (toggle.isLatching());
    EXPECT_TRUE (toggle.isInverted());
    EXPECT_TRUE (replacement->getClickingTogglesState());
    EXPECT_EQ (replacement->getBounds(), toggle.getLocalBounds());

    // Only the new button writes.
    replacement->setToggleState (true, juce::sendNotification);
    // The toggle is now inverted, so switching its button on writes 0.
    EXPECT_DOUBLE_EQ (param ("enabled").getValue(), 0.0);
}

TEST_F (ToggleTest, ALatchingClickWritesTheNewStateInOneGesture)
{
    struct Case
    {
        bool inverted;
        bool stateAfterClick;
        double written;
    };

    // The value is 1 when the state differs from inverted: an inverted toggle clicked off
    // writes 1.
    const Case cases[] = { { false, true, 1.0 }, { false, false, 0.0 }, { true, false, 1.0 }, { true, true, 0.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.inverted ? "inverted, " : "") + (c.stateAfterClick ? "clicked on" : "clicked off"));
        Toggle toggle (*processor, "enabled", new juce::TextButton ("x"), c.inverted);
        // Starts from the opposite value so that the click has something to change. For the
        // inverted toggle clicked off, 1 is to be written, so it starts at 0, which shows as on.
        param ("enabled").setValue (ParamChangeSource::host, nullptr, 1.0 - c.written);
        toggle.refreshIfChanged();
        ASSERT_NE (toggle.getButton()->getToggleState(), c.stateAfterClick);
        // Undo history, changes and gestures are cleared after the setup, or the counts below
        // would include it.
        processor->undoManager.clearUndoHistory();
        processor->takeChanges();
        takeGestures();

        // The click is posted as a message, so the button changes only once the message loop has
        // run.
        toggle.getButton()->triggerClick();
        ASSERT_TRUE (pumpMessagesUntil ([&]
                                        { return toggle.getButton()->getToggleState() == c.stateAfterClick; }));

        EXPECT_EQ (takeGestures(), oneGesture ("enabled"));
        // Exactly one change, marked as coming from the widget, must appear; a second entry would
        // mean that the click wrote twice.
        EXPECT_EQ (changesOf ("enabled"), (std::vector<std::pair<int, double>> { { ParamChangeSource::widget, c.written } }));
        EXPECT_FALSE (toggle.isChanged());
        EXPECT_EQ (countUndoSteps(), 1);
    }
}

TEST_F (ToggleTest, AMomentaryClickWritesOnThenOffInOneTransaction)
{
    for (const auto inverted : { false, true })
    {
        SCOPED_TRACE (inverted ? "inverted" : "plain");
        Toggle toggle (*processor, "tap", icon(), inverted);
        toggle.setClickingTogglesState (false);
        EXPECT_FALSE (toggle.isLatching());
        EXPECT_FALSE (toggle.getButton()->getClickingTogglesState());
        // The resting value is 0, or 1 when inverted. The click leaves it and comes back: 1 then
        // 0, or 0 then 1 when inverted.
        param ("tap").setValue (ParamChangeSource::host, nullptr, inverted ? 1.0 : 0.0);
        processor->undoManager.clearUndoHistory();
        processor->takeChanges();
        takeGestures();

        // Calls the handler directly, so both writes are done when it returns and no messages need
        // to be pumped.
        toggle.buttonClicked (toggle.getButton());

        const auto first = inverted ? 0.0 : 1.0;
        const auto second = inverted ? 1.0 : 0.0;
        EXPECT_EQ (changesOf ("tap"), (std::vector<std::pair<int, double>> { { ParamChangeSource::widget, first }, { ParamChangeSource::widget, second } }));
        EXPECT_EQ (takeGestures(), oneGesture ("tap"));
        // Both writes fold into one undoable action, so a single undo step covers the whole tap.
        EXPECT_EQ (processor->undoManager.getNumActionsInCurrentTransaction(), 1);
        EXPECT_EQ (countUndoSteps(), 1);
        // A momentary button never latches, so it is off after the click even where the inverted
        // value has gone back to 1.
        EXPECT_FALSE (toggle.getButton()->getToggleState());
    }
}

TEST_F (ToggleTest, ShowsOnFromTheValueAndTheInversion)
{
    struct Case
    {
        double value;
        bool inverted;
        bool on;
    };

    // On when v >= 0.5 and not inverted, or v <= 0.5 and inverted: 0.5 shows on either way.
    const Case cases[] = { { 0.0, false, false }, { 1.0, false, true }, { 0.5, false, true }, { 0.0, true, true }, { 1.0, true, false }, { 0.5, true, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.value) + (c.inverted ? " inverted" : ""));
        Toggle toggle (*processor, "enabled", new juce::TextButton(), c.inverted);
        param ("enabled").value = c.value; // a switch's half-way value, as a mapping could store it
        // Called directly because the assignment above goes straight to the field and not through
        // setValue.
        toggle.updateFromParam();
        EXPECT_EQ (toggle.getButton()->getToggleState(), c.on);
    }
}

TEST_F (ToggleTest, TheTextColourAndTheTooltipGoToTheButton)
{
    Toggle toggle (*processor, "enabled", icon(), false);
    toggle.setColour (juce::ToggleButton::textColourId, juce::Colours::orange);
    // The colour is set on the toggle but the button draws the text, so it has to be passed on.
    EXPECT_EQ (toggle.getButton()->findColour (juce::ToggleButton::textColourId), juce::Colours::orange);

    toggle.setTooltip ("switch the effect");
    EXPECT_EQ (toggle.getTooltip(), "switch the effect");
    // The button covers the whole toggle and is what lies under the mouse, so a tooltip kept on
    // the toggle alone would not be found there.
    EXPECT_EQ (toggle.getButton()->getTooltip(), "switch the effect");
}

// Compares no pixels; it only writes a sheet for viewing.
TEST_F (ToggleTest, Renders)
{
    TestEditorServices editor (600, 200);
    editor.setLookAndFeel (&lnf);
    std::vector<render::SheetCell> cells;

    struct Shot
    {
        const char* caption;
        bool path;
        bool inverted;
        double value;
        bool enabled;
    };

    const Shot shots[] = {
        { "path, off", true, false, 0.0, true },
        { "path, on", true, false, 1.0, true },
        { "path, inverted, 0", true, true, 0.0, true },
        { "path, disabled", true, false, 1.0, false },
        { "text, off", false, false, 0.0, true },
        { "text, on", false, false, 1.0, true },
        { "text, inverted, 1", false, true, 1.0, true },
        { "text, disabled", false, false, 1.0, false },
    };

    for (const auto& shot : shots)
    {
        // The value is set before the toggle exists, so the first poll below brings it to the
        // button.
        param ("enabled").setValue (ParamChangeSource::host, nullptr, shot.value);
        auto toggle = shot.path ? std::make_unique<Toggle> (*processor, "enabled", icon(), shot.inverted)
                                : std::make_unique<Toggle> (*processor, "enabled", new juce::TextButton ("Enabled"), shot.inverted);
        editor.addAndMakeVisible (*toggle);
        toggle->setBounds (0, 0, shot.path ? 40 : 90, shot.path ? 40 : 26);
        toggle->refreshIfChanged();
        // Disabled after the poll, so the disabled pictures still show the state that belongs to
        // the value.
        toggle->setEnabled (shot.enabled);
        cells.push_back ({ shot.caption, render::snapshot (*toggle) });
        // The toggle is destroyed at the end of each pass, so it leaves the editor first.
        editor.removeChildComponent (toggle.get());
    }

    render::writePng (render::contactSheet (cells, 4), "widgets", "toggles");
    // The editor does not own the look-and-feel, so it lets go of it before the test ends.
    editor.setLookAndFeel (nullptr);
}

} // namespace
