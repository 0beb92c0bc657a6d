#pragma once

#include <gtest/gtest.h>

#include "framework/model/PluginPreferences.h"
#include "framework/model/PreferencesStateManager.h"
#include "plugin/editor/CorvaleAudioProcessorEditor.h"
#include "plugin/engine/CorvaleAudioProcessor.h"
#include "support/EditorSeams.h"
#include "support/MessagePump.h"
#include "support/TestFolders.h"

#include <memory>

namespace vantor::test
{

/** A delay processor with fresh preference folders, and its product editor on a large fake
    display (so that the display rule never shrinks it) with the host in front.
*/
class CorvaleEditorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestFolders::resetSupportFolders();
        processor = std::make_unique<CorvaleAudioProcessor>();
        // Nothing in the tests asks the maker's web host.
        processor->preferences->setValue ("checkVersionOnStartup", "0");
    }

    void TearDown() override
    {
        editor.reset();
        processor.reset();
        runMessageLoop (10);
    }

    CorvaleAudioProcessorEditor& openEditor()
    {
        editor = std::make_unique<CorvaleAudioProcessorEditor> (*processor, displays, host);
        return *editor;
    }

    void setPreference (const char* key, const char* value) { processor->preferences->setValue (key, value); }

    FakeDisplays displays { { 0, 0, 2560, 1440 }, { 0, 0, 2560, 1440 } };
    FakeHostActivity host;
    std::unique_ptr<CorvaleAudioProcessor> processor;
    std::unique_ptr<CorvaleAudioProcessorEditor> editor;
};

} // namespace vantor::test
