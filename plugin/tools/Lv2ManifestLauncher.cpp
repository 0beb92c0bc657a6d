// Runs JUCE's LV2 manifest step with the support folders redirected into the build tree.
//
// Writing the LV2 description loads the freshly built plug-in and constructs its processor,
// which creates preset folders and a preferences file. Pointing both support bases at folders
// of the build keeps a build from ever writing into the real user's or the system's folders.

#include <cstdlib>

#ifndef VANTOR_BUILD_USER_SUPPORT_DIR
    #error "VANTOR_BUILD_USER_SUPPORT_DIR must name the build's user support folder"
#endif

#ifndef VANTOR_BUILD_SYSTEM_SUPPORT_DIR
    #error "VANTOR_BUILD_SYSTEM_SUPPORT_DIR must name the build's system support folder"
#endif

// JUCE's manifest program, compiled beside this file with its entry point renamed.
int juceLv2ManifestMain (int argc, const char** argv);

int main (int argc, const char** argv)
{
    ::setenv ("VANTOR_USER_SUPPORT_DIR", VANTOR_BUILD_USER_SUPPORT_DIR, 1);
    ::setenv ("VANTOR_SYSTEM_SUPPORT_DIR", VANTOR_BUILD_SYSTEM_SUPPORT_DIR, 1);
    return juceLv2ManifestMain (argc, argv);
}
