#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

class PresetsTable;

/** The hooks of the presets table, reachable as PresetsTable::BrevinLookAndFeelMethods;
    BrevinLookAndFeel implements them.
*/
class PresetsTableLookAndFeelMethods
{
public:
    virtual ~PresetsTableLookAndFeelMethods() = default;

    /** A row's background: the selected colour, else one of two colours for odd and even rows. */
    virtual void fillPresetsTableRowBackground (PresetsTable& table, juce::Graphics&, int rowNumber, int width,
                                                int height, bool rowIsSelected) = 0;

    /** The table's two columns, its header's height and its stretch-to-fit mode. */
    virtual void setUpPresetsTableHeader (PresetsTable& table, juce::TableHeaderComponent& header) = 0;
};

} // namespace brevin
