#pragma once

#include "framework/gui/BrevinLookAndFeel.h"
#include "framework/gui/PluginWidget.h"
#include "framework/model/ParamsMidiMapper.h"
#include "support/DesktopMouse.h"
#include "support/MessagePump.h"
#include "support/ProcessorTestSupport.h"
#include "support/TestEditorServices.h"
#include "support/TestFolders.h"
#include "support/TestPluginProcessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vantor::test
{

/** A real processor (with redirected folders) for the parameter widgets, a recorder of what its
    host would see (value reports and change gestures), a recorder of its own listener calls, and
    the framework look-and-feel. Every component a test makes must go before the fixture does.
*/
class WidgetFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestFolders::resetSupportFolders();
        processor = std::make_unique<TestPluginProcessor>();
        processor->undoManager.clearUndoHistory();
        processor->addListener (&host);
        processor->addListener (&processorListener);
        processor->takeChanges();
    }

    void TearDown() override
    {
        // Boxes and menus that a test closed delete themselves once the loop runs.
        juce::PopupMenu::dismissAllActiveMenus();
        runMessageLoop (20);
        processor->removeListener (&processorListener);
        processor->removeListener (&host);
        processor.reset();
    }

    brevin::Param& param (const juce::String& id) { return processor->param (id); }
    int indexOf (const juce::String& id) const { return processor->paramSet.indexOf (id); }

    /** The gestures since the last call, cleared. */
    std::vector<RecordingHost::Gesture> takeGestures()
    {
        auto taken = std::move (host.gestures);
        host.gestures.clear();
        return taken;
    }

    /** The number of undo steps the manager can take back (undoing them all), then redone. */
    int countUndoSteps()
    {
        auto& undo = processor->undoManager;
        int steps = 0;

        while (undo.canUndo() && steps < 100)
        {
            undo.undo();
            ++steps;
        }

        for (int i = 0; i < steps; ++i)
            undo.redo();

        return steps;
    }

    /** The values the processor's change handler saw for a parameter with the widget source. */
    std::vector<double> widgetWrites (const juce::String& id)
    {
        std::vector<double> values;

        for (const auto& change : processor->takeChanges())
            if (change.param == indexOf (id) && change.source == brevin::ParamChangeSource::widget)
                values.push_back (change.value);

        return values;
    }

    brevin::BrevinLookAndFeel lnf;
    std::unique_ptr<TestPluginProcessor> processor;
    RecordingHost host;
    RecordingProcessorListener processorListener;
};

/** A mouse event at a point of a component, on the main mouse source, with modifiers. */
inline juce::MouseEvent eventAt (juce::Component& component, juce::Point<float> position = {},
                                 juce::ModifierKeys mods = {})
{
    return mouseEventFor (component, position, mods);
}

} // namespace vantor::test
