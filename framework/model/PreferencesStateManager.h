#pragma once

#include "framework/model/PresetStateManager.h"

namespace brevin
{

/** String settings of one plug-in instance that travel with the host's saved state
    ("instancePrefs"). Keys are case-insensitive. Writing `values` directly notifies nobody.
*/
class PreferencesStateManager : public PresetStateManager
{
public:
    explicit PreferencesStateManager (const juce::String& elementName = "instancePrefs", const juce::String& elementType = {});

    /** One attribute per key, in the stored order. */
    void saveState (juce::XmlElement& element) const override;

    /** Merges the element's attributes into `values`; keys it does not hold keep their values. */
    void loadState (const juce::XmlElement& element) override;

    juce::StringPairArray values { true };

private:
    JUCE_DECLARE_NON_COPYABLE (PreferencesStateManager)
};

} // namespace brevin
