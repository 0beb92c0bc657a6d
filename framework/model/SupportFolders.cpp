/*
 * Finds the user and system support folders by trying three sources in order: roots stored by
 * setRoots(), the environment variables, then the platform's own folders. The stored roots live in
 * one process-wide object whose mutex is held for each read and write; the environment is
 * consulted after that lock is released. An empty juce::File stands for "not set" throughout, so
 * clearRoots() only has to store empty files to bring the later sources back.
 */
#include "framework/model/SupportFolders.h"

#include <cstdlib>
#include <mutex>

namespace brevin
{

namespace
{
struct Roots
{
    std::mutex lock;
    juce::File user, system;
};

Roots& roots()
{
    static Roots r;
    return r;
}

juce::File fromEnvironment (const char* name)
{
    if (const char* value = std::getenv (name); value != nullptr && *value != 0)
    {
        const auto path = juce::String::fromUTF8 (value);
        // A relative path counts as not set, because juce::File expects an absolute one.
        if (juce::File::isAbsolutePath (path))
            return juce::File (path);
    }
    return {};
}

juce::File platformUserBase()
{
#if JUCE_MAC
    return juce::File ("~/Library/").getChildFile ("Application Support");
#else
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
#endif
}

juce::File platformSystemBase()
{
#if JUCE_MAC
    return juce::File ("/Library/").getChildFile ("Application Support");
#else
    return juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory);
#endif
}
} // namespace

juce::File SupportFolders::userApplicationSupportFolder()
{
    {
        auto& r = roots();
        const std::lock_guard<std::mutex> guard (r.lock);
        if (r.user != juce::File())
            return r.user;
    }

    const auto user = fromEnvironment (userEnvironmentVariable);
    const auto system = fromEnvironment (systemEnvironmentVariable);
    // Two variables naming one folder are both ignored, here and in the system query: with
    // "/tmp/a" in each, both queries go on to the platform's folders.
    if (user != juce::File() && user != system)
        return user;

    return platformUserBase();
}

juce::File SupportFolders::systemApplicationSupportFolder()
{
    {
        auto& r = roots();
        const std::lock_guard<std::mutex> guard (r.lock);
        if (r.system != juce::File())
            return r.system;
    }

    const auto user = fromEnvironment (userEnvironmentVariable);
    const auto system = fromEnvironment (systemEnvironmentVariable);
    if (system != juce::File() && user != system)
        return system;

    return platformSystemBase();
}

bool SupportFolders::setRoots (const juce::File& userBase, const juce::File& systemBase)
{
    // Tested before anything is stored, so a refused call leaves earlier roots in force.
    if (userBase == juce::File() || systemBase == juce::File() || userBase == systemBase)
        return false;

    auto& r = roots();
    const std::lock_guard<std::mutex> guard (r.lock);
    r.user = userBase;
    r.system = systemBase;
    return true;
}

void SupportFolders::clearRoots()
{
    auto& r = roots();
    const std::lock_guard<std::mutex> guard (r.lock);
    r.user = juce::File();
    r.system = juce::File();
}

} // namespace brevin
