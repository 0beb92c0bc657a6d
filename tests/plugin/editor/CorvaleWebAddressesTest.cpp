/*
 * Pins the web addresses the plug-in uses: https, the host set by the build, and fixed paths that
 * the update check accepts.
 */
#include <gtest/gtest.h>

#include "framework/editor/UpdateChecker.h"
#include "plugin/editor/CorvaleWebAddresses.h"

namespace
{
TEST (CorvaleWebAddresses, AreHttpsOnTheBuildsWebHostWithTheProductsPaths)
{
    const juce::String host (VANTOR_MAKER_WEB_HOST);
    // An assertion that ends the test, since the expected addresses below are put together from
    // this host.
    ASSERT_TRUE (host.isNotEmpty());
    EXPECT_EQ (CorvaleWebAddresses::getMakerWebHost(), host);

    struct Expected
    {
        juce::String address, path;
    };

    for (const auto& [address, path] : { Expected { CorvaleWebAddresses::getReleaseNotesUrl(), "/releaseNotes/vantor" },
                                         Expected { CorvaleWebAddresses::getProductPageUrl(), "/product/vantor" } })
    {
        const juce::URL url (address);
        EXPECT_EQ (address, "https://" + host + path);
        EXPECT_EQ (url.getScheme(), "https") << address;
        // The host may carry a port, which getDomain leaves out; with no colon in it the whole
        // host is compared.
        EXPECT_EQ (url.getDomain(), host.upToFirstOccurrenceOf (":", false, false)) << address;
        // getSubPath gives the path without its leading slash, so the slash is put back before
        // comparing.
        EXPECT_EQ ("/" + url.getSubPath(), path) << address;
        EXPECT_TRUE (brevin::UpdateChecker::isAllowedAddress (url)) << address;
    }

    // The pages the update check asks lie below the release-notes folder.
    const juce::URL notes (CorvaleWebAddresses::getReleaseNotesUrl());
    EXPECT_EQ (notes.getChildURL (brevin::UpdateChecker::versionPath).toString (false),
               "https://" + host + "/releaseNotes/vantor/lastVersion.php");
    EXPECT_EQ (notes.getChildURL (brevin::UpdateChecker::changeLogPath).toString (false),
               "https://" + host + "/releaseNotes/vantor/changeLogMac.php");
}
} // namespace
