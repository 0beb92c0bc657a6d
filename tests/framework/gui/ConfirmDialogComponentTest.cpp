/*
 * Checks a dialog with a message and two buttons: its construction, colours, painting, layout and
 * the clicks it reports to listeners. Layout and default colours come from the look-and-feel, so
 * most tests attach one and detach it again before the end. Clicks travel through JUCE's message
 * queue, and the tests therefore run the message loop before reading what the listeners wrote. The
 * listeners share one log, which is how the order of calls between them becomes visible.
 */
#include <gtest/gtest.h>

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinLookAndFeel.h"
#include "framework/gui/ConfirmDialogComponent.h"
#include "support/MessagePump.h"
#include "support/RenderHarness.h"

#include <vector>

namespace
{
using brevin::BrevinLookAndFeel;
using brevin::ConfirmDialogComponent;
using namespace vantor::test;

// Writes its name and the clicked button to a log that it holds by reference, so several listeners
// can share one and the log must outlive them. The word "first" or "second" in an entry is the
// button, not the position in the calling order: "B first" means that B heard of the first button.
class RecordingListener : public ConfirmDialogComponent::Listener
{
public:
    RecordingListener (std::vector<juce::String>& logToUse, juce::String nameToUse)
        : log (logToUse), name (std::move (nameToUse))
    {
    }

    void confirmDialogButtonClicked (ConfirmDialogComponent* dialog, bool firstButtonClicked) override
    {
        log.push_back (name + (firstButtonClicked ? " first" : " second"));
        lastDialog = dialog;
    }

    std::vector<juce::String>& log;
    juce::String name;
    ConfirmDialogComponent* lastDialog = nullptr;
};

// triggerClick() only posts a message; the click happens when the message loop runs. Without the
// wait the log would still be empty when it is checked.
void clickAndWait (juce::Button& button)
{
    button.triggerClick();
    vantor::test::runMessageLoop (20);
}

//==============================================================================
TEST (ConfirmDialogComponent, HoldsTheMessageAboveTwoButtonsAndStartsWithNoSize)
{
    ConfirmDialogComponent dialog ("Update midi preset with current mapping?", "cancel", "ok");

    EXPECT_TRUE (dialog.getBounds().isEmpty());
    EXPECT_EQ (dialog.getMessageLabel().getText(), "Update midi preset with current mapping?");
    EXPECT_TRUE (dialog.getMessageLabel().getName().isEmpty());
    EXPECT_EQ (dialog.getMessageLabel().getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (dialog.getFirstButton().getName(), "cancel");
    EXPECT_EQ (dialog.getFirstButton().getButtonText(), "cancel");
    EXPECT_EQ (dialog.getSecondButton().getName(), "ok");
    EXPECT_EQ (dialog.getSecondButton().getButtonText(), "ok");

    // The casts give the three different types one common pointer type, which the braced list
    // needs for its type to be deduced.
    for (auto* child : { (juce::Component*) &dialog.getMessageLabel(), (juce::Component*) &dialog.getFirstButton(),
                         (juce::Component*) &dialog.getSecondButton() })
    {
        EXPECT_EQ (child->getParentComponent(), &dialog);
        EXPECT_TRUE (child->isVisible());
    }
}

TEST (ConfirmDialogComponent, TheMessageIsDrawnByTheStockLabelDrawingWhateverTheDialogsLookAndFeel)
{
    BrevinLookAndFeel lnf;
    ConfirmDialogComponent dialog ("Sure?", "cancel", "ok");
    dialog.setLookAndFeel (&lnf);

    // A child without a look-and-feel of its own takes its parent's. The label must therefore have
    // been given one, while the button below still follows the dialog. JUCE's later stock classes
    // derive from LookAndFeel_V2, so the cast accepts those as well.
    auto& labelLookAndFeel = dialog.getMessageLabel().getLookAndFeel();
    EXPECT_NE (&labelLookAndFeel, &lnf);
    EXPECT_NE (dynamic_cast<juce::LookAndFeel_V2*> (&labelLookAndFeel), nullptr);
    EXPECT_EQ (dynamic_cast<BrevinLookAndFeel*> (&labelLookAndFeel), nullptr);
    EXPECT_EQ (&dialog.getFirstButton().getLookAndFeel(), &lnf);

    dialog.setLookAndFeel (nullptr);
}

TEST (ConfirmDialogComponent, OpacityAndMessageColourFollowAColourChangeAtRunTime)
{
    BrevinLookAndFeel lnf;
    ConfirmDialogComponent dialog ("Sure?", "cancel", "ok");
    dialog.setLookAndFeel (&lnf);

    // The look-and-feel's defaults: an opaque light grey and black text.
    EXPECT_TRUE (dialog.isOpaque());
    EXPECT_EQ (dialog.getMessageLabel().findColour (juce::Label::textColourId), juce::Colour (0xff000000));

    struct Case
    {
        juce::uint32 background;
        bool opaque;
        juce::uint32 text;
    };

    // The backgrounds go from opaque to not opaque and back, so the flag has to follow in both
    // directions. An alpha of 0xfe, one step below full, already counts as not opaque: JUCE skips
    // painting what lies behind an opaque component, and a blended background would show stale
    // pixels.
    for (const auto& c : { Case { 0xff202020, true, 0xffe0e0e0 }, Case { 0xfe202020, false, 0xff00ff00 },
                           Case { 0x00000000, false, 0xffff0000 }, Case { 0xffd3d3d3, true, 0xff101010 } })
    {
        SCOPED_TRACE (juce::String::toHexString ((int) c.background));
        // JUCE calls colourChanged() on the component from setColour(), so the dialog can update
        // its flag and label without a repaint or resize.
        dialog.setColour (brevin::confirmDialogBackgroundColourId, juce::Colour (c.background));
        dialog.setColour (brevin::confirmDialogTextColourId, juce::Colour (c.text));
        EXPECT_EQ (dialog.isOpaque(), c.opaque);
        EXPECT_EQ (dialog.getMessageLabel().findColour (juce::Label::textColourId), juce::Colour (c.text));
    }

    // A new look-and-feel's colours reach the label too.
    BrevinLookAndFeel themed;
    // These are set before the look-and-feel is attached, because changing a colour on a
    // look-and-feel does not notify the components using it. Attaching it does.
    themed.setColour (brevin::confirmDialogBackgroundColourId, juce::Colour (0x80000000));
    themed.setColour (brevin::confirmDialogTextColourId, juce::Colour (0xff123456));
    ConfirmDialogComponent second ("Sure?", "cancel", "ok");
    second.setLookAndFeel (&themed);
    EXPECT_FALSE (second.isOpaque());
    EXPECT_EQ (second.getMessageLabel().findColour (juce::Label::textColourId), juce::Colour (0xff123456));

    second.setLookAndFeel (nullptr);
    dialog.setLookAndFeel (nullptr);
}

TEST (ConfirmDialogComponent, PaintsItsBackgroundAndLeavesTheRestToItsChildren)
{
    BrevinLookAndFeel lnf;
    ConfirmDialogComponent dialog ("Update midi preset with current mapping?", "cancel", "ok");
    dialog.setLookAndFeel (&lnf);
    dialog.setSize (400, 120);
    dialog.setColour (brevin::confirmDialogBackgroundColourId, juce::Colour (0xff405060));

    const auto image = render::snapshot (dialog);
    // Both points are 2 pixels in from a corner, in the margin that the children leave free, so
    // they show the dialog's own background.
    EXPECT_TRUE (render::pixelIs (image, 2, 2, juce::Colour (0xff405060)));
    EXPECT_TRUE (render::pixelIs (image, 397, 117, juce::Colour (0xff405060)));

    // Something dark is drawn in the message's row: its text.
    int dark = 0;

    // The background's strongest channel is 0x60, a brightness of 96 / 255 = 0.38, so it stays
    // well above the 0.15 limit and is not counted as text.
    for (int y = 8; y < 45; ++y)
        for (int x = 8; x < 392; ++x)
            if (image.getPixelAt (x, y).getBrightness() < 0.15f)
                ++dark;

    EXPECT_GT (dark, 100);

    dialog.setColour (brevin::confirmDialogBackgroundColourId, juce::Colour (0xffd3d3d3));
    render::writePng (render::snapshot (dialog), "brevin-drawing-hooks", "confirm-dialog");
    // Set together with the scale of 2, so that the second picture is drawn in the look-and-feel's
    // high-resolution mode. The pictures are written out and not compared.
    lnf.hiResDisplay = true;
    render::writePng (render::snapshot (dialog, 2.0f), "brevin-drawing-hooks", "confirm-dialog-hires");
    dialog.setLookAndFeel (nullptr);
}

TEST (ConfirmDialogComponent, APlainLookAndFeelMovesNothing)
{
    juce::LookAndFeel_V4 plain;
    ConfirmDialogComponent dialog ("Sure?", "cancel", "ok");
    dialog.setLookAndFeel (&plain);
    // Odd little bounds that no layout would produce, so a single moved child shows up. The two
    // sizes below differ because JUCE calls resized() only when the size changes.
    dialog.getMessageLabel().setBounds (1, 2, 3, 4);
    dialog.getFirstButton().setBounds (5, 6, 7, 8);
    dialog.getSecondButton().setBounds (9, 10, 11, 12);

    dialog.setSize (400, 120);
    dialog.setSize (300, 100);

    EXPECT_EQ (dialog.getMessageLabel().getBounds(), juce::Rectangle<int> (1, 2, 3, 4));
    EXPECT_EQ (dialog.getFirstButton().getBounds(), juce::Rectangle<int> (5, 6, 7, 8));
    EXPECT_EQ (dialog.getSecondButton().getBounds(), juce::Rectangle<int> (9, 10, 11, 12));

    // Under the framework look-and-feel it lays itself out at once.
    BrevinLookAndFeel lnf;
    // No resize follows, so attaching the look-and-feel must itself run the layout. The label's
    // width is the dialog's 300 less 6 on either side: 288.
    dialog.setLookAndFeel (&lnf);
    EXPECT_EQ (dialog.getMessageLabel().getBounds(), juce::Rectangle<int> (6, 6, 288, 31));
    // This look-and-feel was declared after the dialog and so is destroyed before it. Still
    // attached, it would go while in use, which JUCE asserts against in debug builds.
    dialog.setLookAndFeel (nullptr);
}

TEST (ConfirmDialogComponent, EachClickCallsEveryListenerOnceLastAddedFirst)
{
    BrevinLookAndFeel lnf;
    ConfirmDialogComponent dialog ("Sure?", "cancel", "ok");
    dialog.setLookAndFeel (&lnf);
    dialog.setSize (400, 120);
    // Made visible by hand, so that the check below can tell whether a click has hidden the
    // dialog.
    dialog.setVisible (true);

    std::vector<juce::String> log;
    RecordingListener first (log, "A"), second (log, "B");
    dialog.addListener (&first);
    dialog.addListener (&second);
    dialog.addListener (&first); // once only

    clickAndWait (dialog.getFirstButton());
    // B was added last and is called first. A was added twice but appears once, and the repeated
    // call has not moved it ahead of B.
    EXPECT_EQ (log, (std::vector<juce::String> { "B first", "A first" }));
    EXPECT_EQ (first.lastDialog, &dialog);

    log.clear();
    clickAndWait (dialog.getSecondButton());
    EXPECT_EQ (log, (std::vector<juce::String> { "B second", "A second" }));

    // Nothing closes by itself, and the dialog answers again.
    EXPECT_TRUE (dialog.isVisible());
    log.clear();
    clickAndWait (dialog.getSecondButton());
    EXPECT_EQ (log.size(), 2u);

    // A removed listener is not called; removing one that is not there does nothing.
    dialog.removeListener (&second);
    dialog.removeListener (&second);
    log.clear();
    clickAndWait (dialog.getFirstButton());
    EXPECT_EQ (log, (std::vector<juce::String> { "A first" }));

    dialog.removeListener (&first);
    log.clear();
    clickAndWait (dialog.getFirstButton());
    EXPECT_TRUE (log.empty());

    dialog.setLookAndFeel (nullptr);
}

} // namespace
