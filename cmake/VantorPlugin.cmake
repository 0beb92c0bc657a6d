# The plug-in itself: JUCE's format wrappers over the engine library.
#
# JUCE's modules are already compiled into vantor_juce (linked through the layers), so the
# shared code target adds only what juce_add_plugin brings itself: the wrapper sources of each
# format and the plug-in client utilities.

if(NOT VANTOR_BUILD_PLUGIN)
    return()
endif()

set(VANTOR_MAKER_EMAIL "support@zentrel.com" CACHE STRING "The maker's e-mail address, named in the plug-in descriptions")
set(VANTOR_LV2_URI "https://${VANTOR_MAKER_WEB_HOST}/plugins/vantor" CACHE STRING
    "The LV2 identifier of the plug-in (an https address under the maker's web host)")

if(NOT VANTOR_LV2_URI MATCHES "^https://")
    message(FATAL_ERROR "VANTOR_LV2_URI must be an https address, not '${VANTOR_LV2_URI}'")
endif()

set(vantor_plugin_formats VST3 LV2 Standalone)
if(CMAKE_SYSTEM_NAME STREQUAL "Darwin")
    list(PREPEND vantor_plugin_formats AU)
endif()

# JUCE's LV2 step loads the built plug-in to write its description, and so constructs the
# processor. JUCE uses a helper target of this name when it exists; ours runs JUCE's own
# program with the support folders pointed into the build tree.
set(VANTOR_BUILD_SUPPORT_DIR "${CMAKE_BINARY_DIR}/plugin-build-support")
if(LV2 IN_LIST vantor_plugin_formats AND NOT TARGET juce_lv2_helper)
    get_target_property(vantor_juce_module_path juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
    set(vantor_lv2_dump_source "${vantor_juce_module_path}/juce_audio_plugin_client/LV2/juce_LV2TurtleDumpProgram.cpp")

    add_executable(juce_lv2_helper
        "${CMAKE_SOURCE_DIR}/plugin/tools/Lv2ManifestLauncher.cpp"
        "${vantor_lv2_dump_source}")
    set_source_files_properties("${vantor_lv2_dump_source}" PROPERTIES
        COMPILE_DEFINITIONS "main=juceLv2ManifestMain")
    target_compile_definitions(juce_lv2_helper PRIVATE
        VANTOR_BUILD_USER_SUPPORT_DIR="${VANTOR_BUILD_SUPPORT_DIR}/user"
        VANTOR_BUILD_SYSTEM_SUPPORT_DIR="${VANTOR_BUILD_SUPPORT_DIR}/system")
    target_compile_features(juce_lv2_helper PRIVATE cxx_std_17)
    set_target_properties(juce_lv2_helper PROPERTIES BUILD_WITH_INSTALL_RPATH ON)
    find_package(Threads REQUIRED)
    target_link_libraries(juce_lv2_helper PRIVATE ${CMAKE_DL_LIBS} Threads::Threads)
endif()

juce_add_plugin(vantor
    PRODUCT_NAME "vantor"
    PLUGIN_NAME "vantor"
    VERSION ${PROJECT_VERSION}
    DESCRIPTION "Stereo delay"
    COMPANY_NAME "Zentrel"
    COMPANY_WEBSITE "https://${VANTOR_MAKER_WEB_HOST}"
    COMPANY_EMAIL "mailto:${VANTOR_MAKER_EMAIL}"
    PLUGIN_MANUFACTURER_CODE Ztrl
    PLUGIN_CODE Vntr
    FORMATS ${vantor_plugin_formats}
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    AU_MAIN_TYPE kAudioUnitType_MusicEffect
    AU_EXPORT_PREFIX vantor
    VST3_CATEGORIES Fx Delay
    LV2URI "${VANTOR_LV2_URI}"
    COPY_PLUGIN_AFTER_BUILD FALSE)

target_compile_definitions(vantor
    PUBLIC
        # Debian's JUCE drops the LV2URI argument; the wrapper's header yields to this.
        JucePlugin_LV2URI="${VANTOR_LV2_URI}"
        # Hosts address parameter k by its creation index.
        JUCE_FORCE_USE_LEGACY_PARAM_IDS=1)

# PUBLIC, so that the wrappers see the same JUCE configuration that vantor_juce was built with
# (among it JUCE_PLUGINHOST_VST3, which makes the VST3 wrapper reuse the SDK objects already there).
target_link_libraries(vantor PUBLIC vantor_editor)


if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    # Export only the format entry points: the framework's and the engine's symbols stay inside
    # each binary, so two of them (or a host built on the same code) never bind to each other's.
    foreach(format IN LISTS vantor_plugin_formats)
        if(NOT format STREQUAL "Standalone")
            target_link_options(vantor_${format} PRIVATE "LINKER:--exclude-libs,ALL")
        endif()
    endforeach()
endif()

# Where the bundles land (the hosting tests load them from here).
set(vantor_plugin_products "${CMAKE_CURRENT_BINARY_DIR}/vantor_artefacts/$<CONFIG>")
set(VANTOR_VST3_BUNDLE "${vantor_plugin_products}/VST3/vantor.vst3")
set(VANTOR_LV2_BUNDLE "${vantor_plugin_products}/LV2/vantor.lv2")
set(VANTOR_STANDALONE_PROGRAM "${vantor_plugin_products}/Standalone/vantor")

# Installs the bundles for the current user (run by scripts/setup.sh after a Release build).
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(vantor_install_template [=[
# Copies the plug-in bundles into the user's plug-in folders.
set(home "$ENV{HOME}")
if(home STREQUAL "")
    message(FATAL_ERROR "HOME is not set: the user's plug-in folders are unknown")
endif()
foreach(pair "@VANTOR_VST3_BUNDLE@|${home}/.vst3" "@VANTOR_LV2_BUNDLE@|${home}/.lv2")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 bundle)
    list(GET pair 1 folder)
    get_filename_component(name "${bundle}" NAME)
    if(NOT IS_DIRECTORY "${bundle}")
        message(FATAL_ERROR "Not built: ${bundle}")
    endif()
    file(REMOVE_RECURSE "${folder}/${name}")
    file(MAKE_DIRECTORY "${folder}")
    file(COPY "${bundle}" DESTINATION "${folder}")
    message(STATUS "Installed ${folder}/${name}")
endforeach()
message(STATUS "The Standalone program is @VANTOR_STANDALONE_PROGRAM@")
]=])
    string(CONFIGURE "${vantor_install_template}" vantor_install_script @ONLY)
    file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/install-plugin.cmake" CONTENT "${vantor_install_script}")
endif()
