/*
 * Checks the typefaces that look-and-feels share through a counted holder. The first user creates
 * the holder, later users get the same typefaces, and the release by the last user destroys it.
 * The counts are absolute, so each test has to leave no user behind. The last test calls acquire()
 * and release() directly from several threads.
 */
#include <gtest/gtest.h>

#include "framework/gui/BrevinLookAndFeel.h"
#include "framework/gui/SharedFonts.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace
{
using brevin::BrevinLookAndFeel;
using brevin::SharedFonts;

struct FontFace
{
    const char* family;
    const char* style;
};

void expectFace (const juce::Font& font, FontFace expected)
{
    EXPECT_EQ (font.getTypefaceName(), expected.family);
    EXPECT_EQ (font.getTypefaceStyle(), expected.style);
    // The font's name is only what was requested. The typeface resolved from it is checked as
    // well, because a missing face could be replaced by another one.
    ASSERT_NE (font.getTypefacePtr(), nullptr);
    EXPECT_EQ (font.getTypefacePtr()->getName(), expected.family);
    EXPECT_FLOAT_EQ (font.getHeight(), 14.0f);
    EXPECT_FLOAT_EQ (font.getHorizontalScale(), 1.0f);
    // A face with outlines: its text has a width.
    EXPECT_GT (font.getStringWidthFloat ("Vantor 123"), 10.0f);
}

TEST (SharedFonts, TheThreeEmbeddedTypefacesAreMontserratAndNotoMono)
{
    BrevinLookAndFeel lookAndFeel;

    expectFace (lookAndFeel.regularFont, { "Montserrat", "Regular" });
    expectFace (lookAndFeel.boldFont, { "Montserrat", "Bold" });
    expectFace (lookAndFeel.monospacedFont, { "Noto Mono", "Regular" });

    // Noto Mono gives every character the same advance.
    const auto& mono = lookAndFeel.monospacedFont;
    EXPECT_FLOAT_EQ (mono.getStringWidthFloat ("iiii"), mono.getStringWidthFloat ("WWWW"));
}

/** Destroys two look-and-feels in a given order and checks the fonts' lifetime on the way. */
void checkLifetime (bool destroyFirstCreatedFirst)
{
    // A user left over from elsewhere would shift each count below. A failed ASSERT returns from
    // this helper at once.
    ASSERT_FALSE (SharedFonts::exists());

    auto first = std::make_unique<BrevinLookAndFeel>();
    auto second = std::make_unique<BrevinLookAndFeel>();

    EXPECT_EQ (SharedFonts::getNumUsers(), 2);

    // One set of typefaces for both.
    const juce::Typeface::Ptr regular = first->regularFont.getTypefacePtr();
    const juce::Typeface::Ptr bold = first->boldFont.getTypefacePtr();
    const juce::Typeface::Ptr mono = first->monospacedFont.getTypefacePtr();
    // Compares pointers and not names, since two separately loaded copies would have equal names.
    EXPECT_EQ (second->regularFont.getTypefacePtr(), regular);
    EXPECT_EQ (second->boldFont.getTypefacePtr(), bold);
    EXPECT_EQ (second->monospacedFont.getTypefacePtr(), mono);

    (destroyFirstCreatedFirst ? first : second).reset();
    EXPECT_EQ (SharedFonts::getNumUsers(), 1);
    EXPECT_TRUE (SharedFonts::exists());

    // The reset above left one of the two pointers null, so the non-null one is the survivor.
    auto& survivor = first != nullptr ? first : second;
    EXPECT_EQ (survivor->regularFont.getTypefacePtr(), regular);
    EXPECT_GT (survivor->regularFont.getStringWidthFloat ("still drawn"), 10.0f);

    survivor.reset();
    EXPECT_EQ (SharedFonts::getNumUsers(), 0);
    EXPECT_FALSE (SharedFonts::exists());

    // Nothing but this test holds the typefaces any more.
    EXPECT_EQ (regular->getReferenceCount(), 1);
    EXPECT_EQ (bold->getReferenceCount(), 1);
    EXPECT_EQ (mono->getReferenceCount(), 1);
}

TEST (SharedFonts, TwoLookAndFeelsShareOneSetUntilTheLastGoesInEitherOrder)
{
    SCOPED_TRACE ("the first created destroyed first");
    checkLifetime (true);
}

TEST (SharedFonts, TwoLookAndFeelsShareOneSetUntilTheLastGoesInReverseOrder)
{
    SCOPED_TRACE ("the last created destroyed first");
    checkLifetime (false);
}

TEST (SharedFonts, ALookAndFeelMadeAfterTheLastWentBuildsTheFontsAgain)
{
    juce::Typeface* before = nullptr;

    {
        BrevinLookAndFeel lookAndFeel;
        before = lookAndFeel.regularFont.getTypefacePtr().get();
    }

    // The only user went with the block above, so the two below must start from a newly built
    // holder.
    ASSERT_FALSE (SharedFonts::exists());

    BrevinLookAndFeel again;
    BrevinLookAndFeel another;
    EXPECT_TRUE (SharedFonts::exists());
    EXPECT_EQ (SharedFonts::getNumUsers(), 2);
    EXPECT_EQ (again.regularFont.getTypefacePtr(), another.regularFont.getTypefacePtr());
    EXPECT_EQ (again.regularFont.getTypefaceName(), "Montserrat");
    EXPECT_GT (again.boldFont.getStringWidthFloat ("Bold"), 10.0f);
    juce::ignoreUnused (before);
}

TEST (SharedFonts, UsersOnSeveralThreadsAtOnceLeaveNoHolderBehind)
{
    // Editors of several instances come and go; the count and the holder never go astray.
    constexpr int numThreads = 4;
    constexpr int rounds = 25;
    // Holds the threads back until all have been created, so that their rounds overlap.
    std::atomic<bool> go { false };
    // The threads only count failures here; the main thread checks the total after the joins.
    std::atomic<int> mismatches { 0 };
    std::vector<std::thread> threads;

    for (int t = 0; t < numThreads; ++t)
    {
        threads.emplace_back ([&]
                              {
            while (! go.load())
                std::this_thread::yield();

            for (int r = 0; r < rounds; ++r)
            {
                // Each acquire() is paired with one release(), and the pointer is used only
                // between the two. With no user outside the threads, the count can fall to 0 and
                // rise again during the run.
                auto* fonts = SharedFonts::acquire();

                if (fonts == nullptr || fonts->regular.getTypefaceName() != "Montserrat")
                    ++mismatches;

                SharedFonts::release();
            } });
    }

    go = true;

    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ (mismatches.load(), 0);
    // After 4 x 25 = 100 pairs the count must be back at 0.
    EXPECT_EQ (SharedFonts::getNumUsers(), 0);
    EXPECT_FALSE (SharedFonts::exists());
}

} // namespace
