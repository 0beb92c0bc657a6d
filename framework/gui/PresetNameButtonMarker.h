#pragma once

namespace brevin
{

/** Marks the preset bar's name button for the look-and-feels: a text button that is also a
    PresetNameButtonMarker gets the name button's font (BrevinFlatLookAndFeel::getTextButtonFont)
    whatever its width. The header's PresetNameButton derives from it; the toolkit recognises the
    button through this class and never needs the header's own.
*/
class PresetNameButtonMarker
{
public:
    virtual ~PresetNameButtonMarker() = default;

protected:
    PresetNameButtonMarker() = default;
};

} // namespace brevin
