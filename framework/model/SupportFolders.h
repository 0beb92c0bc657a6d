#pragma once

#include <juce_core/juce_core.h>

namespace brevin
{

/** The one place that decides where the system keeps its files.

    Every preset folder and the preferences file are built from two bases: the user's
    application-support folder and the system-wide one. On macOS these are
    "~/Library/Application Support" and "/Library/Application Support"; elsewhere they are
    JUCE's user and common application-data folders.

    Tests and embeddings can point both bases at folders of their own, before any processor
    exists, either with setRoots() or with the environment variables VANTOR_USER_SUPPORT_DIR and
    VANTOR_SYSTEM_SUPPORT_DIR (which also reach a plug-in binary loaded into the same process).
    The two bases must differ: with equal bases every user preset would read as a factory one.
*/
class SupportFolders
{
public:
    /** The user's application-support base; not created. */
    static juce::File userApplicationSupportFolder();

    /** The system-wide application-support base; not created. */
    static juce::File systemApplicationSupportFolder();

    /** Redirects both bases. Returns false, and changes nothing, when the two are the same folder. */
    static bool setRoots (const juce::File& userBase, const juce::File& systemBase);

    /** Returns to the platform's folders (or the environment's, when set). */
    static void clearRoots();

    static constexpr const char* userEnvironmentVariable = "VANTOR_USER_SUPPORT_DIR";
    static constexpr const char* systemEnvironmentVariable = "VANTOR_SYSTEM_SUPPORT_DIR";

private:
    SupportFolders() = delete;
};

} // namespace brevin
