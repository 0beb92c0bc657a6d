/*
 * Disk helpers for tests: a recursive picture of a folder that can be compared with another, and
 * two guards that make writing fail while they exist. The guards change the system in the
 * constructor and undo it in the destructor, so they belong in a narrow scope. Either may fail to
 * take effect, so a test should ask isReadOnly or isActive before it relies on one.
 */
#include "support/PresetManagerFixtures.h"

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#if JUCE_LINUX
    #include <linux/fs.h>
    #include <sys/ioctl.h>
#endif

namespace vantor::test
{

FolderSnapshot FolderSnapshot::of (const juce::File& folder)
{
    FolderSnapshot snapshot;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
    {
        std::string content;
        if (! entry.isDirectory())
        {
            juce::MemoryBlock data;
            entry.getFile().loadFileAsData (data);
            content.assign (static_cast<const char*> (data.getData()), data.getSize());
        }

        // Folders are listed too, marked by a slash and with empty content, so a new empty folder
        // also makes two snapshots differ.
        snapshot.entries.emplace_back (entry.getFile().getRelativePathFrom (folder) + (entry.isDirectory() ? "/" : ""),
                                       content);
    }

    // Directory iteration has no fixed order and operator== compares entry by entry, so equal
    // trees must be sorted alike.
    std::sort (snapshot.entries.begin(), snapshot.entries.end(),
               [] (const auto& a, const auto& b)
               { return a.first < b.first; });
    return snapshot;
}

//==============================================================================
namespace
{
#if JUCE_LINUX
bool setImmutableFlag (const juce::File& folder, bool shouldBeImmutable)
{
    const int fd = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;

    int flags = 0;
    bool ok = ::ioctl (fd, FS_IOC_GETFLAGS, &flags) == 0;

    if (ok)
    {
        flags = shouldBeImmutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl (fd, FS_IOC_SETFLAGS, &flags) == 0;
    }

    ::close (fd);
    return ok;
}
#else
bool setImmutableFlag (const juce::File&, bool)
{
    return false;
}
#endif
} // namespace

ReadOnlyFolder::ReadOnlyFolder (const juce::File& folderToProtect)
    : folder (folderToProtect)
{
    ::chmod (folder.getFullPathName().toRawUTF8(), 0555);

    // Root ignores the permission bits, so the probe can still succeed here; only then is the
    // immutable flag tried.
    if (probeIsWritable())
        immutable = setImmutableFlag (folder, true);

    readOnly = ! probeIsWritable();
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    // An immutable folder refuses a change of mode, so the flag must go before chmod.
    if (immutable)
        setImmutableFlag (folder, false);

    ::chmod (folder.getFullPathName().toRawUTF8(), 0755);
}

bool ReadOnlyFolder::probeIsWritable() const
{
    const auto probe = folder.getChildFile ("write-probe");

    if (! probe.create().wasOk())
        return false;

    probe.deleteFile();
    return true;
}

//==============================================================================
FileSizeLimit::FileSizeLimit (long maximumBytes)
{
    rlimit limit {};

    if (::getrlimit (RLIMIT_FSIZE, &limit) != 0)
        return;

    previousSoft = (unsigned long long) limit.rlim_cur;
    // By default SIGXFSZ ends the process; ignored, it lets the write return an error instead.
    previousHandler = std::signal (SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered, so the destructor can raise it again without special rights.
    limit.rlim_cur = (rlim_t) maximumBytes;
    active = ::setrlimit (RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (! active)
        return;

    rlimit limit {};
    ::getrlimit (RLIMIT_FSIZE, &limit);
    limit.rlim_cur = (rlim_t) previousSoft;
    ::setrlimit (RLIMIT_FSIZE, &limit);
    std::signal (SIGXFSZ, previousHandler);
}

} // namespace vantor::test
