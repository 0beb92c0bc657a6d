/*
 * Checks the panel that shows a preset's name, bank, author and description: its captions, its
 * placeholders, its refusal of the keyboard focus, and what it reads from sound and unsuitable
 * files. Each test gets its panel from makeInfo(), and the fixture keeps it alive until
 * TearDown(). The tests that read files write them under userFolder first, then make the manager,
 * then pass that manager and a full path to showPreset().
 */
#include <gtest/gtest.h>

#include "framework/editor/PresetInfoComponent.h"
#include "framework/gui/BrevinColourIds.h"
#include "support/PresetsBrowserFixture.h"
#include "support/RenderHarness.h"

namespace
{
using namespace vantor::test;
using namespace vantor::test::render;
using brevin::PresetInfoComponent;

class PresetInfoTest : public PresetsBrowserTest
{
protected:
    // A second call destroys the panel of the first, so a reference from an earlier call must not
    // be used after it.
    PresetInfoComponent& makeInfo()
    {
        info = std::make_unique<PresetInfoComponent>();
        info->setLookAndFeel (&lf);
        info->setSize (400, 120);
        return *info;
    }

    void TearDown() override
    {
        // The panel still has lf as its look and feel, so it goes before the base class clears up.
        info.reset();
        PresetsBrowserTest::TearDown();
    }

    std::unique_ptr<PresetInfoComponent> info;
};

TEST_F (PresetInfoTest, CaptionsPlaceholdersAndReadOnlyFields)
{
    auto& p = makeInfo();

    EXPECT_EQ (p.nameLabel.getText(), "Name:");
    EXPECT_EQ (p.bankLabel.getText(), "Bank:");
    EXPECT_EQ (p.authorLabel.getText(), "Author:");
    EXPECT_EQ (p.descriptionLabel.getText(), "Description:");
    EXPECT_TRUE (p.descriptionEditor.isMultiLine());
    EXPECT_EQ (p.nameLabel.findColour (juce::Label::textColourId), lf.findColour (brevin::presetInfoLabelColourId));

    p.showNothing();
    EXPECT_EQ (infoTexts (p), juce::StringArray ({ "-", "-", "-", "" }));
}

TEST_F (PresetInfoTest, TheFieldsNeverTakeTheFocus)
{
    auto& p = makeInfo();
    // A component can take the keyboard focus only while it is showing; without a window the focus
    // checks below would pass whatever the fields did.
    p.addToDesktop (0);
    p.setVisible (true);

    for (auto* editor : { &p.nameEditor, &p.bankEditor, &p.authorEditor, &p.descriptionEditor })
    {
        EXPECT_FALSE (editor->isEnabled());
        EXPECT_FALSE (editor->getWantsKeyboardFocus());
        editor->grabKeyboardFocus();
        EXPECT_FALSE (editor->hasKeyboardFocus (true));
        editor->mouseDown (mouseEventFor (*editor));
        EXPECT_FALSE (editor->hasKeyboardFocus (true));
    }

    p.removeFromDesktop();
}

TEST_F (PresetInfoTest, AuthorAndDescriptionComeFromValidFilesOnly)
{
    const auto full = preset (userFolder, "Bank/Full", "Ann", "Two lines\nof text");
    const auto bare = preset (userFolder, "Bank/Bare");
    const auto foreign = writePreset (userFolder.getChildFile ("Other/Foreign.vnpreset"), warmValues, "otherproduct");
    {
        // The foreign file gets an author, so the dash expected for it comes from the refused
        // product and not from a missing attribute.
        auto root = juce::XmlDocument::parse (foreign);
        root->setAttribute ("author", "Somebody");
        root->writeTo (foreign);
    }
    // An author kept on the state's element is read too.
    const auto inState = preset (userFolder, "Bank/InState");
    {
        auto root = juce::XmlDocument::parse (inState);
        root->getChildByName ("PARAMS")->setAttribute ("author", "Carl");
        root->writeTo (inState);
    }
    makeManager();
    auto& p = makeInfo();

    struct Case
    {
        juce::File file;
        juce::StringArray texts;
    };

    // Name and bank come from the path alone: Gone/Missing.vnpreset does not exist, yet it shows
    // "Missing" and "Gone".
    const Case cases[] = {
        { full, { "Full", "Bank", "Ann", "Two lines\nof text" } },
        { bare, { "Bare", "Bank", "-", "" } },
        { foreign, { "Foreign", "Other", "-", "" } },
        { userFolder.getChildFile ("Gone/Missing.vnpreset"), { "Missing", "Gone", "-", "" } },
        { inState, { "InState", "Bank", "Carl", "" } },
    };

    // One panel shows the cases in turn, so the dash for Bare also proves that "Ann" from the case
    // before was replaced.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file.getFileName());
        p.showPreset (manager.get(), c.file.getFullPathName());
        EXPECT_EQ (infoTexts (p), c.texts);
    }

    // The reader returns an empty text for a refused file; the dash is put in by the panel.
    EXPECT_EQ (brevin::readPresetAuthor (manager.get(), foreign.getFullPathName()), "");
    EXPECT_EQ (brevin::readPresetDescription (manager.get(), full.getFullPathName()), "Two lines\nof text");
    EXPECT_EQ (brevin::readPresetAuthor (nullptr, full.getFullPathName()), "");
}

TEST_F (PresetInfoTest, RendersAPresetWithALongDescription)
{
    const auto full = preset (userFolder, "Ambient/Long Tail", "Ann",
                              "A slow, dark echo that keeps ringing well after the note ends; good for pads and swells.");
    makeManager();
    auto& p = makeInfo();
    p.setTextHeight (14);
    p.showPreset (manager.get(), full.getFullPathName());
    runMessageLoop (20);

    // The texts sit where the layout hook put them, after one re-layout.
    EXPECT_GT (p.descriptionEditor.getWidth(), 0);
    EXPECT_GT (p.descriptionEditor.getTextHeight(), (int) p.descriptionEditor.getFont().getHeight() + 2); // it wraps
    writePng (snapshot (p), "presets-browser", "info-panel");
}

} // namespace
