/*
 * Runs an editor with two real delay controls through opening, resizing, painting and closing, on
 * the system's display, with no display at all and on one too small for it. The processor is
 * created for each test and outlives every editor, which lets the tests check that the last size
 * stays stored there after the editor is gone. A shared helper does the round trip in a host
 * window and returns the bounds it saw, while a separate test uses a recording window to count
 * repaint requests once the editor is idle.
 */
#include <gtest/gtest.h>

#include "framework/editor/PluginEditor.h"
#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/Fader.h"
#include "plugin/engine/CorvaleAudioProcessor.h"
#include "support/DesktopMouse.h"
#include "support/EditorSeams.h"
#include "support/MessagePump.h"
#include "support/ProcessorTestSupport.h"
#include "support/RecordingWindow.h"
#include "support/RenderHarness.h"
#include "support/ShellTestEditor.h"
#include "support/TestFolders.h"

namespace
{
using namespace vantor::test;

/** The smallest product editor on the delay's own processor: a background, a caption with its
    size, and two of the delay's controls registered with the shell.
*/
class DelayShellEditor : public ShellTestEditor
{
public:
    // The order matters: the controls exist before the layout callback that uses them, and the
    // size is set last, so the first layout already finds both callbacks in place.
    DelayShellEditor (CorvaleAudioProcessor& p, const brevin::DisplaySource& d, const brevin::HostActivity& h)
        : ShellTestEditor (p, d, h)
    {
        mix = addWidget (std::make_unique<brevin::Fader> (p, "mix", juce::Slider::RotaryHorizontalVerticalDrag), this);
        feedback = addWidget (
            std::make_unique<brevin::Fader> (p, "feedbackLeft", juce::Slider::RotaryHorizontalVerticalDrag), this);

        painter = [this] (juce::Graphics& g, ShellTestEditor&)
        {
            // Counts every run of the painter, which is how the tests tell a repaint from a mere
            // change of bounds.
            ++paints;
            g.fillAll (findColour (brevin::pluginWindowBackgroundColourId));
            g.setColour (juce::Colours::black);
            g.setFont ((float) getHeight() / 12.0f);
            g.drawText (juce::String (getWidth()) + " x " + juce::String (getHeight()),
                        getLocalBounds().removeFromTop (getHeight() / 4), juce::Justification::centred);
        };

        layout = [this] (ShellTestEditor&)
        {
            // At 900 x 450 the margin is 90 and another 90 comes off the top, leaving 720 x 180.
            // The side is the smaller of 180 and 720 / 3 = 240, so 180, and each square control is
            // centred in its half of 360.
            auto area = getLocalBounds().reduced (getWidth() / 10).withTrimmedTop (getHeight() / 5);
            const auto side = juce::jmin (area.getHeight(), area.getWidth() / 3);
            mix->setBounds (area.removeFromLeft (area.getWidth() / 2).withSizeKeepingCentre (side, side));
            feedback->setBounds (area.withSizeKeepingCentre (side, side));
        };

        setSize (900, 450);
    }

    // Not owned here: addWidget hands the widgets to the editor and returns plain pointers that
    // stay valid as long as the editor does.
    brevin::Fader* mix = nullptr;
    brevin::Fader* feedback = nullptr;
    int paints = 0;
};

class PluginEditorWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestFolders::resetSupportFolders();
        processor = std::make_unique<CorvaleAudioProcessor>();
    }

    void TearDown() override
    {
        // Each test has destroyed its editor by now, as an editor must not outlive its processor.
        // The messages run afterwards so that nothing queued spills into the next test.
        processor.reset();
        runMessageLoop (20);
    }

    /** What the processor's createEditor does after the factory: the limits and the ratio. */
    static void applyProductLimits (brevin::PluginEditor& editor)
    {
        editor.applySizeLimits (editor.getSizeLimits(), editor.getAspectRatio());
    }

    /** Opens the editor in a host's window on the test display, resizes it, writes its picture and
        closes it; the sizes it went through come back.
    */
    juce::Array<juce::Rectangle<int>> openResizeAndClose (const brevin::DisplaySource& displays, const juce::String& name)
    {
        juce::Array<juce::Rectangle<int>> sizes;
        FakeHostActivity host;
        auto editor = std::make_unique<DelayShellEditor> (*processor, displays, host);
        applyProductLimits (*editor);

        juce::Component hostWindow;
        hostWindow.addAndMakeVisible (*editor);
        {
            // The window is on the desktop only within this block, so it is gone again before the
            // editor is detached and deleted.
            DesktopMouse shown (hostWindow, { 60, 40, 1200, 700 });
            sizes.add (editor->getBounds());

            // Drops the paints caused by opening, so the wait below can only be satisfied by a
            // paint that follows the resize.
            editor->paints = 0;
            editor->setSize (1200, 600);
            sizes.add (editor->getBounds());

            // The resize repaints (that an idle editor then repaints nothing has its own test,
            // away from the other windows of the display).
            auto* shownEditor = editor.get();
            // Waits up to 3000 ms. Running out of time does not fail by itself; the expectation
            // that follows reports it.
            pumpMessagesUntil ([shownEditor]
                               { return shownEditor->paints > 0; },
                               3000);
            EXPECT_GT (editor->paints, 0);

            const auto image = render::snapshot (*editor);
            render::writePng (image, "editor-shell", name);

            // The background at the top left, a control's thumb area drawn somewhere else.
            EXPECT_TRUE (render::pixelIs (image, 5, 5, editor->findColour (brevin::pluginWindowBackgroundColourId)));

            // Keeps the 2:1 ratio and differs from both earlier sizes, so finding 636 in the
            // processor later proves that the last resize was stored, not the opening size.
            editor->setSize (636, 318);
            sizes.add (editor->getBounds());
        }

        // The editor is taken out of its parent before it is deleted, in the order in which a host
        // closes it.
        hostWindow.removeChildComponent (editor.get());
        editor.reset();
        runMessageLoop (30);
        return sizes;
    }

    std::unique_ptr<CorvaleAudioProcessor> processor;
};

TEST_F (PluginEditorWindowTest, OpensResizesAndClosesInARealWindow)
{
    const auto sizes = openResizeAndClose (brevin::DisplaySource::system(), "delay-shell-1200x600");

    ASSERT_EQ (sizes.size(), 3);
    EXPECT_EQ (sizes[0].getWidth(), 900);
    EXPECT_EQ (sizes[0].getHeight(), 450);
    EXPECT_EQ (sizes[1].getWidth(), 1200);
    EXPECT_EQ (sizes[1].getHeight(), 600);
    EXPECT_EQ (sizes[2].getWidth(), 636);
    // Read after the editor has been deleted, so the size must live in the processor.
    EXPECT_EQ (processor->pluginEditorWidth(), 636);
    EXPECT_EQ (processor->pluginEditorHeight(), 318);
}

TEST_F (PluginEditorWindowTest, AfterAResizeAnIdleEditorRepaintsNothing)
{
    FakeHostActivity host;
    auto editor = std::make_unique<DelayShellEditor> (*processor, brevin::DisplaySource::system(), host);
    applyProductLimits (*editor);

    RecordingWindow hostWindow;
    hostWindow.addAndMakeVisible (*editor);
    hostWindow.show ({ 60, 40, 1200, 700 });
    auto* peer = hostWindow.recordingPeer();
    ASSERT_NE (peer, nullptr);

    // Lets the paints of opening finish first, so they are not counted as the resize's.
    runMessageLoop (100);
    peer->flush();
    editor->paints = 0;
    editor->setSize (1200, 600);
    // A fixed wait instead of one that ends at the first paint: every follow-up repaint has to be
    // over before the idle period starts.
    runMessageLoop (300);
    peer->flush();
    EXPECT_GT (editor->paints, 0);

    // Both records start from zero, so whatever arrives in the next second was requested by an
    // editor that nobody touched.
    peer->clear();
    editor->paints = 0;
    runMessageLoop (1000);
    peer->flush();
    // Requests are checked as well as paints, since a request could still be pending. On failure
    // the message gives the area, which helps to find the component that asked.
    EXPECT_EQ (peer->requestCount(), 0) << "asked to repaint " << peer->requested().getBounds().toString();
    EXPECT_EQ (editor->paints, 0);

    hostWindow.removeChildComponent (editor.get());
    editor.reset();
}

TEST_F (PluginEditorWindowTest, OpensResizesAndClosesWithoutAnyDisplay)
{
    // Only the editor is told that there is no display; the host window still opens. With no area
    // to fit into, the requested sizes must pass unchanged.
    FakeDisplays none;
    const auto sizes = openResizeAndClose (none, "delay-shell-no-display");

    ASSERT_EQ (sizes.size(), 3);
    EXPECT_EQ (sizes[1].getWidth(), 1200);
    EXPECT_EQ (sizes[1].getHeight(), 600);
    EXPECT_EQ (processor->pluginEditorWidth(), 636);
}

TEST_F (PluginEditorWindowTest, OnASmallDisplayTheOpeningSizeShrinksToIt)
{
    FakeDisplays small ({ 0, 0, 800, 600 }, { 0, 0, 800, 560 });
    FakeHostActivity host;
    // The limits are not applied separately here, so the shrinking has to happen during
    // construction. The width ends 10 below the display's 800, and half of 790 gives 395, which
    // keeps the ratio and fits the usable height of 560.
    DelayShellEditor editor (*processor, small, host);

    // 900 is wider than 800: 790 x 395, stored as the instance's size.
    EXPECT_EQ (editor.getWidth(), 790);
    EXPECT_EQ (editor.getHeight(), 395);
    EXPECT_EQ (processor->pluginEditorWidth(), 790);
    EXPECT_EQ (processor->pluginEditorHeight(), 395);
}

} // namespace
