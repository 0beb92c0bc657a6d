/*
 * These tests drive a drop-down list widget bound to the "division" parameter and check both
 * directions of the binding as well as its looks. A value set from outside reaches the list when
 * the widget is polled with refreshIfChanged, while a choice made in the menu is written back at
 * once, inside a gesture and as one undo step. The remaining tests follow a tooltip and colours
 * set on the widget down to the main button and the menu items. The processor, host and parameters
 * come from the shared fixture, and each test builds its own widget with a fresh set of item
 * buttons.
 */
#include "support/WidgetFixtures.h"

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/ButtonsDropDownListWidget.h"

namespace
{
using namespace vantor::test;
using brevin::ButtonsDropDownListWidget;
using brevin::ParamChangeSource;

// Each call allocates new buttons, so no two widgets share one. The order matters: a button's
// index is the parameter value it stands for, so 2 means "hi-pass".
juce::Array<juce::Button*> filterItems()
{
    juce::Array<juce::Button*> items;

    for (auto* name : { "low-pass", "band-pass", "hi-pass", "hp + lp" })
    {
        auto* button = new juce::TextButton (name);
        // The button keeps an on state after a click, and the next line makes it react on the
        // press instead of the release.
        button->setClickingTogglesState (true);
        button->setTriggeredOnMouseDown (true);
        items.add (button);
    }

    return items;
}

using ButtonsDropDownListWidgetTest = WidgetFixture;

TEST_F (ButtonsDropDownListWidgetTest, AOneColumnListFillingTheWidgetShowsTheValue)
{
    ButtonsDropDownListWidget widget (*processor, param ("division"), filterItems());
    widget.setSize (120, 24);
    auto& list = widget.getDropDown();

    EXPECT_EQ (widget.getName(), "divisionWidget");
    EXPECT_EQ (list.getParentComponent(), &widget);
    EXPECT_TRUE (list.isVisible());
    EXPECT_EQ (list.getBounds(), widget.getLocalBounds());
    EXPECT_EQ (list.getPanel().getColumns(), 1);
    EXPECT_EQ (&widget.getMainButton(), &list.getMainButton());
    ASSERT_EQ (list.getItems().size(), 4);

    // Registration raised the flag; the poll selects the value's item, telling nobody.
    param ("division").setValue (ParamChangeSource::host, nullptr, 2.0);
    EXPECT_TRUE (widget.refreshIfChanged());
    EXPECT_EQ (list.getSelectedIndex(), 2);
    EXPECT_EQ (widget.getMainButton().getButtonText(), "hi-pass");
    // A refresh that wrote back would echo the host's own change to the host, so neither a write
    // nor a gesture may appear.
    EXPECT_TRUE (widgetWrites ("division").empty());
    EXPECT_TRUE (host.gestures.empty());
}

TEST_F (ButtonsDropDownListWidgetTest, AChoiceIsWrittenWithTheWholeProtocol)
{
    ButtonsDropDownListWidget widget (*processor, param ("division"), filterItems());
    // This poll uses up the flag raised by registration. Without it the isChanged check below
    // could not tell that old flag from one raised by the widget's own write.
    widget.refreshIfChanged();
    const auto i = indexOf ("division");

    // What a click on an item in the menu does.
    widget.getDropDown().buttonsPopupMenuItemChosen (nullptr, 3);

    // The gesture has to open and close exactly once, on the parameter's own index. Item 3 is then
    // written as the plain value 3.0.
    EXPECT_EQ (takeGestures(), (std::vector<RecordingHost::Gesture> { { i, true }, { i, false } }));
    EXPECT_EQ (widgetWrites ("division"), std::vector<double> { 3.0 });
    EXPECT_FALSE (widget.isChanged());
    EXPECT_EQ (countUndoSteps(), 1);
}

TEST_F (ButtonsDropDownListWidgetTest, TheTooltipGoesToTheMainButtonWhereTheStripFindsIt)
{
    ButtonsDropDownListWidget widget (*processor, param ("division"), filterItems());
    widget.setSize (120, 24);
    widget.setTooltip ("change the filter type...");

    EXPECT_EQ (widget.getTooltip(), "change the filter type...");
    EXPECT_EQ (widget.getMainButton().getTooltip(), "change the filter type...");

    // The component under the mouse anywhere on the widget is the main button.
    widget.setVisible (true);
    EXPECT_EQ (widget.getComponentAt (60, 12), &widget.getMainButton());
}

TEST_F (ButtonsDropDownListWidgetTest, ColoursSetOnTheWidgetReachTheList)
{
    juce::Component editor;
    ButtonsDropDownListWidget widget (*processor, param ("division"), filterItems());
    editor.addAndMakeVisible (widget);
    // The look-and-feel sits on the parent, so the widget and its list have to find it by
    // inheritance.
    editor.setLookAndFeel (&lnf);
    auto& main = widget.getMainButton();
    auto* item = widget.getDropDown().getItems()[1];

    // The plain button colours, the widget's own else its look-and-feel's.
    widget.setColour (juce::TextButton::textColourOnId, juce::Colours::orange);
    EXPECT_EQ (widget.getDropDown().findColour (juce::TextButton::textColourOnId), juce::Colours::orange);
    EXPECT_EQ (item->findColour (juce::TextButton::textColourOnId), juce::Colours::orange);
    EXPECT_EQ (item->findColour (juce::TextButton::buttonColourId), lnf.findColour (juce::TextButton::buttonColourId));

    // The main button's own two, set on the widget as the product's theme does.
    widget.setColour (brevin::buttonsDropDownListButtonColourId, juce::Colour (0x0dffffff));
    widget.setColour (brevin::buttonsDropDownListTextColourId, juce::Colour (0xffa2a2a2));
    EXPECT_EQ (main.findColour (juce::TextButton::buttonColourId), juce::Colour (0x0dffffff));
    EXPECT_EQ (main.findColour (juce::TextButton::textColourOffId), juce::Colour (0xffa2a2a2));
    // The drop-down's button colour stops at the main button, so the item still shows the
    // look-and-feel's colour.
    EXPECT_EQ (item->findColour (juce::TextButton::buttonColourId), lnf.findColour (juce::TextButton::buttonColourId));

    // A second value shows that later changes are passed on too, not just the first.
    widget.setColour (brevin::buttonsDropDownListButtonColourId, juce::Colour (0x66000000));
    EXPECT_EQ (main.findColour (juce::TextButton::buttonColourId), juce::Colour (0x66000000));

    editor.setLookAndFeel (nullptr);
    editor.removeChildComponent (&widget);
}

} // namespace
