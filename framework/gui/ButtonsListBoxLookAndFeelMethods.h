#pragma once

namespace brevin
{

class ButtonsListBox;

/** The hook of the buttons list box, reachable as ButtonsListBox::BrevinLookAndFeelMethods;
    BrevinLookAndFeel implements it.
*/
class ButtonsListBoxLookAndFeelMethods
{
public:
    virtual ~ButtonsListBoxLookAndFeelMethods() = default;

    /** The lowest height of the box's rows. */
    virtual int getButtonsListBoxRowHeight (ButtonsListBox&) = 0;
};

} // namespace brevin
