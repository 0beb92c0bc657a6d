/*
 * Builds the preset folder tree one level at a time and lists the files below a folder. Each named
 * folder is a child of the one that the level above returns, so asking for the deepest one creates
 * the whole chain on the way down. An empty base or name travels down the chain as an empty File,
 * and nothing is created below it. Nothing is cached: each call looks at the disk again.
 */
#include "framework/model/PresetFolders.h"

#include "framework/model/PresetFolderScanner.h"
#include "framework/model/SupportFolders.h"

#include <algorithm>

namespace brevin
{

namespace
{
// A child of an empty base would land at the root of the file system: give no folder instead.
juce::File childOf (const juce::File& parent, const juce::String& name)
{
    // An empty name is refused too: JUCE would resolve it to the parent itself, and that level of
    // the layout would vanish.
    if (parent == juce::File() || name.isEmpty())
        return {};

    return parent.getChildFile (name);
}

juce::File createdChildOf (const juce::File& parent, const juce::String& name)
{
    return PresetFolders::createIfMissing (childOf (parent, name));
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

// Lies inside the user presets folder, so a scan of that folder also walks through this one.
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
    // The returned paths are dropped; only the folders made on the way matter. The user presets
    // folder has no call of its own, because midiProgramsFolder passes through it.
    factoryPresetsFolder (maker, product);
    designersPresetsFolder (maker, product);
    midiProgramsFolder (maker, product);
    factoryMidiFolder (maker, product);
    userMidiFolder (maker, product);
}

juce::File PresetFolders::createIfMissing (const juce::File& folder)
{
    // A plain file of this name also gets here; creating then fails and the file stays.
    if (folder != juce::File() && ! folder.isDirectory())
        folder.createDirectory(); // a failure leaves the folder missing; its scans are then empty

    // The path comes back whether or not the folder exists, so a returned path is no proof of
    // success.
    return folder;
}

juce::Array<juce::File> PresetFolders::scan (const juce::File& folder, const juce::String& extension,
                                             const std::function<bool (const juce::File&)>& isValid)
{
    // The extension ".xml" gives the pattern "*.xml"; an empty extension gives "*", which matches
    // every name.
    auto found = PresetFolderScanner::findFiles (folder, "*" + extension);

    // A merge sort never reads outside the range, whatever the comparison does with odd names.
    std::stable_sort (found.begin(), found.end(), [] (const juce::File& a, const juce::File& b)
                      { return compareInNaturalOrder (a.getFullPathName(), b.getFullPathName()) < 0; });

    // Calling an empty std::function throws, so this return must come before the loop.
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

    // "Lead" and "lead" tie in the first comparison and are told apart here.
    if (const auto exactNatural = pathA.compareNatural (pathB, true); exactNatural != 0)
        return exactNatural;

    // The plain comparison returns 0 for identical paths only, so two different paths never tie.
    return pathA.compare (pathB);
}

} // namespace brevin
