#pragma once

#include <atomic>

/** The values that the parameter-change handler derives for the render.

    The handler writes them from whatever thread changed a parameter (host, editor, MIDI on the
    audio thread); the render reads them at the start of its next block, without locks. Values
    are relaxed atomics; a dirty flag is raised with release order after its value is stored,
    and the render clears it with acquire order before reading the value, so that a change is
    never consumed without the value that goes with it.

    Fields the render writes back for the handler (tempo, metre, effective times) live here too.
*/
struct RenderParameters
{
    template <typename Type>
    using Shared = std::atomic<Type>;

    static constexpr auto relaxed = std::memory_order_relaxed;

    // Mix and gains
    Shared<float> wetGain { 1.0f }, dryGain { 0.0f };
    Shared<float> outputGainLinear { 1.0f };
    Shared<bool> bypassed { false };
    Shared<bool> delaysLinked { false };
    Shared<float> phaseLeftSign { 1.0f }, phaseRightSign { 1.0f };
    Shared<bool> inputGainsLinked { false };
    Shared<float> inputGainLeft { 1.0f }, inputGainRight { 1.0f };

    // Times
    Shared<bool> timesLinked { false };
    Shared<bool> syncLeft { false }, syncRight { false };
    Shared<float> timeLeft { 0.0f }, timeRight { 0.0f };
    Shared<int> timeSyncedLeft { 0 }, timeSyncedRight { 0 };
    Shared<int> divisionLeftNum { 1 }, divisionLeftDen { 4 };
    Shared<int> divisionRightNum { 1 }, divisionRightDen { 4 };
    Shared<bool> recomputeLeft { true }, recomputeRight { true };

    // Written by the render from the host's transport, read by the handler's conversions.
    Shared<double> tempo { 120.0 }, previousTempo { 120.0 };
    Shared<int> timeSigNumerator { 4 }, timeSigDenominator { 4 };
    Shared<float> effectiveTimeLeft { 0.0f }, effectiveTimeRight { 0.0f };

    // Feedback
    Shared<bool> feedbackLinked { false };
    Shared<float> feedbackLeftTarget { 0.5f }, feedbackRightTarget { 0.5f };
    Shared<bool> feedbackLeftDirty { false }, feedbackRightDirty { false };
    Shared<float> crossing { 0.0f };

    // Modulation
    Shared<bool> modLinked { false };
    Shared<float> modRateLeft { 0.0f }, modRateRight { 0.0f };
    Shared<float> modAmpLeft { 0.0f }, modAmpRight { 0.0f };
    Shared<float> modDiffers { 0.0f };

    // Reverse, drive, frequency shift
    Shared<float> reverseMix { 0.0f }, directMix { 1.0f };
    Shared<float> driveAmount { 0.0f };
    Shared<bool> freqShiftLinked { false };
    Shared<float> freqShiftLeftHz { 0.0f }, freqShiftRightHz { 0.0f };
    Shared<bool> freqShiftLeftDirty { false }, freqShiftRightDirty { false };

    // Filter
    Shared<int> filterType { 0 };
    Shared<bool> filterTypeDirty { false };
    Shared<bool> filterActive { false }, filterActiveDirty { false };
    Shared<bool> filterInFeedback { false }, filterInFeedbackDirty { false };
    Shared<int> filterCountdown { 0 };
    Shared<float> lpFreq { 0.0f }, bpFreq { 0.0f }, hpFreq { 0.0f }, hplpHpFreq { 0.0f }, hplpLpFreq { 0.0f };
    Shared<float> lpRes { 0.0f }, hpRes { 0.0f }, bpBandwidth { 1000.0f };
    Shared<bool> lpResDirty { false }, bpBandwidthDirty { false }, hpResDirty { false };
    Shared<float> filterLfoRate { 0.0f };
    Shared<float> filterLfoDepth { 0.0f };
    Shared<bool> filterLfoDepthDirty { false };
    Shared<bool> filterSynced { false };
    Shared<int> filterSyncNum { 1 }, filterSyncDen { 4 };

    // Ducking
    Shared<bool> duckingOn { false };
    Shared<float> duckingThresholdDb { 0.0f }, duckingRatioValue { 1.0f };
    Shared<float> duckingAttackMs { 0.0f }, duckingReleaseMs { 0.0f };

    /** Raises a dirty flag after the value it announces was stored. */
    static void raise (Shared<bool>& flag) noexcept { flag.store (true, std::memory_order_release); }

    /** Clears a dirty flag and tells whether it was raised; read the value after this. */
    static bool consume (Shared<bool>& flag) noexcept { return flag.exchange (false, std::memory_order_acquire); }
};

/** Relaxed reads and writes of the record's values, for the handler and the render (the dirty
    flags go through RenderParameters::raise() and consume()). */
namespace RenderValues
{
template <typename Type>
Type get (const std::atomic<Type>& field) noexcept
{
    return field.load (std::memory_order_relaxed);
}

template <typename Type>
void put (std::atomic<Type>& field, Type value) noexcept
{
    field.store (value, std::memory_order_relaxed);
}
} // namespace RenderValues
