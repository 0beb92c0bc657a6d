#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace brevin
{

/** The folders that preset files live in, and the scan that lists them.

    Every path is built on the two bases of SupportFolders: the user's tree holds the user's own
    presets, MIDI programs and MIDI mappings; the system-wide tree holds the factory and designers
    presets that an installer puts in place. Below each base sits the maker's folder, then the
    product's folder.

    The operations that say "created" make the folder when it is missing (with every missing
    parent) and ignore a failure: a folder that cannot be created simply stays missing, and every
    scan of it is empty.
*/
class PresetFolders
{
public:
    static constexpr const char* makerName = "Zentrel";
    static constexpr const char* presetsFolderName = "presets";
    static constexpr const char* designersFolderName = "DesignersPresets";
    static constexpr const char* midiFolderName = "midi";
    static constexpr const char* midiProgramsFolderName = "MIDI Programs";

    /** The user's application-support base; not created. */
    static juce::File userApplicationSupportFolder();
    /** The system-wide application-support base; not created. */
    static juce::File systemApplicationSupportFolder();

    /** user base / maker; created. */
    static juce::File userMakerFolder (const juce::String& maker);
    /** user base / maker / product; created. */
    static juce::File userProductFolder (const juce::String& maker, const juce::String& product);
    /** user base / maker / product / "presets"; created. */
    static juce::File userPresetsFolder (const juce::String& maker, const juce::String& product);
    /** system base / maker; created. */
    static juce::File systemMakerFolder (const juce::String& maker);
    /** system base / maker / product; created. */
    static juce::File systemProductFolder (const juce::String& maker, const juce::String& product);

    /** The last levels of the layout, each created. */
    static juce::File factoryPresetsFolder (const juce::String& maker, const juce::String& product);
    static juce::File designersPresetsFolder (const juce::String& maker, const juce::String& product);
    static juce::File midiProgramsFolder (const juce::String& maker, const juce::String& product);
    static juce::File factoryMidiFolder (const juce::String& maker, const juce::String& product);
    static juce::File userMidiFolder (const juce::String& maker, const juce::String& product);

    /** Creates every folder of the layout that is missing. */
    static void createLayout (const juce::String& maker, const juce::String& product);

    /** Creates the folder (and its missing parents) when it does not exist; failures are ignored. */
    static juce::File createIfMissing (const juce::File& folder);

    /** Every file of the folder and of its sub-folders at any depth whose name ends with the
        extension (which carries its leading dot), hidden files and hidden folders skipped, sorted
        by compareInNaturalOrder, keeping those that isValid accepts (all, when it is empty).

        A folder that is missing, empty, or a file gives an empty list. Linked folders are followed,
        each real folder entered once and at its own place when it has one below folder
        (PresetFolderScanner), so a symbolic-link loop ends and no file is listed twice.
    */
    static juce::Array<juce::File> scan (const juce::File& folder, const juce::String& extension,
                                         const std::function<bool (const juce::File&)>& isValid);

    /** The order of the scans: full paths in natural order ignoring case, where runs of digits
        compare by their value ("Preset 2" before "Preset 10"). Paths that this leaves equal (they
        differ only in case) are ordered by an exact comparison, so the order never depends on the
        order in which the file system lists them.
    */
    static int compareInNaturalOrder (const juce::String& pathA, const juce::String& pathB);

private:
    PresetFolders() = delete;
};

} // namespace brevin
