#pragma once

#include "framework/gui/AnimatedComponent.h"
#include "framework/gui/ExtendedComboBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class CorvaleAudioProcessorEditor;

/** The "Preferences" tab of the preferences window: the language (with a notice that it
    applies once the plug-in is opened again), the default and the current colour theme, how
    synced times show, whether the tap-tempo buttons hide, and whether new versions are looked
    for at start-up. Each control shows the editor's and the shell's value when the panel is
    built and writes it back when the user changes it: the user's settings into the
    preferences file, the current theme into this instance's preferences.

    Message thread only. The preferences window owns the panel; the editor outlives it.
*/
class CorValePrefsComp : public juce::Component, public juce::Button::Listener, public juce::ComboBox::Listener
{
public:
    /** One row: its name right-aligned at the left, its control at the right. */
    class SettingComp : public juce::Component
    {
    public:
        /** The control stays the caller's; the row only parents and places it. */
        SettingComp (const juce::String& name, juce::Component& control);

        /** The control area is 0.6 of the width; the control starts half a row's height into
            it and takes controlWidthRatio of what is left.
        */
        void resized() override;

        juce::Label label;
        juce::Component* control = nullptr;
        float controlWidthRatio = 0.6f;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingComp)
    };

    explicit CorValePrefsComp (CorvaleAudioProcessorEditor& editor);
    ~CorValePrefsComp() override;

    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* box) override;

    /** The language code of the language box's id: the name at id - 1 in lower case, "pt" when
        it begins with "port", else its first two letters; empty when id names no entry.
    */
    static juce::String languageCodeFor (const juce::StringArray& names, int id);

    /** The restart notice of a language code, written in that language; empty for any code
        but "en", "es", "fr" and "pt".
    */
    static juce::String restartNoticeFor (const juce::String& languageCode);

    /** The four languages as the box lists them (never translated). */
    static juce::StringArray getLanguageNames();

    //==============================================================================
    CorvaleAudioProcessorEditor* editor = nullptr;

    brevin::ExtendedComboBox defaultThemeBox;
    std::unique_ptr<SettingComp> defaultThemeRow;
    brevin::ExtendedComboBox currentThemeBox;
    std::unique_ptr<SettingComp> currentThemeRow;
    brevin::ExtendedComboBox syncedTimesBox;
    std::unique_ptr<SettingComp> syncedTimesRow;
    std::unique_ptr<brevin::AnimatedComponent<juce::ToggleButton>> hideTapTempoToggle;
    juce::StringArray languageNames;
    brevin::ExtendedComboBox languageBox;
    std::unique_ptr<SettingComp> languageRow;
    juce::Label languageNotice;
    std::unique_ptr<brevin::AnimatedComponent<juce::ToggleButton>> updateCheckToggle;

    /** The items' ids: the themes and the synced-time styles. */
    static constexpr int darkId = 1;
    static constexpr int lightId = 2;
    static constexpr int ratiosId = 1;
    static constexpr int notesId = 2;

    /** The toggles' hover and press fades. */
    static constexpr int togglesFadeMs = 120;

private:
    void setUserPreference (const char* key, const juce::String& value);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorValePrefsComp)
};
