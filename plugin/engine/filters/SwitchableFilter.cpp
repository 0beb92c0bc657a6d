/*
 * Holds a set of filters and plays the one chosen by type, smoothing the joins: a type change
 * crossfades from the previous member to the current one, and switching on or off ramps between
 * dry and filtered sound. Filters are added first, then prepare() picks the current member, sizes
 * the work buffers and clears the members. setType() and setActive() start a fade and the
 * processing calls carry it on. processSamplePairs() runs two of these side by side while their
 * crossfades match, and sample by sample otherwise.
 */
#include "plugin/engine/filters/SwitchableFilter.h"

#include <algorithm>

namespace brevin
{

SwitchableFilter::SwitchableFilter()
    : scratchCapacity (512),
      previousScratch ((size_t) scratchCapacity, 0.0f),
      dryScratch ((size_t) scratchCapacity, 0.0f)
{
}

SwitchableFilter::~SwitchableFilter()
{
    currentMember = nullptr;
    members.clear (true); // last first
}

void SwitchableFilter::addFilter (std::unique_ptr<BrevinFilter> newFilter)
{
    if (newFilter == nullptr)
        return;

    members.add (newFilter.release());

    // The current member appears once the array reaches the index in type: with type 2 it stays
    // null until the third filter arrives.
    if (currentMember == nullptr && type < members.size())
        currentMember = members[type];
}

void SwitchableFilter::prepare (const ProcessSpec& spec)
{
    currentMember = members[type];

    for (auto* member : members)
        member->prepare (spec);

    // Twice the largest block, and the buffers only grow: from 512, a block of 256 changes nothing
    // and one of 1024 gives 2048.
    const auto wanted = 2 * std::max (spec.maximumBlockSize, 0);

    if (wanted > scratchCapacity)
    {
        scratchCapacity = wanted;
        previousScratch.assign ((size_t) wanted, 0.0f);
        dryScratch.assign ((size_t) wanted, 0.0f);
    }

    reset();
}

void SwitchableFilter::reset() noexcept
{
    for (auto* member : members)
        member->reset();
}

void SwitchableFilter::setType (int newType) noexcept
{
    if (newType == type || ! juce::isPositiveAndBelow (newType, members.size()))
        return;

    // A change during a crossfade starts a new one from the member that was fading in; the older
    // one is dropped.
    previousType = type;
    type = newType;
    crossfadeCount = 0;
    crossfading = true;
    currentMember = members[newType];
    // The newcomer starts from a cleared state, while the old member keeps its own and plays on
    // through the fade.
    currentMember->reset();
}

void SwitchableFilter::setActive (bool shouldBeActive) noexcept
{
    if (shouldBeActive == active)
        return;

    // Turning on lifts the bypass at once, so that processBlock() runs the ramp; turning off
    // leaves the bypass to the ramp's end.
    if (shouldBeActive)
        bypassed = false;

    active = shouldBeActive;
    activeRampCount = 0;
    activeRampRunning = true;
}

void SwitchableFilter::stepActiveRamp() noexcept
{
    const auto step = 1.0f / (float) activeRampLength;
    // Steps from the present gain, so a reversal midway carries on from there: from 0.4 it goes
    // down to 0 and is held there until the count runs out.
    activeRampGain = active ? std::min (1.0f, activeRampGain + step)
                            : std::max (0.0f, activeRampGain - step);

    if (++activeRampCount >= activeRampLength)
    {
        activeRampRunning = false;
        activeRampCount = 0;
        activeRampGain = active ? 1.0f : 0.0f;

        if (! active)
            bypassed = true;
    }
}

float SwitchableFilter::crossfadeSample (float input) noexcept
{
    const auto fromOld = members.getUnchecked (previousType)->processSample (input);
    const auto fromNew = currentMember->processSample (input);
    // The count is read before it advances, so the first sample is wholly the old member's.
    const auto output = fromOld + (fromNew - fromOld) * ((float) crossfadeCount * crossfadeStep);

    if (++crossfadeCount >= crossfadeLength)
    {
        crossfadeCount = 0;
        crossfading = false;
    }

    return output;
}

// Equal counts let one weight serve both channels, and equal capacities let left's piece length
// fit right's work buffer too.
bool SwitchableFilter::playsInStepWith (const SwitchableFilter& other) const noexcept
{
    return currentMember != nullptr && other.currentMember != nullptr
           && type == other.type && crossfading == other.crossfading
           && (! crossfading || (previousType == other.previousType && crossfadeCount == other.crossfadeCount))
           && scratchCapacity == other.scratchCapacity;
}

void SwitchableFilter::processSamplePairs (SwitchableFilter& left, SwitchableFilter& right,
                                           const float* inLeft, const float* inRight,
                                           float* outLeft, float* outRight, int numSamples) noexcept
{
    if (! left.playsInStepWith (right))
    {
        for (int i = 0; i < numSamples; ++i)
        {
            outLeft[i] = left.processSample (inLeft[i]);
            outRight[i] = right.processSample (inRight[i]);
        }

        return;
    }

    // The active ramps do not touch the samples: they only advance, a sample at a time.
    for (auto* filter : { &left, &right })
        if (filter->activeRampRunning)
            for (int i = 0; i < numSamples && filter->activeRampRunning; ++i)
                filter->advanceActiveRamp();

    int done = 0;

    // During a crossfade the previous members run first, into the work buffers (which bound the
    // length of a piece), so that the current members may then overwrite their input.
    while (left.crossfading && done < numSamples)
    {
        // A piece ends at the first of three limits: the samples left, the crossfade's end or the
        // work buffer's size.
        const auto fading = std::min ({ numSamples - done, crossfadeLength - left.crossfadeCount, left.scratchCapacity });
        auto* oldLeft = left.previousScratch.data();
        auto* oldRight = right.previousScratch.data();

        left.members.getUnchecked (left.previousType)
            ->processPair (*right.members.getUnchecked (right.previousType), inLeft + done, inRight + done, oldLeft, oldRight, fading);
        left.currentMember->processPair (*right.currentMember, inLeft + done, inRight + done, outLeft + done, outRight + done, fading);

        for (int i = 0; i < fading; ++i)
        {
            const auto weight = (float) (left.crossfadeCount + i) * crossfadeStep;
            outLeft[done + i] = oldLeft[i] + (outLeft[done + i] - oldLeft[i]) * weight;
            outRight[done + i] = oldRight[i] + (outRight[done + i] - oldRight[i]) * weight;
        }

        done += fading;

        // The counts were equal on entry, so both crossfades end on the same sample and the loop
        // need only test left.
        for (auto* filter : { &left, &right })
        {
            filter->crossfadeCount += fading;

            if (filter->crossfadeCount >= crossfadeLength)
            {
                filter->crossfadeCount = 0;
                filter->crossfading = false;
            }
        }
    }

    if (done < numSamples)
        left.currentMember->processPair (*right.currentMember, inLeft + done, inRight + done,
                                         outLeft + done, outRight + done, numSamples - done);
}

void SwitchableFilter::processBlock (float* samples, int numSamples) noexcept
{
    if (bypassed || currentMember == nullptr)
        return;

    // The work buffers bound how much is done at once; a longer block goes in pieces.
    while (numSamples > 0 && ! bypassed)
    {
        // With a capacity of 1024, 2500 samples go as 1024, 1024 and 452; once a ramp down has
        // ended in one piece, the later ones stay dry.
        const auto count = std::min (numSamples, scratchCapacity);

        if (activeRampRunning)
            std::copy (samples, samples + count, dryScratch.data());

        int done = 0;

        if (crossfading)
        {
            // The blend weight reaches 1 at the end of the crossfade; after that the new
            // member plays alone.
            const auto fading = std::min (count, crossfadeLength - crossfadeCount);
            // The old member filters a copy, which leaves the input intact for the new one to
            // process in place.
            std::copy (samples, samples + fading, previousScratch.data());
            members.getUnchecked (previousType)->processBlock (previousScratch.data(), fading);
            currentMember->processBlock (samples, fading);

            for (int i = 0; i < fading; ++i)
            {
                const auto weight = (float) (crossfadeCount + i) * crossfadeStep;
                samples[i] = previousScratch[(size_t) i] + (samples[i] - previousScratch[(size_t) i]) * weight;
            }

            crossfadeCount += fading;

            if (crossfadeCount >= crossfadeLength)
            {
                crossfadeCount = 0;
                crossfading = false;
            }

            done = fading;
        }

        if (done < count)
            currentMember->processBlock (samples + done, count - done);

        if (activeRampRunning)
        {
            for (int i = 0; i < count; ++i)
            {
                advanceActiveRamp();
                const auto dry = dryScratch[(size_t) i];
                // A gain of 0 gives the dry sample and 1 the filtered one; 0.25 mixes three parts
                // dry with one part filtered.
                samples[i] = dry + (samples[i] - dry) * activeRampGain;
            }
        }

        samples += count;
        numSamples -= count;
    }
}

} // namespace brevin
