#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace brevin
{

/** One row of a ButtonsListBox: a button filling the row, a tick box (kind 0) or a text button
    that toggles on click (kind 1), with a 120 ms hover and press fade. A click on the button
    selects or deselects the row in the enclosing box's list.
*/
class ButtonListBoxComponent : public juce::Component,
                               public juce::Button::Listener
{
public:
    ButtonListBoxComponent (int rowKind, const juce::String& name);
    ~ButtonListBoxComponent() override;

    void resized() override;
    void buttonClicked (juce::Button*) override;

    /** Does nothing: the selection follows clicks only. */
    void buttonStateChanged (juce::Button*) override;

    juce::Button& getButton() noexcept { return *button; }
    int getRowKind() const noexcept { return rowKind; }

    /** The row the component shows, -1 until the list first gives it one. */
    int row = -1;

    /** The fade length of the rows' buttons. */
    static constexpr int fadeDurationMs = 120;

private:
    std::unique_ptr<juce::Button> button;
    const int rowKind;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonListBoxComponent)
};

} // namespace brevin
