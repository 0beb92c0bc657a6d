#include <gtest/gtest.h>

#include "framework/model/XmlReader.h"

#include <chrono>
#include <cstring>

using brevin::XmlReader;

// Texts that JUCE's parser or its strings cannot survive (found by fuzzing the preset and
// host-state readers) are refused before they reach them; what the system writes still parses.

namespace
{
juce::String declaration() { return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"; }

} // namespace

TEST (XmlReaderLimits, ProcessingInstructionInsideAnElementIsRefusedAtOnce)
{
    // JUCE's parser loops for ever on an instruction followed by text inside an element.
    const juce::String cases[] {
        declaration() + "<vantor><PARAMS dryWet=\"5\"/><?xml version=\"1.0\"?>0.0</vantor>",
        "<vantor><?x?>text</vantor>",
        declaration() + "<?xml-stylesheet href=\"a\"?><vantor/>",
        "<?xml version=\"1.0\" <vantor/>", // an unterminated declaration
    };

    for (const auto& text : cases)
    {
        SCOPED_TRACE (text.toStdString());
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ (XmlReader::parse (text), nullptr);
        EXPECT_TRUE (XmlReader::containsProcessingInstructions (text));
        EXPECT_LT (std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count(), 1.0);
    }
}

TEST (XmlReaderLimits, TheLeadingDeclarationAloneIsAccepted)
{
    for (const auto& text : { declaration() + "<vantor a=\"1\"/>",
                              juce::String ("  ") + declaration() + "<vantor/>",
                              juce::String ("<vantor>a ? b &gt; c</vantor>") })
    {
        SCOPED_TRACE (text.toStdString());
        EXPECT_FALSE (XmlReader::containsProcessingInstructions (text));
        EXPECT_NE (XmlReader::parse (text), nullptr);
    }

    // A byte-order mark before the declaration does not make the declaration an instruction.
    EXPECT_FALSE (XmlReader::containsProcessingInstructions (juce::String::charToString (0xfeff) + declaration() + "<vantor/>"));
}

TEST (XmlReaderLimits, TextThatIsNotUtf8IsRefusedBeforeItIsRead)
{
    // A lead byte that promises more bytes than the text has, at its very end (JUCE would step
    // past the terminating zero), a lead byte no encoding has, and a sequence cut short.
    // A lead byte followed by a plain character, deep in the text, once passed: JUCE's count of
    // the text's bytes stopped there, so the check read only the part before it.
    const char* cases[] { "<vantor a=\"1\"/>\xf4", "<?xml version=\"1.0\"?>\xfe<vantor/>", "<vantor>\xe2\x82</vantor>",
                          "<?xml version=\"1.0\"?> <vantor a=\"0.0\"\xe0"
                          "freqShiftLeft=\"1\"/>" };

    for (const auto* bytes : cases)
    {
        SCOPED_TRACE (bytes);
        const auto text = juce::String::fromUTF8 (bytes, (int) std::strlen (bytes));
        EXPECT_FALSE (XmlReader::isValidUtf8 (text));
        EXPECT_EQ (XmlReader::parse (text), nullptr);
    }

    EXPECT_TRUE (XmlReader::isValidUtf8 (juce::String::fromUTF8 ("<vantor name=\"D\xc3\xa9lai \xe2\x82\xac\"/>")));
    EXPECT_NE (XmlReader::parse (juce::String::fromUTF8 ("<vantor name=\"D\xc3\xa9lai \xe2\x82\xac\"/>")), nullptr);
}

TEST (XmlReaderLimits, TextEndingInsideAHexadecimalReferenceIsRefused)
{
    // JUCE's parser steps past the end of the text after such a reference (a host state cut
    // short by its own length field can end like this): the parse must never reach it. A
    // string's buffer ends with its terminating zero, so under AddressSanitizer a step past it
    // is a report.
    const char* cases[] { "<vantor>a&#x", "<vantor>a&#X4", "<vantor>a&#x12345678", "<vantor a=\"&#xff",
                          "<vantor><PARAMS a=\"1\" b=\"0.0ng/></v&#x", "<?xml version=\"1.0\"?> <vantor>&#xABCDEF0123" };

    for (const auto* bytes : cases)
    {
        SCOPED_TRACE (bytes);
        const auto text = juce::String::fromUTF8 (bytes, (int) std::strlen (bytes));

        EXPECT_TRUE (XmlReader::endsInsideHexReference (text));
        EXPECT_EQ (XmlReader::parse (text), nullptr);
    }

    // Complete references, and ones that end before the text does, are for the parser to judge.
    for (const auto* text : { "<vantor a=\"&#x41;\"/>", "<vantor>&#x41;</vantor>", "<vantor>&#x4g</vantor>", "<vantor>&amp;</vantor>", "<vantor>&#12" })
    {
        SCOPED_TRACE (text);
        EXPECT_FALSE (XmlReader::endsInsideHexReference (text));
    }

    const auto parsed = XmlReader::parse ("<vantor a=\"&#x41;&#X42;\"/>");
    ASSERT_NE (parsed, nullptr);
    EXPECT_EQ (parsed->getStringAttribute ("a"), "AB");
}
