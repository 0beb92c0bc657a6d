/*
 * Shows the user's settings as labelled combo boxes and toggles, and applies a change as soon as
 * it is made. The constructor loads the controls from the editor's current state, mostly without
 * notification so that loading does not count as a change. User actions come back through
 * comboBoxChanged and buttonClicked, which tell the controls apart by address, update the running
 * editor and, for several settings, store the value as a preference. The language is the
 * exception: its choice brings up a notice about restarting.
 */
#include "plugin/editor/CorValePrefsComp.h"

#include "framework/model/PluginPreferences.h"
#include "plugin/editor/CorValeBackgroundComponent.h"
#include "plugin/editor/CorvaleAudioProcessorEditor.h"
#include "plugin/engine/CorvaleAudioProcessor.h"

//==============================================================================
CorValePrefsComp::SettingComp::SettingComp (const juce::String& name, juce::Component& controlToPlace)
    : control (&controlToPlace)
{
    label.setText (name, juce::dontSendNotification);
    label.setBorderSize ({});
    label.setJustificationType (juce::Justification::centredRight);
    label.setColour (juce::Label::textColourId, juce::Colour (0xff000000));
    addAndMakeVisible (label);

    // The row parents the control but holds just a pointer to it, so the control has to outlive
    // the row.
    addAndMakeVisible (controlToPlace);
}

void CorValePrefsComp::SettingComp::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    // The control's side takes 0.6 of the width, less a gap of half the height. In a 300 x 24 row
    // the label gets 120, the gap 12, and the control starts at 132 with up to 168; a ratio above
    // 1 is cut to that.
    const auto controlAreaWidth = juce::jmin ((int) (0.6f * (float) w), w);
    label.setBounds (0, 0, w - controlAreaWidth, h);

    const auto gap = juce::jmin (h / 2, controlAreaWidth);
    const auto free = controlAreaWidth - gap;
    control->setBounds (w - controlAreaWidth + gap, 0, juce::jmin (free, (int) ((float) free * controlWidthRatio)), h);
}

//==============================================================================
juce::StringArray CorValePrefsComp::getLanguageNames()
{
    // The order must match the code list in the constructor, because a name's position becomes its
    // item id. The French name is split in two literals because the "a" after the escape is a hex
    // digit and would be read as part of it.
    return { "English", juce::String (juce::CharPointer_UTF8 ("Espa\xc3\xb1ol")),
             juce::String (juce::CharPointer_UTF8 ("Fran\xc3\xa7"
                                                   "ais")),
             juce::String (juce::CharPointer_UTF8 ("Portugu\xc3\xaas (br)")) };
}

juce::String CorValePrefsComp::languageCodeFor (const juce::StringArray& names, int id)
{
    const auto name = names[id - 1].toLowerCase(); // empty when id names no entry

    // The first two letters give the right code for the other three names (en, es, fr), but here
    // they would give "po".
    if (name.startsWith ("port"))
        return "pt";

    return name.substring (0, 2);
}

juce::String CorValePrefsComp::restartNoticeFor (const juce::String& languageCode)
{
    // Each notice speaks the language it announces, so none of them goes through translation.
    if (languageCode == "en")
        return "The language will change when Vantor will be restarted";
    if (languageCode == "es")
        return juce::String (juce::CharPointer_UTF8 ("El idioma cambiar\xc3\xa1 cuando se reiniciar\xc3\xa1 Vantor"));
    if (languageCode == "fr")
        return juce::String (juce::CharPointer_UTF8 ("La langue sera mise \xc3\xa0 jour \xc3\xa0 la prochaine ouverture de Vantor"));
    if (languageCode == "pt")
        return juce::String (juce::CharPointer_UTF8 ("O idioma ser\xc3\xa1 alterado quando Vantor for reciniciado"));

    // For an unknown code the empty text makes comboBoxChanged leave the notice as it is.
    return {};
}

//==============================================================================
CorValePrefsComp::CorValePrefsComp (CorvaleAudioProcessorEditor& editorToUse)
    : editor (&editorToUse)
{
    const auto fillThemes = [this] (juce::ComboBox& box)
    {
        box.addItem (TRANS ("Dark"), darkId);
        box.addItem (TRANS ("Light"), lightId);
        box.addListener (this);
    };

    fillThemes (defaultThemeBox);
    defaultThemeRow = std::make_unique<SettingComp> (TRANS ("Default theme") + " :", defaultThemeBox);
    addAndMakeVisible (*defaultThemeRow);

    fillThemes (currentThemeBox);
    currentThemeRow = std::make_unique<SettingComp> (TRANS ("Current theme") + " :", currentThemeBox);
    addAndMakeVisible (*currentThemeRow);

    // Sent without notification, since comboBoxChanged would otherwise apply the theme and write
    // the default back while the panel is still being built.
    defaultThemeBox.setSelectedId (editor->defaultThemeIsDark ? darkId : lightId, juce::dontSendNotification);
    currentThemeBox.setSelectedId (editor->themeIsDark ? darkId : lightId, juce::dontSendNotification);

    languageNames = getLanguageNames();
    // Ids start at 1 because a combo box uses 0 for no selection; languageCodeFor takes the 1 off
    // again.
    for (int i = 0; i < languageNames.size(); ++i)
        languageBox.addItem (languageNames[i], i + 1);
    languageBox.addListener (this);
    languageRow = std::make_unique<SettingComp> (TRANS ("Language") + " :", languageBox);
    addAndMakeVisible (*languageRow);

    languageNotice.setJustificationType (juce::Justification::centredBottom);
    languageNotice.setColour (juce::Label::textColourId, juce::Colours::darkgrey);
    languageNotice.setFont (languageNotice.getFont().withHeight (12.0f));
    addChildComponent (languageNotice);

    const auto& current = editor->pluginProcessor->getLocalisation().getLanguage();
    // The codes stand in the order of getLanguageNames: "fr" is at index 2 and selects id 3. A
    // language outside the list leaves the box without a selection.
    const auto currentIndex = juce::StringArray { "en", "es", "fr", "pt" }.indexOf (current);
    if (currentIndex >= 0)
        languageBox.setSelectedId (currentIndex + 1, juce::dontSendNotification);

    syncedTimesBox.addItem (TRANS ("Ratios"), ratiosId);
    syncedTimesBox.addItem (TRANS ("Notes"), notesId);
    syncedTimesBox.addListener (this);
    syncedTimesRow = std::make_unique<SettingComp> (TRANS ("Synced times") + " :", syncedTimesBox);
    addAndMakeVisible (*syncedTimesRow);

    // Notified (asynchronously), so that opening the editor writes the style once even when it
    // was never stored.
    syncedTimesBox.setSelectedId (editor->getSyncTimesAsNotes() ? notesId : ratiosId, juce::sendNotificationAsync);

    const auto makeToggle = [this] (const juce::String& text, bool state)
    {
        auto toggle = std::make_unique<brevin::AnimatedComponent<juce::ToggleButton>> (" " + text);
        addAndMakeVisible (*toggle);
        // The state is set silently and before the listener is added, so building the panel does
        // not run buttonClicked.
        toggle->setToggleState (state, juce::dontSendNotification);
        toggle->addListener (this);
        toggle->animator.attachTo (toggle.get(), togglesFadeMs, false);
        return toggle;
    };

    hideTapTempoToggle = makeToggle (TRANS ("Hide Tap Tempo buttons"), editor->tapTempoHidden);
    updateCheckToggle = makeToggle (TRANS ("Automatically check for new versions"), editor->shouldCheckVersionOnStartup());

    languageNotice.setVisible (false);
}

CorValePrefsComp::~CorValePrefsComp()
{
    // The controls are members and outlast this body, so the panel is taken off their listener
    // lists while it is still whole.
    for (auto* box : { &defaultThemeBox, &currentThemeBox, &syncedTimesBox, &languageBox })
        box->removeListener (this);

    hideTapTempoToggle->removeListener (this);
    updateCheckToggle->removeListener (this);

    // The rows parent the controls: they go before the controls do.
    defaultThemeRow.reset();
    currentThemeRow.reset();
    syncedTimesRow.reset();
    languageRow.reset();
}

//==============================================================================
void CorValePrefsComp::setUserPreference (const char* key, const juce::String& value)
{
    // Without a preferences object the value is not stored, but the callers have already changed
    // the running editor.
    if (auto* preferences = editor->pluginProcessor->preferences.get())
        preferences->setValue (key, value);
}

void CorValePrefsComp::buttonClicked (juce::Button* button)
{
    // A toggle has flipped by the time its click is reported, so this is the new state.
    const auto state = button->getToggleState();

    if (button == updateCheckToggle.get())
    {
        editor->setCheckVersionOnStartup (state);
    }
    else if (button == hideTapTempoToggle.get())
    {
        // Set before the panel's resized is called below, as that layout run has to see the new
        // value.
        editor->tapTempoHidden = state;
        setUserPreference ("hideTapTempo", state ? "1" : "0");

        // The panel's layout shows or hides the tap-tempo buttons.
        if (editor->controlsPanel != nullptr)
            editor->controlsPanel->resized();
        if (editor->background != nullptr)
            editor->background->repaint();
    }
}

void CorValePrefsComp::comboBoxChanged (juce::ComboBox* box)
{
    const auto id = box->getSelectedId();

    if (box == &defaultThemeBox)
    {
        // Only instances without a theme of their own take it; this editor keeps its theme.
        editor->defaultThemeIsDark = id == darkId;
        // The stored digit runs opposite to the flag: dark is "0", light is "1".
        setUserPreference ("defaultTheme", id == darkId ? "0" : "1");
    }
    else if (box == &currentThemeBox)
    {
        // Affects this editor's present theme; unlike its neighbours, this branch writes no
        // preference itself.
        editor->applyTheme (id == darkId);
    }
    else if (box == &syncedTimesBox)
    {
        editor->setSyncTimesAsNotes (id == notesId);
        setUserPreference ("syncTimesStyle", id == notesId ? "1" : "0");
    }
    else if (box == &languageBox)
    {
        const auto code = languageCodeFor (languageNames, id);
        // The labels of this panel were translated once, in the constructor, so they keep the old
        // language while it is open; the notice tells the user so.
        editor->pluginProcessor->getLocalisation().setLanguage (code);

        const auto notice = restartNoticeFor (code);
        if (notice.isNotEmpty())
        {
            languageNotice.setText (notice, juce::dontSendNotification);
            languageNotice.setVisible (true);
        }

        resized();
    }
}

//==============================================================================
void CorValePrefsComp::resized()
{
    // Heights derive from the panel's height. At 300, b is 30, c 7 and d 15; the items and gaps
    // below then add up to 267 of the 286 between the margins.
    const auto b = juce::roundToInt (0.1 * getHeight());
    const auto c = b / 4;
    const auto d = b / 2;

    const auto innerWidth = juce::jmax (0, getWidth() - 2 * c);
    auto remaining = juce::jmax (0, getHeight() - 2 * c);
    auto y = c;

    // Each item takes at most the height still free.
    const auto take = [&] (int wanted)
    {
        const auto h = juce::jmin (wanted, remaining);
        const auto top = y;
        remaining -= h;
        y += h;
        return juce::Range<int> (top, top + h);
    };

    const auto place = [&] (juce::Component& component, int x, int width, int wanted)
    {
        const auto rows = take (wanted);
        component.setBounds (x, rows.getStart(), width, rows.getLength());
    };

    take (d);
    place (*languageRow, c, innerWidth, b);
    // The notice's space is reserved even while it is hidden, so the rows below do not jump when
    // it appears.
    place (languageNotice, c, innerWidth, juce::roundToInt (0.7 * b));
    take (c);
    place (*defaultThemeRow, c, innerWidth, b);
    take (c);
    place (*currentThemeRow, c, innerWidth, b);
    take (d);
    place (*syncedTimesRow, c, innerWidth, b);
    take (c);

    // Measured from the panel's edge, not from the margin, so the width adds c to end level with
    // the rows. With c 7 and an inner width of 300, the toggle runs from 120 to 307.
    const auto hideX = (int) (0.4f * (float) innerWidth);
    place (*hideTapTempoToggle, hideX, juce::jmax (0, c + innerWidth - hideX), b);
    take (d);

    // This indent counts from the margin instead: with the same numbers the toggle starts at 37
    // and also ends at 307.
    const auto checkIndent = (int) (0.1f * (float) innerWidth);
    place (*updateCheckToggle, c + checkIndent, juce::jmax (0, innerWidth - checkIndent), b);
}
