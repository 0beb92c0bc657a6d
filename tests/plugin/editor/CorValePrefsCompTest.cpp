/*
 * Drives the preferences panel through its combo boxes and toggles, then checks the stored value,
 * the effect on the editor and the panel's layout. Two stores are involved: the user's
 * preferences, shared between instances, and the instance's own, which hold the theme in use.
 * Controls take their state when the panel is built, so tests store values first and open the
 * panel after. Combo boxes are changed with a synchronous notification and can be checked at once,
 * while toggle clicks, the style write at opening and the window need the message loop to run.
 * Tests that loop over cases rebuild the whole fixture wherever a stored value could leak into the
 * next round.
 */
#include "framework/gui/ButtonsDropDownList.h"
#include "framework/gui/Toggle.h"
#include "framework/model/PluginPreferences.h"
#include "plugin/editor/CorValeWidgetsComp.h"
#include "framework/model/PreferencesStateManager.h"
#include "plugin/editor/CorValePrefsComp.h"
#include "plugin/editor/CorvaleColourIds.h"
#include "support/CorvaleEditorFixture.h"
#include "support/RenderHarness.h"

#include <functional>

namespace
{
using namespace vantor::test;

/** The editor with its preferences panel; the panel is laid out at 300 x 400. */
class CorValePrefsTest : public CorvaleEditorFixture
{
protected:
    CorValePrefsComp& openPanel()
    {
        auto& e = openEditor();
        EXPECT_NE (e.preferencesPanel, nullptr);
        // Sized directly, without the preferences window, so that the row positions do not depend
        // on the window's own layout.
        e.preferencesPanel->setBounds (0, 0, 300, 400);
        return *e.preferencesPanel;
    }

    // The fallback tells a key that was never written from one that holds an empty value.
    juce::String userValue (const char* key) { return processor->preferences->getValue (key, "<none>"); }
    juce::String instanceValue (const char* key) { return processor->instancePrefs->values.getValue (key, "<none>"); }

    /** A click as the user makes it: the button's own click message, then the message loop. */
    static void click (juce::Button& button)
    {
        // triggerClick only posts a message; until the loop runs, the toggle and the stored value
        // are unchanged.
        button.triggerClick();
        runMessageLoop (30);
    }

    /** The editor's own colour that tells the dark theme (light grey in the dark theme). */
    bool editorLooksDark() const
    {
        // Asks the look and feel and not the themeIsDark flag, so it shows that the colours in use
        // have really changed.
        return editor->getLookAndFeel().findColour (juce::TooltipWindow::textColourId) == juce::Colour (0xffd3d3d3);
    }
};

//==============================================================================
TEST_F (CorValePrefsTest, ShowsTheEditorsAndTheShellsValuesWhenBuilt)
{
    // The default theme is stored as dark and the instance's theme as light: opposite values, so a
    // box that read the wrong store would show it.
    setPreference ("defaultTheme", "0");
    setPreference ("hideTapTempo", "1");
    setPreference ("syncTimesStyle", "1");
    setPreference ("checkVersionOnStartup", "1");
    processor->instancePrefs->values.set ("theme", "1");
    // Set before the panel is built, because its texts are translated as it is built.
    ASSERT_TRUE (processor->getLocalisation().setLanguage ("es"));

    auto& p = openPanel();

    EXPECT_EQ (p.defaultThemeBox.getSelectedId(), CorValePrefsComp::darkId);
    EXPECT_EQ (p.currentThemeBox.getSelectedId(), CorValePrefsComp::lightId);
    EXPECT_EQ (p.syncedTimesBox.getSelectedId(), CorValePrefsComp::notesId);
    EXPECT_EQ (p.languageBox.getSelectedId(), 2);
    // Item indices start at 0 and ids at 1, so index 1 is the item with id 2.
    EXPECT_EQ (p.languageBox.getItemText (1), juce::String (juce::CharPointer_UTF8 ("Espa\xc3\xb1ol")));
    EXPECT_TRUE (p.hideTapTempoToggle->getToggleState());
    EXPECT_TRUE (p.updateCheckToggle->getToggleState());
    EXPECT_FALSE (p.languageNotice.isVisible());

    // Built in Spanish: the rows, items and toggles are translated, the language names are not.
    EXPECT_EQ (p.languageRow->label.getText(), "Idioma :");
    EXPECT_EQ (p.defaultThemeRow->label.getText(), "Tema predeterminado :");
    EXPECT_EQ (p.currentThemeBox.getItemText (0), "Oscuro");
    EXPECT_EQ (p.syncedTimesBox.getItemText (0), "Fracciones");
    // The leading space is part of the text, in the translation too.
    EXPECT_EQ (p.hideTapTempoToggle->getButtonText(), " Ocultar los botones Tap Tempo");
    EXPECT_EQ (p.languageBox.getItemText (0), "English");
    EXPECT_EQ (p.languageRow->label.getJustificationType(), juce::Justification::centredRight);
    EXPECT_EQ (p.languageRow->label.findColour (juce::Label::textColourId), juce::Colour (0xff000000));
    EXPECT_EQ (p.languageNotice.getJustificationType(), juce::Justification::centredBottom);
    EXPECT_EQ (p.languageNotice.findColour (juce::Label::textColourId), juce::Colour (0xff555555));
    EXPECT_FLOAT_EQ (p.languageNotice.getFont().getHeight(), 12.0f);
}

/** One control of the panel and what a change of it must write. */
struct WriteCase
{
    const char* name;
    // Run on a newly opened panel. It may make more than one change; the last one counts.
    std::function<void (CorValePrefsComp&)> change;
    bool instance; // the instance's preferences, else the user's file
    const char* key;
    const char* value;
    // Asked after the change, and must then be true of the open editor.
    std::function<bool (CorvaleAudioProcessorEditor&)> effect;
};

TEST_F (CorValePrefsTest, EachControlWritesItsKeyAndHasItsEffect)
{
    using P = CorValePrefsComp;
    // The synchronous notification runs the panel's handler before select returns, so what it
    // wrote can be checked straight away.
    const auto select = [] (juce::ComboBox& box, int id)
    { box.setSelectedId (id, juce::sendNotificationSync); };

    // A combo box sends no change message for an id it already shows. The cases that end on a
    // value shown at opening therefore pick the other one first: "default theme light" selects
    // dark and then light, so the "1" that is checked comes from a real change.
    const WriteCase cases[] = {
        { "default theme dark", [&] (P& p)
          { select (p.defaultThemeBox, P::darkId); },
          false, "defaultTheme", "0",
          [] (CorvaleAudioProcessorEditor& e)
          { return e.defaultThemeIsDark && ! e.themeIsDark; } },
        { "default theme light", [&] (P& p)
          { select (p.defaultThemeBox, P::darkId); select (p.defaultThemeBox, P::lightId); },
          false, "defaultTheme", "1", [] (CorvaleAudioProcessorEditor& e)
          { return ! e.defaultThemeIsDark; } },
        { "current theme dark", [&] (P& p)
          { select (p.currentThemeBox, P::darkId); },
          true, "theme", "0",
          [] (CorvaleAudioProcessorEditor& e)
          { return e.themeIsDark && ! e.defaultThemeIsDark; } },
        { "current theme light", [&] (P& p)
          { select (p.currentThemeBox, P::darkId); select (p.currentThemeBox, P::lightId); },
          true, "theme", "1", [] (CorvaleAudioProcessorEditor& e)
          { return ! e.themeIsDark; } },
        { "synced times as notes", [&] (P& p)
          { select (p.syncedTimesBox, P::notesId); },
          false, "syncTimesStyle", "1",
          [] (CorvaleAudioProcessorEditor& e)
          { return e.getSyncTimesAsNotes(); } },
        { "synced times as ratios", [&] (P& p)
          { select (p.syncedTimesBox, P::notesId); select (p.syncedTimesBox, P::ratiosId); },
          false, "syncTimesStyle", "0", [] (CorvaleAudioProcessorEditor& e)
          { return ! e.getSyncTimesAsNotes(); } },
        { "hide tap tempo", [&] (P& p)
          { click (*p.hideTapTempoToggle); },
          false, "hideTapTempo", "1",
          [] (CorvaleAudioProcessorEditor& e)
          { return e.tapTempoHidden; } },
        { "check for new versions", [&] (P& p)
          { click (*p.updateCheckToggle); },
          false, "checkVersionOnStartup", "1",
          [] (CorvaleAudioProcessorEditor& e)
          { return e.shouldCheckVersionOnStartup(); } },
        { "language", [&] (P& p)
          { select (p.languageBox, 3); },
          false, "language", "fr",
          [this] (CorvaleAudioProcessorEditor&)
          { return processor->getLocalisation().getLanguage() == "fr"; } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TearDown();
        SetUp();
        // Starts each case from English, so that the language case has a real change to make.
        ASSERT_TRUE (processor->getLocalisation().setLanguage ("en"));
        auto& p = openPanel();
        // Run before the change, so that the value read afterwards is the one the change wrote and
        // not the one from opening.
        runMessageLoop (20); // the synced-time style's own write at opening

        c.change (p);

        EXPECT_EQ (c.instance ? instanceValue (c.key) : userValue (c.key), c.value);
        // The language case reads the processor through the fixture, so it sees the one made in
        // this round, although the table was built before it.
        EXPECT_TRUE (c.effect (*editor));

        // The user's default theme is written by its own row only, the instance's theme by the
        // current-theme row only (and by the editor's opening).
        if (juce::String (c.key) != "defaultTheme")
        {
            // No round stores a default theme beforehand, so any value here would have come from a
            // control that is not its own.
            EXPECT_EQ (userValue ("defaultTheme"), "<none>");
        }
        if (juce::String (c.key) != "theme")
        {
            // Opening the editor has already written "1", the light theme, so the key exists even
            // though no control touched it.
            EXPECT_EQ (instanceValue ("theme"), "1");
        }
    }
}

// The default theme is a starting value for instances without a theme of their own; it never
// recolours an open editor. The test changes the default, then the current theme, and then opens
// editors on two more processors, one with a stored theme and one without.
TEST_F (CorValePrefsTest, OnlyTheCurrentThemeRecoloursThisEditor)
{
    auto& p = openPanel();
    ASSERT_FALSE (editor->themeIsDark);
    ASSERT_FALSE (editorLooksDark());

    p.defaultThemeBox.setSelectedId (CorValePrefsComp::darkId, juce::sendNotificationSync);
    EXPECT_FALSE (editorLooksDark());
    // The instance's stored theme is still light, although the user's default is now dark.
    EXPECT_EQ (instanceValue ("theme"), "1");

    p.currentThemeBox.setSelectedId (CorValePrefsComp::darkId, juce::sendNotificationSync);
    EXPECT_TRUE (editorLooksDark());

    // Another instance keeps its own theme and takes the new default only when it has none.
    CorvaleAudioProcessor other;
    other.instancePrefs->values.set ("theme", "1");
    {
        // The inner block closes this editor before the next one opens and before its processor is
        // destroyed, since an editor must not outlive its processor.
        CorvaleAudioProcessorEditor otherEditor (other, displays, host);
        EXPECT_FALSE (otherEditor.themeIsDark);
    }
    CorvaleAudioProcessor fresh;
    {
        CorvaleAudioProcessorEditor freshEditor (fresh, displays, host);
        // No theme was stored for this instance, so it takes the dark default chosen above.
        EXPECT_TRUE (freshEditor.themeIsDark);
    }
    // Opening and closing the other editors, one light and one dark, has left this one's colours
    // alone.
    EXPECT_TRUE (editorLooksDark());
}

//==============================================================================
TEST_F (CorValePrefsTest, EachLanguageGivesItsCodeAndItsNoticeInThatLanguage)
{
    struct Case
    {
        // Position in the language box, counted from 1.
        int id;
        const char* code;
        const char* notice;       // UTF-8
        const char* languageWord; // "Language" in that language, from its translation
    };

    // English comes last because the panel opens in English: choosing it first would be no change
    // and would send no message. This order also leaves the process-wide translations in English
    // at the end.
    const Case cases[] = {
        { 2, "es", "El idioma cambiar\xc3\xa1 cuando se reiniciar\xc3\xa1 Vantor", "Idioma" },
        { 3, "fr", "La langue sera mise \xc3\xa0 jour \xc3\xa0 la prochaine ouverture de Vantor", "Langue" },
        { 4, "pt", "O idioma ser\xc3\xa1 alterado quando Vantor for reciniciado", "Idioma" },
        { 1, "en", "The language will change when Vantor will be restarted", "Language" },
    };

    ASSERT_TRUE (processor->getLocalisation().setLanguage ("en"));
    // One panel serves all the cases, so each choice is a change from the previous language.
    auto& p = openPanel();

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.code);
        p.languageBox.setSelectedId (c.id, juce::sendNotificationSync);

        EXPECT_EQ (CorValePrefsComp::languageCodeFor (p.languageNames, c.id), c.code);
        EXPECT_EQ (processor->getLocalisation().getLanguage(), c.code);
        EXPECT_EQ (userValue ("language"), c.code);
        EXPECT_TRUE (p.languageNotice.isVisible());
        // The notice is already in the language just chosen, although the rest of the panel was
        // built in English.
        EXPECT_EQ (p.languageNotice.getText(), juce::String (juce::CharPointer_UTF8 (c.notice)));
        // juce::translate uses the mapping shared by the whole process, so this shows that the
        // choice reached it and not just the stored key.
        EXPECT_EQ (juce::translate ("Language"), juce::String (juce::CharPointer_UTF8 (c.languageWord)));
        EXPECT_FALSE (p.languageNotice.getBounds().isEmpty());
    }
}

TEST_F (CorValePrefsTest, AChoiceOutsideTheListGivesNoCodeAndNoNotice)
{
    const auto names = CorValePrefsComp::getLanguageNames();
    // There are four languages with ids 1 to 4, so 0 and 5 are the nearest values outside. 0 is
    // also what a combo box reports when nothing is chosen.
    for (const auto id : { 0, 5, -1 })
        EXPECT_TRUE (CorValePrefsComp::languageCodeFor (names, id).isEmpty()) << id;

    // Codes must match exactly: "EN" and "Fr" fail on case, and "port" fails although it begins
    // with "pt"'s first letter and names no code.
    for (const auto* code : { "", "de", "EN", "Fr", "port" })
        EXPECT_TRUE (CorValePrefsComp::restartNoticeFor (code).isEmpty()) << code;

    ASSERT_TRUE (processor->getLocalisation().setLanguage ("es"));
    auto& p = openPanel();
    ASSERT_EQ (p.languageBox.getSelectedId(), 2);

    // Going from 2 to 0 is a change, so the panel's handler does run, and it has to cope with an
    // id that gives no code.
    p.languageBox.setSelectedId (0, juce::sendNotificationSync); // nothing chosen

    EXPECT_FALSE (p.languageNotice.isVisible());
    EXPECT_EQ (processor->getLocalisation().getLanguage(), "es");
    // The language stored before the empty choice must stay; an empty code must not be written
    // over it.
    EXPECT_EQ (userValue ("language"), "es");
}

//==============================================================================
TEST_F (CorValePrefsTest, TwoClicksOnAToggleGiveTheStoredValueBack)
{
    struct Case
    {
        const char* key;
        const char* first;
        // A function and not a reference, because the toggle does not exist until the round's
        // panel has been opened.
        std::function<juce::Button&(CorValePrefsComp&)> toggle;
    };

    const Case cases[] = {
        { "hideTapTempo", "0", [] (CorValePrefsComp& p) -> juce::Button&
          { return *p.hideTapTempoToggle; } },
        { "hideTapTempo", "1", [] (CorValePrefsComp& p) -> juce::Button&
          { return *p.hideTapTempoToggle; } },
        { "checkVersionOnStartup", "0", [] (CorValePrefsComp& p) -> juce::Button&
          { return *p.updateCheckToggle; } },
        { "checkVersionOnStartup", "1", [] (CorValePrefsComp& p) -> juce::Button&
          { return *p.updateCheckToggle; } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.key) + " from " + c.first);
        TearDown();
        SetUp();
        // Stored before the panel opens, since the toggle takes its state from the store when it
        // is built.
        setPreference (c.key, c.first);
        // The update check stays off the network: the checker is never started by these clicks.
        auto& p = openPanel();
        auto& toggle = c.toggle (p);
        const juce::String first (c.first);
        // From "0", the first click must store "1" and turn the toggle on, and the second must
        // store "0" and turn it off; from "1" it goes the other way round.
        const auto other = first == "1" ? "0" : "1";
        ASSERT_EQ (toggle.getToggleState(), first == "1");

        click (toggle);
        EXPECT_EQ (userValue (c.key), other);
        EXPECT_EQ (toggle.getToggleState(), first != "1");

        click (toggle);
        EXPECT_EQ (userValue (c.key), first);
        EXPECT_EQ (toggle.getToggleState(), first == "1");
    }
}

// Building the panel only reads the style. The write comes later from the message loop, and it
// stores "0" or "1" whatever was there: a missing key becomes "0", and so does a text such as
// "notes", with the box on ratios.
TEST_F (CorValePrefsTest, OpeningRewritesTheSyncedTimeStyleAfterOneTurnOfTheMessageLoop)
{
    struct Case
    {
        const char* stored; // nullptr: never set
        const char* written;
        bool notes;
    };

    const Case cases[] = { { nullptr, "0", false }, { "1", "1", true }, { "0", "0", false }, { "notes", "0", false } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.stored != nullptr ? c.stored : "never set");
        TearDown();
        SetUp();
        // For nullptr nothing is stored, so the key stays absent and the panel has to supply the
        // value.
        if (c.stored != nullptr)
            setPreference ("syncTimesStyle", c.stored);

        auto& p = openPanel();
        EXPECT_EQ (userValue ("syncTimesStyle"), c.stored != nullptr ? c.stored : "<none>"); // not yet

        runMessageLoop (20);
        EXPECT_EQ (userValue ("syncTimesStyle"), c.written);
        EXPECT_EQ (p.syncedTimesBox.getSelectedId(), c.notes ? CorValePrefsComp::notesId : CorValePrefsComp::ratiosId);
        EXPECT_EQ (editor->getSyncTimesAsNotes(), c.notes);
    }
}

// Hiding gives the tap buttons empty bounds, so the bounds and not the visibility are compared.
// The knob must not move into the space, and a second click has to bring back exactly the first
// layout.
TEST_F (CorValePrefsTest, HidingTheTapsLaysThePanelOutAgain)
{
    auto& p = openPanel();
    auto& panel = *editor->controlsPanel;
    const auto leftTap = panel.tapLeftToggle->getBounds();
    const auto rightTap = panel.tapRightToggle->getBounds();
    const auto timeKnob = panel.getWidget ("timeLeft")->getBounds();
    ASSERT_FALSE (leftTap.isEmpty());
    ASSERT_FALSE (rightTap.isEmpty());

    click (*p.hideTapTempoToggle);
    EXPECT_TRUE (panel.tapLeftToggle->getBounds().isEmpty());
    EXPECT_TRUE (panel.tapRightToggle->getBounds().isEmpty());
    EXPECT_EQ (panel.getWidget ("timeLeft")->getBounds(), timeKnob);

    click (*p.hideTapTempoToggle);
    EXPECT_EQ (panel.tapLeftToggle->getBounds(), leftTap);
    EXPECT_EQ (panel.tapRightToggle->getBounds(), rightTap);
}

TEST_F (CorValePrefsTest, TheSyncedTimeStyleReachesTheNoteMenusAtTheNextRefresh)
{
    // Turns the three sync switches on before the editor opens, so that each side has a note menu
    // to show.
    for (auto* id : { "syncLeft", "syncRight", "filterSync" })
        processor->getParamSet().getParam (id)->setValue (0, nullptr, 1.0);

    auto& p = openPanel();
    auto& panel = *editor->controlsPanel;
    // The style write from opening and one refresh come first, so the loop below starts from a
    // settled panel showing ratios.
    runMessageLoop (20);
    panel.timerCallback();

    // The styles alternate because choosing the one already shown would send no message and so
    // raise no flag.
    for (const auto notes : { true, false, true })
    {
        SCOPED_TRACE (notes ? "notes" : "ratios");
        p.syncedTimesBox.setSelectedId (notes ? CorValePrefsComp::notesId : CorValePrefsComp::ratiosId, juce::sendNotificationSync);
        // The choice only raises these flags; the menus change at the next refresh, which is
        // called directly here so that the test need not wait for a timer.
        EXPECT_TRUE (panel.syncChanged.load());
        EXPECT_TRUE (panel.filterSyncChanged.load());
        panel.timerCallback();

        for (auto side : { CorValeWidgetsComp::left, CorValeWidgetsComp::right, CorValeWidgetsComp::filter })
        {
            // Each side has one menu per style, and exactly one of the two may be visible.
            EXPECT_EQ (panel.getNoteMenu (side, true).isVisible(), notes) << side;
            EXPECT_EQ (panel.getNoteMenu (side, false).isVisible(), ! notes) << side;
        }
    }
}

//==============================================================================
TEST_F (CorValePrefsTest, LaysItsRowsOutAt400PixelsHigh)
{
    auto& p = openPanel(); // 300 x 400: rows of 40, margin 10, gaps of 10 and 20

    // The tops add up from the margin: 10 + 20 = 30 for the first row, 30 + 40 = 70 for the
    // notice, then 70 + 28 + 10 = 108. The tap toggle starts at 280 * 0.4 = 112, counted from the
    // panel's edge; the update toggle starts at 10 + 280 * 0.1 = 38. Both end at 290, the right
    // edge of the inner area.
    const std::pair<juce::Component*, juce::Rectangle<int>> rows[] = {
        { p.languageRow.get(), { 10, 30, 280, 40 } },          // gap 20 first
        { &p.languageNotice, { 10, 70, 280, 28 } },            // 0.7 of a row
        { p.defaultThemeRow.get(), { 10, 108, 280, 40 } },     // gap 10
        { p.currentThemeRow.get(), { 10, 158, 280, 40 } },     // gap 10
        { p.syncedTimesRow.get(), { 10, 218, 280, 40 } },      // gap 20
        { p.hideTapTempoToggle.get(), { 112, 268, 178, 40 } }, // gap 10, from 0.4 of the inner width
        { p.updateCheckToggle.get(), { 38, 328, 252, 40 } },   // gap 20, from 0.1 into it
    };

    for (auto& [component, bounds] : rows)
        EXPECT_EQ (component->getBounds(), bounds) << component->getName();

    // Inside a row of 280 x 40: the control area is 168 wide, the control starts 20 into it
    // and takes 0.6 of the remaining 148.
    for (auto* row : { p.languageRow.get(), p.defaultThemeRow.get(), p.currentThemeRow.get(), p.syncedTimesRow.get() })
    {
        EXPECT_EQ (row->label.getBounds(), juce::Rectangle<int> (0, 0, 112, 40));
        // The control starts at 112 + 20 = 132, and 0.6 of 148 is 88.8, which is cut to 88.
        EXPECT_EQ (row->control->getBounds(), juce::Rectangle<int> (132, 0, 88, 40));
        // The row takes the control in as its child, although the control itself is a member of
        // the panel.
        EXPECT_EQ (row->control->getParentComponent(), row);
    }
    EXPECT_EQ (p.languageRow->control, &p.languageBox);
}

TEST_F (CorValePrefsTest, OtherSizesKeepTheProportionsAndTheLastItemGetsWhatIsLeft)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<int> languageRow, notice, updateCheck;
    };

    // Sizes follow the height and are rounded: at 15 high a row is 1.5, so 2, the small gap 0.375,
    // so 0, and the large gap 0.75, so 1. The items then end at 3, 4, 6, 8, 11 and 13, and the
    // last starts at 14 with 1 pixel left of the 2 it wants. An empty panel gives empty items and
    // must not fail.
    const Case cases[] = {
        // rows 20, margin 5, gaps 5 and 10
        { 200, 200, { 5, 15, 190, 20 }, { 5, 35, 190, 14 }, { 24, 164, 171, 20 } },
        // rows 16, margin 4, gaps 4 and 8
        { 160, 160, { 4, 12, 152, 16 }, { 4, 28, 152, 11 }, { 19, 131, 137, 16 } },
        // rows 2, no margin, gaps 0 and 1: the items want 16 of 15, the last gets 1
        { 100, 15, { 0, 1, 100, 2 }, { 0, 3, 100, 1 }, { 10, 14, 90, 1 } },
        { 0, 0, {}, {}, {} },
    };

    auto& p = openPanel();
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        p.setBounds (0, 0, c.width, c.height);
        EXPECT_EQ (p.languageRow->getBounds(), c.languageRow);
        EXPECT_EQ (p.languageNotice.getBounds(), c.notice);
        EXPECT_EQ (p.updateCheckToggle->getBounds(), c.updateCheck);
    }

    // A row too narrow for its control area gives the control no width.
    juce::Component control;
    CorValePrefsComp::SettingComp row ("x", control);
    // At 10 wide the label takes 4 and leaves 6, less than the 20 the control is set in by. Its
    // start stops at the right edge, x = 10, and its width at 0, never below.
    row.setBounds (0, 0, 10, 40);
    EXPECT_EQ (row.label.getBounds(), juce::Rectangle<int> (0, 0, 4, 40));
    EXPECT_EQ (control.getBounds(), juce::Rectangle<int> (10, 0, 0, 40));
    // The control is the test's own local object, so it is taken out of the row before either is
    // destroyed.
    row.removeChildComponent (&control);
}

//==============================================================================
TEST_F (CorValePrefsTest, ThePanelInThePreferencesWindow)
{
    // English first, so that choosing French below is a real change and brings up the notice for
    // the picture.
    ASSERT_TRUE (processor->getLocalisation().setLanguage ("en"));
    auto& e = openEditor();
    // Here the window lays the panel out, unlike in the tests that set its bounds themselves.
    e.windowsHolder->showPreferencesWindow (0);
    runMessageLoop (30);

    auto& p = *e.preferencesPanel;
    ASSERT_TRUE (e.windowsHolder->preferencesWindow->isVisible());
    ASSERT_TRUE (p.isVisible());
    p.languageBox.setSelectedId (3, juce::sendNotificationSync);
    ASSERT_TRUE (p.languageNotice.isVisible());

    const auto image = render::snapshot (e);
    render::writePng (image, "preferences", "preferences-panel-900x450");
    render::writePng (render::snapshot (p), "preferences", "preferences-panel");

    // The row names are drawn in black on the tab's light grey.
    const auto panelImage = render::snapshot (p);
    EXPECT_GT (render::countPixels (panelImage, juce::Colours::black, 40), 20);
    // The French choice changed the process-wide translations, so English is put back for whatever
    // runs next.
    ASSERT_TRUE (processor->getLocalisation().setLanguage ("en"));
}

} // namespace
