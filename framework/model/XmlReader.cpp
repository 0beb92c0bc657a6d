#include "framework/model/XmlReader.h"

namespace brevin
{

bool XmlReader::containsDeclarations (const juce::String& text)
{
    return text.containsIgnoreCase ("<!DOCTYPE") || text.containsIgnoreCase ("<!ENTITY");
}

std::unique_ptr<juce::XmlElement> XmlReader::parse (const juce::String& text)
{
    if (text.isEmpty() || containsDeclarations (text))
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
