/*
 * Keeps one counted set of fonts for the whole process, built by the first acquire and freed by
 * the last release. Each acquire needs exactly one matching release, and a caller must drop its
 * pointer then, because another user's release may delete the set.
 */
#include "framework/gui/SharedFonts.h"

#include "BrevinGuiResources.h"

namespace brevin
{

juce::SpinLock SharedFonts::lock;
int SharedFonts::numUsers = 0;
SharedFonts* SharedFonts::holder = nullptr;

namespace
{
juce::Font fontFrom (const char* data, int size)
{
    return juce::Font (juce::Typeface::createSystemTypefaceFor (data, (size_t) size));
}
} // namespace

SharedFonts::SharedFonts()
    : regular (fontFrom (BrevinGuiResources::MontserratRegular_ttf, BrevinGuiResources::MontserratRegular_ttfSize)),
      bold (fontFrom (BrevinGuiResources::MontserratBold_ttf, BrevinGuiResources::MontserratBold_ttfSize)),
      monospaced (fontFrom (BrevinGuiResources::NotoMonoRegular_ttf, BrevinGuiResources::NotoMonoRegular_ttfSize))
{
}

SharedFonts* SharedFonts::acquire()
{
    const juce::SpinLock::ScopedLockType sl (lock);

    // The old count is tested, so only the step from 0 to 1 parses the typefaces.
    if (numUsers++ == 0)
    {
        delete holder;
        holder = new SharedFonts();
    }

    return holder;
}

void SharedFonts::release()
{
    // The typefaces are freed under the lock too: the font engine must not free one set while
    // another thread parses the next.
    const juce::SpinLock::ScopedLockType sl (lock);

    // The check for zero stops a surplus release from making the count negative; from -1 the next
    // acquire would build nothing and return null.
    if (numUsers > 0 && --numUsers == 0)
    {
        auto* toDelete = holder;
        holder = nullptr;
        delete toDelete;
    }
}

int SharedFonts::getNumUsers()
{
    const juce::SpinLock::ScopedLockType sl (lock);
    return numUsers;
}

bool SharedFonts::exists()
{
    const juce::SpinLock::ScopedLockType sl (lock);
    return holder != nullptr;
}

} // namespace brevin
