#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace brevin
{

/** What a preset-file manager needs of the processor that owns it.

    The processor base implements it; tests provide a small one of their own, so that preset
    files can be written, read and undone without a whole audio processor.
*/
class PresetProcessorContext
{
public:
    virtual ~PresetProcessorContext() = default;

    /** The processor's name ("vantor"). */
    virtual juce::String getProcessorName() const = 0;

    /** The product's version text, written into every preset file. */
    virtual juce::String getVersionString() const = 0;

    /** A new root element for a preset file (the caller owns it): tagged with the product
        identifier, with the attributes "company" and "version".
    */
    virtual std::unique_ptr<juce::XmlElement> createPresetRootElement() const = 0;

    /** The processor's undo manager, shared by parameter changes and preset loads. */
    virtual juce::UndoManager& getUndoManager() noexcept = 0;

    /** The product identifier: the processor's name without spaces, underscores, hyphens and
        colons. It tags preset roots and the host state.
    */
    juce::String getProductIdentifier() const { return makeProductIdentifier (getProcessorName()); }

    static juce::String makeProductIdentifier (const juce::String& processorName)
    {
        return processorName.removeCharacters (" _-:");
    }
};

} // namespace brevin
