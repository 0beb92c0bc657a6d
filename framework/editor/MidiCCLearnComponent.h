#pragma once

#include "framework/gui/MidiCCLearnContent.h"
#include "framework/gui/MidiCCLearnLookAndFeelMethods.h"
#include "framework/model/ParamsMidiMapper.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

namespace brevin
{

/** The content of a parameter widget's MIDI-learn call-out: which controller drives the
    parameter ("CC : 7", or "CC :  --" for none) and a button that removes the mapping.

    The mapper reports new controllers on the thread that maps them, which during MIDI learn is
    the audio thread: the report only stores the number, and a 40 ms timer shows it on the
    message thread. Made by the editor (EditorServices::createMidiLearnComponent); the call-out
    box owns it.
*/
class MidiCCLearnComponent : public juce::Component,
                             public juce::Button::Listener,
                             public ParamsMidiMapper::Listener,
                             public juce::Timer,
                             public MidiCCLearnContent
{
public:
    using BrevinLookAndFeelMethods = MidiCCLearnLookAndFeelMethods;

    /** Shows the parameter's current controller; mapper may be null (then nothing is mapped and
        the clear button does nothing). */
    MidiCCLearnComponent (ParamsMidiMapper* mapper, const juce::String& paramID);
    ~MidiCCLearnComponent() override;

    /** Shows the controller at once: "CC : " and its number, or " --" for none (-1). Message thread. */
    void setCC (int cc) override;

    void resized() override;
    void colourChanged() override;

    /** The content is made before it has a parent; inside the call-out box it takes the colours
        and the layout of the editor's look-and-feel. */
    void lookAndFeelChanged() override;
    void parentHierarchyChanged() override;

    void buttonClicked (juce::Button*) override;

    /** Any thread: stores the controller for the timer when it is this parameter's. */
    void midiMappingChanged (ParamsMidiMapper* mapper, const juce::String& id, int cc) override;

    /** Every 40 ms: shows the controller last reported, when it differs from the one shown. */
    void timerCallback() override;

    static constexpr int timerIntervalMs = 40;

    juce::Label& getLabel() noexcept { return ccLabel; }
    juce::DrawableButton& getClearButton() noexcept { return clearButton; }
    const juce::String& getParamID() const noexcept { return paramID; }
    int getShownCC() const noexcept { return shownCC; }

    /** The clear button's icon (a cross), in a unit square. */
    static juce::Path createClearIcon();

private:
    void showCC (int cc);

    ParamsMidiMapper* const mapper;
    juce::Label ccLabel;
    juce::DrawableButton clearButton { {}, juce::DrawableButton::ImageStretched };
    const juce::String paramID;
    int shownCC = ParamsMidiMapper::noController;
    std::atomic<int> pendingCC { ParamsMidiMapper::noController };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiCCLearnComponent)
};

} // namespace brevin
