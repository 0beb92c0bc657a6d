/*
 * Joins the https scheme, the build's host and a fixed path; the paths start with a slash, so the
 * host must not end in one.
 */
#include "plugin/editor/CorvaleWebAddresses.h"

#ifndef VANTOR_MAKER_WEB_HOST
    #error "VANTOR_MAKER_WEB_HOST is set by the build (CMake cache variable of the same name)"
#endif

juce::String CorvaleWebAddresses::getMakerWebHost()
{
    return VANTOR_MAKER_WEB_HOST;
}

juce::String CorvaleWebAddresses::getReleaseNotesUrl()
{
    return "https://" + getMakerWebHost() + releaseNotesPath;
}

juce::String CorvaleWebAddresses::getProductPageUrl()
{
    return "https://" + getMakerWebHost() + productPagePath;
}
