#include "support/WidgetFixtures.h"

#include "framework/gui/ComponentUnderMouseFinder.h"
#include "framework/gui/Fader.h"
#include "framework/gui/HostForegroundCheck.h"
#include "framework/gui/Toggle.h"
#include "framework/gui/TooltipDisplayComponent.h"

namespace
{
using namespace vantor::test;

class FixedFinder : public brevin::ComponentUnderMouseFinder
{
public:
    juce::Component* findComponentUnderMouse() override { return component.getComponent(); }

    // The strip's own timer polls too while a test runs the message loop: a component that is
    // gone reads as none.
    juce::Component::SafePointer<juce::Component> component;
};

class InFront : public brevin::HostForegroundCheck
{
public:
    bool isHostInForeground() override { return true; }
};

/** The strip over the framework's widgets, as the footer shows it in an editor: the component
    under the mouse is the widget's control (its slider or button), which carries the widget's
    tooltip.
*/
class TooltipStripWithWidgetsTest : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        fader = std::make_unique<brevin::Fader> (*processor, "gain", juce::Slider::LinearHorizontal);
        toggle = std::make_unique<brevin::Toggle> (*processor, "enabled", juce::Path(), false);
        strip.setComponentUnderMouseFinder (&finder);
        strip.setHostForegroundCheck (&inFront);
        strip.setSize (300, 24);

        editor.setLookAndFeel (&lnf);
        editor.addAndMakeVisible (*fader);
        editor.addAndMakeVisible (*toggle);
        fader->setBounds (20, 20, 200, 40);
        toggle->setBounds (20, 100, 40, 40);
        fader->setTooltip ("**Gain** : the level of the input");
        toggle->setTooltip ("Switches the effect on and off");
    }

    void TearDown() override
    {
        fader.reset();
        toggle.reset();
        runMessageLoop (20);
        editor.setLookAndFeel (nullptr);
        WidgetFixture::TearDown();
    }

    juce::String pollOver (juce::Component* c)
    {
        finder.component = c;
        strip.timerCallback();
        return strip.getText();
    }

    FixedFinder finder;
    InFront inFront;
    brevin::TooltipDisplayComponent strip;
    TestEditorServices editor { 900, 450 };
    std::unique_ptr<brevin::Fader> fader;
    std::unique_ptr<brevin::Toggle> toggle;
};

TEST_F (TooltipStripWithWidgetsTest, TheControlUnderTheMouseShowsItsWidgetsTooltip)
{
    EXPECT_EQ (pollOver (&fader->getSlider()), "**Gain** : the level of the input");
    EXPECT_EQ (strip.getLayout().getNumAttributes(), 3); // empty, bold name, description
    EXPECT_EQ (pollOver (toggle->getButton()), "Switches the effect on and off");
    EXPECT_EQ (pollOver (&editor), "");

    // A widget locked (disabled) shows nothing.
    fader->setEnabled (false);
    EXPECT_EQ (pollOver (&fader->getSlider()), "");
    fader->setEnabled (true);
}

TEST_F (TooltipStripWithWidgetsTest, TheLearnCallOutBlocksTheTooltipsOfTheOtherWidgets)
{
    fader->setLearnMode (true);
    fader->mouseDown (eventAt (*fader, { 20.0f, 20.0f }));
    juce::Component::SafePointer<juce::CallOutBox> box (fader->getLearnCallOut());
    ASSERT_NE (box, nullptr);
    ASSERT_TRUE (box->isCurrentlyModal());

    EXPECT_EQ (pollOver (toggle->getButton()), "");
    EXPECT_EQ (pollOver (&fader->getSlider()), "");

    box->dismiss();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return box == nullptr; }));
    EXPECT_EQ (pollOver (toggle->getButton()), "Switches the effect on and off");
}

} // namespace
