#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace brevin
{

class PluginEditor;
class PluginProcessor;

/** The owner of the editor's auxiliary windows: each one a hidden child of the editor (never
    a desktop window), opened by the header's and footer's commands and by the shell.

    This holds the preferences window, which the shell opens from the bars: a window inside the
    editor showing a tabbed component that the product fills with its panels. The save, browse,
    freezer and confirmation windows join it here, each in its place below.

    The members are public: the bars and the product's editor read, fill and size the windows
    directly. Message thread.
*/
class PluginWindowsHolder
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

    /** Builds the windows as hidden children of the editor. */
    PluginWindowsHolder (PluginEditor& editor, PluginProcessor& processor);

    /** Each window goes before its content. */
    ~PluginWindowsHolder();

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

    // The presets browser, save-preset, freezer, confirmation and MIDI-mapping windows come
    // here, in that order, each after its content.

    /** Filled by the product with its preference panels. */
    std::unique_ptr<juce::TabbedComponent> preferencesTabs;
    std::unique_ptr<juce::DocumentWindow> preferencesWindow;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginWindowsHolder)
};

} // namespace brevin
