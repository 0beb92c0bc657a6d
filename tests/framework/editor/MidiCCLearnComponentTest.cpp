/*
 * Drives the controller-learn component with a real processor and mapper and reads back its label,
 * clear button and pixels. A new mapping reaches the label in two steps: the mapper changes, in
 * some tests during a block on a second thread, and a later timer callback brings the number into
 * the text. Tests therefore either call the callback by hand or run the message loop for a few
 * intervals before they look. The fixture makes a fresh processor per test, and components live
 * inside the test bodies, so they go before the mapper they point to.
 */
#include <gtest/gtest.h>

#include "framework/editor/MidiCCLearnComponent.h"
#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinLookAndFeel.h"
#include "framework/model/ParamsMidiMapper.h"
#include "support/MessagePump.h"
#include "support/MidiInputFixtures.h"
#include "support/RenderHarness.h"
#include "support/TestFolders.h"
#include "support/TestPluginProcessor.h"

#include <thread>

namespace
{
using namespace vantor::test;
using brevin::MidiCCLearnComponent;

class MidiCCLearnComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes first, so the processor is built against reset folders and not against
        // what the previous test left.
        TestFolders::resetSupportFolders();
        processor = std::make_unique<TestPluginProcessor>();
    }

    void TearDown() override
    {
        // Messages still queued are delivered while the processor exists; after the reset they
        // could reach a deleted object.
        runMessageLoop (10);
        processor.reset();
    }

    brevin::ParamsMidiMapper& mapper() { return *processor->midiMapper; }

    /** One block through the processor on a thread of its own, as the host's audio thread. */
    void processOnAudioThread (std::initializer_list<juce::MidiMessage> messages)
    {
        std::vector<juce::MidiMessage> copy (messages);
        // The lambda captures the vector by value, so the thread reads messages of its own.
        std::thread audio ([this, copy]
                           {
                               juce::AudioBuffer<float> buffer (2, 32);
                               buffer.clear();
                               juce::MidiBuffer midi;

                               // The messages share sample position 0 of the 32-sample block, so
                               // they keep the order of the list.
                               for (const auto& m : copy)
                                   midi.addEvent (m, 0);

                               processor->processBlock (buffer, midi); });
        // Joining makes the helper synchronous: once it returns, the block is done and the test
        // thread can read the mapper without a race.
        audio.join();
    }

    std::unique_ptr<TestPluginProcessor> processor;
};

TEST_F (MidiCCLearnComponentTest, TheLabelShowsTheControllerOrTheEmptyForm)
{
    struct Case
    {
        int cc;
        const char* text;
    };

    // Of the two negative inputs, -1 gives the empty form while -5 is printed as a number, so the
    // dashes stand for one reserved value and not for negative numbers in general.
    for (const auto& c : { Case { -1, "CC :  --" }, Case { 7, "CC : 7" }, Case { 0, "CC : 0" }, Case { 127, "CC : 127" },
                           Case { -5, "CC : -5" } })
    {
        SCOPED_TRACE (c.cc);
        MidiCCLearnComponent learn (&mapper(), "gain");
        EXPECT_EQ (learn.getLabel().getText(), "CC :  --");
        learn.setCC (c.cc);
        EXPECT_EQ (learn.getLabel().getText(), c.text);
        EXPECT_EQ (learn.getShownCC(), c.cc);
    }
}

TEST_F (MidiCCLearnComponentTest, ItOpensWithTheParametersCurrentController)
{
    mapper().setMapping (7, "gain");

    MidiCCLearnComponent mapped (&mapper(), "gain");
    MidiCCLearnComponent unmapped (&mapper(), "mix");

    EXPECT_EQ (mapped.getLabel().getText(), "CC : 7");
    EXPECT_EQ (unmapped.getLabel().getText(), "CC :  --");
    EXPECT_EQ (mapped.getLabel().getJustificationType(), juce::Justification (juce::Justification::centredLeft));
    EXPECT_TRUE (mapped.isTimerRunning());
    EXPECT_EQ (mapped.getTimerInterval(), 40);
    EXPECT_TRUE (mapped.getClearButton().getName().isEmpty());
    EXPECT_EQ (mapped.getClearButton().getStyle(), juce::DrawableButton::ImageStretched);
}

TEST_F (MidiCCLearnComponentTest, AControllerLearnedOnTheAudioThreadShowsWithinATick)
{
    // MIDI is switched on and learning armed for "mix" before the first block, because the
    // assignment happens while that block is processed.
    processor->setMidiEnabled (true);
    processor->beginMidiLearn (&processor->param ("mix"));

    MidiCCLearnComponent learn (&mapper(), "mix");
    MidiCCLearnComponent other (&mapper(), "gain");

    processOnAudioThread ({ cc (1, 21, 64) });
    EXPECT_EQ (mapper().getCCForParam ("mix"), 21);
    // Nothing on the component changed on the audio thread: the label waits for the timer.
    EXPECT_EQ (learn.getLabel().getText(), "CC :  --");

    // Called by hand, so this check does not depend on when the real timer fires.
    learn.timerCallback();
    EXPECT_EQ (learn.getLabel().getText(), "CC : 21");

    // A second controller takes the parameter over; the real timer shows it within a tick.
    processOnAudioThread ({ cc (1, 22, 10) });
    // Three intervals instead of one leave room for a late tick.
    runMessageLoop (3 * MidiCCLearnComponent::timerIntervalMs);
    EXPECT_EQ (learn.getLabel().getText(), "CC : 22");

    // The other parameter's call-out saw neither.
    other.timerCallback();
    EXPECT_EQ (other.getLabel().getText(), "CC :  --");

    processor->endMidiLearn();
}

TEST_F (MidiCCLearnComponentTest, AMappingChangeOfAnotherParameterLeavesTheLabel)
{
    mapper().setMapping (7, "gain");
    MidiCCLearnComponent learn (&mapper(), "gain");

    // A change and a removal both happen before the tick. Taking over either one for the wrong
    // parameter would show as 9 or as the dashes instead of 7.
    mapper().setMapping (9, "mix");
    mapper().removeMapping ("mix");
    learn.timerCallback();

    EXPECT_EQ (learn.getLabel().getText(), "CC : 7");
}

TEST_F (MidiCCLearnComponentTest, ClearRemovesTheMappingAndTheLabelFollowsAtTheNextTick)
{
    mapper().setMapping (7, "gain");
    // Controller 7 now serves two parameters, so clearing has to go by parameter: "gain" loses it
    // and "mix" must keep it.
    mapper().setMapping (7, "mix");
    MidiCCLearnComponent learn (&mapper(), "gain");

    // The click is delivered through the message loop, so the wait below covers both the click and
    // the timer tick after it.
    learn.getClearButton().triggerClick();
    runMessageLoop (3 * MidiCCLearnComponent::timerIntervalMs);

    EXPECT_EQ (mapper().getCCForParam ("gain"), brevin::ParamsMidiMapper::noController);
    EXPECT_EQ (mapper().getCCForParam ("mix"), 7);
    EXPECT_EQ (learn.getLabel().getText(), "CC :  --");

    // Learning goes on while the call-out is open: the next controller maps it again.
    processor->setMidiEnabled (true);
    processor->beginMidiLearn (&processor->param ("gain"));
    processOnAudioThread ({ cc (1, 5, 1) });
    learn.timerCallback();
    EXPECT_EQ (learn.getLabel().getText(), "CC : 5");
    processor->endMidiLearn();
}

TEST_F (MidiCCLearnComponentTest, ADestroyedComponentHearsNoMoreMappings)
{
    {
        MidiCCLearnComponent learn (&mapper(), "gain");
    }

    // A listener left behind would be called through a dangling pointer (ASan catches it).
    mapper().setMapping (3, "gain");
    EXPECT_EQ (mapper().getCCForParam ("gain"), 3);
}

TEST_F (MidiCCLearnComponentTest, ItIsLaidOutAndColouredByTheEditorsLookAndFeelOnceInside)
{
    brevin::BrevinLookAndFeel lnf;
    lnf.setColour (brevin::midiCCLearnTextColourId, juce::Colour (0xff20c020));
    lnf.setColour (brevin::midiCCLearnClearButtonColourId, juce::Colour (0xffe04040));

    juce::Component editor;
    // The look-and-feel is set on the parent alone; the component has to pick up the colours by
    // inheritance once it is added.
    editor.setLookAndFeel (&lnf);
    editor.setSize (400, 200);

    {
        mapper().setMapping (7, "gain");

        // Sized before it has a parent, as the widget does before the call-out takes it.
        auto learn = std::make_unique<MidiCCLearnComponent> (&mapper(), "gain");
        learn->setSize (120, 30);
        editor.addAndMakeVisible (*learn);
        learn->setTopLeftPosition (10, 10);

        EXPECT_EQ (learn->getLabel().getBounds(), juce::Rectangle<int> (0, 0, 120, 30));
        // A square of side 0.125 w = 15, 1.5 sides (22.5, rounded half to even) from the right
        // end, vertically centred.
        EXPECT_EQ (learn->getClearButton().getBounds(), juce::Rectangle<int> (120 - 22, 8, 15, 15));
        EXPECT_EQ (learn->getLabel().findColour (juce::Label::textColourId), juce::Colour (0xff20c020));

        // At scale 4 a component coordinate is multiplied by 4. The button starts at x = 120 - 22
        // = 98 and y = 8, so its middle pixel is sampled at 4 * 105 + 2 = 422 across and 4 * 15 +
        // 2 = 62 down.
        const auto image = render::snapshot (*learn, 4.0f);
        render::writePng (image, "midi-learn", "learn-component");
        // The cross's centre in the icon colour, the label's text somewhere left of it.
        EXPECT_TRUE (render::pixelIs (image, 4 * (98 + 7) + 2, 4 * (8 + 7) + 2, juce::Colour (0xffe04040), 40));

        bool foundText = false;

        // Scans the left half, 60 of 120 units, and stops at the first hit. The text colour has
        // red 32 and green 192, so the limits of 80 and 150 accept slightly blended glyph edges
        // but not the button's red.
        for (int x = 0; x < 4 * 60 && ! foundText; ++x)
            for (int y = 0; y < 4 * 30 && ! foundText; ++y)
                foundText = image.getPixelAt (x, y).getGreen() > 150 && image.getPixelAt (x, y).getRed() < 80;

        EXPECT_TRUE (foundText);
        editor.removeChildComponent (learn.get());
    }

    editor.setLookAndFeel (nullptr);
}

} // namespace
