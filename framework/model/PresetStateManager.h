#pragma once

#include <juce_core/juce_core.h>

#include "framework/model/ConcurrentListenerList.h"

namespace brevin
{

/** A named unit of saveable state that writes itself into one XML child element and reads
    itself back from one. Preset files, the host state, the A/B slots and the clipboard are
    all built from these elements.

    Weak-referenceable: holders that do not own a manager keep a
    juce::WeakReference<PresetStateManager>, which reads as null once the manager is gone.
*/
class PresetStateManager
{
public:
    /** Told whenever the manager's content changed; may be called on any thread. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void stateChanged (PresetStateManager* manager) = 0;
    };

    PresetStateManager (const juce::String& elementName, const juce::String& elementType);

    /** Invalidates the weak references and drops the listeners without calling them. */
    virtual ~PresetStateManager();

    /** Adds the manager's content to its own, already named element. */
    virtual void saveState (juce::XmlElement& element) const = 0;

    /** When true, a parent without the manager's element still counts as restored. */
    virtual bool restoresWithoutElement() const;

    /** Applies the manager's own element. */
    virtual void loadState (const juce::XmlElement& element) = 0;

    /** True when the parent holds the manager's element (tag compared ignoring case) or, for a
        typed manager, when the parent's own "type" attribute equals the type.
    */
    virtual bool canLoadState (const juce::XmlElement& parent) const;

    /** Appends a new element tagged `name`, filled by saveState, as the parent's last child. */
    void writeStateElement (juce::XmlElement& parent) const;

    /** Finds and applies the manager's element; true when the manager counts as restored. */
    bool readStateElement (const juce::XmlElement& parent);

    /** No duplicates; removal is safe during a call-back and from other threads. */
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    /** Calls stateChanged (this) on every listener, the most recently added first. */
    void sendStateChanged();

    const juce::String name;
    const juce::String type;

private:
    ConcurrentListenerList<Listener> listeners;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetStateManager)
    JUCE_DECLARE_NON_COPYABLE (PresetStateManager)
};

} // namespace brevin
