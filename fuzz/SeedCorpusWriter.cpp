// Writes the seed corpora of the fuzz targets into the folder given (one sub-folder per target):
// files as the system itself writes them, then truncated and corrupted copies. Targets that read
// the same format get the same seeds.
// Usage: vantor_fuzz_seeds <corpus-folder>

#include "fuzz/FuzzEntries.h"

#include "framework/model/ParamsMidiMapper.h"
#include "framework/model/PresetFileManager.h"
#include "framework/model/FrozenPresetStateManager.h"
#include "plugin/engine/CorvaleAudioProcessor.h"

#include <cstdio>
#include <cstring>
#include <limits>

namespace
{
using Source = brevin::ParamChangeSource;

// One target's folder, emptied on construction so that seeds of an earlier run do not linger.
// Build only one per target in a run: a second would delete what the first wrote.
struct SeedFolder
{
    SeedFolder (const juce::File& corpus, const char* target) : folder (corpus.getChildFile (target))
    {
        folder.deleteRecursively();
        folder.createDirectory();
    }

    void add (const juce::String& name, const juce::MemoryBlock& bytes) const
    {
        folder.getChildFile (name).replaceWithData (bytes.getData(), bytes.getSize());
    }

    // Writes the UTF-8 bytes without a terminating zero, so an empty string gives a file of no
    // bytes.
    void add (const juce::String& name, const juce::String& text) const
    {
        add (name, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));
    }

    /** The whole, and copies cut at the half, nine tenths and one byte short. */
    void addWithTruncations (const juce::String& name, const juce::MemoryBlock& bytes) const
    {
        // The cuts use whole-number division: 1001 bytes give copies of 500, 900 and 1000. The
        // block must not be empty, since the last length is the unsigned size minus one.
        add (name, bytes);

        for (const auto& [suffix, length] : { std::pair<const char*, size_t> { "-half", bytes.getSize() / 2 },
                                              { "-ninetenths", bytes.getSize() * 9 / 10 },
                                              { "-lastbyte", bytes.getSize() - 1 } })
            add (name + suffix, juce::MemoryBlock (bytes.getData(), length));
    }

    juce::File folder;
};

juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}

// The search is case-sensitive, and text without a match comes back unchanged. A seed built on a
// missing match is therefore a plain copy of its source, so the search strings below must follow
// the format the system writes.
juce::String replaceFirst (const juce::String& text, const juce::String& what, const juce::String& with)
{
    const auto at = text.indexOf (what);
    return at < 0 ? text : text.replaceSection (at, what.length(), with);
}

/** The state blob of a root that someone else wrote, with a length field of choice. */
juce::MemoryBlock blobOf (const juce::String& xml, juce::int64 lengthField)
{
    // Layout: a four-byte magic number, the four-byte length field, the XML as UTF-8 and one zero
    // byte. The field is written as given, whatever the real length of the text, which lets the
    // callers make it lie.
    juce::MemoryBlock blob;
    juce::MemoryOutputStream out (blob, false);
    out.writeInt (0x21324356);
    out.writeInt ((int) lengthField);
    out.write (xml.toRawUTF8(), xml.getNumBytesAsUTF8());
    out.writeByte (0);
    // The stream may grow the block beyond what was written; flushing trims it to the exact size
    // before it is returned.
    out.flush();
    return blob;
}

// Undoes the layout of blobOf: it skips the eight header bytes and leaves out the closing zero, so
// a blob of 509 bytes gives 500 bytes of text. The blob must hold at least those nine bytes.
juce::String xmlOfBlob (const juce::MemoryBlock& blob)
{
    return juce::String::fromUTF8 (static_cast<const char*> (blob.getData()) + 8, (int) blob.getSize() - 9);
}

// Saves real presets through the manager and reads them back, then edits the text of the second
// one for the malformed seeds. The parameters stay changed afterwards, which is why main gives
// each writer a processor of its own.
void writePresetSeeds (CorvaleAudioProcessor& processor, const juce::File& corpus)
{
    const SeedFolder seeds (corpus, "preset_file");
    auto& manager = *processor.presetsManager;
    auto& params = processor.paramSet.params;
    const auto folder = manager.userFolder;

    manager.savePresetFile (folder.getChildFile ("SeedDefault.vnpreset"));
    seeds.addWithTruncations ("default", bytesOf (folder.getChildFile ("SeedDefault.vnpreset")));

    // Steps through indices 0, 3, 6 and so on, after the default preset has been saved, so that
    // the two files differ.
    for (int i = 0; i < params.size(); i += 3)
        params[i]->setValue (Source::widget, nullptr, params[i]->maximum);

    // The bad-entity seed searches for "Seed", so a new author name here needs the same change
    // there.
    manager.setAuthor ("Seed");
    manager.setDescription ("Every third parameter at its maximum");
    manager.savePresetFile (folder.getChildFile ("SeedChanged.vnpreset"));
    const auto changed = bytesOf (folder.getChildFile ("SeedChanged.vnpreset"));
    seeds.addWithTruncations ("changed", changed);

    const auto text = changed.toString();
    const auto firstId = params[0]->id;
    // The start lies past the id and the two characters =" that follow it. With the id "gain"
    // found at 10 in gain="0.5", start is 16, end is 19 and the three characters between them are
    // replaced. The id must occur in the text: a failed search is not noticed here.
    const auto valueOf = [&] (const juce::String& value)
    {
        // The first parameter's attribute with another value.
        const auto start = text.indexOf (firstId + "=\"") + firstId.length() + 2;
        const auto end = text.indexOfChar (start, '"');
        return text.replaceSection (start, end - start, value);
    };

    // These values cover what a number parser may meet: not a number, an infinity, a magnitude
    // above the largest double (about 1.8e308), a word and nothing at all.
    seeds.add ("value-nan", valueOf ("nan"));
    seeds.add ("value-inf", valueOf ("-inf"));
    seeds.add ("value-huge", valueOf ("1e309"));
    seeds.add ("value-text", valueOf ("loud"));
    seeds.add ("value-empty", valueOf (""));
    // The declaration goes in straight after the XML header, leaving the rest of the document as
    // it was; XmlReader::containsDeclarations looks for exactly such text.
    seeds.add ("doctype", replaceFirst (text, "?>", "?><!DOCTYPE x [<!ENTITY a \"aaaaaaaa\">]>"));
    seeds.add ("other-root", replaceFirst (text, "<vantor", "<other"));
    seeds.add ("no-params", replaceFirst (text, "<PARAMS", "<SOMETHING"));
    // The entity is never defined, so the parser reports an error although it may still return an
    // element; XmlReader::parse tests for both.
    seeds.add ("bad-entity", replaceFirst (text, "Seed", "&nothing;"));
    seeds.add ("empty", juce::String());
    seeds.add ("not-xml", "vantor preset\n\x01\x02\x03");
}

void writeMidiMappingSeeds (CorvaleAudioProcessor& processor, const juce::File& corpus)
{
    const SeedFolder seeds (corpus, "midi_mapping_file");
    auto& manager = *processor.midiPresetsManager;
    auto& params = processor.paramSet.params;

    // Controller 1 is given two parameters in turn, and 127 is the highest controller number MIDI
    // has. Controller 74 with parameter 12 is the pair that the edited seeds below search for, so
    // change them together.
    processor.midiMapper->setMapping (1, params[0]->id);
    processor.midiMapper->setMapping (1, params[1]->id);
    processor.midiMapper->setMapping (74, params[12]->id);
    processor.midiMapper->setMapping (127, params[params.size() - 1]->id);
    manager.savePresetFile (manager.userFolder.getChildFile ("SeedMap.vnpreset"));
    const auto mapping = bytesOf (manager.userFolder.getChildFile ("SeedMap.vnpreset"));
    seeds.addWithTruncations ("mapping", mapping);

    const auto text = mapping.toString();
    // The quotes are part of the search, so a 74 inside a longer number does not match.
    const auto withController = [&] (const juce::String& controller)
    { return replaceFirst (text, "\"74\"", "\"" + controller + "\""); };

    seeds.add ("controller-minus-one", withController ("-1"));
    seeds.add ("controller-text", withController ("mod wheel"));
    // Twenty digits exceed even a 64-bit integer, while 128 in the next seed is just one past the
    // MIDI range.
    seeds.add ("controller-huge", withController ("99999999999999999999"));
    seeds.add ("controller-128", withController ("128"));
    seeds.add ("controller-negative", withController ("-5"));
    seeds.add ("unknown-parameter", replaceFirst (text, params[12]->id + "=", "noSuchParameter="));
    seeds.add ("bypass-mapped", replaceFirst (text, params[12]->id + "=", "bypass="));
    // Closes the mapping element at once and hands whatever followed its name to another element.
    seeds.add ("empty-mapping", replaceFirst (text, "<MIDImapping", "<MIDImapping/><unused"));

    processor.midiMapper->loadState (juce::XmlElement ("MIDImapping"));
}

void writeHostStateSeeds (CorvaleAudioProcessor& processor, const juce::File& corpus)
{
    const SeedFolder seeds (corpus, "host_state");
    auto& params = processor.paramSet.params;

    // Taken before anything below touches the processor, so this state holds the defaults.
    juce::MemoryBlock fresh;
    processor.getStateInformation (fresh);
    seeds.addWithTruncations ("default", fresh);

    // A state with everything it can hold: references to both kinds of preset, a modified
    // preset, mappings, frozen parameters, MIDI settings and an editor size.
    processor.presetsManager->loadPresetFile (processor.presetsManager->userFolder.getChildFile ("Bank").getChildFile ("Dark.vnpreset"), nullptr);
    processor.midiPresetsManager->loadPresetFile (processor.midiPresetsManager->userFolder.getChildFile ("Map.vnpreset"), nullptr);
    // Set after the presets are loaded, since a later load could overwrite the value and the
    // preset would no longer be modified.
    params[3]->setValue (Source::widget, nullptr, params[3]->maximum);
    processor.midiMapper->setMapping (11, params[5]->id);
    processor.frozenManager->setFrozen (params[4]->id, true);
    processor.setMidiEnabled (true);
    processor.setMidiProgramChangeEnabled (true);
    // The bad-attributes seed searches for this channel and for the editor width 1200 as literal
    // text, so the numbers must agree with it.
    processor.setMidiChannel (3);
    processor.setPluginEditorSize (1200, 600);

    juce::MemoryBlock full;
    processor.getStateInformation (full);
    seeds.addWithTruncations ("full", full);

    const auto xml = xmlOfBlob (full);
    // The length for seeds whose fault lies elsewhere: the text plus its closing zero, so 500
    // bytes of text give 501.
    const auto length = (juce::int64) xml.getNumBytesAsUTF8() + 1;

    // The text is intact in these four; only the length field is wrong, from past the end of the
    // blob down to a negative count.
    seeds.add ("length-past-end", blobOf (xml, length + 1000));
    seeds.add ("length-zero", blobOf (xml, 0));
    seeds.add ("length-negative", blobOf (xml, -8));
    seeds.add ("length-maximum", blobOf (xml, std::numeric_limits<int>::max()));
    seeds.add ("other-root", blobOf (replaceFirst (xml, "<vantor", "<other"), length));
    seeds.add ("capital-root", blobOf (replaceFirst (xml, "<vantor", "<VANTOR"), length));
    // Two edits nested in one call: the channel becomes a large negative number and the width
    // becomes 1e12, more than an int can hold.
    seeds.add ("bad-attributes", blobOf (replaceFirst (replaceFirst (xml, "ccMidiChan=\"3\"", "ccMidiChan=\"-70000\""), "pluginEditorWidth=\"1200\"", "pluginEditorWidth=\"1e12\""), length));
    // Swaps the reference to the loaded preset for a path that climbs out of the preset folder.
    seeds.add ("escaping-reference", blobOf (replaceFirst (xml, "Bank/Dark.vnpreset", "../../../../../etc/passwd"), length));
    seeds.add ("legacy-reference", blobOf (replaceFirst (xml, "<lastPreset", "<PARAMSLastLoadedPreset preset=\"C:\\ProgramData\\Zentrel\\vantor\\presets\\Warm.vnpreset\"/><lastPreset"), length));
    seeds.add ("doctype", blobOf (replaceFirst (xml, "?>", "?><!DOCTYPE vantor>"), length));

    // Works on a copy and alters the first byte alone, so nothing but the magic number can cause a
    // refusal.
    juce::MemoryBlock wrongMagic (full);
    static_cast<char*> (wrongMagic.getData())[0] = 'X';
    seeds.add ("wrong-magic", wrongMagic);
    // The eight header bytes and a single byte after them, with the length field still that of the
    // full state.
    seeds.add ("nine-bytes", juce::MemoryBlock (full.getData(), 9));
    seeds.add ("text-only", juce::MemoryBlock (xml.toRawUTF8(), xml.getNumBytesAsUTF8()));
}

/** The seeds of one target as those of another that reads the same format. */
void copySeeds (const juce::File& corpus, const char* from, const char* to)
{
    // The target is emptied before the source is listed, so the two names must differ, and the
    // source seeds must already be written.
    const SeedFolder seeds (corpus, to);

    for (const auto& file : corpus.getChildFile (from).findChildFiles (juce::File::findFiles, false, "*"))
        seeds.add (file.getFileName(), bytesOf (file));
}

void writeMidiInputSeeds (const juce::File& corpus)
{
    const SeedFolder seeds (corpus, "midi_input");

    // learn byte (below 128: learn that parameter), channel byte, then events
    // (position, length, bytes), 0xff ending a block.
    const auto add = [&] (const char* name, std::initializer_list<int> bytes)
    {
        juce::MemoryBlock block;
        // Appends the first byte of each int in memory, which is its low byte on little-endian
        // machines: 0xb0 is stored as the one byte b0.
        for (auto b : bytes)
            block.append (&b, 1);
        seeds.add (name, block);
    };

    // Read as: learn nothing, channel byte 0, then controller 0 at position 0, controller 9 at 10
    // and controller 18 at 20. The 0xff ends that block, and controller 27 follows at position 40
    // of the next.
    add ("controllers", { 0xff, 0, 0, 3, 0xb0, 0, 100, 10, 3, 0xb0, 9, 0, 20, 3, 0xb5, 18, 127, 0xff, 40, 3, 0xbf, 27, 64 });
    // Learns parameter 12 from controller 74 in the first block and moves the same controller to 0
    // in the second; the third brings controller 75 on another channel.
    add ("learn-then-set", { 12, 0, 0, 3, 0xb0, 74, 127, 0xff, 5, 3, 0xb0, 74, 0, 0xff, 9, 3, 0xb3, 75, 64 });
    // With a channel byte of 3, one event comes on channel 3 (status 0xb2) and one on channel 4
    // (0xb3).
    add ("channel-filter", { 0xff, 3, 0, 3, 0xb2, 0, 127, 1, 3, 0xb3, 0, 0 });
    add ("program-changes", { 0xff, 0, 0, 2, 0xc0, 0, 4, 2, 0xc0, 1, 0xff, 0, 2, 0xc5, 5, 0xff, 0, 2, 0xcf, 127 });
    add ("notes-and-bends", { 0xff, 0, 0, 3, 0x90, 60, 100, 1, 3, 0x80, 60, 0, 2, 3, 0xe0, 0x7f, 0x7f, 3, 2, 0xd0, 50 });
    // The first message ends at 0xf7 but its stated length of 8 takes in two more bytes; the
    // second has no 0xf7 at all.
    add ("system-exclusive", { 0xff, 0, 0, 8, 0xf0, 0x7e, 0x7f, 0x09, 0x01, 0xf7, 0, 0, 1, 6, 0xf0, 1, 2, 3, 4, 5 });
    // The first event starts with a data byte and no status. The 0xff after a length of 1 is the
    // event's own byte, not a block end, and the last message is one data byte short.
    add ("running-status", { 0xff, 0, 0, 3, 0x30, 0x40, 0x50, 0, 1, 0xf8, 0, 1, 0xff, 0, 2, 0xf2, 0 });
    add ("data-bytes-out-of-range", { 3, 0, 0, 3, 0xb0, 0xff, 0xff, 1, 3, 0xc0, 0xff, 0 });
}

void writeHostParameterSeeds (int numParams, const juce::File& corpus)
{
    const SeedFolder seeds (corpus, "host_parameters");

    const auto records = [&] (const char* name, int firstSelector, int selectors, bool renderEach)
    {
        juce::MemoryBlock block;

        for (int index = 0; index < numParams; ++index)
        {
            // Six bytes per record: the index with the render flag in its top bit, a selector and
            // four raw bytes. Index 12 with rendering gives 0x8c, and in a run of 10 selectors
            // from 5 it gets selector 7. The index shares its byte with the flag, so it must stay
            // below 128.
            const std::uint8_t record[] { (std::uint8_t) (index | (renderEach ? 0x80 : 0)),
                                          (std::uint8_t) (firstSelector + index % selectors), 0x3f, 0x00, 0x00, 0x00 };
            block.append (record, sizeof (record));
        }

        seeds.add (name, block);
    };

    // The runs cover selectors 0 to 4, 5 to 14, 15 to 24, and 40 alone; only the first leaves the
    // render flag clear.
    records ("nan-and-infinities", 0, 5, false);
    records ("huge-and-tiny", 5, 10, true);
    records ("ordinary", 15, 10, true);
    records ("raw-bits", 40, 1, true);

    // One parameter moved back and forth between the extremes, with a render after each.
    juce::MemoryBlock block;
    for (int i = 0; i < 16; ++i)
    {
        // Even steps use selector 3 and odd ones 4, both from the range of the nan-and-infinities
        // seed.
        const std::uint8_t record[] { (std::uint8_t) (0x80 | 12), (std::uint8_t) (i % 2 == 0 ? 3 : 4), 0, 0, 0, 0 };
        block.append (record, sizeof (record));
    }
    seeds.add ("one-parameter-extremes", block);
    // Three bytes are half of one six-byte record, so the input ends in the middle of it.
    seeds.add ("half-record", juce::MemoryBlock (block.getData(), 3));
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <corpus-folder>\n", argv[0]);
        return 2;
    }

    // Must come before the first processor is built.
    vantor::fuzz::FuzzEntries::initialiseProcess();
    // juce::File needs an absolute path: a relative argument is resolved against the working
    // directory, and an absolute one is taken as it is.
    const juce::File corpus (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));

    // One empty input through any entry lays out the files the entries expect (the presets the
    // host states refer to).
    vantor::fuzz::FuzzEntries::hostState (nullptr, 0);

    {
        // Each writer gets a new processor, so parameters and mappings changed for one corpus do
        // not leak into the next.
        CorvaleAudioProcessor processor;
        writePresetSeeds (processor, corpus);
    }
    {
        CorvaleAudioProcessor processor;
        writeMidiMappingSeeds (processor, corpus);
    }
    {
        CorvaleAudioProcessor processor;
        writeHostStateSeeds (processor, corpus);
    }

    // The loads from the user folder and the restores that render read the same files.
    copySeeds (corpus, "preset_file", "preset_folder");
    // Copied last, because the source folders must be complete by now.
    copySeeds (corpus, "host_state", "host_state_render");

    writeMidiInputSeeds (corpus);
    writeHostParameterSeeds (CorvaleParameterTable::numParams, corpus);
    return 0;
}
