#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace brevin
{

/** The editor as the processor base sees it when it creates one: what createEditor asks of it
    and sets on it. The framework's editor (brevin::PluginEditor) implements it, so that the
    processor base never needs the editor's own classes; the product's editor supplies the four
    answers.
*/
class EditorSetup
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

    virtual ~EditorSetup() = default;

    //==============================================================================
    // What the product's editor answers.

    /** The base address of the update check. */
    virtual juce::String getReleaseNotesUrl() = 0;

    /** The address of the product's web page, opened from the change log. */
    virtual juce::String getProductPageUrl() = 0;

    /** Minimum width, minimum height, maximum width, maximum height. */
    virtual SizeLimits getSizeLimits() = 0;

    /** The fixed width-to-height ratio of the editor. */
    virtual double getAspectRatio() = 0;

    //==============================================================================
    // What the framework's editor does with them.

    /** The editor itself, which JUCE's wrapper takes over. */
    virtual juce::AudioProcessorEditor& getProcessorEditor() noexcept = 0;

    /** The address the update check asks. */
    virtual void setUpdateCheckAddress (juce::URL address) = 0;

    /** Whether the user allows a version check when the editor opens, and when the last check
        ran (milliseconds since 1970, 0 for never). */
    virtual bool shouldCheckVersionOnStartup() const = 0;
    virtual juce::int64 getLastVersionCheck() const = 0;

    /** Starts the update check, when the editor has an update checker. */
    virtual void startUpdateCheck() = 0;

    /** Where the change log's download button leads. */
    virtual void setProductPageAddress (const juce::String& address) = 0;

    /** Keeps the editor within the limits at the ratio, correcting its current bounds. */
    virtual void applySizeLimits (const SizeLimits& limits, double aspectRatio) = 0;
};

} // namespace brevin
