#pragma once

namespace brevin
{

/** What a parameter widget needs of the content of its MIDI-learn call-out, which the editor
    creates (EditorServices::createMidiLearnComponent): the controller to show when it opens.
*/
class MidiCCLearnContent
{
public:
    virtual ~MidiCCLearnContent() = default;

    /** Shows the controller number, or that there is none (-1). */
    virtual void setCC (int controller) = 0;
};

} // namespace brevin
