/*
 * Holds the delay's parameters as one constant table and turns its rows into live parameter
 * objects. Small helper functions fill the rows, so that each table line states only what differs
 * from its kind's usual values. createParam looks a row up by index, picks the concrete class from
 * the row's kind, then applies flags, value texts and skew. setInitialValues runs once all the
 * parameters exist and moves some of them off their table defaults. A row's position is its only
 * link to its Index enumerator.
 */
#include "plugin/engine/CorvaleParameterTable.h"

#include "framework/model/ParamBool.h"
#include "framework/model/ParamChangeSource.h"
#include "framework/model/ParamFloat.h"
#include "framework/model/ParamInt.h"

namespace
{
using K = CorvaleParameterTable::Kind;
using T = CorvaleParameterTable::Texts;
using Row = CorvaleParameterTable::Row;

// A row with a continuous range. Texts come last, after the meta flag, so a row that needs texts
// has to spell out the flag too, as leftInputGain does with false.
constexpr Row flt (const char* id, const char* name, double lo, double hi, double step, double def, double centre, const char* unit, bool meta = false, T texts = T::none)
{
    return { id, name, K::floating, lo, hi, step, def, centre, unit, texts, meta };
}

// Stepped rows have a fixed interval of 1, no unit and a centre of 0, which means a linear
// mapping.
constexpr Row integer (const char* id, const char* name, double lo, double hi, double def, T texts, bool meta = false)
{
    return { id, name, K::integer, lo, hi, 1.0, def, 0.0, "", texts, meta };
}

constexpr Row boolean (const char* id, const char* name, double def, T texts, bool meta = false)
{
    return { id, name, K::boolean, 0.0, 1.0, 1.0, def, 0.0, "", texts, meta };
}

// The five closing flags follow Row's member order: meta, automatable, saveable, midiLearnable,
// freezable. They are positional, so reordering those members would silently change their meaning
// here and in the bypass row.
constexpr Row trigger (const char* id, const char* name)
{
    // Tap triggers: MIDI-learnable, but neither automatable, saved nor frozen.
    return { id, name, K::boolean, 0.0, 1.0, 1.0, 0.0, 0.0, "", T::none, false, false, false, true, false };
}

// Lets a table line say meta instead of a bare true; inside the helpers above, the parameter of
// the same name is used.
constexpr bool meta = true;

// Rows must stand in the order of the Index enum. The array size rejects a surplus row, but a
// missing one still compiles: later rows move up and the last entry is left with null texts. The
// identifiers are also matched elsewhere as strings; the processor pairs "timeLeft" with
// "timeSyncedLeft" when a controller is learned. filterSyncedTime counts the divisions backwards,
// so its default 11 shows label 17 - 11 = 6, the same label as the default 6 of the synced delay
// times.
const std::array<Row, CorvaleParameterTable::numParams> table { {
    flt ("dryWet", "Dry/Wet", 0.0, 100.0, 0.1, 100.0, 0.0, "%"),
    flt ("outputGain", "Output Gain", -12.0, 12.0, 0.1, 0.0, 0.0, "dB"),
    { "bypass", "Bypass", K::boolean, 0.0, 1.0, 1.0, 0.0, 0.0, "", T::none, false, true, false, false, true },
    boolean ("delaysLink", "Delays Link", 0.0, T::link, meta),
    boolean ("phaseLeft", "Phase Left", 0.0, T::phase),
    boolean ("phaseRight", "Phase Right", 0.0, T::phase),
    boolean ("inputGainsLink", "Input Gains Link", 0.0, T::link, meta),
    flt ("leftInputGain", "Left Input Gain", -91.0, 0.0, 0.1, 0.0, 0.0, "dB", false, T::minusInfinity),
    flt ("rightInputGain", "Right Input Gain", -91.0, 0.0, 0.1, 0.0, 0.0, "dB", meta, T::minusInfinity),
    boolean ("timesLink", "Times Link", 0.0, T::link, meta),
    integer ("syncLeft", "Sync Left", 0.0, 1.0, 1.0, T::sync),
    integer ("syncRight", "Sync Right", 0.0, 1.0, 1.0, T::sync, meta),
    flt ("timeLeft", "Time Left", 0.001, 2.0, 0.001, 0.33, 0.0, "sec"),
    flt ("timeRight", "Time Right", 0.001, 2.0, 0.001, 0.33, 0.0, "sec", meta),
    integer ("timeSyncedLeft", "Time Synced Left", 0.0, 17.0, 6.0, T::divisions),
    integer ("timeSyncedRight", "Time Synced Right", 0.0, 17.0, 6.0, T::divisions, meta),
    boolean ("feedbackLink", "Feedback Link", 1.0, T::link, meta),
    flt ("feedbackLeft", "Feedback Left", 0.0, 100.0, 0.1, 50.0, 0.0, "%"),
    flt ("feedbackRight", "Feedback Right", 0.0, 100.0, 0.1, 50.0, 0.0, "%", meta),
    flt ("feedbackCrossing", "Feedback Crossing", 0.0, 100.0, 0.1, 0.0, 0.0, "%"),
    trigger ("tapLeft", "Tap Left"),
    trigger ("tapRight", "Tap Right"),
    boolean ("modLink", "Mod Link", 0.0, T::link, meta),
    flt ("leftModRate", "Left Mod Rate", 0.0, 10.0, 0.01, 0.0, 2.0, "Hz"),
    flt ("leftModAmp", "Left Mod Amp", 0.0, 10.0, 0.1, 0.0, 0.0, "ms"),
    flt ("rightModRate", "Right Mod Rate", 0.0, 10.0, 0.01, 0.0, 2.0, "Hz", meta),
    flt ("rightModAmp", "Right Mod Amp", 0.0, 10.0, 0.1, 0.0, 0.0, "ms", meta),
    flt ("reverse", "Reverse", 0.0, 100.0, 0.1, 0.0, 0.0, "%"),
    flt ("drive", "Drive", 0.0, 100.0, 0.1, 0.0, 0.0, "%"),
    boolean ("freqShiftLink", "Freq Shift Link", 0.0, T::link, meta),
    flt ("freqShiftLeft", "Freq Shift Left", -100.0, 100.0, 0.1, 0.0, 0.0, "Hz"),
    flt ("freqShiftRight", "Freq Shift Right", -100.0, 100.0, 0.1, 0.0, 0.0, "Hz"),
    integer ("filterType", "Filter Type", 0.0, 3.0, 1.0, T::filterTypes),
    boolean ("filterActive", "Filter Active", 1.0, T::filterActive),
    boolean ("filterInFeedback", "Filter In Feedback", 0.0, T::filterPlace),
    flt ("lpFilterFreq", "LP Filter Freq", 20.0, 20000.0, 1.0, 8000.0, 2000.0, "Hz"),
    flt ("lpFilterRes", "LP Filter Res", 0.0, 1.0, 0.01, 0.0, 0.0, ""),
    flt ("bpFilterFreq", "BP Filter Freq", 50.0, 10000.0, 1.0, 1000.0, 1000.0, "Hz"),
    flt ("bpFilterBandwidth", "BP Filter Bandwidth", 20.0, 5000.0, 1.0, 1000.0, 1000.0, "Hz"),
    flt ("hpFilterFreq", "HP Filter Freq", 20.0, 20000.0, 1.0, 100.0, 1000.0, "Hz"),
    flt ("hpFilterRes", "HP Filter Res", 0.0, 1.0, 0.01, 0.0, 0.0, ""),
    flt ("hplp_hpFilterFreq", "HPLP Filter HP Freq", 20.0, 20000.0, 1.0, 100.0, 2000.0, "Hz"),
    flt ("hplp_lpFilterFreq", "HPLP Filter LP Freq", 20.0, 20000.0, 1.0, 10000.0, 2000.0, "Hz"),
    flt ("filterLFORate", "Filter LFO Rate", 0.0, 10.0, 0.01, 0.0, 2.0, "Hz"),
    flt ("filterLFODepth", "Filter LFO Depth", 0.0, 5000.0, 1.0, 0.0, 500.0, "Hz"),
    integer ("filterSync", "Filter Sync", 0.0, 1.0, 0.0, T::sync, meta),
    integer ("filterSyncedTime", "Filter Synced Time", 0.0, 17.0, 11.0, T::reversedDivisions, meta),
    boolean ("duckingActive", "Ducking Active", 0.0, T::onOff),
    flt ("duckingThreshold", "Ducking Threshold", -60.0, 0.0, 0.1, 0.0, 0.0, "dB"),
    flt ("duckingRatio", "Ducking Ratio", 1.0, 100.0, 0.1, 100.0, 10.0, ": 1"),
    flt ("duckingAttack", "Ducking Attack", 0.0, 500.0, 0.1, 0.0, 100.0, "ms"),
    flt ("duckingRelease", "Ducking Release", 0.0, 500.0, 0.1, 200.0, 100.0, "ms"),
} };
} // namespace

const std::array<Row, CorvaleParameterTable::numParams>& CorvaleParameterTable::rows() noexcept
{
    return table;
}

// The lists are static, so the returned pointers stay valid after the call and the caller owns
// nothing. Values without an entry get no text here: minusInfinity names only -91, the bottom of
// the input gain range.
CorvaleParameterTable::ValueTexts CorvaleParameterTable::fixedTexts (Texts texts) noexcept
{
    static constexpr ValueText link[] { { 0, "unlinked" }, { 1, "linked" } };
    static constexpr ValueText phase[] { { 0, "normal" }, { 1, "inverted" } };
    static constexpr ValueText minusInfinity[] { { -91, "-inf" } };
    static constexpr ValueText sync[] { { 0, "free" }, { 1, "sync" } };
    static constexpr ValueText filterTypes[] { { 0, "LP" }, { 1, "BP" }, { 2, "HP" }, { 3, "HP+LP" } };
    static constexpr ValueText filterActiveTexts[] { { 0, "bypassed" }, { 1, "active" } };
    static constexpr ValueText filterPlace[] { { 0, "out fdbk" }, { 1, "in fdbk" } };
    static constexpr ValueText onOff[] { { 0, "off" }, { 1, "on" } };

    // Taking the list by reference keeps its array type, which std::begin and std::end need to
    // find both ends.
    const auto of = [] (const auto& list)
    { return ValueTexts { std::begin (list), std::end (list) }; };

    switch (texts)
    {
        case Texts::link: return of (link);
        case Texts::phase: return of (phase);
        case Texts::minusInfinity: return of (minusInfinity);
        case Texts::sync: return of (sync);
        case Texts::filterTypes: return of (filterTypes);
        case Texts::filterActive: return of (filterActiveTexts);
        case Texts::filterPlace: return of (filterPlace);
        case Texts::onOff: return of (onOff);
        // These kinds leave the switch and return two null pointers, an empty range over which the
        // loop in createParam runs zero times. The division labels come from the processor's
        // initialiseParamTexts.
        case Texts::none:
        case Texts::divisions:
        case Texts::reversedDivisions:
            break;
    }

    return {};
}

// The index must be below numParams, as the row lookup does not check it. Ownership passes to the
// caller.
std::unique_ptr<brevin::Param> CorvaleParameterTable::createParam (Index index)
{
    const auto& row = rows()[(size_t) index];
    std::unique_ptr<brevin::Param> p;

    switch (row.kind)
    {
        case Kind::floating:
            p = std::make_unique<brevin::ParamFloat> (row.id, row.name, row.unit, row.minimum, row.maximum, row.interval, row.defaultValue);
            break;
        case Kind::integer:
            // The row's interval is not passed on for integers, nor its range for booleans.
            p = std::make_unique<brevin::ParamInt> (row.id, row.name, row.unit, row.minimum, row.maximum, row.defaultValue);
            break;
        case Kind::boolean:
            p = std::make_unique<brevin::ParamBool> (row.id, row.name, row.defaultValue);
            break;
    }

    p->meta = row.meta;
    p->automatable = row.automatable;
    p->saveable = row.saveable;
    p->midiLearnable = row.midiLearnable;

    // Only rows that clear the flag call the setter, which here means the two tap triggers; the
    // others keep the state the parameter was built with.
    if (! row.freezable)
        p->setFreezable (false);

    for (const auto& text : fixedTexts (row.texts))
        p->setValueText (text.value, text.text);

    // A centre of 0 stands for a linear mapping, so it cannot ask for a skew around 0. For
    // lpFilterFreq, 20 to 20000 Hz, the row asks for 2000 as the centre, where a linear mapping
    // would have 10010 midway.
    if (row.centre != 0.0)
        p->setSkewForCentre (row.centre);

    return p;
}

// Every pointer set here must already be valid, so the processor calls this after its creation
// loop and before it adds itself as a listener. At 120 BPM a quarter note lasts 0.5 s: a dotted
// eighth is 0.375 s, close to the left side's 0.38, and a quarter triplet is 0.333 s, close to the
// right side's 0.33. timeRight is not set because its table default is already 0.33.
void CorvaleParameterTable::setInitialValues (const std::array<brevin::Param*, numParams>& params)
{
    // 0.38 s lies nearest to "1/8d" and 0.33 s nearest to "1/4T". The host's defaults stay those
    // of the table.
    const auto load = brevin::ParamChangeSource::stateLoad;
    params[(size_t) timeLeft]->setValue (load, nullptr, 0.38);
    params[(size_t) timeSyncedLeft]->setValue (load, nullptr, 5.0);
    params[(size_t) timeSyncedRight]->setValue (load, nullptr, 6.0);
}
