/*
 * Ties a component to a parameter in both directions and runs its MIDI learning. Value changes
 * from elsewhere only raise a flag, which refreshIfChanged turns into an update, while frozen and
 * lock changes act at once or are passed to the message thread. The widget's own edits run as a
 * begin, set and end sequence that forms one undo transaction and one host gesture. In learn mode
 * a press opens a call-out, and learnCallOut then decides who ends the learning: the box's
 * deletion, closeLearnCallOut or the destructor.
 */
#include "framework/gui/PluginWidget.h"

#include "framework/gui/BrevinLookAndFeel.h"
#include "framework/gui/EditorServices.h"
#include "framework/gui/EnabledStateHold.h"
#include "framework/gui/MidiCCLearnContent.h"
#include "framework/model/ParamFloat.h"
#include "framework/model/ParamsMidiMapper.h"
#include "framework/model/PluginProcessor.h"

namespace brevin
{

/** Frozen and lock changes may come from a thread other than the message thread (a state
    restore on the host's thread clears every frozen flag): there they are only recorded, and
    the widget is repainted or enabled on the message thread.
*/
class PluginWidget::MessageThreadUpdate : private juce::AsyncUpdater
{
public:
    explicit MessageThreadUpdate (PluginWidget& widgetToUpdate) : widget (widgetToUpdate) {}

    // A queued update holds a reference to the widget, so it must not run once the widget is going
    // away.
    ~MessageThreadUpdate() override { cancelPendingUpdate(); }

    void repaintLater()
    {
        // The flag is set before the trigger; in the other order the handler could run first, find
        // nothing to do and leave the change unseen.
        repaintPending = true;
        triggerAsyncUpdate();
    }

    void followLockLater()
    {
        lockPending = true;
        triggerAsyncUpdate();
    }

private:
    void handleAsyncUpdate() override
    {
        // Clears the flag before acting, so a change that arrives meanwhile triggers another pass.
        // The lock is read from the parameter now: after a quick lock and unlock the widget ends
        // up enabled.
        if (lockPending.exchange (false))
            if (auto* param = widget.getParam())
                EnabledStateHold::setEnabled (widget, ! param->locked.load());

        if (repaintPending.exchange (false))
            widget.repaint();
    }

    PluginWidget& widget;
    // Separate flags let both kinds of change share one async update without losing either; they
    // are atomic because other threads set them.
    std::atomic<bool> repaintPending { false }, lockPending { false };
};

//==============================================================================
namespace
{
// Does not create a message manager as a side effect. With none present the answer is false, and
// callers take the deferred path.
bool isMessageThread()
{
    auto* manager = juce::MessageManager::getInstanceWithoutCreating();
    return manager != nullptr && manager->isThisTheMessageThread();
}
} // namespace

std::unique_ptr<Param> PluginWidget::placeholderFor (PluginProcessor& processor, const juce::String& paramId)
{
    if (processor.paramSet.getParam (paramId) != nullptr)
        return nullptr;

    // Every caller passes an identifier of the processor's; a mistyped one leaves a dead
    // control instead of a crash.
    jassertfalse;
    auto param = std::make_unique<ParamFloat> (paramId, paramId, juce::String(), 0.0, 1.0, 0.0, 0.0);
    param->midiLearnable = false;
    return param;
}

// The reference may point into the placeholder, so the caller must keep that object alive as long
// as the reference is used.
Param& PluginWidget::lookUp (PluginProcessor& processor, const juce::String& paramId, Param* placeholderParam)
{
    if (auto* param = processor.paramSet.getParam (paramId))
        return *param;

    jassert (placeholderParam != nullptr);
    return *placeholderParam;
}

PluginWidget::PluginWidget (PluginProcessor& processorToUse, Param& param)
    : processor (processorToUse),
      learnable (param.midiLearnable),
      messageThreadUpdate (std::make_unique<MessageThreadUpdate> (*this))
{
    boundParams.add (&param);
    setName (param.id + "Widget");
}

// The initialiser of learnable reads placeholder, so the class must declare placeholder first:
// members are initialised in declaration order, whatever the order written here.
PluginWidget::PluginWidget (PluginProcessor& processorToUse, const juce::String& paramId)
    : processor (processorToUse),
      placeholder (placeholderFor (processorToUse, paramId)),
      learnable (lookUp (processorToUse, paramId, placeholder.get()).midiLearnable),
      messageThreadUpdate (std::make_unique<MessageThreadUpdate> (*this))
{
    auto& param = lookUp (processor, paramId, placeholder.get());
    boundParams.add (&param);
    setName (param.id + "Widget");
}

PluginWidget::~PluginWidget()
{
    // With a call-out still open, learning must end here, because closeCallOutBox stops listening
    // and componentBeingDeleted will not follow.
    if (learnCallOut != nullptr)
    {
        processor.endMidiLearn();
        closeCallOutBox();
    }
}

//==============================================================================
void PluginWidget::paramChanged (Param*, int source, double, double)
{
    // The widget already shows a value it wrote itself. Other sources only set an atomic flag, so
    // no component is touched on the calling thread.
    if (source != ParamChangeSource::widget)
        changed.exchange (true);
}

void PluginWidget::paramFrozenChanged (Param*, bool)
{
    if (isMessageThread())
        repaint();
    else
        messageThreadUpdate->repaintLater();
}

void PluginWidget::paramLockChanged (Param*, bool isLocked)
{
    if (isMessageThread())
        EnabledStateHold::setEnabled (*this, ! isLocked);
    else
        messageThreadUpdate->followLockLater();
}

// Several changes between two calls lead to one update. The flag is cleared before the parameter
// is read, so a change during the update is picked up by the next call.
bool PluginWidget::refreshIfChanged()
{
    if (! changed.exchange (false))
        return false;

    updateFromParam();
    return true;
}

//==============================================================================
// Writes

void PluginWidget::beginParamGesture()
{
    // Opens a new undo step, so that all values set until the next gesture are undone together.
    processor.undoManager.beginNewTransaction();

    if (auto* hostParameter = processor.getParameters()[getParamIndex()])
        hostParameter->beginChangeGesture();
}

void PluginWidget::setParamValue (double newValue)
{
    if (auto* param = getParam())
        param->setValue (ParamChangeSource::widget, &processor.undoManager, newValue);
}

void PluginWidget::endParamGesture()
{
    // Each beginParamGesture needs this counterpart, or the host goes on regarding the parameter
    // as being held.
    if (auto* hostParameter = processor.getParameters()[getParamIndex()])
        hostParameter->endChangeGesture();
}

// For edits made in a single step, such as a click; a drag calls the three parts itself, with many
// values between begin and end.
void PluginWidget::writeParamValue (double newValue)
{
    beginParamGesture();
    setParamValue (newValue);
    endParamGesture();
}

// Also used as the index into the processor's host parameters, so both lists must keep the same
// order. A placeholder is not in the list and gives -1, for which the host lookup yields null.
int PluginWidget::getParamIndex() const
{
    return processor.paramSet.params.indexOf (getParam());
}

//==============================================================================
// MIDI learn

void PluginWidget::mouseEnter (const juce::MouseEvent&)
{
    // The learn overlay is drawn differently under the mouse, so entering and leaving both need a
    // repaint.
    repaint();
}

void PluginWidget::mouseExit (const juce::MouseEvent&)
{
    repaint();
}

void PluginWidget::paint (juce::Graphics&)
{
}

void PluginWidget::paintOverChildren (juce::Graphics& g)
{
    if (! (learnMode && learnable))
        return;

    // The mouse counts as over the widget when it is over a child too. Under another kind of
    // look-and-feel no overlay is drawn.
    if (auto* lnf = dynamic_cast<BrevinLookAndFeel*> (&getLookAndFeel()))
        lnf->drawPluginWidgetMidiLearnOverlay (g, *this, isMouseOver (true), learning);
}

// Opens the learn call-out. Everything that can fail is checked before the box is launched, so an
// early return leaves neither a learning state nor a box behind.
void PluginWidget::mouseDown (const juce::MouseEvent&)
{
    auto* param = getParam();

    // An open call-out of this widget is modal and takes the clicks itself; one opened twice
    // would end learning for the other when it closes.
    if (! learnMode || ! learnable || param == nullptr || ! param->midiLearnable || learnCallOut != nullptr)
        return;

    // The content is the editor's learn component; outside an editor there is none to show.
    auto* services = EditorServices::findEnclosing (*this);

    if (services == nullptr)
        return;

    auto content = services->createMidiLearnComponent (param->id);

    if (content == nullptr)
        return;

    if (processor.midiMapper != nullptr)
    {
        // The result -1 means no controller is assigned; the content then keeps its initial
        // display.
        const auto controller = processor.midiMapper->getCCForParam (param->id);

        if (auto* learnContent = dynamic_cast<MidiCCLearnContent*> (content.get()); learnContent != nullptr && controller != -1)
            learnContent->setCC (controller);
    }

    if (auto* lnf = dynamic_cast<BrevinLookAndFeel*> (&getLookAndFeel()))
    {
        content->setSize (lnf->getMidiCCLearnCallOutWidth (*this), lnf->getMidiCCLearnCallOutHeight (*this));
    }
    else
    {
        const auto w = (double) getWidth();
        // A widget 1000 wide gets 100 by 25; one 400 wide would get 40 by 10 and is raised to the
        // minimum of 80 by 20.
        content->setSize (juce::jmax (80, juce::roundToInt (0.1 * w)), juce::jmax (20, juce::roundToInt (0.025 * w)));
    }

    auto* parent = services->getMidiLearnCallOutParent();
    // The box expects its target in the parent's coordinates, or in screen coordinates when it has
    // no parent and sits on the desktop.
    const auto target = parent != nullptr ? parent->getLocalArea (this, getLocalBounds()) : getScreenBounds();
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (content), target, parent);

    learnCallOut = &box;
    box.setArrowSize (14.0f);
    // Lets the widget notice when the user dismisses the box, which then deletes itself without
    // calling the widget.
    box.addComponentListener (this);

    learning = true;
    repaint();

    // MIDI has to be on before learning begins, or no controller message would arrive to be
    // learned.
    if (! processor.isMidiEnabled())
        processor.setMidiEnabled (true);

    processor.beginMidiLearn (processor.paramSet.getParam (param->id));
}

// The path taken when the user dismisses the box. Learning ends only for this widget's own box;
// the deletion of another watched component is ignored.
void PluginWidget::componentBeingDeleted (juce::Component& component)
{
    if (&component != learnCallOut.get())
        return;

    learnCallOut = nullptr;
    processor.endMidiLearn();
    endLearning();
}

// Closes the box from code; does nothing when none is open, so it can be called repeatedly.
void PluginWidget::closeLearnCallOut()
{
    if (learnCallOut == nullptr)
        return;

    processor.endMidiLearn();
    closeCallOutBox();
    endLearning();
}

void PluginWidget::closeCallOutBox()
{
    // The box deletes itself (and its content) once its modal state has ended.
    auto* box = learnCallOut.get();
    // Forgetting the box and removing the listener come before the modal state ends, so its later
    // deletion cannot end learning a second time. The callers have checked that a box is open.
    learnCallOut = nullptr;
    box->removeComponentListener (this);
    box->exitModalState (0);
}

// Resets only the widget's own display state; callers end the processor's learning separately.
void PluginWidget::endLearning()
{
    learning = false;
    repaint();
}

} // namespace brevin
