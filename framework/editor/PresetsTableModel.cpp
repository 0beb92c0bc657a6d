/*
 * Filters the owner's preset paths into rows, supplies a label for each cell and reports what
 * happens on those labels to the listeners. The list box asks for the row count first, which
 * rebuilds filteredPaths; row numbers are indexes into that array, so a change of the search text
 * or of the owner's list shows only after the list box updates its content. Labels are reused for
 * other rows, and each carries its current row number, from which mouse and edit events find their
 * path. Listeners receive paths rather than row numbers, so they need not know about the filter.
 */
#include "framework/editor/PresetsTableModel.h"

#include "framework/editor/PresetsTable.h"
#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinLookAndFeel.h"
#include "framework/model/PresetFileManager.h"

namespace brevin
{

//==============================================================================
void PresetsTableModel::PresetsTableLabel::resized()
{
    // A label 20 pixels high gets a font height of 14; the lower limit keeps a label of height 0
    // from asking for a font of no height.
    setFont (juce::Font (juce::jlimit (0.1f, 10000.0f, 0.7f * (float) getHeight()), juce::Font::plain));
}

//==============================================================================
PresetsTableModel::PresetsTableModel (PresetsTable* tableToUse, PresetFileManager* manager, const juce::StringArray* paths)
    : table (tableToUse),
      presetManager (manager),
      presetPaths (paths)
{
}

PresetsTableModel::~PresetsTableModel() = default;

juce::String PresetsTableModel::getPathForRow (int row) const
{
    // StringArray returns an empty string for an index out of range, so -1, meaning no selection,
    // needs no check here.
    return filteredPaths[row];
}

juce::String PresetsTableModel::getBankName (const juce::String& path)
{
    if (path.isEmpty())
        return {};

    // For example, /Presets/Bass/Deep.abc gives Bass; only the innermost folder counts.
    return juce::File (path).getParentDirectory().getFileName();
}

bool PresetsTableModel::isEditable (const juce::String& path) const
{
    return presetManager != nullptr && juce::File::isAbsolutePath (path) && presetManager->canEditPreset (juce::File (path));
}

// Looks first at colours set on the table itself, then at its look-and-feel. Once the table is
// gone, the default look-and-feel answers instead.
juce::Colour PresetsTableModel::tableColour (int colourId) const
{
    if (auto* t = table.getComponent())
        return t->findColour (colourId);

    return juce::LookAndFeel::getDefaultLookAndFeel().findColour (colourId);
}

PresetsTableModel::PresetsTableLabel* PresetsTableModel::labelOf (const juce::MouseEvent& e)
{
    return dynamic_cast<PresetsTableLabel*> (e.eventComponent);
}

// Gives both pointers or neither, so callers need to test the label only.
std::pair<PresetsTableModel::PresetsTableLabel*, juce::ListBox*> PresetsTableModel::cellOf (const juce::MouseEvent& e)
{
    auto* label = labelOf (e);
    auto* listBox = label != nullptr ? label->findParentComponentOfClass<juce::ListBox>() : nullptr;

    if (listBox == nullptr)
        return { nullptr, nullptr };

    return { label, listBox };
}

//==============================================================================
int PresetsTableModel::getNumRows()
{
    // Row numbers handed out before this point may refer to other presets afterwards, since the
    // whole array is built anew each time.
    filteredPaths.clear();

    if (presetPaths == nullptr)
        return 0;

    for (const auto& path : *presetPaths)
    {
        // An entry that is not an absolute path is searched as plain text, without cutting off an
        // extension.
        const auto name = juce::File::isAbsolutePath (path) ? juce::File (path).getFileNameWithoutExtension() : path;

        // With the search text "bass", /Presets/Bass/Deep.abc fails here because its name is Deep,
        // but passes the next test through its folder. A match at the very start has index 0,
        // hence the comparison with >= 0.
        if (searchText.isEmpty() || name.indexOfIgnoreCase (searchText) >= 0)
            filteredPaths.add (path);
        else if (getBankName (path).indexOfIgnoreCase (searchText) >= 0)
            filteredPaths.add (path);
    }

    return filteredPaths.size();
}

void PresetsTableModel::paintRowBackground (juce::Graphics& g, int rowNumber, int width, int height, bool rowIsSelected)
{
    if (auto* t = table.getComponent())
        if (auto* lf = dynamic_cast<BrevinLookAndFeel*> (&t->getLookAndFeel()))
            lf->fillPresetsTableRowBackground (*t, g, rowNumber, width, height, rowIsSelected);
}

// The list box hands over the cell's previous component, or null, and takes ownership of what is
// returned. A component that is not returned must be deleted here, or it would leak.
juce::Component* PresetsTableModel::refreshComponentForCell (int rowNumber, int columnId, bool,
                                                             juce::Component* existingComponentToUpdate)
{
    if (columnId != 1 && columnId != 2)
    {
        delete existingComponentToUpdate;
        return nullptr;
    }

    auto* label = dynamic_cast<PresetsTableLabel*> (existingComponentToUpdate);

    if (label == nullptr)
    {
        delete existingComponentToUpdate;
        label = new PresetsTableLabel();
        // Listeners are added on creation only, because a reused label still has them. The false
        // leaves out events of child components, so clicks inside an open name editor do not count
        // as presses on the row.
        label->addMouseListener (this, false);

        if (columnId == 2)
            label->addListener (this);
    }

    // Set on every refresh, since a reused label may have shown another row before.
    label->row = rowNumber;
    label->columnId = columnId;

    const auto path = getPathForRow (rowNumber);

    if (columnId == 1)
    {
        label->setText (getBankName (path), juce::dontSendNotification);
        label->setEditable (false, false, false);
    }
    else
    {
        // A relist while the name is being edited keeps the edit when the row still shows that
        // preset (setText would close the editor and drop what was typed).
        const bool editingThisPreset = label->getCurrentTextEditor() != nullptr && label->editedPath == path;

        if (! editingThisPreset)
        {
            label->setText (path.isEmpty() ? juce::String() : juce::File (path).getFileNameWithoutExtension(),
                            juce::dontSendNotification);
            // setText has closed any editor that was open, so the path kept for that edit no
            // longer applies.
            label->editedPath.clear();
        }

        const bool editable = isEditable (path);
        // The arguments are single click, double click and discard on loss of focus: clicking
        // elsewhere drops an unfinished name, while Return commits it.
        label->setEditable (false, editable, editable);
    }

    // A label that shows another row now starts without the hover colours.
    const bool odd = (rowNumber % 2) != 0;
    // A transparent label lets the row background drawn by paintRowBackground show through.
    label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label->setColour (juce::Label::textColourId,
                      tableColour (odd ? presetsTableOddRowTextColourId : presetsTableEvenRowTextColourId));
    return label;
}

// Called by the list box for presses that land on the row itself. Presses on a label go to the
// label instead and are reported by mouseDown.
void PresetsTableModel::cellClicked (int rowNumber, int, const juce::MouseEvent& e)
{
    const auto path = getPathForRow (rowNumber);
    listeners.call ([this, &e, &path] (PresetsTableListener& l)
                    { l.cellClicked (e, table.getComponent(), path); });
}

void PresetsTableModel::cellDoubleClicked (int rowNumber, int, const juce::MouseEvent& e)
{
    const auto path = getPathForRow (rowNumber);
    listeners.call ([this, &e, &path] (PresetsTableListener& l)
                    { l.cellDoubleClicked (e, table.getComponent(), path); });
}

void PresetsTableModel::selectedRowsChanged (int lastRowSelected)
{
    // When the selection is cleared the row is -1, and listeners receive an empty path.
    const auto path = getPathForRow (lastRowSelected);
    listeners.call ([this, &path] (PresetsTableListener& l)
                    { l.selectedRowChanged (table.getComponent(), path); });
}

void PresetsTableModel::returnKeyPressed (int lastRowSelected)
{
    const auto path = getPathForRow (lastRowSelected);
    listeners.call ([this, &path] (PresetsTableListener& l)
                    { l.returnKeyPressed (table.getComponent(), path); });
}

//==============================================================================
void PresetsTableModel::mouseDown (const juce::MouseEvent& e)
{
    const auto [label, listBox] = cellOf (e);

    if (label == nullptr)
        return;

    // The pressed row is selected first, so that a menu opened on it acts on that row.
    if (listBox->getSelectedRow (0) != label->row)
        listBox->selectRow (label->row);

    // selectRow reports the new selection before it returns, so listeners hear selectedRowChanged
    // before this cellClicked.
    const auto path = getPathForRow (label->row);
    const auto event = e.getEventRelativeTo (label);
    listeners.call ([this, &event, &path] (PresetsTableListener& l)
                    { l.cellClicked (event, table.getComponent(), path); });
}

void PresetsTableModel::mouseDoubleClick (const juce::MouseEvent& e)
{
    const auto [label, listBox] = cellOf (e);

    if (label == nullptr)
        return;

    // A double click on a row that is not selected only selects it and is not reported.
    if (listBox->getSelectedRow (0) != label->row)
    {
        listBox->selectRow (label->row);
        return;
    }

    const auto path = getPathForRow (label->row);
    const auto event = e.getEventRelativeTo (label);
    listeners.call ([this, &event, &path] (PresetsTableListener& l)
                    { l.cellDoubleClicked (event, table.getComponent(), path); });
}

void PresetsTableModel::mouseEnter (const juce::MouseEvent& e)
{
    rowHoverChanged (e, true);
}

void PresetsTableModel::mouseExit (const juce::MouseEvent& e)
{
    rowHoverChanged (e, false);
}

void PresetsTableModel::rowHoverChanged (const juce::MouseEvent& e, bool entered)
{
    const auto [label, listBox] = cellOf (e);

    if (label == nullptr)
        return;

    // Row and path are copied before the listeners run, as they may relist and give the label to
    // another row.
    const auto row = label->row;
    const auto path = getPathForRow (row);
    const auto event = e.getEventRelativeTo (label);
    juce::Component::SafePointer<juce::ListBox> box (listBox);

    listeners.call ([this, &event, &path, entered] (PresetsTableListener& l)
                    {
                        if (entered)
                            l.rowHovered (event, table.getComponent(), path);
                        else
                            l.hoverEnded (event, table.getComponent(), path); });

    // A listener may have closed the table meanwhile; the selected row keeps its colours.
    if (box == nullptr || (entered && box->getSelectedRow (0) == row))
        return;

    // The whole row changes colour, whichever cell the mouse is over: with two visible columns the
    // loop visits the ids 1 and 2. Leaving restores the normal colours even on the selected row.
    if (auto* tableBox = dynamic_cast<juce::TableListBox*> (box.getComponent()))
        for (int columnId = 1; columnId <= tableBox->getHeader().getNumColumns (true); ++columnId)
            setRowLabelColours (*box, columnId, row, entered);
}

void PresetsTableModel::setRowLabelColours (juce::ListBox& listBox, int columnId, int row, bool hovered)
{
    auto* tableBox = dynamic_cast<juce::TableListBox*> (&listBox);

    if (tableBox == nullptr)
        return;

    auto* label = dynamic_cast<PresetsTableLabel*> (tableBox->getCellComponent (columnId, row));

    // A row scrolled out of view has no cell component and needs no colours;
    // refreshComponentForCell sets them when it appears.
    if (label == nullptr)
        return;

    // The colours come from the table (its own, else its look-and-feel's), so that a table
    // drawn by another look-and-feel keeps its colours under the mouse.
    const bool odd = (row % 2) != 0;

    if (hovered)
    {
        label->setColour (juce::Label::backgroundColourId, listBox.findColour (presetsTableSelectedCellColourId));
        label->setColour (juce::Label::textColourId,
                          tableColour (odd ? presetsTableOddRowSelectedTextColourId : presetsTableEvenRowSelectedTextColourId));
    }
    else
    {
        label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        label->setColour (juce::Label::textColourId,
                          tableColour (odd ? presetsTableOddRowTextColourId : presetsTableEvenRowTextColourId));
    }
}

//==============================================================================
void PresetsTableModel::editorShown (juce::Label* label, juce::TextEditor&)
{
    // Runs for a double click and for the menu's Rename alike, as both open the label's editor.
    if (auto* cell = dynamic_cast<PresetsTableLabel*> (label))
        cell->editedPath = getPathForRow (cell->row);
}

void PresetsTableModel::labelTextChanged (juce::Label* label)
{
    auto* cell = dynamic_cast<PresetsTableLabel*> (label);

    if (cell == nullptr)
        return;

    // The path noted when the editor opened takes precedence over the row's current one; the row
    // is used only if none was noted.
    const auto path = cell->editedPath.isNotEmpty() ? cell->editedPath : getPathForRow (cell->row);
    cell->editedPath.clear();
    // A copy is needed because a listener may refresh the table, which rewrites the label's text
    // while other listeners still wait for the name.
    const auto newName = cell->getText();
    listeners.call ([this, &path, &newName] (PresetsTableListener& l)
                    { l.presetRenamed (table.getComponent(), path, newName); });
}

} // namespace brevin
