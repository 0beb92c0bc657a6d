#include "fuzz/FuzzEntries.h"

#include "fuzz/FuzzFailure.h"
#include "fuzz/ResidentProcessor.h"

#include "framework/model/ParamsMidiMapper.h"
#include "framework/model/PresetFileManager.h"
#include "framework/model/PresetFolders.h"
#include "framework/model/XmlReader.h"
#include "plugin/engine/CorvaleAudioProcessor.h"
#include "support/TestFolders.h"

#include <juce_events/juce_events.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace vantor::fuzz
{

namespace
{
constexpr int blockSize = ResidentProcessor::maximumBlockSize;

[[noreturn]] void fail (const juce::String& what) { failFuzzCheck (what); }

/** Reads the input from the front; past its end every read gives zero. */
struct ByteReader
{
    ByteReader (const std::uint8_t* d, std::size_t s) : data (d), size (s) {}

    bool isEmpty() const noexcept { return position >= size; }
    std::size_t remaining() const noexcept { return isEmpty() ? 0 : size - position; }
    std::uint8_t next() noexcept { return isEmpty() ? 0 : data[position++]; }

    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
};

juce::String productName() { return "vantor"; }

/** What the first input finds in place: saved presets in the user folders (among them two
    MIDI programs and a mapping preset) and the processor that every input works on.
*/
struct Environment : public juce::DeletedAtShutdown
{
    Environment()
    {
        {
            // A first processor writes the files; it must be gone before the shared one is
            // made, which then fills the shared program table with them.
            CorvaleAudioProcessor writer;
            auto& params = writer.paramSet.params;
            const auto userFolder = writer.presetsManager->userFolder;
            const auto programs = brevin::PresetFolders::midiProgramsFolder (brevin::PresetFolders::makerName, productName());

            params[0]->setValue (brevin::ParamChangeSource::widget, nullptr, params[0]->minimum);
            writer.presetsManager->savePresetFile (userFolder.getChildFile ("Warm.vnpreset"));
            writer.presetsManager->savePresetFile (programs.getChildFile ("1 First.vnpreset"));

            params[0]->setValue (brevin::ParamChangeSource::widget, nullptr, params[0]->maximum);
            userFolder.getChildFile ("Bank").createDirectory();
            writer.presetsManager->savePresetFile (userFolder.getChildFile ("Bank").getChildFile ("Dark.vnpreset"));
            writer.presetsManager->savePresetFile (programs.getChildFile ("2 Second.vnpreset"));

            writer.midiMapper->setMapping (7, params[0]->id);
            writer.midiMapper->setMapping (74, params[params.size() / 2]->id);
            writer.midiPresetsManager->savePresetFile (writer.midiPresetsManager->userFolder.getChildFile ("Map.vnpreset"));
        }

        resident = std::make_unique<ResidentProcessor>();
    }

    std::unique_ptr<ResidentProcessor> resident;
};

Environment* environment = nullptr;

ResidentProcessor& residentProcessor()
{
    // Deleted when JUCE shuts down, while its message manager still exists.
    if (environment == nullptr)
        environment = new Environment();

    return *environment->resident;
}

/** The shared processor, brought back to its first state; an input that renders also finds
    its delay memory cleared.
*/
CorvaleAudioProcessor& beginInput (bool renders)
{
    auto& resident = residentProcessor();
    resident.reset (renders);
    return resident.get();
}

void checkParameters (CorvaleAudioProcessor& processor, const char* when)
{
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    for (int i = 0; i < processor.paramSet.params.size(); ++i)
    {
        const auto& p = *processor.paramSet.params.getUnchecked (i);
        const auto v = p.getValue();

        if (! std::isfinite (v) || v < p.minimum || v > p.maximum)
            fail (juce::String (when) + ": parameter " + p.id + " holds " + juce::String (v, 17));

        const auto normalised = processor.getParameter (i);

        if (! std::isfinite (normalised) || normalised < 0.0f || normalised > 1.0f)
            fail (juce::String (when) + ": the host reads parameter " + p.id + " as " + juce::String (normalised, 9));
    }
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}

/** One block of noise of numSamples (1 to blockSize) with the MIDI given; every sample out
    must be finite.
*/
void renderNoise (CorvaleAudioProcessor& processor, int numSamples, juce::Random& random, juce::MidiBuffer& midi)
{
    numSamples = juce::jlimit (1, blockSize, numSamples);
    juce::AudioBuffer<float> buffer (2, numSamples);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);

    processor.processBlock (buffer, midi);
    ResidentProcessor::advanceClock (numSamples);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < numSamples; ++i)
            if (! std::isfinite (buffer.getSample (ch, i)))
                fail ("the render gave " + juce::String (buffer.getSample (ch, i)) + " at sample " + juce::String (i));
}

void renderNoise (CorvaleAudioProcessor& processor, int blocks)
{
    juce::Random random (1234);
    juce::MidiBuffer midi;

    for (int b = 0; b < blocks; ++b)
        renderNoise (processor, blockSize, random, midi);
}

/** A state saved after the input, restored and saved again, is the same state. An input that
    changed nothing a state holds leaves the first state, which was checked when the processor
    was made.
*/
void checkStateRoundTrip (CorvaleAudioProcessor& processor)
{
    if (! residentProcessor().mayHaveChangedState())
        return;

    juce::MemoryBlock first, second;
    processor.getStateInformation (first);
    processor.setStateInformation (first.getData(), (int) first.getSize());
    processor.getStateInformation (second);

    if (first != second)
        fail ("a restored state saves differently:\n" + first.toString() + "\n" + second.toString());

    checkParameters (processor, "after the state round trip");
}

/** The checks after every input: the values in range; for the entries that go on to the whole
    processor, also the state round trip and a render after it.
*/
void finish (CorvaleAudioProcessor& processor, bool wholeProcessor)
{
    checkParameters (processor, "after the input");

    if (wholeProcessor)
    {
        checkStateRoundTrip (processor);
        renderNoise (processor, 2);
    }
}

/** The bytes of a preset file, read as the manager reads a file's text and parsed by the same
    reader, then applied as the manager applies the root of a file it loads: named after a file
    of the user folder that does not exist, so that, as for any file, no reference in it is
    followed, and nothing becomes current.
*/
void readPresetFile (brevin::PresetFileManager& manager, const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;

    juce::MemoryInputStream in (data, size, false);
    const auto root = brevin::XmlReader::parse (in.readEntireStreamAsString());

    if (root == nullptr || ! root->getTagName().equalsIgnoreCase (manager.getProductIdentifier()))
        return;

    manager.restoreState (*root, manager.userFolder.getChildFile ("Fuzzed" + manager.extension));
}

/** The input as a file of the folder, removed again when the entry ends. */
struct InputFile
{
    InputFile (const juce::File& folder, const std::uint8_t* data, std::size_t size)
        : file (folder.getChildFile ("Fuzzed.vnpreset"))
    {
        folder.createDirectory();
        file.replaceWithData (data, size);
    }

    ~InputFile() { file.deleteFile(); }

    juce::File file;
};

float hostValue (std::uint8_t selector, std::uint32_t bits) noexcept
{
    static const float table[] {
        std::numeric_limits<float>::quiet_NaN(),
        -std::numeric_limits<float>::quiet_NaN(),
        std::numeric_limits<float>::signaling_NaN(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::min(),
        -std::numeric_limits<float>::min(),
        std::numeric_limits<float>::denorm_min(),
        -std::numeric_limits<float>::denorm_min(),
        1.0e30f, -1.0e30f, 1.0e-30f, -1.0e-30f,
        0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 2.0f,
        std::nextafter (1.0f, 2.0f), std::nextafter (1.0f, 0.0f), std::nextafter (0.0f, 1.0f), 1.0e-7f
    };

    constexpr auto tableSize = (std::uint8_t) std::size (table);

    if ((selector & 0x3f) < tableSize)
        return table[selector & 0x3f];

    float value;
    static_assert (sizeof (value) == sizeof (bits));
    std::memcpy (&value, &bits, sizeof (value));
    return value;
}
} // namespace

//==============================================================================
void FuzzEntries::presetFile (const std::uint8_t* data, std::size_t size)
{
    auto& processor = beginInput (false);
    readPresetFile (*processor.presetsManager, data, size);
    finish (processor, false);
}

void FuzzEntries::midiMappingFile (const std::uint8_t* data, std::size_t size)
{
    auto& processor = beginInput (false);
    readPresetFile (*processor.midiPresetsManager, data, size);
    checkParameters (processor, "after the load");

    // Every controller once, as the audio callback hands them over, so that whatever the file
    // mapped moves its parameters.
    for (int controller = 0; controller < 128; ++controller)
        processor.midiMapper->handleControlChange (controller, (controller * 37) % 128);

    checkParameters (processor, "after the controllers");
    finish (processor, false);
}

void FuzzEntries::hostState (const std::uint8_t* data, std::size_t size)
{
    auto& processor = beginInput (false);

    // A host hands over an int; a blob beyond that is cut as the host would have to.
    const auto length = (int) juce::jmin (size, (std::size_t) std::numeric_limits<int>::max());
    processor.setStateInformation (data, length);
    finish (processor, false);
}

void FuzzEntries::presetFolder (const std::uint8_t* data, std::size_t size)
{
    auto& processor = beginInput (false);
    auto& manager = *processor.presetsManager;
    InputFile input (manager.userFolder, data, size);

    manager.loadPresetFile (input.file, &processor.undoManager);
    checkParameters (processor, "after the load");

    processor.undoManager.undo();
    checkParameters (processor, "after undoing the load");
    processor.undoManager.redo();
    checkParameters (processor, "after redoing the load");

    // The rescan lists the file exactly when it is a preset.
    manager.refreshPresetList();

    const auto listed = manager.userPresets().contains (input.file.getFullPathName());

    if (listed != manager.isValidPresetFile (input.file))
        fail ("the rescan " + juce::String (listed ? "listed" : "left out") + " the file");

    finish (processor, false);

    // The file goes again as the browser deletes a user preset, so that the lists are the
    // first ones for the next input.
    if (listed && input.file.deleteFile())
        manager.forgetDeletedPreset (input.file);
}

void FuzzEntries::hostStateRender (const std::uint8_t* data, std::size_t size)
{
    auto& processor = beginInput (true);

    const auto length = (int) juce::jmin (size, (std::size_t) std::numeric_limits<int>::max());
    processor.setStateInformation (data, length);
    checkParameters (processor, "after the restore");

    // Full blocks and short ones.
    juce::Random random (3);
    juce::MidiBuffer midi;

    for (const auto numSamples : { blockSize, 1, 17, blockSize })
        renderNoise (processor, numSamples, random, midi);

    finish (processor, true);
}

void FuzzEntries::midiInput (const std::uint8_t* data, std::size_t size)
{
    auto& processor = beginInput (true);
    auto& params = processor.paramSet.params;
    ByteReader reader (data, size);

    // A few controllers are mapped already; learning adds the ones that arrive.
    for (int controller = 0, i = 0; controller < 8 && i < params.size(); ++i)
        if (params[i]->midiLearnable)
            processor.midiMapper->setMapping (controller++ * 9, params[i]->id);

    const auto learn = reader.next();
    if (learn < 128)
        processor.beginMidiLearn (params[learn % params.size()]);

    processor.setMidiChannel (reader.next() % 17);
    processor.setMidiEnabled (true);
    processor.setMidiProgramChangeEnabled (true);

    juce::Random random (7);
    juce::MidiBuffer midi;
    int blocks = 0;

    const auto render = [&]
    {
        renderNoise (processor, blockSize, random, midi);
        midi.clear();
        ++blocks;

        // The program change's load, on this thread as on the message thread.
        processor.handleUpdateNowIfNeeded();
        checkParameters (processor, "after a block");
    };

    while (! reader.isEmpty())
    {
        const auto position = reader.next();

        if (position == 0xff)
        {
            // The last block takes whatever follows.
            if (blocks < maximumBlocks - 1)
                render();

            continue;
        }

        const auto length = (std::size_t) (1 + reader.next() % 8);
        std::uint8_t message[8] {};
        const auto available = juce::jmin (length, reader.remaining());

        for (std::size_t i = 0; i < available; ++i)
            message[i] = reader.next();

        if (available > 0)
            midi.addEvent (message, (int) available, position % blockSize);
    }

    render();
    if (learn < 128)
        processor.endMidiLearn();

    finish (processor, true);
}

void FuzzEntries::hostParameters (const std::uint8_t* data, std::size_t size)
{
    auto& processor = beginInput (true);
    ByteReader reader (data, size);
    juce::Random random (5);
    juce::MidiBuffer midi;
    int blocks = 0;

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    const auto count = processor.getNumParameters();

    while (! reader.isEmpty())
    {
        const auto indexByte = reader.next();
        const auto selector = reader.next();
        std::uint32_t bits = 0;

        for (int i = 0; i < 4; ++i)
            bits = (bits << 8) | reader.next();

        const auto index = (indexByte & 0x7f) % count;
        processor.setParameter (index, hostValue (selector, bits));

        const auto normalised = processor.getParameter (index);

        if (! std::isfinite (normalised) || normalised < 0.0f || normalised > 1.0f)
            fail ("the host reads parameter " + juce::String (index) + " as " + juce::String (normalised));

        juce::ignoreUnused (processor.getParameterText (index, 1 + selector % 64));

        if ((indexByte & 0x80) != 0 && blocks < maximumBlocks)
        {
            renderNoise (processor, 1 + (selector * 37) % blockSize, random, midi);
            ++blocks;
        }
    }
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    finish (processor, true);
}

const std::array<FuzzEntries::Target, FuzzEntries::numTargets>& FuzzEntries::targets()
{
    static const std::array<Target, numTargets> list { {
        { "preset_file", &FuzzEntries::presetFile },
        { "midi_mapping_file", &FuzzEntries::midiMappingFile },
        { "host_state", &FuzzEntries::hostState },
        { "preset_folder", &FuzzEntries::presetFolder },
        { "host_state_render", &FuzzEntries::hostStateRender },
        { "midi_input", &FuzzEntries::midiInput },
        { "host_parameters", &FuzzEntries::hostParameters },
    } };

    return list;
}

ResidentProcessor& FuzzEntries::sharedProcessor()
{
    return residentProcessor();
}

void FuzzEntries::releaseEnvironment()
{
    delete environment;
    environment = nullptr;
}

void FuzzEntries::initialiseProcess()
{
    // The files the targets write (the presets they load, the preferences) go to memory where
    // the system has a folder for that.
    if (std::getenv ("TMPDIR") == nullptr && juce::File ("/dev/shm").isDirectory())
        ::setenv ("TMPDIR", "/dev/shm", 1);

    vantor::test::TestFolders::initialiseForProcess();
    std::atexit ([]
                 { vantor::test::TestFolders::cleanUpForProcess(); });

    // Kept to the end of the process; the calling thread becomes the message thread.
    static auto* juceInitialiser = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (juceInitialiser);
}

} // namespace vantor::fuzz
