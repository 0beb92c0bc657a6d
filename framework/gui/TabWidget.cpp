/*
 * Maps the values of a stepped parameter to radio buttons and back. Both constructors build the
 * tabs through setTabButton and only then listen to the parameter. A click travels through
 * buttonClicked and valueForTab into the parameter; updateFromParam goes the other way through
 * tabIndexFor and lights a tab silently, so it causes no write of its own.
 */
#include "framework/gui/TabWidget.h"

#include "framework/model/PluginProcessor.h"

#include <cmath>

namespace brevin
{

namespace
{
/** The number of values from the minimum to the maximum in steps of the interval; none
    without a positive interval. A span that is a whole number of intervals but not in binary
    (0.3 in steps of 0.1) still counts its last value.
*/
int tabCountFor (const Param& param)
{
    if (param.kind == Param::boolKind)
        return 2;

    if (! (param.interval > 0.0))
        return 0;

    // In doubles 0.3 / 0.1 is just below 3, and a bare floor would give 2; the small addition
    // makes it 3 steps, hence 4 tabs.
    const auto steps = std::floor (param.span / param.interval + 1.0e-9);

    // The negated comparison also catches NaN. The upper bound keeps the cast within int and the
    // widget at 10001 buttons or fewer.
    if (! (steps >= 0.0) || steps > 10000.0)
        return 0;

    return (int) steps + 1;
}
} // namespace

TabWidget::TabWidget (PluginProcessor& processorToUse, Param& param)
    : PluginWidget (processorToUse, param),
      undoManager (&processorToUse.undoManager)
{
    createTabs();
}

TabWidget::TabWidget (PluginProcessor& processorToUse, const juce::String& paramId)
    : PluginWidget (processorToUse, paramId),
      undoManager (&processorToUse.undoManager)
{
    createTabs();
}

TabWidget::~TabWidget()
{
    getParam()->removeListener (this);

    for (auto* button : buttons)
    {
        button->removeMouseListener (this);
        button->removeListener (this);
    }

    buttons.clear();
}

void TabWidget::createTabs()
{
    const auto n = tabCountFor (*getParam());

    for (int i = 0; i < n; ++i)
    {
        auto* button = new juce::TextButton (juce::String (i));
        button->setButtonText (juce::String (i));
        setTabButton (i, button);
    }

    getParam()->addListener (this);
}

int TabWidget::tabIndexFor (double value) const
{
    const auto& param = *getParam();

    if (param.kind == Param::boolKind)
        return value >= 0.5 ? 1 : 0;

    // An index of -1 finds no button in updateFromParam, so no tab changes.
    if (! (param.interval > 0.0))
        return -1;

    // Values between two tabs go to the nearer one: with minimum 1 and interval 0.5, the value 2.2
    // gives 2.4 and so tab 2.
    const auto index = std::round ((value - param.minimum) / param.interval);
    // Huge, infinite and NaN results fail this comparison and become -1, which avoids an undefined
    // cast to int.
    return std::abs (index) < 1.0e6 ? (int) index : -1;
}

double TabWidget::valueForTab (int index) const
{
    const auto& param = *getParam();

    if (param.kind == Param::boolKind)
        return index != 0 ? 1.0 : 0.0;

    return param.minimum + index * param.interval;
}

void TabWidget::setTabButton (int index, juce::Button* button)
{
    if (button == nullptr)
        return;

    button->setClickingTogglesState (true);

    if (button->getRadioGroupId() != radioGroup)
        button->setRadioGroupId (radioGroup);

    button->addMouseListener (this, false);
    button->addListener (this);

    // With three tabs, index 1 replaces a button, while 3 or -1 appends.
    const auto replaces = juce::isPositiveAndBelow (index, buttons.size());

    if (replaces)
    {
        auto* old = buttons.getUnchecked (index);
        old->removeMouseListener (this);
        old->removeListener (this);
        // This widget already listens to the new button, so the state is copied without a
        // notification; otherwise a swap could write the parameter.
        button->setToggleState (old->getToggleState(), juce::dontSendNotification);
        button->setTooltip (old->getTooltip());
        buttons.set (index, button, true);
    }
    else
    {
        buttons.add (button);
    }

    addAndMakeVisible (button);
    resized();
}

void TabWidget::setNumRows (int rows)
{
    if (rows == numRows)
        return;

    numRows = rows;
    resized();
}

void TabWidget::setTabTooltip (int index, const juce::String& text)
{
    if (index < 0)
        return;

    // Pads with empty texts so that a tooltip may be set before its tab exists: index 3 on an
    // empty list leaves four entries.
    while (tabTooltips.size() <= index)
        tabTooltips.add ({});

    tabTooltips.set (index, text);
}

void TabWidget::updateFromParam()
{
    // The array yields null for an index out of range, so a value without a tab leaves the lit one
    // as it is.
    if (auto* button = buttons[tabIndexFor (getParam()->getValue())])
        button->setToggleState (true, juce::dontSendNotification);

    repaint();
}

void TabWidget::buttonClicked (juce::Button* button)
{
    // Switching a radio group also reports a click for the tab that goes off; only the tab now on
    // may write its value.
    if (! button->getToggleState())
        return;

    const auto index = juce::jmax (0, buttons.indexOf (button));
    writeParamValue (valueForTab (index));
}

void TabWidget::mouseEnter (const juce::MouseEvent& e)
{
    if (auto* button = dynamic_cast<juce::Button*> (e.eventComponent))
    {
        const auto index = buttons.indexOf (button);

        // Reading past the end of the string array gives an empty text, so tabs without a stored
        // tooltip are skipped.
        if (index >= 0 && tabTooltips[index].isNotEmpty())
        {
            const auto& text = tabTooltips[index];
            setTooltip (text);
            button->setTooltip (text);
        }
    }

    PluginWidget::mouseEnter (e);
}

void TabWidget::resized()
{
    const auto n = buttons.size();
    const auto rows = numRows;

    if (rows <= 0)
        return;

    // Whole division keeps q * perRow + j below the number of buttons, as the unchecked access
    // requires. With 8 tabs in 2 rows, perRow is 4 and tab 5 lands in row 1, column 1.
    const auto perRow = n / rows;

    if (perRow <= 0)
        return;

    const auto rowHeight = getHeight() / rows;
    const auto buttonWidth = getWidth() / perRow;

    for (int q = 0; q < rows; ++q)
        for (int j = 0; j < perRow; ++j)
            buttons.getUnchecked (q * perRow + j)->setBounds (j * buttonWidth, q * rowHeight, buttonWidth, rowHeight);
}

} // namespace brevin
