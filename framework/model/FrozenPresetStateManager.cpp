/*
 * Holds the frozen flags in a map and mirrors them into the parameters. Changes from loading,
 * recalling a default or clearing go through setFrozen, which alone writes the map, updates the
 * parameter and notifies listeners. The map is touched under flagsLock, while the parameter and
 * listener work happens after the lock is released. The stored default and the host state use the
 * same "1" and "0" attributes.
 */
#include "framework/model/FrozenPresetStateManager.h"

namespace brevin
{

FrozenPresetStateManager::FrozenPresetStateManager (ParamContext& contextToUse, const juce::String& elementName,
                                                    const juce::String& elementType)
    : PresetStateManager (elementName, elementType),
      context (contextToUse)
{
}

FrozenPresetStateManager::~FrozenPresetStateManager() = default;

void FrozenPresetStateManager::setFrozen (const juce::String& paramId, bool shouldBeFrozen)
{
    {
        const juce::SpinLock::ScopedLockType sl (flagsLock);

        // An identifier never set counts as not frozen, so clearing one records nothing and
        // notifies nobody.
        const auto wasFrozen = frozenByParam.contains (paramId) && frozenByParam[paramId];
        if (wasFrozen == shouldBeFrozen)
            return;

        frozenByParam.set (paramId, shouldBeFrozen);
    }

    auto& paramSet = context.getParamSet();

    // The position of the identifier in ids selects the parameter in params, so the two lists must
    // stay in the same order. When the field already has the wanted value, the parameter's
    // listeners are not told again.
    if (auto* param = paramSet.params[paramSet.ids.indexOf (paramId)];
        param != nullptr && param->freezable && param->frozen != shouldBeFrozen)
    {
        param->frozen = shouldBeFrozen;
        param->sendFrozenChanged (shouldBeFrozen);
    }

    // The lock must be released by now: a listener may call isFrozen, and a juce::SpinLock cannot
    // be taken twice by the same thread.
    frozenListeners.call ([this, &paramId, shouldBeFrozen] (Listener& l)
                          { l.frozenStateChanged (this, paramId, shouldBeFrozen); });

    sendStateChanged();
}

bool FrozenPresetStateManager::isFrozen (const juce::String& paramId) const
{
    const juce::SpinLock::ScopedLockType sl (flagsLock);
    return frozenByParam.contains (paramId) && frozenByParam[paramId];
}

// Goes by the context's parameters, so a flag recorded under an identifier the context does not
// list stays set.
void FrozenPresetStateManager::clearAllFrozen()
{
    const auto numIndices = context.getNumParamIndices();

    for (int i = 0; i < numIndices; ++i)
        setFrozen (context.getParamIdentifier (i), false);
}

void FrozenPresetStateManager::saveFrozenAsDefault (PluginPreferences& preferences) const
{
    auto root = preferences.getXmlValue (preferencesKey);
    if (root == nullptr)
        root = std::make_unique<juce::XmlElement> (defaultRootTag);

    auto states = std::make_unique<juce::XmlElement> (defaultStatesTag);

    for (int i = context.getNumParamIndices(); --i >= 0;)
        if (const auto paramId = context.getParamIdentifier (i); paramId.isNotEmpty())
            states->setAttribute (paramId, isFrozen (paramId) ? "1" : "0");

    // Old states are removed before the new ones are appended, because recallFrozenDefault reads
    // the first match and would otherwise find the old element. The next sibling is fetched first,
    // as removeChildElement deletes the child.
    for (auto* child = root->getFirstChildElement(); child != nullptr;)
    {
        auto* next = child->getNextElement();

        if (child->getTagName().equalsIgnoreCase (defaultStatesTag))
            root->removeChildElement (child, true);

        child = next;
    }

    // The root takes ownership of the new element, hence the release.
    root->addChildElement (states.release());
    preferences.setValue (preferencesKey, root.get());
}

void FrozenPresetStateManager::recallFrozenDefault (PluginPreferences& preferences)
{
    juce::StringPairArray flags (true);

    if (const auto root = preferences.getXmlValue (preferencesKey))
    {
        const juce::XmlElement* states = nullptr;

        for (auto* child : root->getChildIterator())
        {
            if (child->getTagName().equalsIgnoreCase (defaultStatesTag))
            {
                states = child;
                break;
            }
        }

        if (states != nullptr)
        {
            const auto numIndices = context.getNumParamIndices();

            // With parameters "gain" and "mix" and a stored gain="1" alone, this collects gain "1"
            // and mix "0", so mix is unfrozen even if it is frozen now.
            for (int i = 0; i < numIndices; ++i)
                if (const auto paramId = context.getParamIdentifier (i); paramId.isNotEmpty())
                    flags.set (paramId, states->getBoolAttribute (paramId, false) ? "1" : "0");
        }
    }

    // Reached without a stored root, without a states element or when no parameter has an
    // identifier. A states element without attributes fills the array with "0" instead and takes
    // the loop below.
    if (flags.size() == 0)
    {
        clearAllFrozen();
        return;
    }

    for (int i = 0; i < flags.size(); ++i)
        setFrozen (flags.getAllKeys()[i], flags.getAllValues()[i] == "1");
}

void FrozenPresetStateManager::addListener (Listener* listener)
{
    frozenListeners.add (listener);
}

void FrozenPresetStateManager::removeListener (Listener* listener)
{
    frozenListeners.remove (listener);
}

// A cleared flag is written as "0" rather than left out, because loadState would keep the current
// flag for a missing attribute.
void FrozenPresetStateManager::saveState (juce::XmlElement& element) const
{
    const auto numIndices = context.getNumParamIndices();

    for (int i = 0; i < numIndices; ++i)
        if (const auto paramId = context.getParamIdentifier (i); paramId.isNotEmpty())
            element.setAttribute (paramId, isFrozen (paramId) ? "1" : "0");
}

void FrozenPresetStateManager::loadState (const juce::XmlElement& element)
{
    const auto numIndices = context.getNumParamIndices();

    for (int i = 0; i < numIndices; ++i)
        if (const auto paramId = context.getParamIdentifier (i); paramId.isNotEmpty())
            setFrozen (paramId, element.getBoolAttribute (paramId, isFrozen (paramId)));

    // setFrozen already sends a state change for each flag that differs, and this adds one at the
    // end: three changed flags give four notifications, no changed flag gives one.
    sendStateChanged();
}

} // namespace brevin
