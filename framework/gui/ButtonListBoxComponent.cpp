/*
 * Builds one list row around a single fading button that fills it. A click travels from the button
 * through buttonClicked to the enclosing ButtonsListBox, which is looked up among the parents at
 * that moment, so a row outside a box ignores clicks.
 */
#include "framework/gui/ButtonListBoxComponent.h"

#include "framework/gui/AnimatedComponent.h"
#include "framework/gui/ButtonsListBox.h"

namespace brevin
{

namespace
{
template <class ButtonType>
std::unique_ptr<juce::Button> makeAnimatedButton (const juce::String& name)
{
    auto button = std::make_unique<AnimatedComponent<ButtonType>> (name);
    button->animator.attachTo (button.get(), ButtonListBoxComponent::fadeDurationMs, true);
    return button;
}
} // namespace

ButtonListBoxComponent::ButtonListBoxComponent (int kind, const juce::String& name)
    : rowKind (kind)
{
    if (rowKind == ButtonsListBoxModel::textButtonRows)
    {
        button = makeAnimatedButton<juce::TextButton> (name);
        // A TextButton does not toggle on clicks by default; a ToggleButton does, so the other
        // branch needs no such call.
        button->setClickingTogglesState (true);
    }
    else
    {
        button = makeAnimatedButton<juce::ToggleButton> (name);
    }

    button->addListener (this);
    addAndMakeVisible (*button);
}

ButtonListBoxComponent::~ButtonListBoxComponent()
{
    button->removeListener (this);
}

void ButtonListBoxComponent::resized()
{
    button->setBounds (getLocalBounds());
}

void ButtonListBoxComponent::buttonClicked (juce::Button* clicked)
{
    if (clicked != button.get())
        return;

    // JUCE flips the toggle state before it tells listeners, so clicking an unticked row passes
    // true here.
    if (auto* box = findParentComponentOfClass<ButtonsListBox>())
        box->rowButtonClicked (row, button->getToggleState());
}

void ButtonListBoxComponent::buttonStateChanged (juce::Button*) {}

} // namespace brevin
