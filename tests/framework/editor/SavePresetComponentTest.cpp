/*
 * Drives the save dialog, alone and inside its window, over a presets manager on temporary
 * folders, and checks which panel shows, what reaches the disk and what the listeners hear.
 * makeDialog() builds the dialog and waits for the bank tree; a test then picks a bank, types a
 * name and calls the dialog's button or Return handler directly. A finished save or a cancel
 * raises the count in the finished listener, while bank events are read from the manager's
 * listener. Refusals and failures are proved by folder snapshots from before and after that must
 * be equal.
 */
#include <gtest/gtest.h>

#include "framework/editor/SavePresetComponent.h"
#include "framework/editor/SavePresetWindow.h"
#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinLookAndFeel.h"
#include "support/PresetFileManagerFixture.h"
#include "support/RenderHarness.h"
#include "support/WaitUntil.h"

#include <memory>
#include <vector>

namespace
{
using brevin::SavePresetComponent;
using namespace vantor::test;

// Counts how often the dialog says it is done. The event carries no result, so tests look at the
// disk to tell a save from a cancel.
class FinishedListener : public brevin::SavePresetComponentListener
{
public:
    void savePresetFinished (SavePresetComponent*) override { ++count; }
    int count = 0;
};

/** A save dialog over a presets manager on the temporary folders, sized as in a 900 x 450
    editor's save window.
*/
class SavePresetDialogTest : public PresetFileManagerTest
{
protected:
    void SetUp() override
    {
        PresetFileManagerTest::SetUp();
        userFolder.createDirectory();
        bank = userFolder.getChildFile ("Bank");
        bank.createDirectory();
        // The manager is made last, when the user folder and its bank are already on disk.
        makeListenedManager();
    }

    void TearDown() override
    {
        // Some tests work on a window's own dialog, or reset this one themselves, so there may be
        // none. If there is one, it goes before the base class tears down, because it was built on
        // a reference to the manager.
        if (dialog != nullptr)
        {
            dialog->removeListener (&finished);
            dialog.reset();
        }

        PresetFileManagerTest::TearDown();
    }

    SavePresetComponent& makeDialog (int width = 450, int height = 295)
    {
        // A second call deletes the dialog made before, and references returned for that one then
        // dangle.
        dialog = std::make_unique<SavePresetComponent> (*manager, 2);
        dialog->setLookAndFeel (&lf);
        dialog->setSize (width, height);
        dialog->addListener (&finished);
        waitForTheTree();
        return *dialog;
    }

    /** Waits until the tree lists every visible folder of the user folder: the scans report
        through the message thread, and each report builds the items again (a selection made
        before the last one would be lost).
    */
    void waitForTheTree()
    {
        int folders = 0;
        for (const auto& entry : juce::RangedDirectoryIterator (userFolder, false, "*", juce::File::findDirectories))
            if (! entry.isHidden())
                ++folders;

        // The end of loading is not enough, as the items may not be built yet. The tree also has
        // to show as many top-level items as there are visible folders: 1 when Bank is the only
        // one.
        EXPECT_TRUE (waitUntil ([this, folders]
                                {
                                    auto* rootItem = dialog->banksTree->getFileTree().getRootItem();
                                    return ! dialog->banksTree->getFolderList().isStillLoading() && rootItem != nullptr
                                           && rootItem->getNumSubItems() == folders; },
                                10000));
        runMessageLoop (50); // a last report of the scan, if one is still on its way
    }

    /** Selects a bank in the tree as the user does (the root, or a listed folder). */
    void selectBank (const juce::File& folder)
    {
        auto& tree = dialog->banksTree->getFileTree();
        EXPECT_TRUE (waitUntil ([&]
                                {
                                    // The selection is repeated until it holds: a folder that is
                                    // not listed yet cannot be selected, and building the items
                                    // again may clear a selection already made.
                                    tree.setSelectedFile (folder);
                                    return tree.getSelectedFile (0) == folder; }))
            << folder.getFullPathName();
    }

    void typeName (const juce::String& name)
    {
        // true sends the change message through which the dialog enables its save button and hides
        // an old refusal.
        dialog->nameEditor.setText (name, true);
        runMessageLoop (20); // the text editor tells its listeners asynchronously
    }

    void click (juce::Button& button)
    {
        // Calling the handler directly runs it before this returns, and also for a disabled
        // button, which the test of refused names relies on.
        dialog->buttonClicked (&button);
    }

    std::vector<bool> visibleOf (std::initializer_list<juce::Component*> components) const
    {
        // isVisible() reads a component's own flag and does not ask whether its parents are
        // showing, so this works for a dialog that is on no desktop.
        std::vector<bool> result;
        for (auto* c : components)
            result.push_back (c->isVisible());
        return result;
    }

    bool showsEditPanel() const
    {
        // The state and the components are checked together, since one could change without the
        // other. The message label is left out, so this also holds while a refusal is shown above
        // the fields.
        return dialog->panelState == SavePresetComponent::editPanel && dialog->nameEditor.isVisible() && dialog->banksTree->isVisible()
               && ! dialog->existsLabel.isVisible() && ! dialog->noBankLabel.isVisible();
    }

    juce::File bank;
    // Members are destroyed in reverse order, so the look-and-feel and the listener, declared
    // before the dialog, outlive it.
    brevin::BrevinLookAndFeel lf;
    FinishedListener finished;
    std::unique_ptr<SavePresetComponent> dialog;
};

TEST_F (SavePresetDialogTest, StartsOnTheEditPanelWithSaveDisabled)
{
    auto& d = makeDialog();

    EXPECT_EQ (d.panelState, SavePresetComponent::editPanel);
    EXPECT_TRUE (showsEditPanel());
    // These belong to the replace, no-bank and create-bank panels, plus the message; none may show
    // at the start.
    EXPECT_EQ (visibleOf ({ &d.existsLabel, &d.replaceQuestionLabel, &d.replaceCancelButton, &d.replaceButton, &d.noBankLabel,
                            &d.selectBankLabel, &d.okButton, d.createBankPanel.get(), &d.messageLabel }),
               std::vector<bool> (9, false));
    EXPECT_FALSE (d.saveButton.isEnabled());
    EXPECT_EQ (d.nameLabel.getText(), "Name:");
    EXPECT_EQ (d.newBankButton.getButtonText(), "new bank...");
    EXPECT_EQ (d.nameEditor.getTextToShowWhenEmpty(), "new preset");
    EXPECT_TRUE (d.descriptionEditor.isMultiLine());
    // The path already names the user folder although nothing is selected in the tree. It
    // therefore does not tell whether the user chose a bank; the selection does.
    EXPECT_EQ (d.bankPath, userFolder.getFullPathName());
    EXPECT_EQ (d.banksTree->getRootFolderPath(), userFolder.getFullPathName());
    EXPECT_EQ (d.banksTree->getFileTree().getNumSelectedItems(), 0);

    typeName ("x");
    EXPECT_TRUE (d.saveButton.isEnabled());
    typeName ({});
    EXPECT_FALSE (d.saveButton.isEnabled());

    // Return in an empty name field does nothing, even with a bank selected.
    selectBank (bank);
    // The disabled button does not stop the Return key, so its handler has to turn away an empty
    // name by itself.
    d.textEditorReturnKeyPressed (d.nameEditor);
    EXPECT_TRUE (showsEditPanel());
    EXPECT_EQ (finished.count, 0);
    EXPECT_EQ (manager->userPresets().size(), 0);
}

TEST_F (SavePresetDialogTest, WithoutASelectedBankShowsTheNoBankPanel)
{
    auto& d = makeDialog();
    typeName ("Warm");
    const auto before = everything();

    // Return in the name field takes the same way as the save button. Here there is a name but no
    // bank.
    d.textEditorReturnKeyPressed (d.nameEditor);

    EXPECT_EQ (d.panelState, SavePresetComponent::noBankPanel);
    EXPECT_EQ (visibleOf ({ &d.noBankLabel, &d.selectBankLabel, &d.okButton, &d.nameEditor, &d.existsLabel }),
               (std::vector<bool> { true, true, true, false, false }));
    EXPECT_EQ (d.selectBankLabel.getText(),
               "Please select an existing one if any, or create a new one with the \"new bank\" button.");
    EXPECT_TRUE (before == everything());

    click (d.okButton);
    EXPECT_TRUE (showsEditPanel());
    // Changing panels hides the fields without clearing them, so the typed name comes back.
    EXPECT_EQ (d.nameEditor.getText(), "Warm");
    EXPECT_EQ (finished.count, 0);
}

TEST_F (SavePresetDialogTest, TheRootIsABankAndAuthorAndDescriptionAreWritten)
{
    auto& d = makeDialog();
    selectBank (userFolder);
    typeName ("Lead 1.5: warm"); // used as typed
    d.authorEditor.setText ("Ana");
    d.descriptionEditor.setText ("Bright\nand wide");

    click (d.saveButton);

    // The ending is added to the whole text. Replacing what follows the last dot would cut the
    // name down to "Lead 1.vnpreset".
    const auto file = userFolder.getChildFile ("Lead 1.5: warm.vnpreset");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (finished.count, 1);
    EXPECT_EQ (manager->author(), "Ana");
    EXPECT_EQ (manager->description(), "Bright\nand wide");

    auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (manager->readAuthor (*xml), "Ana");
    EXPECT_EQ (manager->readDescription (*xml), "Bright\nand wide");

    // Empty fields set empty texts on the manager too.
    d.authorEditor.setText ({});
    d.descriptionEditor.setText ({});
    typeName ("Second");
    // Nothing is selected again before this save: the first one leaves the dialog usable, with the
    // root still chosen as the bank.
    click (d.saveButton);
    EXPECT_TRUE (userFolder.getChildFile ("Second.vnpreset").existsAsFile());
    // The manager still held "Ana" from the first save, so skipping empty fields would have
    // carried the old author over to the second preset.
    EXPECT_EQ (manager->author(), "");
    EXPECT_EQ (manager->description(), "");
    EXPECT_EQ (finished.count, 2);
}

TEST_F (SavePresetDialogTest, AnExistingNameAsksBeforeReplacing)
{
    const auto existing = writePreset (bank.getChildFile ("Warm.vnpreset"), warmValues);
    const auto oldContent = existing.loadFileAsString();

    auto& d = makeDialog();
    selectBank (bank);
    typeName ("Warm");
    d.authorEditor.setText ("Ana");
    d.descriptionEditor.setText ("Tape");
    // These values differ from the warm ones in the file. The replaced file has to hold them,
    // which the left feedback of 80 confirms at the end.
    setValues (darkValues);

    click (d.saveButton);
    EXPECT_EQ (d.panelState, SavePresetComponent::replacePanel);
    EXPECT_EQ (visibleOf ({ &d.existsLabel, &d.replaceQuestionLabel, &d.replaceCancelButton, &d.replaceButton, &d.nameEditor }),
               (std::vector<bool> { true, true, true, true, false }));
    // The path is kept from the question until the answer, and the file must not be touched in
    // between.
    EXPECT_EQ (d.pendingPath, existing.getFullPathName());
    EXPECT_EQ (existing.loadFileAsString(), oldContent);

    // Cancel goes back with every field kept.
    click (d.replaceCancelButton);
    EXPECT_TRUE (showsEditPanel());
    EXPECT_EQ (d.nameEditor.getText(), "Warm");
    EXPECT_EQ (d.authorEditor.getText(), "Ana");
    EXPECT_EQ (d.descriptionEditor.getText(), "Tape");
    EXPECT_EQ (existing.loadFileAsString(), oldContent);
    EXPECT_EQ (finished.count, 0);

    // The cancelled attempt leaves no answer behind: saving asks again, and the finished event
    // comes once, from the replace button.
    click (d.saveButton);
    click (d.replaceButton);
    EXPECT_TRUE (showsEditPanel());
    EXPECT_EQ (finished.count, 1);
    EXPECT_NE (existing.loadFileAsString(), oldContent);

    auto xml = juce::parseXML (existing);
    ASSERT_NE (xml, nullptr);
    EXPECT_DOUBLE_EQ (xml->getChildByName ("PARAMS")->getDoubleAttribute ("feedbackLeft"), 80.0);
    EXPECT_EQ (manager->readAuthor (*xml), "Ana");
}

TEST_F (SavePresetDialogTest, HostileNamesWriteNothingAnywhere)
{
    auto& d = makeDialog();
    selectBank (bank);

    // The list mixes steps to a parent folder, both kinds of slash, the two dot names, a hidden
    // name, a leading tilde and the empty text. The last name climbs six levels before going down
    // again.
    for (const juce::String name : { "../x", "a/b", ".", "..", ".hidden", "", "..\\x", "~x", "../../../../../../tmp/escape" })
    {
        SCOPED_TRACE (name);
        // Taken anew in each round, so a failure points at the name that caused it.
        const auto before = everything();
        typeName (name);

        click (d.saveButton); // the button's own enabling aside: the check is the dialog's
        d.textEditorReturnKeyPressed (d.nameEditor);

        EXPECT_TRUE (before == everything());
        EXPECT_EQ (finished.count, 0);
        EXPECT_TRUE (showsEditPanel());
        EXPECT_TRUE (d.messageLabel.isVisible());
        // The expected text is worked out from the same name, so the message has to fit the reason
        // for the refusal and not merely be there.
        EXPECT_EQ (d.messageLabel.getText(),
                   juce::translate (brevin::PresetNameCheck::describe (brevin::PresetNameCheck::check (name))));
    }

    // Typing again hides the message.
    typeName ("Fine");
    EXPECT_FALSE (d.messageLabel.isVisible());
}

TEST_F (SavePresetDialogTest, ReplaceNeverWritesOutsideTheUserFolder)
{
    const auto factoryPreset = writePreset (factoryFolder.getChildFile ("Factory.vnpreset"), warmValues);
    const auto outside = writePreset (outsideFolder.getChildFile ("Desk.vnpreset"), warmValues);
    auto& d = makeDialog();

    for (const auto& target : { factoryPreset, outside })
    {
        const auto before = everything();
        // The pending path is set by hand, because the usual way through a bank and a checked name
        // does not lead to these files. Replacing has to check the target again and not rely on
        // the earlier steps.
        d.pendingPath = target.getFullPathName();
        d.panelState = SavePresetComponent::replacePanel;
        // Shows the panel that panelState names, so it has to come after the assignment.
        d.setPanelState();

        click (d.replaceButton);

        EXPECT_TRUE (before == everything()) << target.getFullPathName();
        EXPECT_EQ (finished.count, 0);
        EXPECT_TRUE (showsEditPanel());
        EXPECT_EQ (d.messageLabel.getText(), "The preset could not be saved.");
    }
}

TEST_F (SavePresetDialogTest, AFailedSaveLeavesNoFileAndKeepsTheDialogOpen)
{
    auto& d = makeDialog();
    selectBank (bank);
    typeName ("Blocked");

    // The folder is blocked after the bank has been listed and selected, so the save gets as far
    // as writing and fails there.
    ReadOnlyFolder readOnly (bank);

    // Some accounts, such as root, can write whatever the permissions say. No failure can be
    // forced there, so the test is skipped.
    if (! readOnly.isReadOnly())
        GTEST_SKIP() << "this machine cannot make a folder read-only";

    // Taken after the folder was made read-only, so that this change does not count.
    const auto before = everything();
    click (d.saveButton);

    EXPECT_TRUE (before == everything());
    EXPECT_FALSE (bank.getChildFile ("Blocked.vnpreset").exists());
    EXPECT_EQ (finished.count, 0);
    EXPECT_TRUE (d.messageLabel.isVisible());
    EXPECT_EQ (d.messageLabel.getText(), "The preset could not be saved.");
}

TEST_F (SavePresetDialogTest, CancelOnlyFinishes)
{
    auto& d = makeDialog();
    selectBank (bank);
    typeName ("Unsaved");
    const auto before = everything();

    click (d.cancelButton);

    // Cancelling sends the same event as a save, so the unchanged folders are what shows that
    // nothing was written.
    EXPECT_EQ (finished.count, 1);
    EXPECT_TRUE (before == everything());
}

//==============================================================================
TEST_F (SavePresetDialogTest, TheCreateBankPanelSlidesInWithItsNameSelected)
{
    auto& d = makeDialog();
    auto& panel = *d.createBankPanel;
    // 295 * 0.127 is 37.465, which rounds to 37.
    EXPECT_EQ (d.createBankPanelHeight, juce::roundToInt (295 * 0.127));
    // A closed panel keeps the dialog's width but has no height, and sits on the bottom edge.
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 295, 450, 0));

    panel.getNameEditor().setText ("Old name", false);
    click (d.newBankButton);
    // The panel slides in by animation, which needs the message loop to run before the final
    // bounds can be checked.
    runMessageLoop (350);

    EXPECT_TRUE (panel.isVisible());
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 295 - 37, 450, 37));
    // "Old name" has 8 characters, so the range from 0 to 8 means that typing replaces all of it.
    EXPECT_EQ (panel.getNameEditor().getHighlightedRegion(), juce::Range<int> (0, 8));
    EXPECT_EQ (d.bankPath, userFolder.getFullPathName()); // nothing selected: the user folder

    // Resizing ends a slide at once and keeps the panel open at the new height.
    click (d.newBankButton);
    d.setSize (500, 400);
    // 400 * 0.127 is 50.8, which rounds to 51, so the panel starts at 349. No message loop runs
    // after the resize, so the bounds have to be set by the resize itself.
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 400 - 51, 500, 51));

    panel.buttonClicked (&panel.getCancelButton());
    runMessageLoop (350);
    EXPECT_EQ (panel.getHeight(), 0);
    EXPECT_EQ (panel.getY(), 400);
}

TEST_F (SavePresetDialogTest, CreateStripsIllegalCharactersCreatesSelectsAndTheNextSaveLandsThere)
{
    auto& d = makeDialog();
    selectBank (bank);
    click (d.newBankButton);
    // Opening the panel takes over the selected bank as the parent of the new one.
    EXPECT_EQ (d.bankPath, bank.getFullPathName());

    auto& panel = *d.createBankPanel;
    EXPECT_FALSE (panel.getCreateButton().isEnabled());
    panel.getNameEditor().setText ("My:Ba/nk", true);
    runMessageLoop (20);
    EXPECT_TRUE (panel.getCreateButton().isEnabled());
    // Drops earlier events, so that the bank event counted below can come just from the create
    // button.
    listener.clear();

    panel.buttonClicked (&panel.getCreateButton());

    // ":" and "/" are taken out, so "My:Ba/nk" makes the single folder MyBank and not one folder
    // inside another. A preset name is treated differently: it keeps its colon, and a slash in it
    // is refused.
    const auto created = bank.getChildFile ("MyBank");
    EXPECT_TRUE (created.isDirectory());
    EXPECT_EQ (listener.only ("bank"), juce::StringArray ({ "bank MyBank" })); // once, by the manager
    // Checked before any wait, so the path has to move to the new bank at once and not when the
    // tree has listed it.
    EXPECT_EQ (d.bankPath, created.getFullPathName());
    EXPECT_FALSE (d.messageLabel.isVisible());

    // The tree reveals the new bank; the panel slides out.
    EXPECT_TRUE (waitUntil ([&]
                            { return d.banksTree->getFileTree().getSelectedFile (0) == created; }));
    EXPECT_TRUE (waitUntil ([&]
                            { return panel.getHeight() == 0; }));

    // Saving needs a selected bank, so the name is typed after the tree has caught up with the new
    // folder.
    typeName ("In the new bank");
    click (d.saveButton);
    EXPECT_TRUE (created.getChildFile ("In the new bank.vnpreset").existsAsFile());
}

TEST_F (SavePresetDialogTest, WithNothingSelectedTheBankGoesIntoTheUserFolder)
{
    auto& d = makeDialog();
    click (d.newBankButton);
    d.createBankPanel->getNameEditor().setText ("Top", false);
    // Return in the panel's field does the same as its create button, and works while the panel is
    // still sliding in.
    d.createBankPanel->textEditorReturnKeyPressed (d.createBankPanel->getNameEditor());

    // Making a bank needs no selection, unlike saving a preset, which shows the no-bank panel in
    // that case.
    EXPECT_TRUE (userFolder.getChildFile ("Top").isDirectory());
    EXPECT_EQ (listener.only ("bank"), juce::StringArray ({ "bank Top" }));
}

TEST_F (SavePresetDialogTest, AnEmptyOrAllIllegalNameOnlyClosesThePanel)
{
    auto& d = makeDialog();

    // ":/:" loses all its characters to the stripping and so ends up as the same case as the empty
    // name.
    for (const juce::String name : { "", ":/:" })
    {
        click (d.newBankButton);
        runMessageLoop (250);
        // The panel has to be seen open first, or a height of 0 at the end would not show that it
        // closed.
        EXPECT_GT (d.createBankPanel->getHeight(), 0);
        const auto before = everything();
        listener.clear();

        d.createBankPanel->getNameEditor().setText (name, false);
        d.createBankPanel->textEditorReturnKeyPressed (d.createBankPanel->getNameEditor());
        runMessageLoop (250);

        EXPECT_TRUE (before == everything()) << name;
        EXPECT_TRUE (listener.only ("bank").isEmpty());
        EXPECT_EQ (d.createBankPanel->getHeight(), 0);
    }
}

TEST_F (SavePresetDialogTest, RefusedBankNamesCreateNothingAndSayWhy)
{
    auto& d = makeDialog();
    selectBank (bank);

    // None of these contains the ":" or "/" that is stripped, so they still have to be turned away
    // by the name check.
    for (const juce::String name : { ".", "..", ".hidden", "~x" })
    {
        SCOPED_TRACE (name);
        // From the second round on the panel is still open after the last refusal, so the button
        // has to cope with an open panel and leave it open.
        click (d.newBankButton);
        runMessageLoop (250);
        const auto before = everything();
        listener.clear();

        d.createBankPanel->getNameEditor().setText (name, false);
        d.createBankPanel->buttonClicked (&d.createBankPanel->getCreateButton());
        runMessageLoop (250);

        EXPECT_TRUE (before == everything());
        EXPECT_TRUE (listener.only ("bank").isEmpty());
        EXPECT_EQ (d.bankPath, bank.getFullPathName()); // ".." never moves the bank above the tree
        EXPECT_TRUE (d.messageLabel.isVisible());
        EXPECT_EQ (d.messageLabel.getText(),
                   juce::translate (brevin::PresetNameCheck::describe (manager->checkNewName (bank, name))));
        EXPECT_GT (d.createBankPanel->getHeight(), 0); // left open to correct the name
    }
}

TEST_F (SavePresetDialogTest, ABankThatCannotBeMadeSendsNoEventAndKeepsTheSelection)
{
    auto& d = makeDialog();
    selectBank (bank);
    // The panel is opened while the bank can still be written to, so what fails later is the
    // making of the folder.
    click (d.newBankButton);
    runMessageLoop (250);

    ReadOnlyFolder readOnly (bank);

    if (! readOnly.isReadOnly())
        GTEST_SKIP() << "this machine cannot make a folder read-only";

    listener.clear();
    d.createBankPanel->getNameEditor().setText ("Blocked", false);
    d.createBankPanel->buttonClicked (&d.createBankPanel->getCreateButton());
    runMessageLoop (100);

    EXPECT_FALSE (bank.getChildFile ("Blocked").exists());
    EXPECT_TRUE (listener.only ("bank").isEmpty());
    // A successful create moves both the path and the tree's selection to the new folder. After a
    // failure both still name the old bank.
    EXPECT_EQ (d.bankPath, bank.getFullPathName());
    EXPECT_EQ (d.banksTree->getFileTree().getSelectedFile (0), bank);
    EXPECT_EQ (d.messageLabel.getText(), "The bank could not be created.");
}

//==============================================================================
TEST_F (SavePresetDialogTest, TheWindowOpensOnTheEditPanelAndHidesWhenFinished)
{
    juce::Component editor;
    editor.setSize (900, 450);
    brevin::SavePresetWindow window (*manager, 2, "vantor - Save Preset", juce::Colours::white, &editor);
    window.setLookAndFeel (&lf);
    window.setSize (450, 315);
    // addChildComponent() leaves the window hidden until showWindow() is called. As a child of the
    // editor it needs no desktop window.
    editor.addChildComponent (window);

    auto& d = window.getSavePresetComponent();
    EXPECT_EQ (window.getContentComponent(), &d);
    EXPECT_TRUE (window.getHideWhenHostInactive());
    EXPECT_EQ (window.getOwnerComponent(), &editor);
    EXPECT_TRUE (window.isResizable());

    // Puts the dialog on another panel with a name typed, so that opening the window has to go
    // back to the edit panel and still keep the text.
    d.panelState = SavePresetComponent::noBankPanel;
    d.setPanelState();
    d.nameEditor.setText ("Kept", false);

    window.showWindow (true);
    EXPECT_EQ (d.panelState, SavePresetComponent::editPanel);
    EXPECT_TRUE (d.nameEditor.isVisible());
    EXPECT_EQ (d.createBankPanel->getHeight(), 0);
    EXPECT_EQ (d.nameEditor.getText(), "Kept");
    // For an editor of 900 x 450 the centre is (450, 225).
    EXPECT_EQ (window.getBounds().getCentre(), editor.getLocalBounds().getCentre());

    d.buttonClicked (&d.cancelButton);
    // The cancel button reaches the window through the dialog's finished event, and the window
    // hides itself in answer.
    EXPECT_FALSE (window.isVisible());
    window.setLookAndFeel (nullptr);
}

} // namespace

namespace
{
TEST_F (SavePresetDialogTest, RendersEachPanelAndTheWindow)
{
    // "Nested" lies inside Bank, so the tree has three top-level folders, Ambient, Bank and Drums,
    // which is the number waited for below.
    for (const auto* name : { "Ambient", "Drums", "Bank/Nested" })
        userFolder.getChildFile (name).createDirectory();

    juce::Component editor;
    editor.setSize (900, 450);
    brevin::SavePresetWindow window (*manager, 2, "vantor - Save Preset", juce::Colours::white, &editor);
    window.setLookAndFeel (&lf);
    window.setColour (juce::ResizableWindow::backgroundColourId, lf.findColour (brevin::pluginWindowBackgroundColourId));
    window.setSize (450, 315); // the save window of a 900 x 450 editor
    editor.addChildComponent (window);
    window.showWindow (true);

    auto& d = window.getSavePresetComponent();
    // waitForTheTree() works on the fixture's own dialog, which this test does not make, so the
    // wait is written out for the window's dialog.
    ASSERT_TRUE (waitUntil ([&]
                            { return ! d.banksTree->getFolderList().isStillLoading()
                                     && d.banksTree->getFileTree().getRootItem()->getNumSubItems() == 3; },
                            10000));
    runMessageLoop (200);
    d.banksTree->getFileTree().setSelectedFile (bank);
    d.nameEditor.setText ("Warm tape", true);
    d.authorEditor.setText ("Ana", false);
    d.descriptionEditor.setText ("Slow repeats with a dark feedback.", false);
    runMessageLoop (50);

    std::vector<render::SheetCell> cells;
    cells.push_back ({ "edit panel", render::snapshot (window) });

    // The dialog paints its own background in the save dialog colour.
    const auto edit = cells.back().image;
    // The snapshot is of the whole window, so the dialog's area is needed in window coordinates to
    // pick a pixel inside it.
    const auto area = window.getLocalArea (&d, d.getLocalBounds());
    const auto windowColour = window.findColour (juce::ResizableWindow::backgroundColourId);
    // The pixel lies 3 pixels in from the dialog's top right corner. The expected colour is the
    // dialog's laid over the window's, which also holds if the dialog's colour is partly
    // transparent.
    EXPECT_TRUE (render::pixelIs (edit, area.getRight() - 3, area.getY() + 3,
                                  windowColour.overlaidWith (d.findColour (brevin::savePresetBackgroundColourId))));

    // A name that leaves the bank is refused, which brings up the message for the second picture.
    d.nameEditor.setText ("../outside", true);
    runMessageLoop (20);
    d.buttonClicked (&d.saveButton);
    cells.push_back ({ "refused name", render::snapshot (window) });

    d.buttonClicked (&d.newBankButton);
    d.createBankPanel->getNameEditor().setText ("New bank", true);
    runMessageLoop (350);
    cells.push_back ({ "create-bank panel", render::snapshot (window) });

    d.createBankPanel->buttonClicked (&d.createBankPanel->getCancelButton());
    runMessageLoop (350);
    // The file is put there after the dialog was opened. With the same name typed and the bank
    // still selected, saving then leads to the replace panel.
    writePreset (bank.getChildFile ("Warm tape.vnpreset"), warmValues);
    d.nameEditor.setText ("Warm tape", false);
    d.buttonClicked (&d.saveButton);
    cells.push_back ({ "replace panel", render::snapshot (window) });

    // A bank is selected by now, so saving would not lead to this panel; it is set by hand.
    d.panelState = SavePresetComponent::noBankPanel;
    d.setPanelState();
    cells.push_back ({ "no-bank panel", render::snapshot (window) });

    // The sheet puts the five pictures together for a person to look at. The test itself checks
    // one pixel of the first picture and that the file was written.
    const auto file = render::writePng (render::contactSheet (cells, 2), "windows", "save-preset-dialog");
    EXPECT_TRUE (file.existsAsFile());

    window.showWindow (false);
    window.setLookAndFeel (nullptr);
}
} // namespace

namespace
{
TEST_F (SavePresetDialogTest, TheNoBankHintShowsInFull)
{
    for (int width : { 450, 600, 900 })
    {
        // The height follows the width: 450, 600 and 900 give 300, 400 and 600.
        auto& d = makeDialog (width, width * 2 / 3);
        auto& hint = d.selectBankLabel;
        const auto font = hint.getFont();
        // Counts the whole lines that fit the label's height. A label lower than one line still
        // counts as 1, so the limit below does not drop to zero.
        const int lines = juce::jmax (1, (int) ((float) hint.getHeight() / font.getHeight()));
        // The text, measured as one long line, may fill 95 % of the lines together, which leaves
        // room for words that wrap early. With 3 lines of 300 pixels, for example, the limit is
        // 855 pixels.
        EXPECT_LE (font.getStringWidthFloat (hint.getText()), (float) (lines * hint.getWidth()) * 0.95f) << width;
        // Each width gets a dialog of its own. The listener is taken off first, as in TearDown(),
        // which then finds no dialog left.
        dialog->removeListener (&finished);
        dialog.reset();
    }
}
} // namespace
