/*
 * Opens a real editor with its about box showing and checks where the labels lie, what they say
 * and what a press does. Presses go straight into the box's mouseDown with an event that names the
 * component hit, so no real mouse is needed. The launcher given to the box collects the addresses
 * it is asked to open, and the tests read that list to tell a click on the address from a plain
 * dismissal.
 */
#include "support/CorvaleEditorFixture.h"
#include "support/RecordingLauncher.h"
#include "support/RenderHarness.h"

namespace
{
using namespace vantor::test;

class AboutBoxTest : public CorvaleEditorFixture
{
protected:
    void SetUp() override
    {
        CorvaleEditorFixture::SetUp();
        openEditor();
        // Set before the box is shown, so that no press in a test can go to another launcher.
        about().setBrowserLauncher (launcher);
        editor->showAboutBox();
    }

    vn::vantor::AboutComponent& about() const { return editor->aboutBox; }

    /** A press on the about box, first hitting the component given. */
    void pressOn (juce::Component& hit)
    {
        const auto position = hit.getLocalBounds().getCentre().toFloat();
        const auto now = juce::Time::getCurrentTime();
        // The event component and the original component are both the one hit. The box gets the
        // press whatever was hit, so these are what tell the address from the rest.
        const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), position, {}, 0.0f, 0.0f, 0.0f, 0.0f,
                                      0.0f, &hit, &hit, now, position, now, 1, false);
        about().mouseDown (event);
    }

    RecordingLauncher launcher;
};

TEST_F (AboutBoxTest, LaysOutItsLabelsAt900By450)
{
    auto& a = about();
    ASSERT_EQ (a.getBounds(), juce::Rectangle<int> (0, 0, 900, 450));

    // m = 13, inner 874 x 424, a1 = 42, a08 = 33, a05 = 21.
    using R = juce::Rectangle<int>;
    EXPECT_EQ (a.rightsLabel.getBounds(), R (13, 416, 874, 21));
    EXPECT_EQ (a.nameLabel.getBounds(), R (13, 84, 874, 126));
    EXPECT_EQ (a.versionLabel.getBounds(), R (13, 196, 874, 33));
    EXPECT_EQ (a.websiteLabel.getY(), 257);
    EXPECT_EQ (a.websiteLabel.getHeight(), 33);

    // The web address is its text's width and a fifth, centred in the inner area.
    const auto font = a.websiteLabel.getLookAndFeel().getLabelFont (a.websiteLabel);
    // The text width is rounded up before the fifth is added: 100.3 becomes 101, times 1.2 is
    // 121.2, so the label is 121 wide and its x is 13 + (874 - 121) / 2 = 389.
    const auto w = juce::roundToInt ((float) (int) std::ceil (font.getStringWidthFloat (a.websiteLabel.getText())) * 1.2f);
    EXPECT_EQ (a.websiteLabel.getWidth(), w);
    EXPECT_EQ (a.websiteLabel.getX(), 13 + (874 - w) / 2);
    EXPECT_GT (w, 0);
    EXPECT_LT (w, 874);
}

TEST_F (AboutBoxTest, ShowsTheNameVersionRightsAndAddress)
{
    auto& a = about();
    EXPECT_EQ (a.nameLabel.getText(), "Vantor");
    EXPECT_EQ (a.versionLabel.getText(), processor->getAboutText());
    EXPECT_TRUE (a.versionLabel.getText().startsWith ("v1.5.0 - "));
    EXPECT_TRUE (a.rightsLabel.getText().startsWith (juce::String (juce::CharPointer_UTF8 ("\xc2\xa9 "))));
    EXPECT_TRUE (a.rightsLabel.getText().contains ("Zentrel"));
    EXPECT_EQ (a.websiteLabel.getText(), "https://www.zentrel.com");
    EXPECT_EQ (a.rightsLabel.getJustificationType(), juce::Justification::bottomRight);
    EXPECT_EQ (a.nameLabel.getJustificationType(), juce::Justification::centred);

    EXPECT_EQ (a.nameLabel.findColour (juce::Label::textColourId), juce::Colour (0xffce7d00));
    EXPECT_EQ (a.websiteLabel.findColour (juce::Label::textColourId), juce::Colour (0xffce7d00));
    EXPECT_EQ (a.versionLabel.findColour (juce::Label::textColourId), juce::Colour (0xff121212).contrasting (0.75f));

    // Both start true, so a false below must have been written by the call.
    bool clicks = true, childClicks = true;
    a.nameLabel.getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks);
    EXPECT_FALSE (childClicks);
    a.websiteLabel.getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_TRUE (clicks);
    EXPECT_FALSE (childClicks);

    const auto image = render::snapshot (*editor);
    render::writePng (image, "product-editor", "about-box-900x450");
    // Both points lie in the 13 pixel margin, clear of the labels and at opposite corners, so the
    // box has to cover the whole editor.
    EXPECT_TRUE (render::pixelIs (image, 5, 5, juce::Colour (0xff121212)));
    EXPECT_TRUE (render::pixelIs (image, 895, 445, juce::Colour (0xff121212)));
}

TEST_F (AboutBoxTest, AClickOffTheAddressOnlyHidesIt)
{
    pressOn (about().nameLabel);
    EXPECT_FALSE (about().isVisible());
    EXPECT_TRUE (launcher.launched.empty());

    // The first press hid the box, so it is shown again for a press on its bare area.
    editor->showAboutBox();
    pressOn (about());
    EXPECT_FALSE (about().isVisible());
    EXPECT_TRUE (launcher.launched.empty());
}

TEST_F (AboutBoxTest, AClickOnTheAddressOpensItAndHides)
{
    pressOn (about().websiteLabel);
    EXPECT_FALSE (about().isVisible());
    ASSERT_EQ (launcher.launched.size(), 1u);
    EXPECT_EQ (launcher.launched[0], "https://www.zentrel.com");
}

} // namespace
