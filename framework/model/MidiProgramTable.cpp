/*
 * Keeps one table per process with a count of its users, both behind a spin lock. join and leave
 * only adjust the count and move a pointer under that lock, while building and deleting happen
 * outside it. fill runs under a mutex of its own and appends path and element together, so index n
 * means the same file in both lists.
 */
#include "framework/model/MidiProgramTable.h"

#include "framework/model/PresetFolders.h"
#include "framework/model/XmlReader.h"

namespace brevin
{

namespace
{
struct SharedTable
{
    juce::SpinLock lock;
    MidiProgramTable* table = nullptr;
    int users = 0;
};

SharedTable& shared()
{
    static SharedTable s;
    return s;
}
} // namespace

MidiProgramTable* MidiProgramTable::join()
{
    auto& s = shared();

    // Built outside the spin lock (the lock is only held for a few instructions); handed back
    // unused when another processor created the table first.
    std::unique_ptr<MidiProgramTable> fresh;

    // Runs at most twice: the first pass finds no users and builds a table, the second installs it
    // or joins the one installed meanwhile.
    for (;;)
    {
        {
            const juce::SpinLock::ScopedLockType guard (s.lock);

            if (s.users > 0 || fresh != nullptr)
            {
                if (s.users == 0)
                {
                    jassert (s.table == nullptr);
                    s.table = fresh.release();
                }

                ++s.users;
                return s.table;
            }
        }

        fresh.reset (new MidiProgramTable());
    }
}

void MidiProgramTable::leave()
{
    auto& s = shared();
    std::unique_ptr<MidiProgramTable> last;

    {
        const juce::SpinLock::ScopedLockType guard (s.lock);
        jassert (s.users > 0);

        if (s.users <= 0)
            return;

        if (--s.users == 0)
        {
            last.reset (s.table);
            s.table = nullptr;
        }
    }

    // The last user deletes the parsed presets outside the lock.
}

int MidiProgramTable::getNumUsers()
{
    auto& s = shared();
    const juce::SpinLock::ScopedLockType guard (s.lock);
    return s.users;
}

void MidiProgramTable::fill (const juce::File& folder,
                             const juce::String& extension,
                             const std::function<bool (const juce::File&)>& isValid)
{
    const std::lock_guard<std::mutex> guard (fillLock);

    if (loaded.load (std::memory_order_relaxed))
        return;

    for (const auto& file : PresetFolders::scan (folder, extension, isValid))
    {
        if (auto root = XmlReader::parseFile (file))
        {
            const auto path = file.getFullPathName();
            // The map only borrows the element, so get has to come before release, which hands
            // ownership to elements.
            byPath.set (path, root.get());
            paths.add (path);
            elements.add (root.release());
        }
    }

    // Stored after the last entry, so a thread that reads true through isLoaded also sees the
    // complete lists.
    loaded.store (true, std::memory_order_release);
}

const juce::XmlElement* MidiProgramTable::findElement (const juce::String& path) const
{
    return byPath.contains (path) ? byPath[path] : nullptr;
}

} // namespace brevin
