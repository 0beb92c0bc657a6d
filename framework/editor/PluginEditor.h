#pragma once

#include "framework/gui/EditorServices.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace brevin
{

class PluginProcessor;

/** The framework's editor base, as far as the processor base relies on it.

    The product's editor derives from it and supplies its web addresses and size limits; the
    processor's createEditor then gives the editor its update-check address, starts the check
    when one is due, and applies the size limits and aspect ratio (see
    PluginProcessor::createEditor). The header, footer, windows and widgets of the editor shell
    build on this class.
*/
class PluginEditor : public juce::AudioProcessorEditor,
                     public EditorServices
{
public:
    /** The editor's size limits, in the order the processor applies them. */
    struct SizeLimits
    {
        int minimumWidth = 0;
        int minimumHeight = 0;
        int maximumWidth = 0;
        int maximumHeight = 0;
    };

    explicit PluginEditor (PluginProcessor& processorToEdit);

    /** Stops the update check, waiting up to 15 seconds for its thread to end. */
    ~PluginEditor() override;

    /** The base address of the update check. */
    virtual juce::String getReleaseNotesUrl() = 0;

    /** The address of the product's web page, opened from the change log. */
    virtual juce::String getProductPageUrl() = 0;

    /** Minimum width, minimum height, maximum width, maximum height. */
    virtual SizeLimits getSizeLimits() = 0;

    /** The fixed width-to-height ratio of the editor. */
    virtual double getAspectRatio() = 0;

    /** The editor itself, for the toolkit's components and look-and-feels inside it. */
    juce::Component& getEditorComponent() noexcept override { return *this; }

    PluginProcessor& pluginProcessor;

    /** The update checker's thread, when the editor has one, and the address it asks. */
    std::unique_ptr<juce::Thread> updateChecker;
    juce::URL updateCheckAddress;

    /** Whether the user allows a version check when the editor opens, and when the last check
        ran (milliseconds since 1970, 0 for never).
    */
    bool checkVersionOnStartup = false;
    juce::int64 lastVersionCheck = 0;

    /** Where the change log's download button leads. */
    juce::String productPageUrl;

    /** Keeps the editor inside its size limits and aspect ratio. */
    juce::ComponentBoundsConstrainer constrainer;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginEditor)
};

} // namespace brevin
