/*
 * Builds the plugin's editor window around the shell's header, footer and windows, and keeps its
 * theme, size and lock state. Both constructors end in build(), which creates the background and
 * the controls panel, reads the settings, sets the first size and applies the theme last, because
 * those steps reach into the components made earlier. Settings come from two stores: the user's
 * preferences give defaults, the instance's own values take precedence. Style and lock changes
 * reach the panel as raised flags that its timer picks up later, while a theme change is applied
 * at once.
 */
#include "plugin/editor/CorvaleAudioProcessorEditor.h"

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/ButtonsDropDownListWidget.h"
#include "framework/gui/TipsComponent.h"
#include "framework/model/PluginPreferences.h"
#include "framework/model/PreferencesStateManager.h"
#include "plugin/editor/CorValeBackgroundComponent.h"
#include "plugin/editor/CorValePrefsComp.h"
#include "plugin/editor/CorvaleLogos.h"
#include "plugin/editor/CorvaleWebAddresses.h"
#include "plugin/editor/CorvaleThemeColours.h"
#include "plugin/engine/CorvaleAudioProcessor.h"

// The tip texts double as the keys that TRANS looks up in build(), so rewording one here loses its
// translation until the translation files carry the same new text.
const char* const CorvaleAudioProcessorEditor::modulationRateTip = "When the delay modulation rate is 0, then the modulation 'depth' value is added to the delay time.";
const char* const CorvaleAudioProcessorEditor::freeModeTip = "When switching from 'sync' to 'free' mode the delay times are conserved.";
// One text for the code and the translation files, so that the tip translates.
const char* const CorvaleAudioProcessorEditor::delayTimesTip = "Delay times can also be set by dragging the displayed values (in free mode) or through menus by clicking the "
                                                               "ratios/notes (in sync mode)";

namespace
{
// Gives the default when the processor has no preferences object, so callers need no null check.
juce::String userPreference (CorvaleAudioProcessor& processor, const char* key, const char* defaultValue)
{
    return processor.preferences != nullptr ? processor.preferences->getValue (key, defaultValue) : juce::String (defaultValue);
}

/** The saved size when above 0, else the user's default when above 0, else the fallback. */
int firstSize (int saved, const juce::String& userDefault, int fallback)
{
    if (saved > 0)
        return saved;

    // Text that is no number reads as 0, so it falls through like "-1" does. With nothing saved, a
    // default of "-1" gives 900 for the width, and "1200" gives 1200.
    const auto preferred = userDefault.getIntValue();
    return preferred > 0 ? preferred : fallback;
}
} // namespace

//==============================================================================
CorvaleAudioProcessorEditor::CorvaleAudioProcessorEditor (CorvaleAudioProcessor& processorToEdit)
    : PluginEditor (processorToEdit), aboutBox (processorToEdit)
{
    // Must be set before build(), which dereferences it in its first statement.
    pluginProcessor = &processorToEdit;
    build();
}

CorvaleAudioProcessorEditor::CorvaleAudioProcessorEditor (CorvaleAudioProcessor& processorToEdit,
                                                          const brevin::DisplaySource& displaysToUse,
                                                          const brevin::HostActivity& hostActivityToUse)
    : PluginEditor (processorToEdit, displaysToUse, hostActivityToUse), aboutBox (processorToEdit)
{
    pluginProcessor = &processorToEdit;
    build();
}

juce::String CorvaleAudioProcessorEditor::getMakerWebHost()
{
    return CorvaleWebAddresses::getMakerWebHost();
}

void CorvaleAudioProcessorEditor::build()
{
    auto& product = *pluginProcessor;
    // Borrowed from the processor and possibly null, hence the checks before each use.
    instancePreferences = product.instancePrefs.get();

    // The bars draw no separator line.
    pluginHeaderLookAndFeel.setColour (brevin::barSeparatorColourId, juce::Colour (0x00ffffff));

    // An opaque component has to cover its whole area: paint() fills the surroundings, and the
    // child components cover the rest.
    setOpaque (true);
    setLookAndFeel (&editorLookAndFeel);

    numberSlidersLookAndFeel.regularFont = editorLookAndFeel.regularFont.withHeight (12.0f);

    // Added before the controls panel, so that it lies behind it; both get the same bounds in
    // resized().
    background = std::make_unique<CorValeBackgroundComponent> (*this, product);
    addAndMakeVisible (*background);

    controlsPanel = std::make_unique<CorValeWidgetsComp> (*this, product);
    addAndMakeVisible (*controlsPanel);
    controlsPanel->setLookAndFeel (&editorLookAndFeel);

    // The header's two logos.
    if (header != nullptr)
    {
        header->setLeftLogoPath (CorvaleLogos::createProductLogo());
        header->setRightLogoPath (CorvaleLogos::createMakerLogo());
    }

    if (header != nullptr)
        header->setLookAndFeel (&pluginHeaderLookAndFeel);
    if (footer != nullptr)
        footer->setLookAndFeel (&pluginHeaderLookAndFeel);

    // The windows' sizes, as fractions of the editor's (width, height).
    windowsHolder->titleBarHeightRatio = 0.04f;
    windowsHolder->tabBarDepthRatio = 0.06f;
    // In a 900 x 450 editor this makes a window of 360 by about 247 pixels.
    windowsHolder->preferencesWindowRatio = { 0.4f, 0.55f };
    windowsHolder->freezerWindowRatio = { 0.3f, 0.55f };
    windowsHolder->saveWindowRatio = { 0.5f, 0.7f };
    windowsHolder->browserWindowRatio = { 0.65f, 0.7f };
    windowsHolder->confirmWindowRatio = { 0.5f, 0.3f };

    // Added hidden; showAboutBox() makes it visible.
    addChildComponent (aboutBox);
    aboutBox.setAlwaysOnTop (true);

    // Either logo shows the about box (in place of the shell's preferences window).
    if (header != nullptr)
    {
        header->onLeftLogoClicked = [this]
        { showAboutBox(); };
        header->onRightLogoClicked = [this]
        { showAboutBox(); };
    }

    // The settings, in this order.
    tapTempoHidden = userPreference (product, "hideTapTempo", "0") == "1";
    // "0" means dark and "1" light, here and in the instance's "theme" value. With no preference
    // saved the default is light.
    defaultThemeIsDark = userPreference (product, "defaultTheme", "1") == "0";

    const juce::String themeDefault = defaultThemeIsDark ? "0" : "1";
    const auto storedTheme = instancePreferences != nullptr ? instancePreferences->values.getValue ("theme", themeDefault)
                                                            : themeDefault;
    // Any stored value other than "0" gives the light theme.
    themeIsDark = storedTheme == "0";
    // The panel's next refresh shows the note menus of the style.
    controlsPanel->syncTimesAsNotes = userPreference (product, "syncTimesStyle", "") == "1";
    // The flags go up after the style is set, so that the timer callback which clears them finds
    // the new style.
    controlsPanel->syncChanged.exchange (true);
    controlsPanel->filterSyncChanged.exchange (true);

    auto preferences = std::make_unique<CorValePrefsComp> (*this);
    // A plain pointer is kept because ownership moves to the tabs below; it is cleared again if
    // there are no tabs to take the panel.
    preferencesPanel = preferences.get();

    auto tips = std::make_unique<brevin::TipsComponent>();
    for (auto* tip : { modulationRateTip, freeModeTip, delayTimesTip })
        tips->addTip (TRANS (tip), true);
    tipsPanel = tips.get();

    if (auto* tabs = windowsHolder->preferencesTabs.get())
    {
        // Takes ownership of the panel: the true passed to addTab makes the tabbed component
        // delete it.
        const auto addTab = [tabs] (const juce::String& name, juce::Component* panel)
        {
            panel->setLookAndFeel (&tabs->getLookAndFeel());
            tabs->addTab (TRANS (name), juce::Colour (0xffd3d3d3), panel, true, -1);

            for (int i = 0; i < tabs->getNumTabs(); ++i)
                if (auto* button = tabs->getTabbedButtonBar().getTabButton (i))
                    button->setTriggeredOnMouseDown (true);
        };

        // release() leaves the pointer null, which is how the checks below tell that the tabs took
        // the panel.
        addTab ("Preferences", preferences.release());
        addTab ("Tips", tips.release());
    }

    // Without a preferences window the panels go here.
    if (preferences != nullptr)
        preferencesPanel = nullptr;
    if (tips != nullptr)
        tipsPanel = nullptr;

    // The first size: the instance's, else the user's default, else 900 x 450, each side on
    // its own.
    const auto width = firstSize (product.pluginEditorWidth(), userPreference (product, "defaultWidth", "-1"), defaultWidth);
    const auto height = firstSize (product.pluginEditorHeight(), userPreference (product, "defaultHeight", "-1"),
                                   defaultHeight);
    // Runs resized() synchronously, which uses the background without a null check, so the
    // background must exist by now.
    setSize (width, height);

    // Needs the controls panel and its filter-type menu. It also writes the theme back to the
    // instance, so a default taken from the user's preferences becomes the instance's own value.
    applyTheme (themeIsDark);
}

CorvaleAudioProcessorEditor::~CorvaleAudioProcessorEditor()
{
    // The panel first: the widgets among its children stay with the shell, without a parent.
    if (controlsPanel != nullptr)
        controlsPanel->setLookAndFeel (nullptr);
    // Destroyed here and not with the other members, so that the look-and-feels its controls use
    // still exist while it goes.
    controlsPanel.reset();

    // A component must not point to a look-and-feel that has been destroyed, so each one set in
    // build() is taken back before the members go.
    setLookAndFeel (nullptr);
    resetWidgetLookAndFeels();

    if (header != nullptr)
        header->setLookAndFeel (&headerLookAndFeel);
    if (footer != nullptr)
        footer->setLookAndFeel (&headerLookAndFeel);

    // The tabs' panels keep the tabbed component's look-and-feel, which the shell owns.
    removeChildComponent (&aboutBox);
    backgroundRegion.clear();
    background.reset();
}

//==============================================================================
void CorvaleAudioProcessorEditor::paint (juce::Graphics& g)
{
    // Fills just the strips that resized() left in the region: the side margins and the footer's
    // band.
    g.setColour (juce::Colour (0xff000000));

    for (const auto& r : backgroundRegion)
        g.fillRect (r);
}

void CorvaleAudioProcessorEditor::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    editorLookAndFeel.referenceHeight = h;
    editorLookAndFeel.referenceWidth = w;

    const auto headerHeight = EditorLayout::headerHeightFor (h);
    const auto footerHeight = EditorLayout::footerHeightFor (h);
    // Leaves a 10 pixel margin on each side: a width of 900 gives a panel of 880 starting at x =
    // 10.
    const auto panelWidth = w - 20;
    const auto panelHeight = h - headerHeight - footerHeight;

    aboutBox.setBounds (0, 0, w, h);

    layout = EditorLayout::compute (panelWidth, panelHeight);

    // In a very low window the header takes the height first and the footer gets what remains.
    // With h = 30 and a header height of 40, the header gets 30 and the footer 0.
    const auto hh = juce::jmin (h, headerHeight);
    const auto fh = juce::jmin (h - hh, footerHeight);
    const juce::Rectangle<int> headerArea (0, 0, w, hh);

    if (header != nullptr)
        header->setBounds (headerArea);
    if (footer != nullptr)
        footer->setBounds (0, h - fh, w, fh);

    const juce::Rectangle<int> panelArea (10, headerHeight, juce::jmax (0, panelWidth), juce::jmax (0, panelHeight));
    background->setBounds (panelArea);
    if (controlsPanel != nullptr)
        controlsPanel->setBounds (panelArea);

    backgroundRegion.clear();
    backgroundRegion.add (getLocalBounds());
    backgroundRegion.subtract (panelArea);
    backgroundRegion.subtract (headerArea);
}

//==============================================================================
juce::String CorvaleAudioProcessorEditor::getReleaseNotesUrl()
{
    return CorvaleWebAddresses::getReleaseNotesUrl();
}

juce::String CorvaleAudioProcessorEditor::getProductPageUrl()
{
    return CorvaleWebAddresses::getProductPageUrl();
}

brevin::EditorSetup::SizeLimits CorvaleAudioProcessorEditor::getSizeLimits()
{
    // Both pairs are 2:1, matching getAspectRatio(); change them together.
    return { 636, 318, 1600, 800 };
}

double CorvaleAudioProcessorEditor::getAspectRatio()
{
    return 2.0;
}

void CorvaleAudioProcessorEditor::setWidgetsLocked (bool locked)
{
    PluginEditor::setWidgetsLocked (locked);

    // The list does not own the parts; one whose pointer has become null is skipped.
    for (auto& part : lockableParts)
        if (auto* component = part.getComponent())
            component->setEnabled (! locked);

    // The filter's controls are enabled only while unlocked with the filter on: the panel's next
    // refresh applies both.
    if (controlsPanel != nullptr)
        controlsPanel->filterActiveChanged.exchange (true);
}

// The part keeps its current enabled state until the next setWidgetsLocked() call.
void CorvaleAudioProcessorEditor::addLockablePart (juce::Component& part)
{
    lockableParts.add (&part);
}

void CorvaleAudioProcessorEditor::setLookAndFeelsFlag (bool hiRes)
{
    for (auto* own : std::initializer_list<brevin::BrevinLookAndFeel*> {
             &darkTogglesLookAndFeel, &lightTogglesLookAndFeel, &noteMenusLookAndFeel, &filterTypeButtonLookAndFeel,
             &numberSlidersLookAndFeel, &fixedTogglesLookAndFeel, &editorLookAndFeel, &pluginHeaderLookAndFeel })
        own->hiResDisplay = hiRes;

    repaint();
}

// Saves the choice, recolours the look-and-feels, then tells the components. build() calls it too,
// once the panel exists.
void CorvaleAudioProcessorEditor::applyTheme (bool isDark)
{
    themeIsDark = isDark;

    if (instancePreferences != nullptr)
    {
        instancePreferences->values.set ("theme", isDark ? "0" : "1");
        instancePreferences->sendStateChanged();
    }

    const auto flag = isDark ? darkTheme : lightTheme;
    setThemeColours (editorLookAndFeel, flag);

    // Read back after the theme's colours are set, so both header look-and-feels follow the new
    // theme and not the previous one.
    const auto accent = editorLookAndFeel.findColour (brevin::barAccentColourId);
    brevin::BrevinFlatLookAndFeel::setAccentColour (headerLookAndFeel, accent);
    brevin::BrevinFlatLookAndFeel::setAccentColour (pluginHeaderLookAndFeel, accent);

    setThemeColours (numberSlidersLookAndFeel, flag);
    setThemeColours (noteMenusLookAndFeel, flag);
    setThemeColours (filterTypeButtonLookAndFeel, flag);

    // The filter-type menu's button and text, set on the widget itself.
    auto& typeMenu = *controlsPanel->filterTypeMenu;
    // White at about 5% opacity (0x0d of 255) on dark, black at 40% (0x66) on light.
    typeMenu.setColour (brevin::buttonsDropDownListButtonColourId,
                        isDark ? juce::Colour (0x0dffffff) : juce::Colour (0x66000000));
    typeMenu.setColour (brevin::buttonsDropDownListTextColourId,
                        juce::Colours::lightgrey.darker (isDark ? 0.3f : 0.1f));

    controlsPanel->setWidgetsLookAndFeel (isDark ? &darkTogglesLookAndFeel : &lightTogglesLookAndFeel);

    // Changing a look-and-feel's colours notifies no component, so this comes last to make them
    // all pick up the new ones.
    sendLookAndFeelChange();
}

// Takes effect at the panel's next timer tick, within about 50 ms. It does not write the user's
// "syncTimesStyle" preference, which build() reads.
void CorvaleAudioProcessorEditor::setSyncTimesAsNotes (bool asNotes)
{
    controlsPanel->syncTimesAsNotes = asNotes;
    controlsPanel->syncChanged.exchange (true);
    controlsPanel->filterSyncChanged.exchange (true);
}

bool CorvaleAudioProcessorEditor::getSyncTimesAsNotes() const noexcept
{
    return controlsPanel->syncTimesAsNotes;
}

void CorvaleAudioProcessorEditor::showAboutBox()
{
    aboutBox.setVisible (true);
    // Passing false brings the box forward without taking the keyboard focus.
    aboutBox.toFront (false);
}
