/*
 * Turns what the user does in the preset list into calls on the preset file manager. A press on a
 * cell goes to the model, which selects the row and then tells its listeners; the table is one of
 * them and either loads the preset or opens the menu. A menu choice arrives later through a static
 * callback, and a rename travels through the cell's label and the model before it reaches
 * presetRenamed. The selection is remembered as a path, not a row number, so that refresh can find
 * it again after a relist.
 */
#include "framework/editor/PresetsTable.h"

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinLookAndFeel.h"
#include "framework/model/PresetFileManager.h"

namespace brevin
{

namespace
{
// An empty or relative path gives the empty File, which the callers compare with juce::File() to
// mean that there is no preset to act on.
juce::File fileOf (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}
} // namespace

PresetsTable::PresetsTable (PresetFileManager* manager, const juce::StringArray* paths)
    : model (std::make_unique<PresetsTableModel> (this, manager, paths)),
      presetManager (manager),
      presetPaths (paths)
{
    setUpHeader();

    tableListBox.setModel (model.get());
    addAndMakeVisible (tableListBox);
    model->addListener (this);

    colourChanged();
}

PresetsTable::~PresetsTable()
{
    model->removeListener (this);
    // Members are destroyed in reverse order of declaration, so the model goes before
    // tableListBox; the list has to let go of it first.
    tableListBox.setModel (nullptr);
}

void PresetsTable::setUpHeader()
{
    // Under any other look-and-feel the header is left as it is.
    if (auto* lf = dynamic_cast<BrevinLookAndFeel*> (&getLookAndFeel()))
        lf->setUpPresetsTableHeader (*this, tableListBox.getHeader());
}

//==============================================================================
void PresetsTable::refresh()
{
    tableListBox.updateContent();
    // This lookup must follow updateContent, which makes the model rebuild filteredPaths. A path
    // that is no longer listed gives -1, which selects no row.
    tableListBox.selectRow (model->filteredPaths.indexOf (selectedPresetPath));
    tableListBox.repaint();

    if (tableListBox.getHeader().isStretchToFitActive())
    {
        tableListBox.setBounds (getLocalBounds());
        resized();
    }
}

//==============================================================================
void PresetsTable::paint (juce::Graphics& g)
{
    const auto outline = tableListBox.findColour (juce::ListBox::outlineColourId);
    g.setColour (outline);
    g.drawRect (getLocalBounds(), 1);

    if (auto* lf = dynamic_cast<BrevinLookAndFeel*> (&getLookAndFeel()); lf != nullptr && lf->hiResDisplay)
    {
        g.setColour (outline.brighter (0.9f));
        g.drawRect (getLocalBounds().toFloat(), 0.5f);
    }
}

void PresetsTable::resized()
{
    // The list is a child and paints over its parent, so an opaque table insets it by one pixel to
    // leave the frame visible: 300 x 200 becomes 298 x 198 at (1, 1).
    if (isOpaque())
        tableListBox.setBounds (getLocalBounds().reduced (1));
    else
        tableListBox.setBounds (getLocalBounds());
}

void PresetsTable::colourChanged()
{
    const auto background = findColour (presetsTableBackgroundColourId);
    const auto outline = tableListBox.findColour (juce::ListBox::outlineColourId);

    // An opaque component has to fill all its pixels. The list paints the background and paint()
    // draws the frame, so one translucent colour of the two is enough to clear the flag.
    setOpaque (background.isOpaque() && outline.isOpaque());
    tableListBox.setColour (juce::ListBox::backgroundColourId, background);
    // The inset depends on the flag just set, and setOpaque does not trigger a layout by itself.
    resized();
}

void PresetsTable::lookAndFeelChanged()
{
    // The columns come from the look-and-feel; a table built before it had one gets them now.
    setUpHeader();
    colourChanged();
    // The cell labels hold copies of their text colours; refreshing the cells fetches them from
    // the new look-and-feel.
    tableListBox.updateContent();
    repaint();
}

//==============================================================================
void PresetsTable::loadPreset (const juce::String& path)
{
    const auto file = fileOf (path);

    if (presetManager == nullptr || file == juce::File())
        return;

    presetManager->loadPresetFile (file, presetManager->getUndoManager());
}

void PresetsTable::cellClicked (const juce::MouseEvent& e, PresetsTable*, const juce::String& path)
{
    if (e.mods.isPopupMenu())
        showContextMenu (path);
    else
        loadPreset (path);
}

void PresetsTable::returnKeyPressed (PresetsTable*, const juce::String& path)
{
    loadPreset (path);
}

void PresetsTable::selectedRowChanged (PresetsTable*, const juce::String& path)
{
    selectedPresetPath = path;
}

void PresetsTable::presetRenamed (PresetsTable*, const juce::String& path, const juce::String& newName)
{
    const auto file = fileOf (path);
    const bool renamed = presetManager != nullptr && file != juce::File() && presetManager->renamePreset (file, newName);

    // A refused name leaves the cell showing the file's real name again; after a rename the
    // owners have relisted already.
    if (! renamed)
        refresh();
}

//==============================================================================
void PresetsTable::showContextMenu (const juce::String& path)
{
    const bool editable = presetManager != nullptr && fileOf (path) != juce::File() && presetManager->canEditPreset (fileOf (path));

    // The menu is a member used for each opening, so the items of the last one are removed first.
    contextMenu.clear();
    contextMenu.addItem (renameItem, TRANS ("Rename"), editable);
    contextMenu.addItem (deleteItem, TRANS ("Delete Preset"), editable);
    contextMenu.addSeparator();
    contextMenu.addItem (setAsDefaultItem, TRANS ("Set as default Preset"));
    contextMenu.addSeparator();
    contextMenu.addItem (revealItem, TRANS ("Reveal in the finder"));

    const auto itemHeight = juce::roundToInt (0.75 * tableListBox.getRowHeight());

    // The call returns at once. The choice comes back with its own copy of path, and with a null
    // table if the table was deleted while the menu was open.
    contextMenu.showMenuAsync (juce::PopupMenu::Options().withMousePosition().withStandardItemHeight (itemHeight),
                               juce::ModalCallbackFunction::forComponent (contextMenuItemChosen, this, path));
}

void PresetsTable::contextMenuItemChosen (int result, PresetsTable* table, juce::String path)
{
    if (table == nullptr || result == 0)
        return;

    auto* manager = table->presetManager;
    const auto file = fileOf (path);

    switch (result)
    {
        case renameItem:
        {
            // Works on the selected row rather than on path; the press that opened the menu
            // selected it. Opening the editor starts the same edit as a double click, so the
            // commit ends in presetRenamed.
            const auto row = table->tableListBox.getSelectedRow (0);

            if (auto* label = dynamic_cast<juce::Label*> (table->tableListBox.getCellComponent (2, row)))
                if (label->isEditable() && label->getCurrentTextEditor() == nullptr)
                    label->showEditor();
            break;
        }

        case deleteItem:
            // Only a valid user preset goes to the Trash; on failure it stays, and nothing is said.
            if (manager != nullptr && file != juce::File())
                manager->deletePreset (file);
            break;

        case setAsDefaultItem:
            if (manager != nullptr && manager->getPreferences() != nullptr && file != juce::File())
                PresetFileManager::setDefaultPresetName (manager->getPreferences(), manager->getPreferencesKey(),
                                                         file.getFullPathName());
            break;

        case revealItem:
            // An empty File does not exist either, so this check also covers a path that was not
            // absolute.
            if (file.exists())
                file.revealToUser();
            break;

        default:
            break;
    }
}

} // namespace brevin
