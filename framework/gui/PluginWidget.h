#pragma once

#include "framework/gui/PluginWidgetLookAndFeelMethods.h"
#include "framework/model/Param.h"

#include <atomic>
#include <memory>

namespace brevin
{

class PluginProcessor;

/** The base of every editor control bound to a parameter (Fader, TabWidget, Toggle,
    ButtonsDropDownListWidget).

    Display: a parameter may change on any thread (host, MIDI, undo, preset loads); that only
    raises the atomic changed flag, and the editor's poll on the message thread clears it and
    calls updateFromParam (refreshIfChanged does both). Changes made through any widget do not
    raise it, so a control being dragged is never written back.

    Writes: every user change goes in one undo transaction and one host gesture, with the source
    widget and the processor's undo manager (beginParamGesture, setParamValue,
    endParamGesture; writeParamValue does all of it for a single value).

    MIDI learn: while the editor has the widget in learn mode and its parameter is learnable, the
    widget draws the learn overlay, and a click opens a call-out with the editor's learn
    component and makes the parameter the processor's learn target until the call-out closes.

    The tooltip is shown by the footer's tooltip strip.
*/
class PluginWidget : public juce::Component,
                     public Param::Listener,
                     public juce::ComponentListener,
                     public juce::SettableTooltipClient
{
public:
    using BrevinLookAndFeelMethods = PluginWidgetLookAndFeelMethods;

    /** Ends learning and closes the learn call-out when it is still open. */
    ~PluginWidget() override;

    /** The main parameter (the first bound one). */
    Param* getParam() const noexcept { return boundParams.getFirst(); }

    const juce::Array<Param*>& getBoundParams() const noexcept { return boundParams; }

    PluginProcessor& getProcessor() const noexcept { return processor; }

    //==============================================================================
    /** Any thread: raises the changed flag unless a widget made the change. Nothing else: no
        allocation, no lock, no component touched.
    */
    void paramChanged (Param* param, int source, double value, double normalisedValue) override;

    /** Repaints (on the message thread, whichever thread changed the flag). */
    void paramFrozenChanged (Param* param, bool isFrozen) override;

    /** Disabled while the parameter is locked (on the message thread, whichever thread changed
        the lock). While the editor holds the widget disabled (MIDI learn, a modal window), the
        new state is what the widget gets back when the hold ends.
    */
    void paramLockChanged (Param* param, bool isLocked) override;

    /** The learn call-out is being deleted: learning ends. */
    void componentBeingDeleted (juce::Component& component) override;

    /** Copies the main parameter's value into the control without sending any notification. */
    virtual void updateFromParam() = 0;

    //==============================================================================
    // What the editor uses (message thread).

    /** Whether the parameter changed since the flag was last cleared. */
    bool isChanged() const noexcept { return changed.load(); }

    /** The editor's poll of this widget: when the flag is set, clears it (atomic exchange) and
        then calls updateFromParam, so that a change arriving meanwhile raises it again. Returns
        whether it refreshed.
    */
    bool refreshIfChanged();

    /** The editor's MIDI-learn mode, set and cleared by the editor (which repaints). */
    void setLearnMode (bool shouldBeInLearnMode) noexcept { learnMode = shouldBeInLearnMode; }
    bool isLearnMode() const noexcept { return learnMode; }

    /** The parameter's MIDI-learnable flag as it was when the widget was made. */
    bool isLearnable() const noexcept { return learnable; }

    /** While this widget's learn call-out is open. */
    bool isLearning() const noexcept { return learning; }

    /** The open learn call-out box, or null. */
    juce::CallOutBox* getLearnCallOut() const noexcept { return dynamic_cast<juce::CallOutBox*> (learnCallOut.get()); }

    /** Closes the learn call-out if it is open and ends learning at once (the count, the target
        and the processor's listeners), as the box's deletion would.
    */
    void closeLearnCallOut();

    //==============================================================================
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    /** Opens the MIDI-learn call-out when the widget is in learn mode and learnable. */
    void mouseDown (const juce::MouseEvent&) override;

    /** Nothing: the control is a child and paints itself. */
    void paint (juce::Graphics&) override;

    /** The learn overlay in learn mode, over the control: a button, tabs or a drop-down cover
        the whole widget and would hide it.
    */
    void paintOverChildren (juce::Graphics&) override;

protected:
    /** Binds the parameter. */
    PluginWidget (PluginProcessor& processor, Param& param);

    /** Binds the processor's parameter with that identifier (exact, case-sensitive). An
        identifier the processor does not have binds a placeholder of the widget's own (0 to 1,
        not learnable), so the widget works but changes nothing of the processor's.
    */
    PluginWidget (PluginProcessor& processor, const juce::String& paramId);

    /** Steps 1 and 2 of a write: a new undo transaction, then the host gesture begins. */
    void beginParamGesture();

    /** Step 3: the value set with the source widget and the processor's undo manager. */
    void setParamValue (double newValue);

    /** Step 4: the host gesture ends. */
    void endParamGesture();

    /** A whole write of one value: transaction, gesture begin, value, gesture end. */
    void writeParamValue (double newValue);

    /** The main parameter's index in the processor's parameter set, -1 when it is not there. */
    int getParamIndex() const;

    PluginProcessor& processor;

private:
    class MessageThreadUpdate;

    static std::unique_ptr<Param> placeholderFor (PluginProcessor& processor, const juce::String& paramId);
    static Param& lookUp (PluginProcessor& processor, const juce::String& paramId, Param* placeholderParam);
    void closeCallOutBox();
    void endLearning();

    std::unique_ptr<Param> placeholder;

    std::atomic<bool> changed { false };
    juce::Array<Param*> boundParams;
    bool learnMode = false;
    const bool learnable;
    bool learning = false;
    // A plain weak reference: while the box is being deleted (when it tells its listeners) it
    // is only a Component any more, and a safe pointer's cast to the box would fail.
    juce::WeakReference<juce::Component> learnCallOut;

    std::unique_ptr<MessageThreadUpdate> messageThreadUpdate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginWidget)
};

} // namespace brevin
