#pragma once

#include "framework/editor/PresetsTableListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

namespace brevin
{

class PresetFileManager;
class PresetsTable;

/** The rows, cells and mouse handling of a presets table.

    The rows are the owner's paths that pass the search (the file name without extension, or
    the name of the folder that holds the file, contains searchText, ignoring case), in the
    owner's order. Each cell is a PresetsTableLabel: column 1 the bank (the folder that holds
    the file), column 2 the preset name, editable on double click for presets the manager may
    rename. The model reports presses, double clicks, selection, Return, renames and hovering to
    its listeners, the most recently added first. Message thread.
*/
class PresetsTableModel : public juce::TableListBoxModel,
                          public juce::MouseListener,
                          public juce::Label::Listener
{
public:
    /** The label of one cell, which knows its row and column. */
    class PresetsTableLabel : public juce::Label
    {
    public:
        /** A plain font of 0.7 times the label's height. */
        void resized() override;

        int row = -1;
        int columnId = 0;

        /** The preset whose name is being edited (set when the editor opens): a commit renames
            that file even when the rows moved meanwhile. */
        juce::String editedPath;
    };

    PresetsTableModel (PresetsTable* table, PresetFileManager* manager, const juce::StringArray* paths);
    ~PresetsTableModel() override;

    /** Adding twice adds once; removing an absent listener does nothing. */
    void addListener (PresetsTableListener* listener) { listeners.add (listener); }
    void removeListener (PresetsTableListener* listener) { listeners.remove (listener); }

    /** The full path of a row, empty for a row outside the rows. */
    juce::String getPathForRow (int row) const;

    /** The name of the folder that holds the file of path. */
    static juce::String getBankName (const juce::String& path);

    /** Sets the colours of a cell label of row: under the mouse, or back to the normal ones. The
        colours are the table's (its look-and-feel and its own colours). */
    void setRowLabelColours (juce::ListBox& listBox, int columnId, int row, bool hovered);

    //==============================================================================
    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int rowNumber, int width, int height, bool rowIsSelected) override;
    void paintCell (juce::Graphics&, int, int, int, int, bool) override {}
    juce::Component* refreshComponentForCell (int rowNumber, int columnId, bool isRowSelected,
                                              juce::Component* existingComponentToUpdate) override;
    void cellClicked (int rowNumber, int columnId, const juce::MouseEvent&) override;
    void cellDoubleClicked (int rowNumber, int columnId, const juce::MouseEvent&) override;
    void selectedRowsChanged (int lastRowSelected) override;
    void returnKeyPressed (int lastRowSelected) override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    void labelTextChanged (juce::Label* label) override;
    void editorShown (juce::Label* label, juce::TextEditor&) override;

    //==============================================================================
    juce::Component::SafePointer<PresetsTable> table;
    juce::ListenerList<PresetsTableListener> listeners;
    PresetFileManager* presetManager;
    const juce::StringArray* presetPaths;
    juce::StringArray filteredPaths;
    juce::String searchText;

private:
    /** The cell label of an event, or null. */
    static PresetsTableLabel* labelOf (const juce::MouseEvent& e);
    /** The cell label of an event and the list box that shows it, or nulls. */
    static std::pair<PresetsTableLabel*, juce::ListBox*> cellOf (const juce::MouseEvent& e);
    void rowHoverChanged (const juce::MouseEvent& e, bool entered);

    /** Whether the preset of path may be renamed and deleted (not a factory or designers one). */
    bool isEditable (const juce::String& path) const;

    juce::Colour tableColour (int colourId) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsTableModel)
};

} // namespace brevin
