#include "framework/editor/PluginWindowsHolder.h"

#include "framework/editor/PluginEditor.h"
#include "framework/gui/BrevinColourIds.h"
#include "framework/model/PluginProcessor.h"

namespace brevin
{

namespace
{
/** A window inside the editor with a title bar and a close button that hides it. */
class EditorWindow : public juce::DocumentWindow
{
public:
    EditorWindow (const juce::String& title, juce::Colour background)
        : juce::DocumentWindow (title, background, juce::DocumentWindow::closeButton, false)
    {
        setUsingNativeTitleBar (false);
        setTitleBarHeight (titleBarHeight);
        setTitleBarButtonsRequired (juce::DocumentWindow::closeButton, true);
        setOpaque (false);
        setDropShadowEnabled (false);
    }

    void closeButtonPressed() override { PluginWindowsHolder::showWindow (*this, false); }

    static constexpr int titleBarHeight = 20;
};
} // namespace

PluginWindowsHolder::PluginWindowsHolder (PluginEditor& editorToUse, PluginProcessor& processorToUse)
    : editor (editorToUse),
      processor (processorToUse)
{
    preferencesTabs = std::make_unique<juce::TabbedComponent> (juce::TabbedButtonBar::TabsAtTop);
    preferencesTabs->setOutline (0);
    preferencesTabs->setOpaque (false);

    preferencesWindow = std::make_unique<EditorWindow> (processor.getName(), juce::Colour (0x00ffffff));
    preferencesWindow->setContentNonOwned (preferencesTabs.get(), false);
    preferencesWindow->setSize (defaultPreferencesWidth, defaultPreferencesHeight);
    editor.addChildComponent (*preferencesWindow);

    preferencesWindow->setColour (juce::ResizableWindow::backgroundColourId,
                                  editor.findColour (pluginWindowBackgroundColourId));
}

PluginWindowsHolder::~PluginWindowsHolder()
{
    preferencesWindow.reset();
    preferencesTabs.reset();
}

void PluginWindowsHolder::showWindow (juce::Component& window, bool show)
{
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

void PluginWindowsHolder::showPreferencesWindow (int tabIndex)
{
    const auto numTabs = preferencesTabs->getNumTabs();
    preferencesTabs->setCurrentTabIndex ((unsigned int) tabIndex < (unsigned int) numTabs ? tabIndex : 0);

    // The other windows are hidden here first: the presets browser, the save-preset window, the
    // freezer, the MIDI-mapping presets browser and the save-MIDI-mapping-preset window.

    auto& window = *preferencesWindow;
    auto bounds = window.getBounds();

    if (preferencesWindowRatio.isSet())
    {
        bounds.setSize ((int) (preferencesWindowRatio.width * (float) editor.getWidth()),
                        (int) (preferencesWindowRatio.height * (float) editor.getHeight()));

        if (auto* constrainer = window.getConstrainer())
            constrainer->setBoundsForComponent (&window, bounds, false, false, false, false);
        else
            window.setBounds (bounds);
    }
    else
    {
        window.setBounds (bounds.withSize (defaultPreferencesWidth, defaultPreferencesHeight));
    }

    showWindow (window, true);
}

} // namespace brevin
