#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <atomic>
#include <map>

#include "framework/model/ConcurrentListenerList.h"
#include "framework/model/ParamChangeSource.h"

namespace brevin
{

/** One named, bounded value of a plug-in, with its display data, observers and undo record.

    Every change goes through setValue(), from any thread: the value is clamped, moves of a
    quarter interval or less (and NaN) are dropped, the value is stored atomically and every
    listener is told on the calling thread, the most recently registered first. Changes from a
    widget, a link copy or a plug-in control record an undoable ModifyParamAction when the
    caller passes an undo manager.

    The kinds ParamFloat, ParamInt and ParamBool supply the normalised mapping and the text.
*/
class Param
{
public:
    //==============================================================================
    /** Observer of a parameter. Called on the thread that made the change, which may be the
        audio thread: implementations record the event and never block.
    */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** After every accepted change, with the stored (clamped) value and its normalised form. */
        virtual void paramChanged (Param* param, int source, double value, double normalisedValue) = 0;

        virtual void paramLockChanged (Param* param, bool isLocked);
        virtual void paramFrozenChanged (Param* param, bool isFrozen);
    };

    //==============================================================================
    /** The undoable record of one change; repeated changes of one parameter within one
        transaction coalesce into a single step.
    */
    class ModifyParamAction : public juce::UndoableAction
    {
    public:
        ModifyParamAction (Param* paramToChange, double newValueToSet, double oldValueToRestore) noexcept;

        bool perform() override;
        bool undo() override;
        int getSizeInUnits() override;
        juce::UndoableAction* createCoalescedAction (juce::UndoableAction* nextAction) override;

        Param* const param;
        const double newValue;
        const double oldValue;

    private:
        JUCE_DECLARE_NON_COPYABLE (ModifyParamAction)
    };

    //==============================================================================
    static constexpr int floatKind = 0;
    static constexpr int intKind = 1;
    static constexpr int boolKind = 2;

    virtual ~Param();

    //==============================================================================
    /** The current plain value; safe from any thread. */
    double getValue() const noexcept { return value.load(); }

    /** The only way to change the value; any thread. Records undo only for the sources widget,
        linkCopy, pluginControl (and other values above stateLoad) when undoManager is given, and
        then only on the message thread (juce::UndoManager is not thread-safe). Without recording
        it allocates nothing.
    */
    void setValue (int source, juce::UndoManager* undoManager, double newValue);

    /** Sets the value from a controller value 0..127 mapped onto the normalised range, without
        undo. Ignored when source is widget and the parameter is not meta.
    */
    virtual void setValueFromMidi (int controllerValue, int source);

    virtual double normalise (double plainValue) const noexcept = 0;
    virtual double denormalise (double normalisedValue) const noexcept = 0;

    /** The display text of a value; maximumLength > 0 may shorten it. */
    virtual juce::String getText (float valueToShow, int maximumLength) const = 0;

    /** The value text stored for the value rounded to the nearest integer (halves to even);
        empty when there is none.
    */
    juce::String getValueText (double valueToShow) const;

    /** Stores or replaces the display text of a whole-number value. */
    void setValueText (int wholeValue, const juce::String& text);

    /** Gives the normalised mapping a skew that puts centreValue at 0.5. A centre that is not
        strictly inside the range leaves the skew unchanged.
    */
    void setSkewForCentre (double centreValue) noexcept;

    /** Turning freezable off first unfreezes a frozen parameter and tells the listeners. */
    void setFreezable (bool shouldBeFreezable);

    /** Calls paramFrozenChanged (this, isFrozen) on every listener, the most recently
        registered first. The frozen-parameter manager calls it after changing `frozen`.
    */
    void sendFrozenChanged (bool isFrozen);

    /** Registers a listener (once) and, in every case, calls it back at once with the source
        stateLoad and the current value, so that it starts from the current value.
    */
    void addListener (Listener* listener);

    /** Removes a listener if registered; safe during a call-back. Once this returns the listener
        is not running on any other thread and will not be called again, so it may be deleted.
    */
    void removeListener (Listener* listener);

    //==============================================================================
    std::atomic<double> value;          // plain value; written only by setValue
    bool automatable = true;            // the host may change it
    bool saveable = true;               // written to and read from presets and host state
    bool midiLearnable = true;          // a MIDI controller may be learned for it
    bool meta = false;                  // changing it changes other parameters; loaded first
    std::atomic<bool> locked { false }; // while set, setValue ignores every change
    bool freezable = true;              // may be frozen against preset loads
    std::atomic<bool> frozen { false }; // currently frozen; preset loads leave it unchanged
    double skew = 1.0;                  // exponent of the normalised mapping of a float parameter
    const juce::String id;              // unique key in presets, host state, mappings
    const juce::String name;            // display name, also the host's parameter name
    const juce::String unit;            // unit label, may be empty
    const double minimum;
    const double maximum;
    const double interval; // step size and unit of the drop threshold
    const double span;     // maximum - minimum
    const double defaultValue;
    const int kind; // floatKind, intKind or boolKind
    std::map<int, juce::String> valueTexts;

protected:
    Param (int kindOfParam,
           const juce::String& identifier,
           const juce::String& displayName,
           const juce::String& unitLabel,
           double minimumValue,
           double maximumValue,
           double stepInterval,
           double defaultPlainValue);

private:
    void storeAndNotify (int source, double newValue);

    ConcurrentListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE (Param)
};

/** The value in fixed notation with exactly `decimals` digits after the point (at least one),
    in the classic locale, as juce::String (double, decimals) writes it; non-finite values get a
    point and zeros appended.
*/
juce::String formatValueWithDecimals (double valueToFormat, int decimals);

/** Rounds to the nearest whole number, halves to even. */
double roundHalfToEven (double x) noexcept;

} // namespace brevin
