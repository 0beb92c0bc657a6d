#include <gtest/gtest.h>

#include "framework/gui/BrevinLookAndFeel.h"
#include "framework/gui/Fader.h"
#include "support/DesktopMouse.h"
#include "support/ProcessorTestSupport.h"
#include "support/TestEditorServices.h"
#include "support/TestFolders.h"
#include "support/TestPluginProcessor.h"

namespace
{
using namespace vantor::test;

/** The framework's editor with a learn component of its own, as the MIDI bar's will be. */
class LearningEditor : public TestPluginEditor
{
public:
    using TestPluginEditor::TestPluginEditor;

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
        brevin::Fader fader (processor, "mix", juce::Slider::RotaryHorizontalVerticalDrag);
        panel.addAndMakeVisible (fader);
        fader.setBounds (300, 200, 80, 80);

        fader.setEnabled (false);
        fader.setLearnMode (true);
        fader.mouseDown (mouseEventFor (fader));

        auto* box = fader.getLearnCallOut();
        ASSERT_NE (box, nullptr);
        EXPECT_EQ (box->getParentComponent(), &editor);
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
        fader.closeLearnCallOut();
        EXPECT_EQ (processor.midiLearnCount(), 0);
        EXPECT_EQ (processor.midiLearnParam(), nullptr);
        editor.setLookAndFeel (nullptr);
    }

    runMessageLoop (30);
}

TEST_F (PluginWidgetInEditorTest, TheFrameworkEditorOffersNoLearnComponentYet)
{
    TestPluginProcessor processor;

    {
        TestPluginEditor editor (processor);
        brevin::Fader fader (processor, "mix", juce::Slider::RotaryHorizontalVerticalDrag);
        editor.addAndMakeVisible (fader);
        fader.setBounds (0, 0, 80, 80);
        fader.setLearnMode (true);
        fader.mouseDown (mouseEventFor (fader));

        EXPECT_EQ (fader.getLearnCallOut(), nullptr);
        EXPECT_EQ (processor.midiLearnCount(), 0);
        editor.removeChildComponent (&fader);
    }
}

} // namespace
