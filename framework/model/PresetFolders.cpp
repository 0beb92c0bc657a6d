#include "framework/model/PresetFolders.h"

#include "framework/model/SupportFolders.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace brevin
{

namespace
{
// A child of an empty base would land at the root of the file system: give no folder instead.
juce::File childOf (const juce::File& parent, const juce::String& name)
{
    if (parent == juce::File() || name.isEmpty())
        return {};

    return parent.getChildFile (name);
}

juce::File createdChildOf (const juce::File& parent, const juce::String& name)
{
    return PresetFolders::createIfMissing (childOf (parent, name));
}

// The folder's real location, with every symbolic link resolved; empty when it cannot be found.
juce::String realPathOf (const juce::File& folder)
{
#if JUCE_WINDOWS
    return folder.getFullPathName();
#else
    if (char* resolved = ::realpath (folder.getFullPathName().toRawUTF8(), nullptr))
    {
        const auto path = juce::String::fromUTF8 (resolved);
        ::free (resolved);
        return path;
    }

    return {};
#endif
}

void collectFiles (const juce::File& folder, const juce::String& wildcard,
                   std::vector<juce::String>& enclosingFolders, juce::Array<juce::File>& found)
{
    const auto ignoreCase = ! juce::File::areFileNamesCaseSensitive();

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*",
                                                            juce::File::findFilesAndDirectories
                                                                | juce::File::ignoreHiddenFiles))
    {
        const auto file = entry.getFile();

        if (entry.isDirectory())
        {
            const auto realPath = realPathOf (file);

            // A folder we cannot resolve cannot be read either; one we are already inside is a loop.
            if (realPath.isEmpty()
                || std::find (enclosingFolders.begin(), enclosingFolders.end(), realPath) != enclosingFolders.end())
                continue;

            enclosingFolders.push_back (realPath);
            collectFiles (file, wildcard, enclosingFolders, found);
            enclosingFolders.pop_back();
        }
        else if (file.getFileName().matchesWildcard (wildcard, ignoreCase))
        {
            found.add (file);
        }
    }
}
} // namespace

juce::File PresetFolders::userApplicationSupportFolder()
{
    return SupportFolders::userApplicationSupportFolder();
}

juce::File PresetFolders::systemApplicationSupportFolder()
{
    return SupportFolders::systemApplicationSupportFolder();
}

juce::File PresetFolders::userMakerFolder (const juce::String& maker)
{
    return createdChildOf (userApplicationSupportFolder(), maker);
}

juce::File PresetFolders::userProductFolder (const juce::String& maker, const juce::String& product)
{
    return createdChildOf (userMakerFolder (maker), product);
}

juce::File PresetFolders::userPresetsFolder (const juce::String& maker, const juce::String& product)
{
    return createdChildOf (userProductFolder (maker, product), presetsFolderName);
}

juce::File PresetFolders::systemMakerFolder (const juce::String& maker)
{
    return createdChildOf (systemApplicationSupportFolder(), maker);
}

juce::File PresetFolders::systemProductFolder (const juce::String& maker, const juce::String& product)
{
    return createdChildOf (systemMakerFolder (maker), product);
}

juce::File PresetFolders::factoryPresetsFolder (const juce::String& maker, const juce::String& product)
{
    return createdChildOf (systemProductFolder (maker, product), presetsFolderName);
}

juce::File PresetFolders::designersPresetsFolder (const juce::String& maker, const juce::String& product)
{
    return createdChildOf (systemProductFolder (maker, product), designersFolderName);
}

juce::File PresetFolders::midiProgramsFolder (const juce::String& maker, const juce::String& product)
{
    return createdChildOf (userPresetsFolder (maker, product), midiProgramsFolderName);
}

juce::File PresetFolders::factoryMidiFolder (const juce::String& maker, const juce::String& product)
{
    return createdChildOf (systemProductFolder (maker, product), midiFolderName);
}

juce::File PresetFolders::userMidiFolder (const juce::String& maker, const juce::String& product)
{
    return createdChildOf (userProductFolder (maker, product), midiFolderName);
}

void PresetFolders::createLayout (const juce::String& maker, const juce::String& product)
{
    factoryPresetsFolder (maker, product);
    designersPresetsFolder (maker, product);
    midiProgramsFolder (maker, product);
    factoryMidiFolder (maker, product);
    userMidiFolder (maker, product);
}

juce::File PresetFolders::createIfMissing (const juce::File& folder)
{
    if (folder != juce::File() && ! folder.isDirectory())
        folder.createDirectory(); // a failure leaves the folder missing; its scans are then empty

    return folder;
}

juce::Array<juce::File> PresetFolders::scan (const juce::File& folder, const juce::String& extension,
                                             const std::function<bool (const juce::File&)>& isValid)
{
    juce::Array<juce::File> found;

    if (folder == juce::File() || ! folder.isDirectory())
        return found;

    const auto realPath = realPathOf (folder);
    if (realPath.isEmpty())
        return found;

    std::vector<juce::String> enclosingFolders { realPath };
    collectFiles (folder, "*" + extension, enclosingFolders, found);

    // A merge sort never reads outside the range, whatever the comparison does with odd names.
    std::stable_sort (found.begin(), found.end(), [] (const juce::File& a, const juce::File& b)
                      { return compareInNaturalOrder (a.getFullPathName(), b.getFullPathName()) < 0; });

    if (! isValid)
        return found;

    juce::Array<juce::File> valid;
    for (const auto& file : found)
        if (isValid (file))
            valid.add (file);

    return valid;
}

int PresetFolders::compareInNaturalOrder (const juce::String& pathA, const juce::String& pathB)
{
    if (const auto natural = pathA.compareNatural (pathB, false); natural != 0)
        return natural;

    if (const auto exactNatural = pathA.compareNatural (pathB, true); exactNatural != 0)
        return exactNatural;

    return pathA.compare (pathB);
}

} // namespace brevin
