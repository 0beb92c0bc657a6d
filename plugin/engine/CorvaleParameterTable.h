#pragma once

#include "framework/model/Param.h"

#include <juce_core/juce_core.h>

#include <array>
#include <memory>

/** The delay's 52 parameters in host-index order: identifiers, names, ranges, defaults, units,
    value texts, skews and flags. The order is fixed: it is the host's parameter index, the
    order of the processor's parameter set and of every state load. */
class CorvaleParameterTable
{
public:
    enum Index : int
    {
        dryWet,
        outputGain,
        bypass,
        delaysLink,
        phaseLeft,
        phaseRight,
        inputGainsLink,
        leftInputGain,
        rightInputGain,
        timesLink,
        syncLeft,
        syncRight,
        timeLeft,
        timeRight,
        timeSyncedLeft,
        timeSyncedRight,
        feedbackLink,
        feedbackLeft,
        feedbackRight,
        feedbackCrossing,
        tapLeft,
        tapRight,
        modLink,
        leftModRate,
        leftModAmp,
        rightModRate,
        rightModAmp,
        reverse,
        drive,
        freqShiftLink,
        freqShiftLeft,
        freqShiftRight,
        filterType,
        filterActive,
        filterInFeedback,
        lpFilterFreq,
        lpFilterRes,
        bpFilterFreq,
        bpFilterBandwidth,
        hpFilterFreq,
        hpFilterRes,
        hplpHpFilterFreq,
        hplpLpFilterFreq,
        filterLfoRate,
        filterLfoDepth,
        filterSync,
        filterSyncedTime,
        duckingActive,
        duckingThreshold,
        duckingRatio,
        duckingAttack,
        duckingRelease,
        numParams
    };

    enum class Kind : int
    {
        floating = 0,
        integer = 1,
        boolean = 2
    };

    /** Which value texts a row carries (the division labels are installed later, once the
        preset system stands). */
    enum class Texts : int
    {
        none,
        link,
        phase,
        minusInfinity,
        sync,
        divisions,
        reversedDivisions,
        filterTypes,
        filterActive,
        filterPlace,
        onOff
    };

    struct Row
    {
        const char* id;
        const char* name;
        Kind kind;
        double minimum, maximum, interval, defaultValue;
        double centre; // 0 when the mapping is linear
        const char* unit;
        Texts texts;
        bool meta = false;
        bool automatable = true;
        bool saveable = true;
        bool midiLearnable = true;
        bool freezable = true;
    };

    static const std::array<Row, numParams>& rows() noexcept;

    struct ValueText
    {
        int value;
        const char* text;
    };

    struct ValueTexts
    {
        const ValueText* first = nullptr;
        const ValueText* last = nullptr;
        const ValueText* begin() const noexcept { return first; }
        const ValueText* end() const noexcept { return last; }
    };

    /** The fixed value texts of a row kind; empty for none and for the divisions. */
    static ValueTexts fixedTexts (Texts texts) noexcept;

    /** A new parameter as its row describes it: kind, range, default, flags, fixed value texts
        and skew. */
    static std::unique_ptr<brevin::Param> createParam (Index index);

    /** The values the parameters take once all of them exist, before anything listens: the two
        sides start as matching pairs at 120 BPM in 4/4. */
    static void setInitialValues (const std::array<brevin::Param*, numParams>& params);

private:
    CorvaleParameterTable() = delete;
};
