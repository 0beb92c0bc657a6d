/*
 * Hosts the dialog as content the window does not own and hides itself when the dialog reports the
 * end. Each visibility change, hiding included, resets the dialog to its edit panel.
 */
#include "framework/editor/SavePresetWindow.h"

namespace brevin
{

SavePresetWindow::SavePresetWindow (PresetFileManager& manager, int iconFolderStyle, const juce::String& title,
                                    juce::Colour backgroundColour, juce::Component* owner)
    : NonModalTopWindow (title, backgroundColour, nullptr, nullptr, true, nullptr),
      component (manager, iconFolderStyle)
{
    setDropShadowEnabled (true);
    content = &component;
    setContentNonOwned (&component, resizeToFitContent);
    ownerComponent = owner;
    setResizable (true, false);
    setResizeLimits (240, 200, 2000, 2000);
    component.addListener (this);
}

SavePresetWindow::~SavePresetWindow()
{
    component.removeListener (this);
    // The dialog is a member and dies before the base class destructor runs, so the window must
    // let go of it here.
    clearContentComponent();
}

void SavePresetWindow::visibilityChanged()
{
    NonModalTopWindow::visibilityChanged();

    component.panelState = SavePresetComponent::editPanel;
    // Stopped before the bounds are set, or a running slide would move the panel again. Zero
    // height marks it closed for the dialog's resized().
    component.panelAnimator.cancelAnimation (component.createBankPanel.get(), false);
    component.createBankPanel->setBounds (0, component.getHeight(), component.getWidth(), 0);
    component.setPanelState();

    if (component.isShowing())
        component.nameEditor.grabKeyboardFocus();
}

void SavePresetWindow::savePresetFinished (SavePresetComponent*)
{
    showWindow (false);
}

} // namespace brevin
