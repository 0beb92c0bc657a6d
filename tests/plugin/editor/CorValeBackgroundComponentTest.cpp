/*
 * Checks the editor's backdrop: the place, text and order of its captions, and the blocks, lines
 * and separators it paints. The theme is stored in the instance's preferences before the editor
 * opens; the tests then take a snapshot and compare single pixels with colours looked up from the
 * backdrop itself, so they follow the theme and not fixed values. The ducking test also drives
 * parameters from two threads and counts updates, because the backdrop redraws its output junction
 * from the message loop and not from the thread that made the change.
 */
#include "framework/model/ParamChangeSource.h"
#include "plugin/editor/CorValeBackgroundComponent.h"
#include "plugin/editor/CorvaleColourIds.h"
#include "support/CorvaleEditorFixture.h"
#include "support/RenderHarness.h"

#include <thread>

namespace
{
using namespace vantor::test;

class BackdropTest : public CorvaleEditorFixture
{
protected:
    CorValeBackgroundComponent& openBackdrop (bool dark)
    {
        // Stored before the editor opens, so that the backdrop is built in this theme: "0" is
        // dark, "1" is light.
        processor->instancePrefs->values.set ("theme", dark ? "0" : "1");
        return *openEditor().background;
    }

    brevin::Param& param (const char* id) const
    {
        for (auto* p : processor->paramSet.params)
            if (p->id == id)
                return *p;
        // An unknown id ends the test here, so callers can use the returned reference without a
        // check.
        throw std::runtime_error (id);
    }

    void setDucking (bool on) { param ("duckingActive").setValue (brevin::ParamChangeSource::widget, nullptr, on ? 1.0 : 0.0); }

    // Searches the parents too, for colours that are not set on the backdrop itself.
    juce::Colour colour (int id) const { return editor->background->findColour (id, true); }
};

TEST_F (BackdropTest, PlacesItsCaptionsOnTheGrid)
{
    auto& b = openBackdrop (false);
    using C = CorValeBackgroundComponent;
    using R = juce::Rectangle<int>;

    EXPECT_EQ (b.getCaption (C::lfoCaption).getBounds(), R (772, 262, 52, 20));
    EXPECT_EQ (b.getCaption (C::directCaption).getBounds(), R (9, 333, 62, 20));
    EXPECT_EQ (b.getCaption (C::pingCaption).getBounds(), R (77, 319, 74, 20));
    EXPECT_EQ (b.getCaption (C::pongCaption).getBounds(), R (77, 333, 74, 20));
    // The two shift captions meet without a gap: 149 + 81 = 230, where the right one starts.
    EXPECT_EQ (b.getCaption (C::shiftLeftCaption).getBounds(), R (149, 333, 81, 20));
    EXPECT_EQ (b.getCaption (C::shiftRightCaption).getBounds(), R (230, 333, 81, 20));
    // Titles: the title rectangles grown by 1 (title 29 high, its caption 31).
    EXPECT_EQ (b.getCaption (C::inputsCaption).getBounds(), R (-1, -1, 142, 31));
    EXPECT_EQ (b.getCaption (C::filterCaption).getBounds(), R (574, 220, 307, 31));
    // "Left" at roundToInt (17.6) = 18, 77 - 13; "Right" at roundToInt (8.8) = 9, 173 - 13.
    EXPECT_EQ (b.getCaption (C::leftRowCaption).getBounds(), R (18, 64, 47, 27));
    EXPECT_EQ (b.getCaption (C::rightRowCaption).getBounds(), R (9, 160, 62, 27));
}

TEST_F (BackdropTest, BuildsTheCaptionsInOrderWithTheTitleProperty)
{
    auto& b = openBackdrop (false);
    // In the order of the Caption enum, with one entry per caption, since the loop below indexes
    // this table up to numCaptions. "Left" and "Right" each occur twice, so a text alone does not
    // identify a caption. The first ten are the titles.
    const char* texts[] = { "Inputs", "Delay", "Mod", "Feedback", "Output", "Filter", "Reverse", "Freq Shift", "L-R cross",
                            "Overdrive", "Left", "Ping", "Right", "Left", "Pong", "Direct", "L F O", "Right" };
    for (int i = 0; i < CorValeBackgroundComponent::numCaptions; ++i)
    {
        auto& caption = b.getCaption ((CorValeBackgroundComponent::Caption) i);
        EXPECT_EQ (caption.getText(), texts[i]);
        // A caption without the property gives a void value, which converts to false.
        EXPECT_EQ ((bool) caption.getProperties()["title"], i < 10) << i;
        EXPECT_TRUE (caption.isVisible());
        EXPECT_TRUE (caption.getName().isEmpty());
    }
    EXPECT_TRUE (b.getCaption (CorValeBackgroundComponent::lfoCaption).getFont().isBold());
    EXPECT_TRUE (b.isOpaque());
    // Drawn from a cached image, so a change in its look shows only once a repaint has been asked
    // for.
    EXPECT_NE (b.getCachedComponentImage(), nullptr);
    EXPECT_NE (b.duckingActiveParam, nullptr);
}

TEST_F (BackdropTest, TheJunctionMovesLeftWithDuckingAfterOneUpdate)
{
    auto& b = openBackdrop (false);
    const auto lineA = colour (backdropSignalLineColourId).darker (0.05f);
    const auto block = colour (backdropModuleColourId);

    auto before = render::snapshot (b);
    // Light theme: the junction's vertical at x = 596 + 18, the output line up to 614.
    EXPECT_TRUE (render::pixelIs (before, 614, 100, lineA));
    EXPECT_TRUE (render::pixelIs (before, 596, 100, block));
    EXPECT_TRUE (render::pixelIs (before, 612, 77, lineA)); // the left row ends under the junction
    render::writePng (before, "product-editor", "backdrop-light-ducking-off");

    const auto updates = b.duckingUpdates;
    // Several changes, one on another thread, before the message loop runs: one update.
    setDucking (true);
    setDucking (false);
    // The writes run on, off, on, so the single update must pick up the last value. The join makes
    // sure that the other thread's write is done before the counter is read.
    std::thread other ([this]
                       { setDucking (true); });
    other.join();
    param ("dryWet").setValue (brevin::ParamChangeSource::widget, nullptr, 0.3);
    // No update yet: the changes were made without the message loop running, and the update waits
    // for it.
    EXPECT_EQ (b.duckingUpdates, updates);
    runMessageLoop (50);
    EXPECT_EQ (b.duckingUpdates, updates + 1);

    auto after = render::snapshot (b);
    EXPECT_TRUE (render::pixelIs (after, 596, 100, lineA));
    EXPECT_TRUE (render::pixelIs (after, 614, 100, block));
    EXPECT_TRUE (render::pixelIs (after, 596, 125, lineA)); // the output line starts on the edge
    render::writePng (after, "product-editor", "backdrop-light-ducking-on");

    // Other parameters cause no update.
    param ("dryWet").setValue (brevin::ParamChangeSource::widget, nullptr, 0.7);
    param ("feedbackLeft").setValue (brevin::ParamChangeSource::widget, nullptr, 0.2);
    runMessageLoop (50);
    EXPECT_EQ (b.duckingUpdates, updates + 1);
}

TEST_F (BackdropTest, ADisabledBackdropDimsItsLinesTo40Percent)
{
    auto& b = openBackdrop (true);
    const auto block = colour (backdropModuleColourId);
    const auto lineA = colour (backdropSignalLineColourId).darker (0.1f);

    EXPECT_TRUE (render::pixelIs (render::snapshot (b), 614, 100, lineA));
    b.setEnabled (false);
    const auto dimmed = render::snapshot (b);
    // The line's colour is mixed over the block's: a channel of 200 over one of 100 gives 0.4 *
    // 200 + 0.6 * 100 = 140.
    EXPECT_TRUE (render::pixelIs (dimmed, 614, 100, block.overlaidWith (lineA.withAlpha (0.4f))));
    render::writePng (dimmed, "product-editor", "backdrop-dark-disabled");
    // The alpha itself: 0.4 of 255 is 102.
    EXPECT_EQ (lineA.withAlpha (0.4f).getAlpha(), 102);
}

TEST_F (BackdropTest, BlocksTitleStripsAndSeparatorsInBothThemes)
{
    for (const auto dark : { false, true })
    {
        SCOPED_TRACE (dark ? "dark" : "light");
        // The fixture is rebuilt by hand because the theme has to be stored before an editor
        // opens. The framework's own SetUp came before this round and its TearDown closes the last
        // one.
        TearDown();
        SetUp();
        auto& b = openBackdrop (dark);
        const auto image = render::snapshot (b);
        render::writePng (image, "product-editor", dark ? "backdrop-dark" : "backdrop-light");

        const auto background = b.findColour (backdropBackgroundColourId);
        const auto block = colour (backdropModuleColourId);
        const auto areaSeparator = colour (backdropAreaSeparatorColourId);
        const auto titleSeparator = colour (backdropTitleSeparatorColourId);

        EXPECT_TRUE (render::pixelIs (image, 300, 150, block));         // upper block
        EXPECT_TRUE (render::pixelIs (image, 400, 300, block));         // lower block
        EXPECT_TRUE (render::pixelIs (image, 0, 150, background));      // 1 px left of the upper block
        EXPECT_TRUE (render::pixelIs (image, 400, 364, background));    // below the lower block
        EXPECT_TRUE (render::pixelIs (image, 140, 10, titleSeparator)); // the Delay title's left edge
        EXPECT_TRUE (render::pixelIs (image, 149, 300, areaSeparator)); // the Freq Shift area's left edge
        EXPECT_TRUE (render::pixelIs (image, 2, 225, background));      // lower title strip

        // Each colour channel is halved as an integer, so 211 gives 105, while the alpha stays.
        // The light theme lays this over the background on the top row; the dark theme leaves the
        // background plain there.
        const juce::Colour halved ((juce::uint8) (areaSeparator.getRed() / 2), (juce::uint8) (areaSeparator.getGreen() / 2),
                                   (juce::uint8) (areaSeparator.getBlue() / 2), areaSeparator.getAlpha());
        EXPECT_TRUE (render::pixelIs (image, 2, 0, dark ? background : background.overlaidWith (halved)));
    }
}

} // namespace
