#pragma once

#include "framework/model/PresetFolders.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <initializer_list>

namespace vantor::test
{

/** The user's "MIDI Programs" bank of the product. */
inline juce::File midiProgramsFolder()
{
    return brevin::PresetFolders::midiProgramsFolder ("Zentrel", "vantor");
}

/** Writes a preset file into the "MIDI Programs" bank that sets "mix"; a root other than the
    product's makes it a file the product does not accept.
*/
inline juce::File writeMidiProgram (const juce::String& relativePath, double mix, const juce::String& rootTag = "vantor")
{
    const auto file = midiProgramsFolder().getChildFile (relativePath);
    file.getParentDirectory().createDirectory();
    file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<" + rootTag + " company=\"Zentrel\" version=\"1.5.0\">\r\n"
                                                                                            "  <PARAMS mix=\""
                          + juce::String (mix) + "\"/>\r\n</" + rootTag + ">\r\n");
    return file;
}

/** A block's MIDI input made of the messages in order, all at sample 0. */
inline juce::MidiBuffer midiBlock (std::initializer_list<juce::MidiMessage> messages)
{
    juce::MidiBuffer buffer;

    for (const auto& message : messages)
        buffer.addEvent (message, 0);

    return buffer;
}

/** Control change and program change, channels 1 to 16. */
inline juce::MidiMessage cc (int channel, int controller, int value)
{
    return juce::MidiMessage::controllerEvent (channel, controller, value);
}

inline juce::MidiMessage program (int channel, int number)
{
    return juce::MidiMessage::programChange (channel, number);
}

} // namespace vantor::test
