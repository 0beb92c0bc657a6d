/*
 * Writes a manager's state as one child element of a parent and restores it from there, looking
 * for the element name first and falling back on the type. Subclasses supply the content through
 * saveState and loadState, while the code here adds the tag, the type attribute and the call to
 * the listeners.
 */
#include "framework/model/PresetStateManager.h"

namespace brevin
{

namespace
{
// Stored tags are compared ignoring case, as JUCE's hasTagName does (without its debug
// assertion on a case mismatch, which stored files are free to have).
const juce::XmlElement* findChildTagged (const juce::XmlElement& parent, const juce::String& tag)
{
    for (auto* child : parent.getChildIterator())
        if (! child->isTextElement() && child->getTagName().equalsIgnoreCase (tag))
            return child;

    return nullptr;
}

const juce::XmlElement* findFirstChildElement (const juce::XmlElement& parent)
{
    for (auto* child : parent.getChildIterator())
        if (! child->isTextElement())
            return child;

    return nullptr;
}
} // namespace

PresetStateManager::PresetStateManager (const juce::String& elementName, const juce::String& elementType)
    : name (elementName), type (elementType)
{
}

PresetStateManager::~PresetStateManager()
{
    masterReference.clear();
}

bool PresetStateManager::restoresWithoutElement() const
{
    return false;
}

bool PresetStateManager::canLoadState (const juce::XmlElement& parent) const
{
    if (findChildTagged (parent, name) != nullptr)
        return true;

    // A missing attribute reads as an empty string, so without this test an untyped manager would
    // accept every parent that has no "type".
    if (type.isEmpty())
        return false;

    return parent.getStringAttribute ("type") == type;
}

void PresetStateManager::writeStateElement (juce::XmlElement& parent) const
{
    auto* element = new juce::XmlElement (name);
    saveState (*element);

    // Set after saveState, so it replaces a "type" attribute that the subclass may have written.
    if (type.isNotEmpty())
        element->setAttribute ("type", type);

    // The parent takes ownership of the element and deletes it.
    parent.addChildElement (element);
}

bool PresetStateManager::readStateElement (const juce::XmlElement& parent)
{
    if (canLoadState (parent))
    {
        auto* element = findChildTagged (parent, name);

        // The parent was accepted without a matching tag, so its first real element is taken
        // whatever its tag.
        if (element == nullptr)
            element = findFirstChildElement (parent);

        // Counts as restored, yet nothing is applied and no listener is called.
        if (element == nullptr)
            return true;

        loadState (*element);
        sendStateChanged();
        return true;
    }

    if (restoresWithoutElement())
    {
        sendStateChanged();
        return true;
    }

    return false;
}

void PresetStateManager::addListener (Listener* listener)
{
    listeners.add (listener);
}

void PresetStateManager::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

void PresetStateManager::sendStateChanged()
{
    listeners.call ([this] (Listener& l)
                    { l.stateChanged (this); });
}

} // namespace brevin
