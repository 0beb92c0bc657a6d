/*
 * Runs the save dialog as a small state machine: panelState picks one of three groups of controls
 * and setPanelState() applies it. Saving checks the selected bank, then the name, then whether the
 * file exists, and only then writes. When the file exists, its path waits in pendingPath until the
 * replace button confirms it. A successful write and the cancel button both end in finished(),
 * which tells the listeners; the component does not hide itself.
 */
#include "framework/editor/SavePresetComponent.h"

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinLookAndFeel.h"
#include "framework/model/PresetFileManager.h"
#include "framework/model/PresetNameCheck.h"

namespace brevin
{

namespace
{
// A label added with visible false is a child already but stays hidden until setPanelState() shows
// its panel.
void setUpLabel (juce::Component& parent, juce::Label& label, const juce::String& text, juce::Justification justification,
                 bool visible)
{
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (justification);

    if (visible)
        parent.addAndMakeVisible (label);
    else
        parent.addChildComponent (label);
}

// Also registers the listener. The destructor removes it from a fixed list of buttons, so a button
// set up here must be added to that list too.
void setUpButton (juce::Component& parent, juce::Button::Listener& listener, juce::TextButton& button, bool visible)
{
    if (visible)
        parent.addAndMakeVisible (button);
    else
        parent.addChildComponent (button);

    button.addListener (&listener);
}
} // namespace

// userFolderPath is declared before bankPath, so it is ready when bankPath copies it; keep that
// order in the class.
SavePresetComponent::SavePresetComponent (PresetFileManager& managerToUse, int iconFolderStyle)
    : manager (&managerToUse),
      userFolderPath (managerToUse.userFolder.getFullPathName()),
      newBankButton (TRANS ("new bank") + "..."),
      saveButton (TRANS ("save")),
      cancelButton (TRANS ("cancel")),
      replaceCancelButton (TRANS ("cancel")),
      replaceButton (TRANS ("replace")),
      okButton (TRANS ("OK")),
      bankPath (userFolderPath)
{
    setUpLabel (*this, nameLabel, TRANS ("Name") + ":", juce::Justification::centredLeft, true);
    addAndMakeVisible (nameEditor);
    nameEditor.addListener (this);

    setUpLabel (*this, bankLabel, TRANS ("Bank") + ":", juce::Justification::centredLeft, true);
    banksTree = std::make_unique<PresetsBanksTreeComponent> (userFolderPath, iconFolderStyle);
    addAndMakeVisible (*banksTree);

    setUpButton (*this, *this, newBankButton, true);
    setUpButton (*this, *this, saveButton, true);
    // The name field starts empty. textEditorTextChanged() enables the button once there is text.
    saveButton.setEnabled (false);
    setUpButton (*this, *this, cancelButton, true);

    setUpLabel (*this, authorLabel, TRANS ("Author") + ":", juce::Justification::centredLeft, true);
    addAndMakeVisible (authorEditor);
    setUpLabel (*this, descriptionLabel, TRANS ("Description") + ":", juce::Justification::centredLeft, true);
    descriptionEditor.setMultiLine (true, true);
    descriptionEditor.setReturnKeyStartsNewLine (true);
    addAndMakeVisible (descriptionEditor);

    setUpLabel (*this, existsLabel, TRANS ("A preset with this name already exists!"), juce::Justification::centred, false);
    setUpLabel (*this, replaceQuestionLabel, TRANS ("Do you want to replace it?"), juce::Justification::centred, false);
    setUpButton (*this, *this, replaceCancelButton, false);
    setUpButton (*this, *this, replaceButton, false);

    setUpLabel (*this, noBankLabel, TRANS ("No presets bank selected!"), juce::Justification::centred, false);
    setUpLabel (*this, selectBankLabel,
                TRANS ("Please select an existing one if any, or create a new one with the \"new bank\" button."),
                juce::Justification::centred, false);
    setUpButton (*this, *this, okButton, false);

    setUpLabel (*this, messageLabel, {}, juce::Justification::centred, false);

    // Added last, so it lies in front of the edit controls when it slides over them.
    createBankPanel = std::make_unique<CreateBankComponent> (*this);
    addChildComponent (*createBankPanel);

    // Called by hand to give the labels their first colours and to set the opacity; from then on
    // JUCE calls it when a colour changes.
    colourChanged();
}

SavePresetComponent::~SavePresetComponent()
{
    // The slide is stopped before the panel it moves is destroyed, and the panel goes while the
    // rest of this component, which it was given by reference, is still whole.
    panelAnimator.cancelAllAnimations (false);
    createBankPanel.reset();

    nameEditor.removeListener (this);

    for (auto* button : { &newBankButton, &saveButton, &cancelButton, &replaceCancelButton, &replaceButton, &okButton })
        button->removeListener (this);
}

void SavePresetComponent::addListener (SavePresetComponentListener* listener)
{
    listeners.add (listener);
}

void SavePresetComponent::removeListener (SavePresetComponentListener* listener)
{
    listeners.remove (listener);
}

// Only reads panelState, so callers set that field first. A value outside the three panels would
// hide every control listed here.
void SavePresetComponent::setPanelState()
{
    const bool edit = panelState == editPanel;
    const bool askReplace = panelState == replacePanel;
    const bool noBank = panelState == noBankPanel;

    for (auto* c : std::initializer_list<juce::Component*> { &nameLabel, &nameEditor, &bankLabel, banksTree.get(), &newBankButton,
                                                             &cancelButton, &saveButton, &authorLabel, &authorEditor,
                                                             &descriptionLabel, &descriptionEditor })
        c->setVisible (edit);

    for (auto* c : std::initializer_list<juce::Component*> { &existsLabel, &replaceQuestionLabel, &replaceCancelButton, &replaceButton })
        c->setVisible (askReplace);

    for (auto* c : std::initializer_list<juce::Component*> { &noBankLabel, &selectBankLabel, &okButton })
        c->setVisible (noBank);

    // A message still held from before comes back when the edit panel does.
    messageLabel.setVisible (edit && messageLabel.getText().isNotEmpty());
}

// The text is stored even while another panel is up, but shown only on the edit panel. The tooltip
// carries the full text in case the label is too narrow for it.
void SavePresetComponent::showMessage (const juce::String& text)
{
    messageLabel.setText (text, juce::dontSendNotification);
    messageLabel.setTooltip (text);
    messageLabel.setVisible (panelState == editPanel && text.isNotEmpty());
}

void SavePresetComponent::lookAndFeelChanged()
{
    nameEditor.setTextToShowWhenEmpty (TRANS ("new preset"), findColour (widgetValueColourId).darker (0.2f));
    // Fonts and positions come from the look-and-feel, so a new one needs a new layout.
    resized();
}

void SavePresetComponent::paint (juce::Graphics& g)
{
    g.fillAll (findColour (savePresetBackgroundColourId));
}

void SavePresetComponent::colourChanged()
{
    // Must agree with paint(): an opaque component has to cover its whole area, while a
    // translucent background needs the parent drawn beneath it.
    setOpaque (findColour (savePresetBackgroundColourId).isOpaque());

    const auto textColour = findColour (savePresetTextColourId);

    for (auto* label : { &nameLabel, &bankLabel, &authorLabel, &descriptionLabel, &existsLabel, &replaceQuestionLabel,
                         &noBankLabel, &selectBankLabel, &messageLabel })
        label->setColour (juce::Label::textColourId, textColour);

    repaint();
}

void SavePresetComponent::resized()
{
    // Layout is left entirely to BrevinLookAndFeel. Under another look-and-feel nothing is placed
    // and createBankPanelHeight keeps its last value, 0 at first.
    auto* lf = dynamic_cast<BrevinLookAndFeel*> (&getLookAndFeel());

    if (lf == nullptr)
        return;

    createBankPanelHeight = lf->getCreateBankPanelHeight (*this);

    // A slide under way is aiming at bounds for the old size. It is jumped to its end first, so
    // that the height read below tells an open panel from a closed one.
    if (panelAnimator.isAnimating (createBankPanel.get()))
        panelAnimator.cancelAnimation (createBankPanel.get(), true);

    // A height below 1 means closed and stays 0. An open panel that wants 120 pixels in a
    // component 100 high gets 100 and starts at the top edge.
    const int panelHeight = createBankPanel->getHeight() < 1 ? 0 : juce::jmin (createBankPanelHeight, getHeight());
    createBankPanel->setBounds (0, getHeight() - panelHeight, getWidth(), panelHeight);

    lf->layoutSavePresetEditPanel (*this, nameLabel, nameEditor, authorLabel, authorEditor, descriptionLabel, descriptionEditor,
                                   newBankButton, saveButton, cancelButton, bankLabel, *banksTree);
    lf->layoutSavePresetReplacePanel (*this, existsLabel, replaceQuestionLabel, replaceCancelButton, replaceButton);
    lf->layoutSavePresetNoBankPanel (*this, noBankLabel, selectBankLabel, okButton);

    // The hint is two lines high: when it does not fit on one line at the layout's font, it
    // takes two lines of half that font rather than losing its end.
    const auto hintFont = selectBankLabel.getFont();
    const auto hintArea = selectBankLabel.getBorderSize().subtractedFrom (selectBankLabel.getLocalBounds());

    // For example, a label 40 pixels high gets an 18 pixel font, so two lines need about 36.
    if (hintFont.getStringWidthFloat (selectBankLabel.getText()) > (float) hintArea.getWidth())
        selectBankLabel.setFont (hintFont.withHeight (juce::jmax (1.0f, 0.45f * (float) selectBankLabel.getHeight())));

    // The message sits in the button row, between the new-bank and the cancel buttons.
    const int left = newBankButton.getRight() + 4;
    // With the new-bank button ending at 100 and cancel starting at 200, the message spans 104 to
    // 196, 92 pixels. Buttons closer than 8 pixels apart leave it no width.
    const int right = cancelButton.getX() - 4;
    messageLabel.setBounds (left, newBankButton.getY(), juce::jmax (0, right - left), newBankButton.getHeight());
    messageLabel.setFont (juce::Font (juce::jmax (1.0f, nameLabel.getFont().getHeight() * 0.8f)));
    messageLabel.setMinimumHorizontalScale (0.5f);
}

juce::File SavePresetComponent::getSelectedBank() const
{
    return banksTree->getFileTree().getSelectedFile (0);
}

void SavePresetComponent::buttonClicked (juce::Button* button)
{
    if (button == &newBankButton)
    {
        slideCreateBankPanelIn();
    }
    else if (button == &saveButton)
    {
        save();
    }
    else if (button == &replaceButton)
    {
        replace();
    }
    else if (button == &replaceCancelButton || button == &okButton)
    {
        // Nothing is written on this path and the typed fields are untouched, so the user can
        // change the name or bank and save again.
        panelState = editPanel;
        setPanelState();
    }
    else if (button == &cancelButton)
    {
        // Cancelling sends the same call as a successful save; listeners are not told which of the
        // two happened.
        finished();
    }
}

void SavePresetComponent::textEditorTextChanged (juce::TextEditor& editor)
{
    if (&editor != &nameEditor)
        return;

    // Only emptiness is tested while typing. A name such as ".." enables the button and is refused
    // later, in save().
    saveButton.setEnabled (nameEditor.getText().isNotEmpty());
    // The message was about the earlier text, so any edit of the name clears it.
    showMessage ({});
}

// Return in the name field takes the same path as the save button, and the button's enabled state
// keeps an empty name out.
void SavePresetComponent::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    if (&editor == &nameEditor && saveButton.isEnabled())
        save();
}

void SavePresetComponent::slideCreateBankPanelIn()
{
    const auto selected = getSelectedBank();
    bankPath = selected.getFullPathName();

    // Falls back to the user folder when nothing is selected or the selected folder has gone from
    // the disk. If that is no directory either, the panel stays closed.
    if (bankPath.isEmpty() || ! selected.exists())
        bankPath = userFolderPath;

    if (bankPath.isEmpty() || ! juce::File (bankPath).isDirectory())
        return;

    // Uses the height found by the last resized(), so the component must have been laid out before
    // the panel can open to a useful size.
    const int h = juce::jmin (createBankPanelHeight, getHeight());
    createBankPanel->setVisible (true);
    panelAnimator.animateComponent (createBankPanel.get(), { 0, getHeight() - h, getWidth(), h }, 1.0f,
                                    CreateBankComponent::slideDuration, false, 0.0, 1.0);

    auto& field = createBankPanel->getNameEditor();
    field.selectAll();

    // JUCE expects a component to be on screen when it takes the focus, which is also why the
    // panel is made visible before this point.
    if (field.isShowing())
        field.grabKeyboardFocus();
}

// The order of the checks decides what the user sees: a missing bank comes before a bad name, and
// the question about replacing comes only after both have passed.
void SavePresetComponent::save()
{
    const auto bank = getSelectedBank();
    bankPath = bank.getFullPathName();

    if (bankPath.isEmpty() || ! bank.isDirectory())
    {
        panelState = noBankPanel;
        setPanelState();
        return;
    }

    const auto name = nameEditor.getText();
    const auto problem = manager->checkNewName (bank, name);

    if (problem != PresetNameCheck::Problem::none)
    {
        showMessage (juce::translate (PresetNameCheck::describe (problem)));
        return;
    }

    const auto file = manager->getPresetFileInBank (bank, name);

    if (file.exists())
    {
        // Keeps the exact file that was found, so replace() writes to it without reading the tree
        // and the name field again.
        pendingPath = file.getFullPathName();
        panelState = replacePanel;
        setPanelState();
        return;
    }

    if (writePreset (file))
        finished();
}

void SavePresetComponent::replace()
{
    // The edit panel returns before the write, because showMessage() shows a failure only there.
    panelState = editPanel;
    setPanelState();

    if (writePreset (juce::File (pendingPath)))
        finished();
}

// True means the manager reported the file saved, and the callers then finish. On false the dialog
// stays open. The manager has been given the new description and author by then, and the earlier
// values are not put back.
bool SavePresetComponent::writePreset (const juce::File& file)
{
    // The manager makes the file itself: it writes only inside the user folder, and a failed
    // write leaves nothing behind.
    manager->setDescription (descriptionEditor.getText());
    manager->stateChanged (nullptr);
    manager->setAuthor (authorEditor.getText());
    manager->stateChanged (nullptr);

    if (manager->savePresetFile (file))
    {
        showMessage ({});
        return true;
    }

    showMessage (TRANS ("The preset could not be saved."));
    return false;
}

// The callers make this their last step and touch no member after it, so a listener may hide or
// reset the dialog from inside the call.
void SavePresetComponent::finished()
{
    listeners.call ([this] (SavePresetComponentListener& l)
                    { l.savePresetFinished (this); });
}

} // namespace brevin
