#pragma once

#include "framework/gui/EditorServices.h"
#include "framework/gui/MidiCCLearnContent.h"

namespace vantor::test
{

/** A stand-in for the editor's MIDI-learn component as the content of a widget's learn
    call-out: it remembers its parameter and the controller it was told to show.
*/
class LearnContentStandIn : public juce::Component,
                            public brevin::MidiCCLearnContent
{
public:
    explicit LearnContentStandIn (const juce::String& id) : paramId (id) { ++alive(); }
    ~LearnContentStandIn() override { --alive(); }

    void setCC (int controller) override { shownController = controller; }

    void paint (juce::Graphics& g) override
    {
        g.setColour (juce::Colours::white);
        g.drawText ("CC : " + (shownController < 0 ? juce::String (" --") : juce::String (shownController)),
                    getLocalBounds(), juce::Justification::centredLeft);
    }

    /** How many stand-ins exist (the call-out box deletes its content). */
    static int& alive()
    {
        static int count = 0;
        return count;
    }

    const juce::String paramId;
    int shownController = -1;
};

/** A stand-in for the framework's editor in toolkit tests: a plain component that offers the
    editor services, so that hooks inside it find "the editor" and read its size, and widgets
    open their learn call-outs in it (or on the desktop) with a stand-in content.
*/
class TestEditorServices : public juce::Component,
                           public brevin::EditorServices
{
public:
    TestEditorServices (int width, int height) { setSize (width, height); }

    juce::Component& getEditorComponent() noexcept override { return *this; }

    std::unique_ptr<juce::Component> createMidiLearnComponent (const juce::String& paramId) override
    {
        ++learnComponentsCreated;

        if (! offersLearnComponent)
            return nullptr;

        auto content = std::make_unique<LearnContentStandIn> (paramId);
        lastLearnContent = content.get();
        return content;
    }

    juce::Component* getMidiLearnCallOutParent() override { return callOutOnDesktop ? nullptr : this; }

    bool offersLearnComponent = true;
    bool callOutOnDesktop = false;
    int learnComponentsCreated = 0;
    juce::Component::SafePointer<LearnContentStandIn> lastLearnContent;
};

} // namespace vantor::test
