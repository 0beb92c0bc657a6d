/*
 * Switches the theme of a whole open editor with applyTheme() and checks what follows and what
 * stays. Some look-and-feels are recoloured in place, some keep their colours, and the panel's
 * toggles and tabs are moved between a dark and a light look-and-feel object. Each switch also
 * records "0" or "1" under "theme" in the instance preferences and notifies their listeners, while
 * the separate "defaultTheme" preference is not written. Opening an editor applies the stored
 * theme, so tests that depend on it must store it before openEditor(). The last tests compare or
 * write rendered pictures.
 */
#include "framework/gui/ButtonsDropDownListWidget.h"
#include "framework/gui/TabWidget.h"
#include "framework/gui/Toggle.h"
#include "framework/model/PluginPreferences.h"
#include "plugin/editor/CorValeWidgetsComp.h"
#include "framework/model/PreferencesStateManager.h"
#include "plugin/engine/CorvaleAudioProcessor.h"
#include "support/CorvaleEditorFixture.h"
#include "support/RenderHarness.h"

#include <vector>

namespace
{
using namespace vantor::test;

using CorvaleThemeSwitchTest = CorvaleEditorFixture;

/** The five colours that take the accent on the header look-and-feels. */
const int accentIds[] = { 0x01000800, 0x0CDAA210, 0x01000103, 0x0CD19812, 0x0CED29C2 };

/** What one theme must show. */
struct ThemeColumn
{
    bool dark;
    // The text the switch must store under "theme": "0" for dark and "1" for light.
    const char* themeText;
    // Differs between the themes, light grey in dark and black in light, so reading this one
    // colour tells which theme a look-and-feel holds.
    juce::Colour tell;   // the editor's 0x01001C00
    juce::Colour accent; // the theme's 0x0CD19812
};

const ThemeColumn columns[] = {
    { true, "0", juce::Colour (0xffd3d3d3), juce::Colour (0xffa56b2a) },
    { false, "1", juce::Colour (0xff000000), juce::Colour (0xffb07200) },
};

/** Every colour a look-and-feel holds for the ids of JUCE's and the product's ranges that the
    themes write, to compare two states of it.
*/
std::vector<juce::uint32> coloursOf (const juce::LookAndFeel& lookAndFeel, const std::vector<int>& ids)
{
    // The result keeps the order of the ids, so two lists taken with the same ids compare entry by
    // entry. An id that is not specified gives 0, so one that a switch adds with a non-zero colour
    // shows up as a difference.
    std::vector<juce::uint32> colours;
    for (auto id : ids)
        colours.push_back (lookAndFeel.isColourSpecified (id) ? lookAndFeel.findColour (id).getARGB() : 0u);
    return colours;
}

TEST_F (CorvaleThemeSwitchTest, EachThemeSetsItsColoursAndRecordsItself)
{
    // Stored before the editor opens, and as light, so that a dark switch writing its "0" to the
    // wrong preference would be noticed.
    setPreference ("defaultTheme", "1");
    auto& e = openEditor();

    // The two loops give all four steps: dark to dark, dark to light, light to dark and light to
    // light. Colours must not depend on the theme before.
    for (const auto firstDark : { true, false })
        for (auto& column : columns)
        {
            SCOPED_TRACE (juce::String (column.dark ? "dark" : "light") + (firstDark ? " after dark" : " after light"));
            e.applyTheme (firstDark);
            // Overwrites the record of the first switch. Without this, a repeated theme would pass
            // on the old text even if the second switch stored nothing.
            processor->instancePrefs->values.set ("theme", "unset");

            e.applyTheme (column.dark);

            EXPECT_EQ (e.themeIsDark, column.dark);
            EXPECT_EQ (processor->instancePrefs->values.getValue ("theme", {}), column.themeText);
            EXPECT_EQ (processor->preferences->getValue ("defaultTheme", {}), "1"); // untouched
            EXPECT_FALSE (e.defaultThemeIsDark);

            EXPECT_EQ (e.editorLookAndFeel.findColour (juce::TooltipWindow::textColourId), column.tell);
            // The editor component must also resolve to the new colour, not just the look-and-feel
            // member checked above.
            EXPECT_EQ (e.getLookAndFeel().findColour (juce::TooltipWindow::textColourId), column.tell);
            EXPECT_EQ (e.editorLookAndFeel.findColour (0x0CD19812), column.accent);

            for (auto id : accentIds)
            {
                // Five different ids must all give the same accent, on both header look-and-feels.
                EXPECT_EQ (e.headerLookAndFeel.findColour (id), column.accent) << std::hex << id;
                EXPECT_EQ (e.pluginHeaderLookAndFeel.findColour (id), column.accent) << std::hex << id;
            }

            // The panel's number sliders, note menus and filter-type opener follow the theme too.
            for (auto* lookAndFeel : std::initializer_list<juce::LookAndFeel*> {
                     &e.numberSlidersLookAndFeel, &e.noteMenusLookAndFeel, &e.filterTypeButtonLookAndFeel })
                EXPECT_EQ (lookAndFeel->findColour (juce::TooltipWindow::textColourId), column.tell);

            // The toggles look-and-feels keep their own variant's colours.
            EXPECT_NE (e.darkTogglesLookAndFeel.findColour (juce::TooltipWindow::textColourId),
                       e.lightTogglesLookAndFeel.findColour (juce::TooltipWindow::textColourId));
        }
}

TEST_F (CorvaleThemeSwitchTest, WhatTheSwitchLeavesAlone)
{
    auto& e = openEditor();
    const std::vector<int> ids { 0x01001C00, 0x0CD19812, 0x01000800, 0x0CDAA210, 0x01000103, 0x0CED29C2, 0x0C9A2F31,
                                 0x01000500, 0x1000300, 0x0CD70E33, 0x0C9A3EF1 };

    // The reference colours are read after opening, which has already applied a theme, and before
    // the switches under test.
    const auto dark = coloursOf (e.darkTogglesLookAndFeel, ids);
    const auto light = coloursOf (e.lightTogglesLookAndFeel, ids);
    const auto fixed = coloursOf (e.fixedTogglesLookAndFeel, ids);
    const auto windows = coloursOf (e.windowsLookAndFeel, ids);
    const auto prefs = coloursOf (e.aboutAndPrefsLookAndFeel, ids);
    const auto separator = e.pluginHeaderLookAndFeel.findColour (0x0C9A3EF1);

    // Whichever theme the editor opened in, this order includes a change from dark to light and
    // one from light to dark.
    for (const auto isDark : { true, false, true })
    {
        e.applyTheme (isDark);
        EXPECT_EQ (coloursOf (e.darkTogglesLookAndFeel, ids), dark);
        EXPECT_EQ (coloursOf (e.lightTogglesLookAndFeel, ids), light);
        EXPECT_EQ (coloursOf (e.fixedTogglesLookAndFeel, ids), fixed);
        EXPECT_EQ (coloursOf (e.windowsLookAndFeel, ids), windows);
        EXPECT_EQ (coloursOf (e.aboutAndPrefsLookAndFeel, ids), prefs);
        EXPECT_EQ (e.pluginHeaderLookAndFeel.findColour (0x0C9A3EF1), separator); // no separator line
    }
}

TEST_F (CorvaleThemeSwitchTest, SwitchingTwiceToOneThemeChangesNothingMore)
{
    auto& e = openEditor();
    // 0x01000283 is the id that the light theme writes and the dark one leaves. The reference is
    // taken after the first switch, so its value has settled by then and a repeat must not move
    // it.
    const std::vector<int> ids { 0x01001C00, 0x0CD19812, 0x01000800, 0x0CDAA210, 0x01000103, 0x0CED29C2, 0x01000283,
                                 0x0CDAA211, 0x01000500, 0x1000300, 0x01000700 };

    for (const auto isDark : { true, false })
    {
        e.applyTheme (isDark);
        const auto editorColours = coloursOf (e.editorLookAndFeel, ids);
        const auto header = coloursOf (e.headerLookAndFeel, ids);
        const auto bars = coloursOf (e.pluginHeaderLookAndFeel, ids);
        const auto sliders = coloursOf (e.numberSlidersLookAndFeel, ids);

        // The repeat must leave the four look-and-feels as they were, and the stored text must
        // still name this theme.
        e.applyTheme (isDark);
        EXPECT_EQ (coloursOf (e.editorLookAndFeel, ids), editorColours);
        EXPECT_EQ (coloursOf (e.headerLookAndFeel, ids), header);
        EXPECT_EQ (coloursOf (e.pluginHeaderLookAndFeel, ids), bars);
        EXPECT_EQ (coloursOf (e.numberSlidersLookAndFeel, ids), sliders);
        EXPECT_EQ (processor->instancePrefs->values.getValue ("theme", {}), isDark ? "0" : "1");
    }
}

/** Counts the instance preferences' change notices. */
struct StateChangeCounter : public brevin::PresetStateManager::Listener
{
    void stateChanged (brevin::PresetStateManager*) override { ++count; }
    int count = 0;
};

TEST_F (CorvaleThemeSwitchTest, EverySwitchTellsTheInstancePreferencesListeners)
{
    auto& e = openEditor();
    StateChangeCounter counter;
    // Registered after the editor is open, so the notice from applying the theme on opening is not
    // counted.
    processor->instancePrefs->addListener (&counter);

    e.applyTheme (true);
    // The repeated dark switch counts too: a shortcut that skips a theme already in force would
    // give 2 instead of 3.
    e.applyTheme (true);
    e.applyTheme (false);
    EXPECT_EQ (counter.count, 3);

    // The counter lives on this function's stack while the preferences belong to the fixture's
    // processor, so it must be removed before the test returns.
    processor->instancePrefs->removeListener (&counter);
}

TEST_F (CorvaleThemeSwitchTest, AStoredDarkThemeOpensDarkAndIsWrittenAgain)
{
    // Stored before the counter is registered, so the single notice expected below can only come
    // from opening the editor.
    processor->instancePrefs->values.set ("theme", "0");
    StateChangeCounter counter;
    processor->instancePrefs->addListener (&counter);

    auto& e = openEditor();

    EXPECT_TRUE (e.themeIsDark);
    EXPECT_EQ (counter.count, 1);
    EXPECT_EQ (e.getLookAndFeel().findColour (juce::TooltipWindow::textColourId), juce::Colour (0xffd3d3d3));
    processor->instancePrefs->removeListener (&counter);
}

//==============================================================================
TEST_F (CorvaleThemeSwitchTest, ThePanelsControlsFollowTheThemeAndTheFixedOnesDoNot)
{
    struct Column
    {
        bool dark;
        // The button colour is a translucent layer: white at alpha 13 of 255, about 5 %, in dark,
        // and black at 102 of 255, 40 %, in light.
        juce::Colour menuButton, menuText;
    };

    // The menu's text: light grey (211) over 1.3 and over 1.1, truncated.
    const Column themeColumns[] = {
        { true, juce::Colour (0x0dffffff), juce::Colour (0xffa2a2a2) },
        { false, juce::Colour (0x66000000), juce::Colour (0xffbfbfbf) },
    };

    auto& e = openEditor();
    auto& panel = *e.controlsPanel;

    // These controls must change their look-and-feel object with the theme. A new control on the
    // panel that should follow the theme belongs in this list, one that should not in the next.
    const juce::Component* const followers[] = { panel.phaseLeftToggle, panel.phaseRightToggle, panel.delaysLinkToggle,
                                                 panel.inputGainsLinkToggle, panel.feedbackLinkToggle, panel.timesLinkToggle,
                                                 panel.modLinkToggle, panel.freqShiftLinkToggle, panel.syncLeftTab,
                                                 panel.syncRightTab, panel.filterSyncTab, panel.tapLeftToggle,
                                                 panel.tapRightToggle };
    const juce::Component* const fixed[] = { panel.filterActiveToggle, panel.duckingActiveToggle, panel.filterInFeedbackTab };

    // The second round adds the step from light back to dark, which a single pass in this order
    // would miss.
    for (int round = 0; round < 2; ++round)
        for (auto& column : themeColumns)
        {
            SCOPED_TRACE (column.dark ? "dark" : "light");
            e.applyTheme (column.dark);

            EXPECT_EQ (panel.filterTypeMenu->findColour (0x0AE02310), column.menuButton);
            EXPECT_EQ (panel.filterTypeMenu->findColour (0x0AE0A910), column.menuText);

            // Addresses are compared, not colours: the control must point at the editor's own
            // object for this theme. A copy with equal colours would fail.
            const juce::LookAndFeel* expected = column.dark ? &e.darkTogglesLookAndFeel : &e.lightTogglesLookAndFeel;
            for (auto* control : followers)
            {
                // Stops the test before a null control is dereferenced on the next line.
                ASSERT_NE (control, nullptr);
                EXPECT_EQ (&control->getLookAndFeel(), expected) << control->getName();
            }

            for (auto* control : fixed)
            {
                ASSERT_NE (control, nullptr);
                EXPECT_EQ (&control->getLookAndFeel(), &e.fixedTogglesLookAndFeel) << control->getName();
            }

            // These keep one look-and-feel object in both themes; for them the switch changes the
            // colours inside the object, as the first test checks.
            EXPECT_EQ (&panel.filterTypeMenu->getMainButton().getLookAndFeel(), &e.filterTypeButtonLookAndFeel);
            EXPECT_EQ (&panel.timeLeftSlider.getLookAndFeel(), &e.numberSlidersLookAndFeel);
            EXPECT_EQ (&panel.getNoteMenu (CorValeWidgetsComp::left, true).getLookAndFeel(), &e.noteMenusLookAndFeel);
            EXPECT_EQ (&panel.getLookAndFeel(), &e.editorLookAndFeel);
        }
}

TEST_F (CorvaleThemeSwitchTest, TheFixedTogglesLookTheSameInBothThemesAndTheOthersChange)
{
    auto& e = openEditor();
    auto& panel = *e.controlsPanel;
    // Lets pending messages run first, so that a late refresh of the panel does not fall between
    // the two sets of pictures and pass for a theme change.
    runMessageLoop (80);

    // Applies a theme and pictures six controls in a fixed order: the three with the fixed
    // look-and-feel, then three that follow the theme. The final loop relies on that order.
    const auto pictures = [&] (bool dark)
    {
        e.applyTheme (dark);
        std::vector<juce::Image> images;
        for (auto* control : std::initializer_list<juce::Component*> { panel.filterActiveToggle, panel.duckingActiveToggle,
                                                                       panel.filterInFeedbackTab, panel.phaseLeftToggle,
                                                                       panel.delaysLinkToggle, panel.syncLeftTab })
            images.push_back (render::snapshot (*control));
        return images;
    };

    const auto dark = pictures (true);
    const auto light = pictures (false);

    const auto same = [] (const juce::Image& a, const juce::Image& b)
    {
        // Pictures of different size count as different, which also keeps the pixel loop within
        // both images.
        if (a.getBounds() != b.getBounds())
            return false;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    };

    for (size_t i = 0; i < dark.size(); ++i)
    {
        SCOPED_TRACE (i);
        // Two empty pictures would compare as equal, and a fixed control that was never laid out
        // would pass.
        ASSERT_FALSE (dark[i].getBounds().isEmpty());
        // Works both ways: indices 0 to 2 must match pixel for pixel, and 3 to 5 must differ in at
        // least one pixel.
        EXPECT_EQ (same (dark[i], light[i]), i < 3); // the three fixed ones first
    }
}

//==============================================================================
/** The editor at 900 x 450 as a person sees it, in both themes and in two states of the
    controls that change the picture most.
*/
TEST_F (CorvaleThemeSwitchTest, PicturesOfTheEditorInBothThemes)
{
    struct Case
    {
        const char* name;
        bool dark;
        const char* param; // nullptr: the defaults
        float value;
    };

    const Case cases[] = {
        { "editor-light", false, nullptr, 0.0f },
        { "editor-dark", true, nullptr, 0.0f },
        { "editor-light-ducking-on", false, "duckingActive", 1.0f },
        { "editor-dark-ducking-on", true, "duckingActive", 1.0f },
        { "editor-light-filter-off", false, "filterActive", 0.0f },
        { "editor-dark-filter-off", true, "filterActive", 0.0f },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Restarts the fixture by hand so that no parameter or stored theme from the previous case
        // remains. The pair keeps the balance with the test framework, which calls SetUp() before
        // the body and TearDown() after it.
        TearDown();
        SetUp();
        // The theme and the parameter are both set before openEditor(), so the editor comes up in
        // the wanted state without a switch.
        processor->instancePrefs->values.set ("theme", c.dark ? "0" : "1");
        if (c.param != nullptr)
            processor->getParamSet().getParam (c.param)->setValue (0, nullptr, c.value);

        auto& e = openEditor();
        runMessageLoop (120); // the panel's first refresh and the backdrop's update

        const auto image = render::snapshot (e);
        // The picture is written for looking at and not compared with a stored one; the checks
        // below cover one pixel of the side strip and the theme's text colour.
        render::writePng (image, "theme", c.name);

        // The side strips black in both themes.
        EXPECT_TRUE (render::pixelIs (image, 3, 200, juce::Colours::black));
        // Compares two truth values: the light grey must be there in the dark cases and must not
        // be there in the light ones.
        EXPECT_EQ (e.getLookAndFeel().findColour (juce::TooltipWindow::textColourId) == juce::Colour (0xffd3d3d3), c.dark);
    }
}

} // namespace
