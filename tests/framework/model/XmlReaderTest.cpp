/*
 * Tests the XML reader from both sides: what JUCE itself writes must come back unchanged, and
 * documents that are malformed, declare entities or nest too deeply must give a null result. The
 * parse tests hand over text or a file and inspect the returned element. Others call the reader's
 * scans directly, for declarations, processing instructions and nesting depth, to pin their
 * answers apart from the parse. Files are written under the temporary test root.
 */
#include <gtest/gtest.h>

#include "framework/model/XmlReader.h"
#include "support/TestFolders.h"

using brevin::XmlReader;
using vantor::test::TestFolders;

namespace
{
/** An element holding what a preset may carry: every character that needs escaping, text
    outside ASCII, control characters, numbers, nesting and a text child.
*/
std::unique_ptr<juce::XmlElement> makeAwkwardElement()
{
    auto root = std::make_unique<juce::XmlElement> ("Vantor");
    root->setAttribute ("company", "Zentrel");
    root->setAttribute ("version", "1.0.0");
    root->setAttribute ("description", "quotes \" and ' , <tags>, & ampersands, > ]]> -- <!-- -->");
    root->setAttribute ("author", juce::String (juce::CharPointer_UTF8 ("Ren\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x8e\xb8")));
    root->setAttribute ("lines", "one\ntwo\r\nthree\tfour");
    // Characters 1 and 31 may not stand raw in XML 1.0, so they survive only if the writer turns
    // them into numeric references and the reader turns those back.
    root->setAttribute ("control", juce::String::charToString (1) + "x" + juce::String::charToString (31));
    root->setAttribute ("empty", "");
    // Literal text that looks like entities. Its ampersands must be escaped on writing and decoded
    // exactly once on reading; a second decoding would turn "&amp;" into "&".
    root->setAttribute ("entityLookalike", "&amp; &lt; &#65; &unknown;");

    auto* params = root->createNewChildElement ("PARAMS");
    params->setAttribute ("time", 2.0);
    params->setAttribute ("mix", 0.3);
    params->setAttribute ("tiny", 1.0e-7);
    params->setAttribute ("huge", 1.0e12);
    params->setAttribute ("negative", -12.5);

    auto* prefs = root->createNewChildElement ("instancePrefs");
    prefs->setAttribute ("theme", "dark");
    prefs->createNewChildElement ("nested")->addTextElement ("text with <angle> & \"quotes\" and \xc3\xa9");

    root->createNewChildElement ("MIDImapping");
    return root;
}

TEST (XmlReader, ParsesEveryFormJuceWrites)
{
    const auto original = makeAwkwardElement();

    const juce::String texts[] = {
        original->toString(),
        original->toString (juce::XmlElement::TextFormat().withoutHeader()),
        original->toString (juce::XmlElement::TextFormat().singleLine()),
        original->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
        original->toString (juce::XmlElement::TextFormat().withoutHeader().withoutHeader()),
    };

    for (const auto& text : texts)
    {
        SCOPED_TRACE (text.toStdString());
        auto parsed = XmlReader::parse (text);
        ASSERT_NE (parsed, nullptr);
        // The false means attribute order counts too, so a reader that shuffled attributes would
        // fail.
        EXPECT_TRUE (parsed->isEquivalentTo (original.get(), false));
        EXPECT_EQ (parsed->getStringAttribute ("author"), original->getStringAttribute ("author"));
        EXPECT_EQ (parsed->getStringAttribute ("entityLookalike"), "&amp; &lt; &#65; &unknown;");
    }
}

TEST (XmlReader, ParsesFilesJuceWrites)
{
    const auto original = makeAwkwardElement();
    const auto file = TestFolders::root().getChildFile ("written.vnpreset");
    ASSERT_TRUE (original->writeTo (file));

    auto parsed = XmlReader::parseFile (file);
    ASSERT_NE (parsed, nullptr);
    EXPECT_TRUE (parsed->isEquivalentTo (original.get(), false));
}

TEST (XmlReader, ParsesAFileWithAByteOrderMark)
{
    const auto file = TestFolders::root().getChildFile ("bom.vnpreset");
    juce::MemoryBlock data;
    data.append ("\xef\xbb\xbf", 3);
    // The length is that of the 15 visible characters, so no terminating zero ends up in the file.
    data.append ("<Vantor a=\"1\"/>", 15);
    ASSERT_TRUE (file.replaceWithData (data.getData(), data.getSize()));

    auto parsed = XmlReader::parseFile (file);
    ASSERT_NE (parsed, nullptr);
    EXPECT_EQ (parsed->getTagName(), "Vantor");
    EXPECT_EQ (parsed->getIntAttribute ("a"), 1);
}

TEST (XmlReader, RefusesDeclarationsAtOnce)
{
    // The first document never returns from JUCE's own parser: its entity refers to another.
    const char* documents[] = {
        "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY a \"&b;\"><!ENTITY b \"x\">]>\n<r v=\"&a;\"/>",
        "<!DOCTYPE r [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;&lol;\">]><r>&lol2;</r>",
        "<!DOCTYPE r SYSTEM \"other.dtd\"><r/>",
        "<!doctype r><r/>",
        "<r><!ENTITY a \"b\"></r>",
        "<r><!entity a \"b\"/></r>",
        "<?xml version=\"1.0\"?>\n  <!DOCTYPE r>\n<r/>",
    };

    for (auto* text : documents)
    {
        SCOPED_TRACE (text);
        // The scan is asserted separately from the parse, since a null result alone could come
        // from another kind of refusal. The samples include lower-case keywords and declarations
        // inside an element, so looking for an upper-case one at the start would not do.
        EXPECT_TRUE (XmlReader::containsDeclarations (text));
        EXPECT_EQ (XmlReader::parse (text), nullptr);
    }
}

TEST (XmlReader, FileCannotPullAnotherFileIntoAnAttribute)
{
    const auto secret = TestFolders::root().getChildFile ("secret.txt");
    ASSERT_TRUE (secret.replaceWithText ("the contents of another file"));

    const auto preset = TestFolders::root().getChildFile ("hostile.vnpreset");
    // The reference uses a bare file name and both files share a folder, so a parser that resolved
    // it relative to the preset would find the text.
    ASSERT_TRUE (preset.replaceWithText ("<?xml version=\"1.0\"?>\n"
                                         "<!DOCTYPE Vantor [<!ENTITY % ext SYSTEM \""
                                         + secret.getFileName()
                                         + "\"> <!ENTITY leak \"%ext;\">]>\n"
                                           "<Vantor><PARAMS name=\"&leak;\"/></Vantor>"));

    // The whole document is refused, rather than being returned with the reference left empty.
    EXPECT_EQ (XmlReader::parseFile (preset), nullptr);
}

TEST (XmlReader, RefusesDocumentsThatAreNotWellFormed)
{
    // Covers blank input, plain text, unclosed elements and quotes, mismatched tags, undefined
    // entities and a numeric reference without valid digits.
    const char* documents[] = {
        "",
        "   ",
        "not xml at all",
        "<r>",
        "<r a=\"1></r>",
        "<r><child></r>",
        "<r a=\"&unknown;\"/>",
        "<r>&unknown;</r>",
        "<r a=\"&#xZZ;\"/>",
    };

    for (auto* text : documents)
    {
        SCOPED_TRACE (text);
        EXPECT_EQ (XmlReader::parse (text), nullptr);
    }

    // A path that does not exist and a path that is a folder both give null, as bad content does.
    EXPECT_EQ (XmlReader::parseFile (TestFolders::root().getChildFile ("missing.vnpreset")), nullptr);
    EXPECT_EQ (XmlReader::parseFile (TestFolders::root()), nullptr);
}

// Builds depth opening tags followed by as many closing ones: nested (2) gives "<a><a></a></a>".
// The attributes go into the opening tags and must bring their own leading space.
juce::String nested (int depth, const juce::String& attributes = {})
{
    return juce::String::repeatedString ("<a" + attributes + ">", depth) + juce::String::repeatedString ("</a>", depth);
}

TEST (XmlReader, RefusesNestingDeepEnoughToExhaustTheStack)
{
    // Parsed as it stands, this small text overflows the reading thread's stack.
    EXPECT_EQ (XmlReader::parse (nested (200000)), nullptr);

    // Pins the limit from both sides: exactly maximumDepth levels still parse, and one more is
    // refused.
    EXPECT_EQ (XmlReader::nestingDepth (nested (XmlReader::maximumDepth)), XmlReader::maximumDepth);
    EXPECT_NE (XmlReader::parse (nested (XmlReader::maximumDepth)), nullptr);
    EXPECT_EQ (XmlReader::parse (nested (XmlReader::maximumDepth + 1)), nullptr);

    // Quoted "/>" and ">" in attribute values cannot hide the depth.
    EXPECT_EQ (XmlReader::parse (nested (XmlReader::maximumDepth + 1, " x=\"/>\" y='>/'")), nullptr);
}

TEST (XmlReader, DepthScanCountsOnlyOpenElements)
{
    // Self-closing tags add no level. In the third case r makes 1 and b makes 2, while a and c add
    // nothing. Tags inside comments and CDATA are skipped, and in the last case the slash before
    // the closing quote belongs to the value, so r still opens a level.
    const std::pair<const char*, int> cases[] = {
        { "<r/>", 0 },
        { "<r></r>", 1 },
        { "<?xml version=\"1.0\"?><r><a/><b><c x=\"1\"/></b></r>", 2 },
        { "<r><!-- <a><b><c> --><![CDATA[<a><b>]]></r>", 1 },
        { "<r a=\"x\" b='y/'><c/></r>", 1 },
    };

    for (const auto& [text, depth] : cases)
    {
        SCOPED_TRACE (text);
        EXPECT_EQ (XmlReader::nestingDepth (text), depth);
    }
}

TEST (XmlReader, AcceptsCommentsAndTheStandardEntities)
{
    auto parsed = XmlReader::parse ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- saved -->\n"
                                    "<r a=\"&amp;&lt;&gt;&quot;&apos;&#65;&#x42;\"><c/></r>");
    ASSERT_NE (parsed, nullptr);
    // The decimal 65 is A and the hexadecimal 42 is B, so both numeric forms are covered next to
    // the five named entities.
    EXPECT_EQ (parsed->getStringAttribute ("a"), "&<>\"'AB");
    EXPECT_EQ (parsed->getNumChildElements(), 1);
}

TEST (XmlReader, ScansForDeclarationsAndInstructionsAgreeWithAPlainSearch)
{
    // The scans look for markup in the text's bytes. Texts made of the pieces that matter
    // (markup starts in both letter cases, the leading declaration, its end, blanks, a
    // byte-order mark, letters outside ASCII, one of which is an upper-case I) must get the
    // answers of a plain search of the whole text.
    const auto plainDeclarations = [] (const juce::String& text)
    {
        return text.containsIgnoreCase ("<!DOCTYPE") || text.containsIgnoreCase ("<!ENTITY");
    };

    const auto plainInstructions = [] (const juce::String& text)
    {
        // Blanks may stand before and after one byte-order mark, hence the second trim once the
        // mark is removed.
        auto rest = text.trimStart();

        if (rest.startsWithChar (0xfeff))
            rest = rest.substring (1).trimStart();

        if (rest.startsWith ("<?xml"))
        {
            // A leading declaration is cut away up to its first "?>" and whatever remains is
            // searched. One that never ends counts as an instruction: "<?xml text" gives true,
            // while a closed declaration followed by "text" gives false.
            const auto end = rest.indexOf ("?>");

            if (end < 0)
                return true;

            rest = rest.substring (end + 2);
        }

        return rest.contains ("<?");
    };

    const juce::String pieces[] {
        "<", "!", "?", ">", "<!", "<?", "?>", "<?xml", "<?xml version=\"1.0\"?>", "DOCTYPE", "doctype", "EnTiTy",
        "ENT", "ITY", "<!--", "-->", " ", "\n\t", "<r a=\"1\"/>", "text", juce::String::charToString (0xfeff),
        juce::String::charToString (0x0131) /* dotless i */, juce::String::charToString (0xe9), "x"
    };

    // The fixed seed repeats the same sequence of texts in each run, so a failure can be
    // reproduced.
    juce::Random random (36);
    int withDeclarations = 0, withInstructions = 0;

    for (int i = 0; i < 20000; ++i)
    {
        juce::String text;

        // Joins 0 to 11 pieces, so the empty text comes up as well.
        for (int n = random.nextInt (12); --n >= 0;)
            text += pieces[random.nextInt ((int) std::size (pieces))];

        SCOPED_TRACE (text.toStdString());
        // ASSERT stops at the first disagreement, and the trace above prints the text that caused
        // it.
        ASSERT_EQ (XmlReader::containsDeclarations (text), plainDeclarations (text));
        ASSERT_EQ (XmlReader::containsProcessingInstructions (text), plainInstructions (text));
        withDeclarations += plainDeclarations (text) ? 1 : 0;
        withInstructions += plainInstructions (text) ? 1 : 0;
    }

    // Both answers came up often.
    EXPECT_GT (withDeclarations, 500);
    EXPECT_GT (withInstructions, 2000);
    // Together with the lower bound this shows that both answers had more than 2000 of the 20000
    // texts, so a scan that gave one constant answer could not pass.
    EXPECT_LT (withInstructions, 18000);
}

} // namespace
