#pragma once

#include "framework/editor/PluginEditor.h"
#include "framework/gui/NumberSliderLookAndFeel.h"
#include "plugin/editor/AboutComponent.h"
#include "plugin/editor/ArrowTextButtonLookAndFeel.h"
#include "plugin/editor/CorvaleLookAndFeel.h"
#include "plugin/editor/CorvalePluginHeaderLookAndFeel.h"
#include "plugin/editor/CorvaleTogglesLookAndFeel.h"
#include "plugin/editor/CorvaleTransparentButtonLookAndFeel.h"
#include "plugin/editor/CorValeWidgetsComp.h"
#include "plugin/editor/EditorLayout.h"

#include <memory>

class CorvaleAudioProcessor;
class CorValeBackgroundComponent;
class CorValePrefsComp;

namespace brevin
{
class PreferencesStateManager;
class TipsComponent;
} // namespace brevin

/** The delay's editor: the framework shell with the product's look-and-feels, the signal-flow
    backdrop, the controls panel, the about box, the preferences and tips tabs, the first size
    and the colour theme.

    Message thread only.
*/
class CorvaleAudioProcessorEditor : public brevin::PluginEditor
{
public:
    /** Builds the editor on the processor, with the system's displays and host activity. */
    explicit CorvaleAudioProcessorEditor (CorvaleAudioProcessor& processor);

    /** The same with the displays and host activity given (they outlive the editor). */
    CorvaleAudioProcessorEditor (CorvaleAudioProcessor& processor, const brevin::DisplaySource& displays,
                                 const brevin::HostActivity& hostActivity);

    /** The controls panel goes first; then every look-and-feel this editor set is taken back
        (the editor's, the widgets', the bars') before the look-and-feels themselves go.
    */
    ~CorvaleAudioProcessorEditor() override;

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::String getReleaseNotesUrl() override;
    juce::String getProductPageUrl() override;
    SizeLimits getSizeLimits() override;
    double getAspectRatio() override;

    /** The shell's lock of the registered widgets, then the panel's lockable parts that are
        not registered widgets (the number sliders, the delay-time note menus and the unit
        labels beside the sliders).
    */
    void setWidgetsLocked (bool locked) override;

    /** The hi-res flag into the editor's eight look-and-feels (not the shell's), then a repaint. */
    void setLookAndFeelsFlag (bool hiRes) override;

    /** Switches this instance to the dark or the light theme and records it as its "theme". */
    void applyTheme (bool isDark);

    /** What a click on either header logo does. */
    void showAboutBox();

    /** A part of the controls panel that the MIDI-learn lock disables besides the widgets. */
    void addLockablePart (juce::Component& part);

    //==============================================================================
    static constexpr int defaultWidth = 900;
    static constexpr int defaultHeight = 450;

    /** The translation key of the delay-times tip, the same in the code and in the
        translation files.
    */
    static const char* const delayTimesTip;
    static const char* const freeModeTip;
    static const char* const modulationRateTip;

    /** The release-notes folder and the product page, on the maker's web host. */
    static juce::String getMakerWebHost();

    //==============================================================================
    // The members, in the order they are built.

    CorvaleTogglesLookAndFeel darkTogglesLookAndFeel { true };
    CorvaleTogglesLookAndFeel lightTogglesLookAndFeel { false };
    CorvaleTransparentButtonLookAndFeel noteMenusLookAndFeel;
    ArrowTextButtonLookAndFeel filterTypeButtonLookAndFeel;
    brevin::NumberSliderLookAndFeel numberSlidersLookAndFeel;
    CorvaleTogglesLookAndFeel fixedTogglesLookAndFeel { false };

    brevin::PreferencesStateManager* instancePreferences = nullptr;
    bool defaultThemeIsDark = false;
    bool themeIsDark = true;

    CorvaleLookAndFeel editorLookAndFeel;
    CorvalePluginHeaderLookAndFeel pluginHeaderLookAndFeel;

    std::unique_ptr<CorValeBackgroundComponent> background;

    /** The controls panel. */
    std::unique_ptr<CorValeWidgetsComp> controlsPanel;

    CorvaleAudioProcessor* pluginProcessor = nullptr;
    juce::RectangleList<int> backgroundRegion;
    EditorLayout layout;
    bool tapTempoHidden = false;

    /** The controls panel's synced-time style: notes (icons) or ratios (text), shown from the
        panel's next refresh on.
    */
    void setSyncTimesAsNotes (bool asNotes);
    bool getSyncTimesAsNotes() const noexcept;

    vn::vantor::AboutComponent aboutBox;

    /** The preferences and tips tabs, owned by the preferences window. */
    CorValePrefsComp* preferencesPanel = nullptr;
    brevin::TipsComponent* tipsPanel = nullptr;

private:
    void build();

    juce::Array<juce::Component::SafePointer<juce::Component>> lockableParts;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorvaleAudioProcessorEditor)
};
