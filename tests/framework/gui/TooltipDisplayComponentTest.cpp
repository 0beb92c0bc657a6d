/*
 * Drives a tooltip strip with scripted inputs and checks its text, its runs, its geometry and its
 * pixels. The fixture gives the strip two fakes, one naming the component under the mouse and one
 * saying whether the host is in front, then calls the timer callback by hand, so a result is there
 * at once. A poll goes from the finder to the component, its tooltip and the attributed layout,
 * which the tests read back. One test uses the system finder and the real pointer instead. Tests
 * that set a local look-and-feel on the strip must detach it before they end.
 */
#include <gtest/gtest.h>

#include "support/DesktopMouse.h"
#include "support/MessagePump.h"
#include "support/RenderHarness.h"

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinFlatLookAndFeel.h"
#include "framework/gui/ComponentUnderMouseFinder.h"
#include "framework/gui/HostForegroundCheck.h"
#include "framework/gui/TooltipDisplayComponent.h"

#include <vector>

namespace
{
using namespace vantor::test;
using brevin::TooltipDisplayComponent;
namespace render = vantor::test::render;

// The two colours differ, so a run's colour alone tells which of the two colour ids it was built
// with.
const juce::Colour plainColour (0xff3070b0);
const juce::Colour boldColour (0xffe0a020);

/** The component the test says is under the mouse. */
class FixedFinder : public brevin::ComponentUnderMouseFinder
{
public:
    juce::Component* findComponentUnderMouse() override { return component.getComponent(); }

    // The strip's own timer polls too while a test runs the message loop: a component that is
    // gone reads as none.
    juce::Component::SafePointer<juce::Component> component;
};

/** Whether the host is in front, as the test says. */
class FixedForeground : public brevin::HostForegroundCheck
{
public:
    bool isHostInForeground() override { return inForeground; }
    bool inForeground = true;
};

/** A component with a tooltip. */
class Tipped : public juce::Component,
               public juce::SettableTooltipClient
{
public:
    explicit Tipped (const juce::String& tip = {}) { setTooltip (tip); }
};

/** A strip 300 x 24 with distinct run colours, polling through the test's seams. */
class TooltipStripTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        strip.setComponentUnderMouseFinder (&finder);
        strip.setHostForegroundCheck (&foreground);
        // Colours set on the component itself win over those of a look-and-feel, so they still
        // hold in the tests that set one later.
        strip.setColour (brevin::tooltipDisplayTextColourId, plainColour);
        strip.setColour (brevin::tooltipDisplayBoldTextColourId, boldColour);
        strip.setSize (300, 24);
    }

    /** The mouse over a component, then one poll; the text the strip shows. */
    juce::String pollOver (juce::Component* c)
    {
        finder.component = c;
        // Called directly, not waited for: the poll is over when the call returns, so the text can
        // be read at once.
        strip.timerCallback();
        return strip.getText();
    }

    struct Run
    {
        juce::String text;
        bool bold;
    };

    // Cuts the layout back into its runs. A run with an empty range comes out as an empty string
    // instead of being dropped, so the tests can count empty runs too.
    std::vector<Run> runs() const
    {
        std::vector<Run> result;
        const auto& layout = strip.getLayout();

        for (int i = 0; i < layout.getNumAttributes(); ++i)
        {
            // The ranges index the layout's text, which no longer holds the markers, and their
            // ends are exclusive, as substring expects. For "a**b**c**d**" the text is "abcd" and
            // the ranges are 0-1, 1-2, 2-3 and 3-4.
            const auto& attribute = layout.getAttribute (i);
            result.push_back ({ layout.getText().substring (attribute.range.getStart(), attribute.range.getEnd()),
                                attribute.font.isBold() });
        }

        return result;
    }

    // The strip is given the addresses of both fakes, so they are declared before it: members are
    // destroyed in reverse order, and the strip with its timer goes first.
    FixedFinder finder;
    FixedForeground foreground;
    TooltipDisplayComponent strip;
};

//==============================================================================
TEST_F (TooltipStripTest, StartsEmptyPollingEvery40Ms)
{
    EXPECT_TRUE (strip.getText().isEmpty());
    EXPECT_EQ (strip.getLayout().getNumAttributes(), 0);
    EXPECT_TRUE (strip.isTimerRunning());
    EXPECT_EQ (strip.getTimerInterval(), 40);

    // The framework's default background is transparent: the strip is not opaque until a theme
    // gives it an opaque one.
    brevin::BrevinFlatLookAndFeel flat;
    strip.setLookAndFeel (&flat);
    EXPECT_FALSE (strip.isOpaque());
    strip.setColour (brevin::tooltipDisplayBackgroundColourId, juce::Colour (0xff101010));
    EXPECT_TRUE (strip.isOpaque());
    // An alpha of 0xfe is one step short of opaque and must already turn the flag off: JUCE does
    // not paint what lies behind a component that claims to be opaque.
    strip.setColour (brevin::tooltipDisplayBackgroundColourId, juce::Colour (0xfe101010));
    EXPECT_FALSE (strip.isOpaque());
    // The local look-and-feel is destroyed before the fixture's strip, so the strip has to let go
    // of it here.
    strip.setLookAndFeel (nullptr);
}

struct RunsCase
{
    const char* name;
    const char* tooltip;
    std::vector<std::pair<const char*, bool>> runs; // text, bold
};

// Runs alternate at each marker, starting with plain, and a run is bold only if a marker closes
// it. In "x**y**z**w" the y is closed and bold, while w would be next in turn for bold but has no
// closing marker, so it stays plain and joins z. Nothing is added for an empty rest after the last
// marker.
TEST_F (TooltipStripTest, DoubleAsterisksToggleBoldRuns)
{
    const RunsCase cases[] = {
        { "two bold words, nothing after the last marker", "a**b**c**d**", { { "a", false }, { "b", true }, { "c", false }, { "d", true } } },
        { "a preset tooltip: empty plain run, bold name, plain description", "**Name** description", { { "", false }, { "Name", true }, { " description", false } } },
        // Two plain runs, which JUCE's attributed string joins (same font and colour).
        { "a single marker only ends the first run", "before**after", { { "beforeafter", false } } },
        { "a marker alone", "**", { { "", false } } },
        { "no marker", "plain text", { { "plain text", false } } },
        { "an empty bold run", "a****b", { { "a", false }, { "", true }, { "b", false } } },
        { "unbalanced: the text after the last marker is plain", "x**y**z**w", { { "x", false }, { "y", true }, { "zw", false } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Tipped tipped (c.tooltip);
        // The strip's text keeps the markers as the tooltip has them; only the layout drops them.
        ASSERT_EQ (pollOver (&tipped), c.tooltip);

        const auto got = runs();
        // Fatal on a mismatch, because the loop below uses the same index for both lists.
        ASSERT_EQ (got.size(), c.runs.size());

        for (size_t i = 0; i < got.size(); ++i)
        {
            SCOPED_TRACE (i);
            EXPECT_EQ (got[i].text, juce::String (c.runs[i].first));
            EXPECT_EQ (got[i].bold, c.runs[i].second);

            const auto& attribute = strip.getLayout().getAttribute ((int) i);
            EXPECT_EQ (attribute.colour, got[i].bold ? boldColour : plainColour);
            EXPECT_FLOAT_EQ (attribute.font.getHeight(), 10.8f);
        }

        // Empties the strip while the component still exists, so the next case starts from no
        // tooltip and cannot pass on runs left from this one.
        pollOver (nullptr);
    }
}

TEST_F (TooltipStripTest, GeometryAt300By24)
{
    // The text starts a third of the height in (24 / 3 = 8) in a font of 0.45 x 24 = 10.8.
    Tipped tipped ("some **bold** text");
    pollOver (&tipped);

    EXPECT_EQ (strip.getTextArea(), juce::Rectangle<int> (8, 0, 292, 24));
    EXPECT_FLOAT_EQ (strip.getLayout().getAttribute (0).font.getHeight(), 10.8f);
    EXPECT_EQ (strip.getLayout().getJustification(), juce::Justification::centredLeft);
    EXPECT_EQ (strip.getLayout().getWordWrap(), juce::AttributedString::byWord);
    EXPECT_FLOAT_EQ (strip.getLayout().getLineSpacing(), 0.0f);

    // Resizing rebuilds the runs in the new height; the margin is never wider than the strip.
    strip.setSize (2, 40);
    // A third of 40 would be 13, more than the width of 2, so the margin stops at 2 and the text
    // area is left with no width.
    EXPECT_EQ (strip.getTextArea(), juce::Rectangle<int> (2, 0, 0, 40));
    EXPECT_FLOAT_EQ (strip.getLayout().getAttribute (0).font.getHeight(), 18.0f);

    strip.setSize (600, 37);
    // 37 / 3 = 12.33 gives a margin of 12 whole pixels, leaving 600 - 12 = 588 for the text.
    EXPECT_EQ (strip.getTextArea(), juce::Rectangle<int> (12, 0, 588, 37));

    // Drawn: nothing left of the margin, the text right of it.
    brevin::BrevinFlatLookAndFeel flat;
    strip.setLookAndFeel (&flat);
    strip.setSize (300, 24);
    const auto image = render::snapshot (strip);
    // Looks column by column for the first pixel that is not fully transparent. This finds the
    // text only because the background colour is still the transparent default. A blank picture
    // leaves -1, which fails the lower bound below.
    int firstLit = -1;

    for (int x = 0; x < image.getWidth() && firstLit < 0; ++x)
        for (int y = 0; y < image.getHeight(); ++y)
            if (image.getPixelAt (x, y).getAlpha() > 0)
            {
                firstLit = x;
                break;
            }

    EXPECT_GE (firstLit, 8);
    // The first glyph may start slightly right of the text area's edge, depending on the font, so
    // up to two pixels more are accepted.
    EXPECT_LE (firstLit, 10);
    strip.setLookAndFeel (nullptr);
}

//==============================================================================
struct PollCase
{
    const char* name;
    bool inForeground, componentEnabled, parentEnabled, isClient;
    const char* tooltip;
    const char* shown;
};

// The first row meets all the conditions and each later row breaks exactly one, so the name of a
// failing row points to the condition that is not respected.
TEST_F (TooltipStripTest, PollShowsATooltipOnlyWhenEveryConditionHolds)
{
    const PollCase cases[] = {
        { "all conditions hold", true, true, true, true, "Gain", "Gain" },
        { "host in the background", false, true, true, true, "Gain", "" },
        { "the component disabled", true, false, true, true, "Gain", "" },
        { "a parent disabled", true, true, false, true, "Gain", "" },
        { "not a tooltip client", true, true, true, false, "Gain", "" },
        { "a client without a tooltip", true, true, true, true, "", "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::Component parent;
        Tipped client (c.tooltip);
        juce::Component plain;
        // The plain component has no tooltip interface at all, unlike a client whose tooltip is
        // empty; both must leave the strip blank.
        juce::Component& target = c.isClient ? (juce::Component&) client : plain;
        parent.addAndMakeVisible (target);
        // In JUCE a component counts as enabled only if its parents are too, so in the row with a
        // disabled parent the target's own flag stays on.
        parent.setEnabled (c.parentEnabled);
        target.setEnabled (c.componentEnabled);
        foreground.inForeground = c.inForeground;

        // From a shown tooltip, so that a refusal has to clear it.
        Tipped other ("Before");
        // The first poll can only show "Before" with the host in front; the row's own value goes
        // in afterwards, for the poll under test.
        foreground.inForeground = true;
        ASSERT_EQ (pollOver (&other), "Before");
        foreground.inForeground = c.inForeground;

        EXPECT_EQ (pollOver (&target), juce::String (c.shown));
        // "Gain" holds no marker and so makes one run. A refusal must empty the layout as well as
        // the text, or the old tip would still be drawn.
        EXPECT_EQ (strip.getLayout().getNumAttributes(), juce::String (c.shown).isEmpty() ? 0 : 1);
    }
}

TEST_F (TooltipStripTest, KeepsTheTipAcrossComponentsWithTheSameTipAndClearsOnTheBackground)
{
    Tipped first ("Same tip"), second ("Same tip"), third ("Another **tip**");
    juce::Component background;

    EXPECT_EQ (pollOver (&first), "Same tip");
    EXPECT_EQ (pollOver (&first), "Same tip"); // a tick with no change
    EXPECT_EQ (pollOver (&second), "Same tip");
    EXPECT_EQ (pollOver (&third), "Another **tip**");
    // The plain "Another " and the bold "tip".
    EXPECT_EQ (runs().size(), 2u);
    EXPECT_EQ (pollOver (&background), "");
    EXPECT_EQ (strip.getLayout().getNumAttributes(), 0);
    EXPECT_EQ (pollOver (nullptr), "");

    // The tooltip changing under a still mouse shows at the next tick.
    EXPECT_EQ (pollOver (&first), "Same tip");
    first.setTooltip ("Changed");
    EXPECT_EQ (pollOver (&first), "Changed");

    // The host going to the background clears the strip although the mouse stays.
    foreground.inForeground = false;
    EXPECT_EQ (pollOver (&first), "");
    foreground.inForeground = true;
    // Component and tooltip are the same as before the strip was cleared, so a check for "nothing
    // changed" must compare with what is shown now, not with the last component seen.
    EXPECT_EQ (pollOver (&first), "Changed");
}

TEST_F (TooltipStripTest, AModalCallOutBlocksTipsFromOutsideIt)
{
    juce::Component editor;
    editor.setSize (400, 300);
    Tipped outside ("Outside");
    editor.addAndMakeVisible (outside);
    outside.setBounds (10, 10, 50, 20);

    auto content = std::make_unique<Tipped> ("Inside");
    content->setSize (120, 30);
    // Taken before the content is moved into the box. It is valid only as long as the box lives,
    // so it is not used after the dismissal.
    auto* inside = content.get();
    // The box deletes itself once dismissed, which the safe pointer reports by turning null. With
    // the editor passed as parent, it becomes a child of the editor instead of a window of its
    // own.
    juce::Component::SafePointer<juce::CallOutBox> box (
        &juce::CallOutBox::launchAsynchronously (std::move (content), { 150, 150, 40, 20 }, &editor));
    ASSERT_TRUE (box->isCurrentlyModal());

    // The component is enabled and has a tooltip, so only the modal box can be the reason for the
    // blank strip.
    EXPECT_EQ (pollOver (&outside), "");
    EXPECT_EQ (pollOver (inside), "Inside");
    EXPECT_EQ (pollOver (box.getComponent()), ""); // the box itself is no tooltip client
    EXPECT_EQ (pollOver (&outside), "");

    box->dismiss();

    // Dismissing only posts a message; the box goes away while the message loop runs. The loop
    // ends as soon as it is gone and gives up after 50 turns.
    for (int i = 0; i < 50 && box != nullptr; ++i)
        runMessageLoop (20);

    ASSERT_EQ (box.getComponent(), nullptr);
    EXPECT_EQ (pollOver (&outside), "Outside");
}

TEST_F (TooltipStripTest, TheRealFinderFollowsTheMouseOnTheDesktop)
{
    // The system finder (the main mouse source), with the real pointer on the test display.
    strip.setComponentUnderMouseFinder (nullptr);

    juce::Component window;
    Tipped left ("Left **tip**"), right ("Right tip");
    window.addAndMakeVisible (left);
    window.addAndMakeVisible (right);
    left.setBounds (0, 0, 100, 60);
    right.setBounds (100, 0, 100, 60);

    DesktopMouse desktop (window, { 300, 300, 200, 60 });
    // x = 50 falls in the left component, which spans 0 to 100; the later 150 falls in the right
    // one, which spans 100 to 200.
    desktop.moveTo ({ 50, 30 });
    DesktopMouse::settle();
    strip.timerCallback();
    EXPECT_EQ (strip.getText(), "Left **tip**");

    desktop.moveTo ({ 150, 30 });
    DesktopMouse::settle();
    strip.timerCallback();
    EXPECT_EQ (strip.getText(), "Right tip");

    desktop.moveTo (desktop.outside());
    DesktopMouse::settle();
    strip.timerCallback();
    EXPECT_EQ (strip.getText(), "");
}

//==============================================================================
TEST_F (TooltipStripTest, PictureOfBoldRuns)
{
    brevin::BrevinFlatLookAndFeel flat;
    strip.setLookAndFeel (&flat);
    strip.setColour (brevin::tooltipDisplayBackgroundColourId, juce::Colour (0xff1e1e1e));
    strip.setColour (brevin::tooltipDisplayTextColourId, juce::Colour (0xff808080));
    strip.setColour (brevin::tooltipDisplayBoldTextColourId, juce::Colour (0xffd3d3d3));

    std::vector<render::SheetCell> cells;
    const char* tips[] = {
        "**Feedback** : the amount of each echo fed back into the delay line",
        "a**b**c**d**",
        "a single ** marker ends the first run only",
        "",
    };

    for (const auto* tip : tips)
    {
        Tipped tipped (tip);
        strip.setSize (520, 24);
        pollOver (&tipped);
        cells.push_back ({ juce::String ("\"") + tip + "\"", render::snapshot (strip) });
        // No second poll is needed: the resize alone lays the same text out again at twice the
        // height.
        strip.setSize (1040, 48);
        cells.push_back ({ "the same at 1040 x 48", render::snapshot (strip) });
        pollOver (nullptr);
    }

    // The first picture: the bold name is lighter than the plain description.
    Tipped tipped (tips[0]);
    strip.setSize (520, 24);
    pollOver (&tipped);
    const auto image = render::snapshot (strip);
    // This pixel lies inside the left margin of 24 / 3 = 8, where only the background is drawn.
    EXPECT_TRUE (render::pixelIs (image, 2, 2, juce::Colour (0xff1e1e1e)));

    // The highest brightness in the columns from x0 up to but not including x1. Glyph edges blend
    // into the dark background, so the maximum, not an average, comes close to the text colour.
    auto brightestIn = [&] (int x0, int x1)
    {
        auto best = 0.0f;

        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < image.getHeight(); ++y)
                best = juce::jmax (best, image.getPixelAt (x, y).getBrightness());

        return best;
    };

    // 0xd3 is 211 / 255 = 0.83 and 0x80 is 128 / 255 = 0.50, so the limits of 0.75 and 0.55
    // separate the two colours with room for blended edges.
    EXPECT_GT (brightestIn (8, 60), 0.75f);    // "Feedback" in 0xd3d3d3
    EXPECT_LT (brightestIn (200, 400), 0.55f); // the description in 0x808080
    // Shows that there is text in these columns: the bare background, 0x1e or about 0.12, would
    // pass the upper limit too.
    EXPECT_GT (brightestIn (200, 400), 0.4f);

    render::writePng (render::contactSheet (cells, 2), "tooltip-strip", "tooltip-strip");
    strip.setLookAndFeel (nullptr);
}

} // namespace
