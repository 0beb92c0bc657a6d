#include "framework/gui/ButtonsDropDownListWidget.h"
#include "framework/gui/TabWidget.h"
#include "framework/gui/Toggle.h"
#include "plugin/editor/CorValeWidgetsComp.h"
#include "framework/gui/TipsComponent.h"
#include "framework/model/LocalisedStringsManager.h"
#include "plugin/editor/CorValePrefsComp.h"
#include "plugin/engine/CorvaleAudioProcessor.h"
#include "plugin/engine/CorvaleLocalisedStringsManager.h"
#include "support/CorvaleEditorFixture.h"
#include "support/LocalisationTexts.h"
#include "support/RenderHarness.h"

namespace
{
using namespace vantor::test;

/** A text the editor shows, and where. */
struct ShownText
{
    juce::String text;
    juce::String where;
};

/** Every tooltip of the component and its descendants (a tab widget's per-tab ones too). */
void collectTooltips (juce::Component& component, const juce::String& path, std::vector<ShownText>& texts)
{
    const auto here = path + "/" + (component.getName().isNotEmpty() ? component.getName() : juce::String (typeid (component).name()));

    if (auto* client = dynamic_cast<juce::TooltipClient*> (&component))
        if (const auto tip = client->getTooltip(); tip.isNotEmpty())
            texts.push_back ({ tip, here });

    if (auto* tabs = dynamic_cast<brevin::TabWidget*> (&component))
        for (auto& tip : tabs->getTabTooltips())
            if (tip.isNotEmpty())
                texts.push_back ({ tip, here + " (tab)" });

    for (auto* child : component.getChildren())
        collectTooltips (*child, here, texts);
}

/** The texts of the editor that pass through translation: the tooltips of every part but the
    about box (whose texts never translate), the preferences window's tab names, the
    preferences panel's row names, theme and synced-time items and toggles, and the tips.
*/
std::vector<ShownText> translatedTextsOf (CorvaleAudioProcessorEditor& editor)
{
    std::vector<ShownText> texts;

    for (auto* child : editor.getChildren())
        if (child != &editor.aboutBox)
            collectTooltips (*child, {}, texts);

    auto& tabs = *editor.windowsHolder->preferencesTabs;
    for (auto& name : tabs.getTabNames())
        texts.push_back ({ name, "preferences tab" });

    auto& p = *editor.preferencesPanel;
    for (auto* row : { p.languageRow.get(), p.defaultThemeRow.get(), p.currentThemeRow.get(), p.syncedTimesRow.get() })
        texts.push_back ({ row->label.getText(), "row name" });
    for (auto* box : { &p.defaultThemeBox, &p.currentThemeBox, &p.syncedTimesBox })
        for (int i = 0; i < box->getNumItems(); ++i)
            texts.push_back ({ box->getItemText (i), "preferences item" });
    texts.push_back ({ p.hideTapTempoToggle->getButtonText(), "toggle" });
    texts.push_back ({ p.updateCheckToggle->getButtonText(), "toggle" });

    for (auto& tip : editor.tipsPanel->tips)
        texts.push_back ({ tip, "tip" });

    return texts;
}

/** The text without what the editor adds around a translated text (" :", "...", a leading
    blank).
*/
juce::String undecorated (juce::String text)
{
    for (const auto* suffix : { " :", "...", ":" })
        if (text.endsWith (suffix))
            text = text.dropLastCharacters ((int) strlen (suffix));

    return text.startsWith (" ") ? text.substring (1) : text;
}

/** Texts that a Part has show as written in every language. */
const juce::StringArray& textsShownAsWritten()
{
    static const juce::StringArray texts { "Ducking on/off" };
    return texts;
}

class CorvaleEditorTextsTest : public CorvaleEditorFixture, public ::testing::WithParamInterface<const char*>
{
protected:
    void TearDown() override
    {
        CorvaleEditorFixture::TearDown();
        juce::LocalisedStrings::setCurrentMappings (nullptr);
    }

    /** The translation of a key as the language's own files give it: the product's file first
        (English, French and Spanish only), then the framework's, exactly or ignoring case.
    */
    static juce::String fromTheFiles (const juce::String& code, const juce::String& key)
    {
        const auto productText = CorvaleLocalisedStringsManager::getProductTranslationText (code);
        if (productText.isNotEmpty())
        {
            const juce::LocalisedStrings product (productText, false);
            if (product.getMappings().containsKey (key))
                return product.translate (key);
        }

        const auto frameworkText = brevin::LocalisedStringsManager::getFrameworkTranslationText (code);
        const juce::LocalisedStrings exact (frameworkText, false);
        if (exact.getMappings().containsKey (key))
            return exact.translate (key);

        return juce::LocalisedStrings (frameworkText, true).translate (key);
    }
};

TEST_P (CorvaleEditorTextsTest, EveryTranslatedTextOfTheEditorHasItsEntry)
{
    const juce::String code (GetParam());
    ASSERT_TRUE (processor->getLocalisation().setLanguage (code));
    auto& e = openEditor();

    // What an entry of this language can show: the translations installed, and in Portuguese
    // the product's own texts as written.
    juce::StringArray shownByAnEntry (juce::LocalisedStrings::getCurrentMappings()->getMappings().getAllValues());
    if (code == "pt")
        shownByAnEntry.addArray (productTranslatedTexts());
    shownByAnEntry.addArray (textsShownAsWritten());

    const auto texts = translatedTextsOf (e);
    EXPECT_GE (texts.size(), 25u);

    for (auto& shown : texts)
        EXPECT_TRUE (shownByAnEntry.contains (shown.text) || shownByAnEntry.contains (undecorated (shown.text)))
            << "shown without an entry of '" << code << "': \"" << shown.text << "\" at " << shown.where;
}

TEST_P (CorvaleEditorTextsTest, TheTipsShowInTheEditorsOrderInTheEditorsLanguage)
{
    const juce::String code (GetParam());
    ASSERT_TRUE (processor->getLocalisation().setLanguage (code));
    auto& e = openEditor();

    // The product's tips on top, the delay-times one first, then the framework's in their order.
    const juce::StringArray english {
        "Delay times can also be set by dragging the displayed values (in free mode) or through menus by clicking the ratios/notes (in sync mode)",
        "When switching from 'sync' to 'free' mode the delay times are conserved.",
        "When the delay modulation rate is 0, then the modulation 'depth' value is added to the delay time.",
        "The interface is fully resizable (drag the bottom-right corner)",
        "If you need more precision while dragging a knob, press ctrl (win) or cmd (osx)",
        "Double-click a knob to reset it to its default factory value",
        "Right-click on the preset name to copy/paste the current state using the system clipboard",
        "If you want to lock a parameter so that it does not change when you load a preset, check it in the 'freezer' which is accessible through the 'presets' menu",
        "In the presets browser : right click on a preset to show a contextual menu with some options (rename, show, set as default...) renaming is only available for user's presets. Double-clicking on a user's preset name also turns on renaming. press enter to validate the new name or click anywhere to cancel.",
    };

    const auto& tips = e.tipsPanel->tips;
    ASSERT_EQ (tips.size(), english.size());

    for (int i = 0; i < english.size(); ++i)
    {
        SCOPED_TRACE (i);
        const auto expected = fromTheFiles (code, english[i]);
        EXPECT_EQ (tips[i], expected);

        // In French and Spanish every tip is translated; in Portuguese the framework's are and
        // the product's stay English.
        const bool productTip = i < 3;
        const bool translated = code == "fr" || code == "es" || (code == "pt" && ! productTip);
        EXPECT_EQ (tips[i] != english[i], translated);
    }

    EXPECT_TRUE (e.tipsPanel->getText().startsWith (juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa2  ")) + tips[0] + "\n\n"));
}

TEST_P (CorvaleEditorTextsTest, TheDuckingTooltipShowsAsWrittenAndThePreferencesInTheLanguage)
{
    const juce::String code (GetParam());
    ASSERT_TRUE (processor->getLocalisation().setLanguage (code));
    auto& e = openEditor();

    EXPECT_EQ (juce::translate ("Ducking on/off"), "Ducking on/off");
    EXPECT_FALSE (productTranslatedTexts().contains ("Ducking on/off"));

    // The framework's words of the preferences are in the language, even in Portuguese.
    auto& p = *e.preferencesPanel;
    EXPECT_EQ (p.languageRow->label.getText(), fromTheFiles (code, "Language") + " :");
    EXPECT_EQ (p.syncedTimesBox.getItemText (1), fromTheFiles (code, "Notes"));
    EXPECT_EQ (e.windowsHolder->preferencesTabs->getTabNames()[1], fromTheFiles (code, "Tips"));
    EXPECT_EQ (p.updateCheckToggle->getButtonText() != " Automatically check for new versions", code != "en");

    // On the controls themselves: in Portuguese the product's tooltips keep their lower-case
    // English keys; in the other languages they show their files' texts.
    auto& panel = *e.controlsPanel;
    const std::pair<juce::Component*, const char*> tooltips[] = {
        { panel.phaseLeftToggle, "invert left channel's phase" },
        { panel.freqShiftLinkToggle, "link left and right freq shifts" },
        { panel.filterActiveToggle, "activate/bypass the filter" },
        { panel.tapRightToggle, "right tap tempo" },
        { panel.filterTypeMenu, "change the filter type..." },
    };

    for (auto& [control, key] : tooltips)
    {
        auto* client = dynamic_cast<juce::TooltipClient*> (control);
        ASSERT_NE (client, nullptr) << key;
        EXPECT_EQ (client->getTooltip(), code == "pt" ? juce::String (key) : fromTheFiles (code, key));
    }

    EXPECT_EQ (panel.duckingActiveToggle->getTooltip(), "Ducking on/off");
    EXPECT_EQ (panel.filterInFeedbackTab->getTabTooltips()[1],
               code == "pt" ? juce::String ("set the filter inside the feedback loop") : fromTheFiles (code, "set the filter inside the feedback loop"));
}

INSTANTIATE_TEST_SUITE_P (Languages,
                          CorvaleEditorTextsTest,
                          ::testing::Values ("en", "fr", "es", "pt"),
                          [] (const auto& testInfo)
                          { return std::string (testInfo.param); });

//==============================================================================
class CorvaleTipsPicture : public CorvaleEditorFixture
{
protected:
    void TearDown() override
    {
        CorvaleEditorFixture::TearDown();
        juce::LocalisedStrings::setCurrentMappings (nullptr);
    }
};

TEST_F (CorvaleTipsPicture, TheTipsPageInFrench)
{
    ASSERT_TRUE (processor->getLocalisation().setLanguage ("fr"));
    auto& e = openEditor();
    e.windowsHolder->showPreferencesWindow (1);
    runMessageLoop (30);
    ASSERT_TRUE (e.tipsPanel->isVisible());

    render::writePng (render::snapshot (e), "preferences", "tips-french-900x450");
    const auto page = render::snapshot (*e.tipsPanel);
    render::writePng (page, "preferences", "tips-french");
    EXPECT_GT (render::countPixels (page, juce::Colours::black, 60), 50); // the text is drawn
}

} // namespace
