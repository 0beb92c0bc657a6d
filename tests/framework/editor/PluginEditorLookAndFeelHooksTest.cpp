/*
 * Checks the toolkit's look-and-feel hooks against the framework's real editor. A hook is handed
 * some component, walks up its parents to the editor and derives its sizes from the editor's
 * current bounds. That is why the tests put plain components inside an editor and resize the
 * editor before asking.
 */
#include <gtest/gtest.h>

#include "framework/gui/BrevinLookAndFeel.h"
#include "support/TestFolders.h"
#include "support/TestPluginProcessor.h"

namespace
{
using brevin::BrevinLookAndFeel;
using vantor::test::TestFolders;
using vantor::test::TestPluginEditor;
using vantor::test::TestPluginProcessor;

/** The framework's editor as the toolkit's hooks see it: found among a component's parents
    through its editor services.
*/
class PluginEditorAsHookClient : public ::testing::Test
{
protected:
    void SetUp() override { TestFolders::resetSupportFolders(); }
};

TEST_F (PluginEditorAsHookClient, IsFoundAmongAComponentsParentsAndGivesItsOwnSize)
{
    TestPluginProcessor processor;
    TestPluginEditor editor (processor);
    juce::Component panel, widget;
    editor.addAndMakeVisible (panel);
    panel.addAndMakeVisible (widget);

    // The search climbs from the widget through the panel to the editor. It begins above the
    // component it is given, so the editor does not find itself below.
    EXPECT_EQ (brevin::EditorServices::findEnclosing (widget), &editor);
    EXPECT_EQ (&editor.getEditorComponent(), &editor);
    EXPECT_EQ (brevin::EditorServices::findEnclosing (editor), nullptr);

    editor.removeChildComponent (&panel);
}

TEST_F (PluginEditorAsHookClient, HeaderProportionsCallOutSizeAndBubbleFontFollowTheEditor)
{
    TestPluginProcessor processor;
    TestPluginEditor editor (processor);
    BrevinLookAndFeel lnf;
    juce::Component header, widget;
    juce::Component name, previous, next, undo, redo, a, b, copy, left, right;
    editor.addAndMakeVisible (header);
    editor.addAndMakeVisible (widget);

    struct Case
    {
        int width, height;
        juce::Rectangle<int> name; // in a header 60 high across the editor
        int callOutWidth, callOutHeight;
        float bubbleFontHeight;
    };

    // 800 x 600, wide: name (320, 18, 160, 30); call-out max(80, 80) x max(20, 20); bubble
    // 600 / 35 = 17.1. 600 x 800, tall: name (240, 21, 120, 24); 80 x 20; 800 / 35 = 22.9.
    // 1200 x 600: name (480, 18, 240, 30); 120 x 30; 17.1.
    const Case cases[] = { { 800, 600, { 320, 18, 160, 30 }, 80, 20, 600.0f / 35.0f },
                           { 600, 800, { 240, 21, 120, 24 }, 80, 20, 800.0f / 35.0f },
                           { 1200, 600, { 480, 18, 240, 30 }, 120, 30, 600.0f / 35.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        editor.setSize (c.width, c.height);
        // Stops the test if the editor settled on another width, since the expected numbers would
        // no longer apply.
        ASSERT_EQ (editor.getBounds().getWidth(), c.width);
        header.setSize (c.width, 60);

        lnf.layoutPluginHeader (header, &left, &right, &name, &previous, &next, &undo, &redo, &a, &b, &copy, nullptr);
        // In the table the name is centred and a fifth of the width, for example 800 / 5 = 160 and
        // (800 - 160) / 2 = 320.
        EXPECT_EQ (name.getBounds(), c.name);
        // The expected width is a tenth of the editor's but at least 80: 1200 gives 120, while 600
        // would give 60 and is raised to 80.
        EXPECT_EQ (lnf.getMidiCCLearnCallOutWidth (widget), c.callOutWidth);
        EXPECT_EQ (lnf.getMidiCCLearnCallOutHeight (widget), c.callOutHeight);

        // BubbleComponent is abstract, so its two pure virtual methods need bodies before one can
        // be made.
        struct Bubble : juce::BubbleComponent
        {
            void getContentSize (int& w, int& h) override { w = h = 10; }
            void paintContent (juce::Graphics&, int, int) override {}
        } bubble;

        EXPECT_FLOAT_EQ (lnf.getPopupBubbleFont (bubble, widget).getHeight(), c.bubbleFontHeight);
    }

    editor.removeAllChildren();
}

} // namespace
