#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vantor::fuzz
{

/** The entry functions of the fuzz targets: one for every input that reaches the plug-in from
    outside the process. Each fuzzer calls exactly one of them per input, and the test suite
    replays the committed seeds and regression inputs through the same functions, so both run the
    same code.

    An entry accepts any bytes. Whatever the input, it must return: a crash, a sanitizer report or
    a failed check (which prints what failed and aborts) is a fault. The checks, after every
    input: every parameter value is finite and within its range; a render of noise gives finite
    output; a state saved after the input and restored gives back the same state.

    Each entry works on a delay processor of its own, made for the input and deleted after it.
    The first call prepares the process: a few preset files in the user folders, some of them in
    "MIDI Programs", and one processor that lives as long as the process, so that the shared
    program table and the preferences file stay the same from one input to the next.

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

    /** A preset file, loaded by the presets manager as the editor loads it (undoable), then
        undone and redone, and listed with the user presets.
    */
    static void presetFile (const std::uint8_t* data, std::size_t size);

    /** A MIDI-mapping preset file, loaded by the MIDI-mapping presets manager, then every
        controller sent once.
    */
    static void midiMappingFile (const std::uint8_t* data, std::size_t size);

    /** The host's state blob, through setStateInformation. */
    static void hostState (const std::uint8_t* data, std::size_t size);

    /** MIDI messages made of the bytes, through the audio callback with MIDI, MIDI learn and
        program change on. Layout: a byte choosing the parameter being learned, a byte choosing
        the channel, then events: a sample position byte (0xff ends the block), a length byte
        (1 to 8) and that many message bytes.
    */
    static void midiInput (const std::uint8_t* data, std::size_t size);

    /** Host parameter writes through the index-based host interface, with renders between
        them. Records of six bytes: the parameter index, a byte choosing the value (a table of
        NaN, infinities, huge, tiny and ordinary numbers, or the next four bytes as a float's
        raw bits), the four value bytes; every record whose index byte has its top bit set
        renders a block after the write, of a size the value byte chooses.
    */
    static void hostParameters (const std::uint8_t* data, std::size_t size);

    static const std::array<Target, 5>& targets();

    /** For fuzzers: temporary home and support folders (removed at exit) and JUCE's message
        manager on the calling thread.
    */
    static void initialiseProcess();

    /** Deletes what the first input set up (the long-lived processor among it), so that a test
        process can go on to other tests as if no input had run; the next input sets it up
        again. A fuzzer keeps it to the end of the process.
    */
    static void releaseEnvironment();
};

} // namespace vantor::fuzz
