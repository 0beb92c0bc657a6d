#pragma once

#include <juce_core/juce_core.h>

namespace brevin
{

/** The one check of the names that users type for presets and banks: the save dialog, the
    create-bank panel and renaming in the presets browser all go through it (the preset file
    manager applies it again to whatever reaches it).

    A name must stay one entry of the folder it is made in, and stay visible in the lists. The
    problems, in the order they are tested:
    - empty: "";
    - dotName: "." and ".." (the folder itself, its parent);
    - leadingDot: any other name beginning with "." (a hidden file never shows);
    - pathSeparator: a name holding "/" or "\\" (it would name a file in another folder);
    - leavesFolder: a name that JUCE resolves to another place than a child of the folder:
      "~..." on macOS and Linux (a home folder), "C:..." on Windows.
    outsideUserFolder is no problem of the name itself: PresetFileManager::checkNewName gives it
    for a folder that does not lie in the manager's user folder.

    Everything else is kept as typed, other dots and spaces included ("Lead 1.5").
*/
class PresetNameCheck
{
public:
    enum class Problem
    {
        none,
        empty,
        dotName,
        leadingDot,
        pathSeparator,
        leavesFolder,
        outsideUserFolder
    };

    /** The first problem of the name, in the order of the table above; none when it is safe. */
    static Problem check (const juce::String& name);

    static bool isSafe (const juce::String& name) { return check (name) == Problem::none; }

    /** Why a name was refused, in English, as a dialog shows it after translating it (the
        framework's translations hold every one of these texts); empty for none.
    */
    static juce::String describe (Problem problem);

    /** A typed bank name without the characters that file names may not hold (JUCE's
        createLegalFileName: among others ':' and '/'), at most 128 characters. The result
        still has to pass check(): "." and ".." survive this step.
    */
    static juce::String legalBankName (const juce::String& typed);

private:
    PresetNameCheck() = delete;
};

} // namespace brevin
