/*
 * Saturates a wet copy of a buffer and blends it with the dry signal. processFully() copies the
 * block into temporary, ramps it by the pre-gain, runs the curve over it three times, then ramps
 * both parts and sums them into the buffer. setDrive() only sets the target gains; the ramps carry
 * their positions from block to block, and processFully() moves all three even when the buffer is
 * marked clear.
 */
#include "plugin/engine/dynamics/DriveStage.h"

#include "plugin/engine/dsp/SimdSupport.h"

namespace
{
#if VANTOR_SSE2
/** shape() on four lanes: the selections on v >= 0 (false for a NaN, as in shape()) become
    masks, and the negation a flip of the sign bit, which is what -s is. */
inline __m128 shapeLanes (__m128 v) noexcept
{
    const auto nonNegative = _mm_cmpge_ps (v, _mm_setzero_ps());
    const auto select = [nonNegative] (__m128 whenNonNegative, __m128 otherwise)
    { return _mm_or_ps (_mm_and_ps (nonNegative, whenNonNegative), _mm_andnot_ps (nonNegative, otherwise)); };

    // Both products are computed and one is picked per lane. Either scale makes u zero or positive
    // for any number v, so p + 12 cannot reach zero: v = 0.5 gives u of about 1, p of about 10 and
    // a result near 10 / 22 = 0.4545.
    const auto u = select (_mm_mul_ps (_mm_set1_ps (DriveStage::positiveScale), v),
                           _mm_mul_ps (_mm_set1_ps (DriveStage::negativeScale), v));
    // The products are grouped as C++ reads the expression in shape(), (u * u) * u and (3 * u) *
    // u; another grouping could round differently from the scalar tail.
    const auto p = _mm_add_ps (_mm_add_ps (_mm_mul_ps (_mm_mul_ps (u, u), u), _mm_mul_ps (_mm_mul_ps (_mm_set1_ps (3.0f), u), u)),
                               _mm_mul_ps (_mm_set1_ps (6.0f), u));
    const auto shaped = _mm_div_ps (p, _mm_add_ps (p, _mm_set1_ps (12.0f)));
    return select (shaped, _mm_xor_ps (shaped, _mm_set1_ps (-0.0f)));
}
#endif
} // namespace

void DriveStage::shapeThrice (float* samples, int numSamples) noexcept
{
    int i = 0;

#if VANTOR_SSE2
    for (; i + 4 <= numSamples; i += 4)
        _mm_storeu_ps (samples + i, shapeLanes (shapeLanes (shapeLanes (_mm_loadu_ps (samples + i)))));
#endif

    for (; i < numSamples; ++i)
        samples[i] = shape (shape (shape (samples[i])));
}

void DriveStage::prepare (const ProcessSpec& spec)
{
    temporary.setSize (juce::jmax (0, spec.numChannels), juce::jmax (0, spec.maximumBlockSize), false, false, true);
}

void DriveStage::reset() noexcept
{
    // The ramps restart at 1.0 whatever the drive is, so even a drive of 0 is not transparent
    // until pre-gain and wet have run down to 0.
    preGainRamp.reset();
    dryRamp.reset();
    wetRamp.reset();
}

void DriveStage::setDrive (float newDrive) noexcept
{
    if (newDrive == drive)
        return;

    drive = newDrive;
    dryGain = 1.0f - newDrive;
    preGain = 4.0f * newDrive;
}

void DriveStage::addZeros (juce::AudioBuffer<float>& buffer, int numSamples) noexcept
{
    numSamples = juce::jmin (numSamples, buffer.getNumSamples());

    // A cleared buffer already holds zeros, and asking it for a write pointer would drop its clear
    // mark.
    if (numSamples <= 0 || buffer.hasBeenCleared())
        return;

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        juce::FloatVectorOperations::add (buffer.getWritePointer (channel), 0.0f, numSamples);
}

void DriveStage::processFully (juce::AudioBuffer<float>& buffer, int numSamples) noexcept
{
    jassert (numSamples <= buffer.getNumSamples());
    numSamples = juce::jmin (numSamples, buffer.getNumSamples());

    if (numSamples <= 0)
        return;

    const auto numChannels = buffer.getNumChannels();

    // Reuses the prepared allocation; grows only for a buffer larger than any prepared for.
    temporary.setSize (numChannels, buffer.getNumSamples(), false, false, true);

    // The clear mark set here lets the shaping below be skipped, which loses nothing because the
    // curve maps 0 to 0.
    if (buffer.hasBeenCleared())
        temporary.clear();
    else
        for (int channel = 0; channel < numChannels; ++channel)
            temporary.copyFrom (channel, 0, buffer, channel, 0, numSamples);

    preGainRamp.applyToBuffer (temporary, numSamples, preGain);

    if (! temporary.hasBeenCleared())
    {
        for (int channel = 0; channel < numChannels; ++channel)
            shapeThrice (temporary.getWritePointer (channel), numSamples);
    }

    // The dry gain must wait until the wet copy has been taken, or it would scale the wet part
    // too.
    dryRamp.applyToBuffer (buffer, numSamples, dryGain);
    wetRamp.applyToBuffer (temporary, numSamples, drive);

    for (int channel = 0; channel < numChannels; ++channel)
        buffer.addFrom (channel, 0, temporary, channel, 0, numSamples);
}
