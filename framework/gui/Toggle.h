#pragma once

#include "framework/gui/PluginWidget.h"

namespace brevin
{

/** One button for a two-state parameter: latching (each click flips the value) or momentary
    (each click writes on, then off, as a trigger does), optionally inverted (on shows, and
    writes, the value 0).
*/
class Toggle : public PluginWidget,
               public juce::Button::Listener
{
public:
    /** A filled-path button named the identifier followed by "Button", drawn from the icon. */
    Toggle (PluginProcessor& processor, const juce::String& paramId, const juce::Path& icon, bool inverted);

    /** The given button (the Toggle owns it); a blank text button for none. */
    Toggle (PluginProcessor& processor, const juce::String& paramId, juce::TextButton* button, bool inverted);

    ~Toggle() override;

    /** Replaces (and deletes) the current button with this one (the Toggle owns it), latching,
        with transparent drawable-button backgrounds. A null button changes nothing.
    */
    void setButton (juce::Button* newButton, bool isInverted);

    /** Latching when true, momentary when false. */
    void setClickingTogglesState (bool shouldLatch);

    juce::Button* getButton() const noexcept { return button.get(); }
    bool isLatching() const noexcept { return latching; }
    bool isInverted() const noexcept { return inverted; }

    void resized() override;
    void colourChanged() override;
    void updateFromParam() override;

    /** One undo transaction and one host gesture: 1 then 0 (0 then 1 inverted) when momentary;
        the new state when latching (1 when it differs from inverted, else 0).
    */
    void buttonClicked (juce::Button*) override;

    /** On the Toggle and its button. */
    void setTooltip (const juce::String& newTooltip) override;

private:
    void forgetButton();

    juce::UndoManager* const undoManager;
    std::unique_ptr<juce::Button> button;
    bool latching = false;
    bool inverted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Toggle)
};

} // namespace brevin
