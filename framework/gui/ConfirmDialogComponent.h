#pragma once

#include "framework/gui/ConfirmDialogLookAndFeelMethods.h"

namespace brevin
{

/** A small yes/no panel: a centred message above two text buttons. It neither shows nor hides
    itself; its owner puts it in a window, listens to it and decides what the buttons mean.

    Its look-and-feel places the children (when it is a BrevinLookAndFeel); the message is drawn
    by JUCE's stock label drawing whatever the dialog's look-and-feel. Message thread only.
*/
class ConfirmDialogComponent : public juce::Component,
                               public juce::Button::Listener
{
public:
    using BrevinLookAndFeelMethods = ConfirmDialogLookAndFeelMethods;

    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** One call per click, with true for the first button and false for the second. */
        virtual void confirmDialogButtonClicked (ConfirmDialogComponent*, bool firstButtonClicked) = 0;
    };

    /** The dialog starts with no size; its owner sizes it. */
    ConfirmDialogComponent (const juce::String& message, const juce::String& firstButtonText,
                            const juce::String& secondButtonText);
    ~ConfirmDialogComponent() override;

    /** Adds a listener once; the last added is told first. */
    void addListener (Listener*);
    void removeListener (Listener*);

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Opaque exactly when the background is; the message takes the text colour. */
    void colourChanged() override;

    /** Lays the dialog out again under its new look-and-feel. */
    void lookAndFeelChanged() override;

    void buttonClicked (juce::Button*) override;

    juce::Label& getMessageLabel() noexcept { return messageLabel; }
    juce::TextButton& getFirstButton() noexcept { return firstButton; }
    juce::TextButton& getSecondButton() noexcept { return secondButton; }

private:
    juce::ListenerList<Listener> listeners;
    juce::LookAndFeel_V2 labelLookAndFeel;
    juce::Label messageLabel;
    juce::TextButton firstButton;
    juce::TextButton secondButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConfirmDialogComponent)
};

} // namespace brevin
