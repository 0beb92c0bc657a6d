/*
 * Carries a parameter change from its source to the stored value, the listeners and, for some
 * sources, the undo history. setValue filters and clamps, then storeAndNotify writes the atomic
 * and calls the listeners. Undo actions come back through setValue with the source undoRedo and no
 * manager, so replaying a step is clamped and announced like other changes but records nothing
 * new.
 */
#include "framework/model/Param.h"

#include <cmath>

namespace brevin
{

//==============================================================================
void Param::Listener::paramLockChanged (Param*, bool) {}
void Param::Listener::paramFrozenChanged (Param*, bool) {}

//==============================================================================
Param::ModifyParamAction::ModifyParamAction (Param* paramToChange, double newValueToSet, double oldValueToRestore) noexcept
    : param (paramToChange), newValue (newValueToSet), oldValue (oldValueToRestore)
{
    jassert (param != nullptr);
}

bool Param::ModifyParamAction::perform()
{
    param->setValue (ParamChangeSource::undoRedo, nullptr, newValue);
    return true;
}

bool Param::ModifyParamAction::undo()
{
    param->setValue (ParamChangeSource::undoRedo, nullptr, oldValue);
    return true;
}

int Param::ModifyParamAction::getSizeInUnits()
{
    // A flat cost for each action, which juce::UndoManager counts against its history limit.
    return 10;
}

// Keeps the older starting value and the newer target: 1 to 2 followed by 2 to 5 becomes 1 to 5.
// Null leaves the two actions separate, as for different parameters.
juce::UndoableAction* Param::ModifyParamAction::createCoalescedAction (juce::UndoableAction* nextAction)
{
    if (auto* next = dynamic_cast<ModifyParamAction*> (nextAction))
        if (next->param == param)
            return new ModifyParamAction (param, next->newValue, oldValue);

    return nullptr;
}

//==============================================================================
Param::Param (int kindOfParam,
              const juce::String& identifier,
              const juce::String& displayName,
              const juce::String& unitLabel,
              double minimumValue,
              double maximumValue,
              double stepInterval,
              double defaultPlainValue)
    : value (defaultPlainValue),
      id (identifier),
      name (displayName),
      unit (unitLabel),
      minimum (minimumValue),
      maximum (maximumValue),
      interval (stepInterval),
      span (maximumValue - minimumValue),
      defaultValue (defaultPlainValue),
      kind (kindOfParam)
{
}

Param::~Param() = default;

void Param::setValue (int source, juce::UndoManager* undoManager, double newValue)
{
    if (locked.load())
        return;

    // NaN compares false with everything: it would pass the clamp and the threshold below
    // and be stored. Drop it before anything else happens.
    if (std::isnan (newValue))
        return;

    // Ordering the bounds keeps the clamp right even when minimum is the larger one.
    const auto lower = juce::jmin (minimum, maximum);
    const auto upper = juce::jmax (minimum, maximum);
    const auto clamped = newValue < lower ? lower : (newValue > upper ? upper : newValue);

    // The clamped value is what gets compared, so pushing further against a limit is dropped. With
    // interval 1 and value 3, 3.25 is dropped and 3.3 is stored.
    if (std::abs (value.load() - clamped) <= interval * 0.25)
        return;

    const bool mayRecordUndo = source == ParamChangeSource::widget || source > ParamChangeSource::stateLoad;

    if (mayRecordUndo && undoManager != nullptr)
    {
        const auto oldValue = value.load();
        // Stored before the action is performed: UndoManager::perform calls the action's perform,
        // which calls setValue again with the same target. That second call falls under the
        // threshold unless the value has moved meanwhile, so listeners are normally told once.
        // oldValue has to be read before this line.
        storeAndNotify (source, clamped);

        // While the manager is itself undoing or redoing it would refuse the action: the value
        // stays set and nothing is recorded.
        if (! undoManager->isPerformingUndoRedo())
            undoManager->perform (new ModifyParamAction (this, newValue, oldValue));

        return;
    }

    storeAndNotify (source, clamped);
}

void Param::storeAndNotify (int source, double newValue)
{
    // Written before the calls, so a listener that reads getValue does not see the value from
    // before this change. The arguments carry this change's own value even if another thread
    // stores a newer one meanwhile.
    value.exchange (newValue);
    const auto normalised = normalise (newValue);

    listeners.call ([this, source, newValue, normalised] (Listener& l)
                    { l.paramChanged (this, source, newValue, normalised); });
}

void Param::setValueFromMidi (int controllerValue, int source)
{
    if (source == ParamChangeSource::widget && ! meta)
        return;

    // The divisor is a double because integer division would give 0 for everything below 127. On
    // an unskewed range of 0 to 10, controller value 64 gives about 5.04.
    setValue (source, nullptr, denormalise (controllerValue / 127.0));
}

juce::String Param::getValueText (double valueToShow) const
{
    const auto rounded = roundHalfToEven (valueToShow);

    // Written as a negated range test so that NaN fails it too; converting NaN or an out-of-range
    // double to int is undefined. A value of 2.5 rounds to 2 and 3.5 to 4.
    if (! (rounded >= (double) std::numeric_limits<int>::min() && rounded <= (double) std::numeric_limits<int>::max()))
        return {};

    const auto found = valueTexts.find ((int) rounded);
    return found != valueTexts.end() ? found->second : juce::String();
}

void Param::setValueText (int wholeValue, const juce::String& text)
{
    // The map has no lock, so texts must be stored before other threads can look them up.
    valueTexts[wholeValue] = text;
}

void Param::setSkewForCentre (double centreValue) noexcept
{
    if (! (maximum > minimum))
        return;

    // Solves position ^ skew = 0.5 for skew. With a range of 0 to 100 and centre 25, position is
    // 0.25 and skew 0.5, and 0.25 ^ 0.5 is 0.5.
    const auto position = (centreValue - minimum) / span;

    // Only a centre strictly inside the range gives a finite, positive skew.
    if (position > 0.0 && position < 1.0)
        skew = std::log (0.5) / std::log (position);
}

void Param::setFreezable (bool shouldBeFreezable)
{
    if (! shouldBeFreezable && freezable && frozen.load())
    {
        // Cleared before the call, so listeners that read the flag find it already false.
        frozen = false;
        sendFrozenChanged (false);
    }

    freezable = shouldBeFreezable;
}

void Param::sendFrozenChanged (bool isFrozen)
{
    listeners.call ([this, isFrozen] (Listener& l)
                    { l.paramFrozenChanged (this, isFrozen); });
}

void Param::addListener (Listener* listener)
{
    jassert (listener != nullptr);

    if (listener == nullptr)
        return;

    // Registered before the value is read, so a change made in between still reaches the listener
    // through the list.
    listeners.add (listener);

    const auto current = value.load();
    listener->paramChanged (this, ParamChangeSource::stateLoad, current, normalise (current));
}

void Param::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

//==============================================================================
juce::String formatValueWithDecimals (double valueToFormat, int decimals)
{
    jassert (decimals >= 1);
    decimals = juce::jmax (1, decimals);

    auto text = juce::String (valueToFormat, decimals);
    auto point = text.indexOfChar ('.');

    // Text without a point, such as "inf", gets one here. With two decimals the padding below then
    // makes it "inf.00".
    if (point < 0)
    {
        point = text.length();
        text << '.';
    }

    const auto missing = decimals - (text.length() - point - 1);

    if (missing > 0)
        text << juce::String::repeatedString ("0", missing);

    return text;
}

double roundHalfToEven (double x) noexcept
{
    // The default floating-point rounding mode rounds halves to even.
    return std::nearbyint (x);
}

} // namespace brevin
