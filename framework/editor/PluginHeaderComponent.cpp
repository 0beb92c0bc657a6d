/*
 * Runs the preset, undo and A/B controls of the editor's header bar and links them to the
 * processor's preset manager and undo history. Preset reports may arrive on any thread: they store
 * name, path and save flag under stringsLock, then trigger an async update that sets the button
 * text and tooltip on the message thread. The presets menu is rebuilt from the preset folders, and
 * its item ids lead back to a parallel list of file paths when a choice is made. A/B switches pass
 * through an undoable action that stores the state being left and restores the other. Icon buttons
 * are made anew on a colour change, so pointers to them must not be kept.
 */
#include "framework/editor/PluginHeaderComponent.h"

#include "framework/editor/NonModalTopWindow.h"
#include "framework/editor/PluginEditor.h"
#include "framework/editor/PluginWindowsHolder.h"
#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinLookAndFeel.h"
#include "framework/gui/PluginHeaderLookAndFeel.h"
#include "framework/model/PluginProcessor.h"
#include "framework/model/PresetFileManager.h"
#include "framework/model/PresetFolderScanner.h"
#include "framework/model/PresetFolders.h"

namespace brevin
{

namespace
{
constexpr int nameButtonFadeMs = 180;

//==============================================================================
// The A, B and copy icons, in a unit square; the buttons scale them to fit.
juce::Path stroked (const juce::Path& centreLine, float thickness)
{
    juce::Path outline;
    juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (outline, centreLine);
    // Non-zero winding fills the places where a stroke overlaps itself or another one; even-odd
    // winding would leave holes there.
    outline.setUsingNonZeroWinding (true);
    return outline;
}

juce::Path framed (juce::Path letter)
{
    // Every icon keeps the whole unit square, so that the three scale alike.
    letter.addRectangle (0.0f, 0.0f, 0.001f, 0.001f);
    // With specks at both corners the bounds run from 0 to 1 each way. The centre line of the A
    // spans only 0.22 to 0.78 across, so without them a fit to the button would enlarge it
    // differently from the other icons.
    letter.addRectangle (0.999f, 0.999f, 0.001f, 0.001f);
    return letter;
}

juce::Path stateAIcon()
{
    juce::Path legs;
    legs.startNewSubPath (0.22f, 0.88f);
    legs.lineTo (0.5f, 0.12f);
    legs.lineTo (0.78f, 0.88f);

    auto icon = stroked (legs, 0.13f);
    // The bar is stroked on its own because it is thinner than the legs. At height 0.62 the legs'
    // centre lines lie at about 0.316 and 0.684, so the bar's square ends at 0.33 and 0.67 fall
    // inside the 0.13 wide legs and leave no gap.
    juce::Path bar;
    bar.startNewSubPath (0.33f, 0.62f);
    bar.lineTo (0.67f, 0.62f);
    icon.addPath (stroked (bar, 0.11f));
    return framed (icon);
}

juce::Path stateBIcon()
{
    // The outline closed round both bowls, then the bar between them.
    juce::Path b;
    b.startNewSubPath (0.3f, 0.88f);
    b.lineTo (0.3f, 0.12f);
    b.lineTo (0.52f, 0.12f);
    b.cubicTo (0.76f, 0.12f, 0.76f, 0.5f, 0.52f, 0.5f);
    // The short step from 0.52 to 0.56 starts the lower bowl further right, which makes it wider
    // than the upper one.
    b.lineTo (0.56f, 0.5f);
    b.cubicTo (0.84f, 0.5f, 0.84f, 0.88f, 0.56f, 0.88f);
    b.closeSubPath();
    b.startNewSubPath (0.3f, 0.5f);
    b.lineTo (0.56f, 0.5f);
    return framed (stroked (b, 0.12f));
}

juce::Path copyStateIcon()
{
    // Two overlapping sheets: the back one outlined, the front one filled.
    juce::Path back;
    back.addRoundedRectangle (0.14f, 0.14f, 0.5f, 0.5f, 0.06f);
    auto icon = stroked (back, 0.09f);
    icon.addRoundedRectangle (0.36f, 0.36f, 0.5f, 0.5f, 0.06f);
    return framed (icon);
}

BrevinLookAndFeel* frameworkLookAndFeel (juce::Component& c)
{
    // Gives null under any other look-and-feel. Callers then leave out the framework's buttons,
    // painting and layout, so its result has to be tested each time.
    return dynamic_cast<BrevinLookAndFeel*> (&c.getLookAndFeel());
}

juce::String presetsPlaceholder()
{
    return TRANS ("Presets") + "...";
}

bool onMessageThread()
{
    // Also false when no message manager exists, and asking does not create one.
    return juce::MessageManager::existsAndIsCurrentThread();
}

/** The current-file reference ("lastPreset") and the older form ("<state>LastLoadedPreset"). */
bool isReferenceTag (const juce::String& tag)
{
    // The older form is matched by its ending alone, without regard to case:
    // "synthLastLoadedPreset" counts as a reference whatever stands before the suffix.
    return tag.equalsIgnoreCase (PresetFileManager::lastPresetTag) || tag.endsWithIgnoreCase ("LastLoadedPreset");
}
} // namespace

//==============================================================================
PluginHeaderComponent::PresetNameButton::PresetNameButton (PluginHeaderComponent* ownerToUse, const juce::String& buttonText)
    : owner (ownerToUse)
{
    setButtonText (buttonText);
}

void PluginHeaderComponent::PresetNameButton::mouseDown (const juce::MouseEvent& e)
{
    juce::Button::mouseDown (e);
}

void PluginHeaderComponent::PresetNameButton::clicked (const juce::ModifierKeys& modifiers)
{
    if (owner == nullptr)
        return;

    // The menu is at least as wide as the button and its items take 80 percent of the button's
    // height, but no less than 10: a height of 30 gives 24, a height of 12 gives 10 instead of
    // 9.6. With the editor as parent the menu opens inside it rather than as a desktop window of
    // its own.
    auto options = juce::PopupMenu::Options()
                       .withTargetComponent (this)
                       .withMinimumWidth (getWidth())
                       .withStandardItemHeight ((int) juce::jmax (10.0, 0.8 * getHeight()))
                       .withParentComponent (owner->editor);

    // A right click or a ctrl click, on every platform (JUCE counts ctrl only on macOS).
    if (modifiers.isPopupMenu() || modifiers.isRightButtonDown() || modifiers.isCtrlDown())
        owner->clipboardMenu.showMenuAsync (options, juce::ModalCallbackFunction::forComponent (clipboardMenuItemChosen, owner));
    else
        owner->presetsMenu.showMenuAsync (options, juce::ModalCallbackFunction::forComponent (presetsMenuItemChosen, owner));
}

//==============================================================================
bool PluginHeaderComponent::SwitchActiveStateAction::perform()
{
    // The undo history belongs to the processor and can outlive the header, in which case the
    // pointer is null and the step does nothing. It still reports success, because
    // juce::UndoManager clears its history when an undo or redo step fails.
    if (auto* h = header.getComponent())
        h->switchActiveState();

    return true;
}

bool PluginHeaderComponent::SwitchActiveStateAction::undo()
{
    // A switch is its own inverse: from A to B and once more gives A again, so undo simply
    // switches.
    return perform();
}

//==============================================================================
PluginHeaderComponent::PluginHeaderComponent (PluginEditor& editorToUse, PluginProcessor& processorToUse)
    : processor (&processorToUse),
      editor (&editorToUse),
      undoManager (&processorToUse.undoManager),
      presetManager (processorToUse.presetsManager.get())
{
    // The undo manager lives in the processor, so the destructor has to take this registration
    // back.
    undoManager->addChangeListener (this);

    // Placeholder logos, hidden until a shape is given.
    for (auto left : { true, false })
    {
        auto logo = std::make_unique<juce::DrawableButton> (left ? "leftLogoButton" : "rightLogoButton",
                                                            juce::DrawableButton::ImageFitted);
        addChildComponent (logo.get());
        logo->setTriggeredOnMouseDown (true);
        logo->onClick = [this, left]
        {
            // The callback is looked up at the time of the click, so it may be set or replaced
            // after the button was made. The reference binds to the member itself, and an empty
            // function is skipped.
            if (auto& callback = left ? onLeftLogoClicked : onRightLogoClicked)
                callback();
        };
        (left ? leftLogoButton : rightLogoButton) = std::move (logo);
    }

    const auto iconColour = findColour (barIconColourId);
    stateAButton = createAnimatedDrawableButton (this, stateAIcon(), iconColour);
    stateBButton = createAnimatedDrawableButton (this, stateBIcon(), iconColour);
    copyStateButton = createAnimatedDrawableButton (this, copyStateIcon(), iconColour);

    for (auto* b : { stateAButton.get(), stateBButton.get(), copyStateButton.get() })
    {
        addAndMakeVisible (b);
        b->setTriggeredOnMouseDown (true);
        b->addListener (this);
    }

    stateAButton->setTooltip (TRANS ("Switch between A/B states"));
    stateBButton->setTooltip (TRANS ("Switch between A/B states"));
    copyStateButton->setTooltip (TRANS ("Copy the active state to the inactive one"));

    for (auto* b : { stateAButton.get(), stateBButton.get() })
    {
        // In a radio group a click can only turn a button on, and JUCE turns the other one off.
        // buttonClicked() relies on this to tell which of the two was chosen.
        b->setClickingTogglesState (true);
        b->setRadioGroupId (stateRadioGroupId, juce::dontSendNotification);
    }

    stateAButton->setToggleState (true, juce::dontSendNotification);

    // These four buttons are made by the framework look-and-feel and stay null without one, which
    // is why they are tested for null wherever they are used.
    if (auto* lnf = frameworkLookAndFeel (*this))
    {
        previousPresetButton = lnf->createPreviousPresetButton (*this);
        nextPresetButton = lnf->createNextPresetButton (*this);
        undoButton = lnf->createUndoButton (*this);
        redoButton = lnf->createRedoButton (*this);

        for (auto* b : { previousPresetButton.get(), nextPresetButton.get(), undoButton.get(), redoButton.get() })
        {
            if (b != nullptr)
            {
                addAndMakeVisible (b);
                b->addListener (this);
            }
        }

        if (undoButton != nullptr)
        {
            undoButton->setEnabled (false);
            undoButton->setTooltip (TRANS ("Undo"));
        }

        if (redoButton != nullptr)
        {
            redoButton->setEnabled (false);
            redoButton->setTooltip (TRANS ("Redo"));
        }
    }

    presetDisplayName = presetsPlaceholder();
    presetNameButton = std::make_unique<PresetNameButton> (this, presetDisplayName);
    addAndMakeVisible (presetNameButton.get());
    // The menu opens as the mouse goes down, not when it is released.
    presetNameButton->setTriggeredOnMouseDown (true);
    presetNameButton->animator.attachTo (presetNameButton.get(), nameButtonFadeMs, false);

    rebuildPresetsMenu();

    clipboardMenu.addItem (copyItemId, TRANS ("Copy to clipboard"), true, false);
    clipboardMenu.addItem (pasteItemId, TRANS ("Paste from clipboard"), true, false);

    // The manager replays the current preset to its new listener at once.
    if (presetManager != nullptr)
        presetManager->addListener (this);

    // Comes after the buttons are made, since it colours them, replaces the icon buttons and ends
    // with a layout.
    colourChanged();
    startTimer (timerIntervalMs);
}

PluginHeaderComponent::~PluginHeaderComponent()
{
    stopTimer();

    if (presetManager != nullptr)
        presetManager->removeListener (this);

    undoManager->removeChangeListener (this);
    // Cancelled only once the listeners are removed: a preset report arriving after an earlier
    // cancel would trigger a new update for a header that is being destroyed.
    cancelPendingUpdate();

    presetsMenu.setLookAndFeel (nullptr);
    clipboardMenu.setLookAndFeel (nullptr);
}

//==============================================================================
std::unique_ptr<juce::Button> PluginHeaderComponent::makeLogoButton (const juce::Path& path, bool left)
{
    auto button = createAnimatedDrawableButton (this, path, findColour (headerLogoColourId));
    button->setName (left ? "leftLogoButton" : "rightLogoButton");
    button->onClick = [this, left]
    {
        if (auto& callback = left ? onLeftLogoClicked : onRightLogoClicked)
            callback();
    };
    // An empty shape still gives a button, but a hidden one, so setting an empty path takes the
    // logo away while the pointer stays valid for painting and layout.
    button->setVisible (! path.isEmpty());
    return button;
}

void PluginHeaderComponent::setLeftLogoPath (const juce::Path& path)
{
    // colourChanged() passes the stored path back in to have the logo rebuilt in the new colour;
    // the test avoids assigning the path to itself.
    if (&path != &leftLogoPath)
        leftLogoPath = path;

    leftLogoButton = makeLogoButton (leftLogoPath, true);
    // The new button has no bounds yet, so the bar is laid out again.
    resized();
}

void PluginHeaderComponent::setRightLogoPath (const juce::Path& path)
{
    if (&path != &rightLogoPath)
        rightLogoPath = path;

    rightLogoButton = makeLogoButton (rightLogoPath, false);
    resized();
}

//==============================================================================
void PluginHeaderComponent::lookAndFeelChanged()
{
    // Menus are not components and do not inherit the header's look-and-feel, so it is handed to
    // them whenever it changes.
    presetsMenu.setLookAndFeel (&getLookAndFeel());
    clipboardMenu.setLookAndFeel (&getLookAndFeel());
}

void PluginHeaderComponent::updateUndoRedoButtons()
{
    // isEnabled() is also false when a parent is disabled, so disabling either the name button or
    // the whole header turns undo and redo off, whatever the history holds.
    const auto nameEnabled = presetNameButton != nullptr && presetNameButton->isEnabled();

    if (undoButton != nullptr)
        undoButton->setEnabled (undoManager->canUndo() && nameEnabled);

    if (redoButton != nullptr)
        redoButton->setEnabled (undoManager->canRedo() && nameEnabled);
}

void PluginHeaderComponent::enablementChanged()
{
    updateUndoRedoButtons();
    repaint();
}

void PluginHeaderComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == undoManager)
        updateUndoRedoButtons();
}

void PluginHeaderComponent::paint (juce::Graphics& g)
{
    if (auto* lnf = frameworkLookAndFeel (*this))
        lnf->drawPluginHeaderBackground (g, *this, leftLogoButton.get(), rightLogoButton.get(), presetNameButton.get(),
                                         previousPresetButton.get(), nextPresetButton.get(), undoButton.get(),
                                         redoButton.get());
}

void PluginHeaderComponent::resized()
{
    // Under another look-and-feel nothing is placed, and the children keep the bounds they have.
    if (auto* lnf = frameworkLookAndFeel (*this))
        lnf->layoutPluginHeader (*this, leftLogoButton.get(), rightLogoButton.get(), presetNameButton.get(),
                                 previousPresetButton.get(), nextPresetButton.get(), undoButton.get(), redoButton.get(),
                                 stateAButton.get(), stateBButton.get(), copyStateButton.get(), nullptr);
}

// The colour is part of the button's drawn images, so a new colour needs a new button. Its shape
// is read back from the old button's normal image, which must be a DrawablePath; otherwise the
// path stays empty. The old button is left alive, and the caller destroys it by replacing it.
std::unique_ptr<AnimatedDrawableButton> PluginHeaderComponent::recolourIconButton (juce::Button& old, juce::Colour colour)
{
    old.removeListener (this);

    juce::Path path;

    if (auto* drawableButton = dynamic_cast<juce::DrawableButton*> (&old))
        if (auto* image = dynamic_cast<juce::DrawablePath*> (drawableButton->getNormalImage()))
            path = image->getPath();

    auto button = createAnimatedDrawableButton (this, path, colour);
    button->setClickingTogglesState (old.getClickingTogglesState());
    button->setRadioGroupId (old.getRadioGroupId(), juce::dontSendNotification);
    // Moving the toggle to a new button is not an A/B switch, so no notification is sent. The
    // listener is added only at the end, which keeps this set-up out of buttonClicked().
    button->setToggleState (old.getToggleState(), juce::dontSendNotification);
    button->setTooltip (old.getTooltip());

    // isEnabled() mixes the button's own flag with those of its parents. If the header is
    // disabled, the old button reads as disabled whatever its own flag, and copying that would
    // leave the new one off after the header comes back. The flag is therefore copied only when
    // the parents are enabled; for undo and redo, enablementChanged() works it out again later.
    const auto* parent = old.getParentComponent();
    const auto ancestorsEnabled = parent == nullptr || parent->isEnabled();

    if (! old.isEnabled() && ancestorsEnabled)
        button->setEnabled (false);

    button->setVisible (old.isVisible());
    button->addListener (this);
    return button;
}

void PluginHeaderComponent::replaceIconButton (std::unique_ptr<AnimatedDrawableButton>& button, juce::Colour colour)
{
    // The new button is complete before the assignment destroys the old one, so the reference
    // passed in stays valid throughout the call.
    if (button != nullptr)
        button = recolourIconButton (*button, colour);
}

void PluginHeaderComponent::makeArrows()
{
    auto* lnf = frameworkLookAndFeel (*this);

    if (lnf == nullptr)
        return;

    for (auto* old : { previousPresetButton.get(), nextPresetButton.get() })
        if (old != nullptr)
            old->removeListener (this);

    // timerCallback() shows and hides both arrows together, so the left one speaks for the pair.
    // Carrying its state over keeps a colour change from making hidden arrows appear until the
    // next tick; when there are none yet, they start visible.
    const auto wasVisible = previousPresetButton == nullptr || previousPresetButton->isVisible();
    previousPresetButton = lnf->createPreviousPresetButton (*this);
    nextPresetButton = lnf->createNextPresetButton (*this);

    const auto tooltip = presetNameButton != nullptr ? presetNameButton->getTooltip() : juce::String();

    for (auto* b : { previousPresetButton.get(), nextPresetButton.get() })
    {
        if (b != nullptr)
        {
            b->setTooltip (tooltip);
            addAndMakeVisible (b);
            b->setVisible (wasVisible);
            b->addListener (this);
        }
    }
}

void PluginHeaderComponent::colourChanged()
{
    const auto accent = findColour (barAccentColourId);
    // juce::Component::setColour() calls colourChanged() itself when the value differs, so a new
    // accent runs this method a second time from within. The nested call sets the same value and
    // goes no deeper.
    setColour (juce::TextButton::textColourOnId, accent);

    // The header look-and-feel's menu highlight follows the accent.
    if (auto* headerLookAndFeel = dynamic_cast<PluginHeaderLookAndFeel*> (&getLookAndFeel()))
        headerLookAndFeel->setColour (juce::PopupMenu::highlightedTextColourId, accent);

    if (! leftLogoPath.isEmpty())
        setLeftLogoPath (leftLogoPath);

    if (! rightLogoPath.isEmpty())
        setRightLogoPath (rightLogoPath);

    if (frameworkLookAndFeel (*this) != nullptr)
    {
        // The arrows come new from the look-and-feel, so this has to happen before the block below
        // gives them their background colour.
        makeArrows();

        const auto iconColour = findColour (barIconColourId);
        replaceIconButton (undoButton, iconColour);
        replaceIconButton (redoButton, iconColour);
        replaceIconButton (stateAButton, iconColour);
        replaceIconButton (stateBButton, iconColour);
        replaceIconButton (copyStateButton, iconColour);
    }

    if (presetNameButton != nullptr)
    {
        const auto background = findColour (barBackgroundColourId);
        presetNameButton->setColour (juce::TextButton::textColourOffId, findColour (barTextColourId));
        presetNameButton->setColour (juce::TextButton::buttonOnColourId, background);
        // The name button gets a shade slightly off the bar's background so that it stands out;
        // the arrows get the same shade to match it.
        presetNameButton->setColour (juce::TextButton::buttonColourId, background.contrasting (0.05f));

        for (auto* arrow : { previousPresetButton.get(), nextPresetButton.get() })
            if (arrow != nullptr)
                arrow->setColour (juce::TextButton::buttonColourId, background.contrasting (0.05f));
    }

    repaint();
    // The buttons just made have no bounds until the layout has run.
    resized();
}

//==============================================================================
void PluginHeaderComponent::timerCallback()
{
    // Passing true counts the header's children as well, so the arrows stay while the mouse is
    // over any button of the bar or drags from it. They are hidden when the name button is
    // disabled.
    const auto show = isMouseOverOrDragging (true) && presetNameButton != nullptr && presetNameButton->isEnabled();

    // Acts only when the visibility has to change, so an idle tick causes no repaint. The repaint
    // is needed because the background painting is given these buttons too.
    if (previousPresetButton != nullptr && previousPresetButton->isVisible() != show)
    {
        previousPresetButton->setVisible (show);

        if (nextPresetButton != nullptr)
            nextPresetButton->setVisible (show);

        repaint();
    }
}

void PluginHeaderComponent::buttonClicked (juce::Button* button)
{
    if (button == nullptr)
        return;

    if (button == previousPresetButton.get())
    {
        navigatePresets (presetManager, -1);
    }
    else if (button == nextPresetButton.get())
    {
        navigatePresets (presetManager, +1);
    }
    else if (button == undoButton.get())
    {
        undoManager->undo();
    }
    else if (button == redoButton.get())
    {
        undoManager->redo();
    }
    else if (button == stateAButton.get())
    {
        // Turning one radio button on turns the other off, and JUCE reports that to listeners as a
        // click as well. Only the button that ended up on acts, or one press would be handled
        // twice.
        if (! stateAButton->getToggleState())
            return;

        // Pressing the button of the active state switches to the other one. With A active, a
        // press on A triggers a click on B; that click arrives later, finds A still active, and
        // performs the switch. The flag changes only in the action, so the two buttons do not keep
        // triggering each other.
        if (isStateAActive)
        {
            stateBButton->triggerClick();
        }
        else
        {
            // A new transaction makes the switch an undo step of its own, not merged with edits
            // made before it. perform() takes ownership of the action and runs it at once.
            undoManager->beginNewTransaction();
            undoManager->perform (new SwitchActiveStateAction (this));
        }
    }
    else if (button == stateBButton.get())
    {
        if (! stateBButton->getToggleState())
            return;

        if (isStateAActive)
        {
            undoManager->beginNewTransaction();
            undoManager->perform (new SwitchActiveStateAction (this));
        }
        else
        {
            stateAButton->triggerClick();
        }
    }
    else if (button == copyStateButton.get())
    {
        if (stateAButton->getToggleState())
            stateBxml = stateAxml;
        else
            stateAxml = stateBxml;

        // The copy keeps the slot's own tag.
        stateAxml.setTagName ("stateAxml");
        stateBxml.setTagName ("stateBxml");
    }
}

//==============================================================================
void PluginHeaderComponent::switchActiveState()
{
    if (presetManager == nullptr)
        return;

    const auto wasA = isStateAActive;
    isStateAActive = ! isStateAActive;

    // Both slots are chosen from the old value of the flag, which has already been flipped by now.
    auto& leaving = wasA ? stateAxml : stateBxml;
    auto& entering = wasA ? stateBxml : stateAxml;

    // The slot is emptied first so that the new snapshot does not add to the one stored the last
    // time this state was left.
    leaving.deleteAllChildElements();
    presetManager->writeLastPresetElement (leaving);

    // An empty slot restores nothing. On the first switch from A to B, A is stored and the current
    // settings simply carry on as B; switching back stores B and restores A.
    if (entering.getNumChildElements() > 0)
        presetManager->restoreState (entering, juce::File());

    // The buttons are set here because undo and redo switch without a click. A notification would
    // lead back to buttonClicked() and start another switch.
    stateAButton->setToggleState (isStateAActive, juce::dontSendNotification);
    stateBButton->setToggleState (! isStateAActive, juce::dontSendNotification);
}

//==============================================================================
juce::String PluginHeaderComponent::getPresetDisplayName() const
{
    // A preset report on another thread may be changing the strings, so a copy is taken under the
    // lock. The other two getters follow the same rule.
    const juce::ScopedLock guard (stringsLock);
    return presetDisplayName;
}

juce::String PluginHeaderComponent::getCurrentPresetPath() const
{
    const juce::ScopedLock guard (stringsLock);
    return currentPresetPath;
}

bool PluginHeaderComponent::getCanSavePreset() const
{
    const juce::ScopedLock guard (stringsLock);
    return canSavePreset;
}

void PluginHeaderComponent::requestMenuRebuild()
{
    // On the message thread the menu is rebuilt at once; from another thread the rebuild
    // waits for the update, so that it never runs while the message thread uses the menu.
    if (onMessageThread())
    {
        rebuildPresetsMenu();
    }
    else
    {
        // The flag is set before the update is triggered, so that update is bound to see it.
        // Several requests made before it runs end in one rebuild.
        menuRebuildPending = true;
        triggerAsyncUpdate();
    }
}

void PluginHeaderComponent::presetSaved (PresetFileManager* manager, const juce::File&, const juce::String&)
{
    if (isOurs (manager))
        requestMenuRebuild();
}

void PluginHeaderComponent::presetLoaded (PresetFileManager* manager, const juce::File& file, const juce::String& name)
{
    if (! isOurs (manager))
        return;

    // Only files of the user's folder may be overwritten in place: saving refuses any other.
    const auto path = file.getFullPathName();
    // A preset without a file, such as a restored state, has an empty path and cannot be saved in
    // place. An unset designers folder is an empty File and is left out of the test. The result
    // decides whether "Save" is enabled in the menu.
    const auto savable = path.isNotEmpty() && ! file.isAChildOf (manager->factoryFolder)
                         && ! (manager->designersFolder != juce::File() && file.isAChildOf (manager->designersFolder))
                         && manager->isInsideUserFolder (file);

    {
        // The four values change under one lock, so a reader never finds the new name together
        // with the old path.
        const juce::ScopedLock guard (stringsLock);
        presetDisplayName = name;
        modifiedMarkShown = false;
        currentPresetPath = path;
        canSavePreset = savable;
    }

    // The button text and tooltip are set in handleAsyncUpdate(), so it is triggered on the
    // message thread too. The values are stored before this point because the rebuild reads the
    // new save flag.
    triggerAsyncUpdate();
    requestMenuRebuild();
}

void PluginHeaderComponent::factoryPresetsListChanged (PresetFileManager*)
{
    requestMenuRebuild();
}

void PluginHeaderComponent::designersPresetsListChanged (PresetFileManager*)
{
    requestMenuRebuild();
}

void PluginHeaderComponent::userPresetsListChanged (PresetFileManager*)
{
    requestMenuRebuild();
}

void PluginHeaderComponent::presetRenamed (PresetFileManager* manager, const juce::File&, const juce::File&)
{
    if (isOurs (manager))
        requestMenuRebuild();
}

void PluginHeaderComponent::presetFileRemoved (PresetFileManager* manager, const juce::File& file)
{
    // A removed file takes the same path as a deleted preset: if it was the current one, the
    // header forgets it.
    presetDeleted (manager, file, file.getFileNameWithoutExtension());
}

void PluginHeaderComponent::forgetCurrentPreset()
{
    {
        // The lock covers only the stored values and is released before the button is touched, so
        // no component work happens while another thread waits for it.
        const juce::ScopedLock guard (stringsLock);
        presetDisplayName = presetsPlaceholder();
        modifiedMarkShown = false;
        currentPresetPath.clear();
        canSavePreset = false;
    }

    // On the message thread the button changes at once; elsewhere it must not be touched, and the
    // async update does it. That update is triggered in both cases, since it also clears the
    // tooltip.
    if (onMessageThread() && presetNameButton != nullptr && presetNameButton->getButtonText() != presetsPlaceholder())
    {
        presetNameButton->setButtonText (presetsPlaceholder());
        presetNameButton->repaint();
    }

    triggerAsyncUpdate();
}

void PluginHeaderComponent::presetDeleted (PresetFileManager* manager, const juce::File& file, const juce::String&)
{
    if (! isOurs (manager))
        return;

    // Deleting a preset other than the current one only changes the menu. The current one is
    // forgotten before the rebuild, so that "Save" comes out disabled.
    if (file.getFullPathName() == getCurrentPresetPath())
        forgetCurrentPreset();

    requestMenuRebuild();
}

void PluginHeaderComponent::bankCreated (PresetFileManager* manager, const juce::File&)
{
    if (isOurs (manager))
        requestMenuRebuild();
}

void PluginHeaderComponent::presetDirtyChanged (PresetFileManager* manager, const juce::File& file, bool modified)
{
    if (! isOurs (manager))
        return;

    bool changed = false;

    {
        const juce::ScopedLock guard (stringsLock);

        // A report about a file that is not current is ignored. Two empty paths do match, but then
        // no mark is added, because there is no file to compare with.
        if (file.getFullPathName() != currentPresetPath)
            return;

        // The mark is the bar's own " *": a preset whose name itself ends with "*" keeps its
        // name, and gets the mark like any other.
        if (modified)
        {
            if (! modifiedMarkShown && currentPresetPath.isNotEmpty())
            {
                // The flag keeps repeated reports from adding a second mark: "Bass" becomes "Bass
                // *" and stays so until the preset is clean again.
                presetDisplayName << " *";
                modifiedMarkShown = true;
                changed = true;
            }
        }
        else if (modifiedMarkShown)
        {
            // Takes off exactly the two characters of " *", so "Bass *" is "Bass" again. The flag
            // guarantees that they are there, as each new name resets it.
            presetDisplayName = presetDisplayName.dropLastCharacters (2);
            modifiedMarkShown = false;
            changed = true;
        }
    }

    if (changed)
        triggerAsyncUpdate();
}

//==============================================================================
juce::String PluginHeaderComponent::readDescriptionOf (const juce::String& path) const
{
    // juce::File expects an absolute path, so any other string is turned away before a File is
    // made. Every failure from here on gives an empty description, which means no tooltip.
    if (presetManager == nullptr || path.isEmpty() || ! juce::File::isAbsolutePath (path))
        return {};

    const juce::File file (path);

    if (! presetManager->isValidPresetFile (file))
        return {};

    if (auto xml = juce::parseXML (file))
        return presetManager->readDescription (*xml);

    return {};
}

void PluginHeaderComponent::handleAsyncUpdate()
{
    // Reads and clears the flag in one step, before the rebuild. A request that comes in during
    // the rebuild sets it again and triggers another update, so none is lost.
    if (menuRebuildPending.exchange (false))
        rebuildPresetsMenu();

    juce::String name, path;

    {
        // Copies are taken so that the file reading and the component calls below run without the
        // lock.
        const juce::ScopedLock guard (stringsLock);
        name = presetDisplayName;
        path = currentPresetPath;
    }

    if (presetNameButton == nullptr)
        return;

    if (presetNameButton->getButtonText() != name)
    {
        presetNameButton->setButtonText (name);
        presetNameButton->repaint();
    }

    // Line breaks become two spaces to keep the tooltip on one line. A preset "Bass" described as
    // "Warm" gives "**Bass** : Warm"; without a description the tooltip is empty.
    const auto description = readDescriptionOf (path).replace ("\r\n", "  ");
    const auto tooltip = description.isNotEmpty() ? "**" + name + "** : " + description : juce::String();

    for (auto* b : { static_cast<juce::Button*> (previousPresetButton.get()),
                     static_cast<juce::Button*> (nextPresetButton.get()),
                     static_cast<juce::Button*> (presetNameButton.get()) })
        if (b != nullptr)
            b->setTooltip (tooltip);
}

//==============================================================================
juce::String PluginHeaderComponent::findNavigationTarget (PresetFileManager& manager, int step)
{
    // The index in this array is the family number used below: 0 for user, 1 for factory, 2 for
    // designers. Stepping past either end of a list moves round this ring.
    const juce::StringArray lists[3] = { manager.userPresets(), manager.factoryPresets(), manager.designersPresets() };

    // At least one list has entries after this test. The two loops below have no end condition and
    // depend on it.
    if (lists[0].isEmpty() && lists[1].isEmpty() && lists[2].isEmpty())
        return {};

    const auto current = manager.currentFile();
    const auto currentPath = current.getFullPathName();

    // Family 0 also takes a current file that lies in none of the folders, as well as the case of
    // no current file.
    int family = 0;

    if (currentPath.isNotEmpty() && current.isAChildOf (manager.factoryFolder))
        family = 1;
    else if (currentPath.isNotEmpty() && manager.designersFolder != juce::File() && current.isAChildOf (manager.designersFolder))
        family = 2;

    const auto index = (family == 0 && lists[0].isEmpty()) ? -1 : lists[family].indexOf (currentPath);

    if (index >= 0)
    {
        const auto j = index + step;

        if (j < 0)
        {
            // Adding 2 modulo 3 goes one family back. Before the first user preset comes the last
            // designers preset, then the last factory one if that list is empty, and at last the
            // end of the user list itself.
            for (int f = (family + 2) % 3;; f = (f + 2) % 3)
                if (! lists[f].isEmpty())
                    return lists[f][lists[f].size() - 1];
        }

        if (j >= lists[family].size())
        {
            // Past the last user preset comes the first factory preset, then the first designers
            // one. If both lists are empty, the user list starts over.
            for (int f = (family + 1) % 3;; f = (f + 1) % 3)
                if (! lists[f].isEmpty())
                    return lists[f][0];
        }

        return lists[family][j];
    }

    // A current file that its family's list does not hold leads to the first entry of that family,
    // whichever way the step goes. If that list is empty there is no target, and the current
    // preset stays.
    if (currentPath.isNotEmpty())
        return lists[family].isEmpty() ? juce::String() : lists[family][0];

    // With no current file the direction does not matter either: the first factory preset is
    // taken, then designers, then user.
    for (auto f : { 1, 2, 0 })
        if (! lists[f].isEmpty())
            return lists[f][0];

    return {};
}

void PluginHeaderComponent::navigatePresets (PresetFileManager* manager, int step)
{
    if (manager == nullptr)
        return;

    const auto target = findNavigationTarget (*manager, step);

    if (target.isNotEmpty() && juce::File::isAbsolutePath (target))
        manager->loadPresetFile (juce::File (target), manager->getUndoManager());
}

//==============================================================================
juce::File PluginHeaderComponent::getInitPresetFile (PresetFileManager* manager)
{
    if (manager == nullptr || manager->factoryFolder == juce::File())
        return {};

    // The extension is appended as it stands, so it has to bring its own dot.
    return manager->factoryFolder.getChildFile ("init" + manager->extension);
}

bool PluginHeaderComponent::folderContainsFiles (const juce::File& folder, const juce::String& wildcard)
{
    return PresetFolderScanner::folderContainsFiles (folder, wildcard);
}

void PluginHeaderComponent::addFolderToPresetsMenu (PresetFileManager* manager, juce::PopupMenu& menu,
                                                    const juce::File& folder, int& nextId, juce::StringArray& paths)
{
    if (manager == nullptr)
        return;

    // The init preset has an entry of its own at the top of the menu, so it is left out of the
    // folder lists.
    const auto initFile = getInitPresetFile (manager);
    const auto current = manager->currentFile();
    const auto wildcard = "*" + manager->extension;

    juce::Array<juce::File> children;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*",
                                                            juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles))
        children.add (entry.getFile());

    // The directory iterator promises no order. Sorting also fixes the order in which ids are
    // handed out, with files and sub-folders mixed.
    std::sort (children.begin(), children.end(), [] (const juce::File& a, const juce::File& b)
               { return PresetFolders::compareInNaturalOrder (a.getFullPathName(), b.getFullPathName()) < 0; });

    for (const auto& child : children)
    {
        if (child.isDirectory())
        {
            // A folder with no presets would only give an empty sub-menu.
            if (! folderContainsFiles (child, wildcard))
                continue;

            juce::PopupMenu subMenu;
            // The counter and the path list are shared by reference through the recursion, so ids
            // run on without gaps across sub-menus.
            addFolderToPresetsMenu (manager, subMenu, child, nextId, paths);
            // The sub-menu is ticked when the current preset lies somewhere below it, which marks
            // the way down to the ticked item.
            menu.addSubMenu (child.getFileName(), subMenu, true, nullptr, current.isAChildOf (child));
        }
        else if (manager->isValidPresetFile (child) && child.getFullPathName() != initFile.getFullPathName())
        {
            menu.addItem (nextId, child.getFileNameWithoutExtension(), true,
                          child.getFullPathName() == current.getFullPathName());
            // Each id is matched by exactly one path, added in the same order.
            // presetsMenuItemChosen() finds the file by position alone, so an item without a path,
            // or a path without an item, would make later choices load the wrong preset.
            paths.add (child.getFullPathName());
            ++nextId;
        }
    }
}

void PluginHeaderComponent::rebuildPresetsMenu()
{
    jassert (onMessageThread());

    presetsMenu.clear();
    presetsMenu.addItem (saveItemId, TRANS ("Save"), getCanSavePreset(), false);
    presetsMenu.addItem (saveAsItemId, TRANS ("Save as") + "...", true, false);

    int items = 2;

    if (presetManager != nullptr && presetManager->isValidPresetFile (getInitPresetFile (presetManager)))
    {
        hasInitPreset = true;
        presetsMenu.addSeparator();
        presetsMenu.addItem (initItemId, TRANS ("Init"), true, false);
        ++items;
    }
    else
    {
        hasInitPreset = false;
    }

    presetsMenu.addSeparator();
    presetsMenu.addItem (browseItemId, TRANS ("Browse") + "...", true, false);
    presetsMenu.addItem (freezerItemId, TRANS ("Freezer") + "...", true, false);
    items += 2;

    // The first preset id follows the fixed entries: 6 with an Init entry, 5 without.
    // presetsMenuItemChosen() turns ids back into positions by subtracting initItemId, which has
    // to be 5 for this to fit. A new fixed entry must be counted here and allowed for there.
    nextPresetItemId = items + 1;
    // Cleared before the early return, so that no paths from an earlier build stay behind.
    presetItemPaths.clear();

    if (presetManager == nullptr)
        return;

    const auto wildcard = "*" + presetManager->extension;
    const std::pair<juce::File, const char*> families[] = { { presetManager->userFolder, "USER Presets:" },
                                                            { presetManager->factoryFolder, "FACTORY Presets:" },
                                                            { presetManager->designersFolder, "DESIGNERS Presets:" } };

    for (const auto& [folder, title] : families)
    {
        // An unset folder, or one without presets, gets no section title either.
        if (folder == juce::File() || ! folderContainsFiles (folder, wildcard))
            continue;

        presetsMenu.addSectionHeader (title);
        addFolderToPresetsMenu (presetManager, presetsMenu, folder, nextPresetItemId, presetItemPaths);
    }
}

//==============================================================================
void PluginHeaderComponent::showPresetWindow (PresetWindow window, const juce::String& path)
{
    // The callback hears of each request, and the editor's window is opened as well if there is a
    // windows holder.
    if (onPresetWindowRequested)
        onPresetWindowRequested (window, path);

    auto* holder = editor != nullptr ? editor->windowsHolder.get() : nullptr;

    if (holder == nullptr)
        return;

    switch (window)
    {
        case PresetWindow::confirmSave:
            if (auto* confirm = holder->confirmSaveWindow.get())
            {
                // The holder gets the path before the window appears, so the file to be
                // overwritten is settled when the question is asked.
                holder->pendingSavePath = path;

                // The window is a child of the editor: it is placed in the editor's own
                // coordinates, centred across, a fifth of the way down.
                const auto area = editor->getLocalBounds();
                // In an editor of 800 by 500 a window 300 wide goes to x = 400 - 150 = 250 and y =
                // 100.
                confirm->setTopLeftPosition (juce::roundToInt (area.getX() + area.getWidth() * 0.5)
                                                 - juce::roundToInt (confirm->getWidth() * 0.5),
                                             juce::roundToInt (area.getY() + area.getHeight() * 0.2));

                // A set ratio sizes the window from the editor and keeps the corner just set: a
                // width ratio of 0.5 in an editor 800 wide gives 400. The four false flags say
                // that no edge is being dragged; a constrainer, if there is one, may still limit
                // the size.
                if (const auto ratio = holder->confirmWindowRatio; ratio.isSet())
                {
                    const juce::Rectangle<int> sized (confirm->getX(), confirm->getY(), (int) (ratio.width * (float) area.getWidth()),
                                                      (int) (ratio.height * (float) area.getHeight()));

                    if (auto* constrainer = confirm->getConstrainer())
                        constrainer->setBoundsForComponent (confirm, sized, false, false, false, false);
                    else
                        confirm->setBounds (sized);
                }

                confirm->showWindow (true);
            }
            break;
        case PresetWindow::savePreset:
            holder->showSavePresetWindow();
            break;
        case PresetWindow::presetsBrowser:
            holder->showPresetsBrowserWindow();
            break;
        case PresetWindow::freezer:
            holder->showFreezerWindow();
            break;
    }
}

void PluginHeaderComponent::presetsMenuItemChosen (int result, PluginHeaderComponent* header)
{
    // Zero means that the menu was closed without a choice. The header is null when it was deleted
    // while the menu was open.
    if (result == 0 || header == nullptr)
        return;

    // The header may also have been taken out of its editor in the meantime; the choice is then
    // dropped.
    if (header->findParentComponentOfClass<PluginEditor>() == nullptr)
        return;

    auto* manager = header->presetManager;

    switch (result)
    {
        case saveItemId:
            header->showPresetWindow (PresetWindow::confirmSave, header->getCurrentPresetPath());
            return;
        case saveAsItemId:
            header->showPresetWindow (PresetWindow::savePreset, {});
            return;
        case browseItemId:
            header->showPresetWindow (PresetWindow::presetsBrowser, {});
            return;
        case freezerItemId:
            header->showPresetWindow (PresetWindow::freezer, {});
            return;
        default:
            break;
    }

    // The window entries above work without a preset manager; loading does not.
    if (manager == nullptr)
        return;

    // Without an Init entry this same id belongs to the first preset in the list, so the flag has
    // to be tested along with it.
    if (result == initItemId && header->hasInitPreset)
    {
        manager->loadPresetFile (getInitPresetFile (manager), header->undoManager);
        return;
    }

    // Turns the id into a position in presetItemPaths. With an Init entry, 7 gives 7 - 5 - 1 = 1,
    // the second preset; without one it gives 2, the third. A position out of range gives an empty
    // path, and nothing is loaded.
    const auto k = result - initItemId - (header->hasInitPreset ? 1 : 0);
    const auto path = juce::isPositiveAndBelow (k, header->presetItemPaths.size()) ? header->presetItemPaths[k] : juce::String();

    if (path.isNotEmpty() && juce::File::isAbsolutePath (path))
        manager->loadPresetFile (juce::File (path), header->undoManager);
}

//==============================================================================
juce::String PluginHeaderComponent::createClipboardText() const
{
    if (presetManager == nullptr)
        return {};

    // The plugin's name becomes the root tag, and an XML name cannot hold spaces: "My Synth-2"
    // gives "MySynth2". pasteClipboardText() compares this tag with the manager's product
    // identifier, ignoring case, so the two have to agree for a copied text to be taken back.
    const auto tag = processor->getName().removeCharacters (" _-:");

    if (tag.isEmpty())
        return {};

    juce::XmlElement root (tag);

    if (const auto author = presetManager->author(); author.isNotEmpty())
        root.setAttribute ("author", author);

    if (const auto description = presetManager->description(); description.isNotEmpty())
        root.setAttribute ("description", description);

    // The managed states only: the reference to the current file stays out.
    juce::XmlElement states ("states");
    // The states are written to a temporary element first so that the file reference can be
    // filtered out.
    presetManager->writeLastPresetElement (states);

    for (auto* child : states.getChildIterator())
        if (! child->hasTagName (PresetFileManager::lastPresetTag))
            root.addChildElement (new juce::XmlElement (*child));

    return root.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}

bool PluginHeaderComponent::pasteClipboardText (const juce::String& text)
{
    if (presetManager == nullptr || text.isEmpty())
        return false;

    auto xml = juce::parseXML (text);

    // Text that is not XML, or that belongs to another product, is refused before anything is
    // changed.
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (presetManager->getProductIdentifier()))
        return false;

    // Copy never writes a reference to a preset file: one in pasted text is dropped, so that a
    // paste can never make a file current (which "Save" would then overwrite).
    juce::Array<juce::XmlElement*> references;

    // The references are collected first and removed afterwards, because removing a child during
    // the loop would break the iteration over the linked children.
    for (auto* child : xml->getChildIterator())
        if (isReferenceTag (child->getTagName()))
            references.add (child);

    for (auto* reference : references)
        xml->removeChildElement (reference, true);

    // The empty File means that the restored state comes from no preset file.
    presetManager->restoreState (*xml, juce::File());
    return true;
}

void PluginHeaderComponent::clipboardMenuItemChosen (int result, PluginHeaderComponent* header)
{
    if (header == nullptr)
        return;

    if (result == copyItemId)
    {
        const auto text = header->createClipboardText();

        // An empty text is not copied, so the clipboard keeps what it held.
        if (text.isNotEmpty())
            juce::SystemClipboard::copyTextToClipboard (text);
    }
    else if (result == pasteItemId)
    {
        // The clipboard may hold anything; pasteClipboardText() does the checking, and a text it
        // refuses changes nothing.
        header->pasteClipboardText (juce::SystemClipboard::getTextFromClipboard());
    }
}

} // namespace brevin
