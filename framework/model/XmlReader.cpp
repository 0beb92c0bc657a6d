#include "framework/model/XmlReader.h"

#include <cstring>
#include <limits>

namespace brevin
{

bool XmlReader::containsDeclarations (const juce::String& text)
{
    return text.containsIgnoreCase ("<!DOCTYPE") || text.containsIgnoreCase ("<!ENTITY");
}

bool XmlReader::isValidUtf8 (const juce::String& text)
{
    // Bytes only: walking the characters of a broken sequence is what must not happen (even
    // JUCE's count of a string's UTF-8 bytes walks them, and stops early at a broken one).
    const auto* bytes = text.toRawUTF8();
    return juce::CharPointer_UTF8::isValidString (bytes, (int) juce::jmin ((size_t) std::numeric_limits<int>::max(), std::strlen (bytes)));
}

bool XmlReader::containsProcessingInstructions (const juce::String& text)
{
    auto rest = text.trimStart();

    if (rest.startsWithChar (0xfeff)) // a byte-order mark
        rest = rest.substring (1).trimStart();

    if (rest.startsWith ("<?xml"))
    {
        const auto end = rest.indexOf ("?>");

        if (end < 0)
            return true;

        rest = rest.substring (end + 2);
    }

    return rest.contains ("<?");
}

int XmlReader::nestingDepth (const juce::String& text)
{
    auto p = text.getCharPointer();
    int depth = 0, deepest = 0;

    // Moves p just past the next occurrence of the terminator (or to the end of the text).
    auto skipPast = [&p] (const char* terminator)
    {
        const auto found = p.indexOf (juce::CharPointer_ASCII (terminator));
        p += found < 0 ? (int) p.length() : found + (int) std::strlen (terminator);
    };

    while (! p.isEmpty())
    {
        if (*p != '<')
        {
            ++p;
            continue;
        }

        if (p.compareUpTo (juce::CharPointer_ASCII ("<!--"), 4) == 0)
        {
            skipPast ("-->");
        }
        else if (p.compareUpTo (juce::CharPointer_ASCII ("<![CDATA["), 9) == 0)
        {
            skipPast ("]]>");
        }
        else if (p[1] == '?' || p[1] == '!')
        {
            skipPast (">");
        }
        else if (p[1] == '/')
        {
            --depth;
            skipPast (">");
        }
        else
        {
            // A start tag: find its end outside quoted attribute values.
            juce::juce_wchar quote = 0, previous = 0;
            ++p;

            while (! p.isEmpty())
            {
                const auto c = *p;

                if (quote != 0)
                {
                    if (c == quote)
                        quote = 0;
                }
                else if (c == '"' || c == '\'')
                {
                    quote = c;
                }
                else if (c == '>')
                {
                    break;
                }

                previous = c;
                ++p;
            }

            if (! p.isEmpty())
                ++p;

            if (previous != '/')
                deepest = juce::jmax (deepest, ++depth);
        }
    }

    return deepest;
}

std::unique_ptr<juce::XmlElement> XmlReader::parse (const juce::String& text)
{
    if (text.isEmpty() || ! isValidUtf8 (text))
        return nullptr;

    if (containsDeclarations (text) || containsProcessingInstructions (text) || nestingDepth (text) > maximumDepth)
        return nullptr;

    // A document built from text has no input source, so the parser can never open a file.
    juce::XmlDocument document (text);
    auto root = document.getDocumentElement();

    // The parser carries on past some faults (an unknown entity, a bad character reference)
    // and still returns an element; such a document is not well formed.
    if (root == nullptr || document.getLastParseError().isNotEmpty())
        return nullptr;

    return root;
}

std::unique_ptr<juce::XmlElement> XmlReader::parseFile (const juce::File& file)
{
    if (! file.existsAsFile())
        return nullptr;

    return parse (file.loadFileAsString());
}

} // namespace brevin
