#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

class PresetsTable;

/** Observer of a presets table: the table itself, the bank browser panel and the tabbed
    browser listen to it. Every path is the full path of the row's preset file (empty for a
    row outside the list); the table pointer is null once the table is gone. Message thread.
*/
class PresetsTableListener
{
public:
    virtual ~PresetsTableListener() = default;

    /** A row that is already selected was double-clicked. */
    virtual void cellDoubleClicked (const juce::MouseEvent& e, PresetsTable* table, const juce::String& path) = 0;

    /** A row was pressed, with any button. */
    virtual void cellClicked (const juce::MouseEvent& e, PresetsTable* table, const juce::String& path) = 0;

    /** Return was pressed in the list. */
    virtual void returnKeyPressed (PresetsTable* table, const juce::String& path) = 0;

    /** The selection changed: the path of the last selected row, empty when none. */
    virtual void selectedRowChanged (PresetsTable* table, const juce::String& path) = 0;

    /** The name cell of a row was edited to newName. */
    virtual void presetRenamed (PresetsTable* table, const juce::String& path, const juce::String& newName) = 0;

    /** The mouse entered, or left, a cell of a row. */
    virtual void rowHovered (const juce::MouseEvent& e, PresetsTable* table, const juce::String& path) = 0;
    virtual void hoverEnded (const juce::MouseEvent& e, PresetsTable* table, const juce::String& path) = 0;
};

} // namespace brevin
