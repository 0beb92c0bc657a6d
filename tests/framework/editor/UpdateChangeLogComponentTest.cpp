/*
 * Tests the update overlay from outside: its children and texts, its layout against hand-worked
 * figures, its pixels and derived colours, and what its buttons report. Apart from the translation
 * test, the tests run on a fixture that gives one overlay its own look-and-feel and detaches it
 * afterwards. A click goes from a button through the overlay to the browser launcher and the
 * registered listeners, whose recorded calls the assertions then read. Listeners are locals of a
 * test body while the fixture's overlay lives longer, so they are removed before the body ends.
 */
#include <gtest/gtest.h>

#include "framework/editor/UpdateChangeLogComponent.h"
#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinLookAndFeel.h"
#include "framework/model/LocalisedStringsManager.h"
#include "support/RecordingLauncher.h"
#include "support/LocalisationFixtures.h"
#include "support/MessagePump.h"
#include "support/ProcessorTestSupport.h"
#include "support/RenderHarness.h"

#include <vector>

namespace
{
using brevin::UpdateChangeLogComponent;
namespace render = vantor::test::render;

using vantor::test::RecordingLauncher;

// Keeps the arguments of each callback in arrival order, so a test can check both how often the
// overlay reported and with which flags.
struct RecordingListener : public UpdateChangeLogComponent::Listener
{
    void changeLogClosed (UpdateChangeLogComponent* component, bool download, bool close) override
    {
        calls.push_back ({ component, download, close });
    }

    struct Call
    {
        // Not owned. It is only compared with the overlay's address and must not be followed once
        // that overlay is gone.
        UpdateChangeLogComponent* component;
        bool download, close;
    };

    // Entries stay after the listener is removed, so an unchanged size after a further click shows
    // that no callback came.
    std::vector<Call> calls;
};

class UpdateChangeLogComponentTest : public ::testing::Test
{
protected:
    // setLookAndFeel does not take ownership, so TearDown clears the link while both objects still
    // exist.
    void SetUp() override { overlay.setLookAndFeel (&lookAndFeel); }
    void TearDown() override { overlay.setLookAndFeel (nullptr); }

    // Must stay above overlay: members are destroyed in reverse order, so the overlay goes first
    // and does not outlive the look-and-feel it used.
    brevin::BrevinLookAndFeel lookAndFeel;
    UpdateChangeLogComponent overlay;
};

//==============================================================================
TEST_F (UpdateChangeLogComponentTest, BuildsItsChildrenVisibleAndStaysHiddenAndTransparent)
{
    // A new instance instead of the fixture's, so the checks see what the constructor alone
    // leaves, with no look-and-feel or size set on it.
    UpdateChangeLogComponent fresh;

    EXPECT_FALSE (fresh.isVisible());
    EXPECT_FALSE (fresh.isOpaque());
    EXPECT_NE (fresh.getCachedComponentImage(), nullptr); // buffered to an image

    // Stops the test on a wrong count, since the index checks below rely on it. Index 0 is the
    // rearmost child in JUCE, so the order also fixes what is painted on top.
    ASSERT_EQ (fresh.getNumChildComponents(), 4);
    EXPECT_EQ (fresh.getChildComponent (0), &fresh.closeButton);
    EXPECT_EQ (fresh.getChildComponent (1), &fresh.downloadButton);
    EXPECT_EQ (fresh.getChildComponent (2), &fresh.titleLabel);
    EXPECT_EQ (fresh.getChildComponent (3), &fresh.changeLogText);

    // isVisible reports the child's own flag, not whether it is showing on screen, so it can be
    // true under a hidden overlay. Showing the overlay then shows its children too.
    for (auto* child : fresh.getChildren())
        EXPECT_TRUE (child->isVisible());

    EXPECT_EQ (fresh.titleLabel.getName(), "");
    EXPECT_EQ (fresh.titleLabel.getText(), "A new version is available:");
    EXPECT_EQ (fresh.downloadButton.getButtonText(), "proceed to download page");
    EXPECT_EQ (fresh.closeButton.getButtonText(), "close");
    EXPECT_TRUE (fresh.getDownloadAddress().isEmpty());
    EXPECT_TRUE (fresh.changeLogText.editor.isReadOnly());
}

class ChangeLogTranslations : public vantor::test::TranslationTest
{
};

// The mappings are global, and the overlay has to be built after they are set because the test
// reads the texts as the constructor leaves them. Hence a new overlay in each round.
TEST_F (ChangeLogTranslations, TheThreeTextsAreTranslatedWhenTheOverlayIsBuilt)
{
    struct Case
    {
        // The texts below hold UTF-8 bytes. They go through CharPointer_UTF8 for the comparison
        // because the plain juce::String constructor expects ASCII.
        const char* language;
        const char* title;
        const char* download;
        const char* close;
    };

    for (const auto& c : { Case { "fr", "Une nouvelle version est disponible:", "aller à la page de téléchargement", "fermer" },
                           Case { "es", "Hay una nueva versión disponible:", "ir a la página de descarga", "cerrar" },
                           Case { "pt", "Uma nova versão está disponível:", "ir para a página de download", "fechar" } })
    {
        // setCurrentMappings takes ownership of the new object and deletes the previous one, so
        // nothing is freed here.
        juce::LocalisedStrings::setCurrentMappings (
            new juce::LocalisedStrings (brevin::LocalisedStringsManager::getFrameworkTranslationText (c.language), false));

        UpdateChangeLogComponent translated;
        EXPECT_EQ (translated.titleLabel.getText(), juce::String (juce::CharPointer_UTF8 (c.title))) << c.language;
        EXPECT_EQ (translated.downloadButton.getButtonText(), juce::String (juce::CharPointer_UTF8 (c.download))) << c.language;
        EXPECT_EQ (translated.closeButton.getButtonText(), juce::String (juce::CharPointer_UTF8 (c.close))) << c.language;
    }
}

//==============================================================================
// Layout: every figure below is worked out by hand from the fractions (single precision,
// truncated), not by the code under test.

struct LayoutCase
{
    // The input of a case; the fields after it are the expected results, in the overlay's
    // coordinates.
    int width, height;
    // Centred, with 0.56 of the width and half the height in these cases: 900 x 450 gives 504 x
    // 225 at x (900 - 504) / 2 = 198 and y 225 / 2 = 112, the fraction dropped.
    juce::Rectangle<int> panel;
    int corner, rowHeight;
    juce::Rectangle<int> title, text;
    // Top of the button row and right edge of the inner area. For 900 x 450 they are 123 + 203 -
    // 24 = 302 and 209 + 482 = 691. Button widths are left out because they depend on the font.
    int bottomRowY, innerRight;
};

class ChangeLogLayout : public UpdateChangeLogComponentTest,
                        public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P (ChangeLogLayout, PanelTitleButtonsAndTextFollowTheFractions)
{
    const auto& c = GetParam();
    // A change of size calls resized at once, so the bounds can be read without running the
    // message loop.
    overlay.setSize (c.width, c.height);

    EXPECT_EQ (overlay.getPanelBounds(), c.panel);
    EXPECT_EQ (overlay.getPanelCornerSize(), c.corner);
    EXPECT_EQ (overlay.titleLabel.getBounds(), c.title);
    EXPECT_EQ (overlay.changeLogText.getBounds(), c.text);
    // Font heights keep their fraction, unlike the bounds: a row of 24 gives 12 for the text and
    // 14.4 for the title.
    EXPECT_FLOAT_EQ (overlay.changeLogText.editor.getFont().getHeight(), 0.5f * (float) c.rowHeight);
    EXPECT_FLOAT_EQ (overlay.titleLabel.getFont().getHeight(), 0.6f * (float) c.rowHeight);

    // The buttons stand in the bottom row, close on the right, download one row height to
    // its left, each as wide as its text for the row height (the look-and-feel's measure).
    const auto& close = overlay.closeButton.getBounds();
    const auto& download = overlay.downloadButton.getBounds();
    // The measure has to come from the look-and-feel that the buttons inherit from the overlay;
    // another one could give other widths.
    const auto closeWidth = lookAndFeel.getTextButtonWidthToFitText (overlay.closeButton, c.rowHeight);
    const auto downloadWidth = lookAndFeel.getTextButtonWidthToFitText (overlay.downloadButton, c.rowHeight);

    // At 900 x 450 close ends at x 691, and download ends 24 pixels before close begins.
    EXPECT_EQ (close, juce::Rectangle<int> (c.innerRight - closeWidth, c.bottomRowY, closeWidth, c.rowHeight));
    EXPECT_EQ (download, juce::Rectangle<int> (close.getX() - c.rowHeight - downloadWidth, c.bottomRowY,
                                               downloadWidth, c.rowHeight));
}

INSTANTIATE_TEST_SUITE_P (
    Sizes, ChangeLogLayout,
    ::testing::Values (
        // 900 x 450: panel (198, 112, 504, 225), corner 4, margin 11, inner (209, 123, 482, 203),
        // row 24, gap 8; the text from 123 + 24 + 8 down to one gap above the bottom row.
        LayoutCase { 900, 450, { 198, 112, 504, 225 }, 4, 24, { 209, 123, 482, 24 }, { 209, 155, 482, 139 }, 302, 691 },
        // 1600 x 800: panel (352, 200, 896, 400), margin min (44, 20) = 20, inner (372, 220, 856,
        // 360), row 43, gap 14, text 360 - 43 - 14 - 43 - 14 = 246 high.
        LayoutCase { 1600, 800, { 352, 200, 896, 400 }, 8, 43, { 372, 220, 856, 43 }, { 372, 277, 856, 246 }, 537, 1228 },
        // 636 x 318: panel (139, 79, 356, 159), corner 3, margin 7, inner (146, 86, 342, 145),
        // row 17, gap 5, text 145 - 17 - 5 - 17 - 5 = 101 high.
        LayoutCase { 636, 318, { 139, 79, 356, 159 }, 3, 17, { 146, 86, 342, 17 }, { 146, 108, 342, 101 }, 214, 488 }));

TEST_F (UpdateChangeLogComponentTest, ATinyOverlayGetsEmptyRowsAndNoNegativeSizes)
{
    // No area at all, both sides small, and a narrow overlay whose height alone would allow tall
    // rows.
    for (auto size : { juce::Point<int> (0, 0), juce::Point<int> (10, 10), juce::Point<int> (3, 400) })
    {
        overlay.setSize (size.x, size.y);

        for (auto* child : overlay.getChildren())
        {
            EXPECT_GE (child->getWidth(), 0) << size.toString();
            EXPECT_GE (child->getHeight(), 0) << size.toString();
            EXPECT_TRUE (overlay.getLocalBounds().getUnion (overlay.getPanelBounds()).contains (child->getBounds()))
                << size.toString();
        }
    }

    // With a panel too small to hold the close button's text, the download button has no room.
    overlay.setSize (100, 400);
    // By the same fractions the panel is only about 56 pixels wide here. Close may use up that
    // width, and download must then shrink to exactly zero, not below.
    EXPECT_LE (overlay.closeButton.getWidth(), overlay.getPanelBounds().getWidth());
    EXPECT_EQ (overlay.downloadButton.getWidth(), 0);
}

//==============================================================================
// Drawing

TEST_F (UpdateChangeLogComponentTest, DimsEverythingAndDrawsTheRoundedPanelInItsColour)
{
    overlay.setSize (900, 450);
    overlay.setVisible (true);
    // The panel covers x 198 to 701 and y 112 to 336, so the probes at x 197 and 702 and at y 111
    // and 337 are the first pixels beyond each edge.
    const auto image = render::snapshot (overlay);

    // Outside the panel: black at alpha 0x66, corners and edges included.
    for (auto p : { juce::Point<int> (0, 0), juce::Point<int> (899, 449), juce::Point<int> (197, 200),
                    juce::Point<int> (450, 111), juce::Point<int> (702, 200), juce::Point<int> (450, 337) })
        EXPECT_TRUE (render::pixelIs (image, p.x, p.y, juce::Colour (0x66000000), 1)) << p.toString();

    // Inside the panel, clear of the children: the panel colour (light grey from the
    // look-and-feel), and at the rounded corner's very tip the dimming only.
    const auto panelColour = lookAndFeel.findColour (brevin::updateChangeLogBackgroundColourId);
    EXPECT_EQ (panelColour, juce::Colour (0xffd3d3d3));
    // The inner area runs from x 209 to 690, so x 200 and x 700 both fall in the margin, where no
    // child paints.
    EXPECT_TRUE (render::pixelIs (image, 200, 200, panelColour));
    EXPECT_TRUE (render::pixelIs (image, 700, 300, panelColour));
    EXPECT_TRUE (render::pixelIs (image, 198, 112, juce::Colour (0x66000000), 24));

    // The text area: the panel colour darkened by 0.1 (each channel / 1.1, truncated).
    EXPECT_TRUE (render::pixelIs (image, 450, 220, juce::Colour (0xffbfbfbf)));
}

TEST_F (UpdateChangeLogComponentTest, TextColoursFollowThePanelColourOnlyFromItselfOrItsLookAndFeel)
{
    // 0xd3 is 211, and 211 / 1.1 = 191.8 is cut to 191, which is 0xbf.
    EXPECT_EQ (overlay.changeLogText.findColour (brevin::displayTextBackgroundColourId), juce::Colour (0xffbfbfbf));
    // contrasting picks black or white by the brightness of the colour and lays it over at the
    // given strength: 211 * 0.2 = 42, or 0x2a.
    EXPECT_EQ (overlay.changeLogText.findColour (brevin::displayTextColourId),
               juce::Colour (0xffd3d3d3).contrasting (0.8f));
    // Black laid over light grey at 0.8.
    EXPECT_EQ (overlay.changeLogText.findColour (brevin::displayTextColourId), juce::Colour (0xff2a2a2a));

    // The overlay's own colour wins; a dark one gets light text.
    overlay.setColour (brevin::updateChangeLogBackgroundColourId, juce::Colour (0xff202830));
    // setColour calls colourChanged at once, so the derived colours are already new. The channels
    // 32, 40 and 48 divided by 1.1 give 29, 36 and 43, or 0x1d, 0x24 and 0x2b.
    EXPECT_EQ (overlay.changeLogText.findColour (brevin::displayTextBackgroundColourId), juce::Colour (0xff1d242b));
    EXPECT_EQ (overlay.changeLogText.findColour (brevin::displayTextColourId),
               juce::Colour (0xff202830).contrasting (0.8f));
    EXPECT_GT (overlay.changeLogText.findColour (brevin::displayTextColourId).getBrightness(), 0.7f);

    // A parent's colour is never inherited.
    overlay.removeColour (brevin::updateChangeLogBackgroundColourId);
    juce::Component parent;
    parent.setColour (brevin::updateChangeLogBackgroundColourId, juce::Colours::red);
    parent.addChildComponent (overlay);
    // Lets the overlay work out its colours again with the red parent in place; otherwise the
    // check could pass on colours found earlier.
    overlay.sendLookAndFeelChange();
    EXPECT_EQ (overlay.changeLogText.findColour (brevin::displayTextBackgroundColourId), juce::Colour (0xffbfbfbf));
    // A parent does not own its children, and this one ends with the test body while the overlay
    // lives on.
    parent.removeChildComponent (&overlay);
}

//==============================================================================
// Buttons

TEST_F (UpdateChangeLogComponentTest, CloseTellsTheListenersLastRegisteredFirstAndOpensNothing)
{
    RecordingLauncher launcher;
    RecordingListener first, second;
    std::vector<int> order;

    // Writes into one vector shared by both instances, which shows the order between listeners;
    // separate recorders could not.
    struct OrderListener : public UpdateChangeLogComponent::Listener
    {
        OrderListener (std::vector<int>& o, int n) : order (o), number (n) {}
        void changeLogClosed (UpdateChangeLogComponent*, bool, bool) override { order.push_back (number); }
        std::vector<int>& order;
        int number;
    } one (order, 1), two (order, 2);

    overlay.setBrowserLauncher (launcher);
    overlay.setDownloadAddress (juce::URL ("https://example.com/product/vantor"));
    overlay.addListener (&first);
    overlay.addListener (&one);
    overlay.addListener (&two);

    // Called directly, so the callbacks have finished when it returns and no message loop is
    // needed.
    overlay.buttonClicked (&overlay.closeButton);

    ASSERT_EQ (first.calls.size(), 1u);
    EXPECT_EQ (first.calls[0].component, &overlay);
    EXPECT_FALSE (first.calls[0].download);
    EXPECT_TRUE (first.calls[0].close);
    EXPECT_EQ (order, (std::vector<int> { 2, 1 }));
    EXPECT_TRUE (launcher.launched.empty());

    overlay.removeListener (&first);
    // The second click must leave the count of the removed listener at one.
    overlay.buttonClicked (&overlay.closeButton);
    EXPECT_EQ (first.calls.size(), 1u);
    EXPECT_EQ (second.calls.size(), 0u);

    overlay.removeListener (&one);
    overlay.removeListener (&two);
}

TEST_F (UpdateChangeLogComponentTest, DownloadOpensTheProductPageThenTellsTheListeners)
{
    RecordingLauncher launcher;
    RecordingListener listener;
    overlay.setBrowserLauncher (launcher);
    overlay.addListener (&listener);

    // Without an address, download is close with the other flag.
    overlay.downloadButton.triggerClick();
    // triggerClick only posts a message, so the callback arrives once the loop runs. The assertion
    // also guards the access to calls[0].
    ASSERT_TRUE (vantor::test::pumpMessagesUntil ([&]
                                                  { return listener.calls.size() == 1; }));
    EXPECT_TRUE (launcher.launched.empty());
    EXPECT_TRUE (listener.calls[0].download);
    EXPECT_FALSE (listener.calls[0].close);

    overlay.setDownloadAddress (juce::URL ("https://example.com/product/vantor"));
    overlay.downloadButton.triggerClick();
    ASSERT_TRUE (vantor::test::pumpMessagesUntil ([&]
                                                  { return listener.calls.size() == 2; }));
    // One entry after two clicks: the first, made without an address, launched nothing.
    EXPECT_EQ (launcher.launched, (std::vector<juce::String> { "https://example.com/product/vantor" }));
    EXPECT_TRUE (listener.calls[1].download);
    EXPECT_FALSE (listener.calls[1].close);

    overlay.removeListener (&listener);
}

TEST_F (UpdateChangeLogComponentTest, AListenerMayDeleteTheOverlayFromItsCallback)
{
    // Owned by a pointer, not by the fixture, because the overlay has to be destroyed in the
    // middle of its own call.
    auto owned = std::make_unique<UpdateChangeLogComponent>();
    RecordingListener after;

    struct Deleter : public UpdateChangeLogComponent::Listener
    {
        // Holds a reference to the test's own pointer, so reset destroys the overlay and leaves
        // owned null for the check.
        explicit Deleter (std::unique_ptr<UpdateChangeLogComponent>& o) : owner (o) {}
        void changeLogClosed (UpdateChangeLogComponent*, bool, bool) override { owner.reset(); }
        std::unique_ptr<UpdateChangeLogComponent>& owner;
    } deleter (owned);

    owned->addListener (&after);
    owned->addListener (&deleter); // called first
    // The deleter runs first and destroys the overlay together with its listener list and the
    // button passed in. The notification has to notice this and stop, so the listener still
    // waiting gets no call.
    owned->buttonClicked (&owned->closeButton);

    EXPECT_EQ (owned, nullptr);
    EXPECT_TRUE (after.calls.empty());
}

} // namespace
