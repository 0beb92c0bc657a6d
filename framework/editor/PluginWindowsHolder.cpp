/*
 * Builds the editor's secondary windows once, adds them to the editor hidden, and from then on
 * only sizes, shows and hides them. The show methods end in openWindow, which takes the size from
 * a ratio of the editor's size when one is set, else from a default. When the editor is resized,
 * the same ratios, the constrainers, the title bars and the tab bars are applied again. An answer
 * in the confirmation dialog comes back here and may overwrite the preset file at pendingSavePath.
 * A custom browser factory must be set before the holder is constructed, because the browsers are
 * made in the constructor.
 */
#include "framework/editor/PluginWindowsHolder.h"

#include "framework/editor/PluginEditor.h"
#include "framework/editor/PresetsBrowserTabbedComponent.h"
#include "framework/gui/BrevinColourIds.h"
#include "framework/model/PluginProcessor.h"
#include "framework/model/PresetFileManager.h"

#include <array>

namespace brevin
{

namespace
{
// One factory for all holders in the process. Being a static inside a function, it is constructed
// at first use, so static initialisers in other source files may set it whatever order they run
// in.
PluginWindowsHolder::BrowserFactory& browserFactory()
{
    static PluginWindowsHolder::BrowserFactory factory;
    return factory;
}

constexpr juce::uint32 windowColour = 0x00ffffff;
constexpr juce::uint32 confirmColour = 0xffd3d3d3;
constexpr int presetsIconStyle = 2;
constexpr int midiIconStyle = 3;
constexpr int presetsBrowserTabs = 15;
constexpr int midiBrowserTabs = 12;

// In the order top, left, bottom, right: how many pixels of a window must stay inside when it is
// pushed over that edge. A window 400 high may go 100 above the top, leaving 300; one 200 high may
// not pass the top at all.
const juce::BorderSize<int> usualOnscreenAmounts { 300, 30, 30, 30 };
} // namespace

void PluginWindowsHolder::setPresetsBrowserFactory (BrowserFactory factory)
{
    browserFactory() = std::move (factory);
}

// Returns a component in every case, so the window has content to show: an empty one without a
// manager, else the factory's. A factory that returns null declines, and the framework's own
// browser is used.
std::unique_ptr<juce::Component> PluginWindowsHolder::makeBrowser (PresetFileManager* manager, int iconFolderStyle,
                                                                   int tabFlags) const
{
    if (manager == nullptr)
        return std::make_unique<juce::Component>();

    if (browserFactory())
        if (auto browser = browserFactory() (*manager, iconFolderStyle, tabFlags))
            return browser;

    return std::make_unique<PresetsBrowserTabbedComponent> (manager, iconFolderStyle, tabFlags);
}

// The windows get their content as raw pointers while the holder owns both, so each content
// component is made before its window. Both of the processor's preset managers must exist by now,
// since the save windows take them by reference.
PluginWindowsHolder::PluginWindowsHolder (PluginEditor& editorToUse, PluginProcessor& processorToUse)
    : processor (processorToUse),
      editor (editorToUse),
      presetsManager (processorToUse.presetsManager.get())
{
    const auto name = processor.getName();

    // Save preset.
    savePresetWindow = std::make_unique<SavePresetWindow> (*presetsManager, presetsIconStyle, name + TRANS (" - Save Preset"),
                                                           juce::Colour (windowColour), &editor);
    setUpWindow (*savePresetWindow, saveConstrainer, defaultSaveWidth, defaultSaveHeight, usualOnscreenAmounts);
    savePresetWindow->setResizable (false, false);
    addWindow (*savePresetWindow);

    // Presets browser.
    presetsBrowser = makeBrowser (presetsManager, presetsIconStyle, presetsBrowserTabs);
    presetsBrowserWindow = std::make_unique<NonModalTopWindow> (name + TRANS (" - Presets Browser"), juce::Colour (windowColour),
                                                                presetsBrowser.get(), &editor, true, nullptr);
    setUpWindow (*presetsBrowserWindow, browserConstrainer, defaultBrowserWidth, defaultBrowserHeight, usualOnscreenAmounts);
    presetsBrowserWindow->setResizable (true, false);
    presetsBrowserWindow->setExtraBorder (juce::BorderSize<int> (5));
    addWindow (*presetsBrowserWindow);

    // The update-preset confirmation: placed by its caller, blocking the editor.
    confirmSaveDialog = std::make_unique<ConfirmDialogComponent> (TRANS ("Update preset with current settings") + "?",
                                                                  TRANS ("cancel"), TRANS ("ok"));
    confirmSaveWindow = std::make_unique<NonModalTopWindow> (TRANS ("Save Preset"), juce::Colour (confirmColour),
                                                             confirmSaveDialog.get(), nullptr, true, &editor);
    // Without title bar buttons, the question is answered through the dialog's own "cancel" and
    // "ok".
    confirmSaveWindow->setTitleBarButtonsRequired (0, false);
    setUpWindow (*confirmSaveWindow, confirmConstrainer, defaultConfirmWidth, defaultConfirmHeight, { 130, 300, 130, 300 });
    addWindow (*confirmSaveWindow);

    // Freezer.
    freezer = std::make_unique<PresetsFreezerComponent> (processor);
    freezerWindow = std::make_unique<NonModalTopWindow> (TRANS ("Freeze Parameters"), juce::Colour (windowColour), freezer.get(),
                                                         &editor, true, nullptr);
    setUpWindow (*freezerWindow, freezerConstrainer, defaultFreezerSize, defaultFreezerSize, usualOnscreenAmounts);
    addWindow (*freezerWindow);

    // The MIDI-mapping presets: save and browse, sharing the save constrainer.
    auto* midiManager = processor.midiPresetsManager.get();
    midiSavePresetWindow = std::make_unique<SavePresetWindow> (*midiManager, midiIconStyle, name + TRANS (" - Save MIDI Preset"),
                                                               juce::Colour (windowColour), &editor);
    setUpWindow (*midiSavePresetWindow, saveConstrainer, defaultSaveWidth, defaultSaveHeight, usualOnscreenAmounts);
    midiSavePresetWindow->setResizable (false, false);
    addWindow (*midiSavePresetWindow);

    midiPresetsBrowser = makeBrowser (midiManager, midiIconStyle, midiBrowserTabs);
    midiPresetsBrowserWindow = std::make_unique<NonModalTopWindow> (name + TRANS (" - MIDI Presets Browser"),
                                                                    juce::Colour (windowColour), midiPresetsBrowser.get(),
                                                                    &editor, true, nullptr);
    // Not done through setUpWindow, which would write the browser's default size into the shared
    // constrainer as the minimum, and so impose it on both save windows as well.
    midiPresetsBrowserWindow->setConstrainer (&saveConstrainer);
    midiPresetsBrowserWindow->setSize (defaultBrowserWidth, defaultBrowserHeight);
    midiPresetsBrowserWindow->setExtraBorder (juce::BorderSize<int> (10));
    addWindow (*midiPresetsBrowserWindow);

    // Preferences: filled by the product, blocking the editor, staying with the host.
    preferencesTabs = std::make_unique<AnimatedTabbedComponent> (juce::TabbedButtonBar::TabsAtTop);
    preferencesTabs->setOutline (0);
    preferencesTabs->setOpaque (false);
    preferencesWindow = std::make_unique<NonModalTopWindow> (name, juce::Colour (windowColour), preferencesTabs.get(), &editor,
                                                             false, &editor);
    setUpWindow (*preferencesWindow, preferencesConstrainer, defaultPreferencesWidth, defaultPreferencesHeight,
                 { 350, 350, 350, 350 });
    preferencesWindow->setExtraBorder ({ 0, 0, 2, 0 });
    addWindow (*preferencesWindow);

    confirmSaveDialog->addListener (this);
    editor.addComponentListener (this);

    // The colour is read from the editor once, here; this loop does not follow later changes of
    // the editor's colour.
    for (auto& window : windows)
        if (window != nullptr)
            window->setColour (juce::ResizableWindow::backgroundColourId, editor.findColour (pluginWindowBackgroundColourId));
}

PluginWindowsHolder::~PluginWindowsHolder()
{
    // Both registrations end first, while the editor and the dialog still exist, so that no
    // callback arrives among half-destroyed windows. Then each window is destroyed before the
    // component it shows, because it refers to that component without owning it.
    editor.removeComponentListener (this);
    confirmSaveDialog->removeListener (this);

    preferencesWindow.reset();
    preferencesTabs.reset();
    midiPresetsBrowserWindow.reset();
    midiPresetsBrowser.reset();
    midiSavePresetWindow.reset();
    confirmSaveWindow.reset();
    confirmSaveDialog.reset();
    freezerWindow.reset();
    freezer.reset();
    presetsBrowserWindow.reset();
    presetsBrowser.reset();
    savePresetWindow.reset();
}

// The given size becomes both the constrainer's minimum and the window's current size. A window
// set up here can therefore grow from its default size but not shrink below it through the
// constrainer, even when a ratio asks for less.
void PluginWindowsHolder::setUpWindow (NonModalTopWindow& window, juce::ComponentBoundsConstrainer& constrainer, int width,
                                       int height, juce::BorderSize<int> onscreen)
{
    constrainer.setMinimumSize (width, height);
    constrainer.setMinimumOnscreenAmounts (onscreen.getTop(), onscreen.getLeft(), onscreen.getBottom(), onscreen.getRight());
    window.setConstrainer (&constrainer);
    window.setSize (width, height);
}

void PluginWindowsHolder::addWindow (juce::Component& window)
{
    // The list does not own the window; its entries read null once a window is deleted, which the
    // loops over it allow for.
    windows.add (&window);
    editor.addChildComponent (window);

    // The windows that hide with the host ask the editor whether it is in front.
    if (auto* framework = dynamic_cast<NonModalTopWindow*> (&window))
    {
        // The test captures the activity by reference and nothing of this holder, so the activity
        // must outlive the window.
        auto& activity = editor.getHostActivity();
        framework->setForegroundTest ([&activity]
                                      { return activity.isHostInForeground(); });
    }
}

void PluginWindowsHolder::showWindow (juce::Component& window, bool show)
{
    if (auto* framework = dynamic_cast<NonModalTopWindow*> (&window))
    {
        framework->showWindow (show);
        return;
    }

    // A plain component has no showing logic of its own. It is enabled before it appears, and one
    // already visible is just brought to the front with the keyboard focus.
    if (show)
    {
        if (! window.isVisible())
        {
            window.setEnabled (true);
            window.setVisible (true);
        }

        window.toFront (true);
    }
    else
    {
        window.setVisible (false);
    }
}

// The first button is "cancel", so only the second one saves. The window is hidden after either
// answer. An empty or relative pendingSavePath writes nothing, since juce::File needs an absolute
// path.
void PluginWindowsHolder::confirmDialogButtonClicked (ConfirmDialogComponent* dialog, bool firstButtonClicked)
{
    if (dialog != confirmSaveDialog.get())
        return;

    confirmSaveWindow->showWindow (false);

    // "ok": the preset bar named the current preset; the manager writes only inside the user
    // folder, and a failed save is not reported.
    if (! firstButtonClicked && juce::File::isAbsolutePath (pendingSavePath))
        presetsManager->savePresetFile (juce::File (pendingSavePath));
}

void PluginWindowsHolder::applyRatio (juce::Component& window, SizeRatio ratio)
{
    const auto before = window.getBounds();
    // Fractions of a pixel are cut off: with an editor of 1000 x 600, a ratio of 0.5 x 0.25 asks
    // for 500 x 150.
    auto bounds = before.withSize ((int) (ratio.width * (float) editor.getWidth()), (int) (ratio.height * (float) editor.getHeight()));

    auto* resizable = dynamic_cast<juce::ResizableWindow*> (&window);

    // The four false flags say that no edge is being dragged, but the constrainer still enforces
    // its size limits. With a minimum width of 300, a ratio that asks for 200 gives 300, which is
    // why the bounds are read back afterwards.
    if (auto* constrainer = resizable != nullptr ? resizable->getConstrainer() : nullptr)
        constrainer->setBoundsForComponent (&window, bounds, false, false, false, false);
    else
        window.setBounds (bounds);

    const auto after = window.getBounds();
    window.setTopLeftPosition (after.getX() + (after.getRight() - before.getRight()) / 2,
                               after.getY() + (after.getBottom() - before.getBottom()) / 2);
}

// The size is set anew at each opening, so a size the user dragged earlier is not kept. It is set
// before showing, so that the window does not appear at its old size first.
void PluginWindowsHolder::openWindow (NonModalTopWindow& window, SizeRatio ratio, int defaultWidth, int defaultHeight)
{
    if (ratio.isSet())
        applyRatio (window, ratio);
    else
        window.setSize (defaultWidth, defaultHeight);

    window.showWindow (true);
}

void PluginWindowsHolder::showFreezerWindow()
{
    openWindow (*freezerWindow, freezerWindowRatio, defaultFreezerSize, defaultFreezerSize);
}

void PluginWindowsHolder::showSavePresetWindow()
{
    openWindow (*savePresetWindow, saveWindowRatio, defaultSaveWidth, defaultSaveHeight);
}

void PluginWindowsHolder::showMidiSavePresetWindow()
{
    openWindow (*midiSavePresetWindow, saveWindowRatio, defaultSaveWidth, defaultSaveHeight);
}

void PluginWindowsHolder::showPresetsBrowserWindow()
{
    // The user may resize the browser only while no ratio is set; with one, the next editor resize
    // would override the dragged size.
    presetsBrowserWindow->setResizable (! browserWindowRatio.isSet(), false);
    openWindow (*presetsBrowserWindow, browserWindowRatio, defaultBrowserWidth, defaultBrowserHeight);
}

void PluginWindowsHolder::showMidiPresetsBrowserWindow()
{
    midiPresetsBrowserWindow->setResizable (! browserWindowRatio.isSet(), false);
    openWindow (*midiPresetsBrowserWindow, browserWindowRatio, defaultBrowserWidth, defaultBrowserHeight);
}

void PluginWindowsHolder::showPreferencesWindow (int tabIndex)
{
    const auto numTabs = preferencesTabs->getNumTabs();
    // The unsigned comparison catches negative indexes too, as -1 turns into a huge number. With
    // three tabs, 2 selects the last one, while 3 and -1 both select the first.
    preferencesTabs->setCurrentTabIndex ((unsigned int) tabIndex < (unsigned int) numTabs ? tabIndex : 0);

    for (auto* other : std::initializer_list<NonModalTopWindow*> { presetsBrowserWindow.get(), savePresetWindow.get(), freezerWindow.get(),
                                                                   midiPresetsBrowserWindow.get(), midiSavePresetWindow.get() })
        other->showWindow (false);

    openWindow (*preferencesWindow, preferencesWindowRatio, defaultPreferencesWidth, defaultPreferencesHeight);
}

void PluginWindowsHolder::componentMovedOrResized (juce::Component& component, bool, bool wasResized)
{
    // A mere move changes nothing here, because the sizes below depend on the editor's size and
    // not on its place.
    if (&component != &editor || ! wasResized)
        return;

    for (auto& window : windows)
    {
        auto* resizable = dynamic_cast<juce::ResizableWindow*> (window.getComponent());

        if (resizable == nullptr)
            continue;

        // The bounds are passed in unchanged: the call is there to pull back a window that breaks
        // the limits now that the editor has a new size.
        if (auto* constrainer = resizable->getConstrainer())
            constrainer->setBoundsForComponent (resizable, resizable->getBounds(), false, false, false, false);

        // A ratio of zero leaves the title bars as they are. With 0.05, an editor 600 high gives
        // 30 pixels, while one 300 high would give 15 and gets the minimum of 20.
        if (titleBarHeightRatio > 0.0f)
            if (auto* document = dynamic_cast<juce::DocumentWindow*> (resizable))
            {
                // Lays the window out again.
                document->setTitleBarHeight (juce::jmax (20, juce::roundToInt ((float) editor.getHeight() * titleBarHeightRatio)));
            }
    }

    // Windows that share a ratio stand together; a null entry fills the second place where there
    // is only one, and the loop skips it.
    struct SizedWindows
    {
        SizeRatio ratio;
        std::array<juce::Component*, 2> windows;
    };

    const std::array<SizedWindows, 5> sized { {
        { preferencesWindowRatio, { preferencesWindow.get(), nullptr } },
        { freezerWindowRatio, { freezerWindow.get(), nullptr } },
        { saveWindowRatio, { savePresetWindow.get(), midiSavePresetWindow.get() } },
        { browserWindowRatio, { presetsBrowserWindow.get(), midiPresetsBrowserWindow.get() } },
        { confirmWindowRatio, { confirmSaveWindow.get(), nullptr } },
    } };

    // Runs after the constrainer pass, so a window with a ratio ends at its ratio size rather than
    // at the size it had before.
    for (const auto& group : sized)
        if (group.ratio.isSet())
            for (auto* window : group.windows)
                if (window != nullptr)
                    applyRatio (*window, group.ratio);

    if (tabBarDepthRatio > 0.0f)
    {
        const int depth = juce::roundToInt ((float) editor.getHeight() * tabBarDepthRatio);

        // The browsers are held as plain components and may come from the factory or be empty, so
        // the cast picks out those that really have tabs and gives null for the others.
        for (auto* tabs : { dynamic_cast<juce::TabbedComponent*> (preferencesTabs.get()),
                            dynamic_cast<juce::TabbedComponent*> (midiPresetsBrowser.get()),
                            dynamic_cast<juce::TabbedComponent*> (presetsBrowser.get()) })
            if (tabs != nullptr && tabs->getTabBarDepth() != depth)
                tabs->setTabBarDepth (depth);
    }
}

} // namespace brevin
