#pragma once

#include "framework/editor/PluginEditor.h"
#include "framework/model/ParamBool.h"
#include "framework/model/ParamFloat.h"
#include "framework/model/ParamInt.h"
#include "framework/model/PluginProcessor.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace vantor::test
{

/** A clock that the test moves by hand. */
struct ManualClock
{
    std::shared_ptr<std::atomic<juce::int64>> millis = std::make_shared<std::atomic<juce::int64>> (1700000000000);

    brevin::PluginProcessor::Clock function() const
    {
        auto m = millis;
        return [m]
        { return m->load(); };
    }

    void advance (juce::int64 ms) const { *millis += ms; }
};

/** What the test processor's hooks saw. */
struct HookRecord
{
    int param = -1;
    int source = -1;
    double value = 0.0;
    double normalisedValue = 0.0;
};

/** A small product on the processor base: a handful of parameters of every kind, one meta
    parameter and one the host may not automate, and hooks that record what they were given.
*/
class TestPluginProcessor : public brevin::PluginProcessor
{
public:
    struct Options
    {
        Clock clock;
        bool withEditor = false;
        juce::String name = "vantor";
    };

    TestPluginProcessor() : TestPluginProcessor (Options()) {}

    explicit TestPluginProcessor (Options options)
        : brevin::PluginProcessor (options.name, options.clock),
          withEditor (options.withEditor)
    {
        // index 0: a float with a unit
        add (new brevin::ParamFloat ("gain", "Gain", "dB", -24.0, 24.0, 0.1, 0.0));
        // index 1: a float whose span is not a whole number of intervals in binary
        add (new brevin::ParamFloat ("fine", "Fine", "", 0.0, 0.3, 0.1, 0.0));
        // index 2: a skewed float
        auto* mix = new brevin::ParamFloat ("mix", "Mix", "%", 0.0, 100.0, 0.1, 50.0);
        mix->setSkewForCentre (20.0);
        add (mix);
        // index 3: a whole-number choice with value texts
        auto* division = new brevin::ParamInt ("division", "Division", "", 0.0, 17.0, 0.0);
        division->setValueText (0, "free");
        division->setValueText (1, "1/16T");
        add (division);
        // index 4: a switch
        add (new brevin::ParamBool ("enabled", "Enabled", 1.0));
        // index 5: a meta switch (it changes others)
        auto* link = new brevin::ParamBool ("link", "Link", 0.0);
        link->meta = true;
        add (link);
        // index 6: a trigger the host may not automate and presets do not keep
        auto* tap = new brevin::ParamBool ("tap", "Tap", 0.0);
        tap->automatable = false;
        tap->saveable = false;
        tap->setFreezable (false);
        add (tap);
        // index 7: a continuous float
        add (new brevin::ParamFloat ("smooth", "Smooth", "s", 0.0, 1.0, 0.0, 0.25));

        initialisePresetSystem();
    }

    ~TestPluginProcessor() override
    {
        for (auto* p : paramSet.params)
            p->removeListener (this);
    }

    brevin::Param& param (const juce::String& id)
    {
        auto* p = paramSet.getParam (id);
        jassert (p != nullptr);
        return *p;
    }

    //==============================================================================
    void paramValueChanged (brevin::Param* p, int source, double value, double normalisedValue) override
    {
        const std::lock_guard<std::mutex> guard (recordLock);
        changes.push_back ({ paramSet.params.indexOf (p), source, value, normalisedValue });
    }

    std::vector<HookRecord> takeChanges()
    {
        const std::lock_guard<std::mutex> guard (recordLock);
        auto taken = std::move (changes);
        changes.clear();
        return taken;
    }

    void processAudio (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
    {
        ++renderCalls;
        renderSawNoDenormals = juce::FloatVectorOperations::areDenormalsDisabled();

        if (renderInput != nullptr)
            renderOutput = *renderInput * 0.5f; // a denormal input halves to zero while flushed

        buffer.applyGain (0.5f);

        if (throwFromRender)
            throw std::runtime_error ("render failed");
    }

    // Counts the calls and keeps the base's MIDI input, as the product does.
    void processMidi (juce::MidiBuffer& midi) override
    {
        ++midiCalls;
        brevin::PluginProcessor::processMidi (midi);
    }

    brevin::PluginEditor* createPluginEditor() override;
    bool hasEditor() const override { return withEditor; }

    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    double getTailLengthSeconds() const override { return 0.0; }

    using brevin::PluginProcessor::queueMidiProgram;

    const bool withEditor;
    std::atomic<int> renderCalls { 0 };
    std::atomic<int> midiCalls { 0 };
    std::atomic<bool> renderSawNoDenormals { false };
    std::atomic<bool> throwFromRender { false };
    volatile float* renderInput = nullptr;
    volatile float renderOutput = 1.0f;

    // Editor settings the test editor takes over when it is created.
    bool editorChecksVersion = false;
    juce::int64 editorLastVersionCheck = 0;
    bool editorHasUpdateChecker = true;

private:
    void add (brevin::Param* p)
    {
        paramSet.addParam (p);
        p->addListener (this);
    }

    std::mutex recordLock;
    std::vector<HookRecord> changes;
};

/** A stand-in for the product's editor: fixed addresses and limits, and an update checker that
    only records that it ran.
*/
class TestPluginEditor : public brevin::PluginEditor
{
public:
    /** An update checker that asks nothing: its thread only records that it ran. */
    class RecordingChecker : public brevin::UpdateChecker
    {
    public:
        RecordingChecker() : brevin::UpdateChecker ("1.5.0") {}
        ~RecordingChecker() override { stop(); }
        void run() override { ran = true; }
        std::atomic<bool> ran { false };
    };

    explicit TestPluginEditor (TestPluginProcessor& p) : brevin::PluginEditor (p)
    {
        setCheckVersionOnStartup (p.editorChecksVersion);
        setLastVersionCheck (p.editorLastVersionCheck);

        setUpdateChecker (p.editorHasUpdateChecker ? std::make_unique<RecordingChecker>() : nullptr);

        setSize (2000, 300);
    }

    juce::String getReleaseNotesUrl() override { return "https://example.com/vantor/releasenotes/"; }
    juce::String getProductPageUrl() override { return "https://example.com/vantor/"; }
    SizeLimits getSizeLimits() override { return { 636, 318, 1600, 800 }; }
    double getAspectRatio() override { return 2.0; }

    bool checkerStarted() const
    {
        auto* checker = dynamic_cast<RecordingChecker*> (getUpdateChecker());
        return checker != nullptr && (checker->isThreadRunning() || checker->ran);
    }
};

inline brevin::PluginEditor* TestPluginProcessor::createPluginEditor()
{
    return withEditor ? new TestPluginEditor (*this) : nullptr;
}

} // namespace vantor::test
