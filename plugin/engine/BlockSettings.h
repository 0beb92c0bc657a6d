#pragma once

#include <array>

/** What one block of the render takes from the handler's record at its start, so that every
    stage of the block works from the same settings. The filter's transitions (switched on or
    off, moved into or out of the loop) are taken over here as well: a change made while the
    block renders waits for the next block instead of being lost. */
struct BlockSettings
{
    int numSamples = 0;
    float length = 0.0f; // numSamples, for the per-sample glides
    float sampleRate = 0.0f;

    /** Off, every stage runs in full (see DelayEngine::setShortcutsEnabled). */
    bool shortcuts = true;

    float crossing = 0.0f;
    std::array<float, 2> modulationDepth {}; // in samples, left and right
    float modDiffers = 0.0f;

    int inputs = 0;      // input channels of the host buffer
    int keyChannels = 0; // channels of the ducking key: the processor's inputs now

    int filterType = 0;
    bool filterActive = false, filterActiveChanged = false;
    bool filterInFeedback = false, filterInFeedbackChanged = false;

    /** The cut-off targets: LP, BP centre, HP, HP+LP high-pass, HP+LP low-pass. */
    std::array<float, 5> filterTargets {};
    float filterLfoDepth = 0.0f;
    /** The echoes' band-pass filter runs beside the loop's shifters this block, on the echoes as
        the loop reads them (see OutputStage::takeBandPassIntoLoop); the output stage then only
        steers it. */
    bool bandPassInLoop = false;
};
