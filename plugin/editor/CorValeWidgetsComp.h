#pragma once

#include "framework/gui/ButtonsDropDownList.h"
#include "framework/model/Param.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <memory>

class CorvaleAudioProcessorEditor;
class CorvaleAudioProcessor;
class CorValeDuckingComp;

namespace brevin
{
class ButtonsDropDownListWidget;
class Fader;
class PluginWidget;
class TabWidget;
class Toggle;
} // namespace brevin

/** The delay's controls panel: every control of the delay but the bypass, which only the host
    drives.

    It binds 51 parameters to framework widgets (registered with the editor, which owns them;
    the panel, or the ducking panel, parents them) and adds what the framework does not have:
    six note menus for the synced times (icons or ratios, as the user prefers), four number
    sliders for the free times and the static modulation offsets, the unit labels and the
    captions. It owns the ducking panel.

    Writes: the widgets write through the framework's protocol; the number sliders start a new
    undo transaction at each drag and write with the panel's change source, without a host
    gesture; a note menu's selection is one undo step (the filter's synced time runs the other
    way from its menus: menu index i is the value 17 - i).

    Refresh: parameter callbacks may come on any thread and only raise atomic flags; a 50 ms
    timer on the message thread applies them. Message thread for everything else.
*/
class CorValeWidgetsComp : public juce::Component,
                           public brevin::Param::Listener,
                           public juce::Slider::Listener,
                           public brevin::ButtonsDropDownList::Listener,
                           public juce::Timer
{
public:
    CorValeWidgetsComp (CorvaleAudioProcessorEditor& editor, CorvaleAudioProcessor& processor);

    /** Takes back the filter-type button's look-and-feel and stops listening first; the widgets
        stay with the editor.
    */
    ~CorValeWidgetsComp() override;

    //==============================================================================
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

    /** Any thread: raises the refresh flag of the parameter, nothing else. */
    void paramChanged (brevin::Param* param, int source, double value, double normalisedValue) override;

    void sliderDragStarted (juce::Slider* slider) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void buttonsDropDownListChanged (brevin::ButtonsDropDownList* list, int index) override;
    void timerCallback() override;

    /** The look-and-feel of the 13 controls that follow the theme: both phase toggles, the six
        link toggles, the three Free/Sync tab widgets and both tap toggles.
    */
    void setWidgetsLookAndFeel (juce::LookAndFeel* lookAndFeel);

    //==============================================================================
    // The panel's controls. Widgets are found by their main parameter's identifier.

    /** The registered widget of the parameter (the ducking panel's four included), or null. */
    brevin::PluginWidget* getWidget (const juce::String& paramId) const;
    brevin::Fader* getFader (const juce::String& paramId) const;

    /** The 13 theme-following controls, in the order setWidgetsLookAndFeel sets them. */
    const juce::Array<juce::Component*>& getThemeFollowingControls() const noexcept { return themeFollowingControls; }

    /** The labels and captions, in the order they were made. */
    const juce::OwnedArray<juce::Label>& getLabels() const noexcept { return labels; }

    enum Side
    {
        left,
        right,
        filter
    };

    /** A side's note menu in the icon (notes) or the text (ratios) form. */
    brevin::ButtonsDropDownList& getNoteMenu (Side side, bool icons) const noexcept;

    /** A side's unit labels: "s" beside the free time, "+" and "ms" around the depth. */
    juce::Label& getSecondsLabel (Side side) const noexcept { return side == left ? *leftSecondsLabel : *rightSecondsLabel; }
    juce::Label& getPlusLabel (Side side) const noexcept { return side == left ? *leftPlusLabel : *rightPlusLabel; }
    juce::Label& getMillisecondsLabel (Side side) const noexcept { return side == left ? *leftMsLabel : *rightMsLabel; }

    CorValeDuckingComp& getDuckingPanel() const noexcept { return *duckingPanel; }

    /** A text or icon button of a note menu, as the menus make them. */
    static juce::TextButton* createNoteValueButton (int numerator, int denominator, bool dotted, bool triplet);
    static juce::Button* createNoteIconButton (const juce::Path& path, int border);

    /** A centred label named after its text ("<text>Label"), visible in the parent. */
    juce::Label* addCentredLabel (juce::Component& parent, const juce::String& text);

    //==============================================================================
    CorvaleAudioProcessorEditor* editor = nullptr;
    CorvaleAudioProcessor* processor = nullptr;
    juce::UndoManager* undoManager = nullptr;

    brevin::Param* syncLeftParam = nullptr;
    brevin::Param* syncRightParam = nullptr;
    brevin::Param* filterTypeParam = nullptr;
    brevin::Param* filterSyncParam = nullptr;
    brevin::Param* leftModRateParam = nullptr;
    brevin::Param* rightModRateParam = nullptr;
    brevin::Param* leftModAmpParam = nullptr;
    brevin::Param* rightModAmpParam = nullptr;
    brevin::Param* timeLeftParam = nullptr;
    brevin::Param* timeRightParam = nullptr;
    brevin::Param* duckingActiveParam = nullptr;
    brevin::Param* filterActiveParam = nullptr;

    /** The number sliders: free time left and right, modulation depth left and right. */
    juce::Slider timeLeftSlider, timeRightSlider, leftModAmpSlider, rightModAmpSlider;

    /** The widgets that the theme and the other panels reach. */
    brevin::Toggle* phaseLeftToggle = nullptr;
    brevin::Toggle* phaseRightToggle = nullptr;
    brevin::Toggle* delaysLinkToggle = nullptr;
    brevin::Toggle* inputGainsLinkToggle = nullptr;
    brevin::Toggle* feedbackLinkToggle = nullptr;
    brevin::Toggle* timesLinkToggle = nullptr;
    brevin::Toggle* modLinkToggle = nullptr;
    brevin::Toggle* freqShiftLinkToggle = nullptr;
    brevin::TabWidget* syncLeftTab = nullptr;
    brevin::TabWidget* syncRightTab = nullptr;
    brevin::TabWidget* filterSyncTab = nullptr;
    brevin::TabWidget* filterInFeedbackTab = nullptr;
    brevin::Toggle* filterActiveToggle = nullptr;
    brevin::Toggle* duckingActiveToggle = nullptr;
    brevin::Toggle* tapLeftToggle = nullptr;
    brevin::Toggle* tapRightToggle = nullptr;
    brevin::ButtonsDropDownListWidget* filterTypeMenu = nullptr;

    /** The labels and captions the layout places (the panel owns them). */
    juce::Label* dryWetCaption = nullptr;
    juce::Label* outGainCaption = nullptr;
    juce::Label* dryWetMinLabel = nullptr;
    juce::Label* dryWetMaxLabel = nullptr;
    juce::Label* outGainMinLabel = nullptr;
    juce::Label* outGainMaxLabel = nullptr;
    juce::Label* reverseMinLabel = nullptr;
    juce::Label* reverseMaxLabel = nullptr;
    juce::Label* driveMinLabel = nullptr;
    juce::Label* driveMaxLabel = nullptr;
    juce::Label* crossCaption = nullptr;
    juce::Label* modDepthCaption = nullptr;
    juce::Label* modRateCaption = nullptr;

    /** The four filter captions; the first two follow the filter type. */
    juce::Label* filterFirstCaption = nullptr;
    juce::Label* filterSecondCaption = nullptr;
    juce::Label* filterRateCaption = nullptr;
    juce::Label* filterDepthCaption = nullptr;

    /** The eleven knobs of the filter, which it enables while it is on. */
    static constexpr const char* filterKnobIds[] = { "lpFilterFreq", "lpFilterRes", "bpFilterFreq",
                                                     "bpFilterBandwidth", "hpFilterFreq", "hpFilterRes",
                                                     "hplp_hpFilterFreq", "hplp_lpFilterFreq", "filterLFORate",
                                                     "filterSyncedTime", "filterLFODepth" };

    /** The synced-times style: the icon note menus (true) or the text ones. Whoever changes it
        raises syncChanged and filterSyncChanged.
    */
    bool syncTimesAsNotes = false;

    /** Raised by parameter changes on any thread, cleared by the timer (atomic exchanges). */
    std::atomic<bool> syncChanged { false };
    std::atomic<bool> filterTypeChanged { false };
    std::atomic<bool> filterSyncChanged { false };
    std::atomic<bool> leftModChanged { false };
    std::atomic<bool> rightModChanged { false };
    std::atomic<bool> duckingChanged { false };
    std::atomic<bool> filterActiveChanged { false };

    /** The "+" label's rectangle per side as last laid out, and whether the shown depth is
        below 10 ms (the label then moves right).
    */
    std::array<juce::Rectangle<int>, 2> plusLabelBounds;
    std::array<bool, 2> amountBelowTen { true, true };

    static constexpr int refreshIntervalMs = 50;
    static constexpr int numDivisions = 18;

    /** Whether the ducking panel takes the right of the Output column ("duckingActive" on). */
    bool isDuckingOn() const;

private:
    void showDepth (Side side);
    brevin::Fader* addFader (const juce::String& paramId, int decimals, bool popup);
    brevin::Fader* addFader (brevin::Param& param, int decimals, bool popup);
    brevin::Toggle* addToggle (const juce::String& paramId, const juce::Path& icon, const char* tooltip);
    brevin::TabWidget* addFreeSyncTabs (brevin::Param& param, bool stacked);
    juce::Label* addCaption (const juce::String& text);
    void setUpFader (brevin::Fader& fader, int decimals, bool popup);
    brevin::Param* findParam (const juce::String& paramId) const;
    brevin::Param* paramOfSlider (const juce::Slider* slider) const;

    juce::Array<brevin::PluginWidget*> panelWidgets;
    juce::Array<juce::Component*> themeFollowingControls;
    juce::OwnedArray<juce::Label> labels;

    std::unique_ptr<juce::Label> leftSecondsLabel, leftPlusLabel, leftMsLabel;
    std::unique_ptr<juce::Label> rightSecondsLabel, rightPlusLabel, rightMsLabel;

    std::unique_ptr<CorValeDuckingComp> duckingPanel;

    std::unique_ptr<brevin::ButtonsDropDownList> leftIconsMenu, leftTextsMenu, rightIconsMenu, rightTextsMenu,
        filterIconsMenu, filterTextsMenu;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorValeWidgetsComp)
};
