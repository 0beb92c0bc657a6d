#pragma once

#include <juce_events/juce_events.h>

#include "framework/model/ConcurrentListenerList.h"
#include "framework/model/ParamContext.h"
#include "framework/model/PluginPreferences.h"
#include "framework/model/PresetStateManager.h"

namespace brevin
{

/** The frozen flag of every parameter, by identifier: frozen parameters keep their values when
    presets load. The flag is mirrored into the `frozen` field of each freezable parameter, which
    the parameter set's loading skips.

    Its element ("frozenParams") holds one attribute per parameter, in parameter order, "1" for
    frozen and "0" otherwise; it travels with the host state but not with preset files. The
    current set can also be stored as the user's default in the preferences ("frozen") and
    recalled from there.

    Nothing is sent through the juce::ChangeBroadcaster base. The flags may be changed on the
    host's thread (state restore) while an editor reads them: a short lock guards them, never
    held while listeners run.
*/
class FrozenPresetStateManager : public PresetStateManager,
                                 public juce::ChangeBroadcaster
{
public:
    static constexpr const char* preferencesKey = "frozen";
    static constexpr const char* defaultRootTag = "FROZEN";
    static constexpr const char* defaultStatesTag = "STATES";

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void frozenStateChanged (FrozenPresetStateManager* manager, const juce::String& paramId, bool isFrozen) = 0;
    };

    explicit FrozenPresetStateManager (ParamContext& context,
                                       const juce::String& elementName = "frozenParams",
                                       const juce::String& elementType = {});
    ~FrozenPresetStateManager() override;

    /** Sets the flag. When it changes: a freezable parameter of that identifier takes the flag
        and tells its listeners paramFrozenChanged, then the frozen listeners hear
        frozenStateChanged and the state listeners stateChanged. An identifier that names no
        parameter (or a parameter that is not freezable) is still recorded.
    */
    void setFrozen (const juce::String& paramId, bool shouldBeFrozen);

    /** The recorded flag; false for an identifier never set. */
    bool isFrozen (const juce::String& paramId) const;

    /** Unfreezes every parameter, in parameter order. */
    void clearAllFrozen();

    /** Stores the current flags as the preferences value "frozen": a root "FROZEN" (the stored
        root, when there is one, keeping its other children) with one child "STATES" holding one
        attribute per parameter, the last parameter first.
    */
    void saveFrozenAsDefault (PluginPreferences& preferences) const;

    /** Applies the stored default: every parameter takes its flag from "STATES" (missing means not
        frozen); without a stored default, or with an empty one, everything is unfrozen.
    */
    void recallFrozenDefault (PluginPreferences& preferences);

    using PresetStateManager::addListener;
    using PresetStateManager::removeListener;

    /** No duplicates; removal is safe during a call and from other threads. */
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    void saveState (juce::XmlElement& element) const override;

    /** Every parameter takes the boolean of its attribute (JUCE's rule); a parameter without an
        attribute keeps its flag. Then sends stateChanged.
    */
    void loadState (const juce::XmlElement& element) override;

private:
    ParamContext& context;
    ConcurrentListenerList<Listener> frozenListeners;

    mutable juce::SpinLock flagsLock;
    juce::HashMap<juce::String, bool> frozenByParam { 101 };

    JUCE_DECLARE_NON_COPYABLE (FrozenPresetStateManager)
};

} // namespace brevin
