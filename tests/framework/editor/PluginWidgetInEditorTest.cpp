#include <gtest/gtest.h>

#include "framework/editor/MidiCCLearnComponent.h"
#include "framework/gui/BrevinLookAndFeel.h"
#include "framework/gui/Fader.h"
#include "support/DesktopMouse.h"
#include "support/MessagePump.h"
#include "support/MidiInputFixtures.h"
#include "support/ProcessorTestSupport.h"
#include "support/TestEditorServices.h"
#include "support/TestFolders.h"
#include "support/TestPluginProcessor.h"

#include <thread>

namespace
{
using namespace vantor::test;

/** The framework's editor with a learn component of its own, as the MIDI bar's will be. */
class LearningEditor : public TestPluginEditor
{
public:
    using TestPluginEditor::TestPluginEditor;

    // The editor calls this to get the content of the call-out, so the test can recognise its own
    // type inside the box.
    std::unique_ptr<juce::Component> createMidiLearnComponent (const juce::String& paramId) override
    {
        return std::make_unique<LearnContentStandIn> (paramId);
    }
};

class PluginWidgetInEditorTest : public ::testing::Test
{
protected:
    void SetUp() override { TestFolders::resetSupportFolders(); }
};

TEST_F (PluginWidgetInEditorTest, TheLearnCallOutOpensOverTheEditorPointingAtTheWidget)
{
    TestPluginProcessor processor;
    brevin::BrevinLookAndFeel lnf;

    {
        LearningEditor editor (processor);
        editor.setSize (1200, 600);
        editor.setLookAndFeel (&lnf);
        juce::Component panel;
        editor.addAndMakeVisible (panel);
        panel.setBounds (100, 100, 800, 400);
        // Declared after the editor and the panel, so the fader is destroyed before both.
        brevin::Fader fader (processor, "mix", juce::Slider::RotaryHorizontalVerticalDrag);
        panel.addAndMakeVisible (fader);
        fader.setBounds (300, 200, 80, 80);

        fader.setEnabled (false);
        fader.setLearnMode (true);
        fader.mouseDown (mouseEventFor (fader));

        auto* box = fader.getLearnCallOut();
        ASSERT_NE (box, nullptr);
        // The box belongs to the editor and not to the panel that holds the fader, so the panel's
        // edges don't clip it.
        EXPECT_EQ (box->getParentComponent(), &editor);
        // Panel at 100, fader at 300 inside it, plus half the fader's width of 80: the box is
        // centred on x = 440 in the editor.
        EXPECT_NEAR (box->getBounds().getCentreX(), 100 + 300 + 40, 1);

        // Sized from the editor's width: 0.1 x 1200 by 0.025 x 1200.
        auto* content = dynamic_cast<LearnContentStandIn*> (box->getChildComponent (0));
        ASSERT_NE (content, nullptr);
        EXPECT_EQ (content->getWidth(), 120);
        EXPECT_EQ (content->getHeight(), 30);
        EXPECT_EQ (processor.midiLearnParam(), &processor.param ("mix"));

        // What the editor does when it closes: the widgets go first, ending learning.
        panel.removeChildComponent (&fader);
        editor.removeChildComponent (&panel);
        // Called once the fader has no parent any more: ending the learning must not depend on
        // finding the editor from the widget.
        fader.closeLearnCallOut();
        EXPECT_EQ (processor.midiLearnCount(), 0);
        EXPECT_EQ (processor.midiLearnParam(), nullptr);
        editor.setLookAndFeel (nullptr);
    }

    runMessageLoop (30);
}

TEST_F (PluginWidgetInEditorTest, TheFrameworkEditorsLearnCallOutShowsAndFollowsTheController)
{
    TestPluginProcessor processor;
    brevin::BrevinLookAndFeel lnf;
    // Mapped before the call-out opens, so its label has a controller to show from the start.
    processor.midiMapper->setMapping (7, "mix");

    {
        TestPluginEditor editor (processor);
        editor.setLookAndFeel (&lnf);
        brevin::Fader fader (processor, "mix", juce::Slider::RotaryHorizontalVerticalDrag);
        editor.addAndMakeVisible (fader);
        fader.setBounds (100, 100, 80, 80);
        fader.setEnabled (false);
        fader.setLearnMode (true);

        // A real click on the locked widget, in the editor on the test display.
        DesktopMouse desktop (editor, { 300, 200, 1200, 600 });
        // The middle of the fader, 100 + 80 / 2 on both axes, in the editor's coordinates and not
        // the display's.
        desktop.moveTo ({ 140, 140 });
        desktop.click ({ 140, 140 });
        DesktopMouse::settle();

        // Safe pointers become null when their component is deleted, which later shows that the
        // box has really gone.
        juce::Component::SafePointer<juce::CallOutBox> box (fader.getLearnCallOut());
        ASSERT_NE (box, nullptr);
        juce::Component::SafePointer<brevin::MidiCCLearnComponent> learn (
            dynamic_cast<brevin::MidiCCLearnComponent*> (box->getChildComponent (0)));
        ASSERT_NE (learn, nullptr);
        EXPECT_EQ (learn->getParamID(), "mix");
        EXPECT_EQ (learn->getLabel().getText(), "CC : 7");
        EXPECT_EQ (learn->getBounds().getWidth(), 120);
        EXPECT_EQ (learn->getLabel().getBounds(), learn->getLocalBounds());
        EXPECT_TRUE (processor.isMidiEnabled());
        EXPECT_EQ (processor.midiLearnParam(), &processor.param ("mix"));

        // A controller through the processor on the audio thread maps the parameter; the
        // call-out shows it within a tick.
        std::thread audio ([&processor]
                           {
                               juce::AudioBuffer<float> buffer (2, 32);
                               buffer.clear();
                               auto midi = midiBlock ({ cc (1, 33, 90) });
                               processor.processBlock (buffer, midi); });
        // Joined before anything is read, so the block has been processed and the buffer and the
        // MIDI data are no longer in use.
        audio.join();
        // Three intervals rather than one, so a late timer doesn't fail the test.
        runMessageLoop (3 * brevin::MidiCCLearnComponent::timerIntervalMs);

        // Learning a controller leaves the call-out open. Controller 33 has replaced 7 for this
        // parameter.
        ASSERT_NE (box, nullptr);
        EXPECT_EQ (processor.midiMapper->getCCForParam ("mix"), 33);
        EXPECT_EQ (learn->getLabel().getText(), "CC : 33");

        // Clear, then close the call-out: the mapping is gone and learning has ended.
        learn->getClearButton().triggerClick();
        // triggerClick() only posts the click, so the loop must run before the mapping is read. -1
        // means that no controller is mapped.
        runMessageLoop (3 * brevin::MidiCCLearnComponent::timerIntervalMs);
        ASSERT_NE (learn, nullptr);
        EXPECT_EQ (processor.midiMapper->getCCForParam ("mix"), -1);
        EXPECT_EQ (learn->getLabel().getText(), "CC :  --");

        box->dismiss();
        // The box goes away through the message loop after dismiss(), so the test waits for the
        // safe pointer to become null before it looks at the fader.
        EXPECT_TRUE (pumpMessagesUntil ([&]
                                        { return box == nullptr; }));
        EXPECT_EQ (fader.getLearnCallOut(), nullptr);
        EXPECT_EQ (processor.midiLearnCount(), 0);
        EXPECT_EQ (processor.midiLearnParam(), nullptr);

        editor.removeChildComponent (&fader);
        editor.setLookAndFeel (nullptr);
    }

    runMessageLoop (30);
}

} // namespace
