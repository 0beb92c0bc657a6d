#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace brevin
{

class PluginEditor;
class PluginProcessor;

/** The owner of the editor's auxiliary windows: each one a hidden child of the editor (never
    a desktop window), opened by the header's and footer's commands and by the shell.

    It holds the preferences window, which the shell opens from the bars: a window inside the
    editor showing a tabbed component that the product fills with its panels. The save,
    browse, freezer and confirmation windows join it, each registered with addWindow so that
    the shell gives it its look-and-feel and the holder keeps it sized with the editor.

    The holder listens to the editor's resizes itself: a window with a constrainer has its
    bounds re-applied through it, and the preferences window takes its fractions of the
    editor's size again (when they are set), moving by half of the change of its far edges.

    The members are public: the bars and the product's editor read, fill and size the windows
    directly. Message thread.
*/
class PluginWindowsHolder : private juce::ComponentListener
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

    /** Builds the windows as hidden children of the editor, and listens to its resizes. */
    PluginWindowsHolder (PluginEditor& editor, PluginProcessor& processor);

    /** Stops listening to the editor; each window goes before its content. */
    ~PluginWindowsHolder() override;

    /** Registers a window: it becomes a hidden child of the editor. */
    void addWindow (juce::Component& window);

    /** Opens the preferences window on a tab (the first when the index is not one of its
        tabs), hiding the other windows first. With its ratio set, the window takes those
        fractions of the editor's size (through its constrainer when it has one); otherwise it
        is 350 x 250. It keeps its position.
    */
    void showPreferencesWindow (int tabIndex);

    /** Shows or hides a window of the holder. */
    static void showWindow (juce::Component& window, bool show);

    //==============================================================================
    static constexpr int defaultPreferencesWidth = 350;
    static constexpr int defaultPreferencesHeight = 250;

    /** Set by the product after the shell is built. */
    SizeRatio preferencesWindowRatio;

    PluginEditor& editor;
    PluginProcessor& processor;

    /** Every registered window, in registration order. */
    juce::Array<juce::Component::SafePointer<juce::Component>> windows;

    // The presets browser, save-preset, freezer, confirmation and MIDI-mapping windows come
    // here, in that order, each after its content.

    /** Filled by the product with its preference panels. */
    std::unique_ptr<juce::TabbedComponent> preferencesTabs;
    std::unique_ptr<juce::DocumentWindow> preferencesWindow;

private:
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;

    /** The window at the fractions of the editor's size, through its constrainer when it has
        one; its position stays.
    */
    void applyRatio (juce::Component& window, SizeRatio ratio);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginWindowsHolder)
};

} // namespace brevin
