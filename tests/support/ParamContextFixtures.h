/*
 * Gives tests a parameter context to fill by hand and a recorder for the notifications that model
 * objects send. A test has parameters made by count or adds its own to the public paramSet, and
 * sets learnParam directly. An EventLog turns mapping, freeze and state callbacks into lines of
 * text, which add() stores or passes to a sink. take() then hands over the stored lines and starts
 * afresh.
 */
#pragma once

#include "framework/model/FrozenPresetStateManager.h"
#include "framework/model/ParamBool.h"
#include "framework/model/ParamContext.h"
#include "framework/model/ParamFloat.h"
#include "framework/model/ParamInt.h"
#include "framework/model/ParamsMidiMapper.h"

#include <initializer_list>

namespace vantor::test
{

/** A processor stand-in: a parameter set, optional host parameters and a MIDI-learn target. */
class TestParamContext : public brevin::ParamContext
{
public:
    TestParamContext() = default;

    /** Parameters "p0".."p<count-1>", cycling through a float 0..1, an int -10..10 and a bool. */
    explicit TestParamContext (int count)
    {
        // A count of 4 gives p0 (float), p1 (int), p2 (bool) and p3 (float again); zero or less
        // leaves the set empty.
        for (int i = 0; i < count; ++i)
        {
            const juce::String id ("p" + juce::String (i));

            switch (i % 3)
            {
                case 0: paramSet.addParam (new brevin::ParamFloat (id, id, {}, 0.0, 1.0, 0.001, 0.5)); break;
                case 1: paramSet.addParam (new brevin::ParamInt (id, id, {}, -10.0, 10.0, 0.0)); break;
                default: paramSet.addParam (new brevin::ParamBool (id, id, 0.0)); break;
            }
        }
    }

    brevin::ParamSet& getParamSet() noexcept override { return paramSet; }

    const juce::Array<juce::AudioProcessorParameter*>& getHostParameters() const noexcept override
    {
        return hostParameters;
    }

    brevin::Param* midiLearnParam() const noexcept override { return learnParam; }

    // The id must name a parameter already in paramSet; the assertion checks this in debug builds
    // only.
    brevin::Param& param (const juce::String& id) const
    {
        auto* p = paramSet.getParam (id);
        jassert (p != nullptr);
        return *p;
    }

    /** Adds a JUCE host parameter with this identifier (owned here). */
    void addHostParameter (const juce::String& id)
    {
        // The owned array deletes the parameter with this context, while hostParameters holds the
        // plain pointer that getHostParameters() exposes.
        auto* p = ownedHostParameters.add (new juce::AudioParameterFloat (juce::ParameterID { id, 1 }, id, 0.0f, 1.0f, 0.0f));
        hostParameters.add (p);
    }

    brevin::ParamSet paramSet;
    juce::Array<juce::AudioProcessorParameter*> hostParameters;
    brevin::Param* learnParam = nullptr;

private:
    juce::OwnedArray<juce::AudioProcessorParameter> ownedHostParameters;
};

/** Writes every notification it receives, in order, as one line of text (into another log when
    given one, so that several observers share one order).
*/
class EventLog : public brevin::ParamsMidiMapper::Listener,
                 public brevin::FrozenPresetStateManager::Listener,
                 public brevin::PresetStateManager::Listener,
                 public brevin::Param::Listener
{
public:
    // The sink is kept as a plain pointer, so it must outlive this log's last notification.
    explicit EventLog (const juce::String& nameToShow = {}, EventLog* sinkToUse = nullptr)
        : prefix (nameToShow.isEmpty() ? juce::String() : nameToShow + " "), sink (sinkToUse)
    {
    }

    void midiMappingChanged (brevin::ParamsMidiMapper*, const juce::String& paramId, int controller) override
    {
        add ("mapping " + paramId + " " + juce::String (controller));
    }

    void frozenStateChanged (brevin::FrozenPresetStateManager*, const juce::String& paramId, bool isFrozen) override
    {
        add ("frozen " + paramId + " " + juce::String ((int) isFrozen));
    }

    void stateChanged (brevin::PresetStateManager* manager) override { add ("state " + manager->name); }

    // Value changes leave no line, so expected logs need not account for them.
    void paramChanged (brevin::Param*, int, double, double) override {}

    void paramFrozenChanged (brevin::Param* param, bool isFrozen) override
    {
        add ("paramFrozen " + param->id + " " + juce::String ((int) isFrozen));
    }

    // Prefixes stack along the chain: "x" added to a log named "a" whose sink is named "b" is
    // stored in the sink as "b a x". A log with a sink stores nothing itself, so its own take()
    // returns an empty array.
    void add (const juce::String& line)
    {
        if (sink != nullptr)
        {
            sink->add (prefix + line);
            return;
        }

        const juce::ScopedLock sl (lock);
        lines.add (prefix + line);
    }

    juce::StringArray take()
    {
        // Copying and clearing under one lock keeps a line added by another thread in between from
        // being lost.
        const juce::ScopedLock sl (lock);
        auto result = lines;
        lines.clear();
        return result;
    }

private:
    juce::String prefix;
    EventLog* sink = nullptr;
    juce::CriticalSection lock;
    juce::StringArray lines;
};

} // namespace vantor::test
