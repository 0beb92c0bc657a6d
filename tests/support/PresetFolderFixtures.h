#pragma once

#include <juce_core/juce_core.h>

namespace vantor::test
{

/** Writes a small file, making its folders; returns it. */
inline juce::File writeTextFile (const juce::File& file, const juce::String& text = "x")
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText (text);
    return file;
}

/** Makes a symbolic link at linkLocation pointing at target (a relative or absolute path). */
inline bool makeSymbolicLink (const juce::File& linkLocation, const juce::String& target)
{
    linkLocation.getParentDirectory().createDirectory();
    return juce::File::createSymbolicLink (linkLocation, target, false);
}

/** The file names of the files, in order. */
inline juce::StringArray fileNames (const juce::Array<juce::File>& files)
{
    juce::StringArray names;
    for (const auto& f : files)
        names.add (f.getFileName());
    return names;
}

/** The paths of the files relative to root, with '/' separators, in order. */
inline juce::StringArray relativePaths (const juce::Array<juce::File>& files, const juce::File& root)
{
    juce::StringArray paths;
    for (const auto& f : files)
        paths.add (f.getRelativePathFrom (root).replaceCharacter ('\\', '/'));
    return paths;
}

} // namespace vantor::test
