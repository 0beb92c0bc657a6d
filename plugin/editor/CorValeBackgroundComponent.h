#pragma once

#include "framework/model/Param.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class CorvaleAudioProcessorEditor;

namespace brevin
{
class PluginProcessor;
}

/** The static picture behind the controls panel: the blocks, separators, titles and captions of
    the ten modules, the engraved signal lines from the inputs into the output, and the marks
    beside the filter's "L F O" caption. Every position comes from the editor's layout grid. The
    one live input is "duckingActive": with ducking on, the output ends of the lines move left.

    Opaque and buffered: it repaints only when asked. The parameter callback may come on any
    thread; it only triggers an asynchronous update.
*/
class CorValeBackgroundComponent : public juce::Component, public brevin::Param::Listener, public juce::AsyncUpdater
{
public:
    CorValeBackgroundComponent (CorvaleAudioProcessorEditor& editor, brevin::PluginProcessor& processor);
    ~CorValeBackgroundComponent() override;

    void enablementChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void paramChanged (brevin::Param* param, int source, double value, double normalisedValue) override;
    void handleAsyncUpdate() override;

    /** The captions, in the order they are built. */
    enum Caption
    {
        inputsCaption,
        delayCaption,
        modCaption,
        feedbackCaption,
        outputCaption,
        filterCaption,
        reverseCaption,
        freqShiftCaption,
        crossCaption,
        driveCaption,
        leftRowCaption,
        pingCaption,
        shiftRightCaption,
        shiftLeftCaption,
        pongCaption,
        directCaption,
        lfoCaption,
        rightRowCaption,
        numCaptions
    };

    juce::Label& getCaption (Caption caption) noexcept { return captions[(size_t) caption]; }

    /** How far the lines' output ends move left with ducking on. */
    int getDuckingShift() const;

    /** How many layouts the ducking switch caused (tests count them). */
    int duckingUpdates = 0;

    CorvaleAudioProcessorEditor* editor = nullptr;
    brevin::PluginProcessor* processor = nullptr;
    brevin::Param* duckingActiveParam = nullptr;

private:
    std::array<juce::Label, numCaptions> captions;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorValeBackgroundComponent)
};
