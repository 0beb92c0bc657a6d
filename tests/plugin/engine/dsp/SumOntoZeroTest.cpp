#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include <juce_core/juce_core.h>

#include "plugin/engine/dsp/SumOntoZero.h"

TEST (SumOntoZero, GivesWhatAddingToAClearedBufferGives)
{
    // Lengths around the vector widths, odd offsets, and samples of every kind: a -0 comes out
    // as +0, infinities and NaNs pass, subnormals stay.
    constexpr auto inf = std::numeric_limits<float>::infinity();
    const float specials[] { -0.0f, 0.0f, inf, -inf, std::numeric_limits<float>::quiet_NaN(), 1.0e-40f, -1.0e-40f };
    juce::Random random (11);

    for (int length : { 0, 1, 7, 8, 15, 16, 17, 33, 512 })
    {
        for (const auto offset : { 0, 1, 5 })
        {
            // One sample more than the call covers, which it must leave alone.
            const auto total = (size_t) (length + offset) + 1;
            std::vector<float> source (total), cleared (total, 0.0f), out (total, 7.0f), expected (total, 7.0f);

            for (auto& x : source)
                x = random.nextInt (3) == 0 ? specials[random.nextInt (7)] : 2.0f * random.nextFloat() - 1.0f;

            for (size_t i = (size_t) offset; i + 1 < total; ++i)
                expected[i] = cleared[i] + source[i];

            SumOntoZero::process (out.data() + offset, source.data() + offset, length);

            ASSERT_EQ (std::memcmp (out.data(), expected.data(), total * sizeof (float)), 0) << length << " samples at " << offset;
        }
    }
}
