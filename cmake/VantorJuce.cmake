# JUCE's modules are compiled once, into one static library that the framework, the engine,
# the plug-in formats and the tests all link.
add_library(vantor_juce STATIC)

target_link_libraries(vantor_juce
    PRIVATE
        juce::juce_core
        juce::juce_events
        juce::juce_data_structures
        juce::juce_graphics
        juce::juce_gui_basics
        juce::juce_gui_extra
        juce::juce_audio_basics
        juce::juce_audio_formats
        juce::juce_audio_processors
        juce::juce_audio_utils
        juce::juce_dsp
    PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_lto_flags)

target_compile_definitions(vantor_juce
    PUBLIC
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=1
        JUCE_LOAD_CURL_SYMBOLS_LAZILY=1
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_STRICT_REFCOUNTEDPOINTER=1
        JUCE_MODAL_LOOPS_PERMITTED=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_PLUGINHOST_VST3=1
        JUCE_PLUGINHOST_LV2=1
        JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

# Consumers see the module headers (as system headers: their warnings are JUCE's, not ours)
# and the same configuration macros the modules were compiled with.
target_include_directories(vantor_juce SYSTEM INTERFACE
    $<TARGET_PROPERTY:vantor_juce,INCLUDE_DIRECTORIES>)
target_compile_definitions(vantor_juce INTERFACE
    $<TARGET_PROPERTY:vantor_juce,COMPILE_DEFINITIONS>)

# JUCE's curl code uses a query that newer curl headers mark as deprecated; that is JUCE's
# business, not a warning of this project.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(vantor_juce PRIVATE -Wno-deprecated-declarations)
endif()

set_target_properties(vantor_juce PROPERTIES
    POSITION_INDEPENDENT_CODE TRUE
    VISIBILITY_INLINES_HIDDEN TRUE
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden)

find_package(PkgConfig REQUIRED)
# Debian's JUCE uses the system image and compression libraries.
pkg_check_modules(VANTOR_LINUX_DEPS REQUIRED IMPORTED_TARGET freetype2 fontconfig libcurl libpng libjpeg zlib)
target_link_libraries(vantor_juce PUBLIC PkgConfig::VANTOR_LINUX_DEPS)
