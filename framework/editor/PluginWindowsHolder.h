#pragma once

#include "framework/editor/NonModalTopWindow.h"
#include "framework/editor/PresetsFreezerComponent.h"
#include "framework/editor/SavePresetWindow.h"
#include "framework/gui/AnimatedTabbedComponent.h"
#include "framework/gui/ConfirmDialogComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace brevin
{

class PluginEditor;
class PluginProcessor;
class PresetFileManager;

/** The owner of the editor's auxiliary windows: save preset, presets browser, the update-preset
    confirmation, the parameter freezer, the MIDI-mapping save and browse windows and the
    preferences. Each one is a hidden child of the editor (never a desktop window), built with
    the editor, opened by the header's and footer's commands and by the shell.

    Their sizes follow fractions of the editor's size that the product sets (each pair counts
    only when both are above 0), never below each window's minimum, and their constrainers
    keep them inside the editor when it is resized. The confirmation saves the current preset
    to pendingSavePath when the user answers "ok". The windows that hide with the host ask the
    editor's host-activity seam.

    The members are public: the bars and the product's editor read, fill and size the windows
    directly. Message thread.
*/
class PluginWindowsHolder : private juce::ComponentListener,
                            public ConfirmDialogComponent::Listener
{
public:
    /** A window size as fractions of the editor's width and height; set only when both are
        above 0.
    */
    struct SizeRatio
    {
        float width = 0.0f;
        float height = 0.0f;

        bool isSet() const noexcept { return width > 0.0f && height > 0.0f; }
    };

    /** Makes the content of a presets-browser window: over a presets manager, with its folder
        icon style and its tab flags. Without one (or when it makes nothing), the windows hold
        the framework's PresetsBrowserTabbedComponent.
    */
    using BrowserFactory = std::function<std::unique_ptr<juce::Component> (PresetFileManager& manager, int iconFolderStyle, int tabFlags)>;

    /** The factory the holders use from now on; an empty one restores the framework's browser. */
    static void setPresetsBrowserFactory (BrowserFactory factory);

    /** Builds the windows as hidden children of the editor, and listens to its resizes and to
        the confirmation.
    */
    PluginWindowsHolder (PluginEditor& editor, PluginProcessor& processor);

    /** Stops listening; each window goes before its content. */
    ~PluginWindowsHolder() override;

    /** Registers a window: it becomes a hidden child of the editor. */
    void addWindow (juce::Component& window);

    /** The confirmation's answer: both hide it, "ok" also saves the presets manager's state to
        pendingSavePath.
    */
    void confirmDialogButtonClicked (ConfirmDialogComponent* dialog, bool firstButtonClicked) override;

    /** Opens the freezer by the opening rule (300 x 300 without fractions). */
    void showFreezerWindow();

    /** Opens the preferences window on a tab (the first when the index is not one of its
        tabs), hiding the other windows first, sized by the opening rule (350 x 250 without
        fractions).
    */
    void showPreferencesWindow (int tabIndex);

    /** The commands of the bars: each opens its window by the opening rule. The browsers are
        fixed in size while their fractions are set and resizable by their border otherwise.
    */
    void showSavePresetWindow();
    void showPresetsBrowserWindow();
    void showMidiSavePresetWindow();
    void showMidiPresetsBrowserWindow();

    /** The opening rule: with the fractions set, the window takes them of the editor's size
        (through its constrainer, moving by half of the change of its far edges); otherwise it
        gets its default size. Then it shows.
    */
    void openWindow (NonModalTopWindow& window, SizeRatio ratio, int defaultWidth, int defaultHeight);

    /** Shows or hides a window of the holder (NonModalTopWindow::showWindow for those). */
    static void showWindow (juce::Component& window, bool show);

    //==============================================================================
    static constexpr int defaultPreferencesWidth = 350;
    static constexpr int defaultPreferencesHeight = 250;
    static constexpr int defaultFreezerSize = 300;
    static constexpr int defaultSaveWidth = 450;
    static constexpr int defaultSaveHeight = 300;
    static constexpr int defaultBrowserWidth = 600;
    static constexpr int defaultBrowserHeight = 300;
    static constexpr int defaultConfirmWidth = 320;
    static constexpr int defaultConfirmHeight = 100;

    /** Set by the product after the shell is built. */
    float titleBarHeightRatio = 0.0f;
    SizeRatio preferencesWindowRatio;
    SizeRatio freezerWindowRatio;
    SizeRatio saveWindowRatio;
    SizeRatio browserWindowRatio;
    SizeRatio confirmWindowRatio;
    float tabBarDepthRatio = -1.0f;

    PluginProcessor& processor;
    PluginEditor& editor;
    PresetFileManager* const presetsManager;

    /** Every registered window, in registration order. */
    juce::Array<juce::Component::SafePointer<juce::Component>> windows;

    std::unique_ptr<SavePresetWindow> savePresetWindow;
    juce::ComponentBoundsConstrainer saveConstrainer;
    std::unique_ptr<juce::Component> presetsBrowser;
    std::unique_ptr<NonModalTopWindow> presetsBrowserWindow;
    juce::ComponentBoundsConstrainer browserConstrainer;
    std::unique_ptr<PresetsFreezerComponent> freezer;
    std::unique_ptr<NonModalTopWindow> freezerWindow;
    juce::ComponentBoundsConstrainer freezerConstrainer;
    juce::String pendingSavePath;
    std::unique_ptr<ConfirmDialogComponent> confirmSaveDialog;
    std::unique_ptr<NonModalTopWindow> confirmSaveWindow;
    juce::ComponentBoundsConstrainer confirmConstrainer;
    std::unique_ptr<SavePresetWindow> midiSavePresetWindow;
    std::unique_ptr<juce::Component> midiPresetsBrowser;
    std::unique_ptr<NonModalTopWindow> midiPresetsBrowserWindow;

    /** Filled by the product with its preference panels. */
    std::unique_ptr<AnimatedTabbedComponent> preferencesTabs;
    std::unique_ptr<NonModalTopWindow> preferencesWindow;
    juce::ComponentBoundsConstrainer preferencesConstrainer;

private:
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;

    /** The window at the fractions of the editor's size, through its constrainer when it has
        one, then moved by half of the change of its far edges.
    */
    void applyRatio (juce::Component& window, SizeRatio ratio);

    void setUpWindow (NonModalTopWindow& window, juce::ComponentBoundsConstrainer& constrainer, int width, int height,
                      juce::BorderSize<int> onscreen);

    std::unique_ptr<juce::Component> makeBrowser (PresetFileManager* manager, int iconFolderStyle, int tabFlags) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginWindowsHolder)
};

} // namespace brevin
