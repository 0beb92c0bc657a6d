#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace brevin
{

/** The one way to read XML that comes from outside (preset files, host state, clipboard,
    MIDI-program files).

    It parses from text only, and refuses any document that carries a DOCTYPE or an ENTITY
    declaration: JUCE never writes them, its parser does not return on some nested entity
    definitions, and when it reads a file it resolves external entities, which could pull the
    contents of another file into a preset's attributes.

    It also refuses elements nested deeper than maximumDepth: JUCE's parser recurses once per
    level, so a small hostile file of deeply nested tags would overflow the stack of whichever
    thread reads it. Every document this system writes is a few levels deep.

    Text that is not valid UTF-8 is refused before anything reads its characters: bytes from a
    host's state or a file become a juce::String unchecked, and JUCE steps over a broken
    multi-byte sequence without looking for the end of the text. So is a processing
    instruction after the XML declaration, which this system never writes: one followed by
    text inside an element makes JUCE's parser loop for ever. So is a text that ends inside a
    hexadecimal character reference ("&#x" and its digits, with no ";"): JUCE's parser steps
    past the end of such a text and reads memory that is not the text's.
*/
class XmlReader
{
public:
    /** The document's root element, or nullptr when the text is not a well-formed document or
        holds a DOCTYPE or ENTITY declaration.
    */
    static std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

    /** Reads the file as text and parses that; nullptr when it cannot be read or parse refuses it. */
    static std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file);

    /** True when the text holds a DOCTYPE or ENTITY declaration (in any letter case). */
    static bool containsDeclarations (const juce::String& text);

    /** True when the text's bytes are well-formed UTF-8 (checked without walking characters). */
    static bool isValidUtf8 (const juce::String& text);

    /** True when a processing instruction ("<?") follows the document's leading XML declaration. */
    static bool containsProcessingInstructions (const juce::String& text);

    /** True when the text ends inside a hexadecimal character reference: "&#x" (or "&#X"),
        then nothing but hexadecimal digits up to the end.
    */
    static bool endsInsideHexReference (const juce::String& text);

    /** The deepest nesting of elements in the text (comments, processing instructions, CDATA
        and quoted attribute values are skipped); a quick scan made before parsing.
    */
    static int nestingDepth (const juce::String& text);

    static constexpr int maximumDepth = 128;

private:
    XmlReader() = delete;
};

} // namespace brevin
