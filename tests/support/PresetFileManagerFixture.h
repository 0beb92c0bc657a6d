/*
 * A test fixture that gives a preset file manager real folders on disk and a small parameter set
 * to work on. SetUp prepares folders, preferences and parameters but no manager; a test builds one
 * with makeManager or makeListenedManager, so it can first put files in place with writePreset.
 * Tests can then change parameters through the setters and check the outcome through value, the
 * listener's events or a snapshot of the disk. Parameters and preferences belong to the fixture,
 * so a second manager in the same test meets them as the first left them.
 */
#pragma once

#include <gtest/gtest.h>

#include "framework/model/ParamBool.h"
#include "framework/model/ParamChangeSource.h"
#include "framework/model/ParamFloat.h"
#include "framework/model/ParamSet.h"
#include "framework/model/PluginPreferences.h"
#include "framework/model/PresetFileManager.h"
#include "framework/model/PresetFolders.h"
#include "support/PresetManagerFixtures.h"
#include "support/TestFolders.h"

#include <map>
#include <memory>
#include <string>

namespace vantor::test
{

using Values = std::map<juce::String, double>;

inline std::string lines (const juce::StringArray& a)
{
    return a.joinIntoString ("\n").toStdString();
}

inline juce::String readBytes (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return juce::String (juce::CharPointer_UTF8 (static_cast<const char*> (block.getData())), block.getSize());
}

/** A presets manager over a small parameter set, on the process's temporary support folders
    (emptied for each test), with a recording listener and a folder outside those folders.
*/
class PresetFileManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestFolders::resetSupportFolders();
        factoryFolder = brevin::PresetFolders::factoryPresetsFolder ("Zentrel", "vantor");
        designersFolder = brevin::PresetFolders::designersPresetsFolder ("Zentrel", "vantor");
        userFolder = brevin::PresetFolders::userPresetsFolder ("Zentrel", "vantor");
        outsideFolder = TestFolders::root().getChildFile ("outside");
        outsideFolder.createDirectory();

        preferences = std::make_unique<brevin::PluginPreferences> ("vantor");

        paramSet.addParam (new brevin::ParamFloat ("timeLeft", "Time L", "s", 0.001, 2.0, 0.001, 0.5));
        paramSet.addParam (new brevin::ParamFloat ("feedbackLeft", "Feedback L", "%", 0.0, 100.0, 0.1, 50.0));
        paramSet.addParam (new brevin::ParamFloat ("mix", "Mix", "", 0.0, 1.0, 0.01, 0.5));
        paramSet.addParam (new brevin::ParamBool ("syncLeft", "Sync L", 0.0));
        paramSet.addParam (new brevin::ParamFloat ("inputGainLeft", "Input L", "dB", -24.0, 12.0, 0.1, 0.0));
        paramSet.addParam (new brevin::ParamFloat ("duckingThreshold", "Threshold", "dB", -60.0, 0.0, 0.1, -20.0));
        // The one parameter here with saveable turned off, so the set holds both kinds.
        auto* tap = new brevin::ParamBool ("tapLeft", "Tap L", 0.0);
        tap->saveable = false;
        paramSet.addParam (tap);
    }

    brevin::PresetFileManager& makeManager (bool withPreferences = true)
    {
        // The old manager is destroyed before its successor is built; with the assignment alone,
        // both would exist for a moment on the same parameter set. References returned earlier are
        // dead from here.
        manager.reset();
        manager = std::make_unique<brevin::PresetFileManager> (context, &paramSet, factoryFolder, designersFolder, userFolder,
                                                               "vnpreset", withPreferences ? preferences.get() : nullptr);
        return *manager;
    }

    brevin::PresetFileManager& makeListenedManager()
    {
        // The listener joins after construction, so nothing the constructor reports is recorded.
        // Clearing then drops whatever adding it may cause, and the test starts with an empty
        // event list.
        makeManager().addListener (&listener);
        listener.clear();
        return *manager;
    }

    double value (const char* id) const { return paramSet.getParam (id)->getValue(); }

    void setValue (const char* id, double v) { paramSet.getParam (id)->setValue (brevin::ParamChangeSource::widget, nullptr, v); }

    void setValues (const Values& values)
    {
        // The map hands out its entries sorted by id, not as written: warmValues sets
        // feedbackLeft, then mix, then timeLeft.
        for (const auto& [id, v] : values)
            paramSet.getParam (id)->setValue (brevin::ParamChangeSource::widget, nullptr, v);
    }

    void resetToDefaults()
    {
        // This resets tapLeft too, since saveable is not looked at.
        for (auto* p : paramSet.params)
            p->setValue (brevin::ParamChangeSource::widget, nullptr, p->defaultValue);
    }

    /** A preset file written directly, not through the manager. */
    static juce::File writePreset (const juce::File& file, const Values& values, const juce::String& tag = "vantor")
    {
        juce::XmlElement root (tag);
        root.setAttribute ("company", "Zentrel");
        root.setAttribute ("version", "1.5.0");
        auto* params = root.createNewChildElement ("PARAMS");
        for (const auto& [id, v] : values)
            params->setAttribute (id, v);

        file.getParentDirectory().createDirectory();
        root.writeTo (file);
        return file;
    }

    /** A stored state (snapshot, slot, host state) holding PARAMS and one reference. */
    static std::unique_ptr<juce::XmlElement> makeState (const Values& values, juce::XmlElement* reference)
    {
        auto state = std::make_unique<juce::XmlElement> ("state");
        auto* params = state->createNewChildElement ("PARAMS");
        for (const auto& [id, v] : values)
            params->setAttribute (id, v);

        // The state takes ownership of the reference, so a caller can pass the result of
        // makeReference straight in and must not delete it. With null the state holds PARAMS
        // alone.
        if (reference != nullptr)
            state->addChildElement (reference);

        return state;
    }

    static juce::XmlElement* makeReference (const juce::StringPairArray& attributes, const juce::String& tag = "lastPreset")
    {
        auto* reference = new juce::XmlElement (tag);
        for (const auto& key : attributes.getAllKeys())
            reference->setAttribute (key, attributes[key]);
        return reference;
    }

    /** Every file the tests can reach: both support bases and the folder outside them. */
    static FolderSnapshot everything() { return FolderSnapshot::of (TestFolders::root()); }

    juce::File factoryFolder, designersFolder, userFolder, outsideFolder;
    vantor::test::TestPresetContext context;
    std::unique_ptr<brevin::PluginPreferences> preferences;
    brevin::ParamSet paramSet;
    RecordingPresetListener listener;
    // Declared after the parameter set, preferences and listener it is given pointers to, so it is
    // destroyed before them.
    std::unique_ptr<brevin::PresetFileManager> manager;

    // Each number differs from the default and from the other set, so the values tell which preset
    // is loaded: timeLeft is 0.5 by default, 0.75 warm and 1.25 dark.
    const Values warmValues { { "timeLeft", 0.75 }, { "feedbackLeft", 30.0 }, { "mix", 0.25 } };
    const Values darkValues { { "timeLeft", 1.25 }, { "feedbackLeft", 80.0 }, { "mix", 0.75 } };
};

} // namespace vantor::test
