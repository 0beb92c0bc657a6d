/*
 * Ties one owned button to a two-state parameter. Both constructors and later swaps pass through
 * setButton, which does all the wiring. Clicks write the parameter in buttonClicked, and
 * updateFromParam shows its value on the button; both apply the inversion, so a change to one
 * needs the same change in the other.
 */
#include "framework/gui/Toggle.h"

#include "framework/gui/FilledPathButton.h"
#include "framework/model/PluginProcessor.h"

namespace brevin
{

Toggle::Toggle (PluginProcessor& processorToUse, const juce::String& paramId, const juce::Path& icon, bool isInverted)
    : PluginWidget (processorToUse, paramId),
      undoManager (&processorToUse.undoManager)
{
    setButton (new FilledPathButton (getParam()->id + "Button", icon), isInverted);
}

Toggle::Toggle (PluginProcessor& processorToUse, const juce::String& paramId, juce::TextButton* buttonToUse,
                bool isInverted)
    : PluginWidget (processorToUse, paramId),
      undoManager (&processorToUse.undoManager)
{
    // A toggle always has a button: a blank one stands in for none.
    setButton (buttonToUse != nullptr ? static_cast<juce::Button*> (buttonToUse) : new juce::TextButton(), isInverted);
}

Toggle::~Toggle()
{
    getParam()->removeListener (this);
    forgetButton();
    button.reset();
}

// Must run before the button is deleted or replaced. There is no button yet when a constructor
// first calls setButton.
void Toggle::forgetButton()
{
    if (button == nullptr)
        return;

    button->removeMouseListener (this);
    button->removeListener (this);
}

void Toggle::setButton (juce::Button* newButton, bool isInverted)
{
    // The current button has to be turned away here, since reset would delete the very object it
    // is given.
    if (newButton == nullptr || newButton == button.get())
        return;

    forgetButton();
    button.reset (newButton);
    addAndMakeVisible (*button);
    button->setBounds (getLocalBounds());

    button->setClickingTogglesState (true);
    latching = true;
    inverted = isInverted;

    button->setColour (juce::DrawableButton::backgroundColourId, juce::Colours::transparentBlack);
    button->setColour (juce::DrawableButton::backgroundOnColourId, juce::Colours::transparentBlack);

    getParam()->addListener (this);
    button->addMouseListener (this, false);
    button->addListener (this);
}

void Toggle::setClickingTogglesState (bool shouldLatch)
{
    button->setClickingTogglesState (shouldLatch);
    latching = shouldLatch;
}

void Toggle::resized()
{
    if (button != nullptr)
        button->setBounds (getLocalBounds());
}

void Toggle::colourChanged()
{
    // The false limits the lookup to this component and its look-and-feel, leaving out the
    // parents' colours.
    if (button != nullptr)
        button->setColour (juce::ToggleButton::textColourId, findColour (juce::ToggleButton::textColourId, false));
}

// Uses the button unchecked: the constructors install one and setButton refuses null.
void Toggle::updateFromParam()
{
    const auto v = getParam()->getValue();
    // The value 1 shows as on normally and 0 when inverted; exactly 0.5 shows as on in both modes.
    const auto on = (v >= 0.5 && ! inverted) || (inverted && v <= 0.5);
    // Without a notification the update does not come back as a click.
    button->setToggleState (on, juce::dontSendNotification);
    repaint();
}

void Toggle::buttonClicked (juce::Button*)
{
    beginParamGesture();

    if (! latching)
    {
        // The second write returns the parameter to its resting value, so the next click triggers
        // again.
        setParamValue (inverted ? 0.0 : 1.0);
        setParamValue (inverted ? 1.0 : 0.0);
    }
    else
    {
        // The button has already flipped when this runs. On gives 1, or 0 when inverted; off gives
        // 0, or 1 when inverted.
        setParamValue (button->getToggleState() != inverted ? 1.0 : 0.0);
    }

    endParamGesture();
}

void Toggle::setTooltip (const juce::String& newTooltip)
{
    PluginWidget::setTooltip (newTooltip);

    // The button covers the whole Toggle and receives the mouse, so it needs the text too.
    if (button != nullptr)
        button->setTooltip (newTooltip);
}

} // namespace brevin
