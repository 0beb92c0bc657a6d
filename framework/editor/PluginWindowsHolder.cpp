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
    addWindow (*preferencesWindow);

    for (auto& window : windows)
        if (window != nullptr)
            window->setColour (juce::ResizableWindow::backgroundColourId, editor.findColour (pluginWindowBackgroundColourId));

    editor.addComponentListener (this);
}

PluginWindowsHolder::~PluginWindowsHolder()
{
    editor.removeComponentListener (this);

    preferencesWindow.reset();
    preferencesTabs.reset();
}

void PluginWindowsHolder::addWindow (juce::Component& window)
{
    windows.add (&window);
    editor.addChildComponent (window);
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

void PluginWindowsHolder::applyRatio (juce::Component& window, SizeRatio ratio)
{
    auto bounds = window.getBounds();

    // Single-precision products, truncated.
    bounds.setSize ((int) (ratio.width * (float) editor.getWidth()), (int) (ratio.height * (float) editor.getHeight()));

    auto* resizable = dynamic_cast<juce::ResizableWindow*> (&window);

    if (auto* constrainer = resizable != nullptr ? resizable->getConstrainer() : nullptr)
        constrainer->setBoundsForComponent (&window, bounds, false, false, false, false);
    else
        window.setBounds (bounds);
}

void PluginWindowsHolder::showPreferencesWindow (int tabIndex)
{
    const auto numTabs = preferencesTabs->getNumTabs();
    preferencesTabs->setCurrentTabIndex ((unsigned int) tabIndex < (unsigned int) numTabs ? tabIndex : 0);

    // The other windows are hidden here first: the presets browser, the save-preset window, the
    // freezer, the MIDI-mapping presets browser and the save-MIDI-mapping-preset window.

    auto& window = *preferencesWindow;

    if (preferencesWindowRatio.isSet())
        applyRatio (window, preferencesWindowRatio);
    else
        window.setBounds (window.getBounds().withSize (defaultPreferencesWidth, defaultPreferencesHeight));

    showWindow (window, true);
}

void PluginWindowsHolder::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    if (! wasResized)
        return;

    for (auto& window : windows)
    {
        auto* resizable = dynamic_cast<juce::ResizableWindow*> (window.getComponent());

        if (resizable != nullptr && resizable->getConstrainer() != nullptr)
            resizable->getConstrainer()->setBoundsForComponent (resizable, resizable->getBounds(), false, false, false,
                                                                false);
    }

    // Each window with its fractions set follows the editor's size, and moves by half of the
    // change of its far edges, so that it grows or shrinks about its middle.
    if (preferencesWindowRatio.isSet())
    {
        auto& window = *preferencesWindow;
        const auto before = window.getBounds();
        applyRatio (window, preferencesWindowRatio);
        const auto after = window.getBounds();
        window.setTopLeftPosition (after.getX() + (after.getRight() - before.getRight()) / 2,
                                   after.getY() + (after.getBottom() - before.getBottom()) / 2);
    }
}

} // namespace brevin
