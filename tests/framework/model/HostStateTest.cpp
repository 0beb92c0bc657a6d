/*
 * Saves the processor's state into a binary block and restores it, checking both the exact format
 * and what is taken from damaged or foreign data. The block has four magic bytes, a four-byte
 * length, XML text and a closing zero; stateOf() obtains one from a processor, while blobOf() and
 * textOf() wrap and unwrap such text by hand. Most restores go into a second processor, so what
 * arrives can be told from what was there. For bad blocks, a snapshot and counting listeners show
 * that the processor is left untouched and that nobody is notified.
 */
#include <gtest/gtest.h>

#include "framework/model/FrozenPresetStateManager.h"
#include "framework/model/ParamChangeSource.h"
#include "framework/model/ParamsMidiMapper.h"
#include "framework/model/PreferencesStateManager.h"
#include "framework/model/PresetFileManager.h"
#include "framework/model/PresetFolders.h"
#include "support/ProcessorTestSupport.h"
#include "support/TestFolders.h"
#include "support/TestPluginProcessor.h"

#include <cstring>

namespace
{
using brevin::ParamChangeSource;
using vantor::test::CountingPresetListener;
using vantor::test::RecordingProcessorListener;
using vantor::test::TestPluginProcessor;

juce::MemoryBlock stateOf (juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

/** A blob in the host-state framing around any text. */
juce::MemoryBlock blobOf (const juce::String& text)
{
    // Builds the block in two passes, since the length is known once the text is written. A text
    // of 20 bytes gives 8 + 20 + 1 = 29 bytes, and 29 - 9 puts 20 in the length field.
    juce::MemoryBlock block;
    {
        // The inner scope ends the stream before the size is read; the stream trims the block to
        // what was written when it is destroyed.
        juce::MemoryOutputStream out (block, false);
        // Written in little-endian order, this number gives the bytes "VC2!".
        out.writeInt (0x21324356);
        // Holds the place of the length, which is filled in below.
        out.writeInt (0);
        out.writeString (text); // text and its terminating zero
    }
    const auto length = (juce::uint32) block.getSize() - 9;
    std::memcpy (static_cast<char*> (block.getData()) + 4, &length, 4);
    return block;
}

// Skips the 8 header bytes and leaves out the closing zero, 9 bytes in all. The block must have at
// least that many, as those from stateOf() and blobOf() do.
juce::String textOf (const juce::MemoryBlock& blob)
{
    return juce::String::fromUTF8 (static_cast<const char*> (blob.getData()) + 8, (int) blob.getSize() - 9);
}

/** Writes a valid preset file of the processor holding its current values. */
juce::File savePreset (brevin::PresetFileManager& manager, const juce::File& file)
{
    // Covers presets in subfolders such as "Bank". Saving also makes the file the manager's
    // current one, which the tests use to get a preset reference into the state.
    file.getParentDirectory().createDirectory();
    EXPECT_TRUE (manager.savePresetFile (file)) << file.getFullPathName();
    return file;
}

// Resets the folders and nothing more; the tests build their own processors, often two or three,
// because they restore from one into another.
class HostState : public ::testing::Test
{
protected:
    void SetUp() override { vantor::test::TestFolders::resetSupportFolders(); }

    static juce::File userPresets() { return brevin::PresetFolders::userPresetsFolder ("Zentrel", "vantor"); }
    static juce::File userMidi() { return brevin::PresetFolders::userMidiFolder ("Zentrel", "vantor"); }
};

//==============================================================================
TEST_F (HostState, IsJuceBinaryXmlWithTheProductRoot)
{
    TestPluginProcessor processor;
    processor.setPluginEditorSize (1000, 500);
    processor.setMidiEnabled (true);
    processor.setMidiChannel (5);

    const auto blob = stateOf (processor);
    const auto* bytes = static_cast<const juce::uint8*> (blob.getData());

    ASSERT_GT (blob.getSize(), 9u);
    // The fixed framing in order: magic, text length without header and closing zero, and the zero
    // itself. A block saved in a session can be read later as long as this stays the same.
    EXPECT_EQ (std::memcmp (bytes, "VC2!", 4), 0);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) blob.getSize() - 9);
    EXPECT_EQ (bytes[blob.getSize() - 1], 0);

    const auto text = textOf (blob);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <vantor pluginEditorWidth=\"1000\" "
                                  "pluginEditorHeight=\"500\" isMidiEnabled=\"1\" isMidiProgramChangeEnabled=\"0\" "
                                  "ccMidiChan=\"5\">"))
        << text;
    // Line breaks are left out; even the XML declaration is followed by a space.
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));

    const auto root = juce::parseXML (text);
    ASSERT_NE (root, nullptr);
    juce::StringArray tags;
    for (auto* child : root->getChildIterator())
        tags.add (child->getTagName());
    // The order matters: a preset reference belongs to the element it follows. No preset is loaded
    // here, so there are no references between the four.
    EXPECT_EQ (tags.joinIntoString (","), "instancePrefs,frozenParams,PARAMS,MIDImapping");
}

TEST_F (HostState, RoundTripsEverythingBetweenTwoProcessors)
{
    TestPluginProcessor a;
    a.param ("gain").setValue (ParamChangeSource::widget, nullptr, 6.5);
    const auto preset = savePreset (*a.presetsManager, userPresets().getChildFile ("Bank/Warm.vnpreset"));
    // Mapped before the MIDI preset is saved, so that file matches the current mapping and its
    // manager stays unmodified, while the later parameter edits mark the other manager as
    // modified. The two flags must differ to show that they are restored separately.
    a.midiMapper->setMapping (74, "mix");
    const auto midiPreset = savePreset (*a.midiPresetsManager, userMidi().getChildFile ("Controller.vnpreset"));

    // The presets are modified afterwards, the MIDI mapping is not.
    a.param ("gain").setValue (ParamChangeSource::widget, nullptr, -3.2);
    a.param ("mix").setValue (ParamChangeSource::widget, nullptr, 33.3);
    a.param ("division").setValue (ParamChangeSource::widget, nullptr, 4.0);
    a.param ("enabled").setValue (ParamChangeSource::widget, nullptr, 0.0);
    a.param ("link").setValue (ParamChangeSource::widget, nullptr, 1.0);
    a.frozenManager->setFrozen ("division", true);
    a.frozenManager->setFrozen ("fine", true);
    a.setMidiEnabled (true);
    a.setMidiProgramChangeEnabled (true);
    a.setMidiChannel (11);
    a.setPluginEditorSize (1200, 600);
    a.instancePrefs->values.set ("theme", "light");

    // Confirms the starting point; without one modified and one unmodified manager the checks
    // after the restore would prove little.
    ASSERT_EQ (a.presetsManager->currentFile(), preset);
    ASSERT_TRUE (a.presetsManager->modified());
    ASSERT_EQ (a.midiPresetsManager->currentFile(), midiPreset);
    ASSERT_FALSE (a.midiPresetsManager->modified());

    const auto blob = stateOf (a);

    TestPluginProcessor b;
    RecordingProcessorListener listener;
    // Listens during the restore alone, so the recorded calls come from setStateInformation().
    b.addListener (&listener);
    b.setStateInformation (blob.getData(), (int) blob.getSize());
    b.removeListener (&listener);

    for (auto* p : a.paramSet.params)
    {
        SCOPED_TRACE (p->id);
        auto& q = b.param (p->id);
        if (p->saveable)
        {
            // Values are stored in single precision, so 33.3 returns as about 33.2999992. The
            // expected value takes the same route through float. Parameters that are not saveable
            // are left out of this check, but not out of those that follow.
            EXPECT_DOUBLE_EQ (q.getValue(), (double) (float) p->getValue());
        }
        EXPECT_EQ (b.frozenManager->isFrozen (p->id), a.frozenManager->isFrozen (p->id));
        // The frozen state is held twice, in the manager and as a flag on the parameter, and a
        // restore has to bring both into line.
        EXPECT_EQ (q.frozen.load(), p->frozen.load());
        EXPECT_EQ (b.midiMapper->getCCForParam (p->id), a.midiMapper->getCCForParam (p->id));
    }

    EXPECT_TRUE (b.isMidiEnabled());
    EXPECT_TRUE (b.isMidiProgramChangeEnabled());
    EXPECT_EQ (b.ccMidiChan(), 11);
    EXPECT_EQ (b.pluginEditorWidth(), 1200);
    EXPECT_EQ (b.pluginEditorHeight(), 600);
    EXPECT_EQ (b.instancePrefs->values["theme"], "light");

    // Each preset-file manager takes its own reference, with its own modified flag.
    EXPECT_EQ (b.presetsManager->currentFile(), preset);
    EXPECT_TRUE (b.presetsManager->modified());
    EXPECT_EQ (b.midiPresetsManager->currentFile(), midiPreset);
    EXPECT_FALSE (b.midiPresetsManager->modified());

    // The three MIDI settings all differ from those of a new processor, so each is announced once,
    // in this order. The new editor size brings no call.
    ASSERT_EQ (listener.calls.size(), 3u);
    EXPECT_EQ (listener.calls[0].what, "isMidiEnabled");
    EXPECT_EQ (listener.calls[1].what, "isMidiProgramChangeEnabled");
    EXPECT_EQ (listener.calls[2].what, "ccMidiChan");
    EXPECT_EQ (listener.calls[2].value, 11);

    // Values pass through single precision once; from then on the state is a fixed point.
    const auto again = stateOf (b);
    TestPluginProcessor c;
    c.setStateInformation (again.getData(), (int) again.getSize());
    EXPECT_EQ (textOf (stateOf (c)), textOf (again));
}

// A reference that follows "MIDImapping" must not reach the parameter preset manager, which would
// then show the wrong file as current.
TEST_F (HostState, EachManagerTakesOnlyTheReferenceThatFollowsItsOwnState)
{
    TestPluginProcessor a;
    const auto midiPreset = savePreset (*a.midiPresetsManager, userMidi().getChildFile ("Only midi.vnpreset"));
    a.midiMapper->setMapping (20, "gain");

    // Only the MIDI-mapping manager has a current file: the state holds one reference, after
    // "MIDImapping".
    ASSERT_EQ (a.presetsManager->currentFile(), juce::File());
    const auto blob = stateOf (a);
    ASSERT_GE (textOf (blob).indexOf ("lastPreset"), 0);
    // The first and the last occurrence are the same, so the name appears exactly once.
    ASSERT_EQ (textOf (blob).indexOf ("lastPreset"), textOf (blob).lastIndexOf ("lastPreset"));

    TestPluginProcessor b;
    // Gives b a preset of its own. The state holds no reference for that manager, so this file has
    // to remain current after the restore.
    const auto userPreset = savePreset (*b.presetsManager, userPresets().getChildFile ("Own.vnpreset"));
    b.setStateInformation (blob.getData(), (int) blob.getSize());

    EXPECT_EQ (b.midiPresetsManager->currentFile(), midiPreset);
    EXPECT_EQ (b.presetsManager->currentFile(), userPreset);
    EXPECT_EQ (b.midiMapper->getCCForParam ("gain"), 20);
}

// The reverse case: the one reference belongs to the parameters, and the MIDI manager is left
// without a file.
TEST_F (HostState, AStateWithASingleReferenceStillRestoresThePreset)
{
    TestPluginProcessor a;
    a.param ("mix").setValue (ParamChangeSource::widget, nullptr, 70.0);
    const auto preset = savePreset (*a.presetsManager, userPresets().getChildFile ("Single.vnpreset"));
    a.param ("mix").setValue (ParamChangeSource::widget, nullptr, 80.0);

    const auto blob = stateOf (a);

    TestPluginProcessor b;
    b.setStateInformation (blob.getData(), (int) blob.getSize());

    EXPECT_EQ (b.presetsManager->currentFile(), preset);
    EXPECT_TRUE (b.presetsManager->modified());
    // The value comes from the state and not from the referenced file, which holds 70. Loading the
    // file after the restore would lose the user's edit.
    EXPECT_DOUBLE_EQ (b.param ("mix").getValue(), (double) 80.0f);
    EXPECT_EQ (b.midiPresetsManager->currentFile(), juce::File());
}

//==============================================================================
/** Everything a restore could change, to compare before and after. */
struct Snapshot
{
    // Copies values out of the processor, keeping no pointers into it, so a snapshot is unaffected
    // by later changes.
    explicit Snapshot (TestPluginProcessor& p)
    {
        for (auto* param : p.paramSet.params)
        {
            values.add (param->getValue());
            frozen.add (p.frozenManager->isFrozen (param->id));
            controllers.add (p.midiMapper->getCCForParam (param->id));
        }

        // Switches are stored as 0 or 1 beside the numbers, so that a single comparison covers
        // them all. A new setting that a restore can change needs an entry here, or damage to it
        // goes unnoticed.
        state = { p.pluginEditorWidth(), p.pluginEditorHeight(), p.ccMidiChan(),
                  p.isMidiEnabled() ? 1 : 0, p.isMidiProgramChangeEnabled() ? 1 : 0,
                  p.currentProgramIndex(), p.presetsManager->modified() ? 1 : 0,
                  p.midiPresetsManager->modified() ? 1 : 0 };
        files = { p.presetsManager->currentFile().getFullPathName(), p.midiPresetsManager->currentFile().getFullPathName() };
        prefs = p.instancePrefs->values.getDescription();
    }

    // Doubles are compared exactly, because a refused state must not even rewrite a value with a
    // rounded copy of itself.
    bool operator== (const Snapshot& o) const
    {
        return values == o.values && frozen == o.frozen && controllers == o.controllers && state == o.state
               && files == o.files && prefs == o.prefs;
    }

    juce::Array<double> values;
    juce::Array<bool> frozen;
    juce::Array<int> controllers;
    std::vector<int> state;
    juce::StringArray files;
    juce::String prefs;
};

/** Counts every notification a restore could send. */
struct EveryListener : public brevin::Param::Listener,
                       public brevin::PresetStateManager::Listener
{
    // What changed is of no interest, since the expected number of calls is zero; one shared
    // counter is enough.
    void paramChanged (brevin::Param*, int, double, double) override { ++calls; }
    void paramFrozenChanged (brevin::Param*, bool) override { ++calls; }
    void stateChanged (brevin::PresetStateManager*) override { ++calls; }
    int calls = 0;
};

// Starts from a processor whose settings have been moved away from those of a new one, so that a
// reset to defaults shows up as clearly as a value taken from the bad block.
class BadStateBlob : public HostState
{
protected:
    void SetUp() override
    {
        HostState::SetUp();
        processor = std::make_unique<TestPluginProcessor>();
        auto& p = *processor;

        p.param ("gain").setValue (ParamChangeSource::widget, nullptr, 4.0);
        savePreset (*p.presetsManager, userPresets().getChildFile ("Current.vnpreset"));
        // Edited after saving, which leaves the preset modified. A restore that touched the file
        // reference could clear that flag.
        p.param ("gain").setValue (ParamChangeSource::widget, nullptr, 5.0);
        p.midiMapper->setMapping (7, "gain");
        p.frozenManager->setFrozen ("mix", true);
        p.setMidiEnabled (true);
        p.setMidiChannel (3);
        p.setPluginEditorSize (900, 450);
        p.instancePrefs->values.set ("theme", "dark");

        for (auto* param : p.paramSet.params)
            param->addListener (&every);

        // The casts give the four managers a common pointer type, which the braced list needs in
        // order to be looped over.
        for (brevin::PresetStateManager* m : { (brevin::PresetStateManager*) &p.paramSet, (brevin::PresetStateManager*) p.midiMapper.get(),
                                               (brevin::PresetStateManager*) p.frozenManager.get(), (brevin::PresetStateManager*) p.instancePrefs.get() })
            m->addListener (&every);

        p.addListener (&processorListener);
        p.presetsManager->addListener (&presetListener);
        p.midiPresetsManager->addListener (&presetListener);
        // The preparation above has itself logged changes and may have called the listeners, so
        // counting starts from here.
        p.takeChanges();
        every.calls = 0;
        presetListener.calls = 0;
    }

    // The listeners are declared after the processor and so would be destroyed before it.
    // Unhooking them here and then destroying the processor means that it never holds a pointer to
    // a dead listener.
    void TearDown() override
    {
        auto& p = *processor;
        p.presetsManager->removeListener (&presetListener);
        p.midiPresetsManager->removeListener (&presetListener);
        p.removeListener (&processorListener);

        for (brevin::PresetStateManager* m : { (brevin::PresetStateManager*) &p.paramSet, (brevin::PresetStateManager*) p.midiMapper.get(),
                                               (brevin::PresetStateManager*) p.frozenManager.get(), (brevin::PresetStateManager*) p.instancePrefs.get() })
            m->removeListener (&every);

        for (auto* param : p.paramSet.params)
            param->removeListener (&every);

        processor.reset();
    }

    std::unique_ptr<TestPluginProcessor> processor;
    EveryListener every;
    RecordingProcessorListener processorListener;
    CountingPresetListener presetListener;
};

// The cases go from broken framing to broken XML to sound XML with the wrong content. The later
// ones matter most: the whole document has to be judged before the first attribute is applied.
TEST_F (BadStateBlob, ChangesNothingAndTellsNobody)
{
    // A complete, valid state of another processor, to cut and spoil.
    TestPluginProcessor other;
    // Gain -20 against 5 and channel 9 against 3: if even part of this state were taken, the
    // snapshot would differ.
    other.param ("gain").setValue (ParamChangeSource::widget, nullptr, -20.0);
    other.setMidiChannel (9);
    const auto good = stateOf (other);
    const auto goodText = textOf (good);

    struct Case
    {
        const char* what;
        juce::MemoryBlock blob;
    };

    std::vector<Case> cases;
    cases.push_back ({ "empty", {} });
    // Cut inside the framing: 4 bytes end before the length, 8 bytes end before the text.
    cases.push_back ({ "magic only", juce::MemoryBlock (good.getData(), 4) });
    cases.push_back ({ "header only", juce::MemoryBlock (good.getData(), 8) });

    {
        auto wrongMagic = good;
        static_cast<char*> (wrongMagic.getData())[3] = '?';
        cases.push_back ({ "wrong magic", wrongMagic });
    }
    // Read as signed numbers, the last two are negative, -2147483648 and -1, and must not be
    // turned into a huge size.
    for (const juce::uint32 length : { 0u, 0x80000000u, 0xffffffffu })
    {
        auto b = good;
        std::memcpy (static_cast<char*> (b.getData()) + 4, &length, 4);
        cases.push_back ({ "length 0 or negative", b });
    }
    // The length field still gives the full text, but half of the block is gone, so the XML breaks
    // off and can't be parsed.
    cases.push_back ({ "length past the end of a cut blob", juce::MemoryBlock (good.getData(), good.getSize() / 2) });
    {
        auto b = good;
        // Twenty characters reach just past the version in the XML declaration, so no root element
        // is left to read.
        const juce::uint32 length = 20;
        std::memcpy (static_cast<char*> (b.getData()) + 4, &length, 4);
        cases.push_back ({ "length shorter than the text", b });
    }
    cases.push_back ({ "not XML", blobOf ("this is not XML at all") });
    cases.push_back ({ "binary garbage", blobOf (juce::String::fromUTF8 ("\x01\x02\x03\xc3\xa9")) });
    // Apart from the document type this would be acceptable, with the right root and a known
    // child. It is refused as a whole, so the entity is not put into a value.
    cases.push_back ({ "doctype",
                       blobOf ("<?xml version=\"1.0\"?><!DOCTYPE vantor [<!ENTITY x \"y\">]>"
                               "<vantor ccMidiChan=\"1\" pluginEditorWidth=\"700\" pluginEditorHeight=\"350\">"
                               "<PARAMS gain=\"&x;\"/></vantor>") });
    // Both tags are replaced, which keeps the XML well-formed and leaves the name of the root as
    // the one thing wrong.
    cases.push_back ({ "other root tag", blobOf (goodText.replace ("<vantor ", "<corvale ").replace ("</vantor>", "</corvale>")) });
    // The attributes are fine by themselves, but a root without children is refused, so size, MIDI
    // switch and channel must stay as they were.
    cases.push_back ({ "root without children",
                       blobOf ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <vantor pluginEditorWidth=\"700\" "
                               "pluginEditorHeight=\"350\" isMidiEnabled=\"0\" ccMidiChan=\"1\"/>") });
    // Having children is not enough; at least one has to be an element the processor knows.
    cases.push_back ({ "root with wrong children",
                       blobOf ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <vantor pluginEditorWidth=\"700\" "
                               "pluginEditorHeight=\"350\" isMidiEnabled=\"0\" ccMidiChan=\"1\">"
                               "<foo gain=\"3\"/><presets/></vantor>") });

    // Taken once for all cases. The processor is not rebuilt between them, so a change caused by
    // one case would also fail those after it.
    const Snapshot before (*processor);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        processor->setStateInformation (c.blob.getData(), (int) c.blob.getSize());

        EXPECT_TRUE (Snapshot (*processor) == before);
        EXPECT_EQ (every.calls, 0);
        EXPECT_TRUE (processorListener.calls.empty());
        EXPECT_EQ (presetListener.calls, 0);
        EXPECT_TRUE (processor->takeChanges().empty());
    }

    // The size claims 100 bytes, so the refusal has to come from the null pointer itself.
    processor->setStateInformation (nullptr, 100);
    EXPECT_TRUE (Snapshot (*processor) == before);
}

// An overstated length is not an error by itself: reading is limited to the bytes present, and
// here these hold the whole text. The cut block above fails because its text is incomplete.
TEST_F (HostState, UsesOnlyTheBytesPresentWhenTheLengthIsTooLarge)
{
    TestPluginProcessor a;
    a.setMidiChannel (12);
    auto blob = stateOf (a);
    const juce::uint32 length = (juce::uint32) blob.getSize() + 1000;
    std::memcpy (static_cast<char*> (blob.getData()) + 4, &length, 4);

    TestPluginProcessor b;
    b.setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_EQ (b.ccMidiChan(), 12);
}

TEST_F (HostState, AcceptsTheRootTagInAnyLetterCase)
{
    TestPluginProcessor a;
    a.setMidiChannel (2);
    // The space in the search text limits the first replacement to the opening tag. Opening and
    // closing tags change together, since XML itself is strict about case.
    const auto text = textOf (stateOf (a)).replace ("<vantor ", "<VANTOR ").replace ("</vantor>", "</VANTOR>");

    TestPluginProcessor b;
    const auto blob = blobOf (text);
    b.setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_EQ (b.ccMidiChan(), 2);
}

//==============================================================================
struct AttributeCase
{
    // Pasted as it stands into the root tag, so quotes and spacing are part of the case.
    const char* attributes;
    int width, height, channel; // expected; the processor starts at 900 x 450, channel 3
};

class HostStateAttributes : public HostState,
                            public ::testing::WithParamInterface<AttributeCase>
{
};

// Starts from 900 x 450 and channel 3, values that differ from the defaults, so "kept", "set back"
// and "taken" give three different results.
TEST_P (HostStateAttributes, AreCheckedBeforeTheyAreTaken)
{
    const auto& c = GetParam();
    TestPluginProcessor p;
    p.setPluginEditorSize (900, 450);
    p.setMidiChannel (3);

    // The empty child is needed: a root without a known child is refused, and the attributes would
    // never be looked at.
    const auto blob = blobOf (juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <vantor ") + c.attributes
                              + "><instancePrefs/></vantor>");
    p.setStateInformation (blob.getData(), (int) blob.getSize());

    EXPECT_EQ (p.pluginEditorWidth(), c.width);
    EXPECT_EQ (p.pluginEditorHeight(), c.height);
    EXPECT_EQ (p.ccMidiChan(), c.channel);
}

// Missing attributes go back to -1, -1 and 0. The size is taken as a pair, so 800 with -1 changes
// neither, while -1 with -1 is accepted. Channels that are whole numbers are limited to 0 to 16:
// 17 becomes 16 and -3 becomes 0. Text that isn't a whole number, or is too large for an int,
// keeps the old value, as with "2.5" or "99999999999". Surrounding spaces and a plus sign are
// allowed.
INSTANTIATE_TEST_SUITE_P (Values, HostStateAttributes, ::testing::Values (AttributeCase { "", -1, -1, 0 }, AttributeCase { "pluginEditorWidth=\"1000\" pluginEditorHeight=\"500\" ccMidiChan=\"16\"", 1000, 500, 16 }, AttributeCase { "pluginEditorWidth=\"-1\" pluginEditorHeight=\"-1\" ccMidiChan=\"0\"", -1, -1, 0 }, AttributeCase { "pluginEditorWidth=\"0\" pluginEditorHeight=\"0\" ccMidiChan=\"17\"", 900, 450, 16 }, AttributeCase { "pluginEditorWidth=\"-40\" pluginEditorHeight=\"300\" ccMidiChan=\"-3\"", 900, 450, 0 }, AttributeCase { "pluginEditorWidth=\"800\" pluginEditorHeight=\"-1\" ccMidiChan=\"7\"", 900, 450, 7 }, AttributeCase { "pluginEditorWidth=\"wide\" pluginEditorHeight=\"400\" ccMidiChan=\"all\"", 900, 450, 3 }, AttributeCase { "pluginEditorWidth=\"99999999999\" pluginEditorHeight=\"400\" ccMidiChan=\"99999999999\"", 900, 450, 3 }, AttributeCase { "pluginEditorWidth=\"800.5\" pluginEditorHeight=\"400\" ccMidiChan=\"2.5\"", 900, 450, 3 }, AttributeCase { "pluginEditorWidth=\" 800 \" pluginEditorHeight=\"400\" ccMidiChan=\"+4\"", 800, 400, 4 }));

// MIDI is already on and program change already off, so neither causes a call. The channel goes
// from 0 to 6 and is the one setting announced.
TEST_F (HostState, TellsListenersOnlyOfSettingsThatChanged)
{
    TestPluginProcessor p;
    p.setMidiEnabled (true);
    RecordingProcessorListener listener;
    p.addListener (&listener);

    const auto blob = blobOf ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <vantor isMidiEnabled=\"yes\" "
                              "isMidiProgramChangeEnabled=\"0\" ccMidiChan=\"6\"><instancePrefs/></vantor>");
    p.setStateInformation (blob.getData(), (int) blob.getSize());
    p.removeListener (&listener);

    ASSERT_EQ (listener.calls.size(), 1u);
    EXPECT_EQ (listener.calls[0].what, "ccMidiChan");
    EXPECT_EQ (listener.calls[0].value, 6);
}

// The restore replaces the frozen set and does not add to it: "mix", frozen in b but not in the
// state, has to be released.
TEST_F (HostState, ClearsTheFrozenFlagsBeforeReadingTheStoredOnes)
{
    TestPluginProcessor a;
    a.frozenManager->setFrozen ("gain", true);
    const auto blob = stateOf (a);

    TestPluginProcessor b;
    b.frozenManager->setFrozen ("mix", true);
    b.setStateInformation (blob.getData(), (int) blob.getSize());

    EXPECT_TRUE (b.frozenManager->isFrozen ("gain"));
    EXPECT_FALSE (b.frozenManager->isFrozen ("mix"));
}

// Such a state names its program by file path, which is looked up in the current list to find the
// index. The upper-case path shows that the lookup ignores case.
TEST_F (HostState, AnOlderStateNamesTheProgramItLoaded)
{
    TestPluginProcessor source;
    const auto first = savePreset (*source.presetsManager, userPresets().getChildFile ("A.vnpreset"));
    const auto second = savePreset (*source.presetsManager, userPresets().getChildFile ("B.vnpreset"));

    TestPluginProcessor p;
    // "A" takes position 0 and "B" position 1. Expecting 1 sets a real match apart from a fallback
    // to the first entry.
    ASSERT_EQ (p.getProgramList().indexOf (second.getFullPathName()), 1);

    const auto blob = blobOf ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <vantor><PARAMSLastLoadedPreset preset=\""
                              + second.getFullPathName().toUpperCase() + "\"/><PARAMS/></vantor>");
    p.setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_EQ (p.currentProgramIndex(), 1);

    // Given to the same processor, whose index is now 1. A path that isn't in the list must set it
    // to -1 and not leave the old index standing.
    const auto unknown = blobOf ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <vantor><PARAMSLastLoadedPreset "
                                 "preset=\"/nowhere/C.vnpreset\"/></vantor>");
    p.setStateInformation (unknown.getData(), (int) unknown.getSize());
    EXPECT_EQ (p.currentProgramIndex(), -1);
    juce::ignoreUnused (first);
}

} // namespace
