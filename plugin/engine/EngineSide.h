#pragma once

#include "plugin/engine/dynamics/GainRamp.h"
#include "plugin/engine/dynamics/PeakLimiter.h"
#include "plugin/engine/filters/FS1Filter.h"
#include "plugin/engine/filters/SwitchableFilter.h"
#include "plugin/engine/filters/VantorHPLPFiltersSerie12dB.h"
#include "plugin/engine/filters/VantorHiPassFilter.h"
#include "plugin/engine/filters/VantorLowPassFilter.h"
#include "plugin/engine/modulation/GlidingLfo.h"
#include "plugin/engine/reverse/ReverseChunkPair.h"
#include "plugin/engine/shifter/FrequencyShifter.h"

#include <array>

/** Where a filter of the delay sits: on the echoes, or inside the feedback loop. */
enum class FilterPlace : int
{
    output = 0,
    loop = 1
};

/** One side's filter at one place: the switchable filter and its four members, by kind (the
    switchable filter owns them). */
struct SideFilter
{
    brevin::SwitchableFilter switchable;
    brevin::VantorLowPassFilter* lowPass = nullptr;
    brevin::FS1Filter* bandPass = nullptr;
    brevin::VantorHiPassFilter* highPass = nullptr;
    brevin::VantorHPLPFiltersSerie12dB* highLowPass = nullptr;
};

/** Everything one side of the delay (left or right) keeps of its own, in the order its signal
    meets it: the input gain, the feedback, the loop's limiter, shifter, filter and time
    modulation, then the echoes' reverse, filter, phase and output limiter. The engine holds two,
    index 0 left and 1 right; the delay lines keep the two sides as their channels 0 and 1. */
struct EngineSide
{
    GainRamp inputRamp;

    /** The feedback gain in use and its step per sample toward the handler's target. */
    float feedbackGain = 0.5f;
    float feedbackStep = 0.0f;

    PeakLimiter feedbackLimiter { 1.0f };
    FrequencyShifter frequencyShifter;

    /** The delay time in samples beyond its whole part, and the seconds of the synced time. */
    float fraction = 0.0f;
    float syncedSeconds = 0.0f;

    GlidingLfo modulationLfo { 0.0f, 0.0f, 1.0f, false };

    /** The loop's sample between blocks. */
    float lastFeedback = 0.0f;

    ReverseChunkPair reverse;
    GainRamp phaseRamp;
    PeakLimiter outputLimiter { 4.0f };

    /** By FilterPlace: the echoes' filter, then the loop's. */
    std::array<SideFilter, 2> filters;

    SideFilter& filterAt (FilterPlace place) noexcept { return filters[(size_t) place]; }
    const SideFilter& filterAt (FilterPlace place) const noexcept { return filters[(size_t) place]; }
};

/** The two sides, index 0 left and 1 right. */
using EngineSides = std::array<EngineSide, 2>;
