#pragma once

#include "framework/model/Param.h"
#include "framework/model/PresetStateManager.h"

namespace brevin
{

/** Owns the framework parameters of a processor and saves and loads their values as the
    attributes of one element ("PARAMS"): one attribute per saveable parameter, named by its
    identifier, in the order the parameters were added (which is also the host's order).

    Every change of any parameter, from any source and thread, sends stateChanged, so the
    current preset reads as modified.
*/
class ParamSet : public PresetStateManager,
                 public Param::Listener
{
public:
    explicit ParamSet (const juce::String& elementName = "PARAMS", const juce::String& elementType = {});

    /** Stops listening to every parameter, then deletes them from the last to the first. */
    ~ParamSet() override;

    /** Takes ownership, appends the parameter and listens to it (which sends stateChanged at once). */
    void addParam (Param* param);

    /** The first parameter whose identifier equals id (case-sensitive), or nullptr. */
    Param* getParam (const juce::String& id) const;

    /** Index of the first parameter whose identifier equals id (case-sensitive), or -1. */
    int indexOf (const juce::String& id) const;

    void saveState (juce::XmlElement& element) const override;

    /** Meta parameters first, then the others; frozen and non-saveable parameters are left
        alone. A missing attribute gives a meta parameter its minimum and any other parameter its
        default. Values pass through single precision and are set with the source stateLoad.
    */
    void loadState (const juce::XmlElement& element) override;

    void paramChanged (Param* param, int source, double value, double normalisedValue) override;

    juce::StringArray ids; // ids[i] is the identifier of params[i]
    juce::OwnedArray<Param> params;

private:
    void loadPass (const juce::XmlElement& element, bool metaPass);

    JUCE_DECLARE_NON_COPYABLE (ParamSet)
};

} // namespace brevin
