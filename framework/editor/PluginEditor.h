#pragma once

#include "framework/gui/EditorServices.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include "framework/model/EditorSetup.h"

#include <atomic>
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

    The update checker's thread reads the update-check address and records the time of its
    check while the message thread works with the editor: those go through accessors that take
    the editor's guard, or are atomic.
*/
class PluginEditor : public juce::AudioProcessorEditor,
                     public EditorSetup,
                     public EditorServices
{
public:
    explicit PluginEditor (PluginProcessor& processorToEdit);

    /** Stops the update check; its thread ends within about a second and is never killed. */
    ~PluginEditor() override;

    //==============================================================================
    // EditorSetup
    juce::AudioProcessorEditor& getProcessorEditor() noexcept override { return *this; }
    void setUpdateCheckAddress (juce::URL address) override;
    bool shouldCheckVersionOnStartup() const override { return checkVersionOnStartup.load(); }
    juce::int64 getLastVersionCheck() const override { return lastVersionCheck.load(); }
    void startUpdateCheck() override;
    void setProductPageAddress (const juce::String& address) override;
    void applySizeLimits (const SizeLimits& limits, double aspectRatio) override;

    //==============================================================================
    /** The address the update check asks; any thread. */
    juce::URL getUpdateCheckAddress() const;

    /** Where the change log's download button leads; any thread. */
    juce::String getProductPageAddress() const;

    void setCheckVersionOnStartup (bool shouldCheck) noexcept { checkVersionOnStartup.store (shouldCheck); }
    void setLastVersionCheck (juce::int64 millisecondsSince1970) noexcept { lastVersionCheck.store (millisecondsSince1970); }

    /** The update checker's thread ("Web Updater"), which the editor owns; null for none.
        Message thread. */
    void setUpdateChecker (std::unique_ptr<juce::Thread> checker);
    juce::Thread* getUpdateChecker() const noexcept { return updateChecker.get(); }

    /** The editor itself, for the toolkit's components and look-and-feels inside it. */
    juce::Component& getEditorComponent() noexcept override { return *this; }

    /** The content of a widget's MIDI-learn call-out: a MidiCCLearnComponent on the processor's
        MIDI mapper for the parameter. */
    std::unique_ptr<juce::Component> createMidiLearnComponent (const juce::String& paramId) override;

    PluginProcessor& pluginProcessor;

private:
    std::unique_ptr<juce::Thread> updateChecker;

    juce::CriticalSection addressLock;
    juce::URL updateCheckAddress;
    juce::String productPageAddress;

    std::atomic<bool> checkVersionOnStartup { false };
    std::atomic<juce::int64> lastVersionCheck { 0 };

    /** Keeps the editor inside its size limits and aspect ratio (getConstrainer() returns it). */
    juce::ComponentBoundsConstrainer constrainer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginEditor)
};

} // namespace brevin
