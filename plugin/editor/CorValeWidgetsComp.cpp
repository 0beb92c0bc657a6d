/*
 * Builds a panel of knobs, toggles, tabs and note menus bound to the processor's parameters, keeps
 * it in step with them and lays it out. Parameter widgets are handed to the editor and also listed
 * in panelWidgets, which getWidget searches by parameter id. User edits on the number sliders and
 * note menus go straight to the parameters through the undo manager. In the other direction,
 * paramChanged only raises flags, and timerCallback polls the plain values and applies the
 * visibility rules for the raised flags. resized derives all positions from the editor's layout,
 * so that layout has to be current before it runs.
 */
#include "plugin/editor/CorValeWidgetsComp.h"

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/EnabledStateHold.h"
#include "framework/model/ParamChangeSource.h"
#include "framework/gui/ButtonsDropDownListWidget.h"
#include "framework/gui/Fader.h"
#include "framework/gui/FilledPathButton.h"
#include "framework/gui/TabWidget.h"
#include "framework/gui/Toggle.h"
#include "plugin/editor/CorValeDuckingComp.h"
#include "plugin/editor/CorvaleAudioProcessorEditor.h"
#include "plugin/editor/CorvaleIcons.h"
#include "plugin/engine/CorvaleAudioProcessor.h"

#include <cmath>

namespace
{
/** The index of a division nearest to the value, halves to the even index. */
int nearestDivision (double value)
{
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4. The result is not clamped, so
    // the value has to lie within the range of divisions already.
    return (int) std::nearbyint (value);
}

/** The 18 divisions as (numerator, denominator): each length as triplet, plain, dotted. */
constexpr std::array<std::array<int, 2>, 6> divisionLengths { { { 1, 16 }, { 1, 8 }, { 1, 4 }, { 1, 2 }, { 1, 1 }, { 2, 1 } } };

/** The note icons' border in pixels, per division. */
constexpr std::array<int, 18> noteIconBorders { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 5, 3, 1, 3, 1 };
} // namespace

//==============================================================================
CorValeWidgetsComp::CorValeWidgetsComp (CorvaleAudioProcessorEditor& editorToUse, CorvaleAudioProcessor& processorToUse)
    : editor (&editorToUse), processor (&processorToUse), undoManager (&processorToUse.undoManager)
{
    // 1. The cached parameters.
    syncLeftParam = findParam ("syncLeft");
    // The cached pointers are used without a null test from here on, in the constructor, the timer
    // and the destructor, so each of these ids must exist in the processor's parameter set.
    syncRightParam = findParam ("syncRight");
    filterTypeParam = findParam ("filterType");
    filterSyncParam = findParam ("filterSync");
    leftModRateParam = findParam ("leftModRate");
    rightModRateParam = findParam ("rightModRate");
    leftModAmpParam = findParam ("leftModAmp");
    rightModAmpParam = findParam ("rightModAmp");
    timeLeftParam = findParam ("timeLeft");
    timeRightParam = findParam ("timeRight");
    duckingActiveParam = findParam ("duckingActive");
    filterActiveParam = findParam ("filterActive");

    // 2. The editor gives the panel its own look-and-feel right after construction.
    setLookAndFeel (&editor->lightTogglesLookAndFeel);

    // 3. The unit labels.
    const auto unitLabel = [this] (const char* text)
    {
        // The panel only parents the label. Ownership goes back to the caller, which keeps it in a
        // member.
        auto label = std::make_unique<juce::Label> (juce::String(), text);
        addAndMakeVisible (*label);
        return label;
    };

    leftSecondsLabel = unitLabel ("s");
    leftPlusLabel = unitLabel ("+");
    leftMsLabel = unitLabel ("ms");
    rightSecondsLabel = unitLabel ("s");
    rightPlusLabel = unitLabel ("+");
    rightMsLabel = unitLabel ("ms");

    // 4. The note menus' items: three lists of icons (left, right, filter), then three of texts.
    std::array<juce::Array<juce::Button*>, 6> noteItems;

    // Each menu needs its own set of buttons, because a component can have only one parent at a
    // time. The index i picks both the icon and its border, so numDivisions must not exceed the 18
    // entries of noteIconBorders.
    for (size_t list = 0; list < 3; ++list)
        for (int i = 0; i < numDivisions; ++i)
            noteItems[list].add (createNoteIconButton (CorvaleIcons::fitIntoSmallBox (CorvaleIcons::createNoteIcon (i)),
                                                       noteIconBorders[(size_t) i]));

    for (size_t list = 3; list < 6; ++list)
        for (const auto& length : divisionLengths)
        {
            // Every length adds three items in the order triplet, plain, dotted, so an item's
            // index is three times the length's index plus 0, 1 or 2. For example 1/4 is length 2,
            // which puts "1/4t" at 6, "1/4" at 7 and "1/4d" at 8. The menus report this index and
            // it is written to the parameter, so the order must not change.
            noteItems[list].add (createNoteValueButton (length[0], length[1], false, true));
            noteItems[list].add (createNoteValueButton (length[0], length[1], false, false));
            noteItems[list].add (createNoteValueButton (length[0], length[1], true, false));
        }

    // 5. The controls, in their order (later children lie above earlier ones).
    auto* outputGain = addFader ("outputGain", 1, true);
    outputGain->getSlider().getProperties().set ("centered", true);

    dryWetCaption = addCentredLabel (*this, "Dry / Wet");
    outGainCaption = addCentredLabel (*this, "Out Gain");
    dryWetMinLabel = addCentredLabel (*this, "0");
    dryWetMinLabel->setJustificationType (juce::Justification::centredLeft);
    dryWetMaxLabel = addCentredLabel (*this, "100");
    dryWetMaxLabel->setJustificationType (juce::Justification::centredRight);
    outGainMinLabel = addCentredLabel (*this, "-12");
    outGainMinLabel->setJustificationType (juce::Justification::centredLeft);
    outGainMaxLabel = addCentredLabel (*this, "+12");
    outGainMaxLabel->setJustificationType (juce::Justification::centredRight);

    addFader ("dryWet", 1, true);

    const auto phaseIcon = CorvaleIcons::fitIntoSmallBox (CorvaleIcons::createPhaseIcon());
    const auto linkIcon = CorvaleIcons::fitIntoSmallBox (CorvaleIcons::createLinkIcon());

    phaseLeftToggle = addToggle ("phaseLeft", phaseIcon, "invert left channel's phase");
    phaseRightToggle = addToggle ("phaseRight", phaseIcon, "invert right channel's phase");

    addFader ("feedbackLeft", -1, true);
    addFader ("feedbackRight", -1, true);

    for (auto* timeParam : { timeLeftParam, timeRightParam })
    {
        // No popup here, since the time already stands as a number in the slider beside the knob.
        // Knob and number slider take the same range and interval from the parameter, so both can
        // reach the same values.
        auto* knob = addFader (*timeParam, 3, false);
        knob->getSlider().setRange (timeParam->minimum, timeParam->maximum, timeParam->interval);
    }

    // These knobs get the same bounds as the free-time knobs in resized, and the sync rule in
    // timerCallback shows one of each pair at a time.
    addFader ("timeSyncedLeft", -1, false);
    addFader ("timeSyncedRight", -1, false);

    delaysLinkToggle = addToggle ("delaysLink", linkIcon, "link left and right delays parameters");
    inputGainsLinkToggle = addToggle ("inputGainsLink", linkIcon, "link left and right input gains");
    feedbackLinkToggle = addToggle ("feedbackLink", linkIcon, "link left and right feedback");
    timesLinkToggle = addToggle ("timesLink", linkIcon, "link left and right delay times");
    modLinkToggle = addToggle ("modLink", linkIcon, "link left and right delays modulations");
    freqShiftLinkToggle = addToggle ("freqShiftLink", linkIcon, "link left and right freq shifts");

    syncLeftTab = addFreeSyncTabs (*syncLeftParam, false);
    syncRightTab = addFreeSyncTabs (*syncRightParam, false);

    addFader ("reverse", 1, true);
    reverseMinLabel = addCentredLabel (*this, "0");
    reverseMaxLabel = addCentredLabel (*this, "100");
    addFader ("leftInputGain", 1, true);
    addFader ("rightInputGain", 1, true);
    addFader ("drive", 1, true);
    driveMinLabel = addCentredLabel (*this, "0");
    driveMaxLabel = addCentredLabel (*this, "100");
    crossCaption = addCentredLabel (*this, "50 / 50");
    addFader ("feedbackCrossing", 1, true);

    filterActiveToggle = addToggle ("filterActive", CorvaleIcons::createFilterOnOffIcon(), "activate/bypass the filter");
    // The fixed look stays through a theme change, because this toggle is left out of
    // themeFollowingControls and setWidgetsLookAndFeel therefore does not reach it.
    filterActiveToggle->setLookAndFeel (&editor->fixedTogglesLookAndFeel);
    filterActiveToggle->setColour (brevin::midiLearnOverlayColourId, juce::Colours::blue.brighter (0.5f));
    filterActiveToggle->setColour (brevin::midiLearnOverlayActiveColourId, juce::Colours::peru.darker (0.3f));

    {
        juce::Array<juce::Button*> typeItems;

        // The order of the texts has to match the type numbers in timerCallback: 0 shows the
        // low-pass knobs, 1 the band-pass, 2 the high-pass and 3 the combined pair.
        for (auto* text : { "low-pass", "band-pass", "hi-pass", "hp + lp" })
        {
            auto* item = new juce::TextButton (text);
            item->setClickingTogglesState (true);
            item->setTriggeredOnMouseDown (true);
            typeItems.add (item);
        }

        filterTypeMenu = editor->addWidget (std::make_unique<brevin::ButtonsDropDownListWidget> (*processor, *filterTypeParam,
                                                                                                 typeItems),
                                            this);
        panelWidgets.add (filterTypeMenu);
        filterTypeMenu->getMainButton().setLookAndFeel (&editor->filterTypeButtonLookAndFeel);
        editor->filterTypeButtonLookAndFeel.setColour (juce::PopupMenu::backgroundColourId,
                                                       juce::Colour (0xff191919).withBrightness (0.15f));
        filterTypeMenu->setTooltip (TRANS ("change the filter type..."));
    }

    filterSyncTab = addFreeSyncTabs (*filterSyncParam, true);

    filterFirstCaption = addCaption ("Freq");
    filterSecondCaption = addCaption ("Bw");
    filterRateCaption = addCaption ("Rate");
    filterDepthCaption = addCaption ("Depth");

    // filterKnobIds has to name exactly the eleven faders added below. timerCallback looks each
    // one up to enable or disable it and uses the result untested, so a new filter knob needs an
    // entry there, a fader here and a new count.
    static_assert (std::size (filterKnobIds) == 11);
    addFader ("lpFilterFreq", 0, true);
    addFader ("lpFilterRes", -1, true);
    addFader ("bpFilterFreq", 0, true);
    addFader ("bpFilterBandwidth", 0, true);
    addFader ("hpFilterFreq", 0, true);
    addFader ("hpFilterRes", -1, true);
    addFader ("hplp_hpFilterFreq", 0, true);
    addFader ("hplp_lpFilterFreq", 0, true)->getSlider().getProperties().set ("reverse", true);
    addFader ("filterLFORate", -1, true);
    addFader ("filterSyncedTime", -1, true);
    addFader ("filterLFODepth", 0, true);

    filterInFeedbackTab = editor->addWidget (std::make_unique<brevin::TabWidget> (*processor, "filterInFeedback"), this);
    panelWidgets.add (filterInFeedbackTab);
    filterInFeedbackTab->setLookAndFeel (&editor->fixedTogglesLookAndFeel);
    filterInFeedbackTab->setTabTooltip (0, TRANS ("set the filter outside the feedback loop"));
    filterInFeedbackTab->setTabTooltip (1, TRANS ("set the filter inside the feedback loop"));

    modDepthCaption = addCentredLabel (*this, "Depth");
    modRateCaption = addCentredLabel (*this, "Rate");

    addFader (*leftModRateParam, -1, true);
    addFader (*leftModAmpParam, 1, true);
    addFader (*rightModRateParam, -1, true);
    addFader (*rightModAmpParam, 1, true);

    for (auto* id : { "freqShiftLeft", "freqShiftRight" })
        addFader (id, 1, true)->getSlider().getProperties().set ("centered", true);

    duckingActiveToggle = addToggle ("duckingActive", CorvaleIcons::createDuckingIcon(), "Ducking on/off");
    duckingActiveToggle->setLookAndFeel (&editor->fixedTogglesLookAndFeel);
    duckingActiveToggle->setColour (brevin::midiLearnOverlayColourId, juce::Colours::blue.brighter (0.5f));
    duckingActiveToggle->setColour (brevin::midiLearnOverlayActiveColourId,
                                    editor->fixedTogglesLookAndFeel.findColour (juce::TextButton::textColourOnId));

    // 6. The ducking panel, hidden until the first refresh.
    duckingPanel = std::make_unique<CorValeDuckingComp> (*editor, *processor);
    // The ducking panel builds these four knobs itself, so they do not pass through addFader.
    // Listing them here lets getWidget find them by parameter id like the others.
    for (auto knob : { CorValeDuckingComp::threshold, CorValeDuckingComp::ratio, CorValeDuckingComp::attack,
                       CorValeDuckingComp::release })
        panelWidgets.add (&duckingPanel->getKnob (knob));
    addChildComponent (*duckingPanel);

    // 7. The note menus, hidden until the first refresh.
    auto makeMenu = [this, &noteItems] (size_t items)
    {
        // The four menus of the left and right sides and the two of the filter all report to
        // buttonsDropDownListChanged, which tells them apart by address.
        auto menu = std::make_unique<brevin::ButtonsDropDownList> (noteItems[items], nullptr, 3);
        menu->setLookAndFeel (&editor->noteMenusLookAndFeel);
        addChildComponent (*menu);
        menu->addListener (this);
        return menu;
    };

    // Icon lists are 0, 1 and 2 for left, right and filter, and the matching text list is three
    // higher. A swapped number would give a menu another menu's buttons.
    leftIconsMenu = makeMenu (0);
    leftTextsMenu = makeMenu (3);
    rightIconsMenu = makeMenu (1);
    rightTextsMenu = makeMenu (4);
    filterIconsMenu = makeMenu (2);
    filterTextsMenu = makeMenu (5);

    // 8. The tap toggles: momentary.
    for (auto [id, tooltip, toggle] : { std::tuple { "tapLeft", "left tap tempo", &tapLeftToggle },
                                        std::tuple { "tapRight", "right tap tempo", &tapRightToggle } })
    {
        *toggle = editor->addWidget (std::make_unique<brevin::Toggle> (*processor, id, new juce::TextButton ("tap"), false), this);
        (*toggle)->setClickingTogglesState (false);
        (*toggle)->setTooltip (TRANS (tooltip));
        panelWidgets.add (*toggle);
    }

    // 9. The number sliders: bare numbers the user drags.
    for (auto [slider, param] : { std::pair { &timeLeftSlider, timeLeftParam }, std::pair { &timeRightSlider, timeRightParam },
                                  std::pair { &leftModAmpSlider, leftModAmpParam },
                                  std::pair { &rightModAmpSlider, rightModAmpParam } })
    {
        // These four are plain sliders and not parameter widgets, so this class does the binding
        // itself: the slider callbacks write to the parameter and timerCallback reads it back. In
        // velocity mode the speed of the drag sets the size of the change, which lets a slider a
        // few pixels high cover a wide range.
        slider->setRange (param->minimum, param->maximum, param->interval);
        slider->addListener (this);
        slider->setSliderStyle (juce::Slider::LinearVertical);
        slider->setVelocityBasedMode (true);
        slider->setLookAndFeel (&editor->numberSlidersLookAndFeel);
        addAndMakeVisible (*slider);
    }

    // The list copies the pointers, so it can be filled only after all the controls in it exist.
    // The tap toggles are the last of them.
    themeFollowingControls = { phaseLeftToggle, phaseRightToggle, delaysLinkToggle, inputGainsLinkToggle,
                               feedbackLinkToggle, timesLinkToggle, modLinkToggle, freqShiftLinkToggle,
                               syncLeftTab, syncRightTab, filterSyncTab, tapLeftToggle,
                               tapRightToggle };

    // 10. Each registration reports at once, which raises every flag: the first tick applies
    // every rule.
    for (auto* param : { filterTypeParam, filterSyncParam, duckingActiveParam, filterActiveParam, syncLeftParam,
                         leftModRateParam, leftModAmpParam, syncRightParam, rightModRateParam, rightModAmpParam })
        param->addListener (this);

    // 11.
    startTimer (refreshIntervalMs);

    // 12. The in/out-of-loop tabs become icons.
    auto* outside = new brevin::FilledPathButton ({}, CorvaleIcons::createFilterOutsideLoopIcon());
    // The left tab is marked as joined on its right and the right tab on its left, so that the two
    // can be drawn as one strip.
    outside->setConnectedEdges (juce::Button::ConnectedOnRight);
    filterInFeedbackTab->setTabButton (0, outside);
    auto* inside = new brevin::FilledPathButton ({}, CorvaleIcons::createFilterInsideLoopIcon());
    inside->setConnectedEdges (juce::Button::ConnectedOnLeft);
    filterInFeedbackTab->setTabButton (1, inside);

    // What the MIDI-learn lock disables besides the widgets (the filter's note menus stay).
    for (juce::Component* part : { (juce::Component*) &timeLeftSlider, (juce::Component*) &timeRightSlider,
                                   (juce::Component*) &leftModAmpSlider, (juce::Component*) &rightModAmpSlider,
                                   (juce::Component*) leftIconsMenu.get(), (juce::Component*) leftTextsMenu.get(),
                                   (juce::Component*) rightIconsMenu.get(), (juce::Component*) rightTextsMenu.get(),
                                   (juce::Component*) leftSecondsLabel.get(), (juce::Component*) leftPlusLabel.get(),
                                   (juce::Component*) leftMsLabel.get(), (juce::Component*) rightSecondsLabel.get(),
                                   (juce::Component*) rightPlusLabel.get(), (juce::Component*) rightMsLabel.get() })
        editor->addLockablePart (*part);
}

// Cuts the ties to objects that do not belong to the panel: the parameters that call it and the
// editor's look-and-feels that its components point to. The editor must therefore still be alive
// at this point.
CorValeWidgetsComp::~CorValeWidgetsComp()
{
    // The menu widget was handed to the editor, so the panel reaches its button through a plain
    // pointer and takes back only the look-and-feel it had set.
    if (filterTypeMenu != nullptr)
        filterTypeMenu->getMainButton().setLookAndFeel (nullptr);

    // The same ten parameters as in the constructor. One left out here would go on calling
    // paramChanged on a destroyed panel, so the two lists have to change together.
    for (auto* param : { filterTypeParam, filterSyncParam, duckingActiveParam, filterActiveParam, syncLeftParam,
                         leftModRateParam, leftModAmpParam, syncRightParam, rightModRateParam, rightModAmpParam })
        param->removeListener (this);

    // timerCallback dereferences the menus, labels and sliders, so the ticks have to end before
    // those members are destroyed.
    stopTimer();

    for (auto* slider : { &timeLeftSlider, &timeRightSlider, &leftModAmpSlider, &rightModAmpSlider })
        slider->setLookAndFeel (nullptr);

    for (auto* menu : { leftIconsMenu.get(), leftTextsMenu.get(), rightIconsMenu.get(), rightTextsMenu.get(),
                        filterIconsMenu.get(), filterTextsMenu.get() })
        menu->setLookAndFeel (nullptr);

    setLookAndFeel (nullptr);
}

//==============================================================================
brevin::Param* CorValeWidgetsComp::findParam (const juce::String& paramId) const
{
    // Looks the id up on each call. The constructor caches the parameters it needs often, while
    // the synced times are looked up by id at every tick.
    return processor->getParamSet().getParam (paramId);
}

// The labels array keeps the object and the caller gets a plain pointer that it must not delete.
// The component's name is built from the text, so the text "0" gives "0Label". Such names are not
// unique, as several scales start at "0".
juce::Label* CorValeWidgetsComp::addCentredLabel (juce::Component& parent, const juce::String& text)
{
    auto* label = labels.add (new juce::Label (text + "Label", text));
    label->setJustificationType (juce::Justification::centred);
    parent.addAndMakeVisible (*label);
    return label;
}

// Works like addCentredLabel, except that the component gets an empty name and this panel is the
// parent.
juce::Label* CorValeWidgetsComp::addCaption (const juce::String& text)
{
    auto* label = labels.add (new juce::Label (juce::String(), text));
    label->setJustificationType (juce::Justification::centred);
    addAndMakeVisible (*label);
    return label;
}

// The border keeps the path away from the button's edges and varies by division. The caller takes
// the raw pointer and passes it on to a menu. The button acts on mouse-down, so a choice counts
// before the mouse is released.
juce::Button* CorValeWidgetsComp::createNoteIconButton (const juce::Path& path, int border)
{
    auto* button = new brevin::FilledPathButton (juce::String(), path);
    button->pathBorder = juce::BorderSize<int> (border);
    button->setTriggeredOnMouseDown (true);
    return button;
}

// Builds the text from the fraction and a suffix: 1, 4 and dotted give "1/4d", 1, 8 and triplet
// give "1/8t", and a plain length has no suffix. The constructor sets at most one of the two
// flags.
juce::TextButton* CorValeWidgetsComp::createNoteValueButton (int numerator, int denominator, bool dotted, bool triplet)
{
    const auto text = juce::String (numerator) + "/" + juce::String (denominator) + (dotted ? "d" : "") + (triplet ? "t" : "");
    auto* button = new juce::TextButton (text);
    button->setClickingTogglesState (true);
    button->setTriggeredOnMouseDown (true);
    return button;
}

// Shared by both addFader overloads. Negative decimals leave the slider's own number format alone,
// whereas 0 is a real setting that shows whole numbers.
void CorValeWidgetsComp::setUpFader (brevin::Fader& fader, int decimals, bool popup)
{
    if (decimals >= 0)
    {
        fader.getSlider().setNumDecimals (decimals);
        fader.getSlider().setNumDecimalPlacesToDisplay (decimals);
    }

    // The popup shows while dragging and while hovering. Its parent is the editor and not this
    // panel, so it can reach beyond the panel's edges. The last argument is the hover time-out in
    // milliseconds.
    if (popup)
        fader.getSlider().setPopupDisplayEnabled (true, true, editor, 2000);

    // Without this entry getWidget would not find the fader, and both resized and timerCallback
    // reach the knobs that way.
    panelWidgets.add (&fader);
}

brevin::Fader* CorValeWidgetsComp::addFader (const juce::String& paramId, int decimals, bool popup)
{
    auto* fader = editor->addWidget (std::make_unique<brevin::Fader> (*processor, paramId, juce::Slider::RotaryVerticalDrag),
                                     this);
    setUpFader (*fader, decimals, popup);
    return fader;
}

// Takes a parameter the constructor has already found; setup and registration are the same as for
// the overload that takes an id.
brevin::Fader* CorValeWidgetsComp::addFader (brevin::Param& param, int decimals, bool popup)
{
    auto* fader = editor->addWidget (std::make_unique<brevin::Fader> (*processor, param, juce::Slider::RotaryVerticalDrag),
                                     this);
    setUpFader (*fader, decimals, popup);
    return fader;
}

// The tooltip is passed in English and serves as the key for the translation; a text without a
// translation is shown as it is.
brevin::Toggle* CorValeWidgetsComp::addToggle (const juce::String& paramId, const juce::Path& icon, const char* tooltip)
{
    auto* toggle = editor->addWidget (std::make_unique<brevin::Toggle> (*processor, paramId, icon, false), this);
    toggle->setTooltip (TRANS (tooltip));
    panelWidgets.add (toggle);
    return toggle;
}

// Tab 0 is "Free" and tab 1 is "Sync", which has to agree with timerCallback, where the parameter
// value 1 means synced. The joined edges follow the arrangement: left and right for tabs side by
// side, top and bottom for stacked ones.
brevin::TabWidget* CorValeWidgetsComp::addFreeSyncTabs (brevin::Param& param, bool stacked)
{
    auto* tabs = editor->addWidget (std::make_unique<brevin::TabWidget> (*processor, param), this);
    panelWidgets.add (tabs);

    auto* free = new juce::TextButton ("Free");
    free->setConnectedEdges (stacked ? juce::Button::ConnectedOnBottom : juce::Button::ConnectedOnRight);
    tabs->setTabButton (0, free);

    auto* sync = new juce::TextButton ("Sync");
    sync->setConnectedEdges (stacked ? juce::Button::ConnectedOnTop : juce::Button::ConnectedOnLeft);
    tabs->setTabButton (1, sync);

    if (stacked)
        tabs->setNumRows (2);

    return tabs;
}

//==============================================================================
brevin::PluginWidget* CorValeWidgetsComp::getWidget (const juce::String& paramId) const
{
    // Widgets without a parameter are passed over, and the first match wins. The search is linear
    // and returns null for an unknown id. Callers here use the result directly, so they may ask
    // only for ids that the constructor has registered.
    for (auto* widget : panelWidgets)
        if (widget->getParam() != nullptr && widget->getParam()->id == paramId)
            return widget;

    return nullptr;
}

// Null has two meanings here: no widget has this id, or the one that has it is a toggle or tab and
// not a fader.
brevin::Fader* CorValeWidgetsComp::getFader (const juce::String& paramId) const
{
    return dynamic_cast<brevin::Fader*> (getWidget (paramId));
}

// Returns a reference, so it may be called only once the constructor has made the menus. Any value
// other than left or right is answered with the filter's menus.
brevin::ButtonsDropDownList& CorValeWidgetsComp::getNoteMenu (Side side, bool icons) const noexcept
{
    switch (side)
    {
        case left:
            return icons ? *leftIconsMenu : *leftTextsMenu;
        case right:
            return icons ? *rightIconsMenu : *rightTextsMenu;
        case filter:
        default:
            return icons ? *filterIconsMenu : *filterTextsMenu;
    }
}

// Reaches only the controls that follow the theme; those with a fixed look keep theirs. The
// controls store just the pointer, so the look-and-feel has to outlive its use. Passing null makes
// them fall back to the look of their parent.
void CorValeWidgetsComp::setWidgetsLookAndFeel (juce::LookAndFeel* newLookAndFeel)
{
    for (auto* control : themeFollowingControls)
        control->setLookAndFeel (newLookAndFeel);
}

//==============================================================================
brevin::Param* CorValeWidgetsComp::paramOfSlider (const juce::Slider* slider) const
{
    if (slider == &timeLeftSlider)
        return timeLeftParam;
    if (slider == &timeRightSlider)
        return timeRightParam;
    if (slider == &leftModAmpSlider)
        return leftModAmpParam;
    if (slider == &rightModAmpSlider)
        return rightModAmpParam;

    // Null tells both slider callbacks that the slider is none of the four number sliders, and
    // they then do nothing.
    return nullptr;
}

// A drag sends many value changes. Opening one transaction at its start makes a single undo take
// back the whole drag.
void CorValeWidgetsComp::sliderDragStarted (juce::Slider* slider)
{
    if (paramOfSlider (slider) != nullptr)
        undoManager->beginNewTransaction();
}

// Writes through the undo manager within the transaction the drag opened. The timer's own updates
// of these sliders send no notification, so they do not come back here as edits.
void CorValeWidgetsComp::sliderValueChanged (juce::Slider* slider)
{
    if (auto* param = paramOfSlider (slider))
        param->setValue (brevin::ParamChangeSource::pluginControl, undoManager, slider->getValue());
}

// Turns a choice in a menu into a parameter value. Only the parameter is written; the menu of the
// other style, icons or texts, picks up the choice at the next tick.
void CorValeWidgetsComp::buttonsDropDownListChanged (brevin::ButtonsDropDownList* list, int index)
{
    const char* id = nullptr;
    auto value = (double) index;

    if (list == leftIconsMenu.get() || list == leftTextsMenu.get())
        id = "timeSyncedLeft";
    else if (list == rightIconsMenu.get() || list == rightTextsMenu.get())
        id = "timeSyncedRight";
    else if (list == filterIconsMenu.get() || list == filterTextsMenu.get())
    {
        id = "filterSyncedTime";
        // The filter's menu runs against its parameter. With 18 divisions, index 0 writes 17 and
        // index 5 writes 12. timerCallback applies the same subtraction when reading, so 12
        // selects index 5 again; the two have to stay in step.
        value = (double) (numDivisions - 1 - index);
    }

    if (id == nullptr)
        return;

    // Makes each menu choice an undo step of its own, separate from any earlier edit.
    undoManager->beginNewTransaction();

    if (auto* param = findParam (id))
        param->setValue (brevin::ParamChangeSource::pluginControl, undoManager, value);
}

//==============================================================================
void CorValeWidgetsComp::paramChanged (brevin::Param* param, int, double, double)
{
    // Touches no component and leaves all visible changes to the timer. Several changes between
    // two ticks merge into one update, since raising a raised flag has no further effect. Both
    // sides share the sync flag because the update handles left and right together, while the
    // modulation has a flag for each side.
    if (param == syncLeftParam || param == syncRightParam)
        syncChanged.exchange (true);
    else if (param == filterTypeParam)
        filterTypeChanged.exchange (true);
    else if (param == filterSyncParam)
        filterSyncChanged.exchange (true);
    else if (param == leftModRateParam || param == leftModAmpParam)
        leftModChanged.exchange (true);
    else if (param == rightModRateParam || param == rightModAmpParam)
        rightModChanged.exchange (true);
    else if (param == duckingActiveParam)
        duckingChanged.exchange (true);
    else if (param == filterActiveParam)
        filterActiveChanged.exchange (true);
}

// Brings the panel up to date in two stages. Times and divisions are cheap to read and are polled
// at every tick, so their parameters need no listener. The visibility and enablement rules run
// only when their flag is up. The polling comes first, so a control that becomes visible further
// down already holds its current value.
void CorValeWidgetsComp::timerCallback()
{
    // 1 and 2, every tick: the number sliders and the note menus follow their parameters
    // (nothing is written back: no notification).
    timeLeftSlider.setValue (timeLeftParam->getValue(), juce::dontSendNotification);
    // The amount slider is shown only while the rate is zero, as decided in showDepth, so it need
    // not follow the parameter at other times.
    if (leftModRateParam->getValue() == 0.0)
        leftModAmpSlider.setValue (leftModAmpParam->getValue(), juce::dontSendNotification);
    timeRightSlider.setValue (timeRightParam->getValue(), juce::dontSendNotification);
    if (rightModRateParam->getValue() == 0.0)
        rightModAmpSlider.setValue (rightModAmpParam->getValue(), juce::dontSendNotification);

    const auto leftIndex = nearestDivision (findParam ("timeSyncedLeft")->getValue());
    const auto rightIndex = nearestDivision (findParam ("timeSyncedRight")->getValue());
    // Undoes the reversal made in buttonsDropDownListChanged: with 18 divisions a value of 17
    // selects index 0 and a value of 3 selects index 14.
    const auto filterIndex = nearestDivision ((double) (numDivisions - 1) - findParam ("filterSyncedTime")->getValue());

    // Icon and text menus both get the selection although at most one of them is visible, so a
    // switch between the styles shows the right entry at once.
    leftIconsMenu->setSelectedIndex (leftIndex, false);
    leftTextsMenu->setSelectedIndex (leftIndex, false);
    rightIconsMenu->setSelectedIndex (rightIndex, false);
    rightTextsMenu->setSelectedIndex (rightIndex, false);
    filterIconsMenu->setSelectedIndex (filterIndex, false);
    filterTextsMenu->setSelectedIndex (filterIndex, false);

    // Each flag is cleared before its update reads the parameters: a change meanwhile shows at
    // the next tick.
    if (syncChanged.exchange (false))
    {
        const auto showSide = [this] (double sync, juce::Component& icons, juce::Component& texts, juce::Component& synced,
                                      juce::Component& number, juce::Component& unit, juce::Component& free)
        {
            // Only exactly 1.0 counts as synced. The menu of the unused style is hidden in both
            // states; the synced knob and the free knob with its number and unit take turns.
            const auto on = sync == 1.0;
            (syncTimesAsNotes ? icons : texts).setVisible (on);
            (syncTimesAsNotes ? texts : icons).setVisible (false);
            synced.setVisible (on);
            number.setVisible (! on);
            unit.setVisible (! on);
            free.setVisible (! on);
        };

        showSide (findParam ("syncLeft")->getValue(), *leftIconsMenu, *leftTextsMenu, *getWidget ("timeSyncedLeft"),
                  timeLeftSlider, *leftSecondsLabel, *getWidget ("timeLeft"));
        showSide (findParam ("syncRight")->getValue(), *rightIconsMenu, *rightTextsMenu, *getWidget ("timeSyncedRight"),
                  timeRightSlider, *rightSecondsLabel, *getWidget ("timeRight"));
    }

    if (filterTypeChanged.exchange (false))
    {
        const auto type = findParam ("filterType")->getValue();
        static constexpr const char* pairs[4][2] = { { "lpFilterFreq", "lpFilterRes" },
                                                     { "bpFilterFreq", "bpFilterBandwidth" },
                                                     { "hpFilterFreq", "hpFilterRes" },
                                                     { "hplp_hpFilterFreq", "hplp_lpFilterFreq" } };

        // The row number is the type number. Type 2, for example, shows hpFilterFreq and
        // hpFilterRes and hides the other six knobs. The pairs share the same two places in
        // resized, so showing more than one would stack knobs on top of each other.
        for (int t = 0; t < 4; ++t)
            for (auto* id : pairs[t])
                getWidget (id)->setVisible (type == (double) t);

        // The captions belong to the places and not to the knobs, so they change with the type:
        // "Freq" and "Res" for types 0 and 2, "Freq" and "Bw" for type 1, "HP" and "LP" for type
        // 3.
        filterFirstCaption->setText (type == 3.0 ? "HP" : "Freq", juce::dontSendNotification);
        filterSecondCaption->setText (type == 1.0 ? "Bw" : type == 3.0 ? "LP"
                                                                       : "Res",
                                      juce::dontSendNotification);
    }

    if (filterSyncChanged.exchange (false))
    {
        // The same rule as for the delay times: the free rate knob and the synced knob share one
        // place, and the note menu of the chosen style shows only while synced.
        const auto on = filterSyncParam->getValue() == 1.0;
        getWidget ("filterLFORate")->setVisible (! on);
        getWidget ("filterSyncedTime")->setVisible (on);
        (syncTimesAsNotes ? *filterIconsMenu : *filterTextsMenu).setVisible (on);
        (syncTimesAsNotes ? *filterTextsMenu : *filterIconsMenu).setVisible (false);
    }

    if (leftModChanged.exchange (false))
        showDepth (left);

    if (rightModChanged.exchange (false))
        showDepth (right);

    if (duckingChanged.exchange (false))
    {
        duckingPanel->setVisible (duckingActiveParam->normalise (duckingActiveParam->getValue()) >= 0.5);
        // The output column moves left while ducking is on, so a change of visibility alone is not
        // enough and the layout has to run again.
        resized();
    }

    if (filterActiveChanged.exchange (false))
    {
        const auto on = filterActiveParam->normalise (filterActiveParam->getValue()) > 0.5;

        // Through the lock's own rule: while MIDI learn holds the widgets disabled, the state
        // is what they get back when it ends.
        brevin::EnabledStateHold::setEnabled (*filterTypeMenu, on);
        brevin::EnabledStateHold::setEnabled (*filterSyncTab, on);

        for (auto* id : filterKnobIds)
        {
            auto* knob = getFader (id);
            brevin::EnabledStateHold::setEnabled (*knob, on);
            // A bypassed knob shows no value popup either. All eleven were built with one, so
            // turning it on again restores the constructor's setting, with the same time-out.
            knob->getSlider().setPopupDisplayEnabled (on, on, editor, 2000);
        }

        // The veil from paintOverChildren depends on this state and is drawn by the panel itself,
        // so the panel has to be repainted for it to appear or go.
        repaint();
    }
}

// Shows the plus sign, the amount and "ms" beside the delay time only while there is an amount and
// the rate is exactly zero. An amount of 5 at rate 0 is shown; an amount of 5 at rate 0.2 or an
// amount of 0 is not.
void CorValeWidgetsComp::showDepth (Side side)
{
    auto* amountParam = side == left ? leftModAmpParam : rightModAmpParam;
    auto* rateParam = side == left ? leftModRateParam : rightModRateParam;
    const auto amount = amountParam->getValue();
    const auto on = amount != 0.0 && rateParam->getValue() == 0.0;

    getPlusLabel (side).setVisible (on);
    getMillisecondsLabel (side).setVisible (on);
    (side == left ? leftModAmpSlider : rightModAmpSlider).setVisible (on);

    // While hidden, the label's place and the stored flag keep their old state; both are worked
    // out afresh the next time the parts appear.
    if (! on)
        return;

    const auto index = side == left ? 0 : 1;
    // A number below ten has one digit fewer before the point, so the plus moves right, nearer to
    // it: 9.5 shifts the label, 10 does not. The flag is stored so that resized can apply the same
    // shift, and the base bounds come from the last resized.
    amountBelowTen[(size_t) index] = amount < 10.0;
    getPlusLabel (side).setBounds (plusLabelBounds[(size_t) index].translated (
        amount < 10.0 ? EditorLayout::nearest (0.007f, editor->layout.panelWidth) : 0, 0));
}

// The same test as for the ducking panel's visibility, so layout and panel agree. It reads the
// parameter and not the panel's visible state, and exactly one half counts as on.
bool CorValeWidgetsComp::isDuckingOn() const
{
    return duckingActiveParam->normalise (duckingActiveParam->getValue()) >= 0.5;
}

// Runs after the children have been drawn, so the grey veil lies over the filter's controls. It is
// drawn only while the filter is off.
void CorValeWidgetsComp::paintOverChildren (juce::Graphics& g)
{
    if (filterActiveParam->normalise (filterActiveParam->getValue()) >= 0.5)
        return;

    // The dark theme is the one whose tooltip text is light grey.
    const auto dark = editor->editorLookAndFeel.findColour (juce::TooltipWindow::textColourId) == juce::Colours::lightgrey;
    // The cast selects the overload that takes alpha from 0 to 255; the float version expects 0 to
    // 1. 0x1a is 26, about a tenth, and 0x33 is 51, a fifth.
    g.setColour (juce::Colours::grey.withAlpha ((juce::uint8) (dark ? 0x1a : 0x33)));
    g.fillRect (editor->layout.filterArea);
}

// Places everything anew on each call and keeps no earlier position, so it can be run at any time
// once the constructor is done, as timerCallback does when ducking changes. Some steps reuse
// bounds set further up, such as the captions and the filter's sync tabs, so the order of the
// blocks matters.
void CorValeWidgetsComp::resized()
{
    const auto& l = editor->layout;
    const auto W = l.panelWidth;
    const auto H = l.panelHeight;
    const auto R = [] (float factor, int value)
    { return EditorLayout::nearest (factor, value); };
    // Keeps leftover lengths from going negative in a very small window: an area 90 high minus a
    // half of 100 counts as 0 and not as -10.
    const auto positive = [] (int a)
    { return juce::jmax (a, 0); };

    const auto t = l.titleHeight;
    const auto uHalf = l.upperHalfHeight;
    const auto uThird = l.upperThirdHeight;
    const auto cI = l.inputsWidth;
    const auto cM = l.modWidth;
    const auto cO = l.outputWidth;
    const auto cS = l.freqShiftWidth;
    const auto cFi = l.filterWidth;
    const auto& D = l.delayArea;
    const auto& M = l.modArea;
    const auto& F = l.feedbackArea;
    const auto& OT = l.outputTitle;
    const auto& OB = l.outputArea;
    const auto& X = l.crossArea;
    const auto& S = l.freqShiftArea;
    const auto& RV = l.reverseArea;
    const auto& V = l.driveArea;
    const auto& FT = l.filterTitle;
    const auto& FB = l.filterArea;
    const auto e = l.captionHeight;
    const auto k = l.smallToggleWidth;
    const auto k2 = l.smallToggleHeight;
    const auto g = l.rowToggleHeight;
    const auto s = l.smallKnobSize;
    const auto m = l.knobSize;
    const auto mc = l.knobCaptionWidth;
    const auto b = l.bigKnobSize;
    const auto fy = l.lowerRowY;

    const auto ducking = isDuckingOn();
    // While ducking is on, the dry/wet knob, the output knob and the phase toggles move left by
    // different shares to make room for the ducking panel at the right edge. At a panel width of
    // 1000 that is about 38, 50 and 20 pixels.
    const auto dP = ducking ? -R (0.038f, W) : 0;
    const auto dO = ducking ? -R (0.05f, W) : 0;
    const auto dX = ducking ? -R (0.02f, W) : 0;

    const auto place = [this] (const char* id, juce::Rectangle<int> r) -> juce::Rectangle<int>
    {
        // Works only for ids registered in panelWidgets. The rectangle is returned so that
        // captions and partner controls can be placed from it.
        getWidget (id)->setBounds (r);
        return r;
    };

    // Inputs and Delay columns.
    const auto w1 = (int) (1.1f * (float) k);
    const auto h1 = (int) (1.1f * (float) k2);
    place ("delaysLink", { (int) (0.25f * (float) cI - 0.5f * (float) w1), (int) ((float) (t + uHalf) - 0.5f * (float) h1), w1, h1 });

    const auto xI = (int) (2.0f * (float) cI / 3.0f);
    place ("inputGainsLink", { xI - k / 2, t + uHalf - k2 / 2, k, k2 });

    if (editor->tapTempoHidden)
    {
        // Empty bounds hide the buttons without touching their visible state, so another call of
        // resized is enough to bring them back.
        tapLeftToggle->setBounds ({});
        tapRightToggle->setBounds ({});
    }
    else
    {
        tapLeftToggle->setBounds (D.getX(), l.leftChannelY + R (0.02f, H), R (0.03f, W), R (0.05f, H));
        tapRightToggle->setBounds (D.getX(), l.rightChannelY + R (0.02f, H), R (0.03f, W), R (0.05f, H));
    }

    // This offset is negative, about -30 at a panel width of 1000. The time knobs move left by all
    // of it, the link toggle moves right by 0.4 of it, here 12, and the number column moves left
    // by 1.2 of it, here 36. That leaves room for the numbers at the right of the knobs.
    const auto dT = -2 * R (0.015f, W);
    place ("timesLink", { D.getX() + (int) (-0.4f * (float) dT) + D.getWidth() / 2 - k / 2, D.getY() + D.getHeight() / 2 - k2 / 2, k, k2 });

    const auto timeLeftBounds = place ("timeLeft", { D.getX() + dT + (D.getWidth() - m) / 2, D.getY() + (uHalf - m) / 2, m, m });
    const auto timeRightBounds = place (
        "timeRight", { D.getX() + dT + (D.getWidth() - m) / 2, D.getY() + uHalf + (positive (D.getHeight() - uHalf) - m) / 2, m, m });

    // The common left edge from which the note menus, number sliders, unit labels and sync tabs of
    // both channels are placed.
    const auto xA = (int) (1.2f * (float) dT) + D.getX() + D.getWidth() - R (0.043f, W);

    for (auto side : { left, right })
    {
        const auto C = side == left ? l.leftChannelY : l.rightChannelY;
        const auto index = (size_t) (side == left ? 0 : 1);

        place (side == left ? "leftInputGain" : "rightInputGain", { xI - s / 2, C - s / 2, s, s });
        // The text menu, the icon menu and the number slider start at the same left edge and
        // overlap; the sync rule in timerCallback keeps all but one of them hidden.
        getNoteMenu (side, false).setBounds (xA, C + R (0.01f, H), R (0.06f, W), (int) (0.8f * (float) e));
        getNoteMenu (side, true).setBounds (xA, C, R (0.035f, W), R (0.0667f, H));

        const auto numberHeight = (int) (0.7f * (float) e);
        (side == left ? timeLeftSlider : timeRightSlider).setBounds (xA, C + R (0.015f, H), R (0.045f, W), numberHeight);
        // The label is taller than the number, so half the difference centres it on the same line:
        // with a caption height of 20 the number is 14 high and the label starts 3 pixels higher.
        getSecondsLabel (side).setBounds (xA + R (0.045f, W), C + R (0.015f, H) + (numberHeight - e) / 2, R (0.045f, W), e);

        const auto yA = C + R (0.06f, H);
        const auto wA = R (0.035f, W);
        const auto hA = (int) (0.6f * (float) e);
        (side == left ? leftModAmpSlider : rightModAmpSlider).setBounds (xA + R (0.01f, W), yA, wA, hA);

        const auto hP = (int) (0.8f * (float) e);
        const auto yP = yA + (hA - hP) / 2;
        const auto xP = xA + R (0.0025f, W);
        // Stored without the shift for small amounts, so that showDepth can move the label later
        // without a new layout and without adding one shift to another.
        plusLabelBounds[index] = { xP, yP, wA, hP };
        getPlusLabel (side).setBounds (plusLabelBounds[index].translated (amountBelowTen[index] ? R (0.007f, W) : 0, 0));
        getMillisecondsLabel (side).setBounds (xA + R (0.045f, W), yP, wA, hP);

        place (side == left ? "syncLeft" : "syncRight", { xA - R (0.004f, W), C - R (0.02f, W), R (0.066f, W), R (0.045f, H) });

        const auto c3 = (int) ((float) cM / 3.0f);
        place (side == left ? "leftModAmp" : "rightModAmp", { M.getX() + c3 - s / 2, C - s / 2, s, s });
        place (side == left ? "leftModRate" : "rightModRate", { M.getX() + 2 * c3 - s / 2, C - s / 2, s, s });
    }

    {
        const auto hc = (int) (0.9f * (float) e);
        // Relies on the loop above having placed the modulation knobs. Both captions take their
        // height position and width from the depth knob, which keeps them on one line.
        const auto depth = getWidget ("leftModAmp")->getBounds();
        modDepthCaption->setBounds (depth.getX(), depth.getY() - hc, depth.getWidth(), hc);
        modRateCaption->setBounds (getWidget ("leftModRate")->getX(), depth.getY() - hc, depth.getWidth(), hc);
    }

    place ("timeSyncedLeft", timeLeftBounds);
    place ("timeSyncedRight", timeRightBounds);

    // Feedback and Modulation columns.
    place ("feedbackLeft", { F.getX() + (F.getWidth() - mc) / 2, F.getY() + (uHalf - mc) / 2, mc, mc });
    place ("feedbackRight",
           { F.getX() + (F.getWidth() - mc) / 2, F.getY() + uHalf + (positive (F.getHeight() - uHalf) - mc) / 2, mc, mc });
    place ("feedbackLink", { F.getX() + F.getWidth() / 2 - k / 2, F.getY() + F.getHeight() / 2 - k2 / 2, k, k2 });
    place ("modLink", { M.getX() + M.getWidth() / 2 - k / 2, M.getY() + M.getHeight() / 2 - k2 / 2, k, k2 });

    // Output column.
    const auto xPhase = OB.getX() + R (0.03f, W) + dX;
    const auto yPhase = t + uThird - g / 2;
    place ("phaseLeft", { xPhase, yPhase, k, g });
    place ("phaseRight", { xPhase, yPhase + uThird, k, g });

    const auto q = R (0.05f, W);
    const auto x0 = OB.getX() + q;
    const auto w0 = OB.getWidth() - q;
    // Splits the column into two overlapping areas of equal width, with a knob centred in each. If
    // both cO - q and w0 are 230, the second area starts 100 further right and each is 130 wide,
    // so the knob centres lie at 65 and 165 before the ducking offsets.
    const auto q2 = (int) ((float) (cO - q) / 2.3f);
    const auto w2 = positive (positive (w0) - q2);
    const auto dryWet = place ("dryWet", { x0 + dP + (w2 - b) / 2, OB.getY() + (OB.getHeight() - b) / 2, b, b });
    dryWetCaption->setBounds (dryWet.getX(), dryWet.getY() - e, dryWet.getWidth(), e);
    const auto output = place ("outputGain", { x0 + dO + q2 + (w2 - b) / 2, OB.getY() + (OB.getHeight() - b) / 2, b, b });
    outGainCaption->setBounds (output.getX(), dryWet.getY() - e, dryWet.getWidth(), e);

    const auto yV = dryWet.getBottom() - e / 3;
    dryWetMinLabel->setBounds (dryWet.getX(), yV, b, e);
    // The knob is b wide, so getRight() - b equals getX() and the two scale labels cover the same
    // rectangle. Only their left and right justification, set in the constructor, keeps the texts
    // apart.
    dryWetMaxLabel->setBounds (dryWet.getRight() - b, yV, b, e);
    outGainMinLabel->setBounds (output.getX(), yV, b, e);
    outGainMaxLabel->setBounds (output.getRight() - b, yV, b, e);

    // Lower block.
    const auto cross = place ("feedbackCrossing", { X.getX() + (X.getWidth() - mc) / 2, X.getY() + (X.getHeight() - mc) / 2, mc, mc });
    crossCaption->setBounds (cross.getX(), cross.getY() - (int) (0.8f * (float) e), mc, (int) (0.8f * (float) e));

    const auto hS = (int) (0.5f * (float) cS);
    const auto z = (int) (0.93f * (float) mc);
    // Centres the two knobs as a pair. With an area 200 wide, a distance hS of 100 and a knob size
    // z of 40, the first starts at 30 and the second at 130, which leaves 30 free on either side.
    const auto xS = S.getX() + (positive (S.getWidth() - hS) - z) / 2;
    const auto yS = S.getY() + (S.getHeight() - z) / 2;
    place ("freqShiftLeft", { xS, yS, z, z });
    place ("freqShiftRight", { xS + hS, yS, z, z });

    // One shared line for the scale labels, the frequency-shift link and the filter's captions. It
    // is taken from the drive area, so a change to that area moves all of them.
    const auto yC = V.getY() + V.getHeight() / 2 + (int) (0.42f * (float) mc);
    place ("freqShiftLink", { S.getX() + S.getWidth() / 2 - k / 2, yC - k2 / 2, k, k2 });

    const auto placeWithScale = [&] (const char* id, juce::Rectangle<int> body, juce::Label& low, juce::Label& high)
    {
        // The two labels meet at the knob's middle and are each as wide as the knob, so their
        // centred texts fall on its left and right edges. With x at 100 and mc at 40, the low
        // label spans 80 to 120 and the high one 120 to 160.
        const auto x = body.getX() + (body.getWidth() - mc) / 2;
        place (id, { x, body.getY() + (body.getHeight() - mc) / 2, mc, mc });
        low.setBounds (x + mc / 2 - mc, yC, mc, e);
        high.setBounds (x + mc / 2, yC, mc, e);
    };

    placeWithScale ("drive", V, *driveMinLabel, *driveMaxLabel);
    placeWithScale ("reverse", RV, *reverseMinLabel, *reverseMaxLabel);

    // Filter column.
    const auto c3 = (int) ((double) cFi / 3.0);
    const auto c6 = (int) ((double) cFi / 6.0);
    // Centres the first knob in the first third of the column. The captions further down are a
    // third wide and use the same steps from the column's edge, so each stays centred on its knob;
    // a changed step has to be changed in both places.
    const auto x1 = FB.getX() + (positive (c3) - s) / 2;
    const auto y1 = fy - s;

    for (auto* id : { "lpFilterFreq", "bpFilterFreq", "hpFilterFreq", "hplp_hpFilterFreq" })
        place (id, { x1, y1, s, s });
    for (auto* id : { "lpFilterRes", "bpFilterBandwidth", "hpFilterRes", "hplp_lpFilterFreq" })
        place (id, { x1 + c6, y1, s, s });

    const auto x2 = x1 + c6;
    const auto a = (int) (1.55f * (float) c6);
    place ("filterLFODepth", { x2 + a, y1, s, s });
    const auto x3 = x2 + a + (int) (0.95f * (float) c6);
    const auto rate = place ("filterLFORate", { x3, y1, s, s });
    place ("filterSyncedTime", { x3, y1, s, s });

    const auto p = R (0.02f, W);
    auto n = R (0.1f, W);
    // An even width is raised to the next odd one before the factor is applied: 100 becomes 101,
    // and the tabs get 70.
    if (n % 2 == 0)
        ++n;
    const auto wF = (int) (0.7f * (float) n);
    const auto yF = (int) ((float) (FT.getY() + FT.getHeight() / 2) - 0.5f * (float) p);
    filterInFeedbackTab->setBounds (FB.getX() + cFi - p - wF, yF, wF, p);
    filterActiveToggle->setBounds (FT.getX() + FT.getWidth() / 2 - 3 * p, yF, p, p);

    duckingActiveToggle->setBounds ((int) (OT.getX() + OT.getWidth() - 2 * p),
                                    (int) ((float) (OT.getY() + OT.getHeight() / 2) - 0.45f * (float) p), p, p);

    // Placed even while hidden, so the panel is in position as soon as the timer shows it.
    duckingPanel->setBounds (R (0.927f, W), R (0.118f, H), R (0.06f, W), R (0.45f, H));

    filterFirstCaption->setBounds (FB.getX(), yC, c3, e);
    filterSecondCaption->setBounds (FB.getX() + c6, yC, c3, e);
    filterDepthCaption->setBounds (FB.getX() + c6 + a, yC, c3, e);
    filterRateCaption->setBounds (FB.getX() + c6 + a + (int) (0.95 * (double) c6), yC, c3, e);

    filterTypeMenu->setBounds (FB.getX() + (int) (0.25f * (float) cFi) - R (0.06f, W), R (0.72f, H), R (0.12f, W), R (0.05f, H));

    const auto kT = R (0.09f, H);
    // Stands to the right of the rate knob and takes its position from the knob's bounds, so the
    // rate has to be placed first.
    filterSyncTab->setBounds (rate.getRight() + kT / 3, rate.getY() + kT / 8, R (0.035f, W), kT);

    const auto xc = filterSyncTab->getX() + filterSyncTab->getWidth() / 2;
    // Both menus are centred below the sync tabs: the shares subtracted from xc, 0.0175 and 0.03,
    // are half of the widths 0.035 and 0.06.
    filterIconsMenu->setBounds (xc - R (0.0175f, W), yC - R (0.01f, H), R (0.035f, W), R (0.0667f, H));
    filterTextsMenu->setBounds (xc - R (0.03f, W), yC, R (0.06f, W), (int) (0.8f * (float) e));
}
