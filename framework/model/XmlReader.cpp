#include "framework/model/XmlReader.h"

#include <cstring>
#include <limits>

namespace brevin
{

namespace
{
/** The first "<" followed by the character c at or after the byte from, or nullptr. Both are
    ASCII, so in UTF-8 their bytes stand only for them: the scan needs no decoding.
*/
const char* findMarkup (const char* from, char c) noexcept
{
    for (auto* p = std::strchr (from, '<'); p != nullptr; p = std::strchr (p + 1, '<'))
        if (p[1] == c)
            return p;

    return nullptr;
}
} // namespace

bool XmlReader::containsDeclarations (const juce::String& text)
{
    // Every declaration begins with "<!": the words after the few there are compared as the
    // characters they are, in any letter case.
    for (auto* p = findMarkup (text.toRawUTF8(), '!'); p != nullptr; p = findMarkup (p + 2, '!'))
    {
        const juce::CharPointer_UTF8 word (p + 2);

        if (word.compareIgnoreCaseUpTo (juce::CharPointer_ASCII ("DOCTYPE"), 7) == 0
            || word.compareIgnoreCaseUpTo (juce::CharPointer_ASCII ("ENTITY"), 6) == 0)
            return true;
    }

    return false;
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
    // Read in place: the text may be the whole of a large state.
    auto start = text.getCharPointer().findEndOfWhitespace();

    if (*start == 0xfeff) // a byte-order mark
        start = (start + 1).findEndOfWhitespace();

    const auto* rest = start.getAddress();

    if (std::strncmp (rest, "<?xml", 5) == 0)
    {
        const auto* end = std::strstr (rest, "?>");

        if (end == nullptr)
            return true;

        rest = end + 2;
    }

    return findMarkup (rest, '?') != nullptr;
}

bool XmlReader::endsInsideHexReference (const juce::String& text)
{
    // Hexadecimal digits hold no "&": only the last one can start such a reference.
    const auto* last = std::strrchr (text.toRawUTF8(), '&');

    if (last == nullptr || last[1] != '#' || (last[2] != 'x' && last[2] != 'X'))
        return false;

    for (auto* p = last + 3; *p != 0; ++p)
        if (juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) *p) < 0)
            return false;

    return true;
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

    if (containsDeclarations (text) || containsProcessingInstructions (text) || endsInsideHexReference (text)
        || nestingDepth (text) > maximumDepth)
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
