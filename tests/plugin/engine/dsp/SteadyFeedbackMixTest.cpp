/*
 * Compares a block call of SteadyFeedbackMix::process with a scalar reference over a grid of
 * lengths, buffer offsets and gain pairs. The same random inputs feed both, and the whole output
 * buffers are compared as bytes, since == would take -0 for +0 and would reject equal NaNs. The
 * outputs start out filled with 9, so a write before the offset or past the end shows up as a
 * mismatch too.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include <juce_core/juce_core.h>

#include "plugin/engine/dsp/SteadyFeedbackMix.h"

TEST (SteadyFeedbackMix, GivesEachSampleTheProductThenTheSum)
{
    // Lengths around the vector width, odd offsets into the buffers, and samples of every kind:
    // signed zeros (the sum of two -0 is -0, of -0 and +0 is +0), infinities, NaNs, subnormals.
    constexpr auto inf = std::numeric_limits<float>::infinity();
    const float specials[] { 0.0f, -0.0f, inf, -inf, std::numeric_limits<float>::quiet_NaN(), 1.0e-40f, -1.0e-40f, 3.0f };
    juce::Random random (5);

    for (int length : { 0, 1, 7, 8, 9, 15, 16, 17, 31, 64, 513 })
    {
        for (const auto offset : { 0, 1, 3 })
        {
            // The pair of zeros makes products that are zeros of either sign, or NaN where the
            // echo is infinite.
            for (const auto [gainLeft, gainRight] : { std::pair { 0.5f, 0.25f }, std::pair { -0.0f, 0.0f }, std::pair { 1.0f, 0.7f } })
            {
                // One sample more than the call covers, which it must leave alone.
                const auto total = (size_t) (length + offset) + 1;
                std::vector<float> echoL (total), echoR (total), inL (total), inR (total);

                for (auto* v : { &echoL, &echoR, &inL, &inR })
                    for (auto& x : *v)
                        x = random.nextInt (4) == 0 ? specials[random.nextInt (8)] : 2.0f * random.nextFloat() - 1.0f;

                std::vector<float> outL (total, 9.0f), outR (total, 9.0f), expectedL (total, 9.0f), expectedR (total, 9.0f);

                for (size_t i = (size_t) offset; i + 1 < total; ++i)
                {
                    // Each product is rounded to float before its sum. A fused multiply-add would
                    // round only once and could differ in the last bit, which the byte comparison
                    // would report.
                    const auto l = gainLeft * echoL[i];
                    const auto r = gainRight * echoR[i];
                    expectedL[i] = l + inL[i];
                    expectedR[i] = r + inR[i];
                }

                SteadyFeedbackMix::process (echoL.data() + offset, echoR.data() + offset, gainLeft, gainRight,
                                            inL.data() + offset, inR.data() + offset, outL.data() + offset, outR.data() + offset, length);

                ASSERT_EQ (std::memcmp (outL.data(), expectedL.data(), total * sizeof (float)), 0) << length << " samples at " << offset;
                ASSERT_EQ (std::memcmp (outR.data(), expectedR.data(), total * sizeof (float)), 0) << length << " samples at " << offset;
            }
        }
    }
}
