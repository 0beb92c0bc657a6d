/*
 * Test listeners that store what a parameter or state manager reports in public fields, for a test
 * to read after it has acted. Parameter reports pile up in call order, while the state listener
 * keeps a total and the latest sender. The stored pointers are not owned, so they can be followed
 * only while their objects live.
 */
#pragma once

#include <functional>
#include <vector>

#include "framework/model/Param.h"
#include "framework/model/PresetStateManager.h"

namespace vantor::test
{

/** Records every call a parameter makes to it; optionally runs an action inside paramChanged. */
struct RecordingParamListener : public brevin::Param::Listener
{
    struct Change
    {
        brevin::Param* param;
        int source;
        double value;
        double normalised;
    };

    void paramChanged (brevin::Param* param, int source, double value, double normalised) override
    {
        changes.push_back ({ param, source, value, normalised });

        // The change is already stored when the action runs, so the action can read it with
        // changes.back(); one that sets a parameter again may re-enter here and add a later entry.
        if (onChanged)
            onChanged (*this, param);
    }

    void paramFrozenChanged (brevin::Param* param, bool isFrozen) override
    {
        frozenChanges.push_back ({ param, isFrozen });
    }

    void clear()
    {
        changes.clear();
        frozenChanges.clear();
    }

    std::vector<Change> changes;
    std::vector<std::pair<brevin::Param*, bool>> frozenChanges;
    std::function<void (RecordingParamListener&, brevin::Param*)> onChanged;
};

/** Counts the stateChanged calls of the managers it listens to. */
struct CountingStateListener : public brevin::PresetStateManager::Listener
{
    void stateChanged (brevin::PresetStateManager* manager) override
    {
        ++count;
        lastManager = manager;
    }

    int count = 0;
    brevin::PresetStateManager* lastManager = nullptr;
};

} // namespace vantor::test
