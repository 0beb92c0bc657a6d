/*
 * Turns each parameter change into the values the renderer reads: paramValueChanged finds which
 * parameter moved, converts its value and stores the result in RenderParameters, raising a flag
 * where derived state must be worked out again. Links and sync switches also write other
 * parameters through setValue, and those writes are handled here as further changes nested in the
 * first. A thread-local chain, opened by the outermost change, carries the undo and load decisions
 * to every nested one, while the source passed along keeps a copy from being sent back. Tapped
 * intervals enter through tempoTapped and become ordinary time or division changes.
 */
#include "plugin/engine/ParameterChangeHandler.h"

#include "framework/model/ParamChangeSource.h"

#include "plugin/engine/tempo/TempoDivisions.h"

#include <cfloat>
#include <cmath>

namespace
{
using P = CorvaleParameterTable::Index;
using Source = brevin::ParamChangeSource;
constexpr auto relaxed = std::memory_order_relaxed;

/** The chain of changes running on this thread: a change, the copies it makes, their copies.
    Whether copies record undo is decided once, by the change that started the chain: only a
    widget, panel or tap gesture on the message thread does. The undo manager belongs to the
    message thread, and a host or MIDI change must leave no undo step behind, however many
    copies it sets off. */
struct ChangeChain
{
    // Counts the ChainScopes alive on this thread. The two flags below are not cleared when a
    // chain ends, so they mean something only while this is above 0.
    int depth = 0;
    bool recordsUndo = false;
    bool isLoad = false; // started by a state or preset load
};

// One chain per thread: a controller change on the audio thread cannot pick up the undo permission
// of a widget gesture under way on the message thread, and no lock is needed.
thread_local ChangeChain changeChain;

bool startsUndoableChain (int source)
{
    // Depends on the order of the enumerators in ParamChangeSource: each source placed after
    // stateLoad counts as a gesture. A new source added there becomes undoable on the message
    // thread.
    const bool gesture = source == Source::widget || source > Source::stateLoad;
    return gesture && juce::MessageManager::existsAndIsCurrentThread();
}

// Marks one change as being handled, for as long as the object lives. Being a scope object, it
// lowers the depth on each way out of the handler; a copy of it would lower the depth twice, hence
// no copying.
class ChainScope
{
public:
    explicit ChainScope (int source)
    {
        // Only the outermost change decides. A widget edit enters at depth 0 and sets recordsUndo;
        // the copy it makes arrives at depth 1 with the source linkCopy, which judged by itself
        // would answer differently, so it must leave the flags alone.
        if (changeChain.depth == 0)
        {
            changeChain.recordsUndo = startsUndoableChain (source);
            changeChain.isLoad = source == Source::stateLoad;
        }

        ++changeChain.depth;
    }

    ~ChainScope() { --changeChain.depth; }

    JUCE_DECLARE_NON_COPYABLE (ChainScope)
};

// The middle counts as off: exactly 0.5 gives false.
bool isOn (double normalised) noexcept { return normalised > 0.5; }

// Gives 10^(dB / 20), but an exact 0 at or below the floor, so that the bottom of a gain control
// is true silence. With a floor of -90, a value of -6 gives about 0.501 and -90 gives 0 rather
// than about 0.00003.
float gainFromDecibels (double decibels, double silenceAtOrBelow) noexcept
{
    return decibels <= silenceAtOrBelow ? 0.0f : (float) std::pow (10.0, decibels / 20.0);
}

using RenderValues::get;
using RenderValues::put;

// Uses the tempo and time signature stored at the moment of the call, so the result is a snapshot
// and does not follow a later tempo change.
float divisionSecondsOf (const RenderParameters& r, int num, int den) noexcept
{
    return TempoDivisions::divisionSeconds (num, den, get (r.tempo), get (r.timeSigDenominator));
}
} // namespace

// The two tap objects must be the very instances that report to tempoTapped, which tells left from
// right by their addresses.
ParameterChangeHandler::ParameterChangeHandler (const Params& paramsToUse, RenderParameters& renderToWrite, const EngineState& engineState,
                                                brevin::TapTempo& tapLeft, brevin::TapTempo& tapRight,
                                                juce::UndoManager& undo)
    : params (paramsToUse),
      render (renderToWrite),
      engine (engineState),
      tapTempoLeft (tapLeft),
      tapTempoRight (tapRight),
      undoManager (undo)
{
}

// A linear search by address. The position found is later cast to the parameter table's Index, so
// params must be in the same order as that enumeration. Gives -1 for a parameter that is not in
// the list.
int ParameterChangeHandler::indexOfParam (const brevin::Param* param) const noexcept
{
    for (size_t i = 0; i < params.size(); ++i)
        if (params[i] == param)
            return (int) i;

    return -1;
}

// A null result makes the copy leave no undo step. Call it only inside a ChainScope, since outside
// one the flag may be left over from the last chain.
juce::UndoManager* ParameterChangeHandler::undoManagerForCopies() noexcept
{
    return changeChain.recordsUndo ? &undoManager : nullptr;
}

// Writes a parameter on the handler's behalf, with the value in that parameter's own units, not
// normalised. The source linkCopy makes the call-back for the target store the value without
// passing it on, which ends the exchange between two linked sides after one copy. The sync
// conversions use it too, with a target on the same side.
void ParameterChangeHandler::copyToTwin (ParamIndex twin, double value)
{
    // A load leaves frozen parameters as they are, through a link too.
    auto& target = getParam (twin);

    // The test is on the chain and not on a source, because a nested copy no longer carries
    // stateLoad as its own. Outside a load, a frozen target is still written.
    if (changeChain.isLoad && target.frozen.load())
        return;

    target.setValue (Source::linkCopy, undoManagerForCopies(), value);
}

// Here v is the value in the parameter's own units and n the same value normalised to 0..1. Each
// case stores its own side before making copies, because the nested call-backs compare against the
// stored values.
void ParameterChangeHandler::paramValueChanged (brevin::Param* param, int source, double v, double n)
{
    const auto index = indexOfParam (param);

    if (index < 0)
        return;

    // Must stay alive through the whole switch, so that the changes set off by the copies below
    // count as nested.
    const ChainScope scope (source);
    auto& r = render;

    // Link copies go to the twin only for a change made from outside the handler: an undo
    // restores each twin itself, and a copy never copies back.
    const bool mayCopy = source != Source::undoRedo && source != Source::linkCopy;

    switch ((P) index)
    {
        case P::dryWet:
            // Equal-power crossfade: the squares of the two gains add up to 1. At n = 0.25 the wet
            // gain is 0.5 and the dry gain about 0.866; at the middle both are about 0.707.
            put (r.wetGain, (float) std::sqrt (n));
            put (r.dryGain, (float) std::sqrt (1.0 - n));
            break;

        case P::outputGain:
            put (r.outputGainLinear, gainFromDecibels (v, -100.0));
            break;

        case P::bypass:
            put (r.bypassed, isOn (n));
            break;

        case P::delaysLink:
        {
            // Only a real switch moves the four links: the call-back that registration makes
            // with the current value must leave "feedbackLink" (linked by default) alone.
            const bool wasLinked = r.delaysLinked.exchange (isOn (n), relaxed);

            // The four link cases do not test mayCopy, so the source linkCopy does not stop them:
            // each one switched on still brings its right side into line with its left.
            if (wasLinked != isOn (n))
                for (auto link : { P::inputGainsLink, P::timesLink, P::modLink, P::feedbackLink })
                    getParam (link).setValue (Source::linkCopy, nullptr, n); // never recorded
            break;
        }

        case P::phaseLeft:
            // Polarity as a factor: +1 below the middle, -1 from 0.5 upwards.
            put (r.phaseLeftSign, n < 0.5 ? 1.0f : -1.0f);
            break;

        case P::phaseRight:
            put (r.phaseRightSign, n < 0.5 ? 1.0f : -1.0f);
            break;

        case P::inputGainsLink:
        {
            const bool wasLinked = get (r.inputGainsLinked);
            put (r.inputGainsLinked, isOn (n));

            const auto left = get (r.inputGainLeft);

            // Copies only on the step from off to on, so that a repeated "on" does not overwrite
            // the right side. The tolerance ignores differences as small as rounding in the
            // decibel conversion.
            if (isOn (n) && ! wasLinked && std::abs (left - get (r.inputGainRight)) >= FLT_EPSILON)
            {
                // The stored gain is linear but the parameter takes decibels, so it is converted
                // back: 0.5 becomes about -6.02. A gain of 0 has no logarithm and is sent as -90,
                // which gainFromDecibels turns into 0 again.
                const auto decibels = left > 0.0f ? juce::jmax (-90.0, 20.0 * std::log10 ((double) left)) : -90.0;
                copyToTwin (P::rightInputGain, decibels);
            }
            break;
        }

        case P::leftInputGain:
            put (r.inputGainLeft, gainFromDecibels (v, -90.0));
            if (get (r.inputGainsLinked) && mayCopy)
                copyToTwin (P::rightInputGain, v);
            break;

        case P::rightInputGain:
            put (r.inputGainRight, gainFromDecibels (v, -90.0));
            if (get (r.inputGainsLinked) && mayCopy)
                copyToTwin (P::leftInputGain, v);
            break;

        case P::timesLink:
            if (isOn (n))
            {
                // Sync must go first. Switching the right side's sync makes syncSwitched convert
                // its time to a division or the reverse, and the two comparisons below then
                // replace that result with the left side's value. For a synced left and a right
                // running free at 0.3 s, the right first gets the division nearest 0.3 s, then the
                // left's division.
                if (get (r.syncRight) != get (r.syncLeft))
                    copyToTwin (P::syncRight, get (r.syncLeft) ? 1.0 : 0.0);

                if (get (r.timeSyncedRight) != get (r.timeSyncedLeft))
                {
                    // This stores only the index. The ratio and the recompute flag of the right
                    // side are set by the timeSyncedRight case when the copy arrives there.
                    put (r.timeSyncedRight, get (r.timeSyncedLeft));
                    copyToTwin (P::timeSyncedRight, getParam (P::timeSyncedLeft).getValue());
                }

                if (get (r.timeRight) != get (r.timeLeft))
                {
                    put (r.timeRight, get (r.timeLeft));
                    copyToTwin (P::timeRight, getParam (P::timeLeft).getValue());
                }
            }
            // Stored last, so that the copies above do not copy back.
            put (r.timesLinked, isOn (n));
            break;

        case P::syncLeft:
        case P::syncRight:
            syncSwitched (index == P::syncLeft, v > 0.5, v, source);
            break;

        case P::timeLeft:
            put (r.timeLeft, (float) v);
            if (get (r.timesLinked) && mayCopy)
                copyToTwin (P::timeRight, v);
            break;

        case P::timeRight:
            put (r.timeRight, (float) v);
            if (get (r.timesLinked) && mayCopy)
                copyToTwin (P::timeLeft, v);
            break;

        case P::timeSyncedLeft:
        case P::timeSyncedRight:
        {
            const bool left = index == P::timeSyncedLeft;
            const auto division = TempoDivisions::indexOfValue (v);
            const auto ratio = TempoDivisions::ratioOf (division);

            // The division is kept both as an index, which the link compares, and as a ratio, from
            // which its length in seconds is worked out.
            put (left ? r.timeSyncedLeft : r.timeSyncedRight, division);
            put (left ? r.divisionLeftNum : r.divisionRightNum, ratio.num);
            put (left ? r.divisionLeftDen : r.divisionRightDen, ratio.den);

            if (get (r.timesLinked) && mayCopy)
                copyToTwin (left ? P::timeSyncedRight : P::timeSyncedLeft, v);

            RenderParameters::raise (left ? r.recomputeLeft : r.recomputeRight);
            break;
        }

        case P::tapLeft:
            // Only the press counts; the return to 0 is ignored. If the tap reports an interval
            // during this call, tempoTapped finds the chain open and uses its undo decision.
            if (isOn (n))
                tapTempoLeft.tap();
            break;

        case P::tapRight:
            if (isOn (n))
                tapTempoRight.tap();
            break;

        case P::feedbackLink:
        {
            const bool wasLinked = get (r.feedbackLinked);
            put (r.feedbackLinked, isOn (n));

            // The target is held normalised while the parameter takes a value 100 times as large:
            // a stored 0.35 is sent as 35.
            if (isOn (n) && ! wasLinked && get (r.feedbackLeftTarget) != get (r.feedbackRightTarget))
                copyToTwin (P::feedbackRight, (double) get (r.feedbackLeftTarget) * 100.0);
            break;
        }

        case P::feedbackLeft:
        case P::feedbackRight:
        {
            const bool left = index == P::feedbackLeft;
            put (left ? r.feedbackLeftTarget : r.feedbackRightTarget, (float) n);
            RenderParameters::raise (left ? r.feedbackLeftDirty : r.feedbackRightDirty);

            if (get (r.feedbackLinked) && mayCopy)
                copyToTwin (left ? P::feedbackRight : P::feedbackLeft, v);
            break;
        }

        case P::feedbackCrossing:
            put (r.crossing, (float) n);
            break;

        case P::modLink:
            if (isOn (n))
            {
                if (! get (r.modLinked))
                {
                    put (r.modLinked, true);

                    // The stored value goes first, so that the copy finds nothing to change.
                    if (get (r.modAmpRight) != get (r.modAmpLeft))
                    {
                        put (r.modAmpRight, get (r.modAmpLeft));
                        copyToTwin (P::rightModAmp, getParam (P::leftModAmp).getValue());
                    }

                    if (get (r.modRateRight) != get (r.modRateLeft))
                    {
                        put (r.modRateRight, get (r.modRateLeft));
                        copyToTwin (P::rightModRate, getParam (P::leftModRate).getValue());
                    }

                    // Needed when only the amplitudes differed: the amplitude copy finds its value
                    // already stored and leaves its case early, without updating modDiffers, which
                    // would stay at 1.
                    put (r.modDiffers, 0.0f);
                }
            }
            else
            {
                put (r.modLinked, false);
            }
            break;

        case P::leftModRate:
        case P::rightModRate:
        case P::leftModAmp:
        case P::rightModAmp:
        {
            const bool left = index == P::leftModRate || index == P::leftModAmp;
            const bool isRate = index == P::leftModRate || index == P::rightModRate;
            auto& own = isRate ? (left ? r.modRateLeft : r.modRateRight) : (left ? r.modAmpLeft : r.modAmpRight);
            auto& twin = isRate ? (left ? r.modRateRight : r.modRateLeft) : (left ? r.modAmpRight : r.modAmpLeft);

            // An amplitude that is already stored ends here, with no copy and no new modDiffers.
            // Rates have no such exit and always run through.
            if (! isRate && (float) v == get (own))
                break;

            put (own, (float) v);

            if (get (r.modLinked) && mayCopy)
            {
                put (twin, (float) v);
                copyToTwin (isRate ? (left ? P::rightModRate : P::leftModRate) : (left ? P::rightModAmp : P::leftModAmp), v);
            }
            else
            {
                // Either pair is enough to make the sides differ: equal rates with amplitudes of
                // 0.2 and 0.3 give 1. A linked rate copy also comes through here, since mayCopy is
                // false for it, and finds both pairs equal once the twin was stored first.
                const bool equal = get (r.modRateLeft) == get (r.modRateRight) && get (r.modAmpLeft) == get (r.modAmpRight);
                put (r.modDiffers, equal ? 0.0f : 1.0f);
            }
            break;
        }

        case P::reverse:
            // A linear crossfade, unlike dry/wet: the two gains add up to 1, so n = 0.25 gives
            // 0.25 reversed and 0.75 direct. At n = 0 the direct mix is exactly 1, which the
            // output stage's shortcut requires.
            put (r.reverseMix, (float) n);
            put (r.directMix, (float) (1.0 - n));
            break;

        case P::drive:
            put (r.driveAmount, (float) n);
            break;

        case P::freqShiftLink:
            put (r.freqShiftLinked, isOn (n));
            if (isOn (n))
            {
                // Sends the stored shift rather than the parameter's value, so a left shift
                // already reduced to 0 reaches the right as 0. This runs on each "on", not only on
                // the switch from off.
                put (r.freqShiftRightHz, get (r.freqShiftLeftHz));
                copyToTwin (P::freqShiftRight, (double) get (r.freqShiftLeftHz));
            }
            break;

        case P::freqShiftLeft:
        case P::freqShiftRight:
        {
            const bool left = index == P::freqShiftLeft;
            // A shift too small to hear switches the shifter off.
            put (left ? r.freqShiftLeftHz : r.freqShiftRightHz, std::abs (v) <= 0.001 ? 0.0f : (float) v);
            RenderParameters::raise (left ? r.freqShiftLeftDirty : r.freqShiftRightDirty);

            if (get (r.freqShiftLinked) && mayCopy)
                copyToTwin (left ? P::freqShiftRight : P::freqShiftLeft, v);
            break;
        }

        case P::filterType:
            // Only the exact values 0, 1, 2 and 3 select a type; anything between or beyond them
            // leaves the current type in place. The flag goes up only for a real change of type.
            for (int type = 0; type < 4; ++type)
            {
                if (v == (double) type)
                {
                    if (type != get (r.filterType))
                    {
                        put (r.filterType, type);
                        RenderParameters::raise (r.filterTypeDirty);
                    }
                    break;
                }
            }
            break;

        case P::filterActive:
            if (isOn (n) != get (r.filterActive))
            {
                // Switched off, the output filter has nothing left to hold: it fades out now
                // rather than after the echoes of a move into the loop.
                if (! isOn (n))
                    put (r.filterCountdown, 0);

                put (r.filterActive, isOn (n));
                RenderParameters::raise (r.filterActiveDirty);
            }
            break;

        case P::filterInFeedback:
            // Out of the loop again, the output filter takes over at once: a countdown left
            // running would fade it out later and snap it back.
            if (! isOn (n))
                put (r.filterCountdown, 0);

            put (r.filterInFeedback, isOn (n));
            RenderParameters::raise (r.filterInFeedbackDirty);

            if (isOn (n) && get (r.filterActive))
            {
                // The countdown is in samples: the longer of the two delays plus one block
                // capacity. With 0.5 s at 48000 Hz and a capacity of 512 it starts at 24000 + 512
                // = 24512. With the filter off, no countdown starts.
                const auto longest = juce::jmax (get (r.effectiveTimeLeft), get (r.effectiveTimeRight));
                put (r.filterCountdown, juce::roundToInt (longest * engine.sampleRate.load (relaxed)));
                r.filterCountdown.fetch_add (engine.blockCapacity.load (relaxed), relaxed);
            }
            break;

        case P::lpFilterFreq: put (r.lpFreq, (float) v); break;
        case P::bpFilterFreq: put (r.bpFreq, (float) v); break;
        case P::hpFilterFreq: put (r.hpFreq, (float) v); break;
        case P::hplpHpFilterFreq: put (r.hplpHpFreq, (float) v); break;
        case P::hplpLpFilterFreq: put (r.hplpLpFreq, (float) v); break;

        case P::lpFilterRes:
        case P::hpFilterRes:
        case P::bpFilterBandwidth:
        {
            auto& field = index == P::lpFilterRes ? r.lpRes : (index == P::hpFilterRes ? r.hpRes : r.bpBandwidth);
            auto& dirty = index == P::lpFilterRes ? r.lpResDirty : (index == P::hpFilterRes ? r.hpResDirty : r.bpBandwidthDirty);

            // Compared as float, the type of the stored field. A double such as 0.1 differs from
            // its own float rounding, so comparing without the cast would raise the flag for an
            // unchanged value.
            if ((float) v != get (field))
            {
                put (field, (float) v);
                RenderParameters::raise (dirty);
            }
            break;
        }

        case P::filterLfoRate:
            put (r.filterLfoRate, (float) v);
            break;

        case P::filterLfoDepth:
            if ((float) v != get (r.filterLfoDepth))
            {
                put (r.filterLfoDepth, (float) v);
                RenderParameters::raise (r.filterLfoDepthDirty);
            }
            break;

        case P::filterSync:
        {
            const bool wasSynced = get (r.filterSynced);
            const bool synced = v > 0.5;
            // Stored before the conversions, because setting filterSyncedTime below leads to a
            // case that sets the LFO rate only if it finds sync already on. That is how switching
            // sync on moves the rate to the chosen division.
            put (r.filterSynced, synced);

            // The conversions pass on the incoming source, not that of a link copy.
            if (wasSynced && ! synced)
            {
                // Leaving sync keeps the speed that was playing: a division lasting 0.5 s becomes
                // a rate of 2 Hz.
                const auto seconds = divisionSecondsOf (r, get (r.filterSyncNum), get (r.filterSyncDen));
                getParam (P::filterLfoRate).setValue (source, undoManagerForCopies(), 1.0 / (double) seconds);
            }
            else if (synced && ! wasSynced)
            {
                // The floor on the rate prevents a division by zero and limits the period to 100
                // s.
                const auto period = 1.0 / juce::jmax (getParam (P::filterLfoRate).getValue(), 0.01);
                const auto k = TempoDivisions::nearestDivision (period, get (r.tempo), get (r.timeSigDenominator));
                // Mirrors the index into the parameter's reversed order; the filterSyncedTime case
                // mirrors it back. For k = 0 the parameter gets count - 1, which is read as
                // division 0 again.
                getParam (P::filterSyncedTime).setValue (source, undoManagerForCopies(), (double) (TempoDivisions::count - 1 - k));
            }
            break;
        }

        case P::filterSyncedTime:
        {
            // The parameter's values run from the longest division to the shortest.
            const auto truncated = TempoDivisions::indexOfValue (v);
            // A negative index stays -1. Mirrored like the others, -1 would become count, one past
            // the last division.
            const auto division = truncated < 0 ? -1 : TempoDivisions::count - 1 - truncated;
            const auto ratio = TempoDivisions::ratioOf (division);

            put (r.filterSyncNum, ratio.num);
            put (r.filterSyncDen, ratio.den);

            // While the LFO runs free, only the ratio is stored and the rate is left alone.
            if (get (r.filterSynced))
            {
                const auto seconds = divisionSecondsOf (r, ratio.num, ratio.den);
                getParam (P::filterLfoRate).setValue (source, undoManagerForCopies(), 1.0 / (double) seconds);
            }
            break;
        }

        case P::duckingActive: put (r.duckingOn, isOn (n)); break;
        case P::duckingThreshold: put (r.duckingThresholdDb, (float) v); break;
        case P::duckingRatio: put (r.duckingRatioValue, (float) v); break;
        case P::duckingAttack: put (r.duckingAttackMs, (float) v); break;
        case P::duckingRelease: put (r.duckingReleaseMs, (float) v); break;

        case P::numParams:
            break;
    }
}

// Switches one side between free time and division, converting the value so that the delay stays
// as near as it can to what it was. Conversion happens only on a real switch, but the recompute
// flag goes up on every call.
void ParameterChangeHandler::syncSwitched (bool left, bool nowSynced, double value, int source)
{
    auto& r = render;
    auto& synced = left ? r.syncLeft : r.syncRight;
    const bool wasSynced = get (synced);
    put (synced, nowSynced);

    if (wasSynced && ! nowSynced)
    {
        // Free again: the time takes the length of the division it played.
        const auto num = get (left ? r.divisionLeftNum : r.divisionRightNum);
        const auto den = get (left ? r.divisionLeftDen : r.divisionRightDen);
        // The target is this side's own time, not the other side's. As it arrives as a linkCopy it
        // goes no further; a linked other side converts its own value when the sync copy below
        // reaches it.
        copyToTwin (left ? P::timeLeft : P::timeRight, (double) divisionSecondsOf (r, num, den));
    }
    else if (nowSynced && ! wasSynced)
    {
        const auto seconds = getParam (left ? P::timeLeft : P::timeRight).getValue();
        const auto k = TempoDivisions::nearestDivision (seconds, get (r.tempo), get (r.timeSigDenominator));
        copyToTwin (left ? P::timeSyncedLeft : P::timeSyncedRight, (double) k);
    }

    const bool mayCopy = source != Source::undoRedo && source != Source::linkCopy;

    // The comparison avoids a needless copy when the other side already has the same setting.
    if (get (r.timesLinked) && mayCopy && get (r.syncLeft) != get (r.syncRight))
        copyToTwin (left ? P::syncRight : P::syncLeft, value);

    RenderParameters::raise (left ? r.recomputeLeft : r.recomputeRight);
}

// Turns a tapped interval into a change of the tapped side's time or division. Neither source used
// here is undoRedo or linkCopy, so with the times linked the other side follows the tap. A tap
// object that is neither of the two known ones is ignored.
void ParameterChangeHandler::tempoTapped (brevin::TapTempo* source, double intervalSeconds)
{
    const bool left = source == &tapTempoLeft;

    if (! left && source != &tapTempoRight)
        return;

    // A tap from the editor is one undo step; a tap from a mapped controller (audio thread)
    // is a MIDI change and records nothing.
    const bool records = changeChain.depth > 0 ? changeChain.recordsUndo
                                               : juce::MessageManager::existsAndIsCurrentThread();
    const auto changeSource = records ? Source::pluginControl : Source::midi;
    auto* undo = records ? &undoManager : nullptr;

    // A synced side cannot take the interval itself, so it gets the division nearest to it at the
    // current tempo; a free side takes the seconds unchanged.
    if (get (left ? render.syncLeft : render.syncRight))
    {
        const auto nearest = TempoDivisions::nearestDivision (intervalSeconds, get (render.tempo), get (render.timeSigDenominator));
        const auto ratio = TempoDivisions::ratioOf (nearest);
        const auto division = TempoDivisions::divisionIndexOf (ratio.num, ratio.den);
        getParam (left ? P::timeSyncedLeft : P::timeSyncedRight).setValue (changeSource, undo, (double) division);
    }
    else
    {
        getParam (left ? P::timeLeft : P::timeRight).setValue (changeSource, undo, intervalSeconds);
    }
}
