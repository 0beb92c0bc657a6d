#pragma once

#include "framework/gui/PresetInfoLookAndFeelMethods.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

class PresetFileManager;

/** The panel under the preset list of every tab of the presets browser: the name, the bank,
    the author and the description of one preset, each under a caption, in disabled text
    editors (they never take the keyboard focus; the description's wraps its lines).

    The owners write the four editors (showPreset, showNothing) when a preset is loaded,
    selected or hovered; each write is followed by one re-layout on the message thread.
*/
class PresetInfoComponent : public juce::Component,
                            public juce::AsyncUpdater
{
public:
    using BrevinLookAndFeelMethods = PresetInfoLookAndFeelMethods;

    PresetInfoComponent();
    ~PresetInfoComponent() override;

    /** Shows the preset of a full path: its name and bank from the path, its author and
        description from the file when manager accepts it as a preset (else the placeholders).
    */
    void showPreset (const PresetFileManager* manager, const juce::String& path);

    /** "-", "-", "-" and an empty description. */
    void showNothing();

    /** Gives the eight texts a plain font of this height. */
    void setTextHeight (int height);

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    void colourChanged() override;
    void lookAndFeelChanged() override { colourChanged(); }
    void handleAsyncUpdate() override;

    //==============================================================================
    const juce::String namePlaceholder { "-" };
    const juce::String bankPlaceholder { "-" };
    const juce::String authorPlaceholder { "-" };
    const juce::String descriptionPlaceholder;

    juce::Label nameLabel;
    juce::TextEditor nameEditor;
    juce::Label bankLabel;
    juce::TextEditor bankEditor;
    juce::Label authorLabel;
    juce::TextEditor authorEditor;
    juce::Label descriptionLabel;
    juce::TextEditor descriptionEditor;

private:
    void show (const juce::String& name, const juce::String& bank, const juce::String& author, const juce::String& description);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetInfoComponent)
};

/** The author of the preset file of path, when manager accepts the file as one of its presets;
    else empty.
*/
juce::String readPresetAuthor (const PresetFileManager* manager, const juce::String& path);

/** The description of the preset file of path, likewise. */
juce::String readPresetDescription (const PresetFileManager* manager, const juce::String& path);

} // namespace brevin
