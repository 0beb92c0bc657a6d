#include "framework/model/PreferencesStateManager.h"

namespace brevin
{

PreferencesStateManager::PreferencesStateManager (const juce::String& elementName, const juce::String& elementType)
    : PresetStateManager (elementName, elementType)
{
}

void PreferencesStateManager::saveState (juce::XmlElement& element) const
{
    const auto& keys = values.getAllKeys();
    const auto& texts = values.getAllValues();

    for (int i = 0; i < keys.size(); ++i)
    {
        // Keys are the product's own names; one that is not an XML name would make the whole
        // saved state unreadable.
        jassert (juce::XmlElement::isValidXmlName (keys[i]));
        element.setAttribute (keys[i], texts[i]);
    }
}

void PreferencesStateManager::loadState (const juce::XmlElement& element)
{
    for (int i = 0; i < element.getNumAttributes(); ++i)
        values.set (element.getAttributeName (i), element.getAttributeValue (i));
}

} // namespace brevin
