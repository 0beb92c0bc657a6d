#include "plugin/engine/delay/CrossfadeDelayLine.h"

#include <algorithm>

#include "plugin/engine/dsp/SimdSupport.h"

namespace
{
/** The largest of x[i] + offset, or 0 when none is above it; a NaN sum is left out. */
float largestSum (const float* x, int numSamples, float offset) noexcept
{
    auto largest = 0.0f;
    int i = 0;

#if VANTOR_SSE2
    // maxps gives its second operand when the first is a NaN.
    auto lanes = _mm_setzero_ps();
    const auto o = _mm_set1_ps (offset);

    for (; i + 4 <= numSamples; i += 4)
        lanes = _mm_max_ps (_mm_add_ps (_mm_loadu_ps (x + i), o), lanes);

    float l[4];
    _mm_storeu_ps (l, lanes);

    for (const auto v : l)
        largest = v > largest ? v : largest;
#endif

    for (; i < numSamples; ++i)
    {
        const auto v = x[i] + offset;
        largest = v > largest ? v : largest;
    }

    return largest;
}
} // namespace

CrossfadeDelayLine::CrossfadeDelayLine()
{
    setSize (2, 0);
}

void CrossfadeDelayLine::setSize (int newNumChannels, int lengthInSamples)
{
    numChannels = juce::jmax (0, newNumChannels);
    length = juce::jmax (0, lengthInSamples);

    storage.setSize (numChannels, length);
    storage.setNotClear();
    storage.clear();

    channels.assign (static_cast<size_t> (numChannels), ChannelState {});
    fraction = 0.0f;
}

void CrossfadeDelayLine::clear() noexcept
{
    storage.clear();
}

void CrossfadeDelayLine::setDelay (int channel, float delayInSamples) noexcept
{
    jassert (juce::isPositiveAndBelow (channel, numChannels));

    if (! juce::isPositiveAndBelow (channel, numChannels))
        return;

    // NaN counts as 0, like any delay below the line.
    const auto v = delayInSamples > 0.0f ? juce::jmin (delayInSamples, static_cast<float> (length)) : 0.0f;
    auto& state = channels[static_cast<size_t> (channel)];

    if (state.crossfadeCount > 0)
    {
        // A crossfade is running: queue the change. A request for the delay already in force
        // withdraws an earlier queued one, so the last request always wins.
        if (v == state.delay)
        {
            state.pending = false;
            return;
        }

        state.pendingDelay = v;
        state.pending = true;
        state.steady = false;
        return;
    }

    applyDelay (channel, v);
}

void CrossfadeDelayLine::applyDelay (int channel, float v) noexcept
{
    auto& state = channels[static_cast<size_t> (channel)];

    if (v == state.delay)
        return;

    state.steady = false;
    state.delay = v;

    const auto whole = juce::roundToInt (v);
    state.newReadPosition = state.writePosition - whole;

    if (state.newReadPosition < 0)
        state.newReadPosition += length;

    fraction = v - static_cast<float> (whole);
}

void CrossfadeDelayLine::finishCrossfade (int channel) noexcept
{
    auto& state = channels[static_cast<size_t> (channel)];

    state.readPosition = state.newReadPosition;
    state.steady = true;
    state.crossfadeCount = 0;

    if (state.pending)
    {
        state.pending = false;
        const auto v = state.pendingDelay;

        if (v == state.delay)
            return;

        // This period's read has already advanced, so the new tap is placed relative to the read
        // position (which sits on the tap of the delay in force) rather than to the write
        // position: that keeps the queued delay exact whether the line is read before or after it
        // is written.
        const auto whole = juce::roundToInt (v);
        state.steady = false;
        state.newReadPosition = state.readPosition + juce::roundToInt (state.delay) - whole;

        if (state.newReadPosition < 0)
            state.newReadPosition += length;
        else if (state.newReadPosition >= length)
            state.newReadPosition -= length;

        state.delay = v;
        fraction = v - static_cast<float> (whole);
    }
}

float CrossfadeDelayLine::getDelay (int channel) const noexcept
{
    return juce::isPositiveAndBelow (channel, numChannels) ? channels[static_cast<size_t> (channel)].delay : 0.0f;
}

bool CrossfadeDelayLine::isSteady (int channel) const noexcept
{
    return juce::isPositiveAndBelow (channel, numChannels) && channels[static_cast<size_t> (channel)].steady;
}

//==============================================================================
int CrossfadeDelayLine::copyRecent (int channel, float* destination, int numSamples, int newestSkipped) const noexcept
{
    if (length < 1 || ! juce::isPositiveAndBelow (channel, numChannels))
        return 0;

    newestSkipped = juce::jlimit (0, length, newestSkipped);
    const auto count = juce::jlimit (0, length - newestSkipped, numSamples);
    destination += numSamples - count;

    // write() stores at the position it has just advanced to: the newest sample lies there, and
    // the oldest wanted one count + newestSkipped - 1 writes before it.
    auto start = channels[static_cast<size_t> (channel)].writePosition + 1 - newestSkipped - count;

    if (start < 0)
        start += length;

    const auto* samples = storage.getReadPointer (channel);
    const auto firstPart = juce::jmin (count, length - start);
    std::copy (samples + start, samples + start + firstPart, destination);
    std::copy (samples, samples + (count - firstPart), destination + firstPart);
    return count;
}

void CrossfadeDelayLine::writeBlock (int channel, const float* in, int numSamples) noexcept
{
    jassert (juce::isPositiveAndBelow (channel, numChannels));

    if (length < 1 || numSamples < 1)
        return;

    auto& state = channels[static_cast<size_t> (channel)];
    auto* samples = storage.getWritePointer (channel);
    auto next = state.writePosition + 1;

    if (next >= length)
        next = 0;

    for (int done = 0; done < numSamples;)
    {
        const auto count = juce::jmin (numSamples - done, length - next);
        std::copy (in + done, in + done + count, samples + next);
        done += count;
        next += count;

        if (next >= length)
            next = 0;
    }

    state.writePosition = next > 0 ? next - 1 : length - 1;
}

void CrossfadeDelayLine::readSteady (ChannelState& state, const float* samples, float* out, int numSamples, float extra) noexcept
{
    if (numSamples < 1)
        return;

    jassert (state.steady);

    auto next = state.readPosition + 1;

    if (next >= length)
        next = 0;

    state.readPosition = static_cast<int> ((static_cast<juce::int64> (state.readPosition) + numSamples) % length);

    if (! (extra > 0.0f))
    {
        for (int done = 0; done < numSamples;)
        {
            const auto count = juce::jmin (numSamples - done, length - next);
            std::copy (samples + next, samples + next + count, out + done);
            done += count;
            next += count;

            if (next >= length)
                next = 0;
        }

        return;
    }

    // The interpolation of tap(), with its whole and fractional parts worked out once: every tap
    // of the stretch lies the same distance behind its read position.
    const auto x = juce::jmin (extra, static_cast<float> (length - 1));
    const auto whole = static_cast<int> (x);
    const auto t = x - static_cast<float> (whole);
    auto e = next - whole;

    if (e < 0)
        e += length;

    for (int done = 0; done < numSamples;)
    {
        if (e == 0)
        {
            // The older neighbour is the last sample of the storage.
            out[done] = samples[0] + (samples[length - 1] - samples[0]) * t;
            ++done;

            if (++e >= length)
                e = 0;

            continue;
        }

        const auto count = juce::jmin (numSamples - done, length - e);
        const auto* current = samples + e;
        const auto* older = samples + e - 1;
        auto* o = out + done;

        for (int k = 0; k < count; ++k)
            o[k] = current[k] + (older[k] - current[k]) * t;

        done += count;
        e += count;

        if (e >= length)
            e = 0;
    }
}

void CrossfadeDelayLine::readSteady (ChannelState& state, const float* samples, float* out, int numSamples, const float* extraDelays) noexcept
{
    auto p = state.readPosition;
    int i = 0;

#if VANTOR_SSE2
    // Four taps at a time, each lane with the arithmetic of tap(): the read positions advance
    // and wrap, the delay is clamped into the line and split into its whole and fractional
    // parts, both neighbours are fetched and interpolated in the same order. A lane whose delay
    // is not above 0 (or a NaN) takes the sample at its read position instead, as tap() does;
    // its whole part is held at 0 so that every fetch stays inside the line.
    if (length >= 4)
    {
        const auto zero = _mm_setzero_ps();
        const auto offset = _mm_set1_ps (fraction);
        const auto top = _mm_set1_ps (static_cast<float> (length - 1));
        const auto size = _mm_set1_epi32 (length);
        const auto last = _mm_set1_epi32 (length - 1);
        const auto none = _mm_setzero_si128();
        const auto one = _mm_set1_epi32 (1);
        const auto steps = _mm_setr_epi32 (1, 2, 3, 4);
        alignas (16) int newer[4], older[4];

        for (; i + 4 <= numSamples; i += 4)
        {
            auto q = _mm_add_epi32 (_mm_set1_epi32 (p), steps);
            q = _mm_sub_epi32 (q, _mm_and_si128 (_mm_cmpgt_epi32 (q, last), size));

            const auto x = _mm_add_ps (_mm_loadu_ps (extraDelays + i), offset);
            const auto positive = _mm_cmpgt_ps (x, zero);
            const auto clamped = _mm_min_ps (x, top); // x < top ? x : top, as jmin for a positive x
            const auto whole = _mm_and_si128 (_mm_cvttps_epi32 (clamped), _mm_castps_si128 (positive));
            const auto t = _mm_sub_ps (clamped, _mm_cvtepi32_ps (whole));

            auto e = _mm_sub_epi32 (q, whole);
            e = _mm_add_epi32 (e, _mm_and_si128 (_mm_cmplt_epi32 (e, none), size));
            auto f = _mm_sub_epi32 (e, one);
            f = _mm_add_epi32 (f, _mm_and_si128 (_mm_cmplt_epi32 (f, none), size));

            _mm_store_si128 (reinterpret_cast<__m128i*> (newer), e);
            _mm_store_si128 (reinterpret_cast<__m128i*> (older), f);

            const auto se = _mm_setr_ps (samples[newer[0]], samples[newer[1]], samples[newer[2]], samples[newer[3]]);
            const auto sf = _mm_setr_ps (samples[older[0]], samples[older[1]], samples[older[2]], samples[older[3]]);
            const auto interpolated = _mm_add_ps (se, _mm_mul_ps (_mm_sub_ps (sf, se), t));

            _mm_storeu_ps (out + i, _mm_or_ps (_mm_and_ps (positive, interpolated), _mm_andnot_ps (positive, se)));

            p += 4;

            if (p >= length)
                p -= length;
        }
    }
#endif

    for (; i < numSamples; ++i)
    {
        if (++p >= length)
            p = 0;

        out[i] = tap (samples, p, extraDelays[i] + fraction);
    }

    state.readPosition = p;
}

void CrossfadeDelayLine::readBlock (int channel, float* out, int numSamples, float extraDelay) noexcept
{
    runBlock (channel, nullptr, out, numSamples, OneExtraDelay { extraDelay });
}

void CrossfadeDelayLine::readBlock (int channel, float* out, int numSamples, const float* extraDelays) noexcept
{
    runBlock (channel, nullptr, out, numSamples, ExtraDelayPerSample { extraDelays });
}

void CrossfadeDelayLine::readSteady (ChannelState& state, const float* samples, float* out, int numSamples, OneExtraDelay extra) noexcept
{
    readSteady (state, samples, out, numSamples, extra.value + fraction);
}

void CrossfadeDelayLine::readSteady (ChannelState& state, const float* samples, float* out, int numSamples,
                                     ExtraDelayPerSample extra) noexcept
{
    readSteady (state, samples, out, numSamples, extra.values);
}

int CrossfadeDelayLine::reachOf (OneExtraDelay extra, int) const noexcept
{
    return reachOf (extra.value + fraction);
}

int CrossfadeDelayLine::reachOf (ExtraDelayPerSample extra, int numSamples) const noexcept
{
    // The deepest tap bounds the stretches (the reach grows with the delay).
    return reachOf (largestSum (extra.values, numSamples, fraction));
}

int CrossfadeDelayLine::writeAheadRoom (const ChannelState& state, int reach) const noexcept
{
    // Written k samples ahead, position w + k comes back to a tap lag + j behind read position
    // r + i (j up to the reach) only when k - i + lag + j is a whole number of lengths; within a
    // stretch of s samples that sum stays below s + lag + reach, so s = length - lag - reach
    // keeps every read on the sample that alternating would give it.
    auto lag = state.writePosition - state.readPosition;

    if (lag < 0)
        lag += length;

    return length - lag - reach;
}

void CrossfadeDelayLine::writeThenReadBlock (int channel, const float* in, float* out, int numSamples, float extraDelay) noexcept
{
    runBlock (channel, in, out, numSamples, OneExtraDelay { extraDelay });
}

void CrossfadeDelayLine::writeThenReadBlock (int channel, const float* in, float* out, int numSamples, const float* extraDelays) noexcept
{
    runBlock (channel, in, out, numSamples, ExtraDelayPerSample { extraDelays });
}

template <typename Extra>
void CrossfadeDelayLine::runBlock (int channel, const float* in, float* out, int numSamples, Extra extra) noexcept
{
    jassert (juce::isPositiveAndBelow (channel, numChannels));

    if (length < 1)
    {
        std::fill (out, out + juce::jmax (0, numSamples), 0.0f);
        return;
    }

    auto& state = channels[static_cast<size_t> (channel)];
    int done = 0;

    // A crossfade (and whatever it starts when it ends) goes sample by sample.
    for (; done < numSamples && ! state.steady; ++done)
    {
        if (in != nullptr)
            write (channel, in[done]);

        out[done] = read (channel, extra[done]);
    }

    if (done >= numSamples)
        return;

    const auto* samples = storage.getReadPointer (channel);

    if (in == nullptr)
    {
        readSteady (state, samples, out + done, numSamples - done, extra.from (done));
        return;
    }

    const auto stretch = juce::jmax (1, writeAheadRoom (state, reachOf (extra.from (done), numSamples - done)));

    while (done < numSamples)
    {
        const auto count = juce::jmin (stretch, numSamples - done);
        writeBlock (channel, in + done, count);
        readSteady (state, samples, out + done, count, extra.from (done));
        done += count;
    }
}
