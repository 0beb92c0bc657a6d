#pragma once

#include "plugin/engine/filters/BrevinFilter.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace brevin
{

/** Owns one filter of each kind and plays the one of the current type.

    A type switch resets the new member and crossfades from the previous member to it over
    256 samples, both running meanwhile; members that are not playing keep silent state, ready
    for a switch. The active state only runs a 256-sample ramp: processSample never scales by
    it (its caller fades the filter in and out), while processBlock mixes the filtered block
    with its input along the ramp and passes samples through once an inactive ramp ended.
*/
class SwitchableFilter : public BrevinFilter
{
public:
    SwitchableFilter();
    ~SwitchableFilter() override;

    /** Appends a member and takes ownership; members are indexed by kind in the order added. */
    void addFilter (std::unique_ptr<BrevinFilter> newFilter);

    int getNumFilters() const noexcept { return members.size(); }
    BrevinFilter* getFilter (int index) const noexcept { return members[index]; }

    /** Prepares every member and grows the work buffers to twice the block size when needed. */
    void prepare (const ProcessSpec& spec) override;

    /** Clears every member's state. */
    void reset() noexcept override;

    void processBlock (float* samples, int numSamples) noexcept override;

    /** Inline, so that a caller that holds the switchable itself skips one call per sample. */
    float processSample (float input) noexcept override
    {
        if (currentMember == nullptr)
            return input;

        const auto output = crossfading ? crossfadeSample (input) : currentMember->processSample (input);
        advanceActiveRamp();
        return output;
    }

    /** processSample() of a stereo pair over a block: left filters inLeft, right filters
        inRight, each output sample exactly what processSample() on its own filter gives (the
        crossfade between types included, the active ramp advanced but not applied). When the
        two play the same kinds in the same phase of a crossfade, as the two filters of a
        stereo pair that are switched together do, their members run side by side (see
        BrevinFilter::processPair); otherwise one after the other. Input and output may be the
        same arrays. */
    static void processSamplePairs (SwitchableFilter& left, SwitchableFilter& right,
                                    const float* inLeft, const float* inRight,
                                    float* outLeft, float* outRight, int numSamples) noexcept;

    /** Switches to the member at index (no effect for an index without a member). */
    void setType (int newType) noexcept;
    int getType() const noexcept { return type; }
    bool isCrossfading() const noexcept { return crossfading; }

    /** True when processSample() is just member's processSample(): member plays, with no
        crossfade between types and no active ramp to advance. */
    bool playsOnly (const BrevinFilter& member) const noexcept
    {
        return currentMember == &member && ! crossfading && ! activeRampRunning;
    }

    void setActive (bool shouldBeActive) noexcept;
    bool isActive() const noexcept { return active; }
    bool isBypassed() const noexcept { return bypassed; }

    static constexpr int crossfadeLength = 256;

private:
    float crossfadeSample (float input) noexcept;

    void advanceActiveRamp() noexcept
    {
        if (activeRampRunning)
            stepActiveRamp();
    }

    void stepActiveRamp() noexcept;
    bool playsInStepWith (const SwitchableFilter& other) const noexcept;

    int scratchCapacity = 0;
    std::vector<float> previousScratch, dryScratch;

    juce::OwnedArray<BrevinFilter> members;
    BrevinFilter* currentMember = nullptr;

    int activeRampLength = 256;
    float activeRampGain = 1.0f;
    bool active = true, activeRampRunning = false;
    int activeRampCount = 0;

    int type = 0, previousType = 0;
    bool crossfading = false;
    int crossfadeCount = 0;
    bool bypassed = false;
    static constexpr float crossfadeStep = 1.0f / (float) crossfadeLength;
};

} // namespace brevin
