#include "framework/model/PresetFolderScanner.h"

#include "framework/model/PresetFolders.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <tuple>
#include <vector>

#if ! JUCE_WINDOWS
    #include <sys/stat.h>
#endif

namespace brevin
{

namespace
{
// What makes two paths the same folder: the device and node on POSIX systems, which also
// catches a folder mounted a second time below itself; the resolved path elsewhere.
struct FolderKey
{
    std::uint64_t device = 0, node = 0;
    juce::String path;

    bool operator<(const FolderKey& other) const
    {
        return std::tie (device, node, path) < std::tie (other.device, other.node, other.path);
    }
};

bool keyOfFolder (const juce::File& folder, FolderKey& key)
{
#if JUCE_WINDOWS
    const auto real = PresetFolderScanner::resolveLinks (folder);
    if (real == juce::File() || ! real.isDirectory())
        return false;

    key.path = real.getFullPathName().toLowerCase();
    return true;
#else
    struct stat info;
    if (::stat (folder.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISDIR (info.st_mode))
        return false;

    key.device = (std::uint64_t) info.st_dev;
    key.node = (std::uint64_t) info.st_ino;
    return true;
#endif
}

struct Entry
{
    juce::File file;
    bool isFolder = false;
};

std::vector<Entry> visibleEntries (const juce::File& folder, bool sorted)
{
    std::vector<Entry> entries;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*",
                                                            juce::File::findFilesAndDirectories
                                                                | juce::File::ignoreHiddenFiles))
        entries.push_back ({ entry.getFile(), entry.isDirectory() });

    // A merge sort never reads outside the range, whatever the comparison does with odd names.
    if (sorted)
        std::stable_sort (entries.begin(), entries.end(), [] (const Entry& a, const Entry& b)
                          { return PresetFolders::compareInNaturalOrder (a.file.getFullPathName(), b.file.getFullPathName()) < 0; });

    return entries;
}

juce::StringArray parseWildcards (const juce::String& wildcard)
{
    juce::StringArray patterns;
    patterns.addTokens (wildcard, ";,", "\"'");
    patterns.trim();
    patterns.removeEmptyStrings();
    return patterns;
}

bool matchesAny (const juce::File& file, const juce::StringArray& patterns)
{
    const auto ignoreCase = ! juce::File::areFileNamesCaseSensitive();
    const auto name = file.getFileName();

    for (const auto& pattern : patterns)
        if (name.matchesWildcard (pattern, ignoreCase))
            return true;

    return false;
}

/** One walk of a folder tree that enters every real folder at most once. */
class FolderWalk
{
public:
    enum class Order
    {
        any,    // as the file system lists the entries
        natural // each folder's entries in natural order, and folders reached without links
                // entered at their own place rather than through a link
    };

    explicit FolderWalk (Order orderToUse) : order (orderToUse) {}

    /** Calls visitFile for every visible file, depth-first, until it returns false. Returns
        false when the walk was stopped.
    */
    bool run (const juce::File& root, const std::function<bool (const juce::File&)>& visitFile)
    {
        FolderKey rootKey;
        if (root == juce::File() || ! keyOfFolder (root, rootKey))
            return true;

        if (order == Order::natural)
            findOwnPlaces (root, rootKey);

        visited.insert (rootKey);

        // An explicit stack instead of recursion: the depth of a tree on disk is not ours to choose.
        struct Frame
        {
            std::vector<Entry> entries;
            size_t next = 0;
        };
        std::vector<Frame> stack;
        stack.push_back ({ visibleEntries (root, order == Order::natural) });

        while (! stack.empty())
        {
            auto& frame = stack.back();

            if (frame.next >= frame.entries.size())
            {
                stack.pop_back();
                continue;
            }

            const auto entry = frame.entries[frame.next++];

            if (! entry.isFolder)
            {
                if (! visitFile (entry.file))
                    return false;

                continue;
            }

            if (shouldEnter (entry.file))
                stack.push_back ({ visibleEntries (entry.file, order == Order::natural) });
        }

        return true;
    }

private:
    bool shouldEnter (const juce::File& folder)
    {
        FolderKey key;
        if (! keyOfFolder (folder, key) || visited.count (key) != 0)
            return false;

        // Entered at its own place instead, before or after this link.
        if (order == Order::natural && folder.isSymbolicLink() && ownPlaces.count (key) != 0)
            return false;

        visited.insert (key);
        return true;
    }

    // The folders reached from the root without following any link.
    void findOwnPlaces (const juce::File& root, const FolderKey& rootKey)
    {
        ownPlaces.insert (rootKey);
        std::vector<juce::File> pending { root };

        while (! pending.empty())
        {
            const auto folder = pending.back();
            pending.pop_back();

            for (const auto& entry : visibleEntries (folder, false))
            {
                FolderKey key;
                if (entry.isFolder && ! entry.file.isSymbolicLink() && keyOfFolder (entry.file, key)
                    && ownPlaces.insert (key).second)
                    pending.push_back (entry.file);
            }
        }
    }

    const Order order;
    std::set<FolderKey> visited, ownPlaces;
};
} // namespace

//==============================================================================
juce::Array<juce::File> PresetFolderScanner::findFiles (const juce::File& folder, const juce::String& wildcard)
{
    const auto patterns = parseWildcards (wildcard);
    juce::Array<juce::File> found;

    FolderWalk (FolderWalk::Order::natural).run (folder, [&] (const juce::File& file)
                                                 {
        if (matchesAny (file, patterns))
            found.add (file);
        return true; });

    return found;
}

bool PresetFolderScanner::folderContainsFiles (const juce::File& folder, const juce::String& wildcard)
{
    const auto patterns = parseWildcards (wildcard);
    bool found = false;

    FolderWalk (FolderWalk::Order::any).run (folder, [&] (const juce::File& file)
                                             {
        // A link whose target is gone lists as a file but holds nothing.
        found = matchesAny (file, patterns) && file.existsAsFile();
        return ! found; });

    return found;
}

juce::Array<juce::File> PresetFolderScanner::collectPresetFiles (const juce::File& folder,
                                                                 const std::function<bool (const juce::File&)>& isValid)
{
    juce::Array<juce::File> found;

    FolderWalk (FolderWalk::Order::natural).run (folder, [&] (const juce::File& file)
                                                 {
        if (! isValid || isValid (file))
            found.add (file);
        return true; });

    return found;
}

juce::File PresetFolderScanner::resolveLinks (const juce::File& file)
{
    if (file == juce::File())
        return {};

#if JUCE_WINDOWS
    return file.exists() ? file : juce::File();
#else
    if (char* resolved = ::realpath (file.getFullPathName().toRawUTF8(), nullptr))
    {
        const auto path = juce::String::fromUTF8 (resolved);
        ::free (resolved);
        return juce::File (path);
    }

    return {};
#endif
}

bool PresetFolderScanner::isWithin (const juce::File& folder, const juce::File& file)
{
    if (folder == juce::File() || file == juce::File())
        return false;

    const auto realFolder = resolveLinks (folder);
    const auto realParent = resolveLinks (file.getParentDirectory());

    if (realFolder == juce::File() || realParent == juce::File())
        return false;

    return realParent == realFolder || realParent.isAChildOf (realFolder);
}

} // namespace brevin
