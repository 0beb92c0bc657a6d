#pragma once

#include <gtest/gtest.h>

#include "framework/model/ParamChangeSource.h"
#include "plugin/engine/CorvaleAudioProcessor.h"

#include <memory>
#include <thread>

namespace vantor::test
{

/** A fresh delay processor per test, with helpers that make changes the way each source does. */
class CorvaleProcessorFixture : public ::testing::Test
{
protected:
    using P = CorvaleParameterTable::Index;
    using Source = brevin::ParamChangeSource;

    void SetUp() override
    {
        processor = std::make_unique<CorvaleAudioProcessor>();
        processor->undoManager.clearUndoHistory();
    }

    void TearDown() override { processor.reset(); }

    brevin::Param& param (P index) const { return processor->getParam (index); }
    double value (P index) const { return param (index).getValue(); }
    const RenderParameters& fields() const { return processor->getRenderParameters(); }
    juce::UndoManager& undo() const { return processor->undoManager; }

    /** A widget gesture: a new undo transaction, then the change with the undo manager. */
    void widget (P index, double newValue)
    {
        undo().beginNewTransaction();
        param (index).setValue (Source::widget, &undo(), newValue);
    }

    /** A host write, through the index-based bridge. */
    void host (P index, double newValue)
    {
        JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
        processor->setParameter ((int) index, (float) param (index).normalise (newValue));
        JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    }

    /** A mapped MIDI controller, on the calling thread. */
    void midi (P index, int controllerValue) { param (index).setValueFromMidi (controllerValue, Source::midi); }

    /** A mapped MIDI controller, on a thread of its own as on the audio thread. */
    void midiOnOtherThread (P index, int controllerValue)
    {
        std::thread audio ([this, index, controllerValue]
                           { midi (index, controllerValue); });
        audio.join();
    }

    /** Sets a value as a state load does: no undo, no link copies from a gesture. */
    void load (P index, double newValue) { param (index).setValue (Source::stateLoad, nullptr, newValue); }

    int undoSteps()
    {
        int steps = 0;
        while (undo().canUndo() && steps < 100)
        {
            undo().undo();
            ++steps;
        }
        return steps;
    }

    std::unique_ptr<CorvaleAudioProcessor> processor;
};

} // namespace vantor::test
