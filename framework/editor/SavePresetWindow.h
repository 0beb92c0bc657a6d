#pragma once

#include "framework/editor/NonModalTopWindow.h"
#include "framework/editor/SavePresetComponent.h"

namespace brevin
{

class PresetFileManager;

/** A framework window holding a save-preset dialog over one presets manager: it hides when
    the dialog is finished, and opens each time on the edit panel with the create-bank panel
    closed and the keyboard focus in the name field. The fields keep their text between
    openings. It hides with the host and blocks nothing. Message thread.
*/
class SavePresetWindow : public NonModalTopWindow,
                         public SavePresetComponentListener
{
public:
    SavePresetWindow (PresetFileManager& manager, int iconFolderStyle, const juce::String& title,
                      juce::Colour backgroundColour, juce::Component* ownerComponent);
    ~SavePresetWindow() override;

    SavePresetComponent& getSavePresetComponent() noexcept { return component; }

    void visibilityChanged() override;
    void savePresetFinished (SavePresetComponent*) override;

private:
    SavePresetComponent component;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SavePresetWindow)
};

} // namespace brevin
