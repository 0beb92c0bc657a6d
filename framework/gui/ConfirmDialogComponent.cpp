/*
 * Shows a message with two buttons and reports which one was clicked. The look-and-feel places the
 * children whenever resized runs, and colourChanged copies the dialog's colours into its opacity
 * and the label. Both buttons report to buttonClicked, which passes the listeners one flag: true
 * for the first button, false for the second.
 */
#include "framework/gui/ConfirmDialogComponent.h"

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinLookAndFeel.h"

namespace brevin
{

ConfirmDialogComponent::ConfirmDialogComponent (const juce::String& message, const juce::String& firstButtonText,
                                                const juce::String& secondButtonText)
    : messageLabel ({}, message),
      firstButton (firstButtonText),
      secondButton (secondButtonText)
{
    addAndMakeVisible (messageLabel);
    messageLabel.setLookAndFeel (&labelLookAndFeel);
    messageLabel.setJustificationType (juce::Justification::centred);

    addAndMakeVisible (firstButton);
    addAndMakeVisible (secondButton);

    firstButton.addListener (this);
    secondButton.addListener (this);

    // Called by hand to set the opacity and text colour before any colour change arrives.
    colourChanged();
}

ConfirmDialogComponent::~ConfirmDialogComponent()
{
    firstButton.removeListener (this);
    secondButton.removeListener (this);
}

void ConfirmDialogComponent::addListener (Listener* listener)
{
    listeners.add (listener);
}

void ConfirmDialogComponent::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

void ConfirmDialogComponent::paint (juce::Graphics& g)
{
    g.fillAll (findColour (confirmDialogBackgroundColourId));
}

void ConfirmDialogComponent::resized()
{
    if (auto* brevinLookAndFeel = dynamic_cast<BrevinLookAndFeel*> (&getLookAndFeel()))
        brevinLookAndFeel->layoutConfirmDialog (*this, messageLabel, firstButton, secondButton);
}

void ConfirmDialogComponent::colourChanged()
{
    // An opaque component must cover its whole area, so a translucent background has to clear the
    // flag.
    setOpaque (findColour (confirmDialogBackgroundColourId).isOpaque());
    messageLabel.setColour (juce::Label::textColourId, findColour (confirmDialogTextColourId));
    repaint();
}

void ConfirmDialogComponent::lookAndFeelChanged()
{
    // The layout comes from the look-and-feel, and a new one does not by itself change the size.
    resized();
}

void ConfirmDialogComponent::buttonClicked (juce::Button* button)
{
    if (button != &firstButton && button != &secondButton)
        return;

    const auto first = button == &firstButton;
    // A listener may delete the dialog during its call; the checker then ends the loop before the
    // remaining listeners are called.
    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [this, first] (Listener& l)
                           { l.confirmDialogButtonClicked (this, first); });
}

} // namespace brevin
