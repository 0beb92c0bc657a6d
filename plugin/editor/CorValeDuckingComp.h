#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class CorvaleAudioProcessorEditor;
class CorvaleAudioProcessor;

namespace brevin
{
class Fader;
}

/** The ducking section: a framed column with its title and the four knobs of the ducker
    (threshold, ratio, attack, release), each above its caption. The controls panel creates it,
    places it and shows it while ducking is on.

    The knobs are registered with the editor (which owns them) and are children of this panel;
    their value pop-ups show inside the editor. Message thread only.
*/
class CorValeDuckingComp : public juce::Component
{
public:
    CorValeDuckingComp (CorvaleAudioProcessorEditor& editor, CorvaleAudioProcessor& processor);
    ~CorValeDuckingComp() override;

    /** The frame: a rounded outline in dark grey, 1 wide at an inset of 0.5 (0.5 at 0.25 on a
        hi-res display), never of negative size. Nothing under a look-and-feel that is not a
        framework one.
    */
    void paint (juce::Graphics& g) override;

    /** The frame's rectangle in a panel of that size: inset by 0.25 (hi-res) or 0.5, its width
        and height never below 0.
    */
    static juce::Rectangle<float> frameBounds (int width, int height, bool hiRes) noexcept;

    /** The title at the top, the knobs spread down the column, each caption over the lowest part
        of its knob, from the editor's caption height and small knob size.
    */
    void resized() override;

    enum Knob
    {
        threshold,
        ratio,
        attack,
        release,
        numKnobs
    };

    brevin::Fader& getKnob (Knob knob) const noexcept { return *knobs[(size_t) knob]; }
    juce::Label& getCaption (Knob knob) noexcept { return captions[(size_t) knob]; }

    CorvaleAudioProcessorEditor* editor = nullptr;
    CorvaleAudioProcessor* processor = nullptr;

    juce::Label titleLabel { "duckingLabel", "ducking" };

private:
    std::array<juce::Label, numKnobs> captions;
    std::array<brevin::Fader*, numKnobs> knobs {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorValeDuckingComp)
};
