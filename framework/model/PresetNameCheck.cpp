#include "framework/model/PresetNameCheck.h"

namespace brevin
{

PresetNameCheck::Problem PresetNameCheck::check (const juce::String& name)
{
    if (name.isEmpty())
        return Problem::empty;

    if (name == "." || name == "..")
        return Problem::dotName;

    if (name.startsWithChar ('.'))
        return Problem::leadingDot;

    if (name.containsAnyOf ("/\\"))
        return Problem::pathSeparator;

    // JUCE takes such a name for an absolute path (and getChildFile would return it unchanged).
    if (juce::File::isAbsolutePath (name))
        return Problem::leavesFolder;

    // Whatever else getChildFile would read as more than one plain child: nothing on disk is
    // touched, the probe folder only gives the path a place.
    const auto probe = juce::File::getCurrentWorkingDirectory().getChildFile ("probe");
    const auto child = probe.getChildFile (name);

    if (child.getParentDirectory() != probe || child.getFileName() != name)
        return Problem::leavesFolder;

    return Problem::none;
}

juce::String PresetNameCheck::describe (Problem problem)
{
    switch (problem)
    {
        case Problem::none: return {};
        case Problem::empty: return "Please type a name.";
        case Problem::dotName: return "\".\" and \"..\" cannot be used as names.";
        case Problem::leadingDot: return "A name cannot begin with a dot.";
        case Problem::pathSeparator: return "A name cannot contain a slash or a backslash.";
        case Problem::leavesFolder: return "This name would point outside its folder.";
        case Problem::outsideUserFolder: return "Presets and banks can only be made in the user presets folder.";
    }

    return {};
}

juce::String PresetNameCheck::legalBankName (const juce::String& typed)
{
    return juce::File::createLegalFileName (typed);
}

} // namespace brevin
