/*
 * Tests a parameter-bound widget base through a probe that counts its refreshes and paints. A
 * change to the parameter raises a flag in the widget, a poll on the message thread turns that
 * flag into one refresh, and writes travel the other way through a host gesture and the undo
 * manager. The later tests drive MIDI learn: a click in learn mode opens a call-out box, makes the
 * parameter the processor's learn target and clears that target when the box closes. Boxes are
 * deleted asynchronously, so those tests must run the message loop before they check that a box is
 * gone.
 */
#include "support/MidiInputFixtures.h"
#include "support/RenderHarness.h"
#include "support/WidgetFixtures.h"

#include "framework/gui/BrevinColourIds.h"
#include "framework/model/ParamBool.h"

#include <thread>

namespace
{
using namespace vantor::test;
using brevin::ParamChangeSource;

/** The smallest widget kind: it records its refreshes and paints and exposes the write steps. */
class ProbeWidget : public brevin::PluginWidget
{
public:
    // Registering as a listener raises the changed flag, so a test that needs a lowered flag first
    // calls refreshIfChanged(), and that call already counts as one update.
    ProbeWidget (brevin::PluginProcessor& p, const juce::String& id) : brevin::PluginWidget (p, id) { getParam()->addListener (this); }
    ProbeWidget (brevin::PluginProcessor& p, brevin::Param& param) : brevin::PluginWidget (p, param) { param.addListener (this); }
    // The parameter must still exist here, so a parameter that a test creates itself has to be
    // declared before its widget.
    ~ProbeWidget() override { getParam()->removeListener (this); }

    // Reached through refreshIfChanged(). It reads the parameter at that moment, so `shown` holds
    // the value at the poll and not the value at each change.
    void updateFromParam() override
    {
        ++updates;
        shown = getParam()->getValue();
    }

    void paint (juce::Graphics& g) override
    {
        ++paints;
        brevin::PluginWidget::paint (g);
    }

    using brevin::PluginWidget::beginParamGesture;
    using brevin::PluginWidget::endParamGesture;
    using brevin::PluginWidget::getParamIndex;
    using brevin::PluginWidget::setParamValue;
    using brevin::PluginWidget::writeParamValue;

    // Counts from construction on, so the refresh that follows registration is included in the
    // expected numbers.
    int updates = 0;
    int paints = 0;
    // Starts at a value that no test expects, so a matching value can only have come from a
    // refresh.
    double shown = -1000.0;
};

/** The order in which the host hears of a write: gesture begin, value, gesture end. */
struct HostSequence : public juce::AudioProcessorListener
{
    // Only the parameter index is recorded, not the value: for a parameter at index 3 the entry
    // reads "value 3".
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { events.add ("value " + juce::String (index)); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { events.add ("begin " + juce::String (index)); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { events.add ("end " + juce::String (index)); }

    juce::StringArray events;
};

//==============================================================================
using PluginWidgetTest = WidgetFixture;

TEST_F (PluginWidgetTest, BindsByIdentifierOrParameterAndIsNamedAfterIt)
{
    // The two constructors are compared side by side: one looks the parameter up by identifier,
    // the other takes the object itself.
    ProbeWidget byId (*processor, "mix");
    ProbeWidget byParam (*processor, param ("gain"));

    EXPECT_EQ (byId.getParam(), &param ("mix"));
    EXPECT_EQ (byId.getName(), "mixWidget");
    EXPECT_EQ (byId.getParamIndex(), indexOf ("mix"));
    EXPECT_EQ (byParam.getParam(), &param ("gain"));
    EXPECT_EQ (byParam.getName(), "gainWidget");
    ASSERT_EQ (byParam.getBoundParams().size(), 1);
    EXPECT_TRUE (byParam.isLearnable());
    EXPECT_FALSE (byParam.isLearnMode());
    EXPECT_FALSE (byParam.isLearning());
    EXPECT_TRUE (byParam.getTooltip().isEmpty());
}

TEST_F (PluginWidgetTest, AnUnknownIdentifierBindsAPlaceholderThatChangesNothingOfTheProcessors)
{
    // An unknown identifier still gives a non-null parameter that carries the requested id. Its
    // index of -1 marks it as not belonging to the processor.
    ProbeWidget widget (*processor, "noSuchParam");

    ASSERT_NE (widget.getParam(), nullptr);
    EXPECT_EQ (widget.getParam()->id, "noSuchParam");
    EXPECT_EQ (widget.getName(), "noSuchParamWidget");
    EXPECT_EQ (widget.getParamIndex(), -1);
    EXPECT_FALSE (widget.isLearnable());

    // The write lands in the placeholder, which stores 0.5, while the host's gestures, the host's
    // reports and the processor's change list all stay empty.
    widget.writeParamValue (0.5);

    EXPECT_DOUBLE_EQ (widget.getParam()->getValue(), 0.5);
    EXPECT_TRUE (host.gestures.empty());
    EXPECT_TRUE (host.reports.empty());
    EXPECT_TRUE (processor->takeChanges().empty());
}

//==============================================================================
// The changed flag and the editor's poll

TEST_F (PluginWidgetTest, RegistrationRaisesTheFlagAndThePollRefreshesOnceAndClearsIt)
{
    // The value is set before the widget exists, so the widget got no notification of it. The 6.0
    // shown below comes from the flag raised at registration and the read during the poll.
    param ("gain").setValue (ParamChangeSource::host, nullptr, 6.0);
    ProbeWidget widget (*processor, "gain");

    EXPECT_TRUE (widget.isChanged());
    EXPECT_TRUE (widget.refreshIfChanged());
    EXPECT_EQ (widget.updates, 1);
    EXPECT_DOUBLE_EQ (widget.shown, 6.0);
    EXPECT_FALSE (widget.isChanged());

    // The first poll cleared the flag, so a second one reports false and leaves the count at 1.
    EXPECT_FALSE (widget.refreshIfChanged());
    EXPECT_EQ (widget.updates, 1);
}

TEST_F (PluginWidgetTest, EverySourceButAWidgetRaisesTheFlag)
{
    ProbeWidget widget (*processor, "gain");
    // Lowers the flag that registration raised; otherwise the first case would pass without any
    // change.
    widget.refreshIfChanged();

    struct Case
    {
        const char* name;
        std::function<void()> change;
        bool raises;
    };

    auto& gain = param ("gain");
    const auto gainIndex = indexOf ("gain");

    // The order matters: the undo case takes back the 3.0 written by the widget case just before
    // it. The later cases use -3, -4 and -5, so each of them really changes the value.
    const Case cases[] = {
        { "host", [&]
          { processor->setParameter (gainIndex, 0.75f); },
          true },
        { "widget", [&]
          { gain.setValue (ParamChangeSource::widget, &processor->undoManager, 3.0); },
          false },
        { "undo", [&]
          { processor->undoManager.undo(); },
          true },
        { "preset load", [&]
          { gain.setValue (ParamChangeSource::stateLoad, nullptr, -3.0); },
          true },
        { "link copy", [&]
          { gain.setValue (ParamChangeSource::linkCopy, nullptr, -4.0); },
          true },
        { "plug-in panel", [&]
          { gain.setValue (ParamChangeSource::pluginControl, nullptr, -5.0); },
          true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new transaction keeps the widget's write in a step of its own, which is the step that
        // the undo case reverts.
        processor->undoManager.beginNewTransaction();
        c.change();
        EXPECT_EQ (widget.isChanged(), c.raises);
        // Polls after each case, whether or not the flag was raised, so the next case starts with
        // it lowered.
        widget.refreshIfChanged();
        EXPECT_FALSE (widget.isChanged());
    }
}

TEST_F (PluginWidgetTest, AMidiControllerOnTheAudioThreadRaisesTheFlagWhileThePollRuns)
{
    ProbeWidget widget (*processor, "mix");
    widget.refreshIfChanged();
    // Controller 20 is mapped before the thread starts, so the blocks below find the mapping in
    // place from the first one.
    processor->midiMapper->setMapping (20, "mix");
    processor->setMidiEnabled (true);

    std::atomic<bool> done { false };
    std::thread audio ([&]
                       {
                           juce::AudioBuffer<float> buffer (2, 64);

                           // Sends one block per controller value, 0 to 127. The last one, 127, is
                           // the top of the controller's range and leaves the parameter at 100.0.
                           for (int value = 0; value < 128; ++value)
                           {
                               auto midi = midiBlock ({ cc (1, 20, value) });
                               // A new AudioBuffer does not initialise its samples, so they are
                               // cleared before each block is processed.
                               buffer.clear();
                               processor->processBlock (buffer, midi);
                           }

                           // Set after the last block, so the polling loop cannot end while
                           // changes are still being made.
                           done = true; });

    // The editor's poll meanwhile, as its timer would run it.
    while (! done.load())
        widget.refreshIfChanged();

    audio.join();
    // The last change may have come after the loop's final poll. One more poll after the join
    // picks it up, so `shown` must be 100.0.
    widget.refreshIfChanged();

    // How many refreshes happen depends on how the two threads interleave, so only a lower bound
    // is checked, while the final value is checked exactly.
    EXPECT_GE (widget.updates, 1);
    EXPECT_DOUBLE_EQ (widget.shown, 100.0);
    EXPECT_DOUBLE_EQ (param ("mix").getValue(), 100.0);
}

TEST_F (PluginWidgetTest, AChangeThroughAWidgetRaisesTheFlagOfNoWidgetOfThatParameter)
{
    ProbeWidget first (*processor, "gain");
    ProbeWidget second (*processor, "gain");
    first.refreshIfChanged();
    second.refreshIfChanged();

    // The write carries the widget source, which raises no flag, neither for the writer nor for
    // the second widget bound to the same parameter.
    first.writeParamValue (12.0);

    EXPECT_DOUBLE_EQ (param ("gain").getValue(), 12.0);
    EXPECT_FALSE (first.isChanged());
    EXPECT_FALSE (second.isChanged());

    // Until another source changes it.
    processor->setParameter (indexOf ("gain"), 0.25f);
    EXPECT_TRUE (first.isChanged());
    EXPECT_TRUE (second.isChanged());
}

TEST_F (PluginWidgetTest, SeveralChangesBetweenPollsGiveOneRefreshWithTheLatestValue)
{
    ProbeWidget widget (*processor, "gain");
    widget.refreshIfChanged();

    // Four changes without a poll between them raise the same flag, which keeps no count of them.
    for (auto v : { 1.0, 2.0, 3.0, 4.5 })
        param ("gain").setValue (ParamChangeSource::host, nullptr, v);

    EXPECT_TRUE (widget.refreshIfChanged());
    EXPECT_FALSE (widget.refreshIfChanged());
    // One update belongs to the poll after registration and one to all four changes together.
    EXPECT_EQ (widget.updates, 2);
    EXPECT_DOUBLE_EQ (widget.shown, 4.5);
}

//==============================================================================
// The write protocol

TEST_F (PluginWidgetTest, AWriteIsOneUndoStepInsideOneHostGesture)
{
    ProbeWidget widget (*processor, "gain");
    HostSequence sequence;
    processor->addListener (&sequence);

    // A single write opens and closes its own gesture, so the host sees begin, value and end in
    // that order.
    widget.writeParamValue (9.0);

    const auto i = juce::String (indexOf ("gain"));
    EXPECT_EQ (sequence.events.joinIntoString (", "), "begin " + i + ", value " + i + ", end " + i);
    EXPECT_EQ (widgetWrites ("gain"), std::vector<double> { 9.0 });
    EXPECT_EQ (countUndoSteps(), 1);

    // Several values inside one gesture coalesce into that one step.
    sequence.events.clear();
    // With the gesture opened by hand, setParamValue() adds only value events; begin and end
    // appear once around all three.
    widget.beginParamGesture();
    widget.setParamValue (10.0);
    widget.setParamValue (11.0);
    widget.setParamValue (12.0);
    widget.endParamGesture();

    EXPECT_EQ (sequence.events.joinIntoString (", "), "begin " + i + ", value " + i + ", value " + i + ", value " + i + ", end " + i);
    // The 9.0 is the first step, and 10.0, 11.0 and 12.0 together are the second.
    EXPECT_EQ (countUndoSteps(), 2);

    // One undo goes from 12.0 straight back to 9.0, without stopping at 11.0 or 10.0.
    processor->undoManager.undo();
    EXPECT_DOUBLE_EQ (param ("gain").getValue(), 9.0);

    // The processor belongs to the fixture and outlives the local listener, so the listener must
    // be removed before it goes out of scope.
    processor->removeListener (&sequence);
}

TEST_F (PluginWidgetTest, AParameterOutsideTheProcessorsSetIsWrittenWithoutAGesture)
{
    // Declared before the widget so that it is destroyed after it, because the widget's destructor
    // still unregisters from it.
    brevin::ParamBool loose ("loose", "Loose", 0.0);
    ProbeWidget widget (*processor, loose);

    EXPECT_EQ (widget.getParamIndex(), -1);
    widget.writeParamValue (1.0);

    EXPECT_DOUBLE_EQ (loose.getValue(), 1.0);
    EXPECT_TRUE (host.gestures.empty());
    // Without an index there is nothing to report to the host, yet the write still goes through
    // the undo manager and can be undone.
    EXPECT_EQ (countUndoSteps(), 1);
}

//==============================================================================
// Frozen and lock changes

TEST_F (PluginWidgetTest, AFreezeRepaintsAndALockDisablesEvenWhenAnotherThreadChangesThem)
{
    TestEditorServices editor (200, 100);
    ProbeWidget widget (*processor, "gain");
    editor.addAndMakeVisible (widget);
    widget.setBounds (10, 10, 50, 50);
    DesktopMouse desktop (editor, { 300, 300, 200, 100 });
    DesktopMouse::settle (100);

    auto& gain = param ("gain");

    // On the message thread: at once.
    widget.paints = 0;
    gain.sendFrozenChanged (true);
    // A repaint in JUCE only marks an area as dirty, so the paint arrives once the message loop
    // runs.
    EXPECT_TRUE (pumpMessagesUntil ([&]
                                    { return widget.paints >= 1; }));

    // On the message thread the lock takes effect before the call returns, so the checks need no
    // message loop.
    widget.paramLockChanged (&gain, true);
    EXPECT_FALSE (widget.isEnabled());
    widget.paramLockChanged (&gain, false);
    EXPECT_TRUE (widget.isEnabled());

    // From another thread (a state restore clears frozen flags on the host's thread): on the
    // message thread later.
    widget.paints = 0;
    gain.locked = true;
    std::thread other ([&]
                       {
                           gain.sendFrozenChanged (false);
                           widget.paramLockChanged (&gain, true); });
    other.join();

    // The join blocks the message thread and nothing has run its loop since, so the change made on
    // the other thread is still pending and the widget stays enabled.
    EXPECT_TRUE (widget.isEnabled());
    // Waits for both effects, the repaint from the frozen change and the disabling from the lock.
    EXPECT_TRUE (pumpMessagesUntil ([&]
                                    { return widget.paints >= 1 && ! widget.isEnabled(); }));

    gain.locked = false;
    editor.removeChildComponent (&widget);
}

//==============================================================================
// MIDI learn

class WidgetLearnTest : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        editor.setLookAndFeel (&lnf);
        editor.addAndMakeVisible (panel);
        panel.setBounds (50, 40, 600, 300);
        widget = std::make_unique<ProbeWidget> (*processor, "gain");
        panel.addAndMakeVisible (*widget);
        // The panel at (50, 40) plus the widget at (100, 50) puts the widget at (150, 90) in the
        // editor, which the call-out test relies on.
        widget->setBounds (100, 50, 300, 100);
        // Drops whatever was recorded during set-up, so calls() lists just what the test itself
        // causes.
        processorListener.calls.clear();
    }

    void TearDown() override
    {
        // The widget goes first, while the editor and processor still exist, because its
        // destructor may have to end learning. The loop then runs so that a box still closing can
        // be deleted before the look-and-feel is detached.
        widget.reset();
        runMessageLoop (20);
        editor.setLookAndFeel (nullptr);
        WidgetFixture::TearDown();
    }

    // Calls the handler directly, so it needs neither a window nor a real mouse event.
    void click() { widget->mouseDown (eventAt (*widget, { 20.0f, 20.0f })); }

    /** Runs the loop until the box that was open is gone. */
    bool waitForBoxToGo (juce::Component::SafePointer<juce::CallOutBox> box)
    {
        // The SafePointer becomes null when the box is deleted, which happens in the message loop
        // and not at the moment of dismissal.
        return pumpMessagesUntil ([&]
                                  { return box == nullptr; });
    }

    // Joins the recorded calls in order, for example "isMidiEnabled 1, midiLearn 1", so that order
    // and number are checked by one comparison. No calls give an empty string.
    juce::String calls() const
    {
        juce::StringArray texts;

        for (const auto& call : processorListener.calls)
            texts.add (call.what + " " + juce::String (call.value));

        return texts.joinIntoString (", ");
    }

    // Members are destroyed in reverse order, so the widget goes before the panel and the panel
    // before the editor that holds it.
    TestEditorServices editor { 1200, 600 };
    juce::Component panel;
    std::unique_ptr<ProbeWidget> widget;
};

TEST_F (WidgetLearnTest, AClickInLearnModeOpensTheCallOutOverTheWidgetAndStartsLearning)
{
    processor->midiMapper->setMapping (7, "gain");
    widget->setLearnMode (true);
    click();

    auto* box = widget->getLearnCallOut();
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getParentComponent(), &editor);
    EXPECT_TRUE (widget->isLearning());

    // Pointing at the widget (at (150, 90) in the editor): centred on it horizontally.
    const juce::Rectangle<int> target (150, 90, 300, 100);
    EXPECT_EQ (editor.getLocalArea (widget.get(), widget->getLocalBounds()), target);
    // The target's centre is 150 + 300 / 2 = 300. One pixel of tolerance allows for rounding to
    // whole pixels.
    EXPECT_NEAR (box->getBounds().getCentreX(), target.getCentreX(), 1);

    // The editor's content, for the parameter, showing its controller, sized from the editor's
    // width: max (80, 0.1 x 1200) by max (20, 0.025 x 1200).
    ASSERT_NE (editor.lastLearnContent, nullptr);
    EXPECT_EQ (editor.lastLearnContent->paramId, "gain");
    EXPECT_EQ (editor.lastLearnContent->shownController, 7);
    EXPECT_EQ (editor.lastLearnContent->getWidth(), 120);
    EXPECT_EQ (editor.lastLearnContent->getHeight(), 30);
    EXPECT_EQ (editor.lastLearnContent->getParentComponent(), box);

    EXPECT_TRUE (processor->isMidiEnabled());
    EXPECT_EQ (processor->midiLearnCount(), 1);
    EXPECT_EQ (processor->midiLearnParam(), &param ("gain"));
    // MIDI is switched on before the learn target is announced.
    EXPECT_EQ (calls(), "isMidiEnabled 1, midiLearn 1");
}

TEST_F (WidgetLearnTest, ClosingTheCallOutEndsLearningClearsTheTargetAndLeavesMidiOn)
{
    widget->setLearnMode (true);
    click();
    // A raw pointer would dangle once the box is deleted, so the test holds a SafePointer and can
    // see it become null.
    juce::Component::SafePointer<juce::CallOutBox> box (widget->getLearnCallOut());
    ASSERT_NE (box, nullptr);
    // With no controller mapped to the parameter the content is given -1.
    EXPECT_EQ (editor.lastLearnContent->shownController, -1);

    box->dismiss();
    ASSERT_TRUE (waitForBoxToGo (box));

    EXPECT_EQ (widget->getLearnCallOut(), nullptr);
    EXPECT_FALSE (widget->isLearning());
    EXPECT_EQ (processor->midiLearnCount(), 0);
    EXPECT_EQ (processor->midiLearnParam(), nullptr);
    EXPECT_TRUE (processor->isMidiEnabled());
    EXPECT_EQ (LearnContentStandIn::alive(), 0);
    EXPECT_EQ (calls(), "isMidiEnabled 1, midiLearn 1, midiLearn 0");

    // Again: MIDI is on already, so nobody hears of it again.
    processorListener.calls.clear();
    click();
    box = widget->getLearnCallOut();
    ASSERT_NE (box, nullptr);
    // Closes the box by ending its modal state instead of calling dismiss(); learning must end in
    // the same way.
    box->exitModalState (0);
    ASSERT_TRUE (waitForBoxToGo (box));
    EXPECT_EQ (calls(), "midiLearn 1, midiLearn 0");
}

TEST_F (WidgetLearnTest, OutsideLearnModeOrForANonLearnableParameterAClickOpensNothing)
{
    click();
    EXPECT_EQ (widget->getLearnCallOut(), nullptr);

    // Cleared before the widget is built, because the widget copies this flag once and would not
    // see a later change.
    param ("tap").midiLearnable = false;
    ProbeWidget notLearnable (*processor, "tap");
    panel.addAndMakeVisible (notLearnable);
    notLearnable.setBounds (0, 0, 100, 40);
    EXPECT_FALSE (notLearnable.isLearnable());
    notLearnable.setLearnMode (true);
    notLearnable.mouseDown (eventAt (notLearnable));

    EXPECT_EQ (notLearnable.getLearnCallOut(), nullptr);
    // The click stops before the editor is even asked for learn content.
    EXPECT_EQ (editor.learnComponentsCreated, 0);
    EXPECT_EQ (processor->midiLearnCount(), 0);
    EXPECT_FALSE (processor->isMidiEnabled());
    EXPECT_TRUE (processorListener.calls.empty());
    param ("tap").midiLearnable = true;
}

TEST_F (WidgetLearnTest, TheLearnableCopyIsTakenOnceYetAClickAsksTheParameterAgain)
{
    auto& gain = param ("gain");
    widget->setLearnMode (true);

    gain.midiLearnable = false;
    // The widget's own copy still says learnable, but the click checks the parameter itself and so
    // opens nothing.
    EXPECT_TRUE (widget->isLearnable());
    click();
    EXPECT_EQ (widget->getLearnCallOut(), nullptr);

    gain.midiLearnable = true;
    click();
    EXPECT_NE (widget->getLearnCallOut(), nullptr);
}

TEST_F (WidgetLearnTest, OnlyLearnableWidgetsInLearnModeDrawTheOverlayHighlightedWhileLearning)
{
    param ("tap").midiLearnable = false;
    ProbeWidget notLearnable (*processor, "tap");
    // This widget has no parent to inherit a look-and-feel from, so it gets the fixture's
    // directly.
    notLearnable.setLookAndFeel (&lnf);
    notLearnable.setSize (300, 100);
    // Restoring the flag does not make this widget learnable, since it already holds its copy.
    param ("tap").midiLearnable = true;

    const auto normal = lnf.findColour (brevin::midiLearnOverlayColourId);
    const auto active = lnf.findColour (brevin::midiLearnOverlayActiveColourId);
    // If the two colours were equal, the checks below could not tell learn mode from learning.
    ASSERT_NE (normal, active);

    // The marks: a = round (0.1 x 300) = 30 along the top edge, b = round (0.1 x 100) = 10 down
    // the sides, in each corner.
    auto image = render::snapshot (*widget);
    EXPECT_TRUE (render::pixelIsClear (image, 0, 0));

    widget->setLearnMode (true);
    image = render::snapshot (*widget);
    EXPECT_TRUE (render::pixelIs (image, 0, 0, normal));
    // A mark 30 pixels wide covers x = 0 to 29, so 29 is its last coloured pixel and 30 is already
    // clear.
    EXPECT_TRUE (render::pixelIs (image, 29, 0, normal));
    EXPECT_TRUE (render::pixelIsClear (image, 30, 0));
    EXPECT_TRUE (render::pixelIs (image, 299, 99, normal));
    // The lower marks are 10 pixels high in a widget of 100, so they cover y = 90 to 99.
    EXPECT_TRUE (render::pixelIs (image, 299, 90, normal));
    EXPECT_TRUE (render::pixelIsClear (image, 150, 50));

    click();
    ASSERT_TRUE (widget->isLearning());
    image = render::snapshot (*widget);
    EXPECT_TRUE (render::pixelIs (image, 0, 0, active));

    notLearnable.setLearnMode (true);
    EXPECT_TRUE (render::pixelIsClear (render::snapshot (notLearnable), 0, 0));

    std::vector<render::SheetCell> cells;
    // Returns the widget to its idle state, so that the sheet can show the states in turn: idle,
    // learn mode, learning.
    widget->closeLearnCallOut();
    widget->setLearnMode (false);
    cells.push_back ({ "idle", render::snapshot (*widget) });
    widget->setLearnMode (true);
    cells.push_back ({ "learn mode", render::snapshot (*widget) });
    click();
    cells.push_back ({ "learning", render::snapshot (*widget) });
    cells.push_back ({ "not learnable", render::snapshot (notLearnable) });
    render::writePng (render::contactSheet (cells, 2), "widgets", "learn-overlay");

    notLearnable.setLookAndFeel (nullptr);
}

TEST_F (WidgetLearnTest, DestroyingTheWidgetWhileLearningEndsLearningAndClosesTheBox)
{
    widget->setLearnMode (true);
    click();
    juce::Component::SafePointer<juce::CallOutBox> box (widget->getLearnCallOut());
    ASSERT_NE (box, nullptr);
    // Leaves only the calls that the destruction causes.
    processorListener.calls.clear();

    widget.reset();

    EXPECT_EQ (processor->midiLearnCount(), 0);
    EXPECT_EQ (processor->midiLearnParam(), nullptr);
    // Learning ends within the destructor, before the message loop has run and while the box may
    // still exist.
    EXPECT_EQ (calls(), "midiLearn 0");
    ASSERT_TRUE (waitForBoxToGo (box));
    EXPECT_EQ (LearnContentStandIn::alive(), 0);
    // Checked again once the box is gone: its closing must not report the end of learning a second
    // time.
    EXPECT_EQ (calls(), "midiLearn 0");
}

TEST_F (WidgetLearnTest, ClosingTheCallOutFromOutsideEndsLearningAtOnce)
{
    widget->setLearnMode (true);
    click();
    juce::Component::SafePointer<juce::CallOutBox> box (widget->getLearnCallOut());
    ASSERT_NE (box, nullptr);

    // The widget lets go of the box and ends learning before this returns; the box itself is
    // deleted later by the message loop.
    widget->closeLearnCallOut();

    EXPECT_FALSE (widget->isLearning());
    EXPECT_EQ (widget->getLearnCallOut(), nullptr);
    EXPECT_EQ (processor->midiLearnCount(), 0);
    EXPECT_EQ (processor->midiLearnParam(), nullptr);
    ASSERT_TRUE (waitForBoxToGo (box));
    EXPECT_EQ (calls(), "isMidiEnabled 1, midiLearn 1, midiLearn 0");

    widget->closeLearnCallOut(); // nothing open: nothing happens
    EXPECT_EQ (processor->midiLearnCount(), 0);
}

TEST_F (WidgetLearnTest, ASecondClickWhileTheCallOutIsOpenOpensNoSecondBox)
{
    widget->setLearnMode (true);
    click();
    auto* box = widget->getLearnCallOut();
    click();

    EXPECT_EQ (widget->getLearnCallOut(), box);
    // The pointer comparison alone would miss a new box at the same address, so the number of
    // contents created is checked too.
    EXPECT_EQ (editor.learnComponentsCreated, 1);
    EXPECT_EQ (processor->midiLearnCount(), 1);
}

TEST_F (WidgetLearnTest, TheParameterAlreadyBeingLearnedKeepsTheCountAndClosingClearsIt)
{
    // Learning starts here without the widget, so its click finds the parameter already being
    // learned and the count must stay at 1.
    processor->beginMidiLearn (&param ("gain"));
    ASSERT_EQ (processor->midiLearnCount(), 1);
    widget->setLearnMode (true);
    click();
    juce::Component::SafePointer<juce::CallOutBox> box (widget->getLearnCallOut());

    EXPECT_EQ (processor->midiLearnCount(), 1);

    box->dismiss();
    ASSERT_TRUE (waitForBoxToGo (box));
    // Closing the box clears the target even though learning began elsewhere.
    EXPECT_EQ (processor->midiLearnCount(), 0);
    EXPECT_EQ (processor->midiLearnParam(), nullptr);
}

TEST_F (WidgetLearnTest, TheCallOutOpensOnTheDesktopWhenTheEditorGivesNoParent)
{
    editor.callOutOnDesktop = true;
    widget->setLearnMode (true);
    click();

    auto* box = widget->getLearnCallOut();
    ASSERT_NE (box, nullptr);
    EXPECT_TRUE (box->isOnDesktop());
    EXPECT_EQ (box->getParentComponent(), nullptr);
    EXPECT_EQ (processor->midiLearnCount(), 1);
}

TEST_F (WidgetLearnTest, WithoutAnEditorOrItsLearnComponentNothingOpens)
{
    editor.offersLearnComponent = false;
    widget->setLearnMode (true);
    click();
    // The editor was asked once and gave nothing, so the count rises to 1 although no box opens.
    EXPECT_EQ (editor.learnComponentsCreated, 1);
    EXPECT_EQ (widget->getLearnCallOut(), nullptr);

    // This widget has no parent, so there is no editor above it to ask.
    ProbeWidget alone (*processor, "mix");
    alone.setLearnMode (true);
    alone.mouseDown (eventAt (alone));
    EXPECT_EQ (alone.getLearnCallOut(), nullptr);

    EXPECT_EQ (processor->midiLearnCount(), 0);
    EXPECT_FALSE (processor->isMidiEnabled());
}

TEST_F (WidgetLearnTest, WithoutTheFrameworkLookAndFeelTheCallOutTakesTheFallbackSize)
{
    juce::LookAndFeel_V4 plain;
    // The widget's own look-and-feel takes precedence over the one inherited from the editor. The
    // size then follows the widget's width; the editor's 1200 would give 120 by 30 in each case.
    widget->setLookAndFeel (&plain);
    widget->setLearnMode (true);

    struct Case
    {
        int widgetWidth, width, height;
    };

    // max (80, round (0.1 w)) by max (20, round (0.025 w)), halves to even: 300 gives 30 and
    // 7.5 -> 8, both under the minimums; 820 gives 82 and 20.5 -> 20; 860 gives 86 and
    // 21.5 -> 22; 1000 gives 100 by 25.
    const Case cases[] = { { 300, 80, 20 }, { 820, 82, 20 }, { 860, 86, 22 }, { 1000, 100, 25 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.widgetWidth);
        widget->setSize (c.widgetWidth, 100);
        click();
        ASSERT_NE (editor.lastLearnContent, nullptr);
        EXPECT_EQ (editor.lastLearnContent->getWidth(), c.width);
        EXPECT_EQ (editor.lastLearnContent->getHeight(), c.height);
        // A click while a box is open opens no second one, so each case closes its own before the
        // next click.
        widget->closeLearnCallOut();
    }

    // The plain look-and-feel is local while the widget belongs to the fixture, so it must be
    // detached before it is destroyed.
    widget->setLookAndFeel (nullptr);
}

} // namespace
