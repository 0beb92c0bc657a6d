/*
 * Builds and runs the editor's MIDI bar: three icon buttons, a button that opens the MIDI preset
 * menu, a MIDI-learn mode and a confirmation before the current preset is rewritten. Clicks and
 * menu choices go out to the processor, the preset manager or the bar's hooks, and the resulting
 * changes come back as listener callbacks that update buttons and menu. Callbacks on another
 * thread only set a pending flag; handleAsyncUpdate then rereads the state on the message thread
 * and passes it through the same methods. What is visible follows from the MIDI toggle's state and
 * learnActive, so both must be set before updateVisibility runs.
 */
#include "framework/editor/PluginFooterComponent.h"

#include "framework/editor/PluginEditor.h"
#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinLookAndFeel.h"
#include "framework/model/PresetFileManager.h"
#include "framework/model/PresetFolderScanner.h"

namespace brevin
{

namespace
{
bool isMessageThread()
{
    // Also false while no message manager exists, so a callback arriving then is deferred instead
    // of touching components.
    return juce::MessageManager::existsAndIsCurrentThread();
}

/** A line stroked with round ends, added to the icon (filled by the non-zero rule). */
void addStroke (juce::Path& icon, juce::Point<float> from, juce::Point<float> to, float thickness)
{
    juce::Path line;
    line.startNewSubPath (from);
    line.lineTo (to);
    juce::Path stroked;
    juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (stroked, line);
    icon.addPath (stroked);
}

void addRing (juce::Path& icon, juce::Rectangle<float> area, float thickness)
{
    juce::Path circle;
    circle.addEllipse (area);
    juce::Path stroked;
    // The stroke is centred on the ellipse, so half the thickness lies outside the area: 0.06 to
    // 0.94 with a thickness of 0.1 reaches from 0.01 to 0.99 and stays inside the unit square.
    juce::PathStrokeType (thickness).createStrokedPath (stroked, circle);
    icon.addPath (stroked);
}

juce::Point<float> onCircle (float radius, float angle)
{
    // Angles run clockwise from the top because y grows downwards: angle 0 with radius 0.27 gives
    // (0.5, 0.23), 90 degrees gives (0.77, 0.5).
    return { 0.5f + radius * std::sin (angle), 0.5f - radius * std::cos (angle) };
}

juce::Colour contrastingBarColour (juce::Component& footer)
{
    // Overlays 5% black on a light bar or 5% white on a dark one, so the buttons stand out
    // slightly whatever the bar's colour is.
    return footer.findColour (barBackgroundColourId).contrasting (0.05f);
}

/** Icons are drawn in a unit square and kept 100 units wide, so that the 1-unit outline of a
    button's down image stays a thin line. */
juce::Path iconSized (juce::Path icon)
{
    icon.applyTransform (juce::AffineTransform::scale (100.0f));
    return icon;
}

/** The bar's buttons never take the keyboard focus: the editor closes its menus and call-outs
    when it loses the focus, also to one of its children. */
void keepFocusAway (juce::Button& button)
{
    button.setWantsKeyboardFocus (false);
    button.setMouseClickGrabsKeyboardFocus (false);
}

juce::File fileOf (const juce::String& path)
{
    // juce::File expects an absolute path, so an empty or relative string becomes the empty File,
    // which the callers test for before they load or save.
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}
} // namespace

//==============================================================================
juce::Path PluginFooterComponent::createMidiIcon()
{
    // A MIDI socket: the ring, its key notch at the top and five pins on a half circle.
    juce::Path icon;
    addRing (icon, { 0.06f, 0.06f, 0.88f, 0.88f }, 0.1f);
    // Starts at 0.1, just above the ring's inner edge at 0.11, so the notch joins the ring without
    // a gap.
    icon.addRectangle (0.44f, 0.1f, 0.12f, 0.12f);

    for (int pin = 0; pin < 5; ++pin)
    {
        // The pins sit at 90, 135, 180, 225 and 270 degrees: from the right through the bottom to
        // the left, leaving the top free for the notch.
        const auto angle = juce::degreesToRadians (90.0f + 45.0f * (float) pin);
        const auto centre = onCircle (0.27f, angle);
        icon.addEllipse (centre.x - 0.065f, centre.y - 0.065f, 0.13f, 0.13f);
    }

    return iconSized (icon);
}

juce::Path PluginFooterComponent::createFreezeIcon()
{
    // A snowflake: three crossing arms, each end with a small fork.
    juce::Path icon;

    for (int arm = 0; arm < 6; ++arm)
    {
        // Six half arms 60 degrees apart start at the centre; opposite ones join into the three
        // crossing arms.
        const auto angle = juce::MathConstants<float>::pi / 3.0f * (float) arm;
        addStroke (icon, { 0.5f, 0.5f }, onCircle (0.44f, angle), 0.08f);

        const auto forkBase = onCircle (0.27f, angle);
        const auto forkAngle = juce::MathConstants<float>::pi / 4.0f;
        // Both fork strokes point outwards, 45 degrees to either side of the arm. For the arm
        // pointing up, the base (0.5, 0.23) plus (-0.099, -0.099) puts the left tip at about
        // (0.401, 0.131).
        const juce::Point<float> along (0.14f * std::sin (angle - forkAngle), -0.14f * std::cos (angle - forkAngle));
        const juce::Point<float> across (0.14f * std::sin (angle + forkAngle), -0.14f * std::cos (angle + forkAngle));
        addStroke (icon, forkBase, forkBase + along, 0.07f);
        addStroke (icon, forkBase, forkBase + across, 0.07f);
    }

    return iconSized (icon);
}

juce::Path PluginFooterComponent::createPreferencesIcon()
{
    // A gear: a thick ring with eight teeth.
    juce::Path icon;
    addRing (icon, { 0.24f, 0.24f, 0.52f, 0.52f }, 0.2f);

    for (int tooth = 0; tooth < 8; ++tooth)
    {
        const auto angle = juce::MathConstants<float>::pi / 4.0f * (float) tooth;
        juce::Path t;
        // The tooth is built around the origin, pointing up, so that the rotation below turns it
        // about the gear's centre before it is moved there. It spans radius 0.27 to 0.47 and the
        // ring 0.16 to 0.36, so the two overlap by 0.09.
        t.addRoundedRectangle (-0.08f, -0.47f, 0.16f, 0.2f, 0.03f);
        icon.addPath (t, juce::AffineTransform::rotation (angle).translated (0.5f, 0.5f));
    }

    return iconSized (icon);
}

//==============================================================================
PluginFooterComponent::PluginFooterComponent (PluginEditor& editorToUse, PluginProcessor& processorToUse)
    : processor (&processorToUse),
      editor (&editorToUse),
      midiManager (processorToUse.midiPresetsManager.get())
{
    addAndMakeVisible (tooltipStrip);

    midiToggleButton = createAnimatedDrawableButtonFromPath (this, createMidiIcon());
    addAndMakeVisible (*midiToggleButton);
    midiToggleButton->setClickingTogglesState (true);
    // Set silently and before the listener is added: showing the processor's present state must
    // not count as a click.
    midiToggleButton->setToggleState (processor->isMidiEnabled(), juce::dontSendNotification);
    midiToggleButton->addListener (this);
    updateToggleTooltip();

    freezeButton = createAnimatedDrawableButtonFromPath (this, createFreezeIcon());
    freezeButton->setTooltip (TRANS ("Freeze Parameters") + "...");
    addAndMakeVisible (*freezeButton);
    freezeButton->addListener (this);

    preferencesButton = createAnimatedDrawableButtonFromPath (this, createPreferencesIcon());
    preferencesButton->setTooltip (TRANS ("Preferences") + "...");
    addAndMakeVisible (*preferencesButton);
    preferencesButton->addListener (this);

    midiDisplayText = "MIDI...";
    midiPresetButton = std::make_unique<juce::TextButton> (midiDisplayText);
    // Added hidden, like the learn indicator below; updateVisibility decides which of the two
    // shows.
    addChildComponent (*midiPresetButton);
    midiPresetButton->addListener (this);

    midiLearnIndicator = std::make_unique<juce::TextButton> (TRANS ("Stop Midi Learn"));
    addChildComponent (*midiLearnIndicator);
    midiLearnIndicator->addListener (this);

    for (auto* button : { (juce::Button*) midiToggleButton.get(), (juce::Button*) freezeButton.get(),
                          (juce::Button*) preferencesButton.get(), (juce::Button*) midiPresetButton.get(),
                          (juce::Button*) midiLearnIndicator.get() })
        keepFocusAway (*button);

    updateMidiMenu();

    // The first button is "cancel" and the second "ok"; confirmDialogButtonClicked relies on this
    // order to decide whether to save.
    confirmDialog = std::make_unique<ConfirmDialogComponent> (TRANS ("Update midi preset with current mapping") + "?",
                                                              TRANS ("cancel"), TRANS ("ok"));
    confirmDialog->addListener (this);

    // The confirmation lives inside the editor, hidden until "Save" asks; at least 130 pixels of
    // its height and 300 of its width stay inside the editor.
    confirmWindow = std::make_unique<NonModalTopWindow> (TRANS ("Save Preset"), juce::Colour (0xFFD3D3D3), confirmDialog.get(),
                                                         editor, true, editor);
    confirmWindow->setTitleBarButtonsRequired (0, false);
    // The order is top, left, bottom, right. The amounts equal the window's own size set below, so
    // it cannot be dragged even partly out of the editor.
    confirmConstrainer.setMinimumOnscreenAmounts (confirmWindowHeight, confirmWindowWidth, confirmWindowHeight,
                                                  confirmWindowWidth);
    confirmWindow->setConstrainer (&confirmConstrainer);
    confirmWindow->setSize (confirmWindowWidth, confirmWindowHeight);
    editor->addChildComponent (*confirmWindow);

    // Comes after the buttons and the menu are built, because the manager's callbacks set the
    // preset button's text and rebuild the menu.
    if (midiManager != nullptr)
        midiManager->addListener (this); // replays the current MIDI preset at once

    colourChanged();

    // Registered before the state is read below, so a change made in between still arrives as a
    // callback instead of being lost.
    processor->addListener (this);
    isMidiEnabledChanged (processor, processor->isMidiEnabled());
    midiChannel = processor->ccMidiChan();
    // Built again because the menu's channel tick depends on midiChannel, which has only now been
    // taken from the processor.
    updateMidiMenu();

    updateVisibility();
    setOpaque (true);
}

PluginFooterComponent::~PluginFooterComponent()
{
    // The processor outlives the bar, so each listener registration made in the constructor has to
    // be undone in this destructor.
    processor->removeListener (this);
    stopTimer();
    cancelPendingUpdate();

    for (auto* button : { (juce::Button*) midiToggleButton.get(), (juce::Button*) freezeButton.get(),
                          (juce::Button*) preferencesButton.get(), (juce::Button*) midiPresetButton.get(),
                          (juce::Button*) midiLearnIndicator.get() })
        button->removeListener (this);

    if (midiManager != nullptr)
        midiManager->removeListener (this);

    confirmDialog->removeListener (this);
    // The window refers to confirmConstrainer and shows confirmDialog without owning the
    // constrainer, so it is detached and then deleted here while both members still exist.
    confirmWindow->setConstrainer (nullptr);
    confirmWindow.reset();
}

//==============================================================================
void PluginFooterComponent::paint (juce::Graphics& g)
{
    // Drawing and layout are left to the look-and-feel. With one that is not a BrevinLookAndFeel
    // nothing is drawn here, and resized() leaves the children's bounds alone.
    if (auto* lnf = dynamic_cast<BrevinLookAndFeel*> (&getLookAndFeel()))
        lnf->drawPluginFooterBackground (g, *this, *midiPresetButton, *midiLearnIndicator);
}

void PluginFooterComponent::resized()
{
    if (auto* lnf = dynamic_cast<BrevinLookAndFeel*> (&getLookAndFeel()))
        lnf->layoutPluginFooter (*this, tooltipStrip, *midiToggleButton, *midiPresetButton, *midiLearnIndicator,
                                 *freezeButton, *preferencesButton);
}

void PluginFooterComponent::lookAndFeelChanged()
{
    // A PopupMenu is not a component and inherits nothing from the bar, so it has to be handed the
    // look-and-feel at each change.
    midiMenu.setLookAndFeel (&getLookAndFeel());

    // The buttons copy their colours from the bar: a new look-and-feel brings new ones.
    colourChanged();
}

void PluginFooterComponent::enablementChanged()
{
    repaint();
}

void PluginFooterComponent::colourChanged()
{
    // Setting the bar's own colour below calls this again.
    if (rebuildingColours)
        return;

    const juce::ScopedValueSetter<bool> guard (rebuildingColours, true);

    setColour (juce::TextButton::textColourOnId, findColour (barAccentColourId));

    for (auto* button : { midiPresetButton.get(), midiLearnIndicator.get() })
    {
        button->setColour (juce::TextButton::textColourOffId, findColour (barTextColourId));
        button->setColour (juce::TextButton::buttonColourId, contrastingBarColour (*this));
        button->setColour (juce::TextButton::buttonOnColourId, findColour (barBackgroundColourId));
    }

    // Replaces the three icon buttons with new objects, so a pointer to one of them must not be
    // kept across a colour or look-and-feel change.
    rebuildIconButtons();
    // Has to follow the rebuild, which makes each new button visible: without this the MIDI toggle
    // would show even when the processor has no parameters.
    updateVisibility();

    repaint();
    resized();
}

void PluginFooterComponent::rebuildIconButtons()
{
    const auto rebuild = [this] (std::unique_ptr<AnimatedDrawableButton>& button, const juce::Path& icon)
    {
        // Made while the old button still exists, since it is built from it; the move assignment
        // below then deletes the old one, which takes itself out of the bar.
        auto replacement = makeAnimatedPathButton (*button, this, icon);
        button->removeListener (this);
        // Keeps the buttons disabled when the colours change during MIDI learn.
        replacement->setEnabled (button->isEnabled());
        keepFocusAway (*replacement);
        button = std::move (replacement);
        addAndMakeVisible (*button);
        button->addListener (this);
        button->setColour (juce::TextButton::buttonColourId, contrastingBarColour (*this));
    };

    rebuild (midiToggleButton, createMidiIcon());
    rebuild (freezeButton, createFreezeIcon());
    rebuild (preferencesButton, createPreferencesIcon());
}

bool PluginFooterComponent::hasParameters() const
{
    return ! processor->paramSet.params.isEmpty();
}

void PluginFooterComponent::updateVisibility()
{
    // The preset button and the learn indicator never show together. With parameters and MIDI on,
    // learning swaps the first for the second; with MIDI off and no learning neither shows. The
    // MIDI state is read from the toggle, not from the processor, so callers update the toggle
    // first.
    const auto withParams = hasParameters();
    const auto midiOn = midiToggleButton->getToggleState();

    midiToggleButton->setVisible (withParams);
    midiPresetButton->setVisible (withParams && midiOn && ! learnActive);
    midiLearnIndicator->setVisible (withParams && learnActive);
}

void PluginFooterComponent::updateToggleTooltip()
{
    // The text names what the next click will do, so it has to be refreshed after each change of
    // the toggle's state.
    midiToggleButton->setTooltip (midiToggleButton->getToggleState() ? TRANS ("Disable MIDI") : TRANS ("Enable MIDI"));
}

void PluginFooterComponent::setMidiPresetButtonText (const juce::String& text)
{
    if (midiPresetButton->getButtonText() != text)
    {
        midiPresetButton->setButtonText (text);
        midiPresetButton->repaint();
    }
}

//==============================================================================
void PluginFooterComponent::setMidiLearnActive (bool active)
{
    jassert (isMessageThread());

    // Set before updateVisibility, which reads it to swap the preset button for the indicator.
    learnActive = active;

    // The editor disables its registered widgets and puts the learnable ones in learn mode;
    // passing false gives them their earlier enabled state back.
    editor->setWidgetsLocked (active);

    updateVisibility();

    // The learn indicator is left out on purpose: it must stay clickable, since a click on it ends
    // learning while the other buttons are disabled.
    for (auto* button : { (juce::Button*) midiToggleButton.get(), (juce::Button*) freezeButton.get(),
                          (juce::Button*) preferencesButton.get(), (juce::Button*) midiPresetButton.get() })
        button->setEnabled (! active);

    if (active)
    {
        startTimer (blinkIntervalMs);
    }
    else
    {
        stopTimer();
        // The blinking can stop in either phase, so the normal text colour is put back explicitly.
        midiLearnIndicator->setColour (juce::TextButton::textColourOffId, findColour (barTextColourId));
    }
}

void PluginFooterComponent::timerCallback()
{
    // Each tick shows one of the two colours and flips the phase, so a full blink takes two timer
    // intervals.
    midiLearnIndicator->setColour (juce::TextButton::textColourOffId,
                                   midiLearnIndicator->findColour (blinkPhase ? barTextColourId : midiLearnIndicatorOnColourId));
    blinkPhase = ! blinkPhase;
}

//==============================================================================
void PluginFooterComponent::updateMidiMenu()
{
    // Rebuilt from scratch whenever the channel, the current preset or the preset files change.
    // The preset folders are read from disk each time, on the message thread.
    midiMenu.clear();

    juce::PopupMenu channels;
    // A channel's item id is allChannelsItemId plus its number, with 0 for all channels: channel 3
    // gets allChannelsItemId + 3, and midiMenuItemChosen subtracts the base again.
    channels.addItem (allChannelsItemId, TRANS ("All Channels"), true, midiChannel == 0);

    for (int n = 1; n <= 16; ++n)
        channels.addItem (allChannelsItemId + n, TRANS ("Channel") + " " + juce::String (n), true, midiChannel == n);

    midiMenu.addSubMenu (TRANS ("Input"), channels);

    midiMenu.addSeparator();
    midiMenu.addItem (learnItemId, TRANS ("MIDI Learn") + "...");
    midiMenu.addSeparator();
    midiMenu.addItem (saveItemId, TRANS ("Save"), canSaveCurrentMidiPreset);
    midiMenu.addItem (saveAsItemId, TRANS ("Save as") + "...");
    midiMenu.addSeparator();
    midiMenu.addItem (browseItemId, TRANS ("Browse") + "...");

    // Ids and paths restart together and run on across both folders. If the user folder lists
    // three presets, they take indices 0 to 2 and the first factory preset gets firstPresetItemId
    // + 3 and path index 3.
    nextMidiItemId = firstPresetItemId;
    midiItemPaths.clear();

    if (midiManager == nullptr)
        return;

    const auto wildcard = "*" + midiManager->extension;

    // Tested first so that a folder without presets does not leave a bare header in the menu.
    if (PresetFolderScanner::folderContainsFiles (midiManager->userFolder, wildcard))
    {
        midiMenu.addSectionHeader ("USER Presets:");
        addMidiFolderToMenu (*midiManager, midiMenu, midiManager->userFolder, nextMidiItemId, midiItemPaths);
    }

    if (PresetFolderScanner::folderContainsFiles (midiManager->factoryFolder, wildcard))
    {
        midiMenu.addSectionHeader ("FACTORY Presets:");
        addMidiFolderToMenu (*midiManager, midiMenu, midiManager->factoryFolder, nextMidiItemId, midiItemPaths);
    }
}

namespace
{
// Lists one folder and calls itself for its subfolders. nextId and paths are shared by the whole
// recursion so that ids and path indices stay in step, while visited holds just the folders on the
// way down to the current one.
void addFolderItems (PresetFileManager& manager, juce::PopupMenu& menu, const juce::File& folder, int& nextId,
                     juce::StringArray& paths, juce::Array<juce::File>& visited)
{
    // A link back to a folder being listed would otherwise nest the menu without end.
    const auto real = PresetFolderScanner::resolveLinks (folder);

    if (real == juce::File() || visited.contains (real))
        return;

    visited.add (real);

    // Not recursive: the subfolders are walked by this function itself, so that each can become a
    // submenu and links can be checked on the way.
    auto children = folder.findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, false, "*",
                                           juce::File::FollowSymlinks::yes);
    // Natural order compares runs of digits as numbers, so "Pad 2" comes before "Pad 10". Folders
    // and presets are sorted together.
    std::sort (children.begin(), children.end(), [] (const juce::File& a, const juce::File& b)
               { return a.getFileName().compareNatural (b.getFileName()) < 0; });

    const auto wildcard = "*" + manager.extension;

    for (const auto& child : children)
    {
        if (child.isDirectory())
        {
            // Checked before descending as well, because the early return inside the call would
            // still leave an empty submenu here.
            if (visited.contains (PresetFolderScanner::resolveLinks (child)))
                continue;

            if (PresetFolderScanner::folderContainsFiles (child, wildcard))
            {
                juce::PopupMenu sub;
                // Filled before it is added, because addSubMenu takes the menu by value and later
                // items would not reach it.
                addFolderItems (manager, sub, child, nextId, paths, visited);
                menu.addSubMenu (child.getFileName(), sub, true, nullptr, false);
            }
        }
        else if (child.hasFileExtension (manager.extension))
        {
            // The item, its path and the counter must advance together; midiMenuItemChosen finds
            // the path by the id's distance from firstPresetItemId.
            menu.addItem (nextId, child.getFileNameWithoutExtension());
            paths.add (child.getFullPathName());
            ++nextId;
        }
    }

    // Taken off again on the way out, so a folder reached by links from two different places is
    // listed in both, and only a link back to an enclosing folder is cut.
    visited.removeFirstMatchingValue (real);
}
} // namespace

void PluginFooterComponent::addMidiFolderToMenu (PresetFileManager& manager, juce::PopupMenu& menu, const juce::File& folder,
                                                 int& nextId, juce::StringArray& paths)
{
    juce::Array<juce::File> visited;
    addFolderItems (manager, menu, folder, nextId, paths, visited);
}

void PluginFooterComponent::midiMenuItemChosen (int result, PluginFooterComponent* footer)
{
    // The footer is null when the bar was deleted while the menu was open, and the result is 0
    // when the menu was dismissed without a choice.
    if (footer == nullptr || result == 0)
        return;

    auto* processor = footer->processor;

    if (result == learnItemId)
    {
        footer->setMidiLearnActive (true);
    }
    else if (result == saveItemId)
    {
        footer->showConfirmWindow (true);
    }
    else if (result == saveAsItemId)
    {
        if (footer->onMidiSaveAsChosen)
            footer->onMidiSaveAsChosen();
    }
    else if (result == browseItemId)
    {
        if (footer->onMidiBrowseChosen)
            footer->onMidiBrowseChosen();
    }
    else if (result >= allChannelsItemId && result <= allChannelsItemId + 16)
    {
        // The processor tells every listener once, the footer among them.
        if (const auto channel = result - allChannelsItemId; channel != processor->ccMidiChan())
            processor->setMidiChannel (channel);
    }
    else if (const auto k = result - firstPresetItemId; juce::isPositiveAndBelow (k, footer->midiItemPaths.size()))
    {
        // Only the load is requested here; the button text and the state of "Save" follow when the
        // manager calls presetLoaded.
        if (footer->midiManager != nullptr)
            if (const auto file = fileOf (footer->midiItemPaths[k]); file != juce::File())
                footer->midiManager->loadPresetFile (file, nullptr);
    }
}

//==============================================================================
void PluginFooterComponent::buttonClicked (juce::Button* button)
{
    if (button == midiPresetButton.get())
    {
        // Menu rows are 80% of the button's height but at least 10 pixels: a 24-pixel button gives
        // 19, a 10-pixel one gives 10 instead of 8. With the editor as parent the menu opens
        // inside it and not as a desktop window.
        const auto options = juce::PopupMenu::Options()
                                 .withTargetComponent (midiPresetButton.get())
                                 .withMinimumWidth (midiPresetButton->getWidth())
                                 .withStandardItemHeight (juce::jmax (10, (int) (0.8 * midiPresetButton->getHeight())))
                                 .withParentComponent (editor);
        midiMenu.showMenuAsync (options, juce::ModalCallbackFunction::forComponent (midiMenuItemChosen, this));
    }
    else if (button == midiLearnIndicator.get())
    {
        setMidiLearnActive (false);
    }
    else if (button == midiToggleButton.get())
    {
        // The button toggles itself on a click, so this is already the new state.
        const auto on = midiToggleButton->getToggleState();

        // Learning cannot go on without MIDI input, and ending it also unlocks the editor's
        // widgets.
        if (! on)
            setMidiLearnActive (false);

        updateVisibility();
        resized();
        repaint();
        updateToggleTooltip();

        // One toggle for both controller input and program changes; each setter tells the
        // listeners when its value changes.
        if (processor->isMidiEnabled() != on)
            processor->setMidiEnabled (on);

        if (processor->isMidiProgramChangeEnabled() != on)
            processor->setMidiProgramChangeEnabled (on);
    }
    else if (button == freezeButton.get())
    {
        // The hooks are optional, and calling an empty std::function would throw.
        if (onFreezeClicked)
            onFreezeClicked();
    }
    else if (button == preferencesButton.get())
    {
        if (onPreferencesClicked)
            onPreferencesClicked();
    }
}

void PluginFooterComponent::showConfirmWindow (bool show)
{
    confirmWindow->showWindow (show);
}

void PluginFooterComponent::confirmDialogButtonClicked (ConfirmDialogComponent* dialog, bool firstButtonClicked)
{
    if (dialog != confirmDialog.get())
        return;

    showConfirmWindow (false);

    // Saves on "ok" only. The path is read now, not when the window opened: if the preset was
    // deleted in the meantime the path is empty, fileOf returns the empty File and nothing is
    // written.
    if (! firstButtonClicked && midiManager != nullptr)
        if (const auto file = fileOf (currentMidiPresetPath); file != juce::File())
            midiManager->savePresetFile (file);
}

//==============================================================================
void PluginFooterComponent::deferProcessorState()
{
    // The flag is set before the update is triggered, so the handler cannot run without seeing it.
    // No values are passed on: several changes merge into one update that reads the latest state.
    processorStatePending.store (true);
    triggerAsyncUpdate();
}

void PluginFooterComponent::deferManagerState()
{
    managerStatePending.store (true);
    triggerAsyncUpdate();
}

void PluginFooterComponent::handleAsyncUpdate()
{
    // The flag is cleared before the state is read, so a change arriving during the work sets it
    // again and causes another update.
    if (processorStatePending.exchange (false))
        applyProcessorState();

    if (managerStatePending.exchange (false))
        applyManagerState();

    // Runs with neither flag set as well: midiPresetDirtyChanged only edits midiDisplayText and
    // relies on this line to show it.
    setMidiPresetButtonText (midiDisplayText);
}

void PluginFooterComponent::applyProcessorState()
{
    // Goes through the listener method, which does its work directly now that this is the message
    // thread.
    isMidiEnabledChanged (processor, processor->isMidiEnabled());

    // An unchanged channel is skipped, which spares a menu rebuild and its reading of the preset
    // folders.
    if (const auto channel = processor->ccMidiChan(); channel != midiChannel)
        ccMidiChanChanged (processor, channel);
}

void PluginFooterComponent::applyManagerState()
{
    if (midiManager == nullptr)
        return;

    const auto file = midiManager->currentFile();

    if (file == juce::File())
    {
        // The current MIDI preset went (deleted from the browser).
        if (currentMidiPresetPath.isNotEmpty())
            presetDeleted (midiManager, fileOf (currentMidiPresetPath), {});
        else
            updateMidiMenu();

        return;
    }

    // This order matters: loading sets currentMidiPresetPath and a text without a star, and the
    // dirty change below is ignored unless its file matches that path.
    midiPresetLoaded (file, file.getFileNameWithoutExtension());
    midiPresetDirtyChanged (file, midiManager->modified());
}

//==============================================================================
void PluginFooterComponent::isMidiEnabledChanged (PluginProcessor*, bool enabled)
{
    if (! isMessageThread())
    {
        deferProcessorState();
        return;
    }

    // Silent, so that a change coming from the processor does not return to it as a click. It also
    // has to precede updateVisibility, which reads the toggle.
    midiToggleButton->setToggleState (enabled, juce::dontSendNotification);
    updateToggleTooltip();

    if (! enabled && learnActive)
        setMidiLearnActive (false);

    updateVisibility();
    resized();
}

void PluginFooterComponent::ccMidiChanChanged (PluginProcessor*, int channel)
{
    if (! isMessageThread())
    {
        deferProcessorState();
        return;
    }

    midiChannel = channel;
    updateMidiMenu();
}

//==============================================================================
void PluginFooterComponent::presetSaved (PresetFileManager* manager, const juce::File&, const juce::String&)
{
    if (! isOurs (manager))
        return;

    if (! isMessageThread())
        deferManagerState();
    else
        updateMidiMenu();
}

void PluginFooterComponent::presetLoaded (PresetFileManager* manager, const juce::File& file, const juce::String& name)
{
    if (! isOurs (manager))
        return;

    if (! isMessageThread())
        deferManagerState();
    else
        midiPresetLoaded (file, name);
}

void PluginFooterComponent::midiPresetLoaded (const juce::File& file, const juce::String& name)
{
    // Written without a star, so loading a preset also drops the mark of the previous one's
    // changes. midiManager must not be null in this method.
    midiDisplayText = "MIDI : " + name;
    setMidiPresetButtonText (midiDisplayText);
    currentMidiPresetPath = file.getFullPathName();

    // "Save" rewrites the file in place, which the manager only does inside the user folder.
    canSaveCurrentMidiPreset = file != juce::File() && ! file.isAChildOf (midiManager->factoryFolder)
                               && ! file.isAChildOf (midiManager->designersFolder) && midiManager->isInsideUserFolder (file);
    // Comes last because the menu enables "Save" from canSaveCurrentMidiPreset.
    updateMidiMenu();
}

void PluginFooterComponent::presetRenamed (PresetFileManager* manager, const juce::File&, const juce::File&)
{
    presetSaved (manager, {}, {});
}

void PluginFooterComponent::presetFileRemoved (PresetFileManager* manager, const juce::File& file)
{
    // Handled like a deletion, so that losing the current preset's file also resets the button
    // text and disables "Save".
    presetDeleted (manager, file, file.getFileNameWithoutExtension());
}

void PluginFooterComponent::presetDeleted (PresetFileManager* manager, const juce::File& file, const juce::String&)
{
    if (! isOurs (manager))
        return;

    if (! isMessageThread())
    {
        deferManagerState();
        return;
    }

    // Only the loss of the current preset resets the text, the path and "Save"; for another file
    // just the menu is rebuilt. The reset comes first because the menu reads the "Save" flag.
    if (file.getFullPathName() == currentMidiPresetPath)
    {
        midiDisplayText = "MIDI...";
        setMidiPresetButtonText (midiDisplayText);
        currentMidiPresetPath.clear();
        canSaveCurrentMidiPreset = false;
    }

    updateMidiMenu();
}

void PluginFooterComponent::bankCreated (PresetFileManager* manager, const juce::File&)
{
    presetSaved (manager, {}, {});
}

void PluginFooterComponent::presetDirtyChanged (PresetFileManager* manager, const juce::File& file, bool modified)
{
    if (! isOurs (manager))
        return;

    // A mapping learned on the audio thread arrives here on that thread.
    if (! isMessageThread())
        deferManagerState();
    else
        midiPresetDirtyChanged (file, modified);
}

void PluginFooterComponent::midiPresetDirtyChanged (const juce::File& file, bool modified)
{
    // A change reported for a file other than the current preset leaves the text alone.
    if (file.getFullPathName() != currentMidiPresetPath)
        return;

    if (modified)
    {
        // The star is added once, however many changes follow: "MIDI : Pad" becomes "MIDI : Pad *"
        // and then stays so.
        if (! midiDisplayText.endsWith ("*") && currentMidiPresetPath.isNotEmpty())
        {
            midiDisplayText << " *";
            triggerAsyncUpdate();
        }
    }
    else if (midiDisplayText.endsWith ("*"))
    {
        // Drops the star and then the space before it: "MIDI : Pad *" becomes "MIDI : Pad " and
        // finally "MIDI : Pad".
        midiDisplayText = midiDisplayText.dropLastCharacters (1).trimEnd();
        triggerAsyncUpdate();
    }
}

} // namespace brevin
