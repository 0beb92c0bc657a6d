#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vantor::fuzz
{

class ResidentProcessor;

/** The entry functions of the fuzz targets: one for every input that reaches the plug-in from
    outside the process, at the level that reads it. Each fuzzer calls exactly one of them per
    input, and the test suite replays the committed seeds and regression inputs through the same
    functions, so both run the same code.

    An entry accepts any bytes. Whatever the input, it must return: a crash, a sanitizer report or
    a failed check (which prints what failed and aborts) is a fault.

    The readers of the outside formats (presetFile, midiMappingFile, hostState) work on the bytes
    in memory, and presetFolder on a preset file in the user folder, which it loads, undoes,
    redoes and lists; after each step every parameter value must be finite and within its
    range, also as the host reads it. The entries that need the whole processor
    (hostStateRender, midiInput, hostParameters) render in blocks of at most
    ResidentProcessor::maximumBlockSize samples, every output sample must be finite, and after
    the input a saved state, restored and saved again, must be the same state.

    Every entry works on the one processor of the process (see ResidentProcessor), which it first
    brings back to the state it was made in. The first call prepares the process: a few preset
    files in the user folders (some of them in "MIDI Programs", which fill the shared program
    table), a mapping preset, and that processor.

    The calling thread must be JUCE's message thread, and the support folders must point at
    temporary folders (the test suite's main does both; fuzzers call initialiseProcess()).
*/
struct FuzzEntries
{
    using Entry = void (*) (const std::uint8_t* data, std::size_t size);

    struct Target
    {
        const char* name; // the folder of its seeds and regression inputs
        Entry entry;
    };

    /** A preset file's bytes, read as the presets manager reads a file it loads (text, XML,
        root) and applied as it applies a loaded file's root; nothing becomes current.
    */
    static void presetFile (const std::uint8_t* data, std::size_t size);

    /** A MIDI-mapping preset file's bytes, read and applied in the same way by the
        MIDI-mapping presets manager; then every controller sent once to the mapper.
    */
    static void midiMappingFile (const std::uint8_t* data, std::size_t size);

    /** The host's state blob, through setStateInformation. */
    static void hostState (const std::uint8_t* data, std::size_t size);

    /** A preset file written into the user folder, loaded from there by the presets manager as
        the editor loads it (undoable), undone and redone, and the user folder rescanned.
    */
    static void presetFolder (const std::uint8_t* data, std::size_t size);

    /** The host's state blob, through setStateInformation, then a few blocks rendered. */
    static void hostStateRender (const std::uint8_t* data, std::size_t size);

    /** MIDI messages made of the bytes, through the audio callback with MIDI, MIDI learn and
        program change on. Layout: a byte choosing the parameter being learned, a byte choosing
        the channel, then events: a sample position byte (0xff ends the block), a length byte
        (1 to 8) and that many message bytes. Past maximumBlocks blocks, the rest of the events
        go into the last one.
    */
    static void midiInput (const std::uint8_t* data, std::size_t size);

    /** Host parameter writes through the index-based host interface, with renders between
        them. Records of six bytes: the parameter index, a byte choosing the value (a table of
        NaN, infinities, huge, tiny and ordinary numbers, or the next four bytes as a float's
        raw bits), the four value bytes; every record whose index byte has its top bit set
        renders a block after the write, of a size the value byte chooses (up to maximumBlocks
        blocks; later records only write).
    */
    static void hostParameters (const std::uint8_t* data, std::size_t size);

    /** The most blocks one input renders before the checks. */
    static constexpr int maximumBlocks = 8;

    static constexpr std::size_t numTargets = 7;
    static const std::array<Target, numTargets>& targets();

    /** The processor that every entry works on (made by the first call); each entry first
        resets it.
    */
    static ResidentProcessor& sharedProcessor();

    /** For fuzzers: temporary home and support folders (removed at exit; in /dev/shm where it
        exists and TMPDIR names no other place) and JUCE's message manager on the calling
        thread.
    */
    static void initialiseProcess();

    /** Deletes what the first input set up (the shared processor among it), so that a test
        process can go on to other tests as if no input had run; the next input sets it up
        again. A fuzzer keeps it to the end of the process.
    */
    static void releaseEnvironment();
};

} // namespace vantor::fuzz
