#include "framework/editor/PluginEditor.h"

#include "framework/editor/LeadingInteger.h"
#include "framework/editor/MidiCCLearnComponent.h"
#include "framework/model/ParamSet.h"
#include "framework/model/PluginPreferences.h"
#include "framework/model/PluginProcessor.h"
#include "framework/model/PresetFileManager.h"

#include <cmath>
#include <functional>

namespace brevin
{

namespace
{
/** A stored time: its leading decimal number (0 when there is none), within the range that
    the update check can add days to without overflow.
*/
juce::int64 readStoredTime (const PluginPreferences* preferences, const char* key)
{
    if (preferences == nullptr)
        return 0;

    const auto value = parseLeadingInteger (preferences->getValue (key, {}));
    return juce::jlimit ((juce::int64) 0, UpdateChecker::maxReleaseDate, value);
}

/** A yes/no preference: yes exactly for "1". */
bool readSwitch (const PluginPreferences* preferences, const char* key)
{
    return preferences == nullptr || preferences->getValue (key, "1") == "1";
}
} // namespace

//==============================================================================
void PluginEditor::PluginEditorListener::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    if (wasResized)
        editor.handleResize();
}

//==============================================================================
PluginEditor::PluginEditor (PluginProcessor& processorToEdit)
    : PluginEditor (processorToEdit, DisplaySource::system(), HostActivity::system())
{
}

PluginEditor::PluginEditor (PluginProcessor& processorToEdit, const DisplaySource& displaySource,
                            const HostActivity& activity)
    : juce::AudioProcessorEditor (processorToEdit),
      pluginProcessor (processorToEdit),
      displays (displaySource),
      hostActivity (activity)
{
    // The shared default look-and-feel, the shell's look-and-feels, the empty parts and the
    // defaults of the preferences come with the members, in that order.

    // The change-log overlay has built its children with itself.

    juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypefaceName ("Verdana");

    // The detector's first check comes before the editor has a window, so it still reports
    // a normal display; the header does not exist yet, and the hi-res pass-through skips it.
    moveDetector = std::make_unique<PluginMoveDetector> (*this, hostActivity, displays);
    hiResDisplayChanged (moveDetector.get(), moveDetector->isHiRes());
    moveDetector->addListener (this);

    auto* preferences = pluginProcessor.preferences.get();
    lastVersionCheck = readStoredTime (preferences, "lastVersionCheck");
    lastChangeLogTime = readStoredTime (preferences, "lastChangeLogTime");
    checkVersionOnStartup = readSwitch (preferences, "checkVersionOnStartup");
    allowHiResUI = readSwitch (preferences, "allowHiResUI");

    // The windows: the preferences window draws with aboutAndPrefsLookAndFeel, every other
    // one with windowsLookAndFeel.
    windowsHolder = std::make_unique<PluginWindowsHolder> (*this, pluginProcessor);

    for (auto& window : windowsHolder->windows)
        if (window != nullptr)
            window->setLookAndFeel (window == windowsHolder->preferencesWindow.get() ? &aboutAndPrefsLookAndFeel
                                                                                     : &windowsLookAndFeel);

    // The header: a visible child with headerLookAndFeel, whose two logo callbacks open the
    // preferences window on its first tab.
    header = std::make_unique<PluginHeaderComponent> (*this, pluginProcessor);
    addAndMakeVisible (header.get());
    header->setLookAndFeel (&headerLookAndFeel);
    header->onLeftLogoClicked = [this]
    { windowsHolder->showPreferencesWindow (0); };
    header->onRightLogoClicked = [this]
    { windowsHolder->showPreferencesWindow (0); };

    // The footer: a visible child with headerLookAndFeel (its confirmation window with
    // windowsLookAndFeel), whose preferences callback opens the preferences window on its
    // first tab.
    footer = std::make_unique<PluginFooterComponent> (*this, pluginProcessor);
    footer->setLookAndFeel (&headerLookAndFeel);
    footer->getConfirmWindow().setLookAndFeel (&windowsLookAndFeel);
    footer->onPreferencesClicked = [this]
    { windowsHolder->showPreferencesWindow (0); };
    footer->onFreezeClicked = [this]
    { windowsHolder->showFreezerWindow(); };
    footer->onMidiSaveAsChosen = [this]
    { windowsHolder->showMidiSavePresetWindow(); };
    footer->onMidiBrowseChosen = [this]
    { windowsHolder->showMidiPresetsBrowserWindow(); };
    addAndMakeVisible (*footer);

    setConstrainer (&constrainer);
    setResizable (true, true);

    addAndMakeVisible (dialogWorkaroundTb);

    startTimer (widgetPollIntervalMs);

    editorListener = std::make_unique<PluginEditorListener> (*this);
    addComponentListener (editorListener.get());

    updateChecker = std::make_unique<UpdateChecker> (pluginProcessor.getVersionString());
    updateChecker->addListener (this);

    // The change-log overlay: hidden, drawn with windowsLookAndFeel.
    addChildComponent (changeLogComponent);
    changeLogComponent.setLookAndFeel (&windowsLookAndFeel);
    changeLogComponent.addListener (this);

    addMouseListener (this, true);
}

PluginEditor::~PluginEditor()
{
    moveDetector->removeListener (this);

    if (updateChecker != nullptr)
        updateChecker->removeListener (this);

    removeComponentListener (editorListener.get());
    stopTimer();

    for (auto* widget : widgets)
        closeWidgetCallOut (*widget);

    juce::PopupMenu::dismissAllActiveMenus();

    changeLogComponent.removeListener (this);
    changeLogHold.reset();
    changeLogComponent.setLookAndFeel (nullptr);

    if (footer != nullptr)
    {
        footer->getConfirmWindow().setLookAndFeel (nullptr);
        footer->setLookAndFeel (nullptr);
    }

    if (windowsHolder != nullptr)
        for (auto& window : windowsHolder->windows)
            if (window != nullptr)
                window->setLookAndFeel (nullptr);

    setConstrainer (nullptr);

    // The members go in reverse order: the workaround button, the update checker (its thread
    // is asked to end and never killed), the widgets (last registered first), the move
    // detector, the change-log overlay, the windows, the bars, the shell's look-and-feels and
    // last the shared default look-and-feel.
}

//==============================================================================
void PluginEditor::focusLost (FocusChangeType)
{
    // A window that is modal in front of the editor (a pop-up menu it opened) takes the keyboard
    // focus when the editor's window is activated while that window shows: the editor's window
    // receiving its focus late, after the menu opened, hands the focus on to the menu. That
    // menu must not close for it; every other loss of the focus closes menus and call-outs.
    if (focusWentToAModalWindowInFront())
        return;

    dismissMenusAndCallOuts();
}

bool PluginEditor::focusWentToAModalWindowInFront() const
{
    auto& modal = *juce::ModalComponentManager::getInstance();
    auto* ownPeer = getPeer();

    for (int i = 0; i < modal.getNumModalComponents(); ++i)
        if (auto* component = modal.getModalComponent (i))
            if (auto* peer = component->getPeer(); peer != nullptr && peer != ownPeer && peer->isFocused())
                return true;

    return false;
}

int PluginEditor::getControlParameterIndex (juce::Component& component)
{
    const auto& params = pluginProcessor.paramSet.params;

    if (params.isEmpty())
        return -1;

    auto* widget = component.findParentComponentOfClass<PluginWidget>();

    if (widget == nullptr)
        widget = dynamic_cast<PluginWidget*> (&component);

    if (widget == nullptr || widget->getParam() == nullptr)
        return -1;

    return params.indexOf (widget->getParam());
}

//==============================================================================
void PluginEditor::closeWidgetCallOut (PluginWidget& widget)
{
    // The widget ends learning itself: the box's deletion would otherwise come too late to
    // tell it, since it stops listening to the box first.
    widget.closeLearnCallOut();
}

void PluginEditor::setWidgetsLocked (bool locked)
{
    if (locked)
    {
        if (widgetLock == nullptr)
            widgetLock = std::make_unique<EnabledStateHold>();

        for (auto* widget : widgets)
            widgetLock->hold (*widget);
    }
    else
    {
        widgetLock.reset();
    }

    for (auto* widget : widgets)
    {
        if (auto* param = widget->getParam(); param != nullptr && param->midiLearnable)
        {
            widget->setLearnMode (locked);
            widget->repaint();
        }
    }
}

void PluginEditor::joinWidgetLock (PluginWidget& widget)
{
    if (widgetLock == nullptr)
        return;

    widgetLock->hold (widget);

    if (auto* param = widget.getParam(); param != nullptr && param->midiLearnable)
        widget.setLearnMode (true);
}

void PluginEditor::resetWidgetLookAndFeels()
{
    std::function<void (juce::Component&)> reset = [&reset] (juce::Component& component)
    {
        component.setLookAndFeel (nullptr);

        for (auto* child : component.getChildren())
            reset (*child);
    };

    for (auto* widget : widgets)
        reset (*widget);
}

void PluginEditor::timerCallback()
{
    for (auto* widget : widgets)
        widget->refreshIfChanged();
}

//==============================================================================
void PluginEditor::setLookAndFeelsFlag (bool hiRes)
{
    auto& current = getLookAndFeel();

    // The shared default serves every open editor: one editor's display must not change the
    // others' hairlines.
    if (&current == &defaultLookAndFeel->lookAndFeel)
        return;

    if (auto* framework = dynamic_cast<BrevinLookAndFeel*> (&current))
    {
        framework->hiResDisplay = hiRes;
        repaint();
    }
}

void PluginEditor::hiResDisplayChanged (PluginMoveDetector*, bool isEvenIntegerScale)
{
    hiResFlag = isEvenIntegerScale && allowHiResUI;

    windowsLookAndFeel.hiResDisplay = hiResFlag;
    aboutAndPrefsLookAndFeel.hiResDisplay = hiResFlag;

    if (auto* followed = getHeaderLookAndFeelToFollow())
        followed->hiResDisplay = hiResFlag;

    setLookAndFeelsFlag (hiResFlag);
}

BrevinLookAndFeel* PluginEditor::getHeaderLookAndFeelToFollow() const
{
    if (header == nullptr)
        return nullptr;

    auto& current = header->getLookAndFeel();

    if (&current == &defaultLookAndFeel->lookAndFeel)
        return nullptr;

    // Narrows to the bars' own look-and-feel class once it exists.
    return dynamic_cast<BrevinLookAndFeel*> (&current);
}

//==============================================================================
void PluginEditor::hostActivationChanged (PluginMoveDetector*, bool nowInactive)
{
    if (nowInactive)
        dismissMenusAndCallOuts();
}

void PluginEditor::pluginMoved (PluginMoveDetector*)
{
    dismissMenusAndCallOuts();
}

void PluginEditor::dismissMenusAndCallOuts()
{
    juce::PopupMenu::dismissAllActiveMenus();

    for (auto* widget : widgets)
        closeWidgetCallOut (*widget);
}

//==============================================================================
void PluginEditor::handleResize()
{
    // The overlay covers the editor: its own area, wherever the editor sits in its parent.
    changeLogComponent.setBounds (getLocalBounds());

    // The display is the one under the editor's top-left corner on the screen (before the
    // editor has a parent, its position is the screen's origin).
    const auto corner = localPointToGlobal (juce::Point<int>());

    if (const auto display = DisplaySource::findDisplayForPoint (displays.getDisplays(), corner);
        display.has_value() && ! display->userArea.isEmpty())
    {
        const auto w = display->userArea.getWidth();
        const auto h = display->userArea.getHeight();

        constrainer.setMaximumSize (juce::jmax (w, constrainer.getMinimumWidth()),
                                    juce::jmax (h - maximumHeightMargin, constrainer.getMinimumHeight()));

        const auto ratio = getAspectRatio();
        const auto hasRatio = ratio > 0.0 && std::isfinite (ratio);

        // Each of these sizes fits the area, so the handler accepts it when it comes back.
        if (w < getWidth())
        {
            const auto newWidth = w - shrinkWidthMargin;
            setSize (newWidth, hasRatio ? juce::roundToInt (newWidth / ratio) : getHeight());
            return;
        }

        if (h < getHeight())
        {
            const auto newHeight = juce::jmax (1, h - shrinkHeightMargin);
            setSize (hasRatio ? juce::roundToInt (ratio * newHeight) : getWidth(), newHeight);
            return;
        }
    }

    juce::PopupMenu::dismissAllActiveMenus();

    const auto width = getWidth();
    const auto height = getHeight();
    pluginProcessor.setPluginEditorSize (width, height);

    // Only the user's own resizing, with the corner, becomes the default size of new editors.
    if (resizableCorner != nullptr && resizableCorner->isMouseOverOrDragging (false))
    {
        if (auto* preferences = pluginProcessor.preferences.get())
        {
            preferences->setValue ("defaultWidth", juce::String (width));
            preferences->setValue ("defaultHeight", juce::String (height));
        }
    }

    passSizeToLookAndFeels();
}

void PluginEditor::passSizeToLookAndFeels()
{
    for (auto* sized : std::initializer_list<BrevinLookAndFeel*> { &windowsLookAndFeel, &aboutAndPrefsLookAndFeel, getHeaderLookAndFeelToFollow() })
    {
        if (sized != nullptr)
        {
            sized->referenceHeight = getHeight();
            sized->referenceWidth = getWidth();
        }
    }
}

void PluginEditor::applySizeLimits (const SizeLimits& limits, double aspectRatio)
{
    constrainer.setSizeLimits (limits.minimumWidth, limits.minimumHeight, limits.maximumWidth, limits.maximumHeight);
    constrainer.setFixedAspectRatio (aspectRatio);
    constrainer.setBoundsForComponent (this, getBounds(), false, false, false, false);
}

//==============================================================================
bool PluginEditor::isInterestedInFileDrag (const juce::StringArray& files)
{
    auto* presets = pluginProcessor.presetsManager.get();

    if (presets == nullptr || files.isEmpty() || ! juce::File::isAbsolutePath (files[0]))
        return false;

    return juce::File (files[0]).hasFileExtension (presets->extension);
}

void PluginEditor::filesDropped (const juce::StringArray& files, int, int)
{
    if (! isInterestedInFileDrag (files))
        return;

    pluginProcessor.presetsManager->loadPresetFile (juce::File (files[0]), &pluginProcessor.undoManager);
}

//==============================================================================
void PluginEditor::versionChecked (UpdateChecker* checker, bool newVersionAvailable, juce::int64 releaseDate)
{
    const auto checkTime = pluginProcessor.getCurrentTimeMillis();
    const auto checkTimeText = juce::String (checkTime);
    auto* preferences = pluginProcessor.preferences.get();

    if (newVersionAvailable && checker != nullptr)
    {
        // Both times lie within 0 ... the year 9999 (the checker's dates and the stored time are
        // clamped), so adding days cannot overflow.
        const auto released = juce::jlimit ((juce::int64) 0, UpdateChecker::maxReleaseDate, releaseDate);
        const auto lastChangeLog = juce::jlimit ((juce::int64) 0, UpdateChecker::maxReleaseDate, lastChangeLogTime.load());
        const auto timeNow = pluginProcessor.getCurrentTimeMillis();

        if (timeNow < released + releaseIsNewMs || lastChangeLog + changeLogIntervalMs < timeNow)
        {
            if (preferences != nullptr)
                preferences->setValue ("lastChangeLogTime", checkTimeText);

            // Waits for the finished run's tail, never kills it.
            checker->startChangeLogFetch();
        }
    }

    // Also a check that got no reply counts, so that a missing network asks once a day.
    if (preferences != nullptr)
        preferences->setValue ("lastVersionCheck", checkTimeText);
}

void PluginEditor::changeLogReceived (UpdateChecker*, const juce::String& changeLog)
{
    if (changeLog.isEmpty())
        return;

    changeLogComponent.changeLogText.editor.setText (changeLog, false);
    changeLogComponent.toFront (true);
    changeLogComponent.setVisible (true);

    // Every other child keeps the state it has now, to get it back when the overlay closes
    // (a widget locked by MIDI learn, a window's hold, a disabled control).
    if (changeLogHold == nullptr)
        changeLogHold = std::make_unique<EnabledStateHold>();

    for (auto* child : EnabledStateHold::childrenOf (*this, [this] (juce::Component& c)
                                                     { return &c == &changeLogComponent; }))
        changeLogHold->hold (*child);

    changeLogComponent.setEnabled (true);
}

void PluginEditor::changeLogClosed (UpdateChangeLogComponent*, bool, bool)
{
    changeLogComponent.setVisible (false);
    changeLogHold.reset();
}

void PluginEditor::setCheckVersionOnStartup (bool shouldCheck)
{
    checkVersionOnStartup = shouldCheck;

    if (auto* preferences = pluginProcessor.preferences.get())
        preferences->setValue ("checkVersionOnStartup", shouldCheck ? "1" : "0");
}

void PluginEditor::setUpdateChecker (std::unique_ptr<UpdateChecker> checker)
{
    auto address = updateChecker != nullptr ? updateChecker->getAddress() : juce::URL();

    if (updateChecker != nullptr)
        updateChecker->removeListener (this);

    updateChecker = std::move (checker);

    if (updateChecker != nullptr)
    {
        updateChecker->setAddress (address);
        updateChecker->addListener (this);
    }
}

void PluginEditor::setUpdateCheckAddress (juce::URL address)
{
    if (updateChecker != nullptr)
        updateChecker->setAddress (address);
}

juce::URL PluginEditor::getUpdateCheckAddress() const
{
    return updateChecker != nullptr ? updateChecker->getAddress() : juce::URL();
}

void PluginEditor::startUpdateCheck()
{
    if (updateChecker != nullptr)
        updateChecker->startVersionCheck();
}

void PluginEditor::setProductPageAddress (const juce::String& address)
{
    {
        const juce::ScopedLock guard (addressLock);
        productPageAddress = address;
    }

    // Message thread: the overlay is a component.
    changeLogComponent.setDownloadAddress (address.isEmpty() ? juce::URL() : juce::URL (address));
}

juce::String PluginEditor::getProductPageAddress() const
{
    const juce::ScopedLock guard (addressLock);
    return productPageAddress;
}

//==============================================================================
std::unique_ptr<juce::Component> PluginEditor::createMidiLearnComponent (const juce::String& paramId)
{
    return std::make_unique<MidiCCLearnComponent> (pluginProcessor.midiMapper.get(), paramId);
}

} // namespace brevin
