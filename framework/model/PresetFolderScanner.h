#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace brevin
{

/** Walks preset folders and their banks at any depth.

    Hidden files and hidden folders are skipped. Symbolic links to folders are followed, but
    every real folder is entered at most once, so a link back to a folder that holds it (a loop)
    or several links to one folder cost one visit and list its files once. When a folder can be
    reached both through links and without any, it is entered at its own place, so its files
    keep their real paths. A folder that is missing, unreadable or a file holds nothing.

    Safe on any thread; the walks read the disk and hold no lock.
*/
class PresetFolderScanner
{
public:
    /** Every file under folder whose name matches wildcard, each folder's entries visited in
        natural order (PresetFolders::compareInNaturalOrder), depth-first. The wildcard may hold
        several patterns separated by ';' or ',', as JUCE's directory iterators take them.
    */
    static juce::Array<juce::File> findFiles (const juce::File& folder, const juce::String& wildcard);

    /** True when folder is an existing folder that holds, at any depth, a visible file
        matching wildcard; the first match decides. Decides which folders and banks the menus
        and browsers show.
    */
    static bool folderContainsFiles (const juce::File& folder, const juce::String& wildcard);

    /** The presets of one bank as the presets browser lists them: the folder's visible entries,
        files and folders mixed, in natural order of their full paths; a folder's own presets
        are listed in its place, before its next sibling; a file is kept when isValid accepts it
        (every file, when isValid is empty).
    */
    static juce::Array<juce::File> collectPresetFiles (const juce::File& folder,
                                                       const std::function<bool (const juce::File&)>& isValid);

    /** The file's real location, with every symbolic link of its path resolved; an empty File
        when it does not exist or cannot be resolved.
    */
    static juce::File resolveLinks (const juce::File& file);

    /** True when the entry file (existing or not) sits in folder or in one of its sub-folders
        at any depth, judged on real locations: folder's links and those of the entry's parent
        folder are resolved, and that parent must exist. The entry itself is not resolved: the
        operations that use this test write, move or remove the entry, and a link stays a link.
    */
    static bool isWithin (const juce::File& folder, const juce::File& file);

private:
    PresetFolderScanner() = delete;
};

} // namespace brevin
