/*
 * Implements the panel in which the user names a new preset bank for the save dialog. Typing
 * enables the create button; that button or the return key runs create(), which checks the name,
 * has the dialog's preset manager make the folder, selects it in the dialog's tree and slides the
 * panel out. A refused name or a failed creation leaves the panel open with a message. The pointer
 * to the dialog can turn null, so the code tests it before use.
 */
#include "framework/editor/CreateBankComponent.h"

#include "framework/editor/SavePresetComponent.h"
#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinLookAndFeel.h"
#include "framework/model/PresetFileManager.h"
#include "framework/model/PresetNameCheck.h"

namespace brevin
{

CreateBankComponent::CreateBankComponent (SavePresetComponent& ownerDialog)
    : createButton (TRANS ("create bank")),
      cancelCreateButton (TRANS ("cancel")),
      owner (&ownerDialog)
{
    addAndMakeVisible (bankNameEditor);
    bankNameEditor.addListener (this);

    addAndMakeVisible (createButton);
    // Disabled until textEditorTextChanged sees some text.
    createButton.setEnabled (false);
    createButton.addListener (this);

    addAndMakeVisible (cancelCreateButton);
    cancelCreateButton.addListener (this);
}

CreateBankComponent::~CreateBankComponent()
{
    bankNameEditor.removeListener (this);
    createButton.removeListener (this);
    cancelCreateButton.removeListener (this);
}

void CreateBankComponent::lookAndFeelChanged()
{
    bankNameEditor.setTextToShowWhenEmpty (TRANS ("new bank name"), findColour (widgetValueColourId).darker (0.2f));
    // The base colour is looked up on the panel and the darker one set on the editor, so repeated
    // look-and-feel changes do not darken it further.
    bankNameEditor.setColour (juce::TextEditor::outlineColourId, findColour (juce::TextEditor::outlineColourId).darker (0.4f));
}

void CreateBankComponent::paint (juce::Graphics& g)
{
    auto* lf = dynamic_cast<BrevinLookAndFeel*> (&getLookAndFeel());

    if (lf == nullptr)
        return;

    juce::Path background;
    // Starts one pixel down to leave room for the top line; only the bottom corners are rounded.
    background.addRoundedRectangle (0.0f, 1.0f, (float) getWidth(), (float) juce::jmax (0, getHeight() - 1), 4.0f, 4.0f,
                                    false, false, true, true);
    g.setColour (juce::Colour (backgroundColour));
    g.fillPath (background);

    if (getWidth() > 0)
    {
        g.setColour (juce::Colour (topLineColour));
        g.fillRect (0.0f, 0.0f, (float) getWidth(), lf->hiResDisplay ? 0.5f : 1.0f);
    }
}

void CreateBankComponent::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // At a height of 40, b is 27, m is 5 and t is 6, which leaves a row 28 high.
    const int b = juce::roundToInt (h * 0.685);
    const int m = juce::roundToInt (h * 0.13);
    const int t = (int) ((h - b) * 0.5);

    const juce::Rectangle<int> row (m, t, juce::jmax (0, w - 2 * m), juce::jmax (0, h - 2 * t));

    // Space is shared out from the right: cancel takes its best width first, create what it needs
    // of the rest, and the editor whatever remains. The clamps keep widths from going negative in
    // a narrow panel.
    const int cancelWidth = juce::jmin (cancelCreateButton.getBestWidthForHeight (b), row.getWidth());
    cancelCreateButton.setBounds (row.getRight() - cancelWidth, row.getY(), cancelWidth, row.getHeight());

    const int leftOfCancel = row.getWidth() - cancelWidth - m;
    const int createWidth = juce::jmin (createButton.getBestWidthForHeight (b), juce::jmax (0, leftOfCancel));
    createButton.setBounds (cancelCreateButton.getX() - m - createWidth, row.getY(), createWidth, row.getHeight());

    bankNameEditor.setBounds (m, row.getY(), juce::jmax (0, createButton.getX() - m - m), row.getHeight());
    // The lower limit keeps the font height above zero when the row has collapsed.
    bankNameEditor.applyFontToAllText (juce::Font (juce::jlimit (0.1f, 10000.0f, 0.9f * (float) row.getHeight())));
}

void CreateBankComponent::buttonClicked (juce::Button* button)
{
    if (button == &createButton)
        create();
    else if (button == &cancelCreateButton && owner != nullptr)
        slideOut();
}

void CreateBankComponent::textEditorTextChanged (juce::TextEditor&)
{
    createButton.setEnabled (bankNameEditor.getText().isNotEmpty());
}

void CreateBankComponent::textEditorReturnKeyPressed (juce::TextEditor&)
{
    create();
}

void CreateBankComponent::create()
{
    auto* dialog = owner.getComponent();

    if (dialog == nullptr)
        return;

    const auto typed = bankNameEditor.getText();
    const auto legalName = PresetNameCheck::legalBankName (typed);

    // An empty name, or one that leaves nothing legal, skips the creation and simply closes the
    // panel.
    if (typed.isNotEmpty() && legalName.isNotEmpty())
    {
        auto& manager = *dialog->manager;
        const juce::File parent (dialog->bankPath);
        const auto problem = manager.checkNewName (parent, legalName);

        if (problem != PresetNameCheck::Problem::none)
        {
            // The panel stays open, so the name can be corrected.
            dialog->showMessage (juce::translate (PresetNameCheck::describe (problem)));
            bankNameEditor.grabKeyboardFocus();
            return;
        }

        // The manager tells its listeners (the browsers' trees) only when the folder was made.
        const auto bank = manager.createBank (parent, typed);

        // A default File is the manager's sign that no folder was made.
        if (bank == juce::File())
        {
            dialog->showMessage (TRANS ("The bank could not be created."));
            bankNameEditor.grabKeyboardFocus();
            return;
        }

        dialog->showMessage ({});
        dialog->bankPath = bank.getFullPathName();
        dialog->banksTree->selectFolder (dialog->bankPath);
    }

    slideOut();
}

void CreateBankComponent::slideOut()
{
    auto* dialog = owner.getComponent();

    if (dialog == nullptr)
        return;

    // The target is a strip of zero height at the dialog's bottom edge. No proxy image is used, so
    // the panel itself is resized at each step, and resized() and paint() must cope with heights
    // down to 0.
    dialog->panelAnimator.animateComponent (this, { 0, dialog->getHeight(), dialog->getWidth(), 0 }, 1.0f, slideDuration,
                                            false, 0.0, 1.0);

    // JUCE expects a component to be showing when it grabs the keyboard focus.
    if (dialog->isShowing())
        dialog->nameEditor.grabKeyboardFocus();
}

} // namespace brevin
