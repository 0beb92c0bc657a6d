#pragma once

#include <juce_core/juce_core.h>

/** The product's addresses on the maker's web host. The host is a setting of the build (the
    CMake cache variable VANTOR_MAKER_WEB_HOST); the paths are fixed, and every address is
    https. The product's editor answers getReleaseNotesUrl and getProductPageUrl with them.
*/
class CorvaleWebAddresses
{
public:
    /** The maker's web host, as the build was configured (a plain host name). */
    static juce::String getMakerWebHost();

    /** The folder of the product's release notes, which the update check asks below. */
    static juce::String getReleaseNotesUrl();

    /** The product's page, which the change log's download button opens. */
    static juce::String getProductPageUrl();

    static constexpr const char* releaseNotesPath = "/releaseNotes/vantor";
    static constexpr const char* productPagePath = "/product/vantor";
};
