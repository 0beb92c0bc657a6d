#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <mutex>

namespace brevin
{

/** The preset files that MIDI program changes choose from, shared by every processor of the
    process.

    The table holds the valid preset files of the "MIDI Programs" bank, parsed once, in natural
    order: program change N picks entry N. It is created by the first processor that joins and
    deleted by the last one that leaves, so files added to the bank later are seen only once
    every instance has gone. The first processor to set up its preset system fills it; later
    fills do nothing.

    The audio thread reads the table without a lock: it is complete before its processor can
    render, and it changes no more while anybody uses it.
*/
class MidiProgramTable
{
public:
    ~MidiProgramTable() = default;

    /** Counts one more user (under the table's spin lock) and returns the shared table; the first
        user creates it, empty.
    */
    static MidiProgramTable* join();

    /** Counts one user less (under the spin lock); the last user deletes the table. */
    static void leave();

    /** The number of processors that share the table now. */
    static int getNumUsers();

    /** Fills the table from folder once per table: every file of the folder and its sub-folders
        with the extension, hidden files skipped, in natural order, keeping those that isValid
        accepts and that parse. Files that fail take no number. Concurrent fills run one at a
        time, and only the first one reads the disk.
    */
    void fill (const juce::File& folder,
               const juce::String& extension,
               const std::function<bool (const juce::File&)>& isValid);

    /** True once fill has run. */
    bool isLoaded() const noexcept { return loaded.load (std::memory_order_acquire); }

    /** The number of programs. */
    int size() const noexcept { return paths.size(); }

    /** The full path of program n; empty when n is out of range. */
    juce::String getPath (int n) const { return paths[n]; }

    /** The parsed root of program n (owned by the table); null when n is out of range. */
    const juce::XmlElement* getElement (int n) const noexcept { return elements[n]; }

    /** The parsed root of the program with that full path; null when there is none. */
    const juce::XmlElement* findElement (const juce::String& path) const;

private:
    MidiProgramTable() = default;

    juce::OwnedArray<juce::XmlElement> elements;
    std::atomic<bool> loaded { false };
    std::mutex fillLock;
    juce::HashMap<juce::String, juce::XmlElement*> byPath;
    juce::StringArray paths;

    JUCE_DECLARE_NON_COPYABLE (MidiProgramTable)
};

} // namespace brevin
