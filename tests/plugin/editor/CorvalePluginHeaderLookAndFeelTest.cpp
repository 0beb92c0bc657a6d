#include <gtest/gtest.h>

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/PluginHeaderLookAndFeel.h"
#include "plugin/editor/CorvalePluginHeaderLookAndFeel.h"
#include "support/RenderHarness.h"
#include "support/TestEditorServices.h"

#include <array>

namespace
{
namespace render = vantor::test::render;
using juce::Rectangle;

/** A coloured block with a caption: a header's child. */
class Block : public juce::Component
{
public:
    explicit Block (const juce::String& captionToShow) : caption (captionToShow) {}

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xff3a5f8a));
        g.setColour (juce::Colours::white);
        // The caption scales with the block: at 46 px high the font is 18.4, and below 15 px high
        // it stays at 6.
        g.setFont (juce::Font (juce::jmax (6.0f, 0.4f * (float) getHeight())));
        g.drawFittedText (caption, getLocalBounds(), juce::Justification::centred, 1);
    }

private:
    juce::String caption;
};

/** A header as the editor shell builds it, as far as its layout goes: its resize lays its
    eleven children out through its look-and-feel's hook.
*/
class HeaderStandIn : public juce::Component
{
public:
    HeaderStandIn()
    {
        for (auto& child : children)
            addAndMakeVisible (child);
    }

    // The look-and-feel belongs to the test, so the header lets go of it before its own
    // destruction.
    ~HeaderStandIn() override { setLookAndFeel (nullptr); }

    void paint (juce::Graphics& g) override
    {
        // Without a framework look-and-feel in force the cast gives null and nothing is drawn. The
        // hook takes the first seven children, while the layout hook takes all eleven.
        if (auto* lnf = dynamic_cast<brevin::BrevinLookAndFeel*> (&getLookAndFeel()))
            lnf->drawPluginHeaderBackground (g, *this, &children[0], &children[1], &children[2], &children[3],
                                             &children[4], &children[5], &children[6]);
    }

    void resized() override
    {
        // Runs from setSize(), as JUCE calls resized() when the size changes. If the cast fails,
        // the children keep their empty bounds.
        if (auto* lnf = dynamic_cast<brevin::BrevinLookAndFeel*> (&getLookAndFeel()))
            lnf->layoutPluginHeader (*this, &children[0], &children[1], &children[2], &children[3], &children[4],
                                     &children[5], &children[6], &children[7], &children[8], &children[9],
                                     &children[10]);
    }

    std::array<Rectangle<int>, 11> places() const
    {
        std::array<Rectangle<int>, 11> bounds;

        for (size_t i = 0; i < children.size(); ++i)
            bounds[i] = children[i].getBounds();

        return bounds;
    }

    // The order is the argument order of the layout hook, so index 0 is the logo in places() and
    // in the tests below.
    std::array<Block, 11> children { Block ("logo"), Block ("right logo"), Block ("Presets"), Block ("<"), Block (">"),
                                     Block ("U"), Block ("R"), Block ("A"), Block ("B"), Block ("C"), Block ("X") };
};

/** The places of the header's children at a size in an editor, laid out by a look-and-feel. */
std::array<Rectangle<int>, 11> layOut (brevin::BrevinLookAndFeel& lookAndFeel, int editorW, int editorH, int w, int h)
{
    vantor::test::TestEditorServices editor (editorW, editorH);
    HeaderStandIn header;
    editor.addAndMakeVisible (header);
    // The look-and-feel comes before the size because setSize() triggers the layout. The other way
    // round, the children would be placed by whatever the header inherits from the editor, and
    // setting the look-and-feel afterwards would not lay them out again.
    header.setLookAndFeel (&lookAndFeel);
    header.setSize (w, h);
    const auto places = header.places();
    editor.removeChildComponent (&header);
    return places;
}

// The odd values give exact halves: 5 gives 7.5 and goes up to 8, 7 gives 10.5 and goes down to
// 10. Rounding halves up would fail at 3, 7 and 11, with 5, 11 and 17.
TEST (CorvalePluginHeader, LogoYTimesOneAndAHalfHalvesToEven)
{
    struct Case
    {
        int y, lowered;
    };

    for (const auto& c : { Case { 5, 8 }, Case { 7, 10 }, Case { 0, 0 }, Case { 1, 2 }, Case { 3, 4 }, Case { 6, 9 },
                           Case { 9, 14 }, Case { 11, 16 } })
        EXPECT_EQ (CorvalePluginHeaderLookAndFeel::lowerLogoY (c.y), c.lowered) << c.y;
}

TEST (CorvalePluginHeader, OnlyTheLeftLogoMovesDown)
{
    brevin::PluginHeaderLookAndFeel framework;
    CorvalePluginHeaderLookAndFeel product;

    struct Case
    {
        int editorW, editorH, w, h, frameworkY, productY;
    };

    // The framework puts the logo at round (0.1 h): 50 -> 5, 70 -> 7, 58 -> 6 (5.8), 4 -> 0
    // (0.4), 45 -> 4 (4.5, to even); the product lowers it to 8, 10, 9, 0, 6.
    const Case cases[] = {
        { 900, 450, 900, 50, 5, 8 },
        { 900, 450, 900, 70, 7, 10 },
        { 900, 450, 900, 58, 6, 9 },
        { 900, 450, 900, 4, 0, 0 },
        { 900, 450, 900, 45, 4, 6 },
        { 600, 800, 600, 58, 6, 9 },
        { 1600, 800, 1600, 90, 9, 14 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h) + " in " + juce::String (c.editorW) + " x "
                      + juce::String (c.editorH));
        const auto expected = layOut (framework, c.editorW, c.editorH, c.w, c.h);
        const auto actual = layOut (product, c.editorW, c.editorH, c.w, c.h);

        EXPECT_EQ (expected[0].getY(), c.frameworkY);
        // Comparing with the framework's whole rectangle moved to the new y also proves that x,
        // width and height are unchanged.
        EXPECT_EQ (actual[0], expected[0].withY (c.productY));

        for (size_t i = 1; i < actual.size(); ++i)
            EXPECT_EQ (actual[i], expected[i]) << "child " << i;
    }

    // A 58-px header: the logo at y 9, 46 high, 3 px above the bottom edge.
    const auto places = layOut (product, 900, 450, 900, 58);
    // Bottom edge: 9 + 46 = 55, which leaves 3 of 58. At the framework's y of 6 the same logo
    // would have 6 px above and below.
    EXPECT_EQ (places[0].getY(), 9);
    EXPECT_EQ (places[0].getHeight(), 46);
    EXPECT_EQ (58 - places[0].getBottom(), 3);
    EXPECT_EQ (places[0].getX(), 16);
}

// The first call leaves out the logo, the one child the product moves, so its adjustment must cope
// with null as well. The second passes the logo alone. The header has no parent here, so the
// layout must also work outside an editor.
TEST (CorvalePluginHeader, NullChildrenAreSkipped)
{
    CorvalePluginHeaderLookAndFeel product;
    brevin::PluginHeaderLookAndFeel framework;
    juce::Component header, name, logo, frameworkName;
    header.setSize (900, 58);

    product.layoutPluginHeader (header, nullptr, nullptr, &name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr);
    framework.layoutPluginHeader (header, nullptr, nullptr, &frameworkName, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr);
    EXPECT_EQ (name.getBounds(), frameworkName.getBounds());

    product.layoutPluginHeader (header, &logo, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr);
    EXPECT_EQ (logo.getBounds(), Rectangle<int> (16, 9, 135, 46));
}

TEST (CorvalePluginHeader, KeepsTheFrameworksHeaderLook)
{
    CorvalePluginHeaderLookAndFeel product;
    brevin::PluginHeaderLookAndFeel framework;

    // The ids come from different enums, and the casts give the list one element type.
    for (const auto id : { (int) brevin::barBackgroundColourId, (int) brevin::barSeparatorColourId,
                           (int) juce::PopupMenu::backgroundColourId, (int) juce::PopupMenu::textColourId })
        EXPECT_EQ (product.findColour (id), framework.findColour (id)) << std::hex << id;

    // Both get the same reference height, so that the two menu fonts can be compared.
    product.referenceHeight = framework.referenceHeight = 600;
    EXPECT_FLOAT_EQ (product.getPopupMenuFont().getHeight(), framework.getPopupMenuFont().getHeight());

    // The editor hides the separator: both bars then draw none.
    product.setColour (brevin::barSeparatorColourId, juce::Colour (0x00ffffff));
    vantor::test::TestEditorServices editor (900, 450);
    HeaderStandIn header;
    editor.addAndMakeVisible (header);
    header.setLookAndFeel (&product);
    header.setSize (900, 58);

    const auto image = render::snapshot (header);
    const auto bar = product.findColour (brevin::barBackgroundColourId);
    // Row 57 is the bottom row of the 58-px header and row 1 lies near its top. x 300 is well
    // clear of the logo, which ends at 16 + 135 = 151, so plain bar colour is expected.
    EXPECT_TRUE (render::pixelIs (image, 300, 57, bar));
    EXPECT_TRUE (render::pixelIs (image, 300, 1, bar));

    render::writePng (render::snapshot (header, 2.0f), "product-look-and-feel", "header-layout");
    editor.removeChildComponent (&header);
}
} // namespace
