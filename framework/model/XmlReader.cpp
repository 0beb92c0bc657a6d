#include "framework/model/XmlReader.h"

#include <cstring>
#include <limits>

namespace brevin
{

bool XmlReader::containsDeclarations (const juce::String& text)
{
    return text.containsIgnoreCase ("<!DOCTYPE") || text.containsIgnoreCase ("<!ENTITY");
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

int XmlReader::nestingDepth (const juce::String& text, int limit)
{
    auto p = text.getCharPointer();
    int depth = 0, deepest = 0;

    const auto skipPast = [&p] (const char* end)
    {
        const auto at = p.indexOf (juce::CharPointer_ASCII (end));

        if (at < 0)
            return false;

        p += at + (int) std::strlen (end);
        return true;
    };

    while (deepest <= limit)
    {
        const auto c = p.getAndAdvance();

        if (c == 0)
            break;

        if (c != '<')
            continue;

        if (p.compareUpTo (juce::CharPointer_ASCII ("!--"), 3) == 0)
        {
            if (! skipPast ("-->"))
                break;
        }
        else if (p.compareUpTo (juce::CharPointer_ASCII ("![CDATA["), 8) == 0)
        {
            if (! skipPast ("]]>"))
                break;
        }
        else if (*p == '?' || *p == '!' || *p == '/')
        {
            if (*p == '/')
                depth = juce::jmax (0, depth - 1);

            if (! skipPast (">"))
                break;
        }
        else
        {
            // A start tag: its name and attributes up to the '>' that is not inside quotes; a
            // '/' right before that '>' closes the element at once.
            juce::juce_wchar quote = 0, previous = 0;

            for (;;)
            {
                const auto t = p.getAndAdvance();

                if (t == 0)
                    return deepest;

                if (quote != 0)
                {
                    if (t == quote)
                        quote = 0;
                }
                else if (t == '"' || t == '\'')
                {
                    quote = t;
                }
                else if (t == '>')
                {
                    break;
                }

                previous = t;
            }

            if (previous != '/')
                deepest = juce::jmax (deepest, ++depth);
        }
    }

    return deepest;
}

bool XmlReader::isValidUtf8 (const juce::String& text)
{
    // Bytes only: walking the characters of a broken sequence is what must not happen.
    return juce::CharPointer_UTF8::isValidString (text.toRawUTF8(), (int) juce::jmin ((size_t) std::numeric_limits<int>::max(), text.getNumBytesAsUTF8()));
}

std::unique_ptr<juce::XmlElement> XmlReader::parse (const juce::String& text)
{
    if (text.isEmpty() || ! isValidUtf8 (text))
        return nullptr;

    if (containsDeclarations (text) || containsProcessingInstructions (text)
        || nestingDepth (text, maximumDepth) > maximumDepth)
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
